#pragma once

// What the resource quantity summaries 02 (clsGY02, one cost file) and 02-1
// (clsGY02_1, the files of a kind summed) share: one row per table row and
// twelve empty rows; the five fixed columns 序号, 代号, 规格名称, 单位 and
// 总数量 in split 0; then, in split 1, one column of quantities per crosstab
// field the table names and the columns of the table's own fields at the end.
//
//   Cells of a row (n columns): 0 the running number (1 for the first row, a
//   whole number), 1 RCJCode, 2 Name, 3 Unit, 4 SLValue "0" zero-empty; then
//   each quantity column its crosstab field "0" (empty without a crosstab row
//   of the code or without a field); then each tail column its field of the
//   row by its picture, zero-empty.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"
#include "reportview/StorageGridFormat.h"

namespace dao {
class Recordset;
}

namespace ResourceSummaryFormat {

// A column of quantities: its heading and the crosstab field it shows (-1:
// none, its cells stay empty).
struct Quantity {
    QString caption;
    int field = -1;
};

// A column of the table's own row at the end: heading, field and picture.
struct Tail {
    const char* caption;
    const char* field;
    const char* picture;
};

// The columns after the five fixed ones, chosen once the crosstab is read.
struct Columns {
    std::vector<Quantity> quantities;
    // The quantity columns keep their headings only when some row has a
    // crosstab row (02-1); otherwise they are headed always (02).
    bool headedWhenMatched = false;
    std::vector<Tail> tail;
};

// Fills the grid from the table's rows (by code) and its crosstab (keyed by
// RCJCode) into cells, rebuilt in place. A table without rows gives an empty
// array, no columns and no message.
void Fill(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& cells, dao::Recordset& rows,
          dao::Recordset& crosstab, const std::function<Columns(const StorageGridFormat::Lookup& cross)>& choose);

}  // namespace ResourceSummaryFormat
