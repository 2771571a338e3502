// The budget price computation run of a unit-price file: its steps in order,
// one transaction, single pass, and the figures of a quarried material.

#include "DJComputFixture.h"

namespace {

using unitpricetest::DJComputTest;

// A material quarried at one source: base price, quantities, amounts, source
// price, budget price, auxiliary production, and the status texts in order.
TEST_F(DJComputTest, AQuarriedMaterialGetsItsSourcePriceAndBudgetPrice) {
    Quarry();
    Open();
    Run();
    EXPECT_EQ(status, (QStringList{"计算台班单价", "计算调整后定额基价", "计算调整后定额基价"}));
    EXPECT_EQ(Rows("SELECT RCJCode, TZDEValue, SLValue, JEValue FROM CLYJ_Value WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"1|20|0.2|20", "51|2|0.02|1.4", "999|440.4|4.404|4.404"}));
    EXPECT_EQ(Rows("SELECT RGValue, DE999, RCJ999, XCValue, GYValue FROM CLYJ_SubList WHERE FID = %1"),
              (QStringList{"20|4.404|21.4|1|0"}));
    EXPECT_EQ(Rows("SELECT DJValue, XCValue, GYValue, fmlNote FROM CLYJ_List WHERE FID = %1"),
              (QStringList{"22.4|1|0|8～101～1"}));
    EXPECT_EQ(Rows("SELECT GYValue, YJYF, ZXCount FROM CLComput WHERE FID = %1"), (QStringList{"22.4|22.4|1"}));
    EXPECT_DOUBLE_EQ(Price(61), 23.19);
    EXPECT_DOUBLE_EQ(Price(999), 1);
    EXPECT_EQ(Rows("SELECT Code, RCJCode, SLValue FROM CL_GYBB02 WHERE FID = %1 ORDER BY RCJCode"),
              (QStringList{"61|1|0.2", "61|51|0.02"}));
    EXPECT_EQ(Rows("SELECT Code, RNum, Value FROM GYBB09 WHERE FID = %1"), (QStringList{"61|1|23.19"}));
}

}  // namespace
