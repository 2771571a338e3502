#pragma once

#include <vector>

#include "platform/Errors.h"
#include "platform/Variant.h"

// The array storage behind a grid in storage mode: rows by columns of values,
// rows and columns counted from 0. A file's property sheet is one; the property
// window's grid shows the same object, so an edit in the grid is the file's data
// at once. A cell outside the array raises error 9.
class VariantArray {
public:
    // Makes the array rows x cols, every cell Empty (the old cells are dropped).
    void ReDim(int rows, int cols) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        cells_.assign(static_cast<size_t>(rows_) * cols_, platform::Variant());
    }
    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }

    const platform::Variant& Value(int row, int col) const { return cells_[Index(row, col)]; }
    void SetValue(int row, int col, const platform::Variant& value) { cells_[Index(row, col)] = value; }
    // The cell's text form (CStr of the value).
    QString Text(int row, int col) const { return Value(row, col).ToString(); }

private:
    size_t Index(int row, int col) const {
        if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw platform::Error(9, QStringLiteral("下标越界"));
        return static_cast<size_t>(row) * cols_ + col;
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<platform::Variant> cells_;
};
