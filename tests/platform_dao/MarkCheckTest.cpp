// The check that a command marks what it writes (dao::MarkCheck): the commit
// of the outermost transaction of a watched database names each table of a
// map written without its mark, and nothing else.

#include <gtest/gtest.h>

#include "platform/dao/ChangeMarks.h"
#include "platform/dao/MarkCheck.h"
#include "DaoTestSupport.h"

namespace {

using namespace dao;

const MarkMap kThingMarks{"clsThing",
                          {{1u, "Rows"}, {2u, "Sums"}, {4u, "Totals"}},
                          {{"Row*", 1u}, {"Total", 2u | 4u}, {"Item", 1u, true}}};
const MarkMap kOtherMarks{"clsOther", {{1u, "Rows"}}, {{"Other", 1u}}};

class MarkCheckTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        daotest::DaoTest::SetUp();
        db = Make("a.db", {"CREATE TABLE Rows1 (k INTEGER)", "CREATE TABLE Total (k INTEGER)",
                           "CREATE TABLE Item (k INTEGER)", "CREATE TABLE Loose (k INTEGER)",
                           "CREATE TABLE Other (k INTEGER)", "INSERT INTO Total (k) VALUES (1)",
                           "INSERT INTO Item (k) VALUES (1)"});
        MarkCheck_Start({{&kThingMarks, &kOtherMarks},
                         [this](const Database& d) { return watched && &d == db.get(); },
                         [this](const QString& line) { failures << line; }});
    }
    // The program's tests run the check with the file objects' maps again.
    void TearDown() override { testsupport::MarkCheck_Start(); }

    std::shared_ptr<Database> db;
    bool watched = true;
    QStringList failures;
    ChangeMarks thing{kThingMarks};
    ChangeMarks other{kOtherMarks};
};

struct MarkCase {
    const char* name;
    QStringList statements;
    unsigned thingMarks;
    unsigned otherMarks;
    QStringList want;
};

TEST_F(MarkCheckTest, ACommitNamesEachTableWrittenWithoutItsMark) {
    const MarkCase cases[] = {
        {"a row without its mark", {"INSERT INTO Rows1 (k) VALUES (1)"}, 0, 0,
         {"clsThing: rows1 written without the mark Rows (marked: none)"}},
        {"a row with its mark", {"INSERT INTO Rows1 (k) VALUES (1)"}, 1, 0, {}},
        {"a rule of two marks takes either", {"UPDATE Total SET k = 2"}, 4, 0, {}},
        {"another mark of the same object does not do",
         {"UPDATE Total SET k = 3"},
         1,
         0,
         {"clsThing: Total written without the mark Sums or Totals (marked: clsThing Rows)"}},
        {"a mark of another object does not do",
         {"UPDATE Total SET k = 4", "INSERT INTO Other (k) VALUES (1)"},
         0,
         1,
         {"clsThing: Total written without the mark Sums or Totals (marked: clsOther Rows)"}},
        {"a row changed where only rows added or deleted count", {"UPDATE Item SET k = 5"}, 0, 0, {}},
        {"a row added there",
         {"INSERT INTO Item (k) VALUES (6)"},
         0,
         0,
         {"clsThing: Item written without the mark Rows (marked: none)"}},
        {"a row deleted there", {"DELETE FROM Item WHERE k = 6"}, 0, 0,
         {"clsThing: Item written without the mark Rows (marked: none)"}},
        {"a table of no map", {"INSERT INTO Loose (k) VALUES (1)"}, 0, 0, {}},
    };
    for (const MarkCase& c : cases) {
        failures.clear();
        {
            Transaction t(*db);
            for (const QString& sql : c.statements) db->Execute(sql);
            if (c.thingMarks) thing.Mark(db.get(), c.thingMarks, [](unsigned) {});
            if (c.otherMarks) other.Mark(db.get(), c.otherMarks, [](unsigned) {});
            t.Commit();
        }
        EXPECT_EQ(failures, c.want) << c.name;
    }
}

// Only the outermost commit compares, over every level; a rollback, writes
// outside a transaction and a database the check does not watch say nothing.
TEST_F(MarkCheckTest, TheOutermostCommitOfAWatchedDatabaseAloneCompares) {
    {
        Transaction outer(*db);
        {
            Transaction inner(*db);
            db->Execute("INSERT INTO Rows1 (k) VALUES (1)");
            inner.Commit();
        }
        EXPECT_TRUE(failures.isEmpty()) << "an inner level's commit compares nothing";
        thing.Mark(db.get(), 1, [](unsigned) {});
        outer.Commit();
    }
    EXPECT_TRUE(failures.isEmpty()) << "the outer level's mark covers the inner level's rows";
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Rows1 (k) VALUES (2)");
    }
    db->Execute("INSERT INTO Rows1 (k) VALUES (3)");
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Loose (k) VALUES (1)");
        t.Commit();
    }
    EXPECT_TRUE(failures.isEmpty()) << "rows rolled back or written alone are not the next transaction's";
    watched = false;
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Rows1 (k) VALUES (4)");
        t.Commit();
    }
    EXPECT_TRUE(failures.isEmpty());
}

}  // namespace
