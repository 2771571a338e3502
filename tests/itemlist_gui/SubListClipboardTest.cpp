// The sub-item pane's copy, paste and deletion: the clipboard text, pasting
// into another item, file and project, the deletion with its cascade, the
// item's flag and the renumbering, all in one transaction.

#include "itemlist_gui/SubListFixture.h"
#include "support/gui/GridMouse.h"

namespace itemlisttest {
namespace {

class SubListClipboard : public SubListFixture {
protected:
    void SetUp() override {
        SubListFixture::SetUp();
        a = Line("1.1", 1, 1001001);
        b = Line("1.1", 2, 1001002);
        c = Line("1.1", 3, 1001003);
        Build().Consumption(lx, a, 1, 2.5);
        Build().Consumption(lx, c, 1832, 0.75);
        Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBValue) VALUES (%1, %2, 1001002, "
                            "'M7.5', 0.35)")
                 .arg(lx)
                 .arg(a));
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType) VALUES (%1, %2, 1)").arg(lx).arg(a));
        Exec(QStringLiteral("UPDATE List SET isLM_DE = 1 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
    }
    void Select(std::initializer_list<int> rows) {
        bool first = true;
        for (int row : rows) {
            SG().ClickRecordSelector(row, !first);
            first = false;
        }
    }
    std::int32_t a = 0, b = 0, c = 0;
};

TEST_F(SubListClipboard, CopyPutsTheTabAndTheSelectedLinesInTheirOrder) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    // No line selected: the current line is copied.
    ASSERT_TRUE(SG().MoveTo(1, 1));
    P().Data_Copy();
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,%1").arg(b));
    EXPECT_EQ(SG().GetSelBookmarks().Count(), 0);
    Select({2, 0});
    P().Data_Copy();
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,%1,%2").arg(c).arg(a));
    // The current row is the selection's last.
    EXPECT_EQ(SG().Row(), 0);
    // The other tabs give their key alone.
    for (const char* tab : {"数量单价类", "列表计算类"}) {
        P().SelectTab(QString::fromUtf8(tab));
        P().Data_Copy();
        EXPECT_EQ(vb::Clipboard::GetText(), QString::fromUtf8(tab));
        P().Data_Paste();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SubList")), 3);
    }
}

// Lines copied with the numbers 3 and 1 land after the two lines of another
// item as 3 and 4, source 1 first; a second paste adds them again. The rows
// hanging on each line come along.
TEST_F(SubListClipboard, PastedLinesFollowTheItemsOwnLines) {
    Line("1.2", 1, 1000001);
    Line("1.2", 2, 10000000);
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Select({2, 0});
    P().Data_Copy();
    Click("1.2");
    P().Data_Paste();
    EXPECT_EQ(Lines("1.2"), (QStringList{"1:1000001", "2:10000000", "3:1001001", "4:1001003"}));
    EXPECT_EQ(SG().RowCount(), 4);
    P().Data_Paste();
    EXPECT_EQ(Lines("1.2"), (QStringList{"1:1000001", "2:10000000", "3:1001001", "4:1001003", "5:1001001",
                                          "6:1001003"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] v JOIN SubList s ON s.DEID = v.DEID WHERE s.WBS = "
                                   "'1.2' AND v.RCJCode = 1832")),
              2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TZPB_SJ v JOIN SubList s ON s.DEID = v.DEID WHERE s.WBS = "
                                   "'1.2'")),
              2);
}

// A token that is not a number is skipped; the rest is pasted and numbered.
TEST_F(SubListClipboard, ATokenThatIsNoNumberIsSkipped) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.2");
    vb::Clipboard::SetText(QStringLiteral("定额计算类,x,%1,,999999").arg(b));
    P().Data_Paste();
    EXPECT_EQ(Lines("1.2"), QStringList{"1:1001002"});
    // Text of the library window, or any other text, pastes nothing.
    for (const char* text : {"定额管理,R定额1,1001001", "hello"}) {
        vb::Clipboard::SetText(QString::fromUtf8(text));
        P().Data_Paste();
        EXPECT_EQ(Lines("1.2"), QStringList{"1:1001002"}) << text;
    }
}

// The text travels to an item of another file and of another project.
TEST_F(SubListClipboard, LinesArePastedIntoAnotherFileAndAnotherProject) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Select({1});
    P().Data_Copy();
    Items(lx2, {"1", "1.1"});
    OpenFile(10, lx2);
    Click("1.1");
    P().Data_Paste();
    EXPECT_EQ(Lines("1.1", lx2), QStringList{"1:1001002"});
    const std::int32_t p2 = NewProject(0, QStringLiteral("P-2"), QStringLiteral("另一项目"));
    const std::int32_t other = NewFile(10, QStringLiteral("路线丙"), p2);
    const std::int32_t fl2 = NewFile(9, QStringLiteral("费率丙"), p2);
    Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 1, '一类')").arg(fl2));
    SetProperty(other, 1, QStringLiteral("综合费率文件"), fl2);
    Items(other, {"1", "1.1"});
    pid = p2;
    OpenFile(10, other);
    Click("1.1");
    P().Data_Paste();
    EXPECT_EQ(Lines("1.1", other), QStringList{"1:1001002"});
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT FID FROM SubList WHERE DECode = 1001002 ORDER BY DEID")),
              (QStringList{QString::number(lx), QString::number(lx2), QString::number(other)}));
}

// The selected lines go with every row hanging on them; the rest is numbered
// 1..n; the flag stays while lines are left.
TEST_F(SubListClipboard, DeletingLinesTakesTheirRowsAndClosesTheGap) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Select({0});
    P().Data_Delete();
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001002", "2:1001003"}));
    for (const char* table : {"[Value]", "TZPB_SJ", "TZZB"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DEID = %2").arg(QString::fromLatin1(table)).arg(a)),
                  0)
            << table;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(c)), 1);
    EXPECT_TRUE(Flag("1.1", "isLM_DE"));
    EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
    // The current line after a question; the last one clears the flag.
    ASSERT_TRUE(SG().MoveTo(0, 2));
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
    P().Data_Delete();
    Select({0});
    P().Data_Delete();
    EXPECT_EQ(Lines("1.1"), QStringList());
    EXPECT_FALSE(Flag("1.1", "isLM_DE"));
}

// "No" deletes nothing, and the lines are numbered all the same.
TEST_F(SubListClipboard, AnsweringNoStillRenumbers) {
    Exec(QStringLiteral("UPDATE SubList SET DECount = DECount * 2"));
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    ASSERT_TRUE(SG().MoveTo(1, 2));
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbNo);
    P().Data_Delete();
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001001", "2:1001002", "3:1001003"}));
}

// A line the database refuses to delete keeps every selected line.
TEST_F(SubListClipboard, ADeletionThatFailsKeepsEveryLine) {
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    Raw(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON SubList WHEN OLD.DEID = %1 "
                       "BEGIN SELECT RAISE(ABORT, '拒绝删除'); END")
            .arg(c));
    Select({0, 2});
    boxes.ExpectContaining(QStringLiteral("拒绝删除"), vb::vbOK);
    P().Data_Delete();
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001001", "2:1001002", "3:1001003"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DEID = %1").arg(a)), 1);
    EXPECT_EQ(SG().RowCount(), 3);
}

// The other tabs number ItemCount and clear their own flag.
TEST_F(SubListClipboard, DeletingOnTheQuantityTabRenumbersItsRows) {
    for (int n : {1, 2, 3}) Build().QuantityPrice(lx, QStringLiteral("1.2"), n, n, 10);
    Exec(QStringLiteral("UPDATE List SET isLM_SLDJ = 1 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
    testsupport::ScriptedMsgBox boxes;
    Show("1.2");
    ASSERT_EQ(TabKey(), QStringLiteral("数量单价类"));
    Select({0});
    P().Data_Delete();
    EXPECT_EQ(Query().Texts(QStringLiteral("SELECT ItemCount || ':' || printf('%g', SLValue) FROM SubList_SLDJ ORDER BY ItemCount")),
              (QStringList{"1:2", "2:3"}));
    EXPECT_EQ(Lines("1.1"), (QStringList{"1:1001001", "2:1001002", "3:1001003"}));
    Select({0, 1});
    P().Data_Delete();
    EXPECT_FALSE(Flag("1.2", "isLM_SLDJ"));
    EXPECT_TRUE(Flag("1.1", "isLM_DE"));
}

}  // namespace
}  // namespace itemlisttest
