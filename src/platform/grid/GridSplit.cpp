/*
 * Holds one pane's settings and per-column state, indexed by the grid's own column numbers.
 * Caption, selector and size changes are stored first, then shown through the grid's SyncViews.
 * The grid itself adds and removes columns; a split only marks which are its members.
 */
#include "platform/grid/GridSplit.h"

#include "platform/Errors.h"
#include "platform/grid/DataGrid.h"

namespace grid {

void GridSplit::SetCaption(const QString& c) {
    caption_ = c;
    grid_->SyncViews();
}

void GridSplit::SetRecordSelectors(bool on) {
    recordSelectors_ = on;
    grid_->SyncViews();
}

void GridSplit::SetSizeMode(SizeMode m) {
    sizeMode_ = m;
    grid_->SyncViews();
}

void GridSplit::SetSize(int size) {
    size_ = size;
    grid_->SyncViews();
}

void GridSplit::SelectColumns(int first, int last) {
    // A refused or reversed range, such as 3 to 1, also drops the earlier selection.
    if (!allowColSelect_ || first < 0 || last < first) {
        ClearSelCols();
        return;
    }
    selStart_ = first;
    selEnd_ = last;
}

GridSplit::ColumnState& GridSplit::Column(int index) {
    if (index < 0 || index >= ColumnCount()) throw platform::Error(9, QStringLiteral("下标越界"));
    return columns_[static_cast<size_t>(index)];
}

const GridSplit::ColumnState& GridSplit::Column(int index) const {
    if (index < 0 || index >= ColumnCount()) throw platform::Error(9, QStringLiteral("下标越界"));
    return columns_[static_cast<size_t>(index)];
}

void GridSplit::AddColumn(int index) {
    // The split stores no index of its own, so it finds its place by address.
    int self = 0;
    while (self < grid_->SplitCount() && &grid_->Splits(self) != this) ++self;
    grid_->AddColumn(index);
    // Where the column landed: with 4 columns after the insert, -1 or 9 gives 3, and 2 stays 2.
    const int at = index < 0 || index >= grid_->ColumnCount() ? grid_->ColumnCount() - 1 : index;
    for (int s = 0; s < grid_->SplitCount(); ++s) grid_->Splits(s).Column(at).member = (s == self);
    grid_->SyncViews();
}

void GridSplit::RemoveColumn(int index) {
    if (index < 0) {
        // The last column that belongs to this split.
        for (int c = ColumnCount() - 1; c >= 0; --c)
            if (columns_[static_cast<size_t>(c)].member) {
                index = c;
                break;
            }
    }
    // Still negative when no column belongs to this split, and then nothing is removed.
    if (index >= 0) grid_->RemoveColumn(index);
}

}  // namespace grid
