// The sub-item pane worked with the keyboard and the mouse as a cost engineer
// works it: a click on a cell, the text typed into the cell's editor, then
// Enter or Tab to the next cell; what was typed is stored in the database.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "itemlist_gui/SubListFixture.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridModel.h"
#include "support/MarkCheckPause.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

// The warnings Qt gives while a test runs ("closeEditor called with an editor
// that does not belong to this view" is an editor dropped under the grid).
QStringList subListKeysWarnings;
void SubListKeysRecord(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) subListKeysWarnings << message;
}

class SubListKeys : public SubListFixture {
protected:
    void SetUp() override {
        SubListFixture::SetUp();
        subListKeysWarnings.clear();
        previousHandler_ = qInstallMessageHandler(SubListKeysRecord);
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        for (const QString& w : subListKeysWarnings) {
            EXPECT_FALSE(w.contains(QStringLiteral("editor"))) << w.toStdString();
        }
        SubListFixture::TearDown();
    }
    QtMessageHandler previousHandler_ = nullptr;
    grid::GridView* View() { return testsupport::ViewOf(SG(), SG().Col()); }
    // The editor open in the current cell (a list's own line for a list), or null.
    QWidget* Editor() {
        QCoreApplication::sendPostedEvents();
        grid::GridView* view = View();
        if (!view) return nullptr;
        for (QComboBox* combo : view->viewport()->findChildren<QComboBox*>())
            if (combo->isVisible()) return combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible() && !qobject_cast<QComboBox*>(line->parentWidget())) return line;
        return nullptr;
    }
    // A left click on the cell, at its place in the view.
    void ClickCell(int row, int col) {
        grid::GridView* view = testsupport::ViewOf(SG(), col);
        ASSERT_TRUE(view);
        const QModelIndex cell = SG().Model()->index(row, col);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).topLeft() + QPoint(4, 4));
        QCoreApplication::sendPostedEvents();
    }
    // Types into the current cell as a user does: the first key opens its
    // editor, the others go into the editor; then the key that leaves the cell.
    void TypeAndLeave(const QString& text, Qt::Key key) {
        grid::GridView* view = View();
        ASSERT_TRUE(view);
        // The keys go where the focus is, which must be the grid's.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == view || view->isAncestorOf(focus))
            << (focus ? focus->metaObject()->className() : "no focus");
        testsupport::TypeKeys(focus, text.left(1));
        QWidget* editor = Editor();
        ASSERT_TRUE(editor) << "no editor opened at " << SG().Row() << "," << SG().Col();
        testsupport::TypeKeys(editor, text.mid(1));
        QTest::keyClick(editor, key);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// The three tabs, with Enter and with Tab: each value typed and left with the
// key reaches the database, and the key goes on to the next cell that takes
// input (Enter as the tab walks its row; Tab to the next editable cell, never
// back to "序号"), where the next value typed is taken.
TEST_F(SubListKeys, EveryValueTypedAndLeftWithEnterOrTabIsStored) {
    struct Step {
        const char* text;
        int colAfter;  // the grid's column after the key
    };
    const struct {
        const char* tab;
        Qt::Key key;
        int firstCol;
        std::vector<Step> steps;
        const char* query;
        const char* stored;
    } cases[] = {
        // 1000m3 quota unit: 5000 typed is 5 quota units; Enter on the quantity
        // goes to the fee category.
        // and a fee category typed over the list's text and entered goes on to
        // the code of the next row.
        {"定额计算类", Qt::Key_Return, 1, {{"1001001", 4}, {"5000", 5}, {"2", 1}},
         "SELECT DECode || '|' || printf('%g', Value) || '|' || SubItemName || '|' || FLNo FROM SubList ORDER BY rowid DESC LIMIT 1", "1001001|5|挖土方|2"},
        {"定额计算类", Qt::Key_Tab, 1, {{"1001002", 2}, {"铺草皮甲", 3}, {"m2", 4}, {"7", 5}, {"1", 6}},
         "SELECT DECode || '|' || printf('%g', Value) || '|' || SubItemName || '|' || FLNo FROM SubList ORDER BY rowid DESC LIMIT 1", "1001002|7|铺草皮甲|1"},
        {"数量单价类", Qt::Key_Return, 2, {{"砂", 3}, {"m3", 4}, {"12", 5}, {"3.5", 6}},
         "SELECT Name || '|' || Unit || '|' || printf('%g', SLValue) || '|' || printf('%g', DJValue) FROM SubList_SLDJ ORDER BY rowid DESC LIMIT 1", "砂|m3|12|3.5"},
        {"数量单价类", Qt::Key_Tab, 2, {{"砂", 3}, {"m3", 4}, {"12", 5}, {"3.5", 6}},
         "SELECT Name || '|' || Unit || '|' || printf('%g', SLValue) || '|' || printf('%g', DJValue) FROM SubList_SLDJ ORDER BY rowid DESC LIMIT 1", "砂|m3|12|3.5"},
        {"列表计算类", Qt::Key_Return, 1, {{"附加", 2}, {"100*2", 3}},
         "SELECT Name || '|' || ComputFml FROM SubList_Fml ORDER BY rowid DESC LIMIT 1", "附加|100*2"},
        {"列表计算类", Qt::Key_Tab, 1, {{"附加", 2}, {"100*2", -1}},
         "SELECT Name || '|' || ComputFml FROM SubList_Fml ORDER BY rowid DESC LIMIT 1", "附加|100*2"},
    };
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.tab), c.key == Qt::Key_Tab ? "Tab" : "Enter").toStdString());
        testsupport::ScriptedMsgBox boxes;  // no message on the way
        P().SelectTab(QString::fromUtf8(c.tab));
        ClickCell(SG().RowCount(), c.firstCol);
        ASSERT_EQ(SG().Col(), c.firstCol);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.text);
            TypeAndLeave(QString::fromUtf8(s.text), c.key);
            if (s.colAfter >= 0) {
                EXPECT_EQ(SG().Col(), s.colAfter);
            }
        }
        basPublic::Grid_Update(SG());
        EXPECT_EQ(Query().Texts(QString::fromUtf8(c.query)), QStringList{QString::fromUtf8(c.stored)});
    }
}

// After a tab change the current cell is the first column that takes input
// (the name of a quantity-times-price or formula line), whichever column was
// current on the tab before: a word typed there after the grid got the keys
// is stored whole as the line's name, and nothing into a hidden column.
TEST_F(SubListKeys, AfterATabChangeAWordTypedGoesWholeIntoTheName) {
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    const struct {
        const char* tab;
        int nameCol;
        const char* query;
    } cases[] = {{"数量单价类", 2, "SELECT Name || '|' || IFNULL(Note, '') FROM SubList_SLDJ"},
                 {"列表计算类", 1, "SELECT Name FROM SubList_Fml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        testsupport::ScriptedMsgBox boxes;  // none
        P().SelectTab(QStringLiteral("定额计算类"));
        ClickCell(SG().RowCount(), 4);
        P().SelectTab(QString::fromUtf8(c.tab));
        SG().setFocus();
        EXPECT_EQ(SG().Col(), c.nameCol);
        EXPECT_TRUE(SG().Columns(SG().Col())->Visible());
        TypeAndLeave(QStringLiteral("便道养护"), Qt::Key_Tab);
        basPublic::Grid_Update(SG());
        const QString stored = Query().Texts(QString::fromUtf8(c.query)).join(QLatin1Char(';'));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("便道养护"))) << stored.toStdString();
        EXPECT_FALSE(stored.contains(QStringLiteral("|便"))) << stored.toStdString();
    }
}

// A code no library holds, typed into the new row: one message, then the edit
// is cancelled and the row dropped, whether the user clicks another item
// (the grid loses the focus), or presses Enter and then Escape.
// A quantity that is no number ("-", "abc") is refused with "请输入数字！",
// as in the other grids; the cell keeps it in editing and nothing is stored.
TEST_F(SubListKeys, AQuantityThatIsNoNumberIsRefusedWithAWord) {
    const std::int32_t deid = Line("1.1", 1, 1001001);
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    const QString stored = Query().Texts(QStringLiteral("SELECT printf('%g', Value) FROM SubList WHERE DEID = %1").arg(deid)).value(0);
    for (const char* text : {"-", "abc"}) {
        SCOPED_TRACE(text);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
        ClickCell(0, 4);
        ASSERT_EQ(SG().Col(), 4);
        TypeAndLeave(QString::fromLatin1(text), Qt::Key_Return);
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_TRUE(SG().EditActive());
        EXPECT_EQ(SG().Col(), 4);
        ASSERT_TRUE(Editor());
        QTest::keyClick(Editor(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(Query().Texts(QStringLiteral("SELECT printf('%g', Value) FROM SubList WHERE DEID = %1").arg(deid)).value(0), stored);
    }
}

// Delete on a quota line of 定额计算类 (no cell in editing) deletes it after
// the grid's question, as 编辑 → 删除 does; 否 keeps it.
TEST_F(SubListKeys, TheDeleteKeyDeletesTheCurrentQuotaLine) {
    Line("1.1", 1, 1001001);
    Line("1.1", 2, 1001002);
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    P().SelectTab(QStringLiteral("定额计算类"));
    for (const int answer : {int(vb::vbNo), int(vb::vbYes)}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), answer);
        ClickCell(0, 2);
        ASSERT_EQ(SG().Row(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Lines("1.1"), QStringList{"1:1001002"});
}

// A quota number typed as the sheets print it (dashes, waves or full-width
// dashes between its parts, the library's mark before it) is taken as its
// code; any other text is told with "找不到定额 " and the text as typed, never
// refused in silence, and the line keeps its code.
TEST_F(SubListKeys, ACodeTypedAsPrintedIsTakenAndAnyOtherTextIsTold) {
    Line("1.1", 1, 1001001);
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    const struct {
        const char* typed;
        const char* code;  // nullptr: refused with its message
    } cases[] = {{"1-1-2", "1001002"},     {"1～1～1", "1001001"}, {"预1-1-2", "1001002"}, {"1－1－1", "1001001"},
                 {"1~1~2", "1001002"},     {"abc", nullptr},       {"1-2", nullptr},       {"1-1-9", nullptr},
                 {"1-1000-1", nullptr},    {"1-1-", nullptr}};
    QString stored = QStringLiteral("1001001");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        testsupport::ScriptedMsgBox boxes;
        if (!c.code) boxes.Expect(QStringLiteral("找不到定额 ") + typed, vb::vbOK);
        ClickCell(0, 1);
        TypeAndLeave(typed, Qt::Key_Return);
        EXPECT_EQ(boxes.Pending(), 0);
        if (c.code) {
            stored = QString::fromUtf8(c.code);
            EXPECT_FALSE(SG().EditActive());
        } else {
            ASSERT_TRUE(Editor()) << "the cell stays in editing";
            QTest::keyClick(Editor(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Lines("1.1"), QStringList{QStringLiteral("1:") + stored});
    }
}

TEST_F(SubListKeys, AnUnknownCodeIsToldOnceAndItsNewRowDropped) {
    Line("1.1", 1, 1001001);
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    enum Leave { ClickItem, EnterThenEscape };
    for (Leave leave : {ClickItem, EnterThenEscape}) {
        SCOPED_TRACE(leave == ClickItem ? "another item clicked" : "Enter, then Escape");
        if (leave == EnterThenEscape) {
            testsupport::ScriptedMsgBox boxes;
            Click("1.1");
            Activate();
        }
        ASSERT_EQ(SG().RowCount(), 1);
        testsupport::ScriptedMsgBox boxes;
        ClickCell(1, 1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == View());
        testsupport::TypeKeys(focus, QStringLiteral("9"));
        QWidget* editor = Editor();
        ASSERT_TRUE(editor);
        testsupport::TypeKeys(editor, QStringLiteral("99999"));
        boxes.Expect(QStringLiteral("找不到定额 999999"), vb::vbOK);
        if (leave == ClickItem) {
            // A real click on the item 1.2 in the item list's tree.
            grid::TreeView& tree = T();
            const grid::TreeNode node = NodeOf(QStringLiteral("1.2"));
            ASSERT_TRUE(node);
            const QRect at = tree.visualItemRect(node.Item());
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(SG().Row(), 1);
            EXPECT_EQ(SG().Col(), 1);
            ASSERT_TRUE(Editor());
            QTest::keyClick(Editor(), Qt::Key_Escape);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(Lines("1.1"), QStringList{"1:1001001"});
        EXPECT_FALSE(SG().DataChanged());
        EXPECT_FALSE(SG().EditActive());
    }
}

// Each row the grid writes by the keys (a line added, a line changed, on the
// quota tab and on a quantity-times-price one) is followed by the file's mark
// of its sub-items: with that mark planted as forgotten, the check of change
// marks fails the keys that wrote it.
TEST_F(SubListKeys, EachRowTheKeysWriteIsMarked) {
    ASSERT_NO_FATAL_FAILURE(KeysOnPane("1.1"));
    struct Step {
        const char* text;
        Qt::Key key;
    };
    const struct {
        const char* write;
        const char* tab;
        int row;  // -1: the empty bottom row
        int col;
        std::vector<Step> steps;
        const char* query;
        const char* stored;
    } cases[] = {
        // The fee category's Enter goes on to the next row: the line is added.
        {"a quota line added", "定额计算类", -1, 1, {{"1001001", Qt::Key_Return}, {"5000", Qt::Key_Return}, {"2", Qt::Key_Return}},
         "SELECT DECode || '|' || printf('%g', Value) FROM SubList", "1001001|5"},
        {"its quantity changed", "定额计算类", 0, 4, {{"8000", Qt::Key_Tab}},
         "SELECT DECode || '|' || printf('%g', Value) FROM SubList", "1001001|8"},
        {"a quantity-times-price line added", "数量单价类", -1, 2, {{"砂", Qt::Key_Return}, {"m3", Qt::Key_Return}},
         "SELECT Name || '|' || Unit FROM SubList_SLDJ", "砂|m3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        testsupport::ScriptedMsgBox boxes;  // no message on the way
        P().SelectTab(QString::fromUtf8(c.tab));
        ClickCell(c.row < 0 ? SG().RowCount() : c.row, c.col);
        ASSERT_EQ(SG().Col(), c.col);
        const QStringList told = testsupport::MarkCheck_Planted(
            clsFile_XX::kMarkTables, static_cast<unsigned>(clsFile_XX::Change::SubItems), [&] {
                for (const Step& s : c.steps) TypeAndLeave(QString::fromUtf8(s.text), s.key);
            });
        EXPECT_TRUE(testsupport::MarkCheck_Names(told, clsFile_XX::kMarkTables, QStringLiteral("SubItems")))
            << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Query().Texts(QString::fromUtf8(c.query)), QStringList{QString::fromUtf8(c.stored)});
    }
}

}  // namespace
}  // namespace itemlisttest

namespace itemlisttest {
namespace {

// 工程数量 of a quota line is typed in the quota unit without its leading
// number and stored in the quota unit: while the cell is current the status
// bar says so, and after the figure is entered it says what it became.
TEST_F(SubListKeys, TheStatusBarSaysInWhichUnitTheQuantityIsTyped) {
    const std::int32_t deid = Line("1.1", 1, 1001001, "1000m3");
    KeysOnPane("1.1");
    basMain::intConv = 1;
    QStringList statuses;
    const vb::StatusTextSink previous = vb::SetStatusTextSink([&statuses](const QString& text) { statuses << text; });
    testsupport::ScriptedMsgBox boxes;  // no message
    ClickCell(0, 1);
    ClickCell(0, 4);
    ASSERT_EQ(SG().Col(), 4);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("工程数量按“m3”输入，自动换算为定额单位“1000m3”的数量"));
    TypeAndLeave(QStringLiteral("50"), Qt::Key_Return);
    EXPECT_TRUE(statuses.contains(QStringLiteral("工程数量 50 m3 = 0.050 × 1000m3"))) << statuses.join('/').toStdString();
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT printf('%.3f', Value) FROM SubList WHERE DEID = %1").arg(deid)),
              QStringList{"0.050"});
    vb::SetStatusTextSink(previous);
}

// What the status bar says of 工程数量 follows where it was said: the hint
// goes when the quantity cell is no longer current (the cell left with the
// mouse or with Tab, the keys gone to the item tree, another item made
// current); what the figure entered became stays while its line is current
// and goes with the line (another line, the keys gone to the item tree,
// another item). One table over both texts and the moves.
TEST_F(SubListKeys, TheQuantityTextsGoWhenTheirCellOrLineIsLeft) {
    Line("1.1", 1, 1001001, "1000m3");
    Line("1.1", 2, 1001001, "1000m3");
    Line("1.2", 1, 1001002, "m2");
    KeysOnPane("1.1");
    basMain::intConv = 1;
    testsupport::ScriptedMsgBox boxes;  // no message
    const struct {
        const char* text;
        std::function<void()> say;
    } texts[] = {
        {"工程数量按“m3”输入，自动换算为定额单位“1000m3”的数量",
         [this] {
             ClickCell(0, 1);
             ClickCell(0, 4);
         }},
        {"工程数量 50 m3 = 0.050 × 1000m3",
         [this] {
             ClickCell(0, 1);
             ClickCell(0, 4);
             TypeAndLeave(QStringLiteral("50"), Qt::Key_Return);
         }},
    };
    const struct {
        const char* move;
        std::function<void()> make;
        int figure;  // what the figure's text does: 1 stays, 0 goes, -1 the move is the hint's alone
    } moves[] = {
        {"another cell of the line, by the mouse", [this] { ClickCell(0, 1); }, 1},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, -1},
        {"another line", [this] { ClickCell(1, 1); }, 0},
        {"the keys to the item tree", [this] { W().treList_XM().setFocus(); }, 0},
        {"another item", [this] { Click("1.2"); }, 0},
    };
    for (const auto& t : texts) {
        const QString text = QString::fromUtf8(t.text);
        const bool hint = text.startsWith(QStringLiteral("工程数量按"));
        for (const auto& m : moves) {
            if (!hint && m.figure < 0) continue;
            SCOPED_TRACE(std::string(t.text) + ", " + m.move);
            Show("1.1");
            Activate();
            t.say();
            ASSERT_EQ(SG().Row(), 0);
            ASSERT_EQ(vb::StatusText(), text);
            m.make();
            QCoreApplication::processEvents();
            EXPECT_EQ(vb::StatusText() == text, !hint && m.figure == 1) << vb::StatusText().toStdString();
        }
    }
}

}  // namespace
}  // namespace itemlisttest
