#pragma once

// The texts a typed number field refuses, by its range, and the message each
// is refused with: the one list every typing route (a grid cell, a sheet row,
// a dialog box) goes through, so that a field's route tests the same values
// as every other.

#include <QString>
#include <cmath>
#include <vector>

#include "platform/FieldRange.h"

namespace testsupport {

struct FieldRefusal {
    QString text;
    platform::FieldVerdict::Reason reason;
    // Told under the program's words even though no number: NaN read by a
    // grid's number cell.
    bool cellWords = false;
};

// How a route reads what is typed: as text, checked by the field's own check
// (a sheet row, a dialog box), or as a grid's number cell reads it, where an
// exponent and the infinities are numbers (past the range) and NaN is told
// under the grid's words.
enum class FieldReading { Text, NumberCell };

// A number as typed: whole when it is, else two decimals.
inline QString FieldWritten(double v) { return QString::number(v, 'f', std::floor(v) == v ? 0 : 2); }

// Past either end, 0 where 0 is no value, a fraction in a whole number, a
// number past the range written with an exponent or as an infinity, the
// texts no number is written as (letters, full-width digits, NaN) and, where
// the text is the field's own, nothing typed.
inline std::vector<FieldRefusal> RefusalsOf(const platform::FieldRange& r,
                                            FieldReading reading = FieldReading::Text) {
    using Reason = platform::FieldVerdict::Reason;
    std::vector<FieldRefusal> out;
    out.push_back({FieldWritten(r.lower - 1), Reason::OutOfRange});
    out.push_back({FieldWritten(r.upper + 1), Reason::OutOfRange});
    if (!r.zero) out.push_back({QStringLiteral("0"), Reason::OutOfRange});
    if (r.kind == platform::FieldKind::WholeNumber) out.push_back({QStringLiteral("1.5"), Reason::NotWhole});
    for (const char* text : {"abc", "１２"}) out.push_back({QString::fromUtf8(text), Reason::NotNumber});
    const bool cell = reading == FieldReading::NumberCell;
    for (const char* text : {"1e308", "inf", "-inf"}) out.push_back({QString::fromUtf8(text), Reason::OutOfRange});
    out.push_back({QStringLiteral("nan"), Reason::NotNumber, cell});
    if (!cell) out.push_back({QStringLiteral(" "), Reason::Empty});  // blanks only: nothing typed
    return out;
}

// The message a refusal is told with: the place's own words for a text that
// is no number (notNumber), the program's words for a number outside the
// range (or the place's own, where it has words for both), for a fraction in a
// whole number and for a grid cell's NaN, then the field, the text and why.
inline QString FieldRefused(const QString& notNumber, const QString& name, const platform::FieldRange& r,
                            const FieldRefusal& c,
                            const QString& outOfRange = QString::fromUtf16(platform::kOutOfRangeWords)) {
    using Reason = platform::FieldVerdict::Reason;
    // A place with its own words for every number it refuses says them over
    // a fraction too; the program's words name the fraction and the cell's NaN.
    const bool ownWords = outOfRange != QString::fromUtf16(platform::kOutOfRangeWords);
    const bool noNumber = c.reason == Reason::NotNumber || c.reason == Reason::Empty;
    const QString head = noNumber ? (c.cellWords ? QString::fromUtf16(platform::kNotNumberWords) : notNumber)
                         : c.reason == Reason::NotWhole && !ownWords ? QString::fromUtf16(platform::kNotWholeWords)
                                                                     : outOfRange;
    if (c.reason == Reason::Empty) return head + QStringLiteral("\n“") + name + QStringLiteral("”的值为空。");
    const QString tail = c.reason == Reason::NotNumber ? QStringLiteral("不是数值。")
                         : c.reason == Reason::NotWhole
                             ? QStringLiteral("不是整数。")
                             : QStringLiteral("超出允许的范围（") + platform::RangeText(r) + QStringLiteral("）。");
    return head + QStringLiteral("\n“") + name + QStringLiteral("”的值“") + c.text + QStringLiteral("”") + tail;
}

}  // namespace testsupport
