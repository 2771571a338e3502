// Table 03 on screen (construction and installation cost): the twenty columns
// with the file's rates in their heads, per project kind; the item rows with or
// without their quota and quantity-times-price rows; the empty row and the total
// row with the cost per kilometre; the redraw of the check box "显示定额".

#include <gtest/gtest.h>

#include "costfile/clsFile_XX.h"
#include "platform/vb/MsgBox.h"
#include "reportview/TableGridFixture.h"
#include "reportview/clsGY03.h"

namespace gridtest {
namespace {

using basPublic::StorageAlign;

// Checks how clsGY03 lays table 03 onto a recording grid. Each case first calls File, which
// creates the project, sets the rates, writes the work tables and opens the cost file. FormatHead
// then builds the columns and takes the rates into their captions, and FormatGrid fills the cells
// from the database; 1 as its last argument adds the quota and quantity-price rows. FormatHead has
// to run first, because FormatGrid neither rereads the rates nor builds rows after a failed head.
// The later cases cover missing rows, changed rates and errors, after which no cells of an earlier
// sheet may remain.
class Table03Grid : public GridFixture {
protected:
    // A route file of a project of the kind with two items; item 1.1 has a
    // quota row and a quantity-times-price row. Rates: equipment 1.5, profit
    // 4, tax 3.41 (composite 7.15 in a proposal estimate).
    std::shared_ptr<clsFile_XX> File(std::int16_t pType, bool sumRow = true) {
        // This comes first because it creates p and the unit-price file dj, both of which the next
        // line uses.
        NewProject(pType);
        fid = p->CostFile(10, dj, 0, QStringLiteral("路线"));
        // Kind 6 gets one composite rate in place of the three separate ones. Both layouts show a
        // rate in column 19, so 7.15% or 3.41% there tells which property was read.
        if (pType == 6) {
            p->Set(fid, QStringLiteral("综合利税率"), 7.15);
        } else {
            p->Set(fid, QStringLiteral("技术装备费率"), 1.5);
            p->Set(fid, QStringLiteral("计划利润率"), 4);
            p->Set(fid, QStringLiteral("税金综合税率"), 3.41);
        }
        const QString columns = QStringLiteral(
            "FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, JADJ, JAValue, DE999, RGValue, CLValue, "
            "JXValue, RCJ999, ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, ZBValue, LRValue, SJValue");
        // The rows go in out of display order: 1.2 first, then item 1.1 with DECount 101, 0 and 1.
        // The sheet has to show 0, 1, 101 and then 1.2, so insertion order alone cannot pass.
        // arg() fills the lowest marker first, so fid takes all four %1 before the column list
        // takes %2; swapping the two calls would break the statement.
        Exec(QStringLiteral("INSERT INTO GYBB03 (%2) VALUES "
                            "(%1, '1.2', 0, 2, '1.2', '路面', NULL, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                            "(%1, '1.1', 101, 1, NULL, '单价', 'm', 3, 12.5, 37.5, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, "
                            "7, 8), "
                            "(%1, '1.1', 0, 1, '1.1', '路基', 'km', 2.5, 1234.565, 3086.4, 100.5, 10, 20, 30, 60, 5, "
                            "6, 71, 72, 8, 1.5, 2.5, 3.5), "
                            "(%1, '1.1', 1, 1, '1-1-1', '挖土', 'm3', 100.0005, 12.5, 1250, 99.5, 1, 2, 3, 6, 0.4, "
                            "0.6, 7, 7, 0.8, 0.15, 0.25, 0.35)")
                 .arg(fid)
                 .arg(columns));
        // The total is stored in a table of its own and is not the sum of the items: 246910 is 20
        // times 12345.5, while the items add up to only 3086.4. A total computed from the rows
        // above would therefore be noticed.
        if (sumRow)
            Exec(QStringLiteral(
                     "INSERT INTO GYBB03_Sum (FID, Unit, Value, JADJ, JAValue, DE999, RGValue, CLValue, JXValue, "
                     "RCJ999, ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, ZBValue, LRValue, SJValue) VALUES "
                     "(%1, '公路公里', 20, 12345.5, 246910, 100.5, 10, 20, 30, 60, 5, 6, 71, 72, 8, 1.5, 2.5, 3.5)")
                     .arg(fid));
        // Opening comes last, when the rates and rows are already stored; FormatHead needs an open
        // file to read from.
        return p->Open(fid);
    }

    std::int32_t fid = 0;
};

TEST_F(Table03Grid, TwentyColumnsWithTheRatesInTheHeads) {
    File(0);
    clsGY03 f;
    f.FormatHead(grid);
    EXPECT_EQ(grid.headLines, 2);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.split0Columns, 5);
    ASSERT_EQ(grid.ColumnCount(), 20);
    const QStringList captions{"序号",
                               "编号",
                               "工程名称",
                               "单位",
                               "工程量",
                               "建安单价",
                               "建安费合计",
                               "定额基价",
                               "人工费",
                               "材料费",
                               "机械使用费",
                               "直接费",
                               "其他直接费",
                               "现场经费",
                               "直接工程费",
                               "定额直接工程费",
                               "间接费",
                               "技术装备费\r\n费率：1.5%",
                               "计划利润\r\n费率：4%",
                               "税金\r\n税率：3.41%"};
    EXPECT_EQ(Captions(), captions);
    const int widths[] = {300,  1200, 3000, 1000, 1000, 1000, 1000, 1000, 1000, 1000,
                          1000, 1000, 1000, 1000, 1000, 1000, 1000, 1200, 1200, 1200};
    for (int c = 0; c < 20; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const auto& column = grid.columns[static_cast<size_t>(c)];
        EXPECT_EQ(column.widthTwips, widths[c]);
        // The first five columns, up to the quantity, belong to split 0. The quantity itself is
        // already right-aligned, so the limit for the alignment is 4 and not 5.
        EXPECT_EQ(column.split, c < 5 ? 0 : 1);
        EXPECT_EQ(column.align, c < 4 ? StorageAlign::Left : StorageAlign::Right);
        EXPECT_TRUE(column.visible);
    }
    // The line break in the caption yields two lines, which is what the two head lines are there
    // for.
    EXPECT_EQ(grid.columns[19].Lines(), (QStringList{"税金", "税率：3.41%"}));
    EXPECT_EQ(grid.columnsOutsideBatch, 0);
}

TEST_F(Table03Grid, AProposalEstimateShowsSixteenColumnsWithTheCompositeHeads) {
    File(6);
    clsGY03 f;
    f.FormatHead(grid);
    ASSERT_EQ(grid.ColumnCount(), 20);
    int visible = 0;
    for (const auto& c : grid.columns) visible += c.visible ? 1 : 0;
    EXPECT_EQ(visible, 16);
    // The four columns are hidden, not left out: the count stays 20, so the column indexes mean
    // the same in both layouts. They have no caption and keep the width of 1000, even 17 and 18,
    // which are 1200 wide in the other layout.
    for (const int hidden : {13, 16, 17, 18}) {
        SCOPED_TRACE("column " + std::to_string(hidden));
        EXPECT_FALSE(grid.columns[static_cast<size_t>(hidden)].visible);
        EXPECT_EQ(grid.columns[static_cast<size_t>(hidden)].caption, QString());
        EXPECT_EQ(grid.columns[static_cast<size_t>(hidden)].widthTwips, 1000);
    }
    EXPECT_EQ(grid.columns[12].caption, QStringLiteral("综合费用"));
    EXPECT_EQ(grid.columns[19].caption, QStringLiteral("综合利税费\r\n费率:7.15%"));
    EXPECT_EQ(grid.columns[19].widthTwips, 1200);

    f.FormatGrid(grid, 0);
    ASSERT_EQ(grid.array->RowCount(), 4);
    // Columns 17 and 18 are never written, on data rows and the total row.
    for (const int r : {0, 3}) {
        EXPECT_TRUE(grid.array->Value(r, 17).IsEmpty()) << "row " << r;
        EXPECT_TRUE(grid.array->Value(r, 18).IsEmpty()) << "row " << r;
        EXPECT_FALSE(grid.array->Value(r, 19).IsEmpty()) << "row " << r;
    }
}

TEST_F(Table03Grid, ItemRowsOnlyOrWithTheirQuotaAndQuantityPriceRows) {
    File(0);
    clsGY03 f;
    f.FormatHead(grid);
    f.FormatGrid(grid, 0);
    // Two items, the empty row and the total row; the quota and quantity-price rows of item 1.1
    // are left out.
    ASSERT_EQ(grid.array->RowCount(), 2 + 2);
    ASSERT_EQ(grid.array->ColCount(), 20);
    // Halves round up here: 100.5 gives 101 and 2.5 gives 3, where rounding to the even neighbour
    // would give 100 and 2. Quantities have three decimals, the unit price two and the amounts
    // none.
    EXPECT_EQ(Row(0), (QStringList{"1",  "1.1", "路基", "km", "2.500", "1234.57", "3086", "101", "10", "20",
                                   "30", "60",  "5",    "6",  "71",    "72",      "8",    "2",   "3",  "4"}));
    // Zero figures are written as 0 or 0.00 and not left blank; only the NULL unit gives an empty
    // text.
    EXPECT_EQ(Row(1), (QStringList{"2", "1.2", "路面", "",  "1.000", "0.00", "0", "0", "0", "0",
                                   "0", "0",   "0",    "0", "0",     "0",    "0", "0", "0", "0"}));
    EXPECT_EQ(Row(2), QStringList(20, QString()));
    // The head's empty array, an empty one while the cells are made anew (the
    // grid lets the old ones go), then the rows.
    EXPECT_EQ(grid.arraysSet, 3);

    f.FormatGrid(grid, 1);
    ASSERT_EQ(grid.array->RowCount(), 4 + 2);
    EXPECT_EQ(Row(0).mid(0, 3), (QStringList{"1", "1.1", "路基"}));
    // Sub-rows carry no running number. Small amounts round to whole numbers like the rest, so 0.4
    // shows as 0 and 0.6 as 1, while the quantity 100.0005 becomes 100.001.
    EXPECT_EQ(Row(1), (QStringList{"",  "1-1-1", "挖土", "m3", "100.001", "12.50", "1250", "100", "1", "2",
                                   "3", "6",     "0",    "1",  "7",       "7",     "1",    "0",   "0", "0"}));
    EXPECT_EQ(Row(2).mid(0, 6), (QStringList{"", "", "单价", "m", "3.000", "12.50"}));
    // The running number counts items only: 1.2 is in the fourth row but still has number 2.
    EXPECT_EQ(Row(3).mid(0, 3), (QStringList{"2", "1.2", "路面"}));
    EXPECT_EQ(Row(4), QStringList(20, QString()));
    // The grid holds the same array object that the formatter keeps in xaReport.
    EXPECT_EQ(grid.array, f.xaReport);
}

TEST_F(Table03Grid, TheTotalRowShowsUnitLengthAndCostPerUnitAsAWholeNumber) {
    File(0);
    clsGY03 f;
    f.FormatHead(grid);
    f.FormatGrid(grid, 0);
    ASSERT_EQ(grid.array->RowCount(), 4);
    // In this row the unit price has no decimals, so 12345.5 becomes 12346; an item row would show
    // it with two.
    EXPECT_EQ(Row(3), (QStringList{"",   "",   "合计", "公路公里", "20.000", "12346", "246910", "101", "10", "20",
                                   "30", "60", "5",    "6",        "71",     "72",    "8",      "2",   "3",  "4"}));
}

TEST_F(Table03Grid, WithoutTotalRowTheLastRowStaysEmpty) {
    File(0, false);
    clsGY03 f;
    f.FormatHead(grid);
    f.FormatGrid(grid, 0);
    ASSERT_EQ(grid.array->RowCount(), 4);
    EXPECT_EQ(Row(2), QStringList(20, QString()));
    // The total row keeps its place even without data. IsEmpty asks for cells that were never
    // written, which is stricter than comparing their texts.
    for (int c = 0; c < 20; ++c) EXPECT_TRUE(grid.array->Value(3, c).IsEmpty()) << "column " << c;
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(Table03Grid, AFileWithoutRowsSaysSoAndKeepsTheColumns) {
    File(0);
    // Only the item table is emptied. The row in GYBB03_Sum stays, so a total alone must not count
    // as data.
    Exec(QStringLiteral("DELETE FROM GYBB03 WHERE FID = %1").arg(fid));
    StaleSheet();
    // The old columns go first, so that the 20 counted below are all new; the old 40 by 30 cells
    // stay for FormatGrid to clear.
    grid.RemoveColumns();
    clsGY03 f;
    f.FormatHead(grid);
    boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK, vb::kAppTitle);
    f.FormatGrid(grid, 0);
    EXPECT_EQ(grid.ColumnCount(), 20);
    // No cells of the earlier sheet under the new heads.
    EXPECT_EQ(grid.array->RowCount(), 0);
}

TEST_F(Table03Grid, TheRedrawKeepsTheHeadsReadAtOpening) {
    const auto file = File(0);
    clsGY03 f;
    f.FormatHead(grid);
    f.FormatGrid(grid, 0);
    file->Property_Set(QStringLiteral("税金综合税率"), 9);
    file->Property_Set(QStringLiteral("技术装备费率"), 2);
    // Makes sure the new rate was stored; otherwise unchanged captions would prove nothing.
    ASSERT_EQ(file->Property_Get(QStringLiteral("税金综合税率")), 9);
    f.FormatGrid(grid, 1);
    EXPECT_EQ(grid.columns[17].caption, QStringLiteral("技术装备费\r\n费率：1.5%"));
    EXPECT_EQ(grid.columns[19].caption, QStringLiteral("税金\r\n税率：3.41%"));
    EXPECT_EQ(grid.array->RowCount(), 6);
    // A new report click reads the rates anew.
    clsGY03 again;
    // Starts from no columns again, so that index 19 is a column of the new head.
    grid.RemoveColumns();
    again.FormatHead(grid);
    EXPECT_EQ(grid.columns[19].caption, QStringLiteral("税金\r\n税率：9%"));
}

TEST_F(Table03Grid, AFailedBuildClearsTheGridAndNamesTheErrorOnce) {
    File(0);
    clsGY03 f;
    f.FormatHead(grid);
    f.FormatGrid(grid, 0);
    // The table disappears after a good first draw, so the redraw meets a filled grid and must
    // remove both its columns and its cells.
    Exec(QStringLiteral("DROP TABLE GYBB03"));
    boxes.Expect(QStringLiteral("数据不完整（缺少数据表），操作未完成。"), vb::vbOK);
    f.FormatGrid(grid, 1);
    ASSERT_EQ(boxes.Shown().size(), 1U);
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误")));
    EXPECT_EQ(boxes.Last().title, vb::kAppTitle);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

TEST_F(Table03Grid, AFailedHeadIsNamedOnceAndTheRowsAreNotBuilt) {
    File(0);
    p.reset();  // no open project: the head has no file to read
    ASSERT_FALSE(basMain::gclsProject);
    StaleSheet();
    boxes.Expect(QStringLiteral("所需的文件或窗口未打开，操作未完成。"), vb::vbOK);
    clsGY03 f;
    f.FormatHead(grid);
    // This second call must stay silent: one box is expected for both calls together.
    f.FormatGrid(grid, 0);
    EXPECT_EQ(boxes.Shown().size(), 1U);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

}  // namespace
}  // namespace gridtest
