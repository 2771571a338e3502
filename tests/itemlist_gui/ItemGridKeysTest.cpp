// The item grid (page "表格") worked with the keyboard and the mouse: a
// selected cell takes what is typed, Enter and Tab go on to the next cell of
// the row, keys typed right after a click on another row reach that row, and
// the grid keeps the keys after a row change (PageDown, Ctrl+End).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "itemlist_gui/ItemListWindowFixture.h"
#include "platform/grid/GridModel.h"
#include "support/gui/GridMouse.h"
#include "support/gui/QtWarnings.h"

namespace itemlisttest {
namespace {

class ItemGridKeys : public ItemListWindowFixture {
protected:
    // Opens the file on the grid page, its window shown and active.
    void OpenGrid(int fType, std::int32_t fid) {
        {
            testsupport::ScriptedMsgBox boxes;
            OpenFile(fType, fid);
            Tab("表格");
        }
        testsupport::ShowGrid(G());
        G().window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(G().window()));
    }
    void ClickCell(int row, int col) {
        grid::GridView* view = testsupport::ViewOf(G(), col);
        ASSERT_TRUE(view);
        const QModelIndex cell = G().Model()->index(row, col);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(cell).topLeft() + QPoint(4, 4));
        QCoreApplication::sendPostedEvents();
    }
    // The widget the keys go to; it must be the grid's (a view or its editor).
    QWidget* Focus() {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && G().isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "no focus");
        return focus;
    }
    // Types into the current cell where the focus is (the first key opens the
    // cell's editor), then the key that leaves it.
    void TypeAndLeave(const QString& text, Qt::Key key) {
        QWidget* focus = Focus();
        ASSERT_TRUE(focus && G().isAncestorOf(focus));
        testsupport::TypeKeys(focus, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor)))
            << "no editor opened at " << G().Row() << "," << G().Col();
        testsupport::TypeKeys(editor, text.mid(1));
        QTest::keyClick(editor, key);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QString Item(std::int32_t fid, const char* wbs, const char* fields) {
        return Query()
            .Rows(QStringLiteral("SELECT %1 FROM List WHERE FID = %2 AND WBS = '%3'")
                      .arg(QString::fromLatin1(fields))
                      .arg(fid)
                      .arg(QString::fromUtf8(wbs)))
            .value(0);
    }
};

// A bid section's bill: a click on a cell, the text typed, Enter or Tab: the
// value is stored and the next cell of the same row is current, where the
// next value goes; a unit not in the list is kept as typed.
TEST_F(ItemGridKeys, EnterAndTabWalkTheRowOfTheBillAndEveryValueIsStored) {
    Items(bd, {"1", "1.1", "1.2", "1.3"});
    OpenGrid(12, bd);
    testsupport::ScriptedMsgBox boxes;
    const struct {
        const char* wbs;
        Qt::Key key;
    } cases[] = {{"1.1", Qt::Key_Return}, {"1.2", Qt::Key_Tab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wbs);
        const int row = RowOf(QString::fromUtf8(c.wbs));
        ASSERT_GE(row, 0);
        ClickCell(row, 2);
        ASSERT_EQ(G().Row(), row);
        TypeAndLeave(QStringLiteral("土方甲"), c.key);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(G().Row()).arg(G().Col()), QStringLiteral("%1,3").arg(row));
        TypeAndLeave(QStringLiteral("总额"), c.key);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(G().Row()).arg(G().Col()), QStringLiteral("%1,4").arg(row));
        TypeAndLeave(QStringLiteral("12.5"), c.key);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(G().Row()).arg(G().Col()), QStringLiteral("%1,5").arg(row));
        EXPECT_EQ(Item(bd, c.wbs, "Name || '|' || Unit || '|' || printf('%g', SLValue1)"),
                  QStringLiteral("土方甲|总额|12.5"));
    }
}

// Each row's cell clicked and typed into at once: no key is lost to the row
// change, in the bill of a bid section and in the grid of a route file.
TEST_F(ItemGridKeys, KeysTypedRightAfterAClickOnAnotherRowAreStored) {
    const struct {
        int fType;
        std::int32_t* fid;
    } files[] = {{12, &bd}, {10, &lx}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.fType);
        Items(*f.fid, {"1", "1.1", "1.2", "1.3", "1.4", "2", "2.1", "2.2"});
        OpenGrid(f.fType, *f.fid);
        testsupport::ScriptedMsgBox boxes;
        for (const char* wbs : {"1.1", "2.2", "1", "1.3", "2", "1.2", "2.1", "1.4"}) {
            SCOPED_TRACE(wbs);
            const int row = RowOf(QString::fromUtf8(wbs));
            ASSERT_GE(row, 0);
            ClickCell(row, 2);
            TypeAndLeave(QStringLiteral("名") + QString::fromUtf8(wbs), Qt::Key_Return);
            EXPECT_EQ(Item(*f.fid, wbs, "Name"), QStringLiteral("名") + QString::fromUtf8(wbs));
        }
    }
}

// A printable key is a character for the cell, never a command: ".", "-",
// "(", "&" and "%" share their character codes with Delete, Insert and the
// arrows, yet typed into a cell of the bill they are stored as typed and no
// item is deleted; the one question asked is the bill's of a negative
// quantity (answered 是).
TEST_F(ItemGridKeys, PunctuationTypedIntoACellIsStoredAndDeletesNothing) {
    Items(bd, {"1", "1.1", "1.2", "1.3"});
    OpenGrid(12, bd);
    testsupport::ScriptedMsgBox boxes;  // only the questions of the cases
    const char* const negative = "工程数量为负数，是否继续？";
    const struct {
        const char* typed;
        int col;
        const char* field;
        const char* stored;
        const char* asks;
    } cases[] = {{".5", 4, "printf('%g', SLValue1)", "0.5", nullptr},
                 {"0.5", 4, "printf('%g', SLValue1)", "0.5", nullptr},
                 {"-1", 4, "printf('%g', SLValue1)", "-1", negative},
                 {"(2)", 2, "Name", "(2)", nullptr},
                 {"&.%-", 2, "Name", "&.%-", nullptr},
                 {"-2.5", 5, "printf('%g', SLValue2)", "-2.5", negative}};
    QStringList asked;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.asks) {
            boxes.Expect(QString::fromUtf8(c.asks), vb::vbYes);
            asked << QString::fromUtf8(c.asks);
        }
        const int row = RowOf(QStringLiteral("1.2"));
        ASSERT_GE(row, 0);
        ClickCell(row, c.col);
        ASSERT_EQ(G().Col(), c.col);
        TypeAndLeave(QString::fromUtf8(c.typed), Qt::Key_Return);
        EXPECT_EQ(Item(bd, "1.2", c.field), QString::fromUtf8(c.stored));
        EXPECT_EQ(Codes(bd), QStringList({"1", "1.1", "1.2", "1.3"}));
        EXPECT_EQ(G().Row(), row);
    }
    EXPECT_EQ(boxes.Texts(), asked);
}

// A negative quantity, price or amount typed into the bill is asked about
// once, as the sub-item pane asks; "否" keeps the cell in editing and stores
// nothing, Escape then leaves the value as it was.
TEST_F(ItemGridKeys, ANegativeFigureOfTheBillIsAskedFirst) {
    Items(bd, {"1", "1.1", "1.1.1"});
    OpenGrid(12, bd);
    const struct {
        int col;
        const char* field;
        const char* question;
    } cases[] = {{4, "printf('%g', IFNULL(SLValue1, 0))", "工程数量为负数，是否继续？"},
                 {5, "printf('%g', IFNULL(SLValue2, 0))", "工程数量为负数，是否继续？"},
                 {6, "printf('%g', IFNULL(DJ_In, 0))", "输入单价为负数，是否继续？"},
                 {7, "printf('%g', IFNULL(JE_In, 0))", "输入金额为负数，是否继续？"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        const int row = RowOf(QStringLiteral("1.1.1"));
        ASSERT_GE(row, 0);
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QString::fromUtf8(c.question), vb::vbNo);
            ClickCell(row, c.col);
            TypeAndLeave(QStringLiteral("-5000"), Qt::Key_Return);
            EXPECT_EQ(Item(bd, "1.1.1", c.field), QStringLiteral("0"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Item(bd, "1.1.1", c.field), QStringLiteral("0"));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.question), vb::vbYes);
        ClickCell(row, c.col);
        TypeAndLeave(QStringLiteral("-5000"), Qt::Key_Return);
        EXPECT_EQ(Item(bd, "1.1.1", c.field), QStringLiteral("-5000"));
    }
}

// The bill's grid has two splits and one current cell: the keys go to the
// cell the grid shows, in whichever split it is. A quantity, Enter, Down and
// the next quantity: both are stored as quantities, and the next row's code
// and name keep their text.
TEST_F(ItemGridKeys, TheKeysActOnTheCellTheGridShowsInEitherSplit) {
    Items(bd, {"1", "1.1", "1.2", "1.3"});
    OpenGrid(12, bd);
    testsupport::ScriptedMsgBox boxes;
    testsupport::QtWarnings warnings;
    const QString next = Item(bd, "1.2", "strMe || '|' || Name");
    ClickCell(RowOf(QStringLiteral("1.1")), 4);
    TypeAndLeave(QStringLiteral("3"), Qt::Key_Return);
    ASSERT_EQ(G().Col(), 5);
    EXPECT_EQ(QApplication::focusWidget(), testsupport::ViewOf(G(), 5));
    QTest::keyClick(Focus(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(GridCode(), QStringLiteral("1.2"));
    EXPECT_EQ(G().Col(), 5);
    TypeAndLeave(QStringLiteral("4"), Qt::Key_Return);
    EXPECT_EQ(Item(bd, "1.1", "printf('%g', SLValue1)"), QStringLiteral("3"));
    EXPECT_EQ(Item(bd, "1.2", "printf('%g', SLValue2)"), QStringLiteral("4"));
    EXPECT_EQ(Item(bd, "1.2", "strMe || '|' || Name"), next);
    EXPECT_EQ(warnings.With(), QStringList());
}

// Right goes from the name in the left split on into the right split; Left
// comes back; Shift+Tab from the unit, typed into, reaches the name, whose
// editor takes the next keys.
TEST_F(ItemGridKeys, ArrowsAndShiftTabCrossTheSplits) {
    Items(bd, {"1", "1.1", "1.2"});
    OpenGrid(12, bd);
    testsupport::ScriptedMsgBox boxes;
    testsupport::QtWarnings warnings;
    const int row = RowOf(QStringLiteral("1.1"));
    ClickCell(row, 2);
    QTest::keyClick(Focus(), Qt::Key_Right);
    EXPECT_EQ(G().Col(), 0);
    EXPECT_EQ(QApplication::focusWidget(), testsupport::ViewOf(G(), 0));
    QTest::keyClick(Focus(), Qt::Key_Right);
    EXPECT_EQ(G().Col(), 3);
    QTest::keyClick(Focus(), Qt::Key_Left);
    QTest::keyClick(Focus(), Qt::Key_Left);
    EXPECT_EQ(G().Col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), testsupport::ViewOf(G(), 2));
    ClickCell(row, 3);
    TypeAndLeave(QStringLiteral("m"), Qt::Key_Backtab);
    EXPECT_EQ(QStringLiteral("%1,%2").arg(G().Row()).arg(G().Col()), QStringLiteral("%1,2").arg(row));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    testsupport::TypeKeys(editor, QStringLiteral("桥"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Item(bd, "1.1", "Unit || '|' || Name"), QStringLiteral("m|桥"));
    EXPECT_EQ(warnings.With(), QStringList());
}

// A click in the right split leaves the keys there: the arrows move from the
// system code; Escape restores the unit as it was before the edit, for a
// text typed and for a text the unit's list would complete; a unit typed and
// confirmed is stored as typed.
TEST_F(ItemGridKeys, AClickInTheRightSplitKeepsTheKeysAndEscapeRestoresTheCell) {
    Items(bd, {"1", "1.1", "1.2", "1.3"});
    Exec(QStringLiteral("UPDATE List SET Unit = 'm3' WHERE FID = %1").arg(bd));
    OpenGrid(12, bd);
    testsupport::ScriptedMsgBox boxes;
    testsupport::QtWarnings warnings;
    const int row = RowOf(QStringLiteral("1.2"));
    ClickCell(row, 0);
    EXPECT_EQ(QApplication::focusWidget(), testsupport::ViewOf(G(), 0));
    QTest::keyClick(Focus(), Qt::Key_Down);
    EXPECT_EQ(G().Row(), row + 1);
    QTest::keyClick(Focus(), Qt::Key_Up);
    EXPECT_EQ(G().Row(), row);
    for (const char* typed : {"m", "k", "总"}) {
        SCOPED_TRACE(typed);
        ClickCell(row, 3);
        TypeAndLeave(QString::fromUtf8(typed), Qt::Key_Escape);
        EXPECT_EQ(G().CellText(row, 3), QStringLiteral("m3"));
        ClickCell(RowOf(QStringLiteral("1.1")), 4);
        EXPECT_EQ(Item(bd, "1.2", "Unit"), QStringLiteral("m3"));
    }
    ClickCell(row, 3);
    TypeAndLeave(QStringLiteral("总"), Qt::Key_Return);
    EXPECT_EQ(Item(bd, "1.2", "Unit"), QStringLiteral("总"));
    EXPECT_EQ(warnings.With(), QStringList());
}

// After a row change in a route file's grid the keys still reach the grid:
// Ctrl+End goes to the last row, Ctrl+Home back to the first, PageDown down.
TEST_F(ItemGridKeys, TheGridKeepsTheKeysAfterARowChange) {
    Items(lx, {"1", "1.1", "1.2", "1.3", "1.4", "2", "2.1", "2.2"});
    OpenGrid(10, lx);
    testsupport::ScriptedMsgBox boxes;
    ClickCell(RowOf(QStringLiteral("1.2")), 3);
    ASSERT_EQ(GridCode(), QStringLiteral("1.2"));
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(G().Row(), G().RowCount());  // the new-row line
    QTest::keyClick(Focus(), Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(G().Row(), 0);
    QTest::keyClick(Focus(), Qt::Key_PageDown);
    QCoreApplication::processEvents();
    EXPECT_GT(G().Row(), 0);
}

}  // namespace
}  // namespace itemlisttest
