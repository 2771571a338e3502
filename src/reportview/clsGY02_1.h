#pragma once

#include <QString>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

// The storage-grid formatter of the project resource summary 02-1 of the open
// file's kind: one row per GYBB02_1 row (by code Mod 1000) and twelve empty
// rows; five fixed columns (序号, 代号, 规格名称, 单位, 总数量) and one column
// per summed file in summary order headed by the file's name: three summed
// files give 8 columns. An empty summary gives no columns and no message.
class clsGY02_1 {
public:
    void FormatGrid(basPublic::StorageGrid& grid);

    // Rows by columns from 0, display texts (the running number a whole
    // number); rebuilt in place on every call.
    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();

private:
    void Format(basPublic::StorageGrid& grid);
};
