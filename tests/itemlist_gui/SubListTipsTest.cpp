// The sub-item pane's cell tips, its unit-price column and the formula editor.

#include "itemlist_gui/SubListFixture.h"
#include "support/SystemDb.h"
#include "database/ProgramState.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace itemlisttest {
namespace {

class SubListTips : public SubListFixture {
protected:
    QString Tip(int col, int row) { return SG().CellTip(0, col, row); }
};

TEST_F(SubListTips, TheOtherTabsAndTheNewRowTellHowToAddARow) {
    Line("1.1", 1, 1001001);
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    grid::TipStyle style;
    style.wordWrap = false;
    EXPECT_EQ(SG().CellTip(0, 4, -1, true, &style), QStringLiteral("要增加定额项，请在空记录行输入定额号或进入定额文件选择"));
    EXPECT_TRUE(style.wordWrap);
    for (int col : {0, 3, 4, 6, 8, 9}) EXPECT_EQ(Tip(col, 0), QString()) << col;
    P().SelectTab(QStringLiteral("数量单价类"));
    for (int row : {-1, 0, 3})
        EXPECT_EQ(Tip(2, row), QStringLiteral("要增加数量×单价项，请在空记录行输入名称、单位、数量、单价"));
    P().SelectTab(QStringLiteral("列表计算类"));
    for (int row : {-1, 0, 3}) EXPECT_EQ(Tip(1, row), QStringLiteral("要增加公式计算项，请在空记录行输入名称、计算公式"));
}

// Mixes first, each ended by CR LF, then the consumption rows, code, name,
// unit and the quota's own consumption with three decimals; no line break
// after the last. A line without mixes starts with its first consumption row.
TEST_F(SubListTips, TheCodeAndNameShowTheMixesAndTheConsumption) {
    const std::int32_t mixed = Line("1.1", 1, 1001001);
    const std::int32_t plain = Line("1.1", 2, 1001002);
    Exec(QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit) VALUES (1901, '甲料', 'kg') ON CONFLICT DO NOTHING"));
    Exec(QStringLiteral("UPDATE List_DEDJ SET Name = '人工', Unit = '工日' WHERE Code = 1"));
    Exec(QStringLiteral("UPDATE List_DEDJ SET Name = '甲料', Unit = 'kg' WHERE Code = 1901"));
    Build().Consumption(lx, mixed, 1901, 0.75, 9.0);
    Build().Consumption(lx, mixed, 1, 2.5, 7.0);
    Build().Consumption(lx, mixed, 3001, 1.23456);  // no catalogue row yet
    Build().Consumption(lx, plain, 1, 1);
    Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBValue) VALUES (%1, %2, 1001002, "
                        "'M7.5', 0.35), (%1, %2, 1009999, 'M10', 0.1)")
             .arg(lx)
             .arg(mixed));
    Exec(QStringLiteral("DELETE FROM List_DEDJ WHERE Code = 3001"));
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const QString expected = QStringLiteral("M7.5 0.35\r\nM10 0.1\r\n\r\n1 人工 工日 2.500\r\n3001   1.235\r\n1901 甲料 kg 0.750");
    EXPECT_EQ(Tip(1, 0), expected);
    EXPECT_EQ(Tip(2, 0), expected);
    EXPECT_EQ(Tip(2, 1), QStringLiteral("1 人工 工日 1.000"));
    // The consumption query completed the catalogue with a bare row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_DEDJ WHERE Code = 3001 AND Name IS NULL")), 1);
}

TEST_F(SubListTips, TheFeeColumnShowsTheCategorysDefinition) {
    const std::int32_t deid = Line("1.1", 1, 1001001);
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    const struct {
        const char* flNo;
        int tip;  // index of strFLClassTip, -1 none
    } cases[] = {{"0", 0}, {"1", 1}, {"12", 12}, {"13", -1}, {"NULL", -1}, {"-1", -1}};
    // A class no longer stored (-1) may stand in a file kept from before the
    // store refused it.
    testsupport::DropStoreGuards(*basMain::gclsDB_Tarvo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flNo);
        Exec(QStringLiteral("UPDATE SubList SET FLNo = %1 WHERE DEID = %2").arg(QString::fromLatin1(c.flNo)).arg(deid));
        EXPECT_EQ(Tip(5, 0), c.tip < 0 ? QString() : basMain::strFLClassTip[static_cast<size_t>(c.tip)]);
    }
    EXPECT_EQ(basMain::strFLClassTip[0], QStringLiteral("请选择或输入综合费率取费类别"));
}

// The section of a budget quota is its first four digits, of an estimate
// quota its first three; other libraries give no tip.
TEST_F(SubListTips, TheSectionColumnShowsItsWorkContentAndNotes) {
    const std::int32_t budget = Line("1.1", 1, 1001001);
    const std::int32_t estimate = Line("1.1", 2, 100001);
    Exec(QStringLiteral("UPDATE SubList SET FID_DE = 2 WHERE DEID = %1").arg(estimate));
    const std::int32_t index = Line("1.1", 3, 10001);
    Exec(QStringLiteral("UPDATE SubList SET FID_DE = 3 WHERE DEID = %1").arg(index));
    const std::int32_t lost = Line("1.1", 4, 1009001);  // a section without a tip
    testsupport::ScriptedMsgBox boxes;
    Show("1.1");
    EXPECT_EQ(Tip(7, 0), QStringLiteral("【工作内容】挖装运\r\n\r\n【附注】含排水"));
    EXPECT_EQ(Tip(7, 1), QStringLiteral("【工作内容】概算内容\r\n\r\n【附注】概算附注"));
    EXPECT_EQ(Tip(7, 2), QString());
    EXPECT_EQ(Tip(7, 3), QString());
    static_cast<void>(budget);
    static_cast<void>(lost);
    // A line without a code gives none.
    Exec(QStringLiteral("UPDATE SubList SET DECode = NULL WHERE DEID = %1").arg(budget));
    EXPECT_EQ(Tip(7, 0), QString());
}

// Column 8: the line's total over the item's quantity, unrounded and shown
// with two decimals; blank for an item quantity of 0 or none and for a line
// without a total.
TEST_F(SubListTips, TheUnitPriceColumnIsTheLinesShareOfTheItemsPrice) {
    const std::int32_t deid = Line("1.2", 1, 1001001);
    Exec(QStringLiteral("UPDATE SubList SET JAValue = 500 WHERE DEID = %1").arg(deid));
    testsupport::ScriptedMsgBox boxes;
    Show("1.2");
    EXPECT_EQ(SG().CellText(0, 8), QStringLiteral("62.50"));
    EXPECT_DOUBLE_EQ(SG().CellValue(0, 8).ToDouble(), 62.5);
    Exec(QStringLiteral("UPDATE SubList SET JAValue = 100 WHERE DEID = %1").arg(deid));
    EXPECT_DOUBLE_EQ(SG().CellValue(0, 8).ToDouble(), 12.5);
    Exec(QStringLiteral("UPDATE SubList SET JAValue = 1 WHERE DEID = %1").arg(deid));
    Exec(QStringLiteral("UPDATE List SET SLValue1 = 3 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
    EXPECT_DOUBLE_EQ(SG().CellValue(0, 8).ToDouble(), 1.0 / 3);
    EXPECT_EQ(SG().CellText(0, 8), QStringLiteral("0.33"));
    for (const char* quantity : {"0", "NULL"}) {
        Exec(QStringLiteral("UPDATE List SET SLValue1 = %1 WHERE FID = %2 AND WBS = '1.2'")
                 .arg(QString::fromLatin1(quantity))
                 .arg(lx));
        EXPECT_EQ(SG().CellText(0, 8), QString()) << quantity;
    }
    Exec(QStringLiteral("UPDATE List SET SLValue1 = 8 WHERE FID = %1 AND WBS = '1.2'").arg(lx));
    Exec(QStringLiteral("UPDATE SubList SET JAValue = NULL WHERE DEID = %1").arg(deid));
    EXPECT_EQ(SG().CellText(0, 8), QString());
}

// ---- the formula editor -----------------------------------------------------------------

class SubListFormula : public SubListFixture {
protected:
    void SetUp() override {
        SubListFixture::SetUp();
        Build().Formula(lx, QStringLiteral("1.1"), 1, QStringLiteral("{建安费}*2%"));
        Exec(QStringLiteral("UPDATE List SET isLM_Fml = 1 WHERE FID = %1 AND WBS = '1.1'").arg(lx));
        testsupport::ScriptedMsgBox boxes;
        Show("1.1");
        ASSERT_EQ(TabKey(), QStringLiteral("列表计算类"));
        ASSERT_TRUE(SG().MoveTo(0, 2));
    }
    // Opens the editor with the button of the current cell and runs script in it.
    void Edit(const std::function<void(frmFmlEdit&)>& script) {
        bool ran = false;
        frmFmlEdit::Runner() = [&](frmFmlEdit& dialog) {
            ran = true;
            script(dialog);
        };
        ASSERT_TRUE(SG().PressButton());
        ASSERT_TRUE(ran);
    }
    QString Stored() { return Query().Scalar(QStringLiteral("SELECT ComputFml FROM SubList_Fml"), QString()).ToString(); }
};

TEST_F(SubListFormula, TheEditorOffersTheTwelveBasesAndItsKeypad) {
    testsupport::ScriptedMsgBox boxes;
    Edit([](frmFmlEdit& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("计算式编辑"));
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("{建安费}*2%"));
        QStringList names;
        for (int i = 0; i < d.lbValue->count(); ++i) names << d.lbValue->item(i)->text();
        EXPECT_EQ(names, (QStringList{"直接工程费", "间接费", "建安费", "定额建安费", "一二三部分合计", "总用电量",
                                      "人工工日总数", "部颁规定家具购置费", "累进办法建管费（建安费基数）",
                                      "累进办法建管费（定额建安费基数）", "累进办法监理费（建安费基数）",
                                      "部颁规定上涨预留费"}));
        QStringList keys;
        for (const auto& [index, button] : d.btnFml) keys << QString::number(index) + "=" + button->text();
        EXPECT_EQ(keys, (QStringList{"0=0", "1=1", "2=2", "3=3", "4=4", "5=5", "6=6", "7=7", "8=8", "9=9", "10=.",
                                     "11=+", "12=-", "13=*", "14=/", "15=( )", "16={ }", "19=%"}));
        EXPECT_EQ(d.btnOK->text(), QStringLiteral("确定"));
        EXPECT_EQ(d.btnCancel->text(), QStringLiteral("放弃"));
        d.btnOK_Click();
    });
    // OK without changes writes the same text back.
    EXPECT_TRUE(SG().CommitCell());
    EXPECT_EQ(Stored(), QStringLiteral("{建安费}*2%"));
}

TEST_F(SubListFormula, BasesAndKeysAreTypedAtTheCaret) {
    testsupport::ScriptedMsgBox boxes;
    Edit([](frmFmlEdit& d) {
        d.tbFml->setText(QStringLiteral("1.5*"));
        d.lbValue_DblClick(1);
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("1.5*{间接费}"));
        // A selection is replaced.
        d.tbFml->setSelection(0, 3);
        d.lbValue_DblClick(2);
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("{建安费}*{间接费}"));
        d.tbFml->clear();
        d.btnFml_Click(15);
        EXPECT_EQ(d.tbFml->cursorPosition(), 1);
        d.btnFml_Click(3);
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("(3)"));
        d.tbFml->end(false);
        for (int key : {11, 16, 1, 10, 2}) d.btnFml_Click(key);
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("(3)+{1.2}"));
        d.tbFml->end(false);
        for (int key : {13, 4, 19, 12, 9, 14, 0}) d.btnFml_Click(key);
        EXPECT_EQ(d.tbFml->text(), QStringLiteral("(3)+{1.2}*4%-9/0"));
        d.btnOK_Click();
    });
    EXPECT_TRUE(SG().CommitCell());
    EXPECT_EQ(Stored(), QStringLiteral("(3)+{1.2}*4%-9/0"));
}

TEST_F(SubListFormula, CancelLeavesTheCell) {
    testsupport::ScriptedMsgBox boxes;
    Edit([](frmFmlEdit& d) {
        d.tbFml->setText(QStringLiteral("1+1"));
        d.btnCancel_Click();
    });
    EXPECT_FALSE(SG().DataChanged());
    EXPECT_EQ(SG().CellText(0, 2), QStringLiteral("{建安费}*2%"));
}

}  // namespace
}  // namespace itemlisttest
