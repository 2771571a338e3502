// The Tools menu's custom-standard editors reached through the main window's
// command table: each command shows its editor maximised in the client area
// without a minimise button and enables the five custom-standard commands,
// which reach the active editor, as do the Edit menu and "乘系数"; "退出定制"
// closes the active editor, and the commands stay enabled while another editor
// is open.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "project_gui/ProjectFixture.h"
#include "shell/basMain.h"
#include "shell/basMainHooksGui.h"
#include "shell/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

class StandardEditorsCommands : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        // No supply-price list: the shipped sample list would be chosen at once.
        Exec(QStringLiteral("DELETE FROM FileName WHERE FType = 20"));
        basMain::Hooks_InstallParts();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
    }
    void TearDown() override {
        delete &frmMain::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectFixture::TearDown();
    }
    frmMain& main() { return frmMain::Instance(); }
    int Enabled() {
        int on = 0;
        for (const char* name :
             {"mnuCustom_Copy", "mnuCustom_Del", "mnuCustomInput", "mnuCustomOutput", "mnuCustom_Exit"})
            if (basMain::Menu_Enabled(QString::fromLatin1(name))) ++on;
        return on;
    }
};

TEST_F(StandardEditorsCommands, EachOpensInTheClientAreaAndTheCommandsStayWhileOneIsOpen) {
    const struct {
        const char* command;
        const char* window;
    } editors[] = {{"mnuSJDE", "frmDEJX_SJ"}, {"mnuCLGYSave", "frmCLGYSave"}, {"mnuFLDE", "frmFLDE"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.command);
        main().CustomMenuEnable(false);
        main().Menu_Click(QString::fromLatin1(e.command));
        QWidget* active = main().ActiveForm();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->objectName(), QString::fromLatin1(e.window));
        QMdiSubWindow* sub = main().MDIClient()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(Enabled(), 5);
        // With nothing chosen the commands that need a standard ask for one.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请先选择某一标准！"), vb::vbOK);
        main().Menu_Click(QStringLiteral("mnuCustom_Copy"));
        if (QString::fromLatin1(e.window) == QStringLiteral("frmFLDE")) {
            boxes.Expect(QStringLiteral("请先选择某一标准！"), vb::vbOK);
            main().tbXS()->setText(QStringLiteral("1.1"));
            main().tbToolBar_ButtonClick(QStringLiteral("乘系数"));
            boxes.Expect(QStringLiteral("请先选择某一标准！"), vb::vbOK);
            main().Menu_Click(QStringLiteral("mnuEditDel"));
        }
    }
    EXPECT_EQ(main().MDIClient()->subWindowList().size(), 3);
    for (int open = 2; open >= 0; --open) {
        main().Menu_Click(QStringLiteral("mnuCustom_Exit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main().MDIClient()->subWindowList().size(), open);
        EXPECT_EQ(Enabled(), open > 0 ? 5 : 0) << open;
        if (open > 0) main().MDIClient()->setActiveSubWindow(main().MDIClient()->subWindowList().first());
    }
}

// Closing an editor over an open project gives the panes back their places:
// the window that becomes active is not left maximised in the editor's stead.
TEST_F(StandardEditorsCommands, ClosingAnEditorLeavesNoPaneMaximised) {
    Open(NewProject(0));
    const int panes = static_cast<int>(main().MDIClient()->subWindowList().size());
    ASSERT_GT(panes, 0);
    main().Menu_Click(QStringLiteral("mnuSJDE"));
    ASSERT_EQ(main().ActiveForm()->objectName(), QStringLiteral("frmDEJX_SJ"));
    main().Menu_Click(QStringLiteral("mnuCustom_Exit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main().MDIClient()->subWindowList().size(), panes);
    for (QMdiSubWindow* sub : main().MDIClient()->subWindowList())
        EXPECT_FALSE(sub->isMaximized()) << sub->widget()->objectName().toStdString();
}

}  // namespace
}  // namespace projecttest
