#pragma once

// The Escape key of a grid in a dialog, one of basPublic's grid helpers
// (GridCommitGui.cpp).

#include <functional>

namespace grid {
class DataGrid;
}  // namespace grid

namespace basPublic {

// What Escape at rest leaves to the way out: the changes of the row a cell
// was confirmed in (Enter) are undone by Escape first (Undone), or the way
// out writes them (Kept: a window whose way out saves what was typed).
enum class EscapeRow { Undone, Kept };

// Escape with no cell in editing and nothing typed left to undo runs leave
// (the dialog's own way out, as its button or close box), but on the new-row
// line of a grid that has rows, where a row may be starting (an empty grid is
// left from it); an Escape that has typing to drop, and every other key, go
// on to the KeyDown the window set before and to the grid.
void Grid_EscapeKey(grid::DataGrid& grid, std::function<void()> leave, EscapeRow row = EscapeRow::Undone);

}  // namespace basPublic
