#pragma once

// The coefficient command of the fee-rate grids and of the fee-rate standard
// editor: a rate multiplied by the coefficient of the toolbar box.
namespace feerate {

// rate × coefficient rounded half away from zero to intDecimals decimals (3, or
// 2 in the standard editor when it keeps two). The coefficient is taken as the
// decimal number it shows (the single-precision value as its text is written:
// 1.1f is 1.1, not 1.10000002), the product is formed in double precision and
// rounded by the "0.000" / "0.00" format rule (on its 15-digit decimal form).
// 2.469 × 0.5 gives 1.235, 1.234 × 1.1 gives 1.357, 1.23449 × 1 gives 1.234;
// with two decimals 0.25 × 1.1 gives 0.28.
double Rate_Multiply(double rate, float coefficient, int intDecimals = 3);

}  // namespace feerate
