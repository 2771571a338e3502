#pragma once

// Tiny quota libraries made from the templates, in a fresh program folder with
// a fresh system database. A library is registered (or, for the shipped
// numbers 1 to 4 and 10, taken as registered), its file made as the library
// form without chapter rows and filled by SQL, then opened as the program opens it
// (clsDB_Tarvo::File_DE_Load).
//
// The budget library of the cases (kind 1):
//   chapter 1 路基工程 with section 1010 人工挖运土方 (quotas 1010001, 1010002,
//   1010005: codes need not be consecutive) and section 1020 机械挖运土方
//   (quota 1020001); chapter 2 路面工程 with section 2010 稳定土 (no quotas).
//   Consumption of 1010001: labour 1 0.5, material 101 2, machine 1401 0.1,
//   base price 999 (12). Library prices: 1 at 3, 101 at 1.25, 1401 none.

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/FileSystem.h"
#include "quota/clsFile_DE.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace quotatest {

// The rows of the budget library of the cases.
inline const char* const kBudgetRows[] = {
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1, '路基工程', 0, 1, 0, 0)",
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1010, '人工挖运土方', 1, 1, 1010001, 3)",
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (1020, '机械挖运土方', 1, 2, 1020001, 1)",
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2, '路面工程', 0, 2, 0, 0)",
    "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) VALUES (2010, '稳定土', 2, 1, 2010001, 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010001, '挖松土', '1000m3', 12)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010002, '挖普通土', '1000m3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1010005, '挖硬土', '1000m3', 0)",
    "INSERT INTO SubList (Code, Name, Unit, DE999) VALUES (1020001, '推土机推土', '1000m3', 0)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1401, 0.1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 101, 2)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 999, 12)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 0.5)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1, '人工', '工日', 3, 0)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (101, '原木', 'm3', 1.25, 0)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1401, '推土机', '台班', NULL, 0)",
};

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = s.db;
        basMain::strAppPath = s.Folder() + QStringLiteral("/");
        QuotaLibraryDb::EnsureTemplates(s.Folder());
        QDir(s.Folder()).mkpath(QuotaLibraryDb::FolderName());
    }
    void TearDown() override { globals.Restore(); }

    dao::Database& Sys() { return *s.db->Database(); }
    testsupport::Query SysQuery() { return testsupport::Query(Sys()); }
    testsupport::Builder Build() { return testsupport::Builder(Sys()); }

    // The library file of registry row fid (registered here as kind/name when
    // the registry has no such row), made as the library form without rows with
    // the rows given; the library object opened on it.
    std::shared_ptr<clsFile_DE> Library(std::int32_t fid, int kind, const QString& name, const QStringList& rows = {}) {
        if (SysQuery().Count(QStringLiteral("FileName"), QStringLiteral("FID = %1").arg(fid)) == 0)
            Build().File(kind, name, QString(), fid);
        else
            Sys().Execute(QStringLiteral("UPDATE FileName SET Name = %1, FType = %2 WHERE FID = %3")
                              .arg(dao::Quote(name))
                              .arg(kind)
                              .arg(fid));
        const QString path = LibraryPath(name, kind);
        MakeLibraryFile(path, rows);
        return s.db->File_DE_Load(fid);
    }
    // The budget library of the cases under number fid.
    std::shared_ptr<clsFile_DE> BudgetLibrary(std::int32_t fid, const QString& name = QStringLiteral("预算定额"),
                                              const QStringList& more = {}) {
        QStringList rows;
        for (const char* r : kBudgetRows) rows << QString::fromUtf8(r);
        return Library(fid, 1, name, rows + more);
    }
    QString LibraryPath(const QString& name, int kind) { return QuotaLibraryDb::LibraryPath(s.Folder(), name, kind); }
    // A library database file (the form without rows: the tiny libraries bring
    // their own chapters) with rows.
    void MakeLibraryFile(const QString& path, const QStringList& rows) {
        if (vb::FileExists(path)) dao::Database::DeleteDatabaseFile(path);
        QuotaLibraryDb::CreateTemplate(path);  // the form without chapter rows
        auto db = dao::Database::OpenDatabase(path);
        for (const QString& r : rows) db->Execute(r);
        db->Close();
    }
    // Rows of a library file read by a fresh connection.
    QStringList LibRows(const clsFile_DE& lib, const QString& sql) {
        return testsupport::Query(*lib.Database()).Rows(sql);
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb s;
};

}  // namespace quotatest
