#include "platform/FieldRange.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/Variant.h"
#include "platform/vb/PlainNumber.h"

namespace platform {

namespace {

constexpr double kRangeLongMax = 2147483647.0;

// The text of a bound or of a number a message names: up to 15 significant
// digits without exponent where that stays short, else with one (1e+308).
QString RangeBoundText(double value) {
    if (std::isfinite(value) && std::fabs(value) < 1e16) return NumberText(value);
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(value, 'g', 15);
}

QString RangeQuoted(const QString& field, const QString& shown) {
    return QStringLiteral("“") + field + QStringLiteral("”的值“") + shown + QStringLiteral("”");
}

FieldVerdict RangeRefused(FieldVerdict::Reason reason, const QString& field, const FieldRange& range,
                     const QString& shown) {
    FieldVerdict v;
    v.reason = reason;
    switch (reason) {
        case FieldVerdict::Reason::NotNumber: v.message = RangeQuoted(field, shown) + QStringLiteral("不是数值。"); break;
        case FieldVerdict::Reason::NotWhole: v.message = RangeQuoted(field, shown) + QStringLiteral("不是整数。"); break;
        case FieldVerdict::Reason::Empty:
            v.message = QStringLiteral("“") + field + QStringLiteral("”的值为空。");
            break;
        default:
            v.message = RangeQuoted(field, shown) + QStringLiteral("超出允许的范围（") + RangeText(range) +
                        QStringLiteral("）。");
            break;
    }
    return v;
}

// A number written with an exponent ("1e308", "-2.5E-3", ".5e2") or as an
// infinity ("inf", "-Infinity"), as the grids' number cells read it; an
// exponent past any double reads as the infinity of its sign ("1e999").
bool RangeExponentNumber(const QString& s, double& value) {
    // A plain decimal has neither an exponent nor letters: no pattern to try.
    bool letters = false;
    for (const QChar c : s) letters = letters || c == u'e' || c == u'E' || c == u'i' || c == u'I';
    if (!letters) return false;
    static const QRegularExpression shape(QStringLiteral("^[+-]?(?:(?:\\d+\\.?\\d*|\\.\\d+)[eE][+-]?\\d+|inf(?:inity)?)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!shape.match(s).hasMatch()) return false;
    const bool negative = s.startsWith(QLatin1Char('-'));
    const QString t = s.startsWith(QLatin1Char('+')) || negative ? s.mid(1) : s;
    bool ok = false;
    const bool infinity = t.startsWith(QLatin1Char('i'), Qt::CaseInsensitive);
    const double magnitude = infinity ? 0 : t.toDouble(&ok);
    // What no double holds: past the largest an infinity, below the smallest 0.
    const bool tiny = t.contains(QLatin1String("e-"), Qt::CaseInsensitive);
    value = ok ? magnitude : (tiny && !infinity ? 0.0 : std::numeric_limits<double>::infinity());
    if (negative) value = -value;
    return true;
}

}  // namespace

QString FieldVerdict::Told(const QString& notNumber) const {
    if (Ok()) return QString();
    if (reason == Reason::NotNumber || reason == Reason::Empty) return After(notNumber);
    return Headed();
}

QString FieldVerdict::Headed() const {
    switch (reason) {
        case Reason::Ok: return QString();
        case Reason::NotNumber:
        case Reason::Empty: return After(QString::fromUtf16(kNotNumberWords));
        case Reason::NotWhole: return After(QString::fromUtf16(kNotWholeWords));
        case Reason::OutOfRange: break;
    }
    return After(QString::fromUtf16(kOutOfRangeWords));
}

FieldRange KindRange(FieldKind kind) {
    switch (kind) {
        case FieldKind::Quantity: return {kind, -1e9, 1e9, true};
        case FieldKind::Rate: return {kind, 0, 1e4, true};
        case FieldKind::WholeNumber: return {kind, 0, kRangeLongMax, true};
        case FieldKind::Percentage: return {kind, 0, 100, true};
        case FieldKind::Coefficient: return {kind, 0, 1e4, false};
        case FieldKind::Length:
        case FieldKind::Distance: return {kind, 0, 1e9, true};
        case FieldKind::Amount: return {kind, -kMoneyLimit, kMoneyLimit, true};
        case FieldKind::Price: break;
    }
    return {FieldKind::Price, 0, 1e10, true};
}

double KindLimit(FieldKind kind) {
    switch (kind) {
        case FieldKind::Quantity:
        case FieldKind::Length:
        case FieldKind::Distance: return 1e9;
        case FieldKind::Rate:
        case FieldKind::Coefficient: return 1e4;
        case FieldKind::Percentage: return 100;
        case FieldKind::WholeNumber: return kRangeLongMax;
        case FieldKind::Amount: return kMoneyLimit;
        case FieldKind::Price: break;
    }
    return 1e10;
}

QString RangeText(const FieldRange& range) {
    QString text = RangeBoundText(range.lower) + QStringLiteral("～") + RangeBoundText(range.upper);
    if (!range.zero && range.lower <= 0 && range.upper >= 0) text += QStringLiteral("，不含0");
    return text;
}

FieldVerdict CheckNumber(const QString& field, const FieldRange& range, double value, const QString& shown) {
    const QString named = shown.isEmpty() ? RangeBoundText(value) : shown;
    if (std::isnan(value)) return RangeRefused(FieldVerdict::Reason::NotNumber, field, range, named);
    if (!(value >= range.lower && value <= range.upper) || (value == 0 && !range.zero))
        return RangeRefused(FieldVerdict::Reason::OutOfRange, field, range, named);
    if (range.kind == FieldKind::WholeNumber && value != std::trunc(value))
        return RangeRefused(FieldVerdict::Reason::NotWhole, field, range, named);
    FieldVerdict v;
    v.value = value == 0 ? 0.0 : value;  // never -0
    return v;
}

FieldVerdict CheckText(const QString& field, const FieldRange& range, const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && (text[b] == QLatin1Char(' ') || text[b] == QLatin1Char('\t'))) ++b;
    while (e > b && (text[e - 1] == QLatin1Char(' ') || text[e - 1] == QLatin1Char('\t'))) --e;
    const QString s = text.mid(b, e - b);
    if (s.isEmpty()) return RangeRefused(FieldVerdict::Reason::Empty, field, range, s);
    // A number written with an exponent or as an infinity is no plain decimal
    // and is not taken; past the range it is told as past the range ("1e308"
    // is a number, no field holds it), else as no number ("1e5").
    if (double value = 0; RangeExponentNumber(s, value)) {
        const FieldVerdict verdict = CheckNumber(field, range, value, s);
        if (verdict.reason == FieldVerdict::Reason::OutOfRange) return verdict;
        return RangeRefused(FieldVerdict::Reason::NotNumber, field, range, s);
    }
    if (!vb::IsPlainNumber(s)) return RangeRefused(FieldVerdict::Reason::NotNumber, field, range, s);
    QString t = s;
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    bool ok = false;
    const double value = t.toDouble(&ok);  // locale-independent
    // A whole number is written without a point ("3." and "3.0" are not).
    if (ok && range.kind == FieldKind::WholeNumber && s.contains(QLatin1Char('.')))
        return RangeRefused(FieldVerdict::Reason::NotWhole, field, range, s);
    // The shape is a number's: what toDouble cannot read is a run of digits past any double.
    if (!ok) return RangeRefused(FieldVerdict::Reason::OutOfRange, field, range, s);
    return CheckNumber(field, range, value, s);
}

}  // namespace platform
