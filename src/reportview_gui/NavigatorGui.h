#pragma once

#include <QString>

// The report navigator of the main window's toolbar: the combo cbFX that steps
// through the parts of a report (bill chapters, analysed items, key materials,
// items of table 03, compared files) and the check box "显示定额". It works on
// both through the shell host; the main window's Click events call these.
namespace Navigator {

// Refills the combo for the selected report's key and selects its first entry
// (which loads it); an empty combo loads nothing. Entries (text, item number):
//   BD02: the chapters (items under "1") by lngSort: Name ("无名称" for none), lngSort
//   BD04_2, BD04_3, BD04_3_hn, BD04_4, BD04_6: BD04_4H item rows by FXCount:
//     CodeText & " " & Name, FXCount
//   BD05: the key materials by Code: Code & " " & Name ("无名称"), Code
//   any other (FB01, GY08, KX06, JY05): GYBB03 item rows: CodeText & " " & Name, FXCount
// A Null part adds nothing ("1-1-1 " for a Null name).
void cbFX_Set();
// GY01_2: the other cost files of the project of the selected file's kind, in
// the collection's order, each its name with its FID; the combo is shown and
// its first entry chosen.
void Compare_Fill();
// A pick: with the print preview active, searches the shown report for the
// entry's text after its first blank from the first page; otherwise reloads
// the report for the entry (a lookup without a match reloads nothing).
void cbFX_Click();
// "显示定额": GY03, KX09 and JY07 redraw through the formatter; BD04_1 reloads
// with (ticked) or without its quota rows.
void chkDEShow_Click();

// The search text of an entry: what follows its first blank, the whole text
// when it has none ("1-1-1 挖土方" gives "挖土方").
QString SearchText(const QString& text);

}  // namespace Navigator
