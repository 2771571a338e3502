#pragma once

#include <cstdint>

class clsFile_DJ;
class clsFile_XX;
namespace dao {
class Recordset;
}

// "选入" of the quota library: a quota of the open library chosen for the
// current item of a cost file or for the current material of a unit-price
// file. Each is one transaction on the system database (a savepoint inside
// the caller's): an error rolls the row and what the library filled in back,
// reads the rows again and reaches the caller. A line raises no notice: it
// shows through the item's lines the sub-item pane and the library's selected
// quotas share, which stand on the new row afterwards (the mark check counts
// it as shown). A material's quota marks the unit-price file's prices, and at
// the commit the panes that follow them read the material's legs and sources
// with their quotas again.
namespace quota {

// A new line of the cost file's current item (rsSubList: FID, WBS, DECount
// intDECount, DECode lngDECode), completed by clsFile_XX::SubList_AfterInsert
// from the library selected in the project.
void Line_Add(clsFile_XX& file, std::int32_t lngDECode, std::int16_t intDECount);

// A new quota row of the unit-price file's current material in rsQuotas (its
// freight or source-price quotas: FID, Code intCLCode, Where strWhere,
// DECode), completed by clsFile_DJ::SubList_AfterInsert.
void MaterialQuota_Add(clsFile_DJ& file, dao::Recordset& rsQuotas, std::int32_t lngDECode);

}  // namespace quota
