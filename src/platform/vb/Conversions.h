#pragma once

#include <QString>
#include <cstdint>

#include "platform/Variant.h"

// Text to number and number to text, with "." as the decimal separator whatever
// the locale.
namespace vb {

// The leading decimal number of a text; blanks, tabs and line feeds are skipped
// anywhere, the scan stops at the first character that cannot continue the
// number, and a text without one gives 0: "1000m3" -> 1000, "10t" -> 10,
// "m3" -> 0, "3)名称" -> 3, " -1.5 kg" -> -1.5. Exponents and &H/&O prefixes
// are not read ("1E5" -> 1).
double Val(const QString& s);

// A value is numeric when it is a number (or a Boolean), or a text made of
// optional blanks and tabs, an optional sign, digits with at most one "." and at
// least one digit, optional blanks and tabs: "1.5", " -1 ", "+.5", "3." are
// numeric; "", "1,000", "1e5", "$3", "&H10", "- 1" are not. Null and Empty are
// not numeric.
bool IsNumeric(const platform::Variant& v);

// The checked conversions. Text may carry blanks, tabs, CR and LF around the
// number and must otherwise be numeric as IsNumeric says, or error 13 is raised
// (the empty text too). Null raises error 94; Empty gives 0; True is -1.
// CInt and CLng round halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2) and raise
// error 6 outside -32768…32767 and -2^31…2^31-1.
std::int16_t CInt(const platform::Variant& v);
std::int32_t CLng(const platform::Variant& v);
// IEEE single precision; error 6 outside the Single range.
float CSng(const platform::Variant& v);
double CDbl(const platform::Variant& v);
// 64-bit fixed point with four decimals, halves to even on the written decimal
// form: "1.23455" -> 1.2346, 0.00015 -> 0.0002, 0.00005 -> 0.
platform::Currency CCur(const platform::Variant& v);
// Zero is False, any other number True; the texts "True"/"False" are read too.
bool CBool(const platform::Variant& v);
// The text form: Double with at most 15 significant digits (12.5 -> "12.5"),
// Single with at most 7 (3.41f -> "3.41"), Currency with up to 4 decimals,
// booleans "True"/"False", never exponent notation. Null raises error 94.
QString CStr(const platform::Variant& v);

// The FORMAT routine with the masks "0", "0.00", "0.000", "0.0000", "0.00000",
// "0.###" and "#,##0": half a unit in the last kept place goes away from zero on
// the value's 15-digit decimal form (812.5 -> "813", 1.2345 -> "1.235" with
// "0.000", 2.34567 -> "2.346" with "0.###", -0.0004 -> "0.000"). A Single is
// rounded on its 7-digit form (2.675f is 2.675, "2.68" with "0.00"). Null and
// Empty give ""; a text that is not numeric comes back unchanged.
QString Format(const platform::Variant& v, const QString& mask);

}  // namespace vb
