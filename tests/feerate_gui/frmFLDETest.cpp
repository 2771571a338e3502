// The fee-rate standard editor: the number bands of the standards, the
// coefficient command with its rounding and its warning, the typed name that
// renames, the grid's rows and the import of fifteen fields a line.

#include "unitprice_gui/StandardEditorFixture.h"

#include "platform/grid/GridSplit.h"
#include "platform/vb/MsgBox.h"
#include "support/SystemDb.h"

namespace standardtest {
namespace {

// Sets up three standards, one for each number band that the tests tell apart, with rates under
// fee item 11. Standard 150 also has a second row there and one under fee item 12. Standard 9,
// used by the band test, is not registered here.
class FeeRate : public StandardEditorFixture {
protected:
    void SetUp() override {
        StandardEditorFixture::SetUp();
        Registry(5, 19, "部颁");
        Registry(11, 19, "内置二");
        Registry(150, 19, "自定");
        for (int fid : {5, 11, 150})
            Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1, Value2, Value12) VALUES "
                                "(%1, 11, 1, '一', 0.25, 1.234, 2)")
                     .arg(fid));
        // These rates have more decimals than the grid or a rounding keeps: 1.23449 is shown as
        // 1.234, and doubled it is stored as 2.469 when three decimals are asked for.
        Exec(
            QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1, Value2) VALUES "
                           "(150, 11, 2, '二', 2.469, 1.23449)"));
        // The control row: commands run on fee item 11 must leave it at 3.
        Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1) VALUES (150, 12, 1, '雨', 3)"));
    }
    frmFLDE& W() { return frmFLDE::Instance(); }
    grid::DataGrid& G() { return *W().tdbgValue_FLDE; }
    // Picks by the number stored with each entry, not by its position. A number missing from a
    // list leaves that list's choice as it was, without failing the test. The name hides the
    // fixture's own Choose for file paths, which therefore has to be called with its class name.
    void Choose(int fid, int xm = 11) {
        for (int i = 0; i < W().cbFileName->ListCount(); ++i)
            if (W().cbFileName->ItemData(i) == fid) W().cbFileName->Pick(i);
        for (int i = 0; i < W().cbList_FLDE->ListCount(); ++i)
            if (W().cbList_FLDE->ItemData(i) == xm) W().cbList_FLDE->Pick(i);
    }
    // Gives one text for each row, in PValue order, with the fields joined by a bar. Value3 is not
    // set by SetUp and reads as 0.
    QStringList Rates(int fid, int xm = 11) {
        return Q().Rows(QStringLiteral("SELECT Value1, Value2, Value3, Value12 FROM Value_FLDE WHERE FID = %1 AND "
                                       "XM_ID = %2 ORDER BY PValue")
                            .arg(fid)
                            .arg(xm));
    }
};

TEST_F(FeeRate, TheGridBindsWhenAStandardAndAFeeItemAreChosen) {
    EXPECT_EQ(W().windowTitle(), U("定制其他直接费、现场经费及间接费各单项费率"));
    EXPECT_EQ(W().cbList_FLDE->List(0), U("冬季施工增加费"));
    EXPECT_EQ(W().cbList_FLDE->ItemData(0), 11);
    EXPECT_EQ(W().chkP3->text(), U("乘系数时取3位小数"));
    EXPECT_EQ(G().SplitCount(), 2);
    EXPECT_EQ(G().HeadLines(), 2);
    for (int i = 0; i < W().cbFileName->ListCount(); ++i)
        if (W().cbFileName->ItemData(i) == 150) W().cbFileName->Pick(i);
    // A standard alone is not enough: the grid stays empty until a fee item is chosen too.
    EXPECT_EQ(G().RowCount(), 0);
    Choose(150);
    EXPECT_EQ(Shown(G(), 4), QStringList({U("1|一|0.250|1.234"), U("2|二|2.469|1.234")}));
    Choose(150, 12);
    EXPECT_EQ(G().RowCount(), 1);
    // A new row takes the chosen standard and fee item.
    ASSERT_TRUE(G().TypeInto(1, 0, U("5")));
    // Committing ends the edit of the cell, and Update then writes the row; only PValue was typed,
    // the two keys come from the lists.
    ASSERT_TRUE(G().CommitCell());
    ASSERT_TRUE(G().Update());
    EXPECT_EQ(Q().Count(QStringLiteral("Value_FLDE"), QStringLiteral("FID = 150 AND XM_ID = 12 AND PValue = 5")), 1);
}

struct Rounding {
    const char* name;
    double rate;
    // A float, so 1.1f is not exactly 1.1; the expected results are those of the decimal 1.1.
    float coefficient;
    bool threeDecimals;
    const char* stored;
};

// FeeRate already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class Coefficient : public FeeRate, public ::testing::WithParamInterface<Rounding> {};

// The product is rounded half away from zero on the decimal number it shows.
TEST_P(Coefficient, TheProductIsRoundedToTwoOrThreeDecimals) {
    const Rounding& r = GetParam();
    // A negative rate is one a standard of before the store's guards holds.
    if (r.rate < 0) testsupport::DropStoreGuards(*basMain::gclsDB_Tarvo);
    // Fifteen significant digits write a rate such as 1.23449 without binary noise. The update
    // comes before Choose so that the grid loads the new value.
    Exec(QStringLiteral("UPDATE Value_FLDE SET Value3 = %1 WHERE FID = 150").arg(r.rate, 0, 'g', 15));
    Choose(150);
    W().chkP3->SetValue(r.threeDecimals ? 1 : 0);
    // Columns 0 and 1 hold PValue and the name, so Value1 starts at column 2 and Value3 is column
    // 4.
    G().Splits(1).SelectColumns(4, 4);
    EXPECT_TRUE(W().Multiply(r.coefficient));
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Value3 FROM Value_FLDE WHERE FID = 150 AND XM_ID = 11")),
              QStringList({U(r.stored), U(r.stored)}));
    // The other rates and the other fee items keep theirs.
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Value1 FROM Value_FLDE WHERE FID = 150 ORDER BY XM_ID, PValue")),
              QStringList({U("0.25"), U("2.469"), U("3")}));
}

// 0.25 * 1.1 = 0.275 becomes 0.28 with two decimals and stays 0.275 with three. 2.469 * 0.5 =
// 1.2345 goes up to 1.235. 1.23449 has to be rounded in one step: going through 1.2345 first would
// wrongly give 1.235.
INSTANTIATE_TEST_SUITE_P(Examples, Coefficient,
                         ::testing::Values(Rounding{"HalfGoesUpWithTwo", 0.25, 1.1f, false, "0.28"},
                                           Rounding{"ThreeKeepTheThird", 0.25, 1.1f, true, "0.275"},
                                           Rounding{"TwoDecimals", 1.234, 1.1f, false, "1.36"},
                                           Rounding{"HalfGoesUpWithThree", 2.469, 0.5f, true, "1.235"},
                                           Rounding{"NotAHalfStaysDown", 1.23449, 1.0f, true, "1.234"},
                                           Rounding{"NegativeAwayFromZero", -0.25, 1.1f, false, "-0.28"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeeRate, WithoutASelectedColumnTheWarningDecidesAndOKMultipliesAllTwelve) {
    Choose(150);
    // Makes the second row current, so the last check can see that the multiplication returns to
    // it.
    ASSERT_TRUE(G().MoveTo(1, 2));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("您将对表中所有数据乘系数！"), vb::vbCancel, U("警告"));
        // The result is true even after 取消, so it does not tell whether rates were changed.
        EXPECT_TRUE(W().Multiply(2.0f));
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKCancel);
        EXPECT_EQ(boxes.Last().icon, vb::vbExclamation);
        // Every rate would be replaced: Enter answers 取消.
        EXPECT_EQ(boxes.Last().defaultAnswer, vb::vbCancel);
    }
    EXPECT_EQ(G().Splits(1).SelStartCol(), -1);
    EXPECT_EQ(Rates(150), QStringList({U("0.25|1.234|0|2"), U("2.469|1.23449|0|0")}));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("您将对表中所有数据乘系数！"), vb::vbOK, U("警告"));
        // Three decimals make 1.23449 * 2 = 2.46898 into 2.469; with two it would be 2.47.
        W().chkP3->SetValue(1);
        EXPECT_TRUE(W().Multiply(2.0f));
    }
    // After OK the command itself selects the twelve rate columns, 2 to 13, and works on that
    // selection.
    EXPECT_EQ(G().Splits(1).SelStartCol(), 2);
    EXPECT_EQ(G().Splits(1).SelEndCol(), 13);
    EXPECT_EQ(Rates(150), QStringList({U("0.5|2.468|0|4"), U("4.938|2.469|0|0")}));
    EXPECT_EQ(Rates(150, 12), QStringList({U("3|0|0|0")}));
    EXPECT_EQ(G().Row(), 1);  // the current row comes back
}

// Runs the same commands on one standard of each band. The order matters: deleting the standard
// comes last, since nothing could be done with 150 afterwards.
TEST_F(FeeRate, TheNumberBandsOfTheStandards) {
    struct Band {
        int fid;
        bool renames, copies, exports, deletes, multiplies;
    } bands[] = {
        {9, false, true, true, false, false},
        {5, true, true, true, false, true},
        {11, true, false, false, false, true},
        {150, true, true, true, true, true},
    };
    // Makes sure standard 9 has a row under fee item 11 for the steps that need one.
    Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Value1) VALUES (9, 11, 99, 1)"));
    for (const Band& b : bands) {
        SCOPED_TRACE(b.fid);
        Choose(b.fid);
        // One script serves the whole band, with each box expected just before the command that
        // raises it.
        testsupport::ScriptedMsgBox boxes;
        EXPECT_EQ(G().AllowUpdate(), b.fid != 9);
        EXPECT_EQ(G().Splits(1).AllowColSelect(), b.fid != 9);
        // The grid never deletes rows by itself, in any band; deletion goes through the command,
        // which can ask or refuse.
        EXPECT_FALSE(G().AllowDelete());

        const QString name = W().cbFileName->currentText();
        if (!b.renames) boxes.Expect(U("不能修改系统内部标准的名称!"), vb::vbOK);
        // The name is typed unchanged, so even that is refused for standard 9, while the other
        // bands keep their names for the later steps.
        W().cbFileName->setEditText(name);
        W().cbFileName->PressEnter();
        Choose(b.fid);

        const int registry = Q().Count(QStringLiteral("FileName"));
        if (!b.copies) boxes.Expect(U("除部颁标准外，不能复制系统内部其他标准！"), vb::vbOK);
        W().Custom_Copy();
        EXPECT_EQ(Q().Count(QStringLiteral("FileName")), registry + (b.copies ? 1 : 0));
        Choose(b.fid);

        const QString path = FilePath("定额标准", "导出.TXT");
        // The bands share one path, so a file left by the band before would make a refused export
        // look as if it had been written.
        QFile::remove(path);
        if (b.exports)
            StandardEditorFixture::Choose({path});
        else
            boxes.Expect(U("除部颁标准外，不能导出系统内部其他标准！"), vb::vbOK);
        W().CustomOutput();
        EXPECT_EQ(QFile::exists(path), b.exports);

        const int rows = Q().Count(QStringLiteral("Value_FLDE"), QStringLiteral("FID = %1").arg(b.fid));
        ASSERT_TRUE(G().MoveTo(0, 0));
        if (b.deletes)
            boxes.Expect(U("您正删除当前行，是否继续？"), vb::vbYes);
        else
            boxes.Expect(U("您不能删除系统内部标准，如需更改，请与软件供应商联系！"), vb::vbOK);
        G().PressDelete();  // the Delete key goes to the Edit menu's delete
        EXPECT_EQ(Q().Count(QStringLiteral("Value_FLDE"), QStringLiteral("FID = %1").arg(b.fid)),
                  rows - (b.deletes ? 1 : 0));

        if (!b.multiplies) boxes.Expect(U("您不能更改系统内部标准！"), vb::vbOK);
        // With a column selected, the warning about multiplying all data does not come up, and
        // only the refusal for standard 9 remains to be expected.
        G().Splits(1).SelectColumns(2, 2);
        W().chkP3->SetValue(1);  // three decimals: a coefficient of 1 keeps every rate
        // Read after the row deletion, so the comparison covers the multiplication alone. For 150
        // the remaining Value1 is 2.469, which two decimals would turn into 2.47.
        const QStringList before = Rates(b.fid);
        W().Multiply(1.0f);
        EXPECT_EQ(Rates(b.fid), before);

        if (b.deletes)
            boxes.Expect(U("您确认要删除当前标准吗？"), vb::vbYes);
        else
            boxes.Expect(U("您不能删除系统内部标准！"), vb::vbOK);
        W().Custom_Del();
        EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FID = %1").arg(b.fid)), b.deletes ? 0 : 1);
    }
}

TEST_F(FeeRate, ATypedNameLeftWithoutEnterRenamesTheStandardChosenBefore) {
    Choose(150);
    W().cbFileName->setEditText(U("改过"));
    // Called directly in place of a real focus change; it has to rename the standard that was
    // chosen before the typing.
    W().cbFileName_LostFocus();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 150")), QStringList({U("改过")}));
    EXPECT_EQ(W().cbFileName->ItemData(W().cbFileName->ListIndex()), 150);
    // The commands go on after the rename.
    W().cbFileName->setEditText(U("再改"));
    // The copy first stores the typed name that is still pending, so both the original and its
    // copy carry 再改.
    W().Custom_Copy();
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FID >= 150 ORDER BY FID")),
              QStringList({U("再改"), U("复件：再改")}));
    // An empty box asks for a standard.
    W().cbFileName->setCurrentIndex(-1);
    W().cbFileName->setEditText(QString());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("请先选择某一标准！"), vb::vbOK);
    W().Data_Delete();
}

// A line needs the fee item, the PValue, the name and twelve rates. The good line has seventeen
// fields, and the two beyond the fifteenth do no harm: Value12 still receives 12.
TEST_F(FeeRate, AnImportTakesFifteenFieldsALineAndAShortLineLeavesNothing) {
    const QString good = FilePath("定额标准", "长行.TXT");
    WriteGbk(good, U("11,1,甲,1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n"));
    StandardEditorFixture::Choose({good});
    W().CustomInput();
    // The import registers a new standard with the highest number, which is how the test finds it.
    const int fid = Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt();
    EXPECT_EQ(Rates(fid), QStringList({U("1|2|3|12")}));

    const QString bad = FilePath("定额标准", "短行.TXT");
    // The first line is complete and only the second is short, so the check shows that a good line
    // before the bad one does not leave a standard behind.
    WriteGbk(bad, U("11,1,甲,1,2,3,4,5,6,7,8,9,10,11,12\r\n11,2,乙,1\r\n"));
    StandardEditorFixture::Choose({bad});
    const int registry = Q().Count(QStringLiteral("FileName"));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(bad + U("\n第 2 行："), vb::vbOK);
    W().CustomInput();
    EXPECT_EQ(Q().Count(QStringLiteral("FileName")), registry);
    // The list still shows the standard of the first import, named after its file, so the failed
    // import did not move the choice.
    EXPECT_EQ(W().cbFileName->currentText(), U("长行"));
}

}  // namespace
}  // namespace standardtest
