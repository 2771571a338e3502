#pragma once

#include <QString>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"
#include "platform/vb/Screen.h"

// The storage-grid formatter of the 08-style bid analysis sheet 4-3 of one item: lays out the report
// window's storage grid (head lines, splits, columns) and fills its cells
// from xaReport (rows by columns from 0, display texts). Its layout is built
// with the table's screen form; until then it leaves the grid as it is.
class clsBD04_3 {
public:
    // strWBS: the item whose sheet is laid out.
    void FormatGrid(basPublic::StorageGrid& grid, const QString& strWBS, const vb::FontSpec& font);

    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();
};
