// Upgrading a database file when it opens: the numbered steps above the file's
// version run in one transaction and record the new version; a failing step
// leaves the file as it was; a file of a newer layout is refused and left as
// it is.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/Schema.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/Recordset.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

// A small file at version 1 with one table T (a) holding the row 7, and three
// steps of a made-up layout: 2 adds T.b, 3 adds the table U.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("file.db"));
        auto db = dao::Database::CreateDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE T (a INTEGER)"));
        db->Execute(QStringLiteral("INSERT INTO T (a) VALUES (7)"));
        db->Close();
    }
    std::shared_ptr<dao::Database> Open() { return dao::Database::OpenDatabase(path); }
    static QStringList Columns(dao::Database& db, const QString& table) {
        QStringList names;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table),
                                   dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) names << rs->Fields(0).Value().ToString();
        return names;
    }
    static int Tables(dao::Database& db) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
                                   dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToInt();
    }
    static void SetVersion(dao::Database& db, int version) {
        db.connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

    const std::vector<Schema::UpgradeStep> steps{
        {2, {QStringLiteral("ALTER TABLE T ADD COLUMN b INTEGER")}},
        {3, {QStringLiteral("CREATE TABLE U (x INTEGER)"), QStringLiteral("INSERT INTO U (x) VALUES (1)")}},
    };
    QTemporaryDir dir;
    QString path;
};

TEST_F(UpgradeTest, AFileOfVersionOneRunsEveryStepAndRecordsTheVersion) {
    auto db = Open();
    ASSERT_EQ(Schema::FileVersion(*db), 1);
    Schema::Upgrade(*db, steps, 3);
    EXPECT_EQ(Schema::FileVersion(*db), 3);
    EXPECT_EQ(Columns(*db, QStringLiteral("T")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(Columns(*db, QStringLiteral("U")), QStringList({QStringLiteral("x")}));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT a FROM T"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToInt(), 7) << "the rows stay";
    // Reopened, the file is at version 3 and nothing runs again (step 2 would fail).
    db->Close();
    db = Open();
    EXPECT_NO_THROW(Schema::Upgrade(*db, steps, 3));
    EXPECT_EQ(Schema::FileVersion(*db), 3);
}

TEST_F(UpgradeTest, OnlyTheStepsAboveTheFilesVersionRun) {
    auto db = Open();
    db->Execute(QStringLiteral("ALTER TABLE T ADD COLUMN b INTEGER"));
    SetVersion(*db, 2);
    Schema::Upgrade(*db, steps, 3);
    EXPECT_EQ(Schema::FileVersion(*db), 3);
    EXPECT_EQ(Columns(*db, QStringLiteral("U")), QStringList({QStringLiteral("x")}));
    // A program of version 2 runs step 2 alone on a file of version 1.
    db->Close();
    QFile::remove(path);
    SetUp();
    db = Open();
    Schema::Upgrade(*db, steps, 2);
    EXPECT_EQ(Schema::FileVersion(*db), 2);
    EXPECT_TRUE(Columns(*db, QStringLiteral("U")).isEmpty());
}

TEST_F(UpgradeTest, AFailingStepLeavesTheFileAsItWas) {
    const std::vector<Schema::UpgradeStep> broken{
        {2, {QStringLiteral("ALTER TABLE T ADD COLUMN b INTEGER")}},
        {3, {QStringLiteral("CREATE TABLE U (x INTEGER)"), QStringLiteral("INSERT INTO Missing (x) VALUES (1)")}},
    };
    auto db = Open();
    EXPECT_THROW(Schema::Upgrade(*db, broken, 3), dao::DbError);
    EXPECT_EQ(Schema::FileVersion(*db), 1);
    EXPECT_EQ(Columns(*db, QStringLiteral("T")), QStringList({QStringLiteral("a")}));
    EXPECT_EQ(Tables(*db), 1);
}

TEST_F(UpgradeTest, AFileOfANewerVersionIsRefusedAndLeftAsItIs) {
    auto db = Open();
    SetVersion(*db, 4);
    try {
        Schema::Upgrade(*db, steps, 3);
        ADD_FAILURE() << "no error";
    } catch (const dao::DbError& e) {
        EXPECT_EQ(e.Number(), dao::errUnrecognizedFormat);
        EXPECT_TRUE(
            e.Description().contains(QStringLiteral("由较新版本的程序建立（数据库版本 4），本程序只能打开版本 3")))
            << e.Description().toStdString();
    }
    EXPECT_EQ(Schema::FileVersion(*db), 4);
    EXPECT_EQ(Columns(*db, QStringLiteral("T")), QStringList({QStringLiteral("a")}));
    EXPECT_EQ(Tables(*db), 1);
}

// The steps of the system and library layouts are numbered 2, 3 … up to the
// program's version, without gaps.
TEST(UpgradeSteps, AreNumberedUpToTheProgramsVersion) {
    const struct {
        const std::vector<Schema::UpgradeStep>& steps;
        int version;
    } layouts[] = {{Schema::UpgradeSteps(), Schema::kVersion},
                   {Schema::LibraryUpgradeSteps(), Schema::kLibraryVersion}};
    for (const auto& layout : layouts) {
        ASSERT_EQ(static_cast<int>(layout.steps.size()), layout.version - 1);
        for (size_t i = 0; i < layout.steps.size(); ++i) EXPECT_EQ(layout.steps[i].toVersion, static_cast<int>(i) + 2);
    }
}

// The program opening a system database: a file made at version 1 is brought
// to the program's version; a file of a newer version is refused with the
// message and keeps its version.
class SystemOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(SystemDatabase::FileName());
        SystemDatabase::Create(path, SystemRows::DataFolder(testsupport::FreshProgramFolder(false)));
    }
    void SetFileVersion(int version) {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        db->connection()->Exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db->Close();
    }
    int FileVersion() {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        return Schema::FileVersion(*db);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(SystemOpenTest, AFileOfVersionOneIsBroughtToTheProgramsVersion) {
    SetFileVersion(1);
    clsDB_Tarvo db;
    db.setDbPath(path);
    ASSERT_TRUE(db.tblProject);
    db.Close();
    EXPECT_EQ(FileVersion(), Schema::kVersion);
}

// Version 2: individual prices (TZDJ) and per-item fee rows (TZFL) of a file
// made at version 1 (tied to the file only) are tied to their item; rows of an
// item that no longer exists go; a renumbered item then takes its rows along
// and a deleted one removes them.
TEST_F(SystemOpenTest, VersionTwoTiesIndividualPricesAndFeeRowsToTheirItem) {
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        // The tables as version 1 made them: the same columns, tied to the file.
        for (const char* name : {"TZDJ", "TZFL"}) {
            QString create = Schema::CreateTableStatements(*Schema::FindTable(Schema::SystemTables(), name)).first();
            create.replace(QStringLiteral("FOREIGN KEY (\"FID\", \"WBS\") REFERENCES \"List\" (\"FID\", \"WBS\")"),
                           QStringLiteral("FOREIGN KEY (\"FID\") REFERENCES \"FileName\" (\"FID\")"));
            ASSERT_TRUE(create.contains(QStringLiteral("\"FileName\""))) << create.toStdString();
            c.Exec(QStringLiteral("DROP TABLE ") + QLatin1String(name));
            c.Exec(create);
        }
        c.Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (300, 10, 'r')"));
        c.Exec(
            QStringLiteral("INSERT INTO List (FID, WBS, Parent, intMe) VALUES (300, '1', '0', 1), "
                           "(300, '1.1', '1', 1)"));
        c.Exec(QStringLiteral("INSERT INTO TZDJ VALUES (300, '1.1', 31, 350), (300, '1.2', 31, 9)"));
        c.Exec(
            QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, FL0) VALUES (300, '1.1', 2, 1.5), "
                           "(300, '1.9', 1, 7)"));
        c.Exec(QStringLiteral("PRAGMA user_version = 1"));
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    dao::Database& d = *db.Database();
    auto texts = [&d](const QString& sql) {
        QStringList out;
        for (auto rs = d.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext())
            out << rs->Fields(0).Value().ToString();
        return out;
    };
    EXPECT_EQ(texts(QStringLiteral("SELECT WBS || ':' || CAST(Value AS INTEGER) FROM TZDJ")), QStringList("1.1:350"));
    EXPECT_EQ(texts(QStringLiteral("SELECT WBS || ':' || GCType || ':' || FL0 FROM TZFL")), QStringList("1.1:2:1.5"));
    d.Execute(QStringLiteral("UPDATE List SET WBS = '1.4', intMe = 4 WHERE FID = 300 AND WBS = '1.1'"));
    EXPECT_EQ(texts(QStringLiteral("SELECT WBS FROM TZDJ")), QStringList("1.4"));
    EXPECT_EQ(texts(QStringLiteral("SELECT WBS FROM TZFL")), QStringList("1.4"));
    d.Execute(QStringLiteral("DELETE FROM List WHERE FID = 300 AND WBS = '1.4'"));
    EXPECT_EQ(texts(QStringLiteral("SELECT COUNT(*) FROM TZDJ")), QStringList("0"));
    EXPECT_EQ(texts(QStringLiteral("SELECT COUNT(*) FROM TZFL")), QStringList("0"));
    db.Close();
    EXPECT_EQ(FileVersion(), Schema::kVersion);
}

// Version 7: the page values of table 02-1 lose the unwritten columns X1 … X10;
// their rows keep X1Value … X10Value.
TEST_F(SystemOpenTest, VersionSevenDropsTheUnwrittenPageColumnsOfTable021) {
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        QString create = Schema::CreateTableStatements(*Schema::FindTable(Schema::SystemTables(), "GYBB02_1F")).first();
        QString extra;
        for (int i = 1; i <= 10; ++i) extra += QStringLiteral(",\n  \"X%1\" DOUBLE NULL").arg(i);
        const int key = create.indexOf(QStringLiteral(",\n  PRIMARY KEY"));
        ASSERT_GT(key, 0) << create.toStdString();
        create.insert(key, extra);
        c.Exec(QStringLiteral("DROP TABLE GYBB02_1F"));
        c.Exec(create);
        c.Exec(QStringLiteral("INSERT INTO Project (PID, PType) VALUES (300, 0)"));
        c.Exec(QStringLiteral(
            "INSERT INTO GYBB02_1F (PID, FType, PageNo, RCJCode, X1Value, X10Value, X1) VALUES (300, 10, 1, 31, 2.5, 4, 9)"));
        c.Exec(QStringLiteral("PRAGMA user_version = 6"));
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    dao::Database& d = *db.Database();
    QStringList columns;
    for (auto rs = d.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info('GYBB02_1F') ORDER BY cid"),
                                   dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        columns << rs->Fields(0).Value().ToString();
    EXPECT_FALSE(columns.contains(QStringLiteral("X1")));
    EXPECT_FALSE(columns.contains(QStringLiteral("X10")));
    EXPECT_EQ(columns.size(), 14);
    auto rs = d.OpenRecordset(QStringLiteral("SELECT PID, RCJCode, X1Value, X10Value FROM GYBB02_1F"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields(0).Value().ToInt(), 300);
    EXPECT_EQ(rs->Fields(1).Value().ToInt(), 31);
    EXPECT_DOUBLE_EQ(rs->Fields(2).Value().ToDouble(), 2.5);
    EXPECT_DOUBLE_EQ(rs->Fields(3).Value().ToDouble(), 4);
    db.Close();
    EXPECT_EQ(FileVersion(), Schema::kVersion);
}

// Version 10: the unit-price analysis gains the amount of an item's formula
// lines (BD04_4H.FmlValue), 0 in its rows, which are kept.
TEST_F(SystemOpenTest, VersionTenGivesTheAnalysisItsFormulaAmounts) {
    {
        auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
        auto& c = *db->connection();
        c.Exec(QStringLiteral("ALTER TABLE BD04_4H DROP COLUMN FmlValue"));
        c.Exec(QStringLiteral("INSERT INTO FileName (FID, FType) VALUES (300, 12)"));
        c.Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, QTGC, JAValue) VALUES (300, '1.1', 0, 5, 9)"));
        c.Exec(QStringLiteral("PRAGMA user_version = 9"));
        db->Close();
    }
    clsDB_Tarvo db;
    db.setDbPath(path);
    auto rs = db.Database()->OpenRecordset(QStringLiteral("SELECT QTGC, JAValue, FmlValue FROM BD04_4H WHERE FID = 300"),
                                           dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_DOUBLE_EQ(rs->Fields(0).Value().ToDouble(), 5);
    EXPECT_DOUBLE_EQ(rs->Fields(1).Value().ToDouble(), 9);
    EXPECT_EQ(rs->Fields(2).Value().ToDouble(), 0);
    rs.reset();
    db.Close();
    EXPECT_EQ(FileVersion(), Schema::kVersion);
}

TEST_F(SystemOpenTest, AFileOfANewerVersionIsRefused) {
    SetFileVersion(Schema::kVersion + 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "setDbPath" : "EnsureExists");
        try {
            if (attempt == 0) {
                clsDB_Tarvo db;
                db.setDbPath(path);
            } else {
                SystemDatabase::EnsureExists(dir.path());
            }
            ADD_FAILURE() << "no error";
        } catch (const dao::DbError& e) {
            EXPECT_EQ(e.Number(), dao::errUnrecognizedFormat);
            EXPECT_TRUE(e.Description().contains(QStringLiteral("由较新版本的程序建立")))
                << e.Description().toStdString();
        }
        EXPECT_EQ(FileVersion(), Schema::kVersion + 1);
    }
}

}  // namespace

namespace {

// Library version 2: a library made before the key on (DECode, RCJCode) keeps
// the first row of a repeated pair and loses the repeats; from then on a
// repeat is refused with error 3022.
TEST(LibraryUpgrade, VersionTwoMakesAQuotasResourceUnique) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("补充.DE1"));
    {
        auto db = dao::Database::CreateDatabase(path);
        for (const QString& s : Schema::CreateStatements(Schema::LibraryTables())) db->Execute(s);
        db->Execute(QStringLiteral("DROP INDEX \"Value__Line\""));
        db->Execute(
            QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 2.5), (1010001, 101, 3), "
                           "(1010001, 1, 2.5), (1010002, 1, 7), (1010001, 1, 9)"));
        db->connection()->Exec(QStringLiteral("PRAGMA user_version = 1"));
        db->Close();
    }
    auto db = dao::Database::OpenDatabase(path);
    Schema::Upgrade(*db, Schema::LibraryUpgradeSteps(), Schema::kLibraryVersion);
    EXPECT_EQ(Schema::FileVersion(*db), 2);
    QStringList rows;
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT DECode, RCJCode, Value FROM [Value] ORDER BY rowid"),
                                     dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        rows << rs->Fields(0).Value().ToString() + '|' + rs->Fields(1).Value().ToString() + '|' +
                    rs->Fields(2).Value().ToString();
    EXPECT_EQ(rows, QStringList({"1010001|1|2.5", "1010001|101|3", "1010002|1|7"}));
    try {
        db->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010002, 1, 1)"));
        ADD_FAILURE() << "a repeated pair was stored";
    } catch (const dao::DbError& e) {
        EXPECT_EQ(e.Number(), dao::errDuplicateKey);
    }
}

}  // namespace
