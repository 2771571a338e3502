#pragma once

// What the two panes of a fee-rate file (frmList_FL, frmSubList_FL) share.

#include <QMetaObject>

class QWidget;
class clsFile_FL;

namespace platform {
class Error;
}

namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

namespace feerate {

// The selected fee-rate file of the open project; nullptr when none.
clsFile_FL* SelectedFile();
// Window activated: follows the selected file's RatesChanged through notice
// (the grid shows its rows again while it is bound to that file's rsList) and
// binds the data control and its grid to the selected file's
// rsList when they show another recordset (another file, or a list that
// List_Load reopened); otherwise shows the rows again as the list holds them
// (rates written by the lookup). Nothing without a selected file.
void Pane_Activate(grid::DataControl& data, grid::DataGrid& grid, QMetaObject::Connection& notice);
// The grid fills the window.
void Pane_Resize(QWidget& window, grid::DataGrid& grid);
// The events both grids handle alike: a new row carries the selected file's
// number; a column is not made narrower than 300 twips.
void Pane_Wire(grid::DataGrid& grid);
// A pane wrote the selected file's rates (a cell typed, the row's sums formed,
// its name after its category, rows multiplied or deleted): the file's mark,
// whose notice both panes follow, raised at once (no transaction is open).
void Rates_Told();
// Grid_Delete on the grid and its recordset, then the file's mark: both panes
// show the rows left.
void Pane_Delete(grid::DataControl& data, grid::DataGrid& grid);

}  // namespace feerate
