#pragma once

#include <QString>

// What a number the user types or an import brings may be: its kind, its
// bounds and whether 0 is allowed, and the one check every place that takes
// such a number asks. The rows that give each field its range (a property of a
// sheet, a dialog's box, an import's column) stand in database/FieldRanges.h;
// the kinds and the check stand here, where the grids reach them too.
namespace platform {

// The kinds of numbers. Each has a range of its own (KindRange) that a field
// without a narrower one takes, and a largest magnitude (KindLimit) that the
// grids' number cells take of a column of the kind.
enum class FieldKind {
    Price,        // a price or an amount: the grids' default column (magnitude up to 1e10)
    Quantity,     // a quantity, a consumption, a count (magnitude up to 1e9)
    Rate,         // a rate or a coefficient of a grid's column (magnitude up to 1e4)
    WholeNumber,  // a code, a position, a summary number: 0 to 2147483647, no fraction
    Percentage,   // a share in percent: 0 to 100
    Coefficient,  // a factor: above 0, up to 1e4
    Length,       // a length (km, m, cm): 0 to 1e9
    Distance,     // a distance of transport (km): 0 to 1e9
    Amount,       // a signed amount of a money column: magnitude up to kMoneyLimit
};

// A field's range: lower <= value <= upper, and 0 refused when zero is false
// (a coefficient: "above 0" is lower 0 with zero false). A whole-number kind
// also refuses a fraction.
struct FieldRange {
    FieldKind kind = FieldKind::Price;
    double lower = 0;
    double upper = 0;
    bool zero = true;
};

// The largest amount a money column stores and the computation carries, either
// way (922337203685477 yuan): a bid or an item of tens of billions is a real
// figure, one past this no amount can hold.
inline constexpr double kMoneyLimit = 922337203685477.0;

// The range of a kind, for a field without a narrower one:
//   Price     0 … 1e10          Quantity  -1e9 … 1e9       Rate        0 … 1e4
//   WholeNumber 0 … 2147483647  Percentage 0 … 100         Coefficient above 0 … 1e4
//   Length    0 … 1e9           Distance  0 … 1e9          Amount      ±kMoneyLimit
FieldRange KindRange(FieldKind kind);
// The largest magnitude a number of the kind takes (the grids' bound of a
// column of the kind): Price 1e10, Amount kMoneyLimit, Quantity, Length and Distance
// 1e9, Rate and Coefficient 1e4, Percentage 100, WholeNumber 2147483647.
double KindLimit(FieldKind kind);

// The range as the messages write it: "0～100", "-1000000000～1000000000",
// "0～10000，不含0" (a coefficient: 0 refused).
QString RangeText(const FieldRange& range);

// The verdict of a check: ok with the number read, or refused with why and
// the words that say it about the field: "“技术装备费率”的值“-50”超出允许的范围（0～100）。"
struct FieldVerdict {
    enum class Reason {
        Ok,
        NotNumber,   // "“名称”的值“abc”不是数值。" (also full-width digits, "1,000", "1e5", NaN)
        NotWhole,    // "“汇总序号”的值“1.5”不是整数。" (a whole number's text with a point: "3.")
        OutOfRange,  // "“名称”的值“-50”超出允许的范围（0～100）。" (also ±inf, "1e308", and 0 where refused)
        Empty,       // "“名称”的值为空。" (nothing typed but blanks)
    };
    Reason reason = Reason::Ok;
    double value = 0;  // the number read (ok only)
    QString message;   // empty when ok

    bool Ok() const { return reason == Reason::Ok; }
    explicit operator bool() const { return Ok(); }
    // The message after the place's own words on their line ("请在英文或中文半角状态下输入数值！"),
    // or the message alone when head is empty.
    QString After(const QString& head) const { return head.isEmpty() ? message : head + QLatin1Char('\n') + message; }
    // The message as a place shows it: after its own words for a text that is
    // no number or empty (notNumber, "请在英文或中文半角状态下输入数值！"), or after the
    // program's words for a number it does not take (kOutOfRangeWords, for a
    // fraction in a whole number kNotWholeWords).
    QString Told(const QString& notNumber) const;
    // The message after the program's words for its reason (kOutOfRangeWords,
    // kNotWholeWords, kNotNumberWords), as a grid's number cell says it.
    QString Headed() const;
};

// The words before a number outside its field's range, as the grids say them.
inline constexpr char16_t kOutOfRangeWords[] = u"输入的数字超出允许的范围，请重新输入！";
// The words before a fraction typed into a whole number ("1.5" for 汇总序号).
inline constexpr char16_t kNotWholeWords[] = u"输入的数字不是整数，请重新输入！";
// The words before a text a grid's number cell reads as no number ("nan").
inline constexpr char16_t kNotNumberWords[] = u"输入的不是数值，请重新输入！";

// A text as typed: blanks and tabs around it are dropped; what remains must be
// an optional sign, ASCII digits with at most one "." and at least one digit
// (no exponent, no thousands separator, no full-width digits), within the
// range. A number written with an exponent or as an infinity ("1e308",
// "-inf") is told past the range where the grids' number cells would read it
// so, else as no number ("1e5"); nothing but blanks is told as empty. The text
// is named in the message as it was typed, trimmed.
//   CheckText(u"技术装备费率", {Rate, 0, 100}, "-50") -> OutOfRange,
//     "“技术装备费率”的值“-50”超出允许的范围（0～100）。"
//   CheckText(u"技术装备费率", {Rate, 0, 100}, "1e308") -> OutOfRange,
//     "“技术装备费率”的值“1e308”超出允许的范围（0～100）。"
//   CheckText(u"技术装备费率", {Rate, 0, 100}, " ") -> Empty, "“技术装备费率”的值为空。"
FieldVerdict CheckText(const QString& field, const FieldRange& range, const QString& text);
// A number read elsewhere (a stored value, a number a grid's field took):
// NaN is no number; ±inf is out of any range. shown is the text the message
// names (the value written with up to 15 significant digits when empty).
FieldVerdict CheckNumber(const QString& field, const FieldRange& range, double value, const QString& shown = {});

}  // namespace platform
