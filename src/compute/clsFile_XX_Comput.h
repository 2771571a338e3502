#pragma once

// The cost computation over a cost file: the labour, material and machine
// analysis, the sub-item computation, the formula names and formula rows, the
// quantity-times-price rows, and the whole-file computation with its totals.
// Each is a function over the file (costfile/clsFile_XX.h), named as the step
// it is; the definitions stand in clsFile_XX_Comput.cpp, clsFile_XX_Formula.cpp,
// clsFile_XX_Fee.cpp and clsFile_XX_Total.cpp.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Variant.h"

class clsFile_XX;
struct TZDE_Batch;  // adjust/TZDE_Batch.h

namespace compute {

// What a computation keeps between its steps. The whole-file computation
// makes one for its run; a step called on its own makes its own.
struct Comput_Run {
    // The maintenance labour days before handover found by the last analysis
    // of the run (0 before one).
    double dblYHValue = 0;
    // The sum of table 03's formula lines while a formula pass runs (table 03
    // does not change during it): read once for every name that takes it off.
    std::optional<double> fmlInGY03;
};

// ======== the analysis and the sub-item computation (clsFile_XX_Comput.cpp) ====
// The labour, material and machine analysis of the whole file (strWBS empty)
// or of one item: adjusted consumption, quantities, item resource lists; and
// always for the whole file the chapter roll-up, table 02 with auxiliary
// production, extra labour days, positions, missing price rows of the
// unit-price file, losses and the pages of table 02. False, with a message,
// when the unit-price or (outside project kind 6) the fee-rate file is
// missing (nothing changed) or an error stopped it (its writes undone).
// One transaction; rsList keeps its row. The maintenance labour days it finds
// go into run, when given.
bool RCJComput(clsFile_XX& file, const QString& strWBS, Comput_Run* run = nullptr);
// The sub-item computation of the current item (of the whole file when no
// item is current): the analysis, unit prices, the one question about
// missing prices, amounts of the resource lists, quota rows and lines, and
// for the whole file the renumbering of route and bridge files and the
// machine-shift split; then the fee chain of the lines, the item sums, the
// quantity-times-price rows and the formula rows (names not evaluated). One
// transaction; an error shows its number and description and undoes the run.
void Comput_FX(clsFile_XX& file);
// The display numbers (strMe) of a route or bridge file in display order,
// as the whole-file computation writes them before its analysis: chapters
// of parts 1 to 3 in Chinese numerals, sections 1, 2, … through each
// chapter, subsections 1, 2, … through each section (a moved item numbered
// at its new place: the third section of a chapter reads "3"). Other kinds
// keep their numbers (a bid section's are the bill's own).
void DisplayNumbers_Set(clsFile_XX& file);
// Table 02 in pages of intPageCols chapter columns: GYBB02F (quantities) and
// GYBB02H (chapter names). Moves rsList. A failing statement shows its
// message and the next runs ("章名称太长:" & name for a name too long).
void GYBB02F_Set(clsFile_XX& file, std::int16_t intPageCols);

// ---- formula names and formula rows (clsFile_XX_Formula.cpp) ----------------
// The value of a formula name for this file, a whole amount (FORMAT "0",
// halves away from zero: 1234.5 gives 1235, -1234.5 gives -1235). The name is
// compared exactly (full-width parentheses): the file totals "直接工程费",
// "间接费", "建安费", "定额建安费" (建安费 - 直接工程费 + ZJDE) of GYBB03_Sum;
// "一二三部分合计" (items 1 + 2 + 3 - 3.7 - 3.8 - 3.9, each rounded); the
// table 02 quantities "总用电量" (code 267) and "人工工日总数" (codes 1 + 3);
// "部颁规定家具购置费"; the progressive fees "累进办法建管费" (= its
// "（定额建安费基数）" form), "累进办法建管费（建安费基数）",
// "累进办法监理费（建安费基数）"; "部颁规定上涨预留费" (建安费 x ((1 + r %)^(n - 1)
// - 1), so 5 % over 3 years is 10.25 %); any other text is an item code whose
// JEValue is taken. A missing row (or an empty amount) reads 0. Values are
// held as Currency (4 decimals). Reads by key through the standing
// recordsets, writes nothing. A fee-rate file or DEFY row that cannot be
// found for the furniture fee raises. Within a formula pass (run given) the
// sum of table 03's formula lines is the pass's.
platform::Currency JSGet(clsFile_XX& file, const QString& strFmlName, const Comput_Run* run = nullptr);
// The arithmetic expression of a formula: every "{name}" replaced by
// JSGet(name) as a whole number with its sign, then every "%" by "/100":
// "({4}-{3.7})*3%" with item 4 at 1000000 gives "(1000000-0)*3/100". A "{"
// without "}" or a name that cannot be looked up shows "非法计算公式:" & the
// formula (OK only) and gives the empty text.
QString Fml_Expand(clsFile_XX& file, const QString& strFml, const Comput_Run* run = nullptr);
// Computes the formula rows of one item (all items for the empty code) in
// ItemCount order: a row whose formula holds a "{" is expanded only when
// blnAll, else it gets 0 and keeps its Note; an expanded expression is
// written into Note and evaluated into JEValue (basPublic::Formula_Eval,
// whole units; a formula that does not evaluate shows the error and gives
// 0); an empty formula or expansion gives 0. Then the item sums
// (SubList_Sum of "SubList_Fml"). Names see the item amounts as they stood
// before the call.
void SubList_Fml_Comput(clsFile_XX& file, const QString& strWBS, bool blnAll, Comput_Run* run = nullptr);

// ---- quantity-times-price rows (clsFile_XX_Fee.cpp) --------------------------
// Computes the quantity-times-price rows of one item (all for the empty
// code): JEValue = SLValue x DJValue = DE999 = RCJ999; the composite fees of
// the row's fee class of the fee-rate file ("费率号" & n & "不存在！" once per
// row whose class it lacks, which is then computed as class 0); equipment
// fee, profit and tax at the file's rates where isZB, isLR, isSJ are set
// (proposal estimates: "综合利税率" into ZBValue where isZB); JAValue, and
// JADJ = JAValue / SLValue where SLValue <> 0; nothing rounded. Then the
// item sums (SubList_Sum of "SubList_SLDJ"). The whole-file run of a bid
// section first raises the day-work prices by the three "计日工…利税率"
// percentages once, then clears and saves them.
void SubList_SLDJ_Comput(clsFile_XX& file, const QString& strWBS);

// ---- whole-file computation and totals (clsFile_XX_Total.cpp) ----------------
// The whole-file computation: the sub-item computation of every item, then
// table 03 with its total row, the fee items of route and bridge files, table
// 04-1 (not in proposal estimates), the detail rows of table 03, table 07,
// the item estimate sheets when a paper size is set, and the closing totals
// (bid sections: saved amounts, bill totals, apportioning, unit-price
// analysis; route and bridge files: Comput_NotBD). One transaction: an error
// shows its number and description and leaves the database as it was.
// rsList stands on its row again afterwards. True when the run computed
// the file to its end (the short run of SubList_Skip included, a question
// answered so that it went on too); false when it was refused, declined,
// ended by the bill totals or failed, each with its message shown.
bool Comput(clsFile_XX& file);
// The item rows of table 03 that carry an amount of their own: maintenance
// before handover (route item 1.6.120, bridge item 1.1.200) priced from the
// labour days of the run's analysis, the greening subsidy of a route
// (1.6.60.10, not when typed in or computed by formula) and, last, every
// part-1 item with a typed-in amount.
void GY03_Insert_List_Other(clsFile_XX& file, const Comput_Run& run);
// Writes the item row of table 03 of strWBS with the full fee build-up of
// dblValue: intJEMode 0 an amount booked as material, 1 labour days priced
// with code 1; intFLType the fee class whose rates apply (0 none); blnZB,
// blnLR, blnSJ switch equipment fee, profit and tax on. Nothing is rounded.
// Route and bridge files also write the item's List.JEValue. An item the
// file lacks is skipped.
void GY03_Insert_NotLMDE(clsFile_XX& file, const QString& strWBS, double dblValue, std::int16_t intJEMode, bool blnZB,
                         bool blnLR, bool blnSJ, std::int16_t intFLType);
// The fee items "施工技术装备费", "计划利润" and "税金" (or "综合利税费") of the
// item list take ZBValue, LRValue and SJValue of the file's total row; the
// first item of each name in rsList order.
void List_SetGY03Sum(clsFile_XX& file);
// The totals of a route or bridge file: roll-ups of the item tree between
// the formula passes, parts 2 and 3 of proposal estimates, row 4 (parts 1
// to 3), row 20, the file total T with row 22 (budgets, design estimates:
// 20 - 21) or the indicator rows 24 and 26 (estimates), every item's share
// of T and its amounts per unit of quantity (not when T is 0), then tables
// 05 and 06.
void Comput_NotBD(clsFile_XX& file);

// ---- the steps of the computations above -----------------------------------------
// How a sub-item computation ended: the full run; the short run of a
// whole-file computation (SubList_Skip), which leaves the tables as they
// are; or stopped (refused, declined or failed, its message shown).
enum class SubListEnd { Full, Short, Stopped };
SubListEnd SubList_Comput(clsFile_XX& file, const QString& strWBS, Comput_Run& run);
// The short run of a whole-file computation (strWBS empty, the file's
// Report row present, intSkip 1): true when it ran instead of the full one.
bool SubList_Skip(clsFile_XX& file, const QString& strWBS);
// The steps of RCJComput; Failed when an error undid the run.
enum class RunEnd { Done, Refused, Failed };
// written, when given, gets the consumption rows a run that ends Done has
// just written with their quantities (every row of the file), for the
// amounts of the same computation.
RunEnd RCJComput_Run(clsFile_XX& file, const QString& strWBS, Comput_Run& run,
                     std::shared_ptr<TZDE_Batch>* written = nullptr);
void GY02_FZ_Add(clsFile_XX& file);
// The extra labour days of temporary facilities and maintenance; the
// maintenance days go into run.
float SLValue_QT_Get(clsFile_XX& file, Comput_Run& run);
void List_SetDJ(clsFile_XX& file, const QString& strWBS);
// The furniture purchase fee of JSGet: DEFY (region group, 0 road / 1
// bridge, class) x (1 - 0.2 x "新建/改建") x length; 0 for bid sections.
platform::Currency FurnitureFee(clsFile_XX& file);

}  // namespace compute
