// The bill totals of a bid-section file: unit prices and amounts rounded, the
// formula passes and roll-ups, the summary rows "11", "12", "18", "20", the
// bill summary BD01 with its numbers, the shares of the total and the amounts
// per unit, and the conversion of a file in the older layout.

#include "BillTotalsFixture.h"

#include <vector>

#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "compute/clsFile_XX_Comput.h"
#include "platform/dao/Database.h"

namespace billtest {
namespace {

// The current layout: chapters 1.1 and 1.2 with their items, the summary rows
// and day work 15 with its labour row.
void CurrentLayout(testsupport::ComputProject& p, std::int32_t fid) {
    p.Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.2", "1.2.1", "1.2.2", "11", "12", "15", "15.1", "18", "20"});
}

// 1.1.1 quantity 10, amount 1234: 123.40 and 1234. 1.1.2 quantity 1000,
// amount 1234: 1.23 and 1230, a provisional sum. 1.2.1 a typed-in unit price
// 100 with quantity 3: 300. 1.2.2 quantity 0 without a typed-in amount: 0.
// Chapters 2464 and 300, bill 2764; day work 236; "11" 1230; "12" 2764 - 1230
// = 1534; "18" 10 % of "12" = 153.4, 153 in whole yuan; "20" 2764 + 236 + 153
// = 3153.
TEST_F(BillTotalsTest, TheTotalsOfABillInTheCurrentLayout) {
    CurrentLayout(*project, fid);
    Set("1.1.1", "SLValue1 = 10, JEValue = 1234, SLValue2 = 4");
    Set("1.1.2", "SLValue1 = 1000, JEValue = 1234, isTemp = 1");
    Set("1.2.1", "SLValue1 = 3, JEValue = 250, DJ_In = 100");
    Set("1.2.2", "SLValue1 = 0, JEValue = 500");
    Set("15.1", "JEValue = 236");
    Set("1.1", "BLValue = 5, Class = 2");
    Set("1.1.1", "BLValue = 7.5");
    Formula("18", "{12}*10%");
    Open();
    bill::Comput_BD(*file);
    EXPECT_EQ(List("BLValue, ZBValue1, ZBValue2, XNo"),
              QStringList({"1|2764|0|87.66|0|0|3",
                           "1.1|2464|0|78.15|0|0|1",
                           "1.1.1|1234|123.4|7.5|123.4|308.5|1",
                           "1.1.2|1230|1.23|0|1.23|0|1",
                           "1.2|300|0|9.51|0|0|2",
                           "1.2.1|300|100|0|100|0|2",
                           "1.2.2|0|0|0|0|0|2",
                           "11|1230|0|39.01|0|0|4",
                           "12|1534|0|48.65|0|0|5",
                           "15|236|0|7.48|0|0|6",
                           "15.1|236|0|7.48|0|0|0",
                           "18|153|0|4.85|0|0|7",
                           "20|3153|0|100|0|0|8"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT XNo, Name, JEValue FROM BD01 WHERE FID = %1 ORDER BY XNo")),
              QStringList({"1|n1.1|2464", "2|n1.2|300", "3|n1|2764", "4|n11|1230", "5|n12|1534", "6|n15|236",
                           "7|n18|153", "8|n20|3153"}));
    EXPECT_EQ(statuses, QStringList({"专项暂定金额小计", "清单合计减去专项暂定金额", "不可预见费"}));
}

// A formula of another row that names a chapter sees the rolled-up amount, and
// "18" sees the final "12"; a second run gives the same rows.
TEST_F(BillTotalsTest, FormulaRowsSeeRolledUpAndFinalAmounts) {
    CurrentLayout(*project, fid);
    Set("1.1.1", "SLValue1 = 1, JEValue = 1000");
    Set("1.2.1", "SLValue1 = 1, JEValue = 500");
    Set("1.2.2", "SLValue1 = 1, JE_In = 1");
    Formula("1.2.2", "{1.1}*5%");
    Formula("18", "{12}*2%");
    Open();
    bill::Comput_BD(*file);
    // 1.2.2: 5 % of 1000 = 50; chapter 1.2 550; bill 1550; "18" 2 % of 1550.
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1.2.2', '1.2', '1', '12', '18', '20')")),
              QStringList({"1|1550|0", "1.2|550|0", "1.2.2|50|50", "12|1550|0", "18|31|0", "20|1581|0"}));
    const QStringList first = List("BLValue, ZBValue1, XNo");
    bill::Comput_BD(*file);
    EXPECT_EQ(List("BLValue, ZBValue1, XNo"), first);
}

// A bill item with a quantity of its own and items under it prices at their
// sum: 1.1.1 (2 km) over 1.1.1.1 (1234) and 1.1.1.2 (3 at a typed 100: 300)
// is 1534 at 767.00, never 0.00 beside its amount, and a second run keeps
// it; an item without a quantity stays at 0.00.
TEST_F(BillTotalsTest, AParentItemWithItsOwnQuantityPricesAtItsChildrensSum) {
    project->Items(fid, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2", "1.1.2", "1.1.2.1", "20"});
    Set("1.1.1", "SLValue1 = 2");
    Set("1.1.1.1", "SLValue1 = 10, JEValue = 1234");
    Set("1.1.1.2", "SLValue1 = 3, DJ_In = 100");
    Set("1.1.2.1", "SLValue1 = 4, JEValue = 100");
    Open();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        bill::Comput_BD(*file);
        EXPECT_EQ(List(QString(), QStringLiteral("WBS GLOB '1.1.*'")),
                  QStringList({"1.1.1|1534|767", "1.1.1.1|1234|123.4", "1.1.1.2|300|100", "1.1.2|100|0",
                               "1.1.2.1|100|25"}));
    }
}

// Missing summary rows are not written: "12" counts a missing "11" as 0, the
// total still sums "1", "15" and "18". A provisional row without typed-in
// amount, quantity or formula amount does not count.
TEST_F(BillTotalsTest, MissingSummaryRowsAndProvisionalRows) {
    project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "12", "15", "18"});
    Set("1.1.1", "SLValue1 = 2, JEValue = 100, isTemp = 1");
    Set("1.1.2", "JE_In = 40, JEValue = 40");
    Set("15", "JEValue = 7");
    Set("18", "JEValue = 9");
    Open();
    bill::Comput_BD(*file);
    EXPECT_EQ(List(), QStringList({"1|140|0", "1.1|140|0", "1.1.1|100|50", "1.1.2|40|0", "12|140|0", "15|7|0",
                                   "18|9|0"}));
    // "11" alone: provisional rows without amount sources give 0.
    Exec(QStringLiteral("UPDATE List SET isTemp = 1, SLValue1 = 0, JE_In = 0, JEValue = 0 WHERE FID = %1 AND WBS "
                        "GLOB '1.1.*'"));
    EXPECT_EQ(bill::SumOfTemp(*basMain::gclsDB_Tarvo, fid).scaled, 0);
}

// A total of 0 writes no share and no amount per unit, BD01 is still rebuilt,
// and the item list stands on its row again.
TEST_F(BillTotalsTest, ATotalOfZero) {
    CurrentLayout(*project, fid);
    Set("1.1", "BLValue = 12");
    Set("1.1.1", "ZBValue1 = 3, SLValue1 = 2");
    Exec(QStringLiteral("INSERT INTO BD01 (FID, XNo, Name, JEValue) VALUES (%1, 99, 'old', 1)"));
    Open();
    file->rsList->FindFirst(QStringLiteral("WBS = '1.2'"));
    bill::Comput_BD(*file);
    EXPECT_EQ(file->rsList->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("1.2"));
    EXPECT_EQ(List("BLValue, ZBValue1", QStringLiteral("WBS IN ('1.1', '1.1.1')")),
              QStringList({"1.1|0|0|12|0", "1.1.1|0|0|0|3"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT XNo, Name FROM BD01 WHERE FID = %1 ORDER BY XNo")),
              QStringList({"1|n1.1", "2|n1.2", "3|n1", "4|n11", "5|n12", "6|n15", "7|n18", "8|n20"}));
}

// Chapters 1.1 to 1.7 number 1 to 7 with everything below them; the top-level
// rows follow from 8 in display order. Without chapters they number from 1.
TEST_F(BillTotalsTest, NumbersOfTheBillSummary) {
    QStringList codes{"1"};
    for (int c = 1; c <= 7; ++c) codes << QStringLiteral("1.%1").arg(c) << QStringLiteral("1.%1.1").arg(c);
    codes << "11" << "12" << "15" << "18" << "20";
    project->Items(fid, codes);
    Open();
    bill::Comput_BD(*file);
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS || ':' || XNo FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              QStringList({"1:8", "1.1:1", "1.1.1:1", "1.2:2", "1.2.1:2", "1.3:3", "1.3.1:3", "1.4:4", "1.4.1:4",
                           "1.5:5", "1.5.1:5", "1.6:6", "1.6.1:6", "1.7:7", "1.7.1:7", "11:9", "12:10", "15:11",
                           "18:12", "20:13"}));
    Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND WBS GLOB '1.*'"));
    file->rsList->Requery();
    bill::Comput_BD(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT XNo, Name FROM BD01 WHERE FID = %1 ORDER BY XNo")),
              QStringList({"1|n1", "2|n11", "3|n12", "4|n15", "5|n18", "6|n20"}));
}

// Day work under "2" moves to "15" with its whole subtree, the rows under its
// items following their codes.
TEST_F(BillTotalsTest, DayWorkUnderTwoMovesToFifteenWithItsWholeSubtree) {
    project->Items(fid, {"1", "2", "2.1", "2.1.1", "2.2", "18"});
    project->Line(fid, "2.1.1", 1, {{1, 1}});
    Set("2.1.1", "JEValue = 10");
    Set("2.2", "JEValue = 20");
    Open();
    bill::Comput_BD(*file);
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS || ':' || Parent || ':' || intMe || ':' || IFNULL(strMe, '') FROM "
                                       "List WHERE FID = %1 ORDER BY lngSort")
                            .arg(fid)),
              QStringList({"1:0:1:1", "15:0:15:15", "15.1:15:1:1", "15.1.1:15.1:1:1", "15.2:15:2:2", "18:0:18:18"}));
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND WBS = '15.1.1'").arg(fid)), 1);
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('15', '15.1')")), QStringList({"15|30|0", "15.1|10|0"}));
}

// Without "18" the list keeps "1" with its bill and "15" with its direct
// children and takes the template's top-level rows, after the question; the
// renumbering runs over the file's tree.
TEST_F(BillTotalsTest, AFileInTheOlderLayoutIsConverted) {
    project->Items(fid, {"1", "1.1", "2", "2.1", "2.2", "2.3", "3", "3.1"});
    project->Line(fid, "3.1", 1, {{1, 1}});
    Set("2.2", "JEValue = 20");
    Open();
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("本文件的项目表为旧版格式，转换时将删除工程量清单和计日工以外的项目及其计算数据，是否继续？"
                                "\r\n选“是”：转换后计算。\r\n选“否”：不转换，按现有项目表计算；"
                                "清单和计日工以外的项目不计入投标报价，下次计算时将再次询问。"),
                 vb::vbYes);
    bill::Comput_BD(*file);
    EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
    const QStringList top = Q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 AND Parent = '0' ORDER BY "
                                                     "intMe")
                                          .arg(fid));
    QStringList templ =
        Q().Texts(QStringLiteral("SELECT WBS FROM List_XM WHERE FType = 12 AND PType = 0 AND Class = 1 ORDER BY intMe"));
    EXPECT_EQ(top, templ);
    EXPECT_TRUE(top.contains("18") && top.contains("15") && top.contains("20"));
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS || ':' || Class FROM List WHERE FID = %1 AND Parent <> '0' ORDER "
                                       "BY lngSort")
                            .arg(fid)),
              QStringList({"1.1:2", "15.1:2", "15.2:2", "15.3:2"}));
    // lngSort 1..n in tree pre-order: "15.1" right after "15".
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Count(*) FROM List AS a JOIN List AS b ON a.FID = b.FID AND a.WBS = "
                                        "'15' AND b.WBS = '15.1' AND b.lngSort = a.lngSort + 1 WHERE a.FID = %1")
                             .arg(fid))
                  .ToInt(),
              1);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Max(lngSort) FROM List WHERE FID = %1").arg(fid)).ToInt(),
              Q().Count("List", QStringLiteral("FID = %1").arg(fid)));
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('15', '20')")), QStringList({"15|20|0", "20|20|0"}));
}

// No to the question keeps the list and totals the bill over it: "2" (day
// work) becomes "15" as with Yes, "3" with its quota line stays, "1" sums its
// chapter (120 + 30 = 150) and BD01 lists the rows the file has. The next
// computation asks again.
TEST_F(BillTotalsTest, NoToTheConversionComputesTheListAsItIs) {
    project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "2", "2.1", "3", "3.1"});
    project->Line(fid, "3.1", 1, {{1, 1}});
    Set("1.1.1", "SLValue1 = 2, JEValue = 120");
    Set("1.1.2", "SLValue1 = 1, JEValue = 30");
    Open();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("选“否”：不转换，按现有项目表计算"), vb::vbNo);
        EXPECT_NO_THROW(bill::Comput_BD(*file));
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND WBS = '3.1'").arg(fid)), 1);
        EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1").arg(fid)), 1);
        EXPECT_EQ(Q().Count("List", QStringLiteral("FID = %1 AND WBS = '18'").arg(fid)), 0);
        EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1', '1.1', '1.1.1', '15.1')")),
                  QStringList({"1|150|0", "1.1|150|0", "1.1.1|120|60", "15.1|0|0"}));
        EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Name FROM BD01 WHERE FID = %1 ORDER BY XNo").arg(fid)).size(), 4);
    }
}

// A file holding "2" and "15" keeps "2"; with "18" nothing is reduced.
TEST_F(BillTotalsTest, AFileWithTwoAndFifteenIsLeftAlone) {
    project->Items(fid, {"1", "2", "2.1", "15", "18"});
    Open();
    bill::Comput_BD(*file);
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT WBS FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
              QStringList({"1", "2", "2.1", "15", "18"}));
}

// An error of the totals shows its description (the number behind the
// details) and ends the command; the list stands on its row.
TEST_F(BillTotalsTest, AnErrorShowsItsNumberAndEndsTheCommand) {
    CurrentLayout(*project, fid);
    Open();
    sys.db->Database()->Execute(QStringLiteral("DROP TABLE BD01"));
    file->rsList->FindFirst(QStringLiteral("WBS = '15'"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
    EXPECT_THROW(bill::Comput_BD(*file), bill::CommandEnded);
    EXPECT_FALSE(boxes.Last().text.at(0).isDigit());
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误")));
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("BD01")));
    EXPECT_EQ(file->rsList->Fields(QStringLiteral("WBS")).Value().ToString(), QStringLiteral("15"));
}

// The conversion renumbers the file over its tree in memory: the old chapter
// 2 (its display order 50) becomes 15, second in tree order. Whichever
// command ran the totals, the item list hears of it once, when that command's
// transaction is over (the apportioning run inside the computation leaves the
// telling to the computation); a second run converts nothing and tells
// nothing.
TEST_F(BillTotalsTest, TheConversionTellsTheItemListOnceTheCommandIsOver) {
    const struct {
        const char* name;
        void (*run)(clsFile_XX&);
    } cases[] = {
        {"the computation", [](clsFile_XX& f) { compute::Comput(f); }},
        {"the apportioning", [](clsFile_XX& f) { bill::ShareComput(f); }},
        {"its clearing", [](clsFile_XX& f) { bill::ShareClear(f); }},
        {"the undo", [](clsFile_XX& f) { bill::UnDo(f); }},
    };
    dao::Database& db = *sys.db->Database();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedMsgBox boxes;
        fid = project->CostFile(12, dj, fl, QString::fromUtf8(c.name));
        project->Items(fid, {"1", "2", "2.1", "18"});
        Exec(QStringLiteral("UPDATE List SET lngSort = 50 WHERE FID = %1 AND WBS = '2'"));
        Saved();
        Open();
        std::vector<int> toldAtDepth;
        QObject::connect(file.get(), &clsFile_XX::ItemsChanged,
                         [&] { toldAtDepth.push_back(db.TransactionDepth()); });
        c.run(*file);
        EXPECT_EQ(toldAtDepth, std::vector<int>({0}));
        EXPECT_EQ(
            Q().Rows(QStringLiteral("SELECT WBS || ' ' || lngSort FROM List WHERE FID = %1 ORDER BY lngSort").arg(fid)),
            QStringList({"1 1", "15 2", "15.1 3", "18 4"}));
        c.run(*file);
        EXPECT_EQ(toldAtDepth.size(), 1u);
    }
}

}  // namespace
}  // namespace billtest
