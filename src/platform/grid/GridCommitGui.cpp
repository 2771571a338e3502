#include "platform/grid/GridCommitGui.h"
#include "platform/grid/GridDeleteKey.h"
#include "platform/grid/GridEscapeKey.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"

namespace basPublic {

bool DataGridAccess::DataChanged() const { return grid_.DataChanged(); }

// A write the database refuses raises its error; a write that the window's own
// update event cancels leaves the edit pending, which Grid_Update sees.
void DataGridAccess::Update() { grid_.Update(); }

QByteArray DataGridAccess::Bookmark() const { return grid_.GetBookmark(); }

int DataGridAccess::SelCount() const { return grid_.GetSelBookmarks().Count(); }

QByteArray DataGridAccess::SelItem(int index) const { return grid_.GetSelBookmarks().Item(index); }

void DataGridAccess::SelAdd(const QByteArray& bookmark) { grid_.GetSelBookmarks().Add(bookmark); }

void DataGridAccess::SelRemove(int index) { grid_.GetSelBookmarks().Remove(index); }

int DataGridAccess::SplitCount() const { return grid_.SplitCount(); }

double DataGridAccess::ColumnWidth(int split, int column) const { return grid_.Splits(split).Column(column).width; }

// Rows deleted through the recordset leave the grid when its data control reads
// the recordset again; a grid in storage mode only shows its array again.
void DataGridAccess::Refresh() {
    if (grid::DataControl* data = grid_.DataSource())
        data->Refresh();
    else
        grid_.Refresh();
}

bool Grid_Update(grid::DataGrid& grid) {
    DataGridAccess access(grid);
    return Grid_Update(static_cast<GridAccess&>(access));
}

std::int16_t Grid_Delete(dao::Recordset* rs, grid::DataGrid& grid, const QString& what) {
    DataGridAccess access(grid);
    return Grid_Delete(rs, static_cast<GridAccess&>(access), what);
}

bool Grid_ColWidthCheck(grid::DataGrid& grid, int column) {
    DataGridAccess access(grid);
    return Grid_ColWidthCheck(static_cast<const GridAccess&>(access), column);
}

void Grid_DeleteKey(grid::DataGrid& grid, std::function<void()> deleteRows) {
    grid.on.KeyDown = [&grid, previous = std::move(grid.on.KeyDown), deleteRows = std::move(deleteRows)](
                          int& keyCode, int shift) {
        if (keyCode == grid::vbKeyDelete && shift == 0 && !grid.EditActive()) {
            keyCode = 0;
            deleteRows();
            return;
        }
        if (previous) previous(keyCode, shift);
    };
}

void Grid_EscapeKey(grid::DataGrid& grid, std::function<void()> leave, EscapeRow row) {
    grid.on.KeyDown = [&grid, previous = std::move(grid.on.KeyDown), leave = std::move(leave), row](int& keyCode,
                                                                                                    int shift) {
        // The new-row line of a grid with rows is left by moving up: a row
        // may be starting there.
        const bool startingRow = grid.IsAddNewRow() && grid.RowCount() > 0;
        const bool rowToUndo = row == EscapeRow::Undone && grid.DataChanged();
        if (keyCode == grid::vbKeyEscape && shift == 0 && !grid.EditActive() && !rowToUndo && !startingRow) {
            keyCode = 0;
            leave();
            return;
        }
        if (previous) previous(keyCode, shift);
    };
}

}  // namespace basPublic
