#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/vb/MsgBox.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ScriptedMsgBox;

using testsupport::U;

TEST(MsgBoxRequest, ButtonsIconAndDefault) {
    struct Case {
        int style;
        int buttons;
        int icon;
        int defaultAnswer;
        int escapeAnswer;
    } cases[] = {
        {vb::vbOKOnly, vb::vbOKOnly, 0, vb::vbOK, vb::vbOK},
        {vb::vbOKCancel, vb::vbOKCancel, 0, vb::vbOK, vb::vbCancel},
        {vb::vbOKCancel + vb::vbExclamation, vb::vbOKCancel, vb::vbExclamation, vb::vbOK, vb::vbCancel},
        {vb::vbYesNo, vb::vbYesNo, 0, vb::vbYes, 0},
        {vb::vbYesNo + vb::vbQuestion, vb::vbYesNo, vb::vbQuestion, vb::vbYes, 0},
        {vb::vbYesNo + vb::vbDefaultButton2, vb::vbYesNo, 0, vb::vbNo, 0},
        {vb::vbOKCancel + vb::vbDefaultButton2 + vb::vbCritical, vb::vbOKCancel, vb::vbCritical, vb::vbCancel,
         vb::vbCancel},
        {vb::vbInformation, vb::vbOKOnly, vb::vbInformation, vb::vbOK, vb::vbOK},
    };
    for (const Case& c : cases) {
        const vb::MsgBoxRequest r{U("x"), c.style, U("TARVO")};
        EXPECT_EQ(r.Buttons(), c.buttons) << c.style;
        EXPECT_EQ(r.Icon(), c.icon) << c.style;
        EXPECT_EQ(r.DefaultAnswer(), c.defaultAnswer) << c.style;
        EXPECT_EQ(r.EscapeAnswer(), c.escapeAnswer) << c.style;
    }
    const vb::MsgBoxRequest yesNo{U("x"), vb::vbYesNo, U("TARVO")};
    EXPECT_TRUE(yesNo.Accepts(vb::vbYes));
    EXPECT_TRUE(yesNo.Accepts(vb::vbNo));
    EXPECT_FALSE(yesNo.Accepts(vb::vbOK));
    EXPECT_FALSE(yesNo.Accepts(vb::vbCancel));
}

TEST(ScriptedMsgBox, AnswersInOrderAndRecordsEveryBox) {
    ScriptedMsgBox boxes;
    boxes.Expect(U("您将对表中所有数据乘系数！"), vb::vbCancel, U("警告"))
        .Expect(vb::vbNo)
        .ExpectContaining(U("删除"), vb::vbOK);
    EXPECT_EQ(boxes.Pending(), 3);
    EXPECT_EQ(vb::MsgBox(U("您将对表中所有数据乘系数！"), vb::vbOKCancel + vb::vbExclamation, U("警告")), vb::vbCancel);
    EXPECT_EQ(vb::MsgBox(U("保存吗？"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2), vb::vbNo);
    EXPECT_EQ(vb::MsgBox(U("3021 删除失败"), vb::vbOKOnly, U("删除失败")), vb::vbOK);
    EXPECT_EQ(boxes.Pending(), 0);

    ASSERT_EQ(boxes.Shown().size(), 3u);
    const testsupport::ShownBox& first = boxes.Shown()[0];
    EXPECT_EQ(first.text, U("您将对表中所有数据乘系数！"));
    EXPECT_EQ(first.title, U("警告"));
    EXPECT_EQ(first.buttons, vb::vbOKCancel);
    EXPECT_EQ(first.icon, vb::vbExclamation);
    EXPECT_EQ(first.defaultAnswer, vb::vbOK);
    EXPECT_EQ(first.answer, vb::vbCancel);
    const testsupport::ShownBox& second = boxes.Shown()[1];
    EXPECT_EQ(second.title, U("TARVO"));  // an empty title is the application's title
    EXPECT_EQ(second.buttons, vb::vbYesNo);
    EXPECT_EQ(second.icon, vb::vbQuestion);
    EXPECT_EQ(second.defaultAnswer, vb::vbNo);
    EXPECT_EQ(boxes.Texts(), (QStringList{U("您将对表中所有数据乘系数！"), U("保存吗？"), U("3021 删除失败")}));
    EXPECT_EQ(boxes.Last().title, U("删除失败"));
}

TEST(ScriptedMsgBox, FailsTheTestOnAnUnexpectedBox) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            vb::MsgBox(U("软件已装载，不能同时运行软件的多个实例！"));
        },
        "unexpected message");
}

TEST(ScriptedMsgBox, FailsTheTestOnAWrongTextOrTitle) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            boxes.Expect(U("系数必须是数字类型！"), vb::vbOK);
            vb::MsgBox(U("系数必须是数字类型!"));  // ASCII "!" instead of the full-width one
        },
        "expected a box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            boxes.Expect(U("系数必须是数字类型！"), vb::vbOK, U("输入错误"));
            vb::MsgBox(U("系数必须是数字类型！"), vb::vbExclamation);
        },
        "expected the title");
}

TEST(ScriptedMsgBox, FailsTheTestWhenAQueuedBoxIsNeverShown) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            boxes.Expect(U("确实要删除吗？"), vb::vbYes);
        },
        "never shown");
}

TEST(ScriptedMsgBox, FailsTheTestOnAnAnswerThatIsNotAButton) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            boxes.Expect(vb::vbCancel);
            EXPECT_EQ(vb::MsgBox(U("是否继续？"), vb::vbYesNo), vb::vbYes);  // the default instead
        },
        "not a button");
}

TEST(ScriptedMsgBox, RestoresThePreviousResponder) {
    int calls = 0;
    const vb::MsgBoxResponder before = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest&) {
        ++calls;
        return vb::vbNo;
    });
    {
        ScriptedMsgBox boxes;
        boxes.Expect(vb::vbYes);
        EXPECT_EQ(vb::MsgBox(U("a"), vb::vbYesNo), vb::vbYes);
    }
    EXPECT_EQ(vb::MsgBox(U("b"), vb::vbYesNo), vb::vbNo);
    EXPECT_EQ(calls, 1);
    vb::SetMsgBoxResponder(before);
}

TEST(ErrorTexts, NumberAndDescriptionWithAndWithoutThePrefix) {
    const platform::Error dbError(3022, QStringLiteral("主键重复"));
    const std::runtime_error other("磁盘已满");
    EXPECT_EQ(platform::ErrorText(dbError), QStringLiteral("错误3022:主键重复"));
    EXPECT_EQ(platform::ErrorText(other), QStringLiteral("错误0:磁盘已满"));
    EXPECT_EQ(platform::ErrorNumberText(dbError), QStringLiteral("3022主键重复"));
    EXPECT_EQ(platform::ErrorNumberText(other), QStringLiteral("0磁盘已满"));
}

TEST(ErrorTexts, ShowErrorShowsTheTextInAnOkBoxWithTheProgramTitle) {
    ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("错误3021:无当前记录"), vb::vbOK, QStringLiteral("TARVO"));
    vb::ShowError(platform::Error(3021, QStringLiteral("无当前记录")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].icon, 0);
}

}  // namespace
