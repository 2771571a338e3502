// The context a designer gets from the open sample project: the project row's
// texts (Null kept apart from empty), kind, title style and number, the
// selected file and its properties.

#include <gtest/gtest.h>

#include "platform/dao/Database.h"
#include "support/DesignerFixture.h"

namespace reporttemplatestest {
namespace {

// Adds nothing to the shared fixture but its own suite name. The tests set the inherited pType,
// chkJSTitle and intFType first, because Context takes them over when it is called.
class DesignerContextTest : public testsupport::DesignerFixture {};

TEST_F(DesignerContextTest, TheContextHoldsTheSampleProjectAndItsRouteFile) {
    pType = 4;
    chkJSTitle = 2;
    const report::DesignerContext c = Context(QStringLiteral("GY03"));
    EXPECT_EQ(c.key, QStringLiteral("GY03"));
    EXPECT_EQ(c.projectName, QStringLiteral("示例公路改建工程预算"));
    EXPECT_EQ(c.BZName, QStringLiteral("示例编制人"));
    EXPECT_EQ(c.FHName, QStringLiteral("示例复核人"));
    EXPECT_EQ(c.PType, 4);
    EXPECT_EQ(c.chkJSTitle, 2);
    EXPECT_EQ(c.PID, 1);
    EXPECT_EQ(c.fileName, QStringLiteral("示例路线"));
    EXPECT_EQ(c.FID, testsupport::kSampleRouteFID);
    EXPECT_EQ(c.intFType, 10);
    // An ASSERT, since the next lines call the function and must not run when none was set.
    ASSERT_TRUE(c.FileProperty);
    EXPECT_EQ(c.FileProperty(QStringLiteral("综合费率文件")), testsupport::kSampleFeeRateFID);
    EXPECT_EQ(c.FileProperty(QStringLiteral("预算单价文件")), testsupport::kSampleUnitPriceFID);
    EXPECT_EQ(c.unitPriceFID, testsupport::kSampleUnitPriceFID);
    // Context reads the kind afresh, so the same fixture now yields 12 where the first context got
    // 10.
    intFType = 12;
    EXPECT_EQ(Context(QStringLiteral("GY01_1")).intFType, 12);
}

TEST_F(DesignerContextTest, ANullProjectFieldIsANullTextAndAnEmptyOneAnEmptyText) {
    // Must run before Context, which copies the row's texts. FHName is left out of the update to
    // show that only the two changed fields differ.
    sys.db->Database()->Execute(QStringLiteral("UPDATE Project SET Name = NULL, BZName = '' WHERE PID = 1"));
    const report::DesignerContext c = Context(QStringLiteral("GY01"));
    EXPECT_TRUE(c.projectName.isNull());
    EXPECT_TRUE(c.BZName.isEmpty());
    // isEmpty also holds for a null QString, so only this check tells '' from NULL.
    EXPECT_FALSE(c.BZName.isNull());
    EXPECT_EQ(c.FHName, QStringLiteral("示例复核人"));
}

// The computation fills the work tables of the file and of the project summary.
TEST_F(DesignerContextTest, ComputingFillsTheWorkTablesOfTheFileAndTheProject) {
    // Shows the table empty beforehand, so the rows counted later come from Compute.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB03 WHERE FID = 110"), QStringList{"0"});
    Compute();
    EXPECT_NE(Rows("SELECT COUNT(*) FROM GYBB03 WHERE FID = 110 AND DECount = 0"), QStringList{"0"});
    EXPECT_NE(Rows("SELECT COUNT(*) FROM GYBB03 WHERE FID = 110 AND DECount <> 0"), QStringList{"0"});
    EXPECT_NE(Rows("SELECT COUNT(*) FROM GYBB02 WHERE FID = 110"), QStringList{"0"});
    // Rows joins the columns with "|". A single distinct line means that every row belongs to
    // project 1 and kind 10; an empty table would fail too.
    EXPECT_EQ(Rows("SELECT DISTINCT PID, FType FROM GYBB01_1"), QStringList{"1|10"});
    EXPECT_NE(Rows("SELECT COUNT(*) FROM GYBB02_1 WHERE PID = 1 AND FType = 10"), QStringList{"0"});
    EXPECT_NE(Rows("SELECT COUNT(*) FROM GYBB07 WHERE FID = 110"), QStringList{"0"});
}

}  // namespace
}  // namespace reporttemplatestest
