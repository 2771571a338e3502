/*
 * Builds one window with three grids and runs it through a user's session, checking the events,
 * the shown texts and the stored data. The first grid reads and writes a database join through a
 * data control, while the other two work directly on arrays that the test also holds. The fixture
 * creates the database and the property array before the window, which binds its grids in its
 * constructor. The tests then type, pick, select and press buttons, and compare the result with
 * fresh queries or with the arrays.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "GridFixtures.h"
#include "platform/dao/Database.h"
#include "platform/grid/DataControl.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

using grid::DataGrid;
using platform::Variant;

namespace {

// A demonstration window with every grid mode side by side: a bound grid over a
// dynaset with an updatable join, a storage grid over an array shared with its
// owner, a grid with a locked split, a value list with a drop-down, a cell
// button and cell tips. The test drives it as a user would and checks the
// events and the rows written.
class DemoWindow : public QWidget {
public:
    explicit DemoWindow(std::shared_ptr<dao::Database> db, std::shared_ptr<VariantArray> sheet) {
        auto* box = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        box->addLayout(top);
        tdbgList = new DataGrid(this);
        tdbgProperty = new DataGrid(this);
        tdbgMix = new DataGrid(this);
        top->addWidget(tdbgList, 2);
        top->addWidget(tdbgProperty, 1);
        box->addWidget(tdbgMix);

        // FID and Code together form the key of List_DJ. FID is read along with the rest although
        // no column shows it. The order by Code fixes the row numbers the test relies on: 1001,
        // 2003, 5503 become rows 0, 1, 2.
        datList.SetRecordset(db->OpenRecordset(QStringLiteral(
            "SELECT List_DJ.FID, List_DJ.Code, List_DEDJ.Name, List_DJ.Value, List_DJ.ToolNo FROM List_DJ INNER "
            "JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code ORDER BY List_DJ.Code")));
        // The first entry names std::pair, which fixes the list's type and lets the others be
        // plain brace pairs.
        for (auto [caption, field] :
             {std::pair{"代号", "Code"}, {"名称", "Name"}, {"预算单价", "Value"}, {"运输工具", "ToolNo"}}) {
            grid::GridColumn& c = tdbgList->AddColumn();
            c.SetCaption(QString::fromUtf8(caption));
            c.SetDataField(QString::fromUtf8(field));
        }
        tdbgList->Columns(0)->SetLocked(true);
        tdbgList->Columns(2)->SetNumberFormat(QStringLiteral("0.00"));
        grid::ValueItems tools;
        tools.presentation = grid::ValuePresentation::DropdownList;
        // The cell shows the item's text while the record keeps its number: ToolNo 1 appears as
        // 火车.
        tools.translate = true;
        tools.maxComboItems = 20;
        const char* names[] = {"自办运输", "火车", "汽车", "船舶", "马车", "手推车", "拖拉机"};
        for (int i = 0; i < 7; ++i) tools.Add(Variant(std::int16_t(i)), QString::fromUtf8(names[i]));
        tdbgList->Columns(3)->SetValueItems(tools);
        tdbgList->SetDataSource(&datList);

        tdbgProperty->AddColumn().SetCaption(QStringLiteral("属性"));
        tdbgProperty->AddColumn().SetCaption(QStringLiteral("值"));
        tdbgProperty->Columns(0)->SetLocked(true);
        // The grid works on the caller's array itself, so an updated cell can be read from the
        // array afterwards.
        tdbgProperty->SetArray(sheet);

        // Two splits over one array: the mix as given (locked) and as adjusted.
        auto mix = std::make_shared<VariantArray>();
        mix->ReDim(2, 2);
        mix->SetValue(0, 0, Variant(0.45));
        mix->SetValue(1, 0, Variant(0.55));
        tdbgMix->AddColumn().SetNumberFormat(QStringLiteral("0.000"));
        tdbgMix->AddColumn().SetNumberFormat(QStringLiteral("0.000"));
        tdbgMix->AddSplit();
        // Each split drops the column that belongs to the other, so split 0 shows column 0 and
        // split 1 shows column 1 of the same rows.
        tdbgMix->Splits(0).Column(1).member = false;
        tdbgMix->Splits(1).Column(0).member = false;
        tdbgMix->Splits(0).SetCaption(QStringLiteral("定额配合比"));
        // The lock applies to this split alone. Column 1 stays open to typing through the other
        // split.
        tdbgMix->Splits(0).SetLocked(true);
        tdbgMix->Splits(1).SetCaption(QStringLiteral("调整为"));
        tdbgMix->SetArray(mix);
        mixArray = mix;
    }

    grid::DataControl datList;
    DataGrid* tdbgList;
    DataGrid* tdbgProperty;
    DataGrid* tdbgMix;
    std::shared_ptr<VariantArray> mixArray;
};

struct Demo : ::testing::Test {
    // Declared first and so destroyed last: the window goes first, then the database reference,
    // and the folder with the file is removed at the end.
    QTemporaryDir dir;
    std::shared_ptr<dao::Database> db;
    std::shared_ptr<VariantArray> sheet = std::make_shared<VariantArray>();
    std::unique_ptr<DemoWindow> w;

    void SetUp() override {
        // The codes in List_DJ all have a partner in List_DEDJ, so the inner join gives three
        // rows.
        db = dao::Database::CreateDatabase(dir.filePath(QStringLiteral("sys.mdb")));
        for (const char* sql :
             {"CREATE TABLE List_DEDJ (Code INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Value DOUBLE)",
              "INSERT INTO List_DEDJ VALUES (1001, '人工', 49.2), (2003, '钢材', 3100), (5503, '水泥', 320)",
              "CREATE TABLE List_DJ (FID INTEGER, Code INTEGER, Value DOUBLE, ToolNo SMALLINT DEFAULT 2, PRIMARY "
              "KEY (FID, Code))",
              "INSERT INTO List_DJ VALUES (9, 1001, 55, 0), (9, 2003, 3200, 1), (9, 5503, 350, 2)"})
            db->Execute(QString::fromUtf8(sql));
        sheet->ReDim(2, 4);
        sheet->SetValue(0, 0, Variant("工程所在地"));
        sheet->SetValue(0, 1, Variant("1) 北京"));
        sheet->SetValue(1, 0, Variant("运距"));
        sheet->SetValue(1, 1, Variant("12.5"));
        // Marks row 1 as the one that gets a cell button. The same cell of row 0 stays unset, so
        // that row gets none.
        sheet->SetValue(1, 3, Variant(std::int16_t(3)));
        w = std::make_unique<DemoWindow>(db, sheet);
        w->resize(900, 600);
        w->show();
    }

    // Runs its own query on the database, so the checks see what was written and not what a grid
    // still holds.
    double Scalar(const QString& sql) {
        return db->OpenRecordset(sql, dao::dbOpenSnapshot)->Fields(0).Value().ToDouble();
    }
};

TEST_F(Demo, EveryGridModeInOneWindow) {
    DataGrid& list = *w->tdbgList;
    gridtest::EventLog log;
    log.Attach(list);
    QStringList picks;
    // When this fires, the column's text is already the name of the picked item, not its number.
    list.on.ComboSelect = [&](int col) { picks << list.Columns(col)->Text(); };

    // Bound grid over an updatable join: the shown texts, a picked tool, a typed price.
    EXPECT_EQ(list.CellText(1, 1), QStringLiteral("钢材"));
    EXPECT_EQ(list.CellText(1, 3), QStringLiteral("火车"));
    ASSERT_TRUE(list.MoveTo(2, 3));
    ASSERT_TRUE(list.PickValueItem(4));
    // Changing the column commits the picked tool to the pending row. The price typed next joins
    // it, and the move to row 0 writes both, hence the single BeforeUpdate in the log.
    ASSERT_TRUE(list.SetCol(2));
    ASSERT_TRUE(list.TypeText(QStringLiteral("352.456")));
    ASSERT_TRUE(list.MoveTo(0, 2));
    EXPECT_EQ(picks, QStringList{"马车"});
    const QString row0 = QString::fromLatin1(list.RowBookmark(0)), row2 = QString::fromLatin1(list.RowBookmark(2));
    // The pick reports key 0 because no character was typed, and the price reports 51, the code of
    // "3". The old values, 2 and 350, are the stored ones, so the tool appears as its number and
    // not as its name.
    EXPECT_EQ(log.Joined(),
              QStringLiteral("RowColChange(%1,0) BeforeColEdit(3,0) BeforeColUpdate(3,2) AfterColUpdate(3) "
                             "AfterColEdit(3) RowColChange(%2,3) BeforeColEdit(2,51) "
                             "BeforeColUpdate(2,350) AfterColUpdate(2) AfterColEdit(2) BeforeUpdate "
                             "AfterUpdate RowColChange(%2,2)")
                  .arg(row0, row2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ToolNo FROM List_DJ WHERE Code = 5503")), 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE Code = 5503")), 352.456);
    // The format rounds the display only: the record holds 352.456 and the cell shows 352.46.
    EXPECT_EQ(list.CellText(2, 2), QStringLiteral("352.46"));
    EXPECT_FALSE(list.TypeInto(0, 0, QStringLiteral("9")));  // the code column is locked

    // Multi-row selection keeps the order of the clicks.
    list.ClickRecordSelector(2);
    list.ClickRecordSelector(0, true);
    ASSERT_EQ(list.GetSelBookmarks().Count(), 2);
    EXPECT_EQ(list.GetSelBookmarks().Item(0), list.RowBookmark(2));
    EXPECT_EQ(list.GetSelBookmarks().Item(1), list.RowBookmark(0));

    // Cell tips computed per row on request.
    list.on.FetchCellTips = [&](int, int, int row, QString& tip, bool, grid::TipStyle&) {
        // The row passed in counts from the first visible row, so FirstRow is added to get the
        // grid's own row. A negative row gets no text.
        if (row >= 0) tip = list.CellText(list.FirstRow() + row, 1) + QStringLiteral("\r\n单位：t");
    };
    EXPECT_EQ(list.CellTip(0, 1, 1), QStringLiteral("钢材\r\n单位：t"));

    // Storage grid: the owner's array is written; the cell button of a type-3 row.
    DataGrid& prop = *w->tdbgProperty;
    // The button is decided anew on each move, by the row just entered. It must be set before the
    // move to row 1, which is what turns the button on.
    prop.on.RowColChange = [&](const grid::Bookmark&, int) {
        prop.Columns(1)->SetButton(sheet->Value(prop.Row(), 3).ToInt() == 3);
    };
    int buttons = 0;
    prop.on.ButtonClick = [&](int) {
        ++buttons;
        // The text set here becomes a pending edit of the cell, and the Update below carries it
        // into the array.
        prop.Columns(1)->SetText(QStringLiteral("18.00"));  // the mileage dialog's answer
    };
    ASSERT_TRUE(prop.MoveTo(1, 1));
    ASSERT_TRUE(prop.PressButton());
    ASSERT_TRUE(prop.Update());
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(sheet->Text(1, 1), QStringLiteral("18.00"));
    prop.MoveTo(0, 1);
    EXPECT_FALSE(prop.PressButton());

    // Splits: the locked split refuses edits; the other writes the array.
    DataGrid& mix = *w->tdbgMix;
    EXPECT_EQ(mix.SplitCount(), 2);
    QStringList shownCaptions;  // each split shows its caption over its columns
    // isVisible holds only while the window itself is shown, which SetUp has done.
    for (const QLabel* label : mix.findChildren<QLabel*>())
        if (label->isVisible()) shownCaptions << label->text();
    EXPECT_TRUE(shownCaptions.contains(QStringLiteral("定额配合比"))) << shownCaptions.join(',').toStdString();
    EXPECT_TRUE(shownCaptions.contains(QStringLiteral("调整为")));
    EXPECT_EQ(mix.CellText(0, 0), QStringLiteral("0.450"));
    EXPECT_FALSE(mix.TypeInto(0, 0, QStringLiteral("0.5")));
    ASSERT_TRUE(mix.TypeInto(0, 1, QStringLiteral("0.5")));
    ASSERT_TRUE(mix.Update());
    // The array gets the text as typed, "0.5", without the column's three decimals.
    EXPECT_EQ(w->mixArray->Text(0, 1), QStringLiteral("0.5"));
}

TEST_F(Demo, AWriteRefusedWhileTheUserLeavesTheGridIsShown) {
    DataGrid& list = *w->tdbgList;
    list.GiveFocus();
    list.TypeInto(0, 2, QStringLiteral("abc"));
    testsupport::ScriptedMsgBox boxes;
    // The expected box has to be registered before the focus leaves, because leaving is what tries
    // the write. The price column holds numbers, so "abc" is refused, shown in a box instead of
    // thrown, and TakeFocus returns false.
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
    EXPECT_FALSE(list.TakeFocus());
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误3421:")));
    // The stored price is still the 55 inserted by SetUp.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Value FROM List_DJ WHERE Code = 1001")), 55);
}

}  // namespace
