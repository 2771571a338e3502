#pragma once

// A fresh system database opened as the program's data-access object, with
// helpers to add projects, files and rows in compact literals. The program-wide
// state is put back after each test.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "shell/basMain.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"

namespace testsupport {

class RegistryFixture : public ::testing::Test {
protected:
    // The builder and the query over the database as it is open now.
    testsupport::Builder Build() { return testsupport::Builder(*s.db->Database()); }
    testsupport::Query Query() { return testsupport::Query(*s.db->Database()); }
    void SetUp() override { basMain::gclsDB_Tarvo = s.db; }
    void TearDown() override { globals.Restore(); }

    clsDB_Tarvo& db() { return *s.db; }
    void Exec(const QString& sql) { s.db->Database()->Execute(sql); }
    int Count(const QString& table, const QString& where) { return Query().Count(table, where); }
    // One column of every row of a recordset, as text, from its first row on.
    static QStringList Column(dao::Recordset& rs, const QString& field) { return testsupport::Column(rs, field); }
    // Adds a project of the kind and makes it the open one (tblProject stands on it).
    std::int32_t OpenProject(std::int16_t pType) {
        const std::int32_t pid = Build().Project(pType);
        s.db->tblProject->Seek("=", {pid});
        return pid;
    }
    // A registry row of a given number (numbers below 108 are free only in tests).
    void AddFile(std::int32_t fid, std::int16_t fType, const QString& name) {
        Build().File(fType, name, QString(), fid);
    }
    void SetProperty(std::int32_t fid, int row, double value) { Build().Property(fid, row, value); }
    void Link(std::int32_t pid, std::int32_t fid, std::int16_t fType) { Build().Link(pid, fid, fType); }

    GlobalsGuard globals;
    SystemDb s;
};

}  // namespace testsupport
