// The progressive-fee scales: the check of a band list, who uses a scale, a
// new scale, and the text file of a scale.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/ProgressiveScales.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/vb/TextFile.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

using basPublic::JGBand;
using testsupport::U;

std::vector<JGBand> Bands(std::initializer_list<std::pair<double, float>> list) {
    std::vector<JGBand> bands;
    for (const auto& [start, rate] : list) bands.push_back({start, rate});
    return bands;
}

struct BandCase {
    const char* name;
    std::vector<JGBand> bands;
    const char* message;  // "" for a sound scale
};

class BandsCheck : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandsCheck, TellsTheFirstFault) {
    EXPECT_EQ(feerate::Bands_Check(GetParam().bands), U(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BandsCheck,
    ::testing::Values(
        BandCase{"Sound", Bands({{0, 2}, {500, 1.5f}, {1000, 1.2f}}), ""},
        BandCase{"OneBand", Bands({{0, 0}}), ""},
        BandCase{"FractionalStarts", Bands({{0, 2}, {0.5, 1}, {0.75, 0.5f}}), ""},
        BandCase{"Empty", Bands({}), "累进办法至少要有一档费率。"},
        BandCase{"FirstNotZero", Bands({{100, 2}, {500, 1}}), "第 1 档的起点必须是 0 万元。"},
        BandCase{"FirstNegative", Bands({{-1, 2}, {0, 1}}), "第 1 档的起点必须是 0 万元。"},
        BandCase{"RepeatedStart", Bands({{0, 2}, {500, 1.5f}, {500, 1}}),
                 "第 3 档的起点 500 万元必须大于第 2 档的起点 500 万元。"},
        BandCase{"Falling", Bands({{0, 2}, {1000, 1.5f}, {500, 1}}),
                 "第 3 档的起点 500 万元必须大于第 2 档的起点 1000 万元。"},
        BandCase{"NegativeRate", Bands({{0, 2}, {500, -0.5f}}), "第 2 档的费率不能小于 0。"},
        BandCase{"NegativeFirstRate", Bands({{0, -1}}), "第 1 档的费率不能小于 0。"}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

class Scales : public ::testing::Test {
protected:
    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    void SetUp() override { basMain::gclsDB_Tarvo = sys.db; }
    dao::Database& Db() { return *sys.db->Database(); }
    testsupport::Query Q() { return testsupport::Query(Db()); }
    void Exec(const QString& sql) { Db().Execute(sql); }
    // The row of a property in the template of a file kind in a project kind.
    int Row(int fType, int pType, const char* name) {
        return Q()
            .Scalar(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = '%2'")
                        .arg(basPublic::File_TableNo(static_cast<FType>(fType), static_cast<std::int16_t>(pType)))
                        .arg(U(name)))
            .ToInt();
    }
};

// A new scale is registered with the band (0, 0 %); a second one is numbered.
TEST_F(Scales, ANewScaleHasOneBandAtZero) {
    const std::int32_t first = feerate::Scale_New(Db());
    const std::int32_t second = feerate::Scale_New(Db());
    EXPECT_GE(first, 108);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name || '|' || FType FROM FileName WHERE FID = %1").arg(first)).ToString(),
              U("新建累进办法|17"));
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(second)).ToString(),
              U("新建累进办法2"));
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Start || ',' || FLValue FROM Value_JGDE WHERE FID = %1").arg(first)),
              QStringList({QStringLiteral("0.0,0.0")}));
}

// A scale is used by a cost file whose kind-17 property names it, or by a
// project's summary option; a property of another kind with the same value
// does not count.
TEST_F(Scales, UsedByACostFilesScalePropertyOrAProjectsSummary) {
    testsupport::Builder b(Db());
    const std::int32_t scale = feerate::Scale_New(Db());
    EXPECT_EQ(feerate::Scale_UsedBy(Db(), scale), QString());
    const std::int32_t pid = b.Project(0, U("甲项目"));
    const std::int32_t route = b.File(10, U("K1 路线"));
    b.Link(pid, route, 10);
    // "路线公里长" of the same file holding the scale's number names no scale.
    b.Property(route, Row(10, 0, "路线公里长"), scale);
    EXPECT_EQ(feerate::Scale_UsedBy(Db(), scale), QString());
    b.Property(route, Row(10, 0, "监理费累进办法"), scale);
    EXPECT_EQ(feerate::Scale_UsedBy(Db(), scale), U("文件“K1 路线”"));
    Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1").arg(route));
    Exec(QStringLiteral("UPDATE Project SET FID_JG = %1 WHERE PID = %2").arg(scale).arg(pid));
    EXPECT_EQ(feerate::Scale_UsedBy(Db(), scale), U("建设项目“甲项目”"));
}

// The text of a scale: a line per band, lowest start first; an import that
// is no sound scale leaves nothing behind and names the fault.
TEST_F(Scales, TextFileRoundTripAndUnsoundImportsLeaveNothing) {
    QTemporaryDir dir;
    const std::int32_t scale = feerate::Scale_New(Db());
    Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (%1, 1000, 1.2), (%1, 500, 1.5)")
             .arg(scale));
    EXPECT_EQ(StandardText::Lines(Db(), feerate::Format_JGDE(), scale),
              QStringList({QStringLiteral("0,0"), QStringLiteral("500,1.5"), QStringLiteral("1000,1.2")}));
    const QString good = dir.filePath(QStringLiteral("good.TXT"));
    vb::WriteTextLines(good, {QStringLiteral("0,2"), QStringLiteral("100,1.5")});
    const std::int32_t imported = feerate::Scale_Import(Db(), good, U("导入的"));
    EXPECT_EQ(feerate::Bands_Check(feerate::Scale_Bands(Db(), imported)), QString());
    EXPECT_EQ(basPublic::JG_Comput(platform::Currency::FromDouble(3000000), feerate::Scale_Bands(Db(), imported))
                  .ToDouble(),
              50000);  // 1,000,000 x 2 % + 2,000,000 x 1.5 %

    const QString bad = dir.filePath(QStringLiteral("bad.TXT"));
    vb::WriteTextLines(bad, {QStringLiteral("100,2"), QStringLiteral("500,1.5")});
    const int scales = Q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 17"));
    const int bands = Q().Count(QStringLiteral("Value_JGDE"));
    try {
        feerate::Scale_Import(Db(), bad, U("坏的"));
        ADD_FAILURE() << "an unsound scale was imported";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), bad + QLatin1Char('\n') + U("第 1 档的起点必须是 0 万元。"));
    }
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 17")), scales);
    EXPECT_EQ(Q().Count(QStringLiteral("Value_JGDE")), bands);
}

}  // namespace
