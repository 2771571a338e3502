// Grid commit, row deletion and the column-width guard over a fake grid and a
// small database.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "project/basPublic.h"
#include "shell/basMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"

using namespace basPublic;

namespace {

// A grid as the helpers see it: a pending edit, a current row, the selection
// and column widths by split.
class FakeGrid : public GridAccess {
public:
    // Stays true while onUpdate runs and also after it throws, so a failed write leaves the edit
    // pending.
    bool pending = false;
    std::function<void()> onUpdate;  // what the write does (may throw, may call Grid_Update again)
    // Counted before onUpdate runs, so an attempt that fails is counted too.
    int updates = 0;
    QByteArray current;
    std::vector<QByteArray> selected;
    std::vector<std::vector<double>> widths;  // [split][column]
    int refreshes = 0;

    bool DataChanged() const override { return pending; }
    void Update() override {
        ++updates;
        // An empty std::function throws when called, so tests that need no callback depend on this
        // check.
        if (onUpdate) onUpdate();
        pending = false;
    }
    QByteArray Bookmark() const override { return current; }
    int SelCount() const override { return static_cast<int>(selected.size()); }
    QByteArray SelItem(int index) const override { return selected.at(static_cast<size_t>(index)); }
    void SelAdd(const QByteArray& bookmark) override { selected.push_back(bookmark); }
    // Later bookmarks move down by one, so a caller that removes several by index has to go from
    // the end or keep taking the first.
    void SelRemove(int index) override { selected.erase(selected.begin() + index); }
    int SplitCount() const override { return static_cast<int>(widths.size()); }
    double ColumnWidth(int split, int column) const override {
        return widths.at(static_cast<size_t>(split)).at(static_cast<size_t>(column));
    }
    void Refresh() override { ++refreshes; }
};

// A table of n rows (Code 1..n) in a fresh database.
class GridDeleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion leaves SetUp here, before a database is created in a folder that does
        // not exist.
        ASSERT_TRUE(dir_.isValid());
        db_ = dao::Database::CreateDatabase(dir_.filePath("grid.db"));
        db_->Execute("CREATE TABLE Item (Code INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE)");
    }
    std::shared_ptr<dao::Recordset> Rows(int n) {
        // Both places marked %1 take the same number, so row 2 is (2, 'r2').
        for (int i = 1; i <= n; ++i) db_->Execute(QString("INSERT INTO Item (Code, Name) VALUES (%1, 'r%1')").arg(i));
        auto rs = db_->OpenRecordset("SELECT * FROM Item ORDER BY Code", dao::dbOpenDynaset);
        // In DAO a dynaset counts the rows visited so far, so going to the end and back makes the
        // count complete. An empty recordset has no last row to move to.
        if (n > 0) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        return rs;
    }
    // Moves the recordset: it stays on the found row, so after several calls it stands on the last
    // one asked for.
    QByteArray BookmarkOf(dao::Recordset& rs, int code) {
        rs.FindFirst(QString("Code = %1").arg(code));
        return rs.Bookmark();
    }
    std::vector<int> CodesLeft() {
        std::vector<int> codes;
        // A separate snapshot reads the table itself, whatever position or state the recordset
        // under test is in.
        auto rs = db_->OpenRecordset("SELECT Code FROM Item ORDER BY Code", dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) codes.push_back(rs->Fields("Code").Value().ToInt());
        return codes;
    }

    // Declared before db_ because members are destroyed in reverse order: the fixture lets go of
    // the database before the folder is removed.
    QTemporaryDir dir_;
    std::shared_ptr<dao::Database> db_;
};

TEST(basPublicGrid, UpdateWithoutAPendingEditShowsNothing) {
    testsupport::ScriptedMsgBox boxes;
    FakeGrid grid;
    // Nothing to write counts as success, so the result is true although Update is not called.
    EXPECT_TRUE(Grid_Update(grid));
    EXPECT_EQ(grid.updates, 0);
    EXPECT_FALSE(basMain::blnGridUpdating);
}

TEST(basPublicGrid, UpdateWritesThePendingEditAndRefusesNestedCalls) {
    testsupport::ScriptedMsgBox boxes;
    FakeGrid grid;
    FakeGrid other;
    // The second grid has an edit of its own, so its refusal comes from the update in progress and
    // not from a lack of work.
    other.pending = true;
    grid.pending = true;
    // Starts as true so that the later check passes only if the inner call really ran and returned
    // false.
    bool nested = true;
    grid.onUpdate = [&] {
        EXPECT_TRUE(basMain::blnGridUpdating);
        nested = Grid_Update(other);  // the grid's own events commit again
    };
    EXPECT_TRUE(Grid_Update(grid));
    EXPECT_EQ(grid.updates, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(other.updates, 0);
    EXPECT_FALSE(basMain::blnGridUpdating);
}

TEST(basPublicGrid, AFailedWriteIsShownAndGivesFalse) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("主键重复"), vb::vbOK);
    FakeGrid grid;
    grid.pending = true;
    grid.onUpdate = [] { throw platform::Error(3022, QStringLiteral("主键重复")); };
    EXPECT_FALSE(Grid_Update(grid));
    // The flag has to be cleared on the error path as well; left set, it would make later commits
    // look nested and be refused.
    EXPECT_FALSE(basMain::blnGridUpdating);
    EXPECT_EQ(boxes.Last().title, "TARVO");
}

TEST(basPublicGrid, ColumnWidthCheck) {
    FakeGrid grid;
    // The check is true when the column is narrower than 300 in at least one split. Column 1 has
    // 300 and 299, column 2 has 299 and 500, so both are caught.
    grid.widths = {{1000, 300, 299}, {1000, 299, 500}};
    EXPECT_FALSE(Grid_ColWidthCheck(grid, 0));
    EXPECT_TRUE(Grid_ColWidthCheck(grid, 1));  // 299 in the second split only
    EXPECT_TRUE(Grid_ColWidthCheck(grid, 2));
    grid.widths = {{300}};
    EXPECT_FALSE(Grid_ColWidthCheck(grid, 0));  // exactly 300 passes
}

TEST_F(GridDeleteTest, SelectedRowsGoWithoutAQuestion) {
    testsupport::ScriptedMsgBox boxes;
    auto rs = Rows(5);
    FakeGrid grid;
    // The bookmarks are taken before the deletion, while the rows can still be found by code.
    grid.selected = {BookmarkOf(*rs, 2), BookmarkOf(*rs, 4), BookmarkOf(*rs, 5)};
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 3);
    EXPECT_EQ(CodesLeft(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(grid.selected.empty());
    EXPECT_EQ(grid.refreshes, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(GridDeleteTest, TheCurrentRowAfterYes) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbYes);
    auto rs = Rows(3);
    FakeGrid grid;
    // With no rows selected, Grid_Delete falls back to the current row and asks first.
    grid.current = BookmarkOf(*rs, 3);
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 1);
    EXPECT_EQ(CodesLeft(), (std::vector<int>{1, 2}));
    // The last record went: the recordset stands on the new last record.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields("Code").Value().ToInt(), 2);
}

TEST_F(GridDeleteTest, NoLeavesTheRowAndTheSelection) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("您正删除当前行，是否继续？"), vb::vbNo);
    auto rs = Rows(3);
    FakeGrid grid;
    grid.current = BookmarkOf(*rs, 2);
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 0);
    EXPECT_EQ(CodesLeft(), (std::vector<int>{1, 2, 3}));
    // The current row must not stay behind in the selection after No, or the next deletion would
    // take it as selected and skip the question.
    EXPECT_TRUE(grid.selected.empty());
    EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
}

TEST_F(GridDeleteTest, TheOnlyRecordLeavesItEmpty) {
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);
    auto rs = Rows(1);
    FakeGrid grid;
    grid.current = BookmarkOf(*rs, 1);
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 1);
    EXPECT_TRUE(CodesLeft().empty());
    EXPECT_EQ(rs->RecordCount(), 0);
}

TEST_F(GridDeleteTest, NothingToDeleteGivesZero) {
    testsupport::ScriptedMsgBox boxes;
    auto rs = Rows(0);
    FakeGrid grid;
    // An empty recordset and a null one both give 0 rather than an error.
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 0);
    EXPECT_EQ(Grid_Delete(nullptr, grid), 0);
}

TEST_F(GridDeleteTest, ARefusedRowIsReportedAndNotCounted) {
    testsupport::ScriptedMsgBox boxes;
    db_->Execute("CREATE TABLE Child (Code INTEGER REFERENCES Item (Code))");  // no cascade: a parent is kept
    auto rs = Rows(3);
    // The parent rows have to exist before this reference to row 2 is added. It blocks the
    // deletion of row 2, while 1 and 3 still go, hence the result 2.
    db_->Execute("INSERT INTO Child (Code) VALUES (2)");
    boxes.Expect(vb::vbOK);
    FakeGrid grid;
    grid.selected = {BookmarkOf(*rs, 1), BookmarkOf(*rs, 2), BookmarkOf(*rs, 3)};
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 2);
    EXPECT_EQ(CodesLeft(), (std::vector<int>{2}));
}

TEST_F(GridDeleteTest, APendingEditIsWrittenFirst) {
    testsupport::ScriptedMsgBox boxes;
    auto rs = Rows(2);
    FakeGrid grid;
    grid.pending = true;
    grid.selected = {BookmarkOf(*rs, 1)};
    EXPECT_EQ(Grid_Delete(rs.get(), grid), 1);
    // The counter shows that the deletion also committed the edit, through the grid's own Update.
    EXPECT_EQ(grid.updates, 1);
}

using basPublicRsCount = GridDeleteTest;

TEST_F(basPublicRsCount, StandsOnTheFirstRowWithAnExactCount) {
    auto rs = Rows(4);
    // Two steps put the recordset on row 3, so finding Code 1 afterwards proves that rs_Count
    // moved it.
    rs->MoveNext();
    rs->MoveNext();
    rs_Count(rs.get());
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->Fields("Code").Value().ToInt(), 1);
}

TEST_F(basPublicRsCount, LeavesAnEmptyRecordsetAlone) {
    auto rs = Rows(0);
    EXPECT_NO_THROW(rs_Count(rs.get()));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_NO_THROW(rs_Count(nullptr));
}

}  // namespace
