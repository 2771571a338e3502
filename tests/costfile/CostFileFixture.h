#pragma once

// An open project of a fresh system database as the cost file object sees it:
// the project object with its collections (no windows), cost, unit-price and
// fee-rate files added to them, and a small budget quota library (file 1)
// whose rows the test gives. The printer factory is put back after each test.

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "costfile/CostFileViews.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/QuotaLibraryDb.h"
#include "database/clsDB_Tarvo.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace costfiletest {

class CostFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sys = std::make_unique<testsupport::SystemDb>();
        folder = QDir(sys->Folder()).absolutePath() + QLatin1Char('/');
        vb::SetAppPath(folder);
        basMain::strAppPath = folder;
        basMain::gclsDB_Tarvo = sys->db;
        QDir(folder).mkpath(QStringLiteral("定额标准"));
        savedPrinter = report::CurrentLinePrinterFactory();
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        report::SetLinePrinterFactory(savedPrinter);
        globals.Restore();
        sys.reset();
    }

    dao::Database& Db() { return *sys->db->Database(); }
    testsupport::Builder Build() { return testsupport::Builder(Db()); }
    testsupport::Query Q() { return testsupport::Query(Db()); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    QStringList Rows(const QString& sql) { return Q().Rows(sql); }

    // A project of the kind, open as the project object (tblProject on its row).
    std::int32_t OpenProject(std::int16_t pType) {
        pid = Build().Project(pType, QStringLiteral("测试项目"), QStringLiteral("P-1"), QStringLiteral("ADMIN"));
        sys->db->tblProject->Seek(QStringLiteral("="), {pid});
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = pid;
        basMain::gclsProject->PType = pType;
        return pid;
    }

    // A registered file of the open project with its template's property rows.
    std::int32_t NewFile(std::int16_t fType, const QString& name) {
        const std::int32_t fid = Build().File(fType, name, QStringLiteral("ADMIN"));
        Build().TemplateProperties(fid, basPublic::File_TableNo(static_cast<FType>(fType)));
        Build().Link(pid, fid, fType);
        return fid;
    }

    // Adds a registered cost file to the cost-file collection (List_Load) and
    // selects it; newFile raises blnNewXX meanwhile.
    std::shared_ptr<clsFile_XX> LoadCostFile(std::int32_t fid, std::int16_t fType, bool newFile = false) {
        FlagGuard flag(basMain::blnNewXX, newFile);
        const QString key = basPublic::File_Key(FType{fType}, fid);
        basMain::gclsProject->mFiles_XX().File_Add(key);
        basMain::gclsProject->mFiles_XX().List_Load(key);
        return basMain::gclsProject->mFiles_XX().SelectedFile();
    }
    std::shared_ptr<clsFile_XX> CostFile(std::int16_t fType, const QString& name = QStringLiteral("路线1")) {
        return LoadCostFile(NewFile(fType, name), fType);
    }

    // The budget quota library (file 1, "示例预算定额") as a database of its own,
    // linked to the project and loaded into its collection; fill runs on the
    // library database before it loads.
    template <class Fill>
    void BudgetLibrary(Fill&& fill) {
        Library(1, QStringLiteral("示例预算定额"), fill);
    }
    // A library of the number, name and kind (budget unless given); numbers
    // above 4 are registered first (supplementary libraries).
    template <class Fill>
    void Library(std::int32_t fidDE, const QString& name, Fill&& fill, std::int16_t kind = 1) {
        if (fidDE > 4) Build().File(kind, name, QStringLiteral("ADMIN"), fidDE);
        const QString path = QuotaLibraryDb::LibraryPath(folder, name, kind);
        QuotaLibraryDb::CreateTemplate(path);
        {
            auto lib = dao::Database::OpenDatabase(path);
            fill(*lib);
            lib->Close();
        }
        Build().Link(pid, fidDE, kind);
        basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType{kind}, fidDE));
    }

    testsupport::GlobalsGuard globals;
    std::unique_ptr<testsupport::SystemDb> sys;
    QString folder;
    std::int32_t pid = 0;
    report::LinePrinterFactory savedPrinter;
};

}  // namespace costfiletest
