#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Variant.h"

struct sqlite3_stmt;

namespace dao {

// Field types, from the column's declared type: SMALLINT -> dbInteger (16-bit),
// INTEGER -> dbLong (32-bit), SINGLE -> dbSingle (float), DOUBLE/REAL ->
// dbDouble, CURRENCY -> dbCurrency, BOOLEAN -> dbBoolean (stored 0/1), DATETIME
// -> dbDate, TEXT(n) -> dbText with a length of n, TEXT -> dbMemo. Columns of
// expressions have no declared type (dbVariant): they read as stored.
enum DataType {
    dbVariant = 0,
    dbBoolean = 1,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

// One column of a table or of a query result, as far as the layer knows it.
struct ColumnInfo {
    QString name;
    DataType type = dbVariant;
    int size = 0;  // declared text length; 0 = unlimited
    QString declared;
    QString defaultSql;  // the declared default as SQL text; empty = none
    bool notNull = false;
    int pkOrder = 0;  // 1-based position in the PRIMARY KEY, 0 = not part of it
    bool autoIncrement = false;
    bool nocase = false;
};

DataType TypeFromDeclared(const QString& declared, int* size = nullptr);

// A text written plainly as a decimal, "-12" or "0.375" (digits, at most one
// point with digits on both sides, a leading minus), read as the double that
// QString::toDouble gives for it (both round correctly) without Qt's general
// conversion, which costs thousands of instructions a value: an import of
// 60,000 rates reads each as a number. False for any other text ("1e3", "+1",
// ".5", "1,5", " 2"), which the caller reads the general way.
bool PlainDecimal(QStringView text, double* out);

// A row of values as the engine returned them, kept raw (texts as UTF-8) until a
// field is read: the standing recordsets fetch whole rows but read a few fields.
struct RawCell {
    int kind = 5;  // SQLITE_INTEGER 1, SQLITE_FLOAT 2, SQLITE_TEXT 3, SQLITE_BLOB 4, SQLITE_NULL 5
    std::int64_t i = 0;
    double d = 0;
    int off = 0;
    int len = 0;
};

// A read-only view of one row's cells and the buffer their texts are in.
struct RowRef {
    const RawCell* cells = nullptr;
    const char* buf = nullptr;
    bool IsNull(int idx) const { return cells[idx].kind == 5; }
    QString Text(int idx) const { return QString::fromUtf8(buf + cells[idx].off, cells[idx].len); }
};

struct RawRow {
    std::vector<RawCell> cells;
    QByteArray buf;

    void Resize(int n) {
        cells.assign(n, RawCell{});
        buf.clear();
    }
    // Copies column col of a stepped statement into cell idx.
    void Set(int idx, sqlite3_stmt* stmt, int col);
    void SetNull(int idx) { cells[idx] = RawCell{}; }
    void SetValue(int idx, const platform::Variant& v);
    bool IsNull(int idx) const { return cells[idx].kind == 5; }
    QString Text(int idx) const;
    // Drops text left over from cells set again (keeps the buffer small).
    void Compact();
    RowRef Ref() const { return RowRef{cells.data(), buf.constData()}; }
};

// The value of a raw cell as the column's type reads it.
platform::Variant CellValue(const RowRef& row, int idx, DataType type);
inline platform::Variant CellValue(const RawRow& row, int idx, DataType type) {
    return CellValue(row.Ref(), idx, type);
}

// Converts a value assigned to a field into the column's type: numbers round
// half to even into integer columns (3349 when out of range), texts must read as
// numbers for number columns (3421), texts longer than the declared length give
// 3163, Single values keep at most 7 significant digits. Null stays Null.
platform::Variant ConvertForColumn(const platform::Variant& value, const ColumnInfo& column);

// Binds an already converted value to a statement parameter (1-based).
void BindValue(sqlite3_stmt* stmt, int index, const platform::Variant& value);

// Compares two values as criteria and keys compare them: numbers by value, texts
// without regard to case, Null before everything. Returns <0, 0, >0.
int CompareValues(const platform::Variant& a, const platform::Variant& b);

}  // namespace dao
