#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QComboBox;
class QWidget;

namespace grid {
class DataGrid;
class GridView;
}  // namespace grid

// The mouse and the keyboard on a data grid as a user works it: each call
// sends the events to the widgets the user would touch (a cell of the view,
// the cell button, the record selector, an entry of the open list), so the
// grid's own handling of them runs, not its driving members. The grid must be
// shown (its window need not be).
namespace testsupport {

// Shows the grid's window (offscreen) with its layout done, so that its rows
// and record selectors are where a user would click them.
void ShowGrid(grid::DataGrid& grid);

// The view of the first split that shows the column.
grid::GridView* ViewOf(grid::DataGrid& grid, int col = 0);

// A press and release of the left button at a point of a widget.
void Click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClick(QWidget* widget, const QPoint& at);
// A key press (and its release) on a widget; text is what the key types.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

// A click on the left part of a cell (not on its button).
void ClickCell(grid::DataGrid& grid, int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickCell(grid::DataGrid& grid, int row, int col);
// A click on the row's record selector (the box left of the row).
void ClickRecordSelector(grid::DataGrid& grid, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click on the button drawn in the current cell.
void ClickCellButton(grid::DataGrid& grid);

// Types text into the current cell from the keyboard and presses Enter: the
// first key opens the cell's editor, the others go to the editor.
void TypeIntoCurrentCell(grid::DataGrid& grid, const QString& text);

// Types the text into a widget key by key with Qt Test (a character outside
// ASCII comes as a key event carrying its text, as an input method gives it).
void TypeKeys(QWidget* widget, const QString& text);

// Presses the key where the keyboard sends it: the open pop-up list, else the
// widget with the focus; false when neither is there.
bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The drop-down list the grid shows open (its entries on screen), nullptr when none.
QComboBox* OpenList(grid::DataGrid& grid);
// Clicks the entry of the open list shown with this text; false when no list
// is open or it has no such entry.
bool ChooseInOpenList(grid::DataGrid& grid, const QString& text);

}  // namespace testsupport
