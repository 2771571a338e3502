#pragma once

// The report tables a cost file builds: the item estimate sheets and tables
// 05 and 06 at the end of its computation, and its part of the project
// summary. Each is a function over the file (costfile/clsFile_XX.h), named as
// the step it is; the definitions stand in clsFile_XX_GY.cpp and
// clsFile_XX_Sum.cpp.

#include <QString>
#include <cstdint>
#include <vector>

class clsFile_XX;

namespace reporttables {

class SummaryOrder;

// The item estimate sheets of the file for the page layout PaperSize (1 A3,
// 2 A4; 0 leaves the earlier sheets): GYBB08H one row per item and page
// with the item header and its sub-items as columns, N a page (5 on A3, 4
// on A4, 4 in proposal estimates), the item total in column N of the last
// page; GYBB08F per page the consumption, quantity and amount of every
// resource a sub-item of the page uses, on the last page every line's
// total; RCJList_08.Position 1 to m for the items with sub-items. A
// sub-item whose fee class the fee-rate file lacks shows "费率工程类别不存在！
// 费率编号：" and its class and leaves its rates empty; class 0 ("不计综合费")
// has no rates and no message. One transaction: a
// failure leaves the earlier sheets and reaches the caller.
void GYBB08_Make(clsFile_XX& file);
// Tables 05 and 06 of the file, each rebuilt whole in one transaction
// (GY05_Insert, GY06_Insert of clsDB_Tarvo_GY.h), with the table's name in the
// status bar.
void GYBB05_Make(clsFile_XX& file);
void GYBB06_Make(clsFile_XX& file);

// --- project summary (clsFile_XX_Sum.cpp) ---
// Each adds the file, the intCount-th summed file of its kind (1 for the
// first in ascending "汇总序号"), to the summary tables of the open project
// and the file's kind. Its page and column on the page are
// (intCount - 1) div k + 1 and (intCount - 1) mod k + 1, k files a page:
// the fifth file of table 01-1 (k 4) is column 1 of page 2. The page head
// takes the file's name in its column. A statement that fails is skipped
// and its line (the file's name, "：", the error number and description)
// added to SumFailures; the builder goes on.
// Table 01-1 (k 4): one GYBB01_1 row per item code of the summary depth
// (SummaryDepthLimit) with the amounts and quantities of the
// files added up (an empty cell counts 0; the sum is empty only when every
// file's is), the per-page amount JE<column> in GYBB01_1F, and the file's
// rows in List_01_1. The first file that brings an item fixes its Class,
// strMe, Name and Unit and gives BLValue 1 to classes 1 and 2; a new item
// is placed by GY01_1_SortGet.
void SumGYBB01_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures);
// Table 02-1 (k 10): GYBB02_1 adds the quantities of table 02 by RCJCode,
// GYBB02_1F holds X<column>Value, RCJList_02_1 the file's rows; then the
// kind's rows are numbered 0, 1, 2 … in the order of GY02_1_Load.
void SumGYBB02_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures);
// Table BD02-1 of a bid section (k 5): the bill items with a quantity
// (SLValue1 not 0 nor empty) by strMe, with quantity and amount added up,
// SL<column> and DJ<column> (the item's JADJ) in BD02_1F; an item number
// the section holds twice adds both quantities into its SL cell. The
// rows keep their own order (lngSort): the first section's items 1, 2, 3
// … in its display order, an item that only a later section has right
// after the row of the nearest earlier item of that section (first when
// there is none), the rows after it moving down by one.
void SumBD02_1(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures);
// Table BD02-2 of a bid section (k 5): BD02_2 adds the quantities of table
// 02 by RCJCode and their amounts at the section's unit prices (the price
// list of the unit-price file "预算单价文件"), BD02_2F holds SL<column> and
// DJ<column>; sections priced 10 and 12 with quantities 3 and 5 give 8 and
// 90. A resource the price list lacks, or a section whose unit-price file
// is not in the project, counts in the quantity only and leaves DJ empty.
// Then the rows are numbered from 0 in the order of BD02_2_Load.
void SumBD02_2(clsFile_XX& file, std::int16_t intCount, std::vector<QString>& SumFailures);
// Places a new 01-1 item among the kind's rows in memory (the rows from
// there move down by one); the positions are written once the file's rows
// are placed. The anchor, searched among all rows of the kind: for the
// code's last segment t > 1 the last row under sibling t - 1 (codes
// beginning with it and "."), else that sibling's own row, trying t - 2 …
// 1 in turn; then the parent's row. The item goes right after its anchor;
// a top-level item without one goes first, any other without one after
// the last row of the kind. Both files with '1.2' and rows under it,
// '1.3' of the second goes after the last row under '1.2'.
void GY01_1_SortGet(const QString& strWBS, SummaryOrder& rows);

}  // namespace reporttables
