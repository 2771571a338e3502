#pragma once

// What the storage-grid formatters of the report window need of a grid in
// storage mode (the report window's tdbgReport_ST): head lines, two splits,
// columns added to a split with captions, widths and alignment, and the cell
// array handed over. The grid widget's adapter is in
// platform/grid/StorageGridGui.h; tests use a fake.

#include <QString>
#include <memory>

#include "platform/VariantArray.h"

namespace basPublic {

enum class StorageAlign { General, Left, Center, Right };

class StorageGrid {
public:
    virtual ~StorageGrid() = default;
    // Caption lines of the head (2 for tables, 5 for sheets).
    virtual void SetHeadLines(int lines) = 0;
    virtual int SplitCount() const = 0;
    // Adds split 1 without record selectors that never takes the focus.
    virtual void AddSplit1() = 0;
    // Sizes split 0 by a number of columns that stay in view.
    virtual void SetSplit0Columns(int columns) = 0;
    virtual int ColumnCount() const = 0;
    // Removes every column, the last first.
    virtual void RemoveColumns() = 0;
    // Adds a column at index shown in split (the other split does not show
    // it): its caption lines joined by CR LF, width in twips, alignment, visibility.
    virtual void AddColumn(int index, int split, const QString& caption, int widthTwips, StorageAlign align,
                           bool visible) = 0;
    // Hands the cell array (rows by columns, display texts) to the grid and
    // shows it; the grid reads it again on every Refresh.
    virtual void SetArray(std::shared_ptr<VariantArray> cells) = 0;
    virtual std::shared_ptr<VariantArray> Array() const = 0;
    // Column changes (and the array handed over) between BeginColumns and the
    // matching EndColumns redraw the grid once, at the outermost EndColumns,
    // instead of at every change: twenty columns added reset the views once.
    // Pairs nest. A grid without views does nothing.
    virtual void BeginColumns() {}
    virtual void EndColumns() {}
};

// BeginColumns for the life of the object, EndColumns at its end (also when
// the batch ends by an error).
class StorageGridBatch {
public:
    explicit StorageGridBatch(StorageGrid& grid) : grid_(grid) { grid_.BeginColumns(); }
    ~StorageGridBatch() { grid_.EndColumns(); }
    StorageGridBatch(const StorageGridBatch&) = delete;
    StorageGridBatch& operator=(const StorageGridBatch&) = delete;

private:
    StorageGrid& grid_;
};

// Leaves the grid empty: no columns and an empty array bound. A formatter
// whose build fails calls it before it names the cause, so that no stale or
// half-built sheet stays on screen.
inline void StorageGrid_Clear(StorageGrid& grid) {
    const StorageGridBatch batch(grid);
    grid.RemoveColumns();
    grid.SetArray(std::make_shared<VariantArray>());
}

}  // namespace basPublic
