// The check that a command marks what it writes (dao::MarkCheck): the end of
// a unit (the commit of the outermost transaction, or a write with no
// transaction open and the marks after it) on a watched database names each
// table of a map written without its mark, for each file written, and
// nothing else; a place that counts rows as shown is a row of its list.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "platform/dao/ChangeMarks.h"
#include "platform/dao/MarkCheck.h"
#include "DaoTestSupport.h"

namespace {

using namespace dao;

const MarkMap kThingMarks{"clsThing",
                          {{1u, "Rows"}, {2u, "Sums"}, {4u, "Totals"}},
                          {{"Row*", 1u}, {"Total", 2u | 4u}, {"Item", 1u, true}, {"Filed", 1u}, {"Named", 1u, false, true}}};
const MarkMap kOtherMarks{"clsOther", {{1u, "Rows"}}, {{"Other", 1u}}};

class MarkCheckTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        daotest::DaoTest::SetUp();
        db = Make("a.db", {"CREATE TABLE Rows1 (k INTEGER)", "CREATE TABLE Total (k INTEGER)",
                           "CREATE TABLE Item (k INTEGER)", "CREATE TABLE Loose (k INTEGER)",
                           "CREATE TABLE Other (k INTEGER)", "INSERT INTO Total (k) VALUES (1)",
                           "INSERT INTO Item (k) VALUES (1)", "CREATE TABLE Filed (k INTEGER, FID INTEGER)",
                           "INSERT INTO Filed (k, FID) VALUES (1, 7)", "CREATE TABLE Named (k INTEGER)",
                           "INSERT INTO Named (k) VALUES (1)"});
        MarkCheck_Start({{&kThingMarks, &kOtherMarks},
                         [this](const Connection& c) { return watched && &c == db->connection().get(); },
                         [this](const QString& line) { failures << line; },
                         {},
                         true,
                         {}});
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
    std::int64_t thingFile = 0;  // the file the marks of clsThing are made for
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
        {"a row added where only rows changed count", {"INSERT INTO Named (k) VALUES (2)"}, 0, 0, {}},
        {"a row changed there",
         {"UPDATE Named SET k = 3 WHERE k = 2"},
         0,
         0,
         {"clsThing: Named written without the mark Rows (marked: none)"}},
        {"a row of a file with that file's mark", {"INSERT INTO Filed (k, FID) VALUES (2, 7)"}, 1, 0, {}, 7},
        {"a row of a file with another file's mark",
         {"INSERT INTO Filed (k, FID) VALUES (3, 7)"},
         1,
         0,
         {"clsThing: Filed of file 7 written without the mark Rows (marked: clsThing Rows of file 8)"},
         8},
        {"rows of two files with one file's mark",
         {"INSERT INTO Filed (k, FID) VALUES (4, 7)", "INSERT INTO Filed (k, FID) VALUES (4, 9)"},
         1,
         0,
         {"clsThing: Filed of file 9 written without the mark Rows (marked: clsThing Rows of file 7)"},
         7},
        {"a deleted row is its old file's",
         {"DELETE FROM Filed WHERE k = 4 AND FID = 9"},
         1,
         0,
         {"clsThing: Filed of file 9 written without the mark Rows (marked: clsThing Rows of file 7)"},
         7},
        {"a row moved to another file is both files'",
         {"UPDATE Filed SET FID = 8 WHERE k = 4"},
         1,
         0,
         {"clsThing: Filed of file 8 written without the mark Rows (marked: clsThing Rows of file 7)"},
         7},
        {"a row of no file takes any file's mark", {"INSERT INTO Filed (k) VALUES (5)"}, 1, 0, {}, 8},
        {"a row of file 0, which names no file, takes any file's mark",
         {"INSERT INTO Filed (k, FID) VALUES (5, 0)"},
         1,
         0,
         {},
         8},
        {"a row of file 0 without a mark",
         {"INSERT INTO Filed (k, FID) VALUES (5, 0)"},
         0,
         0,
         {"clsThing: Filed written without the mark Rows (marked: none)"}},
    };
    for (const MarkCase& c : cases) {
        failures.clear();
        {
            Transaction t(*db);
            for (const QString& sql : c.statements) db->Execute(sql);
            if (c.thingMarks) thing.Mark(db.get(), c.thingMarks, [](unsigned) {}, c.thingFile);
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
    thing.Mark(db.get(), 1, [](unsigned) {});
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
    db->Execute("INSERT INTO Rows1 (k) VALUES (5)");
    MarkCheck_Flush();
    EXPECT_TRUE(failures.isEmpty());
}

// A write with no transaction open is a unit of its own: the statement, the
// writes that follow it until a mark comes, and the marks after them; it is
// compared when the next write or transaction begins after those marks, or at
// the flush (as each test ends).
TEST_F(MarkCheckTest, AWriteWithNoTransactionOpenIsCheckedWithTheMarksAfterIt) {
    struct Step {
        const char* sql;  // a statement, or nullptr for a mark of clsThing's Rows
        std::int64_t file = 0;
    };
    struct LooseCase {
        const char* name;
        std::vector<Step> steps;
        QStringList want;
    };
    const QString unmarked = QStringLiteral("clsThing: rows1 written without the mark Rows (marked: none)");
    const LooseCase cases[] = {
        {"a write and its mark", {{"INSERT INTO Rows1 (k) VALUES (1)"}, {nullptr}}, {}},
        {"a write without a mark", {{"INSERT INTO Rows1 (k) VALUES (1)"}}, {unmarked}},
        {"two writes and one mark after them",
         {{"INSERT INTO Rows1 (k) VALUES (1)"}, {"UPDATE Rows1 SET k = 2"}, {nullptr}},
         {}},
        {"a mark before the write counts for nothing", {{nullptr}, {"INSERT INTO Rows1 (k) VALUES (1)"}}, {unmarked}},
        {"a marked write, then one without",
         {{"INSERT INTO Rows1 (k) VALUES (1)"}, {nullptr}, {"INSERT INTO Rows1 (k) VALUES (2)"}},
         {unmarked}},
        {"a transaction begun ends the write before it",
         {{"INSERT INTO Rows1 (k) VALUES (1)"}, {"BEGIN-END"}, {nullptr}},
         {unmarked}},
        {"a row of a file marked for another file",
         {{"INSERT INTO Filed (k, FID) VALUES (6, 7)"}, {nullptr, 8}},
         {"clsThing: Filed of file 7 written without the mark Rows (marked: clsThing Rows of file 8)"}},
    };
    for (const LooseCase& c : cases) {
        failures.clear();
        for (const Step& step : c.steps) {
            if (!step.sql) {
                thing.Mark(db.get(), 1, [](unsigned) {}, step.file);
            } else if (QLatin1String(step.sql) == QLatin1String("BEGIN-END")) {
                Transaction t(*db);
                t.Commit();
            } else {
                db->Execute(QString::fromLatin1(step.sql));
            }
        }
        MarkCheck_Flush();
        EXPECT_EQ(failures, c.want) << c.name;
    }
}

// Where the check is told when writes with no transaction open count (the
// tests: while the application delivers an event), a write made otherwise
// is left aside, and one made then is checked with the marks after it, even
// when its connection is no longer watched as the unit ends (the program
// has let its database go).
TEST_F(MarkCheckTest, AWriteWithNoTransactionOpenCountsOnlyWhenTheSettingsSaySo) {
    bool now = false;
    MarkCheck_Start({{&kThingMarks},
                     [this](const Connection& c) { return watched && &c == db->connection().get(); },
                     [this](const QString& line) { failures << line; },
                     {},
                     true,
                     [&now] { return now; }});
    const QString unmarked = QStringLiteral("clsThing: rows1 written without the mark Rows (marked: none)");
    const struct {
        const char* name;
        bool counts;
        bool marked;
        bool watchedAtEnd;
        QStringList want;
    } cases[] = {
        {"left aside, without a mark", false, false, true, {}},
        {"counted, without a mark", true, false, true, {unmarked}},
        {"counted, with its mark", true, true, true, {}},
        {"counted, no longer watched at the end", true, false, false, {unmarked}},
    };
    for (const auto& c : cases) {
        failures.clear();
        watched = true;
        now = c.counts;
        db->Execute("INSERT INTO Rows1 (k) VALUES (1)");
        now = false;
        if (c.marked) thing.Mark(db.get(), 1, [](unsigned) {});
        watched = c.watchedAtEnd;
        MarkCheck_Flush();
        EXPECT_EQ(failures, c.want) << c.name;
    }
}

// A planted forgotten mark (MarkCheckSettings::forget) is not gathered: the
// check fails the command that made it.
TEST_F(MarkCheckTest, APlantedForgottenMarkFailsTheCommit) {
    MarkCheck_Start({{&kThingMarks},
                     [this](const Connection& c) { return &c == db->connection().get(); },
                     [this](const QString& line) { failures << line; },
                     [](const MarkMap& map, unsigned bits) { return &map == &kThingMarks ? bits & ~2u : bits; },
                     true,
                     {}});
    {
        Transaction t(*db);
        db->Execute("UPDATE Total SET k = 7");
        thing.Mark(db.get(), 2, [](unsigned) {});
        t.Commit();
    }
    EXPECT_EQ(failures, QStringList{"clsThing: Total written without the mark Sums or Totals (marked: none)"});
}

// Rows counted as shown stand for every file of the map, and only a listed
// place may count them: this test is none.
TEST_F(MarkCheckTest, RowsCountedAsShownComeFromAListedPlace) {
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Filed (k, FID) VALUES (8, 7)");
        MarkCheck_Shown(db.get(), kThingMarks, 1);
        t.Commit();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("an unlisted place counts rows as shown: ")) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains("MarkCheckTest.cpp")) << failures[0].toStdString();
}

// Every call of MarkCheck_Shown in the sources is a row of its list, and
// every row a call: a new place is a reviewed row.
TEST(MarkCheckShownPlaces, TheListHoldsEveryCallInTheSources) {
    QMap<QString, int> calls;
    const QString src = testsupport::SourceDir() + QStringLiteral("/src/");
    const QRegularExpression call(QStringLiteral("\\bMarkCheck_Shown\\("));
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = path.mid(src.size());
        if (file.startsWith(QStringLiteral("platform/dao/"))) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Comments say the name too; the calls are the code's.
        QString text = QString::fromUtf8(f.readAll());
        text.remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
        const int n = static_cast<int>(text.count(call));
        if (n > 0) calls[file] = n;
    }
    QMap<QString, int> listed;
    for (const MarkCheckShownPlace& p : MarkCheck_ShownPlaces()) ++listed[QString::fromLatin1(p.file)];
    EXPECT_EQ(calls, listed);
}

}  // namespace
