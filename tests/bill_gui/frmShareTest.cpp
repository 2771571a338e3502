// The dialog "摊销费分摊" driven as a user works it: its candidate tree (texts,
// nesting, check boxes, rebuilt by "跨章分摊"), the ticks chosen by click and
// by keyboard, "分摊" writing the ticks, the source mark and the share terms in
// one transaction, the failure without receivers, and "取消".

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "BillDialogsFixture.h"
#include "bill_gui/frmShare.h"
#include "platform/grid/TreeView.h"
#include "support/gui/GridMouse.h"

namespace billguitest {
namespace {

class ShareDialogTest : public BillDialogsTest {
protected:
    // Chapter 1.1 with the source 1.1.1 and 1.1.2 .. 1.1.5 (1.1.2 with the
    // child 1.1.2.1), chapter 1.2 with 1.2.1; quantity 1, an amount and an
    // item row of table 03 each; 1.1.5 ticked by an earlier apportioning.
    void SetUp() override {
        BillDialogsTest::SetUp();
        project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.1.3", "1.1.4", "1.1.5", "1.2", "1.2.1", "11",
                             "12", "15", "18", "20"});
        const std::pair<const char*, int> amounts[] = {{"1.1.1", 900}, {"1.1.2.1", 100}, {"1.1.3", 100},
                                                       {"1.1.4", 100}, {"1.1.5", 300},   {"1.2.1", 200}};
        for (const auto& [code, amount] : amounts) {
            Set(code, QStringLiteral("SLValue1 = 1, JEValue = %1, JADJ = %1").arg(amount));
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, QTGC) VALUES (%1, '") + QLatin1String(code) +
                 QStringLiteral("', 0, 0)"));
        }
        Set("1.1.5", "isJoin_Share = 1");
        Set("1.1.4", "strMe = NULL");
        Open();
        Show("1.1", "1.1.1");
    }
    void TearDown() override {
        frmShare::Runner() = nullptr;
        BillDialogsTest::TearDown();
    }
    // Opens the dialog and hands it to the answer.
    void Answer(const std::function<void(frmShare&)>& answer) {
        bool answered = false;
        frmShare::Runner() = [&](frmShare& d) {
            answered = true;
            answer(d);
            result = d.result();
        };
        frmShare::Run();
        EXPECT_TRUE(answered);
    }
    // The tree as "text" lines, two blanks of indent a level, "[x]" ticked.
    static QStringList Tree(const grid::TreeView& tree) {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) +
                         (item->checkState(0) == Qt::Checked ? QStringLiteral("[x]") : QStringLiteral("[ ]")) +
                         item->text(0);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
        return lines;
    }
    void Tick(frmShare& d, std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            const grid::TreeNode node = d.NodeOf(QString::fromUtf8(code));
            ASSERT_TRUE(node) << code;
            d.tvShare->CheckNode(node, true);
        }
    }
    QStringList Marks() {
        return Rows(
            QStringLiteral("SELECT WBS, isJoin_Share, Shared, IFNULL(fmlShare, '') FROM List WHERE FID = %1 "
                           "AND WBS GLOB '1.*' ORDER BY lngSort"));
    }
    int result = -1;
};

// The candidates of the source 1.1.1: its siblings and the rows below them,
// at the top since their parent is no candidate, 1.1.2.1 under 1.1.2, the
// text strMe (intMe without one) and the name, nothing ticked. "跨章分摊"
// rebuilds the tree over the whole bill below "1", chapters included.
TEST_F(ShareDialogTest, TheCandidateTreeAndItsRebuilding) {
    Answer([&](frmShare& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("摊销费分摊"));
        EXPECT_TRUE(d.optShareMode[0]->isChecked());
        EXPECT_EQ(d.optShareMode[0]->text(), QStringLiteral("按集中拌混凝土用量分摊"));
        EXPECT_EQ(d.optShareMode[2]->text(), QStringLiteral("按清单金额比重分摊"));
        EXPECT_EQ(d.optShareMode[1], nullptr);
        EXPECT_FALSE(d.chkExShare->isChecked());
        EXPECT_EQ(d.bntOK->text(), QStringLiteral("分摊"));
        EXPECT_EQ(d.btnCancel->text(), QStringLiteral("取消"));
        EXPECT_TRUE(d.tvShare->CheckBoxes());
        EXPECT_EQ(Tree(*d.tvShare), QStringList({"[ ]1 n1.1.1", "[ ]2 n1.1.2", "  [ ]1 n1.1.2.1", "[ ]3 n1.1.3",
                                                 "[ ]4 n1.1.4", "[ ]5 n1.1.5"}));
        d.chkExShare->click();
        EXPECT_EQ(Tree(*d.tvShare),
                  QStringList({"[ ]1 n1.1", "  [ ]1 n1.1.1", "  [ ]2 n1.1.2", "    [ ]1 n1.1.2.1", "  [ ]3 n1.1.3",
                               "  [ ]4 n1.1.4", "  [ ]5 n1.1.5", "[ ]2 n1.2", "  [ ]1 n1.2.1"}));
        d.chkExShare->click();
        EXPECT_EQ(Tree(*d.tvShare).size(), 6);
        d.btnCancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

// "分摊" by bill amount: every candidate takes its tick (1.1.5 loses its
// earlier one), the source is marked, the receivers 1.1.3 and 1.1.4 of equal
// amounts get 50 % each, and the bill report is read again. 1.1.2 has
// children and receives nothing although ticked: it is named before the share
// is spread, and loses its tick (no row keeps a tick it receives nothing by).
TEST_F(ShareDialogTest, ApportionByAmountWritesTicksSourceAndTerms) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("以下项目不参与分摊：\r\n2 n1.1.2（有下级项目）"), vb::vbOK);
    Answer([&](frmShare& d) {
        d.optShareMode[2]->click();
        Tick(d, {"1.1.2", "1.1.3", "1.1.4"});
        d.bntOK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Marks(),
              QStringList({"1.1|False|False|", "1.1.1|False|True|", "1.1.2|False|False|", "1.1.2.1|False|False|",
                           "1.1.3|True|False|{1.1.1}*50%", "1.1.4|True|False|{1.1.1}*50%", "1.1.5|False|False|",
                           "1.2|False|False|", "1.2.1|False|False|"}));
    EXPECT_EQ(report.calls, QStringList({"Requery"}));
    // Another report in front: not read again.
    report.calls.clear();
    report.bill = false;
    Current("1.1.5");
    Answer([&](frmShare& d) {
        d.optShareMode[2]->click();
        Tick(d, {"1.1.3", "1.1.4"});
        d.chkExShare->click();  // rebuilt: the ticks go
        EXPECT_FALSE(d.NodeOf(QStringLiteral("1.1.4")).Checked());
        Tick(d, {"1.1.3", "1.2.1"});
        d.bntOK->click();
    });
    EXPECT_EQ(report.calls, QStringList());
    // Over the whole bill: 100 and 200 take one third and two thirds, the
    // largest first; 1.1.3 keeps its first term.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, fmlShare FROM List WHERE FID = %1 AND IFNULL(fmlShare, '') <> '' "
                                  "ORDER BY WBS")),
              QStringList({"1.1.3|{1.1.1}*50%+{1.1.5}*33.333%", "1.1.4|{1.1.1}*50%", "1.2.1|{1.1.5}*66.667%"}));
}

// The ticks chosen with the keyboard: the arrows move through the tree, the
// space bar ticks the current node. Mode 0 weighs the centrally mixed
// concrete: 1 x 2 on 1.1.3, 3 x 2 on 1.1.4.
TEST_F(ShareDialogTest, TicksChosenWithTheKeyboard) {
    project->Line(fid, "1.1.3", 2, {{1, 1}});
    project->Line(fid, "1.1.4", 2, {{1, 1}});
    Exec(QStringLiteral("UPDATE SubList SET PBValue = CASE WBS WHEN '1.1.4' THEN 3 ELSE 1 END WHERE FID = %1"));
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Answer([&](frmShare& d) {
        d.show();
        d.tvShare->setFocus();
        d.tvShare->SetSelectedItem(d.NodeOf(QStringLiteral("1.1.1")));
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) testsupport::Key(d.tvShare, key);
        EXPECT_EQ(d.tvShare->SelectedItem().Text(), QStringLiteral("3 n1.1.3"));
        testsupport::Key(d.tvShare, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        testsupport::Key(d.tvShare, Qt::Key_Down);
        testsupport::Key(d.tvShare, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(Tree(*d.tvShare), QStringList({"[ ]1 n1.1.1", "[ ]2 n1.1.2", "  [ ]1 n1.1.2.1", "[x]3 n1.1.3",
                                                 "[x]4 n1.1.4", "[ ]5 n1.1.5"}));
        d.bntOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, fmlShare FROM List WHERE FID = %1 AND IFNULL(fmlShare, '') <> '' "
                                  "ORDER BY WBS")),
              QStringList({"1.1.3|{1.1.1}*25%", "1.1.4|{1.1.1}*75%"}));
}

// Without a receiver the source is unmarked again and the failure is shown;
// the ticks written stay (1.1.5 loses its tick, 1.1.2 with children keeps
// one), and the dialog closes. A total weight of 0 fails the same way.
TEST_F(ShareDialogTest, NoReceiverIsAFailure) {
    const QString failure = QStringLiteral(
        "无满足条件的分摊项，分摊不成功！\r\n处理建议：查看是否有满足条件的分摊项，并且已进行过造价计算");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("以下项目不参与分摊：\r\n2 n1.1.2（有下级项目）"), vb::vbOK);
        boxes.Expect(failure, vb::vbOK);
        Answer([&](frmShare& d) {
            d.optShareMode[2]->click();
            Tick(d, {"1.1.2"});
            d.bntOK->click();
        });
    }
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Marks(), QStringList({"1.1|False|False|", "1.1.1|False|False|", "1.1.2|True|False|",
                                    "1.1.2.1|False|False|", "1.1.3|False|False|", "1.1.4|False|False|",
                                    "1.1.5|False|False|", "1.2|False|False|", "1.2.1|False|False|"}));
    Set("1.1.3", "JEValue = 0");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("以下项目不参与分摊：\r\n3 n1.1.3（金额为0）"), vb::vbOK);
    boxes.Expect(failure, vb::vbOK);
    Answer([&](frmShare& d) {
        d.optShareMode[2]->click();
        Tick(d, {"1.1.3"});
        d.bntOK->click();
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT Shared, isJoin_Share FROM List WHERE FID = %1 AND WBS IN ('1.1.1', "
                                  "'1.1.3') ORDER BY WBS")),
              QStringList({"False|False", "False|True"}));
}

// "取消" and closing change nothing.
TEST_F(ShareDialogTest, CancelChangesNothing) {
    const QStringList before = Marks();
    Answer([&](frmShare& d) {
        Tick(d, {"1.1.3", "1.1.4"});
        d.btnCancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    Answer([&](frmShare& d) {
        Tick(d, {"1.1.3"});
        d.reject();
    });
    EXPECT_EQ(Marks(), before);
}

// A failure in the last statement (the second share term) undoes the ticks and the
// source mark; the error is shown once and the dialog stays open.
TEST_F(ShareDialogTest, AFailureUndoesTheWholeCommand) {
    const QStringList before = Marks();
    // Equal amounts give both receivers the same term: the second write
    // breaks the index.
    sys.db->Database()->Execute(
        QStringLiteral("CREATE UNIQUE INDEX failTerm ON List (fmlShare) WHERE fmlShare GLOB '{*'"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("已有相同编号的记录，不能重复，请改用其他编号！"), vb::vbOK);
    Answer([&](frmShare& d) {
        d.optShareMode[2]->click();
        Tick(d, {"1.1.3", "1.1.4"});
        d.bntOK->click();
    });
    // The number stays behind the details; no column is named, not even there.
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("3022"))) << boxes.Last().details.toStdString();
    EXPECT_FALSE(boxes.Last().details.contains(QStringLiteral("fmlShare")));
    EXPECT_EQ(result, QDialog::Rejected) << "still open: not accepted";
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Marks(), before);
}

}  // namespace
}  // namespace billguitest
