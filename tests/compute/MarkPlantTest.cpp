// Each command that writes rows a window shows marks them: with one of its
// marks planted as forgotten (the check's `forget`), the check of change marks
// fails it, naming the file object and the mark. One row per command and
// mark, over the shipped sample project (unit-price file 108, fee-rate file
// 109, route file 110; each file's import takes its own export); a new command
// that marks what it writes joins the table.

#include <gtest/gtest.h>

#include <functional>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Database.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "support/GlobalsGuard.h"
#include "support/MarkCheckPause.h"
#include "support/SystemDb.h"
#include "unitprice/clsFile_DJ.h"

namespace {

constexpr std::int32_t kPlantPrices = testsupport::kSampleUnitPriceFID, kPlantRates = testsupport::kSampleFeeRateFID;

class MarkPlant : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        vb::SetStatusTextSink([](const QString&) {});
        ASSERT_TRUE(testsupport::OpenSampleProject(*sys.db));
    }

public:
    // What the table's commands run on.
    std::shared_ptr<clsFile_XX> Route() const { return basMain::gclsProject->mFiles_XX().SelectedFile(); }
    std::shared_ptr<clsFile_DJ> Prices() const {
        return basMain::gclsProject->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, kPlantPrices));
    }
    std::shared_ptr<clsFile_FL> Rates() const {
        return basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, kPlantRates));
    }
    dao::Database& Db() const { return *sys.db->Database(); }
    // 导出 of the file of the kind into a transfer database of its own, then
    // 导入 of that database as a new file of the project.
    void Transfer(FType type, std::int32_t fid) {
        const QString path = sys.Folder() + QStringLiteral("/转移%1.db").arg(++transfers_);
        dao::Database::CreateDatabase(path)->Close();
        basMain::gclsProject->File_Output(basPublic::File_Key(type, fid), path);
        EXPECT_TRUE(basMain::gclsProject->FileInput(type, path));
    }

protected:
    void TearDown() override {
        basMain::gclsProject.reset();
        globals.Restore();
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys{testsupport::SystemDb::kWithSampleProject};
    int transfers_ = 0;
};

unsigned PlantXX(clsFile_XX::Change c) { return static_cast<unsigned>(c); }
unsigned PlantDJ(clsFile_DJ::Change c) { return static_cast<unsigned>(c); }

struct PlantRow {
    const char* command;
    const dao::MarkMap* map;
    unsigned forgotten;
    const char* markName;
    std::function<void(MarkPlant&)> run;
};

TEST_F(MarkPlant, EachCommandWithAForgottenMarkFailsTheCheck) {
    const PlantRow rows[] = {
        {"造价计算", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::SubItems), "SubItems",
         [](MarkPlant& t) { compute::Comput(*t.Route()); }},
        {"造价计算", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::Reports), "Reports",
         [](MarkPlant& t) { compute::Comput(*t.Route()); }},
        {"工料机分析", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::Reports), "Reports",
         [](MarkPlant& t) { compute::RCJComput(*t.Route(), QString()); }},
        {"汇总计算", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::Reports), "Reports",
         [](MarkPlant&) { basMain::gclsProject->mFiles_XX().Sum(); }},
        {"预算单价计算", &clsFile_DJ::kMarkTables, PlantDJ(clsFile_DJ::Change::Prices), "Prices",
         [](MarkPlant& t) { t.Prices()->DJComput(); }},
        {"费率的三项合计", &clsFile_FL::kMarkTables, 1u, "Rates", [](MarkPlant& t) { t.Rates()->Property_Update(); }},
        {"导入造价文件", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::Items), "Items",
         [](MarkPlant& t) { t.Transfer(static_cast<FType>(t.Route()->intFType), t.Route()->FID()); }},
        {"导入造价文件", &clsFile_XX::kMarkTables, PlantXX(clsFile_XX::Change::SubItems), "SubItems",
         [](MarkPlant& t) { t.Transfer(static_cast<FType>(t.Route()->intFType), t.Route()->FID()); }},
        {"导入单价文件", &clsFile_DJ::kMarkTables, PlantDJ(clsFile_DJ::Change::Prices), "Prices",
         [](MarkPlant& t) { t.Transfer(FType::DJ, kPlantPrices); }},
        {"导入单价文件", &clsFile_DJ::kMarkTables, PlantDJ(clsFile_DJ::Change::Materials), "Materials",
         [](MarkPlant& t) {
             // A computed material of the file's own, which the import adds.
             t.Db().Execute(QStringLiteral("INSERT INTO CLComput (FID, Code, [Where]) VALUES (%1, 101, '')")
                                .arg(kPlantPrices));
             t.Transfer(FType::DJ, kPlantPrices);
         }},
        {"导入费率文件", &clsFile_FL::kMarkTables, 1u, "Rates",
         [](MarkPlant& t) { t.Transfer(FType::FL, kPlantRates); }},
    };
    for (const PlantRow& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " without " + row.markName);
        const QStringList told = testsupport::MarkCheck_Planted(*row.map, row.forgotten, [&] { row.run(*this); });
        EXPECT_TRUE(testsupport::MarkCheck_Names(told, *row.map, QString::fromLatin1(row.markName)))
            << told.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
