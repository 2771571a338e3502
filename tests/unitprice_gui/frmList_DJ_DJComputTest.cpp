// The command "预算价计算(&Y)" of the price list window: it computes the
// selected unit-price file and lets an error of the run reach the dispatcher.

#include "platform/vb/MsgBox.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/DJComputFixture.h"
#include "unitprice/frmList_DJ.h"

namespace {

using unitpricetest::DJComputTest;

TEST_F(DJComputTest, TheCommandComputesTheSelectedFile) {
    Quarry();
    Open();
    frmList_DJ::DJComput();
    EXPECT_DOUBLE_EQ(Price(61), 23.19);
}

TEST_F(DJComputTest, TheCommandLetsTheRunsErrorReachTheDispatcher) {
    Quarry();
    Open();
    RawExec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON GYBB09 BEGIN SELECT RAISE(ABORT, '写入失败'); END"));
    EXPECT_THROW(frmList_DJ::DJComput(), platform::Error);
    EXPECT_DOUBLE_EQ(Price(61), 0);
}

TEST_F(DJComputTest, WithoutASelectedFileTheCommandDoesNothing) {
    Quarry();
    frmList_DJ::DJComput();  // no project open
    EXPECT_DOUBLE_EQ(Price(61), 0);
}

}  // namespace
