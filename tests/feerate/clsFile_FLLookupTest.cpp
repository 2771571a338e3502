#include <gtest/gtest.h>

#include <vector>

#include "FeeRateFixture.h"
#include "feerate/RateCoefficient.h"
#include "platform/vb/App.h"
#include "support/ScriptedMsgBox.h"

namespace feeratetest {
namespace {

QString Missing(const QString& name) {
    return QStringLiteral("'") + name +
           QStringLiteral("'参数选择错误，可能是更换费率标准后缺少原选项，请更正后再保存！");
}

class LookupTest : public FeeRateFixture {
protected:
    // A new file's twelve rows; then every parameter from row 2 on is 0 but
    // those given (row, value).
    clsFile_FL& NewFile(const std::vector<std::pair<int, double>>& params) {
        clsFile_FL& f = Load(/*blnNewFL=*/true);
        SetParams(f, params);
        return f;
    }
    void SetParams(clsFile_FL& f, const std::vector<std::pair<int, double>>& params) {
        for (int row = 2; row < f.ArrayRows; ++row) f.PropertyArray->SetValue(row, 2, 0.0);
        for (const auto& [row, value] : params) f.PropertyArray->SetValue(row, 2, value);
    }
    void DeleteStandardRows(const QString& where) {
        Exec(QStringLiteral("DELETE FROM Value_FLDE WHERE FID = %1 AND %2").arg(standard).arg(where));
    }
};

// ---- one parameter at a time: the rates of categories 1 and 2 -----------------------

struct LookupCase {
    const char* name;
    std::vector<std::pair<int, double>> params;
    const char* column;
    double c1, c2;             // the column of categories 1 and 2 afterwards
    const char* deleted = "";  // standard rows missing from the fixture (a WHERE text)
    const char* message = "";  // the parameter named by the message, when one is shown
};

class Lookup : public LookupTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, WritesTheRatesOfTheStandard) {
    const LookupCase& c = GetParam();
    if (*c.deleted) DeleteStandardRows(QString::fromUtf8(c.deleted));
    clsFile_FL& f = NewFile(c.params);
    testsupport::ScriptedMsgBox boxes;
    if (*c.message) boxes.Expect(Missing(QString::fromUtf8(c.message)), vb::vbOK);
    f.Property_Update();
    const QString column = QString::fromUtf8(c.column);
    EXPECT_DOUBLE_EQ(Rate(1, column), c.c1);
    EXPECT_DOUBLE_EQ(Rate(2, column), c.c2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    ::testing::Values(
        // Exact rows of an option.
        LookupCase{"WinterZone2", {{kWinter, 2}}, "Value11", 0.2, 0.3},
        LookupCase{"TemporaryClass3", {{kTemporary, 3}}, "Value21", 1.83, 1.84},
        LookupCase{"ZeroWritesNothing", {{kWinter, 0}}, "Value11", 0, 0},
        // Food transport (23): points unchanged and unrounded, proportional below
        // 1 km, 10-km increases beyond 50 km, interpolation between points.
        LookupCase{"FoodAtAPoint", {{kMileage, 10}}, "Value23", 1.5, 1.75},
        LookupCase{"FoodAtAPointUnrounded", {{kMileage, 20}}, "Value23", 2.1234, 2.3734},
        LookupCase{"FoodAtTheLastPoint", {{kMileage, 50}}, "Value23", 3.9, 4.15},
        LookupCase{"FoodBetween10And15", {{kMileage, 12}}, "Value23", 1.625, 1.875},
        LookupCase{"FoodIncrementEndingInFiveRoundsAway", {{kMileage, 11}}, "Value23", 1.563, 1.813},
        LookupCase{"FoodIncrementRoundedLowerPointAsStored", {{kMileage, 13}}, "Value23", 1.688, 1.938},
        LookupCase{"FoodBetween1And3", {{kMileage, 2}}, "Value23", 0.3, 0.55},
        LookupCase{"FoodBetween40And50", {{kMileage, 45}}, "Value23", 3.6, 3.85},
        LookupCase{"FoodBelow1", {{kMileage, 0.5}}, "Value23", 0.1, 0.225},
        LookupCase{"FoodNegative", {{kMileage, -2}}, "Value23", -0.4, -0.9},
        LookupCase{"FoodBeyond50", {{kMileage, 60}}, "Value23", 4.233, 4.733},
        // Site transfer (26): per 100 km beyond 1000 km.
        LookupCase{"TransferAtAPoint", {{kTransfer, 100}}, "Value26", 0.6, 0.7},
        LookupCase{"TransferBelow50", {{kTransfer, 25}}, "Value26", 0.2, 0.25},
        LookupCase{"TransferNegative", {{kTransfer, -10}}, "Value26", -0.08, -0.1},
        LookupCase{"TransferBetween100And300", {{kTransfer, 200}}, "Value26", 0.8, 0.9},
        LookupCase{"TransferBeyond1000", {{kTransfer, 1500}}, "Value26", 2.35, 2.45},
        // The deduction takes the (31, 0) rates off once, whatever its value.
        LookupCase{"Deduction", {{kManagement, 1}, {kDeduction, 7}}, "Value31", 2.0, 2.1},
        LookupCase{"DeductionOfAnyNonZeroValue", {{kManagement, 1}, {kDeduction, 0.01}}, "Value31", 2.0, 2.1},
        LookupCase{"DeductionMayGoBelowZero", {{kDeduction, 1}}, "Value31", -0.5, -0.5},
        // A missing standard row ends the pass with the parameter's name.
        LookupCase{"MissingOption", {{kWinter, 3}}, "Value11", 0, 0, "", "冬季施工"},
        LookupCase{"MissingFoodPoint", {{kMileage, 40}}, "Value23", 0, 0, "XM_ID = 23 AND PValue = 40", "综合里程km"},
        LookupCase{
            "MissingFirstFoodPoint", {{kMileage, 0.5}}, "Value23", 0, 0, "XM_ID = 23 AND PValue = 1", "综合里程km"},
        LookupCase{
            "MissingLastFoodPoint", {{kMileage, 60}}, "Value23", 0, 0, "XM_ID = 23 AND PValue = 50", "综合里程km"},
        LookupCase{
            "MissingFoodIncrease", {{kMileage, 60}}, "Value23", 3.9, 4.15, "XM_ID = 23 AND PValue = 0", "综合里程km"},
        // The increase row is no lower point: below the second point with the
        // first one missing is an error, not an interpolation from PValue 0.
        LookupCase{"MissingLowerPoint", {{kMileage, 2}}, "Value23", 0, 0, "XM_ID = 23 AND PValue = 1", "综合里程km"},
        LookupCase{"MissingUpperPoint", {{kMileage, 45}}, "Value23", 0, 0, "XM_ID = 23 AND PValue = 50", "综合里程km"},
        // A missing point between widens the interval, without a word.
        LookupCase{
            "MissingIntermediateFoodPoint", {{kMileage, 13}}, "Value23", 1.687, 1.937, "XM_ID = 23 AND PValue = 15"},
        LookupCase{"MissingIntermediateTransferPoint",
                   {{kTransfer, 200}},
                   "Value26",
                   0.775,
                   0.875,
                   "XM_ID = 26 AND PValue = 300"},
        LookupCase{"MissingFirstTransferPoint",
                   {{kTransfer, 25}},
                   "Value26",
                   0,
                   0,
                   "XM_ID = 26 AND PValue = 50",
                   "工地转移km"},
        LookupCase{"MissingLastTransferPoint",
                   {{kTransfer, 1500}},
                   "Value26",
                   0,
                   0,
                   "XM_ID = 26 AND PValue = 1000",
                   "工地转移km"},
        LookupCase{"MissingTransferIncrease",
                   {{kTransfer, 1500}},
                   "Value26",
                   2,
                   2.1,
                   "XM_ID = 26 AND PValue = 0",
                   "工地转移km"},
        LookupCase{"MissingDeductionRow",
                   {{kManagement, 1}, {kDeduction, 1}},
                   "Value31",
                   2.5,
                   2.6,
                   "XM_ID = 31 AND PValue = 0",
                   "上级管理费"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the pass as a whole ------------------------------------------------------------------

TEST_F(LookupTest, ResetsCategoriesOneToTwelveAndFormsEverySum) {
    const std::vector<std::pair<int, double>> params{
        {kWinter, 1}, {kRain, 1}, {kTemporary, 2}, {kManagement, 3}, {kFinance, 3}};
    clsFile_FL& f = NewFile(params);
    // Stale rates of category 4, and two rows outside 1 to 12.
    Exec(QStringLiteral("UPDATE List_FL SET Value14 = 9, Value25 = 9, ZJFL = 99 WHERE FID = %1 AND Code = 4").arg(fid));
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name, Value11, Value12, Value26) VALUES (%1, 13, '补充', 1.1, "
                        "2.2, 0.25)")
             .arg(fid));
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name, Value31) VALUES (%1, 0, '零', 4)").arg(fid));
    f.List_Load();
    SetParams(f, params);
    f.Property_Update();
    // Category 4: winter 0.4 + rain 0.06, temporary 1.73, management and
    // finance; no stale highland or heating rate.
    EXPECT_DOUBLE_EQ(Rate(4, QStringLiteral("Value14")), 0);
    EXPECT_DOUBLE_EQ(Rate(4, QStringLiteral("Value25")), 0);
    EXPECT_DOUBLE_EQ(Rate(4, QStringLiteral("ZJFL")), 0.46);
    EXPECT_DOUBLE_EQ(Rate(4, QStringLiteral("XCFL")), 1.73);
    EXPECT_DOUBLE_EQ(Rate(4, QStringLiteral("JJFL")), 3.8);  // 3.1 + 0.3, 0.4
    // Night works from the standard's (13, 1) row.
    EXPECT_DOUBLE_EQ(Rate(9, QStringLiteral("Value13")), 0.7);
    EXPECT_DOUBLE_EQ(Rate(10, QStringLiteral("Value13")), 0.8);
    EXPECT_DOUBLE_EQ(Rate(9, QStringLiteral("ZJFL")), 0.9 + 0.11 + 0.7);
    // Rows outside 1 to 12 keep their rates and get their sums.
    EXPECT_DOUBLE_EQ(Rate(13, QStringLiteral("Value11")), 1.1);
    EXPECT_DOUBLE_EQ(Rate(13, QStringLiteral("ZJFL")), 3.3);
    EXPECT_DOUBLE_EQ(Rate(13, QStringLiteral("XCFL")), 0.25);
    EXPECT_DOUBLE_EQ(Rate(0, QStringLiteral("Value31")), 4);
    EXPECT_DOUBLE_EQ(Rate(0, QStringLiteral("JJFL")), 4);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

TEST_F(LookupTest, AMissingRowEndsThePassAndTheSumsAreStillFormed) {
    clsFile_FL& f = NewFile({{kWinter, 3}, {kRain, 2}, {kManagement, 1}});
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(Missing(QStringLiteral("冬季施工")), vb::vbOK);
    f.Property_Update();
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    // The later parameters are not applied; the reset and the sums are.
    EXPECT_DOUBLE_EQ(Rate(1, QStringLiteral("Value12")), 0);
    EXPECT_DOUBLE_EQ(Rate(1, QStringLiteral("Value31")), 0);
    EXPECT_DOUBLE_EQ(Rate(10, QStringLiteral("ZJFL")), 0.8);
    // The parameters stay as they were saved.
    EXPECT_EQ(f.PropertyArray->Value(kWinter, 2).ToInt(), 3);
}

TEST_F(LookupTest, AStandardThatDoesNotExistFailsAtTheFirstParameterThatNeedsARow) {
    clsFile_FL& f = Load(/*blnNewFL=*/true);
    f.PropertyArray->SetValue(kStandard, 2, 4321.0);
    testsupport::ScriptedMsgBox boxes;
    // The template's first non-zero parameter with a fee item is "施工辅助".
    boxes.Expect(Missing(QStringLiteral("施工辅助")), vb::vbOK);
    f.Property_Update();
    // Without a (13, 1) row night works are 0, silently.
    EXPECT_DOUBLE_EQ(Rate(9, QStringLiteral("Value13")), 0);
    EXPECT_DOUBLE_EQ(Rate(9, QStringLiteral("ZJFL")), 0);
}

TEST_F(LookupTest, ALaterParameterReplacesAnEarlierWriteOfTheSameColumn) {
    clsFile_FL& f = NewFile({{kTemporary, 1}, {kHeating, 3}});
    f.PropertyArray->SetValue(kHeating, 4, 21);  // "职工取暖" made to drive item 21
    f.Property_Update();
    EXPECT_DOUBLE_EQ(Rate(1, QStringLiteral("Value21")), 1.83);
}

TEST_F(LookupTest, ReadsTheValueAsANumberWhateverItsText) {
    clsFile_FL& f = NewFile({});
    f.PropertyArray->SetValue(kMileage, 2, QStringLiteral("10.00"));  // the point 10
    f.PropertyArray->SetValue(kWinter, 2, QStringLiteral("2"));
    f.Property_Update();
    EXPECT_DOUBLE_EQ(Rate(3, QStringLiteral("Value23")), 2.0);
    EXPECT_DOUBLE_EQ(Rate(3, QStringLiteral("Value11")), 0.4);
}

TEST_F(LookupTest, KeepsTheCurrentRowOfTheList) {
    clsFile_FL& f = NewFile({{kWinter, 1}});
    f.rsList->FindFirst(QStringLiteral("Code = 5"));
    const std::shared_ptr<dao::Recordset> list = f.rsList;
    f.Property_Update();
    EXPECT_EQ(f.rsList, list);
    EXPECT_EQ(f.rsList->Fields(QStringLiteral("Code")).Value().ToInt(), 5);
    EXPECT_DOUBLE_EQ(f.rsList->Fields(QStringLiteral("ZJFL")).Value().ToDouble(), 0.5);
}

TEST_F(LookupTest, AnEmptyListCommitsNothing) {
    clsFile_FL& f = Load();
    f.Property_Update();
    EXPECT_EQ(Query().Count(QStringLiteral("List_FL"), QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Db().TransactionDepth(), 0);
}

// ---- the sums of one row ----------------------------------------------------------------

TEST_F(LookupTest, SumsAreRoundedHalfAwayFromZeroAndNullCountsAsZero) {
    clsFile_FL& f = NewFile({});
    // A list without rates but those set below.
    Exec(QStringLiteral("UPDATE List_FL SET %1 WHERE FID = %2").arg(NoRates()).arg(fid));
    Exec(QStringLiteral("UPDATE List_FL SET Value11 = 0.1, Value12 = 0.2, Value13 = 0.0005, Value21 = NULL, "
                        "Value22 = 1.23449, Value31 = -0.0005 WHERE FID = %1 AND Code = 2")
             .arg(fid));
    f.rsList->FindFirst(QStringLiteral("Code = 2"));
    f.FLComput();
    EXPECT_EQ(f.rsList->Fields(QStringLiteral("Code")).Value().ToInt(), 2);
    EXPECT_DOUBLE_EQ(Rate(2, QStringLiteral("ZJFL")), 0.301);
    EXPECT_DOUBLE_EQ(Rate(2, QStringLiteral("XCFL")), 1.234);
    EXPECT_DOUBLE_EQ(Rate(2, QStringLiteral("JJFL")), -0.001);
    EXPECT_DOUBLE_EQ(Rate(1, QStringLiteral("ZJFL")), 0);
}

// ---- the coefficient of the rate grids and of the standard editor -------------------

struct CoefficientCase {
    double rate;
    float k;
    int decimals;
    double result;
};

class Coefficient : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(Coefficient, RoundsTheProductHalfAwayFromZero) {
    EXPECT_DOUBLE_EQ(feerate::Rate_Multiply(GetParam().rate, GetParam().k, GetParam().decimals), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Products, Coefficient,
                         ::testing::Values(CoefficientCase{2.469, 0.5f, 3, 1.235},
                                           CoefficientCase{1.234, 1.1f, 3, 1.357},
                                           CoefficientCase{1.23449, 1.0f, 3, 1.234},
                                           CoefficientCase{0.25, 1.1f, 3, 0.275}, CoefficientCase{0.25, 1.1f, 2, 0.28},
                                           CoefficientCase{1.234, 1.1f, 2, 1.36}, CoefficientCase{5, 1.1f, 3, 5.5},
                                           CoefficientCase{-2.469, 0.5f, 3, -1.235}));

}  // namespace
}  // namespace feeratetest
