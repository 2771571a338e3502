#pragma once

#include <initializer_list>

namespace grid {

class DataGrid;

// Adds at the end of the grid a hidden column bound to each field, captioned
// with the field's name: the keys a new row takes (set when the row starts)
// without showing them.
//
//   grid::AddHiddenColumns(*tdbgValue_FLDE, {"FID", "XM_ID"});
void AddHiddenColumns(DataGrid& grid, std::initializer_list<const char*> fields);

}  // namespace grid
