/*
 * Carries out a report formatter's column and array calls on a DataGrid that it refers to but does
 * not own. Open batches are kept as a stack of ColumnsUpdate objects, and destroying one ends it.
 * Begin and end calls should pair up around the column changes.
 */
#include "platform/grid/StorageGridGui.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridSplit.h"

namespace basPublic {

DataGridStorage::~DataGridStorage() {
    // A batch left open by an error ends here, so the views are reset at last.
    while (!batches_.empty()) batches_.pop_back();
}

void DataGridStorage::BeginColumns() { batches_.push_back(std::make_unique<grid::DataGrid::ColumnsUpdate>(grid_)); }

void DataGridStorage::EndColumns() {
    // Ends the batch begun last; a call with none open does nothing.
    if (!batches_.empty()) batches_.pop_back();
}

void DataGridStorage::SetHeadLines(int lines) { grid_.SetHeadLines(lines); }

int DataGridStorage::SplitCount() const { return grid_.SplitCount(); }

void DataGridStorage::AddSplit1() {
    grid::GridSplit& split = grid_.AddSplit(1);
    split.SetRecordSelectors(false);
    split.SetAllowFocus(false);
}

void DataGridStorage::SetSplit0Columns(int columns) {
    grid::GridSplit& split = grid_.Splits(0);
    split.SetSizeMode(grid::SizeMode::NumberOfColumns);
    split.SetSize(columns);
}

int DataGridStorage::ColumnCount() const { return grid_.ColumnCount(); }

void DataGridStorage::RemoveColumns() {
    // Ends on leaving the function, and may run inside a batch the caller has open.
    const grid::DataGrid::ColumnsUpdate batch(grid_);
    while (grid_.ColumnCount() > 0) grid_.RemoveColumn(grid_.ColumnCount() - 1);
}

void DataGridStorage::AddColumn(int index, int split, const QString& caption, int widthTwips, StorageAlign align,
                                bool visible) {
    grid::GridColumn& column = grid_.AddColumn(index);
    column.SetCaption(caption);
    column.SetWidth(widthTwips);
    // Converted by number, so both enums must give the same alignment the same value.
    column.SetAlignment(static_cast<grid::Alignment>(static_cast<int>(align)));
    // A negative index appends: with 3 columns before the call, the new one is 3.
    const int col = index < 0 ? grid_.ColumnCount() - 1 : index;
    for (int s = 0; s < grid_.SplitCount(); ++s) {
        // The column belongs only to the split asked for, but its visible flag is set alike in
        // each split.
        grid_.Splits(s).Column(col).member = s == split;
        grid_.Splits(s).Column(col).visible = visible;
    }
}

// The grid re-reads the array as it takes it (also the same array rebuilt in place).
void DataGridStorage::SetArray(std::shared_ptr<VariantArray> cells) { grid_.SetArray(std::move(cells)); }

std::shared_ptr<VariantArray> DataGridStorage::Array() const { return grid_.Array(); }

}  // namespace basPublic
