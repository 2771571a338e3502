// The engine's rounding agrees with FORMAT "0.000" and "0" on every value, as
// a number and as the text the statements store.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "adjust/TZDE_Batch.h"
#include "platform/Variant.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"

namespace {

// Round figures, halves and near-halves of the last kept place, and random
// values over sixteen decades.
std::vector<double> Values() {
    std::vector<double> values = {0.0,
                                  1.2345,
                                  -1.2345,
                                  2.675,
                                  0.0005,
                                  -0.0005,
                                  0.0004,
                                  -0.0004,
                                  999.9995,
                                  999.9994,
                                  12.5,
                                  -12.5,
                                  0.5,
                                  1e-20,
                                  123456789.0005,
                                  1.8000000000000003,
                                  0.30000000000000004,
                                  2.12000007629394531,
                                  1e14 + 0.5};
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-6, 9);
    for (int i = 0; i < 20000; ++i) {
        const double v = unit(gen) * std::pow(10.0, scale(gen));
        values.push_back(v);
        // Values on and next to a half of the last kept place.
        const double half = (std::floor(v * 1000) + 0.5) / 1000;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::floor(v) + 0.5);
    }
    return values;
}

TEST(TZDERoundTest, AgreesWithFormat) {
    for (const double v : Values()) {
        const platform::Variant x(v);
        EXPECT_EQ(vb::FormatRound(v, 3), vb::Format(x, QStringLiteral("0.000")).toDouble()) << v;
        EXPECT_EQ(vb::FormatRound(v, 0), vb::Format(x, QStringLiteral("0")).toDouble()) << v;
    }
}

TEST(TZDERoundTest, TextAgreesWithFormat) {
    for (const double v : Values()) {
        const platform::Variant x(v);
        EXPECT_EQ(QString::fromStdString(TZDE_FormatText(v, 3)), vb::Format(x, QStringLiteral("0.000"))) << v;
        EXPECT_EQ(QString::fromStdString(TZDE_FormatText(v, 0)), vb::Format(x, QStringLiteral("0"))) << v;
    }
    // Known texts: half away from zero, no sign before a result of 0.
    EXPECT_EQ(TZDE_FormatText(2.675, 3), "2.675");
    EXPECT_EQ(TZDE_FormatText(1.2345, 3), "1.235");
    EXPECT_EQ(TZDE_FormatText(-0.0004, 3), "0.000");
    EXPECT_EQ(TZDE_FormatText(-2.5, 0), "-3");
    EXPECT_EQ(TZDE_FormatText(0.0, 3), "0.000");
    EXPECT_EQ(TZDE_FormatText(999.9995, 3), "1000.000");
}

}  // namespace
