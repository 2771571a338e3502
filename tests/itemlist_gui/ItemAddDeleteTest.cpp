// Adding items through the dialog (route and bridge files) and in the grid
// (bid sections), and deleting items with their subtrees.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <cstring>

#include "itemlist_gui/ItemListCommandsGui.h"
#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/vb/App.h"
#include "shell_gui/CommandTableGui.h"
#include "platform/grid/GridModel.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class ItemAdd : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        itemlist::Commands_Register(commands);
    }
    void Run(const char* command) { ASSERT_TRUE(commands.Run(QString::fromUtf8(command))); }
    // Runs the dialog with the steps given, then "放弃".
    void Dialog(const std::function<void(frmDataNew_XM&)>& steps) {
        frmDataNew_XM::Runner() = [steps](frmDataNew_XM& d) {
            steps(d);
            d.btnCancel_Click();
        };
    }
    static void Ok(frmDataNew_XM& d, const char* number, const char* name = "新项") {
        d.tbData[0]->setText(QString::fromUtf8(number));
        d.tbData[1]->setText(QString::fromUtf8(name));
        d.bntOK_Click();
    }
    CommandTable commands;
    QStringList Tree(std::int32_t fid) {
        QStringList out = Query().Texts(QStringLiteral("SELECT WBS || '=' || Name FROM List WHERE FID = %1").arg(fid));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The proposals and what each OK stores, over the siblings 1.1 .. of item 1.
TEST_F(ItemAdd, TheDialogProposesAndFreesTheNumber) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> items;
        const char* current;
        int mode;
        const char* proposal;
        const char* number;  // nullptr: the proposal
        QStringList after;
        const char* added;
    };
    const Case cases[] = {
        {"before 1.2 of 1.1..1.3",
         {"1", "1.1", "1.2", "1.3", "1.3.1"},
         "1.2",
         1,
         "2",
         nullptr,
         {"1.1=n1.1", "1.2=新项", "1.3=n1.2", "1.4.1=n1.3.1", "1.4=n1.3", "1=n1"},
         "1.2"},
        {"before 1.5 of 1.1, 1.2, 1.5",
         {"1", "1.1", "1.2", "1.5"},
         "1.5",
         1,
         "3",
         nullptr,
         {"1.1=n1.1", "1.2=n1.2", "1.3=新项", "1.5=n1.5", "1=n1"},
         "1.3"},
        {"after 1.2 of 1.1..1.4",
         {"1", "1.1", "1.2", "1.3", "1.4"},
         "1.2",
         2,
         "3",
         nullptr,
         {"1.1=n1.1", "1.2=n1.2", "1.3=新项", "1.4=n1.3", "1.5=n1.4", "1=n1"},
         "1.3"},
        {"after the last 1.4",
         {"1", "1.1", "1.2", "1.3", "1.4"},
         "1.4",
         2,
         "5",
         nullptr,
         {"1.1=n1.1", "1.2=n1.2", "1.3=n1.3", "1.4=n1.4", "1.5=新项", "1=n1"},
         "1.5"},
        {"child of 2 with 2.1, 2.2",
         {"2", "2.1", "2.2", "2.2.1"},
         "2",
         0,
         "1",
         nullptr,
         {"2.1=新项", "2.2=n2.1", "2.3.1=n2.2.1", "2.3=n2.2", "2=n2"},
         "2.1"},
        {"a free number",
         {"1", "1.1", "1.2", "1.3", "1.4"},
         "1.4",
         2,
         "5",
         "9",
         {"1.1=n1.1", "1.2=n1.2", "1.3=n1.3", "1.4=n1.4", "1.9=新项", "1=n1"},
         "1.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM List WHERE FID = %1").arg(lx2));
        Items(lx2, c.items);
        if (basMain::gclsProject) basMain::File_Close();
        OpenFile(10, lx2);
        Click(c.current);
        QString proposal;
        Dialog([&](frmDataNew_XM& d) {
            proposal = d.tbData[0]->text();
            Ok(d, c.number ? c.number : c.proposal);
        });
        const char* command = c.mode == 0 ? "mnuChild" : c.mode == 1 ? "mnuPrevious" : "mnuNext";
        Run(command);
        EXPECT_EQ(proposal, QString::fromUtf8(c.proposal));
        EXPECT_EQ(Tree(lx2), c.after);
        EXPECT_EQ(Selected(), QString::fromUtf8(c.added));
        EXPECT_EQ(File()->WBS(), QString::fromUtf8(c.added));
        // Renumbered once, on "放弃": every row has its display position.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND IFNULL(lngSort, 0) = 0").arg(lx2)),
                  0);
    }
}

TEST_F(ItemAdd, TwoOksInARowAddAfterTheItemJustAdded) {
    Items(lx, {"1", "1.1", "1.2"});
    OpenFile(10, lx);
    Click("1.1");
    QStringList proposals;
    Dialog([&](frmDataNew_XM& d) {
        proposals << d.tbData[0]->text();
        Ok(d, "2", "甲");
        proposals << d.tbData[0]->text();
        // A number typed over the proposal is the user's: 乙 takes 1.2.
        Ok(d, "2", "乙");
        // Both numbered as they were added.
        EXPECT_EQ(
            Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1 AND lngSort = 0 AND Name IN ('甲', '乙')")
                      .arg(lx)),
            0);
    });
    Run("mnuNext");
    EXPECT_EQ(proposals, QStringList({"2", "3"}));
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=乙", "1.3=甲", "1.4=n1.2", "1=n1"}));
    EXPECT_EQ(Codes(lx), QStringList({"1", "1.1", "1.2", "1.3", "1.4"}));
}

TEST_F(ItemAdd, TheMovedItemsKeepTheirNodesWithTheNumbersAndCodesARebuiltTreeGives) {
    // 1.2 and 1.3 (with its child) move down for a new 1.2; then a child of
    // the moved 1.4 is added under its node, which the tree finds by its new
    // code, and 1.4.1 moves to 1.4.2. The tree as it stands is the tree the
    // file gives when it is built again.
    Items(lx, {"1", "1.1", "1.2", "1.3", "1.3.1"});
    OpenFile(10, lx);
    Click("1.2");
    Dialog([&](frmDataNew_XM& d) { Ok(d, "2", "甲"); });
    Run("mnuPrevious");
    EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">2.甲", ">3.n1.2", ">4.n1.3", ">>1.n1.3.1"}));
    Click("1.4");
    Dialog([&](frmDataNew_XM& d) { Ok(d, "1", "乙"); });
    Run("mnuChild");
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=甲", "1.3=n1.2", "1.4.1=乙", "1.4.2=n1.3.1", "1.4=n1.3", "1=n1"}));
    EXPECT_EQ(Selected(), QStringLiteral("1.4.1"));
    const QStringList shown = TreeTexts();
    EXPECT_EQ(shown, QStringList({"1.n1", ">1.n1.1", ">2.甲", ">3.n1.2", ">4.n1.3", ">>1.乙", ">>2.n1.3.1"}));
    frmList_XM::Instance().RecordUpdate();
    EXPECT_EQ(TreeTexts(), shown);
}

TEST_F(ItemAdd, AnEmptyFileTakesTheNumberAtTheTopWhateverTheOption) {
    OpenFile(11, ql);
    Dialog([&](frmDataNew_XM& d) {
        EXPECT_EQ(d.tbData[0]->text(), QStringLiteral("1"));
        Ok(d, "3", "第三部分");
    });
    Run("mnuChild");
    EXPECT_EQ(Tree(ql), QStringList({"3=第三部分"}));
    EXPECT_EQ(Text(QStringLiteral("SELECT Parent FROM List WHERE FID = %1").arg(ql)), QStringLiteral("0"));
    EXPECT_EQ(TreeTexts(), QStringList({"3.第三部分"}));
}

TEST_F(ItemAdd, NumbersTheItemCannotHoldAreRefusedAndTheDialogStays) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    Click("1.1");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("编号必须为整数！"), vb::vbOK);
    // A fraction is no item's number: 1.5 would make an item 1.2 (or 1.2.2).
    for (const char* number : {"0", "0.5", "1.5", "2.5", "-3", "32768", "99999"})
        boxes.Expect(QStringLiteral("编号必须为整数！\n编号只能是 1 到 32767 之间的整数，“%1”不在其中。").arg(number),
                     vb::vbOK);
    Dialog([&](frmDataNew_XM& d) {
        for (const char* number : {"abc", "0", "0.5", "1.5", "2.5", "-3", "32768", "99999"}) Ok(d, number);
        EXPECT_TRUE(d.tbData[1]->text() == QStringLiteral("新项"));
    });
    Run("mnuNext");
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1=n1"}));
}

TEST_F(ItemAdd, AChildOfAnItemWithCalculationRowsIsRefused) {
    Items(bd, {"1", "1.1", "1.1.1", "15"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
    Build().QuotaLine(bd, QStringLiteral("1.1.1"), 1);
    OpenFile(12, bd);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("1.1.1"), 2));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("当前项已有计算细目，您必须删除后才能增加子项！"), vb::vbOK);
    Run("mnuChild");
    EXPECT_EQ(Codes(bd).size(), 4);
}

TEST_F(ItemAdd, ABidSectionAddsInTheGridOnly) {
    Items(bd, {"1", "1.1", "1.1.1", "15"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
    OpenFile(12, bd);
    testsupport::ScriptedMsgBox boxes;
    Tab("层次");
    for (const char* command : {"mnuChild", "mnuPrevious", "mnuNext"}) {
        boxes.Expect(QStringLiteral("请在表格中增加！"), vb::vbOK);
        Run(command);
    }
    Tab("表格");
    for (const char* top : {"1", "15"}) {
        ASSERT_TRUE(G().MoveTo(RowOf(QString::fromUtf8(top)), 2));
        boxes.Expect(QStringLiteral("您不能增加顶级项目！"), vb::vbOK);
        Run("mnuPrevious");
    }
    EXPECT_EQ(Codes(bd), QStringList({"1", "1.1", "1.1.1", "15"}));
    ASSERT_TRUE(G().MoveTo(RowOf("1.1.1"), 2));
    Run("mnuNext");
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.2"));
    EXPECT_EQ(G().Col(), 1);
    Run("mnuPrevious");
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.2"));
    Run("mnuChild");
    EXPECT_EQ(GridCode(), QStringLiteral("1.1.2.1"));
    EXPECT_EQ(Codes(bd), QStringList({"1", "1.1", "1.1.1", "1.1.2", "1.1.2.1", "1.1.3", "15"}));
    EXPECT_TRUE(NodeOf("1.1.2.1"));
}

TEST_F(ItemAdd, AFailedGridInsertionIsRolledBackAndShown) {
    Items(bd, {"1", "1.1", "1.1.1", "15"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
    OpenFile(12, bd);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("1.1.1"), 2));
    Raw(
        QStringLiteral("CREATE TRIGGER NoNewItems BEFORE INSERT ON List BEGIN "
                       "SELECT RAISE(ABORT, '不许增加'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("：不许增加"), vb::vbOK);
    Run("mnuNext");
    Exec(QStringLiteral("DROP TRIGGER NoNewItems"));
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误")));
    EXPECT_EQ(Sorted(bd), QStringList({"1:1:1", "1.1:2:2", "1.1.1:3:3", "15:4:1"}));
}

// The renumbering an added item brings (at 确定 on the page 表格, as the
// dialog closes on the page 层次) takes seconds on a file of 200,000 items:
// the pointer is busy, the status bar says "整理项目表" and the window
// repaints at the walk's progress points; the text goes with the step.
TEST_F(ItemAdd, TheRenumberingAfterAnAddedItemRepaintsUnderItsName) {
    Items(lx, {"1", "1.1", "1.2"});
    OpenFile(10, lx);
    const vb::StatusTextSink previous = vb::SetStatusTextSink([](const QString&) {});
    auto button = [](frmDataNew_XM& d, const char* caption) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    for (const char* tab : {"层次", "表格"}) {
        SCOPED_TRACE(tab);
        Tab(tab);
        if (std::strcmp(tab, "表格") == 0)
            ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1")), 2));
        else
            Click("1.1");
        int repaints = 0;
        bool looking = true;
        std::function<void()> look = [&] {
            if (vb::StatusText() == QStringLiteral("整理项目表") && vb::HourglassDepth() > 0) ++repaints;
            if (looking) QMetaObject::invokeMethod(QCoreApplication::instance(), look, Qt::QueuedConnection);
        };
        frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
            d.show();
            QTest::keyClicks(d.tbData[1], QStringLiteral("road"));
            // The window last repainted longer ago than a progress point waits.
            QThread::msleep(vb::kStatusYieldMs + 10);
            QMetaObject::invokeMethod(QCoreApplication::instance(), look, Qt::QueuedConnection);
            QTest::mouseClick(button(d, "确定"), Qt::LeftButton);
            QTest::mouseClick(button(d, "放弃"), Qt::LeftButton);
        };
        Run("mnuNext");
        looking = false;
        QCoreApplication::processEvents();
        frmDataNew_XM::Runner() = nullptr;
        EXPECT_GE(repaints, 1);
        EXPECT_NE(vb::StatusText(), QStringLiteral("整理项目表"));
    }
    vb::SetStatusTextSink(previous);
    EXPECT_EQ(Names(lx), QStringList({"1.1=n1.1", "1.2=road", "1.3=road", "1.4=n1.2", "1=n1"}));
}

// The grid read again after an added item (at 确定 on the page 表格, or when
// the page is chosen after an item was added on the page 层次) takes as long
// as the renumbering on a large file: it runs while the pointer is busy under
// "整理项目表", and when the pointer goes the grid shows every row, on the
// page 表格 standing on the new item.
TEST_F(ItemAdd, TheGridIsReadAgainUnderTheRenumberingsName) {
    Items(lx, {"1", "1.1", "1.2"});
    OpenFile(10, lx);
    // The grid as the text goes.
    int busyTexts = 0, rowsAtEnd = -1;
    QString codeAtEnd, last;
    const vb::StatusTextSink texts = vb::SetStatusTextSink([&](const QString& text) {
        if (text == QStringLiteral("整理项目表") && vb::HourglassDepth() > 0) ++busyTexts;
        if (last == QStringLiteral("整理项目表") && text != last) {
            rowsAtEnd = G().RowCount();
            codeAtEnd = GridCode();
        }
        last = text;
    });
    // 确定 on the page 表格 after 1.1: the new 1.2 stands after it.
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1")), 2));
    Dialog([](frmDataNew_XM& d) { Ok(d, "2", "road"); });
    Run("mnuNext");
    EXPECT_GE(busyTexts, 1);
    EXPECT_EQ(rowsAtEnd, 4);
    EXPECT_EQ(codeAtEnd, QStringLiteral("1.2"));
    // An item added on the page 层次, then the page 表格 chosen.
    Tab("层次");
    Click("1.1");
    Dialog([](frmDataNew_XM& d) { Ok(d, "2", "lane"); });
    Run("mnuNext");
    busyTexts = 0;
    rowsAtEnd = -1;
    Tab("表格");
    EXPECT_GE(busyTexts, 1);
    EXPECT_EQ(rowsAtEnd, 5);
    vb::SetStatusTextSink(texts);
    EXPECT_EQ(Names(lx), QStringList({"1.1=n1.1", "1.2=lane", "1.3=road", "1.4=n1.2", "1=n1"}));
}

// A click on a row of the page 表格 makes its item the file's current one:
// the look-up of its code is busy work under the item table's status text,
// so that on a large file the window repaints inside it.
TEST_F(ItemAdd, AClickOnARowOfTheTableIsBusyUnderTheItemTablesName) {
    Items(lx, {"1", "1.1", "1.2"});
    OpenFile(10, lx);
    Tab("表格");
    testsupport::ShowGrid(G());
    int busyTexts = 0;
    const vb::StatusTextSink texts = vb::SetStatusTextSink([&](const QString& text) {
        if (text == QStringLiteral("整理项目表") && vb::HourglassDepth() > 0) ++busyTexts;
    });
    testsupport::ClickCell(G(), RowOf(QStringLiteral("1.2")), 1);
    QApplication::processEvents();
    vb::SetStatusTextSink(texts);
    EXPECT_GE(busyTexts, 1);
    EXPECT_EQ(GridCode(), QStringLiteral("1.2"));
    EXPECT_EQ(File()->WBS(), QStringLiteral("1.2"));
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// A failure while the dialog adds (here the new row is refused after the
// siblings moved) leaves the rows as they were and keeps the dialog open.
TEST_F(ItemAdd, AFailedAddFromTheDialogChangesNothing) {
    Items(lx, {"1", "1.1", "1.2"});
    OpenFile(10, lx);
    Click("1.1");
    Raw(
        QStringLiteral("CREATE TRIGGER NoNewItems BEFORE INSERT ON List BEGIN "
                       "SELECT RAISE(ABORT, '不许增加'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("不许增加"), vb::vbOK);
    bool open = false;
    frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
        Ok(d, "1");
        open = !d.result();
    };
    Run("mnuPrevious");
    Exec(QStringLiteral("DROP TRIGGER NoNewItems"));
    EXPECT_TRUE(open);
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=n1.2", "1=n1"}));
    EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">2.n1.2"}));
}

// The dialog's OK without a name asks for one ("请输入项目名称！") and adds
// nothing; the dialog stays open for the name.
TEST_F(ItemAdd, ANewItemWithoutANameIsRefused) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    Click("1.1");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请输入项目名称！"), vb::vbOK);
    bool open = false;
    Dialog([&](frmDataNew_XM& d) {
        Ok(d, "2", " ");
        open = !d.result();
    });
    Run("mnuNext");
    EXPECT_TRUE(open);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1=n1"}));
}

// On the grid page of a route file each OK renumbers at once.
TEST_F(ItemAdd, TheGridPageOfARouteFileRenumbersAtEachOk) {
    Items(lx, {"1", "1.1", "1.2"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(lx));
    OpenFile(10, lx);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("1.1"), 2));
    frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
        EXPECT_EQ(d.tbData[0]->text(), QStringLiteral("2"));
        Ok(d, "2");
        EXPECT_EQ(Codes(lx), QStringList({"1", "1.1", "1.2", "1.3"}));
        EXPECT_EQ(GridCode(), QStringLiteral("1.2"));
        d.close();
    };
    Run("mnuNext");
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=新项", "1.3=n1.2", "1=n1"}));
}

// On the grid page of a route file, by clicks: the grid's row chosen, "后项...",
// the name committed by the input method, 确定, then 放弃. 确定 stores the item,
// moves the siblings that make room with their subtrees, renumbers the file
// and puts the grid on the new row; 放弃 keeps all of that as it stands: the
// tree keeps its nodes (the moved ones with their new numbers, as a rebuilt
// tree has them), the grid is not read again and stays on the new item, which
// is the file's current item.
TEST_F(ItemAdd, TheGridPageAddsInPlaceAndCancelKeepsWhatOkLeft) {
    Items(lx, {"1", "1.1", "1.2", "1.2.1", "1.3", "2"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(lx));
    OpenFile(10, lx);
    Tab("表格");
    ASSERT_TRUE(G().MoveTo(RowOf("1.1"), 2));
    // A mark on the node of 1.2, which moves to 1.3: a rebuilt tree loses it.
    constexpr int kMark = Qt::UserRole + 77;
    NodeOf("1.2").Item()->setData(0, kMark, QStringLiteral("原节点"));
    int reads = 0;
    QObject::connect(W().datList, &grid::DataControl::Rebound, W().datList, [&reads] { ++reads; });
    const QStringList sorted{"1:1:1", "1.1:2:2", "1.2:3:2", "1.3:4:2", "1.3.1:5:3", "1.4:6:2", "2:7:1"};
    const QStringList names{"1.1=n1.1", "1.2=甲", "1.3.1=n1.2.1", "1.3=n1.2", "1.4=n1.3", "1=n1", "2=n2"};
    const QStringList tree{"1.n1", ">1.n1.1", ">2.甲", ">3.n1.2", ">>1.n1.2.1", ">4.n1.3", "2.n2"};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Sorted(lx), sorted);
        EXPECT_EQ(Names(lx), names);
        EXPECT_EQ(GridCode(), QStringLiteral("1.2"));
        EXPECT_EQ(G().CellText(G().Row(), 2), QStringLiteral("甲"));
        EXPECT_EQ(G().CellText(RowOf("1.3.1"), 2), QStringLiteral("n1.2.1"));
        EXPECT_EQ(TreeTexts(), tree);
        EXPECT_EQ(Selected(), QStringLiteral("1.2"));
        ASSERT_TRUE(NodeOf("1.3"));
        EXPECT_EQ(NodeOf("1.3").Item()->data(0, kMark).toString(), QStringLiteral("原节点"));
    };
    frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
        d.show();
        EXPECT_EQ(d.tbData[0]->text(), QStringLiteral("2"));
        d.tbData[1]->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("甲"));
        QApplication::sendEvent(d.tbData[1], &typed);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("bntOK")), Qt::LeftButton);
        check("after 确定");
        EXPECT_EQ(reads, 1) << "确定 reads the grid's rows once";
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    };
    Run("mnuNext");
    check("after 放弃");
    EXPECT_EQ(reads, 1) << "放弃 reads nothing again";
    EXPECT_EQ(File()->WBS(), QStringLiteral("1.2"));
    // Back on the tree, with nothing read again, the new item is deleted as
    // any other (the siblings keep their codes).
    Tab("层次");
    Click("1.2");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除项目：甲，是否继续？"), vb::vbYes);
        W().Data_Delete();
    }
    EXPECT_EQ(Names(lx), (QStringList{"1.1=n1.1", "1.3.1=n1.2.1", "1.3=n1.2", "1.4=n1.3", "1=n1", "2=n2"}));
    const QStringList shown = TreeTexts();
    W().RecordUpdate();
    EXPECT_EQ(TreeTexts(), shown);
}

// By the keys, on either page: Enter in the name box adds the item; the
// number box then proposes the next free number after the item just added,
// which is numbered at once (its display position stored, its node showing
// its number), and the next Enter puts the next item after it.
TEST_F(ItemAdd, EachOkProposesTheNextFreeNumberAndNumbersTheItemAtOnce) {
    for (const char* page : {"层次", "表格"}) {
        SCOPED_TRACE(page);
        Exec(QStringLiteral("DELETE FROM List WHERE FID = %1").arg(lx));
        Items(lx, {"1", "1.1", "1.2"});
        if (basMain::gclsProject) basMain::File_Close();
        OpenFile(10, lx);
        Tab(page);
        if (QString::fromUtf8(page) == QStringLiteral("层次"))
            Click("1.1");
        else
            ASSERT_TRUE(G().MoveTo(RowOf(QStringLiteral("1.1")), 2));
        QStringList proposals, unnumbered;
        frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            for (const char* name : {"A", "B"}) {
                proposals << d.tbData[0]->text();
                QTest::mouseClick(d.tbData[1], Qt::LeftButton);
                d.tbData[1]->selectAll();
                QTest::keyClicks(d.tbData[1], QString::fromLatin1(name));
                QTest::keyClick(d.tbData[1], Qt::Key_Return);
                unnumbered << Query().Texts(
                    QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND IFNULL(lngSort, 0) = 0").arg(lx));
            }
            proposals << d.tbData[0]->text();
            QTest::keyClick(d.tbData[1], Qt::Key_Escape);
        };
        Run("mnuNext");
        EXPECT_EQ(proposals, QStringList({"2", "3", "4"}));
        EXPECT_EQ(unnumbered, QStringList()) << "each item is numbered as it is added";
        EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=A", "1.3=B", "1.4=n1.2", "1=n1"}));
        EXPECT_EQ(Codes(lx), QStringList({"1", "1.1", "1.2", "1.3", "1.4"}));
        EXPECT_EQ(TreeTexts(), QStringList({"1.n1", ">1.n1.1", ">2.A", ">3.B", ">4.n1.2"}));
    }
}

// The keys start in the name box, the first box a user types into (the number
// is proposed); Enter there is OK. After a 子项 the next OK adds the next item
// after the one just added, as the number box proposes: 1.3.1, then 1.3.2.
TEST_F(ItemAdd, TheKeysStartInTheNameAndTheSecondChildIsTheNextSibling) {
    Items(lx, {"1", "1.1", "1.2", "1.3"});
    OpenFile(10, lx);
    Click("1.3");
    QStringList proposals, focus;
    frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        for (const char* name : {"A", "B"}) {
            proposals << d.tbData[0]->text();
            QWidget* at = QApplication::focusWidget();
            focus << (at ? at->objectName() : QStringLiteral("none"));
            QTest::keyClicks(at, QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        proposals << d.tbData[0]->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    Run("mnuChild");
    EXPECT_EQ(focus, QStringList({"tbData1", "tbData1"}));
    EXPECT_EQ(proposals, QStringList({"1", "2", "3"}));
    EXPECT_EQ(Tree(lx), QStringList({"1.1=n1.1", "1.2=n1.2", "1.3.1=A", "1.3.2=B", "1.3=n1.3", "1=n1"}));
}

// Closing by the title bar acts as "放弃": the items added are renumbered.
TEST_F(ItemAdd, TheTitleBarClosesAsCancelDoes) {
    Items(lx, {"1", "1.1"});
    OpenFile(10, lx);
    Click("1.1");
    frmDataNew_XM::Runner() = [&](frmDataNew_XM& d) {
        Ok(d, "2");
        d.show();
        d.close();
    };
    Run("mnuNext");
    EXPECT_EQ(Sorted(lx), QStringList({"1:1:1", "1.1:2:2", "1.2:3:2"}));
}

// ---- deleting ----------------------------------------------------------------------------

class ItemDelete : public ItemListWindowFixture {
protected:
    void SetUp() override {
        ItemListWindowFixture::SetUp();
        Items(lx, {"1", "2", "2.1", "2.2", "2.2.1", "2.2.2", "2.2.2.1", "2.3"});
        Exec(QStringLiteral("CREATE TEMP TABLE Gone (WBS TEXT)"));
        Raw(
            QStringLiteral("CREATE TEMP TRIGGER LogGone AFTER DELETE ON List BEGIN "
                           "INSERT INTO Gone VALUES (old.WBS); END"));
    }
    QStringList Gone() { return Query().Texts(QStringLiteral("SELECT WBS FROM Gone ORDER BY rowid")); }
};

// Delete with several bill rows selected asks about the rows that go: the
// question names each and their count (not the current row alone); 否 keeps
// them, 是 deletes them all.
TEST_F(ItemDelete, TheQuestionNamesEveryBillRowSelected) {
    Items(bd, {"1", "1.1", "1.2", "1.3", "1.4", "15"});
    Exec(QStringLiteral("UPDATE List SET lngSort = rowid WHERE FID = %1").arg(bd));
    OpenFile(12, bd);
    Tab("表格");
    testsupport::ShowGrid(G());
    G().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(G().window()));
    for (int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer == vb::vbYes ? "是" : "否");
        ASSERT_TRUE(G().ClickRecordSelector(RowOf(QStringLiteral("1.2"))));
        ASSERT_TRUE(G().ClickRecordSelector(RowOf(QStringLiteral("1.4")), false, true));
        ASSERT_EQ(G().GetSelBookmarks().Count(), 3);
        testsupport::ViewOf(G(), G().Col())->setFocus(Qt::MouseFocusReason);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除项目：n1.2、n1.3、n1.4，共 3 项，是否继续？"), answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Pending(), 0);
    }
    EXPECT_EQ(Codes(bd), QStringList({"1", "1.1", "15"}));
}

// Delete on the item tree (the keys on it, no label in editing) deletes the
// selected item after the question, as 编辑 → 删除 does; 否 keeps it.
TEST_F(ItemDelete, TheDeleteKeyOnTheTreeDeletesTheSelectedItem) {
    OpenFile(10, lx);
    Click("2.3");
    T().window()->show();
    T().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(T().window()));
    T().setFocus();
    ASSERT_TRUE(T().hasFocus());
    const QStringList before = Names(lx);
    for (const int answer : {int(vb::vbNo), int(vb::vbYes)}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除项目：n2.3，是否继续？"), answer);
        QTest::keyClick(&T(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        if (answer == vb::vbNo) {
            EXPECT_EQ(Names(lx), before);
        }
    }
    EXPECT_EQ(Gone(), QStringList({"2.3"}));
}

TEST_F(ItemDelete, ASubtreeGoesChildrenFirstAndTheSiblingsKeepTheirCodes) {
    const std::int32_t deid = Build().QuotaLine(lx, QStringLiteral("2.2.1"), 1);
    Build().Consumption(lx, deid, 1, 1.5);
    Build().Formula(lx, QStringLiteral("2.2.2.1"), 1, QStringLiteral("1+1"));
    OpenFile(10, lx);
    Click("2.2");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除项目：n2.2（连同下级项目 3 项），是否继续？"), vb::vbYes);
    W().Data_Delete();
    EXPECT_EQ(Gone(), QStringList({"2.2.1", "2.2.2.1", "2.2.2", "2.2"}));
    EXPECT_EQ(Names(lx), QStringList({"1=n1", "2.1=n2.1", "2.3=n2.3", "2=n2"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = %1").arg(lx)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList_Fml WHERE FID = %1").arg(lx)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(deid)), 0);
    EXPECT_FALSE(NodeOf("2.2"));
    // The next sibling becomes the current item.
    EXPECT_EQ(Selected(), QStringLiteral("2.3"));
    EXPECT_EQ(File()->WBS(), QStringLiteral("2.3"));
}

TEST_F(ItemDelete, TheLastSiblingHandsOverToThePreviousOneThenToTheParent) {
    OpenFile(10, lx);
    testsupport::ScriptedMsgBox boxes;
    Click("2.3");
    boxes.Expect(vb::vbYes);
    W().Data_Delete();
    EXPECT_EQ(Selected(), QStringLiteral("2.2"));
    Click("2.2.2.1");
    boxes.Expect(vb::vbYes);
    W().Data_Delete();
    EXPECT_EQ(Selected(), QStringLiteral("2.2.2"));
    EXPECT_EQ(File()->WBS(), QStringLiteral("2.2.2"));
}

TEST_F(ItemDelete, NoChangesNothingAndTheTextPagesDeleteNothing) {
    OpenFile(10, lx);
    Click("2.1");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除项目：n2.1，是否继续？"), vb::vbNo);
    W().Data_Delete();
    for (const char* tab : {"文本", "报表"}) {
        Tab(tab);
        boxes.Expect(vb::vbYes);
        W().Data_Delete();
    }
    EXPECT_TRUE(Gone().isEmpty());
}

TEST_F(ItemDelete, TopLevelItemsGoInRouteFilesOnly) {
    OpenFile(10, lx);
    Click("2");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);
    W().Data_Delete();
    EXPECT_EQ(Names(lx), QStringList({"1=n1"}));
    EXPECT_EQ(Selected(), QStringLiteral("1"));
    Click("1");
    boxes.Expect(vb::vbYes);
    W().Data_Delete();
    EXPECT_EQ(Names(lx), QStringList());
    EXPECT_EQ(T().Count(), 0);
    Items(bd, {"1", "1.1", "15"});
    OpenFile(12, bd);
    Click("15");
    boxes.Expect(vb::vbYes);
    boxes.Expect(QStringLiteral("删除项目中不能包含顶级项目！"), vb::vbOK);
    W().Data_Delete();
    EXPECT_EQ(Names(bd).size(), 3);
}

// A failure inside the deletion rolls all of it back and is shown.
TEST_F(ItemDelete, AFailedDeletionIsRolledBackWhole) {
    OpenFile(10, lx);
    Click("2.2");
    Raw(
        QStringLiteral("CREATE TEMP TRIGGER KeepParent BEFORE DELETE ON List WHEN old.WBS = '2.2' BEGIN "
                       "SELECT RAISE(ABORT, '不许删除'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);
    boxes.ExpectContaining(QStringLiteral("不许删除"), vb::vbOK);
    W().Data_Delete();
    EXPECT_EQ(Names(lx).size(), 8);
    EXPECT_TRUE(NodeOf("2.2.2.1"));
}

}  // namespace
}  // namespace itemlisttest
