#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/Kinds.h"

namespace dao {
class Recordset;
}
class clsFile_DE;

// The numbering rules of a quota library's chapters, sections and quotas, as
// the chapter tree applies them, kept apart from the window so that they are
// tested (and measured) without one.
//
// Code bands by library kind:
//   kind 1 budget:          section = chapter × 1000 + serial (serial 1..999),
//                           quotas section × 1000 + 1 ...  (2003 → 2003001)
//   kind 3 estimate:        section = chapter × 100 + serial (1..99),
//                           quotas section × 1000 + 1 ...  (401 → 401001)
//   kind 5 sub-item index:  section = chapter × 100 + serial (1..99),
//                           quotas section × 100 + 1 ...   (401 → 40101)
//   kind 7 composite index: no sections; quotas chapter × 1000 + 1 ...
namespace quota {

// One node of the chapter tree, in the order the section list holds its rows
// (Code order, so a parent comes before its children).
struct ChapterNode {
    QString key;        // the row's bookmark as text
    QString parentKey;  // empty: under the root (a chapter, or a row whose Parent names no row)
    QString text;       // SerialNo & "." & Name
    std::int32_t code = 0;
};

// The nodes of every row of the section list, read once from its first row to
// its last; the list's current row is not kept.
std::vector<ChapterNode> ChapterTree_Nodes(dao::Recordset& rsList);

// The name a label edit stores: the text after its first "." ("3.路面" gives
// "路面", "3.2 桥" gives "2 桥"), the whole text when it holds none.
QString ChapterName_FromLabel(const QString& label);

// The code of a new section of a chapter, by the library kind's
// newSectionFactor and newSectionLastSerial: budget chapter × 1000 + serial,
// estimate and sub-item index chapter × 100 + serial; 0 for the composite
// index (no sections) and when the serial passes the chapter's band (999 in
// the budget, 99 in the estimate and sub-item index).
std::int32_t Section_Code(FType type, std::int32_t lngChapter, std::int32_t intSerial);

// Whether a new quota of the node with this code is counted in the node's
// last sibling instead: above the kind's lastSectionCode, budget 10000,
// estimate and sub-item index 1000 (nodes below the sections); never in the
// composite index.
bool DECode_UsesLastSibling(FType type, std::int32_t lngCode);

// Reserves the code of a new quota on the current row of the section list:
// First + Count, passed over while the library holds that code; then Count :=
// the larger of Count + 1 and 1 + the number of the library's quotas from
// First up to the new code, stored at once. Section 2003 (First 2003001,
// Count 1, quotas 2003001 and 2003002) gives 2003003 and Count 3. A code that
// leaves the node's band (its quotient by 1000, by 100 in kind 5, differs from
// First's) is refused with "本节的定额编号已用完，不能再增加定额！": 0, nothing
// stored.
std::int32_t DECode_Reserve(clsFile_DE& library, dao::Recordset& rsList);

}  // namespace quota
