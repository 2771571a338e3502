#pragma once

// Writing the imported rows: one table's rows by column name, the columns the
// target lacks left out (a copy by name takes the columns both sides have),
// each distinct column list prepared once.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Variant.h"

namespace dao {
class BulkStatement;
class Database;
class Recordset;
}  // namespace dao

namespace ProjImport {

class RowWriter {
public:
    RowWriter(dao::Database& db, const QString& table);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Whether the target table has the column (names compare without regard to case).
    bool Has(const QString& column) const;
    // Sets a column of the next row; a column the target lacks is left out, a
    // second Set of a column replaces the first.
    void Set(const QString& column, const platform::Variant& value);
    // Whether the next row sets the column, and the value it sets (Empty when none).
    bool IsSet(const QString& column) const;
    platform::Variant Get(const QString& column) const;
    // Every column of rs's current row from position `from` (0-based) on, by
    // name, except the names of `except`.
    void SetFrom(dao::Recordset& rs, int from, const QStringList& except);
    // Inserts the row and starts the next one (also when the engine refuses
    // the row); returns the new row's rowid (the autonumber of a COUNTER key).
    // Errors of the engine reach the caller. A value of a number column that
    // is none the column holds (TransferCheck::HoldsNumber: text, ±inf, a
    // denormal, past the column's range) is refused before it is written,
    // with "文件已损坏" 's number and "表.列：数值“…”不是有效的数字。".
    std::int64_t Insert();

private:
    dao::Database& db_;
    QString table_;
    QHash<QString, QString> columns_;  // lower-case name -> the table's own spelling
    QHash<QString, int> types_;        // the table's own spelling -> its dao::DataType
    std::vector<std::pair<QString, platform::Variant>> row_;
    QHash<QString, std::shared_ptr<dao::BulkStatement>> statements_;
};

// Value readers with the import's rules for Null: a Null number reads 0, a Null
// text "". A number that is none (text, ±inf, a denormal, past the money
// range) raises "文件已损坏" 's number with "列：数值“…”不是有效的数字。".
double V5Num(dao::Recordset& rs, const QString& field);
std::int32_t V5Int(dao::Recordset& rs, const QString& field);
QString V5Txt(dao::Recordset& rs, const QString& field);
platform::Variant V5Val(dao::Recordset& rs, const QString& field);
// The shortest text of a number: 1 -> "1", 2.5 -> "2.5".
QString V5NumberText(double value);

}  // namespace ProjImport
