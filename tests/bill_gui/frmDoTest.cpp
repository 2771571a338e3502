// The dialog "乘系数调价" driven as a user works it: its defaults, the three
// ranges with the analysis tables scaled or kept, the refusals of the
// coefficient and of an empty selection, and one transaction from "确定" to
// the requery of the bill report.

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "BillDialogsFixture.h"
#include "bill_gui/frmDo.h"
#include "support/gui/GridMouse.h"

namespace billguitest {
namespace {

class CoefficientDialogTest : public BillDialogsTest {
protected:
    // 1.1.1 analysed: quantity 2, amount 1000, unit price 500, apportioned
    // 100, six fees 10, 20, 30, 40, 50, 50 (sum 200), direct costs 700 at
    // budget prices and 600 at base prices, an estimate sheet page and a
    // build-up page; 1.1.2 analysed but taking no part (amount 500); 1.1.3 not
    // analysed (300); 1.2.1 analysed with fees that sum to 0 (200). The bill
    // report shows chapter 1.1.
    void SetUp() override {
        BillDialogsTest::SetUp();
        project->Items(fid, {"1", "1.1", "1.1.1", "1.1.2", "1.1.3", "1.2", "1.2.1", "11", "12", "15", "18", "20"});
        Set("1.1.1", "SLValue1 = 2, JEValue = 1000, JADJ = 500");
        Set("1.1.2", "SLValue1 = 1, JEValue = 500, JADJ = 500, isNotJoin = 1");
        Set("1.1.3", "SLValue1 = 1, JEValue = 300, JADJ = 300");
        Set("1.2.1", "SLValue1 = 1, JEValue = 200, JADJ = 200");
        Exec(QStringLiteral("UPDATE List SET JEValue = 1800 WHERE FID = %1 AND WBS = '1.1'"));
        for (const char* wbs : {"1.1.1", "1.1.2"}) {
            // Resources (1.1.1 700 at 500 base, 1.1.2 200 at 100), the six
            // fees and, on the item row, the share: 700 + 200 + 100 = 1000,
            // the quota row 900; 1.1.2 500 and 400. Every row adds up.
            const bool first = QLatin1String(wbs) == QLatin1String("1.1.1");
            for (int de = 0; de <= 1; ++de)
                Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, Value, RCJ999, DE999, JAValue, JADJ, "
                                    "QTGC, ZJValue, XCValue, JJValue, ZBValue, LRValue, SJValue, ZJRCJ, ZJDE, HJValue) "
                                    "VALUES (%1, '") +
                     QLatin1String(wbs) +
                     QStringLiteral("', %2, %3, %4, %5, %6, %7, %8, 10, 20, 30, 40, 50, 50, %4 + 30, %5 + 30, %4 + 60)")
                         .arg(de)
                         .arg(first ? 2 : 1)
                         .arg(first ? 700 : 200)
                         .arg(first ? 500 : 100)
                         .arg((first ? 1000 : 500) - (de == 0 ? 0 : 100))
                         .arg(((first ? 1000 : 500) - (de == 0 ? 0 : 100)) / (first ? 2 : 1))
                         .arg(de == 0 ? 100 : 0));
            Exec(QStringLiteral("INSERT INTO GYBB08H (FID, WBS, PageNo, JAValue, JADJ, ZJRCJ, ZJDE, JAValue1, JADJ1, "
                                "ZJFL1, SJValue1) VALUES (%1, '") +
                 QLatin1String(wbs) + QStringLiteral("', 1, 1000, 500, 700, 600, 400, 200, 2, 10)"));
            Exec(
                QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, JADJ, QTGC, JAValue1, ZJValue1) VALUES (%1, '") +
                QLatin1String(wbs) + QStringLiteral("', 1, 500, 100, 400, 10)"));
        }
        Exec(
            QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, JAValue, JADJ, QTGC) VALUES (%1, '1.2.1', 0, 200, "
                           "200, 0)"));
        Saved();
        Open();
        Show("1.1", "1.1.1");
    }
    void TearDown() override {
        frmDo::Runner() = nullptr;
        BillDialogsTest::TearDown();
    }
    // Opens the dialog, sets range and way (-1: as it opens) and presses "确定".
    void Adjust(const char* coefficient, int range, int way) {
        host.tbXS = QString::fromUtf8(coefficient);
        frmDo::Runner() = [&](frmDo& d) {
            if (range >= 0) d.optDoMode[range]->click();
            if (way >= 0) d.optDo[way]->click();
            d.btnOK->click();
            result = d.result();
        };
        result = -1;
        frmDo::Run();
    }
    QStringList Bill() { return List(QString(), QStringLiteral("Class > 1 OR WBS IN ('1', '20')")); }
    // The analysis rows of an item: DECount, the six fees, JAValue, JADJ, QTGC,
    // ZJRCJ, ZJDE, HJValue.
    QStringList Analysis(const QString& wbs) {
        return Rows(QStringLiteral("SELECT DECount, ROUND(ZJValue, 9), ROUND(XCValue, 9), ROUND(JJValue, 9), "
                                   "ROUND(ZBValue, 9), ROUND(LRValue, 9), ROUND(SJValue, 9), ROUND(JAValue, 9), "
                                   "ROUND(JADJ, 9), ROUND(QTGC, 9), ZJRCJ, ZJDE, HJValue FROM BD04_4H WHERE FID = %1 "
                                   "AND WBS = '") +
                    wbs + QStringLiteral("' ORDER BY DECount"));
    }
    // The estimate sheet page and the build-up page of an item.
    QStringList Pages(const QString& wbs) {
        return Rows(
                   QStringLiteral("SELECT ROUND(JAValue, 9), ROUND(JADJ, 9), ROUND(ZJRCJ, 9), ROUND(ZJDE, 9), "
                                  "ROUND(JAValue1, 9), ROUND(ZJFL1, 9), ROUND(SJValue1, 9) FROM GYBB08H WHERE FID = %1 "
                                  "AND WBS = '") +
                   wbs + QStringLiteral("'")) +
               Rows(QStringLiteral("SELECT ROUND(JADJ, 9), ROUND(QTGC, 9), ROUND(JAValue1, 9), ROUND(ZJValue1, 9) FROM "
                                   "BD04_3H WHERE FID = %1 AND WBS = '") +
                    wbs + QStringLiteral("'"));
    }
    QStringList Everything() {
        return Bill() + Rows(QStringLiteral("SELECT WBS, JE_Save, DJ_Save FROM List WHERE FID = %1 ORDER BY WBS")) +
               Analysis("1.1.1") + Analysis("1.1.2") + Analysis("1.2.1") + Pages("1.1.1") +
               Rows(QStringLiteral("SELECT COUNT(*) FROM BD01 WHERE FID = %1"));
    }
    int result = -1;
};

// Opened afresh: range 0 and "不调整" set, captions as the user reads them.
TEST_F(CoefficientDialogTest, TheDialogOpensWithItsDefaults) {
    for (int pass = 0; pass < 2; ++pass) {
        frmDo::Runner() = [&](frmDo& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("乘系数调价"));
            EXPECT_TRUE(d.optDoMode[0]->isChecked());
            EXPECT_TRUE(d.optDo[2]->isChecked());
            QStringList captions;
            for (QRadioButton* b : d.optDoMode) captions << b->text();
            for (QRadioButton* b : d.optDo) captions << b->text();
            captions << d.btnOK->text() << d.btnCancel->text();
            EXPECT_EQ(captions, QStringList({"清单中所有项目", "本章所有项目", "已作选择标记的项目", "调综合费率",
                                             "调工料机单价", "不调整", "确定", "放弃"}));
            QStringList frames;
            for (const QGroupBox* box : d.findChildren<QGroupBox*>()) frames << box->title();
            frames.sort();
            EXPECT_EQ(frames, QStringList({"单价分析表调整方式", "调价范围（不参与调价项除外）"}));
            // Chosen in the first pass, forgotten by the second.
            d.optDoMode[2]->click();
            d.optDo[0]->click();
            d.btnCancel->click();
            EXPECT_EQ(d.result(), QDialog::Rejected);
        };
        frmDo::Run();
    }
    EXPECT_EQ(report.calls, QStringList());
}

// 0.9 over the whole bill with the fees: every taking-part row below "1"
// multiplied, then the totals (unit prices 0.01, amounts whole yuan, chapters
// summed again: 1.1 = 900 + 500 + 270). The fee factor of 1.1.1 is 1 - (1000
// - 100) x 0.1 / 200 = 0.55: its six fees sum to 110, 90 less, which is
// (JAValue - QTGC) x (k - 1), its quota row's total 900 x 0.9 = 810, and
// ZJRCJ, ZJDE, HJValue follow the fees; the analysis item rows and the pages
// take the recomputed amounts. 1.1.2 takes
// no part, 1.2.1 has no fees and keeps its breakdown. The report is read
// again, the saved copy never changes.
TEST_F(CoefficientDialogTest, TheWholeBillWithTheFees) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Adjust("0.9", 0, 0);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Bill(), QStringList({"1|1850|0", "1.1|1670|0", "1.1.1|900|450", "1.1.2|500|500", "1.1.3|270|270",
                                   "1.2|180|0", "1.2.1|180|180", "20|1850|0"}));
    EXPECT_EQ(Analysis("1.1.1"), QStringList({"0|5.5|11|16.5|22|27.5|27.5|900|450|90|716.5|516.5|733",
                                              "1|5.5|11|16.5|22|27.5|27.5|810|405|0|716.5|516.5|733"}));
    const double fees = Q().Scalar(QStringLiteral("SELECT ZJValue + XCValue + JJValue + ZBValue + LRValue + SJValue "
                                                  "FROM BD04_4H WHERE FID = %1 AND WBS = '1.1.1' AND DECount = 0")
                                       .arg(fid))
                            .ToDouble();
    EXPECT_NEAR(fees - 200, (1000 - 100) * (0.9 - 1), 1e-9 * 200);
    // The sheet and the page take the item's amount, price and share; this
    // sheet has no total column and this page no quota line to follow.
    EXPECT_EQ(Pages("1.1.1"), QStringList({"900|450|700|600|400|2|10", "450|90|400|10"}));
    EXPECT_EQ(Analysis("1.1.2"), QStringList({"0|10|20|30|40|50|50|500|500|100|230|130|260",
                                              "1|10|20|30|40|50|50|400|400|0|230|130|260"}));
    EXPECT_EQ(Analysis("1.2.1"), QStringList({"0|0|0|0|0|0|0|180|180|0|0|0|0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, JE_Save FROM List WHERE FID = %1 AND WBS GLOB '1.1.*' ORDER BY WBS")),
              QStringList({"1.1.1|1000", "1.1.2|500", "1.1.3|300"}));
    EXPECT_EQ(report.calls, QStringList({"Requery"}));
}

// The coefficient enters the statements as the value of its text: 0.95
// multiplies the apportioned 95 to exactly 90.25. "不调整" keeps the
// resources and lets the fees follow the amount, as "调综合费率" does: 1000 x
// 0.95 = 950 (unit price 475), the share 95, the fees 200 - 900 x 0.05 = 155,
// the quota row 855. "调工料机单价" then scales the whole breakdown with the
// price: 950 x 0.95 = 902.5, the share 90.25, and the bill's rounding to 903
// goes into the fees (147.25 + 0.5); the fee way again takes the share to
// 90.25 x 0.95 = 85.7375.
TEST_F(CoefficientDialogTest, TheOtherWaysKeepOrScaleTheBreakdown) {
    {
        testsupport::ScriptedMsgBox boxes;  // fails on any message
        Adjust("0.95", 0, 2);
        EXPECT_EQ(Analysis("1.1.1"),
                  QStringList({"0|7.75|15.5|23.25|31|38.75|38.75|950|475|95|723.25|523.25|746.5",
                               "1|7.75|15.5|23.25|31|38.75|38.75|855|427.5|0|723.25|523.25|746.5"}));
        Adjust("0.95", 0, 1);
        EXPECT_EQ(Analysis("1.1.1"),
                  QStringList({"0|7.3875|14.775|22.1625|29.55|36.9375|36.9375|903|451.25|90.25|687.1625|522.1625|709.325",
                               "1|7.3875|14.775|22.1625|29.55|36.9375|36.9375|812.75|406.375|0|687.1625|522.1625|"
                               "709.325"}));
    }
    Adjust("0.95", 0, 0);
    EXPECT_EQ(Analysis("1.1.1")[0].section('|', 9, 9), QStringLiteral("85.7375"));
}

// Range 1 multiplies the rows below the chapter the navigator chose (not the
// chapter itself); a chapter no row has multiplies nothing, the totals and
// the requery still run.
TEST_F(CoefficientDialogTest, TheChapterOfTheNavigator) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    report.chapter = platform::Variant(
        Q().Scalar(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND WBS = '1.2'").arg(fid)).ToInt());
    Adjust("0.9", 1, 0);
    EXPECT_EQ(Bill(), QStringList({"1|1980|0", "1.1|1800|0", "1.1.1|1000|500", "1.1.2|500|500", "1.1.3|300|300",
                                   "1.2|180|0", "1.2.1|180|180", "20|1980|0"}));
    EXPECT_EQ(Analysis("1.1.1")[0], QStringLiteral("0|10|20|30|40|50|50|1000|500|100|730|530|760"));
    report.chapter = platform::Variant(999);
    report.calls.clear();
    Adjust("0.5", 1, 0);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Bill()[0], QStringLiteral("1|1980|0"));
    EXPECT_EQ(report.calls, QStringList({"Requery"}));
}

// Range 2 walks the rows selected in the report's grid: 1.1.2 takes no part
// and is passed over; the chapter row 1.1 is multiplied and summed again;
// 1.1.1's own analysis is scaled (1 - 900 x 0.1 / 200 = 0.55 again).
TEST_F(CoefficientDialogTest, TheRowsSelectedInTheReport) {
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    Select({"1.1.2", "1.1", "1.1.1", "1.1.3"});
    Adjust("0.9", 2, 0);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Bill(), QStringList({"1|1870|0", "1.1|1670|0", "1.1.1|900|450", "1.1.2|500|500", "1.1.3|270|270",
                                   "1.2|200|0", "1.2.1|200|200", "20|1870|0"}));
    EXPECT_EQ(Analysis("1.1.1")[0], QStringLiteral("0|5.5|11|16.5|22|27.5|27.5|900|450|90|716.5|516.5|733"));
    EXPECT_EQ(Analysis("1.1.2")[1], QStringLiteral("1|10|20|30|40|50|50|400|400|0|230|130|260"));
}

// Refusals keep the dialog open with nothing changed: no selected row in
// range 2; a coefficient that is no number or lies outside its range.
TEST_F(CoefficientDialogTest, RefusalsKeepTheDialogOpen) {
    const QStringList before = Everything();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("无选择项目！"), vb::vbOK);
        Adjust("0.9", 2, 0);
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    }
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_EQ(Everything(), before);
    // A coefficient is above 0 and at most 10000, told with the text typed.
    const QString notNumber = QStringLiteral("系数必须是数字类型！\n“乘系数”的值“%1”不是数值。");
    const QString outside = QStringLiteral(
        "输入的数字超出允许的范围，请重新输入！\n“乘系数”的值“%1”超出允许的范围（0～10000，不含0）。");
    const struct {
        const char* text;
        const QString& told;
    } refused[] = {{"abc", notNumber},  {"", notNumber},    {"1E+39", notNumber}, {"-4E+38", notNumber},
                   {"１２", notNumber}, {"-3", outside},    {"0", outside},       {"10000.5", outside}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.told.arg(QString::fromUtf8(c.text)), vb::vbOK, QStringLiteral("输入错误"));
        Adjust(c.text, 0, 0);
        EXPECT_EQ(boxes.Last().icon, vb::vbExclamation);
        EXPECT_NE(result, QDialog::Accepted);
        EXPECT_EQ(Everything(), before);
    }
    EXPECT_EQ(report.calls, QStringList());
    // "调综合费率" at 0.5 would need the fee factor 1 - (1000 - 100) x 0.5 /
    // 200 = -1.25 for 1.1.1: refused with its reason, the amounts multiplied
    // before are taken back and the bill report shows them again.
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("综合费将成为负数"), vb::vbOK);
        Adjust("0.5", 0, 0);
        EXPECT_NE(boxes.Last().text.indexOf(QStringLiteral("-1.2500")), -1) << boxes.Last().text.toStdString();
    }
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(report.calls, QStringList({"Requery"}));
}

// A failure in the last statement (the copy into the estimate sheets) or in
// the bill totals undoes the whole adjustment; its error is shown once and the
// dialog stays open.
TEST_F(CoefficientDialogTest, AFailureUndoesTheWholeAdjustment) {
    const QStringList before = Everything();
    for (const char* table : {"BD01", "GYBB08H"}) {
        SCOPED_TRACE(table);
        sys.db->Database()->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO Kept_%1").arg(QLatin1String(table)));
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
            Adjust("0.9", 0, 2);
            EXPECT_TRUE(boxes.Last().details.contains(QLatin1String(table)));
            EXPECT_EQ(boxes.Shown().size(), 1u);
        }
        EXPECT_NE(result, QDialog::Accepted);
        sys.db->Database()->Execute(QStringLiteral("ALTER TABLE Kept_%1 RENAME TO %1").arg(QLatin1String(table)));
        EXPECT_EQ(Everything(), before);
    }
}

// The options chosen with the keyboard: the arrow keys move through a group
// and set the option they reach; the space bar presses "确定".
TEST_F(CoefficientDialogTest, OptionsChosenWithTheKeyboard) {
    host.tbXS = QStringLiteral("0.9");
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    frmDo::Runner() = [&](frmDo& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        d.optDoMode[0]->setFocus();
        testsupport::Key(d.optDoMode[0], Qt::Key_Down);
        EXPECT_TRUE(d.optDoMode[1]->isChecked());
        d.optDo[2]->setFocus();
        testsupport::Key(d.optDo[2], Qt::Key_Up);
        testsupport::Key(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_TRUE(d.optDo[0]->isChecked());
        d.btnOK->setFocus();
        testsupport::Key(d.btnOK, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        result = d.result();
    };
    report.chapter = platform::Variant(
        Q().Scalar(QStringLiteral("SELECT lngSort FROM List WHERE FID = %1 AND WBS = '1.1'").arg(fid)).ToInt());
    frmDo::Run();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Analysis("1.1.1")[0], QStringLiteral("0|5.5|11|16.5|22|27.5|27.5|900|450|90|716.5|516.5|733"));
    EXPECT_EQ(Bill()[0], QStringLiteral("1|1870|0"));
}

// Tab goes from group to group onto the checked choice of each (不调整 is
// checked at the start, not 调综合费率), then on to the buttons; Shift+Tab
// comes back the same way.
TEST_F(CoefficientDialogTest, TabEntersEachGroupOnItsCheckedChoice) {
    host.tbXS = QStringLiteral("0.9");
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    QStringList stops, backStops;
    frmDo::Runner() = [&](frmDo& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        d.optDoMode[0]->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            testsupport::Key(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        for (int i = 0; i < 3; ++i) {
            testsupport::Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backStops << QApplication::focusWidget()->objectName();
        }
        d.reject();
    };
    frmDo::Run();
    EXPECT_EQ(stops, (QStringList{"optDo2", "btnOK", "btnCancel"}));
    EXPECT_EQ(backStops, (QStringList{"btnOK", "optDo2", "optDoMode0"}));
}

}  // namespace
}  // namespace billguitest
