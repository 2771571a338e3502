// Quantities, the roll-up, extra labour days, losses and the pages of table 02.

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "database/Kinds.h"

namespace computetest {
namespace {

using Table02Test = ComputTest;

// Calls the quantity step alone on item 1.1.1, without a run. 3.086 fits a line quantity of 2.5:
// 1.2345 x 2.5 = 3.08625, cut to three decimals by rounding.
TEST_F(Table02Test, QuantityIsConsumptionTimesLineQuantityToThreeDecimals) {
    StandardFile(0);
    Exec(QStringLiteral("UPDATE [Value] SET TZDEValue = 1.2345 WHERE DEID = %1 AND RCJCode = 1").arg(lineA));
    compute::Value_SetSL(*sys.db, fid, QStringLiteral("1.1.1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SLValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1").arg(lineA)),
              QStringList({"3.086"}));
}

// Extra labour days other than rain, winter and night: temporary facilities by
// road class and length, bridge deck, maintenance before handover.
TEST_F(Table02Test, ExtraLabourDays) {
    // qt is the extra labour in the labour row, as the text Rows gives back; yh is the maintenance
    // part, which the run carries separately. Class 3 over 2 km: 2 x 340 = 680 for facilities plus
    // 2 km x 3 months x 30 = 180 gives 860. Class 5: 2 x 100 plus 2 x 3 x 60 = 560. Class 6 keeps
    // its 360 in yh although qt is 0. The bridge: 200 x 12 x 0.6 = 1440.
    const struct Case {
        const char* name;
        std::int16_t kind, fType;
        std::vector<std::pair<const char*, double>> properties;
        bool maintenanceItem;
        const char* qt;
        double yh;
    } cases[] = {
        {"class 2, 1 km", 0, 10, {{"路线公里长", 1}, {"公路等级", 2}}, false, "580", 0},
        {"class 3, 2 km, 3 months", 0, 10, {{"路线公里长", 2}, {"公路等级", 3}, {"平均养护月数", 3}}, true, "860", 180},
        {"class 5, 2 km, 3 months", 0, 10, {{"路线公里长", 2}, {"公路等级", 5}, {"平均养护月数", 3}}, true, "560", 360},
        {"class 6: no facilities", 0, 10, {{"路线公里长", 2}, {"公路等级", 6}, {"平均养护月数", 3}}, true, "0", 360},
        {"feasibility: no maintenance",
         4,
         10,
         {{"路线公里长", 2}, {"公路等级", 3}, {"平均养护月数", 3}},
         true,
         "680",
         0},
        {"bridge 200 m x 12 m", 0, 11, {{"桥长米", 200}, {"桥梁宽度(m)", 12}}, false, "1440", 0},
        {"bid section", 0, 12, {}, false, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback writes with fid, so the cost file must exist by the time it is called; the
        // properties and items have to be in place before the analysis below reads them.
        auto file = StandardFile(c.kind, c.fType, [&](testsupport::ComputProject& p) {
            for (const auto& [name, value] : c.properties) p.Set(fid, QString::fromUtf8(name), value);
            if (c.maintenanceItem)
                p.Items(fid, {c.fType == 10 ? "1.6" : "1.1.2", c.fType == 10 ? "1.6.120" : "1.1.200"});
            // The key values repeat the one feasibility case of the table, file type 10 and road
            // class 3; a feasibility case of another class would not match this row.
            if (c.kind == 4)
                Exec("INSERT OR REPLACE INTO ZBFL1 (GCType, LXClass, NewOld, LXDX, DQNo) VALUES (10, 3, 0, 0, 2)");
        });
        testsupport::ScriptedMsgBox boxes;
        compute::Comput_Run run;
        ASSERT_TRUE(compute::RCJComput(*file, QString(), &run));
        // Code 1 is the labour row. The maintenance days are checked apart from it, since a wrong
        // split between the two could still give the right sum.
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT ROUND(SLValue_QT, 4) FROM GYBB02 WHERE RCJCode = 1 AND FID = %1").arg(fid)),
            QStringList({c.qt}));
        EXPECT_DOUBLE_EQ(run.dblYHValue, c.yh);
        // Closes this case's project so that the next case starts from a new one and not from
        // these properties and items.
        project.reset();
    }
}

// The maintenance days of an earlier run do not survive an analysis that has no
// labour row.
TEST_F(Table02Test, MaintenanceDaysAreResetAtEveryAnalysis) {
    // No road class is set here; the 180 expected below equals the class 3 figure, 2 km x 3 months
    // x 30.
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        p.Set(fid, QStringLiteral("路线公里长"), 2);
        p.Set(fid, QStringLiteral("平均养护月数"), 3);
        p.Items(fid, {"1.6", "1.6.120"});
    });
    testsupport::ScriptedMsgBox boxes;
    compute::Comput_Run run;
    ASSERT_TRUE(compute::RCJComput(*file, QString(), &run));
    EXPECT_DOUBLE_EQ(run.dblYHValue, 180);
    // Without consumption rows of code 1 the next analysis writes no labour row into table 02, the
    // row that the extra days belong to.
    Exec(QStringLiteral("DELETE FROM [Value] WHERE RCJCode = 1 AND FID = %1").arg(fid));
    // The same run object goes in again on purpose: a new one would start without the 180 and
    // could not show that the analysis resets it.
    ASSERT_TRUE(compute::RCJComput(*file, QString(), &run));
    EXPECT_EQ(Q().Count("GYBB02", QStringLiteral("RCJCode = 1")), 0);
    EXPECT_DOUBLE_EQ(run.dblYHValue, 0);
}

// Loss rates: DECL, overridden by table 09 of the unit-price file; a code in
// neither keeps an empty rate and its unrounded quantity.
TEST_F(Table02Test, TransportLosses) {
    StandardFile(0);
    Exec(
        QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue) VALUES (%1, 31, 100), (%1, 51, 100), (%1, 61, 100), "
                       "(%1, 62, 10.0004), (%1, 63, 10.00049)")
            .arg(fid));
    // Clears the codes first so that only the rates set here count. Code 61 then has a rate in
    // table 09 only, and code 63 has none at all.
    Exec("DELETE FROM DECL WHERE Code IN (31, 51, 61, 62, 63)");
    Exec("INSERT INTO DECL (Code, SHRate) VALUES (31, 2), (51, 2), (62, 1)");
    Exec(QStringLiteral("INSERT INTO GYBB09 (FID, Code, SHRate, ZXRate, ZXCount) VALUES (%1, 51, 1.5, 0.5, 1), (%1, "
                        "61, 1.5, 0.5, 3)")
             .arg(dj));
    compute::GY02_SHComput(*sys.db, fid, dj);
    // Table 09 gives SHRate + ZXRate x (ZXCount - 1): code 51 has 1.5 + 0.5 x 0 = 1.5, code 61 has
    // 1.5 + 0.5 x 2 = 2.5. Code 62 shows the rounding, 10.0004 + 1% = 10.100404 kept as 10.1. For
    // code 63 the loss is 0 while the rate stays Null, which IFNULL makes visible.
    EXPECT_EQ(
        Rows("SELECT RCJCode, IFNULL(SHRate, 'NULL'), IFNULL(SLValue_SH, 'NULL'), SLValue FROM GYBB02 ORDER BY "
             "RCJCode"),
        QStringList({"31|2|2|102", "51|1.5|1.5|101.5", "61|2.5|2.5|102.5", "62|1|0.1|10.1", "63|NULL|0|10.00049"}));
}

// Pages of 8 chapter columns: 8, 9, 16, 17 chapters give 1, 2, 2, 3 pages; the
// columns come in text order of the codes; empty cells stay empty.
TEST_F(Table02Test, PagesOfTableTwo) {
    for (const int chapters : {8, 9, 16, 17}) {
        SCOPED_TRACE(chapters);
        auto& p = Project(0);
        const auto d = p.UnitPriceFile();
        const auto f = p.CostFile(10, d, p.FeeRateFile());
        QStringList items{"1"};
        for (int i = 1; i <= chapters; ++i) items << QStringLiteral("1.%1").arg(i);
        p.Items(f, items);
        // Each chapter's quantity of code 1 is its own number, so every chapter column has a
        // value; code 101 below is the sparse counterpart.
        for (int i = 1; i <= chapters; ++i)
            Exec(QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.%2', 1, %2)")
                     .arg(f)
                     .arg(i));
        Exec(QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.2', 101, 7)").arg(f));
        auto file = p.Open(f);
        compute::GYBB02F_Set(*file, 8);
        // Integer division rounded up: 9 chapters give 16 / 8 = 2, 17 give 24 / 8 = 3.
        const int pages = (chapters + 7) / 8;
        EXPECT_EQ(Q().Count("GYBB02H", QStringLiteral("FID = %1").arg(f)), pages);
        // Two codes, each with a row on every page, even on pages where all its cells are empty.
        EXPECT_EQ(Q().Count("GYBB02F", QStringLiteral("FID = %1").arg(f)), 2 * pages);
        if (chapters >= 10) {
            EXPECT_EQ(Rows(QStringLiteral("SELECT hX1, hX2, hX3 FROM GYBB02H WHERE FID = %1 AND PageNo = 1").arg(f)),
                      QStringList({"n1.1|n1.10|n1.11"}));
        }
        // Code 101 only in chapter 1.2: the 2nd chapter below 10 chapters, else
        // after 1.1 and 1.10 to 1.1x; an empty cell everywhere else.
        const int k = chapters < 10 ? 2 : 2 + (chapters - 9);
        // With 16 chapters k = 2 + 7 = 9, so page 2, column 1; with 17, k = 10, so page 2, column
        // 2; with 8 or 9, page 1, column 2.
        const int page = (k - 1) / 8 + 1;
        const int column = (k - 1) % 8 + 1;
        EXPECT_EQ(Rows(QStringLiteral("SELECT PageNo, X%2 FROM GYBB02F WHERE FID = %1 AND RCJCode = 101 AND X%2 IS NOT "
                                      "NULL")
                           .arg(f)
                           .arg(column)),
                  QStringList({QStringLiteral("%1|7").arg(page)}));
        // X1 holds the 7 only when the column is 1, which is the case of 16 chapters; there one
        // page fewer has an empty X1.
        EXPECT_EQ(Q().Count("GYBB02F", QStringLiteral("FID = %1 AND RCJCode = 101 AND X1 IS NULL").arg(f)),
                  column == 1 ? pages - 1 : pages);
        project.reset();
    }
}

// Item 1 alone is level 1 and so no chapter. The title row is still written, with Null titles, but
// no body rows follow.
TEST_F(Table02Test, AFileWithoutChaptersGetsOneEmptyTitlePage) {
    auto& p = Project(0);
    const auto f = p.CostFile(10, p.UnitPriceFile(), p.FeeRateFile());
    p.Items(f, {"1"});
    auto file = p.Open(f);
    compute::GYBB02F_Set(*file, 8);
    EXPECT_EQ(Rows("SELECT PageNo, IFNULL(hX1, 'NULL') FROM GYBB02H"), QStringList({"1|NULL"}));
    EXPECT_EQ(Q().Count("GYBB02F"), 0);
}

// The refused name keeps its column: hX1 stays Null and 1.2 remains in hX2 instead of moving up,
// so the titles still stand over their own quantities.
TEST_F(Table02Test, AChapterNameTooLongForItsTitleIsReportedAndLeftEmpty) {
    auto& p = Project(0);
    const auto f = p.CostFile(10, p.UnitPriceFile(), p.FeeRateFile());
    p.Items(f, {"1", "1.1", "1.2"});
    const QString longName = QString(51, QChar(0x7AE0));
    Exec(QStringLiteral("UPDATE List SET Name = '%1' WHERE WBS = '1.1'").arg(longName));
    Exec(QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.1', 1, 1), (%1, '1.2', 1, "
                        "2)")
             .arg(f));
    auto file = p.Open(f);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("章名称太长:") + longName + QStringLiteral("\r\n"), vb::vbOK);
    compute::GYBB02F_Set(*file, 8);
    EXPECT_EQ(Rows("SELECT IFNULL(hX1, 'NULL'), hX2 FROM GYBB02H"), QStringList({"NULL|n1.2"}));
}

// The chapters' quantities: level by level from the deepest, a parent's
// quantity of a code replaced by its children's sum (its own kept for codes
// its children lack), level 1 left out. Each level adds up its own sums: 1.1
// gets 0.1 + (0.1 + 1.1), which is not (0.1 + 0.1) + 1.1 in binary.
TEST_F(Table02Test, TheRollUpSumsLevelByLevelAndReplacesAParentsOwnQuantity) {
    auto& p = Project(0);
    const auto f = p.CostFile(10, p.UnitPriceFile(), p.FeeRateFile());
    p.Items(f, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.2", "1.1.2.1", "1.1.2.2", "1.2", "1.3", "1.3.1"});
    // Own quantities that must vanish are large: 1000 on 1.1, 100 on 1.1.1 and 50 on item 1 would
    // stand out in the sums. Codes 7 and 9 exist only on a parent and must survive. 1.1.2 and 1.3
    // have no rows of their own and get theirs from their children.
    const struct {
        const char* wbs;
        int code;
        double value;
    } totals[] = {{"1", 1, 50},        {"1.1", 1, 1000},     {"1.1", 9, 9},       {"1.1.1", 1, 100},
                  {"1.1.1", 7, 8},     {"1.1.1.1", 1, 0.1},  {"1.1.2.1", 1, 0.1}, {"1.1.2.2", 1, 1.1},
                  {"1.1.2.2", 2, 5},   {"1.2", 1, 6},        {"1.3.1", 2, 0.5}};
    // 17 significant digits bring every double back exactly from the SQL text; the comparison of
    // binary sums below depends on it.
    for (const auto& t : totals)
        Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue) VALUES (%1, '%2', %3, %4)")
                 .arg(f)
                 .arg(QLatin1String(t.wbs))
                 .arg(t.code)
                 .arg(t.value, 0, 'g', 17));
    // A leftover of an earlier run, under a chapter the item list does not have; the roll-up must
    // remove it.
    Exec(QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.4', 1, 1)").arg(f));
    testsupport::ScriptedMsgBox boxes;
    compute::RCJList_02_Insert(*sys.db, f, FType::LX);
    EXPECT_EQ(Rows("SELECT WBS, RCJCode, SLValue FROM RCJList_02 ORDER BY WBS, RCJCode"),
              QStringList({"1.1|1|1.3", "1.1|2|5", "1.1|7|8", "1.1|9|9", "1.2|1|6", "1.3|2|0.5"}));
    // Compared inside the database without rounding, because both orders of adding print as 1.3
    // and the row check above cannot tell them apart.
    EXPECT_EQ(Rows("SELECT SLValue = 0.1 + (0.1 + 1.1), SLValue = 0.1 + 0.1 + 1.1 FROM RCJList_02 WHERE WBS = '1.1' "
                   "AND RCJCode = 1"),
              QStringList({"1|0"}));
    EXPECT_EQ(Q().Count("RCJList_02_Temp"), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// An item whose parent is not in the list: "No WBS=", and no chapter rows left
// from the previous run.
TEST_F(Table02Test, AMissingParentEndsTheRollUpWithoutStaleChapters) {
    auto file = StandardFile(0);
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    // Proves that the first analysis wrote chapter rows; otherwise the count of 0 at the end would
    // hold even if nothing were cleared.
    ASSERT_GT(Q().Count("RCJList_02"), 0);
    Exec(QStringLiteral("UPDATE List SET Parent = '1.9' WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
    boxes.Expect(QStringLiteral("No WBS=1.9"), vb::vbOK);
    // The analysis still returns true: the missing parent is reported in a box and leaves the
    // chapters empty, but does not make the whole analysis fail.
    ASSERT_TRUE(compute::RCJComput(*file, QString()));
    EXPECT_EQ(Q().Count("RCJList_02"), 0);
}

}  // namespace
}  // namespace computetest
