// The material supply price lists: the list shown at opening, the shipped
// lists below 108, a copy starting a new price period, new rows filled from
// the dictionary, the grid's number tests and the import's defaults.

#include "unitprice_gui/StandardEditorFixture.h"

#include <QLabel>

#include "platform/vb/MsgBox.h"

namespace standardtest {
namespace {

// Sets up three supply price lists, kept in FileName under type 20: 107 with one row, 108 with
// none and 109 with two. The dictionary gets 1031 and 1011, so a code such as 1999 is unknown to
// it. W() and G() reach the one shared window and its grid.
class SupplyPrice : public StandardEditorFixture {
protected:
    void SetUp() override {
        StandardEditorFixture::SetUp();
        Registry(107, 20, "内置价");
        Registry(108, 20, "一月");
        Registry(109, 20, "二月");
        Resource(1031, "中粗砂", "m3");
        Resource(1011, "水泥", "t");
        // The values are list number, code, name, unit, place, price, note, telephone and last
        // price. 109 gets 1031 before 1011, so a display in code order can't come from the order
        // of insertion.
        Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (107, 1011, '水泥', 't', '昆明', 300, '', '', 0)"));
        Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (109, 1031, '中粗砂', 'm3', '本地', 55.5, '', '', 50)"));
        Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (109, 1011, '水泥', 't', '昆明', 320, '', '', 300)"));
    }
    frmCLGYSave& W() { return frmCLGYSave::Instance(); }
    grid::DataGrid& G() { return *W().tdbgCLGYSave; }
    // Picks a list by its number, and does nothing if the box lacks it. It hides the fixture's
    // Choose for file paths, which the tests must therefore call by its qualified name.
    void Choose(int fid) {
        for (int i = 0; i < W().cbFileName->ListCount(); ++i)
            if (W().cbFileName->ItemData(i) == fid) W().cbFileName->Pick(i);
    }
    // The newest list, on the rule that a copy or an import gets a number above all others in
    // FileName, whatever their type.
    int Last() { return Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt(); }
};

TEST_F(SupplyPrice, TheListWithTheHighestNumberIsShownAtOpeningSortedByCode) {
    EXPECT_EQ(W().windowTitle(), U("维护材料供应价"));
    EXPECT_EQ(W().lblFileName->text(), U("文件名称："));
    EXPECT_EQ(W().cbFileName->currentText(), U("二月"));
    EXPECT_EQ(Shown(G(), 8),
              QStringList({U("1011|水泥|t|昆明|320.00|||300.00"), U("1031|中粗砂|m3|本地|55.50|||50.00")}));
}

// The limit is tested from both sides. 107 refuses a new name, its own deletion and the deletion
// of a row, each with its own message, while 108 accepts a new name and can be deleted after a
// question.
TEST_F(SupplyPrice, ListsBelow108KeepTheirNamesStayAndAreReadOnlyWhile108IsFree) {
    Choose(107);
    EXPECT_FALSE(G().AllowUpdate());
    EXPECT_FALSE(G().AllowAddNew());
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("不能修改系统内部标准的名称!"), vb::vbOK);
        W().cbFileName->setEditText(U("改"));
        W().cbFileName->PressEnter();
        boxes.Expect(U("您不能删除系统内部标准！"), vb::vbOK);
        W().Custom_Del();
        boxes.Expect(U("您不能删除系统内部标准，如需更改，请与软件供应商联系！"), vb::vbOK);
        // Deleting a row acts on the current one, so the grid is first put on the list's only row.
        G().MoveTo(0, 0);
        W().Data_Delete();
    }
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 107")), QStringList({U("内置价")}));
    EXPECT_EQ(Q().Count(QStringLiteral("CLGYSave"), QStringLiteral("FID = 107")), 1);

    Choose(108);
    EXPECT_TRUE(G().AllowUpdate());
    W().cbFileName->setEditText(U("三月"));
    W().cbFileName->PressEnter();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = 108")), QStringList({U("三月")}));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("您确认要删除当前标准吗？"), vb::vbYes);
    W().Custom_Del();
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FID = 108")), 0);
}

// The copy keeps each price and also makes it the last price: 1011 goes from 320 with last price
// 300 to 320|320, and 1031 from 55.5 with 50 to 55.5|55.5.
TEST_F(SupplyPrice, ACopyStartsANewPricePeriod) {
    Choose(109);
    W().Custom_Copy();
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(Last())),
              QStringList({U("复件：二月")}));
    EXPECT_EQ(
        Q().Rows(QStringLiteral("SELECT Code, [Where], DJValue, DJLast FROM CLGYSave WHERE FID = %1 ORDER BY Code")
                     .arg(Last())),
        QStringList({U("1011|昆明|320|320"), U("1031|本地|55.5|55.5")}));
}

// List 108 is empty, so row 0 is its new-row line. Name and unit appear as soon as the code cell
// is committed, before the row is stored. The last price, never typed, is stored as 0.
TEST_F(SupplyPrice, ANewRowsCodeFillsNameAndUnitFromTheDictionaryOrNothing) {
    Choose(108);
    ASSERT_TRUE(G().TypeInto(0, 0, U("1031")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(G().CellText(0, 1), U("中粗砂"));
    EXPECT_EQ(G().CellText(0, 2), U("m3"));
    ASSERT_TRUE(G().TypeInto(0, 4, U("60")));
    ASSERT_TRUE(G().CommitCell());
    ASSERT_TRUE(G().TypeInto(0, 6, U("0871-1234567")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_TRUE(G().Update());
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, Name, Unit, DJValue, Tel, DJLast FROM CLGYSave WHERE FID = 108")),
              QStringList({U("1031|中粗砂|m3|60|0871-1234567|0")}));

    // The first row is stored by now, so the new-row line has moved down. An unknown code is
    // accepted, leaves name and unit empty and isn't added to the dictionary.
    const int row = G().RowCount();
    ASSERT_TRUE(G().TypeInto(row, 0, U("1999")));
    ASSERT_TRUE(G().CommitCell());
    EXPECT_EQ(G().CellText(row, 1), QString());
    EXPECT_EQ(G().CellText(row, 2), QString());
    EXPECT_EQ(Q().Count(QStringLiteral("List_DEDJ"), QStringLiteral("Code = 1999")), 0);
}

TEST_F(SupplyPrice, CodeAndPricesTakeNumbersOnly) {
    Choose(109);
    // Code, price and last price; a text typed there is refused at the commit of the cell, before
    // the row is stored.
    for (int col : {0, 4, 7}) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("请输入数字！"), vb::vbOK);
        ASSERT_TRUE(G().TypeInto(0, col, U("x")));
        EXPECT_FALSE(G().CommitCell()) << col;
        // The refused text would otherwise stay in the open cell and get in the way of the next
        // column.
        G().CancelEdit();
    }
    for (int col : {1, 2, 3, 5, 6}) {
        ASSERT_TRUE(G().TypeInto(0, col, U("文字")));
        EXPECT_TRUE(G().CommitCell()) << col;
    }
    EXPECT_TRUE(G().Update());
}

// An empty price piece leaves the price at zero; a price that is text refuses
// the file with its path and line, and nothing of it is stored.
TEST_F(SupplyPrice, AnImportedEmptyPriceLeavesZeroAndATextPriceRefusesTheFile) {
    const QString path = FilePath("材料供应", "四月.TXT");
    // Each line has eight pieces in the order of the grid's columns. In the first, both price and
    // last price are empty and become 0; in the second only the price is, and the last price 310
    // is kept.
    WriteGbk(path, U("1031,中粗砂,m3,本地,,细,0871,\r\n1011,水泥,t,昆明,,,,310\r\n"));
    // Sets the path that the window's file dialog will return, so it has to come before
    // CustomInput.
    StandardEditorFixture::Choose({path});
    W().CustomInput();
    EXPECT_EQ(W().cbFileName->currentText(), U("四月"));
    EXPECT_EQ(Q().Rows(QStringLiteral("SELECT Code, DJValue, Note, Tel, DJLast FROM CLGYSave WHERE FID = %1 ORDER BY "
                                      "Code")
                           .arg(Last())),
              QStringList({U("1011|0|||310"), U("1031|0|细|0871|0")}));

    const int files = Q().Count(QStringLiteral("FileName"), QStringLiteral("1 = 1"));
    const QString spoilt = FilePath("材料供应", "五月.TXT");
    // The first line is good and only the fifth piece of the second is not a number. The number of
    // lists must stay as it was, so the good line may not leave a half-read list behind.
    WriteGbk(spoilt, U("1031,中粗砂,m3,本地,,细,0871,\r\n1011,水泥,t,昆明,无,,,310\r\n"));
    StandardEditorFixture::Choose({spoilt});
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(U("第 2 行：第 5 个数据“无”不是数字"), vb::vbOK);
        W().CustomInput();
        EXPECT_NE(boxes.Last().text.indexOf(spoilt), -1) << boxes.Last().text.toStdString();
    }
    EXPECT_EQ(W().cbFileName->currentText(), U("四月"));
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("1 = 1")), files);
}

TEST_F(SupplyPrice, AnExportWithACharacterGbkCannotHoldWritesNothing) {
    Exec(QStringLiteral("UPDATE CLGYSave SET [Where] = '首尔\u20A9' WHERE FID = 109 AND Code = 1031"));
    Choose(109);
    const QString path = FilePath("材料供应", "二月.TXT");
    StandardEditorFixture::Choose({path});
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(U("第 2 行的字符“\u20A9”不能写入 GBK 文本"), vb::vbOK);
    W().CustomOutput();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SupplyPrice, DeletingTheLastListEmptiesTheBoxAndTheGrid) {
    // Removed by SQL because the window itself refuses to delete lists below 108.
    Exec(QStringLiteral("DELETE FROM FileName WHERE FID IN (12, 107)"));  // the shipped sample list too
    testsupport::ScriptedMsgBox boxes;
    for (int fid : {109, 108}) {
        Choose(fid);
        boxes.Expect(U("您确认要删除当前标准吗？"), vb::vbYes);
        W().Custom_Del();
    }
    EXPECT_EQ(W().cbFileName->ListCount(), 0);
    EXPECT_EQ(G().RowCount(), 0);
    // Nothing is left to rename.
    W().cbFileName->setEditText(U("无"));
    // Enter in the name box renames the current list. With none left it must neither fail nor
    // create a list under the typed name.
    W().cbFileName->PressEnter();
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FType = 20")), 0);
}

}  // namespace
}  // namespace standardtest
