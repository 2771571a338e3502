/*
 * Tests the dialog that turns four distances, for grain, fuel, vegetables and water, into one
 * weighted mileage. Some tests build the dialog and call sspResult_Click directly, which computes
 * the sum into the result label and returns whether it could. Others go through
 * frmFL23Comput::Show, where a callback plays the user and the optional it returns holds the
 * mileage after 确认 and nothing after 放弃. A refusal shows a message box, so a ScriptedMsgBox with
 * the expected words has to be in place before the click that raises it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "feerate_gui/frmFL23Comput.h"
#include "platform/vb/Conversions.h"
#include "database/FieldRanges.h"
#include "support/FieldRefusals.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

namespace {

const QString kNotANumber = QStringLiteral("请输入各分项的运距，不要输入非数字字符！");

// Sets the boxes in their order on the form: grain, fuel, vegetables, water. setText replaces the
// whole text without key events, so tests about typing or focus cannot rely on it alone.
void Type(frmFL23Comput& d, const std::array<const char*, 4>& texts) {
    for (int i = 0; i < 4; ++i) d.tbIn[i]->setText(QString::fromUtf8(texts[i]));
}

TEST(FL23Comput, OpensCentredWithZeros) {
    frmFL23Comput d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("食品运距综合里程计算"));
    for (QLineEdit* box : d.tbIn) EXPECT_EQ(box->text(), QStringLiteral("0"));
    EXPECT_EQ(d.sspResult->text(), QString());
    EXPECT_EQ(d.Label1[0]->text(), QStringLiteral("粮食："));
    EXPECT_EQ(d.Label1[3]->text(), QStringLiteral("水："));
    EXPECT_EQ(d.btnOK->text(), QStringLiteral("确认"));
    EXPECT_EQ(d.btnCancel->text(), QStringLiteral("放弃"));
}

struct MileageCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::array<const char*, 4> inputs;
    const char* result;
};

class Mileage : public ::testing::TestWithParam<MileageCase> {};

TEST_P(Mileage, ClickingTheResultComputesTheWeightedSum) {
    frmFL23Comput d;
    Type(d, GetParam().inputs);
    EXPECT_TRUE(d.sspResult_Click());
    EXPECT_EQ(d.sspResult->text(), QString::fromUtf8(GetParam().result));
}

// The cases fix the weights 0.06, 0.09, 0.15 and 0.70. The example gives 0.6 + 1.8 + 4.5 + 28 =
// 34.90, and 12.5 km of grain alone gives 0.75. Blanks around a number are ignored: 100 * 0.06 + 1
// * 0.70 = 6.70. A vegetable distance of 0.1 gives 0.015, which is shown as 0.02.
INSTANTIATE_TEST_SUITE_P(Inputs, Mileage,
                         ::testing::Values(MileageCase{"Example", {"10", "20", "30", "40"}, "34.90"},
                                           MileageCase{"Zeros", {"0", "0", "0", "0"}, "0.00"},
                                           MileageCase{"Decimal", {"12.5", "0", "0", "0"}, "0.75"},
                                           MileageCase{"BlanksAround", {" 100 ", "0", "0", "1"}, "6.70"},
                                           MileageCase{"SmallDistanceRoundsUp", {"0", "0", "0.1", "0"}, "0.02"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A distance the box does not take: the dialog's words for a text that is
// no number, the program's for a number outside the range ("-10" is a
// number: never "不要输入非数字字符"), then the distance named by its label,
// the text and, for a number, the range.
struct RefusedMileage {
    const char* text;
    // The end of the message, starting right after the label's “的值”; the test puts the opening
    // words in front of it.
    const char* told;
};
class MileageRefused : public ::testing::TestWithParam<RefusedMileage> {};

TEST_P(MileageRefused, ABoxWithoutADistanceIsReportedAndTheLabelKeepsItsText) {
    frmFL23Comput d;
    Type(d, {"10", "20", "30", "40"});
    // A good result has to stand in the label first, otherwise the last check could not tell a
    // kept text from one never written.
    ASSERT_TRUE(d.sspResult_Click());
    d.tbIn[2]->setText(QString::fromUtf8(GetParam().text));
    testsupport::ScriptedMsgBox boxes;
    const QString told = QString::fromUtf8(GetParam().told);
    // The opening words follow from the case's own ending: one that speaks of the allowed range
    // takes the program's range words, the others the dialog's.
    const QString head = told.contains(QStringLiteral("超出允许的范围")) ? QString::fromUtf16(platform::kOutOfRangeWords)
                                                                         : kNotANumber;
    boxes.Expect(head + QStringLiteral("\n“蔬菜”的值") + told, vb::vbOK);
    EXPECT_FALSE(d.sspResult_Click());
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(d.sspResult->text(), QStringLiteral("34.90"));
}

// Exponent forms fall on both sides: 1e5 is told to be no number, while 1e308 is told to be out of
// range, as is the long row of digits. Full-width digits are no number either.
INSTANTIATE_TEST_SUITE_P(
    Texts, MileageRefused,
    ::testing::Values(RefusedMileage{"abc", "“abc”不是数值。"}, RefusedMileage{"", "为空。"},
                      RefusedMileage{"1e5", "“1e5”不是数值。"}, RefusedMileage{"１２", "“１２”不是数值。"},
                      RefusedMileage{"-10", "“-10”超出允许的范围（0～1000000000）。"},
                      RefusedMileage{"1e308", "“1e308”超出允许的范围（0～1000000000）。"},
                      RefusedMileage{"1000000000000000000000000000000000000000000",
                                     "“1000000000000000000000000000000000000000000”超出允许的范围（0～1000000000）。"}));

// Each distance box typed with the keys and 确认 clicked: every value the
// distance's range does not hold is refused with the dialog's words, the box
// named by its label, the text and, for a number, the range; the dialog stays
// with the box holding the text, and nothing is handed back.
TEST(FL23Comput, EveryBoxRefusesWhatItsRangeDoesNotHold) {
    // The range comes from the shared table of field ranges, so the refused texts and the expected
    // words follow the table when it changes.
    const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Box, fieldranges::kBoxFoodDistance);
    ASSERT_NE(row, nullptr);
    const char16_t* const names[4] = {u"粮食", u"燃料", u"蔬菜", u"水"};
    for (int i = 0; i < 4; ++i)
        for (const testsupport::FieldRefusal& c : testsupport::RefusalsOf(row->range)) {
            SCOPED_TRACE(std::to_string(i) + " " + c.text.toStdString());
            const std::optional<double> m = frmFL23Comput::Show([&](frmFL23Comput& d) {
                d.setVisible(true);
                Type(d, {"10", "20", "30", "40"});
                QLineEdit* box = d.tbIn[static_cast<size_t>(i)];
                box->setFocus();
                // The keys then replace the distance Type put there instead of being added to it.
                box->selectAll();
                testsupport::TypeKeys(box, c.text);
                {
                    testsupport::ScriptedMsgBox boxes;
                    boxes.Expect(testsupport::FieldRefused(kNotANumber, QString::fromUtf16(names[i]), row->range, c),
                                 vb::vbOK);
                    QTest::mouseClick(d.btnOK, Qt::LeftButton);
                    // Checked while the script is still alive: zero means the expected refusal was
                    // really shown.
                    EXPECT_EQ(boxes.Pending(), 0);
                }
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(box->text(), c.text);
                // The refusal left the dialog open, so the callback closes it itself; Show then
                // has no mileage to return.
                d.btnCancel->click();
            });
            EXPECT_FALSE(m);
        }
}

TEST(FL23Comput, ConfirmHandsTheMileageBack) {
    const std::optional<double> m = frmFL23Comput::Show([](frmFL23Comput& d) {
        Type(d, {"10", "20", "30", "40"});
        d.btnOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(m);
    // Compared at two decimals, because a sum of binary fractions need not equal 34.9 exactly.
    EXPECT_EQ(vb::Format(platform::Variant(*m), QStringLiteral("0.00")), QStringLiteral("34.90"));
}

// "确认" with a box that holds no number keeps the dialog open; only a result
// of the boxes as they are is handed back.
TEST(FL23Comput, ConfirmWithoutANumberStaysOpen) {
    const std::optional<double> m = frmFL23Comput::Show([](frmFL23Comput& d) {
        d.setVisible(true);
        Type(d, {"10", "x", "30", "40"});
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kNotANumber + QStringLiteral("\n“燃料”的值“x”不是数值。"), vb::vbOK);
        d.btnOK->click();
        EXPECT_TRUE(d.isVisible());
        d.tbIn[1]->setText(QStringLiteral("0"));
        d.btnOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(m);
    // Fuel was corrected to 0, so only grain, vegetables and water count: 10 * 0.06, 30 * 0.15 and
    // 40 * 0.70, together 33.1.
    EXPECT_DOUBLE_EQ(*m, 0.6 + 4.5 + 28);
}

TEST(FL23Comput, CancelHandsNothingBack) {
    const std::optional<double> m = frmFL23Comput::Show([](frmFL23Comput& d) {
        Type(d, {"10", "20", "30", "40"});
        // Computes a valid result before cancelling, to show that a filled label alone hands
        // nothing back.
        ASSERT_TRUE(d.sspResult_Click());
        d.btnCancel->click();
    });
    EXPECT_FALSE(m);
}

TEST(FL23Comput, EnterMovesToTheNextControlAndABoxSelectsItsText) {
    frmFL23Comput d;
    d.show();
    // Qt reports a focus widget only while one of the application's windows is active, so this
    // comes before the focus checks.
    QApplication::setActiveWindow(&d);
    d.tbIn[0]->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.tbIn[0]);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.tbIn[0], &enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.tbIn[1]);
    // With the old text selected, the next key typed replaces the 0.
    EXPECT_EQ(d.tbIn[1]->selectedText(), QStringLiteral("0"));
}

}  // namespace
