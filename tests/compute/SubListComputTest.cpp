// The frame of the sub-item computation: renumbering, prices, the question about
// missing prices, amounts of resource lists, quota rows and lines, and the
// machine-shift split; one transaction per run.

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "database/Kinds.h"

#include <vector>

namespace computetest {
namespace {

using SubListComputTest = ComputTest;

// The adjustment of each quota line shows its texts between the first two: the
// standard file's two budget-quota lines each show the stabilised-soil step.
const QStringList kWholeFileTexts = {
    "删除旧数据",
    "稳定土混合料配比",
    "稳定土混合料配比",
    "计算数量",
    "统计分项数量",
    "统计章（项）数量",
    "计算机械消耗材料",
    "汇总各章工料机数量",
    "计算辅助生产工料机",
    "追加工料机到单价文件",
    "设置单价",
    "设置个别单价",
    "计算工、料、机之金额",
    "人工费 ",
    "材料费",
    "机械使用费",
    "直接费（工料机合计）",
    "计算其他工程费、其他直接费、现场经费(综合费用)、定额直接工程费、直接工程费、间接费",
    "直接工程费与间接费合计、装备费、利润、税金",
    "计算建安合计、单价"};

TEST_F(SubListComputTest, AWholeFileRunPricesAndSplitsEveryLine) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    compute::Comput_FX(*file);
    EXPECT_EQ(statuses, kWholeFileTexts);
    EXPECT_EQ(vb::HourglassDepth(), 0);
    // Line A: labour 3.088 x 60, material 5 x 120, machine 0.25 x 500; the
    // base-price row 999 (755 at price 1) is in no band.
    EXPECT_EQ(Rows("SELECT DEID, ROUND(RGValue, 6), CLValue, JXValue, BBValue_JX, SJValue_JX, RGValue_JX, CLValue_JX "
                   "FROM SubList ORDER BY DEID"),
              QStringList({QStringLiteral("%1|185.28|600|125|25|5|35|20").arg(lineA),
                           QStringLiteral("%1|240|120|0|0|0|0|0").arg(lineB)}));
    EXPECT_EQ(Rows("SELECT DEID, RCJCode, SLValue, JEValue FROM Value_JXCL ORDER BY RCJCode"),
              QStringList({QStringLiteral("%1|3|0.5|35").arg(lineA), QStringLiteral("%1|263|2.5|20").arg(lineA)}));
    EXPECT_EQ(Rows("SELECT WBS, RCJCode, DJValue, ROUND(JEValue, 6) FROM RCJList_08 WHERE RCJCode IN (1, 999) "
                   "ORDER BY WBS, RCJCode"),
              QStringList({"1.1.1|1|60|185.28", "1.1.1|999|1|755", "1.2|1|60|240"}));
    // Renumbering: the chapter of part 1 in Chinese, its sections counting.
    EXPECT_EQ(Rows("SELECT WBS, strMe FROM List ORDER BY lngSort"), QStringList({"1|", "1.1|一", "1.1.1|1", "1.2|二"}));
}

// The amount of a consumption row: its quantity x the price of its item's
// resource list; 0 for a quantity of 0 that the list leaves out (fuel 263 of
// line B, adjusted to 0); a row without a quantity (264 of line B, Null) keeps
// what it held (7 here). Line A: 3.088 x 60 = 185.28, 5 x 120 = 600, 0.25 x
// 500 = 125, 755 x 1; line B: 4 x 60, 1 x 120. A second run keeps them, and
// a new price of 101 (130) gives 650 and 130.
TEST_F(SubListComputTest, TheAmountsOfTheConsumptionRows) {
    std::int32_t lineC = 0;
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        lineC = p.Line(fid, "1.2", 1, {{263, 2}, {264, 1}});
        Exec(QStringLiteral("UPDATE [Value] SET TZValue = 0 WHERE DEID = %1 AND RCJCode = 263").arg(lineC));
        Exec(QStringLiteral("UPDATE [Value] SET DEValue = NULL WHERE DEID = %1 AND RCJCode = 264").arg(lineC));
        p.Dictionary({{264, 6}});
    });
    Exec("UPDATE [Value] SET JEValue = 7");
    testsupport::ScriptedMsgBox boxes;
    const QString amounts =
        QStringLiteral("SELECT DEID, RCJCode, ROUND(JEValue, 6) FROM [Value] WHERE FID = %1 ORDER BY DEID, RCJCode")
            .arg(fid);
    QStringList expected{QStringLiteral("%1|1|185.28").arg(lineA), QStringLiteral("%1|101|600").arg(lineA),
                         QStringLiteral("%1|405|125").arg(lineA),  QStringLiteral("%1|999|755").arg(lineA),
                         QStringLiteral("%1|1|240").arg(lineB),    QStringLiteral("%1|101|120").arg(lineB),
                         QStringLiteral("%1|263|0").arg(lineC),    QStringLiteral("%1|264|7").arg(lineC)};
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        compute::Comput_FX(*file);
        EXPECT_EQ(Rows(amounts), expected);
    }
    Exec(QStringLiteral("UPDATE List_DJ SET Value = 130 WHERE FID = %1 AND Code = 101").arg(dj));
    compute::Comput_FX(*file);
    expected[1] = QStringLiteral("%1|101|650").arg(lineA);
    expected[5] = QStringLiteral("%1|101|130").arg(lineB);
    EXPECT_EQ(Rows(amounts), expected);
}

// strMe by depth in display order: sections restart under every chapter, a
// Class 3 item before any chapter gets 0, a chapter under part 4 keeps its
// number but restarts the sections; bid sections are never renumbered.
TEST_F(SubListComputTest, RenumberingOfRouteFilesOnly) {
    const struct Case {
        std::int16_t fType;
        QStringList expected;
    } cases[] = {
        {10,
         {"1|", "1.1.5|0", "1.2|二", "1.2.1|1", "1.2.1.1|1", "1.2.1.2|2", "1.2.2|2", "1.2.2.1|1", "4|", "4.3|x",
          "4.3.1|1"}},
        {12,
         {"1|x", "1.1.5|x", "1.2|x", "1.2.1|x", "1.2.1.1|x", "1.2.1.2|x", "1.2.2|x", "1.2.2.1|x", "4|x", "4.3|x",
          "4.3.1|x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fType);
        auto& p = Project(0);
        const auto d = p.UnitPriceFile();
        const auto f = p.CostFile(c.fType, d, p.FeeRateFile());
        p.Items(f, {"1", "1.1.5", "1.2", "1.2.1", "1.2.1.1", "1.2.1.2", "1.2.2", "1.2.2.1", "4", "4.3", "4.3.1"});
        Exec(QStringLiteral("UPDATE List SET strMe = 'x' WHERE FID = %1").arg(f));
        auto file = p.Open(f);
        testsupport::ScriptedMsgBox boxes;
        compute::Comput_FX(*file);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, strMe FROM List WHERE FID = %1 ORDER BY lngSort").arg(f)),
                  c.expected);
        project.reset();
    }
}

// One missing price: the question; No ends the run and keeps the analysis and
// prices of this run, Yes goes on to the amounts.
TEST_F(SubListComputTest, TheMissingPriceQuestion) {
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        SCOPED_TRACE(answer);
        auto file = StandardFile(0, 10, [&](testsupport::ComputProject&) {
            Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 101").arg(dj));
        });
        Exec("UPDATE [Value] SET JEValue = 7");
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("1种工料机单价为零(打开单价文件,填入单价),或找不到(运行工料机分析)\r\n"
                                    "如您继续计算，结果可能出错！是否继续？"),
                     answer, QStringLiteral("警告"));
        compute::Comput_FX(*file);
        EXPECT_EQ(boxes.Last().icon, vb::vbQuestion);
        EXPECT_EQ(boxes.Last().defaultAnswer, vb::vbYes);
        EXPECT_EQ(vb::HourglassDepth(), 0);
        const QString ofFile = QStringLiteral(" WHERE FID = %1").arg(fid);
        EXPECT_EQ(Q().Count("RCJList_08", QStringLiteral("FID = %1 AND DJValue = 60").arg(fid)), 2);
        EXPECT_EQ(Rows("SELECT SUM(RGValue) FROM SubList" + ofFile),
                  QStringList({answer == vb::vbYes ? "425.28" : "0"}));
        // No leaves the amounts of the consumption rows as they were.
        EXPECT_EQ(Rows(QStringLiteral("SELECT JEValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(lineB)),
                  QStringList({answer == vb::vbYes ? "240" : "7"}));
        project.reset();
    }
}

// The missing-price count: a zero or Null price or base price counts, a zero
// (not Null) of code 394 does not, and a code without a dictionary row counts.
TEST_F(SubListComputTest, MissingPriceCount) {
    const struct Case {
        const char* name;
        const char* price;  // of code 394 in RCJList_08
        const char* base;   // of code 394 in List_DEDJ; "none" for no row
        int count;
    } cases[] = {{"zero price of 394", "0", "5", 0},
                 {"Null price of 394", "NULL", "5", 1},
                 {"zero base of 394", "3", "0", 0},
                 {"Null base of 394", "3", "NULL", 1},
                 {"no dictionary row", "3", "none", 1}};
    StandardFile(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM RCJList_08");
        Exec("DELETE FROM List_DEDJ WHERE Code = 394");
        if (QLatin1String(c.base) != QLatin1String("none"))
            Exec(QStringLiteral("INSERT INTO List_DEDJ (Code, Value) VALUES (394, %1)").arg(QLatin1String(c.base)));
        Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue) VALUES (%1, '1.2', 394, 1, "
                            "%2), (%1, '1.2', 1, 1, 60)")
                 .arg(fid)
                 .arg(QLatin1String(c.price)));
        EXPECT_EQ(compute::RCJList_08_NullCount(*sys.db, fid, dj, QString()), c.count);
        EXPECT_EQ(compute::RCJList_08_NullCount(*sys.db, fid, dj, QStringLiteral("1.1")), 0);
    }
}

// The missing-price question counts every price the file's lines stand on:
// a code a line names, and inside the price of a machine a line names its
// crew (code 3) and its fuel (263 to 269) as table 11 prices them; a price
// left empty counts as 0, and a component of a machine no line names does
// not count. Line A names machine 405 (crew 2 days of code 3, 10 of fuel 263
// a shift); machine 406 (fuel 264) is named by no line.
TEST_F(SubListComputTest, TheMissingPriceQuestionCountsEveryPriceALineStandsOn) {
    const struct Case {
        const char* name;
        const char* set;  // a statement over the unit-price file's prices (%1 its FID)
        int count;        // 0: no question
    } cases[] = {
        {"every price there", "UPDATE List_DJ SET Value = Value WHERE FID = %1", 0},
        {"a material a line names at 0", "UPDATE List_DJ SET Value = 0 WHERE FID = %1 AND Code = 101", 1},
        {"a material a line names empty", "UPDATE List_DJ SET Value = NULL WHERE FID = %1 AND Code = 101", 1},
        {"the machine's crew at 0", "UPDATE List_DJ SET Value = 0 WHERE FID = %1 AND Code = 3", 1},
        {"the machine's crew empty", "UPDATE List_DJ SET Value = NULL WHERE FID = %1 AND Code = 3", 1},
        {"the machine's crew not in the file", "DELETE FROM List_DJ WHERE FID = %1 AND Code = 3", 1},
        {"the machine's fuel at 0", "UPDATE List_DJ SET Value = 0 WHERE FID = %1 AND Code = 263", 1},
        {"crew and fuel empty", "UPDATE List_DJ SET Value = NULL WHERE FID = %1 AND Code IN (3, 263)", 2},
        {"the fuel of a machine no line names", "UPDATE List_DJ SET Value = 0 WHERE FID = %1 AND Code = 264", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
            p.Dictionary({{264, 7}, {406, 300}});
            p.Prices(dj, {{264, 9}, {406, 350}});
            Exec("INSERT OR REPLACE INTO DEJX (JXCode, DE264) VALUES (406, 4)");
            Exec(QStringLiteral("INSERT INTO GYBB11 (FID, JXCode, FYBBValue, DE264) VALUES (%1, 406, 10, 4)").arg(dj));
            Exec(QString::fromLatin1(c.set).arg(dj));
        });
        testsupport::ScriptedMsgBox boxes;
        if (c.count != 0)
            boxes.Expect(QString::number(c.count) +
                             QStringLiteral("种工料机单价为零(打开单价文件,填入单价),或找不到(运行工料机分析)\r\n"
                                            "如您继续计算，结果可能出错！是否继续？"),
                         vb::vbNo, QStringLiteral("警告"));
        compute::Comput_FX(*file);
        EXPECT_EQ(boxes.Pending(), 0);
        if (c.count == 0) {
            EXPECT_EQ(boxes.Texts(), QStringList());
        }
        project.reset();
    }
}

// Items with a typed unit price or amount, run after run: the price's
// amount (12.5 x 3 = 37.5 gives 38) stays apart from the typed amount JE_In;
// an input cleared takes the amount and the two flags it set with it, also
// an amount an earlier run wrote into JE_In from the price; a flag ticked by
// hand stays, and so do the flags of an item with a quantity-times-price line.
TEST_F(SubListComputTest, TypedInItems) {
    StandardFile(0);
    const struct Step {
        const char* what;
        std::vector<const char*> set;  // statements over the file's items before the run
        QStringList rows;              // WBS|JE_In|JADJ|JEValue|JE_DE|isNotJoin|isLM_SLDJ
    } steps[] = {
        {"a price on 1.1, an amount on 1.2, 不参与调价 ticked on 1",
         {"UPDATE List SET SLValue1 = 3, DJ_In = 12.5, JE_In = 0, JEValue = 9, JE_DE = 9 WHERE FID = %1 AND WBS = '1.1'",
          "UPDATE List SET DJ_In = 0, JE_In = 500, JEValue = 9 WHERE FID = %1 AND WBS = '1.2'",
          "UPDATE List SET DJ_In = 0, JE_In = 0, JEValue = 9, isNotJoin = 1 WHERE FID = %1 AND WBS = '1'"},
         {"1|0|0|0|0|True|False", "1.1|0|12.5|38|0|True|True", "1.2|500|0|500|0|True|True"}},
        {"both inputs cleared",
         {"UPDATE List SET DJ_In = 0 WHERE FID = %1 AND WBS = '1.1'",
          "UPDATE List SET JE_In = 0 WHERE FID = %1 AND WBS = '1.2'"},
         {"1|0|0|0|0|True|False", "1.1|0|0|0|0|False|False", "1.2|0|0|0|0|False|False"}},
        {"a price whose amount an earlier run wrote into JE_In",
         {"UPDATE List SET DJ_In = 12.5, JE_In = 38 WHERE FID = %1 AND WBS = '1.1'"},
         {"1|0|0|0|0|True|False", "1.1|0|12.5|38|0|True|True", "1.2|0|0|0|0|False|False"}},
        {"that price cleared", {"UPDATE List SET DJ_In = 0 WHERE FID = %1 AND WBS = '1.1'"},
         {"1|0|0|0|0|True|False", "1.1|0|0|0|0|False|False", "1.2|0|0|0|0|False|False"}},
        {"both flags of an item with a quantity-times-price line",
         {"UPDATE List SET isNotJoin = 1, isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.2'",
          "INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, SLValue, DJValue) VALUES (%1, '1.2', 1, 2, 3)"},
         {"1|0|0|0|0|True|False", "1.1|0|0|0|0|False|False", "1.2|0|0|0|0|True|True"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const char* sql : step.set) Exec(QString::fromLatin1(sql).arg(fid));
        compute::List_JEIn_Set(*sys.db, fid, FType::LX, QString());
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JE_In, JADJ, JEValue, JE_DE, isNotJoin, isLM_SLDJ FROM List WHERE "
                                      "FID = %1 AND WBS IN ('1', '1.1', '1.2') ORDER BY WBS")
                           .arg(fid)),
                  step.rows);
    }
}

// The three price sources in order; individual prices for the whole file even
// when one item is computed.
TEST_F(SubListComputTest, PriceSources) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        const auto own = p.UnitPriceFile(QStringLiteral("单价2"));
        p.Prices(own, {{1, 66}});
        Exec(QStringLiteral("UPDATE List SET FID_DJ = %1 WHERE FID = %2 AND WBS = '1.2'").arg(own).arg(fid));
    });
    testsupport::ScriptedMsgBox boxes;
    compute::Comput_FX(*file);
    Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) VALUES (%1, '1.1.1', 101, 99)").arg(fid));
    file->SetWBS(QStringLiteral("1.2"));
    statuses.clear();
    compute::Comput_FX(*file);
    EXPECT_TRUE(statuses.contains(QStringLiteral("调整单价：改用另一套单价")));
    EXPECT_EQ(Rows("SELECT WBS, RCJCode, DJValue FROM RCJList_08 ORDER BY WBS, RCJCode"),
              QStringList({"1.1.1|1|60", "1.1.1|101|99", "1.1.1|405|500", "1.1.1|999|1", "1.2|1|66", "1.2|101|120"}));
    // The single-item run prices its own lines and leaves the other item's
    // amounts and the split as the whole-file run wrote them.
    EXPECT_EQ(Rows("SELECT DEID, ROUND(RGValue, 6), CLValue FROM SubList ORDER BY DEID"),
              QStringList({QStringLiteral("%1|185.28|600").arg(lineA), QStringLiteral("%1|264|120").arg(lineB)}));
    EXPECT_EQ(Q().Count("Value_JXCL"), 2);
}

// An error inside the run: one box with the description (the number behind
// the details), every write
// of the run undone (renumbering included), the cursor back, rsList in place.
TEST_F(SubListComputTest, AnErrorUndoesTheRun) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject&) { Exec("UPDATE List SET strMe = 'x'"); });
    file->rsList->FindFirst(QStringLiteral("WBS='1.2'"));
    Exec("DROP TABLE RCJList_02_Temp");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK, QStringLiteral("TARVO"));
    compute::Comput_FX(*file);
    EXPECT_FALSE(boxes.Last().text.at(0).isDigit()) << boxes.Last().text.toStdString();
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误3078"))) << boxes.Last().details.toStdString();
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("RCJList_02_Temp")));
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(Q().Count("Report") + Q().Count("RCJList_08"), 0);
    EXPECT_EQ(Rows("SELECT DISTINCT strMe FROM List WHERE Class = 3"), QStringList({"x"}));
    EXPECT_EQ(file->rsList->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.2"));
}

}  // namespace
}  // namespace computetest
