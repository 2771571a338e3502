#pragma once

// The cost computation's statements over the system database: the item
// resource lists and their roll-up to the chapters, table 02 and its losses,
// the machine shifts split into crew labour and fuel, the unit prices and
// amounts of the consumption rows, the fee chain of the quota lines, table 03,
// the totals and tables 04-1 and 07. Each is a function over the one gateway
// clsDB_Tarvo (database/clsDB_Tarvo.h), named as the step it is; the
// definitions stand in clsDB_Tarvo_Comput.cpp, clsDB_Tarvo_Fee.cpp and
// clsDB_Tarvo_GYBB03.cpp.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Errors.h"

class clsDB_Tarvo;
enum class FType : std::int16_t;  // database/Kinds.h
struct TZDE_Batch;                // adjust/TZDE_Batch.h
namespace dao {
class Recordset;
}  // namespace dao

namespace compute {

// strWBS empty means every item of the file. Codes are resource codes; their
// class is the code Mod 1000: below 10 labour, 10 to 391 materials, 392 and
// above machines, 999 the base-price row. Item codes are bound, never pasted.

// --- resource lists and roll-up ---
// [Value].SLValue = TZDEValue x SubList.Value to 3 decimals: a consumption of
// 1.2345 in a line of quantity 2.5 gives 3.086.
void Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// Rebuilds the item resource lists RCJList_08 (FID, WBS, RCJCode, SLValue):
// the sum of the item's consumption rows with TZDEValue <> 0; in bid sections
// (type above 11) an item of quantity SLValue1 0 gets its rows at 0.
void RCJList_08_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strWBS);
// The same for the whole file from the rows of an adjustment run just
// written (TZDE_Batch::Flush with quantities, covering every row of the
// file): the same rows and sums without reading the table back. False,
// with nothing done, when the run cannot give them (a bid section, a line
// without an item code, rows of the file outside the run).
// The rows such a run wrote, for the roll-up that follows: the item codes
// (UTF-8) and the rows, each item's together and by code.
struct RCJList_08_Rows {
    struct Row {
        std::int32_t item, code;
        std::optional<double> sl;
    };
    std::vector<QByteArray> items;
    std::vector<Row> rows;
};
bool RCJList_08_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const TZDE_Batch& batch,
                       RCJList_08_Rows* written = nullptr);
// Dynaset of one item's resource list with List_DEDJ.Name and Unit, by code
// Mod 1000 then by code (1 before 1001); exact count. An empty code: no rows.
std::shared_ptr<dao::Recordset> RCJList_08_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// Rolls the item resource lists up to the chapters (items of Class 2) into
// RCJList_02: level by level from the deepest, a parent's quantity of a code
// replaced by its children's sum. An item whose parent is not in the list
// shows "No WBS=" & the parent and ends the roll-up with no chapter rows.
// With rows, the file's item resource lists are those rows (just written
// by RCJList_08_Insert) instead of the table's.
void RCJList_02_Insert(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const RCJList_08_Rows* rows = nullptr);
// Table 02 of the file: one GYBB02 row per code, SLValue the chapters' sum.
void GY02_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// GYBB02.SLValue += SLValue_QT + SLValue_FZ.
void GY02_Sum(clsDB_Tarvo& db, std::int32_t lngFID);

// --- machine shifts split into crew labour (3) and fuel (263 to 269) ---
// Per chapter, from DEJX: each per-shift quantity x the chapter's shifts is
// added to the chapter's row of that code (made when missing).
void RCJList_02_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID);
// Per quota line, from GYBB11 of the unit-price file: rebuilds Value_JXCL and
// SubList.BBValue_JX, SJValue_JX, RGValue_JX, CLValue_JX of the whole file;
// a failing statement is skipped.
void Value_JXCL_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);

// --- auxiliary production of the unit-price file (CL_GYBB02) ---
// Snapshots (RCJCode, SLValue_FZ): first level from GYBB02.SLValue, second
// level from GYBB02.SLValue_FZ of the self-produced materials.
std::shared_ptr<dao::Recordset> SLValue_FZ_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);
std::shared_ptr<dao::Recordset> SLValue_FZ2_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);
// Crew labour and fuel of the machines of auxiliary production (DEJX x
// SLValue_FZ) added to SLValue_FZ of codes 3 and 263 to 269.
void GY02_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID);

// --- extra labour days and losses ---
// Snapshot (SLValue_ZG) of at most one row: the labour days (code 1) of the
// file's lines whose fee class has a night-work rate Value13 <> 0.
std::shared_ptr<dao::Recordset> SLValue_ZG_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_FL);
// Loss rates of table 02: DECL.SHRate, overridden by GYBB09 of the unit-price
// file with SHRate + ZXRate x (ZXCount - 1); then for rows with a rate
// SLValue_SH = SLValue x rate % and SLValue raised by it, both to 3 decimals
// (10.0004 at 1 % gives 0.1 and 10.1). Rows without a rate stay as they are.
void GY02_SHComput(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);

// --- unit prices and amounts ---
// RCJList_08.DJValue from the prices List_DJ of unit-price file lngFID_DJ.
void RCJList_08_SetDJ(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ, const QString& strWBS);
// RCJList_08.DJValue from the individual prices TZDJ of the items.
void RCJList_08_SetTZDJ(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// The number of distinct codes without a usable price that the lines stand
// on: a code of the resource lists at price 0 (not for 394) or Null, base
// price 0 (not for 394) or Null, or with no dictionary row at all; and the
// crew and fuel inside the shift price of a machine of the lists whose price
// in unit-price file lngFID_DJ or base price is 0, Null or missing.
std::int16_t RCJList_08_NullCount(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ, const QString& strWBS);
// RCJList_08.JEValue = DJValue x SLValue, unrounded.
void RCJList_08_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// [Value].JEValue: 0 for the zero-quantity rows of the whole file, then
// SLValue x the price its item's resource list holds for the code.
void Value_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// The same for the whole file over the rows of an adjustment run just
// written (see RCJList_08_Insert), writing only the rows whose amount
// changes. False, with nothing done, when the run does not cover the file
// or a price is not a number.
bool Value_SetJE(clsDB_Tarvo& db, std::int32_t lngFID, const TZDE_Batch& batch);
// Items with a typed unit price or amount: clears JE_DE, JE_SLDJ, JE_Fml,
// JEValue and JADJ; where DJ_In <> 0 and SLValue1 x DJ_In to whole yuan is
// not 0: JADJ = DJ_In, JEValue = that amount (12.5 x 3 gives 38); else where
// the typed JE_In <> 0: JADJ = DJ_In, JEValue = JE_In; both set isNotJoin and
// isLM_SLDJ. The price's amount is not written into JE_In, which holds only
// what was typed: the price cleared, the item is priced by its lines again
// (a JE_In an earlier run wrote from the price, equal to its amount, is set
// to 0). An item with neither input, both flags set and no quantity-times-
// price line of its own loses both flags, which its input had set. The kind
// is not used.
void List_JEIn_Set(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strWBS);
// Snapshot of the part-1 items ("1." codes) priced by a typed input: WBS
// and JE_In, the typed price's amount (SLValue1 x DJ_In to whole yuan) where
// DJ_In <> 0, else the typed amount; rows whose amount is 0 left out.
std::shared_ptr<dao::Recordset> List_JEIn_JA_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Snapshots (DEID, SumOfJEValue) of the amounts of the consumption rows per
// quota line by band: labour (Mod 1000 below 10), materials (10 to 391),
// machines (392 and above, without the base-price row 999; 1999 counts).
std::shared_ptr<dao::Recordset> Value_RG_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
std::shared_ptr<dao::Recordset> Value_CL_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
std::shared_ptr<dao::Recordset> Value_JX_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// The same sums written at once: SubList.<strColumn> ("RGValue", "CLValue"
// or "JXValue") of every line in scope = the sum of its consumption rows'
// amounts in that band, 0 when it has none or the sum is empty.
void SubList_SetBand(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strColumn);
// The three bands in one pass over each line's rows, with the same sums.
// RCJ999, their sum, is written with them.
void SubList_SetBands(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// The clearing of the lines' labour, material and machine amounts (RGValue,
// CLValue, JXValue of every line in scope) before the computation sums them
// again. The bands pass writes all three for every line, 0 where the line has
// no rows of a band or an empty sum, so no line keeps an earlier amount: the
// clearing is that pass, and the computation runs it by this name.
inline void SubList_Clear(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    SubList_SetBands(db, lngFID, strWBS);
}

// --- fee chain of the quota lines and the item roll-up (clsDB_Tarvo_Fee.cpp) ---
// Rates are percent. Nothing is rounded unless said; Null inputs give Null.
// RCJ999 = RGValue + CLValue + JXValue.
void SubList_SetRCJ999(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// Other works, other direct costs, site overheads, ZJDE, ZJRCJ, indirect
// costs by project kind, the fee class (List_FL of fee-rate file lngFID_FL,
// Code = FLNo) and the item's estimate rates (TZFL FL0, FL1). Budget, class
// ZJFL 5, XCFL 10, JJFL 4, DE999 1000, RCJ999 1200: ZJValue 50, XCValue 100,
// ZJDE 1150, ZJRCJ 1350, JJValue 46 (bases RCJ999 and ZJRCJ when intZJQF is
// 1). A line whose class the file lacks (kinds 0, 2, 4) gets 0 for the three
// fees and "费率号" & n & "不存在！" once.
void SubList_SetQT(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, const QString& strWBS,
                   std::int32_t lngFID_FL);
// HJValue = ZJRCJ + JJValue; ZBValue, LRValue = (ZJDE + JJValue) x rate %
// (ZJRCJ when intZJQF is 1) and then SJValue = (ZJRCJ + JJValue + LRValue) x
// rate %, each to whole yuan. The rates are written as Singles.
void SubList_SetZB(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, float sngZBFL, float sngLRFL,
                   float sngSJFL);
// JAValue = ZJRCJ + JJValue + ZBValue + LRValue + SJValue; JADJ = JAValue /
// Value where Value <> 0.
void SubList_SetJA(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// SubList_SetQT, SubList_SetZB and SubList_SetJA as the computation runs
// them, with the same results: in budgets and design estimates one pass
// over the lines in scope that writes only the lines whose values change.
void SubList_SetFees(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, const QString& strWBS,
                     std::int32_t lngFID_FL, float sngZBFL, float sngLRFL, float sngSJFL);
// Rolls one kind of sub-item rows up into List (strTable "SubList",
// "SubList_SLDJ" or "SubList_Fml"): per item with rows, its column (JE_DE,
// JE_SLDJ, JE_Fml) = the sum of HJValue (route and bridge files), JAValue
// (bid sections, kinds 12 and 13) or JEValue (formula rows) to whole
// yuan (1396.4 + 10.3 gives 1407); then JEValue = JE_DE + JE_SLDJ + JE_Fml
// and JADJ = JEValue / SLValue1 where SLValue1 <> 0. Items without rows are
// not touched.
void SubList_Sum(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strTable, const QString& strWBS);

// --- table 03, totals, tables 04-1 and 07 (src/compute/clsDB_Tarvo_GYBB03.cpp) ---
// Table 03 (GYBB03) holds per item one item row (DECount 0) and beneath it a
// row per quota line (its DECount) and per part-1 quantity-times-price row
// (ItemCount + 100). The sixteen amount columns: RGValue, CLValue, JXValue,
// DE999, RCJ999, ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, QTGC, HJValue,
// ZBValue, LRValue, SJValue, JAValue.
// Item rows of the quota items with the sums of their lines (an item that
// already has its row keeps it); then every item row that has an item takes
// its Name, Unit, Value (SLValue1) and JADJ = JAValue / SLValue1 ("0.00"; the
// amount itself when the quantity is 0).
void GY03_Insert_DE(clsDB_Tarvo& db, std::int32_t lngFID);
// Adds the part-1 quantity-times-price sums to the item rows (a missing row
// is made from the item) with JADJ = JAValue / Value unrounded when Value is
// not 0; numbers the item rows FXCount 1..n in lngSort order, CodeText the
// item code (isBD: strMe); writes List.JEValue (isBD: JAValue; else
// ZJRCJ + JJValue to whole units) and List.JADJ of every item with a row.
void GY03_Insert_SLDJ(clsDB_Tarvo& db, std::int32_t lngFID, bool isBD);
// The detail rows under the item rows: quota lines (CodeText the library
// number of the quota) and part-1 quantity-times-price rows (DECount
// ItemCount + 100, CodeText empty), each with its item row's FXCount.
void GY03_Insert_SubList(clsDB_Tarvo& db, std::int32_t lngFID);
// Replaces the file's total row of table 03 with the sums of its item rows;
// a file without rows gets none.
void GYBB03_Sum_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// The formula lines of part 1 join table 03 once their amounts are final (the
// end of the totals of a route or bridge file, of the bill of a bid section),
// so that its total is part 1 of table 01 (the bill's total): a detail row per
// line (DECount 1000 + its place among the item's lines by ItemCount, its
// amount in JAValue and HJValue, every other amount 0), its item row (made
// from the item when it has none, CodeText its code, in a bid section its bill
// number) and the file's total row raised by the lines' amounts, JADJ again
// the amount per unit of quantity (two decimals on the item row, as the quota
// items have it). Item rows made here are numbered in with the others (FXCount
// 1..n by lngSort). The file's total row is read by the formula names after
// the table is built: FmlInGY03 gives what they leave out of it.
void GY03_Insert_Fml(clsDB_Tarvo& db, std::int32_t lngFID, bool isBD);
// The first DECount of the formula lines' detail rows of table 03 (quota lines
// count from 1, quantity-times-price rows from 101).
constexpr int kFmlDECount = 1000;
// The sum of the formula lines' amounts that GY03_Insert_Fml added to the
// file's total row of table 03; 0 while the table holds none.
double FmlInGY03(clsDB_Tarvo& db, std::int32_t lngFID);
// Rebuilds table 04-1 of the file: a row per quota line with the fee items of
// its class (base DE999, in project kind 4 DE999 x (1 + FL0 %) of the item's
// TZFL row; indirect costs on ZJDE), HJValue = ZJValue + XCValue + JJValue,
// and per item a row (DECount 0) of the sums with Name, FXCount and CodeText
// of its table-03 row. Lines of class 0 or of a class the fee-rate file lacks
// keep 0 in the fee columns.
void GYBB04_1_Insert(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, std::int32_t lngFID_FL);
// Rebuilds table 07: RowNo 1.. the prices of unit-price file lngFID_DJ for the
// codes of table 02 (by code Mod 1000), then the item prices that differ from
// them (Note the item's name).
void GY07_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);
// DJ_Save = JADJ and JE_Save = JEValue for every item of the file.
void List_Save(clsDB_Tarvo& db, std::int32_t lngFID);
// Rolls the amounts up the item tree, from the file's deepest Class to 1: a
// parent's JEValue becomes the sum of its children that are not Shared; a
// parent whose children are all Shared keeps its amount.
void List_Sum(clsDB_Tarvo& db, std::int32_t lngFID);
// Item 20 takes the sum of the top-level items 4 to 19 when there is one.
void List_WBS20(clsDB_Tarvo& db, std::int32_t lngFID);
// Proposal estimates: the fees of the items' TZFL indicators (land FY3, FY4
// on SL3; FY2, FY5 .. FY8 on the item's table-03 amount) summed into items 2
// (not when item 2.1 exists), 3.1 (with the land area "0.###" as quantity),
// 3.2, 3.4, 3.5 and 3.6; quantity-times-price and formula items are left
// alone, as is item 3.3. No TZFL row: the sums are 0.
void No23_JY(clsDB_Tarvo& db, std::int32_t lngFID);

}  // namespace compute

namespace compute {

// An error of a run that met an amount no money column can hold (the run
// time's overflow 6, the engine's 3349): where that is the case, the error
// the user reads, 3349 in its standard sentence followed by the first item
// (its code and name) and the line (a quota line by its number and name, a
// quantity-times-price or formula row by its name), in the order of the item
// list, whose numbers are out of that range; when no line holds one, the
// first item whose own amounts do. The run's rows are read, so call it
// before the run is undone. Null when the error is another, or when no line
// or item of the file shows the number.
std::optional<platform::Error> OverflowAt(clsDB_Tarvo& db, std::int32_t lngFID, const std::exception& error);
// Raises the run time's overflow 6 when a line or an item of the file holds a
// number no amount can hold: a quantity, a price or an amount beyond the
// money range, or an infinite one (a stored rate or price times a quantity).
// Each run calls it before it keeps what it wrote, so that nothing out of
// range is stored as a result; OverflowAt then names the place.
void Overflow_Check(clsDB_Tarvo& db, std::int32_t lngFID);
// Raises 3349 before a run writes anything when a number it reads beside the
// lines is outside its field's range (database/FieldRanges.h), or no finite
// number, or a denormal: a number of the cost file's property sheet (路线公里长,
// 桥长米, the rates; property gives its value by name), a rate of its fee-rate
// file lngFID_FL, a price of its unit-price file lngFID_DJ, or the quantity of
// a line or an item of the file that no unit price can be divided by (a
// denormal). The message is the standard sentence followed by the place:
// "属性表的“路线公里长”中有超出范围的数值。", "费率文件“费率1”的费率“1 人工土方”中有超出范围的数值：
// “食品运费”（Value23）的值“-3”超出允许的范围（0～10000）。" (the class, the column and the value),
// "单价文件“单价1”的工料机“101 水泥”的单价超出允许的范围。" or
// "分项“1.4 n1.4”的工程数量“4.94065645841247e-324”超出允许的范围。" (a quota line:
// "分项“…”的定额“…”的工程数量“…”…").
void Inputs_Check(clsDB_Tarvo& db, std::int32_t lngFID, FType type, std::int32_t lngFID_FL, std::int32_t lngFID_DJ,
                  const std::function<double(const QString&)>& property);
// A percentage of a file's property sheet as the fee statements take it, in
// single precision; one no single can hold (an imported 1e308) raises 3349,
// its standard sentence followed by the property's name.
float Rate_Single(const QString& name, double value);

}  // namespace compute
