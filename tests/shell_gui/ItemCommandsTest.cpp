// The item copy and move commands driven through the command table against
// the real item list window of an opened route file and the real target
// dialog (answered through its runner): refusals, captions, the dialog's
// freeing of the code, copies into another file, the renumbering there, one
// transaction, the selection.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "itemlist_gui/ItemListCommandsGui.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/vb/App.h"
#include "shell_gui/CommandTableGui.h"

namespace itemlisttest {
namespace {

const QStringList kCommandItems = {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.5.1", "1.5.2", "2", "2.1"};
const QString kTopLevel = QStringLiteral("不能移动或复制第一层项目！");
const QString kOwnSubtree = QStringLiteral("不能移动或复制到该项目自身或其子项中！");

class ItemCommands : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        for (const QString& wbs : kCommandItems) Build().Item(lx, wbs);
        // The other route file of the project.
        Build().Item(lx2, QStringLiteral("1"));
        Build().Item(lx2, QStringLiteral("1.5"));
        Build().QuotaLine(lx, QStringLiteral("1.3"), 1);
        Build().QuotaLine(lx, QStringLiteral("1.5.2"), 1);
        itemlist::Commands_Register(commands);
        OpenFile(10, lx);
        // Each switch of the busy pointer notes whether the copy of "n1.3" is
        // written yet: the writes happen while it shows.
        busySink = vb::SetBusyCursorSink([this](bool busy) {
            busyLog << QStringLiteral("%1 %2")
                           .arg(busy ? "on" : "off")
                           .arg(Count(
                               QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND Name = 'n1.3'").arg(lx)));
        });
    }
    void TearDown() override {
        vb::SetBusyCursorSink(busySink);
        ItemListWindowFixture::TearDown();
    }
    // Every item of a file as "name>code" (names are "n" & the first code), sorted.
    QStringList Items(std::int32_t fid) {
        QStringList out = Query().Texts(QStringLiteral("SELECT Name || '>' || WBS FROM List WHERE FID = %1").arg(fid));
        std::sort(out.begin(), out.end());
        return out;
    }
    QStringList Items() { return Items(lx); }
    void Run(const char* command) {
        busyLog.clear();
        ASSERT_TRUE(commands.Run(QLatin1String(command)));
    }
    // Answers the dialog: its caption (with " [files]" when the file choice is
    // offered) is recorded; the file of the index is chosen, the reference item
    // clicked in the dialog's tree, the option clicked and, when given, the
    // number typed, then OK. A null reference records the caption and cancels.
    void Answer(const char* reference, int option = 2, const char* number = nullptr, int file = -1) {
        frmEditTo_XM::Runner() = [this, reference, option, number, file](frmEditTo_XM& d) {
            captions << d.windowTitle() + (d.cbFile_XX->isEnabled() ? " [files]" : "");
            if (!reference) {
                d.reject();
                return;
            }
            if (file >= 0) {
                d.cbFile_XX->setCurrentIndex(file);
                d.cbFile_XX_Click();
            }
            grid::TreeNode node;
            for (const grid::TreeNode& n : d.treList_XM->Nodes())
                if (n.Text().endsWith(QStringLiteral(".n") + QString::fromUtf8(reference)) ||
                    n.Text().endsWith(QStringLiteral(" n") + QString::fromUtf8(reference)))
                    node = n;
            ASSERT_TRUE(node) << reference;
            d.treList_XM->ClickNode(node);
            d.optNM_Click(option);
            if (number) d.tbMe->setText(QString::fromUtf8(number));
            d.bntOK_Click();
        };
    }
    // A dialog that answers the code without checking it, as the command's own
    // guard has to expect.
    void AnswerUnchecked(const char* code) {
        frmEditTo_XM::Runner() = [this, code](frmEditTo_XM& d) {
            captions << d.windowTitle();
            W().strWBS_EditTo = QString::fromUtf8(code);
            W().lngFID_EditTo = 0;
            d.accept();
        };
    }
    // A mark on a node's text: a rebuilt tree has lost it.
    void Mark(const char* wbs) { NodeOf(QString::fromUtf8(wbs)).SetText(QStringLiteral("标记")); }
    bool Marked(const char* wbs) { return NodeOf(QString::fromUtf8(wbs)).Text() == QStringLiteral("标记"); }
    QString Current() { return W().rsList()->Fields(QStringLiteral("WBS")).Value().ToString(); }

    CommandTable commands;
    QStringList captions, busyLog;
    vb::BusyCursorSink busySink;
};

TEST_F(ItemCommands, ATopLevelItemIsRefusedByBoth) {
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        Click("2");
        // Class may still be empty on an item just added: the level is the code's.
        Exec(QStringLiteral("UPDATE List SET Class = NULL WHERE WBS = '2'"));
        Answer("1.1");
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kTopLevel, vb::vbOK);
        const QStringList before = Items();
        Run(command);
        EXPECT_TRUE(captions.isEmpty()) << "the dialog does not open";
        EXPECT_EQ(Items(), before);
    }
}

// The dialog's caption names the item as its node shows it; a move keeps the
// file choice off; a cancelled dialog (no target) changes nothing and leaves
// the tree as it was.
TEST_F(ItemCommands, CaptionsAndNoTargetChangeNothing) {
    const QStringList before = Items();
    Click("1.3");
    Mark("1.2");
    Answer(nullptr);
    Run("mnuNodesCopyTo");
    Run("mnuNodesMoveTo");
    EXPECT_EQ(captions, QStringList({QStringLiteral("“3.n1.3”　复制到 [files]"), QStringLiteral("“3.n1.3”　移至")}));
    EXPECT_EQ(Items(), before);
    EXPECT_TRUE(Marked("1.2")) << "the tree is not rebuilt";
    EXPECT_TRUE(busyLog.isEmpty()) << "nothing is written";
}

// Within the file a target in the item's own subtree is refused, by the
// dialog before it frees any code and by the command's guard behind it; into
// another file any code will do.
TEST_F(ItemCommands, TheItemsOwnSubtreeIsRefusedWithinTheFile) {
    const QStringList before = Items();
    Click("1.5");
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        for (bool checked : {true, false}) {
            SCOPED_TRACE(checked ? "the dialog refuses" : "the command refuses");
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(kOwnSubtree, vb::vbOK);
            if (checked)
                Answer("1.5.1", 0, "3");
            else
                AnswerUnchecked("1.5.1.3");
            Run(command);
            EXPECT_EQ(Items(), before);
        }
    }
    // Onto its own code a move changes nothing.
    AnswerUnchecked("1.5");
    Run("mnuNodesMoveTo");
    EXPECT_EQ(Items(), before);
    // Into another file the code is not restricted: the copy becomes 1.5.1 of
    // the other file, under its item 1.5.
    Answer("1.5", 0, "1", 1);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(lx2), QStringList({"n1.5.1>1.5.1.1", "n1.5.2>1.5.1.2", "n1.5>1.5", "n1.5>1.5.1", "n1>1"}));
}

// Copying 1.3 with 前项 before 1.2: the dialog frees 1.2 (1.2 and its later
// siblings move down, the source becomes 1.4), the copy takes 1.2 with its
// quota line, the tree is rebuilt and renumbered, and the source is selected
// again.
TEST_F(ItemCommands, CopyBeforeAnEarlierSibling) {
    Click("1.3");
    Mark("2");
    Answer("1.2", 1);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(), QStringList({"n1.1>1.1", "n1.2>1.3", "n1.3>1.2", "n1.3>1.4", "n1.4>1.5", "n1.5.1>1.6.1",
                                    "n1.5.2>1.6.2", "n1.5>1.6", "n1>1", "n2.1>2.1", "n2>2"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = %1 AND WBS IN ('1.2', '1.4')").arg(lx)), 2)
        << "the quota line copied";
    // The tree rebuilt from the rows, in code order, and the display order
    // renumbered in tree order.
    EXPECT_FALSE(Marked("2"));
    EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">2.n1.3", ">3.n1.2", ">4.n1.3", ">5.n1.4", ">6.n1.5",
                                        ">>1.n1.5.1", ">>2.n1.5.2", "2.n2", ">1.n2.1"}));
    EXPECT_EQ(Codes(lx), QStringList({"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.6.1", "1.6.2", "2", "2.1"}));
    EXPECT_EQ(Sorted(lx).mid(0, 3), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2"}));
    EXPECT_EQ(busyLog, QStringList({"on 1", "off 2"})) << "the hourglass shows while the command writes";
    EXPECT_EQ(Selected(), QStringLiteral("1.4"));
    EXPECT_EQ(Current(), QStringLiteral("1.4"));
    EXPECT_EQ(basMain::gclsDB_Tarvo->Database()->TransactionDepth(), 0);
}

// Into another file: the open file, its rows and its tree stay as they were,
// the target file is renumbered there and then (display order and depth in
// tree order), the source stays selected, no flag is left raised.
TEST_F(ItemCommands, CopyIntoAnotherFile) {
    Click("1.5");
    Mark("2");
    const QStringList before = Items();
    const int shown = W().rsList()->RecordCount();
    Answer("1", 0, nullptr, 1);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(W().rsList()->RecordCount(), shown);
    EXPECT_TRUE(Marked("2"));
    EXPECT_EQ(Items(lx2), QStringList({"n1.5.1>1.1.1", "n1.5.2>1.1.2", "n1.5>1.1", "n1.5>1.5", "n1>1"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = %1 AND WBS = '1.1.2'").arg(lx2)), 1);
    EXPECT_EQ(Sorted(lx2), QStringList({"1:1:1", "1.1:2:2", "1.1.1:3:3", "1.1.2:4:3", "1.5:5:2"}));
    EXPECT_EQ(Selected(), QStringLiteral("1.5"));
    EXPECT_EQ(Current(), QStringLiteral("1.5"));
    EXPECT_FALSE(basMain::blnNewXX);
}

TEST_F(ItemCommands, TheMovedItemStaysSelected) {
    Click("1.2");
    Answer("2.1", 1);
    Run("mnuNodesMoveTo");
    EXPECT_EQ(Items(), QStringList({"n1.1>1.1", "n1.2>2.1", "n1.3>1.3", "n1.4>1.4", "n1.5.1>1.5.1", "n1.5.2>1.5.2",
                                    "n1.5>1.5", "n1>1", "n2.1>2.2", "n2>2"}));
    EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">3.n1.3", ">4.n1.4", ">5.n1.5", ">>1.n1.5.1", ">>2.n1.5.2",
                                        "2.n2", ">1.n1.2", ">2.n2.1"}));
    // The item's old code is gone: the renumbering still numbers every row
    // in tree order.
    EXPECT_EQ(Sorted(lx), QStringList({"1:1:1", "1.1:2:2", "1.3:3:2", "1.4:4:2", "1.5:5:2", "1.5.1:6:3", "1.5.2:7:3",
                                       "2:8:1", "2.1:9:2", "2.2:10:2"}));
    EXPECT_EQ(Selected(), QStringLiteral("2.1"));
    EXPECT_EQ(Current(), QStringLiteral("2.1"));
}

// An error after the rows were written (here the renumbering of the display
// order) rolls back every write of the command, the dialog's shift included,
// rebuilds the tree from the rows and is shown.
TEST_F(ItemCommands, AnErrorRollsTheWholeCommandBack) {
    Raw(
        QStringLiteral("CREATE TEMP TRIGGER NoSort BEFORE UPDATE OF lngSort ON List BEGIN "
                       "SELECT RAISE(ABORT, '排序失败'); END"));
    for (const char* command : {"mnuNodesCopyTo", "mnuNodesMoveTo"}) {
        SCOPED_TRACE(command);
        const QStringList before = Items();
        Click("1.5");
        Mark("2");
        Answer("1.2", 1);  // held by an item: shifted by the dialog first
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("排序失败"), vb::vbOK);
        Run(command);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误"))) << boxes.Last().details.toStdString();
        EXPECT_EQ(Items(), before);
        EXPECT_FALSE(Marked("2")) << "the tree is rebuilt from the rows";
        EXPECT_EQ(TreeTexts().mid(0, 3), QStringList({"1.n1", ">1.n1.1", ">2.n1.2"}));
        EXPECT_EQ(basMain::gclsDB_Tarvo->Database()->TransactionDepth(), 0);
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
}

// The window installs itself as the core face ItemListView: calls from below
// the window reach the same object and act on the file shown.
TEST_F(ItemCommands, TheWindowIsTheCorePortWhileItExists) {
    ASSERT_EQ(ItemListView::Get(), static_cast<ItemListView*>(&W()));
    Tab("表格");
    ItemListView::Get()->aDeepSeach();
    W().datList_Find(QStringLiteral("1.2"));
    W().txtList_XM_AddLine(QStringLiteral("警告"));
    EXPECT_EQ(W().FID(), lx);
    EXPECT_EQ(Sorted(lx).mid(0, 3), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2"}));
    EXPECT_EQ(GridCode(), QStringLiteral("1.2"));
    EXPECT_TRUE(W().txtList_XM->toPlainText().endsWith(QStringLiteral("警告")));
    delete &W();
    EXPECT_EQ(ItemListView::Get(), nullptr);
}

}  // namespace
}  // namespace itemlisttest
