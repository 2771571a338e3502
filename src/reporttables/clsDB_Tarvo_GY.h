#pragma once

// The report tables' statements over the system database: the loaders of the
// work tables the reports read, the unit-price analysis of a bid section, the
// tables 05 and 06 and the project summary. Each is a function over the one
// gateway clsDB_Tarvo (database/clsDB_Tarvo.h), named as the step it is; the
// definitions stand in clsDB_Tarvo_GY.cpp.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/Variant.h"

class clsDB_Tarvo;
enum class FType : std::int16_t;  // database/Kinds.h
namespace dao {
class Recordset;
}  // namespace dao

namespace reporttables {

// Dynaset of the file's table 02 with List_DEDJ.Name and Unit, by code Mod
// 1000 (codes without a dictionary row left out); the record count is exact;
// GYBB02's columns are editable.
std::shared_ptr<dao::Recordset> GY02_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Snapshot of the crosstab of the chapter quantities RCJList_02: one row per
// code (field 0 RCJCode), then one field per chapter in text order of the
// codes, named with "_" for the point ("1_10"), Null where the chapter lacks
// the code.
std::shared_ptr<dao::Recordset> RCJList_02_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's table 03: with blnFX every row by FXCount, DECount;
// otherwise the item rows (DECount 0) by FXCount; strWBS not empty: only
// that item's rows. The record count is exact.
std::shared_ptr<dao::Recordset> GY03_Load(clsDB_Tarvo& db, std::int32_t lngFID, bool blnFX, const QString& strWBS);
// The total row of table 03 as printed, "0" and "0.00" written: 建安费合计,
// the sum of the rows (GYBB03_Sum), and 建安单价, that sum over the length.
// Both empty for a file never computed.
struct GY03Total {
    QString amount, unitPrice;
};
GY03Total GY03_Total(clsDB_Tarvo& db, std::int32_t lngFID);
// What table 03 of a computed file adds that table 01's 第一部分 does not
// carry the same, and what its direct cost holds beside labour, material and
// machines: total and partOne (Null without item "1") the two amounts
// unrounded; feesOnRows the equipment fee, profit and tax of 03's rows,
// feesOnPartOne the amounts of 第一部分's feeItems items of those names
// (施工技术装备费, 计划利润, 税金, 综合利税费); quantityPriceLines the
// quantity-times-price rows of 03; lumpSum the direct cost of the item rows
// beyond their labour, material and machine amounts (a yuan or more on the
// rows lumpSumCodes). Not computed: no total row.
struct GY03Gaps {
    bool computed = false;
    double total = 0;
    platform::Variant partOne;
    double feesOnRows = 0, feesOnPartOne = 0;
    int feeItems = 0, quantityPriceLines = 0;
    double lumpSum = 0;
    QStringList lumpSumCodes;
};
GY03Gaps GY03_Gaps(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's table 07 by RowNo with Name and Unit of List_DEDJ.
std::shared_ptr<dao::Recordset> GY07_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// The unit-price analysis of a bid section: BD04_4H takes every table-03
// row (item row, quota lines, quantity-times-price rows) of the items whose
// isAnalyse is set, the item rows with the item's JADJ and JEValue as
// JAValue; BD04_4 their resources of RCJList_08, unmarked. The file's old
// rows of both go first.
void BD04_4_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// isKey of the file's BD04_4 rows from the catalogue's flag (List_DEDJ).
void BD04_4_SetKey(clsDB_Tarvo& db, std::int32_t lngFID);
// BD04_4KeySave holds the file's marked BD04_4 rows (its old rows go).
void BD04_4_KeySave(clsDB_Tarvo& db, std::int32_t lngFID);
// Marks the file's BD04_4 rows that BD04_4KeySave holds.
void BD04_4_KeyRestore(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's BD04_4H rows (of one item when strWBS is not
// empty): blnAll every row by FXCount, DECount; else the item rows by
// FXCount. The record count is exact.
std::shared_ptr<dao::Recordset> BD04_4H_Load(clsDB_Tarvo& db, std::int32_t lngFID, bool blnAll, const QString& strWBS);
// Updatable dynaset of one analysed item's resources that the catalogue
// holds, with every catalogue column, by RCJCode Mod 1000 then RCJCode.
// isKey, which both tables hold, is read by table: BD04_4.isKey the mark,
// List_DEDJ.IsKey the catalogue's flag. The record count is exact.
std::shared_ptr<dao::Recordset> BD04_4_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS);
// Dynaset of the file's table 04-1, item rows (DECount 0) by FXCount.
std::shared_ptr<dao::Recordset> GY04_1_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynasets of the file's tables 05 and 06 by lngSort, then ItemCount: each
// item row (ItemCount 0) before its formula and quantity-times-price rows.
std::shared_ptr<dao::Recordset> GY05_Load(clsDB_Tarvo& db, std::int32_t lngFID);
std::shared_ptr<dao::Recordset> GY06_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's items directly under "1" by lngSort; the record
// count is exact.
std::shared_ptr<dao::Recordset> List_X_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the item strParent and its subtree by lngSort: the code itself
// and the codes that begin with it and a point ("1.2" takes 1.2.1.5, not
// 1.20).
std::shared_ptr<dao::Recordset> BD02_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strParent);
// Dynaset of the file's provisional-sum items (isTemp) by lngSort.
std::shared_ptr<dao::Recordset> BD01_1_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the machine shift prices (GYBB11) of the unit-price file
// lngFID_DJ for the machines of the cost file's table 02, with the
// machine's Name, by JXCode. A machine the unit-price file lacks gives no
// row; lngFID_DJ 0 gives none.
std::shared_ptr<dao::Recordset> GY11_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ);
// Dynaset of Name and JEValue of the file's bill summary by XNo.
std::shared_ptr<dao::Recordset> BD01_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// The comparison of the file lngFID with the file lngFID_Source: GYBB01_2
// takes the source's WBS and JEValue (every earlier row goes), then a
// snapshot of every List row of lngFID by lngSort with GYBB01_2.JEValue
// (Null where the source lacks the code or its amount) and Diff, the own
// amount less the compared one, or the own amount alone, as FORMAT
// "#,##0" (-1234.5 gives "-1,235"; Null own amount, Null Diff). The refill
// is one transaction: when it fails GYBB01_2 keeps its rows and the error
// reaches the caller.
std::shared_ptr<dao::Recordset> GY01_2_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_Source);
// Table 05 of the file from its items under "2" (not "2" itself): each item
// row (ItemCount 0, ItemCountText strMe) and its formula and
// quantity-times-price rows (ItemCountText "(" & ItemCount & ")"). The
// caller has emptied the file's rows.
void GY05_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// Table 06 of the file in the same way from the items after part 1: part
// 2 and the rows "4", "20", "22", "24" stay out, but the formula and
// quantity-times-price rows of those four and of "2" are in; a quantity row
// shows SLValue & "*" & DJValue ("12.5*300"). Proposal estimates keep part 2
// and write on the fee items 2, 3.1, 3.2, 3.4, 3.5, 3.6 how the estimate
// fee rates reached their amounts ("813*2%+75*3%").
void GY06_Insert(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the file's page heads of the analysis sheets by FXCount, then PageNo.
std::shared_ptr<dao::Recordset> BD04_3H_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the lines of one page of an analysis sheet, each BD04_3F row
// once with its BD04_4 row (read BD04_4.RCJCode, BD04_4.isKey) and its
// catalogue row, by RCJCode Mod 1000, then RCJCode.
std::shared_ptr<dao::Recordset> BD04_3F_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS,
                                             std::int16_t intPageNo);
// Dynaset of the unit-price make-up of every page head whose item quantity
// is not 0, by FXCount, then PageNo: CodeText0, Name0, JADJ0 (a number) and
// Unit0 on page 1 only (empty text after), SubItemNamen and XMDJn =
// FORMAT(JAValuen / Value, "0.00"), Null in an empty column.
std::shared_ptr<dao::Recordset> BD04_5_Load(clsDB_Tarvo& db, std::int32_t lngFID);
// Dynaset of the use of the key material intRCJCode in every item of the
// file (RCJList_08, analysed or not) by lngSort: strMe, Name, Unit,
// SLValue1, DEValue (FORMAT(quantity / SLValue1, "0.000"), the number 0 for
// an item quantity of 0) and SLValue. Nothing when the catalogue's flag
// of the code is false. The record count is exact.
std::shared_ptr<dao::Recordset> BD05_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t intRCJCode);

// --- project summary: tables 01-1, 02-1, BD02-1 and BD02-2 ---------------
// Every row of one project and file kind; the depth of part 1 is the
// summary's (LEFT(WBS,2) <> '1.' OR Class < limit, with limit 3 for the
// bid sections and intSumClass + 3 for the others: the setting 0 keeps
// classes 1 and 2 of part 1, 2 down to class 4; the other parts enter
// whole).
// List_01_1 gets the file's items of the summary depth (FID, WBS, JEValue)
// under the project and kind: the source of the on-screen crosstab.
void List_01_1_Insert(clsDB_Tarvo& db, std::int32_t lngPID, std::int32_t lngFID, FType type);
// Updatable dynaset of the kind's 01-1 rows by lngSort, exact record count.
std::shared_ptr<dao::Recordset> GY01_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type);
// Snapshot of the crosstab of List_01_1: one row per WBS, then one column
// per summed file named by its FID ("110"), holding that file's amount;
// Null where the file lacks the item.
std::shared_ptr<dao::Recordset> List_01_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type);
// RCJList_02_1 gets the file's table-02 quantities (FID, RCJCode, SLValue).
void RCJList_02_1_Insert(clsDB_Tarvo& db, std::int32_t lngPID, std::int32_t lngFID, FType type);
// Updatable dynasets of the kind's GYBB02_1 or BD02_2 rows with Name and
// Unit of the catalogue (codes without a catalogue row left out), by
// RCJCode Mod 1000, then RCJCode; exact record count.
std::shared_ptr<dao::Recordset> GY02_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type);
std::shared_ptr<dao::Recordset> BD02_2_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type);
// Snapshot of the crosstab of RCJList_02_1: one row per RCJCode, then one
// column per summed file named by its FID, holding its quantity (Null where
// the file lacks the resource).
std::shared_ptr<dao::Recordset> RCJList_02_1_Load(clsDB_Tarvo& db, std::int32_t lngPID, FType type);

}  // namespace reporttables
