// Tables 10 and 12 of the cost file's unit-price file on the storage grid:
// columns, captions and cells from the crosstabs, the twelve empty rows, and
// the grids that show nothing.

#include "costfile/clsFile_XX.h"
#include "reportview/GridFixture.h"
#include "reportview/clsGY10.h"
#include "reportview/clsGY12.h"

namespace reportviewgridtest {
namespace {

using basPublic::StorageAlign;
using testsupport::U;

// Checks tables 10 and 12, which turn the rows of one unit-price file into a grid with a line per
// material and columns per resource. SetUp creates the cost file with its prices and catalogue;
// the helpers write consumption and source rows, Open opens the file, and one FormatGrid call
// builds columns and cells together. Table 10 shows quantity and amount for each resource and a
// site expense derived from labour, table 12 quantities only. The last cases fill the grid with
// stale content first, because a formatter with nothing to show has to clear it.
class UnitPriceGrid : public GridTest {
protected:
    // A cost file priced by a unit-price file whose site-expense rate of
    // auxiliary production is 5; labour 1 at 60, explosive 10 at 8.5, the
    // loader 405 at 800; materials 271 碎石 and 281 砂.
    void SetUp() override {
        GridTest::SetUp();
        auto& p = Project(0);
        dj = p.UnitPriceFile();
        fid = p.CostFile(10, dj, 0);
        // This percentage is applied to the labour amount in table 10: 90 of labour gives 4.5 of
        // site expense.
        p.Set(dj, U("辅助生产现场费率"), 5);
        // These prices differ from the catalogue values 50, 7 and 700 written below, so the
        // amounts and captions reveal which of the two was used.
        p.Prices(dj, {{1, 60}, {10, 8.5}, {405, 800}});
        Exec(U("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES "
               "(1, '人工', '工日', 50, 0, 0), (10, '炸药', 'kg', 7, 0, 0), (405, '装载机', '台班', 700, 0, 0), "
               "(271, '碎石', 'm3', 30, 0, 0), (281, '砂', 'm3', 40, 0, 0)"));
    }
    void Quarry(int code, const QString& where, int rcj, double sl) {
        // 17 significant digits carry a double through the SQL text without loss. The arg() calls
        // are chained, so a place name must not contain a marker such as %4, which a later call
        // would replace.
        Exec(QStringLiteral("INSERT INTO CLYJ_GYBB02 (FID, Code, [Where], RCJCode, SLValue) VALUES (%1, %2, '%3', %4, "
                            "%5)")
                 .arg(dj)
                 .arg(code)
                 .arg(where)
                 .arg(rcj)
                 .arg(sl, 0, 'g', 17));
    }
    void Source(int code, const QString& where, double price, const QString& note) {
        // The material's own row is written before its source row; OR IGNORE lets a second source
        // of the same material pass when that row already exists.
        Exec(QStringLiteral("INSERT OR IGNORE INTO CLComput (FID, Code) VALUES (%1, %2)").arg(dj).arg(code));
        Exec(QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], DJValue, fmlNote) VALUES (%1, %2, '%3', %4, "
                            "'%5')")
                 .arg(dj)
                 .arg(code)
                 .arg(where)
                 .arg(price, 0, 'g', 17)
                 .arg(note));
    }
    void Auxiliary(int code, int rcj, double sl) {
        // Unlike a quarry row, this one has no place: table 12 is keyed by material and resource
        // alone.
        Exec(QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, %2, %3, %4)")
                 .arg(dj)
                 .arg(code)
                 .arg(rcj)
                 .arg(sl, 0, 'g', 17));
    }
    // 碎石 from 甲料场 with its source row; 砂 from 乙料场 without one, labour only.
    void Quarries() {
        Quarry(271, U("甲料场"), 1, 1.5);
        Quarry(271, U("甲料场"), 10, 0.35);
        Quarry(271, U("甲料场"), 405, 0.02);
        Quarry(281, U("乙料场"), 1, 2);
        // The source row supplies the quota number 8-1-1 and the quarry price 12 of the first
        // line. The second material has none, so both cells stay empty there.
        Source(271, U("甲料场"), 12, "8-1-1");
    }
    // Called once the case has written its rows; the helpers only fill tables and do not open
    // anything.
    void Open() { project->Open(fid); }

    std::int32_t dj = 0, fid = 0;
};

TEST_F(UnitPriceGrid, Table10HasTwelveColumnsWithTheSiteExpenseAfterLabour) {
    Quarries();
    Open();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    EXPECT_EQ(grid.headLines, 2);
    EXPECT_EQ(grid.splits, 2);
    EXPECT_EQ(grid.split0Columns, 5);
    ASSERT_EQ(grid.ColumnCount(), 12);
    // Five fixed columns, two for each of the three resources and one for the site expense make
    // twelve. The price itself heads the amount column, as in 60 for labour.
    EXPECT_EQ(Captions(), (QStringList{U("序号"), U("定额号"), U("规格名称"), U("单位"), U("料场单价"),
                                       U("人工\r\n定额"), U("60\r\n金额"), U("现场经费\r\n占人工费5％"),
                                       U("炸药\r\n定额"), U("8.5\r\n金额"), U("装载机\r\n定额"), U("800\r\n金额")}));
    const int widths[] = {400, 1500, 1800, 600, 600, 1100, 1100, 1300, 1100, 1100, 1100, 1100};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(grid.columns[k].widthTwips, widths[k]);
        EXPECT_EQ(grid.columns[k].split, k < 5 ? 0 : 1);
        EXPECT_EQ(grid.columns[k].align, k < 4 ? StorageAlign::Left : StorageAlign::Right);
        EXPECT_TRUE(grid.columns[k].visible);
    }
    ASSERT_EQ(grid.array->RowCount(), 14) << "two rows and twelve empty ones";
    ASSERT_EQ(grid.array->ColCount(), 12);
    const auto cells = Cells();
    // Each amount is quantity times price: 1.5 x 60 = 90, 0.35 x 8.5 = 2.975 and 0.02 x 800 = 16.
    // The site expense is 5 percent of 90, which is 4.5.
    EXPECT_EQ(cells[0], (QStringList{"1", "8-1-1", U("碎石"), "m3", "12.00", "1.500", "90.000", "4.500", "0.350",
                                     "2.975", "0.020", "16.000"}));
    // Resources this material does not use leave their cells empty instead of showing zero.
    EXPECT_EQ(cells[1], (QStringList{"2", "", U("砂"), "m3", "", "2.000", "120.000", "6.000", "", "", "", ""}));
    // Comparing texts cannot tell the number 1 from the text "1", so the type is checked
    // separately.
    EXPECT_TRUE(grid.array->Value(0, 0).IsNumber()) << "the running number is a number";
    QStringList emptyRow;
    for (int c = 0; c < 12; ++c) emptyRow << QString();
    for (int r = 2; r < 14; ++r) EXPECT_EQ(cells[r], emptyRow) << r;
    // The finished array is handed to the grid in a single step.
    EXPECT_EQ(grid.arraysSet, 1);
}

TEST_F(UnitPriceGrid, Table10WithoutLabourHasNoSiteExpenseAndAnEmptyLastColumn) {
    Quarry(271, U("甲料场"), 10, 0.35);
    Quarry(271, U("甲料场"), 405, 0.02);
    Source(271, U("甲料场"), 12, "8-1-1");
    Open();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    // Five fixed columns and two for each of the two resources; without labour the site expense
    // column is not added.
    ASSERT_EQ(grid.ColumnCount(), 9);
    EXPECT_EQ(Captions().mid(5), (QStringList{U("炸药\r\n定额"), U("8.5\r\n金额"), U("装载机\r\n定额"), U("800\r\n金额")}));
    // The array stays one column wider than the grid, and its last cell is never filled. Code that
    // walks the cells must not take the array's width for the number of columns.
    ASSERT_EQ(grid.array->ColCount(), 10);
    EXPECT_EQ(Cells()[0], (QStringList{"1", "8-1-1", U("碎石"), "m3", "12.00", "0.350", "2.975", "0.020", "16.000", ""}));
}

TEST_F(UnitPriceGrid, Table10ResourceWithoutPriceOrNameKeepsItsQuantities) {
    Quarries();
    // Resource 20 sorts between 10 and 405, so its two columns appear in the middle and move the
    // loader's columns to the right.
    Quarry(271, U("甲料场"), 20, 4);  // no catalogue row, no price
    // Only the file's price is removed; the catalogue still has 7 for this resource. The amount
    // must stay empty and not fall back to 0.35 x 7 = 2.45.
    Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 10").arg(dj));
    // Removes a catalogue entry the database may already hold, so that the caption really has no
    // name to show.
    Exec(QStringLiteral("DELETE FROM List_DEDJ WHERE Code = 20"));
    Open();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    ASSERT_EQ(grid.ColumnCount(), 14);
    EXPECT_EQ(Captions().mid(8), (QStringList{U("炸药\r\n定额"), "", "", "", U("装载机\r\n定额"), U("800\r\n金额")}));
    const QStringList row = Cells()[0];
    EXPECT_EQ(row.mid(8), (QStringList{"0.350", "", "4.000", "", "0.020", "16.000"}));
    EXPECT_TRUE(grid.array->Value(0, 9).IsEmpty()) << "not written without a price";
}

TEST_F(UnitPriceGrid, Table10WithoutALabourPriceWritesNoLabourAmounts) {
    Quarries();
    // The site expense depends on the labour amount, so both cells stay empty although the rate
    // and the column head are still there. The catalogue value 50 is not used instead.
    Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = %1 AND Code = 1").arg(dj));
    Open();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    EXPECT_EQ(Captions().mid(5, 3), (QStringList{U("人工\r\n定额"), "", U("现场经费\r\n占人工费5％")}));
    EXPECT_EQ(Cells()[0].mid(5, 3), (QStringList{"1.500", "", ""}));
}

TEST_F(UnitPriceGrid, Table12HasSevenColumnsForThreeResources) {
    Auxiliary(271, 1, 1.5);
    Auxiliary(271, 10, 0.5);
    Auxiliary(271, 405, 0.01);
    Auxiliary(299, 1, 3);  // a material without a catalogue row
    Open();
    testsupport::ScriptedMsgBox boxes;
    clsGY12().FormatGrid(grid);
    EXPECT_EQ(grid.headLines, 2);
    EXPECT_EQ(grid.split0Columns, 5) << "the four fixed columns and the first resource";
    ASSERT_EQ(grid.ColumnCount(), 7);
    // The second caption line is the resource's unit, not a price, since this table has no
    // amounts.
    EXPECT_EQ(Captions(), (QStringList{U("序号"), U("代号"), U("规格名称"), U("单位"), U("人工\r\n工日"),
                                       U("炸药\r\nkg"), U("装载机\r\n台班")}));
    const int widths[] = {400, 500, 1500, 600, 1100, 1100, 1100};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(grid.columns[k].widthTwips, widths[k]);
        EXPECT_EQ(grid.columns[k].split, k < 4 ? 0 : 1);
        EXPECT_EQ(grid.columns[k].align, k < 4 ? StorageAlign::Left : StorageAlign::Right);
    }
    ASSERT_EQ(grid.array->RowCount(), 14);
    ASSERT_EQ(grid.array->ColCount(), 7);
    EXPECT_EQ(Cells()[0], (QStringList{"1", "271", U("碎石"), "m3", "1.500", "0.500", "0.010"}));
    // A missing catalogue row costs only the name and unit; the line keeps its code, its running
    // number and its quantity.
    EXPECT_EQ(Cells()[1], (QStringList{"2", "299", "", "", "3.000", "", ""}));
}

TEST_F(UnitPriceGrid, AnEmptyCrosstabShowsNothingWithoutAMessage) {
    Open();
    Stale();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
    // The first formatter has already cleared the grid, so it is filled again; otherwise the
    // second check would pass without any work.
    Stale();
    clsGY12().FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

TEST_F(UnitPriceGrid, AUnitPriceFileOutsideTheProjectShowsNothing) {
    Quarries();
    Auxiliary(271, 1, 1.5);
    // Points the cost file at an id that is no file of this project. Rows for both tables exist
    // under dj, so an empty grid here cannot come from an empty crosstab.
    project->Set(fid, U("预算单价文件"), dj + 1000);
    Open();
    Stale();
    testsupport::ScriptedMsgBox boxes;
    clsGY10().FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
    Stale();
    clsGY12().FormatGrid(grid);
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(grid.array->RowCount(), 0);
}

TEST_F(UnitPriceGrid, ADatabaseErrorClearsTheGridAndShowsTheError) {
    Quarries();
    Auxiliary(271, 1, 1.5);
    Open();
    // One table is dropped for each formatter, after opening, so the error arises while the grid
    // is being built. Table 10 still has its consumption rows and fails on the source rows alone.
    Exec(QStringLiteral("DROP TABLE CLYJ_List"));
    Exec(QStringLiteral("DROP TABLE CL_GYBB02"));
    for (int table : {10, 12}) {
        SCOPED_TRACE(table);
        Stale();
        // A new script for each pass makes the count of one box hold for each table separately.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        if (table == 10)
            clsGY10().FormatGrid(grid);
        else
            clsGY12().FormatGrid(grid);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Last().details.startsWith(U("错误")));
        EXPECT_EQ(grid.ColumnCount(), 0);
        EXPECT_EQ(grid.array->RowCount(), 0);
    }
}

}  // namespace
}  // namespace reportviewgridtest
