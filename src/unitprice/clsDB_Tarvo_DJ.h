#pragma once

// The unit-price files' statements over the system database: the price list
// and the machine data, the material price build-up, the budget price
// computation and the tables 09 to 12. Each is a function over the one
// gateway clsDB_Tarvo (database/clsDB_Tarvo.h), named as the step it is; the
// definitions stand in clsDB_Tarvo_DJ.cpp, clsDB_Tarvo_DJBuildUp.cpp,
// clsDB_Tarvo_DJComput.cpp and clsDB_Tarvo_DJTables.cpp.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

class clsDB_Tarvo;
class clsFile_DJ;
namespace dao {
class Recordset;
}  // namespace dao

namespace unitprice {

// A new unit-price file object from the registry row (FID, then Name and
// intFType; defined in clsFile_DJ.cpp); empty for an unregistered FID.
// Loading its rows (List_Load) is the caller's.
std::shared_ptr<clsFile_DJ> File_DJ_Load(clsDB_Tarvo& db, std::int32_t lngFID);

// A unit-price file's price list List_DJ (FID, Code, Value: the budget price
// in yuan per resource unit), the machine shift quotas DEJX (one row per
// machine, shared by every file) and the road-maintenance fee and vehicle tax
// standards DEJX_SJ (rows of a FileName row of kind 18; 8 is built in).

// Dynaset of the file's price list: Name, Unit, IsKey, IsNew, the quota price
// "List_DEDJ.Value" and every column of List_DJ (the budget price
// "List_DJ.Value"), ordered by Code Mod 1000 (1, 1001 and 2001 stand
// together). With lngDEID not 0 only the codes of that quota line's
// consumption rows that the file prices. A priced code the dictionary lacks
// first gets a List_DEDJ row holding only its Code, once (so it shows with an
// empty name and unit). Edits write the budget price to List_DJ and name,
// unit, quota price and key flag to List_DEDJ (shared by every file); AddNew
// adds a List_DJ row; Delete deletes the List_DJ row, never the dictionary's.
std::shared_ptr<dao::Recordset> List_DJ_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngDEID);
// Adds to the file's price list, at price 0, the labour and energy codes its
// machines consume: for every machine the file prices, each non-zero column
// DE3, DE263 .. DE269 of its DEJX row names a code (DE265 gives 265; empty
// counts as 0). Existing price rows are not touched.
void List_DJ_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of DEJX.* and List_DEDJ.Name of the machines the file prices
// (machines without a DEJX or dictionary row are left out), by JXCode Mod
// 1000; edits and new rows write DEJX.
std::shared_ptr<dao::Recordset> DEJX_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of DEJX_SJ.* and List_DEDJ.Name of one standard's rows, by JXCode;
// name edits write List_DEDJ, new rows DEJX_SJ.
std::shared_ptr<dao::Recordset> DEJX_SJ_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the plain DEJX_SJ rows of one standard, by JXCode.
std::shared_ptr<dao::Recordset> Value_SJDE_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Copies every DEJX_SJ row of standard lngFrom under standard lngTo (one
// statement, columns by name); an empty source inserts nothing.
void DEJX_SJ_Copy(clsDB_Tarvo& db, std::int32_t lngFrom, std::int32_t lngTo);
// Dynaset of the file's computed materials: CLComput.*, List_DEDJ.Name and
// List_DJ.Value, by Code. A material without a price row in the file or
// without a dictionary row is not listed.
std::shared_ptr<dao::Recordset> CLComput_Load(clsDB_Tarvo& db, std::int32_t lngFID);

// --- material price build-up (clsDB_Tarvo_DJBuildUp.cpp) ---------------------
// A computed material (CLComput) has sources (CLYJ_List by Where) priced by
// quotas (CLYJ_SubList) and their consumption (CLYJ_Value), and freight legs
// (CLYF_List by Where and ToolNo; 0 = self-operated transport) whose rate per
// tonne-kilometre is priced by transport quotas (CLYF_SubList, CLYF_Value,
// ToolNo always 0). Place texts are bound, never pasted into the statement,
// so a place holding an apostrophe loads and computes. Null in a numeric
// input column counts as 0 everywhere.

// Dynasets of all columns of the file's sources or legs; of one material
// when intCode is not 0. No order.
std::shared_ptr<dao::Recordset> CLYJ_List_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode);
std::shared_ptr<dao::Recordset> CLYF_List_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode);
// Dynasets of the quota rows of the file (intCode 0: every row, the place
// ignored) or of one source or leg (the place matches exactly; an empty
// place only the empty text, not Null). No order.
std::shared_ptr<dao::Recordset> CLYJ_SubList_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                  const QString& strWhere);
std::shared_ptr<dao::Recordset> CLYF_SubList_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                  const QString& strWhere);
// Dynasets of one quota row's consumption rows with List_DEDJ.Name and Unit
// (rows whose resource the dictionary lacks are left out); AddNew writes the
// consumption table.
std::shared_ptr<dao::Recordset> CLYJ_Value_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                const QString& strWhere, std::int32_t lngDECode);
std::shared_ptr<dao::Recordset> CLYF_Value_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                const QString& strWhere, std::int32_t lngDECode);
// Every consumption row of the file, the 999 rows included: TZDEValue := DEValue.
void CLYJ_Value_SetTZDEValue(clsDB_Tarvo& db, std::int32_t lngFID);
void CLYF_Value_SetTZDEValue(clsDB_Tarvo& db, std::int32_t lngFID);
// Snapshots (Code, Where, DECode, TZDE999) per quota of the file (or of one
// quota when intCode is not 0): TZDE999 = sum of TZDEValue x the quota price
// List_DEDJ.Value over the rows other than 999 whose resource the dictionary
// knows, unrounded; Null when none of them has a price. A quota with no such
// row gives no row.
std::shared_ptr<dao::Recordset> CLYJ_TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                  const QString& strWhere, std::int32_t lngDECode);
std::shared_ptr<dao::Recordset> CLYF_TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                  const QString& strWhere, std::int32_t lngDECode);
// Every consumption row of the file: SLValue := TZDEValue x the Value of its
// quota row, unrounded.
void CLYJ_Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID);
void CLYF_Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of a supply-price file's rows by Code.
std::shared_ptr<dao::Recordset> CLGYSave_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Copies every row of one supply-price file under another; in the copy DJLast = DJValue.
void CLGYSave_Copy(clsDB_Tarvo& db, std::int32_t lngFrom, std::int32_t lngTo);
// Snapshot of the rows of supply-price file lngFID_GY whose Code the
// unit-price file lngFID_DJ prices, by Code.
std::shared_ptr<dao::Recordset> CLGYSelect_Load(clsDB_Tarvo& db, std::int32_t lngFID_GY, std::int32_t lngFID_DJ);

// --- budget price computation (clsDB_Tarvo_DJComput.cpp) ---------------------
// Source prices of every source with quotas. Each pass sets its values from
// scratch: JEValue = FORMAT(SLValue x the file's price of the resource,
// "0.0000") (0 without a price row); per quota row RGValue = sum of JEValue of
// labour (plain code below 10), DE999 = JEValue of its 999 row, RCJ999 = sum
// of JEValue of its other rows (0 where none), XCValue = RGValue x 0.01 x
// sngRate, GYValue = DE999 x 0.01 x Value14 of the highland fee-rate file's
// row of its FLNo (0 without the file or the row). Per source: DJValue = sum
// of RCJ999 + GYValue + XCValue of its quotas (unrounded), XCValue and
// GYValue their sums, fmlNote the display codes of its quotas in ascending
// DECode joined by ",". A source without quotas keeps what was entered.
void RunComput_YJ(clsDB_Tarvo& db, std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL);
// The same for the transport quotas; a self-operated leg with quotas gets
// t_kmDJ = FORMAT(its quotas' sum / kmValue, "0.00"). A leg of 0 km shows
// "错误：计算材料运费时，km运距=0，材料代号：" & code & CR LF &
// "处理建议：输入该材料运输的km运距，再重新计算" and keeps its rate; other legs
// keep theirs.
void RunComput_YF(clsDB_Tarvo& db, std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL);
// Material budget prices from the build-up: each leg's YFValue =
// FORMAT((t_kmDJ x kmValue x (1 + AddRate%) + ZXDJ x ZXCount + QTDJ) x SLRate x
// the material's MZValue, "0.00"); a material with legs gets YFValue = the sum
// of its rounded legs and ZXCount = FORMAT(sum of ZXCount x SLRate, "0.00");
// one with sources GYValue = FORMAT(sum of DJValue x SLRate, "0.00"); then
// YJYF = GYValue + YFValue, SHValue = (SHRate + ZXRate x (ZXCount - 1))% of
// YJYF, BGValue = BGRate% of (YJYF + SHValue), all unrounded, and the price
// List_DJ.Value = FORMAT(GYValue + YFValue + SHValue + BGValue - HSValue,
// "0.00"). Example: legs of share 0.5 with 2 and 1 handlings give ZXCount 1.5.
void DJComput_CL(clsDB_Tarvo& db, std::int32_t lngFID);

// The inputs of the machine cost parts of table 11: the labour day prices
// (code 3, ship crews for codes whose remainder modulo 1000 is 955 to 971,
// divers for 985), the budget prices of the codes 263 to 269 (a price of 0
// sets no FY column) and the fixed-cost coefficient.
struct GY11_Prices {
    double dblRG = 0;
    double dblShip = 0;
    double dblDiver = 0;
    double dblFY[7] = {0, 0, 0, 0, 0, 0, 0};  // 263 .. 269
    double dblBB = 1;
};
// Machine shift price table 11 of the file, rebuilt: one row per machine the
// file prices that has a DEJX row (code 400 itself excepted) with the DEJX
// columns; SJValue of standard lngStd (0 when it lacks the machine); FY3 =
// FORMAT(DE3 x labour price, "0.000"), FYnnn = FORMAT(DEnnn x price of nnn,
// "0.000"), FYBBValue = FORMAT(DEBBValue x coefficient, "0.000"); KBValue =
// FY3 + FY263 .. FY269 + SJValue, Value = FYBBValue + KBValue (unrounded),
// which becomes the machine's budget price. Example: DEBBValue 100 at 1.05,
// DE3 2 at 50, DE265 10 at 4.5, SJValue 3.25 give 105 + 148.25 = 253.25.
void GY11_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngStd, const GY11_Prices& prices);
// The prices table 11 of the file was computed with, by code (3, 263 .. 269):
// each resource's amount over its quantity in the first machine row (by code)
// that uses it, the labour price from a machine whose crew is paid at it; a
// code no row uses is missing. Example: DE265 55 and FY265 443.3 give 8.06.
QHash<std::int16_t, double> GY11_ComputedPrices(clsDB_Tarvo& db, std::int32_t lngFID);

// --- auxiliary production and tables 09, 10, 12 (clsDB_Tarvo_DJTables.cpp) ----
// Resource quantities per source (CLYJ_GYBB02) and per self-operated leg
// (CLYF_GYBB02): per (Code, Where, RCJCode) the sum of SLValue over the rows
// other than 999 with TZDEValue not 0, and SLRate the source's or the
// self-operated leg's share. The caller empties the table first.
void CLYJ_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
void CLYF_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// CL_GYBB02 rebuilt: per (Code, RCJCode) the sum of the sources' quantities
// x their shares plus the self-operated legs' quantities x their shares
// (MZValue not applied). Example: 0.01 from a source of share 1 and 0.02
// from a leg of share 0.5 give 0.02.
void CL_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's CL_GYBB02 rows, no order.
std::shared_ptr<dao::Recordset> CL_GYBB02_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Snapshot of the distinct Code, Name, Unit of List_DEDJ of the file's
// CL_GYBB02 resources, by Code.
std::shared_ptr<dao::Recordset> CL_GYBB02Name_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Table 09 rebuilt: one row per computed material with a price row, its
// build-up, Value the budget price, RNum 1 .. n in Code order and the texts
// of its freight legs (Where_YF, ToolName, fmlNote; see the source file).
void GY09_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the table 09 rows of unit-price file lngFID_DJ whose material
// the cost file lngFID_XX's table 02 lists, with List_DEDJ.Name and Unit, by RNum.
std::shared_ptr<dao::Recordset> GY09_Load(clsDB_Tarvo& db, std::int32_t lngFID_XX, std::int32_t lngFID_DJ);
// Crosstab of CLYJ_GYBB02: rows (Code, Where), one column per resource code
// in ascending order holding the summed SLValue (Null where none).
std::shared_ptr<dao::Recordset> GY10_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Table 10 rebuilt: six resources a page, pages = (N - 1) \ 6 + 1.
void GY10_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// Crosstab of CL_GYBB02: rows Code, one column per resource code.
std::shared_ptr<dao::Recordset> GY12_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Table 12 rebuilt: twelve resources a page, pages = (N - 1) \ 12 + 1.
void GY12_Insert(clsDB_Tarvo& db, std::int32_t lngFID);

}  // namespace unitprice
