/*
 * Checks how message boxes are described, asked and answered without opening one. MsgBoxRequest
 * splits a style into its buttons, icon and answers, and ScriptedMsgBox stands in as the
 * responder: answers are queued first, then each vb::MsgBox call takes the next one and is
 * recorded. When the script goes out of scope, an unused answer fails the test and the earlier
 * responder returns. The error tests at the end use the same script to read what ShowError tells
 * the user.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/dao/DbError.h"
#include "platform/vb/MsgBox.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ScriptedMsgBox;

using testsupport::U;

// A style is the sum of a button set, an icon and a default button, and each accessor must pick
// out its own part. The default is the first button unless vbDefaultButton2 moves it. Escape
// answers Cancel where there is such a button, No in a Yes/No box and OK in a plain one.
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
        {vb::vbYesNo, vb::vbYesNo, 0, vb::vbYes, vb::vbNo},
        {vb::vbYesNo + vb::vbQuestion, vb::vbYesNo, vb::vbQuestion, vb::vbYes, vb::vbNo},
        {vb::vbYesNo + vb::vbDefaultButton2, vb::vbYesNo, 0, vb::vbNo, vb::vbNo},
        {vb::vbSaveDiscardCancel + vb::vbQuestion, vb::vbSaveDiscardCancel, vb::vbQuestion, vb::vbYes, vb::vbCancel},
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
    // Accepts goes by the buttons present: a Yes/No box refuses vbCancel, even though Escape
    // closes it with vbNo.
    const vb::MsgBoxRequest yesNo{U("x"), vb::vbYesNo, U("TARVO")};
    EXPECT_TRUE(yesNo.Accepts(vb::vbYes));
    EXPECT_TRUE(yesNo.Accepts(vb::vbNo));
    EXPECT_FALSE(yesNo.Accepts(vb::vbOK));
    EXPECT_FALSE(yesNo.Accepts(vb::vbCancel));
    // This set reports its buttons as vbYes, vbNo and vbCancel, so callers compare against the
    // same values as for a Yes/No box.
    const vb::MsgBoxRequest save{U("x"), vb::vbSaveDiscardCancel, U("TARVO")};
    EXPECT_TRUE(save.Accepts(vb::vbYes));
    EXPECT_TRUE(save.Accepts(vb::vbNo));
    EXPECT_TRUE(save.Accepts(vb::vbCancel));
    EXPECT_FALSE(save.Accepts(vb::vbOK));
}

// A deleting or replacing question: 否 or 取消 is its default button whatever
// style the caller gives, its icon and title stay, and only 是 or 确定 goes on.
TEST(MsgBoxRequest, ADestructiveQuestionDefaultsToNoOrCancel) {
    // The last row names vbDefaultButton1 outright and still has to end on Cancel, so the caller's
    // choice of default is overridden, not just filled in.
    const struct {
        int style;
        int answer;
        int buttons;
        int defaultAnswer;
        bool goesOn;
    } cases[] = {
        {vb::vbYesNo, vb::vbYes, vb::vbYesNo, vb::vbNo, true},
        {vb::vbYesNo, vb::vbNo, vb::vbYesNo, vb::vbNo, false},
        {vb::vbYesNo + vb::vbQuestion, vb::vbYes, vb::vbYesNo, vb::vbNo, true},
        {vb::vbOKCancel, vb::vbOK, vb::vbOKCancel, vb::vbCancel, true},
        {vb::vbOKCancel + vb::vbExclamation, vb::vbCancel, vb::vbOKCancel, vb::vbCancel, false},
        {vb::vbOKCancel + vb::vbDefaultButton1, vb::vbOK, vb::vbOKCancel, vb::vbCancel, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // A new script for each row keeps Shown and Last to that row's single box, and an answer
        // left over is reported within the row's trace.
        ScriptedMsgBox boxes;
        boxes.Expect(U("您正删除用户:张工，是否继续？"), c.answer, U("删除"));
        EXPECT_EQ(vb::AskDestructive(U("您正删除用户:张工，是否继续？"), c.style, U("删除")), c.goesOn);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Last().buttons, c.buttons);
        EXPECT_EQ(boxes.Last().defaultAnswer, c.defaultAnswer);
        // The expected icon comes from a request with the caller's plain style, which shows that
        // changing the default button leaves the icon part alone.
        EXPECT_EQ(boxes.Last().icon, vb::MsgBoxRequest(U("x"), c.style).Icon());
    }
}

// Covers the three ways to queue an answer: by exact text with an optional title, for whatever box
// comes next, and by a part of the text. Answers are used strictly in the order they were queued.
TEST(ScriptedMsgBox, AnswersInOrderAndRecordsEveryBox) {
    ScriptedMsgBox boxes;
    boxes.Expect(U("您将对表中所有数据乘系数！"), vb::vbCancel, U("警告"))
        .Expect(vb::vbNo)
        .ExpectContaining(U("删除"), vb::vbOK);
    EXPECT_EQ(boxes.Pending(), 3);
    // Cancel is not the default here, so getting it back proves that the answer came from the
    // script; the record below keeps both, defaultAnswer as vbOK and answer as vbCancel.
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
    // The macro passes only if its block produces exactly one non-fatal failure containing the
    // given text. The script therefore has to report an unexpected box once and let the call
    // return.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            vb::MsgBox(U("软件已装载，不能同时运行软件的多个实例！"));
        },
        "unexpected message");
}

// A box with the wrong text or title still has to use up its queued entry. Otherwise the script
// would also report it as never shown, and the second failure would break the macro's count of
// one.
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

// The failure is raised when boxes is destroyed, so the script must be declared inside the block
// that the macro watches.
TEST(ScriptedMsgBox, FailsTheTestWhenAQueuedBoxIsNeverShown) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            boxes.Expect(U("确实要删除吗？"), vb::vbYes);
        },
        "never shown");
}

// vbCancel is no button of a Yes/No box, so the script reports it and answers with the default,
// vbYes. The inner check has to pass, since a second failure would spoil the expected count.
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
    // SetMsgBoxResponder returns the responder it replaces, which is kept here to be put back at
    // the end.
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
    // Only box "b" reaches the counting responder; "a" was answered by the script while that was
    // alive.
    EXPECT_EQ(calls, 1);
    // The lambda refers to the local calls, so it must not stay installed after this test returns.
    vb::SetMsgBoxResponder(before);
}

// ErrorText writes a prefix and a colon around the number, ErrorNumberText joins number and
// description directly. An exception that is no platform::Error has no number and counts as 0.
TEST(ErrorTexts, NumberAndDescriptionWithAndWithoutThePrefix) {
    const platform::Error dbError(3022, QStringLiteral("主键重复"));
    const std::runtime_error other("磁盘已满");
    EXPECT_EQ(platform::ErrorText(dbError), QStringLiteral("错误3022:主键重复"));
    EXPECT_EQ(platform::ErrorText(other), QStringLiteral("错误0:磁盘已满"));
    EXPECT_EQ(platform::ErrorNumberText(dbError), QStringLiteral("3022主键重复"));
    EXPECT_EQ(platform::ErrorNumberText(other), QStringLiteral("0磁盘已满"));
}

// The number is absent from the main text and appears only in the details, and the box has no
// icon.
TEST(ErrorTexts, ShowErrorShowsTheTextInAnOkBoxWithTheProgramTitle) {
    ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("无当前记录"), vb::vbOK, QStringLiteral("TARVO"));
    vb::ShowError(platform::Error(3021, QStringLiteral("无当前记录")));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].icon, 0);
    EXPECT_EQ(boxes.Shown()[0].details, QStringLiteral("错误3021:无当前记录"));
}

// What a user reads of an error: a sentence without the number, the field or
// the engine's words for a database error in its standard wording and for the
// run time's own errors; the number, the description and the engine's own text
// behind the details, except for a value the user typed that was refused:
// its details name no statement, table or column; a description the program
// wrote itself stays; a head given by the caller comes first.
TEST(ErrorTexts, ShowErrorSaysASentenceAndKeepsTheNumberInTheDetails) {
    // 3022 appears twice on purpose: as a DbError it gets the general sentence about duplicate
    // records, while as a platform::Error with the program's own wording it is shown unchanged.
    // The rows for 3421 and 3078 differ in the same way behind the details: the first drops the
    // engine's text, the second appends it after a line break.
    const struct {
        int number;
        const char* detail;  // of a database error; nullptr: a run-time error worded "description"
        const char* description;
        const char* details;
        const char* shown;
        const char* behind;
    } cases[] = {
        {3421, "SLValue1", "", "UPDATE List SET SLValue1 = 'abc'", "请输入数字！", "错误3421:数据类型转换错误"},
        {13, nullptr, "类型不匹配", "", "请输入数字！", "错误13:类型不匹配"},
        {3349, "Value", "", "", "输入的数字超出允许的范围，请重新输入！", "错误3349:数字字段溢出"},
        {3163, "Name", "", "", "输入的文字太长，请缩短后重新输入！", "错误3163:字段太小，不能接受要添加的数据"},
        {3315, "Where", "", "NOT NULL constraint failed: CLYF_List.Where\nINSERT INTO main.\"CLYF_List\"",
         "此栏不能为空，请输入！", "错误3315:字段不能为空值"},
        {3022, "List", "", "UNIQUE constraint failed: List.WBS", "已有相同编号的记录，不能重复，请改用其他编号！",
         "错误3022:字段值重复，违反了主键或唯一索引"},
        {3078, "GYBB07", "", "no such table: GYBB07", "数据不完整（缺少数据表），操作未完成。",
         "错误3078:找不到输入表或查询：GYBB07\r\nno such table: GYBB07"},
        {91, nullptr, "对象变量或 With 块变量未设置", "", "所需的文件或窗口未打开，操作未完成。",
         "错误91:对象变量或 With 块变量未设置"},
        {3051, "a.TVP", "", "file is not a database", "不能打开数据库文件：a.TVP",
         "错误3051:不能打开数据库文件：a.TVP\r\nfile is not a database"},
        // Written by the program: its own words stay.
        {3022, nullptr, "第 2 行：重复的代号", "", "第 2 行：重复的代号", "错误3022:第 2 行：重复的代号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.shown), vb::vbOK);
        // A null detail picks the plain run-time error; otherwise DbError builds the description
        // from the number and the detail, as in 3078 followed by the table's name.
        if (c.detail)
            vb::ShowError(dao::DbError(c.number, QString::fromUtf8(c.detail), QString::fromUtf8(c.details)));
        else
            vb::ShowError(platform::Error(c.number, QString::fromUtf8(c.description), QString::fromUtf8(c.details)));
        EXPECT_EQ(boxes.Last().details, QString::fromUtf8(c.behind));
    }
    ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("程序内部错误，操作未完成。"), vb::vbOK)
        .Expect(QStringLiteral("清单导入失败：请输入数字！"), vb::vbOK);
    // The text of a foreign exception is meant for the details only; the user reads a general
    // sentence.
    vb::ShowError(std::runtime_error("bad index"));
    EXPECT_EQ(boxes.Last().details, QStringLiteral("错误0:bad index"));
    // The caller's head is put directly before the sentence, with no separator added, so it brings
    // its own colon.
    vb::ShowError(dao::DbError(3421, QStringLiteral("SLValue1")), QStringLiteral("清单导入失败："));
}

}  // namespace
