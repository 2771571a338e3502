#pragma once

#include <QString>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

// The storage-grid formatter of the resource quantity summary 02 of the open
// cost file: one row per GYBB02 row (by code Mod 1000) and twelve empty rows;
// five fixed columns (序号, 代号, 规格名称, 单位, 总数量), one column per item
// of depth 2 in the crosstab's (text) order headed by the item's name ("10_1"
// before "2_1"), and the tail columns 辅助生产, 其他, 场外运输损耗% and
// 场外运输损耗数量. A file without table 02 rows gives no columns, no message.
class clsGY02 {
public:
    void FormatGrid(basPublic::StorageGrid& grid);

    // Rows by columns from 0, display texts (the running number a whole
    // number); rebuilt in place on every call.
    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();

private:
    void Format(basPublic::StorageGrid& grid);
};
