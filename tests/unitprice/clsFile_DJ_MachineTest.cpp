// Machine shift prices of a unit-price file (table 11) and the quota price of a
// machine a user added.

#include "DJComputFixture.h"

namespace {

using unitpricetest::DJComputTest;
using unitpricetest::kDiverDay;
using unitpricetest::kFixedFactor;
using unitpricetest::kRoadFeeStd;
using unitpricetest::kShipDay;

class MachineTest : public DJComputTest {
protected:
    // Machine 1490 of the worked example: fixed part 100 at coefficient 1.05,
    // 2 days of labour at 50, 10 of coal (265) at 4.5, road fee 3.25 a shift.
    void Example() {
        rows.Machine(1490, 100, 2, QStringLiteral("0,0,10,0,0,0,0"));
        rows.Price(fid, 1490, 999);
        rows.Price(fid, 3, 50);
        rows.Price(fid, 265, 4.5);
        std = rows.RoadFeeStandard(QStringLiteral("标准一"));
        rows.RoadFee(std, 1490, 3.25);
        rows.Property(fid, kFixedFactor, 1.05);
        rows.Property(fid, kRoadFeeStd, std);
    }
    QStringList Table11(int code) {
        return Q().Rows(QStringLiteral("SELECT FYBBValue, FY3, FY265, SJValue, KBValue, Value FROM GYBB11 WHERE FID = "
                                       "%1 AND JXCode = %2")
                            .arg(fid)
                            .arg(code));
    }
    std::int32_t std = 0;
};

TEST_F(MachineTest, TheWorkedExampleGivesItsCostPartsAndPrice) {
    Example();
    Db().Execute(QStringLiteral("INSERT INTO GYBB09 (FID, Code) VALUES (%1, 31)").arg(fid));  // a stale row
    Open();
    Run();
    EXPECT_EQ(Table11(1490), (QStringList{"105|100|45|3.25|148.25|253.25"}));
    EXPECT_DOUBLE_EQ(Price(1490), 253.25);
    // No computed material: table 09 is emptied all the same.
    EXPECT_EQ(Q().Count(QStringLiteral("GYBB09"), QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(status.first(), QStringLiteral("计算台班单价"));
}

// The labour day price by the code's remainder modulo 1000.
TEST_F(MachineTest, ShipCrewsAndDiversTakeTheirOwnDayPrice) {
    struct Case {
        int code;
        double fy3;
    };
    const Case cases[] = {{955, 80}, {971, 80}, {1960, 80}, {954, 50}, {972, 50}, {985, 120}, {1985, 120}, {1490, 50}};
    for (const Case& c : cases) {
        rows.Machine(c.code, 0, 1);
        rows.Price(fid, c.code, 0);
    }
    rows.Price(fid, 3, 50);
    rows.Property(fid, kShipDay, 80);
    rows.Property(fid, kDiverDay, 120);
    Open();
    Run();
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT FY3 FROM GYBB11 WHERE FID = %1 AND JXCode = %2").arg(fid).arg(c.code))
                .ToDouble(),
            c.fy3)
            << c.code;
}

// Missing prices and fees count as 0 and add no term; code 3 and the energy
// codes the machines consume join the price list at 0.
TEST_F(MachineTest, MissingPricesAndFeesCountAsZero) {
    rows.Machine(1490, 10, 2, QStringLiteral("0,0,0,5,0,0,0"));
    rows.Price(fid, 1490, 0);
    rows.Price(fid, 266, 0);
    rows.Property(fid, kRoadFeeStd, 4711);  // no such standard
    {
        testsupport::ScriptedMsgBox boxes;  // the property sheet says so when it loads
        boxes.ExpectContaining(QStringLiteral("不能定位养路费车船税标准"), vb::vbOK);
        Open();
    }
    Run();
    EXPECT_EQ(Rows("SELECT FY3, FY266, SJValue, KBValue, Value FROM GYBB11 WHERE FID = %1"),
              (QStringList{"0|0|0|0|10"}));
    EXPECT_EQ(Rows("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code"),
              (QStringList{"3|0", "266|0", "1490|10"}));
}

TEST_F(MachineTest, AStandardWithoutTheMachineGivesNoFee) {
    Example();
    rows.Machine(1491, 100, 0);
    rows.Price(fid, 1491, 5);
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT JXCode, SJValue, Value FROM GYBB11 WHERE FID = %1 ORDER BY JXCode"),
              (QStringList{"1490|3.25|253.25", "1491|0|105"}));
}

// A typed machine price is replaced; code 400 and a machine without DEJX keep
// theirs; 1400 is a machine; a machine taken off the list loses its row.
TEST_F(MachineTest, WhichPricesTheRunReplaces) {
    Example();
    rows.Machine(400, 50, 0);
    rows.Machine(1400, 50, 0);
    rows.Price(fid, 400, 77);
    rows.Price(fid, 1400, 78);
    rows.Price(fid, 1499, 66);
    Open();
    Run();
    EXPECT_EQ(Rows("SELECT JXCode FROM GYBB11 WHERE FID = %1 ORDER BY JXCode"), (QStringList{"1400", "1490"}));
    EXPECT_DOUBLE_EQ(Price(400), 77);
    EXPECT_DOUBLE_EQ(Price(1400), 52.5);
    EXPECT_DOUBLE_EQ(Price(1499), 66);
    Db().Execute(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 1400").arg(fid));
    Run();
    EXPECT_EQ(Rows("SELECT JXCode FROM GYBB11 WHERE FID = %1 ORDER BY JXCode"), (QStringList{"1490"}));
}

// The quota price of a user-added machine from its components at quota prices.
TEST_F(MachineTest, AUserMachineGetsItsQuotaPriceFromItsComponents) {
    Db().Execute(QStringLiteral("UPDATE List_DEDJ SET Value = 49.2 WHERE Code = 3"));
    rows.Resource(2490, QStringLiteral("新机械"), QStringLiteral("台班"), 1, true);
    rows.Resource(2491, QStringLiteral("旧机械"), QStringLiteral("台班"), 1, false);
    rows.Machine(2490, 100.5, 2);
    rows.Machine(2491, 100.5, 2);
    rows.Resource(2492, QStringLiteral("无台班"), QStringLiteral("台班"), 1, true);
    for (int code : {3, 2490, 2491, 2492}) rows.Price(fid, code, 1);
    Open();
    for (int code : {2490, 2491, 2492}) file->DEDJComput_JX(static_cast<std::int16_t>(code));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT JXCode, KBValue FROM DEJX WHERE JXCode IN (2490, 2491) ORDER BY JXCode")),
              (QStringList{"2490|98.4", "2491|0"}));
    auto price = [&](int code) {
        return static_cast<float>(
            Q().Scalar(QStringLiteral("SELECT Value FROM List_DEDJ WHERE Code = %1").arg(code)).ToDouble());
    };
    EXPECT_FLOAT_EQ(price(2490), 198.9f);
    EXPECT_FLOAT_EQ(price(2491), 1.0f);
    EXPECT_FLOAT_EQ(price(2492), 1.0f);
}

}  // namespace
