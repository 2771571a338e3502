// A price no amount can hold, stored before the cells refused it, stops the
// whole-file computation: the run is undone and the message names the item
// and the quota line whose amounts went out of range.

#include "ComputFixture.h"

namespace computetest {
namespace {

class HugeValueTest : public ComputTest {};

TEST_F(HugeValueTest, TheStopNamesTheItemAndTheLine) {
    auto file = StandardFile(0);
    Exec(QStringLiteral("UPDATE SubList SET SubItemName = '挖土方' WHERE DEID = %1").arg(lineA));
    // Material 101 is used by line A (1.1.1, quota 1001001) and line B (1.2);
    // A comes first in the item list.
    Exec("UPDATE List_DJ SET Value = 1e308 WHERE Code = 101");
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    EXPECT_FALSE(file->Comput());
    EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n分项“1.1.1 "
                                                        "n1.1.1”的定额“1～1～1 挖土方”中有超出范围的数值。")));
    EXPECT_EQ(sys.db->Database()->TransactionDepth(), 0);
    EXPECT_EQ(Q().Count("GYBB03", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Q().Count("SubList", QStringLiteral("FID = %1 AND RCJ999 <> 0").arg(fid)), 0);
}

}  // namespace
}  // namespace computetest
