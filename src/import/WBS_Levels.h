#pragma once

// Item codes from the four level numbers of a version-5 row (and of the text
// import's rows): 部 BNo, 项 XNo, 目 MNo, 节 JNo, 0 meaning the level is not used.

#include <QString>
#include <cstdint>

namespace ProjImport {

// The four level numbers of one row.
struct ItemLevels {
    std::int32_t BNo = 0, XNo = 0, MNo = 0, JNo = 0;
};

// The item code: the levels joined with basPublic::WBS_Make from BNo on, the
// first level that is 0 ending the code; intMe = the last level used, Class =
// the number of levels used (1 to 4).
//   1, 3, 20, 0 -> "1.3.20", intMe 20, Class 3
//   2, 0, 5, 0  -> "2" (a level after a 0 is ignored), intMe 2, Class 1
//   0, 3, 0, 0  -> "3" (WBS_Make drops the parent "0"), intMe 3, Class 2
QString WBS_XMJ(const ItemLevels& levels, std::int32_t& intMe, std::int16_t& Class);
// The code of the row's parent: "0" for a 部 row (XNo 0), BNo for a 项 row,
// BNo.XNo for a 目 row, BNo.XNo.MNo for a 节 row: the code of WBS_XMJ without
// its last level.
QString WBS_Parent(const ItemLevels& levels);

}  // namespace ProjImport
