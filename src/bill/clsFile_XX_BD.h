#pragma once

// The bill of quantities over a cost file (a bid section): the bill totals,
// the apportioning with its clearing and undo, the coefficient price
// adjustment and the unit-price analysis tables. Each is a function over the
// file (costfile/clsFile_XX.h), named as the step it is; the definitions stand
// in clsFile_XX_BD.cpp and clsFile_XX_BDApply.cpp.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class clsFile_XX;
namespace dao {
class Recordset;
}  // namespace dao

namespace bill {

// The bill totals: an older layout converted first (day work "2" with its
// subtree to "15"; without "18" the list reduced to "1" and "15" with the
// template's top-level rows, asking first when that deletes a row below the
// top level or a row with calculation rows; No ends the command), then unit
// prices and amounts rounded, formula rows and roll-ups, "11" the
// provisional rows, "12" = "1" - "11", "18" its formulas, "20" = "1" + "15"
// + "18", BD01, each chapter's and top-level row's share of "20" (BLValue)
// and every row's amount per quantity unit. An error from the rounding on
// shows its number and description and ends the command
// (bill::CommandEnded). rsList stands on its row again afterwards.
void Comput_BD(clsFile_XX& file);
// The apportioning run: every amount and unit price back to the saved copy,
// the share formulas of the receivers evaluated into table 03's QTGC and
// added to their saved amounts, the bill totals, the analysis tables
// updated, the bill report read again, then the analysis tables rebuilt
// (BD04_4_Make) so that their apportioned costs QTGC are the shares. One
// transaction. Before the file's first computation (no Report row)
// "请先进行造价计算！" and nothing changes.
void ShareComput(clsFile_XX& file);
// Every source and share formula of the file removed, QTGC 0 on table 03,
// then the apportioning run and the analysis rebuilt; the same refusal.
void ShareClear(clsFile_XX& file);
// Takes back every coefficient adjustment since the last computation: the
// apportioning run and the analysis rebuilt; the same refusal.
void UnDo(clsFile_XX& file);
// Before a computation of a bid-section file whose bill stands adjusted
// (List_Adjusted): "清单已进行乘系数调价，造价计算将重新计算各项目的金额，
// 调价结果将被取消！是否继续？" (Yes/No). False when the user declines;
// true at once for a bill without an adjustment or another kind of file.
bool Adjustment_Ask(clsFile_XX& file);
// The coefficient price adjustment of the bill (the dialog 乘系数调价), in
// one transaction: range 0 every bill row under "1", 1 the chapter chosen
// in the bill report's navigator (none chosen: nothing multiplied, the
// totals still run), 2 the rows selected in the bill report (isNotJoin
// rows skipped; their JEValue times the coefficient as its Single writes
// it, 0.95 and not 0.949999988…); intDo the way the analysis follows
// (List_XSComput, BD04_XSComput); then the bill totals and the analysis
// adjusted (BD04_TZComput, GY08_TZComput). NoSelection (nothing written)
// when range 2 finds no selected row; Ended when the bill totals ended
// the command after their message (undone). An error undoes the run and
// reaches the caller. The bill report reads its rows again in every case.
enum class XSEnd { Done, NoSelection, Ended };
XSEnd XSComput(clsFile_XX& file, int range, std::int16_t intDo, float sngXS);
// The apportioning of bill row strWBS over the candidates of the dialog
// 摊销费分摊 (rsShare, every row the dialog's tree shows), in one
// transaction: each candidate's isJoin_Share set to its tick
// (ticks: bookmark and ticked), the source marked Shared, ticked rows
// that cannot take a share named ("以下项目不参与分摊："), then the share
// formulas over the receivers below the first candidate's parent by
// intShareMode (List_Share of clsDB_Tarvo_BD.h). False when no receiver
// qualifies: the source is unmarked again, the ticks stay, and the
// message "无满足条件的分摊项，分摊不成功！" is shown. An error undoes the run
// and reaches the caller.
bool Share_Apply(clsFile_XX& file, const QString& strWBS, dao::Recordset& rsShare,
                 const std::vector<std::pair<QByteArray, bool>>& ticks, std::int16_t intShareMode);
// Rebuilds the unit-price analysis of the analysed items: the key marks
// kept in mode 2 (intKeyMode), BD04_4H and BD04_4 again, the key marks of
// the mode, then the build-up pages. Hourglass while it runs.
void BD04_4_Make(clsFile_XX& file);

// The steps the functions above share.
// The coefficients of XSComput by range and intDo; false when range 2 finds
// no selected row.
bool XS_Adjust(clsFile_XX& file, int range, std::int16_t intDo, float sngXS);
// False, after "请先进行造价计算！", while the file has no Report row.
bool BillComputed(clsFile_XX& file);
// Whether the file has its Report row (a computation ran), silently.
bool Computed(clsFile_XX& file);
// ShareComput without the refusal.
void ShareComput_Run(clsFile_XX& file);
// The key marks of BD04_4 by intKeyMode: 0 automatic (labour 1 and 3; a
// material 10..391 or machine 392..997 whose share of its item's amount is
// above sngCLRate or sngJXRate %; base price 999 when intKey999 is 1), 1
// the catalogue's flags, 2 the marks kept; any other mode marks nothing.
void BD04_4_KeySelect(clsFile_XX& file);
// Rebuilds the build-up pages BD04_3H and BD04_3F of the analysed items:
// four quota lines a page, with the fee rates of each line's class.
void BD04_3_Make(clsFile_XX& file);

}  // namespace bill
