#pragma once

// The Escape key of a grid in a dialog, one of basPublic's grid helpers
// (GridCommitGui.cpp).

#include <functional>

namespace grid {
class DataGrid;
}  // namespace grid

namespace basPublic {

// Escape on a row of the grid (not the new-row line, where a row may be
// starting) with no cell in editing and nothing typed left to undo runs leave
// (the dialog's own way out, as its button or close box); an Escape that has
// typing to drop, and every other key, go on to the KeyDown the window set
// before and to the grid.
void Grid_EscapeKey(grid::DataGrid& grid, std::function<void()> leave);

}  // namespace basPublic
