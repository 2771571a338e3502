#pragma once

#include <cstdint>

#include "platform/Variant.h"

// Rounding and the integer operators of the run time, and arithmetic on values
// that may be Null.
namespace vb {

// Rounds to n decimals with halves to even ("banker's rounding"): Round(2.5) is
// 2, Round(3.5) is 4, Round(1417.5) is 1418, Round(850.5) is 850. With n > 0 the
// tie is judged on the value's 15-digit decimal form, so Round(2.675, 2) is 2.68
// and Round(2.665, 2) is 2.66. n < 0 raises error 5. Not a replacement for
// Format, which rounds halves away from zero.
double Round(double x, int n = 0);

// Rounds to decimals places (0 to 30) as Format with the mask "0", "0.00",
// "0.000" ... rounds and the number read back from its text: halves go away
// from zero on the value's 15-digit decimal form, so FormatRound(2.675, 2) is
// 2.68, FormatRound(-2.5, 0) is -3, FormatRound(0.0625, 3) is 0.063 and
// FormatRound(1.23449, 3) is 1.234. A result of zero is 0 (never -0), and so
// is a value that is not finite. No text is built: the figure runs once per row.
double FormatRound(double value, int decimals);

// The floor: Int(2.7) is 2, Int(-2.7) is -3.
double Int(double x);
// Truncation toward zero: Fix(-2.7) is -2.
double Fix(double x);

// a \ b: both operands are first rounded to whole numbers with halves to even,
// then divided with the quotient truncated toward zero: IntDiv(13 - 1, 6) + 1
// is 3 pages, IntDiv(7.5, 2) is 4 (8 \ 2), IntDiv(-7, 2) is -3. Division by
// zero raises error 11; an operand outside the Long range raises error 6.
std::int32_t IntDiv(double a, double b);
// a Mod b on the operands rounded the same way; the result has the sign of a:
// Mod(13, 6) is 1, Mod(-13, 6) is -1, Mod(5.5, 2) is 0 (6 Mod 2).
std::int32_t Mod(double a, double b);

// Arithmetic on variants. A Null operand gives Null; Empty counts as 0, a
// Boolean as -1/0, a text is read as CDbl reads it (error 13 when it is not a
// number). Result types follow the run time: Integer with Integer stays Integer
// (Long, then Double, when it overflows); Single with Single or Integer gives
// Single; Single with Long or Double gives Double; Currency with a whole number
// or Currency gives Currency (with a Single or Double: Double); "/" gives Double
// (Single when both are Single or Integer). Division by zero raises error 11.
platform::Variant Add(const platform::Variant& a, const platform::Variant& b);
platform::Variant Sub(const platform::Variant& a, const platform::Variant& b);
platform::Variant Mul(const platform::Variant& a, const platform::Variant& b);
platform::Variant Div(const platform::Variant& a, const platform::Variant& b);
platform::Variant Neg(const platform::Variant& a);

// Comparisons give Null when either side is Null, else a Boolean. Two texts are
// compared exactly (binary); otherwise both sides are compared as numbers.
platform::Variant Eq(const platform::Variant& a, const platform::Variant& b);
platform::Variant Ne(const platform::Variant& a, const platform::Variant& b);
platform::Variant Lt(const platform::Variant& a, const platform::Variant& b);
platform::Variant Le(const platform::Variant& a, const platform::Variant& b);
platform::Variant Gt(const platform::Variant& a, const platform::Variant& b);
platform::Variant Ge(const platform::Variant& a, const platform::Variant& b);

// The test of an If on a variant: Null counts as False, numbers are True when
// not zero.
bool IsTrue(const platform::Variant& v);

}  // namespace vb
