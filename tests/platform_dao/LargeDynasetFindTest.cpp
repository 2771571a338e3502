// Finds over dynasets and snapshots larger than the rows kept in memory (more
// than 64 pages of 256 rows): "field = 'text'" is answered from an index of the
// field, which must give the rows a walk would give, in every direction, and
// follow every change of the rows.
#include <sqlite3.h>

#include "DaoTestSupport.h"
#include "platform/dao/Connection.h"

using daotest::DaoTest;
using namespace dao;

namespace {

constexpr int kRows = 20000;

// Rows FID 0 .. 19,999 with WBS "W<FID>" and Name "项<FID>"; WBS "Dup-1" on
// rows 5, 12,000 and 19,999 (mixed case), "桥A" on row 300, "Éa" on row 17,000.
const QStringList kLargeListSchema = {
    "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE, "
    "Class SMALLINT DEFAULT 0, PRIMARY KEY (FID, WBS))",
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO List SELECT i, 'W' || i, '项' || i, i % 3 FROM n")
        .arg(kRows - 1),
    "UPDATE List SET WBS = 'Dup-1' WHERE FID IN (5, 19999)",
    "UPDATE List SET WBS = 'DUP-1' WHERE FID = 12000",
    "UPDATE List SET WBS = '桥A' WHERE FID = 300",
    "UPDATE List SET WBS = 'Éa' WHERE FID = 17000",
};

class LargeDynasetFindTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("large.mdb", kLargeListSchema);
        rs = db->OpenRecordset("SELECT * FROM List ORDER BY FID");
    }
    // The FID of the current row, -1 after a failed find.
    int At() const { return rs->NoMatch() ? -1 : rs->Fields("FID").Value().ToInt(); }
    std::shared_ptr<Database> db;
    RecordsetPtr rs;
};

TEST_F(LargeDynasetFindTest, FindsInEveryDirectionGiveTheRowsAWalkGives) {
    enum Op { First, Next, Last, Previous };
    struct Step {
        Op op;
        const char* criteria;
        int fid;  // -1 = no match
    } steps[] = {
        {First, "WBS = 'dup-1'", 5},
        {Next, "WBS = 'dup-1'", 12000},
        {Next, "WBS = 'Dup-1'", 19999},
        {Next, "WBS = 'DUP-1'", -1},
        {Last, "WBS = 'dup-1'", 19999},
        {Previous, "WBS = 'dup-1'", 12000},
        {Previous, "WBS = 'dup-1'", 5},
        {Previous, "WBS = 'dup-1'", -1},
        {First, "WBS = 'W15000'", 15000},
        {First, "'w7' = WBS", 7},
        {First, "WBS = '桥a'", 300},
        {First, "WBS = 'éA'", 17000},
        {Last, "Name = '项19998'", 19998},
        {First, "WBS = 'W5'", -1},
        {First, "WBS = 'Dup'", -1},
        {First, "Name = '项3' AND Class = 0", 3},
        {First, "WBS = 'W9000' OR WBS = 'W8000'", 8000},
    };
    for (const Step& s : steps) {
        const QString c = QString::fromUtf8(s.criteria);
        switch (s.op) {
            case First: rs->FindFirst(c); break;
            case Next: rs->FindNext(c); break;
            case Last: rs->FindLast(c); break;
            case Previous: rs->FindPrevious(c); break;
        }
        EXPECT_EQ(At(), s.fid) << s.op << " " << s.criteria;
    }
    // A failed find keeps the row it started from.
    rs->FindFirst("WBS = 'W12'");
    rs->FindNext("WBS = 'W12'");
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("FID").Value().ToInt(), 12);
}

TEST_F(LargeDynasetFindTest, FindsFollowEditsAdditionsAndDeletionsThroughTheRecordsetAndItsClones) {
    rs->FindFirst("WBS = 'W10000'");
    ASSERT_EQ(At(), 10000);
    rs->Edit();
    rs->Fields("WBS") = QStringLiteral("Moved");
    rs->Update();
    rs->FindFirst("WBS = 'W10000'");
    EXPECT_EQ(At(), -1);
    rs->FindFirst("WBS = 'moved'");
    EXPECT_EQ(At(), 10000);

    auto clone = rs->Clone();
    clone->FindFirst("WBS = 'Dup-1'");
    ASSERT_EQ(clone->Fields("FID").Value().ToInt(), 5);
    clone->Delete();
    rs->FindFirst("WBS = 'Dup-1'");
    EXPECT_EQ(At(), 12000);

    rs->AddNew();
    rs->Fields("FID") = 30000;
    rs->Fields("WBS") = QStringLiteral("dup-1");
    rs->Update();
    rs->FindLast("WBS = 'DUP-1'");
    EXPECT_EQ(At(), 30000);
    rs->FindPrevious("WBS = 'DUP-1'");
    EXPECT_EQ(At(), 19999);
}

TEST_F(LargeDynasetFindTest, FindsFollowStatementsOnTheTableFewOrManyRowsAndRollbacks) {
    rs->FindFirst("Name = '项42'");
    ASSERT_EQ(At(), 42);
    // A few rows: the index follows the change log.
    db->Execute("UPDATE List SET Name = 'Few' WHERE FID IN (42, 43)");
    rs->FindFirst("Name = '项42'");
    EXPECT_EQ(At(), -1);
    rs->FindLast("Name = 'few'");
    EXPECT_EQ(At(), 43);
    // More rows than the change log lists one by one: the index is made again.
    db->Execute("UPDATE List SET Name = 'Many-' || FID WHERE FID BETWEEN 1000 AND 2999");
    rs->FindFirst("Name = '项1500'");
    EXPECT_EQ(At(), -1);
    rs->FindFirst("Name = 'many-1500'");
    EXPECT_EQ(At(), 1500);
    db->Execute("DELETE FROM List WHERE FID = 1500");
    rs->FindFirst("Name = 'many-1500'");
    EXPECT_EQ(At(), -1);
    // A rolled-back change leaves the rows as they were.
    db->BeginTrans();
    db->Execute("UPDATE List SET Name = 'Gone' WHERE FID = 7");
    rs->FindFirst("Name = 'gone'");
    EXPECT_EQ(At(), 7);
    db->Rollback();
    rs->FindFirst("Name = 'gone'");
    EXPECT_EQ(At(), -1);
    rs->FindFirst("Name = '项7'");
    EXPECT_EQ(At(), 7);
    // A key changed by a statement makes the row another one: the dynaset's
    // row reads as deleted, and no find lands on it.
    db->Execute("UPDATE List SET WBS = 'Rekeyed' WHERE FID = 9");
    rs->FindFirst("WBS = 'rekeyed'");
    EXPECT_EQ(At(), -1);
}

// Counts the statements the engine starts on a connection while it lives.
class StatementCounter {
public:
    explicit StatementCounter(Database& db) : db_(db.connection()->db()) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCounter::Count, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    int statements = 0;

private:
    static int Count(unsigned, void* self, void*, void*) {
        ++static_cast<StatementCounter*>(self)->statements;
        return 0;
    }
    sqlite3* db_;
};

TEST_F(LargeDynasetFindTest, ALoopOfFindsOverEveryPageOfTheSetFetchesNoRowAgain) {
    // 20,000 rows of 4 columns are 79 pages of 256 rows, more than the 64
    // pages kept of a wide set: a narrow set keeps them all, so that a loop of
    // finds all over the set, each reading the row it lands on, reads nothing
    // from the file once the first find has made the index.
    rs->FindFirst("WBS = 'W0'");
    ASSERT_EQ(At(), 0);
    StatementCounter counter(*db);
    for (int k = 0; k < 2000; ++k) {
        const int fid = static_cast<int>((static_cast<std::int64_t>(k) * 7919 + 13) % kRows);
        if (fid == 5 || fid == 300 || fid == 12000 || fid == 17000 || fid == 19999) continue;
        rs->FindFirst("WBS = " + Quote(QStringLiteral("W%1").arg(fid)));
        ASSERT_EQ(At(), fid);
        ASSERT_EQ(rs->Fields("Name").Value().ToString(), QStringLiteral("项%1").arg(fid));
    }
    EXPECT_EQ(counter.statements, 0);
}

TEST_F(LargeDynasetFindTest, AWideSetKeepsSixtyFourPagesAndReadsEveryRowRightAfterMakingRoom) {
    // 160 columns: the pages kept hold 2,097,152 cells at most, 51 pages of
    // this width, so the set keeps its least 64 pages and fetches the others
    // again when they are read.
    QString columns;
    for (int c = 1; c < 160; ++c) columns += QStringLiteral(", C%1 INTEGER").arg(c);
    db->Execute("CREATE TABLE Wide (FID INTEGER NOT NULL PRIMARY KEY, WBS TEXT" + columns + ")");
    db->Execute(QStringLiteral("INSERT INTO Wide (FID, WBS, C159) SELECT FID, WBS, FID * 2 FROM List"));
    auto wide = db->OpenRecordset("SELECT * FROM Wide ORDER BY FID");
    StatementCounter counter(*db);
    for (int k = 0; k < 2000; ++k) {
        const int fid = static_cast<int>((static_cast<std::int64_t>(k) * 7919 + 13) % kRows);
        if (fid == 5 || fid == 300 || fid == 12000 || fid == 17000 || fid == 19999) continue;
        wide->FindFirst("WBS = " + Quote(QStringLiteral("W%1").arg(fid)));
        ASSERT_FALSE(wide->NoMatch()) << fid;
        ASSERT_EQ(wide->Fields("FID").Value().ToInt(), fid);
        ASSERT_EQ(wide->Fields("C159").Value().ToInt(), fid * 2);
    }
    EXPECT_GT(counter.statements, 100);
    wide->MoveLast();
    EXPECT_EQ(wide->Fields("C159").Value().ToInt(), 2 * (kRows - 1));
    wide->MoveFirst();
    EXPECT_EQ(wide->Fields("C159").Value().ToInt(), 0);
}

TEST_F(LargeDynasetFindTest, ASnapshotFindsTheValuesItOpenedWith) {
    auto snap = db->OpenRecordset("SELECT FID, WBS FROM List ORDER BY FID DESC", dbOpenSnapshot);
    snap->FindFirst("WBS = 'dup-1'");
    EXPECT_EQ(snap->Fields("FID").Value().ToInt(), 19999);
    db->Execute("UPDATE List SET WBS = 'Later' WHERE FID = 12000");
    snap->FindNext("WBS = 'dup-1'");
    EXPECT_EQ(snap->Fields("FID").Value().ToInt(), 12000);
    snap->FindFirst("WBS = 'later'");
    EXPECT_TRUE(snap->NoMatch());
}

}  // namespace
