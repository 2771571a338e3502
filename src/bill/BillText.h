#pragma once

// The bill of a bid-section file as a whole (frmList_XM's menu "导入清单...",
// "导出清单..." and ListTo2000): read from and written to the bill text ListCSV
// (bill/ListCSV.h) in the folder "清单范本" of the program, through the shared
// file dialog, and cut back to its bill and day-work part.

namespace bill {

class BillWindow;

// Reads a bill text into the empty bill of the open file, all or nothing:
// refused before the dialog when any row has Parent "1" (even an empty
// chapter) with "工程量清单中已有项目数据，不能导入清单，除非删除工程量清单中现有项目！";
// the dialog starts in strAppPath & "清单范本" with the filter
// "逗号分隔文本(*.CSV;*.TXT)|*.CSV;*.TXT" (a cancel or an empty name stops
// without a message). Under the hourglass, in one transaction: the file is read
// as GBK (UTF-8 after a byte-order mark); a byte that does not decode stops it
// before anything is stored with "错误:清单文件含有无法识别的字符,请另存为GBK或
// UTF-8编码的文本!" & CR LF & "行号:" & the line; the whole text is read
// (bill/ListCSV.h) before a row is stored, and a refusal of the reader (a cut
// file, a counter past its limit, a format error) shows its message with the
// file and the line ("文件:" & path, "行号:" & line) and stores nothing;
// then each row is stored through rsList and put into the tree at once
// (AddNode), a quantity that is no number showing its message and the import
// going on; at the end the file is renumbered (aDeepSeach) and the grid
// requeried. A file without a line stops with "文件中没有数据：" & path. Any
// other stop (a database error, an error of the file) shows its message (the
// error's description), rolls every row back, rebuilds the tree from the rows
// and requeries the grid, so the bill is as it was.
void ListInput(BillWindow& window);
// Writes the bill of the open file: the grid's pending edit is committed; the
// save dialog (strAppPath & "清单范本", filter "逗号分隔文本(*.CSV)|*.CSV",
// extension "CSV", the file's name proposed, asking before it overwrites) gives
// the path (a cancel or an empty name stops without a message); under the
// hourglass the rows "Parent = '1' OR Class > 2" of a snapshot of the grid's
// recordset, in lngSort order, become one line each, GBK with CR LF. A row
// whose text holds a line break or a character GBK cannot encode stops it
// before anything is written: "错误:清单数据不能保存为逗号分隔文本!" & CR LF &
// "项目编号:" & strMe (Name when strMe is empty). The text goes into a
// temporary file beside the target, which it replaces once complete; an error
// shows its description and leaves an existing file as it was. When a text
// was quoted an OK box follows: "清单已导出，其中" & n & "行的文字含有逗号，
// 已加双引号保存；其他软件读入时这些行可能错位。".
void ListOutput(BillWindow& window);
// Cuts the open bid-section file's item list back to item 1 with its bill and
// item 15 with its children, then adds the top-level rows of the bid template
// it lacks (the database's List_To2003), and rebuilds the window's rows and tree
// (RecordUpdate), in one transaction, after the question
// "如果有计日工记录数据，本操作过程将会删除，是否继续？" (any answer but Yes
// changes nothing). A failure rolls back and shows "错误" & number & "：" &
// description. No command offers it.
void ListTo2000(BillWindow& window);

}  // namespace bill
