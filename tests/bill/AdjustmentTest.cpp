// The statements of the coefficient price adjustment: the amounts of a range,
// the fee factor of the analysed items scaling their fees, estimate sheets and
// build-up pages, and the copies of the recomputed amounts into the analysis.

#include "BillTotalsFixture.h"
#include "bill/AnalysisBalance.h"
#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"

namespace billtest {
namespace {

class AdjustmentTest : public BillTotalsTest {
protected:
    // 1.1.1 analysed: amount 1000, unit price 500, apportioned 100, six fees
    // 10, 20, 30, 40, 50, 50 (sum 200), direct costs 700 at budget prices and
    // 600 at base prices, an estimate sheet page and a build-up page; 1.1.2
    // analysed but not taking part; 1.1.3 not analysed; 1.2.1 analysed with
    // fees that sum to 0.
    void SetUp() override {
        BillTotalsTest::SetUp();
        project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.2", "1.2.1", "11", "12", "15", "18", "20"});
        Set("1.1.1", "SLValue1 = 2, JEValue = 1000, JADJ = 500");
        Set("1.1.2", "SLValue1 = 1, JEValue = 500, JADJ = 500, isNotJoin = 1");
        Set("1.1.3", "SLValue1 = 1, JEValue = 300, JADJ = 300");
        Set("1.2.1", "SLValue1 = 1, JEValue = 200, JADJ = 200");
        Exec(QStringLiteral("UPDATE List SET JEValue = 1800 WHERE FID = %1 AND WBS = '1.1'"));
        for (const char* wbs : {"1.1.1", "1.1.2"}) {
            for (int de = 0; de <= 1; ++de)
                Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, JAValue, JADJ, QTGC, ZJValue, XCValue, "
                                    "JJValue, ZBValue, LRValue, SJValue, ZJRCJ, ZJDE, HJValue) VALUES (%1, '") +
                     QLatin1String(wbs) +
                     QStringLiteral("', %2, 1000, 500, 100, 10, 20, 30, 40, 50, 50, 700, 600, 800)").arg(de));
            Exec(QStringLiteral("INSERT INTO GYBB08H (FID, WBS, PageNo, JAValue, JADJ, ZJRCJ, ZJDE, JAValue1, JADJ1, "
                                "ZJFL1, SJValue1, JAValue5, ZJFL5, JAValue6, RGValue) VALUES (%1, '") +
                 QLatin1String(wbs) + QStringLiteral("', 1, 1000, 500, 700, 600, 400, 200, 2, 10, 100, 4, 50, 77)"));
            Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, JADJ, QTGC, JAValue1, JADJ1, ZJValue1, "
                                "JJFL4, ItemName1) VALUES (%1, '") +
                 QLatin1String(wbs) + QStringLiteral("', 1, 500, 100, 400, 200, 10, 6, 'q')"));
        }
        Exec(
            QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, JAValue, JADJ, QTGC) VALUES (%1, '1.2.1', 0, 200, "
                           "200, 0)"));
    }
    // 1.1.1 and 1.1.2 made to add up, each with a quota row, a sheet column
    // with rates (其他直接费 2 %, 现场经费 4 %, 间接费 6 %) and a total column, and
    // a build-up page column.
    void WithFees() {
        Exec(QStringLiteral("DELETE FROM BD04_4H WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.2')"));
        Exec(QStringLiteral("DELETE FROM GYBB08H WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.2')"));
        Exec(QStringLiteral("DELETE FROM BD04_3H WHERE FID = %1 AND WBS IN ('1.1.1', '1.1.2')"));
        Set("1.1.2", "JEValue = 1000");
        for (const char* wbs : {"1.1.1", "1.1.2"}) {
            const QString w = QLatin1String(wbs);
            Exec(QStringLiteral(
                     "INSERT INTO BD04_4H (FID, WBS, DECount, Value, RCJ999, DE999, JAValue, JADJ, QTGC, "
                     "ZJValue, XCValue, JJValue, ZBValue, LRValue, SJValue, ZJRCJ, ZJDE, HJValue) VALUES (%1, '") +
                 w +
                 QStringLiteral("', 0, 2, 700, 500, 1000, 500, 100, 10, 20, 30, 40, 50, 50, 730, 530, 760), (%1, '") +
                 w + QStringLiteral("', 1, 2, 700, 500, 900, 450, 0, 10, 20, 30, 40, 50, 50, 730, 530, 760)"));
            QString columns;
            for (const int n : {1, 5})
                columns += QStringLiteral(", %1, 2, 700, 500, 0, 10, 20, 30, 40, 50, 50, 900, 2, 4, 6")
                               .arg(n == 5 ? QStringLiteral("'合  计'") : QStringLiteral("'m3'"));
            Exec(QStringLiteral(
                     "INSERT INTO GYBB08H (FID, WBS, PageNo, JAValue, JADJ, ZJRCJ, ZJDE, Unit1, Value1, "
                     "RCJ999_1, DE999_1, QTGC1, ZJValue1, XCValue1, JJValue1, ZBValue1, LRValue1, SJValue1, "
                     "JAValue1, ZJFL1, XCFL1, JJFL1, Unit5, Value5, RCJ999_5, DE999_5, QTGC5, ZJValue5, XCValue5, "
                     "JJValue5, ZBValue5, LRValue5, SJValue5, JAValue5, ZJFL5, XCFL5, JJFL5) VALUES (%1, '") +
                 w + QStringLiteral("', 1, 1000, 500, 730, 530") + columns + QStringLiteral(")"));
            Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, JADJ, QTGC, ZJFL1, ZJValue1, XCFL1, XCValue1, "
                                "JJFL1, JJValue1, ZBValue1, LRValue1, SJValue1, JAValue1, JADJ1) VALUES (%1, '") +
                 w + QStringLiteral("', 1, 500, 100, 2, 10, 4, 20, 6, 30, 40, 50, 50, 900, 450)"));
            project->build().QuotaLine(fid, w, 1);
        }
    }
    QStringList Analysis(const QString& wbs) {
        return Rows(QStringLiteral("SELECT DECount, ROUND(ZJValue, 9), ROUND(XCValue, 9), ROUND(JJValue, 9), "
                                   "ROUND(ZBValue, 9), ROUND(LRValue, 9), ROUND(SJValue, 9), ROUND(JAValue, 9), "
                                   "ROUND(JADJ, 9), ROUND(QTGC, 9), ZJRCJ, ZJDE, HJValue FROM BD04_4H WHERE FID = %1 "
                                   "AND WBS = '") +
                    wbs + QStringLiteral("' ORDER BY DECount"));
    }
    QStringList Sheet(const QString& wbs) {
        return Rows(QStringLiteral("SELECT ROUND(JAValue, 9), ROUND(JADJ, 9), ROUND(ZJRCJ, 9), ROUND(ZJDE, 9), "
                                   "ROUND(JAValue1, 9), ROUND(JADJ1, 9), ROUND(ZJFL1, 9), ROUND(SJValue1, 9), "
                                   "ROUND(JAValue5, 9), ROUND(ZJFL5, 9), ROUND(JAValue6, 9), RGValue FROM GYBB08H "
                                   "WHERE FID = %1 AND WBS = '") +
                    wbs + QStringLiteral("'"));
    }
    QStringList Page(const QString& wbs) {
        return Rows(QStringLiteral("SELECT JADJ, QTGC, ROUND(JAValue1, 9), ROUND(JADJ1, 9), ROUND(ZJValue1, 9), "
                                   "ROUND(JJFL4, 9), ItemName1 FROM BD04_3H WHERE FID = %1 AND WBS = '") +
                    wbs + QStringLiteral("'"));
    }
};

// k = 0.9 over the whole bill with "调综合费率": every taking-part row strictly
// below "1" is multiplied, chapters included; "1" and 1.1.2 are not. 1.1.1 is
// made to add up: resources 700 (at quota base 500), six fees 10, 20, 30, 40,
// 50, 50 = 200 and 100 apportioned on the item row, 1000; its quota row the
// same without the share, 900. The share goes with the amount (90); the
// analysis follows the bill amounts when they are copied: the row's total by
// (900 - 90) / 900 = 0.9 to 810, its fees carrying the cut, 200 -> 110 (factor
// 0.55, (JAValue - QTGC) x (k - 1) = -90); the item's fees change as its
// row's, and every row adds up: ZJRCJ = 700 + 10 x 0.55 + 20 x 0.55 = 716.5,
// ZJDE 516.5, HJValue 716.5 + 16.5 = 733, JAValue 733 + 22 + 27.5 + 27.5 +
// 90 = 900. The estimate sheet's quota column and total column likewise (the
// share in the total column, each rate the one its fee bears on its base:
// ZJFL 2 -> 5.5 / 500 = 1.1 on 定额基价, JJFL 16.5 / 516.5 = 3.19 on
// 定额直接工程费);
// the build-up page's column from the quota row. Items without fees keep
// their breakdown.
TEST_F(AdjustmentTest, TheWholeBillWithTheFees) {
    WithFees();
    const QStringList other = Analysis("1.1.2");
    bill::List_XSComput(*sys.db, fid, 0.9f, QStringLiteral("1"));
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1"), true, 0.9f);
    EXPECT_EQ(List(QString(), QStringLiteral("Class > 1 OR WBS = '1'")),
              QStringList({"1|0|0", "1.1|1620|0", "1.1.1|900|500", "1.1.2|1000|500", "1.1.3|270|300", "1.2|0|0",
                           "1.2.1|180|200"}));
    bill::BD04_TZComput(*sys.db, fid);
    bill::GY08_TZComput(*sys.db, fid);
    EXPECT_EQ(Analysis("1.1.1"), QStringList({"0|5.5|11|16.5|22|27.5|27.5|900|500|90|716.5|516.5|733",
                                              "1|5.5|11|16.5|22|27.5|27.5|810|405|0|716.5|516.5|733"}));
    EXPECT_EQ(Analysis("1.1.2"), other);
    EXPECT_EQ(Analysis("1.2.1"), QStringList({"0|0|0|0|0|0|0|180|200|0|0|0|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ROUND(JAValue, 9), ROUND(ZJRCJ, 9), ROUND(ZJDE, 9), ROUND(QTGC1, 9), "
                                  "ROUND(ZJFL1, 9), ROUND(XCFL1, 9), ROUND(JJFL1, 9), ROUND(JAValue1, 9), "
                                  "ROUND(HJValue1, 9), ROUND(QTGC5, 9), ROUND(SJValue5, 9), ROUND(JAValue5, 9), "
                                  "ROUND(HJValue5, 9) FROM GYBB08H WHERE FID = %1 AND WBS = '1.1.1'")),
              QStringList({"900|716.5|516.5|0|1.1|2.2|3.194578896|810|733|90|27.5|900|733"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT JADJ, QTGC, ROUND(ZJFL1, 9), ROUND(ZJValue1, 9), ROUND(JJFL1, 9), "
                                  "ROUND(SJValue1, 9), ROUND(JAValue1, 9), ROUND(JADJ1, 9) FROM BD04_3H WHERE FID = "
                                  "%1 AND WBS = '1.1.1'")),
              QStringList({"500|90|1.1|5.5|3.3|27.5|810|405"}));
    // A second run multiplies again, from the tables as the first left them:
    // the fees lose (900 - 90) x 0.1 = 81 more.
    Set("1.1.1", "JEValue = 810");
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1.1.1"), false, 0.9f);
    bill::BD04_TZComput(*sys.db, fid);
    bill::GY08_TZComput(*sys.db, fid);
    const double fees = Q().Scalar(QStringLiteral("SELECT ZJValue + XCValue + JJValue + ZBValue + LRValue + SJValue "
                                                  "FROM BD04_4H WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0")
                                       .arg(fid))
                            .ToDouble();
    EXPECT_NEAR(fees, 110 - 81, 1e-9 * 110);
}

// With the option that charges the fees on the direct cost, a sheet's rates
// are the ones its fees bear on 直接费 and 直接工程费: 5.5 / 700 = 0.79 %,
// 11 / 700 = 1.57 %, 16.5 / 716.5 = 2.30 %, in the quota column and the total
// column alike.
TEST_F(AdjustmentTest, TheSheetRatesStandOnTheBasesTheOptionCharges) {
    basMain::intZJQF = 1;
    WithFees();
    bill::List_XSComput(*sys.db, fid, 0.9f, QStringLiteral("1"));
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1"), true, 0.9f);
    bill::BD04_TZComput(*sys.db, fid);
    bill::GY08_TZComput(*sys.db, fid);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT ROUND(ZJFL1, 9), ROUND(XCFL1, 9), ROUND(JJFL1, 9), ROUND(JJFL5, 9) FROM GYBB08H "
                            "WHERE FID = %1 AND WBS = '1.1.1'")),
        QStringList({"0.785714286|1.571428571|2.30286113|2.30286113"}));
}

// "不调整" keeps the analysis's resources and prices as "调综合费率" does: the
// statement itself only takes the share with the amount (100 -> 90), the rest
// follows the bill when it is copied; the sheets and pages are not touched
// here. A coefficient of 1 gives the factor 1.
TEST_F(AdjustmentTest, OtherWaysAndTheCoefficientOne) {
    const QStringList sheet = Sheet("1.1.1"), page = Page("1.1.1");
    bill::BD04_XSComput(*sys.db, 2, fid, QStringLiteral("1"), true, 0.9f);
    const QStringList analysis = Analysis("1.1.1");
    EXPECT_EQ(analysis, QStringList({"0|10|20|30|40|50|50|1000|500|90|700|600|800",
                                     "1|10|20|30|40|50|50|1000|500|90|700|600|800"}));
    EXPECT_EQ(Sheet("1.1.1"), sheet);
    EXPECT_EQ(Page("1.1.1"), page);
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1.1.1"), false, 1.0f);
    EXPECT_EQ(Analysis("1.1.1"), analysis);
    EXPECT_EQ(Sheet("1.1.1"), sheet);
    // A chapter as the range's row has no analysis: nothing changes.
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1.1"), false, 0.5f);
    EXPECT_EQ(Analysis("1.1.1"), analysis);
}

// "调工料机单价" at k 0.9: 1.1.1 is 300 labour + 250 material + 150 machine
// = 700 direct costs (ZJRCJ), + 200 fees + 100 apportioned = 1000. Every
// amount at budget prices goes x 0.9: 270 + 225 + 135 = 630, fees 9, 18,
// 27, 36, 45, 45 = 180, QTGC 90, 630 + 180 + 90 = 900 = the adjusted amount;
// JADJ 450, HJValue 720; ZJDE 600 (quota base) stays. The resources' prices
// 30, 5, 50 become 27, 4.5, 45 at unchanged quantities; the build-up page's
// totals and fee amounts x 0.9 (400 -> 360, 10 -> 9), its rate JJFL4 6 and
// its consumption stay, the resource amount 300 -> 270. 1.1.2 does not take
// part; the estimate sheet is not the analysis and stays.
TEST_F(AdjustmentTest, TheResourcePricesWayScalesTheWholeBreakdown) {
    Exec(QStringLiteral("UPDATE BD04_4H SET RGValue = 300, CLValue = 250, JXValue = 150 WHERE FID = %1"));
    for (const char* wbs : {"1.1.1", "1.1.2"}) {
        Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) VALUES (%1, '") +
             QLatin1String(wbs) + QStringLiteral("', 1, 10, 30, 300), (%1, '") + QLatin1String(wbs) +
             QStringLiteral("', 101, 50, 5, 250), (%1, '") + QLatin1String(wbs) +
             QStringLiteral("', 1001, 3, 50, 150)"));
        Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, DEValue1, SLValue1, JEValue1) VALUES "
                            "(%1, '") +
             QLatin1String(wbs) + QStringLiteral("', 1, 1, 5, 10, 300)"));
    }
    const QStringList sheet = Sheet("1.1.1");
    const QStringList other = Analysis("1.1.2");
    bill::List_XSComput(*sys.db, fid, 0.9f, QStringLiteral("1"));
    bill::BD04_XSComput(*sys.db, 1, fid, QStringLiteral("1"), true, 0.9f);
    EXPECT_EQ(Analysis("1.1.1"),
              QStringList({"0|9|18|27|36|45|45|900|450|90|630|600|720", "1|9|18|27|36|45|45|900|450|90|630|600|720"}));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT ROUND(RGValue, 9), ROUND(CLValue, 9), ROUND(JXValue, 9), "
                            "ROUND(RGValue + CLValue + JXValue + ZJValue + XCValue + JJValue + ZBValue + LRValue "
                            "+ SJValue + QTGC, 9) FROM BD04_4H WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0")),
        QStringList({"270|225|135|900"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RCJCode, SLValue, ROUND(DJValue, 9), ROUND(JEValue, 9) FROM BD04_4 WHERE "
                                  "FID = %1 AND WBS = '1.1.1' ORDER BY RCJCode")),
              QStringList({"1|10|27|270", "101|50|4.5|225", "1001|3|45|135"}));
    // The page's unit price JADJ follows its analysis row at the copy after
    // the recomputation.
    EXPECT_EQ(Page("1.1.1"), QStringList({"500|90|360|180|9|6|q"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DEValue1, SLValue1, ROUND(JEValue1, 9) FROM BD04_3F WHERE FID = %1 AND WBS "
                                  "= '1.1.1'")),
              QStringList({"5|10|270"}));
    EXPECT_EQ(Sheet("1.1.1"), sheet);
    EXPECT_EQ(Analysis("1.1.2"), other);
    EXPECT_EQ(Rows(QStringLiteral("SELECT JEValue1 FROM BD04_3F WHERE FID = %1 AND WBS = '1.1.2'")),
              QStringList({"300"}));
    // A coefficient below 0 would price the resources below 0: refused with
    // its reason before any row changes.
    const QStringList analysis = Analysis("1.1.1");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("调工料机单价的系数不能小于0！"), vb::vbOK);
    EXPECT_THROW(bill::BD04_XSComput(*sys.db, 1, fid, QStringLiteral("1"), true, -0.5f), bill::CommandEnded);
    EXPECT_EQ(Analysis("1.1.1"), analysis);
}

// After the recomputation the analysis item rows, the sheets and the pages
// carry the bill's rounded amounts and unit prices.
TEST_F(AdjustmentTest, TheCopiesAfterTheRecomputation) {
    bill::List_XSComput(*sys.db, fid, 0.95f, QStringLiteral("1.1"));
    Open();
    bill::Comput_BD(*file);
    bill::BD04_TZComput(*sys.db, fid);
    bill::GY08_TZComput(*sys.db, fid);
    // 1.1.1: 950 over 2 is 475; 1.1.3: 285.
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1.1.1', '1.1.3')")),
              QStringList({"1.1.1|950|475", "1.1.3|285|285"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, JAValue, JADJ FROM BD04_4H WHERE FID = %1 AND DECount = 0 "
                                  "ORDER BY WBS, DECount")),
              QStringList({"1.1.1|0|950|475", "1.1.2|0|500|500", "1.2.1|0|200|200"}));
    // The sub-item rows follow their items: each adds up to its total.
    EXPECT_EQ(Q().Count(QStringLiteral("BD04_4H"),
                        QStringLiteral("FID = %1 AND DECount <> 0 AND ABS(IFNULL(RCJ999, 0) + ZJValue + XCValue + "
                                       "JJValue + ZBValue + LRValue + SJValue + QTGC - JAValue) > 1e-6")
                            .arg(fid)),
              0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JAValue, JADJ FROM GYBB08H WHERE FID = %1 ORDER BY WBS")),
              QStringList({"1.1.1|950|475", "1.1.2|500|500"}));
    Exec(QStringLiteral("UPDATE BD04_4H SET QTGC = 33 WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0"));
    bill::BD04_TZComput(*sys.db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JADJ, QTGC FROM BD04_3H WHERE FID = %1 ORDER BY WBS")),
              QStringList({"1.1.1|475|33", "1.1.2|500|100"}));
}

// The balance of an item and its rows: an item of 2000 with rows of 1200 and
// 800 (fees 200 and 100) cut to 1900 gives rows of 1140 and 760 whose fees
// are 140 and 60, the item's 200; an item whose rows miss 150 of it (a
// quantity-times-price row, resources 100, fees 50) keeps that part: cut to
// 2042.5 its rows take 0.95 of theirs and its own fees what is left, 242.5.
// A share of 100 comes out of the rows' amount; a row without fees keeps its
// total.
TEST(AnalysisBalanceTest, EachRowTakesItsShareOfTheChange) {
    auto chain = [](double rcj, double fees) {
        bill::FeeChain c;
        c.value = 1;
        c.rcj = rcj;
        c.de = rcj;
        c.zj = fees * 0.1;
        c.xc = fees * 0.2;
        c.jj = fees * 0.3;
        c.zb = fees * 0.1;
        c.lr = fees * 0.2;
        c.sj = fees * 0.1;
        return c;
    };
    {
        bill::FeeChain item = chain(1700, 300);
        std::vector<bill::FeeChain> rows = {chain(1000, 200), chain(700, 100)};
        bill::Analysis_BalanceItem(item, rows, 1900, 0);
        EXPECT_NEAR(rows[0].Total(), 1140, 1e-9);
        EXPECT_NEAR(rows[0].Fees(), 140, 1e-9);
        EXPECT_NEAR(rows[1].Fees(), 60, 1e-9);
        EXPECT_NEAR(item.Fees(), 200, 1e-9);
        EXPECT_NEAR(item.Total(), 1900, 1e-9);
        EXPECT_NEAR(item.zj, 20, 1e-9);  // 30 less the rows' 6 + 4
        EXPECT_NEAR(item.HJ(), 1700 + 200 * 0.6, 1e-9);
    }
    {
        bill::FeeChain item = chain(1800, 350);
        std::vector<bill::FeeChain> rows = {chain(1000, 200), chain(700, 100)};
        bill::Analysis_BalanceItem(item, rows, 2042.5, 0);
        EXPECT_NEAR(rows[0].Total() + rows[1].Total(), 1900, 1e-9);
        EXPECT_NEAR(item.Fees(), 242.5, 1e-9);
        EXPECT_NEAR(item.Total(), 2042.5, 1e-9);
    }
    {
        bill::FeeChain item = chain(1700, 200);
        std::vector<bill::FeeChain> rows = {chain(1000, 200), chain(700, 0)};
        bill::Analysis_BalanceItem(item, rows, 2100, 100);
        EXPECT_NEAR(rows[1].Total(), 700, 1e-9);
        EXPECT_NEAR(rows[0].Total(), 1200 * 2000.0 / 1900, 1e-9);
        EXPECT_NEAR(item.q, 100, 1e-9);
        EXPECT_NEAR(item.Total(), 2100, 1e-9);
    }
}

}  // namespace
}  // namespace billtest
