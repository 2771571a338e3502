// The program's end: 文件 → 退出 → 是 and the steps after the event loop, run
// in a child process (this test program started again with one test), so that
// the application object is destroyed and the program's static objects go
// exactly as at the end of the real program. The child must end with status 0,
// with a project open and without one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "project/clsProject.h"
#include "project_gui/frmProject.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"

namespace {

const char* const kChildVariable = "TARVO_QUIT_CHILD";

// The child's part: the main window loaded, a project opened when asked, then
// the quit command answered "是" and what the program's main does after the
// event loop. Runs only in the child.
TEST(QuitChild, QuitAndEnd) {
    const QByteArray mode = qgetenv(kChildVariable);
    if (mode.isEmpty()) GTEST_SKIP() << "runs only as the child of QuitProcedure";
    testsupport::SystemDb sys;
    basMain::strAppPath = sys.Folder() + QStringLiteral("/");
    basMain::gclsDB_Tarvo = sys.db;
    basMain::Hooks_InstallParts();
    ASSERT_TRUE(frmMain::Instance().Form_Load());
    frmMain::Instance().show();
    if (mode == "project") {
        sys.db->Database()->Execute(
            QStringLiteral("INSERT INTO Project (PID, PType, FileNo, Name, UserName) VALUES (1, 0, 'P-1', '项目', "
                           "'ADMIN')"));
        sys.db->tblProject->Seek(QStringLiteral("="), {1});
        clsProject::Install(*sys.db);
        sys.db->ProjOpen();
        ASSERT_TRUE(basMain::gclsProject);
        ASSERT_TRUE(basMain::gclsFormsManager);
        ASSERT_TRUE(frmProject::Exists());
    }
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正退出TARVO系统，是否继续？"), vb::vbYes);
        frmMain::Instance().Menu_Click(QStringLiteral("mnuFileExit"));
    }
    // The quit procedure closed the project and released the panes while the
    // application runs.
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_FALSE(basMain::gclsFormsManager);
    basMain::Program_End();
    EXPECT_FALSE(frmMain::Exists());
    EXPECT_FALSE(frmProject::Exists());
}

TEST(QuitProcedure, EndsWithStatusZeroWithAndWithoutAProject) {
    for (const char* mode : {"project", "none"}) {
        SCOPED_TRACE(mode);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(mode));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=QuitChild.*")});
        ASSERT_TRUE(child.waitForFinished(300000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

}  // namespace
