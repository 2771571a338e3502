// The shipped sample project (PID 1: unit-price file 108, fee-rate file 109, route file 110) opened and worked as a
// new user works it. Its route file's analysis (工料机分析) runs without a single question and adds nothing to the
// unit-price file or the dictionaries; its fee-rate file, confirmed again, keeps its rates; its lines carry the
// display codes of their quotas; its whole computation (造价计算) asks nothing and fills every table.

#include <gtest/gtest.h>

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace {

constexpr std::int32_t kUnitPrices = testsupport::kSampleUnitPriceFID, kFeeRates = testsupport::kSampleFeeRateFID,
                       kRoute = testsupport::kSampleRouteFID;

class SampleProject : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
        // Opened as the project manager opens it: its row, its kind, the quota libraries it links (the budget
        // libraries 1 and 10; the adjustment of a line binds it to its library), its files.
        ASSERT_TRUE(testsupport::OpenSampleProject(*sys.db));
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        globals.Restore();
    }
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) { return Q().Rows(sql); }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys{testsupport::SystemDb::kWithSampleProject};
    QStringList statuses;
};

TEST_F(SampleProject, TheRouteFilesAnalysisRunsWithoutAQuestionAndAddsNoPriceOrDictionaryRow) {
    auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->FID(), kRoute);
    const QString prices =
        QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(kUnitPrices);
    const QStringList pricesBefore = Rows(prices);
    const QStringList machinesBefore = Rows("SELECT * FROM DEJX ORDER BY JXCode");
    const QStringList dictionaryBefore = Rows("SELECT * FROM List_DEDJ ORDER BY Code");
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        ASSERT_TRUE(compute::RCJComput(*file, QString()));
    }
    EXPECT_FALSE(statuses.isEmpty());
    EXPECT_EQ(Rows(prices), pricesBefore);
    EXPECT_EQ(Rows("SELECT * FROM DEJX ORDER BY JXCode"), machinesBefore);
    EXPECT_EQ(Rows("SELECT * FROM List_DEDJ ORDER BY Code"), dictionaryBefore);
    // Table 02 lists every resource the lines consume, with the crew labour and fuels of the machines.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT RCJCode FROM [Value] WHERE FID = %1 AND RCJCode NOT IN (SELECT "
                                  "RCJCode FROM GYBB02 WHERE FID = %1) ORDER BY RCJCode")
                       .arg(kRoute)),
              QStringList());
    EXPECT_EQ(Rows(QStringLiteral("SELECT c FROM (SELECT 3 AS c UNION SELECT 265 UNION SELECT 267) WHERE c NOT IN "
                                  "(SELECT RCJCode FROM GYBB02 WHERE FID = %1)")
                       .arg(kRoute)),
              QStringList());
    // Every line's base price is computed; a second analysis gives the same rows.
    EXPECT_EQ(Q().Count(QStringLiteral("SubList"), QStringLiteral("FID = %1 AND NOT DE999 > 0").arg(kRoute)), 0);
    const QString table02 =
        QStringLiteral("SELECT RCJCode, SLValue, Position FROM GYBB02 WHERE FID = %1 ORDER BY RCJCode").arg(kRoute);
    const QStringList first = Rows(table02);
    {
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(compute::RCJComput(*file, QString()));
    }
    EXPECT_EQ(Rows(table02), first);
}

// Every line shows the display code of its quota as selecting it writes it.
TEST_F(SampleProject, LinesCarryTheDisplayCodesOfTheirQuotas) {
    auto rs = sys.db->Database()->OpenRecordset(
        QStringLiteral("SELECT FID_DE, DECode, CodeText FROM SubList WHERE FID = %1").arg(kRoute), dao::dbOpenSnapshot);
    int lines = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++lines)
        EXPECT_EQ(rs->Fields(2).Value().ToString(),
                  basPublic::DE_Text(rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToString(), 0));
    EXPECT_GE(lines, 50);
}

// The fee-rate file is shipped as its own lookup leaves it: confirming its sheet again changes no rate.
TEST_F(SampleProject, TheFeeRateFileKeepsItsRatesWhenConfirmedAgain) {
    const QString rates = QStringLiteral("SELECT * FROM List_FL WHERE FID = %1 ORDER BY Code").arg(kFeeRates);
    const QStringList before = Rows(rates);
    ASSERT_EQ(before.size(), 12);
    auto file = sys.db->File_FL_Load(kFeeRates);
    ASSERT_TRUE(file);
    basMain::blnNewFL = false;
    file->List_Load();
    {
        testsupport::ScriptedMsgBox boxes;
        file->Property_Update();
    }
    EXPECT_EQ(Rows(rates), before);
}

// The whole computation (造价计算) of the route file asks nothing and fills every table: tables 02, 03 with its
// total row, 04-1 and 07; every quota line is priced and the items carry the amounts.
TEST_F(SampleProject, TheRouteFileComputesWithoutAQuestionAndFillsEveryTable) {
    auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    ASSERT_TRUE(file);
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any question
        compute::Comput(*file);
    }
    for (const char* table : {"GYBB02", "GYBB03", "GYBB03_Sum", "GYBB04_1", "GYBB07"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(Q().Count(QString::fromLatin1(table), QStringLiteral("FID = %1").arg(kRoute)), 0);
    }
    // Each of the 58 quota lines has its priced row in table 03; the total row is per kilometre of the 12.5 km route.
    const int lines = Q().Count(QStringLiteral("SubList"), QStringLiteral("FID = %1").arg(kRoute));
    EXPECT_EQ(lines, 58);
    EXPECT_EQ(
        Q().Count(QStringLiteral("GYBB03"), QStringLiteral("FID = %1 AND DECount > 0 AND JAValue > 0").arg(kRoute)),
        lines);
    EXPECT_EQ(Rows(QStringLiteral("SELECT JAValue > 0, Unit, Value FROM GYBB03_Sum WHERE FID = %1").arg(kRoute)),
              QStringList({"1|公路公里|12.5"}));
    // The grand total (item 22) is the sum of parts 1 to 3 and the fee items.
    EXPECT_GT(
        Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '22'").arg(kRoute)).ToDouble(), 0);
}

}  // namespace
