// The project summary's driver (clsFiles_XX::Sum): which files take part and
// in which column, the messages, the project-level management fee, the
// shares, indicators and numbers of table 01-1, the progress, and what a
// failure leaves.

#include "reporttables/SumFixture.h"

#include <cmath>
#include <iterator>

#include "database/basPublic_Lookups.h"
#include "platform/Variant.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace sumtest {
namespace {

const QString kNoParticipants = QStringLiteral("无汇总项目,请在项目属性中设置汇总序号,0表示不参与汇总!");

QString NotComputed(const QString& name) {
    return QStringLiteral("错误：项目未进行造价计算。") + vb::vbCrLf + QStringLiteral("项目名称：") + name +
           vb::vbCrLf + QStringLiteral("处理建议：请对所有参与汇总的项目进行造价计算后，再汇总！");
}

class SumDriver : public SumFixture {
protected:
    // A route file with the fee rows of a budget: '3.2.1' under '3.2' under
    // '3', then '4', '20' and '22'.
    std::int32_t FeeFile(const QString& name, double number, double base) {
        return File(10, name, number,
                    {{"1", 500}, {"3", 300}, {"3.2", 200}, {"3.2.1", 100}, {"4", 50}, {"20", 850}, {"22", 900}},
                    base);
    }
    double Je(const char* wbs, int kind = 10) {
        return Number(QStringLiteral("SELECT JEValue FROM GYBB01_1 WHERE PID = %1 AND FType = %2 AND WBS = '%3'")
                          .arg(Open().PID)
                          .arg(kind)
                          .arg(QLatin1String(wbs)));
    }
    // The project's rows of a query whose WHERE ends in "PID = " (given as %1).
    QStringList Of(const char* sql) { return Rows(QString::fromUtf8(sql).arg(Open().PID)); }
    // A progressive scale: 2 % up to 1,000,000, 1 % above; made the project's.
    void Scale() {
        const std::int32_t fid = project->build().File(17, QStringLiteral("累进"));
        Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (%1, 0, 2), (%1, 100, 1)").arg(fid));
        Open().FID_JG = fid;
    }
};

TEST_F(SumDriver, SummaryNumbersGiveTheColumnsAndZeroTakesNoPart) {
    NewProject(0);
    const auto nine = File(10, "九", 9, {{"1", 9}});
    const auto two = File(10, "二", 2, {{"1", 2}});
    const auto five = File(10, "五", 5, {{"1", 5}});
    const auto zero = File(10, "零", 0, {{"1", 1000}, {"2", 1}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    RunSum();
    for (const auto& [fid, flag] : {std::pair{nine, 3}, {two, 1}, {five, 2}, {zero, 0}})
        EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID = %1").arg(fid)),
                  QStringList{QString::number(flag)});
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_1"), QStringList{"1|16"});
    EXPECT_EQ(Rows("SELECT PageNo, hJE1, hJE2, hJE3, IFNULL(hJE4, 'NULL') FROM GYBB01_1H"),
              QStringList{"1|二|五|九|NULL"});
    EXPECT_EQ(Rows("SELECT JE1, JE2, JE3 FROM GYBB01_1F"), QStringList{"2|5|9"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM List_01_1 WHERE FID = %1").arg(zero)), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM RCJList_02_1 WHERE FID = %1").arg(zero)), QStringList{"0"});
}

// Files with equal summary numbers are taken in ascending file number.
TEST_F(SumDriver, EqualSummaryNumbersGoInFileNumberOrder) {
    NewProject(0);
    const auto first = File(10, "甲", 3, {{"1", 1}});
    const auto second = File(10, "乙", 3, {{"1", 2}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID IN (%1, %2) ORDER BY FID").arg(first).arg(second)),
              (QStringList{"1", "2"}));
}

// Every table of the project is emptied before a run: a second run gives the
// same rows, and the rows of another project stay.
TEST_F(SumDriver, ASecondRunRebuildsTheProjectsTablesAndLeavesOtherProjectsAlone) {
    NewProject(0);
    const auto a = File(12, "标一", 1, {{"1", 100, 2.0, std::nullopt, "101"}});
    Resources(a, {{101, 3}});
    const auto b = File(10, "路", 1, {{"1", 50}});
    Resources(b, {{101, 4}});
    OpenAll();
    const std::int32_t other = project->build().Project(0, QStringLiteral("另一项目"));
    const char* const tables[] = {"GYBB01_1", "GYBB01_1H", "GYBB01_1F", "List_01_1", "GYBB02_1",
                                  "GYBB02_1H", "GYBB02_1F", "RCJList_02_1", "BD02_1",  "BD02_1H",
                                  "BD02_1F",  "BD02_2",    "BD02_2H",   "BD02_2F"};
    // One row of the other project in each, with its key.
    const char* const keys[] = {"WBS",     "PageNo", "WBS, PageNo", "FID",   "RCJCode",
                                "PageNo",  "PageNo, RCJCode", "FID", "strMe", "PageNo",
                                "strMe, PageNo", "RCJCode", "PageNo", "PageNo, RCJCode"};
    for (size_t i = 0; i < std::size(tables); ++i) {
        const QString key = QString::fromLatin1(keys[i]);
        const QString values = key == QLatin1String("FID") ? QString::number(b)
                               : key.contains(',')          ? QStringLiteral("'1', 1")
                                                            : QStringLiteral("'1'");
        Exec(QStringLiteral("INSERT INTO %1 (PID, FType, %2) VALUES (%3, 10, %4)")
                 .arg(QLatin1String(tables[i]), key)
                 .arg(other)
                 .arg(values));
    }
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    QStringList first;
    for (const char* table : tables) first << Rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(QLatin1String(table)));
    Exec(QStringLiteral("UPDATE Proj_File SET SumFlag = 7"));
    RunSum();
    QStringList second;
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        second << Rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(QLatin1String(table)));
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = %2").arg(QLatin1String(table)).arg(other)),
                  QStringList{"1"});
        EXPECT_GT(Rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = %2").arg(QLatin1String(table)).arg(Open().PID))
                      .first()
                      .toInt(),
                  0);
    }
    EXPECT_EQ(second, first);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, SumFlag FROM Proj_File WHERE PID = %1 AND FType >= 10 ORDER BY FID")
                       .arg(Open().PID)),
              (QStringList{QStringLiteral("%1|1").arg(a), QStringLiteral("%1|1").arg(b)}));
}

TEST_F(SumDriver, ABudgetWithRouteFilesOnlyShowsNoMessage) {
    NewProject(0);
    File(10, "路", 1, {{"1", 5}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    RunSum();
    EXPECT_EQ(Rows("SELECT FType, WBS FROM GYBB01_1"), QStringList{"10|1"});
}

// Estimates add up route and bridge files only.
TEST_F(SumDriver, EstimatesSumTheRouteAndBridgeKindsOnly) {
    for (const std::int16_t pType : {2, 4, 6}) {
        SCOPED_TRACE(pType);
        NewProject(pType);
        File(10, "路", 1, {{"1", 5}});
        File(11, "桥", 1, {{"1", 6}});
        File(12, "标", 1, {{"1", 7, 1.0}});
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        EXPECT_EQ(Rows(QStringLiteral("SELECT FType, JEValue FROM GYBB01_1 WHERE PID = %1 ORDER BY FType").arg(Open().PID)),
                  (QStringList{"10|5", "11|6"}));
        project.reset();
    }
}

// No summed file in any kind: one message at the end of the run's last pass
// (the bridge kind in an estimate: the route kind's rows were summed before
// in none), every table of the project empty, every flag 0.
TEST_F(SumDriver, NoSummedFileShowsTheMessageOnceAtTheEndOfTheLastKind) {
    for (const std::int16_t pType : {0, 2, 4, 6}) {
        SCOPED_TRACE(pType);
        NewProject(pType);
        File(10, "路", 0, {{"1", 5}});
        File(11, "桥", 0, {{"1", 5}});
        OpenAll();
        Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS) VALUES (%1, 10, '9')").arg(Open().PID));
        Exec(QStringLiteral("UPDATE Proj_File SET SumFlag = 4"));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kNoParticipants, vb::vbOK, QStringLiteral("TARVO"));
        RunSum();
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(boxes.Shown().size(), 1U);
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM GYBB01_1 WHERE PID = %1").arg(Open().PID)), QStringList{"0"});
        EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT SumFlag FROM Proj_File WHERE PID = %1").arg(Open().PID)),
                  QStringList{"0"});
        project.reset();
    }
}

// A summed file without a computation (base 0): the three lines with its
// name; the files after it take no part, its own rows and flag stay, the
// pass does not renumber, and the fee comes from the files before it. (The
// bridge kind is the last of a design estimate's run: no later pass
// renumbers it.)
TEST_F(SumDriver, AFileWithoutBaseStopsItsKindAfterItsOwnRows) {
    NewProject(2);
    basMain::intSumClass = 1;
    Scale();
    Open().optJG = 2;
    const auto first = File(11, "甲", 1, {{"3", 10}, {"3.2", 10}, {"3.2.1", 10}, {"3.2.1.1", 1, 1.0, std::nullopt, "x"}},
                            2000000);
    const auto bad = File(11, "乙", 2, {{"3", 20}, {"3.2", 20}, {"3.2.1", 20}, {"5", 3}}, 0);
    const auto after = File(11, "丙", 3, {{"3", 40}, {"7", 1}}, 500);
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(NotComputed(QStringLiteral("乙")), vb::vbOK, QStringLiteral("TARVO"));
    RunSum();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FID, SumFlag FROM Proj_File WHERE FID IN (%1, %2, %3) ORDER BY FID")
                       .arg(first)
                       .arg(bad)
                       .arg(after)),
              (QStringList{QStringLiteral("%1|1").arg(first), QStringLiteral("%1|2").arg(bad),
                           QStringLiteral("%1|0").arg(after)}));
    EXPECT_EQ(Rows("SELECT WBS FROM GYBB01_1 ORDER BY lngSort"), (QStringList{"3", "3.2", "3.2.1", "3.2.1.1", "5"}));
    // Not renumbered: the class-1 row keeps its number, the class-4 row "x".
    EXPECT_EQ(Rows("SELECT strMe FROM GYBB01_1 WHERE WBS IN ('3', '3.2.1.1') ORDER BY lngSort"),
              (QStringList{"3", "x"}));
    // The fee of the first file's base 2,000,000: 20,000 + 10,000.
    EXPECT_DOUBLE_EQ(Je("3.2.1", 11), 30000);
    EXPECT_DOUBLE_EQ(Je("3", 11), 30 + (30000 - 30));
}

// The management fee of the route kind by the summary method.
struct FeeCase {
    const char* name;
    std::int16_t optJG;
    float xs;
    bool recomputed;
    bool quotaBase;  // "定额建安费" (JAValue - ZJRCJ + ZJDE), else "建安费"
};

TEST_F(SumDriver, TheManagementFeeFollowsTheSummaryMethod) {
    const FeeCase cases[] = {
        {"optJG 0 with coefficient 1 keeps the summed fee", 0, 1.0F, false, true},
        {"optJG 2 with 1.1 takes the scale of the construction amount", 2, 1.1F, true, false},
        {"optJG 1 takes the scale of the amount at quota prices", 1, 1.0F, true, true},
        {"optJG 0 with another coefficient recomputes", 0, 1.2F, true, true},
    };
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewProject(0);
        Scale();
        Open().optJG = c.optJG;
        Open().XS_JG = c.xs;
        const auto a = FeeFile(QStringLiteral("甲"), 1, 0);
        Base(a, 1500000.4, 200000, 150000);
        const auto b = FeeFile(QStringLiteral("乙"), 2, 0);
        Base(b, 700000, 0, 0);
        File(11, "桥", 1, {{"3.2.1", 7}}, 5000);
        OpenAll();
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        RunSum();
        // Whole yuan: JSGet rounds each file's base.
        const double base = c.quotaBase ? 1450000 + 700000 : 1500000 + 700000;
        double fee = 200;
        if (c.recomputed) {
            const double scaled = basPublic::JG_Comput(platform::Currency::FromDouble(base), Open().FID_JG).ToDouble() *
                                  static_cast<double>(c.xs);
            const double difference = platform::Currency::FromDouble(200 - scaled).ToDouble();
            fee = 200 - difference;
        }
        const double difference = 200 - fee;
        EXPECT_DOUBLE_EQ(Je("3.2.1"), fee);
        EXPECT_DOUBLE_EQ(Je("3.2"), 400 - difference);
        EXPECT_DOUBLE_EQ(Je("3"), 600 - difference);
        EXPECT_DOUBLE_EQ(Je("4"), 100 - difference);
        EXPECT_DOUBLE_EQ(Je("20"), 1700 - difference);
        EXPECT_DOUBLE_EQ(Je("22"), 1800 - difference);
        EXPECT_DOUBLE_EQ(Je("1"), 1000);
        // The bridge kind's fee comes from its own base.
        if (c.recomputed)
            EXPECT_NE(Je("3.2.1", 11), 7);
        else
            EXPECT_DOUBLE_EQ(Je("3.2.1", 11), 7);
        project.reset();
    }
}

// The worked case of the fee with coefficient 1.1 as a single: the base
// 2,200,000 gives 20,000 + 12,000 = 32,000 on the scale, times 1.1f.
TEST_F(SumDriver, TheCoefficientEntersAsASingle) {
    NewProject(0);
    Scale();
    Open().optJG = 2;
    Open().XS_JG = 1.1F;
    FeeFile(QStringLiteral("甲"), 1, 2200000);
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    const double expected = platform::Currency::FromDouble(32000.0 * static_cast<double>(1.1F)).ToDouble();
    EXPECT_DOUBLE_EQ(Je("3.2.1"), expected);
    EXPECT_NE(expected, 35200.0);
}

// Shares on the rows marked by BLValue (classes 1 and 2 of a new row) and
// indicators on every row, two decimals.
TEST_F(SumDriver, SharesAndIndicatorsHaveTwoDecimals) {
    NewProject(0);
    File(10, "路", 1,
         {{"1", 333.333, 3.0, 7.0}, {"1.1", 111.111, 0.0, std::nullopt}, {"1.1.1", 100, 3.0}, {"22", 1000, 2.0}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT WBS, BLValue, ZBValue1, ZBValue2 FROM GYBB01_1 ORDER BY lngSort"),
              (QStringList{"1|33.33|111.11|47.62", "1.1|11.11|0|0", "22|100|500|0"}));
}

// A total of 0: '24' is still recomputed, but no share and no indicator.
// A kind without a total row: nothing; the marks stay 1.
TEST_F(SumDriver, ATotalOfZeroOrNoTotalRowWritesNoShare) {
    NewProject(4);
    File(10, "路", 1, {{"1", 50, 2.0}, {"20", 0, 5.0}, {"24", 9}});
    File(11, "桥", 1, {{"1", 50, 2.0}, {"2", 10}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT FType, WBS, JEValue, BLValue, ZBValue1 FROM GYBB01_1 ORDER BY FType, lngSort"),
              (QStringList{"10|1|50|1|0", "10|20|0|1|0", "10|24|0|1|0", "11|1|50|1|0", "11|2|10|1|0"}));
}

// Bid sections get no fee correction, numbers, shares or indicators; their
// rows carry no share mark either, which would print as a share of "1.00".
TEST_F(SumDriver, BidSectionsKeepTheirRowsAsSummed) {
    NewProject(0);
    basMain::intSumClass = 2;
    Scale();
    Open().optJG = 2;
    File(12, "标", 1, {{"1", 100, 2.0, std::nullopt, "一"}, {"3", 10}, {"3.2", 10}, {"3.2.1", 10}, {"22", 1000, 2.0}});
    OpenAll();
    testsupport::ScriptedMsgBox boxes;
    RunSum();
    EXPECT_EQ(Rows("SELECT WBS, strMe, JEValue, BLValue, ZBValue1 FROM GYBB01_1 WHERE FType = 12 ORDER BY lngSort"),
              (QStringList{"1|一|100|0|0", "3|3|10|0|0", "3.2|2|10|0|0", "3.2.1|1|10|0|0", "22|22|1000|0|0"}));
}

// Amount per length '24' and per deck area '26' of the estimates.
TEST_F(SumDriver, AmountsPerLengthAndPerDeckArea) {
    {
        SCOPED_TRACE("proposal estimate: 5,000,000 over 10 km in units of 10,000");
        NewProject(6);
        File(10, "路", 1, {{"20", 5000000, 10.0}, {"24", 1}});
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        EXPECT_DOUBLE_EQ(Je("24"), 50);
        project.reset();
    }
    {
        SCOPED_TRACE("feasibility estimate: route per km, bridge per m2 of deck");
        NewProject(4);
        File(10, "路", 1, {{"20", 900000, 4.0}, {"24", 1}});
        const auto b1 = File(11, "桥一", 1, {{"20", 600000, 100.0}, {"24", 1}, {"26", 1}});
        const auto b2 = File(11, "桥二", 2, {{"20", 300000, 50.0}, {"24", 1}, {"26", 1}});
        project->Set(b1, QStringLiteral("桥梁宽度(m)"), 12);
        project->Set(b1, QStringLiteral("桥长米"), 100);
        project->Set(b2, QStringLiteral("桥梁宽度(m)"), 10);
        project->Set(b2, QStringLiteral("桥长米"), 50);
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        EXPECT_DOUBLE_EQ(Je("24"), 225000);
        EXPECT_DOUBLE_EQ(Je("24", 11), 6000);
        // 900,000 over 12 x 100 + 10 x 50 = 1,700 m2.
        EXPECT_DOUBLE_EQ(Je("26", 11), platform::Currency::FromDouble(900000.0 / 1700).ToDouble());
        project.reset();
    }
}

// Renumbering by the setting: 0 keeps the first file's numbers; 1 and 2
// number class 3 from 1 under each class 2 and class 4 "(1)" under each class 3.
TEST_F(SumDriver, RenumberingFollowsTheSummaryDepth) {
    struct Case {
        std::int16_t sumClass;
        QStringList numbers;
    } cases[] = {
        {0, {"1|a", "1.1|b", "1.2|e", "2|c", "2.1|d"}},
        {1, {"1|", "1.1|b", "1.1.3|1", "1.1.7|2", "1.2|e", "1.2.1|1", "2|", "2.1|d"}},
        {2, {"1|", "1.1|b", "1.1.3|1", "1.1.3.1|(1)", "1.1.3.2|(2)", "1.1.7|2", "1.1.7.1|(1)", "1.2|e", "1.2.1|1",
             "2|", "2.1|d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sumClass);
        NewProject(0);
        basMain::intSumClass = c.sumClass;
        File(10, "甲", 1,
             {{"1", 1, std::nullopt, std::nullopt, "a"},
              {"1.1", 1, std::nullopt, std::nullopt, "b"},
              {"1.1.3", 1, std::nullopt, std::nullopt, "x"},
              {"1.1.3.1", 1, std::nullopt, std::nullopt, "y"},
              {"1.1.3.2", 1, std::nullopt, std::nullopt, "y"},
              {"1.1.7", 1, std::nullopt, std::nullopt, "x"},
              {"1.1.7.1", 1, std::nullopt, std::nullopt, "y"},
              {"2", 1, std::nullopt, std::nullopt, "c"},
              {"2.1", 1, std::nullopt, std::nullopt, "d"}});
        File(10, "乙", 2, {{"1", 1, std::nullopt, std::nullopt, "z"}, {"1.2", 1, std::nullopt, std::nullopt, "e"},
                           {"1.2.1", 1, std::nullopt, std::nullopt, "z"}});
        OpenAll();
        testsupport::ScriptedMsgBox boxes;
        RunSum();
        EXPECT_EQ(Of("SELECT WBS, strMe FROM GYBB01_1 WHERE PID = %1 ORDER BY lngSort"), c.numbers);
        project.reset();
    }
}

// The status bar names each file as it is summed; the hourglass is back
// after every run, a failed one too.
TEST_F(SumDriver, TheStatusBarNamesEachFileAndTheHourglassIsRestored) {
    NewProject(0);
    File(10, "甲", 1, {{"1", 1}});
    File(11, "乙", 1, {{"1", 1}});
    OpenAll();
    {
        testsupport::ScriptedMsgBox boxes;
        statuses.clear();
        RunSum();
        EXPECT_EQ(statuses, (QStringList{"汇总项目：甲", "汇总项目：乙"}));
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
    RawExec("CREATE TRIGGER FailFlags BEFORE UPDATE ON Proj_File BEGIN SELECT RAISE(ABORT, 'flag refused'); END");
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("flag refused"), vb::vbOK);
    RunSum();
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// A failing statement of the driver undoes the run: the previous summary
// stays as it was and the error is shown, number then description.
TEST_F(SumDriver, AFailingDriverStatementLeavesThePreviousSummary) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}, {"2", 2}});
    OpenAll();
    {
        testsupport::ScriptedMsgBox boxes;
        RunSum();
    }
    const QStringList before = Rows("SELECT * FROM GYBB01_1 ORDER BY WBS");
    ASSERT_EQ(before.size(), 2);
    Exec(QStringLiteral("UPDATE List SET JEValue = 10 WHERE FID = %1").arg(a));
    RawExec("CREATE TRIGGER FailFlag BEFORE UPDATE OF SumFlag ON Proj_File WHEN NEW.SumFlag > 0 BEGIN SELECT "
         "RAISE(ABORT, 'flag refused'); END");
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("flag refused"), vb::vbOK, QStringLiteral("TARVO"));
    RunSum();
    EXPECT_EQ(boxes.Pending(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_FALSE(boxes.Shown()[0].text.at(0).isDigit()) << "no error number in the text";
    EXPECT_TRUE(boxes.Shown()[0].details.startsWith(QStringLiteral("错误"))) << "the number behind the details";
    EXPECT_EQ(Rows("SELECT * FROM GYBB01_1 ORDER BY WBS"), before);
    EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID = %1").arg(a)), QStringList{"1"});
}

// A statement of a file's builders that fails is skipped: everything else is
// summed, and one closing message names the file and the error.
TEST_F(SumDriver, AFailedBuilderStatementIsNamedInOneClosingMessage) {
    NewProject(0);
    const auto a = File(10, "甲", 1, {{"1", 1}});
    Resources(a, {{1, 2}, {101, 3}});
    const auto b = File(10, "乙", 2, {{"1", 5}});
    Resources(b, {{101, 4}});
    OpenAll();
    RawExec("CREATE TRIGGER FailPage BEFORE INSERT ON GYBB02_1F WHEN NEW.RCJCode = 101 AND NEW.PageNo = 1 AND "
         "NEW.X1Value = 3 BEGIN SELECT RAISE(ABORT, 'page refused'); END");
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("page refused"), vb::vbOK, QStringLiteral("TARVO"));
    RunSum();
    EXPECT_EQ(boxes.Pending(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    const QStringList lines = boxes.Shown()[0].text.split(vb::vbCrLf);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("汇总未完全完成，以下数据未能写入："));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("甲："))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("page refused")));
    // The rest is summed: the other page row, both files' quantities.
    EXPECT_EQ(Rows("SELECT RCJCode, SLValue FROM GYBB02_1 ORDER BY RCJCode"), (QStringList{"1|2", "101|7"}));
    EXPECT_EQ(Rows("SELECT RCJCode, X1Value, IFNULL(X2Value, 'NULL') FROM GYBB02_1F ORDER BY RCJCode"),
              (QStringList{"1|2|NULL", "101|NULL|4"}));
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_1"), QStringList{"1|6"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID = %1").arg(b)), QStringList{"2"});
}

// More than twenty failures: twenty lines, then "……".
TEST_F(SumDriver, TheClosingMessageShowsTwentyFailuresAtMost) {
    NewProject(0);
    File(10, "甲", 1, {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1},
                      {"10", 1}, {"11", 1}, {"12", 1}, {"13", 1}, {"14", 1}, {"15", 1}, {"16", 1}, {"17", 1},
                      {"18", 1}, {"19", 1}, {"20", 1}, {"21", 1}, {"22", 1}});
    OpenAll();
    RawExec("CREATE TRIGGER FailValues BEFORE INSERT ON GYBB01_1F BEGIN SELECT RAISE(ABORT, 'value refused'); END");
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("……"), vb::vbOK);
    RunSum();
    ASSERT_EQ(boxes.Shown().size(), 1U);
    const QStringList lines = boxes.Shown()[0].text.split(vb::vbCrLf);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.last(), QStringLiteral("……"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM GYBB01_1"), QStringList{"22"});
}

// A summed file that the project did not load takes no part and is named.
TEST_F(SumDriver, ASummedFileThatIsNotLoadedIsSkippedAndNamed) {
    NewProject(0);
    const auto loaded = File(10, "甲", 1, {{"1", 1}});
    const auto missing = File(10, "未载", 2, {{"1", 5}, {"2", 5}});
    project->Open(loaded);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("汇总未完全完成，以下数据未能写入：") + vb::vbCrLf + QStringLiteral("未载：文件未载入"),
                 vb::vbOK, QStringLiteral("TARVO"));
    RunSum();
    EXPECT_EQ(boxes.Pending(), 0);
    EXPECT_EQ(Rows("SELECT WBS, JEValue FROM GYBB01_1"), QStringList{"1|1"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT SumFlag FROM Proj_File WHERE FID = %1").arg(missing)), QStringList{"0"});
}

}  // namespace
}  // namespace sumtest
