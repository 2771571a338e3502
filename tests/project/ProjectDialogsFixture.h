#pragma once

// A fresh system database with a logged-in user, and small helpers that add
// projects, registry files, property rows and links by hand, for the tests of
// the project manager, the sharing dialog and the property window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "shell/basMainHooksGui.h"
#include "shell/clsUser.h"
#include "support/SystemDb.h"

namespace projecttest {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user object opens the system database of the program folder: this one.
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        basMain::gclsDB_Tarvo = sys.db;
        basMain::gclsUser.reset();
        basMain::Hooks_InstallParts();
        LogIn(QStringLiteral("张工"));
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basMain::gclsUser.reset();
        basMain::gclsDB_Tarvo.reset();
    }

    void LogIn(const QString& user) { basMain::User().UserName = user; }

    dao::Database& Db() { return *sys.db->Database(); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    double Scalar(const QString& sql) {
        auto rs = Db().OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->IsEOF() ? -1 : rs->Fields(0).Value().ToDouble();
    }
    int Count(const QString& sql) { return static_cast<int>(Scalar(QStringLiteral("SELECT COUNT(*) ") + sql)); }

    std::int32_t AddProject(const QString& user, int ptype, const QString& name) {
        Exec(QStringLiteral("INSERT INTO Project (PType, FileNo, Name, UserName) VALUES (%1, %2, %3, %4)")
                 .arg(ptype)
                 .arg(dao::Quote(QStringLiteral("No.") + name), dao::Quote(name), dao::Quote(user)));
        return static_cast<std::int32_t>(Scalar(QStringLiteral("SELECT MAX(PID) FROM Project")));
    }
    // A registry row of the kind (numbered from 108 up), optionally with one
    // property row (Row, PValue).
    std::int32_t AddFile(int ftype, const QString& name, int row = -1, double value = 0,
                         const QString& user = QStringLiteral("张工")) {
        Exec(QStringLiteral("INSERT INTO FileName (FType, Name, UserName) VALUES (%1, %2, %3)")
                 .arg(ftype)
                 .arg(dao::Quote(name), dao::Quote(user)));
        const auto fid = static_cast<std::int32_t>(Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")));
        if (row >= 0) SetProperty(fid, row, value);
        return fid;
    }
    // The property rows of a file from its template table, as a new file gets them.
    void AddTemplateRows(std::int32_t fid, int tableNo) {
        Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM WHERE "
                            "TableNo = %2")
                 .arg(fid)
                 .arg(tableNo));
    }
    void SetProperty(std::int32_t fid, int row, double value) {
        Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row));
        Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) VALUES (%1, %2, %3)")
                 .arg(fid)
                 .arg(row)
                 .arg(value));
    }
    double Property(std::int32_t fid, int row) {
        return Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row));
    }
    void Link(std::int32_t pid, std::int32_t fid, int ftype) {
        Exec(
            QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, %3)").arg(pid).arg(fid).arg(ftype));
    }
    int Links(std::int32_t pid) { return Count(QStringLiteral("FROM Proj_File WHERE PID = %1").arg(pid)); }
    bool Registered(std::int32_t fid) { return Count(QStringLiteral("FROM FileName WHERE FID = %1").arg(fid)) == 1; }
    bool ProjectExists(std::int32_t pid) { return Count(QStringLiteral("FROM Project WHERE PID = %1").arg(pid)) == 1; }

    // An open project object for the project (no panes): its number and kind.
    clsProject& OpenWithoutPanes(std::int32_t pid, int ptype) {
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = pid;
        basMain::gclsProject->PType = static_cast<std::int16_t>(ptype);
        return *basMain::gclsProject;
    }

    testsupport::SystemDb sys;
};

}  // namespace projecttest
