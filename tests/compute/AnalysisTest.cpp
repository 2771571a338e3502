// The labour, material and machine analysis of a whole file and of one item.

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"

namespace computetest {
namespace {

using AnalysisTest = ComputTest;

TEST_F(AnalysisTest, TheStandardRouteFileOfABudget) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID FROM Report")), QStringList({QString::number(fid)}));
    // The adjusted consumption is rounded first (1.2345 to 1.235), then 2.5 x
    // 1.235 = 3.0875 gives 3.088; the base price 1.235 x 50 + 2 x 100 + 0.1 x
    // 400 = 301.75 gives 302 a unit, 755 for the line.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, TZDEValue, SLValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode")
                       .arg(lineA)),
              QStringList({"1|1.235|3.088", "101|2|5", "405|0.1|0.25", "999|302|755"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEID, DE999 FROM SubList ORDER BY DEID")),
              QStringList({QStringLiteral("%1|755").arg(lineA), QStringLiteral("%1|300").arg(lineB)}));
    EXPECT_EQ(Rows("SELECT WBS, RCJCode, SLValue FROM RCJList_08 ORDER BY WBS, RCJCode"),
              QStringList({"1.1.1|1|3.088", "1.1.1|101|5", "1.1.1|405|0.25", "1.1.1|999|755", "1.2|1|4", "1.2|101|1"}));
    // Chapters: 1.1 from its child, plus the crew and fuel of its 0.25 shifts.
    EXPECT_EQ(Rows("SELECT WBS, RCJCode, SLValue FROM RCJList_02 ORDER BY WBS, RCJCode"),
              QStringList({"1.1|1|3.088", "1.1|3|0.5", "1.1|101|5", "1.1|263|2.5", "1.1|405|0.25", "1.1|999|755",
                           "1.2|1|4", "1.2|101|1"}));
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue, SLValue_QT, SLValue_FZ, IFNULL(SHRate, 'NULL'), Position FROM GYBB02 "
                   "ORDER BY Position"),
              QStringList({"1|7.088|0|0|NULL|1", "3|0.5|0|0|NULL|2", "101|6|0|0|NULL|3", "263|2.5|0|0|NULL|4",
                           "405|0.25|0|0|NULL|5", "999|755|0|0|NULL|6"}));
    // The unit-price file got the money code 999 at price 1.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(dj)),
              QStringList({"1|60", "3|70", "101|120", "263|8", "405|500", "999|1"}));
    EXPECT_EQ(Rows("SELECT PageNo, hX1, hX2, IFNULL(hX3, 'NULL') FROM GYBB02H"), QStringList({"1|n1.1|n1.2|NULL"}));
    EXPECT_EQ(Rows("SELECT RCJCode, PageNo, IFNULL(X1, 'NULL'), IFNULL(X2, 'NULL'), IFNULL(X3, 'NULL') FROM GYBB02F "
                   "ORDER BY RCJCode"),
              QStringList({"1|1|3.088|4|NULL", "3|1|0.5|NULL|NULL", "101|1|5|1|NULL", "263|1|2.5|NULL|NULL",
                           "405|1|0.25|NULL|NULL", "999|1|755|NULL|NULL"}));
    EXPECT_EQ(Q().Count("TZFL"), 0);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

}  // namespace
}  // namespace computetest

namespace computetest {
namespace {

// A missing unit-price or fee-rate file: the message, nothing written, False.
TEST_F(AnalysisTest, AMissingFileRefusesTheAnalysis) {
    const struct Case {
        const char* name;
        std::int16_t kind;
        bool djZero, djForeign, flZero;
        const char* message;
    } cases[] = {
        {"unit-price file 0", 0, true, false, false, "单价文件不存在，请在属性表中选择预算单价文件后再计算！"},
        {"unit-price file of no project", 0, false, true, false,
         "单价文件不存在，请在属性表中选择预算单价文件后再计算！"},
        {"fee-rate file 0", 2, false, false, true, "费率文件不存在，请在属性表中选择综合费率文件后再计算！"},
        {"fee-rate file 0, kind 4", 4, false, false, true, "费率文件不存在，请在属性表中选择综合费率文件后再计算！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = Project(c.kind);
        const auto djFile = p.UnitPriceFile();
        const auto other = p.build().File(8, QStringLiteral("他人单价"));
        const auto flFile = p.FeeRateFile();
        const auto f = p.CostFile(10, c.djZero ? 0 : (c.djForeign ? other : djFile), c.flZero ? 0 : flFile);
        p.Items(f, {"1"});
        p.Line(f, "1", 1, {{1, 1}});
        auto file = p.Open(f);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK, QStringLiteral("TARVO"));
        EXPECT_FALSE(compute::RCJComput(*file, QString()));
        EXPECT_EQ(Q().Count("Report") + Q().Count("RCJList_08"), 0);
        EXPECT_EQ(Q().Scalar("SELECT TZDEValue FROM [Value]").ToDouble(), 0);
        project.reset();
    }
}

TEST_F(AnalysisTest, AProposalEstimateNeedsNoFeeRateFileAndGetsFeeRowsButNoExtraLabour) {
    auto file =
        StandardFile(6, 10, [&](testsupport::ComputProject& p) { p.Set(fid, QStringLiteral("雨季施工增工率"), 10); });
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Rows("SELECT WBS FROM TZFL ORDER BY WBS"), QStringList({"1.1.1", "1.2"}));
    EXPECT_EQ(Rows("SELECT SLValue_QT FROM GYBB02 WHERE RCJCode = 1"), QStringList({"0"}));
}

// Per project kind: TZFL rows only in 4 and 6, auxiliary production only in 0
// and 2, extra labour days (rain 10 %, winter 5 % of 7.088 days) all but 6.
TEST_F(AnalysisTest, StepsByProjectKind) {
    const struct Case {
        std::int16_t kind;
        int tzflRows;
        const char* labourQT;
        const char* fz;
    } cases[] = {{0, 0, "1.0632", "3"}, {2, 0, "1.0632", "3"}, {4, 2, "1.0632", "0"}, {6, 2, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto file = StandardFile(c.kind, 10, [&](testsupport::ComputProject& p) {
            p.Set(fid, QStringLiteral("雨季施工增工率"), 10);
            p.Set(fid, QStringLiteral("冬季施工增工率"), 5);
            // Estimate quotas: in a design estimate a budget quota would be converted.
            if (c.kind == 2) Exec("UPDATE SubList SET DEType = 3");
            // Material 101 is produced by the unit-price file from 0.5 of code 102 a unit.
            Exec(QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 101, 102, 0.5)")
                     .arg(dj));
        });
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(compute::RCJComput(*file, QString()));
        const QString ofFile = QStringLiteral(" AND FID = %1").arg(fid);
        EXPECT_EQ(Q().Count("TZFL", "1=1" + ofFile), c.tzflRows);
        EXPECT_EQ(Rows("SELECT ROUND(SLValue_QT, 6) FROM GYBB02 WHERE RCJCode = 1" + ofFile),
                  QStringList({c.labourQT}));
        EXPECT_EQ(Rows("SELECT IFNULL(MAX(SLValue_FZ), 0) FROM GYBB02 WHERE RCJCode = 102" + ofFile),
                  QStringList({c.fz}));
        project.reset();
        Exec("DELETE FROM CL_GYBB02");
    }
}

// Auxiliary production only in budgets and design estimates, also where every
// line is of the project's own library and none is aggregated into other codes.
TEST_F(AnalysisTest, AuxiliaryProductionByProjectKind) {
    const struct Case {
        std::int16_t kind, deType;
        const char* fz;
    } cases[] = {{0, 1, "3"}, {2, 3, "3"}, {4, 5, "0"}, {6, 7, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto file = StandardFile(c.kind, 10, [&](testsupport::ComputProject&) {
            Exec(QStringLiteral("UPDATE SubList SET DEType = %1").arg(c.deType));
            // Material 101 is produced by the unit-price file from 0.5 of code 102 a unit.
            Exec(QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 101, 102, 0.5)")
                     .arg(dj));
        });
        testsupport::ScriptedMsgBox boxes;
        ASSERT_TRUE(compute::RCJComput(*file, QString()));
        const QString ofFile = QStringLiteral(" AND FID = %1").arg(fid);
        // The material stays itself in every kind.
        EXPECT_EQ(Q().Count("GYBB02", "RCJCode = 101" + ofFile), 1);
        EXPECT_EQ(Rows("SELECT IFNULL(MAX(SLValue_FZ), 0) FROM GYBB02 WHERE RCJCode = 102" + ofFile),
                  QStringList({c.fz}));
        project.reset();
        Exec("DELETE FROM CL_GYBB02");
    }
}

}  // namespace
}  // namespace computetest

namespace computetest {
namespace {

// Codes the unit-price file lacks get a price row: 391 and 1391 at price 1, 395
// without price nor machine row, 1405 without price and with a bare DEJX row;
// a second run adds nothing.
TEST_F(AnalysisTest, MissingPriceRowsAreAdded) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        p.Dictionary({{391, 1}, {1391, 1}, {395, 2}, {1405, 300}});
        p.Line(fid, "1.2", 1, {{391, 3}, {1391, 4}, {395, 5}, {1405, 0.5}});
        Exec("DELETE FROM DEJX WHERE JXCode IN (395, 1405)");
    });
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    const QString added =
        QStringLiteral(
            "SELECT Code, Value FROM List_DJ WHERE FID = %1 AND Code IN (391, 1391, 395, 1405, 999) ORDER BY "
            "Code")
            .arg(dj);
    EXPECT_EQ(Rows(added), QStringList({"391|1", "395|0", "999|1", "1391|1", "1405|0"}));
    EXPECT_EQ(Rows("SELECT JXCode, DE3 FROM DEJX WHERE JXCode IN (395, 1405)"), QStringList({"1405|0"}));
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Rows(added).size(), 5);
}

// An item's resource list sums the quantities of its lines by code: item 1.2
// holds line B (1 unit: 4 of labour 1, 1 of material 101), line C (2 units:
// 0.5 of labour, a consumption of crew labour 3 adjusted to 0, which the list
// leaves out) and line D (no quantity: 1 of labour and 3 of fuel 263, quantities
// Null, which add nothing; a code with Null quantities alone is listed at
// Null). Labour: 4 + 2 x 0.5 = 5; 101: 1. A second run gives the same list.
TEST_F(AnalysisTest, AnItemsResourceListSumsItsLines) {
    std::int32_t lineC = 0, lineD = 0;
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        lineC = p.Line(fid, "1.2", 2, {{1, 0.5}, {3, 3}});
        lineD = p.Line(fid, "1.2", 1, {{1, 1}, {263, 3}});
        Exec(QStringLiteral("UPDATE [Value] SET TZValue = 0 WHERE DEID = %1 AND RCJCode = 3").arg(lineC));
        Exec(QStringLiteral("UPDATE SubList SET Value = NULL WHERE DEID = %1").arg(lineD));
    });
    testsupport::ScriptedMsgBox boxes;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(compute::RCJComput(*file, QString()));
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode, IFNULL(SLValue, 'NULL') FROM RCJList_08 WHERE FID = %1 "
                                      "AND WBS = '1.2' ORDER BY RCJCode")
                           .arg(fid)),
                  QStringList({"1.2|1|5", "1.2|101|1", "1.2|263|NULL"}));
    }
}

// One item: its quantities and resource list are rebuilt, the chapters, table 02
// and its pages still cover the file.
TEST_F(AnalysisTest, AnAnalysisOfOneItem) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    Exec(QStringLiteral("UPDATE [Value] SET DEValue = 8 WHERE DEID = %1 AND RCJCode = 1").arg(lineB));
    Exec(QStringLiteral("UPDATE [Value] SET DEValue = 9 WHERE DEID = %1 AND RCJCode = 1").arg(lineA));
    ASSERT_TRUE(compute::RCJComput(*file, QStringLiteral("1.2")));
    EXPECT_EQ(Rows("SELECT WBS, SLValue FROM RCJList_08 WHERE RCJCode = 1 ORDER BY WBS"),
              QStringList({"1.1.1|3.088", "1.2|8"}));
    EXPECT_EQ(Rows("SELECT SLValue FROM GYBB02 WHERE RCJCode = 1"), QStringList({"11.088"}));
    EXPECT_EQ(Q().Count("GYBB02H"), 1);
    EXPECT_EQ(Q().Count("Report"), 1);
}

// The quantities of a whole-file run are those of the file's consumption rows
// (by their FID), whichever line they hang on: a row of the file's line that
// carries another FID keeps its quantity (its adjusted consumption is still
// rebuilt), a row carrying the file's FID on a line of another file gets
// FORMAT(TZDEValue x that line's Value, "0.000") from the TZDEValue it holds.
TEST_F(AnalysisTest, QuantitiesFollowTheRowsFileWhateverTheirLine) {
    std::int32_t other = 0, lineC = 0;
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        other = p.CostFile(10, dj, fl);
        p.Items(other, {"9"});
        lineC = p.Line(other, "9", 2, {{1, 3}});
    });
    Exec(QStringLiteral("UPDATE [Value] SET FID = 0, SLValue = 7.5 WHERE DEID = %1 AND RCJCode = 101").arg(lineB));
    Exec(QStringLiteral("UPDATE [Value] SET FID = %1, TZDEValue = 1.2345 WHERE DEID = %2").arg(fid).arg(lineC));
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEID, RCJCode, TZDEValue, SLValue FROM [Value] WHERE DEID IN (%1, %2) "
                                  "ORDER BY DEID, RCJCode")
                       .arg(lineB)
                       .arg(lineC)),
              QStringList({QStringLiteral("%1|1|4|4").arg(lineB), QStringLiteral("%1|101|1|7.5").arg(lineB),
                           QStringLiteral("%1|1|1.2345|2.469").arg(lineC)}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(lineA)),
              QStringList({"1|3.088", "101|5", "405|0.25", "999|755"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace computetest
