// The project manager's 修改日期: the open project's row takes the time of its
// changes, stamped around every command and when the project closes; a
// project opened and only looked at, or whose change was taken back, keeps
// its date.

#include <gtest/gtest.h>

#include <QDate>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "project/clsProject.h"
#include "project_gui/ProjectFixture.h"
#include "shell/basMain.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

class ProjectChangeDate : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        basMain::Hooks_InstallParts();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        pid = NewProject(2, QStringLiteral("P-1"), QStringLiteral("改建工程"));
        other = NewProject(2, QStringLiteral("P-2"), QStringLiteral("另一项目"));
        lx = NewFile(10, QStringLiteral("路线"), pid);
        for (const char* wbs : {"1", "1.1"}) Build().Item(lx, QString::fromLatin1(wbs));
    }
    void TearDown() override {
        basMain::File_Close();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    QString LastDate(std::int32_t project) {
        return Text(QStringLiteral("SELECT IFNULL(LastDate, '') FROM Project WHERE PID = %1").arg(project));
    }
    std::int32_t pid = 0, other = 0, lx = 0;
};

TEST_F(ProjectChangeDate, TheOpenProjectTakesTheTimeOfItsChanges) {
    const struct {
        const char* what;
        bool change;     // a row of the project changes in a pane (a typed name)
        bool undone;     // the change is taken back (a refused import rolls back)
        bool command;    // a command runs afterwards
        bool stamped;    // the project's 修改日期 is written
    } cases[] = {
        {"opened and closed", false, false, false, false},
        {"opened, a command, closed", false, false, true, false},
        {"a typed change, then a command", true, false, true, true},
        {"a typed change, then closed", true, false, false, true},
        {"a change taken back, then a command", true, true, true, false},
        {"a change taken back, then closed", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("UPDATE Project SET LastDate = NULL"));
        Open(pid);
        if (c.change) {
            dao::Transaction work(*basMain::gclsDB_Tarvo->Database());
            Exec(QStringLiteral("UPDATE List SET Name = '路基工程' WHERE FID = %1 AND WBS = '1.1'").arg(lx));
            if (!c.undone) work.Commit();
        }
        if (c.command) {
            testsupport::ScriptedMsgBox boxes;  // none
            frmMain::Instance().Menu_Click(QStringLiteral("mnuEditCopy"));
            EXPECT_EQ(LastDate(pid).isEmpty(), !c.stamped);
        }
        basMain::File_Close();
        const QString date = LastDate(pid);
        if (c.stamped) {
            // "2026-12-14 15:20": today, to the minute.
            EXPECT_TRUE(date.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))) << date.toStdString();
            EXPECT_EQ(date.size(), 16) << date.toStdString();
        } else {
            EXPECT_EQ(date, QString());
        }
        EXPECT_EQ(LastDate(other), QString());
    }
}

}  // namespace
}  // namespace projecttest
