#pragma once

// What the windows of a unit-price file share: the selected file, the material
// row added with its tab strip, and the unit-price commands of the main window.

#include <QString>
#include <cstdint>

#include "unitprice/clsFile_DJ.h"

class CommandRegistry;
namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

namespace djgui {

// The selected unit-price file of the open project; nullptr when none.
clsFile_DJ* SelectedFile();

// Reads the control's rows again with the grid on the row of the same key
// value it stood on (the first row when that row is gone). A failing step is
// passed over.
void Requery_Keep(grid::DataControl& data, grid::DataGrid& grid, const QString& keyField);

// A window's own write of the selected file's rows (a cell edit its grid
// stored, rows it deleted) marked with the file's mark, so that the file's
// other windows follow the notice. `own` is raised while the notice is told:
// the window that wrote shows the rows as written and keeps its cell, row and
// editor, so its own handler passes it over.
//   tdbgList_DJ->on.AfterUpdate = [this] { djgui::Written(ownWrite_, clsFile_DJ::Change::Prices); };
void Written(bool& own, clsFile_DJ::Change change);

// A row of the system's resources (a name, unit or quota price) written by a
// window that does not show prices itself (the resource picker, the road-fee
// standards): the selected file's price list shows these rows and follows its
// prices' mark. With no unit-price file selected no window shows them.
void Resources_Written();

// The unit-price menu's commands (menu "单价文件(&D)"): mnuDJComput,
// mnuInitDJ, mnuDataNew_CLComput, mnuDataNew_DJ, mnuCLGYSelect, mnuSaveCLYF,
// mnuCLYFSave, mnuDJCheck.
void Commands_Register(CommandRegistry& commands);

}  // namespace djgui
