// The report window's storage grid as the formatters fill it: a sheet of
// twenty columns and its array applied in one batch resets the grid's views
// once for the columns, not once per column; the columns land in their splits
// with their captions, widths, alignments and visibility; a cleared grid has
// no columns and an empty array.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <vector>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridSplit.h"
#include "platform/grid/StorageGridGui.h"
#include "reportview/StorageGridFormat.h"

namespace reportviewtest {
namespace {

struct StorageGridBatch : public ::testing::Test {
    // The resets of the grid's model while f runs.
    template <class F>
    int Resets(F f) {
        QAbstractItemModel* model = grid.findChild<QAbstractItemModel*>();
        EXPECT_TRUE(model);
        int resets = 0;
        const auto connection = QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        f();
        QObject::disconnect(connection);
        return resets;
    }
    std::vector<StorageGridFormat::Column> Sheet() {
        std::vector<StorageGridFormat::Column> columns;
        for (int c = 0; c < 20; ++c)
            columns.push_back({c < 5 ? 0 : 1,
                               StorageGridFormat::Lines(QStringLiteral("列%1").arg(c), QStringLiteral("元")),
                               c == 2 ? 3000 : 1000,
                               c < 4 ? basPublic::StorageAlign::Left : basPublic::StorageAlign::Right, c != 13});
        return columns;
    }

    grid::DataGrid grid;
    basPublic::DataGridStorage st{grid};
};

TEST_F(StorageGridBatch, TwentyColumnsAndTheirArrayResetTheViewsOnceForTheColumns) {
    StorageGridFormat::Head(st, 2, 5);
    auto cells = std::make_shared<VariantArray>();
    cells->ReDim(3, 20);
    cells->SetValue(1, 2, QStringLiteral("路基"));
    const auto columns = Sheet();
    // What handing an array over costs alone (the grid re-reads it), in a
    // grid that shows an array already, as the report window's does.
    st.SetArray(cells);
    const int arrayAlone = Resets([&] { st.SetArray(cells); });
    EXPECT_GE(arrayAlone, 1);
    const int batched = Resets([&] { StorageGridFormat::Apply(st, columns, cells); });
    // The twenty columns reset the views once, when the batch ends.
    EXPECT_EQ(batched, 1 + arrayAlone);
    ASSERT_EQ(grid.ColumnCount(), 20);
    EXPECT_EQ(grid.HeadLines(), 2);
    ASSERT_EQ(grid.SplitCount(), 2);
    EXPECT_EQ(grid.Columns(2)->Caption(), QStringLiteral("列2\r\n元"));
    EXPECT_EQ(grid.Columns(2)->Width(), 3000);
    EXPECT_TRUE(grid.Splits(0).Column(4).member);
    EXPECT_FALSE(grid.Splits(1).Column(4).member);
    EXPECT_TRUE(grid.Splits(1).Column(5).member);
    EXPECT_FALSE(grid.Splits(1).Column(13).visible);
    EXPECT_EQ(grid.Array(), cells);
    EXPECT_EQ(grid.Array()->Text(1, 2), QStringLiteral("路基"));

    // The same columns one by one, outside a batch, reset the views each time.
    basPublic::StorageGrid_Clear(st);
    const int single = Resets([&] {
        for (size_t c = 0; c < columns.size(); ++c)
            st.AddColumn(static_cast<int>(c), columns[c].split, columns[c].caption, columns[c].widthTwips,
                         columns[c].align, columns[c].visible);
    });
    EXPECT_GE(single, 20);
}

TEST_F(StorageGridBatch, AClearedGridHasNoColumnsAndAnEmptyArray) {
    StorageGridFormat::Head(st, 2, 5);
    auto cells = std::make_shared<VariantArray>();
    cells->ReDim(3, 20);
    StorageGridFormat::Apply(st, Sheet(), cells);
    const int arrayAlone = Resets([&] { st.SetArray(cells); });
    const int resets = Resets([&] { basPublic::StorageGrid_Clear(st); });
    EXPECT_EQ(resets, 1 + arrayAlone);
    EXPECT_EQ(grid.ColumnCount(), 0);
    ASSERT_TRUE(grid.Array());
    EXPECT_EQ(grid.Array()->RowCount(), 0);
}

}  // namespace
}  // namespace reportviewtest
