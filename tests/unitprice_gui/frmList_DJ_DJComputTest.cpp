// "预算价计算(&Y)" of the price list window: it computes the selected
// unit-price file; an error of the run is shown and nothing of it stays.

#include "platform/vb/MsgBox.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/DJComputFixture.h"
#include "unitprice_gui/frmList_DJ.h"

namespace {

using unitpricetest::DJComputTest;

TEST_F(DJComputTest, TheCommandComputesTheSelectedFile) {
    Quarry();
    Open();
    frmList_DJ::Instance().DJComput();
    EXPECT_DOUBLE_EQ(Price(61), 23.19);
}

TEST_F(DJComputTest, TheCommandShowsTheRunsErrorAndKeepsNothingOfIt) {
    Quarry();
    Open();
    RawExec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON GYBB09 BEGIN SELECT RAISE(ABORT, '写入失败'); END"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    frmList_DJ::Instance().DJComput();
    EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("写入失败"))) << boxes.Last().text.toStdString();
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误"))) << boxes.Last().details.toStdString();
    EXPECT_DOUBLE_EQ(Price(61), 0);
}

TEST_F(DJComputTest, WithoutASelectedFileTheCommandDoesNothing) {
    Quarry();
    frmList_DJ::Instance().DJComput();  // no project open
    EXPECT_DOUBLE_EQ(Price(61), 0);
}

}  // namespace
