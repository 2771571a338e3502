#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FieldRange.h"
#include "support/TestSupport.h"

namespace {

using platform::FieldKind;
using platform::FieldRange;
using Reason = platform::FieldVerdict::Reason;
using testsupport::U;

constexpr FieldRange kRate{FieldKind::Rate, 0, 100, true};
constexpr FieldRange kFactor{FieldKind::Coefficient, 0, 1e4, false};
constexpr FieldRange kWhole{FieldKind::WholeNumber, 0, 32767, true};

// Every shape of text a user can type, against a rate of a sheet, a
// coefficient and a whole number: read, or refused with the field, the text
// as typed and the range.
TEST(FieldRangeCheckText, ReadsOrRefusesWithTheFieldTheTextAndTheRange) {
    struct Case {
        const char* text;
        FieldRange range;
        Reason reason;
        double value;
        const char* message;
    } cases[] = {
        {"5", kRate, Reason::Ok, 5, ""},
        {" 3.41\t", kRate, Reason::Ok, 3.41, ""},
        {"+.5", kRate, Reason::Ok, 0.5, ""},
        {"100", kRate, Reason::Ok, 100, ""},
        {"0", kRate, Reason::Ok, 0, ""},
        {"-0", kRate, Reason::Ok, 0, ""},
        {"-50", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“-50”超出允许的范围（0～100）。"},
        {"100.01", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“100.01”超出允许的范围（0～100）。"},
        {"abc", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“abc”不是数值。"},
        {"", kRate, Reason::Empty, 0, "“技术装备费率”的值为空。"},
        {" \t ", kRate, Reason::Empty, 0, "“技术装备费率”的值为空。"},
        {"１２", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“１２”不是数值。"},
        {"1e2", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“1e2”不是数值。"},
        {"1e308", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“1e308”超出允许的范围（0～100）。"},
        {"1E999", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“1E999”超出允许的范围（0～100）。"},
        {"-2.5e1", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“-2.5e1”超出允许的范围（0～100）。"},
        {"1e-999", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“1e-999”不是数值。"},
        {"1e", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“1e”不是数值。"},
        {"1,000", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“1,000”不是数值。"},
        {"inf", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“inf”超出允许的范围（0～100）。"},
        {"-Infinity", kRate, Reason::OutOfRange, 0, "“技术装备费率”的值“-Infinity”超出允许的范围（0～100）。"},
        {"nan", kRate, Reason::NotNumber, 0, "“技术装备费率”的值“nan”不是数值。"},
        {"0", kFactor, Reason::OutOfRange, 0, "“技术装备费率”的值“0”超出允许的范围（0～10000，不含0）。"},
        {"-3", kFactor, Reason::OutOfRange, 0, "“技术装备费率”的值“-3”超出允许的范围（0～10000，不含0）。"},
        {"0.001", kFactor, Reason::Ok, 0.001, ""},
        {"1.5", kWhole, Reason::NotWhole, 0, "“技术装备费率”的值“1.5”不是整数。"},
        {"3.", kWhole, Reason::NotWhole, 0, "“技术装备费率”的值“3.”不是整数。"},
        {"+3", kWhole, Reason::Ok, 3, ""},
        {"1.5e0", kWhole, Reason::NotNumber, 0, "“技术装备费率”的值“1.5e0”不是数值。"},
        {"40000", kWhole, Reason::OutOfRange, 0, "“技术装备费率”的值“40000”超出允许的范围（0～32767）。"},
    };
    for (const Case& c : cases) {
        const platform::FieldVerdict v = platform::CheckText(U("技术装备费率"), c.range, U(c.text));
        EXPECT_EQ(v.reason, c.reason) << c.text;
        EXPECT_EQ(v.message, U(c.message)) << c.text;
        if (v.Ok()) {
            EXPECT_EQ(v.value, c.value) << c.text;
            EXPECT_FALSE(std::signbit(v.value)) << c.text;
        }
    }
}

// A run of digits past any double is a number of the right shape, out of
// every range; a figure of 1e308 and the infinities are out of range, NaN no
// number, however they come.
TEST(FieldRangeCheckNumber, TheFiguresNoFieldHolds) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        Reason reason;
        const char* message;
    } cases[] = {
        {1e308, Reason::OutOfRange, "“路线公里长”的值“1e+308”超出允许的范围（0～1000000000）。"},
        {inf, Reason::OutOfRange, "“路线公里长”的值“inf”超出允许的范围（0～1000000000）。"},
        {-inf, Reason::OutOfRange, "“路线公里长”的值“-inf”超出允许的范围（0～1000000000）。"},
        {std::nan(""), Reason::NotNumber, "“路线公里长”的值“NaN”不是数值。"},
        {-12, Reason::OutOfRange, "“路线公里长”的值“-12”超出允许的范围（0～1000000000）。"},
        {1e9, Reason::Ok, ""},
        {12.5, Reason::Ok, ""},
    };
    const FieldRange length = platform::KindRange(FieldKind::Length);
    for (const Case& c : cases) {
        const platform::FieldVerdict v = platform::CheckNumber(U("路线公里长"), length, c.value);
        EXPECT_EQ(v.reason, c.reason) << c.value;
        EXPECT_EQ(v.message, U(c.message)) << c.value;
    }
    const platform::FieldVerdict digits = platform::CheckText(U("数量"), length, QString(401, QLatin1Char('9')));
    EXPECT_EQ(digits.reason, Reason::OutOfRange);
    EXPECT_TRUE(digits.message.startsWith(U("“数量”的值“999"))) << digits.message.toStdString();
    EXPECT_EQ(platform::CheckNumber(U("数量"), length, 7, U("７")).message, QString());
    EXPECT_EQ(platform::CheckNumber(U("数量"), length, -7, U("'-7'")).message,
              U("“数量”的值“'-7'”超出允许的范围（0～1000000000）。"));
}

// Each kind's own range, and the bound the grids take of a column of the kind:
// the domain's floor (nothing but a quantity or an amount is negative, a
// coefficient is above 0) and the grids' ceilings of the last round.
TEST(FieldRangeKinds, EachKindHasItsRangeAndItsGridBound) {
    struct Case {
        FieldKind kind;
        const char* range;
        double limit;
    } cases[] = {
        {FieldKind::Price, "0～10000000000", 1e10},
        {FieldKind::Amount, "-922337203685477～922337203685477", 922337203685477.0},
        {FieldKind::Quantity, "-1000000000～1000000000", 1e9},
        {FieldKind::Rate, "0～10000", 1e4},
        {FieldKind::Coefficient, "0～10000，不含0", 1e4},
        {FieldKind::Percentage, "0～100", 100},
        {FieldKind::Length, "0～1000000000", 1e9},
        {FieldKind::Distance, "0～1000000000", 1e9},
        {FieldKind::WholeNumber, "0～2147483647", 2147483647.0},
    };
    for (const Case& c : cases) {
        const FieldRange r = platform::KindRange(c.kind);
        EXPECT_EQ(r.kind, c.kind) << c.range;
        EXPECT_EQ(platform::RangeText(r), U(c.range));
        EXPECT_EQ(platform::KindLimit(c.kind), c.limit) << c.range;
        EXPECT_LE(std::fabs(r.lower), c.limit) << c.range;
        EXPECT_EQ(r.upper, c.limit) << c.range;
    }
}

TEST(FieldRangeVerdict, TheMessageFollowsThePlacesOwnWords) {
    const platform::FieldVerdict v = platform::CheckText(U("材料(%)"), {FieldKind::Percentage, 0, 100, true}, U("150"));
    EXPECT_EQ(v.After(U("输入的数字超出允许的范围，请重新输入！")),
              U("输入的数字超出允许的范围，请重新输入！\n“材料(%)”的值“150”超出允许的范围（0～100）。"));
    EXPECT_EQ(v.After(QString()), U("“材料(%)”的值“150”超出允许的范围（0～100）。"));
}

// The program's words name the reason: a fraction in a whole number and a
// NaN a number cell read are no numbers "超出允许的范围"; a place's own words
// for a text that is no number stay its own.
TEST(FieldRangeVerdict, TheProgramsWordsNameTheReason) {
    const struct {
        platform::FieldVerdict verdict;
        const char* told;    // Told with the place's words "请输入数字！"
        const char* headed;  // Headed, as a grid's number cell says it
    } cases[] = {
        {platform::CheckText(U("汇总序号"), kWhole, U("1.5")),
         "输入的数字不是整数，请重新输入！\n“汇总序号”的值“1.5”不是整数。",
         "输入的数字不是整数，请重新输入！\n“汇总序号”的值“1.5”不是整数。"},
        {platform::CheckNumber(U("工程数量"), kRate, std::nan(""), U("nan")), "请输入数字！\n“工程数量”的值“nan”不是数值。",
         "输入的不是数值，请重新输入！\n“工程数量”的值“nan”不是数值。"},
        {platform::CheckText(U("技术装备费率"), kRate, U("-5")),
         "输入的数字超出允许的范围，请重新输入！\n“技术装备费率”的值“-5”超出允许的范围（0～100）。",
         "输入的数字超出允许的范围，请重新输入！\n“技术装备费率”的值“-5”超出允许的范围（0～100）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(c.verdict.Told(U("请输入数字！")), QString::fromUtf8(c.told));
        EXPECT_EQ(c.verdict.Headed(), QString::fromUtf8(c.headed));
    }
}

}  // namespace
