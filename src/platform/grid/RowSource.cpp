/*
 * Reads and writes a shared VariantArray by row and column index. Adding or deleting a row goes
 * through Resize, which refills the same array object, so everyone holding it sees the change.
 */
#include "platform/grid/RowSource.h"

#include "platform/Errors.h"

namespace grid {

int ArraySource::RowOf(const Bookmark& bookmark) {
    // With 3 rows, "2" gives 2, while "7" or "abc" gives -1.
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    return ok && row >= 0 && row < RowCount() ? row : -1;
}

platform::Variant ArraySource::Value(int row, const QString&, int column) {
    if (!array_ || row < 0 || row >= array_->RowCount() || column < 0 || column >= array_->ColCount()) return {};
    return array_->Value(row, column);
}

void ArraySource::WriteRow(int row, const std::vector<CellChange>& changes) {
    if (!array_) throw platform::Error(91, QStringLiteral("对象变量未设置"));
    for (const CellChange& c : changes)
        if (c.column >= 0 && c.column < array_->ColCount()) array_->SetValue(row, c.column, c.value);
}

int ArraySource::InsertRow(const std::vector<CellChange>& changes) {
    if (!array_) throw platform::Error(91, QStringLiteral("对象变量未设置"));
    const int row = array_->RowCount();
    // A skip of -1 matches no row, so all are kept.
    Resize(row + 1, -1);
    WriteRow(row, changes);
    return row;
}

void ArraySource::DeleteRow(int row) {
    if (!array_ || row < 0 || row >= array_->RowCount()) throw platform::Error(9, QStringLiteral("下标越界"));
    Resize(array_->RowCount() - 1, row);
}

// Rebuilds the same array object one row longer, or without the row `skip`.
void ArraySource::Resize(int rows, int skip) {
    const int cols = array_->ColCount();
    // Cells are saved row by row before ReDim. Deleting row 1 of a 3x2 array saves four values;
    // the last two, from row 2, land in row 1.
    std::vector<platform::Variant> keep;
    const int oldRows = array_->RowCount();
    for (int r = 0; r < oldRows; ++r)
        if (r != skip)
            for (int c = 0; c < cols; ++c) keep.push_back(array_->Value(r, c));
    array_->ReDim(rows, cols);
    size_t i = 0;
    for (int r = 0; r < rows && i < keep.size(); ++r)
        for (int c = 0; c < cols; ++c) array_->SetValue(r, c, keep[i++]);
}

}  // namespace grid
