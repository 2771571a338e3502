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
#include <functional>

#include "MainWindowFixture.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "project_gui/frmProject.h"
#include "reportview_gui/ReportListGui.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"
#include "unitprice_gui/frmSubList_JX.h"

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
    // The page chosen as the user chooses it: a click on its tab, or
    // Ctrl+PgDn from the page before it with the keys in the item list; then
    // F6 round the panes, once and twice (back onto the page from the pane
    // after it).
    enum Choice { ClickOnTheTab, CtrlPageDown };
    grid::TabStrip& strip = *W().tbList_XM;
    for (const Choice choice : {ClickOnTheTab, CtrlPageDown}) {
        for (int i = 0; i < static_cast<int>(std::size(pages)); ++i) {
            const auto& p = pages[i];
            SCOPED_TRACE(std::string(p.page) + (choice == ClickOnTheTab ? " by a click" : " by Ctrl+PgDn"));
            {
                testsupport::ScriptedMsgBox boxes;  // no message
                if (choice == ClickOnTheTab) {
                    testsupport::Click(&strip, strip.tabRect(strip.IndexOf(QString::fromUtf8(p.page)) - 1).center());
                } else {
                    const auto& before = pages[(i + std::size(pages) - 1) % std::size(pages)];
                    testsupport::Click(&strip, strip.tabRect(strip.IndexOf(QString::fromUtf8(before.page)) - 1).center());
                    Settle();
                    before.content()->setFocus(Qt::MouseFocusReason);
                    Settle();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
                }
                Settle();
                ASSERT_EQ(strip.SelectedKey(), QString::fromUtf8(p.page));
                if (choice == CtrlPageDown) {
                    // The keys go with the page: onto what it shows.
                    QWidget* focus = QApplication::focusWidget();
                    EXPECT_TRUE(focus && (focus == p.content() || p.content()->isAncestorOf(focus)))
                        << "after Ctrl+PgDn the keys are at " << FocusName().toStdString();
                }
            }
            for (const int rounds : {1, 2, -1}) {
                SCOPED_TRACE(rounds == 1   ? "F6 from the project tree"
                             : rounds == 2 ? "F6 round all the panes"
                                           : "Shift+F6 from the project tree, back round the panes below");
                Tree().setFocus(Qt::MouseFocusReason);
                Settle();
                if (rounds == 2) {
                    // Round every pane, past the item list, back to the tree.
                    for (int n = 0; n < 8; ++n) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
                        Settle();
                        if (n > 0 && (QApplication::focusWidget() == &Tree())) break;
                    }
                }
                for (int n = 0; n < 4 && !W().isAncestorOf(QApplication::focusWidget()); ++n) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6,
                                    rounds < 0 ? Qt::ShiftModifier : Qt::NoModifier);
                    Settle();
                }
                QWidget* focus = QApplication::focusWidget();
                ASSERT_TRUE(focus && W().isAncestorOf(focus)) << FocusName().toStdString();
                QWidget* content = p.content();
                EXPECT_TRUE(focus == content || content->isAncestorOf(focus)) << FocusName().toStdString();
                EXPECT_NE(focus, static_cast<QWidget*>(W().tbList_XM)) << "the keys are on the tab strip";
            }
        }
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

// A report without data that comes back by another move than a click on
// it says so in the status bar, with no box to take the keys that follow:
// table 01-1 of the sample route (no summary yet), chosen by a click, then
// the keys leave it and come back. Each way back is one row; a new one joins.
TEST_F(PaneKeys, AReportWithoutDataComingBackTakesNoBox) {
    grid::TabStrip& strip = *W().tbList_XM;
    auto clickTab = [&](const char* key) {
        testsupport::Click(&strip, strip.tabRect(strip.IndexOf(QString::fromUtf8(key)) - 1).center());
        Settle();
    };
    const struct {
        const char* way;
        std::function<void()> leave;
        // Brings the report back by keys; the widget that must keep them.
        std::function<QWidget*()> back;
    } ways[] = {
        // The unit-price file clicked, then the project tree walked back up
        // onto the route by arrows.
        {"the project tree by arrows",
         [&] {
             ClickFile(8, 108);
             Tree().setFocus(Qt::MouseFocusReason);
             Settle();
         },
         [&] {
             for (int n = 0; n < 8 && Tree().SelectedItem().Key() != Key(10, kSampleRoute); ++n) {
                 QTest::keyClick(&Tree(), Qt::Key_Up);
                 Settle();
             }
             EXPECT_EQ(Tree().SelectedItem().Key(), Key(10, kSampleRoute));
             return static_cast<QWidget*>(&Tree());
         }},
        // The text page clicked, then the report page chosen by Ctrl+PgDn.
        {"the report page by Ctrl+PgDn",
         [&] {
             clickTab("文本");
             W().txtList_XM->setFocus(Qt::MouseFocusReason);
             Settle();
         },
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
             Settle();
             EXPECT_EQ(strip.SelectedKey(), QStringLiteral("报表"));
             return static_cast<QWidget*>(W().lvList_XM);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ClickFile(10, kSampleRoute);
        clickTab("报表");
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK);
            W().ReportList().itmLastReport = nullptr;
            ClickReport("GY01_1");
        }
        w.leave();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        QWidget* keys = w.back();
        EXPECT_EQ(ReportListGui::SelectedKey(), QStringLiteral("GY01_1"));
        EXPECT_EQ(vb::StatusText(), QStringLiteral("报表无数据"));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == keys || keys->isAncestorOf(focus))) << FocusName().toStdString();
    }
}

// ---- every pane window -----------------------------------------------------------------

// The windows that stand in the main window's panes, each shown as the user
// shows it (a file clicked in the project tree, a tab of its window clicked):
// F6 from the pane before it lands on its first stop (its grid, tree or
// list, never a tab strip); F6 and Ctrl+Tab leave it again (no trap); a key
// typed into its first stop's current cell and Escape leave the cell as it
// was, nothing stored. A new pane window joins the table.
class EveryPane;

struct PaneCase {
    const char* name;
    std::function<void(EveryPane&)> show;
    std::function<QWidget*()> pane;
    std::function<QWidget*()> firstStop;
    // The question a key typed into the first stop asks first, answered 否.
    const char* askedOnTyping = "";
    // The keys that leave the pane's window for the project tree (the quota
    // library's way back, 退回): none (the other panes stay), Ctrl+F4, or
    // Ctrl+F4 and Escape (the chapter tree; in a grid Escape undoes typing).
    enum Leaving { Stays, ByCtrlF4, ByCtrlF4AndEscape } leftByKeys = Stays;
};

void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }

class EveryPane : public PaneKeys, public ::testing::WithParamInterface<PaneCase> {
public:
    using ProjectFixture::ClickFile;
    void ClickItem(const char* wbs) {
        const auto rs = W().rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = '%1'").arg(QString::fromUtf8(wbs)));
        ASSERT_FALSE(rs->NoMatch()) << wbs;
        grid::TreeView& tree = W().treList_XM();
        QTreeWidgetItem* node = tree.Node(QString::fromLatin1(rs->Bookmark())).Item();
        ASSERT_TRUE(node);
        tree.scrollToItem(node);
        testsupport::Click(tree.viewport(), tree.visualItemRect(node).center());
        Settle();
    }
    static void ClickTab(grid::TabStrip& strip, const char* key) {
        const int index = strip.IndexOf(QString::fromUtf8(key));
        ASSERT_GT(index, 0) << key;
        testsupport::Click(&strip, strip.tabRect(index - 1).center());
        Settle();
    }
    void ClickLibrary() {
        grid::TreeView& tree = Tree();
        QTreeWidgetItem* item = tree.ItemByKey(Key(1, 1)).Item();
        ASSERT_TRUE(item);
        tree.scrollToItem(item);
        testsupport::DoubleClick(tree.viewport(), tree.visualItemRect(item).center());
        Settle();
    }
};

TEST_P(EveryPane, F6LandsOnItsFirstStopAndLeavesItAgain) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    GetParam().show(*this);
    if (::testing::Test::HasFatalFailure()) return;
    QWidget* pane = GetParam().pane();
    ASSERT_TRUE(pane && pane->isVisible());
    QWidget* stop = GetParam().firstStop();
    ASSERT_TRUE(stop);
    // F6 from the pane before it, round from the project tree.
    Tree().setFocus(Qt::MouseFocusReason);
    Settle();
    if (pane != &frmProject::Instance())
        for (int n = 0; n < 4 && !pane->isAncestorOf(QApplication::focusWidget()); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
            Settle();
        }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && (focus == stop || stop->isAncestorOf(focus))) << FocusName().toStdString();
    EXPECT_FALSE(qobject_cast<QTabBar*>(focus)) << "the keys are on a tab strip";
    // A key typed into the current cell, then Escape: the cell as it was.
    if (auto* g = qobject_cast<grid::DataGrid*>(stop); g && g->RowCount() > 0) {
        const int row = g->Row(), col = g->Col();
        const QString before = g->CellText(row, col);
        if (*GetParam().askedOnTyping) boxes.Expect(QString::fromUtf8(GetParam().askedOnTyping), vb::vbNo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        Settle();
        for (int i = 0; i < 2 && g->EditActive(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Settle();
        }
        EXPECT_FALSE(g->EditActive());
        EXPECT_EQ(g->CellText(row, col), before);
        EXPECT_FALSE(g->DataChanged());
        focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && (focus == stop || stop->isAncestorOf(focus))) << FocusName().toStdString();
    }
    // No trap: F6 and Ctrl+Tab each leave the pane.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F6, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        stop->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Settle();
        EXPECT_FALSE(pane->isAncestorOf(QApplication::focusWidget())) << FocusName().toStdString();
    }
}

// Ctrl+F4 leaves a pane that can be left (the quota library: back to the
// project tree, which takes the keys), Escape too from its chapter tree, and
// no other pane: it stays.
TEST_P(EveryPane, CloseKeysLeaveOnlyWhatCanBeLeft) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_Escape, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        SCOPED_TRACE(key == Qt::Key_F4 ? "Ctrl+F4" : "Escape");
        GetParam().show(*this);
        if (::testing::Test::HasFatalFailure()) return;
        QWidget* pane = GetParam().pane();
        QWidget* stop = GetParam().firstStop();
        ASSERT_TRUE(pane && pane->isVisible() && stop);
        stop->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Settle();
        const bool leaves = GetParam().leftByKeys == PaneCase::ByCtrlF4AndEscape ||
                            (GetParam().leftByKeys == PaneCase::ByCtrlF4 && key == Qt::Key_F4);
        if (leaves) {
            EXPECT_FALSE(pane->isVisible());
            ASSERT_TRUE(frmProject::Instance().isVisible());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(frmProject::Instance().treProject))
                << FocusName().toStdString();
        } else {
            EXPECT_TRUE(pane->isVisible());
            if (key == Qt::Key_F4) {
                EXPECT_TRUE(pane->isAncestorOf(QApplication::focusWidget())) << FocusName().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panes, EveryPane,
    ::testing::Values(
        PaneCase{"项目树", [](EveryPane&) {}, [] { return static_cast<QWidget*>(&frmProject::Instance()); },
                 [] { return static_cast<QWidget*>(frmProject::Instance().treProject); }},
        PaneCase{"项目表 层次", [](EveryPane&) { EveryPane::ClickTab(*PaneKeys::W().tbList_XM, "层次"); },
                 [] { return static_cast<QWidget*>(&PaneKeys::W()); },
                 [] { return static_cast<QWidget*>(&PaneKeys::W().treList_XM()); }},
        PaneCase{"项目表 表格", [](EveryPane&) { EveryPane::ClickTab(*PaneKeys::W().tbList_XM, "表格"); },
                 [] { return static_cast<QWidget*>(&PaneKeys::W()); },
                 [] { return static_cast<QWidget*>(PaneKeys::W().tdbgList_XM); }},
        PaneCase{"项目表 报表", [](EveryPane&) { EveryPane::ClickTab(*PaneKeys::W().tbList_XM, "报表"); },
                 [] { return static_cast<QWidget*>(&PaneKeys::W()); },
                 [] { return static_cast<QWidget*>(PaneKeys::W().lvList_XM); }},
        PaneCase{"计算细目",
                 [](EveryPane& f) {
                     EveryPane::ClickTab(*PaneKeys::W().tbList_XM, "层次");
                     f.ClickItem("1.2.30.10");
                 },
                 [] { return static_cast<QWidget*>(&frmSubList_XM::Instance()); },
                 [] { return static_cast<QWidget*>(frmSubList_XM::Instance().tdbgSubList_XM); }},
        PaneCase{"报表", [](EveryPane& f) {
                     // Computed, so that the sheet has rows to show.
                     frmMain::Instance().Menu_Click(QStringLiteral("mnuComput"));
                     PaneKeys::Settle();
                     EveryPane::ClickTab(*PaneKeys::W().tbList_XM, "报表");
                     f.ClickReport("GY03");
                 },
                 [] { return static_cast<QWidget*>(&frmReport::Instance()); },
                 [] { return static_cast<QWidget*>(frmReport::Instance().tdbgReport); }},
        PaneCase{"单价文件 材料", [](EveryPane& f) {
                     f.ClickFile(8, 108);
                     EveryPane::ClickTab(*frmList_DJ::Instance().tbList_DJ, "材料");
                 },
                 [] { return static_cast<QWidget*>(&frmList_DJ::Instance()); },
                 [] { return static_cast<QWidget*>(frmList_DJ::Instance().tdbgList_DJ); }},
        PaneCase{"材料计算", [](EveryPane& f) {
                     f.ClickFile(8, 108);
                     EveryPane::ClickTab(*frmList_DJ::Instance().tbList_DJ, "材料");
                 },
                 [] { return static_cast<QWidget*>(&frmSubList_CL::Instance()); },
                 [] { return static_cast<QWidget*>(frmSubList_CL::Instance().tdbgSubList_CL); }},
        PaneCase{"机械台班", [](EveryPane& f) {
                     f.ClickFile(8, 108);
                     EveryPane::ClickTab(*frmList_DJ::Instance().tbList_DJ, "机械");
                 },
                 [] { return static_cast<QWidget*>(&frmSubList_JX::Instance()); },
                 [] { return static_cast<QWidget*>(frmSubList_JX::Instance().tdbgSubList_JX); },
                 "建议您不要修改标准数据，是否继续？"},
        PaneCase{"费率文件", [](EveryPane& f) { f.ClickFile(9, 109); },
                 [] { return static_cast<QWidget*>(&frmList_FL::Instance()); },
                 [] { return static_cast<QWidget*>(frmList_FL::Instance().tdbgList_FL); }},
        PaneCase{"费率", [](EveryPane& f) { f.ClickFile(9, 109); },
                 [] { return static_cast<QWidget*>(&frmSubList_FL::Instance()); },
                 [] { return static_cast<QWidget*>(frmSubList_FL::Instance().tdbgSubList_FL); }},
        PaneCase{"定额库章节", [](EveryPane& f) { f.ClickLibrary(); },
                 [] { return static_cast<QWidget*>(&frmList_DE::Instance()); },
                 [] { return static_cast<QWidget*>(frmList_DE::Instance().treList); }, "",
                 PaneCase::ByCtrlF4AndEscape},
        PaneCase{"定额库定额", [](EveryPane& f) { f.ClickLibrary(); },
                 [] { return static_cast<QWidget*>(&frmSubList_DE::Instance()); },
                 [] { return static_cast<QWidget*>(frmSubList_DE::Instance().tdbgSubList_DE); }, "",
                 PaneCase::ByCtrlF4}),
    [](const ::testing::TestParamInfo<PaneCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace itemlisttest
