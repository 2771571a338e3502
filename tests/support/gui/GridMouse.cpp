/*
 * Drives a data grid through synthetic mouse and key events sent to the widgets that would receive
 * them from a user. The cell functions find the view of the split that shows the column, scroll
 * the cell into sight where needed, and click at a point computed from its rectangle. Typing sends
 * the first key to the view and the rest to the editor it opened; list entries are chosen by
 * making them current and pressing Enter. Most events are handled before the call returns, but
 * work the grid posts for later needs the event queue run, which several functions do themselves.
 */
#include "support/gui/GridMouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace testsupport {

namespace {

// sendEvent handles the event before returning, so it can live on the stack. buttons is the state
// after the event: the left button on a press, none on a release.
void Mouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void ShowGrid(grid::DataGrid& grid) {
    grid.window()->show();
    // Lets the show and layout events run, without which cell rectangles would not be final.
    QCoreApplication::processEvents();
}

// Takes the first split that shows the column; with column 3 shown only in split 1, that split's
// view. If none shows it, split 0 is used, and nullptr comes back when no view has the chosen
// index.
grid::GridView* ViewOf(grid::DataGrid& grid, int col) {
    int split = 0;
    for (int s = 0; s < grid.SplitCount(); ++s)
        if (grid.Splits(s).Shows(col)) {
            split = s;
            break;
        }
    for (grid::GridView* view : grid.findChildren<grid::GridView*>())
        if (view->SplitIndex() == split) return view;
    return nullptr;
}

void Click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers) {
    Mouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

// Follows Qt's order for a double click: press, release, double click in place of the second
// press, release.
void DoubleClick(QWidget* widget, const QPoint& at) {
    Click(widget, at);
    Mouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Mouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Scrolls first, since visualRect is in viewport coordinates and changes with scrolling. A cell
// starting at x = 100 is hit at x = 103.
static QPoint CellPoint(grid::GridView* view, grid::DataGrid& grid, int row, int col) {
    view->scrollTo(grid.Model()->index(row, col));
    const QRect cell = view->visualRect(grid.Model()->index(row, col));
    return QPoint(cell.left() + 3, cell.center().y());
}

void ClickCell(grid::DataGrid& grid, int row, int col, Qt::KeyboardModifiers modifiers) {
    grid::GridView* view = ViewOf(grid, col);
    if (!view) return;
    Click(view->viewport(), CellPoint(view, grid, row, col), modifiers);
}

void DoubleClickCell(grid::DataGrid& grid, int row, int col) {
    grid::GridView* view = ViewOf(grid, col);
    if (!view) return;
    DoubleClick(view->viewport(), CellPoint(view, grid, row, col));
}

void ClickRecordSelector(grid::DataGrid& grid, int row, Qt::KeyboardModifiers modifiers) {
    grid::GridView* view = ViewOf(grid, 0);
    if (!view) return;
    view->scrollTo(grid.Model()->index(row, 0));
    QHeaderView* header = view->verticalHeader();
    // The section position already counts the scrolling: a row at 40 with height 20 is clicked at
    // y = 50.
    const QPoint at(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
    Click(header->viewport(), at, modifiers);
}

// Does not scroll, so the current cell must already be in sight.
void ClickCellButton(grid::DataGrid& grid) {
    grid::GridView* view = ViewOf(grid, grid.Col());
    if (!view) return;
    const QRect cell = view->visualRect(grid.Model()->index(grid.Row(), grid.Col()));
    Click(view->viewport(), grid::GridDelegate::ButtonRect(cell).center());
}

// Qt's key codes equal the ASCII codes of printable characters, with letters in upper case: 'a'
// gives Key_A, 0x41. Others, such as '预', give Key_unknown and are carried by the event's text
// alone.
static Qt::Key KeyOf(QChar c) {
    const ushort u = c.toUpper().unicode();
    return u >= 0x20 && u < 0x7f ? static_cast<Qt::Key>(u) : Qt::Key_unknown;
}

void TypeIntoCurrentCell(grid::DataGrid& grid, const QString& text) {
    grid::GridView* view = ViewOf(grid, grid.Col());
    if (!view || text.isEmpty()) return;
    Key(view, KeyOf(text[0]), Qt::NoModifier, text.left(1));
    // Looked up only after the first key, because that key creates the editor. A visible line edit
    // is preferred to the focus widget, and the view itself is the last resort.
    QWidget* editor = view->viewport()->focusWidget();
    for (QLineEdit* line : view->viewport()->findChildren<QLineEdit*>())
        if (line->isVisible()) editor = line;
    if (!editor) editor = view;
    for (QChar c : text.mid(1)) Key(editor, KeyOf(c), Qt::NoModifier, QString(c));
    Key(editor, Qt::Key_Return);
    // Runs what the Enter left in the queue, so the caller sees the result.
    QCoreApplication::sendPostedEvents();
}

void TypeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // keyClick takes a char, so only printable ASCII can go that way.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QComboBox* OpenList(grid::DataGrid& grid) {
    // A list whose opening was posted would otherwise not be visible yet.
    QCoreApplication::sendPostedEvents();
    for (QComboBox* combo : grid.findChildren<QComboBox*>())
        if (combo->view() && combo->view()->isVisible()) return combo;
    return nullptr;
}

bool ChooseInOpenList(grid::DataGrid& grid, const QString& text) {
    QComboBox* combo = OpenList(grid);
    if (!combo) return false;
    const int index = combo->findText(text);
    if (index < 0) return false;
    QAbstractItemView* list = combo->view();
    // Uses the combo's model column, so that in a list of several columns the index is of the one
    // whose text findText compared.
    const QModelIndex item = list->model()->index(index, combo->modelColumn(), list->rootIndex());
    list->scrollTo(item);
    // The entry is made the list's current one (as the arrow keys or the mouse
    // over it do) and taken with Enter.
    list->setCurrentIndex(item);
    Key(list, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    return true;
}

bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* popup = QApplication::activePopupWidget();
    // An open pop-up comes before the focus widget, and within it the child with the focus comes
    // before the pop-up itself.
    QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    if (!target) return false;
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
    return true;
}

}  // namespace testsupport
