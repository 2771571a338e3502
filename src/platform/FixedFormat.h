#pragma once

// The rounding of the run time's FORMAT for number masks, written once for the
// code (platform::FormatNumber), the SQL function FORMAT and the adjustment's
// quantities, which run it once per row: it writes bytes into a buffer of the
// caller and allocates nothing.
//
// The value is written with 15 significant digits ("%.14e", so 2.675 is
// 2.67500000000000 and 0.1 + 0.2 is 3.00000000000000e-1), then rounded half
// away from zero at maxDecimals places; decimals past minDecimals are written
// only when not zero (the '#' places of "0.###"); the integer part keeps one
// digit at least and, with grouping, has "," between groups of three
// ("#,##0"); "-" stands only before a result that is not zero. A value that is
// not finite writes as 0.
//   2.675,    2, 2, no grouping -> "2.68"
//   -0.0004,  3, 3              -> "0.000"
//   999.9995, 3, 3              -> "1000.000"
//   2.5,      0, 3              -> "2.5"
//   1234567.5 0, 0, grouping    -> "1,234,568"

namespace platform {

// The bytes FormatRounded may write for maxDecimals: a sign, 310 integer digits
// (the largest double has 309, and rounding may carry into one more), 103
// group separators, the point and the decimals.
constexpr int FormatCapacity(int maxDecimals) { return 1 + 310 + 103 + 1 + maxDecimals; }

// Writes the text into out (FormatCapacity(maxDecimals) bytes, not
// terminated) and returns its length. 0 <= minDecimals <= maxDecimals.
int FormatRounded(double value, int minDecimals, int maxDecimals, bool grouping, char* out);

}  // namespace platform
