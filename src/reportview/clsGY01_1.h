#pragma once

#include <QString>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

// The storage-grid formatter of the project summary 01-1 of the open file's
// kind: one row per GYBB01_1 row (by lngSort) and twelve empty rows under
// them; five fixed columns (项次, name, unit, quantity, total amount), one
// column per summed file in summary order headed by the file's name, and the
// tail columns 技术经济指标, 各项费用比例% and 备注. Three summed files give
// 5 + 3 + 3 = 11 columns. An empty summary shows "报表无数据!" and no columns.
class clsGY01_1 {
public:
    void FormatGrid(basPublic::StorageGrid& grid);

    // Rows by columns from 0, display texts; rebuilt in place on every call.
    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();

private:
    void Format(basPublic::StorageGrid& grid);
};
