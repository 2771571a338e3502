/*
 * Pins the numeric rules that code carried over from Visual Basic relies on, mostly as tables of
 * operands and expected results. The first tests cover functions on plain doubles: two kinds of
 * rounding that differ on ties, whole-number parts, and integer division. The later ones cover
 * operators on Variant, where the type of the result matters as much as its value, because it
 * decides the precision and overflow behaviour of the next operation. Failures are compared by
 * run-time error number through ErrorOf: 5 for a bad argument, 6 for overflow, 11 for division by
 * zero, 13 for a type mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ErrorOf.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "support/TestSupport.h"

namespace {

using platform::Currency;
using platform::Variant;
using platform::VarType;
using testsupport::ErrorOf;

TEST(Round, HalvesToEven) {
    // Ties are judged on the decimal digits, not on the exact binary value. The double 2.675 lies
    // slightly below its decimal form, yet counts as a tie and goes to the even 2.68, while 2.665
    // goes to 2.66. 2.6651 is past the tie and goes up to 2.67.
    struct Case {
        double x;
        int n;
        double result;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.4, 0, 2},
        {2.6, 0, 3},
        {1417.5, 0, 1418},
        {850.5, 0, 850},
        {2.5 * 567, 0, 1418},
        {567 + 283.5, 0, 850},
        {2 * 567 + 283.5, 0, 1418},
        {2.675, 2, 2.68},
        {2.665, 2, 2.66},
        {2.6651, 2, 2.67},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {-0.125, 2, -0.12},
        {1.005, 2, 1.0},
        {9.995, 2, 10.0},
        {12.3456, 4, 12.3456},
        {123.456, 1, 123.5},
        {0.0004, 3, 0.0},
        {99999.5, 0, 100000},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::Round(c.x, c.n), c.result) << c.x << " " << c.n;
    EXPECT_EQ(ErrorOf([] { vb::Round(1.5, -1); }), 5);
}

// FormatRound is Format with "0", "0.00" or "0.000" read back as a number:
// halves away from zero on the 15-digit form, negatives as their magnitude.
TEST(FormatRound, AgreesWithFormatReadBack) {
    // On ties the results part from those of Round: 0.125 to two places is 0.13 here and 0.12
    // there, and 2.5 to none is 3 here and 2 there. The two functions cannot be exchanged.
    struct Case {
        double value;
        int decimals;
        double result;
    } cases[] = {
        {1.2345, 3, 1.235},
        {-1.2345, 3, -1.235},
        {0.0625, 3, 0.063},
        {-0.0625, 3, -0.063},
        {0.0005, 3, 0.001},
        {-0.0005, 3, -0.001},
        {0.0004, 3, 0},
        {-0.0004, 3, 0},
        {999.9995, 3, 1000},
        {1.23449, 3, 1.234},
        {2.675, 3, 2.675},
        {12.5, 3, 12.5},
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {2.665, 2, 2.67},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {0.005, 2, 0.01},
        {-0.004, 2, 0},
        {1.005, 2, 1.01},
        {0.1 + 0.2, 2, 0.3},
        {1234567.125, 2, 1234567.13},
        {0.25 * 1.1, 2, 0.28},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.5, 0, 1},
        {-0.4, 0, 0},
        {1417.5, 0, 1418},
        {850.5, 0, 851},
        {0, 3, 0},
        {0, 2, 0},
    };
    // The number of decimals is the index of the mask, so a case with more than three needs a
    // longer array.
    const char* masks[] = {"0", "0.0", "0.00", "0.000"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        const double got = vb::FormatRound(c.value, c.decimals);
        EXPECT_EQ(got, c.result);
        // Negative zero compares equal to zero, so only the sign bit shows that -0.0004 did not
        // become -0.
        if (c.result == 0) {
            EXPECT_FALSE(std::signbit(got));
        }
        // The same value takes the long way through text; both results must be equal exactly, not
        // just close.
        const double old = vb::Format(Variant(c.value), QString::fromLatin1(masks[c.decimals])).toDouble();
        EXPECT_EQ(got, old);
    }
}

TEST(FormatRound, ZeroAndValuesThatAreNotFiniteGiveZero) {
    EXPECT_FALSE(std::signbit(vb::FormatRound(-0.0004, 3)));
    EXPECT_FALSE(std::signbit(vb::FormatRound(-0.0, 2)));
    // Infinity and NaN give 0 here instead of spreading into later sums.
    EXPECT_EQ(vb::FormatRound(std::numeric_limits<double>::infinity(), 3), 0.0);
    EXPECT_EQ(vb::FormatRound(std::numeric_limits<double>::quiet_NaN(), 2), 0.0);
}

TEST(IntFix, FloorAndTruncation) {
    // Int goes down and Fix cuts towards zero, so they differ on negative fractions: -2.7 gives -3
    // and -2. The last case lies beyond the 32-bit range, so the result must stay a double.
    struct Case {
        double x;
        double intValue;
        double fixValue;
    } cases[] = {
        {2.7, 2, 2}, {-2.7, -3, -2}, {2.0, 2, 2}, {-2.0, -2, -2}, {0.3, 0, 0}, {-0.3, -1, 0}, {1e10 + 0.5, 1e10, 1e10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::Int(c.x), c.intValue) << c.x;
        EXPECT_EQ(vb::Fix(c.x), c.fixValue) << c.x;
    }
}

TEST(IntDivMod, RoundOperandsToEvenFirst) {
    struct Case {
        double a;
        double b;
        int quotient;
        int remainder;
    } cases[] = {
        {12, 6, 2, 0},   {13, 6, 2, 1},  {5, 6, 0, 5},    {0, 6, 0, 0},   {-7, 2, -3, -1},
        {7, -2, -3, 1},  {7.5, 2, 4, 0}, {6.5, 2, 3, 0},  {5.5, 2, 3, 0}, {13, 2.5, 6, 1},
        {13, 3.5, 3, 1}, {2.4, 1, 2, 0}, {11, 12, 0, 11}, {24, 12, 2, 0}, {25, 12, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(vb::Mod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
    }
    // Page counts: (N - 1) \ 6 + 1.
    const int pages[][2] = {{1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}};
    for (const auto& p : pages) EXPECT_EQ(vb::IntDiv(p[0] - 1, 6) + 1, p[1]) << p[0];
    EXPECT_EQ(ErrorOf([] { vb::IntDiv(1, 0); }), 11);
    EXPECT_EQ(ErrorOf([] { vb::Mod(1, 0.4); }), 11);  // 0.4 rounds to 0
    // 3e9 does not fit a 32-bit integer, which raises overflow even though the divisor is 1.
    EXPECT_EQ(ErrorOf([] { vb::IntDiv(3e9, 1); }), 6);
}

TEST(VariantArithmetic, NullPropagates) {
    const Variant null = Variant::Null();
    const Variant values[] = {Variant(2.5), Variant(std::int16_t(3)), Variant(QStringLiteral("4")),
                              Variant(),    Variant(Currency{10000}), null};
    // The other operand's type makes no difference, be it text, Empty or Null itself.
    for (const Variant& v : values) {
        EXPECT_TRUE(vb::Add(v, null).IsNull());
        EXPECT_TRUE(vb::Add(null, v).IsNull());
        EXPECT_TRUE(vb::Sub(v, null).IsNull());
        EXPECT_TRUE(vb::Mul(null, v).IsNull());
        EXPECT_TRUE(vb::Div(null, v).IsNull());
        EXPECT_TRUE(vb::Eq(v, null).IsNull());
        EXPECT_TRUE(vb::Lt(null, v).IsNull());
        EXPECT_FALSE(vb::IsTrue(vb::Eq(v, null)));
        // Neither Eq nor Ne is true against Null, so a negated Eq test does not mean the same as
        // Ne.
        EXPECT_FALSE(vb::IsTrue(vb::Ne(v, null)));
    }
    EXPECT_TRUE(vb::Neg(null).IsNull());
    EXPECT_FALSE(vb::IsTrue(null));
}

TEST(VariantArithmetic, ResultTypesFollowTheRunTime) {
    // Currency holds ten-thousandths, so Currency{12345} is 1.2345. The float 49.2f is slightly
    // above 49.2, which shows once it is promoted to double.
    const Variant i(std::int16_t(30000)), l(std::int32_t(5)), s(49.2f), d(180.0), c(Currency{12345});
    // Overflow widens the type instead of failing: Integer goes to Long, and Long to Double.
    // Single stays Single with Integer but becomes Double with Long, and Currency wins over Long,
    // Single and Double. Text is read as Double, Empty counts as 0, and True is -1, so True - 1
    // gives -2.
    struct Case {
        Variant result;
        VarType type;
        const char* text;
    } cases[] = {
        {vb::Add(Variant(std::int16_t(2)), Variant(std::int16_t(3))), VarType::Integer, "5"},
        {vb::Add(i, i), VarType::Long, "60000"},  // Integer overflow goes to Long
        {vb::Mul(Variant(std::int32_t(100000)), Variant(std::int32_t(100000))), VarType::Double, "10000000000"},
        {vb::Mul(s, Variant(std::int16_t(180))), VarType::Single, "8856"},
        {vb::Mul(s, d), VarType::Double, "8856.0001373291"},  // 180 × 49.2f with the float promoted exactly
        {vb::Mul(s, l), VarType::Double, "246.000003814697"},
        {vb::Add(s, s), VarType::Single, "98.4"},
        {vb::Add(c, l), VarType::Currency, "6.2345"},
        {vb::Mul(c, c), VarType::Currency, "1.524"},  // 1.2345² = 1.52399025 -> 1.5240
        {vb::Mul(c, d), VarType::Currency, "222.21"},
        {vb::Mul(d, Variant(Currency{12344})), VarType::Currency, "222.192"},
        {vb::Mul(Variant(Currency{10001}), Variant(0.5)), VarType::Currency, "0.5"},  // 0.50005 -> even 0.5000
        {vb::Sub(s, c), VarType::Currency, "47.9655"},
        {vb::Div(Variant(std::int16_t(7)), Variant(std::int16_t(2))), VarType::Double, "3.5"},
        {vb::Div(s, Variant(std::int16_t(2))), VarType::Single, "24.6"},
        {vb::Add(Variant(QStringLiteral("1.5")), Variant(std::int16_t(1))), VarType::Double, "2.5"},
        {vb::Add(Variant(), Variant(std::int16_t(1))), VarType::Integer, "1"},
        {vb::Sub(Variant(true), Variant(std::int16_t(1))), VarType::Integer, "-2"},
        {vb::Neg(Variant(std::int16_t(-32768))), VarType::Long, "32768"},
    };
    for (const Case& k : cases) {
        // The text alone would not tell an Integer 5 from a Double 5, so the type is checked as
        // well.
        EXPECT_EQ(k.result.Type(), k.type) << k.text;
        EXPECT_EQ(k.result.ToString(), QString::fromUtf8(k.text));
    }
    EXPECT_EQ(ErrorOf([] { vb::Div(Variant(1.0), Variant(0.0)); }), 11);
    EXPECT_EQ(ErrorOf([] { vb::Add(Variant(QStringLiteral("x")), Variant(1.0)); }), 13);
}

TEST(VariantArithmetic, Comparisons) {
    const Variant a(QStringLiteral("a")), b(QStringLiteral("b")), A(QStringLiteral("A"));
    EXPECT_TRUE(vb::IsTrue(vb::Lt(a, b)));
    EXPECT_TRUE(vb::IsTrue(vb::Lt(A, a)));  // binary: upper case first
    EXPECT_TRUE(vb::IsTrue(vb::Ne(A, a)));
    EXPECT_TRUE(vb::IsTrue(vb::Eq(Variant(2.0), Variant(std::int16_t(2)))));
    // Text against a number is compared by value; as strings, "2.0" and "2" would differ.
    EXPECT_TRUE(vb::IsTrue(vb::Eq(Variant(QStringLiteral("2.0")), Variant(2.0))));
    EXPECT_TRUE(vb::IsTrue(vb::Eq(Variant(), Variant(QString()))));
    EXPECT_TRUE(vb::IsTrue(vb::Gt(Variant(Currency{20000}), Variant(1.5))));
    EXPECT_TRUE(vb::IsTrue(vb::Ge(Variant(2.0), Variant(2.0))));
    // True is -1 as a number, so both sides are equal here.
    EXPECT_TRUE(vb::IsTrue(vb::Le(Variant(-1.0), Variant(true))));
    EXPECT_EQ(vb::Eq(Variant(1.0), Variant(2.0)).Type(), VarType::Boolean);
    EXPECT_TRUE(vb::IsTrue(Variant(QStringLiteral("True"))));
    EXPECT_FALSE(vb::IsTrue(Variant(0.0)));
    EXPECT_FALSE(vb::IsTrue(Variant()));
}

}  // namespace
