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
#include "shell/clsUser.h"
#include "shell_gui/basMainHooksGui.h"
#include "support/Builder.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace projecttest {

class DialogsTest : public ::testing::Test {
protected:
    // The builder and the query over the database as it is open now.
    testsupport::Builder Build() { return testsupport::Builder(*sys.db->Database()); }
    testsupport::Query Query() { return testsupport::Query(*sys.db->Database()); }
    void SetUp() override {
        // The user object opens the system database of the program folder: this one.
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        basMain::gclsDB_Tarvo = sys.db;
        basMain::Hooks_InstallParts();
        LogIn(QStringLiteral("张工"));
    }
    void TearDown() override {
        basMain::gclsProject.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globals.Restore();
    }

    void LogIn(const QString& user) { basMain::User().UserName = user; }

    dao::Database& Db() { return *sys.db->Database(); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    // The first value of a query as a number, -1 when there is no row.
    double Scalar(const QString& sql) { return Query().Scalar(sql, -1.0).ToDouble(); }
    int Count(const QString& sql) { return static_cast<int>(Scalar(QStringLiteral("SELECT COUNT(*) ") + sql)); }

    std::int32_t AddProject(const QString& user, int ptype, const QString& name) {
        return Build().Project(ptype, name, QStringLiteral("No.") + name, user);
    }
    // A registry row of the kind (numbered from 108 up), optionally with one
    // property row (Row, PValue).
    std::int32_t AddFile(int ftype, const QString& name, int row = -1, double value = 0,
                         const QString& user = QStringLiteral("张工")) {
        const std::int32_t fid = Build().File(ftype, name, user);
        if (row >= 0) SetProperty(fid, row, value);
        return fid;
    }
    // The property rows of a file from its template table, as a new file gets them.
    void AddTemplateRows(std::int32_t fid, int tableNo) { Build().TemplateProperties(fid, tableNo); }
    void SetProperty(std::int32_t fid, int row, double value) { Build().Property(fid, row, value); }
    double Property(std::int32_t fid, int row) {
        return Scalar(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(row));
    }
    void Link(std::int32_t pid, std::int32_t fid, int ftype) { Build().Link(pid, fid, ftype); }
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

    testsupport::GuiGlobalsGuard globals;
    testsupport::SystemDb sys;
};

}  // namespace projecttest
