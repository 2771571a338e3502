#include "feerate/RateCoefficient.h"

#include "platform/Variant.h"
#include "platform/vb/Conversions.h"

namespace feerate {

double Rate_Multiply(double rate, float coefficient, int intDecimals) {
    const double k = vb::CStr(platform::Variant(coefficient)).toDouble();
    const QString mask = intDecimals == 2 ? QStringLiteral("0.00") : QStringLiteral("0.000");
    return vb::Format(platform::Variant(rate * k), mask).toDouble();
}

double Round3(double v) { return vb::Format(platform::Variant(v), QStringLiteral("0.000")).toDouble(); }

}  // namespace feerate
