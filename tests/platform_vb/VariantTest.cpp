/*
 * Checks how numbers and dynamic values become text and whole numbers, through NumberText, Variant
 * and FormatNumber. Tables of cases run through loops that stream the input or its name into the
 * message, so a failing row can be told from the others. An expected error number of 0 stands for
 * a conversion that must go through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ErrorOf.h"
#include "platform/Variant.h"
#include "support/TestSupport.h"

using platform::NumberText;
using platform::Variant;
using platform::VarType;

TEST(NumberText, WritesShortestFormWithoutExponent) {
    struct Case {
        double value;
        // Significant digits to keep: 15 for a double, 7 for a value widened from a single. 3.41f
        // widens to about 3.4100000858, which 7 digits bring back to "3.41".
        int digits;
        const char* text;
    } cases[] = {
        {12.5, 15, "12.5"},
        {300, 15, "300"},
        {7, 15, "7"},
        {0.5, 15, "0.5"},
        {-0.25, 15, "-0.25"},
        {0.1 + 0.2, 15, "0.3"},
        {1e-5, 15, "0.00001"},
        {1.5e17, 15, "150000000000000000"},
        {3.41f, 7, "3.41"},
        {1.1f, 7, "1.1"},
        {9.089998f, 7, "9.089998"},
        {180 * double(49.2f), 15, "8856.0001373291"},
        {0.0, 15, "0"},
        {-0.0, 15, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.digits), QString::fromUtf8(c.text)) << c.value;
}

TEST(Variant, KeepsSubtypesAndConverts) {
    EXPECT_EQ(Variant().Type(), VarType::Empty);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_EQ(Variant(std::int16_t(3)).Type(), VarType::Integer);
    // A 64-bit argument is stored by its size: 5 fits 32 bits and becomes Long, 5000000000 does
    // not and becomes Double.
    EXPECT_EQ(Variant(std::int64_t(5)).Type(), VarType::Long);
    EXPECT_EQ(Variant(std::int64_t(5000000000LL)).Type(), VarType::Double);
    EXPECT_EQ(Variant(3.41f).ToString(), QStringLiteral("3.41"));
    // True is -1, as in Visual Basic, so arithmetic on a converted flag gets a negative number.
    EXPECT_EQ(Variant(true).ToDouble(), -1.0);
    EXPECT_EQ(Variant(true).ToString(), QStringLiteral("True"));
    EXPECT_EQ(Variant::Null().ToString(), QString());
    EXPECT_EQ(Variant(QStringLiteral("12.5")).ToDouble(), 12.5);
    // An invalid QVariant becomes Null, not Empty, unlike a default-constructed Variant.
    EXPECT_EQ(Variant::FromQVariant(QVariant()).Type(), VarType::Null);
    EXPECT_EQ(Variant::FromQVariant(QVariant(qlonglong(7))).Type(), VarType::Long);
    // Currency holds ten-thousandths in a whole number: 12.34 * 10000 = 123400.
    EXPECT_EQ(platform::Currency::FromDouble(12.34).scaled, 123400);
}

// A number that has no whole value of the type raises 6 "溢出" instead of
// turning into another number: 1e300 is no 64-bit number (it used to become
// INT64_MIN), 3000000000 is no 32-bit one (it used to wrap to -1294967296).
TEST(Variant, WholeNumberConversionsRaiseOverflowOutsideTheirRange) {
    using testsupport::ErrorOf;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Variant value;
        int int64Error;  // ToInt64
        int intError;    // ToInt
    } cases[] = {
        {"NaN", Variant(nan), 6, 6},
        {"infinity", Variant(inf), 6, 6},
        {"minus infinity", Variant(-inf), 6, 6},
        {"1e300", Variant(1e300), 6, 6},
        {"-1e300", Variant(-1e300), 6, 6},
        {"2^63", Variant(9223372036854775808.0), 6, 6},
        {"text 1e300", Variant(QStringLiteral("1e300")), 6, 6},
        {"single 1e30", Variant(1e30f), 6, 6},
        {"3000000000", Variant(3000000000.0), 0, 6},
        {"-2147483649", Variant(-2147483649.0), 0, 6},
        {"2147483647", Variant(2147483647.0), 0, 0},
        {"-2147483648", Variant(-2147483648.0), 0, 0},
        {"2147483647.4", Variant(2147483647.4), 0, 0},
        {"2.5 rounds to even", Variant(2.5), 0, 0},
        {"Null", Variant::Null(), 0, 0},
        {"text that is no number", Variant(QStringLiteral("abc")), 0, 0},
    };
    // Rounding comes before the 32-bit range check: 2147483647.4 rounds to 2147483647 and passes.
    // 2^63 is one above the largest 64-bit number and must raise.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { (void)c.value.ToInt64(); }), c.int64Error) << c.name;
        EXPECT_EQ(ErrorOf([&] { (void)c.value.ToInt(); }), c.intError) << c.name;
    }
    EXPECT_EQ(Variant(3000000000.0).ToInt64(), 3000000000LL);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Variant(-2147483648.0).ToInt(), -2147483647 - 1);
    // A half goes to the even neighbour here, while FormatNumber rounds it away from zero.
    EXPECT_EQ(Variant(2.5).ToInt(), 2);
    try {
        (void)Variant(1e300).ToInt64();
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("溢出"));
    }
}

// 2.675 is stored slightly below its decimal form, so rounding the binary value would give 2.67;
// the expected 2.68 needs rounding on the decimal digits. A negative number that rounds to zero
// loses its sign.
TEST(FormatNumber, RoundsHalfAwayFromZeroOnDecimalForm) {
    struct Case {
        double value;
        // A 0 in the mask forces a digit and a # shows one only if needed: 3 gives "3.00" with
        // "0.00" but "3" with "0.###", without a trailing point.
        const char* mask;
        const char* text;
    } cases[] = {
        {812.5, "0", "813"},
        {126.5, "0", "127"},
        {-126.5, "0", "-127"},
        {0.5, "0", "1"},
        {2.675, "0.00", "2.68"},
        {1.2345, "0.000", "1.235"},
        {0.0625, "0.000", "0.063"},
        {12.34 * 1.1, "0.00", "13.57"},
        {2.34567, "0.###", "2.346"},
        {0.12345, "0.###", "0.123"},
        {2.5, "0.###", "2.5"},
        {3, "0.###", "3"},
        {3, "0.00", "3.00"},
        {-0.0004, "0.000", "0.000"},
        {-0.4, "0", "0"},
        {1234567.5, "#,##0", "1,234,568"},
        {-1234.4, "#,##0", "-1,234"},
        {999.5, "#,##0", "1,000"},
        {0, "0.00", "0.00"},
        {99.995, "0.00", "100.00"},
        {1e-7, "0.0000", "0.0000"},
        {123456789012.345, "0.00", "123456789012.35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FormatNumber(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.text))
            << c.value << " " << c.mask;
}
