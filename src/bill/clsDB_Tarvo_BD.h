#pragma once

// The bills of quantities' statements over the system database: the bill
// totals, the apportioning of amortised costs, the coefficient price
// adjustment and the analysis marks. Each is a function over the one gateway
// clsDB_Tarvo (database/clsDB_Tarvo.h), named as the step it is; the
// definitions stand in clsDB_Tarvo_BD.cpp.

#include <QString>
#include <QStringList>
#include <cstdint>

class clsDB_Tarvo;
namespace platform {
struct Currency;
}  // namespace platform

namespace bill {

// The bill of a bid-section file: its totals, the apportioning of amortised
// costs and the coefficient price adjustment. Amounts are currency (whole
// yuan once rounded), unit prices two decimals.

// --- bill totals ---------------------------------------------------------
// In this order: every row with SLValue1 <> 0 gets JADJ = JEValue / SLValue1
// ("0.00"); a typed-in unit price DJ_In <> 0 replaces it; every row below
// "1" with SLValue1 <> 0 or JE_In = 0 gets JEValue = SLValue1 x JADJ ("0").
// Quantity 1000 and amount 1234 give 1.23 and 1230.
void List_JADJ(clsDB_Tarvo& db, std::int32_t lngFID);
// After the formula lines: a bill item priced by its formula lines (with a
// quantity, no typed price or amount) is priced as every other, its unit
// price to the fen and its amount the quantity times it, so that the printed
// 数量 x 单价 is its 合价: 129,964 over 88,000 m2 gives 1.48 and 130,240.
void List_FmlJADJ(clsDB_Tarvo& db, std::int32_t lngFID);
// After the last roll-up: a bill item with a quantity of its own and items
// under it (no typed price) is priced at their sum, its unit price the
// rolled-up amount over its quantity to the fen (1534 over 2 km: 767.00), not
// the price of an amount it had before its items were summed.
void List_ParentJADJ(clsDB_Tarvo& db, std::int32_t lngFID);
// The sum of JEValue over the provisional rows (isTemp) that have a typed-in
// amount, a quantity or a formula amount; 0 when there is none.
platform::Currency SumOfTemp(clsDB_Tarvo& db, std::int32_t lngFID);
// Numbers the rows for the bill summary: each chapter (Parent "1") and the
// rows below it take the chapter's intMe as XNo; the top-level rows in
// lngSort order continue after the largest chapter number (from 1 without
// chapters). Then BD01 is rebuilt: one row (FID, Name, JEValue, XNo) per
// chapter and top-level row.
void BD01_Insert(clsDB_Tarvo& db, std::int32_t lngFID);

// --- apportioning ---------------------------------------------------------
// Writes the share terms of the source strWBS on the receivers below
// strParent (isJoin_Share set, not Shared, an amount that the totals keep):
// mode 0 weighted by the centrally mixed concrete (Sum of PBValue x Value of
// the quota lines), receivers by WBS; mode 1 by the amount of the computed
// items, largest first. p = the weight's percentage to three decimals
// ("0.000"), counted in thousandths so that a source's shares add up to
// exactly 100; the last receiver, or one whose p exceeds the remainder,
// takes the remainder (5, 3, 2, 1: 45.455, 27.273, 18.182, 9.09).
// A term "{source}*p%" is appended with "+". False, nothing written, when no
// receiver has a weight.
bool List_Share(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strParent,
                std::int16_t intMode);
// The ticked rows below strParent (isJoin_Share set) that List_Share
// passes over, in display order, each as "strMe Name（why）": the source
// or a row below it, another source, a typed-in unit price, a bill row of
// quantity 0 without a typed-in amount, formula rows, children, and a
// weight of 0 (mode 0 no centrally mixed concrete, mode 1 no computed
// amount). Example: "203-1 挖方（有下级项目）".
QStringList List_ShareLeftOut(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strParent,
                              std::int16_t intMode);
// The receiver's item row of table 03 takes the value of the expanded share
// formula (unrounded) as QTGC, and the receiver's JEValue = JE_Save + QTGC.
// A receiver without an item row stays unchanged.
void List_ShareComput(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strFml);
// Every amount and unit price of the file back to the saved copy.
void List_UnDo(clsDB_Tarvo& db, std::int32_t lngFID);
// The saved copy, no source, no share formula, no receiver ticked
// (isJoin_Share cleared: 取消所有分摊 leaves no row marked as a receiver);
// QTGC 0 on every row of table 03 of the file.
void List_ShareClear(clsDB_Tarvo& db, std::int32_t lngFID);
// The share terms kept whole after the rows changed, before each
// apportioning run: a source whose receivers' percentages no longer add up
// to 100 (a receiver deleted, or copied with its formula) is spread again
// over the receivers that name it, in proportion to their percentages, the
// last in display order taking the remainder; a source that no receiver
// names any more loses its mark Shared and counts again in its chapter. The
// codes of the sources spread again or restored, for the caller to say.
QStringList List_ShareRespread(clsDB_Tarvo& db, std::int32_t lngFID);
// Whether a coefficient adjustment (乘系数调价) stands in the bill: an item
// taking part in adjustments whose amount is not its saved amount plus its
// share through the bill's rounding (more than 1 yuan, or 0.006 a unit of
// its quantity, off).
bool List_Adjusted(clsDB_Tarvo& db, std::int32_t lngFID);

// --- coefficient price adjustment -----------------------------------------
// The statements take the coefficient as the value of its text (CStr of the
// single: 0.95 is 0.95) and round nothing; the bill totals round afterwards.
// JEValue x sngXS for every row strictly below strParent that takes part
// (isNotJoin not set), chapters included.
void List_XSComput(clsDB_Tarvo& db, std::int32_t lngFID, float sngXS, const QString& strParent);
// With intDo 0 ("调综合费率") and 2 ("不调整"): for each analysed item in
// range (blnIsParent: below strWBS, else strWBS itself) that takes part and
// whose six fee amounts do not sum to 0, the fee factor FLXS = 1 - (JAValue
// - QTGC) x (1 - k) / (its six fee amounts); a factor below 0 (the cut
// larger than the fees) shows why and ends the command (bill::CommandEnded)
// before any row is written. Otherwise the item's QTGC x k; its fees,
// totals and sheets follow the recomputed bill (BD04_TZComput,
// GY08_TZComput): the six fees change by (JAValue - QTGC) x (k - 1) and
// the bill's rounding, each quota row's by its own share of the cut (see
// bill/AnalysisBalance.h), and every row adds up to its total.
// With intDo 1 BD04_XSComput_RCJ.
void BD04_XSComput(clsDB_Tarvo& db, std::int16_t intDo, std::int32_t lngFID, const QString& strWBS, bool blnIsParent,
                   float sngXS);
// "调工料机单价": for each analysed item in range that takes part, its
// analysis rows' amounts at budget prices (labour, material, machine,
// RCJ999, ZJRCJ, the six fees, HJValue, QTGC, JAValue, JADJ), its
// resources' prices and amounts (BD04_4 DJValue, JEValue) and its build-up
// pages' amounts (QTGC, column totals and fee amounts, the resources'
// JEValue1..4) x k; quantities, rates, DE999 and ZJDE stay. At k 0.9 an
// item of 1000 = 500 labour and materials + 200 fees + 300 other costs
// becomes 900 = 450 + 180 + 270. A k below 0 is refused like a negative
// fee factor.
void BD04_XSComput_RCJ(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, bool blnIsParent, float sngXS);
// The analysis item rows take the item's JEValue and JADJ; the build-up
// pages their item row's JADJ and QTGC.
void BD04_TZComput(clsDB_Tarvo& db, std::int32_t lngFID);
// The sheet rows take the item's JEValue and JADJ; then bill::Analysis_Balance.
void GY08_TZComput(clsDB_Tarvo& db, std::int32_t lngFID);

// --- analysis marks ---------------------------------------------------------
// Sets isAnalyse of every quota-priced item (isLM_DE set) of the file below
// the item strParent, at any depth ("UPDATE List SET isAnalyse = v WHERE
// FID = n AND WBS GLOB 'p.*' AND isLM_DE <> 0"); marking takes only the items
// whose quantity SLValue1 is not 0, unmarking clears them all. The item
// itself is never changed, nor an item whose code only begins like it
// (1.10.2 is not below 1.1). An error of the statement reaches the caller.
void isAnalyse_Set(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strParent, bool blnValue);

}  // namespace bill
