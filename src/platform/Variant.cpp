#include "platform/Variant.h"

#include <QVarLengthArray>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Errors.h"
#include "platform/FixedFormat.h"

namespace platform {

Currency Currency::FromDouble(double value) {
    Currency c;
    // A value exactly between two steps goes to the even one: 0.03125 scales to 312.5 and is
    // stored as 312, 0.09375 scales to 937.5 and is stored as 938.
    c.scaled = static_cast<std::int64_t>(std::nearbyint(value * kScale));  // default mode: halves to even
    return c;
}

// Every digit of the scaled integer, trailing zeros of the decimals dropped:
// 1234567890123456 gives "123456789012.3456", -5 gives "-0.0005".
QString Currency::ToText() const {
    const bool negative = scaled < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(scaled + 1)) + 1 : static_cast<std::uint64_t>(scaled);
    QString text = QString::number(magnitude / kScale);
    // The remainder needs its leading zeros back before it can stand after the point: 10005 splits
    // into 1 and 5, and only the padded "0005" gives "1.0005" instead of "1.5". For 20000 the loop
    // below chops "0000" down to nothing, so no point is written.
    QString decimals = QString::number(magnitude % kScale).rightJustified(4, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    if (!decimals.isEmpty()) text += QLatin1Char('.') + decimals;
    return negative ? QLatin1Char('-') + text : text;
}

// Keeps the value as a 32-bit integer where it fits and as a double otherwise, so 3000000000 is
// stored as a double. Beyond 2^53 a double no longer holds every integer, and the low digits may
// be rounded.
Variant::Variant(std::int64_t v) {
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        value_ = static_cast<std::int32_t>(v);
    else
        value_ = static_cast<double>(v);
}

bool Variant::IsNumber() const {
    switch (Type()) {
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Boolean: return true;
        default: return false;
    }
}

double Variant::ToDouble() const {
    switch (Type()) {
        case VarType::Integer: return *Get<std::int16_t>();
        case VarType::Long: return *Get<std::int32_t>();
        case VarType::Single: return *Get<float>();
        case VarType::Double: return *Get<double>();
        case VarType::Currency: return Get<Currency>()->ToDouble();
        // True is -1, not 1, and ToInt64 keeps to the same value.
        case VarType::Boolean: return *Get<bool>() ? -1.0 : 0.0;
        case VarType::String: {
            bool ok = false;
            double d = Get<QString>()->trimmed().toDouble(&ok);
            // The whole trimmed text must be a number: " 12 " gives 12, but "12abc" gives 0, not
            // 12.
            return ok ? d : 0.0;
        }
        // Whole days with the time of day as the fraction: the epoch itself gives 25569.0 and
        // twelve hours later gives 25569.5.
        case VarType::Date: return static_cast<double>(Get<QDateTime>()->toSecsSinceEpoch()) / 86400.0 + 25569.0;
        default: return 0.0;
    }
}

namespace {

[[noreturn]] void Overflow() { throw Error(6, QStringLiteral("溢出")); }

}  // namespace

std::int64_t Variant::ToInt64() const {
    switch (Type()) {
        case VarType::Integer: return *Get<std::int16_t>();
        case VarType::Long: return *Get<std::int32_t>();
        case VarType::Boolean: return *Get<bool>() ? -1 : 0;
        default: {
            // -2^63 <= r < 2^63, both bounds exact doubles; NaN fails both tests.
            const double r = std::nearbyint(ToDouble());
            // Must stand before the cast, which is undefined for a double outside the range of the
            // target.
            if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) Overflow();
            return static_cast<std::int64_t>(r);
        }
    }
}

// A value may pass ToInt64 and still fail here: 3000000000 raises the same error 6.
int Variant::ToInt() const {
    const std::int64_t v = ToInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Overflow();
    return static_cast<int>(v);
}

bool Variant::ToBool() const {
    if (Type() == VarType::Boolean) return *Get<bool>();
    if (Type() == VarType::String) {
        const QString s = Get<QString>()->trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    // Other text counts by its number: "0" and "yes" are both false, "-1" is true.
    return ToDouble() != 0.0;
}

QString Variant::ToString() const {
    switch (Type()) {
        case VarType::Empty:
        case VarType::Null: return QString();
        case VarType::Integer: return QString::number(*Get<std::int16_t>());
        case VarType::Long: return QString::number(*Get<std::int32_t>());
        // Seven digits hide the tail a float shows once widened to double: 0.1f gives "0.1", not
        // "0.100000001490116".
        case VarType::Single: return NumberText(*Get<float>(), 7);
        case VarType::Double: return NumberText(*Get<double>(), 15);
        case VarType::Currency: return Get<Currency>()->ToText();
        case VarType::String: return *Get<QString>();
        case VarType::Boolean: return *Get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
        case VarType::Date: {
            const QDateTime& d = *Get<QDateTime>();
            // A date at exactly midnight is written without its time.
            if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("yyyy-MM-dd"));
            return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
    }
    return QString();
}

// Only a date or ISO text gives a result; numbers are not read as day counts, and anything else
// returns an invalid QDateTime that the caller has to test for.
QDateTime Variant::ToDateTime() const {
    if (Type() == VarType::Date) return *Get<QDateTime>();
    if (Type() == VarType::String) return QDateTime::fromString(*Get<QString>(), Qt::ISODate);
    return QDateTime();
}

// The way back through FromQVariant does not restore each type: Integer returns as a 32-bit
// integer, Currency as a double, and Empty as Null.
QVariant Variant::ToQVariant() const {
    switch (Type()) {
        case VarType::Empty:
        case VarType::Null: return QVariant();
        case VarType::Integer: return QVariant(static_cast<int>(*Get<std::int16_t>()));
        case VarType::Long: return QVariant(static_cast<int>(*Get<std::int32_t>()));
        case VarType::Single: return QVariant(*Get<float>());
        case VarType::Double: return QVariant(*Get<double>());
        case VarType::Currency: return QVariant(Get<Currency>()->ToDouble());
        case VarType::String: return QVariant(*Get<QString>());
        case VarType::Boolean: return QVariant(*Get<bool>());
        case VarType::Date: return QVariant(*Get<QDateTime>());
    }
    return QVariant();
}

Variant Variant::FromQVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Variant::Null();
    switch (v.typeId()) {
        case QMetaType::Bool: return Variant(v.toBool());
        case QMetaType::Short: return Variant(static_cast<std::int16_t>(v.toInt()));
        case QMetaType::Int: return Variant(static_cast<std::int32_t>(v.toInt()));
        case QMetaType::LongLong:
        case QMetaType::UInt:
        // The 64-bit constructor picks the storage, so a small LongLong ends up as a 32-bit
        // integer.
        case QMetaType::ULongLong: return Variant(static_cast<std::int64_t>(v.toLongLong()));
        case QMetaType::Float: return Variant(v.toFloat());
        case QMetaType::Double: return Variant(v.toDouble());
        case QMetaType::QDateTime: return Variant(v.toDateTime());
        case QMetaType::QDate: return Variant(v.toDate().startOfDay());
        default: return Variant(v.toString());
    }
}

bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

QString NumberText(double value, int maxDigits) {
    if (!std::isfinite(value)) return std::isnan(value) ? QStringLiteral("NaN") : QStringLiteral("Inf");
    if (value == 0.0) return QStringLiteral("0");
    // Mantissa digits and exponent from the correctly rounded scientific form.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", maxDigits - 1, value);
    QString text = QString::fromLatin1(buf);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const int ePos = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(ePos + 1).toInt();
    QString digits = text.left(ePos).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    if (digits == QLatin1String("0")) return QStringLiteral("0");
    QString out;
    // The exponent places the point among the digits, so no exponent is ever written. With 15
    // digits, 0.00125 has digits "125" and exponent -3, giving "0." + "00" + "125"; 1500 has "15"
    // and 3, giving "15" + "00"; 1234.5 has "12345" and 3, giving "1234" + "." + "5".
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + out : out;
}

}  // namespace platform

namespace platform {

// The mask says the places and the grouping; FormatRounded writes the text on
// the stack (a mask of up to 30 decimals), so that nothing but the result
// allocates.
QString FormatNumber(double value, const QString& mask) {
    bool grouping = false;
    int minDecimals = 0, maxDecimals = 0;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Without a point the whole mask is integer part. Only a comma matters there, so "0000"
        // does not pad 5 to four digits.
        if (point < 0 || i < point) {
            if (c == QLatin1Char(',')) grouping = true;
        } else if (i > point) {
            // A '0' raises both counts, which keeps minDecimals <= maxDecimals as FormatRounded
            // requires: "#,##0.0#" gives grouping, 1 and 2.
            if (c == QLatin1Char('0')) {
                ++minDecimals;
                ++maxDecimals;
            } else if (c == QLatin1Char('#')) {
                ++maxDecimals;
            }
        }
    }
    QVarLengthArray<char, FormatCapacity(30)> text(FormatCapacity(maxDecimals));
    const int n = FormatRounded(value, minDecimals, maxDecimals, grouping, text.data());
    // The buffer has no terminator, so the returned length must go along.
    return QString::fromLatin1(text.data(), n);
}

}  // namespace platform
