// The keys stay where the user works: after a message box (here a refused
// file rename, answered with Enter in the real box) the focus is back in the
// control that had it, and what is typed next lands there, never in the
// toolbar's 乘系数 box, which takes the keys only when the user puts them there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

#include "platform/VariantArray.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/vb/MsgBox.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/frmProject.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/frmMain.h"
#include "support/gui/GridMouse.h"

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

// Tab and Shift+Tab go round the main window's controls past the toolbar's
// 乘系数 box, and a dialog closing after the control that had the keys went
// leaves them elsewhere than in it; a click or Ctrl+M puts them there.
TEST_F(FocusAfterBoxes, TheCoefficientBoxTakesTheKeysOnlyWhenTheUserPutsThemThere) {
    frmMain::Instance().resize(1600, 900);  // the whole toolbar shown
    Open(1);
    // A pane of a grid and a box beside the project's tree.
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    auto* g = new grid::DataGrid(pane);
    auto cells = std::make_shared<VariantArray>();
    cells->ReDim(2, 1);
    g->AddColumn().SetDataWidth(8);
    g->AddColumn().SetDataWidth(8);
    g->SetArray(cells);
    layout->addWidget(g);
    layout->addWidget(new QLineEdit(pane));
    QWidget* frame = frmMain::Instance().MDIClient()->addSubWindow(pane);
    frame->resize(500, 400);
    frame->show();
    QCoreApplication::processEvents();
    QLineEdit* xs = frmMain::Instance().tbXS();
    ASSERT_TRUE(xs && xs->isVisible());
    // Tab at the grid's last cell and Shift+Tab at its first go on to the
    // window's next control, which is never the box.
    for (auto [row, col, key] : {std::tuple{1, 1, Qt::Key_Tab}, std::tuple{0, 0, Qt::Key_Backtab}}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab at the grid's end" : "Shift+Tab at its start");
        g->setFocus(Qt::MouseFocusReason);
        testsupport::ClickCell(*g, row, col);
        ASSERT_EQ(g->Row(), row);
        ASSERT_EQ(g->Col(), col);
        ASSERT_TRUE(g->isAncestorOf(QApplication::focusWidget()));
        for (int i = 0; i < 4 && g->isAncestorOf(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
        EXPECT_NE(QApplication::focusWidget(), xs);
    }
    grid::TreeView& tree = Tree();
    // From every control of the main window that Tab reaches, a Tab and a
    // Shift+Tab go on elsewhere than into the box.
    QList<QPointer<QWidget>> controls;
    for (QWidget* w : frmMain::Instance().findChildren<QWidget*>())
        if (w != xs && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controls << w;
    ASSERT_GE(controls.size(), 4);
    int moved = 0;
    for (const QPointer<QWidget>& from : controls) {
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            if (!from || !from->isVisible()) continue;
            SCOPED_TRACE(from->metaObject()->className() + std::string(":") + from->objectName().toStdString() +
                         (key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
            from->setFocus(Qt::MouseFocusReason);
            if (QApplication::focusWidget() != from) continue;
            QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), xs);
            if (QApplication::focusWidget() != from) ++moved;
        }
    }
    EXPECT_GT(moved, 0);
    {
        auto* gone = new QLineEdit(&frmMain::Instance());
        gone->show();
        gone->setFocus(Qt::MouseFocusReason);
        QDialog box(&frmMain::Instance());
        QTimer::singleShot(0, &box, [&box, gone] {
            delete gone;
            box.reject();
        });
        box.exec();
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), xs);
    }
    QTest::mouseClick(xs, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), xs);
    tree.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&tree, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), xs);
}

}  // namespace
}  // namespace projecttest
