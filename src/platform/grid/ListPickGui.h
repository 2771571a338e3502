#pragma once

#include <QString>
#include <span>

#include "platform/grid/GridColumn.h"

class QPushButton;
class QWidget;

// The face of a dialog that picks one row of a list: a tab strip over a
// read-only grid bound to its data control, and the OK and "放弃" buttons at
// its bottom right. The version-5 import (import_gui/frmFileInput_TARVO5) and
// the shared files (project_gui/frmFileShare) are made of it; each keeps its
// own controls' names, captions and handlers.
namespace grid {

class DataControl;
class DataGrid;
class TabStrip;

// A read-only grid of the columns (no row added, deleted or edited) and the
// data control it will be bound to, children of parent named dataName and
// gridName; a column's width is checked as the user drags it
// (basPublic::Grid_ColWidthCheck).
struct ListPick {
    DataControl* data = nullptr;
    DataGrid* grid = nullptr;
};
ListPick ListPick_Make(QWidget& parent, const QString& dataName, const QString& gridName,
                       std::span<const ColumnDesc> columns);

// The buttons okCaption ("btnOK") and "放弃" ("btnCancel"), children of the
// dialog, and its layout from the top: the tab strip, the grid taking the
// height, extra when there is one (a group of options), the buttons at the
// right. The grid has the keys whenever the dialog shows: the arrows move
// through the list, Enter presses OK (while it is enabled) and Escape
// "放弃" (the grid's KeyDown).
struct ListPickButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
ListPickButtons ListPick_Layout(QWidget& dialog, TabStrip& tabs, DataGrid& grid, QWidget* extra,
                                const QString& okCaption);

}  // namespace grid
