// The summary grids on screen: project summary 01-1, project resource summary
// 02-1 and the file's resource summary 02, as their formatters lay them out in
// the storage grid: columns (captions, widths, alignments, splits), the file or
// chapter columns and their heads, the cell texts and the twelve empty rows.

#include <gtest/gtest.h>

#include <functional>

#include "costfile/clsFile_XX.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/MsgBox.h"
#include "reportview/TableGridFixture.h"
#include "reportview/clsGY01_1.h"
#include "reportview/clsGY02.h"
#include "reportview/clsGY02_1.h"

namespace gridtest {
namespace {

using basPublic::StorageAlign;

// Runs three grid formatters against a small project and checks the columns and cell texts they
// produce. The fixtures write summary rows and their per-file or per-chapter amounts straight into
// the database, so no computation is involved. A test then opens a file, calls FormatGrid on a
// recording grid, and reads back the column list and the array the grid was given. The opened file
// decides which kind's summary, or which file's table, is shown. Empty tables, rebuilt grids and
// failing queries are covered too, with each message box scripted in advance.
struct ColumnCase {
    int index;
    int split;
    const char* caption;
    int width;
    StorageAlign align;
};

// Compares only the columns listed, so callers check the total count themselves. A missing column
// ends this helper but not the calling test.
void ExpectColumns(const testsupport::RecordingStorageGrid& grid, std::initializer_list<ColumnCase> cases) {
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.index));
        ASSERT_LT(c.index, grid.ColumnCount());
        const auto& column = grid.columns[static_cast<size_t>(c.index)];
        EXPECT_EQ(column.split, c.split);
        EXPECT_EQ(column.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(column.widthTwips, c.width);
        EXPECT_EQ(column.align, c.align);
        EXPECT_TRUE(column.visible);
    }
}

// A budget project with three route files summed in the order 乙线, 丙线, 甲线
// (file numbers ascending 甲, 乙, 丙) and a bridge file summed first among
// the bridges, with the summary rows of both kinds written directly.
class SummaryGrids : public GridFixture {
protected:
    // The files are created in one order and summed in another, so a grid that sorted its columns
    // by file number would be caught.
    void SetUp() override {
        GridFixture::SetUp();
        NewProject(0);
        a = p->CostFile(10, dj, 0, QStringLiteral("甲线"));
        b = p->CostFile(10, dj, 0, QStringLiteral("乙线"));
        c = p->CostFile(10, dj, 0, QStringLiteral("丙线"));
        bridge = p->CostFile(11, dj, 0, QStringLiteral("大桥"));
        // Gives the order 乙 1, 丙 2, 甲 3. The bridge also has 1, since the order is counted within
        // each file kind.
        for (const auto& [fid, flag] : {std::pair{a, 3}, std::pair{b, 1}, std::pair{c, 2}, std::pair{bridge, 1}})
            Exec(QStringLiteral("UPDATE Proj_File SET SumFlag = %1 WHERE FID = %2").arg(flag).arg(fid));
        // The summary rows carry only codes; the names and units shown beside them, such as r101
        // and u, have to come from this dictionary.
        p->Dictionary({{1, 0}, {101, 0}, {201, 0}});
    }

    // Fills table 01-1 for both file kinds. Both use item number 1, so a query that forgot the
    // kind would mix the bridge into the route rows.
    void Summary01() {
        const auto pid = p->pid();
        Exec(QStringLiteral(
                 "INSERT INTO GYBB01_1 (PID, FType, WBS, Class, lngSort, strMe, Name, Unit, SLValue1, JEValue, "
                 "BLValue, ZBValue1, Note) VALUES "
                 "(%1, 10, '1', 1, 1, '一', '第一部分 建筑安装工程费', '公路公里', 12.5, 1000.5, 55.555, 80.04, '备'), "
                 "(%1, 10, '1.1', 2, 2, NULL, '临时工程', 'km', 0, 0, 0, 0, NULL), "
                 "(%1, 10, '7', 1, 3, '七', '预留费用', NULL, NULL, 250.4, 12.5, 10, NULL), "
                 "(%1, 11, '1', 1, 1, '一', '桥', NULL, 1, 1, 1, 1, NULL)")
                 .arg(pid));
        // The amounts of item 1 add up to its total: 600.5 + 300 + 100 = 1000.5. Item 1.1 has an
        // explicit 0 for 乙 and no row for 甲, and item 7 has no row at all, which gives the cell
        // tests a zero, a gap and an empty line.
        Exec(QStringLiteral("INSERT INTO List_01_1 (PID, FType, FID, WBS, JEValue) VALUES (%1, 10, %2, '1', 600.5), "
                            "(%1, 10, %3, '1', 300), (%1, 10, %4, '1', 100), (%1, 10, %3, '1.1', 0), "
                            "(%1, 10, %4, '1.1', 20.5), (%1, 11, %5, '1', 1)")
                 .arg(pid)
                 .arg(a)
                 .arg(b)
                 .arg(c)
                 .arg(bridge));
    }

    // The same pattern for resources: code 1 is used by all three route files, 101 only by 乙 with
    // quantity 0, and 201 only by 丙.
    void Summary02_1() {
        const auto pid = p->pid();
        Exec(QStringLiteral("INSERT INTO GYBB02_1 (PID, FType, RCJCode, SLValue) VALUES (%1, 10, 1, 120.5), "
                            "(%1, 10, 101, 0), (%1, 10, 201, 33), (%1, 11, 1, 9)")
                 .arg(pid));
        // For code 1 the files give 60.5 + 40 + 20 = 120.5, the total written above.
        Exec(QStringLiteral("INSERT INTO RCJList_02_1 (PID, FType, FID, RCJCode, SLValue) VALUES "
                            "(%1, 10, %2, 1, 60.5), (%1, 10, %3, 1, 40), (%1, 10, %4, 1, 20), (%1, 10, %3, 101, 0), "
                            "(%1, 10, %4, 201, 33), (%1, 11, %5, 1, 9)")
                 .arg(pid)
                 .arg(a)
                 .arg(b)
                 .arg(c)
                 .arg(bridge));
    }

    // File numbers, set once in SetUp and used both in the SQL and to open a file.
    std::int32_t a = 0, b = 0, c = 0, bridge = 0;
};

// Eleven columns are five fixed ones in the first split, then three files and three tail columns
// in the second.
TEST_F(SummaryGrids, Table01_1HasFiveFixedColumnsOnePerSummedFileInSummaryOrderAndThreeTailColumns) {
    Summary01();
    p->Open(a);
    clsGY01_1 f;
    f.FormatGrid(grid);
    EXPECT_EQ(grid.headLines, 2);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.split0Columns, 5);
    ASSERT_EQ(grid.ColumnCount(), 11);
    ExpectColumns(grid, {{0, 0, "项次", 500, StorageAlign::Left},
                         {1, 0, "工程或费用名称", 2800, StorageAlign::Left},
                         {2, 0, "单位", 1000, StorageAlign::Left},
                         {3, 0, "总数量", 1000, StorageAlign::Left},
                         {4, 0, "合计金额", 1000, StorageAlign::Right},
                         {5, 1, "乙线", 1100, StorageAlign::Right},
                         {6, 1, "丙线", 1100, StorageAlign::Right},
                         {7, 1, "甲线", 1100, StorageAlign::Right},
                         {8, 1, "技术经济指标", 1000, StorageAlign::Right},
                         {9, 1, "各项费用比例%", 1000, StorageAlign::Right},
                         {10, 1, "备注", 1000, StorageAlign::Right}});
    EXPECT_EQ(grid.columnsOutsideBatch, 0);
    // The grid must show the formatter's own array, not a copy of it.
    EXPECT_EQ(grid.array, f.xaReport);
}

TEST_F(SummaryGrids, Table01_1CellsShowAmountsByFileAndLeaveZerosAndMissingItemsEmpty) {
    Summary01();
    p->Open(a);
    clsGY01_1 f;
    f.FormatGrid(grid);
    // Three items and twelve empty rows after them.
    ASSERT_EQ(grid.array->RowCount(), 3 + 12);
    ASSERT_EQ(grid.array->ColCount(), 11);
    // Files 乙, 丙, 甲; 甲 lacks item 1.1; item 7 has no crosstab row at all.
    // The route length shows whole, with the decimals the printed table uses.
    EXPECT_EQ(Row(0), (QStringList{"一", "第一部分 建筑安装工程费", "公路公里", "12.500", "1001", "300", "100", "601", "80",
                                   "55.56", "备"}));
    // A zero is treated by column: the total and the 0 of 乙 show "0", while quantity, unit figure
    // and share stay empty. 甲 has no amount here and is empty as well. The 20.5 of 丙 rounds away
    // from zero to 21.
    EXPECT_EQ(Row(1), (QStringList{"", "临时工程", "km", "", "0", "0", "21", "", "", "", ""}));
    // Item 7 keeps its own figures although no file has an amount for it: 250.4 shows as 250 and
    // 12.5 as 12.50, and the three file cells are empty.
    EXPECT_EQ(Row(2), (QStringList{"七", "预留费用", "", "", "250", "", "", "", "10", "12.50", ""}));
    for (int r = 3; r < 15; ++r) EXPECT_EQ(Row(r).join(QString()), QString()) << "row " << r;
}

TEST_F(SummaryGrids, Table01_1OfTheBridgeKindShowsTheBridgeSummary) {
    Summary01();
    p->Open(bridge);
    clsGY01_1 f;
    f.FormatGrid(grid);
    // Five fixed columns, one bridge and three tail columns; the route files do not appear.
    ASSERT_EQ(grid.ColumnCount(), 1 + 1 + 7);
    EXPECT_EQ(grid.columns[5].caption, QStringLiteral("大桥"));
    EXPECT_EQ(Row(0).mid(0, 6), (QStringList{"一", "桥", "", "1.000", "1", "1"}));
    EXPECT_EQ(grid.array->RowCount(), 1 + 12);
}

TEST_F(SummaryGrids, FileColumnsStayUncaptionedWhenNoRowHasACrosstabRow) {
    const auto pid = p->pid();
    Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS, Class, lngSort, Name, JEValue) VALUES "
                        "(%1, 10, '9', 1, 1, '其他', 5)")
             .arg(pid));
    // This amount belongs to item 1, which the summary lacks. The file column is therefore made,
    // but no summary row matches it to supply a heading.
    Exec(QStringLiteral("INSERT INTO List_01_1 (PID, FType, FID, WBS, JEValue) VALUES (%1, 10, %2, '1', 7)")
             .arg(pid)
             .arg(b));
    p->Open(a);
    clsGY01_1 f;
    f.FormatGrid(grid);
    ASSERT_EQ(grid.ColumnCount(), 9);
    EXPECT_EQ(grid.columns[5].caption, QString());
    EXPECT_EQ(Row(0).mid(0, 6), (QStringList{"", "其他", "", "", "5", ""}));
}

// With no per-file amounts the middle group drops out and the tail follows the five fixed columns
// directly, so the share of 100 lands in column 6.
TEST_F(SummaryGrids, ASummaryWithoutFileAmountsShowsTheFixedAndTailColumnsOnly) {
    Exec(QStringLiteral("INSERT INTO GYBB01_1 (PID, FType, WBS, Class, lngSort, Name, JEValue, BLValue) VALUES "
                        "(%1, 10, '9', 1, 1, '其他', 5, 100)")
             .arg(p->pid()));
    p->Open(a);
    clsGY01_1 f;
    f.FormatGrid(grid);
    EXPECT_EQ(Captions(), (QStringList{"项次", "工程或费用名称", "单位", "总数量", "合计金额", "技术经济指标",
                                       "各项费用比例%", "备注"}));
    ASSERT_EQ(grid.array->ColCount(), 8);
    EXPECT_EQ(Row(0), (QStringList{"", "其他", "", "", "5", "", "100.00", ""}));
}

// The head lines and splits are still set when there is no data, but no columns are made and the
// twelve empty rows are left out too.
TEST_F(SummaryGrids, AnEmptyTable01_1SaysSoAndShowsNoColumns) {
    p->Open(a);
    StaleSheet();
    boxes.Expect(QStringLiteral("报表无数据!"), vb::vbOK, vb::kAppTitle);
    clsGY01_1 f;
    grid.RemoveColumns();  // as the dispatch does
    f.FormatGrid(grid);
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    EXPECT_EQ(grid.headLines, 2);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

// Unlike table 01-1, these two stay silent when empty. No box is scripted, and the last check
// confirms that none was shown.
TEST_F(SummaryGrids, EmptyTables02_1And02ShowNoColumnsAndNoMessage) {
    p->Open(a);
    clsGY02_1 f1;
    f1.FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    clsGY02 f2;
    f2.FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SummaryGrids, Table02_1HasOneQuantityColumnPerSummedFileHeadedByItsName) {
    Summary02_1();
    // Opening 乙 instead of 甲 must not change the column order, which follows the summary.
    p->Open(b);
    clsGY02_1 f;
    f.FormatGrid(grid);
    // Five fixed columns and three files; this table has no tail columns.
    ASSERT_EQ(grid.ColumnCount(), 8);
    ExpectColumns(grid, {{0, 0, "序号", 400, StorageAlign::Left},
                         {1, 0, "代号", 500, StorageAlign::Left},
                         {2, 0, "规格名称", 2800, StorageAlign::Left},
                         {3, 0, "单位", 600, StorageAlign::Left},
                         {4, 0, "总数量", 1000, StorageAlign::Right},
                         {5, 1, "乙线", 1100, StorageAlign::Right},
                         {6, 1, "丙线", 1100, StorageAlign::Right},
                         {7, 1, "甲线", 1100, StorageAlign::Right}});
    ASSERT_EQ(grid.array->RowCount(), 3 + 12);
    EXPECT_EQ(Row(0), (QStringList{"1", "1", "r1", "u", "121", "40", "20", "61"}));
    // The total of 0 is left empty, but the recorded 0 of 乙 shows "0"; the other two files have no
    // row for this code.
    EXPECT_EQ(Row(1), (QStringList{"2", "101", "r101", "u", "", "0", "", ""}));
    EXPECT_EQ(Row(2), (QStringList{"3", "201", "r201", "u", "33", "", "33", ""}));
    // The running number is a whole number, the other cells texts.
    EXPECT_TRUE(grid.array->Value(2, 0).IsNumber());
    // Numbering starts at 1, so array row 2 holds 3.
    EXPECT_EQ(grid.array->Value(2, 0).ToInt(), 3);
    EXPECT_TRUE(grid.array->Value(2, 1).IsString());
    for (int r = 3; r < 15; ++r) EXPECT_EQ(Row(r).join(QString()), QString()) << "row " << r;
}

// Table 02 of file 甲: chapters 1.1, 1.10, 2.1 and a chapter 3.1 that the item
// list lacks, in the crosstab's text order.
class Table02Grid : public SummaryGrids {
protected:
    // Runs after the base SetUp, which creates file 甲 and the dictionary that these rows refer to.
    void SetUp() override {
        SummaryGrids::SetUp();
        // The chapter headings come from this list, as n1.1 for item 1.1. Chapter 3.1 is left out,
        // so its column must have an empty heading.
        p->Items(a, {"1", "1.1", "1.10", "2", "2.1"});
        // Covers fractions, zeros and a null loss rate in the total and tail columns.
        Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue, SLValue_FZ, SLValue_QT, SHRate, SLValue_SH) "
                            "VALUES (%1, 1, 10.4, 0, 2.5, 1.255, 0.4), (%1, 101, 0, 3, 0, 0, 0), "
                            "(%1, 201, 7, 0, 0, NULL, 0)")
                 .arg(a));
        // The chapters are inserted out of order, so the expected order can only come from
        // sorting: as text, 1.1 stands before 1.10, and 1.10 before 2.1.
        Exec(QStringLiteral("INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) VALUES (%1, '1.10', 1, 6.4), "
                            "(%1, '2.1', 1, 0), (%1, '3.1', 1, 1), (%1, '1.1', 1, 4), (%1, '1.1', 101, 0.5)")
                 .arg(a));
    }
};

TEST_F(Table02Grid, ChapterColumnsComeInTextOrderHeadedByTheItemNames) {
    p->Open(a);
    clsGY02 f;
    f.FormatGrid(grid);
    // Four descriptive columns and the total, then four chapters and four tail columns.
    ASSERT_EQ(grid.ColumnCount(), 4 + 1 + 8);
    ExpectColumns(grid, {{0, 0, "序号", 400, StorageAlign::Left},
                         {3, 0, "单位", 600, StorageAlign::Left},
                         {4, 0, "总数量", 1000, StorageAlign::Right},
                         {5, 1, "n1.1", 1100, StorageAlign::Right},
                         {6, 1, "n1.10", 1100, StorageAlign::Right},
                         {7, 1, "n2.1", 1100, StorageAlign::Right},
                         {8, 1, "", 1100, StorageAlign::Right},
                         {9, 1, "辅助生产", 1000, StorageAlign::Right},
                         {10, 1, "其他", 1000, StorageAlign::Right},
                         {11, 1, "场外运输损耗%", 1000, StorageAlign::Right},
                         {12, 1, "场外运输损耗数量", 1000, StorageAlign::Right}});
    EXPECT_EQ(grid.columnsOutsideBatch, 0);
}

TEST_F(Table02Grid, CellsShowChapterQuantitiesAndLeaveZeroLossesEmpty) {
    const auto file = p->Open(a);
    // Parks the item list on its last row, so that a formatter walking the shared list without
    // restoring its position is caught at the end.
    file->rsList->MoveLast();
    const int at = file->rsList->AbsolutePosition();
    clsGY02 f;
    f.FormatGrid(grid);
    ASSERT_EQ(grid.array->RowCount(), 3 + 12);
    // A chapter quantity 0 shows "0"; the zero-empty columns show 0.4 as "0".
    EXPECT_EQ(Row(0), (QStringList{"1", "1", "r1", "u", "10", "4", "6", "0", "1", "", "3", "1.26", "0"}));
    // Code 101 has a total of 0, which stays empty, yet its 0.5 in chapter 1.1 shows as 1 and its
    // 3 of auxiliary production is kept.
    EXPECT_EQ(Row(1), (QStringList{"2", "101", "r101", "u", "", "1", "", "", "", "3", "", "", ""}));
    // Code 201 has no chapter amounts, and its null loss rate shows as empty just like a zero.
    EXPECT_EQ(Row(2), (QStringList{"3", "201", "r201", "u", "7", "", "", "", "", "", "", "", ""}));
    for (int r = 3; r < 15; ++r) EXPECT_EQ(Row(r).join(QString()), QString()) << "row " << r;
    // The item list the item window shows stays where it stood.
    EXPECT_EQ(file->rsList->AbsolutePosition(), at);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The second build has one row and three chapter columns fewer, so anything left from the first
// would show up in the counts or in the last check.
TEST_F(Table02Grid, ASecondBuildRebuildsTheArrayInPlaceWithoutCellsOfTheFirst) {
    p->Open(a);
    clsGY02 f;
    f.FormatGrid(grid);
    const auto first = f.xaReport;
    Exec(QStringLiteral("DELETE FROM GYBB02 WHERE FID = %1 AND RCJCode = 201").arg(a));
    Exec(QStringLiteral("DELETE FROM RCJList_02 WHERE FID = %1 AND WBS <> '1.1'").arg(a));
    // The columns must be taken out by the caller between two builds of the same grid.
    grid.RemoveColumns();
    f.FormatGrid(grid);
    EXPECT_EQ(f.xaReport, first);
    EXPECT_EQ(grid.array, first);
    // The same array is handed to the grid again on the second build.
    EXPECT_EQ(grid.arraysSet, 2);
    ASSERT_EQ(grid.array->RowCount(), 2 + 12);
    // Five leading columns, chapter 1.1 and four tail columns, down from thirteen.
    ASSERT_EQ(grid.array->ColCount(), 2 + 8);
    EXPECT_EQ(Row(0), (QStringList{"1", "1", "r1", "u", "10", "4", "", "3", "1.26", "0"}));
    // Row 2 held code 201 in the first build and is now the first of the empty rows.
    EXPECT_EQ(Row(2).join(QString()), QString());
}

TEST_F(SummaryGrids, AFailedBuildClearsTheGridAndNamesTheErrorOnce) {
    Summary01();
    Summary02_1();
    p->Open(a);
    // The summary rows remain and only the per-file and per-chapter tables go, so the build fails
    // partway instead of ending as an empty table.
    Exec(QStringLiteral("DROP TABLE List_01_1"));
    Exec(QStringLiteral("DROP TABLE RCJList_02_1"));
    Exec(QStringLiteral("DROP TABLE RCJList_02"));
    // Each build is wrapped in a function, so it runs only after the loop has scripted its message
    // box.
    const struct {
        const char* name;
        std::function<void()> format;
    } cases[] = {
        {"01-1", [this] { clsGY01_1().FormatGrid(grid); }},
        {"02-1", [this] { clsGY02_1().FormatGrid(grid); }},
        {"02",
         [this] {
             // Neither summary helper writes to GYBB02. Without this row, table 02 would count as
             // empty and end silently before reaching the dropped table.
             Exec(QStringLiteral("INSERT INTO GYBB02 (FID, RCJCode, SLValue) VALUES (%1, 1, 1)").arg(a));
             clsGY02().FormatGrid(grid);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StaleSheet();
        // Cleared on each pass, so the count of one below refers to this formatter alone.
        boxes.ClearShown();
        boxes.Expect(vb::vbOK);
        c.format();
        ASSERT_EQ(boxes.Shown().size(), 1U);
        // The visible text is a plain message; the part beginning with 错误 belongs in the details.
        EXPECT_FALSE(boxes.Last().text.startsWith(QStringLiteral("错误"))) << boxes.Last().text.toStdString();
        EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误")));
        EXPECT_EQ(boxes.Last().title, vb::kAppTitle);
        EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
        EXPECT_EQ(grid.ColumnCount(), 0);
        // After a failure the grid still has an array, but one with no rows, so nothing of the
        // stale sheet remains.
        ASSERT_TRUE(grid.array);
        EXPECT_EQ(grid.array->RowCount(), 0);
    }
}

}  // namespace
}  // namespace gridtest
