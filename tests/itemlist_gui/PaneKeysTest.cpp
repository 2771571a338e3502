// The pane keys in the real main window over the sample budget project: F6
// onto the item list lands on what its page shows (the tree, the grid, the
// text, the report list), never on its tab strip; Ctrl+PgDn and Ctrl+PgUp in
// the project tree choose no other file, also after 造价计算. A new page of a
// pane window joins the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "project_gui/frmProject.h"
#include "support/ScriptedMsgBox.h"

namespace itemlisttest {
namespace {

constexpr std::int32_t kSampleRoute = 110;

class PaneKeys : public MainWindowFixture {
public:
    void SetUp() override {
        SampleProgram_SetUp();
        basMain::FLClass_Init();
        MainWindow_Show();
        frmMain::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain::Instance()));
        Open(1);
        ClickFile(10, kSampleRoute);
        Settle();
    }
    // The class and name of the widget with the keys, and its window's.
    static QString FocusName() {
        QWidget* w = QApplication::focusWidget();
        if (!w) return QStringLiteral("no focus");
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName() +
               QStringLiteral(" in ") + (w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
};

// F6 from the project tree round to the item list, on each of its pages.
TEST_F(PaneKeys, F6OntoTheItemListLandsOnWhatItsPageShows) {
    const struct {
        const char* page;
        std::function<QWidget*()> content;
    } pages[] = {
        {"层次", [] { return static_cast<QWidget*>(&W().treList_XM()); }},
        {"表格", [] { return static_cast<QWidget*>(W().tdbgList_XM); }},
        {"文本", [] { return static_cast<QWidget*>(W().txtList_XM); }},
        {"报表", [] { return static_cast<QWidget*>(W().lvList_XM); }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        {
            testsupport::ScriptedMsgBox boxes;  // no message
            ASSERT_TRUE(W().tbList_XM->Select(QString::fromUtf8(p.page)));
            Settle();
        }
        Tree().setFocus(Qt::MouseFocusReason);
        Settle();
        for (int n = 0; n < 4 && !W().isAncestorOf(QApplication::focusWidget()); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
            Settle();
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && W().isAncestorOf(focus)) << FocusName().toStdString();
        QWidget* content = p.content();
        EXPECT_TRUE(focus == content || content->isAncestorOf(focus)) << FocusName().toStdString();
        EXPECT_NE(focus, static_cast<QWidget*>(W().tbList_XM)) << "the keys are on the tab strip";
    }
}

// Ctrl+PgDn and Ctrl+PgUp in the project tree, which has no tabs, move
// nothing: the file selected stays, before and after 造价计算.
TEST_F(PaneKeys, CtrlPageKeysInTheProjectTreeChooseNoOtherFile) {
    for (const bool computed : {false, true}) {
        SCOPED_TRACE(computed ? "after 造价计算" : "before");
        if (computed) {
            testsupport::ScriptedMsgBox boxes;  // no message
            frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
            Settle();
        }
        ClickFile(10, kSampleRoute);
        Tree().setFocus(Qt::MouseFocusReason);
        Settle();
        const QString selected = Tree().SelectedItem().Key();
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
            Settle();
            EXPECT_EQ(Tree().SelectedItem().Key(), selected);
            EXPECT_EQ(basMain::gclsProject->mFiles_XX().SelectedFile()->FID(), kSampleRoute);
        }
    }
}

}  // namespace
}  // namespace itemlisttest
