// The real main window over the sample budget project, by keys alone: a
// 新建 command of the project tree leaves its new node current with its name
// open for typing. A new 新建 command joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "database/basPublic_Codes.h"
#include "platform/grid/TreeView.h"
#include "project_gui/frmProject.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class KeysInSight : public MainWindowFixture {
public:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        MainWindow_Show();
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        Open(1);
        ClickFile(10, 110);
        Settle();
    }
};

// Each 新建 command of the budget project: the keys are in the new node's
// name, a name typed and Enter name the file; the new node is the tree's
// current one.
TEST_F(KeysInSight, ANewFileNodeIsCurrentWithItsNameOpenForTyping) {
    const struct {
        const char* command;
        const char* name;
    } commands[] = {{"mnuNewDJ", "KB-DJ"}, {"mnuNewFL", "KB-FL"}, {"mnuNewLX", "KB-LX"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        W().setFocus(Qt::OtherFocusReason);
        Settle();
        frmMain::Instance().Menu_Click(QString::fromLatin1(c.command));
        Settle();
        grid::TreeView& tree = Tree();
        const grid::TreeNode node = tree.SelectedItem();
        ASSERT_TRUE(node && node.Parent());
        EXPECT_EQ(tree.currentItem(), node.Item());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && tree.isAncestorOf(editor)) << "the keys are not in the new node's name";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.name));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(node.Text(), QString::fromUtf8(c.name));
        const std::int32_t fid = basPublic::File_KeyFID(node.Key());
        EXPECT_EQ(Query().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)),
                  QStringList{QString::fromUtf8(c.name)});
    }
}

}  // namespace
}  // namespace itemlisttest
