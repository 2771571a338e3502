/*
 * Checks the tree, tab, combo, check, text and list controls, both through their own methods and
 * through Qt's key and edit paths, which must lead to the same events. Handlers are the function
 * members under each control's "on"; the tests put recording or refusing handlers there, act, and
 * compare the log and the control's state. Many handlers are set after the control is filled, so
 * that filling it does not count. The page key tests need a shown and active window, because the
 * keys are sent to the widget that has the focus.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/Errors.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/grid/TreeView.h"
#include "support/TestSupport.h"

using namespace grid;

namespace {

// A project tree: two roots, files below them.
struct ProjectTree : ::testing::Test {
    // The files are added as F12, F14, F13, F11, so their final order can come only from the
    // relationships given with them.
    TreeView tree;
    void SetUp() override {
        tree.SetImageList({QIcon(), QIcon(), QIcon()});
        // An empty relative key makes the node a root. The last argument is the image number,
        // which the copy test reads back.
        tree.Add({}, tvwChild, QStringLiteral("R路线"), QStringLiteral("路线"), 1);
        tree.Add({}, tvwChild, QStringLiteral("R单价"), QStringLiteral("单价"), 1);
        tree.Add(QStringLiteral("R路线"), tvwChild, QStringLiteral("F12"), QStringLiteral("K0+000～K5+000"));
        tree.Add(QStringLiteral("R路线"), tvwChild, QStringLiteral("F14"), QStringLiteral("K5+000～K9+000"));
        // F13 is put just before F14, and then F11 ahead of F12 and the rest of its siblings,
        // which gives F11, F12, F13, F14.
        tree.Add(QStringLiteral("F14"), tvwPrevious, QStringLiteral("F13"), QStringLiteral("连接线"));
        tree.Add(QStringLiteral("F12"), tvwFirst, QStringLiteral("F11"), QStringLiteral("主线"));
    }
    // Starts at the first child and follows Next until an empty node, which converts to false,
    // ends the loop. A node without children gives an empty list.
    QStringList Children(const QString& key) {
        QStringList out;
        for (TreeNode n = tree.Node(key).Child(); n; n = n.Next()) out << n.Key();
        return out;
    }
};

TEST_F(ProjectTree, NodesGoWhereTheRelationshipSays) {
    EXPECT_EQ(Children(QStringLiteral("R路线")), (QStringList{"F11", "F12", "F13", "F14"}));
    EXPECT_EQ(tree.Count(), 6);
    const TreeNode f13 = tree.Node(QStringLiteral("F13"));
    EXPECT_EQ(f13.Parent().Key(), QStringLiteral("R路线"));
    EXPECT_EQ(f13.Previous().Key(), QStringLiteral("F12"));
    EXPECT_EQ(f13.LastSibling().Key(), QStringLiteral("F14"));
    EXPECT_EQ(f13.FirstSibling().Key(), QStringLiteral("F11"));
    EXPECT_EQ(f13.Root().Key(), QStringLiteral("R路线"));
    EXPECT_EQ(tree.Node(QStringLiteral("R路线")).Children(), 4);
    EXPECT_EQ(tree.Node(QStringLiteral("R路线")).Next().Key(), QStringLiteral("R单价"));
    // The last sibling has an empty node after it, and an unknown key also gives an empty node;
    // neither lookup throws.
    EXPECT_FALSE(tree.Node(QStringLiteral("R单价")).Next());
    EXPECT_FALSE(tree.Node(QStringLiteral("none")));
}

TEST_F(ProjectTree, ADuplicateKeyFailsAndRemoveTakesTheSubtree) {
    try {
        tree.Add(QStringLiteral("R路线"), tvwChild, QStringLiteral("F12"), QStringLiteral("again"));
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "a duplicate key was taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), 35602);
    }
    // A relative key that does not exist is an error too; the node is not quietly made a root.
    EXPECT_THROW(tree.Add(QStringLiteral("nowhere"), tvwChild, QStringLiteral("X"), QStringLiteral("x")),
                 platform::Error);
    // Takes the root and its four files: 6 - 5 leaves the other root alone.
    tree.Remove(QStringLiteral("R路线"));
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_FALSE(tree.Node(QStringLiteral("F12")));
    tree.Add({}, tvwChild, QStringLiteral("F12"), QStringLiteral("reused key"));  // the key is free again
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(ProjectTree, NodeClickFiresAlsoOnTheSelectedNode) {
    QStringList clicks;
    // The second click changes no selection, so an event tied to selection changes would be logged
    // once instead of twice.
    tree.on.NodeClick = [&](TreeNode n) { clicks << n.Key(); };
    tree.ClickNode(tree.Node(QStringLiteral("F12")));
    tree.ClickNode(tree.Node(QStringLiteral("F12")));
    EXPECT_EQ(clicks, (QStringList{"F12", "F12"}));
    EXPECT_EQ(tree.SelectedItem().Key(), QStringLiteral("F12"));
    EXPECT_TRUE(tree.Node(QStringLiteral("F12")).Selected());
}

TEST_F(ProjectTree, LabelEditsCanBeRefusedBeforeOrAfter) {
    TreeNode f12 = tree.Node(QStringLiteral("F12"));
    // Refuses before the edit starts, so the new text is not taken up at all.
    tree.on.BeforeLabelEdit = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(tree.EditLabel(f12, QStringLiteral("新名")));
    // Removed so that the refusal below can come from AfterLabelEdit alone.
    tree.on.BeforeLabelEdit = nullptr;
    // Refuses an empty label after the edit; the node must then keep its old text.
    tree.on.AfterLabelEdit = [](bool& cancel, QString& text) { cancel = text.isEmpty(); };
    EXPECT_FALSE(tree.EditLabel(f12, QString()));
    EXPECT_EQ(f12.Text(), QStringLiteral("K0+000～K5+000"));
    EXPECT_TRUE(tree.EditLabel(f12, QStringLiteral("新名")));
    EXPECT_EQ(f12.Text(), QStringLiteral("新名"));
}

TEST_F(ProjectTree, TheUsersLabelEditGoesThroughTheSameEvents) {
    tree.show();
    TreeNode f12 = tree.Node(QStringLiteral("F12"));
    f12.EnsureVisible();
    // Qt's own edit call takes a model index, not a TreeNode. Going through it tests the path a
    // user's edit takes, not EditLabel.
    const QModelIndex index = tree.indexFromItem(f12.Item());
    int before = 0;
    // Counts the calls and cancels the first one only: the count becomes 1 and the comparison is
    // true, then 2 and it is false.
    tree.on.BeforeLabelEdit = [&](bool& cancel) { cancel = ++before == 1; };
    tree.edit(index);  // refused the first time
    EXPECT_EQ(before, 1);
    // An open label editor is a QLineEdit below the tree, so finding none shows that the refused
    // edit did not start.
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);
    tree.edit(index);
    EXPECT_EQ(before, 2);
    auto* editor = tree.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("改名"));
    QString seen;
    tree.on.AfterLabelEdit = [&](bool&, QString& text) { seen = text; };
    // Hands the editor's text to the model as the delegate does when an edit is finished, without
    // having to imitate keys or a loss of focus.
    tree.itemDelegate()->setModelData(editor, tree.model(), index);
    EXPECT_EQ(seen, QStringLiteral("改名"));
    EXPECT_EQ(f12.Text(), QStringLiteral("改名"));
}

TEST_F(ProjectTree, ImagesFollowExpansionAndACopyKeepsKeysAndImages) {
    TreeNode root = tree.Node(QStringLiteral("R路线"));
    root.SetExpandedImage(2);
    root.SetExpanded(true);
    EXPECT_TRUE(root.Expanded());
    // Expanding the node does not overwrite its normal image number; the expanded image is kept
    // beside it.
    EXPECT_EQ(root.Image(), 1);
    TreeView copy;
    tree.CopyTo(copy);
    EXPECT_EQ(copy.Count(), 6);
    // F13 was added after F14, so finding it behind F12 shows that the copy follows the order of
    // the nodes and not that of their adding.
    EXPECT_EQ(copy.Node(QStringLiteral("F13")).Previous().Key(), QStringLiteral("F12"));
    EXPECT_EQ(copy.Node(QStringLiteral("R路线")).ExpandedImage(), 2);
    EXPECT_EQ(copy.Node(QStringLiteral("R单价")).Image(), 1);
}

TEST(TreeCheckBoxes, CheckedNodes) {
    TreeView tree;
    tree.SetCheckBoxes(true);
    TreeNode n = tree.Add({}, tvwChild, QStringLiteral("a"), QStringLiteral("A"));
    EXPECT_FALSE(n.Checked());
    int checks = 0;
    tree.on.NodeCheck = [&](TreeNode) { ++checks; };
    tree.CheckNode(n, true);
    EXPECT_TRUE(n.Checked());
    EXPECT_EQ(checks, 1);
}

// Three tabs whose captions serve as their keys, and a log of the events in the order they fire.
// The handlers are set after the tabs are added, so the log starts empty.
struct Strip : ::testing::Test {
    TabStrip strip;
    QStringList log;
    void SetUp() override {
        for (const char* c : {"定额计算类", "工料机", "费率"}) strip.AddTab(QString::fromUtf8(c), QString::fromUtf8(c));
        strip.on.BeforeClick = [this](bool&) { log << "BeforeClick"; };
        // Logs the key as read inside the handler, which shows that the selection has already
        // changed when Click fires.
        strip.on.Click = [this] { log << QStringLiteral("Click:") + strip.SelectedKey(); };
    }
};

TEST_F(Strip, SelectingTheSelectedTabFromCodeFiresClickAgain) {
    // The first tab is selected without any call, and tab numbers start at 1.
    EXPECT_EQ(strip.SelectedIndex(), 1);
    // Already the selected tab, yet the full pair of events is expected, just as for a real
    // change.
    EXPECT_TRUE(strip.Select(QStringLiteral("定额计算类")));
    EXPECT_TRUE(strip.Select(2));
    EXPECT_EQ(log, (QStringList{"BeforeClick", "Click:定额计算类", "BeforeClick", "Click:工料机"}));
    EXPECT_EQ(strip.IndexOf(QStringLiteral("费率")), 3);
    // 0 can stand for "not found" because no tab has that number.
    EXPECT_EQ(strip.IndexOf(QStringLiteral("无")), 0);
}

TEST_F(Strip, ARefusedChangeKeepsTheTabForCodeAndForTheUser) {
    // Replaces the logging handler, so an entry in the log from here on could only be a Click, and
    // a refused change must not cause one.
    strip.on.BeforeClick = [](bool& cancel) { cancel = true; };
    EXPECT_FALSE(strip.Select(3));
    EXPECT_EQ(strip.SelectedIndex(), 1);
    // Qt's index starts at 0, so 2 means the third tab. Qt has already made the change when the
    // strip learns of it, and the strip must go back to tab 1.
    strip.setCurrentIndex(2);  // as the user's click does
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_TRUE(log.isEmpty());
    strip.on.BeforeClick = nullptr;
    // With no BeforeClick handler nothing can refuse, and the same change now goes through with a
    // single Click.
    strip.setCurrentIndex(2);
    EXPECT_EQ(log, QStringList{"Click:费率"});
}

TEST(TabStripClient, TheClientAreaIsBelowTheTabsInTwips) {
    QWidget window;
    window.resize(600, 400);
    auto* tabs = new TabStrip(&window);
    tabs->AddTab(QStringLiteral("CLComput"), QStringLiteral("CLComput"), QStringLiteral("材料计算"));
    // The height of the bar depends on style and font, so it is measured instead of being written
    // as a number.
    const int bar = tabs->sizeHint().height();
    tabs->setGeometry(10, 20, 500, bar);
    using grid::DataGrid;
    EXPECT_EQ(tabs->ClientLeft(), DataGrid::PixelsToTwips(10));
    // The strip starts at y = 20 and the page begins below the bar, hence 20 + bar, turned into
    // twips.
    EXPECT_EQ(tabs->ClientTop(), DataGrid::PixelsToTwips(20 + bar));
    EXPECT_EQ(tabs->ClientWidth(), DataGrid::PixelsToTwips(500));
    // The page reaches the bottom of the window unless a height is given.
    EXPECT_EQ(tabs->ClientHeight(), DataGrid::PixelsToTwips(400 - 20 - bar));
    EXPECT_GT(tabs->ClientHeight(), 0);
    tabs->SetClientHeight(3000);
    // A height that was set is already in twips and comes back unchanged.
    EXPECT_EQ(tabs->ClientHeight(), 3000);
    EXPECT_EQ(tabs->ToolTipText(1), QStringLiteral("材料计算"));
}

TEST(TabbedDialogTest, ClickReportsThePageLeftAndHidingMovesTheSelection) {
    TabbedDialog tabs;
    for (int i = 0; i < 3; ++i) tabs.addTab(new QWidget, QStringLiteral("页%1").arg(i));
    std::vector<int> left;
    // The argument is the page being left. Going 0 to 1 to 2 therefore reports 0 and then 1, not
    // the pages arrived at.
    tabs.on.Click = [&](int previous) { left.push_back(previous); };
    tabs.SetTab(1);
    tabs.SetTab(2);
    EXPECT_EQ(left, (std::vector<int>{0, 1}));
    tabs.SetTabVisible(2, false);
    // The hidden page was the current one. The test fixes only that the selection leaves it, not
    // which page follows.
    EXPECT_NE(tabs.Tab(), 2);
    EXPECT_FALSE(tabs.TabVisible(2));
}

// Ctrl+PgDn and Ctrl+PgUp pressed anywhere in the window of a tab strip (or
// on a page of a tabbed dialog) choose the next and the previous tab as a
// click does: round the ends, past a disabled or hidden tab, and not when the
// change is refused.
struct PageKeyCase {
    const char* name;
    bool dialog;  // a tabbed dialog, else a tab strip over the window's box
};

// Runs one sequence of keys over both kinds of tab owner, so that they cannot come to behave
// differently.
class PageKeys : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeys, CtrlPageDownAndUpStepThroughTheTabs) {
    const PageKeyCase& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    QLineEdit* box = nullptr;
    std::function<int()> current;
    // Stays null for the dialog, which leaves out the refusal steps at the end.
    std::function<void(bool&)>* refuse = nullptr;
    TabStrip* strip = nullptr;
    TabbedDialog* tabs = nullptr;
    const QStringList captions{"层次", "表格", "文本", "报表"};
    if (c.dialog) {
        tabs = new TabbedDialog(&window);
        tabs->resize(400, 300);
        for (const QString& caption : captions) tabs->addTab(new QWidget, caption);
        // The box lies on the first page, so it is hidden with that page as soon as the tab
        // changes.
        box = new QLineEdit(tabs->widget(0));
        // Index 2 here and number 3 for the strip mean the same tab: the dialog counts from 0, the
        // strip from 1.
        tabs->setTabEnabled(2, false);
        current = [tabs] { return tabs->Tab(); };
    } else {
        strip = new TabStrip(&window);
        for (const QString& caption : captions) strip->AddTab(caption, caption);
        strip->SetTabEnabled(3, false);
        box = new QLineEdit(&window);
        box->move(0, 40);
        // Subtracts 1 so that both owners can be compared with the same 0-based steps.
        current = [strip] { return strip->SelectedIndex() - 1; };
        refuse = &strip->on.BeforeClick;
    }
    window.show();
    QApplication::setActiveWindow(&window);
    // Without an active window Qt reports no focus widget, and the keys would not go where a
    // user's would.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    const auto press = [&](Qt::Key key) {
        // The page of a dialog's tab takes the focus with it: keys go to whatever has it.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClick(focus, key, Qt::ControlModifier);
    };
    // Starting at tab 0 with tab 2 disabled: down goes to 1, skips to 3 and wraps to 0; up wraps
    // to 3, skips to 1 and ends at 0.
    struct Step {
        Qt::Key key;
        int tab;  // 0-based, after the key
    } steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 0},
                 {Qt::Key_PageUp, 3},   {Qt::Key_PageUp, 1},   {Qt::Key_PageUp, 0}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(current(), s.tab);
    }
    if (refuse) {
        // A page that refuses is passed over, either way round (the third
        // page is disabled).
        *refuse = [strip](bool& cancel) { cancel = strip->currentIndex() == 1; };
        // While BeforeClick runs, currentIndex is the tab being entered, so the handler refuses
        // tab 1. Going down from 0, tab 1 refuses and tab 2 is disabled, which leaves 3; going up
        // from 3 leads past both to 0.
        press(Qt::Key_PageDown);
        EXPECT_EQ(current(), 3);
        press(Qt::Key_PageUp);
        EXPECT_EQ(current(), 0);
        *refuse = [](bool& cancel) { cancel = true; };
        // With every tab refusing, the search must end after one round and leave the tab where it
        // was, not go on for ever.
        press(Qt::Key_PageDown);
        EXPECT_EQ(current(), 0);
    }
}

// The case name becomes part of the test's name, for which googletest wants letters, digits or
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Owners, PageKeys,
                         ::testing::Values(PageKeyCase{"TabStrip", false}, PageKeyCase{"TabbedDialog", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl+PgDn and Ctrl+PgUp in a tree or list of a window without tabs (the
// project tree, the report list) choose no row: the current row stays and
// nothing it would open is opened; the same keys still step the tabs of a
// window that has them.
struct ViewPageKeyCase {
    const char* name;
    // Makes the view in the window with four rows, the second current, and
    // counts the rows its handlers open.
    std::function<QWidget*(QWidget& window, int& opened)> make;
    // Gives the 0-based current row. It casts to the type that make created, so the two functions
    // of a case must belong together.
    std::function<int(QWidget* view)> currentRow;
};

class ViewPageKeys : public ::testing::TestWithParam<ViewPageKeyCase> {};

TEST_P(ViewPageKeys, CtrlPageKeysMoveNoRowOfATreeOrList) {
    const ViewPageKeyCase& c = GetParam();
    // The second round adds a strip to the window: the view must ignore the keys in both rounds,
    // and with the strip present they must still reach it.
    for (const bool tabs : {false, true}) {
        SCOPED_TRACE(tabs ? "with tabs" : "without tabs");
        QWidget window;
        window.resize(400, 300);
        TabStrip* strip = nullptr;
        if (tabs) {
            strip = new TabStrip(&window);
            for (const QString& caption : {QStringLiteral("层次"), QStringLiteral("报表")}) strip->AddTab(caption, caption);
        }
        int opened = 0;
        QWidget* view = c.make(window, opened);
        view->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        // Row 1 has a neighbour on either side, so a wrong step up or down would show.
        ASSERT_EQ(c.currentRow(view), 1);
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
            EXPECT_EQ(c.currentRow(view), 1);
            EXPECT_EQ(opened, 0);
        }
        if (strip) {
            // Down, up, down over two tabs goes 1, 2, 1, 2, so the strip ends on the second.
            EXPECT_EQ(strip->SelectedIndex(), 2);
        }
        // The row keys still move it.
        QTest::keyClick(view, Qt::Key_Down);
        EXPECT_EQ(c.currentRow(view), 2);
        // Also proves that the counter works; without this, the zeros above could come from a
        // handler that is never called.
        EXPECT_EQ(opened, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewPageKeys,
    ::testing::Values(ViewPageKeyCase{"TreeView",
                                      [](QWidget& window, int& opened) -> QWidget* {
                                          // The nodes are all roots, so the index among the
                                          // top-level items is the row.
                                          auto* tree = new TreeView(&window);
                                          for (const char* key : {"F1", "F2", "F3", "F4"})
                                              tree->Add({}, tvwChild, QString::fromLatin1(key), QString::fromLatin1(key));
                                          tree->setCurrentItem(tree->topLevelItem(1));
                                          // Set after the current item is chosen, so that choosing
                                          // it cannot count as an opened row.
                                          tree->on.NodeClick = [&opened](TreeNode) { ++opened; };
                                          return tree;
                                      },
                                      [](QWidget* view) {
                                          auto* tree = static_cast<TreeView*>(view);
                                          return tree->indexOfTopLevelItem(tree->currentItem());
                                      }},
                      ViewPageKeyCase{"ListView",
                                      [](QWidget& window, int& opened) -> QWidget* {
                                          auto* list = new ListView(&window);
                                          for (const char* key : {"GY01", "GY02", "GY03", "GY04"})
                                              list->Add(QString::fromLatin1(key), QString::fromLatin1(key));
                                          // Qt's row numbers start at 0, so this is GY02, the
                                          // second row as in the tree case.
                                          list->setCurrentRow(1);
                                          list->on.ItemClick = [&opened](QListWidgetItem*) { ++opened; };
                                          return list;
                                      },
                                      [](QWidget* view) { return static_cast<ListView*>(view)->currentRow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A page whose Click handler hides and shows again the control with the keys
// (a grid bound anew for the page) leaves the keys in that control after
// Ctrl+PgDn / Ctrl+PgUp, not on the tab bar that Qt passed them to meanwhile.
TEST(PageKeysFocus, TheKeysStayInTheControlThePageShowsAgain) {
    // The steps are 1 to 2, 2 to 3 and back to 2; each runs the Click handler, so the focus is
    // tested after every key.
    QWidget window;
    window.resize(400, 300);
    auto* strip = new TabStrip(&window);
    for (const QString& caption : {QStringLiteral("单价计算"), QStringLiteral("运费计算"), QStringLiteral("原价计算")})
        strip->AddTab(caption, caption);
    auto* grid = new QLineEdit(&window);
    grid->move(0, 40);
    // Hiding a widget that has the focus makes Qt pass the focus on, and showing it again does not
    // bring it back; the strip has to restore it after the handler.
    strip->on.Click = [grid] {
        grid->setVisible(false);
        grid->setVisible(true);
    };
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    EXPECT_EQ(strip->SelectedIndex(), 2);
    // A user who put the keys on the tab bar keeps them there.
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), strip);
}

TEST(ComboBoxTest, SettingListIndexFiresClickAndItemDataIsKept) {
    ComboBox cb;
    int clicks = 0;
    cb.on.Click = [&] { ++clicks; };
    cb.AddItem(QStringLiteral("单价文件一"), 1234);
    cb.AddItem(QStringLiteral("单价文件二"), 99999);
    // Filling the list neither fires Click nor selects an item; the index stays at -1 until it is
    // set.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cb.ListIndex(), -1);
    cb.SetListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cb.ItemData(cb.ListIndex()), 99999);
    EXPECT_EQ(cb.Text(), QStringLiteral("单价文件二"));
    // Setting the index it already has fires Click again, unlike the check box, which fires only
    // on a change.
    cb.SetListIndex(1);
    EXPECT_EQ(clicks, 2);
    int enter = 0;
    // Adds 1 when the key code is 13, the carriage return that Enter sends, and 0 for other keys.
    cb.on.KeyPress = [&](int& key) { enter += key == 13; };
    cb.PressEnter();
    EXPECT_EQ(enter, 1);
    cb.Clear();
    EXPECT_EQ(cb.ListCount(), 0);
}

TEST(CheckBoxTest, SettingValueFiresClickWhenItChanges) {
    CheckBox chk;
    int clicks = 0;
    chk.on.Click = [&] { ++clicks; };
    // From 0 to 1 fires, 1 to 1 does not, and 1 to 0 fires again, which makes two clicks for three
    // calls.
    chk.SetValue(1);
    chk.SetValue(1);
    chk.SetValue(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(chk.Value(), 0);
}

TEST(TextBoxTest, ChangeFiresOnProgrammaticFillsAndKeysCanBeDiscarded) {
    TextBox tb;
    QStringList changes;
    tb.on.Change = [&] { changes << tb.Text(); };
    tb.SetText(QStringLiteral("1.5"));
    EXPECT_EQ(changes, QStringList{"1.5"});
    // The key is passed by reference, and setting it to 0 discards it. This filter lets digits
    // through only.
    tb.on.KeyPress = [](int& key) {
        if (!QChar(key).isDigit()) key = 0;
    };
    // Emptied first, so that the text compared below is made up of the typed keys alone.
    tb.SetText(QString());
    // The filter sees each character by itself: 1 and 2 are kept and the a is dropped.
    tb.TypeText(QStringLiteral("1a2"));
    EXPECT_EQ(tb.Text(), QStringLiteral("12"));
    tb.SetSelectAllOnFocus(true);
    tb.GiveFocus();
    // Two characters selected is the whole of "12", so gaining the focus selected everything.
    EXPECT_EQ(tb.SelLength(), 2);
}

TEST(ListViewTest, ItemsByKeyWithChecksAndClicks) {
    ListView lv;
    lv.SetCheckBoxes(true);
    lv.Add(QStringLiteral("GY01"), QStringLiteral("01表"));
    lv.Add(QStringLiteral("GY02"), QStringLiteral("02表"));
    // An item is found by its key or by a number starting at 1, so GY02 and Item(2) are the same
    // item.
    ListView::SetChecked(lv.Item(QStringLiteral("GY02")), true);
    EXPECT_TRUE(ListView::Checked(lv.Item(2)));
    EXPECT_FALSE(ListView::Checked(lv.Item(1)));
    QStringList clicked;
    lv.on.ItemClick = [&](QListWidgetItem* i) { clicked << ListView::Key(i); };
    // Must both fire ItemClick and select the item; the two checks below cover one each.
    lv.ClickItem(lv.Item(1));
    EXPECT_EQ(clicked, QStringList{"GY01"});
    EXPECT_EQ(ListView::Key(lv.SelectedItem()), QStringLiteral("GY01"));
}

TEST(ControlArrayTest, IndexesMayHaveGaps) {
    ControlArray<CheckBox> opt;
    CheckBox a, b;
    opt.Set(0, &a);
    opt.Set(2, &b);
    // Two controls are set, at 0 and 2: the count is 2, the upper bound is the highest index, also
    // 2, and the gap at 1 gives a null pointer that callers must expect.
    EXPECT_EQ(opt.Count(), 2);
    EXPECT_EQ(opt.UBound(), 2);
    EXPECT_EQ(opt(1), nullptr);
    EXPECT_EQ(opt(2), &b);
}

// Needs both Noto families installed on the machine. "Arial Black" must come out bold although
// bold is not asked for, since the family it maps to does not carry the weight in its name.
TEST(FontsTest, NamedFontsMapToTheInstalledFamiliesWithTheirSizes) {
    struct Case {
        const char* name;
        double points;
        bool bold;
        const char* family;
        bool boldOut;
    } cases[] = {{"宋体", 10.5, false, "Noto Serif CJK SC", false},
                 {"隶书", 20.25, true, "Noto Serif CJK SC", true},
                 {"Arial Black", 32.25, false, "Noto Sans CJK SC", true},
                 {"Arial", 12, true, "Noto Sans CJK SC", true}};
    for (const Case& c : cases) {
        const QFont f = MapFont(QString::fromUtf8(c.name), c.points, c.bold);
        EXPECT_EQ(f.family(), QString::fromUtf8(c.family)) << c.name;
        // The family the font database resolved, not only the one asked for.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(c.family)) << c.name;
        // Compared as a fraction, because sizes such as 20.25 would be lost in Qt's whole-number
        // point size.
        EXPECT_DOUBLE_EQ(f.pointSizeF(), c.points) << c.name;
        EXPECT_EQ(f.bold(), c.boldOut) << c.name;
    }
}

}  // namespace

