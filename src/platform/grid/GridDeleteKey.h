#pragma once

// The Delete key of a grid whose window deletes its rows itself (编辑 → 删除),
// one of basPublic's grid helpers (GridCommitGui.cpp).

#include <functional>

namespace grid {
class DataGrid;
}  // namespace grid

namespace basPublic {

// Delete with no cell in editing runs deleteRows (the window's deletion, which
// asks its question); every other key goes on to the KeyDown the window set
// before.
void Grid_DeleteKey(grid::DataGrid& grid, std::function<void()> deleteRows);

}  // namespace basPublic
