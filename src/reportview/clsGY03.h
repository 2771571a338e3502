#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

// The storage-grid formatter of the construction and installation cost table
// 03 of the open cost file (keys GY03, KX09, JY07): twenty columns that break
// each item's amount down into the fee chain, the file's fee rates in the heads
// of the last three ("税金" over "税率：3.41%"), one row per item of GYBB03 (or
// with its quota and quantity-times-price rows), an empty row, and the total
// row "合计" of GYBB03_Sum with the cost per kilometre or metre. In a proposal
// estimate columns 13, 16, 17 and 18 are hidden: 16 columns show.
class clsGY03 {
public:
    // The head, the splits and the twenty columns with the rates of the open
    // file as they are now; remembers the file.
    void FormatHead(basPublic::StorageGrid& grid);
    // The rows of the remembered file: item rows only when chkDEShow is 0,
    // else each item row followed by its other rows. Leaves the columns alone.
    void FormatGrid(basPublic::StorageGrid& grid, int chkDEShow);

    // Rows by 20 columns from 0, display texts; rebuilt in place on every call.
    std::shared_ptr<VariantArray> xaReport = std::make_shared<VariantArray>();

private:
    void Head(basPublic::StorageGrid& grid);
    void Rows(basPublic::StorageGrid& grid, bool withQuotaRows);

    bool headDone_ = false;
    std::int32_t lngFID_ = 0;
    std::int16_t intPType_ = 0;
};
