// The estimate fee page "其他费用" of the quota adjustment dialog: filled from
// the item's TZFL row, its lists' rules, "确定 》" and what leaving it stores.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "adjust_gui/DETZFixture.h"
#include "support/ScriptedMsgBox.h"

namespace detztest {
namespace {

class FeePageTest : public DETZFixture {
protected:
    void Rows(int pType) {
        Make(pType, 1);
        Exec(QStringLiteral("INSERT OR REPLACE INTO WhereOff (DQNo, Name) VALUES (3, '河北')"));
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, DJ3, DJ4, "
                            "SL3) VALUES (%1, '1', 10, 2, 1, 1, 3, 1.5, 2.25, NULL, 1000, NULL, 12.5)")
                 .arg(fid));
        Exec(
            QStringLiteral("INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0, FL1, FL2, FL3, "
                           "FL4, FL5, FL6, FL7, FL8) VALUES (10, 2, 0, 1, 3, 4, 5, 0.5, 1.25, 2, 3, 0.1, 0.2, 0.3)"));
    }
    platform::Variant Fee(const char* column) {
        return Scalar(
            QStringLiteral("SELECT %1 FROM TZFL WHERE FID = %2 AND WBS = '1'").arg(QLatin1String(column)).arg(fid));
    }
};

TEST_F(FeePageTest, ProposalEstimatePageFilledChangedAndStored) {
    Rows(6);
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 3, 4, 5, 7, 8}));
    EXPECT_EQ(D().cbParam[0]->Text(), QStringLiteral("3-河北"));
    EXPECT_EQ(D().cbParam[1]->ListIndex(), 0);
    EXPECT_EQ(D().cbParam[2]->ListCount(), 6);
    EXPECT_EQ(D().cbParam[2]->Text(), QStringLiteral("2-二级汽车专用"));
    EXPECT_TRUE(D().cbParam[2]->isEnabled());
    EXPECT_EQ(D().cbParam[3]->ListIndex(), 1);
    EXPECT_EQ(D().cbParam[4]->ListIndex(), 1);
    EXPECT_EQ(D().txtFY[0]->Text(), QStringLiteral("1.500"));
    EXPECT_EQ(D().txtFY[1]->Text(), QStringLiteral("2.250"));
    EXPECT_EQ(D().txtFY[2]->Text(), QString()) << "an empty field shows an empty box";
    EXPECT_EQ(D().txtDJ[0]->Text(), QStringLiteral("1000"));
    EXPECT_EQ(D().txtSL->Text(), QStringLiteral("12.5"));
    EXPECT_EQ(D().lblSL->text(), QStringLiteral("公路公里："));
    EXPECT_FALSE(D().fraFY[0]->isHidden());

    Go(adjust::kPageKXJY);
    D().cbParam[3]->Pick(0);
    D().txtFY[0]->SetText(QStringLiteral("2.3456"));
    D().txtDJ[1]->SetText(QStringLiteral("abc"));
    Go(adjust::kPageResult);
    EXPECT_EQ(Fee("NewOld").ToInt(), 0);
    EXPECT_DOUBLE_EQ(Fee("FL0").ToDouble(), 2.346);
    EXPECT_DOUBLE_EQ(Fee("FL1").ToDouble(), 2.25);
    EXPECT_TRUE(Fee("DJ4").IsNull()) << "a box without a number leaves its column";
    EXPECT_EQ(Fee("GCType").ToInt(), 10);

    // "确定 》": the rates of ZBFL1 (10, 2, 0, 1, 3); land prices and quantity stay.
    Go(adjust::kPageKXJY);
    D().btnOK_Click();
    EXPECT_EQ(D().txtFY[0]->Text(), QStringLiteral("4.000"));
    EXPECT_EQ(D().txtFY[3]->Text(), QStringLiteral("1.250"));
    EXPECT_EQ(D().txtDJ[0]->Text(), QStringLiteral("1000"));
    // Bridge works: the label follows, the class list keeps the road classes, disabled.
    D().cbParam[1]->Pick(1);
    EXPECT_EQ(D().lblSL->text(), QStringLiteral("100m2桥面："));
    EXPECT_FALSE(D().cbParam[2]->isEnabled());
    EXPECT_EQ(D().cbParam[2]->ListCount(), 6);
    Go(adjust::kPageResult);
    EXPECT_EQ(Fee("GCType").ToInt(), 11);
    EXPECT_DOUBLE_EQ(Fee("FL0").ToDouble(), 4);
}

// The page shows rates to three decimals; leaving it without touching a box
// keeps the stored rate as it was (it used to store the shown, rounded one).
TEST_F(FeePageTest, LeavingThePageUntouchedKeepsTheStoredRates) {
    Rows(6);
    Exec(QStringLiteral("UPDATE TZFL SET FL0 = 1.23456, FL1 = 0.0625 WHERE FID = %1").arg(fid));
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(D().txtFY[0]->Text(), QStringLiteral("1.235"));
    Go(adjust::kPageKXJY);
    Go(adjust::kPageResult);
    EXPECT_DOUBLE_EQ(Fee("FL0").ToDouble(), 1.23456);
    EXPECT_DOUBLE_EQ(Fee("FL1").ToDouble(), 0.0625);
    // A box the user changes is stored, to three decimals.
    Go(adjust::kPageKXJY);
    D().txtFY[1]->SetText(QStringLiteral("0.5"));
    Go(adjust::kPageResult);
    EXPECT_DOUBLE_EQ(Fee("FL0").ToDouble(), 1.23456);
    EXPECT_DOUBLE_EQ(Fee("FL1").ToDouble(), 0.5);
}

TEST_F(FeePageTest, FeasibilityEstimateShowsAndStoresTheOtherFeeRateOnly) {
    Rows(4);
    testsupport::ScriptedMsgBox boxes;
    Open();
    EXPECT_EQ(D().txtFY[0]->Text(), QStringLiteral("1.500"));
    EXPECT_EQ(D().txtFY[1]->Text(), QString());
    EXPECT_TRUE(D().fraFY[0]->isHidden());
    EXPECT_TRUE(D().fraFY[1]->isHidden());
    Go(adjust::kPageKXJY);
    D().txtFY[0]->SetText(QStringLiteral("0.5"));
    Go(adjust::kPageResult);
    EXPECT_DOUBLE_EQ(Fee("FL0").ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(Fee("FL1").ToDouble(), 2.25);
}

}  // namespace
}  // namespace detztest
