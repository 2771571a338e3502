// The set-based steps of the budget price computation: material budget prices
// from the build-up, and source prices and freight rates from the quotas.

#include "DJComputFixture.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

using unitpricetest::DJComputTest;
using unitpricetest::kHighlandFL;
using unitpricetest::kSiteRate;
using unitpricetest::UnitPriceRows;

// ---- material budget prices -------------------------------------------------------

class MaterialPriceTest : public DJComputTest {
protected:
    QStringList Build() {
        return Rows("SELECT GYValue, YFValue, ZXCount, YJYF, SHValue, BGValue FROM CLComput WHERE FID = %1");
    }
};

// Material 31 (loss 1 %, 0.4 % a further handling, charges 2.5 %) in every shape of its build-up.
TEST_F(MaterialPriceTest, EveryShapeOfTheBuildUp) {
    struct Case {
        const char* name;
        std::function<void(UnitPriceRows&, std::int32_t)> build;
        QString figures;  // GYValue|YFValue|ZXCount|YJYF|SHValue|BGValue
        double price;
    };
    using F = UnitPriceRows::LegFigures;
    const Case cases[] = {
        {"neither legs nor sources keeps what was entered", [](UnitPriceRows&, std::int32_t) {},
         "300|20|1|320|3.2|8.08", 331.28},
        {"sources only: the weighted source price, the freight kept",
         [](UnitPriceRows& r, std::int32_t f) {
             r.Source(f, 31, "甲", 0.6, 100);
             r.Source(f, 31, "乙", 0.4, 90.005);
         },
         "96|20|1|116|1.16|2.929", 120.09},
        {"legs only: two legs of share 0.5 with 2 and 1 handlings",
         [](UnitPriceRows& r, std::int32_t f) {
             r.LegWith(f, 31, "甲-工地", 2, F{1, 10, 0, 0, 0, 2, 0.5});
             r.LegWith(f, 31, "乙-工地", 2, F{1, 20, 0, 0, 0, 1, 0.5});
         },
         "300|15|1.5|315|3.78|7.9695", 326.75},
        {"a weighted handling count of 0 takes the extra rate off",
         [](UnitPriceRows& r, std::int32_t f) {
             r.LegWith(f, 31, "甲-工地", 2, F{1, 10, 0, 0, 0, 0, 1});
         },
         "300|10|0|310|1.86|7.7965", 319.66},
        {"each leg is rounded before the legs are added",
         [](UnitPriceRows& r, std::int32_t f) {
             r.LegWith(f, 31, "甲-工地", 2, F{0.333, 1, 0, 0, 0, 1, 0.5});
             r.LegWith(f, 31, "乙-工地", 2, F{0.333, 1, 0, 0, 0, 1, 0.5});
         },
         "300|0.34|1|300.34|3.0034|7.583585", 310.93},
    };
    for (const Case& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM CLComput WHERE FID = %1").arg(fid));
        Db().Execute(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1").arg(fid));
        rows.Price(fid, 31, 0);
        rows.Material(fid, 31, 300, 20);
        c.build(rows, fid);
        unitprice::DJComput_CL(DB(), fid);
        EXPECT_EQ(Build(), QStringList{c.figures}) << c.name;
        EXPECT_DOUBLE_EQ(Price(31), c.price) << c.name;
        unitprice::DJComput_CL(DB(), fid);  // a second pass changes nothing
        EXPECT_EQ(Build(), QStringList{c.figures}) << c.name;
        EXPECT_DOUBLE_EQ(Price(31), c.price) << c.name;
    }
}

TEST_F(MaterialPriceTest, AMaterialWithoutAPriceRowIsComputedButNotPriced) {
    rows.Material(fid, 31, 300, 20);
    unitprice::DJComput_CL(DB(), fid);
    EXPECT_EQ(Build(), (QStringList{"300|20|1|320|3.2|8.08"}));
    EXPECT_EQ(Q().Count(QStringLiteral("List_DJ"), QStringLiteral("FID = %1").arg(fid)), 0);
}

// A Null in an input column counts as 0 (a cleared cell, an old file's row).
TEST_F(MaterialPriceTest, NullInputsCountAsZero) {
    rows.Price(fid, 31, 0);
    Db().Execute(QStringLiteral("INSERT INTO CLComput (FID, Code, GYValue, ZXCount, SHRate, ZXRate, BGRate, MZValue, "
                                "HSValue, YFValue) VALUES (%1, 31, 100, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                     .arg(fid));
    unitprice::DJComput_CL(DB(), fid);
    EXPECT_EQ(Build(), (QStringList{"100|NULL|NULL|100|0|0"}));
    EXPECT_DOUBLE_EQ(Price(31), 100);
}

// ---- source prices and freight rates ------------------------------------------------

// Each pass sets the derived values from scratch: a consumption row without a
// price row, a quota without labour, a fee category without a rate all give 0,
// not the last run's values.
TEST_F(DJComputTest, StaleDerivedValuesAreSetFromScratch) {
    Quarry();
    const auto fl = rows.FeeRateFile(QStringLiteral("高原"));
    rows.HighlandRate(fl, 3, 10);  // not category 8
    rows.Property(fid, kHighlandFL, fl);
    Db().Execute(QStringLiteral("DELETE FROM CLYJ_Value WHERE RCJCode = 1"));
    Db().Execute(QStringLiteral("DELETE FROM List_DJ WHERE Code = 51"));
    Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET JEValue = 9 WHERE FID = %1").arg(fid));
    Db().Execute(
        QStringLiteral("UPDATE CLYJ_SubList SET RGValue = 7, GYValue = 8, XCValue = 6, DE999 = 5 WHERE FID = %1")
            .arg(fid));
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT RCJCode, JEValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"51|0", "999|1.2"}));
    EXPECT_EQ(Rows("SELECT RGValue, DE999, RCJ999, XCValue, GYValue FROM CLYJ_SubList WHERE FID = %1"),
              (QStringList{"0|1.2|0|0|0"}));
}

// With the highland file the surcharge is the base-price amount at the rate of
// the quota's fee category; the site fee follows the rate written as a Single.
TEST_F(DJComputTest, HighlandSurchargeAndSiteFee) {
    struct Case {
        float site;
        bool highland;
        QString quota;  // RGValue|DE999|RCJ999|XCValue|GYValue
        QString source;
    };
    const Case cases[] = {
        {5, false, "20|4.404|21.4|1|0", "22.4|1|0"},
        {0, false, "20|4.404|21.4|0|0", "21.4|0|0"},
        {5.3f, true, "20|4.404|21.4|1.06|0.4404", "22.9004|1.06|0.4404"},
    };
    for (const Case& c : cases) {
        Quarry();
        std::int32_t fl = 0;
        if (c.highland) {
            fl = rows.FeeRateFile(QStringLiteral("高原"));
            rows.HighlandRate(fl, 8, 10);
        }
        unitprice::CLYJ_Value_SetTZDEValue(DB(), fid);
        Db().Execute(QStringLiteral("UPDATE CLYJ_Value SET TZDEValue = 440.4 WHERE RCJCode = 999"));
        rows.Price(fid, 999, 1);
        unitprice::CLYJ_Value_SetSL(DB(), fid);
        unitprice::RunComput_YJ(DB(), fid, c.site, fl);
        EXPECT_EQ(Rows("SELECT RGValue, DE999, RCJ999, XCValue, GYValue FROM CLYJ_SubList WHERE FID = %1"),
                  QStringList{c.quota})
            << c.site;
        EXPECT_EQ(Rows("SELECT DJValue, XCValue, GYValue FROM CLYJ_List WHERE FID = %1"), QStringList{c.source})
            << c.site;
        Db().Execute(QStringLiteral("DELETE FROM CLComput WHERE FID = %1").arg(fid));
        Db().Execute(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1").arg(fid));
    }
}

// A source without quotas keeps what was entered; a leg other than the
// self-operated one, or one without quotas, keeps its rate.
TEST_F(DJComputTest, EnteredPricesAndRatesWithoutQuotasStay) {
    rows.Price(fid, 31, 0);
    rows.Material(fid, 31, 0);
    rows.Source(fid, 31, QStringLiteral("甲"), 1, 123.45);
    rows.Leg(fid, 31, QStringLiteral("自办"), 0, 10, 0.5);
    rows.Leg(fid, 31, QStringLiteral("汽运"), 2, 10, 0.5);
    unitprice::RunComput_YJ(DB(), fid, 5, 0);
    unitprice::RunComput_YF(DB(), fid, 5, 0);
    EXPECT_EQ(Rows("SELECT DJValue, fmlNote FROM CLYJ_List WHERE FID = %1"), (QStringList{"123.45|8-1-1"}));
    EXPECT_EQ(Rows("SELECT ToolNo, t_kmDJ FROM CLYF_List WHERE FID = %1 ORDER BY ToolNo"),
              (QStringList{"0|0.6", "2|0.6"}));
}

// A self-operated leg: its quotas' cost of one tonne over the leg per km; a
// leg of 0 km shows a message per material and keeps its rate.
TEST_F(DJComputTest, SelfOperatedLegRatesAndZeroDistances) {
    for (int code : {31, 51}) {
        rows.Price(fid, code, 0);
        rows.Material(fid, code, 0);
        rows.Leg(fid, code, QStringLiteral("甲'地-工地"), 0, code == 31 ? 0 : 12, 1);
        rows.LegQuota(fid, code, QStringLiteral("甲'地-工地"), 9101003, 0.01);
        rows.LegConsumption(fid, code, QStringLiteral("甲'地-工地"), 9101003, 1, 0.5);
    }
    rows.Price(fid, 1, 100);
    unitprice::CLYF_Value_SetTZDEValue(DB(), fid);
    unitprice::CLYF_Value_SetSL(DB(), fid);
    Db().Execute(QStringLiteral("UPDATE CLYF_SubList SET GYValue = 5"));  // a stale surcharge
    rows.Material(fid, 61, 0);
    rows.Leg(fid, 61, QStringLiteral("乙-工地"), 0, 0, 1);  // no quotas: no message
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(
        QStringLiteral("错误：计算材料运费时，km运距=0，材料代号：31\r\n处理建议：输入该材料运输的km运距，再重新计算"),
        vb::vbOK);
    unitprice::RunComput_YF(DB(), fid, 0, 0);
    EXPECT_EQ(Rows("SELECT Code, t_kmDJ FROM CLYF_List WHERE FID = %1 ORDER BY Code"),
              (QStringList{"31|0.6", "51|0.04", "61|0.6"}));
    // Without a highland fee-rate file no transport quota has a surcharge.
    EXPECT_EQ(Rows("SELECT DISTINCT GYValue, XCValue FROM CLYF_SubList WHERE FID = %1"), (QStringList{"0|0"}));
    Db().Execute(QStringLiteral("UPDATE CLYF_List SET kmValue = 0 WHERE Code = 51"));
    boxes.ExpectContaining(QStringLiteral("材料代号：31"), vb::vbOK)
        .ExpectContaining(QStringLiteral("材料代号：51"), vb::vbOK);
    unitprice::RunComput_YF(DB(), fid, 0, 0);
}

// The quota note: the display codes in ascending quota code, by project kind.
TEST_F(DJComputTest, TheQuotaNoteFollowsTheProjectKind) {
    struct Case {
        int pType;
        QString note;
    };
    for (const Case& c : {Case{0, "4～116～1,4～116～20"}, Case{2, "预4～116～1,预4～116～20"}}) {
        Db().Execute(QStringLiteral("DELETE FROM CLComput WHERE FID = %1").arg(fid));
        rows.Material(fid, 31, 0);
        rows.Source(fid, 31, QStringLiteral("甲"), 1, 0);
        rows.SourceQuota(fid, 31, QStringLiteral("甲"), 4116020, 1);
        rows.SourceQuota(fid, 31, QStringLiteral("甲"), 4116001, 1);
        Open(c.pType, false);
        unitprice::RunComput_YJ(DB(), fid, 0, 0);
        EXPECT_EQ(Rows("SELECT fmlNote FROM CLYJ_List WHERE FID = %1"), QStringList{c.note}) << c.pType;
    }
}

}  // namespace
