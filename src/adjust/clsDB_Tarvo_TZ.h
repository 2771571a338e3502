#pragma once

// The quota adjustment's statements over the system database: the reset and
// typed values of a quota line's adjusted consumption and its base price. Each
// is a function over the one gateway clsDB_Tarvo (database/clsDB_Tarvo.h),
// defined in clsDB_Tarvo_TZ.cpp.

#include <cstdint>
#include <memory>

class clsDB_Tarvo;
namespace dao {
class Recordset;
}  // namespace dao

namespace adjust {

// The consumption rows of a quota line ([Value], key DEID, RCJCode): DEValue
// the quota's consumption per unit, TZValue a typed consumption (Null: none),
// TZDEValue the adjusted consumption the computation works with.

// Every row of the line: TZDEValue = DEValue (a Null DEValue gives Null).
void TZDEValue_Set(clsDB_Tarvo& db, std::int32_t lngDEID);
// Rows of the line with a typed value: TZDEValue = TZValue (a typed 0 counts,
// Null does not).
void TZDEValue_SetFromTZValue(clsDB_Tarvo& db, std::int32_t lngDEID);
// Cleans and prices the line: deletes its rows whose three values are all 0
// (a Null in any keeps the row), rounds every TZDEValue to 3 decimals, and
// returns a snapshot (DEID, TZDE999) of at most one row: the base price of one
// unit of the line as text, the sum of TZDEValue x List_DEDJ.Value over its
// rows other than 999 that have a dictionary row, to whole yuan (FORMAT "0",
// halves away from zero): 1.2345 x 100 and 2 x 7.5 give "138". No row when
// no such row exists; an empty text when every base price is Null.
std::shared_ptr<dao::Recordset> TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngDEID);
// The adjusted consumption of resource intRCJCode of the line times sngXS,
// written into the statement as the Single's text (at most seven significant
// digits: 1.15f multiplies by 1.15). A line without that row is unchanged.
void TZDEValue_XSTZ(clsDB_Tarvo& db, std::int32_t lngDEID, std::int16_t intRCJCode, float sngXS);

}  // namespace adjust
