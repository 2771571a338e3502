// The file-level tables and totals: table 04-1, table 07, the saved bill
// amounts, the roll-up of the item tree with row 20, and parts 2 and 3 of
// proposal estimates.

#include "ComputFixture.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace computetest {
namespace {

using FileTotalsTest = ComputTest;

// Budget: two lines of class 1 (DE999 1000 and 500, ZJDE 1070 and 535) and a
// line of class 0 on item 1.1; item 1.2 is priced only by quantity times price.
// Feasibility: the same with FL0 10 on item 1.1 raises the direct fee items by
// 10 %; the indirect costs stay on ZJDE. A second run keeps no deleted line.
TEST_F(FileTotalsTest, Table041ByFeeItem) {
    const struct Case {
        std::int16_t pType;
        QStringList rows;
    } cases[] = {
        {0,
         {"1.1|0|1|1.1|n1.1|NULL|NULL|NULL|15|30|45|60|60|48.15|16.05|64.2|169.2",
          "1.1|1|NULL|x1|q1|1|1000|1070|10|20|30|40|40|32.1|10.7|42.8|112.8",
          "1.1|2|NULL|x2|q2|1|500|535|5|10|15|20|20|16.05|5.35|21.4|56.4",
          "1.1|3|NULL|x3|q3|0|200|200|0|0|0|0|0|0|0|0|0"}},
        {4,
         {"1.1|0|1|1.1|n1.1|NULL|NULL|NULL|16.5|33|49.5|66|66|48.15|16.05|64.2|179.7",
          "1.1|1|NULL|x1|q1|1|1000|1070|11|22|33|44|44|32.1|10.7|42.8|119.8",
          "1.1|2|NULL|x2|q2|1|500|535|5.5|11|16.5|22|22|16.05|5.35|21.4|59.9",
          "1.1|3|NULL|x3|q3|0|200|200|0|0|0|0|0|0|0|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pType);
        auto& p = Project(c.pType);
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(10, dj, fl);
        p.Items(fid, {"1", "1.1", "1.2"});
        auto& b = p.build();
        const std::int32_t line1 = b.QuotaLine(fid, "1.1", 1);
        b.QuotaLine(fid, "1.1", 2);
        b.QuotaLine(fid, "1.1", 3);
        const std::int32_t gone = b.QuotaLine(fid, "1.1", 4);
        b.QuantityPrice(fid, "1.2", 1, 1, 10);
        Exec(
            QStringLiteral("UPDATE SubList SET FLNo = IIF(DECount = 3, 0, 1), CodeText = 'x' || DECount, SubItemName = "
                           "'q' || DECount, DE999 = CASE DECount WHEN 1 THEN 1000 WHEN 2 THEN 500 ELSE 200 END, ZJDE "
                           "= CASE DECount WHEN 1 THEN 1070 WHEN 2 THEN 535 ELSE 200 END WHERE FID = %1")
                .arg(fid));
        Exec(QStringLiteral("UPDATE List_FL SET Value11 = 1, Value12 = 2, ZJFL = 3, Value21 = 4, XCFL = 4, Value31 = "
                            "3, Value32 = 1, JJFL = 4 WHERE FID = %1 AND Code = 1")
                 .arg(fl));
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL0) VALUES (%1, '1.1', 10)").arg(fid));
        clsDB_Tarvo& db = *sys.db;
        compute::GY03_Insert_DE(db, fid);
        compute::GY03_Insert_SLDJ(db, fid, false);
        compute::GYBB04_1_Insert(db, c.pType, fid, fl);
        Exec(QStringLiteral("DELETE FROM SubList WHERE DEID = %1").arg(gone));
        compute::GYBB04_1_Insert(db, c.pType, fid, fl);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, FXCount, CodeText, Name, Code, DE999, ZJDE, "
                                      "ROUND(Value11, 6), ROUND(Value12, 6), ROUND(ZJValue, 6), ROUND(Value21, 6), "
                                      "ROUND(XCValue, 6), ROUND(Value31, 6), ROUND(Value32, 6), ROUND(JJValue, 6), "
                                      "ROUND(HJValue, 6) FROM GYBB04_1 WHERE FID = %1 ORDER BY WBS, DECount")
                           .arg(fid)),
                  c.rows);
        EXPECT_GT(line1, 0);
        project.reset();
    }
}

// Table 07: the file's prices of the resources of table 02 by code Mod 1000
// (a resource without a price gets none), numbered from 1; then the item
// prices that differ, numbered on, with the item's name. An equal price, an
// empty price and a code the file does not price give no row. A second run
// rebuilds the same rows.
TEST_F(FileTotalsTest, Table07PricesAndDeviations) {
    auto& p = Project(0);
    dj = p.UnitPriceFile();
    fl = p.FeeRateFile();
    fid = p.CostFile(10, dj, fl);
    p.Items(fid, {"1", "1.1", "1.2"});
    p.Dictionary({{1, 50}, {2, 1}, {5, 6}, {101, 100}, {1101, 110}, {405, 400}});
    p.Prices(dj, {{1, 60}, {5, 7}, {101, 120}, {1101, 130}, {405, 500}, {7, 1}});
    for (int code : {405, 1101, 2, 101, 5, 1})
        Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode) VALUES (%1, %2)").arg(fid).arg(code));
    Exec(QStringLiteral("INSERT INTO RCJList_08 (FID, WBS, RCJCode, DJValue) VALUES (%1, '1.1', 101, 125), (%1, "
                        "'1.2', 101, 120), (%1, '1.2', 1, NULL), (%1, '1.1', 2, 9), (%1, '1.2', 5, 8)")
             .arg(fid));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        compute::GY07_Insert(*sys.db, fid, dj);
        EXPECT_EQ(Rows(QStringLiteral("SELECT RowNo, Code, Value, IFNULL(Note, '-'), IFNULL(WBS, '-'), "
                                      "IFNULL(DJValue, '-') FROM GYBB07 WHERE FID = %1 ORDER BY RowNo")
                           .arg(fid)),
                  QStringList({"1|1|60|-|-|-", "2|5|7|-|-|-", "3|101|120|-|-|-", "4|1101|130|-|-|-", "5|405|500|-|-|-",
                               "6|5|8|n1.2|-|-", "7|101|125|n1.1|-|-"}));
    }
    // The loader joins name and unit from the dictionary, by RowNo.
    const auto rs = reporttables::GY07_Load(*sys.db, fid);
    EXPECT_EQ(testsupport::Column(*rs, "Name"), QStringList({"r1", "r5", "r101", "r1101", "r405", "r5", "r101"}));
}

// The roll-up climbs the whole tree in one call; Shared children do not count
// and a parent whose children are all Shared keeps its amount; a top-level
// item without children keeps its own. Row 20 sums the top-level items 4 to 19.
TEST_F(FileTotalsTest, RollUpAndRow20) {
    auto& p = Project(0);
    fid = p.CostFile(10, 0, 0);
    p.Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.2", "2", "3", "3.1", "4", "4.1", "5", "20", "21"});
    const struct {
        const char* wbs;
        double je;
        bool shared;
    } amounts[] = {{"1", 1, false}, {"1.1", 999, false}, {"1.1.1", 10, false}, {"1.1.2", 20, true}, {"1.2", 5, false},
                   {"2", 7, false}, {"3", 8, false},     {"3.1", 50, true},    {"4", 100, false},   {"4.1", 3, false},
                   {"5", 6, false}, {"20", 0, false},    {"21", 2, false}};
    for (const auto& a : amounts)
        Exec(QStringLiteral("UPDATE List SET JEValue = %1, Shared = %2 WHERE FID = %3 AND WBS = '%4'")
                 .arg(a.je)
                 .arg(a.shared ? 1 : 0)
                 .arg(fid)
                 .arg(QLatin1String(a.wbs)));
    compute::List_Sum(*sys.db, fid);
    compute::List_WBS20(*sys.db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              QStringList({"1|15", "1.1|10", "1.1.1|10", "1.1.2|20", "1.2|5", "2|7", "3|8", "3.1|50", "4|3", "4.1|3",
                           "5|6", "20|9", "21|2"}));
    // Without top-level items 4 to 19, row 20 is left alone.
    const std::int32_t other = p.CostFile(10, 0, 0, QStringLiteral("路线2"));
    p.Items(other, {"1", "20"});
    Exec(QStringLiteral("UPDATE List SET JEValue = 42 WHERE FID = %1").arg(other));
    compute::List_WBS20(*sys.db, other);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort").arg(other)),
              QStringList({"1|42", "20|42"}));
    // The saved amounts of a bid section.
    Exec(QStringLiteral("UPDATE List SET JADJ = 2.5 WHERE FID = %1 AND WBS = '1.1'").arg(fid));
    compute::List_Save(*sys.db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DJ_Save, JE_Save FROM List WHERE FID = %1 AND WBS IN ('1', '1.1') ORDER "
                                  "BY WBS")
                       .arg(fid)),
              QStringList({"1|0|15", "1.1|2.5|10"}));
}

// Null amounts add nothing and a parent whose children are all Null gets
// Null; a child naming its parent in other letter case adds to it; the parent
// takes the sum of its children, not its own amount plus theirs; another
// file's items are left alone.
TEST_F(FileTotalsTest, RollUpNullsAndLetterCase) {
    auto& p = Project(0);
    fid = p.CostFile(10, 0, 0);
    const std::int32_t other = p.CostFile(10, 0, 0, QStringLiteral("路线2"));
    for (const std::int32_t f : {fid, other}) {
        p.Items(f, {"1", "1.1", "1.2", "2", "2.1", "3", "3.1", "3.2"});
        Exec(QStringLiteral("UPDATE List SET JEValue = 4 WHERE FID = %1").arg(f));
        Exec(QStringLiteral("UPDATE List SET WBS = 'A' WHERE FID = %1 AND WBS = '3'").arg(f));
        Exec(QStringLiteral("UPDATE List SET Parent = 'A' WHERE FID = %1 AND Parent = '3'").arg(f));
    }
    Exec(QStringLiteral("UPDATE List SET JEValue = NULL WHERE FID = %1 AND WBS IN ('1.2', '2.1')").arg(fid));
    Exec(QStringLiteral("UPDATE List SET JEValue = 2.5, Parent = 'a' WHERE FID = %1 AND WBS = '3.2'").arg(fid));
    compute::List_Sum(*sys.db, fid);
    const QString rows = QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort");
    EXPECT_EQ(Rows(rows.arg(fid)),
              QStringList({"1|4", "1.1|4", "1.2|NULL", "2|NULL", "2.1|NULL", "A|6.5", "3.1|4", "3.2|2.5"}));
    EXPECT_EQ(Rows(rows.arg(other)), QStringList({"1|4", "1.1|4", "1.2|4", "2|4", "2.1|4", "A|4", "3.1|4", "3.2|4"}));
}

// Proposal estimates: land fees on SL3, rate fees on the item's table-03
// amount, summed into items 2, 3.1 (with the land area), 3.2, 3.4 .. 3.6. Item 2
// is left alone when item 2.1 exists, items priced by the user are left alone,
// item 3.3 never changes; a file without TZFL rows writes 0.
TEST_F(FileTotalsTest, ProposalParts2And3) {
    const struct Case {
        const char* name;
        QStringList extraItems;
        const char* tzfl;  // FL2, FL3, DJ3, FL4, DJ4, SL3, FL5, FL6, FL7, FL8 of item 1.1; null: no row
        QStringList expected;
    } cases[] = {
        {"example",
         {},
         "1, 60, 20000, 10, 5000, 10, 2, 3, 4, 5",
         {"2|10000|0", "3.1|12500000|700", "3.2|20000|0", "3.3|77|0", "3.4|30000|0", "3.5|40000|0", "3.6|77|0"}},
        {"area",
         {"2.1"},
         "0, 12.34567, 1, 0, 0, 1, 0, 0, 0, 0",
         {"2|77|0", "2.1|77|0", "3.1|12.34567|12.346", "3.2|0|0", "3.3|77|0", "3.4|0|0", "3.5|0|0", "3.6|77|0"}},
        {"no rows", {}, nullptr, {"2|0|0", "3.1|0|0", "3.2|0|0", "3.3|77|0", "3.4|0|0", "3.5|0|0", "3.6|77|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = Project(6);
        fid = p.CostFile(10, 0, 0);
        QStringList items{"1", "1.1", "2"};
        items << c.extraItems << QStringList{"3", "3.1", "3.2", "3.3", "3.4", "3.5", "3.6"};
        p.Items(fid, items);
        Exec(QStringLiteral("UPDATE List SET JEValue = 77 WHERE FID = %1").arg(fid));
        // Item 3.6 is a formula item.
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '3.6'").arg(fid));
        Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, JAValue) VALUES (%1, '1.1', 1000000)").arg(fid));
        if (c.tzfl)
            Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL2, FL3, DJ3, FL4, DJ4, SL3, FL5, FL6, FL7, FL8) VALUES "
                                "(%1, '1.1', %2)")
                     .arg(fid)
                     .arg(QLatin1String(c.tzfl)));
        compute::No23_JY(*sys.db, fid);
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6), SLValue1 FROM List WHERE FID = %1 AND WBS IN ('2', "
                                "'2.1', '3.1', '3.2', '3.3', '3.4', '3.5', '3.6') ORDER BY lngSort")
                     .arg(fid)),
            c.expected);
        project.reset();
    }
}

// Land fees use SL3 on every row; the rate fees only rows whose item has its
// table-03 row (the others keep theirs).
TEST_F(FileTotalsTest, ProposalFeesPerRow) {
    auto& p = Project(6);
    fid = p.CostFile(10, 0, 0);
    p.Items(fid, {"1", "1.1", "1.2"});
    Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, JAValue) VALUES (%1, '1.1', 1000000)").arg(fid));
    Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, FL2, FL3, DJ3, SL3, FL5, FY2, FY5) VALUES (%1, '1.1', 1, 60, "
                        "20000, 10, 2, 9, 9), (%1, '1.2', 1, 1, 100, 3, 2, 9, 9)")
             .arg(fid));
    compute::No23_JY(*sys.db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, FY2, FY3, FY4, FY5 FROM TZFL WHERE FID = %1 ORDER BY WBS").arg(fid)),
              QStringList({"1.1|10000|12000000|0|20000", "1.2|9|300|0|9"}));
}

// The fee items take the file's equipment fee, profit and tax: the first item
// of each name in the item list's order, the tax also as "综合利税费"; a missing
// "计划利润" leaves the other two set; without a total row nothing changes.
TEST_F(FileTotalsTest, FeeItemsTakeTheFileTotals) {
    for (const bool withTotal : {true, false}) {
        SCOPED_TRACE(withTotal);
        auto& p = Project(0);
        fid = p.CostFile(10, 0, 0);
        p.Items(fid, {"1", "9", "11", "12"});
        Exec(QStringLiteral("UPDATE List SET JEValue = 5, Name = CASE WBS WHEN '11' THEN '综合利税费' WHEN '1' THEN "
                            "'n1' ELSE '施工技术装备费' END WHERE FID = %1")
                 .arg(fid));
        if (withTotal)
            Exec(QStringLiteral("INSERT INTO GYBB03_Sum (FID, ZBValue, LRValue, SJValue) VALUES (%1, 11, 42, 45)")
                     .arg(fid));
        auto file = p.Open(fid);
        compute::List_SetGY03Sum(*file);
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
            withTotal ? QStringList({"1|5", "9|11", "11|45", "12|5"}) : QStringList({"1|5", "9|5", "11|5", "12|5"}));
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace computetest
