// The keys stay where the user works: after a message box (here a refused
// file rename, answered with Enter in the real box) the focus is back in the
// control that had it, and what is typed next lands there, never in the
// toolbar's 乘系数 box, which takes the keys only when the user puts them there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/grid/TreeView.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/vb/MsgBox.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmProject.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"

namespace projecttest {
namespace {

class FocusAfterBoxes : public ProjectFixture {
protected:
    void SetUp() override {
        SampleProgram_SetUp();
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        frmMain::Instance().resize(1200, 900);
        frmMain::Instance().show();
        QApplication::setActiveWindow(&frmMain::Instance());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        previous_ = vb::SetMsgBoxResponder(&platform::gui::ShowMessageBox);
    }
    void TearDown() override {
        vb::SetMsgBoxResponder(previous_);
        basMain::File_Close();
        basMain::gclsFormsManager.reset();
        delete &frmMain::Instance();
        ProjectFixture::TearDown();
    }
    // The user answers the next box with Enter once it shows; the prompts answered.
    void AnswerNextBox() {
        auto* answer = new QTimer;
        QObject::connect(answer, &QTimer::timeout, [answer, this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            answered_ << box->text();
            answer->stop();
            answer->deleteLater();
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer->start(10);
    }

    vb::MsgBoxResponder previous_;
    QStringList answered_;
};

TEST_F(FocusAfterBoxes, ARefusedRenameLeavesTheKeysInTheProjectTree) {
    Open(1);
    QCoreApplication::processEvents();
    grid::TreeView& tree = Tree();
    tree.ClickNode(tree.ItemByKey(Key(10, 110)));
    QCoreApplication::processEvents();
    tree.setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &tree);
    QTest::keyClick(&tree, Qt::Key_F2);
    auto* editor = tree.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    AnswerNextBox();
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(answered_, QStringList{QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！")});
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus == &tree || tree.isAncestorOf(focus)) << focus->metaObject()->className();
    // A price typed next goes where the focus is, not into 乘系数.
    QTest::keyClicks(focus, QStringLiteral("4500"));
    EXPECT_EQ(frmMain::Instance().tbXS()->text(), QString());
}

}  // namespace
}  // namespace projecttest
