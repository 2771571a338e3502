// The real main window over the sample budget project, by keys alone: a
// 新建 command of the project tree leaves its new node current with its name
// open for typing, and a tree walked by the arrows keeps its current row in
// view. A new 新建 command joins the table.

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
    } commands[] = {{"mnuNewDJ", "键盘单价"}, {"mnuNewFL", "键盘费率"}, {"mnuNewLX", "键盘路线"}};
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

// The item tree of 层次 walked down by the arrows from its first item to its
// last and back up: after each key the current row lies whole in the view.
TEST_F(KeysInSight, TheItemTreeKeepsItsCurrentRowInView) {
    grid::TreeView& tree = W().treList_XM();
    tree.expandAll();
    ASSERT_GT(tree.topLevelItemCount(), 0);
    tree.resize(tree.width(), 200);  // fewer rows than the tree holds
    Settle();
    testsupport::Click(tree.viewport(), tree.visualItemRect(tree.topLevelItem(0)).center());
    Settle();
    tree.setFocus(Qt::MouseFocusReason);
    int moves = 0;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        for (int n = 0; n < 80; ++n) {
            QTreeWidgetItem* before = tree.currentItem();
            testsupport::ScriptedMsgBox boxes;  // fails on any message
            QTest::keyClick(&tree, key);
            Settle();
            if (tree.currentItem() == before) break;
            ++moves;
            const QRect row = tree.visualItemRect(tree.currentItem());
            EXPECT_TRUE(tree.viewport()->rect().contains(row))
                << tree.currentItem()->text(0).toStdString() << " lies outside the view";
        }
    }
    EXPECT_GT(moves, 10);
}

}  // namespace
}  // namespace itemlisttest
