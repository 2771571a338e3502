// The supply-price picker: the rows it lists, ticks spreading by supply place,
// renaming a standard, and what OK writes.

#include <gtest/gtest.h>

#include <QPushButton>

#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/VariantArray.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataGrid.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "quota/LibraryFixture.h"
#include "unitprice_gui/PickerFixtures.h"
#include "unitprice/UnitPriceRows.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmCLGYSelect.h"

namespace unitpricetest {
namespace {

// Exercises the picker window against the fixture's database. A test builds the window, which
// loads the standards into the combo and the rows of the chosen one into the grid, then drives it
// through combo picks, grid ticks and button handlers. What was written is read back from the
// tables with SysRows, while Column gives a grid column as it is shown, from top to bottom.
// Columns 0 and 1 hold the ticks for budget and source price, "-1" for ticked and "0" for not.
// Expected message boxes are queued in boxes before the action that raises them.
TEST_F(frmCLGYSelectTest, OpensOnTheNewestStandardWithTheFilesCodesOnly) {
    frmCLGYSelect picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("选取材料供应价"));
    ASSERT_EQ(picker.cbFileName->ListCount(), 3);
    EXPECT_EQ(picker.cbFileName->ListIndex(), 2);
    EXPECT_EQ(picker.cbFileName->Text(), QStringLiteral("本期价格"));
    EXPECT_EQ(picker.chkSelect->Value(), 1);
    EXPECT_EQ(picker.chkUnSelect->Value(), 0);
    EXPECT_EQ(Column(picker, 2), (QStringList{"2031", "2032", "2033"}));
    EXPECT_EQ(Column(picker, 0), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(Column(picker, 5), (QStringList{"甲厂", " 甲厂 ", "乙厂"}));
    EXPECT_EQ(Column(picker, 6), (QStringList{"12.34567", "8", ""}));
    EXPECT_EQ(picker.xaCLGYSelect->Text(0, 7), QStringLiteral("规格一"));
    EXPECT_EQ(picker.xaCLGYSelect->Text(0, 8), QStringLiteral("1234"));
    EXPECT_EQ(picker.xaCLGYSelect->Text(0, 9), QStringLiteral("11"));
    const QStringList captions{"预算价",   "原价",     "代号", "名称",     "单位",
                               "供应地点", "供应价格", "规格", "联系电话", "上一期价格"};
    for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(picker.tdbgCLGYSelect->Columns(c)->Caption(), captions[c]);
    // Choosing another standard lists its rows.
    picker.cbFileName->Pick(1);
    EXPECT_EQ(Column(picker, 5), QStringList{"丙厂"});
}

// A tick in the first row can reach the second because supply places are compared without their
// outer blanks: "甲厂" and " 甲厂 " count as the same place, "乙厂" does not.
TEST_F(frmCLGYSelectTest, TicksSpreadBySupplyPlaceAsTheCheckBoxesSay) {
    struct Case {
        int select, unSelect;
        QStringList afterTick, afterUntick;
    };
    // In the first case the tick spreads but its removal does not, so the second row stays ticked:
    // -1, -1, 0 becomes 0, -1, 0. With both boxes off the change stays in the first row.
    const Case cases[] = {
        {1, 0, {"-1", "-1", "0"}, {"0", "-1", "0"}},
        {0, 1, {"-1", "0", "0"}, {"0", "0", "0"}},
        {0, 0, {"-1", "0", "0"}, {"0", "0", "0"}},
        {1, 1, {"-1", "-1", "0"}, {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select * 10 + c.unSelect);
        frmCLGYSelect picker;
        picker.chkSelect->SetValue(c.select);
        picker.chkUnSelect->SetValue(c.unSelect);
        Tick(picker, 0, 1, "-1");
        EXPECT_EQ(Column(picker, 1), c.afterTick);
        // Spreading stays within the ticked column, so the budget price ticks are untouched.
        EXPECT_EQ(Column(picker, 0), (QStringList{"0", "0", "0"}));
        Tick(picker, 0, 1, "0");
        EXPECT_EQ(Column(picker, 1), c.afterUntick);
    }
}

TEST_F(frmCLGYSelectTest, DataColumnsAreReadOnly) {
    frmCLGYSelect picker;
    // Columns 0 and 1 are left out because they take the ticks.
    for (int col = 2; col < 10; ++col) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(picker.tdbgCLGYSelect->TypeInto(0, col, QStringLiteral("-1")));
    }
    EXPECT_EQ(Column(picker, 6), (QStringList{"12.34567", "8", ""}));
}

TEST_F(frmCLGYSelectTest, OkWritesBudgetAndSourcePricesAndComputesNothing) {
    frmCLGYSelect picker;
    // Shown first, so that the isVisible check after OK proves the window was closed.
    picker.show();
    // Spreading is off so that the source price tick on 2032 does not also tick 2031, which has
    // the same supply place, and bring it into CLComput.
    picker.chkSelect->SetValue(0);
    Tick(picker, 0, 0, "-1");  // 2031 as budget price
    Tick(picker, 1, 0, "-1");  // 2032 as budget price
    Tick(picker, 1, 1, "-1");  // and as source price: it joins the computation
    Tick(picker, 2, 0, "-1");  // 2033 has no supply price: passed over
    Tick(picker, 2, 1, "-1");
    picker.btnOK_Click();
    EXPECT_FALSE(picker.isVisible());
    // The price 12.34567 is written rounded to four decimals; 2033 keeps its old value 1 although
    // it was ticked.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(dj)),
              (QStringList{"2031|12.3457", "2032|8", "2033|1"}));
    // 2031 had just the budget tick and 2033 has no price, so neither gets a row here. The place
    // is stored with its blanks, unlike in the comparison for spreading.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Code, [Where], GYValue FROM CLComput WHERE FID = %1").arg(dj)),
              QStringList{QStringLiteral("2032| 甲厂 |8")});
}

TEST_F(frmCLGYSelectTest, ExitWritesNothing) {
    frmCLGYSelect picker;
    picker.show();
    Tick(picker, 0, 0, "-1");
    picker.btnExit_Click();
    EXPECT_FALSE(picker.isVisible());
    // Had the tick been written, the value would be 12.3457 as in the OK test.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = 2031").arg(dj)),
              QStringList{"1"});
}

TEST_F(frmCLGYSelectTest, RenamingAStandard) {
    frmCLGYSelect picker;
    // A standard of the system keeps its name.
    picker.cbFileName->Pick(0);
    picker.cbFileName->SetText(QStringLiteral("新名"));
    boxes.Expect(QStringLiteral("不能修改系统内部标准的名称!"), vb::vbOK);
    picker.cbFileName->PressEnter();
    EXPECT_EQ(picker.cbFileName->Text(), QStringLiteral("系统标准"));
    // An empty name is refused silently.
    picker.cbFileName->Pick(1);
    picker.cbFileName->SetText(QString());
    picker.cbFileName->PressEnter();
    EXPECT_EQ(picker.cbFileName->Text(), QStringLiteral("用户标准"));
    // 108 takes the new name, moves to the end of the list and is loaded.
    picker.cbFileName->SetText(QStringLiteral("改名标准"));
    picker.cbFileName->PressEnter();
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 108")),
              QStringList{QStringLiteral("改名标准")});
    // The count stays at 3 because the entry is moved, not added a second time. ItemData ties it
    // to FID 108, and the supply place 丙厂 shows that its rows are the ones loaded.
    ASSERT_EQ(picker.cbFileName->ListCount(), 3);
    EXPECT_EQ(picker.cbFileName->List(2), QStringLiteral("改名标准"));
    EXPECT_EQ(picker.cbFileName->ItemData(2), 108);
    EXPECT_EQ(picker.cbFileName->ListIndex(), 2);
    EXPECT_EQ(Column(picker, 5), QStringList{"丙厂"});
    // The name refused earlier did not reach the table either.
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 107")),
              QStringList{QStringLiteral("系统标准")});
}

TEST_F(frmCLGYSelectTest, LeavingTheComboWithoutAChoiceSaysWhy) {
    frmCLGYSelect picker;
    // Passes at once, since opening has already chosen a standard and the text still matches it.
    EXPECT_TRUE(picker.FileName_Check());
    picker.cbFileName->SetText(QStringLiteral("另一个"));
    boxes.Expect(QStringLiteral("请按Enter键确认标准名称的更改！"), vb::vbOK);
    EXPECT_FALSE(picker.FileName_Check());
    // With no text there is no name to confirm by Enter, so the other message asks for a choice.
    picker.cbFileName->SetText(QString());
    boxes.Expect(QStringLiteral("请先选择某一标准！"), vb::vbOK);
    EXPECT_FALSE(picker.FileName_Check());
    EXPECT_EQ(boxes.Pending(), 0);
}

TEST_F(frmCLGYSelectTest, WithoutStandardsNothingIsListed) {
    // Deleted before the window is built, because its constructor fills the combo.
    Sys().Execute(QStringLiteral("DELETE FROM FileName WHERE FType = 20"));
    frmCLGYSelect picker;
    EXPECT_EQ(picker.cbFileName->ListCount(), 0);
    EXPECT_EQ(picker.xaCLGYSelect->RowCount(), 0);
    // OK has to cope with an empty grid and no chosen standard.
    picker.btnOK_Click();
    EXPECT_EQ(SysRows(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = %1 AND Code = 2031").arg(dj)),
              QStringList{"1"});
}

}  // namespace
}  // namespace unitpricetest
