// The page setup: its defaults, the margin check, OK storing the header style,
// margins and layout, and the printer button.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>

#include "database/basPublic_Lookups.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/ReportFixture.h"
#include "database/FieldRanges.h"
#include "support/FieldRefusals.h"
#include "support/gui/GridMouse.h"

namespace reportviewtest {
namespace {

class PageSetup : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenFile(0, 10);
        basMain::PaperSize = 0;
        basMain::TopMargin = basMain::BottomMargin = basMain::LeftMargin = basMain::RightMargin = 1;
        basPublic::Margin_Set();
    }
    frmPageSetup& D() { return frmPageSetup::Instance(); }
    int JSTitle(std::int32_t pid) {
        return Q().Scalar(QStringLiteral("SELECT JSTitle FROM Project WHERE PID = %1").arg(pid), -1).ToInt();
    }
};

TEST_F(PageSetup, DefaultsShowNoLayoutMarginsOfOneAndTheProjectsHeader) {
    basMain::gclsProject->chkJSTitle = 1;
    frmPageSetup::PageSetup_Show();
    EXPECT_EQ(D().windowTitle(), QStringLiteral("页面设置"));
    EXPECT_TRUE(D().optPublish(0)->isChecked());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(D().tbMargin(i)->Text(), QStringLiteral("1"));
    EXPECT_EQ(D().cbTitle->currentText(), QStringLiteral("决    算"));
    EXPECT_EQ(D().cbTitle->count(), 3);
    EXPECT_FALSE(D().cbTitle->isEditable());
    delete &D();
    basMain::LeftMargin = 1.5f;
    basMain::TopMargin = 2.54f;
    frmPageSetup::PageSetup_Show();
    EXPECT_EQ(D().tbMargin(2)->Text(), QStringLiteral("1.5"));
    EXPECT_EQ(D().tbMargin(0)->Text(), QStringLiteral("2.54"));
}

TEST_F(PageSetup, ABadMarginIsRefusedWhenLeftAndAtOk) {
    frmPageSetup::PageSetup_Show();
    for (const char* good : {"1.5", "-1", "0"}) {
        D().tbMargin(1)->SetText(QString::fromLatin1(good));
        testsupport::ScriptedMsgBox boxes;
        EXPECT_TRUE(D().tbMargin_LostFocus(1)) << good;
    }
    for (const char* bad : {"abc", ""}) {
        D().tbMargin(1)->SetText(QString::fromLatin1(bad));
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(*bad ? QStringLiteral("请输入数字！\n“下边距”的值“") + QString::fromLatin1(bad) +
                                QStringLiteral("”不是数值。")
                          : QStringLiteral("请输入数字！\n“下边距”的值为空。"),
                     vb::vbOK, QStringLiteral("TARVO"));
        EXPECT_FALSE(D().tbMargin_LostFocus(1)) << bad;
    }
    // OK checks again and stays open; a negative margin is refused there.
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请输入数字！\n“下边距”的值为空。"), vb::vbOK);
        D().btnOK_Click();
        EXPECT_TRUE(frmPageSetup::Exists());
    }
    D().tbMargin(1)->SetText(QStringLiteral("-1"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("页边距不能为负数！\n“下边距”的值“-1”超出允许的范围（0～10）。"), vb::vbOK);
        D().btnOK_Click();
        EXPECT_TRUE(frmPageSetup::Exists());
    }
    EXPECT_FLOAT_EQ(basMain::BottomMargin, 1);
}

// Enter presses the focused button, else OK: from a margin box it is OK,
// whose check refuses a negative margin with its message and keeps the
// dialog open; on 取消 it closes the dialog with nothing stored.
TEST_F(PageSetup, EnterPressesTheFocusedButtonElseOK) {
    frmPageSetup::PageSetup_Show();
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    grid::TextBox* bottom = D().tbMargin(1);
    QTest::mouseClick(bottom, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), bottom);
    bottom->selectAll();
    QTest::keyClicks(bottom, QStringLiteral("-1"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("页边距不能为负数！\n“下边距”的值“-1”超出允许的范围（0～10）。"), vb::vbOK);
        QTest::keyClick(bottom, Qt::Key_Return);
    }
    ASSERT_TRUE(frmPageSetup::Exists());
    EXPECT_FLOAT_EQ(basMain::BottomMargin, 1);
    // 取消, reached with the keys, and Enter.
    for (int i = 0; i < 12 && QApplication::focusWidget() != D().btnCancel; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), D().btnCancel) << "Tab does not reach 取消";
    {
        testsupport::ScriptedMsgBox boxes;  // none expected
        QTest::keyClick(D().btnCancel, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(frmPageSetup::Exists());
    EXPECT_FLOAT_EQ(basMain::BottomMargin, 1);
    // A good margin and Enter: stored, closed.
    frmPageSetup::PageSetup_Show();
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
    bottom = D().tbMargin(1);
    QTest::mouseClick(bottom, Qt::LeftButton);
    bottom->selectAll();
    QTest::keyClicks(bottom, QStringLiteral("2"));
    QTest::keyClick(bottom, Qt::Key_Enter);
    EXPECT_FALSE(frmPageSetup::Exists());
    EXPECT_FLOAT_EQ(basMain::BottomMargin, 2);
}

// Every value a margin refuses (fieldranges' list of refusals), typed into
// each box and confirmed with Enter, is refused naming the side, the text and
// why, after the dialog's own words where it has them (请输入数字！ for no
// number, 页边距不能为负数！ below 0); the box keeps the text and the keys, the
// dialog stays open and no margin is stored.
TEST_F(PageSetup, AMarginItRefusesIsToldInEveryBox) {
    const char16_t* const sides[4] = {u"上边距", u"下边距", u"左边距", u"右边距"};
    const platform::FieldRange range = fieldranges::RangeOf(fieldranges::Place::Box, fieldranges::kBoxPageMargin);
    for (int i = 0; i < 4; ++i) {
        for (const testsupport::FieldRefusal& c : testsupport::RefusalsOf(range)) {
            SCOPED_TRACE(std::to_string(i) + " " + c.text.toStdString());
            frmPageSetup::PageSetup_Show();
            D().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&D()));
            grid::TextBox* box = D().tbMargin(i);
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            testsupport::TypeKeys(box, c.text);  // full-width digits as an input method commits them
            {
                testsupport::ScriptedMsgBox boxes;
                const QString below = c.text.startsWith(QLatin1Char('-')) && c.text != QStringLiteral("-inf")
                                          ? QStringLiteral("页边距不能为负数！")
                                          : QString::fromUtf16(platform::kOutOfRangeWords);
                boxes.Expect(testsupport::FieldRefused(QStringLiteral("请输入数字！"), QString::fromUtf16(sides[i]),
                                                       range, c, below),
                             vb::vbOK, QStringLiteral("TARVO"));
                QTest::keyClick(box, Qt::Key_Return);
            }
            ASSERT_TRUE(frmPageSetup::Exists());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->Text(), c.text);
            EXPECT_FLOAT_EQ(basMain::TopMargin, 1);
            EXPECT_FLOAT_EQ(basMain::BottomMargin, 1);
            EXPECT_FLOAT_EQ(basMain::LeftMargin, 1);
            EXPECT_FLOAT_EQ(basMain::RightMargin, 1);
            D().btnCancel_Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(PageSetup, OkStoresTheHeaderAtOnceTheMarginsAndTheLayoutButNotThePrinter) {
    Printer(8);
    const std::int32_t other =
        testsupport::Builder(*sys.db->Database()).Project(0, QStringLiteral("乙项目"), QStringLiteral("P-2"), QStringLiteral("ADMIN"));
    sys.db->Database()->Execute(QStringLiteral("UPDATE Project SET JSTitle = 2 WHERE PID = %1").arg(other));
    const std::int32_t pid = basMain::gclsProject->PID;
    frmPageSetup::PageSetup_Show();
    D().cbTitle->setCurrentIndex(1);
    D().optPublish(2)->setChecked(true);
    D().tbMargin(2)->SetText(QStringLiteral("2"));
    D().tbMargin(0)->SetText(QStringLiteral("1.5"));
    D().btnOK_Click();
    EXPECT_FALSE(frmPageSetup::Exists());
    EXPECT_EQ(JSTitle(pid), 1);
    EXPECT_EQ(basMain::gclsProject->chkJSTitle, 1);
    EXPECT_EQ(JSTitle(other), 2) << "another project keeps its own";
    EXPECT_EQ(basMain::PaperSize, 2);
    EXPECT_EQ(vb::CurrentPrinter()->PaperSize, 8) << "OK leaves the printer's paper";
    EXPECT_EQ(basMain::lngLeftTwips, 1134);
    EXPECT_EQ(basMain::lngTopTwips, 850) << "1.5 cm is 850.5 twips, half to even";
    // The next report carries them.
    StandIn(QStringLiteral("rptGY08"), false, QStringLiteral("分项工程预算表"));
    const auto r = basPublic::Report_Get(QStringLiteral("GY08"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->leftMargin, 1418);
    EXPECT_EQ(r->topMargin, 850);
    // Reopened: the header style shows again.
    frmPageSetup::PageSetup_Show();
    EXPECT_EQ(D().cbTitle->currentIndex(), 1);
    // Closing the project closes the dialog without storing anything.
    D().cbTitle->setCurrentIndex(2);
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    basMain::File_Close();
    EXPECT_FALSE(frmPageSetup::Exists());
    EXPECT_EQ(JSTitle(pid), 1);
}

TEST_F(PageSetup, ThePrinterButtonTakesThePrinterChosenAndTicksItsPaper) {
    vb::Printer a4;
    a4.DeviceName = QStringLiteral("Office A4");
    a4.PaperSize = 9;
    vb::Printer a3;
    a3.DeviceName = QStringLiteral("Plotter A3");
    a3.PaperSize = 8;
    const auto list = vb::SetPrinterListProvider([=] { return std::vector<vb::Printer>{a4, a3}; });
    vb::SetCurrentPrinter(a4);
    frmPageSetup::PageSetup_Show();
    // Cancel changes nothing.
    auto dialog = vb::SetPrintSetupDialog([](const vb::Printer&, QWidget*) { return std::optional<vb::Printer>(); });
    D().btnPrinter_Click();
    EXPECT_TRUE(D().optPublish(0)->isChecked());
    EXPECT_EQ(vb::CurrentPrinter()->DeviceName, QStringLiteral("Office A4"));
    // Another printer named in other letter case, its values copied.
    vb::SetPrintSetupDialog([](const vb::Printer& preset, QWidget*) {
        EXPECT_EQ(preset.DeviceName, QStringLiteral("Office A4"));
        vb::Printer chosen = preset;
        chosen.DeviceName = QStringLiteral("plotter a3");
        chosen.PaperSize = 8;
        chosen.Copies = 2;
        return std::optional<vb::Printer>(chosen);
    });
    D().btnPrinter_Click();
    EXPECT_EQ(vb::CurrentPrinter()->DeviceName, QStringLiteral("Plotter A3"));
    EXPECT_EQ(vb::CurrentPrinter()->Copies, 2);
    EXPECT_TRUE(D().optPublish(1)->isChecked());
    // Cancel of the page setup keeps the printer but stores no layout.
    D().btnCancel_Click();
    EXPECT_EQ(basMain::PaperSize, 0);
    EXPECT_EQ(vb::CurrentPrinter()->DeviceName, QStringLiteral("Plotter A3"));
    vb::SetPrintSetupDialog(dialog);
    vb::SetPrinterListProvider(list);
    // Without a printer the button does nothing.
    vb::SetCurrentPrinter(std::nullopt);
    frmPageSetup::PageSetup_Show();
    D().btnPrinter_Click();
    EXPECT_TRUE(D().optPublish(0)->isChecked());
}

}  // namespace
}  // namespace reportviewtest
