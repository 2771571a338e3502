/*
 * Checks a DataGrid's splits, cell tips, number formats, value lists, attached drop-downs and
 * layout files, mostly by calling the grid directly instead of sending it input. Columns belong to
 * the grid as a whole, while each split keeps its own width and membership for a column, and many
 * checks compare the two. Tests that store data keep a shared pointer to the array behind the
 * grid, call Update and then read the array itself. The layout tests load from a file that their
 * fixture writes anew for each test. The grids are widgets, so a QApplication must exist before
 * any of this runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>

#include "GridFixtures.h"
#include "platform/grid/DropDown.h"
#include "platform/grid/GridLayout.h"
#include "support/TestSupport.h"

using grid::DataGrid;
using platform::Variant;

namespace {

// The common column-width rule: a column narrower than 300 twips in any split
// cancels the resize (a width of exactly 300 passes).
bool ColWidthCheck(DataGrid& g, int col) {
    // True means cancel, as the caller assigns the result straight to the event's flag. The widths
    // are read from the splits, so the check works only if the grid has stored the new width
    // before it fires ColResize.
    for (int s = 0; s < g.SplitCount(); ++s)
        if (g.Splits(s).Column(col).width < 300) return true;
    return false;
}

// The captions are the column numbers, "0" to "3". The pointer returned is the caller's own grid,
// so there is nothing to delete.
DataGrid* FourColumns(DataGrid& g) {
    for (int i = 0; i < 4; ++i) g.AddColumn().SetCaption(QString::number(i));
    return &g;
}

TEST(GridSplits, ColumnResizeSeesTheNewWidthAndCancelRestoresIt) {
    DataGrid g;
    FourColumns(g);
    g.AddSplit();
    g.on.ColResize = [&](int col, bool& cancel) { cancel = ColWidthCheck(g, col); };
    g.Columns(1)->SetWidth(1000);
    // The cases share one grid and build on each other, so their order matters. Split 1 keeps 1000
    // when 299 is refused, then takes 300. The check looks at both splits, so the 300 left there
    // must pass for split 0 to reach 2000, and the refused 10 must bring that 2000 back.
    struct Case {
        int split, twips;
        bool accepted;
        int widthAfter;
    } cases[] = {{1, 299, false, 1000}, {1, 300, true, 300}, {0, 2000, true, 2000}, {0, 10, false, 2000}};
    for (const Case& c : cases) {
        EXPECT_EQ(g.ResizeColumn(c.split, 1, c.twips), c.accepted) << c.split << " " << c.twips;
        EXPECT_EQ(g.Splits(c.split).Column(1).width, c.widthAfter) << c.split << " " << c.twips;
    }
}

TEST(GridSplits, HeadingClicksSelectARangeOfColumnsPerSplit) {
    DataGrid g;
    FourColumns(g);
    g.AddSplit();
    std::vector<std::pair<int, int>> heads;
    g.on.HeadClick = [&](int split, int col) { heads.emplace_back(split, col); };
    // -1 stands for no selected column.
    EXPECT_EQ(g.Splits(1).SelStartCol(), -1);
    g.ClickHeading(1, 2);
    // The last argument extends the selection from the heading clicked before. The second click
    // lies to the left of the first, yet the range must come out in ascending order, 0 to 2.
    g.ClickHeading(1, 0, true);
    EXPECT_EQ(g.Splits(1).SelStartCol(), 0);
    EXPECT_EQ(g.Splits(1).SelEndCol(), 2);
    EXPECT_EQ(g.Splits(0).SelStartCol(), -1);
    // The extending click fires HeadClick as well, hence two entries.
    EXPECT_EQ(heads.size(), 2u);
    // A split that forbids column selection keeps none.
    g.Splits(0).SetAllowColSelect(false);
    EXPECT_FALSE(g.ClickHeading(0, 1));
    EXPECT_EQ(g.Splits(0).SelStartCol(), -1);
    // Code selects a range; clicking a record selector clears it.
    g.Splits(1).SelectColumns(1, 3);
    // The end column is part of the range: selecting 1 to 3 reports 3, not 4.
    EXPECT_EQ(g.Splits(1).SelEndCol(), 3);
}

TEST(GridSplits, ColumnsAddedThroughASplitShowOnlyThere) {
    DataGrid g;
    FourColumns(g);
    if (g.SplitCount() < 2) g.AddSplit();
    EXPECT_EQ(g.SplitCount(), 2);
    g.Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    g.Splits(0).SetSize(1);
    g.Splits(1).SetRecordSelectors(false);
    g.Splits(1).SetAllowFocus(false);
    // Four columns exist, so positions 4 and 5 append to the grid's common list, which grows to
    // six, although only split 1 shows the new ones.
    g.Splits(1).AddColumn(4);
    g.Splits(1).AddColumn(5);
    ASSERT_EQ(g.ColumnCount(), 6);
    EXPECT_FALSE(g.Columns(5)->Visible(0));
    EXPECT_TRUE(g.Columns(5)->Visible(1));
    EXPECT_TRUE(g.Columns(2)->Visible(0));
    // Set on the column itself, visibility applies in both splits, unlike the membership that a
    // split's AddColumn gives.
    g.Columns(2)->SetVisible(false);
    EXPECT_FALSE(g.Columns(2)->Visible(0));
    EXPECT_FALSE(g.Columns(2)->Visible(1));
    // This shrinks the grid's own list from six to five and does not merely hide the column in
    // split 1. Column 4 must keep its membership.
    g.Splits(1).RemoveColumn();  // the last first
    ASSERT_EQ(g.ColumnCount(), 5);
    EXPECT_TRUE(g.Columns(4)->Visible(1));
    EXPECT_FALSE(g.Columns(4)->Visible(0));
}

TEST(GridSplits, ALockedSplitRefusesEditsOfItsColumns) {
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(1, 2);
    DataGrid g;
    g.AddColumn();
    g.AddColumn();
    g.SetArray(xa);
    g.AddSplit();
    // Each column is left in one split only: column 0 in split 0 and column 1 in split 1. The lock
    // on split 0 therefore concerns column 0 alone, and typing into column 1 must still succeed.
    g.Splits(0).Column(1).member = false;
    g.Splits(1).Column(0).member = false;
    g.Splits(0).SetLocked(true);
    g.Splits(0).SetCaption(QStringLiteral("定额配合比"));
    g.Splits(1).SetCaption(QStringLiteral("调整为"));
    EXPECT_FALSE(g.TypeInto(0, 0, QStringLiteral("1")));
    EXPECT_TRUE(g.TypeInto(0, 1, QStringLiteral("2")));
}

TEST(GridTips, TipsAreComputedOnRequestWithTheRowsBookmark) {
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(3, 1);
    for (int r = 0; r < 3; ++r) xa->SetValue(r, 0, Variant(QStringLiteral("行%1").arg(r)));
    DataGrid g;
    g.AddColumn();
    g.SetArray(xa);
    g.on.FetchCellTips = [&](int, int, int row, QString& tip, bool, grid::TipStyle& style) {
        style.wordWrap = true;
        if (row < 0) return;  // headings: the default (empty) tip
        // For a grid over an array the bookmark reads as the array's row number, so row 1 gives 1
        // and the tip begins with that row's text.
        const int at = g.RowBookmark(row).toInt();
        tip = xa->Text(at, 0) + QStringLiteral("\r\n第二行");
    };
    // The row is the last argument here. The call returns the text at once, without waiting for
    // the tip delay.
    EXPECT_EQ(g.CellTip(0, 0, 1), QStringLiteral("行1\r\n第二行"));
    EXPECT_EQ(g.CellTip(0, 0, -1), QString());
    // No delay was set, so this is the default, in milliseconds.
    EXPECT_EQ(g.CellTipsDelay(), 1000);
}

// A Single column shows the text Format writes for it (7 significant digits,
// then the mask), so that a printed rate agrees with the computation's text.
TEST(GridNumberFormat, ASingleShowsAsFormatWritesIt) {
    // The float nearest to 2.675 is about 2.67499995, so rounding the stored value directly would
    // show 2.67. Cut to 7 significant digits it is 2.675 again, and the mask then rounds it up to
    // 2.68. Doubles and numeric text must round the same way.
    struct Case {
        Variant value;
        const char* mask;
        const char* text;
    } cases[] = {
        {Variant(2.675f), "0.00", "2.68"},
        {Variant(1.005f), "0.00", "1.01"},
        {Variant(0.145f), "0.00", "0.15"},
        {Variant(2.675), "0.00", "2.68"},
        {Variant(1.005), "0.00", "1.01"},
        {Variant(std::int32_t(3)), "0.0", "3.0"},
        {Variant(QStringLiteral("1.005")), "0.00", "1.01"},
    };
    DataGrid g;
    g.AddColumn();
    for (const Case& c : cases) {
        g.Columns(0)->SetNumberFormat(QString::fromUtf8(c.mask));
        EXPECT_EQ(g.Columns(0)->DisplayText(c.value), QString::fromUtf8(c.text)) << c.value.ToString().toStdString();
    }
}

// A cell tip shows after the grid's stored delay, as rich text whose lines
// wrap when the tip style asks for it and keep to their breaks otherwise.
TEST(GridTips, TheTipWaitsTheDelayAndWrapsAsItsStyleSays) {
    // The angle brackets in the handler's text must come out escaped, or rich text would take them
    // for a tag, and the CR LF becomes a single break. The two cases differ only in the
    // white-space style.
    struct Case {
        bool wordWrap;
        const char* text;
    } cases[] = {{true, "<p style='white-space:pre-wrap'>行1 &lt;甲&gt;<br>第二行</p>"},
                 {false, "<p style='white-space:pre'>行1 &lt;甲&gt;<br>第二行</p>"}};
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(1, 1);
    for (const Case& c : cases) {
        DataGrid g;
        g.AddColumn();
        g.SetArray(xa);
        g.resize(400, 200);
        g.show();
        g.on.FetchCellTips = [&](int, int, int row, QString& tip, bool, grid::TipStyle& style) {
            style.wordWrap = c.wordWrap;
            if (row >= 0) tip = QStringLiteral("行1 <甲>\r\n第二行");
        };
        g.SetCellTipsDelay(300);
        auto* view = g.findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        // In viewport coordinates, as the help event is sent to the viewport; the cell has a
        // usable rectangle because the grid was sized and shown first.
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QElapsedTimer clock;
        // Started before the event is sent, so the time measured cannot be shorter than the grid's
        // own wait.
        clock.start();
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_FALSE(QToolTip::isVisible());  // not before the delay
        while (!QToolTip::isVisible() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The loop also ends after five seconds without a tip; this check tells the two outcomes
        // apart.
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.text));
        // The tip is shared by the whole application. Left open, it would make the next case fail
        // its check that nothing shows before the delay.
        QToolTip::hideText();
    }
}

TEST(GridValueItems, TranslateShowsTheTextAndStoresTheValue) {
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(2, 1);
    xa->SetValue(0, 0, Variant(std::int16_t(2)));
    // No item has the value 9, which gives the untranslated case below.
    xa->SetValue(1, 0, Variant(std::int16_t(9)));
    DataGrid g;
    grid::ValueItems items;
    items.presentation = grid::ValuePresentation::ComboBox;
    items.translate = true;
    const char* tools[] = {"自办运输", "火车", "汽车", "船舶", "马车", "手推车", "拖拉机"};
    // Each value equals its item's index, so picking item 4 must store 4.
    for (int i = 0; i < 7; ++i) items.Add(Variant(std::int16_t(i)), QString::fromUtf8(tools[i]));
    g.AddColumn().SetValueItems(items);
    g.SetArray(xa);
    EXPECT_EQ(g.CellText(0, 0), QStringLiteral("汽车"));
    EXPECT_EQ(g.CellText(1, 0), QStringLiteral("9"));  // no item: the value itself
    g.MoveTo(1, 0);
    g.PickValueItem(4);
    // The picked item's text is in the column before Update; the array gets the value only with
    // Update.
    EXPECT_EQ(g.Columns(0)->Text(), QStringLiteral("马车"));
    g.Update();
    EXPECT_EQ(xa->Value(1, 0).ToInt(), 4);
    // A combo box takes free text too (a place name not in the list).
    g.TypeText(QStringLiteral("码头"));
    g.Update();
    EXPECT_EQ(xa->Text(1, 0), QStringLiteral("码头"));
}

TEST(GridValueItems, AnAttachedDropDownPutsItsValueFieldIntoTheCell) {
    auto codes = std::make_shared<gridtest::TableSource>(QStringList{"Code", "Name"});
    codes->Add({Variant(std::int32_t(1001)), Variant("C15混凝土")});
    codes->Add({Variant(std::int32_t(1002)), Variant("C20混凝土")});
    grid::DataControl dropData;
    dropData.SetSource(codes);
    grid::DropDown drop;
    drop.SetDataSource(&dropData);
    // This field, not the name beside it, supplies the cell's value: picking row 1 stores 1002.
    drop.SetListField(QStringLiteral("Code"));
    // Columns() gives access to the list itself, so assigning to it sets the drop-down's columns:
    // caption, field and width.
    drop.Columns() = {{QString(), QStringLiteral("Code"), 800}, {QString(), QStringLiteral("Name"), 2000}};
    int resizes = 0;
    drop.on.ColResize = [&](int, bool& cancel) {
        ++resizes;
        cancel = true;
    };
    // The handler cancels, so the call reports false and the old width of 2000 stays.
    EXPECT_FALSE(drop.ResizeColumn(1, 100));
    EXPECT_EQ(drop.Columns()[1].width, 2000);
    EXPECT_EQ(resizes, 1);

    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(1, 1);
    // Declared after the drop-down and its data control, so the grid is destroyed before the
    // objects it was given by address.
    DataGrid g;
    g.AddColumn().SetDropDown(&drop);
    g.SetArray(xa);
    int picks = 0;
    g.on.ComboSelect = [&](int) { ++picks; };
    // The pick goes to the grid's current cell; with no move made, that is the only cell, 0,0.
    ASSERT_TRUE(g.PickDropDown(1));
    EXPECT_EQ(picks, 1);
    g.Update();
    EXPECT_EQ(xa->Text(0, 0), QStringLiteral("1002"));
}

// ---- layout files

struct LayoutFile : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        path = dir.filePath(QStringLiteral("SubList_XM.grx"));
        // A local file object, closed when SetUp returns, so the text is fully written before a
        // test loads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The numbers in a split's "columns" are indexes into the layout's own column list, and
        // "widths" is keyed by the same index written as text: "2" gives the third column 1500 in
        // that split. Fml has no splits, which the switch between layouts relies on.
        f.write(R"({
 "Ration": { "headLines": 2,
   "columns": [ {"caption": "细目号", "dataField": "WBS", "width": 900, "locked": true},
                {"caption": "定额表号", "dataField": "Code", "width": 1100},
                {"caption": "数量", "dataField": "Count", "numberFormat": "0.000", "alignment": "right"},
                {"caption": "取费类", "dataField": "FLCode", "presentation": "dropdown", "translate": true,
                 "maxComboItems": 7, "valueItems": [{"value": 0, "display": "0)不计综合费"}]} ],
   "splits": [ {"sizeMode": "columns", "size": 1, "columns": [0], "allowColSelect": false},
               {"caption": "定额", "columns": [1, 2, 3], "widths": {"2": 1500}} ] },
 "Fml": { "columns": [ {"caption": "计算式", "dataField": "Fml", "button": true} ] }
})");
    }
};

TEST_F(LayoutFile, LoadsColumnsSplitsAndOnlyWhenTheNameChanges) {
    DataGrid g;
    g.SetLayoutFileName(path);
    g.SetLayoutName(QStringLiteral("Ration"));
    ASSERT_TRUE(g.LoadLayout());
    ASSERT_EQ(g.ColumnCount(), 4);
    EXPECT_EQ(g.HeadLines(), 2);
    // Columns can also be looked up by caption; this one is second in the layout, so its index is
    // 1.
    EXPECT_EQ(g.Columns(QStringLiteral("定额表号"))->ColIndex(), 1);
    EXPECT_EQ(g.Columns(2)->NumberFormat(), QStringLiteral("0.000"));
    EXPECT_EQ(g.Columns(2)->GetAlignment(), grid::Alignment::Right);
    EXPECT_TRUE(g.Columns(0)->Locked());
    EXPECT_EQ(g.Columns(3)->GetValueItems().presentation, grid::ValuePresentation::DropdownList);
    // The item's value comes from a JSON number and must still match a 32-bit integer 0.
    EXPECT_EQ(g.Columns(3)->DisplayText(Variant(std::int32_t(0))), QStringLiteral("0)不计综合费"));
    ASSERT_EQ(g.SplitCount(), 2);
    EXPECT_TRUE(g.Columns(0)->Visible(0));
    EXPECT_FALSE(g.Columns(0)->Visible(1));
    EXPECT_EQ(g.Splits(1).Caption(), QStringLiteral("定额"));
    EXPECT_EQ(g.Splits(1).Column(2).width, 1500);
    EXPECT_EQ(g.Splits(0).GetSizeMode(), grid::SizeMode::NumberOfColumns);
    EXPECT_FALSE(g.Splits(0).AllowColSelect());

    // The same name again leaves the grid as code changed it.
    g.Columns(2)->SetVisible(false);
    // False means nothing was loaded; that is no error, unlike a missing name, which throws.
    EXPECT_FALSE(g.LoadLayout());
    // Checked in split 1 because the layout puts column 2 only there; in split 0 it would be
    // hidden either way.
    EXPECT_FALSE(g.Columns(2)->Visible(1));
    g.SetLayoutName(QStringLiteral("Fml"));
    ASSERT_TRUE(g.LoadLayout());
    ASSERT_EQ(g.ColumnCount(), 1);
    EXPECT_TRUE(g.Columns(0)->Button());
    // A layout without splits leaves one split with the defaults, whatever Ration had set.
    ASSERT_EQ(g.SplitCount(), 1);
    EXPECT_TRUE(g.Columns(0)->Visible(0));
    EXPECT_EQ(g.Splits(0).GetSizeMode(), grid::SizeMode::Scalable);
    EXPECT_TRUE(g.Splits(0).AllowColSelect());
    // Back to Ration: its two splits again.
    g.SetLayoutName(QStringLiteral("Ration"));
    ASSERT_TRUE(g.LoadLayout());
    ASSERT_EQ(g.SplitCount(), 2);
    EXPECT_FALSE(g.Columns(0)->Visible(1));
    EXPECT_TRUE(g.Columns(3)->Visible(1));
    // Fml is expected first although Ration comes first in the file.
    EXPECT_EQ(grid::GridLayout::Names(path), (QStringList{"Fml", "Ration"}));
}

TEST_F(LayoutFile, AMissingLayoutOrFileIsAnError) {
    DataGrid g;
    g.SetLayoutFileName(path);
    g.SetLayoutName(QStringLiteral("SLDJ"));
    EXPECT_THROW(g.LoadLayout(), platform::Error);
    g.SetLayoutFileName(dir.filePath(QStringLiteral("none.grx")));
    // The layout name is unchanged since the failed load, so the shortcut for a repeated name must
    // not turn this call into a quiet false.
    EXPECT_THROW(g.LoadLayout(), platform::Error);
}

}  // namespace
