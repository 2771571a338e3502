/*
 * Moves values between three forms: what SQLite stores, the raw cells of a fetched row, and the
 * typed Variant the rest of the program uses. On reading, a declared type is mapped to a field
 * type, cells are copied raw from the statement, and a cell becomes a Variant only when it is
 * asked for. On writing, a value is first converted to its column's type, where bad input raises
 * an error, and then bound to a statement or put into a cell. Binding and cell storage use the
 * same forms for dates and Singles, so a row changed in memory matches the row written.
 */
#include "platform/dao/FieldTypes.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/dao/DbError.h"

namespace dao {

using platform::Variant;
using platform::VarType;

// The tests look for parts of the name, so their order decides: the first match wins. The size is
// cleared at the start and set again only for a text with a length, so other types report 0.
DataType TypeFromDeclared(const QString& declared, int* size) {
    const QString t = declared.trimmed().toUpper();
    if (size) *size = 0;
    if (t.isEmpty()) return dbVariant;
    // Must come before the test for INT, which "SMALLINT" also contains and which would make it a
    // 32-bit column.
    if (t.contains(QLatin1String("SMALLINT")) || t.contains(QLatin1String("SHORT"))) return dbInteger;
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT") || t.contains(QLatin1String("YESNO")))
        return dbBoolean;
    if (t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY"))) return dbCurrency;
    if (t.contains(QLatin1String("SINGLE"))) return dbSingle;
    if (t.contains(QLatin1String("DOUBLE")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return dbDouble;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return dbDate;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("LONG")) || t.contains(QLatin1String("COUNTER")))
        return dbLong;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("MEMO"))) {
        // A length in brackets separates the two text types: "VARCHAR(50)" gives dbText with size
        // 50, while "TEXT" gives dbMemo with size 0.
        static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = length.match(t);
        if (m.hasMatch()) {
            if (size) *size = m.captured(1).toInt();
            return dbText;
        }
        return dbMemo;
    }
    return dbVariant;
}

// Appends text to the shared buffer and never reuses the bytes of the cell's former text; Compact
// reclaims those. Growing the buffer may move it, so a RowRef taken earlier must not be used after
// this call.
void RawRow::Set(int idx, sqlite3_stmt* stmt, int col) {
    RawCell& c = cells[idx];
    c.kind = sqlite3_column_type(stmt, col);
    switch (c.kind) {
        case SQLITE_INTEGER: c.i = sqlite3_column_int64(stmt, col); break;
        case SQLITE_FLOAT: c.d = sqlite3_column_double(stmt, col); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The text is fetched before its length is asked for: fetching may convert it to
            // UTF-8, and the byte count has to be that of the converted text.
            const char* p = c.kind == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))
                                                  : static_cast<const char*>(sqlite3_column_blob(stmt, col));
            c.len = sqlite3_column_bytes(stmt, col);
            c.off = static_cast<int>(buf.size());
            buf.append(p, c.len);
            // Blobs are filed as text, so the readers and Compact have one kind of buffered cell
            // to handle.
            c.kind = SQLITE_TEXT;
            break;
        }
        default: break;
    }
}

// Puts a value into the row in the form BindValue would store it. The cell is reset first, so an
// empty or Null value simply leaves it as SQL NULL.
void RawRow::SetValue(int idx, const Variant& v) {
    RawCell& c = cells[idx];
    c = RawCell{};
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null: break;
        case VarType::Integer:
        case VarType::Long:
            c.kind = SQLITE_INTEGER;
            c.i = v.ToInt64();
            break;
        case VarType::Boolean:
            c.kind = SQLITE_INTEGER;
            c.i = v.ToBool() ? 1 : 0;
            break;
        case VarType::Single:
            c.kind = SQLITE_FLOAT;
            // Goes through the 7-digit decimal so the cell holds 5.6 and not the widened float
            // 5.59999990463257.
            c.d = platform::NumberText(*v.Get<float>(), 7).toDouble();
            break;
        case VarType::Double:
        case VarType::Currency:
            c.kind = SQLITE_FLOAT;
            c.d = v.ToDouble();
            break;
        default: {
            const QByteArray u = v.Type() == VarType::Date
                                     ? v.ToDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8()
                                     : v.ToString().toUtf8();
            c.kind = SQLITE_TEXT;
            c.off = static_cast<int>(buf.size());
            c.len = static_cast<int>(u.size());
            buf.append(u);
        }
    }
}

QString RawRow::Text(int idx) const {
    const RawCell& c = cells[idx];
    return QString::fromUtf8(buf.constData() + c.off, c.len);
}

// Rebuilds the buffer only when it exceeds twice the live text plus 256 bytes, so repeated small
// edits do not copy it each time. With 100 live bytes that happens above 456. Each offset is moved
// to the new buffer, and RowRefs taken before point into the old one.
void RawRow::Compact() {
    qsizetype used = 0;
    for (const RawCell& c : cells)
        if (c.kind == SQLITE_TEXT) used += c.len;
    if (buf.size() <= 2 * used + 256) return;
    QByteArray fresh;
    fresh.reserve(used);
    for (RawCell& c : cells) {
        if (c.kind != SQLITE_TEXT) continue;
        const int off = static_cast<int>(fresh.size());
        fresh.append(buf.constData() + c.off, c.len);
        c.off = off;
    }
    buf = fresh;
}

namespace {

Variant NumberOf(const RawCell& c) {
    if (c.kind == SQLITE_INTEGER) return Variant(c.i);
    return Variant(c.d);
}

}  // namespace

// Reads leniently, since SQLite may hold a value of another kind than the column declares: what
// does not fit the type comes back as stored instead of raising an error.
Variant CellValue(const RowRef& row, int idx, DataType type) {
    const RawCell& c = row.cells[idx];
    if (c.kind == SQLITE_NULL) return Variant::Null();
    if (c.kind == SQLITE_TEXT) {
        const QString s = row.Text(idx);
        switch (type) {
            case dbBoolean: return Variant(Variant(s).ToBool());
            case dbDate: {
                QDateTime d = QDateTime::fromString(s, Qt::ISODate);
                // This pattern is the one SetValue and BindValue write. A text that neither form
                // can read is returned as text, so the stored content stays visible.
                if (!d.isValid()) d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                return d.isValid() ? Variant(d) : Variant(s);
            }
            default: return Variant(s);
        }
    }
    const double d = c.kind == SQLITE_INTEGER ? static_cast<double>(c.i) : c.d;
    switch (type) {
        case dbBoolean: return Variant(d != 0.0);
        case dbInteger:
            // A whole number outside 16 bits, such as 40000, is passed on at its full value;
            // narrowing it would change it.
            if (c.kind == SQLITE_INTEGER && c.i >= -32768 && c.i <= 32767)
                return Variant(static_cast<std::int16_t>(c.i));
            return NumberOf(c);
        case dbLong: return NumberOf(c);
        case dbSingle: return Variant(static_cast<float>(d));
        case dbDouble: return Variant(d);
        case dbCurrency: return Variant(platform::Currency::FromDouble(d));
        case dbText:
        // A number stored in a text column reads as its digits, with at most 15 significant ones
        // for a real.
        case dbMemo: return Variant(c.kind == SQLITE_INTEGER ? QString::number(c.i) : platform::NumberText(c.d, 15));
        default: return NumberOf(c);
    }
}

namespace {

// A text written plainly as a decimal, "-12" or "0.375" (digits, at most one
// point with digits on both sides, a leading minus), read as the double that
// QString::toDouble gives for it (both round correctly) without Qt's general
// conversion, which costs thousands of instructions a value: an import of
// 60,000 rates reads each as a number. False for any other text ("1e3",
// "+1", ".5", "1,5"), which the general conversion reads.
bool PlainDecimal(QStringView s, double* out) {
    char text[40];
    // The buffer bounds the length: a text over 40 characters is left to the general conversion,
    // however plain it is.
    const qsizetype n = s.size();
    if (n == 0 || n > qsizetype(sizeof text)) return false;
    qsizetype digits = 0;  // since the start or the point
    bool point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'-' && i == 0) {
        } else if (c == u'.' && !point && digits > 0) {
            point = true;
            // Counting restarts at the point, so the check after the loop demands digits behind
            // it. "0.375" ends with a count of 3 and passes; "5." ends with 0 and is refused, as
            // is a lone "-".
            digits = 0;
        } else {
            return false;
        }
        // Nothing is lost in the cast, because only digits, a minus and a point get this far.
        text[i] = static_cast<char>(c);
    }
    if (digits == 0) return false;
    const auto [end, error] = std::from_chars(text, text + n, *out);
    // A number out of a double's range also gives false, which leaves the decision to the caller's
    // general conversion.
    return error == std::errc() && end == text + n;
}

// The number a value stands for, or nothing when it does not read as one. A
// Single stands for the decimal it was given, as a Single is written (at most
// 7 digits): 5.6f is 5.6, not the float widened (5.59999990463257), so that a
// library price copied into a price list keeps its decimals.
bool ToNumber(const Variant& v, double* out) {
    if (v.Type() == VarType::Single) {
        *out = platform::NumberText(*v.Get<float>(), 7).toDouble();
        return true;
    }
    if (v.IsNumber()) {
        *out = v.ToDouble();
        return true;
    }
    if (v.IsString()) {
        if (PlainDecimal(QStringView(*v.Get<QString>()).trimmed(), out)) return true;
        bool ok = false;
        const double d = v.Get<QString>()->trimmed().toDouble(&ok);
        if (ok) *out = d;
        return ok;
    }
    return false;
}

}  // namespace

// The strict counterpart of CellValue: it runs before a value is stored and throws, naming the
// column, where the value does not fit. An empty value becomes Null here, and notNull is not
// looked at.
Variant ConvertForColumn(const Variant& value, const ColumnInfo& column) {
    if (value.IsMissing()) return Variant::Null();
    switch (column.type) {
        case dbVariant: return value;
        case dbBoolean: {
            if (value.Type() == VarType::Boolean) return value;
            if (value.IsString()) {
                // The words are tried before the number, because "true" does not read as one. Any
                // other text must be numeric: "0" gives False, "-1" gives True, "yes" raises 3421.
                const QString s = value.Get<QString>()->trimmed();
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Variant(true);
                if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Variant(false);
            }
            double d = 0;
            if (!ToNumber(value, &d)) throw DbError(errTypeConversion, column.name);
            return Variant(d != 0.0);
        }
        case dbInteger:
        case dbLong: {
            double d = 0;
            if (!ToNumber(value, &d)) throw DbError(errTypeConversion, column.name);
            // Rounding comes before the range check, so the limits apply to the number actually
            // stored: for dbInteger 32767.4 becomes 32767 and is accepted, while 32767.5 becomes
            // 32768 and raises 3349. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
            const double r = std::nearbyint(d);  // halves to even
            const double lo = column.type == dbInteger ? -32768.0 : -2147483648.0;
            const double hi = column.type == dbInteger ? 32767.0 : 2147483647.0;
            // Written as a negated "inside the range" so that a NaN, for which both comparisons
            // are false, is refused too. The casts below are undefined for a value outside the
            // target type.
            if (!(r >= lo && r <= hi)) throw DbError(errNumericOverflow, column.name);
            if (column.type == dbInteger) return Variant(static_cast<std::int16_t>(r));
            return Variant(static_cast<std::int32_t>(r));
        }
        case dbSingle: {
            double d = 0;
            if (!ToNumber(value, &d)) throw DbError(errTypeConversion, column.name);
            // Checked before the cast, so that 1e39 raises 3349 instead of ending up as an
            // infinite float.
            if (std::fabs(d) > std::numeric_limits<float>::max()) throw DbError(errNumericOverflow, column.name);
            return Variant(static_cast<float>(d));
        }
        case dbDouble: {
            double d = 0;
            if (!ToNumber(value, &d)) throw DbError(errTypeConversion, column.name);
            return Variant(d);
        }
        case dbCurrency: {
            double d = 0;
            if (!ToNumber(value, &d)) throw DbError(errTypeConversion, column.name);
            return Variant(platform::Currency::FromDouble(d));
        }
        case dbDate: {
            if (value.Type() == VarType::Date) return value;
            if (value.IsString()) {
                // Only ISO texts are taken as dates; a number or any other text raises 3421 and is
                // not guessed at.
                QDateTime d = QDateTime::fromString(value.Get<QString>()->trimmed(), Qt::ISODate);
                if (d.isValid()) return Variant(d);
            }
            throw DbError(errTypeConversion, column.name);
        }
        case dbText:
        case dbMemo: {
            const QString s = value.ToString();
            // The length is counted in UTF-16 units, as QString counts it, not in UTF-8 bytes:
            // five common Chinese characters fit TEXT(5) although they take 15 bytes. A size of 0
            // means no limit, and dbMemo is never checked.
            if (column.type == dbText && column.size > 0 && s.size() > column.size)
                throw DbError(errFieldTooSmall, column.name);
            return Variant(s);
        }
    }
    return value;
}

// The value's own type decides the storage form, not the column's, so the value should have passed
// through ConvertForColumn first.
void BindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.Type()) {
        case VarType::Empty:
        case VarType::Null: sqlite3_bind_null(stmt, index); break;
        case VarType::Integer:
        case VarType::Long: sqlite3_bind_int64(stmt, index, value.ToInt64()); break;
        case VarType::Boolean: sqlite3_bind_int(stmt, index, value.ToBool() ? 1 : 0); break;
        case VarType::Single:
            // Binds the short decimal, as SetValue does, so that 5.6f is stored as 5.6 and equals
            // a 5.6 written as a double.
            sqlite3_bind_double(stmt, index, platform::NumberText(*value.Get<float>(), 7).toDouble());
            break;
        case VarType::Double:
        case VarType::Currency: sqlite3_bind_double(stmt, index, value.ToDouble()); break;
        case VarType::Date: {
            // Dates are stored as text with the largest unit first, so their text order is their
            // time order. Fractions of a second are dropped.
            const QByteArray u = value.ToDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the array is destroyed at the
            // end of this block, before the statement is run.
            sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
        case VarType::String: {
            const QByteArray u = value.Get<QString>()->toUtf8();
            sqlite3_bind_text(stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// Two missing values count as equal, which differs from SQL, where NULL = NULL is not true.
int CompareValues(const Variant& a, const Variant& b) {
    const bool na = a.IsMissing(), nb = b.IsMissing();
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    double x = 0, y = 0;
    const bool numA = a.IsNumber() || a.Type() == VarType::Date;
    const bool numB = b.IsNumber() || b.Type() == VarType::Date;
    // One number or date is enough to compare by value, if the other side reads as a number: 9 is
    // less than "10". Two texts are compared as text even when both hold digits, so "10" comes
    // before "9". The comma expressions assign the operand and yield true, which keeps the
    // condition going.
    if ((numA || numB) && (numA ? (x = a.ToDouble(), true) : ToNumber(a, &x)) &&
        (numB ? (y = b.ToDouble(), true) : ToNumber(b, &y)))
        return x < y ? -1 : (x > y ? 1 : 0);
    // Reached by two texts, and by a number or date facing a text that is no number, such as 5
    // against "abc".
    return a.ToString().compare(b.ToString(), Qt::CaseInsensitive);
}

}  // namespace dao
