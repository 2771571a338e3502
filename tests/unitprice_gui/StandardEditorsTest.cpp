// What the three custom-standard editors share, as one table over their
// configurations: the combo box of the kind's standards, choosing, renaming on
// Enter, "另存标准", "删除标准", "导出标准..." and "导入标准..." with their dialogs,
// Enter in the grid and the narrowest column.

#include "unitprice_gui/StandardEditorFixture.h"

#include "database/StandardText.h"
#include "feerate/StandardText_FL.h"
#include "platform/grid/GridSplit.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/StandardText_DJ.h"

namespace standardtest {
namespace {

// Picks the branch in Shared's helpers; the tests themselves stay the same for the three kinds,
// apart from the fee item chosen before an import.
enum class Kind { RoadFee, SupplyPrice, FeeRate };

// What differs between the editors. Each entry of the table below runs every test of the suite
// once.
struct Config {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Kind kind;
    int fType;
    int builtIn;  // a standard whose name is protected
    // The table with the standards' rows, keyed by FID, in which Rows() counts.
    const char* table;
    // The folder under the program folder in which the export and import dialogs have to open.
    const char* folder;
    // True when the editor opens with the last standard already chosen (109 here); otherwise
    // nothing is chosen until the user picks.
    bool chooseLastAtOpening;
    int bottomMargin;  // twips between the grid and the window's bottom (no toolbar without a main window)
};

const Config kConfigs[] = {
    {"RoadFee", Kind::RoadFee, 18, 8, "DEJX_SJ", "定额标准", false, 400},
    {"SupplyPrice", Kind::SupplyPrice, 20, 107, "CLGYSave", "材料供应", true, 400},
    {"FeeRate", Kind::FeeRate, 19, 9, "Value_FLDE", "定额标准", false, 0},
};

class Shared : public StandardEditorFixture, public ::testing::WithParamInterface<Config> {
protected:
    // Leaves standard 108 with two rows and 109 with one, so the grid's row count alone tells
    // which of them is bound. Only the supply-price kind gets its built-in standard here; for the
    // other two the rename test relies on 8 and 9 being in the fresh database.
    void SetUp() override {
        StandardEditorFixture::SetUp();
        const Config& c = GetParam();
        if (c.kind == Kind::SupplyPrice) Registry(107, 20, "内置");
        Registry(108, c.fType, "甲");
        Registry(109, c.fType, "乙");
        Resource(1001, "甲料", "t");
        Resource(1002, "乙料", "m3");
        Row(108, 1001, 1);
        Row(108, 1002, 2);
        Row(109, 1001, 3);
    }
    // Adds one row to a standard of the current kind. For fee rates the code goes into PValue and
    // the fee item is fixed at 11, so both rows of 108 belong to the same item and show together.
    void Row(int fid, int code, double value) {
        switch (GetParam().kind) {
            case Kind::RoadFee:
                // No columns are named here or for CLGYSave below, so the values must match the
                // tables' columns in number and order.
                Exec(QStringLiteral("INSERT INTO DEJX_SJ VALUES (%1, %2, 10, 60, 5, 5, 12, 200, %3)")
                         .arg(fid)
                         .arg(code)
                         .arg(value));
                break;
            case Kind::SupplyPrice:
                Exec(QStringLiteral("INSERT INTO CLGYSave VALUES (%1, %2, '料', 't', '本地', %3, '', '', 0)")
                         .arg(fid)
                         .arg(code)
                         .arg(value));
                break;
            case Kind::FeeRate:
                Exec(QStringLiteral("INSERT INTO Value_FLDE (FID, XM_ID, PValue, Name, Value1) VALUES (%1, 11, %2, "
                                    "'选项', %3)")
                         .arg(fid)
                         .arg(code)
                         .arg(value));
                break;
        }
    }
    // FeeRate leaves the switch and reaches the last return, so every path returns an editor
    // without a default branch. Grid() and Format() are built the same way.
    frmStandardEditor& Editor() {
        switch (GetParam().kind) {
            case Kind::RoadFee: return frmDEJX_SJ::Instance();
            case Kind::SupplyPrice: return frmCLGYSave::Instance();
            case Kind::FeeRate: break;
        }
        return frmFLDE::Instance();
    }
    grid::DataGrid& Grid() {
        switch (GetParam().kind) {
            case Kind::RoadFee: return *frmDEJX_SJ::Instance().tdbgDEJX_SJ;
            case Kind::SupplyPrice: return *frmCLGYSave::Instance().tdbgCLGYSave;
            case Kind::FeeRate: break;
        }
        return *frmFLDE::Instance().tdbgValue_FLDE;
    }
    const StandardText::Format& Format() {
        switch (GetParam().kind) {
            case Kind::RoadFee: return unitprice::Format_SJ();
            case Kind::SupplyPrice: return unitprice::Format_CLGY();
            case Kind::FeeRate: break;
        }
        return feerate::Format_FLDE();
    }
    // Picks the entry by its FID, not its position, since renaming moves entries; a FID not in the
    // list changes nothing. The fee-rate grid also depends on a fee item, so item 11, the one
    // Row() fills, is picked if none is chosen yet. This overload hides the fixture's Choose for
    // paths.
    void Choose(int fid) {
        grid::ComboBox& box = *Editor().cbFileName;
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.ItemData(i) == fid) box.Pick(i);
        if (GetParam().kind == Kind::FeeRate && frmFLDE::Instance().cbList_FLDE->ListIndex() < 0) {
            grid::ComboBox& items = *frmFLDE::Instance().cbList_FLDE;
            for (int i = 0; i < items.ListCount(); ++i)
                if (items.ItemData(i) == 11) items.Pick(i);
        }
    }
    // 0 stands for no choice; the list index has to be tested first, as ItemData has no entry for
    // -1.
    int Chosen() {
        grid::ComboBox& box = *Editor().cbFileName;
        return box.ListIndex() < 0 ? 0 : box.ItemData(box.ListIndex());
    }
    // Builds the "name|FID" texts in SQL in the form Items() gives, so the list is checked against
    // the database, built-in standards included.
    QStringList Expected() {
        return Q().Texts(QStringLiteral("SELECT Name || '|' || FID FROM FileName WHERE FType = %1 ORDER BY FID")
                             .arg(GetParam().fType));
    }
    int Rows(int fid) { return Q().Count(QString::fromLatin1(GetParam().table), QStringLiteral("FID = %1").arg(fid)); }
    QString NameOf(int fid) {
        return Q().Scalar(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)).ToString();
    }
    // The highest FID over all kinds of file. Read straight after a command that adds a standard,
    // it is the new one's.
    int Last() { return Q().Scalar(QStringLiteral("SELECT MAX(FID) FROM FileName")).ToInt(); }
};

// The editor has to exist before anything is picked, as its opening state is checked first.
TEST_P(Shared, ListsTheStandardsOfItsKindInFIDOrderAndChoosingOneBindsItsRows) {
    frmStandardEditor& editor = Editor();
    EXPECT_EQ(Items(*editor.cbFileName), Expected());
    EXPECT_EQ(Chosen(), GetParam().chooseLastAtOpening ? 109 : 0);
    Choose(108);
    EXPECT_EQ(Chosen(), 108);
    EXPECT_EQ(Grid().RowCount(), 2);
    Choose(109);
    EXPECT_EQ(Grid().RowCount(), 1);
}

TEST_P(Shared, EnterRenamesTheStandardChosenLastAndMovesItToTheEnd) {
    frmStandardEditor& editor = Editor();
    Choose(108);
    // Changes the text only; the new name is stored by Enter.
    editor.cbFileName->setEditText(U("新名"));
    editor.cbFileName->PressEnter();
    EXPECT_EQ(NameOf(108), U("新名"));
    // The list now ends with 108 although 109 has the higher FID, so it can't be compared with
    // Expected() here.
    EXPECT_EQ(Items(*editor.cbFileName).last(), U("新名|108"));
    EXPECT_EQ(Chosen(), 108);
    // An unchanged name moves the entry too.
    Choose(109);
    editor.cbFileName->PressEnter();
    EXPECT_EQ(Items(*editor.cbFileName).last(), U("乙|109"));
    EXPECT_EQ(Chosen(), 109);
    EXPECT_EQ(Grid().RowCount(), 1);

    // An empty name is refused: the stored one comes back.
    editor.cbFileName->setEditText(QString());
    editor.cbFileName->PressEnter();
    EXPECT_EQ(editor.cbFileName->currentText(), U("乙"));
    EXPECT_EQ(NameOf(109), U("乙"));

    // Read from the database because the built-in name is not the same for the three kinds.
    const QString stored = NameOf(GetParam().builtIn);
    Choose(GetParam().builtIn);
    testsupport::ScriptedMsgBox boxes;
    // Scripted only now: the renames before it are not meant to bring up this message.
    boxes.Expect(U("不能修改系统内部标准的名称!"), vb::vbOK);
    editor.cbFileName->setEditText(U("改名"));
    editor.cbFileName->PressEnter();
    EXPECT_EQ(editor.cbFileName->currentText(), stored);
    EXPECT_EQ(NameOf(GetParam().builtIn), stored);
}

TEST_P(Shared, SaveAsCopiesEveryRowUnderCopyOfTheNameAndChoosesTheCopy) {
    frmStandardEditor& editor = Editor();
    Choose(108);
    editor.Custom_Copy();
    const int copy = Last();
    // SetUp registered 108 and 109, so a new FID can't be lower than 110.
    EXPECT_GE(copy, 110);
    EXPECT_EQ(NameOf(copy), U("复件：甲"));
    EXPECT_EQ(Rows(copy), 2);
    EXPECT_EQ(Chosen(), copy);
    EXPECT_EQ(Items(*editor.cbFileName).last(), U("复件：甲|") + QString::number(copy));
    EXPECT_EQ(Grid().RowCount(), 2);
    // The copy is the chosen standard now, so the second run copies the copy and the prefix is put
    // on twice.
    editor.Custom_Copy();
    EXPECT_EQ(NameOf(Last()), U("复件：复件：甲"));
    EXPECT_EQ(Rows(Last()), 2);
}

TEST_P(Shared, DeleteAsksThenRemovesTheStandardWithItsRowsAndChoosesTheFirst) {
    frmStandardEditor& editor = Editor();
    Choose(109);
    {
        // Answering no must leave the standard alone; its one row is counted after the block. Each
        // question has its own script, which ends with its block.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("您确认要删除当前标准吗？"), vb::vbNo);
        editor.Custom_Del();
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
    }
    EXPECT_EQ(Rows(109), 1);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(U("您确认要删除当前标准吗？"), vb::vbYes);
        editor.Custom_Del();
    }
    // The registry entry and the rows are in different tables, so both are checked: a leftover row
    // would belong to no standard.
    EXPECT_EQ(Q().Count(QStringLiteral("FileName"), QStringLiteral("FID = 109")), 0);
    EXPECT_EQ(Rows(109), 0);
    EXPECT_EQ(Items(*editor.cbFileName), Expected());
    // The choice goes to the top of the list, not to a neighbour of the deleted entry.
    EXPECT_EQ(editor.cbFileName->ListIndex(), 0);
}

TEST_P(Shared, ExportWritesTheChosenStandardThroughTheSaveDialog) {
    frmStandardEditor& editor = Editor();
    Choose(108);
    const QString path = FilePath(GetParam().folder, "导出.TXT");
    // The base class has to be named, because Shared's own Choose(int) hides the one taking paths.
    StandardEditorFixture::Choose({path});
    editor.CustomOutput();
    ASSERT_EQ(requests.size(), 1u);
    const vb::FileDialogRequest& r = requests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.flags, 2);
    EXPECT_EQ(r.initDir, Folder(GetParam().folder));
    // The dialog proposes the standard's name without an extension; TXT is given separately as the
    // default one.
    EXPECT_EQ(r.fileName, U("甲"));
    EXPECT_EQ(r.defaultExt, U("TXT"));
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, U("文本格式(*.TXT)"));
    EXPECT_EQ(r.filters[0].patterns, QStringList({U("*.TXT")}));
    const QStringList lines = StandardText::Lines(Db(), Format(), 108);
    ASSERT_EQ(lines.size(), 2);
    // The file is compared byte by byte: GBK text with CR LF after every line, the last one
    // included.
    EXPECT_EQ(Bytes(path), Gbk(lines.join(U("\r\n")) + U("\r\n")));

    // A cancel ends the command silently.
    QFile::remove(path);
    testsupport::ScriptedMsgBox boxes;
    // The only queued answer went to the first export, so the chooser cancels this one. The
    // exported file was removed before, so its absence proves that nothing was written.
    editor.CustomOutput();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(Shared, ImportMakesOneStandardPerChosenFileAndChoosesTheLast) {
    frmStandardEditor& editor = Editor();
    if (GetParam().kind == Kind::FeeRate) frmFLDE::Instance().cbList_FLDE->Pick(0);  // fee item 11
    const QStringList lines = StandardText::Lines(Db(), Format(), 108);
    const QString a = FilePath(GetParam().folder, "第一.TXT");
    const QString b = FilePath(GetParam().folder, "第二.标准.TXT");
    // This file ends without a line break and the next one with it. Both must read the same way,
    // giving two rows and one row, with no empty line taken for a row.
    WriteGbk(a, lines.join(U("\r\n")));
    WriteGbk(b, lines.first() + U("\r\n"));
    // Both paths come from a single dialog, which is why one request is expected below.
    answers.push_back(vb::FileDialogAnswer::Choose({a, b}));
    // Taken before the import, so the new standards can be addressed as before + 1 and before + 2.
    const int before = Last();
    QStringList shown;
    vb::SetStatusTextSink([&shown](const QString& text) { shown << text; });
    QList<bool> busy;
    vb::SetBusyCursorSink([&busy](bool on) { busy << on; });
    editor.CustomInput();
    EXPECT_EQ(shown, QStringList({U("导入标准：") + a, U("导入标准：") + b}));
    // The busy cursor goes on and off once per file, so two files give four entries.
    EXPECT_EQ(busy, QList<bool>({true, false, true, false}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].flags, 524801);
    EXPECT_EQ(requests[0].fileName, QString());
    EXPECT_EQ(requests[0].initDir, Folder(GetParam().folder));
    // Only the last extension is cut off: "第二.标准.TXT" becomes "第二.标准".
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FID > %1 ORDER BY FID").arg(before)),
              QStringList({U("第一"), U("第二.标准")}));
    EXPECT_EQ(Rows(before + 1), 2);
    EXPECT_EQ(Rows(before + 2), 1);
    EXPECT_EQ(Chosen(), before + 2);
    EXPECT_EQ(Items(*editor.cbFileName), Expected());
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(vb::StatusText(), U("导入标准：") + b);
    // Each switch to the hourglass has been paired with its release.
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

// The first file stays and is listed; the failing one leaves nothing and is
// shown with its path and line; the files after it are not read.
TEST_P(Shared, AFailingFileLeavesNothingAndTheFilesBeforeItStay) {
    frmStandardEditor& editor = Editor();
    const QStringList lines = StandardText::Lines(Db(), Format(), 108);
    const QString good = FilePath(GetParam().folder, "好.TXT");
    const QString bad = FilePath(GetParam().folder, "坏.TXT");
    const QString after = FilePath(GetParam().folder, "后.TXT");
    WriteGbk(good, lines.first());
    WriteGbk(bad, lines.first() + U("\r\n") + lines.first() + U("\r\n"));  // a repeated key
    WriteGbk(after, lines.first());
    answers.push_back(vb::FileDialogAnswer::Choose({good, bad, after}));
    const int before = Last();
    // Counts the whole table, not one standard, so rows left under any FID would show. Only the
    // one row of the good file may be added.
    const int rows = Q().Count(QString::fromLatin1(GetParam().table));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(bad + U("\n第 2 行："), vb::vbOK);
    editor.CustomInput();
    // The name of the third file is missing too: the import stops at the failure and does not skip
    // to the next file.
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT Name FROM FileName WHERE FID > %1").arg(before)),
              QStringList({U("好")}));
    EXPECT_EQ(Q().Count(QString::fromLatin1(GetParam().table)), rows + 1);
    EXPECT_EQ(Items(*editor.cbFileName), Expected());
    // The standard from the good file has the highest FID and ends up chosen, although the import
    // broke off after it.
    EXPECT_EQ(Chosen(), Last());
}

TEST_P(Shared, EnterInTheGridAndTheNarrowestColumn) {
    Editor();
    // Standard 108 has rows; without one, MoveTo would have no cell to go to.
    Choose(108);
    grid::DataGrid& grid = Grid();
    ASSERT_TRUE(grid.MoveTo(0, 0));
    // Enter goes on to the next cell that takes input, as in every grid.
    grid.PressEnter();
    EXPECT_EQ(grid.Col(), 1);
    const int width = grid.Columns(1)->Width(0);
    // A width of 200 is refused and leaves the column as it was, while 400 is accepted, so the
    // limit lies above 200 and not above 400.
    EXPECT_FALSE(grid.ResizeColumn(0, 1, 200));
    EXPECT_EQ(grid.Columns(1)->Width(0), width);
    EXPECT_TRUE(grid.ResizeColumn(0, 1, 400));
}

// The grid keeps its left edge 0 and its top (720 twips), 100 twips narrower
// than the window and shorter by the margin below it.
TEST_P(Shared, TheGridFillsTheWindowBelowItsTop) {
    frmStandardEditor& editor = Editor();
    editor.resize(900, 700);
    // Called directly, so the check does not depend on when Qt delivers the resize event.
    editor.Form_Resize();
    // Each measure is turned into pixels on its own, since converting a sum could round
    // differently. At 15 twips to the pixel the top is 48, and with no bottom margin the height is
    // 700 - 48 = 652.
    const QRect expected(
        0, grid::DataGrid::TwipsToPixels(720), 900 - grid::DataGrid::TwipsToPixels(100),
        700 - grid::DataGrid::TwipsToPixels(720) - grid::DataGrid::TwipsToPixels(GetParam().bottomMargin));
    EXPECT_EQ(Grid().geometry(), expected);
    // A window no taller than the grid's top leaves the grid alone.
    editor.resize(900, 40);
    editor.Form_Resize();
    EXPECT_EQ(Grid().geometry(), expected);
}

// The entry's name ends the test's name, so a failure reads Editors/Shared.…/RoadFee and shows at
// once which editor it concerns.
INSTANTIATE_TEST_SUITE_P(Editors, Shared, ::testing::ValuesIn(kConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace standardtest
