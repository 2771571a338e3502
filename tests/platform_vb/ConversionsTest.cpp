/*
 * Pins the vb conversions down with tables that pair an input with its expected result and, where
 * the call can fail, an error number. ErrorOf turns a thrown platform::Error into that number, so
 * one loop can check good and failing rows alike. The numbers met here are 6 for a value out of
 * range, 13 for text that cannot be converted and 94 for Null. Two rounding rules must stay apart:
 * CInt, CLng and CCur take halves to the even neighbour, while Format takes them away from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "platform/vb/Conversions.h"
#include "support/TestSupport.h"

namespace {

using platform::Currency;
using platform::Variant;
using testsupport::ErrorOf;

using testsupport::U;

// Val reads as far as the text still makes a number and gives 0, not an error, when it finds none.
// Blanks are skipped even between digits, so "1 000" is 1000; a second point ends the number, so
// "1.2.3" is 1.2. Exponents and "&H" are not read: "1E5" stops at the E and gives 1.
TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* s;
        double value;
    } cases[] = {
        {"1000m3", 1000}, {"100m2", 100},      {"100m3", 100},       {"10t", 10}, {"m3", 0},   {"3)名称", 3},
        {"", 0},          {"  12.5 kg", 12.5}, {"-1.5", -1.5},       {"+2", 2},   {".5", 0.5}, {"1.2.3", 1.2},
        {"1 000", 1000},  {"\t7\n", 7},        {"1E5", 1},           {"&H10", 0}, {"-", 0},    {"-0", 0},
        {"3.", 3},        {"１２", 0},         {"0.0625元", 0.0625},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::Val(U(c.s)), c.value) << c.s;
    // -0.0 == 0.0 holds, so the table's comparison cannot see a negative zero; the sign bit has to
    // be checked on its own.
    EXPECT_FALSE(std::signbit(vb::Val(U("-0"))));
}

// Unlike Val, the text must be a number as a whole: blanks around it, one sign and one point are
// allowed, but "12a" and "1 2" fail although Val would read a number from both.
TEST(IsNumeric, OneDefinitionForEveryCaller) {
    struct Case {
        const char* s;
        bool numeric;
    } cases[] = {
        {"1.5", true},    {"-1", true},     {"+3", true},   {" 12 ", true},  {"\t12\t", true}, {"3.9", true},
        {".5", true},     {"5.", true},     {"0", true},    {"", false},     {" ", false},     {".", false},
        {"-", false},     {"1,000", false}, {"1e5", false}, {"$3", false},   {"&H10", false},  {"- 1", false},
        {"1.2.3", false}, {"12a", false},   {"一", false},  {"１２", false}, {"1 2", false},   {"3)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::IsNumeric(Variant(U(c.s))), c.numeric) << c.s;
    EXPECT_FALSE(vb::IsNumeric(Variant::Null()));
    // An empty Variant is not numeric, yet CInt below converts it to 0 without an error, so
    // IsNumeric is stricter than the conversion here.
    EXPECT_FALSE(vb::IsNumeric(Variant()));
    EXPECT_TRUE(vb::IsNumeric(Variant(2.5)));
    EXPECT_TRUE(vb::IsNumeric(Variant(std::int16_t(3))));
    EXPECT_TRUE(vb::IsNumeric(Variant(true)));
}

// The range is checked after rounding. 32767.5 goes to the even 32768 and overflows with error 6,
// while -32768.5 goes to the even -32768 and still fits.
TEST(CInt, RoundsHalvesToEvenAndChecksRange) {
    struct Case {
        Variant v;
        int value;
        int error;
    } cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-2.5, -2, 0},
        {-3.5, -4, 0},
        {2.4999, 2, 0},
        {2.5001, 3, 0},
        {U("2.5"), 2, 0},
        {U(" 3.5\r\n"), 4, 0},
        {U("\t-7 "), -7, 0},
        {32767.0, 32767, 0},
        {32767.5, 0, 6},
        {-32768.5, -32768, 0},
        {-32769.0, 0, 6},
        {U("40000"), 0, 6},
        {U(""), 0, 13},
        {U("abc"), 0, 13},
        {U("1,5"), 0, 13},
        {Variant(), 0, 0},
        {Variant::Null(), 0, 94},
        {true, -1, 0},
        {std::int32_t(100), 100, 0},
        {1.5f, 2, 0},
    };
    for (const Case& c : cases) {
        int value = 0;
        // When CInt throws, the assignment never happens and value keeps its 0, so the result is
        // compared only in rows that expect no error.
        const int error = ErrorOf([&] { value = vb::CInt(c.v); });
        EXPECT_EQ(error, c.error) << c.v.ToString().toStdString();
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << c.v.ToString().toStdString();
        }
    }
}

// Same rules as CInt on the 32-bit range: 1417.5 gives 1418 and 850.5 gives 850, both even, and
// 2147483647.5 rounds up to 2147483648, one past the limit. The lowest value is written as
// -2147483647 - 1 because 2147483648 by itself does not fit a 32-bit int.
TEST(CLng, RoundsHalvesToEvenAndChecksRange) {
    struct Case {
        Variant v;
        std::int32_t value;
        int error;
    } cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {1417.5, 1418, 0},
        {850.5, 850, 0},
        {U("70000"), 70000, 0},
        {2147483647.0, 2147483647, 0},
        {2147483647.5, 0, 6},
        {-2147483648.0, -2147483647 - 1, 0},
        {-2147483649.0, 0, 6},
        {U("x1"), 0, 13},
        {Variant::Null(), 0, 94},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        const int error = ErrorOf([&] { value = vb::CLng(c.v); });
        EXPECT_EQ(error, c.error) << c.v.ToString().toStdString();
        if (c.error == 0) {
            EXPECT_EQ(value, c.value) << c.v.ToString().toStdString();
        }
    }
}

TEST(CSngCDblCCur, ConvertTextAndNumbers) {
    EXPECT_EQ(vb::CSng(U("1.1")), 1.1f);
    EXPECT_EQ(static_cast<double>(vb::CSng(U("1.1"))), static_cast<double>(1.1f));
    EXPECT_NE(static_cast<double>(vb::CSng(1.1)), 1.1);  // single precision, not double
    // The largest float is about 3.4e38, so 1e39 must raise the overflow error instead of becoming
    // infinity.
    EXPECT_EQ(ErrorOf([] { vb::CSng(1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CSng(U("")); }), 13);
    EXPECT_EQ(vb::CDbl(U(" 12.5 ")), 12.5);
    EXPECT_EQ(vb::CDbl(U("-0.0625")), -0.0625);
    // Widening keeps the float's exact binary value, so the result is not 3.41; CCur and CStr, in
    // contrast, turn the same Single into 34100 and "3.41".
    EXPECT_EQ(vb::CDbl(3.41f), static_cast<double>(3.41f));
    EXPECT_EQ(ErrorOf([] { vb::CDbl(U("12元")); }), 13);
    EXPECT_EQ(ErrorOf([] { vb::CDbl(U("1e3")); }), 13);

    // scaled is the amount times 10000 as an integer. "1.23455" is 12345.5 and goes to the even
    // 12346, "1.23445" is 12344.5 and goes to 12344, and "1.234451" lies past the half and goes up
    // to 12345.
    struct CurCase {
        Variant v;
        std::int64_t scaled;
    } curs[] = {
        {U("1.23455"), 12346},    {U("1.23445"), 12344},  {U("1.234451"), 12345},
        {U("-1.23455"), -12346},  {U("12.3456"), 123456}, {U("7"), 70000},
        {12.5, 125000},           {0.00005, 0},           {0.00015, 2},
        {2.00005, 20000},         {2.00015, 20002},       {3.41f, 34100},
        {std::int16_t(3), 30000},
    };
    for (const CurCase& c : curs) EXPECT_EQ(vb::CCur(c.v).scaled, c.scaled) << c.v.ToString().toStdString();
    // Scaled by 10000 this would be 1e20, beyond the roughly 9.22e18 that a 64-bit integer holds.
    EXPECT_EQ(ErrorOf([] { vb::CCur(1e16); }), 6);
    EXPECT_EQ(ErrorOf([] { vb::CCur(U("abc")); }), 13);
}

// The type of the Variant decides how many digits are written: up to 7 for a Single, up to 15 for
// a Double, and the full scaled integer for a Currency. That is why 180 * 49.2f gives "8856" as a
// Single but shows the float's error once promoted. An empty Variant becomes "", whereas Null
// raises 94.
TEST(CStr, WritesVbDigitsWithoutExponent) {
    struct Case {
        Variant v;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},
        {300.0, "300"},
        {7.0, "7"},
        {2.5, "2.5"},
        {1.25, "1.25"},
        {0.5, "0.5"},
        {3.41f, "3.41"},
        {1.1f, "1.1"},
        {9.089998f, "9.089998"},
        {180 * 49.2f, "8856"},                                  // Single result
        {180 * static_cast<double>(49.2f), "8856.0001373291"},  // Single promoted to Double
        {0.00001, "0.00001"},
        {Variant(Currency{123456}), "12.3456"},
        {Variant(Currency{125000}), "12.5"},
        {Variant(Currency{1234567890123456}), "123456789012.3456"},  // every digit, not 15 of a Double
        {Variant(Currency{-1234567890123450}), "-123456789012.345"},
        {Variant(Currency{-5}), "-0.0005"},
        {Variant(Currency{0}), "0"},
        {vb::CCur(U("123456789012.3456")), "123456789012.3456"},
        {true, "True"},
        {false, "False"},
        {std::int16_t(-5), "-5"},
        {U("文本"), "文本"},
        {Variant(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::CStr(c.v), U(c.text));
    EXPECT_EQ(ErrorOf([] { vb::CStr(Variant::Null()); }), 94);
}

TEST(CBool, ZeroIsFalse) {
    EXPECT_TRUE(vb::CBool(-1.0));
    EXPECT_TRUE(vb::CBool(U("True")));
    EXPECT_FALSE(vb::CBool(U("0")));
    EXPECT_FALSE(vb::CBool(0.0));
    EXPECT_EQ(ErrorOf([] { vb::CBool(U("x")); }), 13);
}

// Rounding works on the decimal form, not the binary one: 2.675 is stored slightly below the half
// but still gives "2.68". A value that rounds to zero loses its minus sign. Numeric text is
// formatted like a number, other text comes back unchanged, and Null or an empty Variant gives "".
TEST(Format, RoundsHalfAwayFromZeroWithTheGridMasks) {
    struct Case {
        Variant v;
        const char* mask;
        const char* text;
    } cases[] = {
        {812.5, "0", "813"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {2.5, "0", "3"},
        {0.49999, "0", "0"},
        {999.5, "#,##0", "1,000"},
        {-999.4, "#,##0", "-999"},
        {-0.4, "#,##0", "0"},
        {0.0, "0.###", "0"},
        {-0.0004, "0.###", "0"},
        {0.0005, "0.###", "0.001"},
        {1.10, "0.###", "1.1"},
        {126.5, "0", "127"},
        {-126.5, "0", "-127"},
        {1.2345, "0.000", "1.235"},
        {0.0625, "0.000", "0.063"},
        {12.34 * 1.1, "0.00", "13.57"},
        {2.34567, "0.###", "2.346"},
        {0.12345, "0.###", "0.123"},
        {3.0, "0.###", "3"},
        {2.5, "0.###", "2.5"},
        {2.675, "0.00", "2.68"},
        {1.00005, "0.0000", "1.0001"},
        {0.123455, "0.00000", "0.12346"},
        {1234567.0, "#,##0", "1,234,567"},
        {-1234567.5, "#,##0", "-1,234,568"},
        {99.96, "0.0", "100.0"},  // the carry runs into the whole part
        {9999.5, "#,##0", "10,000"},
        {1e20, "0", "100000000000000000000"},
        {0.00049, "0.000", "0.000"},
        {-0.0004, "0.000", "0.000"},
        {-0.4, "0", "0"},
        {2.675f, "0.00", "2.68"},  // a Single rounds on its 7-digit form
        {1.1f, "0.0000", "1.1000"},
        {std::int32_t(42), "0.00", "42.00"},
        {Variant(Currency{125050}), "0.00", "12.51"},
        {U("12.345"), "0.00", "12.35"},
        {U("abc"), "0.00", "abc"},
        {Variant::Null(), "0.00", ""},
        {Variant(), "0", ""},
        {12.5, "", "12.5"},  // no mask: the general form, as CStr writes it
        {2.675f, "", "2.675"},
        {std::int32_t(42), "", "42"},
        {Variant(Currency{125050}), "", "12.505"},
        {U("12.50"), "", "12.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::Format(c.v, U(c.mask)), U(c.text)) << c.v.ToString().toStdString() << " " << c.mask;
}

}  // namespace
