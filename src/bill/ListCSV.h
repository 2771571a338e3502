#pragma once

// The bill text ListCSV: a bill of quantities as comma-separated text, one
// row per line, fields strMe, Name, Unit, SLValue1, WBS. The reader turns the
// decoded text of a file into the rows of a bill or the first refusal; the
// writer turns rows into lines. Both are pure: no database, no file, no
// message box (bill/BillText.h reads and writes the files).
//
// Fields. Outside quotes "," and the full-width "，" both end a field; missing
// trailing fields are empty, the sixth and later ignored. A field that starts
// with '"' and has a closing '"' followed by a separator or the end of the
// line is quoted: its text is what stands between the quotes, each "" read as
// ", separators inside taken as text. Any other field is read as it stands,
// so a field that merely begins with a quote keeps it:
//   101，"土方,开挖",m3,1.5   gives  101 | 土方,开挖 | m3 | 1.5 | (empty)
//   "a"b,c                     gives  "a"b | c
// "Blank" means empty after removing the blanks U+0020 at both ends.

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/Variant.h"

namespace bill {

// The fields of one line, as many as it holds (an empty line holds one).
QStringList ListCSV_Fields(const QString& line);

// One row of a bill read from a line.
struct ListCSV_Row {
    bool chapter = false;  // field 1 blank or field 5 "1.n": a chapter line
    QString strMe, Name, Unit;
    // Field 4: a number as vb::IsNumeric reads it ("." the decimal mark),
    // stored unrounded; Null when blank (the column keeps its default) and
    // when it is no number (badQuantity, the row is stored all the same) or
    // a number outside the quantity's range (quantityRefusal, the range's
    // words, the row stored all the same).
    platform::Variant SLValue1 = platform::Variant::Null();
    bool badQuantity = false;
    QString quantityRefusal;
    QString WBS, Parent;
    std::int16_t intMe = 0;
};

// The rows of a text, or the rows before the first line that refuses the
// text and that line's message.
struct ListCSV_Read_Result {
    std::vector<ListCSV_Row> rows;
    QString refusal;       // "" when every line was read
    ListCSV_Row refused;   // the line that was refused, as far as it was read
};

// Reads the decoded text of a bill file (lines ending at CR LF, LF or CR; a
// final line end adds no line) into the empty bill of a file whose rows hold
// the codes fileCodes. Two counters, c for chapters and t for items, start at
// 0. A chapter line (field 1 blank, an empty line too; or a fifth field that
// is a chapter's code "1.n", so that chapters that show a number such as
// "100" read back as they were written) counts c up, sets t to
// 0 and is the row make("1", c); an item line counts t up and is the row
// make("1." & c, t); the counters run to 32767, the next line is refused with
// the limit and its 1-based line: "错误:清单数据超出上限,清单最多32767章!" or
// "错误:清单数据超出上限,一章最多32767个项目!", CR LF, "行号:" & line (32768
// chapter lines: "…32767章!" CR LF "行号:32768"). With a fifth field the row
// takes that code, its parent and its last segment as intMe instead.
// Refusals, each ending the reading:
//   a cut file: a last line without its line end (the export and the shipped
//   template end every line with CR LF):
//     "错误:清单文件不完整,最后一行没有换行符,文件可能被截断!" & CR LF &
//     "处理建议：请重新导出清单文件；若文件完整，在最后一行末尾回车后再导入。"
//   an item line (field 1 not blank) of fewer than four fields, the number,
//   name, unit and quantity (a chapter line may end after its name, an empty
//   line is an empty chapter, the fifth field is optional):
//     "错误:清单文件不完整,项目行只有" & n & "列,少于4列(编号、名称、单位、工程量)!"
//   an item line before the first chapter line:
//     "错误:清单数据格式错误,每章第一行必须是章名,章名前必须空一列!"
//   a fifth field that is no code of two or more segments, each a whole number
//   1..32767 in digits without a leading zero, under "1" or under a code of two
//   or more segments ("12.50" is refused):
//     "错误:清单数据格式错误,有多余列数据!" & CR LF & "项目编号:" & strMe
//   a code whose parent neither the file nor an earlier line holds:
//     "错误:清单数据格式错误,找不到上级项目!" & CR LF & "项目编号:" & strMe
//   a code the file or an earlier line holds already:
//     "错误:清单数据格式错误,系统编码重复!" & CR LF & "项目编号:" & strMe
// Example: ",章A,,", "101-1,项目B,m3,1", ",章C,,", "202-1,项目D,m2,1500" give
// 1.1 (章A), 1.1.1 (101-1), 1.2 (章C), 1.2.1 (202-1), quantities 1 and 1500.
ListCSV_Read_Result ListCSV_Read(const QString& text, const QSet<QString>& fileCodes);
// The message of a row whose quantity is no number (the import goes on):
// "错误:工程量含有非数字字符!" & CR LF & "项目编号:" & strMe; of a number
// outside the quantity's range, the range's words in place of the first line
// ("“工程量”的值“1e15”超出允许的范围（…）。").
QString ListCSV_BadQuantity(const ListCSV_Row& row);

// The line of one row: strMe, Name, Unit, SLValue1 (vb::CStr of the number:
// "1", "0.5", "3.25"; empty for Null), WBS joined by ","; an empty value gives
// an empty field. A text field (1 to 3) that holds "," or "，" or begins with
// '"' is written between quotes with each '"' doubled (*quoted is then set);
// every other field as it stands. False, with no line, when a text holds a line
// break or the line has a character that GBK cannot encode.
bool ListCSV_Line(const platform::Variant& strMe, const platform::Variant& Name, const platform::Variant& Unit,
                  const platform::Variant& SLValue1, const QString& WBS, QString* line, bool* quoted);

}  // namespace bill
