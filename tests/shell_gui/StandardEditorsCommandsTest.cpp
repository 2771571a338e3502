// The Tools menu's custom-standard editors reached through the main window's
// command table: each command shows its editor maximised in the client area
// without a minimise button and enables the five custom-standard commands,
// which reach the active editor, as do the Edit menu and "乘系数"; "退出定制"
// closes the active editor, and the commands stay enabled while another editor
// is open.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/gui/ShellHost.h"
#include "platform/gui/frmStandardEditor.h"
#include "project_gui/ProjectFixture.h"
#include "shell/basMain.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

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

// Ctrl+F4 closes the window shown over the panes, as its close box does,
// wherever its focus is (the standard box, the grid): each standard editor and
// a window shown as the preview is. The custom-standard commands go with the
// last editor. A pane is no such window: Ctrl+F4 leaves it.
TEST_F(StandardEditorsCommands, CtrlF4ClosesTheWindowShownOverThePanesAndLeavesThePanes) {
    main().show();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    Open(NewProject(0));
    QMdiArea* mdi = main().MDIClient();
    const qsizetype panes = mdi->subWindowList().size();
    ASSERT_GT(panes, 0);
    testsupport::ScriptedMsgBox boxes;  // closing asks nothing
    // The frames' own Close is Ctrl+W alone in the key scheme of X11; the
    // offscreen platform's scheme (that of Windows) adds Ctrl+F4. The keys are
    // pressed as under X11.
    auto ctrlF4 = [mdi] {
        for (QMdiSubWindow* sub : mdi->subWindowList())
            if (QMenu* menu = sub->systemMenu())
                for (QAction* action : menu->actions()) {
                    QList<QKeySequence> keys = action->shortcuts();
                    keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4));
                    action->setShortcuts(keys);
                }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const char* const commands[] = {"mnuSJDE", "mnuCLGYSave", "mnuFLDE", "mnuJGDE", nullptr};
    for (const char* command : commands) {
        for (const bool inGrid : {false, true}) {
            SCOPED_TRACE(std::string(command ? command : "preview") + (inGrid ? " grid" : " box"));
            QPointer<QWidget> child;
            if (command) {
                main().Menu_Click(QString::fromLatin1(command));
                child = main().ActiveForm();
                ASSERT_NE(child, nullptr);
                ASSERT_EQ(Enabled(), 5);
                auto* editor = qobject_cast<frmStandardEditor*>(child.data());
                ASSERT_NE(editor, nullptr);
                if (inGrid)
                    testsupport::ViewOf(*editor->findChild<grid::DataGrid*>())->setFocus(Qt::TabFocusReason);
                else
                    editor->cbFileName->setFocus(Qt::TabFocusReason);
            } else {
                if (inGrid) continue;
                auto* preview = new QWidget;
                preview->setObjectName(QStringLiteral("frmPreview"));
                auto* page = new QLineEdit(preview);
                ShellHost_Get().Child_Show(preview);
                child = preview;
                page->setFocus(Qt::TabFocusReason);
            }
            QCoreApplication::processEvents();
            ASSERT_EQ(main().ActiveForm(), child.data());
            ASSERT_TRUE(child->isAncestorOf(QApplication::focusWidget()));
            ctrlF4();
            EXPECT_TRUE(child.isNull() || !child->isVisible()) << "the window stayed open";
            EXPECT_EQ(mdi->subWindowList().size(), panes);
            if (command) {
                EXPECT_EQ(Enabled(), 0);
            }
        }
    }
    // The panes stay, whichever is active.
    for (QMdiSubWindow* sub : mdi->subWindowList()) {
        if (!sub->isVisible()) continue;
        mdi->setActiveSubWindow(sub);
        sub->widget()->setFocus(Qt::TabFocusReason);
        if (!QApplication::focusWidget()) continue;
        ctrlF4();
        EXPECT_EQ(mdi->subWindowList().size(), panes) << sub->widget()->objectName().toStdString();
    }
}

// The progressive-fee scale editor opened over a project, a scale chosen in
// its box with the keyboard, a click in its grid, then "退出定制": the panes
// come back as they stood, each in its place and none maximised or hidden.
TEST_F(StandardEditorsCommands, ClosingTheScaleEditorAfterChoosingAScaleGivesThePanesBack) {
    main().show();
    QApplication::setActiveWindow(&main());
    const std::int32_t pid = NewProject(0);
    const std::int32_t route = NewFile(10, QStringLiteral("路线"), pid);
    Open(pid);
    Tree().ClickNode(Tree().ItemByKey(Key(10, route)));
    QCoreApplication::processEvents();
    QMdiArea* mdi = main().MDIClient();
    auto panes = [mdi] {
        QStringList out;
        for (QMdiSubWindow* sub : mdi->subWindowList()) {
            const QRect r = sub->geometry();
            out << QStringLiteral("%1 %2,%3 %4x%5%6%7")
                       .arg(sub->widget()->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(sub->isMaximized() ? QStringLiteral(" max") : QString())
                       .arg(sub->isVisible() ? QString() : QStringLiteral(" hidden"));
        }
        out.sort();
        return out;
    };
    const QStringList before = panes();
    ASSERT_GE(before.size(), 3);
    main().Menu_Click(QStringLiteral("mnuJGDE"));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<frmStandardEditor*>(main().ActiveForm());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->objectName(), QStringLiteral("frmJGDE"));
    ASSERT_GE(editor->cbFileName->count(), 2);
    editor->cbFileName->setFocus();
    QTest::keyClick(editor->cbFileName, Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_GE(editor->cbFileName->currentIndex(), 0);
    QMdiSubWindow* frame = mdi->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->widget(), editor);
    auto* grid = editor->findChild<grid::DataGrid*>();
    testsupport::ClickCell(*grid, 0, 0);
    main().Menu_Click(QStringLiteral("mnuCustom_Exit"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(panes(), before);
}

// A mouse user opens the editors of 养路费及车船税 and 其他直接费、现场经费及间接费:
// no box comes first; a click on the arrow of "标准名称" opens the list of
// standards, and the entry clicked there is chosen. A box that shows takes the
// focus from the window, as a real box does: the reminder
// "请先选择某一标准！" comes once, when the user leaves the box for another
// control with nothing chosen, and not again while it is shown.
TEST_F(StandardEditorsCommands, TheListOfStandardsOpensWithTheMouseAndTheReminderComesOnceOnLeaving) {
    main().show();
    QApplication::setActiveWindow(&main());
    int boxes = 0;
    QStringList texts;
    const vb::MsgBoxResponder previous = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest& request) {
        ++boxes;
        texts << request.prompt;
        // The box takes the focus while it is shown and gives it back after.
        QWidget* had = QApplication::focusWidget();
        if (had) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(had, &out);
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(had, &in);
        }
        return request.DefaultAnswer();
    });
    for (const char* command : {"mnuSJDE", "mnuFLDE"}) {
        SCOPED_TRACE(command);
        boxes = 0;
        texts.clear();
        main().Menu_Click(QString::fromLatin1(command));
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<frmStandardEditor*>(main().ActiveForm());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(boxes, 0) << texts.join(QLatin1Char('|')).toStdString();
        grid::ComboBox& combo = *editor->cbFileName;
        ASSERT_GT(combo.ListCount(), 0);
        combo.setFocus(Qt::MouseFocusReason);
        testsupport::Click(&combo, QPoint(combo.width() - 4, combo.height() / 2));
        QCoreApplication::processEvents();
        ASSERT_TRUE(combo.view()->isVisible()) << "the list did not open";
        EXPECT_EQ(boxes, 0) << texts.join(QLatin1Char('|')).toStdString();
        // The first standard is clicked.
        combo.view()->setCurrentIndex(combo.view()->model()->index(0, 0));
        testsupport::Key(combo.view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(combo.ListIndex(), 0);
        EXPECT_EQ(combo.currentText(), combo.List(0));
        EXPECT_EQ(boxes, 0);
        // Leaving the box with a standard chosen says nothing.
        combo.setFocus(Qt::MouseFocusReason);
        testsupport::ViewOf(*editor->findChild<grid::DataGrid*>())->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(boxes, 0);
        // Nothing chosen: leaving the box for the grid reminds the user once.
        combo.setFocus(Qt::MouseFocusReason);
        combo.setCurrentIndex(-1);
        combo.setEditText(QString());
        testsupport::ViewOf(*editor->findChild<grid::DataGrid*>())->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(texts, QStringList{QStringLiteral("请先选择某一标准！")});
        main().Menu_Click(QStringLiteral("mnuCustom_Exit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    vb::SetMsgBoxResponder(previous);
}

}  // namespace
}  // namespace projecttest
