#include <gtest/gtest.h>

#include "platform/Variant.h"

using platform::NumberText;
using platform::Variant;
using platform::VarType;

TEST(NumberText, WritesShortestFormWithoutExponent) {
    struct Case {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {12.5, 15, "12.5"},          {300, 15, "300"},         {7, 15, "7"},
        {0.5, 15, "0.5"},            {-0.25, 15, "-0.25"},     {0.1 + 0.2, 15, "0.3"},
        {1e-5, 15, "0.00001"},       {1.5e17, 15, "150000000000000000"},
        {3.41f, 7, "3.41"},          {1.1f, 7, "1.1"},         {9.089998f, 7, "9.089998"},
        {180 * double(49.2f), 15, "8856.0001373291"}, {0.0, 15, "0"},  {-0.0, 15, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value, c.digits), QString::fromUtf8(c.text)) << c.value;
}

TEST(Variant, KeepsSubtypesAndConverts) {
    EXPECT_EQ(Variant().Type(), VarType::Empty);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_EQ(Variant(std::int16_t(3)).Type(), VarType::Integer);
    EXPECT_EQ(Variant(std::int64_t(5)).Type(), VarType::Long);
    EXPECT_EQ(Variant(std::int64_t(5000000000LL)).Type(), VarType::Double);
    EXPECT_EQ(Variant(3.41f).ToString(), QStringLiteral("3.41"));
    EXPECT_EQ(Variant(true).ToDouble(), -1.0);
    EXPECT_EQ(Variant(true).ToString(), QStringLiteral("True"));
    EXPECT_EQ(Variant::Null().ToString(), QString());
    EXPECT_EQ(Variant(QStringLiteral("12.5")).ToDouble(), 12.5);
    EXPECT_EQ(Variant::FromQVariant(QVariant()).Type(), VarType::Null);
    EXPECT_EQ(Variant::FromQVariant(QVariant(qlonglong(7))).Type(), VarType::Long);
    EXPECT_EQ(platform::Currency::FromDouble(12.34).scaled, 123400);
}
