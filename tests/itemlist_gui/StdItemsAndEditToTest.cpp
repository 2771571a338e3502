// The standard items' dialog and the copy and move target dialog, run end to
// end through the main window's commands.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "itemlist_gui/ItemListCommandsGui.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "shell_gui/CommandTableGui.h"

namespace itemlisttest {
namespace {

// Runs two dialogs from menu command to database and compares the codes, names, sort numbers and
// tree texts left behind. Each dialog's Runner is replaced by a lambda that works the controls and
// presses a button, so the answer must be installed before the command opens the dialog. Tick does
// both in one call; Answer, in the derived EditTo with its larger item tree, only installs the
// lambda, and the test then runs the command.
class StdItems : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        itemlist::Commands_Register(commands);
    }
    void Run(const char* command) { ASSERT_TRUE(commands.Run(QString::fromUtf8(command))); }
    // Ticks the standard items of the codes and presses the button.
    void Tick(std::initializer_list<const char*> codes, bool ok = true) {
        frmXMSelect::Runner() = [codes, ok](frmXMSelect& d) {
            for (const char* code : codes) {
                const grid::TreeNode node = d.NodeOf(QString::fromUtf8(code));
                ASSERT_TRUE(node) << code;
                d.treList_XM->CheckNode(node, true);
            }
            if (ok)
                d.btnOK_Click();
            else
                d.btnCancel_Click();
        };
        // The command has to run before Tick returns: the lambda copies the initializer_list but
        // not its elements, which live only until the end of the calling statement.
        Run("mnuXMSelect");
    }
    QStringList Rows(std::int32_t fid) {
        // In SQLite one Null operand makes the whole || result Null, hence IFNULL: a missing unit
        // shows as nothing, a missing sort number as "-".
        QStringList out = Query().Texts(
            QStringLiteral("SELECT WBS || '|' || strMe || '|' || Name || '|' || IFNULL(Unit, '') || '|' || "
                           "IFNULL(lngSort, '-') FROM List WHERE FID = %1 ORDER BY WBS")
                .arg(fid));
        return out;
    }
    CommandTable commands;
};

TEST_F(StdItems, AnItemArrivesAfterItsMissingAncestors) {
    Build().Item(lx, QStringLiteral("1"), 0, QStringLiteral("第一部分"));
    OpenFile(10, lx);
    Tick({"1.3.2"});
    EXPECT_EQ(Rows(lx), QStringList({"1|1|第一部分||1", "1.3|3|路基工程|km|2", "1.3.2|2|挖方|m3|3"}));
    EXPECT_EQ(TreeTexts(), QStringList({"1.第一部分", ">3.路基工程", ">>2.挖方"}));
}

TEST_F(StdItems, AnItemTheFileHasIsSkippedWhateverItsName) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    Tick({"1", "1.1"});
    // 1.1 stands before 1 because the texts are "code=name" and "." sorts before "="; the mid()
    // slices further down rely on this order.
    EXPECT_EQ(Names(lx), QStringList({"1.1=n1.1", "1=n1"}));
}

TEST_F(StdItems, NothingTickedStillRenumbersAndCancelChangesNothing) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    Tick({"1.3"}, false);
    // Each text is code, sort number and depth. Cancel leaves the zeros; OK with nothing ticked
    // numbers the items 1 and 2.
    EXPECT_EQ(Sorted(lx), QStringList({"1:0:1", "1.1:0:2"}));
    Tick({});
    EXPECT_EQ(Sorted(lx), QStringList({"1:1:1", "1.1:2:2"}));
}

// A bridge bid section is offered the route bid-section list; a route file on
// its grid page switches to the tree before the dialog.
TEST_F(StdItems, TheListOfTheKindsTemplate) {
    const std::int32_t bd13 = NewFile(13, QStringLiteral("桥标"), pid);
    NameFeeRate(bd13, 13);
    OpenFile(13, bd13);
    Tick({"1.1"});
    EXPECT_EQ(Rows(bd13), QStringList({"1|1|清单|总额|1", "1.1|100|总则|总额|2"}));
    OpenFile(10, lx);
    Tab("表格");
    QString tab;
    frmXMSelect::Runner() = [&](frmXMSelect& d) {
        tab = W().tbList_XM->SelectedKey();
        EXPECT_TRUE(d.treList_XM->CheckBoxes());
        d.btnCancel_Click();
    };
    Run("mnuXMSelect");
    EXPECT_EQ(tab, QStringLiteral("层次"));
}

// ---- copy and move ----------------------------------------------------------------------

class EditTo : public StdItems {
protected:
    void SetUp() override {
        StdItems::SetUp();
        // 2.2 is left out as a free code. The quota lines below give 2.3.2 something to be copied
        // with it and make 2.1 a parent that is refused.
        Items(lx, {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "2", "2.1", "2.3", "2.3.1", "2.3.2", "2.4"});
        Build().QuotaLine(lx, QStringLiteral("2.3.2"), 1);
        Build().QuotaLine(lx, QStringLiteral("2.1"), 1);
    }
    // Answers the dialog: reference item, option, number (nullptr: the
    // proposal, recorded), then OK.
    void Answer(const char* reference, int option, const char* number = nullptr, int file = -1) {
        // Only the pointers are captured, so the texts must outlive the command; literals do.
        frmEditTo_XM::Runner() = [this, reference, option, number, file](frmEditTo_XM& d) {
            caption = d.windowTitle();
            fileChoice = d.cbFile_XX->isEnabled();
            files.clear();
            for (int i = 0; i < d.cbFile_XX->count(); ++i) files << d.cbFile_XX->itemText(i);
            if (file >= 0) {
                d.cbFile_XX->setCurrentIndex(file);
                d.cbFile_XX_Click();
            }
            const grid::TreeNode node = FindIn(*d.treList_XM, d, reference);
            ASSERT_TRUE(node) << reference;
            d.treList_XM->ClickNode(node);
            // Option 0 puts the item under the reference, 1 before it, 2 after it. The proposal is
            // read after this choice and before number overwrites it.
            d.optNM_Click(option);
            proposal = d.tbMe->text();
            if (number) d.tbMe->setText(QString::fromUtf8(number));
            d.bntOK_Click();
        };
    }
    // A node of the dialog's tree by its text's number path: the texts are
    // "intMe name", so the node is found by the code in its name ("n" & code).
    static grid::TreeNode FindIn(grid::TreeView& tree, frmEditTo_XM&, const char* code) {
        // The separator and the "n" before the code make the match exact: neither "n1.1" nor
        // "n2.1" ends in " n1".
        for (const grid::TreeNode& node : tree.Nodes())
            if (node.Text().endsWith(QStringLiteral(" n") + QString::fromUtf8(code)) ||
                node.Text().endsWith(QStringLiteral(".n") + QString::fromUtf8(code)))
                return node;
        return {};
    }
    QString caption, proposal;
    bool fileChoice = false;
    QStringList files;
};

TEST_F(EditTo, MovingBeforeAnEarlierSiblingLeavesTheLastCodeFree) {
    OpenFile(10, lx);
    Click("1.5");
    Answer("1.2", 1);
    Run("mnuNodesMoveTo");
    EXPECT_EQ(caption, QStringLiteral("“5.n1.5”　移至"));
    EXPECT_FALSE(fileChoice);
    EXPECT_EQ(proposal, QStringLiteral("2"));
    // n1.5 takes 2 and n1.2 to n1.4 each go up by one; the last lands on 1.5, which the moved item
    // gave up.
    EXPECT_EQ(Names(lx).mid(0, 6), QStringList({"1.1=n1.1", "1.2=n1.5", "1.3=n1.2", "1.4=n1.3", "1.5=n1.4", "1=n1"}));
    EXPECT_EQ(Selected(), QStringLiteral("1.2"));
    EXPECT_EQ(Codes(lx).mid(0, 6), QStringList({"1", "1.1", "1.2", "1.3", "1.4", "1.5"}));
}

TEST_F(EditTo, MovingAfterALaterSiblingLeavesAGap) {
    OpenFile(10, lx);
    Click("1.2");
    Answer("1.4", 2);
    Run("mnuNodesMoveTo");
    EXPECT_EQ(proposal, QStringLiteral("5"));
    // The item goes in at 4 + 1 = 5, so n1.5 is pushed to 1.6. Code 1.2 stays empty: the siblings
    // do not close up.
    EXPECT_EQ(Names(lx).mid(0, 6), QStringList({"1.1=n1.1", "1.3=n1.3", "1.4=n1.4", "1.5=n1.2", "1.6=n1.5", "1=n1"}));
}

TEST_F(EditTo, CopyingAfterItselfTakesTheSubtreeAndItsQuotaLines) {
    OpenFile(10, lx);
    Click("2.3");
    Answer("2.3", 2);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(caption, QStringLiteral("“3.n2.3”　复制到"));
    EXPECT_TRUE(fileChoice);
    EXPECT_EQ(proposal, QStringLiteral("4"));
    // mid(6) skips item 1 and its five children. The copy takes 2.4 with 2.4.1 and 2.4.2 below it,
    // and the old 2.4 becomes 2.5.
    EXPECT_EQ(Names(lx).mid(6), QStringList({"2.1=n2.1", "2.3.1=n2.3.1", "2.3.2=n2.3.2", "2.3=n2.3", "2.4.1=n2.3.1",
                                             "2.4.2=n2.3.2", "2.4=n2.3", "2.5=n2.4", "2=n2"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = %1 AND WBS = '2.4.2'").arg(lx)), 1);
    EXPECT_EQ(Codes(lx).last(), QStringLiteral("2.5"));
}

TEST_F(EditTo, CopyingIntoAnotherRouteFile) {
    Items(lx2, {"1", "1.1"});
    OpenFile(10, lx);
    Click("2.3");
    const QStringList before = Names(lx);
    // File index 1 is the second entry, lx2. Its 1.1 has no children, so the copy of 2.3 becomes
    // 1.1.1.
    Answer("1.1", 0, nullptr, 1);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(files, QStringList({"路线甲", "路线乙"}));
    EXPECT_EQ(Names(lx), before);
    EXPECT_EQ(Sorted(lx2), QStringList({"1:1:1", "1.1:2:2", "1.1.1:3:3", "1.1.1.1:4:4", "1.1.1.2:5:4"}));
}

TEST_F(EditTo, TheRefusalsKeepTheDialogOpen) {
    OpenFile(10, lx);
    testsupport::ScriptedMsgBox boxes;
    Click("2");
    boxes.Expect(QStringLiteral("不能移动或复制第一层项目！"), vb::vbOK);
    Run("mnuNodesMoveTo");
    Click("1.3");
    struct Case {
        const char* reference;
        int option;
        const char* number;
        const char* message;
    };
    // The last three cases carry the valid number 1, so it is the target that gets them refused.
    for (const Case& c : {Case{"1.1", 1, "abc", "编号必须是整数！"},
                          Case{"1.1", 1, "0", "编号必须是整数！\n编号只能是 1 到 32767 之间的整数，“0”不在其中。"},
                          Case{"1.1", 1, "40000", "编号必须是整数！\n编号只能是 1 到 32767 之间的整数，“40000”不在其中。"},
                          Case{"2.1", 0, "1", "目标父项已有计算细目，您必须删除后才能移动或复制！"},
                          Case{"2", 1, "1", "不能移动或复制成为第一层项目！"},
                          Case{"1.3", 0, "1", "不能移动或复制到该项目自身或其子项中！"}}) {
        SCOPED_TRACE(c.message);
        bool open = false;
        Answer(c.reference, c.option, c.number);
        // This must be a copy, as the next statement overwrites the Runner that the wrapper still
        // calls. result() stays 0 as long as OK has not accepted the dialog.
        auto answer = frmEditTo_XM::Runner();
        frmEditTo_XM::Runner() = [&, answer](frmEditTo_XM& d) {
            answer(d);
            open = !d.result();
        };
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK);
        const QStringList before = Names(lx);
        Run("mnuNodesMoveTo");
        EXPECT_TRUE(open);
        EXPECT_EQ(Names(lx), before);
    }
    // 前项 and 后项 of an item with quota lines are taken; 2.7 gives 2.
    Answer("2.1", 2, "2.7");
    Run("mnuNodesMoveTo");
    // Looked up by name because the move changes the code. 1.3 is still the current item after the
    // refusals.
    EXPECT_EQ(Text(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Name = 'n1.3'").arg(lx)),
              QStringLiteral("2.2"));
}

// A copy that fails after the dialog freed the target code leaves the
// target's siblings with their codes.
TEST_F(EditTo, AFailedCopyKeepsTheFreedCodeWhereItWas) {
    OpenFile(10, lx);
    Click("1.5");
    const QStringList before = Names(lx);
    Answer("1.2", 1);
    // The trigger refuses inserts but not updates, so making room at 1.2 can succeed before the
    // copy fails, and that renumbering has to be undone too. A TEMP trigger acts only on the
    // connection that created it.
    Raw(
        QStringLiteral("CREATE TEMP TRIGGER NoCopies BEFORE INSERT ON List BEGIN "
                       "SELECT RAISE(ABORT, '不许复制'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("不许复制"), vb::vbOK);
    Run("mnuNodesCopyTo");
    EXPECT_EQ(Names(lx), before);
    // Depth 0 shows that the failed copy left no transaction open.
    EXPECT_EQ(basMain::gclsDB_Tarvo->Database()->TransactionDepth(), 0);
    EXPECT_TRUE(NodeOf("1.5"));
}

}  // namespace
}  // namespace itemlisttest
