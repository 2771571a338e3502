// The grid helpers on the grid control itself: a grid bound to a dynaset.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/dao/Dao.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

namespace {

// The grid reads rs_ through dat_, so a test can act on either the control or the recordset and
// see both ends of the binding. Column 0 is Code and column 1 is Qty.
class GridOnTheControl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        db_ = dao::Database::CreateDatabase(dir_.filePath("grid.db"));
        db_->Execute("CREATE TABLE Item (Code INTEGER PRIMARY KEY, Qty DOUBLE NOT NULL)");
        // Both %1 markers take the same number, so row i starts with Code = i and Qty = i; grid
        // row 0 holds code 1.
        for (int i = 1; i <= 4; ++i) db_->Execute(QString("INSERT INTO Item (Code, Qty) VALUES (%1, %1)").arg(i));
        rs_ = db_->OpenRecordset("SELECT * FROM Item ORDER BY Code", dao::dbOpenDynaset);
        dat_.SetRecordset(rs_);
        grid_.AddColumn().SetDataField("Code");
        grid_.AddColumn().SetDataField("Qty");
        grid_.SetDataSource(&dat_);
    }
    // Queries the table through a fresh snapshot instead of rs_, so the result shows what was
    // stored, whatever the grid or its recordset holds.
    QStringList Codes() {
        QStringList codes;
        auto rs = db_->OpenRecordset("SELECT Code FROM Item ORDER BY Code", dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) codes << rs->Fields("Code").Value().ToString();
        return codes;
    }

    // Members are destroyed in reverse order: the grid and data control go before the recordset
    // and database, and the directory holding grid.db goes last.
    QTemporaryDir dir_;
    std::shared_ptr<dao::Database> db_;
    dao::RecordsetPtr rs_;
    grid::DataControl dat_;
    grid::DataGrid grid_;
};

TEST_F(GridOnTheControl, DeleteTheSelectedRowsWithoutAQuestion) {
    grid_.ClickRecordSelector(0);
    // Passing true adds to the selection instead of replacing it. Grid rows 0 and 2 are codes 1
    // and 3, which leaves 2 and 4.
    grid_.ClickRecordSelector(2, true);
    testsupport::ScriptedMsgBox boxes;  // no box expected
    EXPECT_EQ(basPublic::Grid_Delete(rs_.get(), grid_), 2);
    EXPECT_EQ(Codes(), (QStringList{"2", "4"}));
    EXPECT_EQ(grid_.GetSelBookmarks().Count(), 0);
    EXPECT_EQ(grid_.RowCount(), 2);
}

TEST_F(GridOnTheControl, DeleteTheCurrentRowAfterTheQuestion) {
    ASSERT_TRUE(grid_.MoveTo(1, 0));
    testsupport::ScriptedMsgBox boxes;
    // With no row selected, Grid_Delete falls back to the current row and asks first. Answering No
    // must return 0 and leave all four rows.
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbNo);
    EXPECT_EQ(basPublic::Grid_Delete(rs_.get(), grid_), 0);
    EXPECT_EQ(Codes().size(), 4);
    EXPECT_EQ(grid_.GetSelBookmarks().Count(), 0);
    // The refused attempt left row 1 current, so the same call now removes code 2.
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
    EXPECT_EQ(basPublic::Grid_Delete(rs_.get(), grid_), 1);
    EXPECT_EQ(Codes(), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(grid_.RowCount(), 3);
}

TEST_F(GridOnTheControl, UpdateWritesThePendingEdit) {
    ASSERT_TRUE(grid_.TypeInto(0, 1, "12.5"));
    testsupport::ScriptedMsgBox boxes;
    EXPECT_TRUE(basPublic::Grid_Update(grid_));
    EXPECT_FALSE(grid_.DataChanged());
    // Reading through a second recordset proves that the edit reached the table and not just the
    // grid's buffer.
    auto rs = db_->OpenRecordset("SELECT Qty FROM Item WHERE Code = 1", dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("Qty").Value().ToDouble(), 12.5);
    EXPECT_TRUE(basPublic::Grid_Update(grid_));  // nothing pending
}

TEST_F(GridOnTheControl, ARefusedWriteIsShownAndGivesFalse) {
    ASSERT_TRUE(grid_.TypeInto(0, 1, "abc"));  // not a number
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请输入数字！"), vb::vbOK);
    EXPECT_FALSE(basPublic::Grid_Update(grid_));
    EXPECT_TRUE(boxes.Last().details.startsWith(QStringLiteral("错误3421")));
    // The rejected text stays pending, so the user can correct it.
    EXPECT_TRUE(grid_.DataChanged());
}

TEST_F(GridOnTheControl, AnUpdateTheWindowCancelsGivesFalseAndShowsNothing) {
    // Setting cancel vetoes the write before it reaches the recordset; the false result is then
    // the sole sign of it.
    grid_.on.BeforeUpdate = [](bool& cancel) { cancel = true; };
    ASSERT_TRUE(grid_.TypeInto(0, 1, "7"));
    testsupport::ScriptedMsgBox boxes;
    EXPECT_FALSE(basPublic::Grid_Update(grid_));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(GridOnTheControl, ColumnResizeCancelsBelow300Twips) {
    grid_.AddSplit();
    // The check's result goes straight into cancel, so true means the width is refused.
    grid_.on.ColResize = [&](int col, bool& cancel) { cancel = basPublic::Grid_ColWidthCheck(grid_, col); };
    grid_.Columns(1)->SetWidth(1000);
    // 299 and 300 straddle the limit: the first leaves the width at 1000, the second is accepted,
    // so the bound itself is allowed.
    EXPECT_FALSE(grid_.ResizeColumn(1, 1, 299));
    EXPECT_EQ(grid_.Splits(1).Column(1).width, 1000);
    EXPECT_TRUE(grid_.ResizeColumn(1, 1, 300));
    EXPECT_EQ(grid_.Splits(1).Column(1).width, 300);
}

}  // namespace
