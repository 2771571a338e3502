/*
 * Drives the two fee-rate panes against a project database and checks grid text, stored rates and
 * message boxes together. The fixture writes three categories, opens the project on the file's
 * node and activates both windows, which binds them to one recordset; an edit or a move in either
 * pane therefore reaches the other. The tests then type, delete, multiply or import, and compare
 * the List_FL rows with what the grids display. Rates are kept per column, while ZJFL, XCFL and
 * JJFL hold the sums of the Value1x, Value2x and Value3x groups. A binding lasts until the next
 * Form_Activate, so tests that replace the recordset activate the windows again.
 */
#include <gtest/gtest.h>

#include "feerate/clsFile_FL.h"
#include "feerate_gui/frmList_FL.h"
#include "feerate_gui/frmSubList_FL.h"
#include "platform/dao/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/gui/PaneCommands.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_FL.h"
#include "project_gui/ProjectFixture.h"
#include "support/EventDelivery.h"
#include "support/ScriptedMsgBox.h"
#include "support/gui/GridMouse.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace feeratetest {
namespace {

// A budget project with a fee-rate file of three categories (1, 2, 5),
// opened on its node: the two panes hold the file's list.
class PanesTest : public projecttest::ProjectFixture {
protected:
    // The order matters: the rows must be in the database before the project is opened and the
    // node clicked, because the activation that follows binds the panes to the list as it was read
    // then.
    void SetUp() override {
        ProjectFixture::SetUp();
        basMain::FLClass_Init();
        pid = NewProject(0);
        // File type 9 is used again in the tree key below; the two must agree or the click finds
        // no node for this file.
        fl = NewFile(9, QStringLiteral("费率甲"), pid);
        Row(1, "人 工 土 方", "Value11 = 0.5, Value21 = 1.25, Value22 = 2, Value31 = 3, Value32 = 0.5");
        Row(2, "机 械 土 方", "Value11 = 0.25, Value21 = 2.469, Value22 = 1.234, Value31 = 1");
        Row(5, "机 械 石 方", "Value12 = 0.125, Value23 = 1.23449");
        Open(pid);
        Tree().ClickNode(Tree().ItemByKey(Key(9, fl)));
        Upper().Form_Activate();
        Lower().Form_Activate();
        // Taken only after the click, since it is the click on the node that makes this file the
        // selected one. The tests compare its rsList with what the panes are bound to.
        file = basMain::gclsProject->mFiles_FL().SelectedFile();
        // The windows outlive a test: no columns selected from an earlier one.
        for (int split = 0; split < LowerGrid().SplitCount(); ++split) LowerGrid().Splits(split).ClearSelCols();
    }
    // The shared pointer is dropped first so that this fixture does not keep the file object, with
    // its open recordset, alive while the base class takes the project down.
    void TearDown() override {
        file.reset();
        ProjectFixture::TearDown();
    }
    // Adds one category straight through SQL, past the grids and their events. The values argument
    // is a ready-made SET list, so rates it leaves out keep the column default, and the three sums
    // are not written here: a test that expects a sum is checking that the program formed it.
    void Row(int code, const char* name, const char* values) {
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, %2, '%3')")
                 .arg(fl)
                 .arg(code)
                 .arg(QString::fromUtf8(name)));
        // A second statement lets each caller name just the rates it needs instead of a value for
        // every column.
        Exec(QStringLiteral("UPDATE List_FL SET %1 WHERE FID = %2 AND Code = %3")
                 .arg(QString::fromUtf8(values))
                 .arg(fl)
                 .arg(code));
    }
    frmList_FL& Upper() { return frmList_FL::Instance(); }
    frmSubList_FL& Lower() { return frmSubList_FL::Instance(); }
    grid::DataGrid& UpperGrid() { return *Upper().tdbgList_FL; }
    grid::DataGrid& LowerGrid() { return *Lower().tdbgSubList_FL; }
    // Reads the stored number, not the grid's text. The difference shows for category 5, whose
    // Value23 is 1.23449 in the table but "1.234" in the cell.
    double Rate(int code, const char* column) {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM List_FL WHERE FID = %2 AND Code = %3")
                        .arg(QString::fromLatin1(column))
                        .arg(fl)
                        .arg(code))
            .ToDouble();
    }
    // Code at the recordset's own cursor, which both panes share. It tells whether an operation
    // that visits several rows came back to the row the user was on.
    int CurrentCode() { return file->rsList->Fields(QStringLiteral("Code")).Value().ToInt(); }

    std::int32_t pid = 0, fl = 0;
    std::shared_ptr<clsFile_FL> file;
};

// Pins the layout the other tests address by number. In the lower grid, columns 0 and 1 are code
// and name, and the rate groups start at column 2 (Value11), column 9 (Value21) and column 15
// (Value31). Moving a column means changing the indexes throughout these tests.
TEST_F(PanesTest, TheNodeShowsBothPanesOverTheFilesList) {
    EXPECT_EQ(basMain::gclsFormsManager->frmLeft_Top(), &Upper());
    EXPECT_EQ(basMain::gclsFormsManager->frmBottom(), &Lower());
    EXPECT_EQ(Upper().objectName(), QStringLiteral("frmList_FL"));
    EXPECT_EQ(Lower().objectName(), QStringLiteral("frmSubList_FL"));
    ASSERT_TRUE(file);
    // Identity of the recordset is compared, not equal content: two recordsets with the same rows
    // would display alike here but would not share edits or position.
    EXPECT_EQ(Upper().datList_FL->Recordset(), file->rsList);
    EXPECT_EQ(Lower().datSubList_FL->Recordset(), file->rsList);
    EXPECT_EQ(UpperGrid().RowCount(), 3);
    EXPECT_EQ(LowerGrid().RowCount(), 3);
    // The upper grid: code, name and the sums under "费率（%）".
    const QStringList upper{QStringLiteral("编号"), QStringLiteral("项目"), QStringLiteral("其他直接费"),
                            QStringLiteral("现场经费"), QStringLiteral("间接费")};
    for (int col = 0; col < upper.size(); ++col) EXPECT_EQ(UpperGrid().Columns(col)->Caption(), upper[col]);
    EXPECT_EQ(UpperGrid().Columns(4)->DataField(), QStringLiteral("JJFL"));
    EXPECT_EQ(UpperGrid().Columns(2)->NumberFormat(), QStringLiteral("0.000"));
    EXPECT_EQ(UpperGrid().Splits(1).Caption(), QStringLiteral("费率（%）"));
    EXPECT_TRUE(UpperGrid().Splits(1).Shows(3));
    EXPECT_FALSE(UpperGrid().Splits(0).Shows(3));
    EXPECT_EQ(UpperGrid().CellText(0, 1), QStringLiteral("人 工 土 方"));
    // The lower grid: four splits, two heading lines, the rates "0.000".
    EXPECT_EQ(LowerGrid().SplitCount(), 4);
    EXPECT_EQ(LowerGrid().HeadLines(), 2);
    EXPECT_EQ(LowerGrid().Splits(1).Caption(), QStringLiteral("其他直接费（%）"));
    EXPECT_EQ(LowerGrid().Splits(2).Caption(), QStringLiteral("现场经费（%）"));
    EXPECT_EQ(LowerGrid().Splits(3).Caption(), QStringLiteral("间接费（%）"));
    EXPECT_EQ(LowerGrid().Columns(11)->Caption(), QStringLiteral("食品运费"));
    EXPECT_EQ(LowerGrid().Columns(11)->DataField(), QStringLiteral("Value23"));
    EXPECT_TRUE(LowerGrid().Splits(2).Shows(11));
    EXPECT_TRUE(LowerGrid().Splits(3).Shows(16));
    EXPECT_EQ(LowerGrid().Columns(16)->DataField(), QStringLiteral("Value32"));
    EXPECT_EQ(LowerGrid().CellText(2, 11), QStringLiteral("1.234"));
    EXPECT_EQ(LowerGrid().CellText(0, 9), QStringLiteral("1.250"));
}

// Grid row 0 is category 1: Value31 becomes 4.5 and, with Value32 at 0.5, JJFL is 5. Grid row 1 is
// category 2: its only Value1x rate becomes 0.3333, and the sum is stored rounded to three
// decimals as 0.333, not merely displayed so.
TEST_F(PanesTest, AnEditedRateFormsTheRowsSumsInBothPanes) {
    ASSERT_TRUE(LowerGrid().TypeInto(0, 15, QStringLiteral("4.5")));  // 企业管理
    ASSERT_TRUE(LowerGrid().CommitCell());
    EXPECT_DOUBLE_EQ(Rate(1, "Value31"), 4.5);
    EXPECT_DOUBLE_EQ(Rate(1, "JJFL"), 5);
    EXPECT_EQ(UpperGrid().CellText(0, 4), QStringLiteral("5.000"));
    EXPECT_EQ(CurrentCode(), 1);
    ASSERT_TRUE(LowerGrid().TypeInto(1, 2, QStringLiteral("0.3333")));
    ASSERT_TRUE(LowerGrid().CommitCell());
    EXPECT_DOUBLE_EQ(Rate(2, "ZJFL"), 0.333);
    EXPECT_EQ(UpperGrid().CellText(1, 2), QStringLiteral("0.333"));
}

// Typed from the keyboard, in either pane: the rate or sum is stored, the
// row's sums follow, and the file tells both panes (the check of change marks
// fails a rate or a sum written without the file's mark).
TEST_F(PanesTest, ARateTypedFromTheKeyboardInEitherPaneIsMarkedAndTheSumsShow) {
    // The cases run in order on the same row without a reset. The first leaves JJFL at 5 by way of
    // Value31; the second types 6 over the sum itself, and that must stand although the rates
    // still add up to 5.
    const struct {
        const char* pane;
        bool upper;
        int col;
        const char* typed;
        const char* column;
        double stored;
        const char* upperSum;  // 间接费 of the first row in the upper pane
    } cases[] = {
        {"下窗格 企业管理", false, 15, "4.5", "Value31", 4.5, "5.000"},
        {"上窗格 间接费", true, 4, "6", "JJFL", 6, "6.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        grid::DataGrid& g = c.upper ? UpperGrid() : LowerGrid();
        // Stops early if the column index no longer belongs to the expected field; otherwise the
        // typing would land in another rate and the later failures would mislead.
        ASSERT_EQ(g.Columns(c.col)->DataField(), QString::fromLatin1(c.column));
        testsupport::ShowGrid(g);
        testsupport::ClickCell(g, 0, c.col);
        testsupport::TypeIntoCurrentCell(g, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(Rate(1, c.column), c.stored);
        EXPECT_EQ(UpperGrid().CellText(0, 4), QString::fromLatin1(c.upperSum));
    }
}

// Both panes by the keys: Left from the first rate stays on it (the name is
// never entered by the arrows); a number typed over a name clicked into asks
// first, 否 keeps the name, 是 takes the number.
TEST_F(PanesTest, TheArrowsNeverWalkIntoTheNameAndANumberTypedOverItAsks) {
    // Four rounds on one cell: each pane answers 否 first, which leaves the name as it was, so the
    // 是 round can start from the same text.
    for (const bool upper : {true, false}) {
        SCOPED_TRACE(upper ? "上窗格" : "下窗格");
        grid::DataGrid& g = upper ? UpperGrid() : LowerGrid();
        testsupport::ShowGrid(g);
        testsupport::ClickCell(g, 0, 2);
        g.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(g.Col(), 2) << "Left walked into 项目";
        for (const int answer : {vb::vbNo, vb::vbYes}) {
            testsupport::ClickCell(g, 0, 1);
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QStringLiteral("“项目”的值“-5”是一个数字，将替换取费类的名称“人 工 土 方”。是否继续？"), answer);
            testsupport::TypeIntoCurrentCell(g, QStringLiteral("-5"));
            EXPECT_EQ(boxes.Pending(), 0);
            if (answer == vb::vbNo) {
                EXPECT_EQ(Query().Texts(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1").arg(fl)),
                          QStringList{QStringLiteral("人 工 土 方")});
                // After 否 the typed text is still pending in the grid; the Escapes abandon it so
                // that the next click starts from an unedited row.
                for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                EXPECT_EQ(Query().Texts(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1 AND Code = 1").arg(fl)),
                          QStringList{QStringLiteral("-5")});
                // Puts the old name back for the next pane, whose expected question quotes it. The
                // write goes past the recordset, so Requery is needed before the grids see it.
                Exec(QStringLiteral("UPDATE List_FL SET Name = '人 工 土 方' WHERE FID = %1 AND Code = 1").arg(fl));
                file->rsList->Requery();
            }
        }
    }
}

// A code to type and the name the row must have afterwards. For a code outside 1 to 12 that is the
// name it had before, so the case proves that nothing was renamed.
struct CodeCase {
    const char* typed;
    const char* name;
};

// Each case gets a fresh set of rows from the fixture, so the third grid row starts as category 5,
// 机 械 石 方, whatever code an earlier case typed.
class CodeColumn : public PanesTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeColumn, NamesTheRowAfterACategoryFromOneToTwelve) {
    ASSERT_TRUE(UpperGrid().TypeInto(2, 0, QString::fromUtf8(GetParam().typed)));
    ASSERT_TRUE(UpperGrid().CommitCell());
    // Looking the row up by the typed code also proves that the code itself was stored, even 0 and
    // 13, which bring no name with them.
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1 AND Code = %2")
                       .arg(fl)
                       .arg(QString::fromUtf8(GetParam().typed))),
              QString::fromUtf8(GetParam().name));
    EXPECT_EQ(UpperGrid().CellText(2, 1), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(LowerGrid().CellText(2, 1), QString::fromUtf8(GetParam().name));
}

// The generator builds names such as Code3 and Code12. GoogleTest accepts only letters, digits and
// underscores there and needs them unique, so a typed value with a sign or a repeated one would
// not do.
INSTANTIATE_TEST_SUITE_P(Codes, CodeColumn,
                         ::testing::Values(CodeCase{"3", "汽 车 运 土"}, CodeCase{"12", "钢 桥 上 部"},
                                           CodeCase{"0", "机 械 石 方"}, CodeCase{"13", "机 械 石 方"}),
                         [](const auto& info) { return "Code" + std::string(info.param.typed); });

TEST_F(PanesTest, ARowAddedInEitherPaneCarriesTheFilesNumber) {
    // The row index equal to RowCount is the empty line below the data, where typing starts a new
    // record; Update then writes it.
    ASSERT_TRUE(UpperGrid().TypeInto(UpperGrid().RowCount(), 0, QStringLiteral("7")));
    ASSERT_TRUE(UpperGrid().Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE FID = %1 AND Code = 7").arg(fl)), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM List_FL WHERE FID = %1 AND Code = 7").arg(fl)),
              QStringLiteral("其 他 路 面"));
    EXPECT_DOUBLE_EQ(Rate(7, "Value11"), 0);
    ASSERT_TRUE(LowerGrid().TypeInto(LowerGrid().RowCount(), 0, QStringLiteral("8")));
    ASSERT_TRUE(LowerGrid().Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE FID = %1 AND Code = 8").arg(fl)), 1);
    // Counts over the whole table, since a row saved without the file's number would be missed by
    // the queries filtered on FID.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE FID IS NULL OR FID <> %1").arg(fl)), 0);
}

// Covers both answers: 是 removes category 2 and leaves 1 and 5, then 否 from the other pane must
// leave those two in place.
TEST_F(PanesTest, DeleteAsksForTheCurrentRowAndTheRowLeavesBothPanes) {
    ASSERT_TRUE(UpperGrid().MoveTo(1, 0));
    testsupport::ScriptedMsgBox boxes;
    // The question names the category that goes with its rates.
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？\n取费类 2“机 械 土 方”及其各项费率将被删除。"), vb::vbYes);
    Upper().Data_Delete();
    EXPECT_EQ(Query().Ints(QStringLiteral("SELECT Code FROM List_FL WHERE FID = %1 ORDER BY Code").arg(fl)),
              QList<int>({1, 5}));
    EXPECT_EQ(UpperGrid().RowCount(), 2);
    EXPECT_EQ(LowerGrid().RowCount(), 2);
    // Through the lower pane too, and through the pane interface the main window calls.
    ASSERT_TRUE(LowerGrid().MoveTo(0, 0));
    // Queued only now because the question must quote the row current in the lower pane, category
    // 1 after the move to row 0.
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？\n取费类 1“人 工 土 方”及其各项费率将被删除。"), vb::vbNo);
    PaneCommands_Of(&Lower())->Data_Delete();
    EXPECT_EQ(LowerGrid().RowCount(), 2);
    // Copy and new do nothing.
    PaneCommands_Of(&Upper())->Data_Copy();
    // Called on the form itself, while the copy above goes through the pane interface.
    Lower().Data_New();
    EXPECT_EQ(UpperGrid().RowCount(), 2);
}

// A new category begun with its name and left without its number is refused
// with "此栏不能为空，请输入！" on the empty 编号: the message's cell is current.
TEST_F(PanesTest, ANewCategoryWithoutItsNumberIsRefusedOnTheNumber) {
    grid::DataGrid& g = UpperGrid();
    testsupport::ShowGrid(g);
    g.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.window()));
    const int rows = g.RowCount();
    testsupport::ClickCell(g, rows, 1);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("此栏不能为空，请输入！"), vb::vbOK);
    testsupport::TypeIntoCurrentCell(g, QStringLiteral("便道"));
    EXPECT_EQ(boxes.Pending(), 0);
    // Exactly one message: moving the cursor to the empty cell must not set off the same check a
    // second time.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(g.Row(), rows);
    EXPECT_EQ(g.Col(), 0) << "the empty 编号 is current" << boxes.Last().details.toStdString();
    // Escape drops the row begun.
    for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(g.DataChanged());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE FID = %1").arg(fl)), 3);
}

// For category 1 the factor 0.5 turns 1.25 and 2 into 0.625 and 1, so XCFL is 1.625. The work
// covers all rows whichever one is current.
TEST_F(PanesTest, TheCoefficientMultipliesTheSelectedColumnsOfEveryRow) {
    ASSERT_TRUE(LowerGrid().MoveTo(1, 0));
    // Columns 9 and 10 (临时设施, 基本费用) of split 2; row 1 selected plays no part.
    ASSERT_TRUE(LowerGrid().ClickHeading(2, 9));
    ASSERT_TRUE(LowerGrid().ClickHeading(2, 10, /*shift=*/true));
    ASSERT_TRUE(PaneCommands_Of(&Lower())->Multiply(0.5f));
    EXPECT_DOUBLE_EQ(Rate(1, "Value21"), 0.625);
    EXPECT_DOUBLE_EQ(Rate(1, "Value22"), 1);
    EXPECT_DOUBLE_EQ(Rate(2, "Value21"), 1.235);  // 1.2345, half away from zero
    EXPECT_DOUBLE_EQ(Rate(2, "Value22"), 0.617);
    // Other rates stay; the site overhead follows.
    EXPECT_DOUBLE_EQ(Rate(1, "Value11"), 0.5);
    // Column 11 is not selected, so this rate keeps its five decimals, although the row's XCFL is
    // formed anew from it and rounded to 1.234.
    EXPECT_DOUBLE_EQ(Rate(5, "Value23"), 1.23449);
    EXPECT_DOUBLE_EQ(Rate(1, "XCFL"), 1.625);
    EXPECT_DOUBLE_EQ(Rate(2, "XCFL"), 1.852);
    EXPECT_DOUBLE_EQ(Rate(5, "XCFL"), 1.234);
    EXPECT_DOUBLE_EQ(Rate(1, "ZJFL"), 0.5);
    EXPECT_DOUBLE_EQ(Rate(1, "JJFL"), 3.5);
    // The multiplication walks through the shared recordset's rows and must put the cursor back on
    // category 2.
    EXPECT_EQ(CurrentCode(), 2);
    EXPECT_EQ(UpperGrid().CellText(1, 3), QStringLiteral("1.852"));
}

TEST_F(PanesTest, TheCoefficientWithoutSelectedColumnsFormsEverySum) {
    // The false sums of 99 show that each one checked below is really recomputed; for category 2,
    // XCFL must become 2.469 + 1.234 = 3.703. The factor 3 must leave the rates themselves alone.
    Exec(QStringLiteral("UPDATE List_FL SET ZJFL = 99, XCFL = 99, JJFL = 99 WHERE FID = %1").arg(fl));
    ASSERT_TRUE(LowerGrid().ClickHeading(0, 1));  // code and name never take part
    Lower().Multiply(3);
    EXPECT_DOUBLE_EQ(Rate(2, "Value21"), 2.469);
    EXPECT_DOUBLE_EQ(Rate(2, "ZJFL"), 0.25);
    EXPECT_DOUBLE_EQ(Rate(2, "XCFL"), 3.703);
    EXPECT_DOUBLE_EQ(Rate(5, "ZJFL"), 0.125);
    EXPECT_DOUBLE_EQ(Rate(5, "JJFL"), 0);
}

// A factor of 1 still rounds the selected column. The value 1.23449 has to be rounded once, to
// 1.234; going through four decimals first would give 1.2345 and then 1.235.
TEST_F(PanesTest, TheCoefficientRoundsAFifthDecimalAway) {
    ASSERT_TRUE(LowerGrid().ClickHeading(2, 11));  // 食品运费
    Lower().Multiply(1);
    EXPECT_DOUBLE_EQ(Rate(5, "Value23"), 1.234);
    ASSERT_TRUE(LowerGrid().ClickHeading(3, 15));
    ASSERT_TRUE(LowerGrid().ClickHeading(3, 16, true));
    // 1.1f is slightly more than 1.1 once widened to double; rounding to three decimals removes
    // that excess, which is why exactly 3.3 and 0.55 can be expected.
    Lower().Multiply(1.1f);
    EXPECT_DOUBLE_EQ(Rate(1, "Value31"), 3.3);
    EXPECT_DOUBLE_EQ(Rate(1, "Value32"), 0.55);
    EXPECT_DOUBLE_EQ(Rate(1, "JJFL"), 3.85);
}

// The return value tells whether the new width was accepted. The upper limit is bracketed between
// 200 and 400, and in the lower pane 299 is still too narrow.
TEST_F(PanesTest, NarrowColumnsAreRefused) {
    EXPECT_FALSE(UpperGrid().ResizeColumn(0, 1, 200));
    EXPECT_TRUE(UpperGrid().ResizeColumn(0, 1, 400));
    EXPECT_FALSE(LowerGrid().ResizeColumn(2, 9, 299));
}

TEST_F(PanesTest, AReopenedListIsBoundAgainOnActivation) {
    // Loading again gives the file a new recordset while the data controls keep the old one, so
    // the panes stay on the earlier list until they are activated.
    file->List_Load();
    EXPECT_NE(Upper().datList_FL->Recordset(), file->rsList);
    Upper().Form_Activate();
    Lower().Form_Activate();
    EXPECT_EQ(Upper().datList_FL->Recordset(), file->rsList);
    EXPECT_EQ(Lower().datSubList_FL->Recordset(), file->rsList);
    EXPECT_EQ(LowerGrid().RowCount(), 3);
}

// The panes have no copy, new or paste: the three edit commands leave the
// list as it is (a pasted or new row would be a fault).
TEST_F(PanesTest, CopyNewAndPasteLeaveTheListAlone) {
    // Compares complete rows from the database, so a changed value is caught as well as an added
    // row.
    const auto rows = [&] {
        return Query().Rows(QStringLiteral("SELECT * FROM List_FL WHERE FID = %1 ORDER BY Code").arg(fl));
    };
    const QStringList before = rows();
    // The casts give the braced list one element type; the two forms are different classes.
    for (QObject* pane : {static_cast<QObject*>(&Upper()), static_cast<QObject*>(&Lower())}) {
        PaneCommands* commands = PaneCommands_Of(pane);
        ASSERT_NE(commands, nullptr);
        commands->Data_Copy();
        commands->Data_Paste();
    }
    Upper().Data_New();
    Lower().Data_New();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(UpperGrid().RowCount(), 3);
}

// A file imported over the selected one: its rows show in both panes once
// they are activated again.
TEST_F(PanesTest, ImportedRowsShowAfterTheNextActivation) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("费率甲.FL"));
    // The target database is created empty and closed first, because FileOutput writes its tables
    // into an existing file.
    dao::Database::CreateDatabase(path)->Close();
    file->FileOutput(path);
    const std::int32_t other = NewFile(9, QStringLiteral("费率乙"), pid);
    // The project is opened again so that the file just added has a node to click.
    Open(pid);
    Tree().ClickNode(Tree().ItemByKey(Key(9, other)));
    Upper().Form_Activate();
    Lower().Form_Activate();
    std::shared_ptr<clsFile_FL> target = basMain::gclsProject->mFiles_FL().SelectedFile();
    ASSERT_TRUE(target);
    ASSERT_EQ(target->FID(), other);
    // The new file starts without categories, so the three rows seen later can only have come from
    // the import.
    EXPECT_EQ(LowerGrid().RowCount(), 0);
    testsupport::ScriptedMsgBox boxes;
    ASSERT_TRUE(target->FileInput(path));
    Upper().Form_Activate();
    Lower().Form_Activate();
    EXPECT_EQ(Upper().datList_FL->Recordset(), target->rsList);
    EXPECT_EQ(Lower().datSubList_FL->Recordset(), target->rsList);
    ASSERT_EQ(UpperGrid().RowCount(), 3);
    EXPECT_EQ(UpperGrid().CellText(1, 1), QStringLiteral("机 械 土 方"));
    EXPECT_EQ(LowerGrid().CellText(2, 11), QStringLiteral("1.234"));
}

}  // namespace
}  // namespace feeratetest
