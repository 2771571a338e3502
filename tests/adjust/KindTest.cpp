// The maps of the aggregation, the conversion factors of a budget quota in a
// design estimate, the steps by project kind, the library of a line, the
// statements of the data-access members, and how the analysis treats a line
// whose adjustment stopped.

#include <cmath>

#include "AdjustFixture.h"
#include "adjust/clsDB_Tarvo_TZ.h"
#include "adjust/clsFile_XX_TZ.h"
#include "compute/clsFile_XX_Comput.h"
#include "support/Builder.h"

namespace adjusttest {
namespace {

// Each row gives a code and the code it is merged into by the three maps; 0 says that the map
// leaves the code where it is. The rows are chosen around the limits of the ranges: 30 is itself a
// target and stays, 31 and 35 go to 30, and 36 falls to 391. The maps also part in places: 73
// stays in both estimates but goes to 391 in a proposal, and 347 goes to 345 in a design estimate
// but to 391 in the other two.
TEST(AggregationMapTest, EveryBoundaryOfTheThreeMaps) {
    // code, design estimate, feasibility, proposal
    const struct {
        int code, gs, kx, jy;
    } cases[] = {
        {1, 0, 0, 0},         {2, 0, 391, 391},     {10, 0, 0, 0},        {23, 0, 25, 25},      {25, 0, 0, 0},
        {28, 0, 50, 50},      {30, 0, 0, 0},        {31, 30, 30, 30},     {35, 30, 30, 30},     {36, 0, 391, 391},
        {46, 0, 47, 47},      {47, 0, 0, 0},        {48, 0, 47, 47},      {51, 0, 391, 391},    {52, 50, 50, 50},
        {72, 50, 50, 50},     {73, 0, 0, 391},      {74, 73, 73, 391},    {77, 73, 73, 391},    {78, 0, 391, 391},
        {152, 0, 391, 391},   {153, 152, 391, 391}, {154, 152, 391, 391}, {155, 0, 391, 391},   {158, 0, 0, 0},
        {165, 0, 0, 0},       {166, 0, 165, 165},   {167, 0, 391, 391},   {168, 0, 391, 391},   {169, 0, 165, 165},
        {240, 0, 0, 0},       {241, 0, 391, 391},   {242, 240, 240, 240}, {245, 240, 240, 240}, {246, 0, 391, 391},
        {285, 0, 289, 289},   {286, 0, 391, 391},   {287, 0, 289, 289},   {288, 0, 391, 391},   {289, 0, 0, 0},
        {299, 0, 391, 391},   {300, 0, 325, 325},   {303, 0, 325, 325},   {304, 0, 391, 391},   {305, 0, 0, 0},
        {311, 0, 0, 391},     {313, 0, 0, 391},     {319, 0, 391, 391},   {320, 0, 325, 325},   {324, 0, 325, 325},
        {325, 0, 0, 0},       {326, 0, 325, 325},   {333, 0, 325, 325},   {334, 0, 391, 391},   {345, 0, 391, 391},
        {346, 345, 391, 391}, {347, 345, 391, 391}, {348, 0, 391, 391},   {391, 0, 0, 0},       {392, 0, 0, 0},
        {393, 0, 391, 391},   {394, 0, 391, 391},   {395, 0, 400, 400},   {400, 0, 0, 0},       {990, 0, 400, 400},
        {991, 0, 391, 391},   {999, 0, 0, 0},       {1031, 0, 391, 391},  {1395, 0, 391, 391},
    };
    // The checks are EXPECT and print the code, so one wrong boundary does not hide the others.
    for (const auto& c : cases) {
        // The maps are called with a 16-bit code while the table holds int; its largest code,
        // 1395, fits.
        const auto code = static_cast<std::int16_t>(c.code);
        EXPECT_EQ(adjust::RCJCode_GS(code), c.gs) << c.code;
        EXPECT_EQ(adjust::RCJCode_KX(code), c.kx) << c.code;
        EXPECT_EQ(adjust::RCJCode_JY(code), c.jy) << c.code;
    }
}

TEST(ConversionFactorTest, RouteAndBridgeFilesByItem) {
    // item, labour (1, 3, 1001), machines (392, 395, 990), others (2, 101, 393, 394, 991, 999)
    const struct {
        int fType;
        const char* wbs;
        // The expected factors are float because they are compared exactly: 1.02f and the double
        // 1.02 are different numbers.
        float labour, other;
    } cases[] = {
        {10, "1.1", 1.02f, 1},          {10, "1.1.100", 1.02f, 1},    {10, "1.30", 1.04f, 1},
        {10, "1.3", 1.1f, 1.02f},       {10, "1.3.2", 1.1f, 1.02f},   {10, "1.3.20", 1.06f, 1.02f},
        {10, "1.3.20.5", 1.06f, 1.02f}, {10, "1.4", 1.1f, 1.02f},     {10, "1.5.1", 1.1f, 1.02f},
        {10, "1.2", 1.04f, 1},          {10, "2.1", 1.04f, 1},        {11, "1.1.10", 1.02f, 1},
        {11, "1.1.10.2", 1.02f, 1},     {11, "1.1.20", 1.02f, 1},     {11, "1.1.80", 1.06f, 1.02f},
        {11, "1.1.90", 1.1f, 1.02f},    {11, "1.1.100", 1.1f, 1.02f}, {11, "1.1.100.3", 1.1f, 1.02f},
        {11, "1.1.101", 1.04f, 1},      {11, "1.1.1000", 1.04f, 1},   {11, "1.1.110", 1.1f, 1.02f},
        {11, "1.2", 1.1f, 1.02f},       {11, "1.3", 1.1f, 1.02f},     {11, "1.4", 1.1f, 1.02f},
        {11, "1.5", 1.04f, 1},          {11, "1.1", 1.04f, 1},
    };
    for (const auto& c : cases) {
        const QString wbs = QString::fromLatin1(c.wbs);
        const auto t = static_cast<FType>(c.fType);
        for (const int code : {1, 3, 1001}) EXPECT_EQ(adjust::TZDE_GSXS_Factor(t, wbs, code), c.labour) << c.wbs;
        // The machine factor is 1.05 for every item in the table, so it has no column of its own.
        for (const int code : {392, 395, 990}) EXPECT_EQ(adjust::TZDE_GSXS_Factor(t, wbs, code), 1.05f) << c.wbs;
        // Codes 393, 394 and 991 lie next to the machine codes 392, 395 and 990 but take the
        // factor of the others; a range test from 392 to 395 would be wrong.
        for (const int code : {2, 101, 393, 394, 991, 999})
            EXPECT_EQ(adjust::TZDE_GSXS_Factor(t, wbs, code), c.other) << c.wbs << ' ' << code;
    }
}

using KindTest = AdjustTest;

// A budget quota in a design estimate: factors by item (float), then the
// aggregation of the design-estimate map (242 into 240).
TEST_F(KindTest, ADesignEstimateConvertsAndAggregates) {
    // Kind 2 is the design estimate. The two lines differ only in their library kind, 1 for a
    // budget quota and 3 for an estimate quota, so the second shows what the first would be
    // without the conversion.
    Project(2);
    const std::int32_t deid = Line(1, QStringLiteral("1.2"));
    const std::int32_t estimate = Line(3, QStringLiteral("1.2"));
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    // Item 1.2 gives labour 1.04 and machines 1.05: 2 x 1.04 = 2.08 on code 1, 0.4 x 1.05 = 0.42
    // on 450, 0.2 x 1.05 = 0.21 on 562 and 0.3 x 1.05 = 0.315 on 565. The merge then adds a row
    // 240 with the 1 of 242 and leaves 242 in place at 0. Row 999 carries the base price and is
    // kept out of the comparison.
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> 999 ORDER "
                            "BY RCJCode")
                 .arg(deid)),
        QStringList({"1|2.08", "101|3", "240|1", "242|0", "285|0.5", "321|1.5", "450|0.42", "562|0.21", "565|0.315"}));
    // An estimate quota: neither converted nor aggregated.
    ASSERT_TRUE(adjust::TZDEValue(*file, estimate, 3));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> 999 ORDER "
                                  "BY RCJCode")
                       .arg(estimate)),
              QStringList({"1|2", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2", "565|0.3"}));
}

// A feasibility estimate in region 25 with 5 % a year over two years: the
// surcharge on 400 before the aggregation, money into 391 and 400, the base
// price, then the escalation of 391, 392 and 400.
TEST_F(KindTest, AFeasibilityEstimateSurchargesAggregatesAndEscalates) {
    // The region is set on fl, the yearly rise and the number of years on fid. Two years at 5 %
    // compound to 1.05 x 1.05 = 1.1025.
    auto& p = Project(4);
    p.Set(fl, QStringLiteral("工程所在地"), 25);
    p.Set(fid, QStringLiteral("年指标上涨率%"), 5);
    p.Set(fid, QStringLiteral("编制年度"), 2);
    const std::int32_t deid = Line(1);
    // The standard line has neither code. 400 must be there before the aggregation for the
    // surcharge to have a value to act on, and 392 is a code no map moves but the escalation still
    // raises.
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%2, %1, 392, 2), (%2, %1, 400, 1)")
             .arg(deid)
             .arg(fid));
    // A price of 1 on the three money codes makes their quantity equal to their amount. 240, 289
    // and 325 are targets of the aggregation and need a price for the base price below.
    p.Dictionary({{391, 1}, {392, 1}, {400, 1}, {240, 25}, {289, 40}, {325, 50}});
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
    // 101: 3 x 10 = 30 into 391; 450, 562, 565: 40 + 40 + 90 into 400 after its
    // 1 x 1.15.
    const std::vector<testsupport::Query::Row> rows =
        Q().Read(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid));
    std::map<int, double> v;
    for (const auto& r : rows) v[r[0].ToInt()] = r[1].ToDouble();
    // The count comes before the reads, because operator[] inserts a 0 for a code without a row,
    // and the zero checks could not tell an absent row from an emptied one. The standard line has
    // 9 rows, 2 were inserted and the merges add 240, 289, 325 and 391, which makes 15.
    EXPECT_EQ(v.size(), 15u);
    for (const int zero : {101, 242, 285, 321, 450, 562, 565}) EXPECT_EQ(v[zero], 0) << zero;
    EXPECT_EQ(v[1], 2);
    // These three targets are resources, so the quantities of 242, 285 and 321 move over as they
    // are; only merges into the money codes multiply by the price.
    EXPECT_EQ(v[240], 1);
    EXPECT_EQ(v[289], 0.5);
    EXPECT_EQ(v[325], 1.5);
    // The escalated amounts are products of doubles, hence the comparison with a small tolerance.
    EXPECT_DOUBLE_EQ(v[391], 30 * 1.1025);
    EXPECT_DOUBLE_EQ(v[392], 2 * 1.1025);
    EXPECT_DOUBLE_EQ(v[400], 171.15 * 1.1025);
    // The base price before the escalation: 2 x 50 + 1 x 25 + 0.5 x 40 + 1.5 x 50
    // + 30 + 2 + 171.15 = 423.15 gives 423.
    EXPECT_EQ(v[999], 423);
    // DE999 is the base price for the whole quantity of the line: 423 x 2 = 846.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"846"}));
}

// The surcharge of 1.15 applies in regions 24 to 26; 23 and 27 are the neighbours that must stay
// at 1. Region 25 is covered by the tests with other steps.
TEST_F(KindTest, TheSurchargeByRegion) {
    const struct {
        std::int16_t kind;
        int region;
        double value400;
    } cases[] = {{4, 23, 1}, {4, 24, 1.15}, {4, 26, 1.15}, {4, 27, 1}, {6, 23, 1}, {6, 24, 1.15}, {6, 27, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 region %2").arg(c.kind).arg(c.region).toStdString());
        auto& p = Project(c.kind);
        // Kind 4 takes its region from fl and kind 6 from fid; set on the other file, the value
        // would not reach the surcharge.
        p.Set(c.kind == 4 ? fl : fid, QStringLiteral("工程所在地"), c.region);
        // A rise of 0 % makes the escalation a factor 1, so that the value of 400 shows the
        // surcharge alone.
        p.Set(fid, QStringLiteral("年指标上涨率%"), 0);
        // Library kind 7 is aggregated in neither project kind, so nothing else is added to 400.
        const std::int32_t deid = project->Line(fid, "1.1", 1, {{400, 1}, {1, 1}}, 1, 7);
        auto file = Open();
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 7));
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 400").arg(deid))
                .ToDouble(),
            c.value400);
        // The file is a local that would otherwise live to the end of the loop body, past the
        // project it was opened in. Both are gone before the next case builds its own.
        file.reset();
        project.reset();
    }
}

// A resource sent to money without a quota price stops the pass: earlier
// merges stay, later rows stay, the base price still runs; False.
TEST_F(KindTest, AnAggregationStoppedByAResourceWithoutPrice) {
    // A rise of 0 % leaves the amount in 391 at its plain sum, 3 x 10 = 30.
    auto& p = Project(4);
    p.Set(fid, QStringLiteral("年指标上涨率%"), 0);
    const std::int32_t deid = Line(1);
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) VALUES (%2, %1, 7777, 2)")
             .arg(deid)
             .arg(fid));
    // 450 is the first code on the line that goes to 400, so the pass has already merged the
    // smaller codes when it finds no price.
    Exec("UPDATE List_DEDJ SET Value = NULL WHERE Code = 450");
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    // The second argument of Expect is the answer given to the box; which buttons the box showed
    // is checked separately at the end.
    boxes.Expect(QStringLiteral("代号450工料机没有定额单价，不能进行定额综合计算！"), vb::vbOK,
                 QStringLiteral("TARVO"));
    EXPECT_FALSE(adjust::TZDEValue(*file, deid, 1));
    // 101, 242, 285 and 321 were merged before the stop and their sources are 0. 450, 562, 565 and
    // 7777 keep their quantities, and no row 400 was made, since the first amount for it could not
    // be worked out.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> 999 ORDER "
                                  "BY RCJCode")
                       .arg(deid)),
              QStringList({"1|2", "101|0", "240|1", "242|0", "285|0", "289|0.5", "321|0", "325|1.5", "391|30",
                           "450|0.4", "562|0.2", "565|0.3", "7777|2"}));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    // Only a value other than 0 is asked for here: it shows that the base price was still computed
    // after the stop.
    EXPECT_NE(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 999").arg(deid))
                  .ToDouble(),
              0);
}

// Kind 4 needs the fee rate file for its region. With the reference at 0 the adjustment tells the
// user and gives up after the first steps.
TEST_F(KindTest, AFeasibilityEstimateWithoutItsFeeRateFile) {
    auto& p = Project(4);
    p.Set(fid, QStringLiteral("综合费率文件"), 0);
    const std::int32_t deid = Line(1);
    // Both values are markers. The labour factor 2 turns 2 into 4 on code 1 and proves that the
    // engine ran; the 5 in DE999 would be overwritten if the base price were computed.
    Exec(QStringLiteral("UPDATE SubList SET XSRGValue = 2, DE999 = 5 WHERE DEID = %1").arg(deid));
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请先建立并选择项目采用的综合费率文件！"), vb::vbOK, QStringLiteral("TARVO"));
    EXPECT_FALSE(adjust::TZDEValue(*file, deid, 1));
    // The engine's result, unrounded and not aggregated; no base price.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode IN (1, 101, "
                                  "242) ORDER BY RCJCode")
                       .arg(deid)),
              QStringList({"1|4", "101|3", "242|1"}));
    // DE999 still holds the 5 set above.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"5"}));
}

// Steps 2 to 7 by project kind and library kind: which acted on one line.
TEST_F(KindTest, StepsByProjectKindAndLibraryKind) {
    // Two rules are told apart. The surcharge and the escalation depend on the project kind alone,
    // while the aggregation also needs a library finer than the project: kind 2 merges library
    // kind 1, kind 4 merges 1 and 3, and kind 6 merges 1, 3 and 5. A budget project, kind 0,
    // merges nothing.
    for (const std::int16_t kind : {0, 2, 4, 6}) {
        for (const std::int16_t deType : {1, 3, 5, 7}) {
            SCOPED_TRACE(QStringLiteral("kind %1 DEType %2").arg(kind).arg(deType).toStdString());
            auto& p = Project(kind);
            if (kind == 4) p.Set(fl, QStringLiteral("工程所在地"), 25);
            if (kind == 6) p.Set(fid, QStringLiteral("工程所在地"), 25);
            if (kind == 4 || kind == 6) {
                p.Set(fid, QStringLiteral("年指标上涨率%"), 10);
                p.Set(fid, QStringLiteral("编制年度"), 1);
            }
            // Code 1 shows the conversion, 35 the aggregation, and 400 the surcharge with the
            // escalation.
            const std::int32_t deid = project->Line(fid, "1.2", 1, {{1, 2}, {400, 1}, {35, 1}}, 1, deType);
            p.Dictionary({{35, 10}, {400, 1}});
            auto file = Open();
            testsupport::ScriptedMsgBox boxes;
            ASSERT_TRUE(adjust::TZDEValue(*file, deid, deType));
            std::map<int, double> v;
            for (const auto& r :
                 Q().Read(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1").arg(deid)))
                v[r[0].ToInt()] = r[1].ToDouble();
            // Only a budget quota in a design estimate is converted; item 1.2 then gives labour 2
            // x 1.04 = 2.08.
            const bool converted = kind == 2 && deType == 1;
            const bool combined = (kind == 2 && deType < 3) || (kind == 4 && deType < 5) || (kind == 6 && deType < 7);
            const bool estimate = kind == 4 || kind == 6;
            EXPECT_DOUBLE_EQ(v[1], converted ? 2.08 : 2);
            // 35 goes to 30 in every map.
            EXPECT_EQ(v.count(30), combined ? 1u : 0u);
            // The source row is expected at 0 after a merge, not gone.
            EXPECT_DOUBLE_EQ(v[35], combined ? 0 : 1);
            // In a design estimate 400 is a machine code of the conversion.
            EXPECT_DOUBLE_EQ(v[400], estimate ? 1.15 * 1.1 : (converted ? 1.05 : 1));
            file.reset();
            project.reset();
        }
    }
}

// Step 1: a supplementary library that left the project.
TEST_F(KindTest, TheLibraryOfALine) {
    // The line points at library 115, which the project does not hold, and asks for auxiliary
    // quota 1001002 twice. The three blocks run on the same line and build on each other: first no
    // supplementary library to fall back on, then library 112 added, then the line set to a system
    // library.
    auto& p = Project(0);
    // Supplementary budget library 112 (the shipped standards use 1 to 12) with auxiliary quota 1001002 (1: 1).
    p.build().Exec("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (112, 1, '补充预算', 'ADMIN')");
    // The name and the kind repeat those of the FileName row above, so that the path leads to the
    // library registered as 112.
    const QString path = QuotaLibraryDb::LibraryPath(sys.Folder(), QStringLiteral("补充预算"), 1);
    QuotaLibraryDb::CreateTemplate(path);
    {
        auto lib = dao::Database::OpenDatabase(path);
        lib->Execute("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1001002, 1, 1)");
        lib->Close();
    }
    const std::int32_t deid = Line();
    Exec(
        QStringLiteral(
            "UPDATE SubList SET FID_DE = 115, FZDECode = 1001002, FZValue = 2, XSRGValue = 2, PBValue = 3 WHERE DEID = "
            "%1")
            .arg(deid));
    auto file = Open();
    {
        // No supplementary library in the project: the warning; steps 2 and 7
        // to 12 still apply.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("警告：该定额的定额库不在本系统中，不能正确进行辅助定额及配合比调整！\r\n项目编码："
                                    "1.1  定额编号：1-1-1\r\n处理建议：如该定额涉及辅助定额或配合比调整，请重新导入定额"
                                    "库，并选择定额"),
                     vb::vbOK, QStringLiteral("TARVO"));
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
        // The line stays bound to 115 and keeps its PBValue, so a later run can still find the
        // right library.
        EXPECT_EQ(Rows(QStringLiteral("SELECT FID_DE, IFNULL(PBValue, 'NULL') FROM SubList WHERE DEID = %1").arg(deid)),
                  QStringList({"115|3"}));
        // Without the auxiliary quota only the labour factor acts: 2 x 2 = 4.
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(deid))
                      .ToDouble(),
                  4);
    }
    {
        // With library 112 in the project the line is bound to it.
        basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 112));
        // No message is scripted here: once a supplementary library is at hand, the line changes
        // over silently.
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
        // The change is written to the line itself: its library becomes 112, and the PBValue of 3
        // is reset to 0.
        EXPECT_EQ(Rows(QStringLiteral("SELECT FID_DE, PBValue FROM SubList WHERE DEID = %1").arg(deid)),
                  QStringList({"112|0"}));
        // (2 + 2 x 1) x 2
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(deid))
                      .ToDouble(),
                  8);
    }
    {
        // A system library the project lacks: no message, no auxiliary quota.
        Exec(QStringLiteral("UPDATE SubList SET FID_DE = 2 WHERE DEID = %1").arg(deid));
        // Library 2 is within the numbers of the shipped standards, so the line is not moved to
        // 112 although that library is still in the project.
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 1));
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(deid))
                      .ToDouble(),
                  4);
    }
}

// The statements of the data-access members.
TEST_F(KindTest, TheStatementsOfTheDataAccessMembers) {
    Project(0);
    // The rows differ in which of their values are 0, NULL or filled, because the statements below
    // treat these differently.
    const std::int32_t deid = project->Line(fid, "1.1", 1, {{1, 1.23456}, {101, 2}, {102, 0}, {999, 0}});
    Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZValue, TZDEValue) VALUES (%2, %1, 103, "
                        "0, 0, 0), (%2, %1, 104, NULL, 0, 0), (%2, %1, 105, 0, 5, 0)")
             .arg(deid)
             .arg(fid));
    // Code 104 has a NULL price and must not turn the whole sum into NULL; 101 has a price with a
    // fraction so that the rounding of the total can be seen.
    Exec(
        "INSERT OR REPLACE INTO List_DEDJ (Code, Value) VALUES (1, 100), (101, 7.5), (102, 3), (104, NULL), (105, 1), "
        "(999, 1)");
    clsDB_Tarvo& db = *sys.db;
    // The quota's own value is copied as it is, NULL included: 104 stays NULL and 105 gets 0, not
    // the 5 of its TZValue.
    adjust::TZDEValue_Set(db, deid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] WHERE DEID = %1 ORDER BY "
                                  "RCJCode")
                       .arg(deid)),
              QStringList({"1|1.23456", "101|2", "102|0", "103|0", "104|NULL", "105|0", "999|0"}));
    // The second statement lays the entered values over the copied ones, so it has to run after
    // the first; 105 goes from 0 to 5.
    adjust::TZDEValue_SetFromTZValue(db, deid);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 105").arg(deid))
                  .ToDouble(),
              5);
    adjust::TZDEValue_XSTZ(db, deid, 101, 1.15f);
    // A factor for a code the line lacks changes nothing and adds no row, as the row list further
    // down shows.
    adjust::TZDEValue_XSTZ(db, deid, 400, 2.0f);  // no such row
    // The result is compared exactly with the double product. 1.15f widened to double is slightly
    // below 1.15 and would give about 2.29999995, so the factor has to count with its decimal
    // value.
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 101").arg(deid))
                  .ToDouble(),
              2 * 1.15);
    // Loading the base price also writes: it rounds the values to three decimals, 1.23456 to
    // 1.235, and removes rows whose DEValue, TZValue and TZDEValue are all 0. 102 and 999 are not
    // removed although they show 0, and 105 is kept by its 5.
    const auto rs = adjust::TZDE999_Load(db, deid);
    // Only 103 had three zeros; 1.235 x 100 + 2.3 x 7.5 + 5 = 145.75 gives 146.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] WHERE DEID = %1 ORDER BY "
                                  "RCJCode")
                       .arg(deid)),
              QStringList({"1|1.235", "101|2.3", "102|0", "104|0", "105|5", "999|0"}));
    // The result is a single row holding the total; the move past it must reach the end.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields(QStringLiteral("TZDE999")).Value().ToString(), QStringLiteral("146"));
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
}

// The analysis stops at a line whose adjustment stopped: its message once, no
// other box, False, and the database as before the run.
TEST_F(KindTest, TheAnalysisUndoesARunWithAFailedLine) {
    Project(0);
    // A line without errors stands beside the bad one, so the comparison after the run also covers
    // values that could be adjusted.
    const std::int32_t first = Line();
    const std::int32_t bad = Line();
    // FZ1DECode is filled while FZ2DECode stays empty. That incomplete pair is what stops the
    // adjustment, and filling the second code further down lets the same line pass.
    Exec(QStringLiteral("UPDATE SubList SET FZDECode = 1001002, FZValue = 2, FZ1DECode = 1001003 WHERE DEID = %1")
             .arg(bad));
    project->Prices(dj, {{1, 1}});
    auto file = Open();
    // The snapshot is taken before the run and shows NULL as text, so a value that went from NULL
    // to 0 would be noticed.
    const QStringList before = Rows(
        "SELECT DEID, RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] ORDER BY DEID, "
        "RCJCode");
    const int dictionary = Q().Count("List_DEDJ");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(
        QStringLiteral("项目编码：1.1   定额编号：1001001\r\n错误：辅助定额调整不正确，请进入调整，纠正后再计算！"),
        vb::vbOK, QStringLiteral("TARVO"));
    EXPECT_FALSE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Rows("SELECT DEID, RCJCode, IFNULL(TZDEValue, 'NULL') FROM [Value] ORDER BY DEID, RCJCode"), before);
    // The three result tables are empty after the undone run; a sum of 0 covers them all, as no
    // count is negative.
    EXPECT_EQ(Q().Count("Report") + Q().Count("RCJList_08") + Q().Count("GYBB02"), 0);
    // The run must not leave new codes in the price dictionary either.
    EXPECT_EQ(Q().Count("List_DEDJ"), dictionary);
    (void)first;
    // Mended, the file computes.
    Exec(QStringLiteral("UPDATE SubList SET FZ2DECode = 1001004 WHERE DEID = %1").arg(bad));
    // The second run gets a box of its own with nothing scripted, as it should pass without a
    // message.
    testsupport::ScriptedMsgBox none;
    EXPECT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Q().Count("Report"), 1);
}

}  // namespace
}  // namespace adjusttest

namespace adjusttest {
namespace {

// Indicator deltas of a composite-index line: the recorded quantity minus the
// standard one of ZBFL5 times the rows of indicator quota TZCode + kind, on the
// codes the line has.
TEST_F(KindTest, IndicatorDeltasOfACompositeIndexLine) {
    // The flags say which of the three rows that lead to a delta are present: the item's fee row
    // in TZFL, the standard quantities in ZBFL5 and the start code in DEZHStart. Without the fee
    // row or the start code the line keeps 2 and 3. Without the standard row the standard counts
    // as 0: labour 2 + 3 x 2 = 8 and material 3 + 3 x 10 + 0.5 x 1 = 33.5.
    const struct {
        const char* name;
        std::int16_t kind;
        bool tzfl, zbfl5, start;
        const char* labour;
        const char* material;
    } cases[] = {
        // 3 - 2 = 1 of quota 1011 (1: 2, 101: 10); 0.5 - 0.5 = 0 of 1012.
        {"standard quantities", 6, true, true, true, "4", "13"},
        // No standard row: 3 of 1011, 0.5 of 1012 (101: 1; 950 is not the line's).
        {"no standard row", 6, true, false, true, "8", "33.5"},
        {"no fee row", 6, false, true, true, "2", "3"},
        {"no start code", 6, true, true, false, "2", "3"},
        {"a feasibility estimate", 4, true, true, true, "4", "13"},
        {"a budget project", 0, true, true, true, "2", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = Project(c.kind);
        if (c.kind == 4 || c.kind == 6) p.Set(fid, QStringLiteral("年指标上涨率%"), 0);
        if (c.kind == 4) p.Set(fl, QStringLiteral("工程所在地"), 1);
        if (c.kind == 6) p.Set(fid, QStringLiteral("工程所在地"), 1);
        const std::int32_t deid = project->Line(fid, "1.1", 1, {{1, 2}, {101, 3}}, 1, 7);
        // The recorded quantities: 3 for kind 1 and 0.5 for kind 2. With start code 1010 they use
        // quotas 1011 and 1012.
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%2, %1, 1, 3), (%2, %1, 2, 0.5)")
                 .arg(deid)
                 .arg(fid));
        // LXClass 2, LXDX 1 and DQNo 3 in this row are the keys by which the ZBFL5 and DEZHStart
        // rows below are found.
        if (c.tzfl)
            Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo) VALUES (%1, '1.1', "
                                "10, 2, 0, 1, 3)")
                     .arg(fid));
        // Rows under these keys are deleted first, so that a case without a standard row or start
        // code really has none and the others have exactly one.
        Exec("DELETE FROM ZBFL5 WHERE LXClass = 2 AND LXDX = 1 AND DQNo = 3");
        if (c.zbfl5) Exec("INSERT INTO ZBFL5 (LXClass, LXDX, DQNo, Value1, Value2) VALUES (2, 1, 3, 2, 0.5)");
        Exec("DELETE FROM DEZHStart WHERE LXClass = 2 AND LXDX = 1");
        if (c.start) Exec("INSERT INTO DEZHStart (LXClass, LXDX, TZCode) VALUES (2, 1, 1010)");
        auto file = Open();
        testsupport::ScriptedMsgBox boxes;
        statuses.clear();
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 7));
        EXPECT_EQ(Rows(QStringLiteral("SELECT TZDEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
                  QStringList({c.labour, c.material}));
        // The step announces itself in every case, also where it ends up changing nothing.
        EXPECT_EQ(statuses, QStringList({"调整指标"}));
        // Code 950 of quota 1012 is not on the line and must not be added to it.
        EXPECT_EQ(Q().Count("Value", QStringLiteral("DEID = %1").arg(deid)), 2);
        file.reset();
        project.reset();
    }
}

// A composite-index line is adjusted on the file's first computation: the
// item's fee row, which the indicator adjustment reads, is made before the
// item's lines are adjusted. One computation stores what two store.
TEST_F(KindTest, ACompositeIndexLineIsAdjustedOnTheFirstComputation) {
    // No TZFL row is inserted here. Region 3, road class 2, new construction 0 and terrain 1 are
    // the settings from which the computation makes the row, and they match the keys of the ZBFL1,
    // ZBFL5 and DEZHStart rows below.
    auto& p = Project(6);
    p.Set(fid, QStringLiteral("年指标上涨率%"), 0);
    p.Set(fid, QStringLiteral("工程所在地"), 3);
    p.Set(fid, QStringLiteral("公路等级"), 2);
    p.Set(fid, QStringLiteral("新建/改建"), 0);
    p.Set(fid, QStringLiteral("地形"), 1);
    Exec("INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo, FL0) VALUES (10, 2, 0, 1, 3, 1.5)");
    Exec("DELETE FROM ZBFL5 WHERE LXClass = 2 AND LXDX = 1 AND DQNo = 3");
    Exec("INSERT INTO ZBFL5 (LXClass, LXDX, DQNo, Value1, Value2) VALUES (2, 1, 3, 2, 0.5)");
    Exec("DELETE FROM DEZHStart WHERE LXClass = 2 AND LXDX = 1");
    Exec("INSERT INTO DEZHStart (LXClass, LXDX, TZCode) VALUES (2, 1, 1010)");
    const std::int32_t deid = project->Line(fid, "1.1", 1, {{1, 2}, {101, 3}}, 1, 7);
    Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%2, %1, 1, 3), (%2, %1, 2, 0.5)")
             .arg(deid)
             .arg(fid));
    project->Prices(dj, {{1, 1}, {101, 1}});
    // Each query has a fixed order, so two equal states give equal text however the rows were
    // rewritten.
    const QStringList tables = {
        QStringLiteral("SELECT DEID, RCJCode, DEValue, TZDEValue, SLValue FROM [Value] ORDER BY DEID, RCJCode"),
        QStringLiteral("SELECT DEID, WBS, Value, DE999 FROM SubList ORDER BY DEID"),
        QStringLiteral("SELECT WBS, GCType, LXClass, NewOld, LXDX, DQNo, FL0 FROM TZFL ORDER BY WBS"),
        QStringLiteral("SELECT * FROM RCJList_08 ORDER BY 1, 2, 3"),
        QStringLiteral("SELECT * FROM RCJList_02 ORDER BY 1, 2, 3"),
        QStringLiteral("SELECT * FROM GYBB02 ORDER BY 1, 2"),
    };
    // Joins the rows of each table into one string, giving a list with one entry per table; a
    // failure then shows which table differs.
    const auto stored = [&] {
        QStringList all;
        for (const QString& sql : tables) all << Rows(sql).join(QLatin1Char(';'));
        return all;
    };
    auto file = Open();
    testsupport::ScriptedMsgBox boxes;  // no message
    // If the lines were adjusted before the fee row existed, this first run would leave 2 and 3,
    // and only the second would reach 4 and 13.
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    // 3 - 2 = 1 of indicator quota 1011 (1: 2, 101: 10); 0.5 - 0.5 = 0 of 1012.
    EXPECT_EQ(Values(deid), QStringList({"1|4", "101|13"}));
    const QStringList once = stored();
    // The second run starts from the stored results of the first. Equal tables show that the delta
    // is not added again on top of itself.
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(stored(), once);
}

// Mixing and compaction of a sub-item index line: 3.2 on labour 1 and, in
// estimate projects, ZBFL4.Value on resource 400; no row is added.
TEST_F(KindTest, CompactionOfASubItemIndexLine) {
    // For kind 4 the expected values are 2 + 3.2 = 5.2 on labour and 1 + 1.5 = 2.5 on 400. In a
    // budget project the labour is added but 400 keeps its 1.
    const struct {
        std::int16_t kind;
        bool row400;
        const char* values;
    } cases[] = {{4, true, "1|5.2;2|1;400|2.5"}, {4, false, "1|5.2;2|1"}, {0, true, "1|5.2;2|1;400|1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& p = Project(c.kind);
        if (c.kind == 4) {
            p.Set(fid, QStringLiteral("年指标上涨率%"), 0);
            p.Set(fl, QStringLiteral("工程所在地"), 1);
        }
        // The second form of the line has no row 400, to show that the amount is then dropped and
        // not stored in a new row.
        const std::int32_t deid = c.row400 ? project->Line(fid, "1.1", 1, {{1, 2}, {2, 1}, {400, 1}}, 1, 5)
                                           : project->Line(fid, "1.1", 1, {{1, 2}, {2, 1}}, 1, 5);
        Exec(QStringLiteral("UPDATE SubList SET XSBHValue = 2 WHERE DEID = %1").arg(deid));
        // The row carries XSBHValue 9 while the line has 2, and its Value is still used: the quota
        // code 1001001 decides, not the setting.
        Exec("INSERT OR REPLACE INTO ZBFL4 (DECode, XSBHValue, Value) VALUES (1001001, 9, 1.5)");
        auto file = Open();
        testsupport::ScriptedMsgBox boxes;
        statuses.clear();
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, 5));
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid))
                .join(';'),
            QString::fromLatin1(c.values));
        EXPECT_EQ(statuses, QStringList({"拌和、压实台班乘系数"}));
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace adjusttest

namespace adjusttest {
namespace {

// Escalation over 0 years is a factor 1; a line without a 999 row gets DE999
// but no 999 row.
TEST_F(KindTest, NoYearsOfEscalationAndNoBasePriceRow) {
    // The rise of 5 % is left in on purpose; only the 0 years make the factor 1, as 1.05 to the
    // power 0.
    auto& p = Project(6, false);
    p.Set(fid, QStringLiteral("年指标上涨率%"), 5);
    p.Set(fid, QStringLiteral("编制年度"), 0);
    p.Set(fid, QStringLiteral("工程所在地"), 1);
    // The quantity is 2, which doubles the base price in DE999. The line is given no 999 row, and
    // the comparison of its rows below shows that none appears.
    const std::int32_t deid = project->Line(fid, "1.1", 2, {{1, 2}, {391, 3}, {392, 4}, {400, 5}}, 1, 7);
    p.Dictionary({{391, 1}, {392, 1}, {400, 1}});
    auto file = Open();
    testsupport::ScriptedMsgBox none;
    ASSERT_TRUE(adjust::TZDEValue(*file, deid, 7));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid)),
              QStringList({"1|2", "391|3", "392|4", "400|5"}));
    // (2 x 50 + 3 + 4 + 5) x 2
    EXPECT_EQ(Rows(QStringLiteral("SELECT DE999 FROM SubList WHERE DEID = %1").arg(deid)), QStringList({"224"}));
}

// The mixing and compaction setting by the library kind of the line, in a
// budget project (no line is aggregated there): budget and estimate quotas
// multiply the mixing machines (450) and add the budget's 3 labour days, a
// sub-item index adds 3.2 labour days, a composite index nothing.
TEST_F(KindTest, MixingAndCompactionByLibraryKind) {
    // With a setting of 1.5, library kinds 1 and 3 give 0.4 x 1.5 = 0.6 on 450 and 2 + 3 = 5 on
    // labour; the other machines, 562 and 565, are not mixing machines and stay. Kind 5 gives 2 +
    // 3.2 = 5.2 and leaves 450 alone.
    const std::pair<int, QStringList> cases[] = {
        {1, {"1|5", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.6", "562|0.2", "565|0.3"}},
        {3, {"1|5", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.6", "562|0.2", "565|0.3"}},
        {5, {"1|5.2", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2", "565|0.3"}},
        {7, {"1|2", "101|3", "242|1", "285|0.5", "321|1.5", "450|0.4", "562|0.2", "565|0.3"}},
    };
    for (const auto& [deType, values] : cases) {
        SCOPED_TRACE(deType);
        Project(0);
        const std::int32_t deid = Line(deType);
        Exec(QStringLiteral("UPDATE SubList SET XSBHValue = 1.5 WHERE DEID = %1").arg(deid));
        auto file = Open();
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(adjust::TZDEValue(*file, deid, static_cast<std::int16_t>(deType)));
        EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue FROM [Value] WHERE DEID = %1 AND RCJCode <> 999 "
                                      "ORDER BY RCJCode")
                           .arg(deid)),
                  values);
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace adjusttest
