// The statements of the coefficient price adjustment: the amounts of a range,
// the fee factor of the analysed items scaling their fees, estimate sheets and
// build-up pages, and the copies of the recomputed amounts into the analysis.

#include "BillTotalsFixture.h"
#include "bill/BillSeams.h"
#include "bill/clsDB_Tarvo_BD.h"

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
        Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, JAValue, JADJ, QTGC) VALUES (%1, '1.2.1', 0, 200, "
                            "200, 0)"));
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

// k = 0.9 over the whole bill: every taking-part row strictly below "1" is
// multiplied, chapters included; "1" and 1.1.2 are not. The fee factor of
// 1.1.1 is 1 - (1000 - 100) x 0.1 / 200 = 0.55: the six fees sum to 110, 90
// less, which is (JAValue - QTGC) x (k - 1); JAValue, JADJ, QTGC x 0.9;
// ZJRCJ, ZJDE, HJValue of the analysis unchanged. On the sheet D = 700 - 600
// = 100 and U = (1000 - 700) x 0.55 = 165: JAValue 900, ZJRCJ 900 - 165 = 735,
// ZJDE 735 - 100 = 635; every quota column, the fifth and sixth included, is
// scaled. Items without fees keep their breakdown.
TEST_F(AdjustmentTest, TheWholeBillWithTheFees) {
    bill::List_XSComput(*sys.db, fid, 0.9f, QStringLiteral("1"));
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1"), true, 0.9f);
    EXPECT_EQ(List(QString(), QStringLiteral("Class > 1 OR WBS = '1'")),
              QStringList({"1|0|0", "1.1|1620|0", "1.1.1|900|500", "1.1.2|500|500", "1.1.3|270|300", "1.2|0|0",
                           "1.2.1|180|200"}));
    for (const char* item : {"1.1.1"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Analysis(item), QStringList({"0|5.5|11|16.5|22|27.5|27.5|900|450|90|700|600|800",
                                               "1|5.5|11|16.5|22|27.5|27.5|900|450|90|700|600|800"}));
        EXPECT_EQ(Sheet(item), QStringList({"900|450|735|635|360|180|1.1|5.5|90|2.2|45|77"}));
        EXPECT_EQ(Page(item), QStringList({"500|100|360|180|5.5|3.3|q"}));
    }
    EXPECT_EQ(Analysis("1.1.2"), QStringList({"0|10|20|30|40|50|50|1000|500|100|700|600|800",
                                              "1|10|20|30|40|50|50|1000|500|100|700|600|800"}));
    EXPECT_EQ(Sheet("1.1.2"), QStringList({"1000|500|700|600|400|200|2|10|100|4|50|77"}));
    EXPECT_EQ(Analysis("1.2.1"), QStringList({"0|0|0|0|0|0|0|200|200|0|0|0|0"}));
    // A second run multiplies again, from the tables as the first left them:
    // 1 - (900 - 90) x 0.1 / 110 = 0.263636...
    bill::BD04_XSComput(*sys.db, 0, fid, QStringLiteral("1.1.1"), false, 0.9f);
    const double fees = Q().Scalar(QStringLiteral("SELECT ZJValue + XCValue + JJValue + ZBValue + LRValue + SJValue "
                                                  "FROM BD04_4H WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0")
                                       .arg(fid))
                            .ToDouble();
    EXPECT_NEAR(fees, 110 - 81, 1e-9 * 110);
}

// "不调整" leaves the analysis, sheets and pages alone; a coefficient of 1
// gives the factor 1.
TEST_F(AdjustmentTest, OtherWaysAndTheCoefficientOne) {
    const QStringList analysis = Analysis("1.1.1"), sheet = Sheet("1.1.1"), page = Page("1.1.1");
    for (const std::int16_t intDo : {2}) {
        bill::BD04_XSComput(*sys.db, intDo, fid, QStringLiteral("1"), true, 0.9f);
        EXPECT_EQ(Analysis("1.1.1"), analysis);
        EXPECT_EQ(Sheet("1.1.1"), sheet);
        EXPECT_EQ(Page("1.1.1"), page);
    }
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
    EXPECT_EQ(Analysis("1.1.1"), QStringList({"0|9|18|27|36|45|45|900|450|90|630|600|720",
                                              "1|9|18|27|36|45|45|900|450|90|630|600|720"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ROUND(RGValue, 9), ROUND(CLValue, 9), ROUND(JXValue, 9), "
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
    file->Comput_BD();
    bill::BD04_TZComput(*sys.db, fid);
    bill::GY08_TZComput(*sys.db, fid);
    // 1.1.1: 950 over 2 is 475; 1.1.3: 285.
    EXPECT_EQ(List(QString(), QStringLiteral("WBS IN ('1.1.1', '1.1.3')")),
              QStringList({"1.1.1|950|475", "1.1.3|285|285"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount, JAValue, JADJ FROM BD04_4H WHERE FID = %1 ORDER BY WBS, "
                                  "DECount")),
              QStringList({"1.1.1|0|950|475", "1.1.1|1|1000|500", "1.1.2|0|500|500", "1.1.2|1|1000|500",
                           "1.2.1|0|200|200"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JAValue, JADJ FROM GYBB08H WHERE FID = %1 ORDER BY WBS")),
              QStringList({"1.1.1|950|475", "1.1.2|500|500"}));
    Exec(QStringLiteral("UPDATE BD04_4H SET QTGC = 33 WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0"));
    bill::BD04_TZComput(*sys.db, fid);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JADJ, QTGC FROM BD04_3H WHERE FID = %1 ORDER BY WBS")),
              QStringList({"1.1.1|475|33", "1.1.2|500|100"}));
}

}  // namespace
}  // namespace billtest
