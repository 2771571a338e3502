/*
 * Rounds numbers and carries out arithmetic and comparison on Variants whose types are known only
 * at run time. A binary operator passes Null on first, then turns both sides into Operands, and
 * the operand kinds decide how the result is computed and which type it gets. Currency is computed
 * on scaled integers, with 128-bit intermediates, unless a Single or Double takes part. The
 * comparisons share one three-way Compare and differ in the test put on its result. Failures go
 * through Raise, and the code after such a call relies on it not returning.
 */
#include "platform/vb/Arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/FixedFormat.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"

namespace vb {

using platform::Currency;
using platform::Variant;
using platform::VarType;

// Rounds by writing the value as decimal text and reading it back, so the result is the double
// nearest to the written decimal. Non-finite input gives 0. The clamp to 30 decimals matches the
// size of the buffer.
double FormatRound(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return 0.0;
    decimals = std::clamp(decimals, 0, 30);
    char text[platform::FormatCapacity(30)];
    const int n = platform::FormatRounded(value, decimals, decimals, false, text);
    double result = 0;
    std::from_chars(text, text + n, result);
    // A negative zero compares equal to 0.0 and is replaced by the positive one.
    return result == 0.0 ? 0.0 : result;
}

// Rounds halves to even on the decimal digits, not on the binary value. 2.675 with n = 2 has the
// digits 267|5…: the 7 is odd, so the result is 2.68, although the stored double lies slightly
// below 2.675. 2.665 gives 2.66, since 6 is even.
double Round(double x, int n) {
    if (n < 0) Raise(kErrInvalidCall);
    if (!std::isfinite(x) || x == 0.0) return x == 0.0 ? 0.0 : x;
    // x = 0.d1d2…d15 × 10^(exponent + 1) with the 15 digits of its decimal form.
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", x);
    QString text = QString::fromLatin1(buf);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(ePos + 1).toInt();
    const QString digits = text.left(ePos).remove(QLatin1Char('.'));
    // For 1234.5 and n = 0 the exponent is 3, so 4 digits are kept.
    const int keep = exponent + 1 + n;  // digits left of the cut
    // The cut lies at or behind the last of the 15 digits: nothing to round.
    if (keep >= digits.size()) return x;
    // The first digit lies more than one place behind the cut, so the value is below half a unit:
    // 0.004 with n = 1 gives keep = -1.
    if (keep < 0) return 0.0;
    // With keep = 0 the digits start right behind the cut, and the "0" stands for an even last
    // digit: 0.5 rounds to 0, but 0.51 has a digit beyond the 5 and rounds to 1.
    QString kept = keep == 0 ? QStringLiteral("0") : digits.left(keep);
    const QChar first = digits[keep];
    bool beyond = false;
    for (qsizetype i = keep + 1; i < digits.size(); ++i) beyond = beyond || digits[i] != QLatin1Char('0');
    const bool lastOdd = (kept.back().unicode() - '0') % 2 == 1;
    if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (beyond || lastOdd))) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == QLatin1Char('9')) kept[i--] = QLatin1Char('0');
        // Every kept digit was a 9 and is now 0, so the carry needs a new leading digit: 9.995
        // with n = 2 goes from 999 to 1000, which is read as 10.
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept[i].unicode() + 1);
    }
    // Reading "268e-2" as one number gives the double nearest to 2.68, without the extra error of
    // scaling by an inexact power of ten.
    const double r = (kept + QStringLiteral("e") + QString::number(-n)).toDouble();
    if (r == 0.0) return 0.0;
    return negative ? -r : r;
}

// Rounds down, also below zero: -2.5 gives -3, where Fix gives -2.
double Int(double x) { return std::floor(x); }

double Fix(double x) { return std::trunc(x); }

namespace {

// Rounds an operand to a whole number in the Long range: 2.5 becomes 2, 3.5 becomes 4. The negated
// range test also catches NaN, for which both comparisons are false. The 64-bit result leaves room
// for the quotient that does not fit a Long.
std::int64_t WholeOperand(double x) {
    const double r = std::nearbyint(x);  // halves to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
    return static_cast<std::int64_t>(r);
}

// Matters for -2147483648 divided by -1, whose result 2147483648 is one too large for a Long.
std::int32_t ToLong(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) Raise(kErrOverflow);
    return static_cast<std::int32_t>(v);
}

}  // namespace

// The operands are rounded before the division, not the quotient after it: 7.5 by 2 is 8 / 2 = 4.
// A divisor of 0.4 becomes 0 and raises division by zero.
std::int32_t IntDiv(double a, double b) {
    const std::int64_t x = WholeOperand(a), y = WholeOperand(b);
    if (y == 0) Raise(kErrDivisionByZero);
    return ToLong(x / y);  // C++ division truncates toward zero
}

// Rounds its operands as IntDiv does: 10.6 and 4 give 11 % 4 = 3, and -7 and 3 give -1.
std::int32_t Mod(double a, double b) {
    const std::int64_t x = WholeOperand(a), y = WholeOperand(b);
    if (y == 0) Raise(kErrDivisionByZero);
    return ToLong(x % y);  // the sign of the dividend
}

namespace {

enum class Kind { Integer, Long, Single, Double, Currency };

// A number with its kind; the kind tells which of the two value fields counts, and the other one
// is 0.
struct Operand {
    Kind kind;
    double value;         // every kind but Currency
    std::int64_t scaled;  // Currency
    double AsDouble() const { return kind == Kind::Currency ? static_cast<double>(scaled) / Currency::kScale : value; }
    // Meant for Currency and whole kinds, as the cast would drop a fraction. Arith sends Single
    // and Double another way before it calls this.
    std::int64_t AsScaled() const {
        return kind == Kind::Currency ? scaled : static_cast<std::int64_t>(value) * Currency::kScale;
    }
};

// Empty counts as Integer 0 and True as Integer -1. Text is converted to a Double. Callers deal
// with Null before they come here.
Operand OperandOf(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty: return {Kind::Integer, 0.0, 0};
        case VarType::Boolean: return {Kind::Integer, *v.Get<bool>() ? -1.0 : 0.0, 0};
        case VarType::Integer: return {Kind::Integer, static_cast<double>(*v.Get<std::int16_t>()), 0};
        case VarType::Long: return {Kind::Long, static_cast<double>(*v.Get<std::int32_t>()), 0};
        case VarType::Single: return {Kind::Single, static_cast<double>(*v.Get<float>()), 0};
        case VarType::Currency: return {Kind::Currency, 0.0, v.Get<Currency>()->scaled};
        case VarType::String: return {Kind::Double, CDbl(v), 0};
        default: return {Kind::Double, v.ToDouble(), 0};
    }
}

// The result type of +, - and *: the more precise operand's type in the order
// Integer, Long, Single, Double, Currency (so Currency × Double is Currency),
// except that Single with Long gives Double.
Kind ResultKind(Kind a, Kind b) {
    // The order of the tests is the ranking: each one returns, so a later test need not consider
    // the kinds above it.
    if (a == Kind::Currency || b == Kind::Currency) return Kind::Currency;
    if (a == Kind::Double || b == Kind::Double) return Kind::Double;
    if (a == Kind::Single || b == Kind::Single) {
        const Kind other = a == Kind::Single ? b : a;
        // A Single has 24 significant bits and cannot hold every Long, such as 16777217; a Double
        // can.
        return other == Kind::Long ? Kind::Double : Kind::Single;
    }
    if (a == Kind::Long || b == Kind::Long) return Kind::Long;
    return Kind::Integer;
}

// A whole-number result in the smallest of Integer, Long, Double that holds it,
// starting at the operands' own type.
Variant WholeResult(Kind kind, double r) {
    // Integer 32767 + 1 does not fit and becomes the Long 32768; a result outside the Long range
    // becomes a Double instead of raising overflow.
    if (kind == Kind::Integer && r >= -32768.0 && r <= 32767.0) return Variant(static_cast<std::int16_t>(r));
    if (r >= -2147483648.0 && r <= 2147483647.0) return Variant(static_cast<std::int32_t>(r));
    return Variant(r);
}

// Takes 128 bits so that a sum or product is still exact when its range is checked, before it is
// narrowed.
Variant CurrencyResult(__int128 scaled) {
    if (scaled > INT64_MAX || scaled < INT64_MIN) Raise(kErrOverflow);
    Currency c;
    c.scaled = static_cast<std::int64_t>(scaled);
    return Variant(c);
}

// Divides by the Currency scale with halves to even.
__int128 Unscale(__int128 product) {
    __int128 q = product / Currency::kScale;
    __int128 r = product % Currency::kScale;
    // The remainder has the product's sign, so it is made positive for the half test. The
    // direction comes from the product itself, because q may be 0 and then carries no sign.
    if (r < 0) r = -r;
    const bool negative = product < 0;
    // Three ten-thousandths times 0.5 give 3 × 5000 = 15000: q = 1 with a remainder of exactly
    // half, and as 1 is odd it goes to 2. One ten-thousandth times 0.5 stays at 0.
    if (r * 2 > Currency::kScale || (r * 2 == Currency::kScale && q % 2 != 0)) q += negative ? -1 : 1;
    return q;
}

enum class Op { Add, Sub, Mul };

Variant Arith(Op op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const Operand x = OperandOf(a), y = OperandOf(b);
    const Kind kind = ResultKind(x.kind, y.kind);
    switch (kind) {
        case Kind::Integer:
        case Kind::Long: {
            const double r = op == Op::Add ? x.value + y.value : op == Op::Sub ? x.value - y.value : x.value * y.value;
            return WholeResult(kind, r);
        }
        case Kind::Single: {
            const float fx = static_cast<float>(x.value), fy = static_cast<float>(y.value);
            return Variant(op == Op::Add ? fx + fy : op == Op::Sub ? fx - fy : fx * fy);
        }
        case Kind::Double: {
            const double dx = x.AsDouble(), dy = y.AsDouble();
            return Variant(op == Op::Add ? dx + dy : op == Op::Sub ? dx - dy : dx * dy);
        }
        case Kind::Currency: {
            if (x.kind == Kind::Single || x.kind == Kind::Double || y.kind == Kind::Single || y.kind == Kind::Double) {
                // With a Single or Double the result is computed in Double and
                // rounded to four decimals, halves to even: 1.0001 × 0.5 = 0.5.
                const double dx = x.AsDouble(), dy = y.AsDouble();
                const double r = op == Op::Add ? dx + dy : op == Op::Sub ? dx - dy : dx * dy;
                // The bound is 2^63 / 10000, the first amount a scaled 64-bit Currency cannot
                // hold. It is tested before the conversion, so FromDouble gets values in range.
                if (!std::isfinite(r) || std::fabs(r) >= 922337203685477.5808) Raise(kErrOverflow);
                return Variant(Currency::FromDouble(r));
            }
            const __int128 sx = x.AsScaled(), sy = y.AsScaled();
            if (op == Op::Add) return CurrencyResult(sx + sy);
            if (op == Op::Sub) return CurrencyResult(sx - sy);
            // Both factors carry the scale, so the product carries it twice and one must be
            // divided out: 1.5 × 2 is 15000 × 20000 / 10000 = 30000, that is 3.
            if (x.kind == Kind::Currency && y.kind == Kind::Currency) return CurrencyResult(Unscale(sx * sy));
            // Currency times a whole number: no rescaling needed.
            return CurrencyResult(x.kind == Kind::Currency ? sx * static_cast<std::int64_t>(y.value)
                                                           : sy * static_cast<std::int64_t>(x.value));
        }
    }
    return Variant::Null();
}

// -1, 0 or 1; the caller has handled Null.
int Compare(const Variant& a, const Variant& b) {
    // Two texts compare as text, and Empty beside a text joins in as text. A text beside a number
    // is compared as a number: "10" is greater than 9, yet "10" comes before "9".
    const bool aText = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool bText = b.IsString() || (b.IsEmpty() && a.IsString());
    if (aText && bText) {
        const int c = a.ToString().compare(b.ToString(), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const Operand x = OperandOf(a), y = OperandOf(b);
    // Comparing the scaled integers keeps large amounts exact, where a double could merge
    // neighbours.
    if (x.kind == Kind::Currency && y.kind == Kind::Currency)
        return x.scaled < y.scaled ? -1 : x.scaled > y.scaled ? 1 : 0;
    const double dx = x.AsDouble(), dy = y.AsDouble();
    return dx < dy ? -1 : dx > dy ? 1 : 0;
}

// A Null operand makes the result Null, neither true nor false, which is why the comparisons
// return a Variant and not a bool.
template <class Pred>
Variant Comparison(const Variant& a, const Variant& b, Pred pred) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    return Variant(pred(Compare(a, b)));
}

}  // namespace

Variant Add(const Variant& a, const Variant& b) { return Arith(Op::Add, a, b); }
Variant Sub(const Variant& a, const Variant& b) { return Arith(Op::Sub, a, b); }
Variant Mul(const Variant& a, const Variant& b) { return Arith(Op::Mul, a, b); }

// Whole and Currency operands give a Double: 7 / 2 is 3.5. An Empty divisor counts as 0 and raises
// division by zero.
Variant Div(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const Operand x = OperandOf(a), y = OperandOf(b);
    if (y.AsDouble() == 0.0) Raise(kErrDivisionByZero);
    // The result is a Single when a Single meets a Single or an Integer. A Long beside a Single
    // gives a Double, as in ResultKind.
    const bool single = (x.kind == Kind::Single || x.kind == Kind::Integer) &&
                        (y.kind == Kind::Single || y.kind == Kind::Integer) &&
                        (x.kind == Kind::Single || y.kind == Kind::Single);
    if (single) return Variant(static_cast<float>(x.value) / static_cast<float>(y.value));
    return Variant(x.AsDouble() / y.AsDouble());
}

Variant Neg(const Variant& a) {
    if (a.IsNull()) return Variant::Null();
    const Operand x = OperandOf(a);
    switch (x.kind) {
        case Kind::Integer:
        // The negative of Integer -32768 does not fit an Integer and becomes the Long 32768.
        case Kind::Long: return WholeResult(x.kind, -x.value);
        case Kind::Single: return Variant(-static_cast<float>(x.value));
        case Kind::Double: return Variant(-x.value);
        // Widened before negating, since the lowest 64-bit value has no positive counterpart;
        // CurrencyResult then raises overflow for it.
        case Kind::Currency: return CurrencyResult(-static_cast<__int128>(x.scaled));
    }
    return Variant::Null();
}

Variant Eq(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c == 0; });
}
Variant Ne(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c != 0; });
}
Variant Lt(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c < 0; });
}
Variant Le(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c <= 0; });
}
Variant Gt(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c > 0; });
}
Variant Ge(const Variant& a, const Variant& b) {
    return Comparison(a, b, [](int c) { return c >= 0; });
}

bool IsTrue(const Variant& v) {
    // A missing argument counts as false and is answered before CBool is asked to convert it.
    if (v.IsMissing()) return false;
    return CBool(v);
}

}  // namespace vb
