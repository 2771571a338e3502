#pragma once

// A fresh system database opened as the program's data-access object, with
// helpers to add projects, files and rows in compact literals.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "shell/basMain.h"
#include "support/SystemDb.h"

namespace testsupport {

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        basPublic::SetOpenProjectReader({});
        basMain::gclsDB_Tarvo = s.db;
    }
    void TearDown() override { basMain::gclsDB_Tarvo.reset(); }

    clsDB_Tarvo& db() { return *s.db; }
    void Exec(const QString& sql) { s.db->Database()->Execute(sql); }
    int Count(const QString& table, const QString& where) {
        auto rs = s.db->Database()->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM ") + table + QStringLiteral(" WHERE ") + where,
            dao::dbOpenSnapshot);
        return rs->Fields("n").Value().ToInt();
    }
    // One column of every row of a recordset, as text, from its first row on.
    static QStringList Column(dao::Recordset& rs, const QString& field) {
        QStringList values;
        if (rs.RecordCount() > 0) rs.MoveFirst();
        for (; !rs.IsEOF(); rs.MoveNext()) values << rs.Fields(field).Value().ToString();
        return values;
    }
    // Adds a project of the kind and makes it the open one (tblProject stands on it).
    std::int32_t OpenProject(std::int16_t pType) {
        Exec(QStringLiteral("INSERT INTO Project (PType, Name) VALUES (%1, 'p')").arg(pType));
        auto rs = s.db->Database()->OpenRecordset("SELECT MAX(PID) AS pid FROM Project", dao::dbOpenSnapshot);
        const std::int32_t pid = rs->Fields("pid").Value().ToInt();
        s.db->tblProject->Seek("=", {pid});
        return pid;
    }
    // A registry row of a given number (numbers below 108 are free only in tests).
    void AddFile(std::int32_t fid, std::int16_t fType, const QString& name) {
        Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, %2, %3)")
                 .arg(fid)
                 .arg(fType)
                 .arg(dao::Quote(name)));
    }
    void SetProperty(std::int32_t fid, int row, double value) {
        Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row));
        Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) VALUES (%1, %2, %3)")
                 .arg(fid)
                 .arg(row)
                 .arg(value));
    }
    void Link(std::int32_t pid, std::int32_t fid, std::int16_t fType) { s.db->Proj_File_AddNew(pid, fid, fType); }

    SystemDb s;
};

}  // namespace testsupport
