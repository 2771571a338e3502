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
