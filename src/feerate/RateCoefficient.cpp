/*
 * Multiplies a rate by a coefficient; any intDecimals other than 2 rounds to three places, so 0
 * does too.
 */
#include "feerate/RateCoefficient.h"

#include "platform/Variant.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"

namespace feerate {

double Rate_Multiply(double rate, float coefficient, int intDecimals) {
    const double k = vb::CStr(platform::Variant(coefficient)).toDouble();
    return vb::FormatRound(rate * k, intDecimals == 2 ? 2 : 3);
}

}  // namespace feerate
