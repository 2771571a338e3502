#pragma once

#include <QString>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

// The storage-grid formatter of the resource quantity summary 02: lays out the report
// window's storage grid (head lines, splits, columns) and fills its cells
// from xaReport (rows by columns from 0, display texts). Its layout is built
// with the table's screen form; until then it leaves the grid as it is.
class clsGY02 {
public:
    void FormatGrid(basPublic::StorageGrid& grid);

    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();
};
