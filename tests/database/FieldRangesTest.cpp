// The one table of field ranges against what the installation ships: every number row of every property
// template has its row, and every value the templates and the sample project hold is inside it.

#include <gtest/gtest.h>

#include <set>

#include "database/FieldRanges.h"
#include "platform/dao/Database.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using fieldranges::Place;
using testsupport::U;

TEST(FieldRanges, EveryNumberRowOfEveryPropertyTemplateHasItsRow) {
    testsupport::SystemDb sys(testsupport::SystemDb::kWithSampleProject);
    testsupport::Query q(*sys.db->Database());
    const QStringList names = q.Texts(U("SELECT DISTINCT Name FROM ParamXM WHERE Type IN (2, 3) ORDER BY Name"));
    ASSERT_GE(names.size(), 26);
    for (const QString& name : names)
        EXPECT_NE(fieldranges::Find(Place::Property, name), nullptr) << name.toStdString() << " has no row";
    // The templates' defaults and the sample project's values are taken as they are.
    const auto rows = q.Read(
        U("SELECT ParamXM.Name, ParamXM.PValue FROM ParamXM WHERE Type IN (2, 3) UNION ALL "
          "SELECT ParamXM.Name, Propertys.PValue FROM Propertys INNER JOIN ParamXM ON Propertys.Row = ParamXM.Row "
          "WHERE ParamXM.Type IN (2, 3) AND ((Propertys.FID = %1 AND ParamXM.TableNo = 10) OR "
          "(Propertys.FID = %2 AND ParamXM.TableNo = 0) OR (Propertys.FID = %3 AND ParamXM.TableNo = 1))")
            .arg(testsupport::kSampleUnitPriceFID)
            .arg(testsupport::kSampleFeeRateFID)
            .arg(testsupport::kSampleRouteFID));
    ASSERT_GT(rows.size(), 70u);
    for (const auto& row : rows) {
        const QString name = row[0].ToString();
        const platform::FieldVerdict v = fieldranges::CheckNumber(Place::Property, name, row[1].ToDouble());
        EXPECT_TRUE(v.Ok()) << v.message.toStdString();
    }
}

// Each row is a range a value can meet, its name is what the messages say,
// and no key stands twice in its place.
TEST(FieldRanges, EveryRowIsARangeOfItsKind) {
    std::set<std::pair<int, QString>> keys;
    for (const fieldranges::Row& row : fieldranges::All()) {
        const QString key = QString::fromUtf16(row.key);
        EXPECT_TRUE(keys.insert({static_cast<int>(row.place), key}).second) << key.toStdString() << " twice";
        EXPECT_LT(row.range.lower, row.range.upper) << key.toStdString();
        const platform::FieldRange kind = platform::KindRange(row.range.kind);
        EXPECT_GE(row.range.lower, kind.lower) << key.toStdString();
        EXPECT_LE(row.range.upper, kind.upper) << key.toStdString();
        EXPECT_FALSE(QString::fromUtf16(row.name).isEmpty()) << key.toStdString();
    }
}

// The places find their rows: a property by its name, a box by its key, a
// column exactly or by its numbered family; a key without a row is checked as
// a price under its own name.
TEST(FieldRanges, FindsAndChecksByPlaceAndKey) {
    struct Case {
        Place place;
        const char16_t* key;
        const char* text;
        const char* message;
    } cases[] = {
        {Place::Property, u"技术装备费率", "-50", "“技术装备费率”的值“-50”超出允许的范围（0～100）。"},
        {Place::Property, u"汇总序号", "1.5", "“汇总序号”的值“1.5”不是整数。"},
        {Place::Property, u"路线公里长", "-12", "“路线公里长”的值“-12”超出允许的范围（0～1000000000）。"},
        {Place::Property, u"综合里程km", "-5", "“综合里程km”的值“-5”超出允许的范围（0～1000000000）。"},
        {Place::Property, u"不变费用系数", "0", "“不变费用系数”的值“0”超出允许的范围（0～10000，不含0）。"},
        {Place::Box, fieldranges::kBoxMultiply, "-3", "“乘系数”的值“-3”超出允许的范围（0～10000，不含0）。"},
        {Place::Box, fieldranges::kBoxOptionMaterial, "150", "“材料(%)”的值“150”超出允许的范围（0～100）。"},
        {Place::Box, fieldranges::kBoxOptionMachine, "-7", "“机械(%)”的值“-7”超出允许的范围（0～100）。"},
        {Place::Box, fieldranges::kBoxAdjustMaterial, "-2", "“材料”的值“-2”超出允许的范围（0～10000，不含0）。"},
        {Place::Box, fieldranges::kBoxFreightRate, "-1", "“t·km运价”的值“-1”超出允许的范围（0～10000000000）。"},
        {Place::Box, fieldranges::kBoxQuotaNumber, "abc", "“编号”的值“abc”不是数值。"},
        {Place::Box, fieldranges::kBoxPageMargin, "99", "“边距”的值“99”超出允许的范围（0～10）。"},
        {Place::Column, u"List_FL.Value23", "-0.15", "“食品运费”的值“-0.15”超出允许的范围（0～10000）。"},
        {Place::Column, u"Value_FLDE.Value3", "-0.15", "“费率”的值“-0.15”超出允许的范围（0～10000）。"},
        {Place::Column, u"List_DJ.Value", "１２", "“预算单价”的值“１２”不是数值。"},
        {Place::Column, u"SubList.Value", "-3", ""},
        {Place::Property, u"没有的属性", "-1", "“没有的属性”的值“-1”超出允许的范围（0～10000000000）。"},
    };
    for (const Case& c : cases) {
        const platform::FieldVerdict v = fieldranges::CheckText(c.place, c.key, U(c.text));
        EXPECT_EQ(v.message, U(c.message)) << QString::fromUtf16(c.key).toStdString();
    }
    ASSERT_NE(fieldranges::Find(Place::Column, u"List_FL.Value11"), nullptr);
    EXPECT_EQ(fieldranges::Find(Place::Column, u"List_FL.Name"), nullptr);
    EXPECT_EQ(fieldranges::Find(Place::Property, fieldranges::kBoxMultiply), nullptr);
}

// The columns that hold amounts take every figure a real file holds: a bid or
// an item of tens of billions of yuan, a deduction of as much, up to what a
// money column stores and the computation carries (922337203685477 either
// way); past it they refuse, naming the column.
TEST(FieldRanges, AmountColumnsTakeEveryFigureAMoneyColumnHolds) {
    const char16_t* const columns[] = {u"List.JEValue", u"SubList_SLDJ.JEValue", u"SubList_SLDJ.DJValue"};
    const struct {
        const char* text;
        const char* refused;  // after the column's name; empty: taken
    } values[] = {
        {"30000000000", ""},
        {"-30000000000", ""},
        {"86000000000.25", ""},
        {"922337203685477", ""},
        {"-922337203685477", ""},
        {"922337203685478", "”的值“922337203685478”超出允许的范围（-922337203685477～922337203685477）。"},
        {"-1000000000000000", "”的值“-1000000000000000”超出允许的范围（-922337203685477～922337203685477）。"},
    };
    for (const char16_t* column : columns)
        for (const auto& v : values) {
            SCOPED_TRACE(QString::fromUtf16(column).toStdString() + " " + v.text);
            const platform::FieldVerdict typed = fieldranges::CheckText(Place::Column, column, U(v.text));
            const platform::FieldVerdict read = fieldranges::CheckNumber(Place::Column, column, U(v.text).toDouble(),
                                                                         U(v.text));
            const QString refused = *v.refused ? QStringLiteral("“") + fieldranges::NameOf(Place::Column, column) +
                                                     U(v.refused)
                                               : QString();
            EXPECT_EQ(typed.message, refused);
            EXPECT_EQ(read.message, refused);
            if (!*v.refused) {
                EXPECT_EQ(typed.value, U(v.text).toDouble());
                EXPECT_EQ(read.value, U(v.text).toDouble());
            }
        }
}

}  // namespace
