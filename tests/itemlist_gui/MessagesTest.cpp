// What a new user reads when a typed value is wrong in the item list and the
// sub-item pane, each typed with the keyboard into the open cell editor and
// confirmed with Return: letters in a quantity, an item without a name, a
// negative quota quantity.

#include "itemlist_gui/SubListFixture.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class Messages : public SubListFixture {
protected:
    void Type(grid::DataGrid& grid, int row, int col, const QString& text) {
        testsupport::ShowGrid(grid);
        testsupport::ClickCell(grid, row, col);
        testsupport::TypeIntoCurrentCell(grid, text);
    }
    QString Item(const char* wbs, const char* field) {
        return Text(QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM List WHERE FID = %2 AND WBS = '%3'")
                        .arg(QString::fromLatin1(field))
                        .arg(lx)
                        .arg(QString::fromLatin1(wbs)));
    }
};

// Letters in 数量1 of the table page: "请输入数字！", without an error number or
// a field name; the number stays behind the details, the field not even there.
TEST_F(Messages, LettersInAQuantityAskForANumber) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    W().tbList_XM->Select(QStringLiteral("表格"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK, QStringLiteral("TARVO"));
    Type(G(), RowOf(QStringLiteral("1.2")), 4, QStringLiteral("abc"));
    G().CancelEdit();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(boxes.Last().text.contains(QStringLiteral("SLValue1")));
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("3421"))) << boxes.Last().details.toStdString();
    EXPECT_FALSE(boxes.Last().details.contains(QStringLiteral("SLValue1"))) << boxes.Last().details.toStdString();
    EXPECT_EQ(Item("1.2", "SLValue1"), QStringLiteral("8"));
}

// An item is named: an empty name typed in the table page is refused with
// "请输入项目名称！" and the item keeps its name; so is a tree label left with
// its number alone ("2.").
TEST_F(Messages, AnItemWithoutANameIsRefused) {
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    const QString askName = QStringLiteral("请输入项目名称！");
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(askName, vb::vbOK);
        Click("1.2");
        ASSERT_FALSE(T().EditLabel(NodeOf(QStringLiteral("1.2")), QStringLiteral("2.")));
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Item("1.2", "Name"), QStringLiteral("n1.2"));
    }
    W().tbList_XM->Select(QStringLiteral("表格"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(askName, vb::vbOK);
        Type(G(), RowOf(QStringLiteral("1.2")), 2, QStringLiteral(" "));
        G().CancelEdit();
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Item("1.2", "Name"), QStringLiteral("n1.2"));
    }
}

// A negative quota quantity is a deduction: it is accepted after one question
// ("是" stores it, "否" keeps the cell in editing and stores nothing); a
// positive one asks nothing.
TEST_F(Messages, ANegativeQuotaQuantityIsConfirmedOnce) {
    const std::int32_t deid = Line("1.1", 1, 1001002, "m2");
    {
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
    }
    Activate();
    const QString ask = QStringLiteral("工程数量为负数，是否继续？");
    const struct {
        const char* typed;
        int answer;  // 0: no question
        const char* stored;
    } cases[] = {{"-5", vb::vbNo, "1"}, {"-5", vb::vbYes, "-5"}, {"7", 0, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::ScriptedMsgBox boxes;
        if (c.answer) boxes.Expect(ask, c.answer);
        ASSERT_TRUE(SG().TypeInto(0, 4, QString::fromLatin1(c.typed)));
        SG().CommitCell();
        if (SG().EditActive()) SG().CancelEdit();
        EXPECT_EQ(boxes.Shown().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        }
        EXPECT_EQ(Text(QStringLiteral("SELECT Value FROM SubList WHERE DEID = %1").arg(deid)),
                  QString::fromLatin1(c.stored));
    }
}

}  // namespace
}  // namespace itemlisttest
