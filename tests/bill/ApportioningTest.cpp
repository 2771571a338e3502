// The apportioning of amortised costs: the share terms that List_Share writes
// (percentages, order, remainder, exclusions, failure), the apportioning run
// with its clearing and the undo, their refusals before the first computation
// and their transactions.

#include "BillTotalsFixture.h"
#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "support/MarkCheckPause.h"

namespace billtest {
namespace {

class ApportioningTest : public BillTotalsTest {
protected:
    // A fresh bid-section file of the project for a case.
    void SetUpFile() {
        file.reset();
        fid = project->CostFile(12, dj, fl, QStringLiteral("标段%1").arg(++files));
    }
    int files = 1;
    // Source 1.1.1 and receivers 1.1.2 .. 1.1.5 in chapter 1.1, 1.2.1 in 1.2,
    // each with quantity 1, its amount and an item row of table 03; every row
    // but the source with an amount ticked.
    void Bill(std::initializer_list<double> amounts) {
        project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.2", "1.2.1", "11", "12",
                             "15", "18", "20"});
        const QStringList codes{"1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.2.1"};
        auto a = amounts.begin();
        for (const QString& code : codes) {
            const double amount = a != amounts.end() ? *a++ : 0;
            Set(code, QStringLiteral("SLValue1 = 1, JEValue = %1, JADJ = %1, isJoin_Share = %2")
                          .arg(amount)
                          .arg(code == "1.1.1" || amount == 0 ? 0 : 1));
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, QTGC) VALUES (%1, '") + code +
                 QStringLiteral("', 0, 0)"));
        }
        Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, QTGC) VALUES (%1, '1.1.2', 1, 3)"));
    }
    bool Share(const QString& strParent, std::int16_t mode, const QString& source = QStringLiteral("1.1.1")) {
        Set(source, QStringLiteral("Shared = 1"));
        return bill::List_Share(*sys.db, fid, source, strParent, mode);
    }
    QStringList Terms() {
        return Q().Texts(QStringLiteral("SELECT WBS || ' ' || fmlShare FROM List WHERE FID = %1 AND IFNULL(fmlShare, "
                                        "'') <> '' ORDER BY WBS")
                             .arg(fid));
    }
};

// Equal weights share 33.333, 33.333, 33.334; weights 5, 3, 2, 1 give the
// terms 45.455, 27.273, 18.182 and the remainder 9.09: every percentage has at
// most the three decimals its text keeps, and the percentages of a source add
// up to exactly 100. Mode 1 takes the largest amount first, so the smallest
// takes the remainder; mode 0 weighs the centrally mixed concrete in code order.
TEST_F(ApportioningTest, TheShareTermsOfEachMode) {
    const struct Case {
        const char* name;
        std::initializer_list<double> amounts;
        std::int16_t mode;
        QStringList terms;
    } cases[] = {
        {"equal amounts",
         {900, 100, 100, 100},
         1,
         {"1.1.2 {1.1.1}*33.333%", "1.1.3 {1.1.1}*33.333%", "1.1.4 {1.1.1}*33.334%"}},
        {"amounts 1, 2, 3, 5 by size",
         {900, 100, 200, 300, 500},
         1,
         {"1.1.2 {1.1.1}*9.09%", "1.1.3 {1.1.1}*18.182%", "1.1.4 {1.1.1}*27.273%", "1.1.5 {1.1.1}*45.455%"}},
        {"a remainder that single precision cannot hold",
         {900, 9646.997, 30000, 30000, 30353.003},
         1,
         {"1.1.2 {1.1.1}*9.647%", "1.1.3 {1.1.1}*30%", "1.1.4 {1.1.1}*30%", "1.1.5 {1.1.1}*30.353%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpFile();
        Bill(c.amounts);
        EXPECT_TRUE(Share("1.1", c.mode));
        EXPECT_EQ(Terms(), c.terms);
        // The texts add up to 100 exactly, in thousandths of a percent.
        long long thousandths = 0;
        for (const QString& term : Terms()) {
            const QString pct = term.section(QLatin1Char('*'), 1).chopped(1);
            const QString decimals = pct.section(QLatin1Char('.'), 1);
            EXPECT_LE(decimals.size(), 3) << term.toStdString();
            thousandths += pct.section(QLatin1Char('.'), 0, 0).toLongLong() * 1000 +
                           decimals.leftJustified(3, QLatin1Char('0')).toLongLong();
        }
        EXPECT_EQ(thousandths, 100000);
    }
    // Mode 0: quota lines with concrete 1 x 2 on 1.1.3 and 3 x 2 on 1.1.2.
    SetUpFile();
    Bill({900, 100, 100});
    project->Line(fid, "1.1.2", 2, {{1, 1}});
    project->Line(fid, "1.1.3", 2, {{1, 1}});
    Exec(QStringLiteral("UPDATE SubList SET PBValue = CASE WBS WHEN '1.1.2' THEN 3 ELSE 1 END WHERE FID = %1"));
    EXPECT_TRUE(Share("1.1", 0));
    EXPECT_EQ(Terms(), QStringList({"1.1.2 {1.1.1}*75%", "1.1.3 {1.1.1}*25%"}));
}

// A receiver of two sources holds both terms; with "跨章分摊" (strParent "1")
// every row of the bill can receive, the chapters left out as rows with
// children: 200 of 300 is 66.667 %.
TEST_F(ApportioningTest, TwoSourcesOverTheWholeBill) {
    SetUpFile();
    Bill({900, 100, 0, 0, 0, 200});
    EXPECT_TRUE(Share("1", 1));
    EXPECT_TRUE(Share("1", 1, QStringLiteral("1.1.3")));
    EXPECT_EQ(Terms(), QStringList({"1.1.2 {1.1.1}*33.333%+{1.1.3}*33.333%", "1.2.1 {1.1.1}*66.667%+{1.1.3}*66.667%"}));
    // Without it only the source's siblings and the rows below them.
    Exec(QStringLiteral("UPDATE List SET fmlShare = '' WHERE FID = %1"));
    EXPECT_TRUE(Share("1.1", 1));
    EXPECT_EQ(Terms(), QStringList({"1.1.2 {1.1.1}*100%"}));
}

// Receivers whose amount the totals recompute from something else take no
// share: a typed-in unit price, a bill row with quantity 0 and no typed-in
// amount, a row with formula rows, a row with children, a row in the source's
// subtree. When none is left, or the weights sum to 0, nothing is written.
TEST_F(ApportioningTest, ReceiversThatCannotKeepAShare) {
    SetUpFile();
    project->Items(fid, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.1.6", "1.1.6.1"});
    for (const char* code : {"1.1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.1.6"}) {
        Set(code, QStringLiteral("SLValue1 = 1, JEValue = 100, isJoin_Share = 1"));
        Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount) VALUES (%1, '") + QLatin1String(code) +
             QStringLiteral("', 0)"));
    }
    Set("1.1.2", QStringLiteral("DJ_In = 5"));
    Set("1.1.3", QStringLiteral("SLValue1 = 0"));
    Formula("1.1.4", "1+1");
    EXPECT_TRUE(Share("1.1", 1));
    EXPECT_EQ(Terms(), QStringList({"1.1.5 {1.1.1}*100%"}));
    // Without 1.1.5 nobody can receive.
    Exec(QStringLiteral("UPDATE List SET fmlShare = '', isJoin_Share = CASE WBS WHEN '1.1.5' THEN 0 ELSE isJoin_Share "
                        "END WHERE FID = %1"));
    EXPECT_FALSE(Share("1.1", 1));
    // A typed-in amount without quantity keeps its amount: it receives; its
    // weight 0 alone gives no share.
    Set("1.1.3", QStringLiteral("JE_In = 1, JEValue = 0"));
    EXPECT_FALSE(Share("1.1", 1));
    EXPECT_EQ(Terms(), QStringList());
}

// Every ticked row that takes no share is named with the reason, in display
// order, so that the message before the share names exactly the rows that
// List_Share passes over: here 1.1.5 alone receives (100 %).
TEST_F(ApportioningTest, TheTickedRowsLeftOutAreNamedWithTheirReason) {
    SetUpFile();
    project->Items(fid, {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.2", "1.1.3", "1.1.4", "1.1.5", "1.1.6", "1.1.6.1",
                         "1.1.7", "1.1.8", "1.1.9"});
    const struct Case {
        const char* wbs;
        const char* set;  // columns of the row besides quantity 1, amount 100 and the tick
        const char* shown;
    } cases[] = {
        {"1.1.1", "Shared = 1", "s-1.1.1 n1.1.1（分摊源项目）"},
        {"1.1.1.1", "", "s-1.1.1.1 n1.1.1.1（在分摊源项目之下）"},
        {"1.1.2", "DJ_In = 5", "s-1.1.2 n1.1.2（单价为直接输入）"},
        {"1.1.3", "SLValue1 = 0", "s-1.1.3 n1.1.3（工程量为0）"},
        {"1.1.4", "", "s-1.1.4 n1.1.4（有列表计算数据）"},
        {"1.1.5", "", nullptr},
        {"1.1.6", "", "s-1.1.6 n1.1.6（有下级项目）"},
        {"1.1.7", "Shared = 1", "s-1.1.7 n1.1.7（本身是分摊源项目）"},
        {"1.1.8", "JEValue = 0", "s-1.1.8 n1.1.8（金额为0）"},
        {"1.1.9", "", "s-1.1.9 n1.1.9（未计算）"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        Set(QLatin1String(c.wbs), QStringLiteral("strMe = 's-' || WBS, Name = 'n' || WBS, SLValue1 = 1, JEValue = "
                                                 "100, isJoin_Share = 1"));
        if (*c.set) Set(QLatin1String(c.wbs), QLatin1String(c.set));
        if (QLatin1String(c.wbs) != QLatin1String("1.1.9"))
            Exec(QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount) VALUES (%1, '") + QLatin1String(c.wbs) +
                 QStringLiteral("', 0)"));
        if (c.shown) expected << QString::fromUtf8(c.shown);
    }
    Formula("1.1.4", "1+1");
    EXPECT_EQ(bill::List_ShareLeftOut(*sys.db, fid, QStringLiteral("1.1.1"), QStringLiteral("1.1"), 1), expected);
    EXPECT_TRUE(bill::List_Share(*sys.db, fid, QStringLiteral("1.1.1"), QStringLiteral("1.1"), 1));
    EXPECT_EQ(Terms(), QStringList({"1.1.5 {1.1.1}*100%"}));
    // By concrete (mode 0) a row without centrally mixed concrete is named
    // instead of the computed amounts; none has concrete, so none receives.
    const QStringList byConcrete =
        bill::List_ShareLeftOut(*sys.db, fid, QStringLiteral("1.1.1"), QStringLiteral("1.1"), 0);
    EXPECT_TRUE(byConcrete.contains(QStringLiteral("s-1.1.5 n1.1.5（无集中拌混凝土用量）")));
    EXPECT_TRUE(byConcrete.contains(QStringLiteral("s-1.1.9 n1.1.9（无集中拌混凝土用量）")));
}

// The run: the saved copy plus the received share, then the totals; the
// source leaves the roll-up. 900 x 33.333 % = 299.997 on 1.1.2 and 1.1.3,
// 300.006 on 1.1.4, unrounded in QTGC; amounts 400 each. A second run gives
// the same rows.
TEST_F(ApportioningTest, TheApportioningRun) {
    SetUpFile();
    Bill({900, 100, 100, 100});
    Saved();
    ASSERT_TRUE(Share("1.1", 1));
    Open();
    bill::ShareComput(*file);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, ROUND(QTGC, 6) FROM GYBB03 WHERE FID = %1 ORDER BY WBS, DECount")),
              QStringList({"1.1.1|0", "1.1.2|299.997", "1.1.2|3", "1.1.3|299.997", "1.1.4|300.006", "1.1.5|0",
                           "1.2.1|0"}));
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1', '1.1', '1.1.1', '1.1.2', '1.1.3', '1.1.4', '20')")),
              QStringList({"1|1200|0", "1.1|1200|0", "1.1.1|900|900", "1.1.2|400|400", "1.1.3|400|400",
                           "1.1.4|400|400.01", "20|1200|0"}));
    const QStringList first = List("BLValue, JE_Save, DJ_Save");
    bill::ShareComput(*file);
    EXPECT_EQ(List("BLValue, JE_Save, DJ_Save"), first);
    // A price adjustment taken back: the amounts of the computation again.
    Exec(QStringLiteral("UPDATE List SET JEValue = JEValue * 2 WHERE FID = %1"));
    bill::UnDo(*file);
    EXPECT_EQ(List("BLValue, JE_Save, DJ_Save"), first);
    // Clearing: the saved copy through the totals, no source, no formula,
    // QTGC 0 on every row of table 03, no receiver left ticked.
    bill::ShareClear(*file);
    EXPECT_EQ(List("Shared, IFNULL(fmlShare, 'x'), isJoin_Share",
                   QStringLiteral("WBS IN ('1.1', '1.1.1', '1.1.2')")),
              QStringList({"1.1|1200|0|False||False", "1.1.1|900|900|False||False", "1.1.2|100|100|False||False"}));
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1 AND QTGC <> 0").arg(fid)), 0);
}

// A receiver deleted after the apportioning: its source is spread again
// over the receivers left by the next run (分摊计算, 造价计算), so that the
// bill keeps the source's amount. 900 over three receivers of 100; 1.1.3
// deleted: 33.333 and 33.334 become 49.999 and 50.001, 1.1.2 and 1.1.4 take
// 449.991 and 450.009, the bill 1000 + 0 = 100 + 100 + 900 (it lost 300
// before). With every receiver gone the source counts again in its chapter.
TEST_F(ApportioningTest, AReceiverDeletedLeavesItsShareWithTheOthers) {
    SetUpFile();
    Bill({900, 100, 100, 100});
    Saved();
    ASSERT_TRUE(Share("1.1", 1));
    Open();
    bill::ShareComput(*file);
    ASSERT_EQ(List(QString(), QStringLiteral("WBS = '20'")), QStringList({"20|1200|0"}));
    Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND WBS = '1.1.3'"));
    Exec(QStringLiteral("DELETE FROM GYBB03 WHERE FID = %1 AND WBS = '1.1.3'"));
    bill::ShareComput(*file);
    EXPECT_EQ(Terms(), QStringList({"1.1.2 {1.1.1}*49.999%", "1.1.4 {1.1.1}*50.001%"}));
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1.1.2', '1.1.4', '20')")),
              QStringList({"1.1.2|550|549.99", "1.1.4|550|550.01", "20|1100|0"}));
    Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND WBS IN ('1.1.2', '1.1.4')"));
    bill::ShareComput(*file);
    EXPECT_EQ(List("Shared", QStringLiteral("WBS IN ('1.1.1', '20')")),
              QStringList({"1.1.1|900|900|False", "20|900|0|False"}));
}

// 摊销费分摊 leaves the bill whole at once: the source leaves its chapter and
// the receivers carry their shares (the run above) before any 分摊计算, so
// that no chapter total still holds the source over items that no longer
// show it.
TEST_F(ApportioningTest, TheApportioningLeavesTheBillWholeAtOnce) {
    SetUpFile();
    Bill({900, 100, 100, 100});
    Saved();
    Open();
    const auto candidates = sys.db->Database()->OpenRecordset(
        QStringLiteral("SELECT * FROM List WHERE FID = %1 AND Parent = '1.1' AND WBS <> '1.1.1' ORDER BY lngSort")
            .arg(fid),
        dao::dbOpenDynaset);
    std::vector<std::pair<QByteArray, bool>> ticks;
    for (; !candidates->IsEOF(); candidates->MoveNext())
        ticks.emplace_back(candidates->Bookmark(), candidates->Fields(QStringLiteral("isJoin_Share")).Value().ToBool());
    testsupport::ScriptedMsgBox boxes;  // every ticked candidate takes its share
    ASSERT_TRUE(bill::Share_Apply(*file, QStringLiteral("1.1.1"), *candidates, ticks, 1));
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1', '1.1', '1.1.1', '1.1.2', '1.1.3', '1.1.4', '20')")),
              QStringList({"1|1200|0", "1.1|1200|0", "1.1.1|900|900", "1.1.2|400|400", "1.1.3|400|400",
                           "1.1.4|400|400.01", "20|1200|0"}));
}

// A ticked row that cannot receive (a typed unit price on 1.1.4) is named
// and loses its tick; the others keep theirs with their shares.
TEST_F(ApportioningTest, ATickedRowLeftOutLosesItsTick) {
    SetUpFile();
    Bill({900, 100, 100, 100});
    Set("1.1.4", QStringLiteral("DJ_In = 5, strMe = '309-2', Name = '面层'"));
    Saved();
    Open();
    const auto candidates = sys.db->Database()->OpenRecordset(
        QStringLiteral("SELECT * FROM List WHERE FID = %1 AND Parent = '1.1' AND WBS <> '1.1.1' ORDER BY lngSort")
            .arg(fid),
        dao::dbOpenDynaset);
    std::vector<std::pair<QByteArray, bool>> ticks;
    for (; !candidates->IsEOF(); candidates->MoveNext())
        ticks.emplace_back(candidates->Bookmark(), candidates->Fields(QStringLiteral("isJoin_Share")).Value().ToBool());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("以下项目不参与分摊：\r\n309-2 面层（单价为直接输入）"), vb::vbOK);
    ASSERT_TRUE(bill::Share_Apply(*file, QStringLiteral("1.1.1"), *candidates, ticks, 1));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, isJoin_Share FROM List WHERE FID = %1 AND Parent = '1.1' ORDER BY WBS")),
              QStringList({"1.1.1|False", "1.1.2|True", "1.1.3|True", "1.1.4|False", "1.1.5|False"}));
}

// The coefficient adjustment as the dialog runs it for the whole bill.
void AdjustWholeBill(clsFile_XX& file, std::int32_t fid, std::int16_t intDo, float k) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Transaction trans(*db.Database());
    bill::List_XSComput(db, fid, k, QStringLiteral("1"));
    bill::BD04_XSComput(db, intDo, fid, QStringLiteral("1"), true, k);
    bill::Comput_BD(file);
    bill::BD04_TZComput(db, fid);
    bill::GY08_TZComput(db, fid);
    trans.Commit();
}

// A coefficient adjustment stands in the bill until 恢复调价前结果 or a
// computation: the computation asks first and says the adjustment goes
// ("否" keeps it). Before it the bill with its shares is no adjustment;
// the rounding of 1.1.4's share (400.01) neither.
TEST_F(ApportioningTest, AComputationAsksBeforeItDropsAnAdjustment) {
    SetUpFile();
    Bill({900, 100, 100, 100});
    Saved();
    ASSERT_TRUE(Share("1.1", 1));
    Open();
    bill::ShareComput(*file);
    EXPECT_FALSE(bill::List_Adjusted(*sys.db, fid));
    {
        testsupport::ScriptedMsgBox boxes;  // no question
        EXPECT_TRUE(bill::Adjustment_Ask(*file));
    }
    AdjustWholeBill(*file, fid, 2, 0.95f);
    EXPECT_EQ(List(QString(), QStringLiteral("WBS = '20'")), QStringList({"20|1140|0"}));
    EXPECT_TRUE(bill::List_Adjusted(*sys.db, fid));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("清单已进行乘系数调价，造价计算将重新计算各项目的金额，调价结果将被取消！\r\n是否继续？"),
                     vb::vbNo);
        EXPECT_FALSE(bill::Adjustment_Ask(*file));
        boxes.Expect(vb::vbYes);
        EXPECT_TRUE(bill::Adjustment_Ask(*file));
    }
    bill::UnDo(*file);
    EXPECT_FALSE(bill::List_Adjusted(*sys.db, fid));
}

// 分摊计算 without a new computation rebuilds the analysis, so that a later
// 乘系数 sees the share. 1.1.2 (1000: resources 850, fees 15 + 15 + 30 + 30 +
// 30 + 30 = 150; analysed, its quota row the same) receives all 900 of 1.1.1:
// amount 1900, QTGC 900. At k 0.9 the fee factor is 1 - (1900 - 900) x 0.1 /
// 150 = 1/3 (the analysis as the computation left it, QTGC 0, gave 1 - 1900
// x 0.1 / 150 = -0.267): fees 5, 5, 10, 10, 10, 10 = 50, QTGC 810, amount
// 1710, the quota row 900. A second run at 0.98 starts from QTGC 810: the
// amount 1675.8 is rounded to 1676 by the bill, and the fees carry it too:
// 1676 - 850 - 793.8 = 32.2, the quota row 882.2. A third at 0.5 would need
// 1 - (1676 - 793.8) x 0.5 / 32.2 < 0: refused with its reason, nothing
// changes. 恢复调价前结果 takes the analysis back to the computation's with the
// share: fees 150, QTGC 900, amount 1900.
TEST_F(ApportioningTest, TheAnalysisFollowsTheApportioningBeforeAnAdjustment) {
    SetUpFile();
    Bill({900, 1000});
    Set("1.1.2", QStringLiteral("isAnalyse = 1"));
    Exec(QStringLiteral("UPDATE GYBB03 SET JAValue = 1000, RCJ999 = 850, QTGC = 0, ZJValue = 15, XCValue = 15, "
                        "JJValue = 30, ZBValue = 30, LRValue = 30, SJValue = 30 WHERE FID = %1 AND WBS = '1.1.2'"));
    Saved();
    Open();
    bill::BD04_4_Make(*file);  // as the last computation left it
    ASSERT_TRUE(Share("1.1", 1));
    bill::ShareComput(*file);
    const QString analysis = QStringLiteral(
        "SELECT DECount, ROUND(ZJValue, 6), ROUND(XCValue, 6), ROUND(JJValue, 6), ROUND(ZBValue, 6), "
        "ROUND(LRValue, 6), ROUND(SJValue, 6), ROUND(QTGC, 6), ROUND(JAValue, 6) FROM BD04_4H WHERE FID = %1 AND "
        "WBS = '1.1.2' ORDER BY DECount");
    const QStringList computed{"0|15|15|30|30|30|30|900|1900", "1|15|15|30|30|30|30|0|1000"};
    EXPECT_EQ(Rows(analysis), computed);
    AdjustWholeBill(*file, fid, 0, 0.9f);
    EXPECT_EQ(Rows(analysis), QStringList({"0|5|5|10|10|10|10|810|1710", "1|5|5|10|10|10|10|0|900"}));
    AdjustWholeBill(*file, fid, 0, 0.98f);
    EXPECT_EQ(Rows(analysis),
              QStringList({"0|3.22|3.22|6.44|6.44|6.44|6.44|793.8|1676", "1|3.22|3.22|6.44|6.44|6.44|6.44|0|882.2"}));
    const QStringList before = Rows(analysis);
    const QStringList bill = List();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("综合费将成为负数"), vb::vbOK);
        EXPECT_THROW(AdjustWholeBill(*file, fid, 0, 0.5f), bill::CommandEnded);
        EXPECT_EQ(boxes.Pending(), 0);
    }
    EXPECT_EQ(Rows(analysis), before);
    EXPECT_EQ(List(), bill);
    bill::UnDo(*file);
    EXPECT_EQ(Rows(analysis), computed);
    // "调工料机单价" taken back the same way.
    AdjustWholeBill(*file, fid, 1, 0.9f);
    EXPECT_EQ(Rows(analysis), QStringList({"0|13.5|13.5|27|27|27|27|810|1710", "1|13.5|13.5|27|27|27|27|0|900"}));
    bill::UnDo(*file);
    EXPECT_EQ(Rows(analysis), computed);
}

// A negative source amount reaches its receivers as a negative share; the
// expansion is evaluated, not pasted into a statement, so no other row
// changes.
TEST_F(ApportioningTest, ANegativeSource) {
    SetUpFile();
    Bill({-500, 100, 100});
    Saved();
    ASSERT_TRUE(Share("1.1", 1));
    Set("1.1.3", QStringLiteral("fmlShare = '-{1.1.1}*50%'"));
    Open();
    bill::ShareComput(*file);
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1.1.2', '1.1.3', '1.2.1')")),
              QStringList({"1.1.2|-150|-150", "1.1.3|350|350", "1.2.1|0|0"}));
}

// Before the first computation the three commands refuse and change nothing.
TEST_F(ApportioningTest, TheCommandsRefuseBeforeTheFirstComputation) {
    SetUpFile();
    Bill({900, 100, 100});
    ASSERT_TRUE(Share("1.1", 1));
    Open();
    const QStringList before = List("JE_Save, Shared, fmlShare");
    for (auto run : {&bill::ShareComput, &bill::ShareClear, &bill::UnDo}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请先进行造价计算！"), vb::vbOK);
        run(*file);
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(List("JE_Save, Shared, fmlShare"), before);
    }
}

// A failure in the run's last statement (BD01 dropped) shows its message once
// and leaves every table as it was.
TEST_F(ApportioningTest, AFailureUndoesTheWholeRun) {
    SetUpFile();
    Bill({900, 100, 100});
    Saved();
    ASSERT_TRUE(Share("1.1", 1));
    Open();
    Exec(QStringLiteral("UPDATE List SET JEValue = 7 WHERE FID = %1"));
    const QStringList before = List("JE_Save, Shared, fmlShare");
    const QStringList gy = Rows(QStringLiteral("SELECT WBS, QTGC FROM GYBB03 WHERE FID = %1 ORDER BY WBS, DECount"));
    sys.db->Database()->Execute(QStringLiteral("DROP TABLE BD01"));
    for (auto run : {&bill::ShareComput, &bill::ShareClear, &bill::UnDo}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
        EXPECT_THROW(run(*file), bill::CommandEnded);
        EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("BD01")));
        EXPECT_EQ(boxes.Pending(), 0);
        EXPECT_EQ(List("JE_Save, Shared, fmlShare"), before);
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, QTGC FROM GYBB03 WHERE FID = %1 ORDER BY WBS, DECount")), gy);
        EXPECT_EQ(vb::HourglassDepth(), 0);
    }
}

// With a bill report shown, the run reads it again and finds its row.
// Each run tells the windows once, after its transaction, that the bill's
// amounts changed: 分摊计算, 清除分摊 and the undo of an adjustment.
TEST_F(ApportioningTest, EachRunSaysOnceAfterItsCommitThatTheBillChanged) {
    SetUpFile();
    Bill({900, 100, 100});
    Saved();
    Open();
    QStringList notices;
    QObject::connect(file.get(), &clsFile_XX::BillRowsChanged, [&] {
        notices << QStringLiteral("depth %1").arg(sys.db->Database()->TransactionDepth());
    });
    bill::ShareComput(*file);
    bill::ShareClear(*file);
    bill::UnDo(*file);
    EXPECT_EQ(notices, QStringList({"depth 0", "depth 0", "depth 0"}));
}

// Each command of the bill that writes rows a window shows marks them: with
// its marks planted as forgotten, the check of change marks fails it. One
// row per command; a new command of the bill joins the table.
TEST_F(ApportioningTest, EachBillCommandWithItsMarksForgottenFailsTheCheck) {
    const unsigned billMarks = static_cast<unsigned>(clsFile_XX::Change::BillRows) |
                               static_cast<unsigned>(clsFile_XX::Change::Reports);
    const struct Row {
        const char* command;
        std::function<void()> run;
    } rows[] = {
        {"分摊计算", [this] { bill::ShareComput(*file); }},
        {"撤销分摊", [this] { bill::ShareClear(*file); }},
        // Inside the computation's unit, as the computation runs it.
        {"清单分析",
         [this] {
             dao::Transaction unit(*sys.db->Database());
             bill::Comput_BD(*file);
             unit.Commit();
         }},
        {"乘系数", [this] { AdjustWholeBill(*file, fid, 0, 0.9f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        SetUpFile();
        Bill({900, 100, 100, 100});
        Saved();
        ASSERT_TRUE(Share("1.1", 1));
        Open();
        const QStringList told =
            testsupport::MarkCheck_Planted(clsFile_XX::kMarkTables, billMarks, row.run);
        EXPECT_TRUE(testsupport::MarkCheck_Names(told, clsFile_XX::kMarkTables, QStringLiteral("BillRows")) ||
                    testsupport::MarkCheck_Names(told, clsFile_XX::kMarkTables, QStringLiteral("Reports")))
            << told.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace billtest
