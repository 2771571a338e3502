#pragma once

// What the windows of a unit-price file share: the selected file, the material
// row added with its tab strip, and the unit-price commands of the main window.

#include <QString>
#include <cstdint>

class clsFile_DJ;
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

// The unit-price menu's commands (menu "单价文件(&D)"): mnuDJComput,
// mnuInitDJ, mnuDataNew_CLComput, mnuDataNew_DJ, mnuCLGYSelect, mnuSaveCLYF,
// mnuCLYFSave, mnuDJCheck.
void Commands_Register(CommandRegistry& commands);

}  // namespace djgui
