#pragma once

// Checks of a transfer database before its rows are imported, shared by the
// importers of cost, unit-price, fee-rate and quota library files. A file that
// fails one is refused whole with one message that names it and, where one is
// at fault, the table (and column):
//   "文件已损坏：" & path & "（" & table & "）", e.g.
//   "文件已损坏：/d/路线A.LX（SubList）" or "文件已损坏：/d/单价B.DJ（List_DJ.Value）".
// The checks only read the transfer database; nothing is written before they
// have passed.

#include <QString>
#include <functional>

#include "platform/Variant.h"
#include "platform/dao/FieldTypes.h"

namespace dao {
class Database;
}

namespace TransferCheck {

// The error number of a refused transfer database (the engine's "unrecognised
// database format").
constexpr int kErrDamaged = 3343;

// "文件已损坏：" & path & "（" & table & "）"; with a column "（" & table & "." &
// column & "）"; without a table only "文件已损坏：" & path.
QString DamagedText(const QString& path, const QString& table = QString(), const QString& column = QString());

// Raises the refusal of DamagedText.
[[noreturn]] void Refuse(const QString& path, const QString& table = QString(), const QString& column = QString());

// Runs step, which reads or copies the rows of table of the transfer database
// at path. An error it raises reaches the caller with its number and the
// refusal's text before the error's own description (on the next line), so
// that the message names the file and the table: "文件已损坏：/d/a.LX（List）"
// CR LF "数据类型转换错误。：JEValue". A full disk or an error of the system
// reading or writing a file (dao::IsDiskFailure) reaches the caller unchanged.
void Reading(const QString& path, const QString& table, const std::function<void()>& step);

// Whether a row of table holds for condition (an SQL condition over the
// table's columns).
bool Any(dao::Database& db, const QString& table, const QString& condition);

// SQL conditions on one column: true for a value that is no whole number
// (Null, text, a fraction, a blob: 12 and 12.0 are whole numbers), and for a
// value that is no number at all (Null is none here either).
QString NotWholeNumber(const QString& column);
QString NotNumber(const QString& column);
// True for a value that is no whole number from -32768 to 32767 (a 16-bit code).
QString NotShortNumber(const QString& column);

// The number the file had where it was exported (FileName.FID, by which a
// project import translates the references to it) must be a whole number;
// else the file is refused, naming FileName.FID. Nothing to check without the
// table.
void CheckFileNumber(dao::Database& db, const QString& path);

// Whether the table has the column (names compare without regard to case).
bool HasColumn(dao::Database& db, const QString& table, const QString& column);

// The number columns of table that an import stores into the table of the
// same name of target (the system database, or a library's template): every
// value of a column that target declares a number must be Null or a finite
// number its column holds, neither a denormal nor past the column's bound
// (a whole-number column its width, a single its float range, any other
// number the money range of 922337203685477), and inside the column's row of
// the field-range table where it has one. A text is taken as the number it
// writes plainly in ASCII ("0.5", " -3"), as the column stores it; any other
// text ("inf", "１２", "1e", ""), a blob, ±inf or such a number refuses the
// file, naming the column and the value:
//   "文件已损坏：" & path & "（" & table & "." & column & "）" & CR LF &
//   "数值“" & value & "”不是有效的数字。" (a fraction for a whole-number
//   column: "数值“" & value & "”不是整数。"; outside the row's range the
//   row's words, "“" & column's name & "”的值“…”超出允许的范围（…）。")
// A column the target lacks is not stored and not looked at; nothing is
// checked when the source lacks the table.
void Numbers(dao::Database& db, dao::Database& target, const QString& path, const QString& table);

// The same rule for one value an import is about to store into a column of
// type t: true for Null and Empty, for a number the column holds (Numbers) and
// for a text that is such a number written plainly in ASCII ("12.5", "-3"),
// which the column stores as that number; always true for a column that holds
// no number.
bool HoldsNumber(dao::DataType t, const platform::Variant& value);
// The words that follow the place of such a value: "数值“" & value & "”不是有效的数字。"
QString NotANumberText(const platform::Variant& value);

// The property rows of a file of kind fileType (its FType): the table
// Propertys is there, every Row is a row of one of the kind's property
// templates (ParamXM of target, in a project of any kind) and every PValue a
// number (Numbers). Else the file is refused, naming Propertys, Propertys.Row
// or Propertys.PValue.
void Properties(dao::Database& db, dao::Database& target, const QString& path, std::int16_t fileType);

// Whether two rows of table hold the same values in the columns (a list
// "DECode, RCJCode"); two Nulls count as the same value here.
bool Repeats(dao::Database& db, const QString& table, const QString& columns);

}  // namespace TransferCheck
