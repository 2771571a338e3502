/*
 * Turns variants and texts into numbers, and numbers into text. The checked conversions go through
 * NumberOf, which sends texts to TextNumber, and then apply their own rounding and range test.
 * CCur instead works on decimal digits, so its fifth decimal is judged exactly. IsPlainNumber is
 * the one grammar behind both the checked conversions and IsNumeric; Val has its own forgiving
 * scan and raises nothing.
 */
#include "platform/vb/Conversions.h"
#include "platform/vb/PlainNumber.h"

#include <cfloat>
#include <cmath>

#include "platform/vb/Errors.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

// ASCII digits only, which lets the digit loops take c.unicode() - '0' as a value from 0 to 9.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }


// The number of a text for the checked conversions, or error 13.
double TextNumber(const QString& text) {
    const QString s = TrimFileText(text);
    if (!IsPlainNumber(s)) Raise(kErrTypeMismatch);
    QString t = s;
    // The grammar admits "3." and "+5"; they are reduced to "3" and "5" before parsing.
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    bool ok = false;
    const double d = t.toDouble(&ok);  // QString::toDouble is locale-independent ("." separator)
    if (!ok) Raise(kErrTypeMismatch);
    return d;
}

// The value of a variant for the numeric conversions.
double NumberOf(const platform::Variant& v) {
    using platform::VarType;
    // Relies on Raise not returning: the Null case has no break and would otherwise run on into
    // Empty and give 0.
    switch (v.Type()) {
        case VarType::Null: Raise(kErrInvalidNull);
        case VarType::Empty: return 0.0;
        case VarType::String: return TextNumber(*v.Get<QString>());
        default: return v.ToDouble();
    }
}

double RoundHalfEven(double x) { return std::nearbyint(x); }  // the default rounding mode: halves to even

// Currency from a decimal text, exactly: "1.23455" -> 12346 (halves to even on
// the fifth decimal and what follows).
platform::Currency CurrencyFromText(const QString& text) {
    const QString s = TrimFileText(text);
    if (!IsPlainNumber(s)) Raise(kErrTypeMismatch);
    qsizetype i = 0;
    bool negative = false;
    // s[0] exists because IsPlainNumber has already refused the empty text.
    if (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    const QString intDigits = s.mid(i, (point < 0 ? s.size() : point) - i);
    const QString fracDigits = point < 0 ? QString() : s.mid(point + 1);
    constexpr std::int64_t kMax = INT64_MAX;
    std::int64_t scaled = 0;
    for (QChar c : intDigits) {
        // Tested before multiplying, since signed overflow is undefined; at the limit, scaled * 10
        // + 9 still fits in 64 bits.
        if (scaled > (kMax - 9) / 10) Raise(kErrOverflow);
        scaled = scaled * 10 + (c.unicode() - '0');
    }
    // Exactly four decimals are taken, missing ones counting as 0: "1.5" goes from 1 to 15000.
    for (int k = 0; k < 4; ++k) {
        const int d = k < fracDigits.size() ? fracDigits[k].unicode() - '0' : 0;
        if (scaled > (kMax - 9) / 10) Raise(kErrOverflow);
        scaled = scaled * 10 + d;
    }
    if (fracDigits.size() > 4) {
        const int next = fracDigits[4].unicode() - '0';
        bool beyond = false;
        for (qsizetype k = 5; k < fracDigits.size(); ++k) beyond = beyond || fracDigits[k] != QLatin1Char('0');
        // The sign is still held apart, so scaled is not negative and % 2 == 1 finds the odd
        // values. "1.23455" has 12345 and a bare 5, so it rises to 12346; "0.00005" stays at 0,
        // but "0.000051" has a digit beyond the 5 and becomes 1.
        if (next > 5 || (next == 5 && (beyond || scaled % 2 == 1))) ++scaled;
    }
    platform::Currency c;
    c.scaled = negative ? -scaled : scaled;
    return c;
}

}  // namespace

bool IsPlainNumber(const QString& s) {
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digit = true;
        } else if (s[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A sign or point alone is no number. Blanks are refused too, so callers trim first.
    return digit;
}

double Val(const QString& s) {
    QString t;
    t.reserve(s.size());
    // Blanks go before the scan, so "1 000" reads as 1000 and "- 5" as -5. A carriage return is
    // kept and ends the number.
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) t += c;
    QString number;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-')) number += QLatin1Char('-');
        ++i;
    }
    bool point = false, digit = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            number += t[i];
            digit = true;
        } else if (t[i] == QLatin1Char('.') && !point) {
            number += t[i];
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return 0.0;
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    const double d = number.toDouble();
    return d == 0.0 ? 0.0 : d;  // no -0
}

bool IsNumeric(const platform::Variant& v) {
    using platform::VarType;
    switch (v.Type()) {
        case VarType::Null:
        case VarType::Empty:
        case VarType::Date: return false;
        case VarType::String: {
            const QString& s = *v.Get<QString>();
            // Strips blanks and tabs only, so a text ending in a line feed is not numeric here
            // although CDbl reads it.
            qsizetype b = 0, e = s.size();
            while (b < e && (s[b] == QLatin1Char(' ') || s[b] == QLatin1Char('\t'))) ++b;
            while (e > b && (s[e - 1] == QLatin1Char(' ') || s[e - 1] == QLatin1Char('\t'))) --e;
            return IsPlainNumber(s.mid(b, e - b));
        }
        default: return true;
    }
}

std::int16_t CInt(const platform::Variant& v) {
    if (const auto* i = v.Get<std::int16_t>()) return *i;
    const double r = RoundHalfEven(NumberOf(v));
    // Tested after rounding: 32767.4 fits, while 32767.5 becomes 32768 and raises. The negated
    // form also catches NaN, which fails both comparisons and must not reach the cast.
    if (!(r >= -32768.0 && r <= 32767.0)) Raise(kErrOverflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(const platform::Variant& v) {
    if (const auto* i = v.Get<std::int32_t>()) return *i;
    const double r = RoundHalfEven(NumberOf(v));
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
    return static_cast<std::int32_t>(r);
}

float CSng(const platform::Variant& v) {
    if (const auto* f = v.Get<float>()) return *f;
    const double d = NumberOf(v);
    // Checked while still a double, because casting a value beyond the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) Raise(kErrOverflow);
    return static_cast<float>(d);
}

double CDbl(const platform::Variant& v) {
    const double d = NumberOf(v);
    // Negative zero compares equal to 0.0, so "-0" comes back as plain 0.
    return d == 0.0 ? 0.0 : d;
}

platform::Currency CCur(const platform::Variant& v) {
    if (const auto* c = v.Get<platform::Currency>()) return *c;
    // Text goes straight to the digit reader; a detour through double could lose digits of a long
    // amount.
    if (const auto* s = v.Get<QString>()) return CurrencyFromText(*s);
    // A number is taken in its written form (15 digits, a Single 7), so that the
    // tie 0.00015 (binary 0.000149999…) goes to even: 0.0002.
    const double d = NumberOf(v);
    // The bound is 2^63 / 10000, the first magnitude whose scaled value no longer fits in a signed
    // 64-bit integer.
    if (!std::isfinite(d) || std::fabs(d) >= 922337203685477.5808) Raise(kErrOverflow);
    if (const auto* f = v.Get<float>()) return CurrencyFromText(platform::NumberText(*f, 7));
    return CurrencyFromText(platform::NumberText(d, 15));
}

bool CBool(const platform::Variant& v) {
    if (const auto* s = v.Get<QString>()) {
        const QString t = TrimFileText(*s);
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    // Other texts are read as numbers: "0" is False, "-2" is True, and "yes" raises error 13.
    return NumberOf(v) != 0.0;
}

QString CStr(const platform::Variant& v) {
    if (v.IsNull()) Raise(kErrInvalidNull);
    return v.ToString();
}

QString Format(const platform::Variant& v, const QString& mask) {
    using platform::VarType;
    // No mask: the general form, as CStr writes the value (Format(12.5, "") = "12.5").
    if (mask.isEmpty()) return v.IsMissing() ? QString() : v.ToString();
    switch (v.Type()) {
        case VarType::Null:
        case VarType::Empty: return QString();
        case VarType::String: {
            const QString& s = *v.Get<QString>();
            // Asked first, so that a text such as "abc" is returned instead of raising error 13 in
            // TextNumber.
            if (!IsNumeric(v)) return s;
            return platform::FormatNumber(TextNumber(s), mask);
        }
        // Widened directly, 2.675f would be 2.67499995… and round down to "2.67"; the 7-digit text
        // restores 2.675 first.
        case VarType::Single: return platform::FormatNumber(platform::NumberText(*v.Get<float>(), 7).toDouble(), mask);
        // The mask has no effect on a date.
        case VarType::Date: return v.ToString();
        default: return platform::FormatNumber(v.ToDouble(), mask);
    }
}

}  // namespace vb
