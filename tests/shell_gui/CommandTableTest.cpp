/*
 * Exercises the menu command table: a handler is registered under a name and run by that name, and
 * an error it throws ends in a message box instead of reaching the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Errors.h"
#include "platform/vb/MsgBox.h"
#include "shell_gui/CommandTableGui.h"
#include "support/ScriptedMsgBox.h"

namespace {

TEST(CommandTable, RunsTheHandlerOfTheNameAndIgnoresUnknownNames) {
    CommandTable table;
    int runs = 0;
    table.Command_Add(QStringLiteral("mnuComput"), [&runs] { ++runs; });
    EXPECT_TRUE(table.Run(QStringLiteral("mnuComput")));
    EXPECT_FALSE(table.Run(QStringLiteral("mnuCompute")));  // a typo runs nothing
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(table.Names(), QStringList{QStringLiteral("mnuComput")});
}

TEST(CommandTable, ANameRegisteredTwiceIsRefused) {
    CommandTable table;
    table.Command_Add(QStringLiteral("mnuSum"), [] {});
    // The clash surfaces at registration, before any command is run.
    EXPECT_THROW(table.Command_Add(QStringLiteral("mnuSum"), [] {}), std::logic_error);
}

// The error a command raises is shown as a sentence, its number and
// description behind the details; the next command runs as usual.
TEST(CommandTable, AnErrorOfAHandlerIsShownAndTheProgramGoesOn) {
    CommandTable table;
    bool after = false;
    table.Command_Add(QStringLiteral("mnuFails"), [] { throw platform::Error(3021, QStringLiteral("无当前记录。")); });
    table.Command_Add(QStringLiteral("mnuBroken"), [] { throw std::runtime_error("bad index"); });
    table.Command_Add(QStringLiteral("mnuAfter"), [&after] { after = true; });
    testsupport::ScriptedMsgBox boxes;
    // Both answers are scripted before the first Run, in the order the failing commands show their
    // boxes.
    boxes.Expect(QStringLiteral("无当前记录。"), vb::vbOK);
    boxes.Expect(QStringLiteral("程序内部错误，操作未完成。"), vb::vbOK);
    // True means the name was found, not that the handler succeeded: this one threw.
    EXPECT_TRUE(table.Run(QStringLiteral("mnuFails")));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(boxes.Last().details, QStringLiteral("错误3021:无当前记录。"));
    EXPECT_TRUE(table.Run(QStringLiteral("mnuBroken")));
    // A standard exception carries no number, so the details show 0 with its what() text, while
    // the box itself shows only the general sentence.
    EXPECT_EQ(boxes.Last().details, QStringLiteral("错误0:bad index"));
    EXPECT_TRUE(table.Run(QStringLiteral("mnuAfter")));
    EXPECT_TRUE(after);
}

}  // namespace
