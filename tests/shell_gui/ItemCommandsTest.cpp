// The item copy and move commands driven with a stand-in item list window and
// target dialog: refusals, captions, the dialog's freeing of the code, copies
// into another file, the renumbering request, one transaction, the selection.

#include <gtest/gtest.h>

#include <algorithm>

#include "database/CostFileRows.h"
#include "database/RegistryFixture.h"
#include "project/basPublic.h"
#include "shell/CommandTableGui.h"
#include "shell/MainCommandsGui.h"
#include "shell_gui/ItemListStandIn.h"
#include "support/ScriptedMsgBox.h"

namespace {

using shelltest::ChooserStandIn;
using shelltest::ItemListStandIn;

const QStringList kItems = {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.5.1", "1.5.2", "2", "2.1"};
const QString kTopLevel = QStringLiteral("不能移动或复制第一层项目！");
const QString kOwnSubtree = QStringLiteral("不能移动或复制到该项目自身或其子项中！");

class ItemCommands : public testsupport::RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        AddFile(200, 10, "路线");
        AddFile(201, 10, "路线2");
        for (const QString& wbs : kItems) rows.AddItem(200, wbs);
        rows.AddQuotaLine(200, "1.3", 1);
        rows.AddQuotaLine(200, "1.5.2", 1);
        win = std::make_unique<ItemListStandIn>(db(), 200);
        MainCommands_Register(commands);
    }
    void TearDown() override {
        win.reset();
        RegistryFixture::TearDown();
    }
    // Every item of a file as "name>code" (names are "n" & the first code), sorted.
    QStringList Items(std::int32_t fid = 200) {
        QStringList out = Query().Texts(QStringLiteral("SELECT Name || '>' || WBS FROM List WHERE FID = %1").arg(fid));
        std::sort(out.begin(), out.end());
        return out;
    }
    void Run(const char* command) { commands.Run(QLatin1String(command)); }

    dbtest::CostFileRows rows{s.db->Database()};
    std::unique_ptr<ItemListStandIn> win;
    ChooserStandIn chooser;
    CommandTable commands;
};

TEST_F(ItemCommands, ATopLevelItemIsRefusedByBoth) {
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        win->SelectCode("2");
        // Class may still be empty on an item just added: the level is the code's.
        Exec("UPDATE List SET Class = NULL WHERE WBS = '2'");
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kTopLevel, vb::vbOK);
        const QStringList before = Items();
        Run(command);
        EXPECT_TRUE(chooser.captions.isEmpty());
        EXPECT_EQ(Items(), before);
    }
}

// The dialog's caption names the item; a move keeps the file choice off; a
// cancelled or refused dialog (no target) changes nothing.
TEST_F(ItemCommands, CaptionsAndNoTargetChangeNothing) {
    const QStringList before = Items();
    win->SelectCode("1.3");
    Run("mnuNodesCopyTo");
    Run("mnuNodesMoveTo");
    EXPECT_EQ(chooser.captions,
              QStringList({QStringLiteral("“3.n1.3”　复制到 [files]"), QStringLiteral("“3.n1.3”　移至")}));
    EXPECT_EQ(Items(), before);
    EXPECT_TRUE(win->calls.isEmpty());
}

// Within the file a target in the item's own subtree is refused; into another
// file any code will do.
TEST_F(ItemCommands, TheItemsOwnSubtreeIsRefusedWithinTheFile) {
    const QStringList before = Items();
    win->SelectCode("1.5");
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kOwnSubtree, vb::vbOK);
        chooser.answer = {QStringLiteral("1.5.1.3"), 0};
        Run(command);
        EXPECT_EQ(Items(), before);
    }
    // Onto its own code a move changes nothing.
    chooser.answer = {QStringLiteral("1.5"), 0};
    Run("mnuNodesMoveTo");
    EXPECT_EQ(Items(), before);
    // Into another file the code is not restricted.
    chooser.answer = {QStringLiteral("1.5.1"), 201};
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(201), QStringList({"n1.5.1>1.5.1.1", "n1.5.2>1.5.1.2", "n1.5>1.5.1"}));
}

// Copying 1.3 with 前项 before 1.2: the dialog frees 1.2 (1.2 and its later
// siblings move down, the source becomes 1.4), the copy takes 1.2, the tree is
// rebuilt and renumbered, and the source is selected again.
TEST_F(ItemCommands, CopyBeforeAnEarlierSibling) {
    win->SelectCode("1.3");
    chooser.beforeClosing = [this] {
        const auto items = basPublic::ItemTree_Of(win->tree);
        basPublic::Nodes_MoveTo(win->rs.get(), *items, {items.get(), win->keyOf["1.2"]}, "1.3");
    };
    chooser.answer = {QStringLiteral("1.2"), 0};
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(), QStringList({"n1.1>1.1", "n1.2>1.3", "n1.3>1.2", "n1.3>1.4", "n1.4>1.5", "n1.5.1>1.6.1",
                                    "n1.5.2>1.6.2", "n1.5>1.6", "n1>1", "n2.1>2.1", "n2>2"}));
    EXPECT_EQ(Count("SubList", "FID = 200 AND WBS IN ('1.2', '1.4')"), 2) << "the quota line copied";
    EXPECT_EQ(win->calls, QStringList({"AddNode 1.2", "RecordUpdate", "aDeepSeach"}));
    EXPECT_EQ(win->busyCalls, win->calls) << "the hourglass shows while the command writes";
    EXPECT_EQ(win->SelectedCode(), "1.4");
    EXPECT_EQ(win->CurrentCode(), "1.4");
    EXPECT_EQ(db().Database()->TransactionDepth(), 0);
}

// Into another file: the open file and its rows stay as they were, the target
// file is marked for renumbering, the source stays selected, no flag is left
// raised.
TEST_F(ItemCommands, CopyIntoAnotherFile) {
    rows.AddItem(201, "1");
    win->SelectCode("1.5");
    const QStringList before = Items();
    const int shown = win->rs->RecordCount();
    chooser.answer = {QStringLiteral("1.1"), 201};
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(win->rs->RecordCount(), shown);
    EXPECT_EQ(Items(201), QStringList({"n1.5.1>1.1.1", "n1.5.2>1.1.2", "n1.5>1.1", "n1>1"}));
    EXPECT_EQ(Count("SubList", "FID = 201 AND WBS = '1.1.2'"), 1);
    EXPECT_EQ(win->calls, QStringList({"Renumber_Request 201"}));
    EXPECT_EQ(win->SelectedCode(), "1.5");
    EXPECT_EQ(win->CurrentCode(), "1.5");
    EXPECT_FALSE(basMain::blnNewXX);
}

TEST_F(ItemCommands, TheMovedItemStaysSelected) {
    win->SelectCode("1.2");
    chooser.answer = {QStringLiteral("2.1"), 0};
    Run("mnuNodesMoveTo");
    EXPECT_EQ(Items(), QStringList({"n1.1>1.1", "n1.2>2.1", "n1.3>1.3", "n1.4>1.4", "n1.5.1>1.5.1", "n1.5.2>1.5.2",
                                    "n1.5>1.5", "n1>1", "n2.1>2.2", "n2>2"}));
    EXPECT_EQ(win->calls, QStringList({"RecordUpdate", "aDeepSeach"}));
    EXPECT_EQ(win->SelectedCode(), "2.1");
    EXPECT_EQ(win->CurrentCode(), "2.1");
}

// An error after the rows were written (here the renumbering) rolls back every
// write of the command, the shift included, rebuilds the tree and is shown.
TEST_F(ItemCommands, AnErrorRollsTheWholeCommandBack) {
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        const QStringList before = Items();
        win->SelectCode("1.5");
        win->calls.clear();
        win->failSort = true;
        chooser.answer = {QStringLiteral("1.2"), 0};  // held by an item: shifted first
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("错误3022:排序失败"), vb::vbOK);
        Run(command);
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(win->calls.last(), "RecordUpdate");
        EXPECT_EQ(db().Database()->TransactionDepth(), 0);
        EXPECT_EQ(vb::HourglassDepth(), 0);
        win->failSort = false;
    }
}

// The window installs itself as the core port too: calls from below the
// window reach the same object, which records them as it records the
// commands' calls.
TEST_F(ItemCommands, TheWindowIsTheCorePortWhileItExists) {
    EXPECT_EQ(ItemListView::Get(), static_cast<ItemListView*>(win.get()));
    ItemListView::Get()->aDeepSeach();
    ItemListView::Get()->datList_Find(QStringLiteral("1.2"));
    ItemListView::Get()->txtList_XM_AddLine(QStringLiteral("警告"));
    EXPECT_EQ(ItemListView::Get()->FID(), 200);
    EXPECT_EQ(win->calls, QStringList({"aDeepSeach", "datList_Find 1.2", "txtList_XM_AddLine 警告"}));
    win.reset();
    EXPECT_EQ(ItemListView::Get(), nullptr);
}

}  // namespace
