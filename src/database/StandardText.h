#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
}

// The text files of the installation's custom standards (road-maintenance fee
// and vehicle tax standards, material supply price lists, fee-rate standards):
// one line per row of the standard, no header, the fields of the format in
// their order separated by ",", GBK with CR LF (read as UTF-8 when the file
// starts with its byte-order mark). FID is never in a file: an import makes a
// new standard and gives its rows that number.
//
// Values are written in the general number form (4.5, 12, 0.275; "." as the
// separator), a Null as an empty field; a text holding "," or '"' is written
// between double quotes with its quotes doubled (vb::QuoteField), and read back
// whole, so that a name with a comma no longer shifts the fields after it. Lines
// without quotes read exactly as before: missing fields at a line's end are
// empty texts, fields beyond the format's are dropped.
namespace StandardText {

// How a piece of a line goes into its column.
enum class PieceRule {
    // Stored as read: a numeric column converts the text or refuses it (an
    // empty or non-numeric piece fails the import).
    AsRead,
    // A number is stored; an empty piece only when the new row's value of the
    // column is not a number (a text column, or one without a numeric default),
    // else the row keeps its default: an empty price leaves 0. A piece of a
    // number column that is no number refuses the file, as under AsRead.
    NumberOrDefault,
};

struct Format {
    std::int16_t fType = 0;  // registry kind of the standards (FileName.FType)
    QString table;           // the rows' table, keyed by FID and the format's key
    QStringList fields;      // the fields of a line, in file order
    QString order;           // export order ("JXCode", "XM_ID, PValue")
    PieceRule rule = PieceRule::AsRead;
};

// The lines of standard fid, in the format's order.
QStringList Lines(dao::Database& db, const Format& format, std::int32_t fid);
// Writes the lines of standard fid to path, whole or not at all: a character
// GBK cannot encode raises "第 n 行的字符“…”不能写入 GBK 文本" before the file is
// touched.
void Export(dao::Database& db, const Format& format, std::int32_t fid, const QString& path);

// The error of a text without data: "文件中没有数据：" & path.
constexpr int kErrNoData = 3343;

// Registers a new standard named name and stores one row per line, in one
// transaction; returns its FID. A file without a line of data is refused
// ("文件中没有数据：" & path) and makes no standard. Any failure (a file that
// cannot be read, a byte that does not decode as vb::DecodeImportText reads
// it or a NUL: "含有无法识别的字符,请另存为GBK或UTF-8编码的文本!"; a piece of a
// number column that is neither empty nor numeric as vb::IsNumeric says, also
// under NumberOrDefault: "第 5 个数据“NaN”不是数字"; a piece its column cannot
// hold, a repeated key, an empty key or a key that is no number) leaves nothing
// behind and raises the error with its number and the description preceded by
// the file's path and the failing line: "<path>\n第 3 行：<description>".
std::int32_t Import(dao::Database& db, const Format& format, const QString& path, const QString& name);
// The same over lines already read (lines counted from 1); errors name source.
std::int32_t ImportLines(dao::Database& db, const Format& format, const QStringList& lines, const QString& name,
                         const QString& source);

// The files of an open dialog's result, in the dialog's order: one full path,
// or the folder and the names separated by NUL ("/d" NUL "a.TXT" NUL "b.TXT"
// gives "/d/a.TXT", "/d/b.TXT"); none for an empty result.
QStringList DialogFiles(const QString& result);
// The name a file gives the standard it imports: its name without folder and
// last extension ("/d/养路费.2026.TXT" gives "养路费.2026").
QString StandardName(const QString& path);

}  // namespace StandardText
