#include <gtest/gtest.h>

#include <QTableView>

#include "GridFixtures.h"
#include "support/TestSupport.h"

using grid::DataGrid;
using platform::Variant;

namespace {

// A property sheet: name, display text, value, type.
std::shared_ptr<VariantArray> Sheet() {
    auto a = std::make_shared<VariantArray>();
    a->ReDim(3, 4);
    const char* names[] = {"工程所在地", "冬季施工", "运距"};
    const char* texts[] = {"1) 北京", "2) 冬一区", "12.5"};
    const int types[] = {100, 1, 3};
    for (int r = 0; r < 3; ++r) {
        a->SetValue(r, 0, Variant(names[r]));
        a->SetValue(r, 1, Variant(texts[r]));
        a->SetValue(r, 2, Variant(std::int32_t(r + 1)));
        a->SetValue(r, 3, Variant(std::int16_t(types[r])));
    }
    return a;
}

struct PropertyGrid : ::testing::Test {
    std::shared_ptr<VariantArray> sheet = Sheet();
    DataGrid g;
    void SetUp() override {
        g.AddColumn().SetCaption(QStringLiteral("属性"));
        g.AddColumn().SetCaption(QStringLiteral("值"));
        g.Columns(0)->SetLocked(true);
        g.SetArray(sheet);
    }
};

TEST_F(PropertyGrid, ShowsColumnsZeroAndOneOfTheSharedArray) {
    EXPECT_TRUE(g.StorageMode());
    EXPECT_EQ(g.Array(), sheet);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Model()->columnCount(), 2);
    EXPECT_EQ(g.CellText(1, 0), QStringLiteral("冬季施工"));
    EXPECT_EQ(g.CellText(1, 1), QStringLiteral("2) 冬一区"));
    EXPECT_EQ(g.GetBookmark(), QByteArray("0"));
}

TEST_F(PropertyGrid, AnEditIsTheOwnersDataAtOnceAndCodeChangesShowAfterRefresh) {
    ASSERT_TRUE(g.TypeInto(2, 1, QStringLiteral("20")));
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(sheet->Text(2, 1), QStringLiteral("20"));
    EXPECT_EQ(sheet->Text(2, 2), QStringLiteral("3"));  // other columns untouched
    sheet->SetValue(0, 1, Variant("2) 福建"));
    g.Refresh();
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("2) 福建"));
    EXPECT_FALSE(g.TypeInto(0, 0, QStringLiteral("x")));  // the name column is locked
}

TEST_F(PropertyGrid, TheRowEditorListIsRefilledPerRowAndPicksFireComboSelect) {
    // On every row change the window fills the value cell's list from the row's source.
    g.on.RowColChange = [this](const grid::Bookmark&, int) {
        grid::ValueItems items;
        items.presentation = grid::ValuePresentation::DropdownList;
        items.maxComboItems = 20;
        const int type = sheet->Value(g.Row(), 3).ToInt();
        if (type == 1)
            for (const char* t : {"1) 冬一区", "2) 冬二区", "3) 准冬季"}) items.Add(Variant(t));
        g.Columns(1)->SetValueItems(items);
        g.Columns(1)->SetButton(type == 3);
    };
    QStringList picked;
    g.on.ComboSelect = [&](int col) { picked << g.Columns(col)->Text(); };
    ASSERT_TRUE(g.MoveTo(1, 1));
    EXPECT_EQ(g.Columns(1)->GetValueItems().Count(), 3);
    EXPECT_EQ(g.Columns(1)->GetValueItems().maxComboItems, 20);
    EXPECT_FALSE(g.PressButton());
    // Typing into a drop-down list cell changes nothing; picking does.
    g.TypeText(QStringLiteral("abc"));
    EXPECT_EQ(g.Columns(1)->Text(), QStringLiteral("2) 冬一区"));
    ASSERT_TRUE(g.PickValueItem(2));
    EXPECT_EQ(picked, QStringList{"3) 准冬季"});
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(sheet->Text(1, 1), QStringLiteral("3) 准冬季"));

    int clicks = 0;
    g.on.ButtonClick = [&](int col) { clicks += col; };
    ASSERT_TRUE(g.MoveTo(2, 1));
    EXPECT_EQ(g.Columns(1)->GetValueItems().Count(), 0);
    EXPECT_TRUE(g.PressButton());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PropertyGrid, ANumericCheckInBeforeColUpdateKeepsTheCellEditing) {
    g.on.BeforeColUpdate = [this](int col, const Variant&, bool& cancel) {
        bool ok = false;
        g.Columns(col)->Text().toDouble(&ok);
        cancel = !ok;
    };
    g.TypeInto(2, 1, QStringLiteral("１２"));  // full-width digits are not a number
    EXPECT_FALSE(g.Update());
    EXPECT_TRUE(g.EditActive());
    EXPECT_EQ(sheet->Text(2, 1), QStringLiteral("12.5"));
    g.TypeText(QStringLiteral("12"));
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(sheet->Text(2, 1), QStringLiteral("12"));
}

TEST(StorageGrid, ArraysOfCellTextsWithTicksAndReDim) {
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(2, 3);
    xa->SetValue(0, 0, Variant("-1"));
    xa->SetValue(1, 0, Variant("0"));
    DataGrid g;
    grid::GridColumn& tick = g.AddColumn();
    grid::ValueItems items;
    items.presentation = grid::ValuePresentation::CheckBox;
    tick.SetValueItems(items);
    g.AddColumn();
    g.AddColumn();
    g.SetArray(xa);
    EXPECT_EQ(g.Model()->data(g.Model()->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(g.Model()->data(g.Model()->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A tick from the view goes through the grid's events into the array.
    int afterColUpdate = 0;
    g.on.AfterColUpdate = [&](int) { ++afterColUpdate; };
    ASSERT_TRUE(g.Model()->setData(g.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(afterColUpdate, 1);
    g.Update();
    EXPECT_EQ(xa->Text(1, 0), QStringLiteral("-1"));
    // A display-only grid: ReDim the array, fill it, rebind.
    xa->ReDim(4, 3);
    xa->SetValue(3, 2, Variant("合计"));
    g.ReBind();
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.CellText(3, 2), QStringLiteral("合计"));
}

// A storage cell is one line laid out with blanks to its column's width: cut
// at the edge, never wrapped or shortened with an ellipsis; a bound grid wraps.
TEST(StorageGrid, CellsAreCutAtTheEdgeNeverWrapped) {
    DataGrid bound;
    bound.AddColumn();
    bound.Refresh();
    auto* boundView = bound.findChild<QTableView*>();
    ASSERT_TRUE(boundView);
    EXPECT_TRUE(boundView->wordWrap());

    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(1, 1);
    xa->SetValue(0, 0, Variant("   820.000   2050.000   217874"));
    DataGrid g;
    g.AddColumn().SetWidth(1200);
    g.SetArray(xa);
    g.Refresh();
    for (auto* view : g.findChildren<QTableView*>()) {
        EXPECT_FALSE(view->wordWrap());
        EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
        // The cell's text margins come on top of the column's width, so the
        // whole 1200 twips are there for the text.
        EXPECT_GT(g.CellTextPadding(view), 0);
        if (!view->isColumnHidden(0)) {
            EXPECT_EQ(view->columnWidth(0), DataGrid::TwipsToPixels(1200) + g.CellTextPadding(view));
        }
    }
    EXPECT_EQ(bound.CellTextPadding(boundView), 0);

    // With a second split the frozen split scrolls with it and gives none of
    // its width to a scroll bar of its own.
    g.AddSplit(1);
    g.Splits(0).SetSizeMode(grid::SizeMode::NumberOfColumns);
    g.Splits(0).SetSize(1);
    g.Refresh();
    const auto views = g.findChildren<QTableView*>();
    ASSERT_EQ(views.size(), 2);
    int frozen = 0;
    for (auto* view : views) frozen += view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    EXPECT_EQ(frozen, 1);
}

TEST(StorageGrid, AddingAndDeletingRowsReshapesTheSameArray) {
    auto xa = std::make_shared<VariantArray>();
    xa->ReDim(2, 2);
    xa->SetValue(0, 0, Variant("a"));
    xa->SetValue(1, 0, Variant("b"));
    DataGrid g;
    g.AddColumn();
    g.AddColumn();
    g.SetArray(xa);
    g.SetAllowAddNew(true);
    g.SetAllowDelete(true);
    g.TypeInto(2, 1, QStringLiteral("c1"));
    ASSERT_TRUE(g.Update());
    ASSERT_EQ(xa->RowCount(), 3);
    EXPECT_EQ(xa->Text(2, 1), QStringLiteral("c1"));
    g.ClickRecordSelector(0);
    EXPECT_EQ(g.DeleteRows(), 1);
    ASSERT_EQ(xa->RowCount(), 2);
    EXPECT_EQ(xa->Text(0, 0), QStringLiteral("b"));
    EXPECT_EQ(g.Array(), xa);
}

}  // namespace
