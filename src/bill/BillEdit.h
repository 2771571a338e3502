#pragma once

// The bill grid of a bid-section file restructured in place (frmList_XM's
// members of the bill grid): insertions and deletion in the grid, the level
// changes of selected rows, and the two renumbering walks beneath them. Only
// List rows are written, and of them only WBS, Parent, intMe, Class and
// lngSort; the rows keyed by (FID, WBS) below an item (quota, quantity-times-
// price and formula lines, individual prices, fee rows) follow a new code or
// a deletion through the schema's cascade.
//
// What the grid's rows keep, and what every step relies on: lngSort orders
// the rows in tree pre-order, children by intMe, so a row's subtree is the run
// of rows right after it whose WBS begins with its WBS & "."; siblings are
// numbered 1..n; WBS = WBS_Make(Parent, intMe) and Class is its number of
// segments. Each walk moves a clone of the grid's recordset (its keyset and
// order fixed at the last requery; lngSort edits do not reorder it) and stores
// every changed code at once through it, in the walk's order, so that the
// unique key never sees a code twice; the shift of lngSort of the rows it
// passes without renumbering them is one statement when that changes the same
// rows (bill/BillRows.h, ShiftSorts). Counters, shifts and sort deltas are
// 32-bit; intMe stays 16-bit (a number past 32,767 is refused by the column).

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Recordset;
}

namespace bill {

class BillGrid;
class BillWindow;

// ---- insertions (run inside the caller's transaction; they open none) ---------
// Each adds one row at the place named, with FID, WBS, Parent, intMe, Class and
// lngSort only (its Name stays empty), shifts lngSort of the rows after it,
// leaves the grid's recordset on the reference row (or on the row a hand-over
// moved it to) and returns the new row's WBS. A database error reaches the
// caller, which rolls its transaction back.
//
// Worked example, rows by lngSort: 1, 1.1, 1.1.1, 1.1.2, 1.1.2.1, 1.1.3, 1.2,
// 1.2.1, 15 at 1..9.
// A new last child of the current row R. Without children: rows after R get
// lngSort + 1 and the new row is WBS(R) & ".1" right after R (on 1.1.1: 1.1.1.1
// at 4, 1.1.2 .. 15 at 5..10). With children: the run of R's children right
// after R ends at the first row whose Parent is not R's code, and GridAddNext
// runs on the last child of that run (on 1.2: 1.2.2 at 9, 15 at 10; on 1.1,
// whose child 1.1.2 has a child: the new 1.1.3 at 7, the old 1.1.3 becomes
// 1.1.4 at 8, and position 6 stays free).
QString GridAddChild(BillGrid& grid);
// A new sibling right after R's subtree, numbered intMe(R) + 1; the rows
// after R's subtree get lngSort + 1 (on 1.1.3: 1.1.4 at 7). When a later
// sibling S follows R's subtree, GridAddPrevious runs on S (its rows, raised
// once already, are raised again: one position stays free).
QString GridAddNext(BillGrid& grid);
// A new sibling right before R, taking R's number and position: RenumberUp
// from R (shift 1, sort delta 1, all rows), then the new row gets R's new
// intMe and lngSort minus 1 (on 1.1.2: 1.1.2 at 4; the old 1.1.2, 1.1.2.1,
// 1.1.3 become 1.1.3, 1.1.3.1, 1.1.4 at 5..7; 1.2 .. 15 at 8..10).
QString GridAddPrevious(BillGrid& grid);

// ---- the grid's empty bottom row ---------------------------------------------------
// A row typed there goes below the last row: strParent, intMe and intClass
// come in as the item list proposes them (the last row's next sibling, or
// the first child of a last row at the top level). Only the bill ("1") and
// the day work ("15") count in the bid price, so a place outside their
// subtrees (under 投标报价 or another total row) gives way to the last
// chapter of the bill (the child of "1" of the largest number), whose last
// child the row becomes: with 1.2.1 the last item of 1.2, "20" last in the
// grid, the row is 1.2.2 of Class 3. A bill without a chapter takes the row
// as its first chapter (1.1, Class 2); a file without "1" keeps the place.
// True when the place was moved. Reads the file's rows; writes nothing.
bool GridNewRowPlace(std::int32_t lngFID, QString& strParent, std::int32_t& intMe, std::int32_t& intClass);

// ---- deletion -----------------------------------------------------------------------
// Deletes the rows selected in the grid (the current row when none is), each
// with its whole subtree, in one transaction. Bid-section files refuse
// shallowest rows at the top level ("删除项目中不能包含顶级项目！") and a
// selection whose shallowest rows are not consecutive siblings of one parent
// (lo..hi without a gap) or whose deeper rows lie outside their subtrees
// ("删除的项目必须是同一上级项目下相邻的同级项目！"); a refusal deletes nothing
// and leaves the selection reduced to its shallowest rows. There the later
// siblings close the gap (RenumberDown: shift n, the deleted siblings; sort
// delta m, every deleted row; all rows). Route and bridge files delete any
// selection with its subtrees and renumber nothing. The selection ends empty,
// the grid requeried on the parent of the deleted rows. A failure rolls
// everything back, shows "错误" & number & "：" & description, requeries the
// grid and rebuilds the tree. Example: 1.1.1 and 1.1.2 selected delete 1.1.1,
// 1.1.2, 1.1.2.1; 1.1.3 becomes 1.1.1 at 3, 1.2, 1.2.1, 15 go to 4, 5, 6.
void GridDelete(BillWindow& window);
// The items of the codes of the file are gone: every formula of the file
// that names one of them in braces (the formula lines' ComputFml, the bill's
// share formulas fmlShare) takes 0 in its place, which is what the
// computation takes for a code that no item holds. So the formula never takes
// an item that is given the code later (a later sibling closing the gap, a new
// item) for the one deleted: "{1.1.3}*10%" becomes "0*10%". Run once the rows
// are deleted and before any code is given again; both deletions (the grid's
// and the tree's) run it.
void Formulas_Forget(std::int32_t lngFID, const QStringList& codes);

// ---- level changes (menu "层次降低", "层次提升") ---------------------------------------
// Reduces the grid's selection to its rows of the smallest Class and returns
// that Class; an empty selection takes the current row. The grid ends on the
// row of the list's first entry, even when that entry was removed.
std::int16_t NormalizeSelection(BillGrid& grid);
// The selected rows (consecutive siblings lo..hi) become the last children of
// their sibling lo - 1 (P), with their subtrees, Class + 1; the later siblings
// close the gap; lngSort stays. Refusals, in this order, each with nothing
// changed: a file that is no bid section "工程量清单专用功能！"; a tab other
// than "表格" "降低工程量清单项层次，请先切换到‘表格’页！"; a selection above
// the items "不能降低章以上层次项目！"; lo = 1 or no row P
// "层次降低的项目前必须有作为汇总项的同级项目！"; a selection that is not one
// run of siblings "层次调整的项目必须是同一上级项目下相邻的同级项目！"; a P
// with formula rows or quota lines (clsFile_XX::SubItemExisted, as a new
// child is refused) "已有计算细目的项目不能再增加子项！". One
// transaction (a failure as for GridDelete); the grid ends on P and the tree
// is rebuilt. Example: 1.1.2 (with 1.1.2.1, 1.1.2.1.1, 1.1.2.2) under 1.1.1
// gives 1.1.1.1, 1.1.1.1.1, 1.1.1.1.1.1, 1.1.1.1.2; 1.1.3 becomes 1.1.2.
void ClassDown(BillWindow& window);
// The selected rows (consecutive children lo..hi of P) leave P and follow it
// as siblings, with their subtrees, Class - 1; P's later siblings move n
// numbers up first, P's remaining later children close the gap, and the
// moved block comes after P's remaining subtree in lngSort. Refusals: the
// file kind and the tab as ClassDown ("提升工程量清单项层次，请先切换到‘表格’页！"),
// a selection of items directly under a chapter "不能提升到章以上层次！", a
// row under "1" "层次提升不能含有顶层项目！", a selection that is not one run
// of siblings as ClassDown. One transaction; the grid ends on the first entry
// of the reduced selection at its new code and the tree is rebuilt. Example:
// 1.1.2.1 (with 1.1.2.1.1) gives 1.1.3 at 6 and 1.1.3.1 at 7; 1.1.2.2 becomes
// 1.1.2.1 at 5; 1.1.3 becomes 1.1.4.
void ClassUp(BillWindow& window);

// ---- the renumbering walks --------------------------------------------------------------
// Both treat the children of parent p (Parent = p: intMe and WBS shift by c),
// the rows of their subtrees (Parent begins with p & ".": the segment after p &
// "." shifts by c, the rest of Parent is kept, WBS rebuilt) and, with allRows,
// every other row they pass (lngSort only); each of those rows shifts lngSort
// by d. With p = 1.1 a row under 1.10 is neither kind.
// From rs's current row forward to the last row: c and d taken off. Returns
// the rows of the two kinds; rs ends past the last row.
std::int32_t RenumberDown(dao::Recordset& rs, std::int32_t c, const QString& p, std::int32_t d, bool allRows);
// From the last row back to rs's current row (the start row), c and d added,
// the highest numbers first so that each new code is free; the start row last,
// whatever its Parent. Returns the rows of the two kinds plus one; rs ends on
// the start row.
std::int32_t RenumberUp(dao::Recordset& rs, std::int32_t c, const QString& p, std::int32_t d, bool allRows);

}  // namespace bill
