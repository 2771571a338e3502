#pragma once

// A fresh system database with a computation project and a tiny budget quota
// library 1 (made from the library template, filled by SQL), the status texts
// recorded. The library holds:
//   auxiliary quotas 1001002 (1: 0.5, 101: 2, 102: 1), 1001003 (1: 0.25,
//     101: 1), 1001004 (1: 0.1);
//   mix quotas 4116001 (1: 1, 242: 0.3, 286: 0.2) and 4116002 (243: 0.4,
//     286: 0.5, 110: 0.2);
//   indicator quotas 1011 (1: 2, 101: 10) and 1012 (101: 1, 950: 3).
// The standard line (Line()) on item 1.1 of a route file, quantity 2, budget
// quota 1001001 of library 1: 1: 2, 101: 3, 242: 1, 285: 0.5, 450: 0.4,
// 562: 0.2, 565: 0.3, 321: 1.5, 999: 0; base prices 1: 50, 101: 10, 242: 20,
// 285: 30, 450: 100, 562: 200, 565: 300, 321: 40, 999: 1.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace adjusttest {

class AdjustTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QLatin1Char('/');
        vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
    }
    void TearDown() override {
        project.reset();
        globals.Restore();
    }

    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }
    QStringList Rows(const QString& sql) { return Q().Rows(sql); }
    void Exec(const QString& sql) { sys.db->Database()->Execute(sql); }

    // The project of the kind with the library (withLibrary) and a route file
    // (fType) with items 1, 1.1; dj and fl are made, fl is the file's fee-rate file.
    testsupport::ComputProject& Project(std::int16_t kind, bool withLibrary = true, std::int16_t fType = 10) {
        project = std::make_unique<testsupport::ComputProject>(sys.db, kind);
        auto& p = *project;
        dj = p.UnitPriceFile();
        fl = kind == 6 ? 0 : p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl);
        p.Items(fid, {"1", "1.1", "1.3", "1.3.20", "1.3.20.10", "1.2"});
        p.Dictionary(
            {{1, 50}, {101, 10}, {242, 20}, {285, 30}, {450, 100}, {562, 200}, {565, 300}, {321, 40}, {999, 1}});
        if (withLibrary) Library();
        return p;
    }

    void Library() {
        const QString path = QuotaLibraryDb::LibraryPath(sys.Folder(), QStringLiteral("示例预算定额"), 1);
        QDir().mkpath(QFileInfo(path).path());
        QuotaLibraryDb::CreateTemplate(path);
        {
            auto lib = dao::Database::OpenDatabase(path);
            lib->Execute(
                "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1001002, 1, 0.5), (1001002, 101, 2), (1001002, "
                "102, 1), (1001003, 1, 0.25), (1001003, 101, 1), (1001004, 1, 0.1), (4116001, 1, 1), (4116001, 242, "
                "0.3), (4116001, 286, 0.2), (4116002, 243, 0.4), (4116002, 286, 0.5), (4116002, 110, 0.2), (1011, 1, "
                "2), (1011, 101, 10), (1012, 101, 1), (1012, 950, 3)");
            lib->Close();
        }
        basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
    }

    // The standard line, of library kind deType (FID_DE 1).
    std::int32_t Line(int deType = 1, const QString& wbs = QStringLiteral("1.1")) {
        const std::int32_t deid = project->Line(
            fid, wbs, 2,
            {{1, 2}, {101, 3}, {242, 1}, {285, 0.5}, {450, 0.4}, {562, 0.2}, {565, 0.3}, {321, 1.5}, {999, 0}}, 1,
            deType);
        Exec(QStringLiteral("UPDATE SubList SET DECode = 1001001, FID_DE = 1, CodeText = '1-1-1' WHERE DEID = %1")
                 .arg(deid));
        return deid;
    }

    std::shared_ptr<clsFile_XX> Open() { return project->Open(fid); }

    // "code|TZDEValue" of every row of the line, by code.
    QStringList Values(std::int32_t deid) {
        return Rows(QStringLiteral("SELECT RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] WHERE DEID = %1 ORDER BY "
                                   "RCJCode")
                        .arg(deid));
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    QStringList statuses;
    std::int32_t dj = 0, fl = 0, fid = 0;
};

}  // namespace adjusttest
