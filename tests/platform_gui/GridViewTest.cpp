#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "GridFixtures.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"

using grid::DataGrid;
using platform::Variant;

namespace {

// The widget's own editors and mouse clicks go through the same events as the
// driving calls.
struct ViewGrid : ::testing::Test {
    std::shared_ptr<VariantArray> xa = std::make_shared<VariantArray>();
    DataGrid g;
    grid::GridView* view = nullptr;

    void SetUp() override {
        xa->ReDim(2, 2);
        xa->SetValue(0, 0, Variant(std::int16_t(1)));
        xa->SetValue(0, 1, Variant("abc"));
        grid::ValueItems tools;
        tools.presentation = grid::ValuePresentation::DropdownList;
        tools.translate = true;
        tools.maxComboItems = 20;
        const char* names[] = {"自办运输", "火车", "汽车"};
        for (int i = 0; i < 3; ++i) tools.Add(Variant(std::int16_t(i)), QString::fromUtf8(names[i]));
        g.AddColumn().SetValueItems(tools);
        g.AddColumn().SetDataWidth(4);
        g.SetArray(xa);
        g.resize(600, 300);
        g.show();
        view = g.findChild<grid::GridView*>();
        ASSERT_NE(view, nullptr);
    }

    QWidget* OpenEditor(int row, int col) {
        QStyleOptionViewItem option;
        return view->itemDelegate()->createEditor(view->viewport(), option, g.Model()->index(row, col));
    }
};

// The current cell tells whether the keys are in the grid: drawn in the
// highlight while the grid has the focus, in another colour than both the
// highlight and a plain cell while another control has it, and highlighted
// again when the focus comes back.
TEST(GridFocusLook, TheCurrentCellIsDrawnApartWhenTheGridHasNoFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    DataGrid* g = new DataGrid(&window);
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(2, 1);
    g->AddColumn().SetDataWidth(8);
    g->AddColumn().SetDataWidth(8);
    g->SetArray(xa);
    layout->addWidget(other);
    layout->addWidget(g);
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* view = g->findChild<grid::GridView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex cell = g->Model()->index(1, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
    ASSERT_EQ(g->Row(), 1);
    ASSERT_EQ(g->Col(), 1);
    auto colourAt = [&](const QModelIndex& index) {
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage().pixelColor(view->visualRect(index).center());
    };
    // The style may shade the highlight a little: near it is in it.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor plain = colourAt(g->Model()->index(0, 0));
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(near(colourAt(cell), highlight)) << colourAt(cell).name().toStdString();
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), other);
    const QColor unfocused = colourAt(cell);
    EXPECT_FALSE(near(unfocused, highlight)) << unfocused.name().toStdString();
    EXPECT_FALSE(near(unfocused, plain)) << unfocused.name().toStdString();
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(near(colourAt(cell), highlight)) << colourAt(cell).name().toStdString();
}

TEST_F(ViewGrid, ADropDownEditorPicksThroughTheGrid) {
    int selects = 0;
    g.on.ComboSelect = [&](int) { ++selects; };
    auto* combo = qobject_cast<QComboBox*>(OpenEditor(0, 0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->maxVisibleItems(), 20);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("汽车"));
    emit combo->activated(2);
    EXPECT_EQ(selects, 1);
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(xa->Value(0, 0).ToInt(), 2);
    delete combo;
}

// F4 and Alt+Down on a list cell open its list, as its button does, in every
// grid: the entry reached with the arrows and taken with Enter is what the
// row stores, for a drop-down list (the pick commits) and for an editable
// list (Enter commits the text the pick put there).
TEST_F(ViewGrid, F4AndAltDownOpenTheCellsListAndTheEntryChosenByTheKeysIsStored) {
    g.setFocus();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(testsupport::PressKey(k, modifiers)) << "no widget takes the key";
    };
    const struct {
        grid::ValuePresentation presentation;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{grid::ValuePresentation::DropdownList, Qt::Key_F4, Qt::NoModifier},
                 {grid::ValuePresentation::DropdownList, Qt::Key_Down, Qt::AltModifier},
                 {grid::ValuePresentation::ComboBox, Qt::Key_F4, Qt::NoModifier},
                 {grid::ValuePresentation::ComboBox, Qt::Key_Down, Qt::AltModifier}};
    for (const auto& c : cases) {
        const bool editable = c.presentation == grid::ValuePresentation::ComboBox;
        SCOPED_TRACE(std::string(editable ? "combo box " : "list ") + (c.key == Qt::Key_F4 ? "F4" : "Alt+Down"));
        xa->SetValue(0, 0, Variant(std::int16_t(1)));
        grid::ValueItems items = g.Columns(0)->GetValueItems();
        items.presentation = c.presentation;
        g.Columns(0)->SetValueItems(items);
        g.ReBind();
        ASSERT_TRUE(g.MoveTo(0, 0));
        view->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(testsupport::OpenList(g), nullptr);
        key(c.key, c.modifiers);
        QComboBox* list = testsupport::OpenList(g);
        ASSERT_NE(list, nullptr) << "the key opened no list";
        for (int i = 0; i < 5 && list->view()->currentIndex().row() != 2; ++i) key(Qt::Key_Down);
        ASSERT_EQ(list->view()->currentIndex().row(), 2);
        key(Qt::Key_Return);
        EXPECT_EQ(testsupport::OpenList(g), nullptr);
        if (editable) key(Qt::Key_Return);
        EXPECT_EQ(g.Row(), 0);
        ASSERT_TRUE(g.Update());
        EXPECT_EQ(xa->Value(0, 0).ToInt(), 2);
        EXPECT_EQ(g.CellText(0, 0), QStringLiteral("汽车"));
    }
}

TEST_F(ViewGrid, BeforeColEditCanRefuseTheEditorAndDataWidthLimitsIt) {
    g.on.BeforeColEdit = [](int col, int, bool& cancel) { cancel = col == 1; };
    EXPECT_EQ(OpenEditor(1, 1), nullptr);
    g.on.BeforeColEdit = nullptr;
    auto* line = qobject_cast<QLineEdit*>(OpenEditor(1, 1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxLength(), 4);
    delete line;
}

TEST_F(ViewGrid, ClickingTheCellButtonFiresButtonClick) {
    int clicks = 0;
    g.on.ButtonClick = [&](int col) { clicks += col + 1; };
    g.Columns(1)->SetButton(true);
    ASSERT_TRUE(g.MoveTo(1, 1));
    const QRect cell = view->visualRect(g.Model()->index(1, 1));
    const QPoint at = grid::GridDelegate::ButtonRect(cell).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    EXPECT_EQ(clicks, 2);
    // A click elsewhere in the cell is no button press.
    const QPoint left = cell.topLeft() + QPoint(2, 2);
    QMouseEvent other(QEvent::MouseButtonPress, left, view->viewport()->mapToGlobal(left), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &other);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ViewGrid, ACurrentCellChangeInTheViewMovesTheGrid) {
    QStringList moves;
    g.on.RowColChange = [&](const grid::Bookmark& bm, int col) {
        moves << QString::fromLatin1(bm) + "/" + QString::number(col);
    };
    view->setCurrentIndex(g.Model()->index(1, 1));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(moves, QStringList{"0/0"});
    // A refused move leaves the view on the grid's cell.
    g.on.BeforeColUpdate = [](int, const Variant&, bool& cancel) { cancel = true; };
    g.TypeText(QStringLiteral("x"));
    view->setCurrentIndex(g.Model()->index(0, 0));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(view->currentIndex().row(), 1);
}

TEST_F(ViewGrid, TheViewStaysOnTheGridsCellWhenARowIsWritten) {
    ASSERT_TRUE(g.TypeInto(1, 1, QStringLiteral("xy")));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(xa->Text(1, 1), QStringLiteral("xy"));
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->currentIndex().column(), 1);
    g.Refresh();
    EXPECT_EQ(view->currentIndex().row(), 1);
    // So a key moves from there, not from the first row.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(ViewGrid, ARefusedCellEditedInTheViewOpensItsEditorAgainWithTheTypedText) {
    QStringList events;
    g.on.KeyPress = [&](int& key) { events << QStringLiteral("KeyPress(%1)").arg(QChar(key)); };
    g.on.BeforeColUpdate = [&](int, const Variant&, bool& cancel) {
        events << QStringLiteral("BeforeColUpdate:") + g.Columns(1)->Text();
        cancel = g.Columns(1)->Text() == QStringLiteral("x1");  // not a number: refused
    };
    view->setCurrentIndex(g.Model()->index(1, 1));
    auto press = [](QWidget* to, Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &event);
    };
    press(view, Qt::Key_X, QStringLiteral("x"));
    auto* line = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    press(line, Qt::Key_1, QStringLiteral("1"));
    press(line, Qt::Key_Return, QString());
    QCoreApplication::sendPostedEvents();  // the editor closes, and opens again
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(g.EditActive());
    EXPECT_TRUE(xa->Text(1, 1).isEmpty());
    QLineEdit* again = nullptr;
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) again = e;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("x1"));
    // Each key fired KeyPress once; the commit took the text as typed.
    EXPECT_EQ(events.join(QLatin1Char(' ')), QStringLiteral("KeyPress(x) KeyPress(1) BeforeColUpdate:x1"));
    again->setText(QStringLiteral("12"));
    press(again, Qt::Key_Return, QString());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(g.EditActive());
    EXPECT_EQ(g.CellText(1, 1), QStringLiteral("12"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(xa->Text(1, 1), QStringLiteral("12"));
}

TEST_F(ViewGrid, TypingIntoALockedCellDoesNotMoveTheGrid) {
    g.Columns(1)->SetLocked(true);
    view->setCurrentIndex(g.Model()->index(1, 1));
    ASSERT_EQ(g.Row(), 1);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view, &a);  // row 0 holds "abc"
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(xa->Text(1, 1), QString());
}

TEST_F(ViewGrid, KeysTypedInTheViewAndItsEditorFireKeyDownAndKeyPress) {
    QStringList keys;
    g.on.KeyDown = [&](int& code, int shift) {
        keys << QStringLiteral("KeyDown(%1,%2)").arg(code).arg(shift);
        if (code == grid::vbKeyRight) code = 0;  // swallowed: the view does not move
    };
    g.on.KeyPress = [&](int& key) {
        keys << QStringLiteral("KeyPress(%1)").arg(key);
        if (key == 'x') key = 0;  // refused: no editor opens
    };
    view->setCurrentIndex(g.Model()->index(0, 1));
    auto press = [](QWidget* to, Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &event);
    };
    press(view, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(view->viewport()->findChild<QLineEdit*>(), nullptr);  // no editor opened
    press(view, Qt::Key_Right, QString());
    EXPECT_EQ(view->currentIndex().column(), 1);
    press(view, Qt::Key_D, QStringLiteral("d"));
    auto* line = view->viewport()->findChild<QLineEdit*>();  // the editor the key opened
    ASSERT_NE(line, nullptr);
    press(line, Qt::Key_X, QStringLiteral("x"));
    press(line, Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(line->text(), QStringLiteral("de"));
    EXPECT_EQ(keys.join(QLatin1Char(' ')),
              QStringLiteral("KeyDown(88,0) KeyPress(120) KeyDown(39,0) KeyDown(68,0) KeyPress(100) "
                             "KeyDown(88,0) KeyPress(120) KeyDown(69,0) KeyPress(101)"));
}

// Five rows of one column, shown.
struct SelectGrid : ::testing::Test {
    std::shared_ptr<VariantArray> xa = std::make_shared<VariantArray>();
    DataGrid g;

    void SetUp() override {
        xa->ReDim(5, 1);
        for (int r = 0; r < 5; ++r) xa->SetValue(r, 0, Variant(QStringLiteral("r%1").arg(r)));
        g.AddColumn();
        g.SetArray(xa);
        g.resize(400, 300);
        g.show();
    }
    // The selected rows by their text, in the order they were chosen.
    QStringList Selected() {
        QStringList rows;
        for (int i = 0; i < g.GetSelBookmarks().Count(); ++i)
            rows << xa->Text(QString::fromLatin1(g.GetSelBookmarks().Item(i)).toInt(), 0);
        return rows;
    }
    bool Highlighted(int row) { return g.Model()->data(g.Model()->index(row, 0), Qt::BackgroundRole).isValid(); }
};

// Rows are chosen with the mouse: a click on a record selector selects its row
// alone, Ctrl+click adds a row or takes it away (on a selector or on a cell),
// Shift+click selects the rows from the row clicked last to this one; a plain
// click on a cell makes it current and leaves no row selected. Selected rows
// are drawn highlighted, and the record selectors can be seen.
TEST_F(SelectGrid, RowsAreSelectedByClicksWithCtrlAndShift) {
    grid::GridView* view = testsupport::ViewOf(g);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->verticalHeader()->isVisible());
    EXPECT_GE(view->verticalHeader()->width(), 12);

    testsupport::ClickRecordSelector(g, 1);
    EXPECT_EQ(Selected(), QStringList{"r1"});
    EXPECT_EQ(g.Row(), 1);
    testsupport::ClickRecordSelector(g, 3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r2", "r3"}));
    testsupport::ClickCell(g, 2, 0, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r3"}));
    EXPECT_EQ(g.Row(), 2);
    testsupport::ClickRecordSelector(g, 0, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r3", "r0"}));
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(2));
    // Shift+click on a cell: from the row clicked last (r0) to this one.
    testsupport::ClickCell(g, 1, 0, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{"r0", "r1"}));
    testsupport::ClickRecordSelector(g, 4);
    EXPECT_EQ(Selected(), QStringList{"r4"});
    testsupport::ClickCell(g, 2, 0);
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_FALSE(Highlighted(4));
    // Ctrl+click with nothing selected: the current row and the row clicked.
    testsupport::ClickCell(g, 4, 0, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QStringList{"r2", "r4"}));
}

// The selection does not change what a click does for editing: the cell
// clicked is current and takes what is typed, a double click opens its editor.
TEST_F(SelectGrid, ClicksOnCellsEditAsBeforeWhileRowsAreSelected) {
    testsupport::ClickRecordSelector(g, 0);
    testsupport::ClickRecordSelector(g, 1, Qt::ControlModifier);
    testsupport::ClickCell(g, 3, 0);
    ASSERT_EQ(g.Row(), 3);
    testsupport::TypeIntoCurrentCell(g, QStringLiteral("xy"));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(xa->Text(3, 0), QStringLiteral("xy"));
    testsupport::ClickRecordSelector(g, 0);
    testsupport::DoubleClickCell(g, 2, 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(g.EditActive());
}

// Three text columns of two rows, shown, for the keys that move between cells.
struct KeyGrid : ::testing::Test {
    std::shared_ptr<VariantArray> xa = std::make_shared<VariantArray>();
    DataGrid g;
    grid::GridView* view = nullptr;

    void SetUp() override {
        xa->ReDim(2, 3);
        for (int c = 0; c < 3; ++c) g.AddColumn();
        g.SetArray(xa);
        g.resize(600, 300);
        g.show();
        view = testsupport::ViewOf(g);
        ASSERT_NE(view, nullptr);
        view->setFocus();
    }
    QString Cell() { return QStringLiteral("%1,%2").arg(g.Row()).arg(g.Col()); }
    QLineEdit* Editor() {
        for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
};

// Tab goes to the next cell and Shift+Tab back, from the view and from an open
// editor, whose text is kept; at the end of a row Tab goes on to the next row.
// Enter keeps the typed text and goes on as Tab does, with no editor open; at
// the grid's very last cell it stays there.
TEST_F(KeyGrid, TabMovesFromCellToCellAndEnterKeepsTheText) {
    testsupport::ClickCell(g, 0, 0);
    ASSERT_EQ(Cell(), QStringLiteral("0,0"));
    testsupport::Key(view, Qt::Key_Tab);
    EXPECT_EQ(Cell(), QStringLiteral("0,1"));
    testsupport::Key(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Cell(), QStringLiteral("0,0"));

    testsupport::Key(view, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    ASSERT_NE(Editor(), nullptr);
    testsupport::Key(Editor(), Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Cell(), QStringLiteral("0,1"));
    EXPECT_EQ(g.CellText(0, 0), QStringLiteral("a"));
    // The editor of the next cell is open and has the keys.
    ASSERT_NE(Editor(), nullptr);
    testsupport::Key(Editor(), Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    testsupport::Key(Editor(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Cell(), QStringLiteral("0,2"));
    EXPECT_FALSE(g.EditActive());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("b"));
    // From the row's end on to the next row, which writes the row.
    testsupport::Key(view, Qt::Key_Return);
    EXPECT_EQ(Cell(), QStringLiteral("1,0"));
    EXPECT_EQ(xa->Text(0, 0) + xa->Text(0, 1), QStringLiteral("ab"));
    testsupport::Key(view, Qt::Key_Tab);
    EXPECT_EQ(Cell(), QStringLiteral("1,1"));
    // The last cell: Enter commits and stays.
    testsupport::ClickCell(g, 1, 2);
    testsupport::Key(view, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    ASSERT_NE(Editor(), nullptr);
    testsupport::Key(Editor(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Cell(), QStringLiteral("1,2"));
    EXPECT_FALSE(g.EditActive());
    EXPECT_EQ(g.CellText(1, 2), QStringLiteral("c"));
}

// In a dialog with a default button, Enter in the grid (in the view or in a
// cell's editor) stays in the grid: the dialog neither closes nor loses the text.
TEST(KeyGridInDialog, EnterInTheGridDoesNotPressTheDefaultButton) {
    QDialog dialog;
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(1, 1);
    auto* g = new DataGrid(&dialog);
    g->AddColumn();
    g->SetArray(xa);
    g->resize(300, 200);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setDefault(true);
    ok->move(0, 220);
    bool accepted = false;
    QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
    dialog.show();
    testsupport::ClickCell(*g, 0, 0);
    grid::GridView* view = testsupport::ViewOf(*g);
    testsupport::Key(view, Qt::Key_Return);
    testsupport::Key(view, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    testsupport::Key(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(g->CellText(0, 0), QStringLiteral("x"));
}

// A grid between buttons in a dialog, as the program's windows hold it: two
// rows of three columns, the middle one locked; the new-row line below them
// when rows are added.
struct TabDialog {
    QDialog dialog;
    std::shared_ptr<VariantArray> xa = std::make_shared<VariantArray>();
    DataGrid* g = new DataGrid;
    QPushButton* before = new QPushButton(QStringLiteral("新建"));
    QPushButton* after = new QPushButton(QStringLiteral("选入"));

    explicit TabDialog(bool addNew) {
        auto* box = new QVBoxLayout(&dialog);
        box->addWidget(before);
        box->addWidget(g);
        box->addWidget(after);
        xa->ReDim(2, 3);
        for (int c = 0; c < 3; ++c) g->AddColumn();
        g->Columns(1)->SetLocked(true);
        g->SetArray(xa);
        g->SetAllowAddNew(addNew);
        dialog.resize(500, 400);
        dialog.show();
        dialog.activateWindow();
    }
    QString Cell() const { return QStringLiteral("%1,%2").arg(g->Row()).arg(g->Col()); }
    // A click on a cell, which gives the grid the focus as a click of the user does.
    void ClickCell(int row, int col) {
        testsupport::ClickCell(*g, row, col);
        g->setFocus(Qt::MouseFocusReason);
    }
    // A key as the user presses it, on the widget that has the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    bool GridHasFocus() const { return g->isAncestorOf(QApplication::focusWidget()); }
};

// Tab goes from cell to cell inside the grid, over a row's end and into the
// new-row line where rows are added, and from the grid's very last cell on to
// the next control of the window, writing what was typed there; Shift+Tab from
// the first row's first cell goes to the control before the grid. A write the
// grid's checks refuse keeps the focus on its cell.
TEST(KeyGridInDialog, TabLeavesTheGridAtItsEnds) {
    struct Case {
        const char* name;
        bool addNew;
        std::vector<const char*> cellsAfterTabs;  // from cell 1,0 typed "x": each Tab inside the grid
    } cases[] = {
        {"rows only", false, {"1,2"}},
        {"rows added on the new-row line", true, {"1,2", "2,0", "2,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabDialog d(c.addNew);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        d.ClickCell(0, 0);
        ASSERT_TRUE(d.GridHasFocus());
        d.Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.before);
        EXPECT_EQ(d.Cell(), QStringLiteral("0,0"));
        // Back into the grid by Tab, on the cell it had.
        d.Press(Qt::Key_Tab);
        EXPECT_TRUE(d.GridHasFocus());

        d.ClickCell(1, 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        for (const char* cell : c.cellsAfterTabs) {
            d.Press(Qt::Key_Tab);
            EXPECT_EQ(d.Cell(), QString::fromLatin1(cell));
            EXPECT_TRUE(d.GridHasFocus()) << cell;
        }
        QTest::keyClicks(QApplication::focusWidget(), c.addNew ? QString() : QStringLiteral("y"));
        d.Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.after);
        EXPECT_EQ(d.xa->Text(1, 0), QStringLiteral("x"));
        EXPECT_EQ(d.xa->Text(1, 2), c.addNew ? QString() : QStringLiteral("y"));
        EXPECT_EQ(d.g->RowCount(), 2);  // the new-row line passed over adds nothing

        // Refused: the typed cell stays current and the grid keeps the focus.
        d.ClickCell(1, 2);
        if (c.addNew) {  // a row being added, on its last cell
            d.g->on.BeforeInsert = [](bool& cancel) { cancel = true; };
            d.Press(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("w"));
            d.Press(Qt::Key_Tab);
            ASSERT_EQ(d.Cell(), QStringLiteral("2,2"));
        } else {
            d.g->on.BeforeUpdate = [](bool& cancel) { cancel = true; };
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
        d.Press(Qt::Key_Tab);
        EXPECT_TRUE(d.GridHasFocus());
        EXPECT_EQ(d.Cell(), c.addNew ? QStringLiteral("2,2") : QStringLiteral("1,2"));
        EXPECT_TRUE(d.g->DataChanged());
    }
}

// Five rows with record selectors: Shift+Down and Shift+Up select the rows
// from where the selection started to the current one; Ctrl+C copies the
// selected rows, or the current row when none is selected. Without record
// selectors Shift+Down only moves.
TEST_F(SelectGrid, ShiftArrowsSelectRowsAndCtrlCCopiesThemOrTheCurrentRow) {
    g.AddColumn();
    xa->ReDim(5, 2);
    for (int r = 0; r < 5; ++r) {
        xa->SetValue(r, 0, Variant(QStringLiteral("r%1").arg(r)));
        xa->SetValue(r, 1, Variant(QStringLiteral("v%1").arg(r)));
    }
    g.Refresh();
    grid::GridView* view = testsupport::ViewOf(g);
    QStringList keyDowns;
    g.on.KeyDown = [&](int& code, int shift) { keyDowns << QStringLiteral("%1,%2").arg(code).arg(shift); };
    testsupport::ClickCell(g, 1, 0);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r2", "r3"}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(Highlighted(2));
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r2"}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(keyDowns, (QStringList{"40,1", "40,1", "38,1"}));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("r1\tv1\nr2\tv2"));
    // A click on a cell leaves no row selected: Ctrl+C takes the current row.
    testsupport::ClickCell(g, 4, 1);
    ASSERT_TRUE(Selected().isEmpty());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("r4\tv4"));
    // A current row outside the selection starts a new one.
    testsupport::ClickRecordSelector(g, 0);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QStringList{"r1", "r2"}));

    g.Splits(0).SetRecordSelectors(false);
    testsupport::ClickCell(g, 0, 0);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(Selected().isEmpty());
}

// A caption of two lines is shown whole: the heading is as high as its lines,
// whatever the grid's HeadLines say. A boolean value shows as a tick box,
// never as the text "True" or "False".
TEST_F(ViewGrid, TwoLineCaptionsShowWholeAndBooleansAsTicks) {
    g.Columns(1)->SetCaption(QStringLiteral("定额\r\n单价"));
    xa->SetValue(0, 1, Variant(true));
    xa->SetValue(1, 1, Variant(false));
    g.Refresh();
    QCoreApplication::processEvents();
    const int lines = view->fontMetrics().lineSpacing() * 2;
    EXPECT_GE(view->horizontalHeader()->height(), lines);
    // A caption without a break that its column's width wraps shows whole too.
    g.Columns(1)->SetCaption(QStringLiteral("单位毛重(吨)"));
    g.Columns(1)->SetWidth(1000);
    g.Refresh();
    QCoreApplication::processEvents();
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    ASSERT_GT(header.horizontalAdvance(QStringLiteral("单位毛重(吨)")), view->columnWidth(1) - 8);
    EXPECT_GE(view->horizontalHeader()->height(), header.lineSpacing() * 2);
    const QModelIndex ticked = g.Model()->index(0, 1);
    EXPECT_EQ(g.Model()->data(ticked, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(g.Model()->data(ticked, Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(g.Model()->data(g.Model()->index(1, 1), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_NE(g.CellText(0, 1), QStringLiteral("True"));
}

}  // namespace
