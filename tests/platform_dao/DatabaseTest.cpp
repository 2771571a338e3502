#include <QFile>
#include <cstdlib>
#include <string>

#include "DaoTestSupport.h"
#include "platform/dao/SqlText.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

const QStringList kItems = {
    "CREATE TABLE Item (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT(10) COLLATE NOCASE NOT NULL UNIQUE, "
    "Amount DOUBLE DEFAULT 0, Qty SMALLINT DEFAULT 0)",
    "INSERT INTO Item (Code, Amount, Qty) VALUES ('a', 1.5, 1)",
    "INSERT INTO Item (Code, Amount, Qty) VALUES ('b', 2.5, 2)",
};

// A database that a global keeps open: made before the layer's first open,
// the global is destroyed after every static the layer made since.
std::shared_ptr<Database> gOpenAtExit;
// A dynaset that a global keeps open (with its database) through the end of
// the process.
std::shared_ptr<Recordset> gDynasetAtExit;

}  // namespace

// The processes of the two exit cases below start afresh and run their case
// from its beginning, instead of as a fork of this process: a fork would carry
// every allocation the earlier cases of the program left (compiled criteria of
// fifty thousand terms among them) and copy each page it frees at its exit.
class DatabaseTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        deathTestStyle_ = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override {
        GTEST_FLAG_SET(death_test_style, deathTestStyle_);
        DaoTest::TearDown();
    }

private:
    std::string deathTestStyle_;
};

// A process that ends with a database still open closes it in static
// destruction, after the layer's table of open handles: that must not crash.
TEST_F(DatabaseTest, ADatabaseStillOpenAtExitClosesCleanly) {
    Make("kept.mdb", kItems)->Close();
    const QString path = Path("kept.mdb");
    EXPECT_EXIT(
        {
            gOpenAtExit = Database::OpenDatabase(path);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The same for a dynaset whose rows were read: its row buffers are released
// after the thread's buffer pool is gone (a window still showing a library's
// sections when the display connection breaks and the program exits).
TEST_F(DatabaseTest, ADynasetStillOpenAtExitIsReleasedCleanly) {
    Make("kept.mdb", kItems)->Close();
    const QString path = Path("kept.mdb");
    EXPECT_EXIT(
        {
            auto db = Database::OpenDatabase(path);
            gDynasetAtExit = db->OpenRecordset("SELECT * FROM Item ORDER BY Code", dbOpenDynaset);
            gDynasetAtExit->MoveLast();
            // Another one closed since: its buffers wait in the pool.
            db->OpenRecordset("SELECT * FROM Item ORDER BY ID", dbOpenDynaset)->MoveLast();
            std::exit(gDynasetAtExit->RecordCount() == 2 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DatabaseTest, OpenRefusesMissingDamagedAndJetFiles) {
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(Path("none.mdb")); }), errCannotOpen);
    QFile junk(Path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(Path("junk.mdb")); }), errCannotOpen);
    QFile jet(Path("old.mdb"));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    QByteArray head(4096, '\0');
    head.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    jet.write(head);
    jet.close();
    try {
        Database::OpenDatabase(Path("old.mdb"));
        FAIL() << "a Jet file opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), errUnrecognizedFormat);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("旧版本格式"))) << e.Description().toStdString();
    }
}

TEST_F(DatabaseTest, PasswordIsCheckedWithSaltedHash) {
    {
        auto db = Make("sys.mdb", kItems);
        db->NewPassword(QString(), "MirKaLeptu3.9");
    }
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(Path("sys.mdb"), "wrong"); }), errNotValidPassword);
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(Path("sys.mdb")); }), errNotValidPassword);
    auto db = Database::OpenDatabase(Path("sys.mdb"), "MirKaLeptu3.9");
    EXPECT_TRUE(db->IsOpen());
    // The hash is stored, never the password.
    auto rs = db->OpenRecordset("SELECT Salt, Hash FROM dao_Security", dbOpenSnapshot);
    EXPECT_FALSE(rs->Fields("Hash").Value().ToString().contains("MirKa"));
    EXPECT_EQ(db->Name(), QFileInfo(Path("sys.mdb")).canonicalFilePath());
}

TEST_F(DatabaseTest, CreateReplacesExistingFileAndCompanions) {
    Make("a.mdb", kItems)->Close();
    QFile stray(Path("a.mdb-journal"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("x");
    stray.close();
    auto db = Database::CreateDatabase(Path("a.mdb"));
    EXPECT_FALSE(db->TableExists("Item"));
    EXPECT_FALSE(QFile::exists(Path("a.mdb-journal")));
    EXPECT_EQ(ErrorOf([&] { Database::CreateDatabase(dir_.path() + "/no/such/dir/x.mdb"); }), errCannotOpen);
}

TEST_F(DatabaseTest, ExecuteRunsOneStatementAndCountsRows) {
    auto db = Make("a.mdb", kItems);
    db->Execute("UPDATE Item SET Qty = Qty + 1");
    EXPECT_EQ(db->RecordsAffected(), 2);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM Item WHERE Code = 'a'; DELETE FROM Item"); }), errSyntax);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM Item WHERE Code = 'a' -- '"); }), errSyntax);
    db->Execute("DELETE FROM Item WHERE Code = 'a';");
    EXPECT_EQ(db->RecordsAffected(), 1);
    EXPECT_EQ(ErrorOf([&] { db->Execute("SELECT * FROM Item"); }), errCannotExecuteSelect);
}

// Values bound to named parameters: texts with quotes and wildcards go in as
// they are, the same text runs again with other values, Jet forms are still
// translated, a missing value is refused, and key conflicts can be skipped.
TEST_F(DatabaseTest, ExecuteBindsNamedParameters) {
    auto db = Make("a.mdb", kItems);
    const QString update = "UPDATE Item SET Amount = Amount * :k WHERE Code = :code";
    db->Execute(update, {{"k", Variant(2.0)}, {"code", Variant(QString("a"))}});
    db->Execute(update, {{"k", Variant(10.0)}, {"code", Variant(QString("b"))}});
    EXPECT_EQ(db->RecordsAffected(), 1);
    db->Execute("INSERT INTO Item (Code, Amount) VALUES (:code, IIf(:n Mod 2 = 1, 7, 8))",
                {{"code", Variant(QString("O'B%_"))}, {"n", Variant(3)}});
    auto rs = db->OpenRecordset("SELECT Code, Amount FROM Item ORDER BY ID", dbOpenSnapshot);
    EXPECT_EQ(Column(*rs, "Code"), Strings({"a", "b", "O'B%_"}));
    EXPECT_EQ(Column(*rs, "Amount"), Strings({"3", "25", "7"}));
    EXPECT_EQ(ErrorOf([&] { db->Execute(update, {{"k", Variant(1.0)}}); }), errTooFewParameters);
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute("INSERT INTO Item (Code) VALUES (:code)", {{"code", Variant(QString("A"))}});
              }),
              errDuplicateKey);
    db->Execute("INSERT INTO Item (Code) VALUES (:code)", {{"code", Variant(QString("A"))}}, dbSkipKeyConflicts);
    EXPECT_EQ(db->RecordsAffected(), 0);
}

TEST_F(DatabaseTest, ErrorNumbersOfFailingStatements) {
    auto db = Make("a.mdb", kItems);
    db->Execute(
        "CREATE TABLE Child (ID INTEGER PRIMARY KEY, ItemID INTEGER NOT NULL REFERENCES Item(ID) "
        "ON DELETE CASCADE)");
    struct Case {
        const char* sql;
        int number;
    } cases[] = {
        {"INSERT INTO Item (Code) VALUES ('A')", errDuplicateKey},  // UNIQUE ignores case
        {"INSERT INTO Child (ID, ItemID) VALUES (1, 99)", errRelatedRecordRequired},
        {"INSERT INTO Item (Code) VALUES (NULL)", errRequired},
        {"SELECT * INTO Item FROM Item", errTableExists},
        {"UPDATE NoSuchTable SET x = 1", errInputTableNotFound},
        {"UPDATE Item SET Amount = 1 WHERE FID = 5AND Code = 'a'", errSyntax},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { db->Execute(c.sql); }), c.number) << c.sql;
}

TEST_F(DatabaseTest, SkipKeyConflictsLeavesRefusedRowsOut) {
    auto db = Make("a.mdb", kItems);
    db->Execute("CREATE TABLE Src (Code TEXT COLLATE NOCASE, Amount DOUBLE)");
    db->Execute("INSERT INTO Src VALUES ('A', 9), ('c', 3), ('d', 4)");
    // Without the option the duplicate fails the statement and nothing is added.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Item (Code, Amount) SELECT Code, Amount FROM Src"); }),
              errDuplicateKey);
    db->Execute("INSERT INTO Item (Code, Amount) SELECT Code, Amount FROM Src", dbSkipKeyConflicts);
    EXPECT_EQ(db->RecordsAffected(), 2);
    auto rs = db->OpenRecordset("SELECT Code, Amount FROM Item ORDER BY Code", dbOpenSnapshot);
    EXPECT_EQ(Column(*rs, "Code"), Strings({"a", "b", "c", "d"}));
    EXPECT_EQ(Column(*rs, "Amount"), Strings({"1.5", "2.5", "3", "4"}));
    // A foreign-key violation still fails the whole statement.
    db->Execute("CREATE TABLE Child (ID INTEGER PRIMARY KEY, ItemID INTEGER REFERENCES Item(ID))");
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute("INSERT INTO Child (ItemID) SELECT ID FROM Item UNION ALL SELECT 99", dbSkipKeyConflicts);
              }),
              errRelatedRecordRequired);
    EXPECT_EQ(db->OpenRecordset("Child", dbOpenTable)->RecordCount(), 0);
}

TEST_F(DatabaseTest, TransactionsNestAndRollBack) {
    auto db = Make("a.mdb", kItems);
    auto count = [&] { return db->OpenRecordset("Item", dbOpenTable)->RecordCount(); };
    const std::int64_t kept = db->KeptChanges();
    db->BeginTrans();
    db->Execute("INSERT INTO Item (Code) VALUES ('c')");
    db->BeginTrans();
    db->Execute("INSERT INTO Item (Code) VALUES ('d')");
    db->Rollback();  // the inner level only
    EXPECT_EQ(count(), 3);
    db->BeginTrans();
    db->Execute("INSERT INTO Item (Code) VALUES ('e')");
    db->CommitTrans();  // releases the inner level; nothing is committed yet
    EXPECT_EQ(db->TransactionDepth(), 1);
    db->Rollback();
    EXPECT_EQ(count(), 2);
    // What the rollbacks took back is not counted as kept, however the levels nested.
    EXPECT_EQ(db->KeptChanges(), kept);
    EXPECT_EQ(ErrorOf([&] { db->CommitTrans(); }), errNoTransaction);
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Item (Code) VALUES ('f')");
    }  // not committed: rolled back
    EXPECT_EQ(count(), 2);
    {
        Transaction t(*db);
        db->Execute("INSERT INTO Item (Code) VALUES ('g')");
        t.Commit();
    }
    EXPECT_EQ(count(), 3);
}

// What waits for the commit (a file object's change notices) runs once, when
// the outermost level commits, and not when a rollback takes the work back.
TEST_F(DatabaseTest, WhatWaitsForTheCommitRunsOnceAtTheOutermostCommit) {
    auto db = Make("a.mdb", kItems);
    QStringList runs;
    const int a = 0, b = 0;
    auto waiting = [&](const char* name) {
        return [&runs, name](bool committed) { runs << QString::fromLatin1(name) + (committed ? "+" : "-"); };
    };
    db->AfterCommit(&a, waiting("now"));  // no transaction: at once
    EXPECT_EQ(runs, QStringList{"now+"});
    runs.clear();
    {
        Transaction outer(*db);
        db->AfterCommit(&a, waiting("a"));
        {
            Transaction inner(*db);
            db->AfterCommit(&a, waiting("a again"));  // its key waits already
            db->AfterCommit(&b, waiting("b"));
            inner.Commit();
        }
        EXPECT_TRUE(runs.isEmpty()) << "an inner level's commit commits nothing";
        outer.Commit();
    }
    EXPECT_EQ(runs, QStringList({"a+", "b+"}));
    runs.clear();
    {
        Transaction t(*db);
        db->AfterCommit(&a, waiting("a"));
    }  // rolled back
    EXPECT_EQ(runs, QStringList{"a-"});
    runs.clear();
    // A call that raises lets the others run; its error reaches the commit's caller.
    db->BeginTrans();
    db->AfterCommit(&a, [](bool) { throw DbError(errNoTransaction); });
    db->AfterCommit(&b, waiting("b"));
    EXPECT_EQ(ErrorOf([&] { db->CommitTrans(); }), errNoTransaction);
    EXPECT_EQ(runs, QStringList{"b+"});
    EXPECT_EQ(db->TransactionDepth(), 0);
}

TEST_F(DatabaseTest, RolledBackRowsReadAsDeleted) {
    auto db = Make("a.mdb", kItems);
    auto rs = db->OpenRecordset("SELECT * FROM Item ORDER BY Code");
    db->BeginTrans();
    rs->AddNew();
    rs->Fields("Code") = "z";
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), "z");
    db->Rollback();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Code").Value(); }), errRecordDeleted);
    EXPECT_EQ(Column(*rs, "Code"), Strings({"a", "b"}));
}

TEST_F(DatabaseTest, QuoteDoublesApostrophes) {
    EXPECT_EQ(Quote("it's"), "'it''s'");
    EXPECT_EQ(Quote(""), "''");
    EXPECT_EQ(LikePattern::Contains("5*2_%"), "'*5[*]2_%*'");
    auto db = Make("a.mdb", kItems);
    db->Execute("INSERT INTO Item (Code) VALUES (" + Quote("o'k") + ")");
    auto rs = db->OpenRecordset("SELECT * FROM Item WHERE Code = " + Quote("O'K"), dbOpenSnapshot);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(SqlValue(Variant(3.41f)), "3.41");
    EXPECT_EQ(SqlValue(Variant(1.0 / 3.0)), "0.333333333333333");
    EXPECT_EQ(SqlValue(Variant(true)), "True");
    EXPECT_EQ(SqlValue(Variant::Null()), "Null");
}

TEST_F(DatabaseTest, ErrorsCarryChineseDescriptions) {
    const DbError e(errDuplicateKey, "Item");
    EXPECT_EQ(e.Number(), 3022);
    EXPECT_EQ(e.Description(), QStringLiteral("字段值重复，违反了主键或唯一索引：Item"));
    for (int n : {3010, 3011, 3019, 3021, 3022, 3027, 3031, 3051, 3061, 3078, 3163, 3167, 3201, 3265, 3349, 3420, 3421})
        EXPECT_FALSE(ErrorText(n).isEmpty()) << n;
}

// The system database (opened with its password) runs in WAL mode; other files
// use the rollback journal, so a closed or read-only file is one file.
TEST_F(DatabaseTest, JournalModeOfSystemAndOtherFiles) {
    {
        auto db = Make("sys.mdb", kItems);
        db->NewPassword(QString(), "pw");
    }
    Make("lib.de1", kItems)->Close();
    struct Case {
        const char* file;
        const char* password;
        const char* mode;
    } cases[] = {{"sys.mdb", "pw", "wal"}, {"lib.de1", "", "delete"}};
    for (const Case& c : cases) {
        auto db = Database::OpenDatabase(Path(c.file), c.password);
        db->Execute("UPDATE Item SET Qty = Qty + 1");
        auto rs = db->OpenRecordset("SELECT journal_mode FROM pragma_journal_mode", dbOpenSnapshot);
        EXPECT_EQ(rs->Fields(0).Value().ToString(), c.mode) << c.file;
        EXPECT_EQ(QFile::exists(Path(c.file) + "-wal"), QByteArray(c.mode) == "wal") << c.file;
    }
    EXPECT_FALSE(QFile::exists(Path("sys.mdb-wal")));  // removed when the last connection closes
}
