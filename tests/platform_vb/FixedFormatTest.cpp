// The one rounding of FORMAT's number masks (platform::FormatRounded), on its
// own and against a long-hand reference: the code, the SQL function and the
// adjustment all write their texts through it, so a fault here is a fault in
// every stored quantity.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "platform/FixedFormat.h"

namespace {

// FormatRounded returns how many characters it wrote. As the argument of resize it runs first,
// filling the full-capacity buffer, and only then is the string cut to that length.
std::string Formatted(double value, int minDecimals, int maxDecimals, bool grouping) {
    std::string out(static_cast<std::size_t>(platform::FormatCapacity(maxDecimals)), '\0');
    out.resize(
        static_cast<std::size_t>(platform::FormatRounded(value, minDecimals, maxDecimals, grouping, out.data())));
    return out;
}

// The rule written out with strings: the 15-digit decimal form, its integer
// and decimal digits, one added at the last kept place when the next digit is
// 5 or more, optional zeros dropped, groups of three, no "-" before zero.
std::string LongHand(double value, int minDecimals, int maxDecimals, bool grouping) {
    // Zero, NaN and the infinities skip the block below and keep these defaults, so all of them
    // are written as zero.
    std::string intPart = "0", fracPart;
    bool negative = false;
    if (std::isfinite(value) && value != 0.0) {
        char buf[64];
        // One digit before the point and 14 after make 15 significant digits. 2.675 becomes
        // 2.67500000000000e+00, which turns a binary value just under the half into an exact half.
        std::snprintf(buf, sizeof buf, "%.14e", value);
        std::string text = buf;
        negative = text[0] == '-';
        if (negative) text.erase(0, 1);
        const std::size_t e = text.find('e');
        const int exponent = std::atoi(text.c_str() + e + 1);
        // Joins the digit before the point with those between the point and the e.
        std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        if (exponent >= 0) {
            // With 15 digits at hand, larger exponents need zeros: 1e20 has 21 whole digits, so 6
            // are appended.
            if (static_cast<int>(digits.size()) < exponent + 1) digits.append(exponent + 1 - digits.size(), '0');
            intPart = digits.substr(0, exponent + 1);
            fracPart = digits.substr(exponent + 1);
        } else {
            // 0.0005 has exponent -4, so three zeros go in front of its digits to restore their
            // place after the point.
            fracPart = std::string(-exponent - 1, '0') + digits;
        }
    }
    const auto places = static_cast<std::size_t>(maxDecimals);
    // Whole and decimal digits are held in one string without the point, so a carry can run from
    // the decimals into the whole part. Padding ensures that the last places characters are the
    // decimals.
    std::string kept = intPart + fracPart.substr(0, std::min(places, fracPart.size()));
    if (fracPart.size() < places) kept.append(places - fracPart.size(), '0');
    if (fracPart.size() > places && fracPart[places] >= '5') {
        // Nines become zeros until a digit can take the one. 999.9995 at three places keeps
        // "999999", which turns to "000000" and gets a leading 1: "1000000".
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    // Cutting from the end puts a digit added by the carry into the whole part: "1000000" splits
    // into "1000" and "000".
    std::string whole = kept.substr(0, kept.size() - places);
    std::string decimals = kept.substr(kept.size() - places);
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();
    // Tested on the rounded digits, not on value, so -0.0004 at three places loses its sign.
    const bool zero =
        whole.find_first_not_of('0') == std::string::npos && decimals.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234568,
        // before the 2 and before the 5.
        if (grouping && i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (!decimals.empty()) out += '.' + decimals;
    return out;
}

// The two counts stand for the mask's decimals: 2 and 2 is "0.00", 0 and 3 is "0.###", whose
// optional places disappear when they end in zeros.
TEST(FormatRounded, WritesTheRunTimesTextForEachMaskShape) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int minDecimals, maxDecimals;
        bool grouping;
        const char* text;
    } cases[] = {
        {2.675, 2, 2, false, "2.68"},  // 2.67500000000000: the written half goes up
        {1.2345, 3, 3, false, "1.235"},
        {-2.5, 0, 0, false, "-3"},
        {0.5, 0, 0, false, "1"},
        {-0.0004, 3, 3, false, "0.000"},  // no "-" before zero
        {-0.4, 0, 0, false, "0"},
        {0.0005, 3, 3, false, "0.001"},
        {999.9995, 3, 3, false, "1000.000"},  // the carry runs through every place
        {-999.9995, 3, 3, false, "-1000.000"},
        {9.5, 0, 0, false, "10"},
        {0.30000000000000004, 3, 3, false, "0.300"},
        {2.5, 0, 3, false, "2.5"},  // "0.###"
        {3, 0, 3, false, "3"},
        {0.12345, 0, 3, false, "0.123"},
        {0.9996, 0, 3, false, "1"},
        {1234567.5, 0, 0, true, "1,234,568"},  // "#,##0"
        {-1234.4, 0, 0, true, "-1,234"},
        {999999.5, 0, 0, true, "1,000,000"},
        {123, 0, 0, true, "123"},
        {1234.5678, 2, 2, true, "1,234.57"},
        {1e20, 2, 2, false, "100000000000000000000.00"},
        {123456789012.345, 2, 2, false, "123456789012.35"},
        {1e-20, 25, 25, false, "0.0000000000000000000100000"},
        {1e-20, 0, 25, false, "0.00000000000000000001"},
        {0.0, 3, 3, false, "0.000"},
        {-0.0, 0, 0, false, "0"},
        {std::nan(""), 2, 2, false, "0.00"},
        {-inf, 0, 0, false, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.value, c.minDecimals, c.maxDecimals, c.grouping), c.text)
            << c.value << " " << c.minDecimals << ".." << c.maxDecimals << (c.grouping ? " grouped" : "");
}

TEST(FormatRounded, AgreesWithTheLongHandRuleOnRandomValuesAndMasks) {
    // A fixed seed repeats the same values on each run, so a mismatch can be reproduced.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-12, 18), places(0, 6), extra(0, 3), coin(0, 1);
    for (int i = 0; i < 30000; ++i) {
        const int minDecimals = places(gen);
        // Adding to the minimum keeps maxDecimals from falling below it.
        const int maxDecimals = minDecimals + extra(gen);
        const bool grouping = coin(gen) == 1;
        double v = unit(gen) * std::pow(10.0, scale(gen));
        // Every other value on, or just below, a half of the last kept place.
        if (i % 2 == 1) {
            // With two decimals step is 0.01, so 1.2345 becomes (123 + 0.5) * 0.01 = 1.235, a half
            // of the last place.
            const double step = std::pow(10.0, -maxDecimals);
            v = (std::floor(v / step) + 0.5) * step;
            // Moves to the neighbouring double nearer zero, a difference usually too small to show
            // in 15 digits, so the value should still round as a half.
            if (i % 4 == 3) v = std::nextafter(v, 0.0);
        }
        ASSERT_EQ(Formatted(v, minDecimals, maxDecimals, grouping), LongHand(v, minDecimals, maxDecimals, grouping))
            << v << " " << minDecimals << ".." << maxDecimals << (grouping ? " grouped" : "");
    }
}

TEST(FormatRounded, TheLargestNumberWithGroupsAndDecimalsStaysInsideTheCapacity) {
    // The largest double has 309 whole digits; with 102 commas, a point, 30 decimals and a sign it
    // takes 443 characters. The smallest one rounds to zero at 30 places.
    for (const double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           -9.99999999999999e307, std::numeric_limits<double>::denorm_min()}) {
        constexpr int kDecimals = 30;
        // The 16 extra characters lie beyond the promised capacity, so an overrun changes a '#'
        // instead of foreign memory.
        std::string buffer(static_cast<std::size_t>(platform::FormatCapacity(kDecimals)) + 16, '#');
        const int n = platform::FormatRounded(v, kDecimals, kDecimals, true, buffer.data());
        EXPECT_LE(n, platform::FormatCapacity(kDecimals)) << v;
        // Everything after the returned length must be untouched, even inside the capacity: no
        // terminator and no leftover digits.
        EXPECT_EQ(buffer.substr(static_cast<std::size_t>(n)), std::string(buffer.size() - n, '#')) << v;
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(n)), LongHand(v, kDecimals, kDecimals, true)) << v;
    }
}

}  // namespace
