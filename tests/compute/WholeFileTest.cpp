// The whole-file computation end to end: table 03 with its total row, the fee
// items, tables 04-1 and 07, the closing totals of route and bridge files or the
// bill members of bid sections, a second run, the short run and the error path.

#include <sqlite3.h>

#include "ComputFixture.h"
#include "compute/clsFile_XX_Comput.h"
#include "database/basPublic_Lookups.h"
#include "platform/dao/Connection.h"

namespace computetest {
namespace {

class WholeFileTest : public ComputTest {
protected:
    // The standard file with the total rows of the item list: 2, 3, 4, the fee
    // items 9 "施工技术装备费", 10 "计划利润", 11 "税金", and 20, 21, 22; a
    // route length of 2.5. A design estimate gets estimate quotas (DEType 3):
    // a budget quota there would be converted by the design-estimate factors.
    std::shared_ptr<clsFile_XX> File(std::int16_t kind, std::int16_t fType = 10, const QStringList& more = {}) {
        return StandardFile(kind, fType, [&](testsupport::ComputProject& p) {
            if (kind == 2) Exec("UPDATE SubList SET DEType = 3");
            p.Items(fid, QStringList({"2", "3", "4", "9", "10", "11", "20", "21", "22"}) + more);
            Exec(QStringLiteral("UPDATE List SET Name = CASE WBS WHEN '9' THEN '施工技术装备费' WHEN '10' THEN "
                                "'计划利润' WHEN '11' THEN '税金' ELSE Name END, lngSort = lngSort + 4 WHERE FID = %1 "
                                "AND Class = 1 AND WBS <> '1'")
                     .arg(fid));
            p.Set(fid, fType == 11 || fType == 13 ? QStringLiteral("桥长米") : QStringLiteral("路线公里长"), 2.5);
        });
    }
    QStringList Table03() {
        return Rows(QStringLiteral("SELECT FXCount, WBS, DECount, CodeText, ROUND(RCJ999, 6), ZJDE, ROUND(ZJRCJ, 6), "
                                   "ZBValue, LRValue, SJValue, ROUND(JAValue, 6), ROUND(JADJ, 6) FROM GYBB03 WHERE FID "
                                   "= %1 ORDER BY FXCount, DECount")
                        .arg(fid));
    }
    QStringList Total() {
        return Rows(QStringLiteral("SELECT ROUND(JAValue, 6), ZBValue, LRValue, SJValue, Unit, Value, ROUND(JADJ, 6) "
                                   "FROM GYBB03_Sum WHERE FID = %1")
                        .arg(fid));
    }
    QStringList ListRows() {
        return Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6), ROUND(JADJ, 6), BLValue FROM List WHERE FID = %1 "
                                   "ORDER BY Parent, intMe")
                        .arg(fid));
    }
    // A row of an earlier run in each of tables 05, 06, 08H and 08F, under the
    // item code "old", which no run writes.
    void EarlierRows() {
        Exec(QStringLiteral("INSERT INTO GYBB05 (FID, WBS, lngSort) VALUES (%1, 'old', 99)").arg(fid));
        Exec(QStringLiteral("INSERT INTO GYBB06 (FID, WBS, lngSort) VALUES (%1, 'old', 99)").arg(fid));
        Exec(QStringLiteral("INSERT INTO GYBB08H (FID, WBS, PageNo, Unit1) VALUES (%1, 'old', 1, 'u')").arg(fid));
        Exec(QStringLiteral("INSERT INTO GYBB08F (FID, WBS, PageNo, RCJCode, SLValue1) VALUES (%1, 'old', 1, 1, 2)")
                 .arg(fid));
    }
    // How many of the earlier rows are left in a table.
    int Earlier(const char* table) { return Q().Count(table, QStringLiteral("FID = %1 AND WBS = 'old'").arg(fid)); }
    // Table 06 of the standard file as tables 05 and 06 are rebuilt: the items
    // after part 1 but for "2", "4", "20", "22" with their amounts; table 05
    // empty (no item under "2").
    void ExpectTables05And06() {
        EXPECT_EQ(Earlier("GYBB05") + Earlier("GYBB06"), 0);
        EXPECT_EQ(Q().Count("GYBB05", QStringLiteral("FID = %1").arg(fid)), 0);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ItemCount, JEValue FROM GYBB06 WHERE FID = %1 ORDER BY lngSort, "
                                      "ItemCount")
                           .arg(fid)),
                  QStringList({"3|0|0", "9|0|11", "10|0|42", "11|0|45", "21|0|0"}));
    }
    // Every table the run builds, for comparing two runs.
    QStringList Everything() {
        QStringList all;
        for (const char* sql :
             {"SELECT * FROM GYBB03 WHERE FID = %1 ORDER BY WBS, DECount", "SELECT * FROM GYBB03_Sum WHERE FID = %1",
              "SELECT * FROM GYBB04_1 WHERE FID = %1 ORDER BY WBS, DECount",
              "SELECT * FROM GYBB07 WHERE FID = %1 ORDER BY RowNo",
              "SELECT WBS, JEValue, JADJ, BLValue, ZBValue1, DJ_Save, JE_Save, XNo FROM List WHERE FID = %1 ORDER BY "
              "WBS",
              "SELECT * FROM BD01 WHERE FID = %1 ORDER BY XNo",
              "SELECT * FROM BD04_4H WHERE FID = %1 ORDER BY WBS, DECount",
              "SELECT * FROM BD04_4 WHERE FID = %1 ORDER BY WBS, RCJCode",
              "SELECT * FROM BD04_3H WHERE FID = %1 ORDER BY WBS, PageNo",
              "SELECT * FROM BD04_3F WHERE FID = %1 ORDER BY WBS, PageNo, RCJCode",
              "SELECT * FROM GYBB05 WHERE FID = %1 ORDER BY lngSort, ItemCount, Note",
              "SELECT * FROM GYBB06 WHERE FID = %1 ORDER BY lngSort, ItemCount, Note",
              "SELECT * FROM GYBB08H WHERE FID = %1 ORDER BY WBS, PageNo",
              "SELECT * FROM GYBB08F WHERE FID = %1 ORDER BY WBS, PageNo, RCJCode",
              "SELECT WBS, RCJCode, Position FROM RCJList_08 WHERE FID = %1 ORDER BY WBS, RCJCode"})
            all << Rows(QString::fromLatin1(sql).arg(fid)) << QStringLiteral("--");
        return all;
    }
};

// Line A (item 1.1.1): direct cost 185.28 + 600 + 125 = 910.28 at base price
// 755; line B (item 1.2): 240 + 120 = 360 at base 300. Every fee class has rate
// 0, so ZJDE is the base amount and ZJRCJ the direct cost. Equipment 1 %, profit
// 4 % of ZJDE, tax 3.41 % of ZJRCJ + profit, each to whole units: A 8, 30, 32
// (A's amount 980.28), B 3, 12, 13 (B's amount 388). The items' quantities are
// 0, so their unit prices are their amounts to two decimals.
// Budgets and design estimates with their own quotas compute alike; a bridge
// file takes the bridge length for its total row.
TEST_F(WholeFileTest, RouteAndBridgeFilesOfBudgetsAndDesignEstimates) {
    const struct Case {
        std::int16_t kind, fType;
        const char* total;
    } cases[] = {{0, 10, "1368.28|11|42|45|公路公里|2.5|547.312"},
                 {2, 10, "1368.28|11|42|45|公路公里|2.5|547.312"},
                 {2, 11, "1368.28|11|42|45|桥长米|2.5|547.312"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.kind).arg(c.fType).toStdString());
        statuses.clear();
        auto file = File(c.kind, c.fType);
        // With the A3 layout, so that the second run also compares the sheets.
        basMain::PaperSize = 1;
        EarlierRows();
        // The list has read row 22 before the run.
        file->rsList->FindFirst(QStringLiteral("WBS = '22'"));
        ASSERT_FALSE(file->rsList->NoMatch());
        EXPECT_EQ(file->rsList->Fields(QStringLiteral("JEValue")).Value().ToDouble(), 0);
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        EXPECT_EQ(
            Table03(),
            QStringList({"1|1.1.1|0|1.1.1|910.28|755|910.28|8|30|32|980.28|980.28",
                         "1|1.1.1|1|" + basPublic::DE_Text(1, "1001001") + "|910.28|755|910.28|8|30|32|980.28|392.112",
                         "2|1.2|0|1.2|360|300|360|3|12|13|388|388",
                         "2|1.2|1|" + basPublic::DE_Text(1, "1001001") + "|360|300|360|3|12|13|388|388"}));
        EXPECT_EQ(Total(), QStringList({QString::fromUtf8(c.total)}));
        // The amounts in the item list: ZJRCJ + JJValue to whole units, rolled up;
        // the fee items take the file's totals; row 4 = parts 1 to 3, row 20 = rows
        // 4 to 19, row 22 = 20 - 21; the shares of the total 1368 by Class 1 and 2.
        EXPECT_EQ(ListRows(), QStringList({"1|1270|0|92.84", "2|0|0|0", "3|0|0|0", "4|1270|0|92.84", "9|11|0|0.8",
                                           "10|42|0|3.07", "11|45|0|3.29", "20|1368|0|100", "21|0|0|0", "22|1368|0|100",
                                           "1.1|910|0|66.52", "1.2|360|388|26.32", "1.1.1|910|980.28|0"}));
        // The open item list shows the total rows' and fee items' new amounts too.
        for (const auto& [wbs, je] : {std::pair{"4", 1270.0}, std::pair{"22", 1368.0}, std::pair{"9", 11.0},
                                      std::pair{"11", 45.0}}) {
            file->rsList->FindFirst(QStringLiteral("WBS = '%1'").arg(QLatin1String(wbs)));
            ASSERT_FALSE(file->rsList->NoMatch()) << wbs;
            EXPECT_DOUBLE_EQ(file->rsList->Fields(QStringLiteral("JEValue")).Value().ToDouble(), je) << wbs;
        }
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT WBS, DECount, FXCount, CodeText, HJValue FROM GYBB04_1 WHERE FID = %1 ORDER "
                                "BY WBS, DECount")
                     .arg(fid)),
            QStringList({"1.1.1|0|1|1.1.1|0", QStringLiteral("1.1.1|1|NULL|NULL|0"), "1.2|0|2|1.2|0",
                         QStringLiteral("1.2|1|NULL|NULL|0")}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT RowNo, Code, Value FROM GYBB07 WHERE FID = %1 ORDER BY RowNo").arg(fid)),
                  QStringList({"1|1|60", "2|3|70", "3|101|120", "4|263|8", "5|405|500", "6|999|1"}));
        // The item sheets of a route or bridge file after its totals, so that
        // they show the formula lines with their final amounts.
        EXPECT_EQ(statuses.mid(statuses.indexOf("非定额计算的分项")),
                  QStringList({"非定额计算的分项", "直接输入金额项处理", "分项汇总", "建安汇总", "生成GYBB04_1",
                               "追加分项数据", "GYBB07", "总金额及指标", "设备、工具、器具购置费计算表",
                               "工程建设其他费用及回收金额计算表", "分项：1.1.1", "分项：1.2", "保存计算结果"}));
        ExpectTables05And06();
        EXPECT_EQ(Earlier("GYBB08H") + Earlier("GYBB08F"), 0);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, PageNo, Unit5 FROM GYBB08H WHERE FID = %1 ORDER BY WBS").arg(fid)),
                  QStringList({"1.1.1|1|合  计", "1.2|1|合  计"}));
        EXPECT_EQ(vb::HourglassDepth(), 0);
        // A second run gives the same tables.
        if (c.fType == 12) {
            EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND WBS IN ('2', '3', '9', '21', '22')").arg(fid)), 0);
            EXPECT_EQ(Q().Count("BD01", QStringLiteral("FID = %1").arg(fid)),
                      Q().Count("List", QStringLiteral("FID = %1 AND Parent IN ('0', '1')").arg(fid)));
            EXPECT_EQ(Rows(QStringLiteral("SELECT XNo, JEValue FROM BD01 WHERE FID = %1 AND Name = 'n1.1'").arg(fid)),
                      QStringList({"1|0"}));
            // The analysed item 1.1.1: its two rows of table 03 with the
            // item's amount and unit price, its resources, one build-up page.
            EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, ROUND(JAValue, 6), ROUND(JADJ, 6) FROM BD04_4H WHERE "
                                          "FID = %1 ORDER BY DECount")
                               .arg(fid)),
                      QStringList({"1.1.1|0|0|980.28", "1.1.1|1|980.28|392.112"}));
            EXPECT_EQ(Q().Count("BD04_4", QStringLiteral("FID = %1 AND WBS = '1.1.1'").arg(fid)),
                      Q().Count("RCJList_08", QStringLiteral("FID = %1 AND WBS = '1.1.1'").arg(fid)));
            EXPECT_GT(Q().Count("BD04_4", QStringLiteral("FID = %1").arg(fid)), 0);
            EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, PageNo, ItemName1 IS NOT NULL, ItemName2 IS NULL FROM BD04_3H "
                                          "WHERE FID = %1")
                               .arg(fid)),
                      QStringList({"1.1.1|1|1|1"}));
        }
        if (c.fType != 12) {
            EXPECT_EQ(Q().Count("BD04_4H", QStringLiteral("FID = %1").arg(fid)), 0);
        }
        const QStringList first = Everything();
        compute::Comput(*file);
        EXPECT_EQ(Everything(), first);
        file.reset();
        project.reset();
    }
}

// Bid sections show the bill numbers, write the building and installation cost
// into the item list, save the amounts and close with the bill members; no fee
// items. The total row's length by file kind. A paper size adds the item
// estimate sheets before the closing members.
TEST_F(WholeFileTest, FileKindsAndClosingMembers) {
    const struct Case {
        std::int16_t fType;
        int paperSize;
        QString unit;
        QStringList list;  // WBS, JEValue, JADJ, DJ_Save, JE_Save of 1.1.1, 1.2 and 9
    } cases[] = {
        {10, 0, "公路公里", {"1.1.1|910|980.28|0|0", "1.2|360|388|0|0", "9|11|0|0|0"}},
        {11, 2, "桥长米", {"1.1.1|910|980.28|0|0", "1.2|360|388|0|0", "9|11|0|0|0"}},
        // The bill totals: the rows of the bill without quantity nor typed-in
        // amount get 0 after the saved copy; the older layout is converted
        // (day work "2" to "15", the template's top-level rows, so no "9").
        {12, 1, "公路公里", {"1.1.1|0|980.28|980.28|980.28", "1.2|0|388|388|388"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fType);
        basMain::PaperSize = static_cast<std::int16_t>(c.paperSize);
        auto file = File(0, c.fType);
        Exec(QStringLiteral("UPDATE List SET isAnalyse = 1 WHERE FID = %1 AND WBS = '1.1.1'").arg(fid));
        EarlierRows();
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        // With a page layout the sheets are rebuilt: each item's one quota line
        // in column 1 and its total in column N (4 on A4, 5 on A3) of page 1,
        // a line row for every resource line; without one the earlier sheets
        // stay untouched.
        if (c.paperSize == 0) {
            EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, PageNo, Unit1 FROM GYBB08H WHERE FID = %1").arg(fid)),
                      QStringList({"old|1|u"}));
            EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, RCJCode, SLValue1 FROM GYBB08F WHERE FID = %1").arg(fid)),
                      QStringList({"old|1|2"}));
        } else {
            EXPECT_EQ(Earlier("GYBB08H") + Earlier("GYBB08F"), 0);
            EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, PageNo, DE999_1, Unit%2, ROUND(JAValue%2, 6) FROM GYBB08H WHERE "
                                          "FID = %1 ORDER BY WBS")
                               .arg(fid)
                               .arg(6 - c.paperSize)),
                      QStringList({"1.1.1|1|755|合  计|980.28", "1.2|1|300|合  计|388"}));
            EXPECT_GT(Q().Count("GYBB08F", QStringLiteral("FID = %1").arg(fid)), 0);
            EXPECT_EQ(Q().Count("GYBB08F", QStringLiteral("FID = %1").arg(fid)),
                      Q().Count("RCJList_08", QStringLiteral("FID = %1").arg(fid)));
        }
        // Tables 05 and 06 close route and bridge files; bid sections keep none.
        if (c.fType == 12) {
            EXPECT_EQ(Earlier("GYBB05") + Earlier("GYBB06"), 2);
        } else {
            ExpectTables05And06();
        }
        EXPECT_EQ(Rows(QStringLiteral("SELECT Unit, Value FROM GYBB03_Sum WHERE FID = %1").arg(fid)),
                  QStringList({c.unit + "|2.5"}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6), ROUND(JADJ, 6), ROUND(DJ_Save, 6), "
                                      "ROUND(JE_Save, 6) FROM List WHERE FID = %1 AND WBS IN ('1.1.1', '1.2', '9') "
                                      "ORDER BY WBS")
                           .arg(fid)),
                  c.list);
        EXPECT_EQ(Q().Texts(QStringLiteral("SELECT CodeText FROM GYBB03 WHERE FID = %1 AND DECount = 0 ORDER BY "
                                           "FXCount")
                                .arg(fid)),
                  c.fType == 12 ? QStringList({"1", "2"}) : QStringList({"1.1.1", "1.2"}));
        // The same lines, the same amounts in every kind of file.
        const QString de = basPublic::DE_Text(1, "1001001");
        const QString a = c.fType == 12 ? "1" : "1.1.1", b = c.fType == 12 ? "2" : "1.2";
        EXPECT_EQ(Table03(), QStringList({"1|1.1.1|0|" + a + "|910.28|755|910.28|8|30|32|980.28|980.28",
                                          "1|1.1.1|1|" + de + "|910.28|755|910.28|8|30|32|980.28|392.112",
                                          "2|1.2|0|" + b + "|360|300|360|3|12|13|388|388",
                                          "2|1.2|1|" + de + "|360|300|360|3|12|13|388|388"}));
        const QStringList first = Everything();
        compute::Comput(*file);
        EXPECT_EQ(Everything(), first);
        file.reset();
        project.reset();
    }
}

// The short run: with the file's Report row and intSkip 1 only the
// quantity-times-price lines and the totals run again; table 03 and the other
// tables stay. Without the Report row the run is full. An item's own run is
// never short.
TEST_F(WholeFileTest, TheShortRun) {
    for (const std::int16_t fType : {10, 12}) {
        SCOPED_TRACE(fType);
        auto file = File(0, fType);
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        Exec(QStringLiteral("UPDATE GYBB03 SET Name = 'kept' WHERE FID = %1").arg(fid));
        Exec(QStringLiteral("UPDATE SubList SET RGValue = 0 WHERE FID = %1").arg(fid));
        basMain::intSkip = 1;
        // A bid section's short run starts the apportioning from the saved
        // copy and does not save again: 1.2 takes its saved unit price 7.
        Exec(QStringLiteral("UPDATE List SET DJ_Save = 7 WHERE FID = %1 AND WBS = '1.2'").arg(fid));
        {
            EarlierRows();
            statuses.clear();
            compute::Comput(*file);
            // The route file's closing steps rebuild tables 05 and 06; a bid
            // section's short run has none.
            EXPECT_EQ(Earlier("GYBB05") + Earlier("GYBB06"), fType == 10 ? 0 : 2);
            EXPECT_EQ(Q().Count("GYBB06", QStringLiteral("FID = %1 AND WBS <> 'old'").arg(fid)), fType == 10 ? 5 : 0);
            EXPECT_FALSE(statuses.contains("非定额计算的分项"));
            EXPECT_EQ(statuses.contains("总金额及指标"), fType == 10);
            EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1 AND Name = 'kept'").arg(fid)), 4);
            EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RGValue = 0").arg(fid)), 2);
            if (fType == 12) {
                EXPECT_EQ(
                    Rows(QStringLiteral("SELECT JADJ, DJ_Save FROM List WHERE FID = %1 AND WBS = '1.2'").arg(fid)),
                    QStringList({"7|7"}));
            }
        }
        // An item's own run computes its lines in full.
        file->SetWBS(QStringLiteral("1.2"));
        compute::Comput_FX(*file);
        EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RGValue = 0").arg(fid)), 1);
        // Without the Report row the run is full again.
        Exec(QStringLiteral("DELETE FROM Report WHERE FID = %1").arg(fid));
        compute::Comput(*file);
        EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1 AND Name = 'kept'").arg(fid)), 0);
        EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RGValue = 0").arg(fid)), 0);
        basMain::intSkip = 0;
        file.reset();
        project.reset();
    }
}

// An error after the sub-items shows its number and description and leaves
// the database as it was before the run; the cursor comes back.
TEST_F(WholeFileTest, AnErrorUndoesTheRun) {
    auto file = File(0);
    Exec(QStringLiteral("UPDATE List SET strMe = 'x' WHERE FID = %1").arg(fid));
    Exec("DROP TABLE GYBB07");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
    compute::Comput(*file);
    EXPECT_FALSE(boxes.Last().text.at(0).isDigit());
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误")));
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("GYBB07")));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(vb::HourglassDepth(), 0);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Q().Count("Report", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND strMe <> 'x'").arg(fid)), 0);
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RCJ999 <> 0").arg(fid)), 0);
}

// A run keeps more of the file's pages in memory while it computes; after a
// run, and after one an error undid, the connection has the size it had.
TEST_F(WholeFileTest, TheConnectionKeepsItsPageCacheSizeAfterARun) {
    auto cacheSize = [&] {
        dao::Stmt size = sys.db->Database()->connection()->Prepare(QStringLiteral("PRAGMA cache_size"));
        return size.Step() ? sqlite3_column_int64(size.get(), 0) : std::int64_t{0};
    };
    const std::int64_t before = cacheSize();
    ASSERT_NE(before, 0);
    auto file = File(0);
    compute::Comput(*file);
    EXPECT_GT(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(cacheSize(), before);
    Exec("DROP TABLE GYBB07");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
    compute::Comput(*file);
    EXPECT_EQ(cacheSize(), before);
}

// A budget whose row 21 equals row 20 has the total 0: row 22 gets 0, no share
// is written, and tables 05 and 06 are still rebuilt.
TEST_F(WholeFileTest, ABudgetTotalOfZero) {
    auto file = File(0);
    Exec(QStringLiteral("UPDATE List SET JE_In = 1368 WHERE FID = %1 AND WBS = '21'").arg(fid));
    EarlierRows();
    testsupport::ScriptedMsgBox boxes;
    compute::Comput(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 AND WBS IN ('20', '21', '22') ORDER BY "
                                  "intMe")
                       .arg(fid)),
              QStringList({"20|1368", "21|1368", "22|0"}));
    EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND BLValue <> 0").arg(fid)), 0);
    EXPECT_EQ(Earlier("GYBB05") + Earlier("GYBB06"), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM GYBB06 WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              QStringList({"3|0", "9|11", "10|42", "11|45", "21|1368"}));
}

// A fee item's name on two rows: the item list's first row of the name (item
// 11, under the top level) takes the amount, the other keeps its own.
TEST_F(WholeFileTest, AFeeItemNameOnTwoRows) {
    auto file = File(0);
    Exec(QStringLiteral("UPDATE List SET Name = '税金' WHERE FID = %1 AND WBS = '1.2'").arg(fid));
    testsupport::ScriptedMsgBox boxes;
    compute::Comput(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6) FROM List WHERE FID = %1 AND WBS IN ('1.2', '11') "
                                  "ORDER BY WBS")
                       .arg(fid)),
              QStringList({"1.2|360", "11|45"}));
}

// Estimates: a feasibility bridge gets row 24 per metre and row 26 per square
// metre of deck; a proposal route row 24 per km in units of 10,000, and no
// table 04-1.
TEST_F(WholeFileTest, IndicatorRowsOfEstimates) {
    const struct Case {
        std::int16_t kind, fType;
        double per24, per26;
        int rows041;
    } cases[] = {{4, 11, 2.5, 10, 4}, {6, 10, 25000, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto file = File(c.kind, c.fType, {"24", "26"});
        if (c.fType == 11) {
            file->Property_Set(QStringLiteral("桥梁宽度(m)"), 4);
        }
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        const double t =
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '20'").arg(fid)).ToDouble();
        EXPECT_GT(t, 0);
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '24'").arg(fid)).ToDouble(),
            t / c.per24);
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '26'").arg(fid)).ToDouble(),
            c.per26 == 0 ? 0 : t / c.per26);
        EXPECT_EQ(Q().Count("GYBB04_1", QStringLiteral("FID = %1").arg(fid)), c.rows041);
        // Rows 24 and 26 keep their shares.
        EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND WBS IN ('24', '26') AND BLValue <> 0").arg(fid)), 0);
        file.reset();
        project.reset();
    }
}

// A file without items computes like any other and ends with empty tables.
TEST_F(WholeFileTest, AFileWithoutItems) {
    auto& p = Project(0);
    dj = p.UnitPriceFile();
    fl = p.FeeRateFile();
    fid = p.CostFile(10, dj, fl);
    auto file = p.Open(fid);
    EarlierRows();
    testsupport::ScriptedMsgBox boxes;
    compute::Comput(*file);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)) +
                  Q().Count("GYBB03_Sum", QStringLiteral("FID = %1").arg(fid)) +
                  Q().Count("GYBB04_1", QStringLiteral("FID = %1").arg(fid)) +
                  Q().Count("GYBB07", QStringLiteral("FID = %1").arg(fid)),
              0);
    // Tables 05 and 06 are rebuilt, empty.
    EXPECT_EQ(Q().Count("GYBB05", QStringLiteral("FID = %1").arg(fid)) +
                  Q().Count("GYBB06", QStringLiteral("FID = %1").arg(fid)),
              0);
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// The maintenance before handover in a whole run: 2.5 km, 3 months, road class
// 2 give 2.5 x 3 x 30 = 225 labour days: labour 225 x 60 = 13500 at base
// 225 x 50 = 11250, fee class 6 at rate 0; equipment 112.5, profit 450, tax
// (13500 + 450) x 3.41 % = 475.695.
TEST_F(WholeFileTest, MaintenanceBeforeHandoverInAWholeRun) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject& p) {
        p.Items(fid, {"1.6", "1.6.120"});
        Exec(QStringLiteral("UPDATE List SET lngSort = 10 + Class WHERE FID = %1 AND WBS IN ('1.6', '1.6.120')")
                 .arg(fid));
        p.Set(fid, QStringLiteral("路线公里长"), 2.5);
        p.Set(fid, QStringLiteral("平均养护月数"), 3);
    });
    testsupport::ScriptedMsgBox boxes;
    compute::Comput(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FXCount, RGValue, DE999, ZJRCJ, ZJDE, ZBValue, LRValue, ROUND(SJValue, 6), "
                                  "ROUND(JAValue, 6) FROM GYBB03 WHERE FID = %1 AND WBS = '1.6.120'")
                       .arg(fid)),
              QStringList({"3|13500|11250|13500|11250|112.5|450|475.695|14538.195"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1 AND WBS IN ('1', '1.6', '1.6.120') "
                                  "ORDER BY WBS")
                       .arg(fid)),
              QStringList({"1|14770", "1.6|13500", "1.6.120|13500"}));
    EXPECT_TRUE(statuses.contains("交工前养护费计算"));
}

// Answering No to the question about missing prices ends the run before any
// table is built.
TEST_F(WholeFileTest, NoToMissingPricesBuildsNothing) {
    auto file = StandardFile(0, 10, [&](testsupport::ComputProject&) {
        Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 101").arg(dj));
    });
    EarlierRows();
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("种工料机单价为零"), vb::vbNo, QStringLiteral("警告"));
    compute::Comput(*file);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Earlier("GYBB05") + Earlier("GYBB06") + Earlier("GYBB08H") + Earlier("GYBB08F"), 4);
    EXPECT_FALSE(statuses.contains("非定额计算的分项"));
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// A proposal route: the adjustment turns the resources the estimate does not
// list into money at their quota prices, material 101 into code 391 and machine
// 405 into code 400, both priced 1. Line A (2.5 units): labour 185.28, 391 2.5
// x 2 x 100 = 500, 400 2.5 x 0.1 x 400 = 100, RCJ999 785.28; its base price is
// unchanged, as 391 and 400 have the quota price 1: 1.235 x 50 + 200 + 40 =
// 301.75 -> 302 a unit, DE999 755. Line B: labour 240, 391 1 x 100, RCJ999 340,
// DE999 4 x 50 + 100 = 300. The lines carry the item's estimate rates (other
// works 3 %, composite 4 % on the base raised by 3 %) and the combined
// profit-and-tax rate 10 % on ZJRCJ to whole units. Line A: ZJValue 755 x 1.03
// x 4 % = 31.106, ZJDE 777.65 + 31.106 = 808.756, ZJRCJ 785.28 x 1.03 + 31.106
// = 839.9444, tax 83.99 -> 84; line B: ZJValue 12.36, ZJDE 321.36, ZJRCJ 350.2
// + 12.36 = 362.56, tax 36.256 -> 36. The tax item takes 120; row 20 is 840 +
// 363 + 120 = 1323 and row 24 the total per km in units of 10,000, 1323 / 2.5 /
// 10,000.
TEST_F(WholeFileTest, ProposalRouteByHand) {
    auto file = File(6, 10, {"24"});
    testsupport::ScriptedMsgBox boxes;
    compute::Comput(*file);
    const QString de = basPublic::DE_Text(1, "1001001");
    EXPECT_EQ(Rows(QStringLiteral("SELECT FXCount, WBS, DECount, CodeText, ROUND(RCJ999, 6), ROUND(ZJDE, 6), "
                                  "ROUND(ZJRCJ, 6), ZBValue, LRValue, SJValue, ROUND(JAValue, 6), ROUND(JADJ, 6) FROM "
                                  "GYBB03 WHERE FID = %1 ORDER BY FXCount, DECount")
                       .arg(fid)),
              QStringList({"1|1.1.1|0|1.1.1|785.28|808.756|839.9444|0|0|84|923.9444|923.94",
                           "1|1.1.1|1|" + de + "|785.28|808.756|839.9444|0|0|84|923.9444|369.57776",
                           "2|1.2|0|1.2|340|321.36|362.56|0|0|36|398.56|398.56",
                           "2|1.2|1|" + de + "|340|321.36|362.56|0|0|36|398.56|398.56"}));
    EXPECT_EQ(Total(), QStringList({"1322.5044|0|0|120|公路公里|2.5|529.00176"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ROUND(JEValue, 6) FROM List WHERE FID = %1 AND WBS IN ('1', '1.1.1', "
                                  "'1.2', '4', '11', '20', '24') ORDER BY Parent, intMe")
                       .arg(fid)),
              QStringList({"1|1203", "4|1203", "11|120", "20|1323", "24|0.05292", "1.2|363", "1.1.1|840"}));
    EXPECT_EQ(Q().Count("GYBB04_1", QStringLiteral("FID = %1").arg(fid)), 0);
}

// The total row's length of every cost-file kind in a budget project: a bid
// section takes the length of its route or bridge kind.
TEST_F(WholeFileTest, TheTotalRowLengthOfEveryCostFileKind) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {10, "公路公里|2.5"}, {11, "桥长米|2.5"}, {12, "公路公里|2.5"}, {13, "桥长米|2.5"}};
    for (const auto& [fType, total] : cases) {
        SCOPED_TRACE(fType);
        auto file = File(0, fType);
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Unit, Value FROM GYBB03_Sum WHERE FID = %1").arg(fid)),
                  QStringList({QString::fromUtf8(total)}));
        file.reset();
        project.reset();
    }
}

// Only a bridge of a feasibility estimate has the row per square metre of deck:
// a route there, and a bridge of a proposal (per km in units of 10,000 of its
// length), have row 24 alone.
TEST_F(WholeFileTest, IndicatorRowsWithoutTheDeck) {
    const struct Case {
        std::int16_t kind, fType;
        double per24;
    } cases[] = {{4, 10, 2.5}, {6, 11, 25000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto file = File(c.kind, c.fType, {"24", "26"});
        if (c.fType == 11) file->Property_Set(QStringLiteral("桥梁宽度(m)"), 4);
        testsupport::ScriptedMsgBox boxes;
        compute::Comput(*file);
        const double t =
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '20'").arg(fid)).ToDouble();
        EXPECT_GT(t, 0);
        EXPECT_DOUBLE_EQ(
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '24'").arg(fid)).ToDouble(),
            t / c.per24);
        EXPECT_EQ(
            Q().Scalar(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = '26'").arg(fid)).ToDouble(),
            0);
        file.reset();
        project.reset();
    }
}

}  // namespace
}  // namespace computetest
