// The road-maintenance fee and vehicle tax standards: the opening without a
// choice, the built-in standard 8, the number test of the grid, the fee and tax
// per shift, new rows and the dictionary, and the text file through the window.

#include "unitprice_gui/StandardEditorFixture.h"

#include "platform/vb/MsgBox.h"

namespace standardtest {
namespace {

// Drives the frmDEJX_SJ window over standard 108, which has one machine row, and over the built-in
// standard 8. A test picks a standard by its FID, types into the grid and commits cells; a commit
// runs the number test and the fee computation. Results are read from DEJX_SJ and from List_DEDJ,
// which holds the machine names, as well as from the grid. Expected messages and file paths are
// handed over before the command that asks for them. Grid column 0 is the code, 1 the name, 2 the
// total per shift and 3 to 8 its inputs.
class RoadFee : public StandardEditorFixture {
protected:
    void SetUp() override {
        StandardEditorFixture::SetUp();
        Registry(108, 18, "自定");
        Resource(1001, "载重汽车");
        Resource(1002, "洒水车");
        // The last value, the total, starts at 0 although the inputs would give 4.5, so a computed
        // total can be told from the stored one.
        Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (108, 1001, 10, 60, 5, 5, 12, 200, 0)"));
    }
    frmDEJX_SJ& W() { return frmDEJX_SJ::Instance(); }
    grid::DataGrid& G() { return *W().tdbgDEJX_SJ; }
    // Picks by FID, since the position in the list can change; an FID that is not listed leaves
    // the choice as it was. This overload hides the fixture's Choose for file paths, which is why
    // the tests call that one with its class name.
    void Choose(int fid) {
        for (int i = 0; i < W().cbFileName->ListCount(); ++i)
            if (W().cbFileName->ItemData(i) == fid) W().cbFileName->Pick(i);
    }
    // Gives the inputs and the total of one machine in standard 108, joined by "|", as stored in
    // the table; without such a row the text is empty.
    QString Row(int code) {
        return Q()
            .Rows(QStringLiteral("SELECT JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue FROM DEJX_SJ "
                                 "WHERE FID = 108 AND JXCode = %1")
                      .arg(code))
            .value(0);
    }
};

TEST_F(RoadFee, NothingIsChosenAtOpeningAndLeavingTheBoxAsksForAChoiceOrForEnter) {
    EXPECT_EQ(W().windowTitle(), U("定制养路费车船税"));
    EXPECT_EQ(W().cbFileName->ListIndex(), -1);
    EXPECT_EQ(G().RowCount(), 0);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("请先选择某一标准！"), vb::vbOK);
    W().cbFileName_LostFocus();
    boxes.Expect(U("请按Enter键确认标准名称的更改！"), vb::vbOK);
    W().cbFileName->setEditText(U("打了字"));
    W().cbFileName_LostFocus();
    // The commands that need a standard stop at the same test.
    boxes.Expect(U("请按Enter键确认标准名称的更改！"), vb::vbOK);
    // Counted before the copy, so that the equal count afterwards proves that no new standard was
    // registered.
    const int registry = Q().Count(QStringLiteral("FileName"));
    W().Custom_Copy();
    EXPECT_EQ(Q().Count(QStringLiteral("FileName")), registry);
    EXPECT_EQ(boxes.Last().title, vb::kAppTitle);
}

TEST_F(RoadFee, TheBuiltInStandardIsReadOnlyKeepsItsNameAndStaysButCanBeCopiedAndExported) {
    Choose(8);
    EXPECT_FALSE(G().AllowUpdate());
    EXPECT_FALSE(G().AllowAddNew());
    EXPECT_FALSE(G().AllowDelete());
    EXPECT_EQ(G().RowCount(), 8);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("您不能删除系统内部标准！"), vb::vbOK);
        W().Custom_Del();
        boxes.Expect(U("您不能删除系统内部标准，如需更改，请与软件供应商联系！"), vb::vbOK);
        // The row deletion works from the grid's position, so a row is made current first.
        G().MoveTo(0, 0);
        W().Data_Delete();
    }
    EXPECT_EQ(Q().Count(QStringLiteral("DEJX_SJ"), QStringLiteral("FID = 8")), 8);
    W().Custom_Copy();
    // The copy is found by the highest FID, which relies on a new standard being numbered above
    // the existing ones.
    const int copy = Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt();
    EXPECT_EQ(Q().Count(QStringLiteral("DEJX_SJ"), QStringLiteral("FID = %1").arg(copy)), 8);
    EXPECT_TRUE(G().AllowUpdate());
    // The copy became the chosen standard, as its editable grid shows, so 8 has to be picked again
    // before the export.
    Choose(8);
    const QString path = FilePath("定额标准", "内置.TXT");
    StandardEditorFixture::Choose({path});
    W().CustomOutput();
    // A line holds the code, the six inputs and the total, without the name: for machine 480, (150
    // × 8 × 12 + 48 × 8) / 240 = 14784 / 240 = 61.6. The 28 bytes include the line end.
    EXPECT_EQ(Bytes(path).left(28), QByteArray("480,150,48,8,8,12,240,61.6\r\n"));
    EXPECT_EQ(Bytes(path).count('\n'), 8);
}

TEST_F(RoadFee, EveryColumnButTheNameTakesNumbersOnly) {
    Choose(108);
    for (int col : {0, 2, 3, 4, 5, 6, 7, 8}) {
        for (const char* text : {"abc", ""}) {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(U("请输入数字！"), vb::vbOK);
            ASSERT_TRUE(G().TypeInto(0, col, U(text)));
            // The text can be typed; it is the commit that refuses it. CancelEdit then drops it so
            // that the next round starts from an unedited cell.
            EXPECT_FALSE(G().CommitCell()) << col << text;
            G().CancelEdit();
        }
    }
    EXPECT_EQ(Row(1001), U("10|60|5|5|12|200|0"));
    ASSERT_TRUE(G().TypeInto(0, 1, U("新名字")));
    EXPECT_TRUE(G().CommitCell());
    EXPECT_TRUE(G().Update());
    // The name is not a field of the standard: typing it changes the machine's entry in the
    // dictionary.
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 1001")).ToString(), U("新名字"));
}

// 10 yuan × 5 t × 12 months + 60 yuan × 5 t, over 200 shifts: 4.5 per shift,
// after a change of any of the columns 3 to 8; a total typed into column 2
// stays until then.
TEST_F(RoadFee, TheFeeAndTaxPerShiftFollowsEveryInputAndAZeroShiftCountIsReported) {
    const char* fields[] = {"JE_tm_YL", "JE_ty_SJ", "t_YL", "t_SJ", "m_y", "Works_y"};
    const char* inputs[] = {"10", "60", "5", "5", "12", "200"};
    for (int col = 3; col <= 8; ++col) {
        SCOPED_TRACE(col);
        // The field under test is set to 1 first, so that typing its usual value is a real change;
        // the other five already hold theirs.
        Exec(QStringLiteral("UPDATE DEJX_SJ SET JE_tm_YL = 10, JE_ty_SJ = 60, t_YL = 5, t_SJ = 5, m_y = 12, Works_y = "
                            "200, %1 = 1, SJValue = 0 WHERE FID = 108")
                 .arg(QString::fromLatin1(fields[col - 3])));
        Choose(108);
        ASSERT_TRUE(G().TypeInto(0, 2, U("7")));
        ASSERT_TRUE(G().CommitCell());
        ASSERT_TRUE(G().Update());
        EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT SJValue FROM DEJX_SJ WHERE FID = 108")).ToString(), U("7"));
        ASSERT_TRUE(G().TypeInto(0, col, U(inputs[col - 3])));
        ASSERT_TRUE(G().CommitCell());
        // Read before any Update: committing the input cell is enough to store the new total over
        // the typed 7.
        EXPECT_EQ(Row(1001), U("10|60|5|5|12|200|4.5"));
        EXPECT_EQ(G().CellText(0, 2), U("4.5"));
    }
    ASSERT_TRUE(G().TypeInto(0, 3, U("10.125")));
    ASSERT_TRUE(G().CommitCell());
    // The months part is 10.125 × 5 × 12 = 607.5 and the yearly part 300; the result is rounded to
    // two decimals.
    EXPECT_EQ(Row(1001), U("10.125|60|5|5|12|200|4.54"));  // 907.5 / 200 = 4.5375
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("年工作台班不能为零！机械代号：1001"), vb::vbOK);
    ASSERT_TRUE(G().TypeInto(0, 8, U("0")));
    ASSERT_TRUE(G().CommitCell());
    // The zero is stored, but the total keeps its last value, 4.54, as there is nothing to divide
    // by.
    EXPECT_EQ(Row(1001), U("10.125|60|5|5|12|0|4.54"));
}

TEST_F(RoadFee, ANewRowsUnknownCodeAddsADictionaryRowThatTheTypedNameNames) {
    Choose(108);
    // The index just past the last row addresses the new row.
    const int row = G().RowCount();
    ASSERT_TRUE(G().TypeInto(row, 0, U("1999")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Name, IsNew FROM List_DEDJ WHERE Code = 1999")),
              QStringList({U("1999|NULL|True")}));
    ASSERT_TRUE(G().TypeInto(row, 1, U("新机械")));
    ASSERT_TRUE(G().CommitCell());
    // The shifts first: a zero shift count would be reported at every input.
    for (int col : {8, 3, 4, 5, 6, 7}) {
        ASSERT_TRUE(G().TypeInto(row, col, U("1")));
        ASSERT_TRUE(G().CommitCell());
    }
    EXPECT_TRUE(G().Update());
    // With every input at 1 the total is (1 × 1 × 1 + 1 × 1) / 1 = 2.
    EXPECT_EQ(Row(1999), U("1|1|1|1|1|1|2"));
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT Name FROM List_DEDJ WHERE Code = 1999")).ToString(), U("新机械"));

    // A known code fills the name.
    const int next = G().RowCount();
    ASSERT_TRUE(G().TypeInto(next, 0, U("1002")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(G().CellText(next, 1), U("洒水车"));
}

TEST_F(RoadFee, AnEmptyStandardExportsAnEmptyFileAndARoundTripKeepsTheRows) {
    Registry(109, 18, "空");
    Choose(109);
    const QString empty = FilePath("定额标准", "空.TXT");
    StandardEditorFixture::Choose({empty});
    W().CustomOutput();
    EXPECT_EQ(Bytes(empty), QByteArray());

    Exec(QStringLiteral("UPDATE DEJX_SJ SET SJValue = 4.5 WHERE FID = 108"));
    Choose(108);
    const QString path = FilePath("定额标准", "往返.TXT");
    StandardEditorFixture::Choose({path});
    W().CustomOutput();
    // The same path is handed over again, this time as the file to read.
    StandardEditorFixture::Choose({path});
    W().CustomInput();
    // The import makes a new standard, named after the file without its extension, and leaves 108
    // alone.
    const int copy = Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt();
    EXPECT_EQ(W().cbFileName->currentText(), U("往返"));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT JXCode, SJValue FROM DEJX_SJ WHERE FID = %1").arg(copy)),
              QStringList({U("1001|4.5")}));
    EXPECT_EQ(Shown(G(), 3), QStringList({U("1001|载重汽车|4.5")}));
}

}  // namespace
}  // namespace standardtest
