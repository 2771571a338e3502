/*
 * Runs SQL written in Jet's dialect against SQLite databases and checks what comes back: rows,
 * stored values, error numbers and, in one test, the translated text itself. The fixture builds a
 * new sys.mdb from one small schema before each test, so a test may change its rows freely. Most
 * checks go through Rows, which turns the first column of a query into text to compare with a
 * list. The later tests add a second database file, reached by an IN clause, by CopyRowsInto or by
 * an explicit Attach that has to come before the transaction using it.
 */
#include "DaoTestSupport.h"
#include "platform/dao/JetSql.h"

#include <cmath>
#include <vector>

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// The expected rows below are worked out from these values. Row 1.2 has Nulls in ItemCount and
// SLValue, three names hold the wildcard characters _, % and *, and Price has partners for codes
// 1005 and 2394 but none for -1007 and 999. WBS is text, so 1.10 sorts before 1.2.
const QStringList kJetSqlSchema = {
    "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE, "
    "ItemCount INTEGER, JEValue DOUBLE DEFAULT 0, SLValue DOUBLE, DJValue DOUBLE, Code INTEGER, "
    "PRIMARY KEY (FID, WBS))",
    "INSERT INTO List VALUES (5, '1.1', '挖方', 3, 12.5, 12.5, 300, 1005)",
    "INSERT INTO List VALUES (5, '1.2', '填_方', NULL, 2.675, NULL, 0.5, 2394)",
    "INSERT INTO List VALUES (5, '1.10', '100%土', 7, -0.4, 2, 3, -1007)",
    "INSERT INTO List VALUES (6, '2', 'a*b', 1, 1234567.5, 1, 1, 999)",
    "CREATE TABLE Price (Code INTEGER PRIMARY KEY, Value DOUBLE)",
    "INSERT INTO Price VALUES (1005, 10), (2394, 20)",
};

}  // namespace

class JetSqlTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kJetSqlSchema);
    }
    // The first column of the statement's rows, as text ("" for Null).
    QStringList Rows(const QString& sql) {
        // Further columns of the statement are ignored. The column's name is taken from the
        // recordset, so a caller need not repeat it.
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        return Column(*rs, rs->Fields(0).Name());
    }
    std::shared_ptr<Database> db;
};

// 2.675 has no exact binary form and is stored slightly below the half, yet it must give 2.68, so
// rounding the raw binary value is not enough. -0.5 goes away from zero to -1, while -0.4 becomes
// 0 without a sign. Null gives an empty text, and a text that is no number comes back unchanged.
TEST_F(JetSqlTest, FormatRoundsHalfAwayFromZero) {
    struct Case {
        const char* expr;
        const char* text;
    } cases[] = {
        {"FORMAT(2.675, '0.00')", "2.68"},
        {"FORMAT(0.5, '0')", "1"},
        {"FORMAT(-0.5, '0')", "-1"},
        {"FORMAT(-0.4, '0')", "0"},
        {"FORMAT(37.5, '0')", "38"},
        {"FORMAT(1234567.5, '#,##0')", "1,234,568"},
        {"FORMAT(12.34 * 1.1, '0.00')", "13.57"},
        {"FORMAT(3, '0.000')", "3.000"},
        {"FORMAT(1.00005, '0.0000')", "1.0001"},
        {"FORMAT(NULL, '0')", ""},
        {"FORMAT('abc', '0')", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rows(QStringLiteral("SELECT ") + c.expr + " AS X"), Strings({c.text})) << c.expr;
    // The text stored into a numeric column becomes a number.
    db->Execute("UPDATE List SET JEValue = FORMAT(JEValue, '0.00') WHERE WBS = '1.2'");
    auto rs = db->OpenRecordset("SELECT JEValue FROM List WHERE WBS = '1.2'", dbOpenSnapshot);
    // Compared as a number: the text '2.68' made by FORMAT must not stay text in the DOUBLE
    // column.
    EXPECT_EQ(rs->Fields("JEValue").Value(), Variant(2.68));
}

// The masks of the computations' roundings ("0", "0.00", ...) take a short path
// in the SQL function: it gives the run time's text for every value.
TEST_F(JetSqlTest, FormatWithFixedDecimalsWritesWhatTheRunTimeWrites) {
    // Picked for the edges: halves at several decimals, values whose rounding carries into a new
    // digit, very large and very small numbers, and both zeros.
    std::vector<double> values = {0.5,     -0.5,        2.675,      0.125,      -0.00004,   0.00005,    999.99995,
                                  9.99995, 99999.99999, 1e20,       -1.5e-20,   123.456789, 1e15 + 0.5, 0.0,
                                  -0.0,    1.0 / 3.0,   -2.0 / 3.0, 12345678.9, 0.045,      0.0449999,  7.0};
    // A fixed seed makes each run test the same 400 values, so a failure can be repeated. The
    // multiplication wraps modulo 2^64, which is well defined for an unsigned type.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 53 bits fill a double exactly and give a value from 0 up to but not including
        // 1.
        const double unit = static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
        // Taking 0.3 away makes roughly three values in ten negative; the power of ten runs from
        // -6 to 6.
        values.push_back((unit - 0.3) * std::pow(10.0, static_cast<int>(seed % 13) - 6));
    }
    for (const char* mask : {"0", "0.0", "0.00", "0.000", "0.0000"}) {
        for (double v : values) {
            // The value is bound and not written into the SQL, so the function gets the very
            // double that FormatNumber gets below, with no decimal text in between.
            auto rs = db->OpenRecordset(
                QStringLiteral("SELECT FORMAT(:v, :m) AS X"), dbOpenSnapshot,
                {{QStringLiteral("v"), Variant(v)}, {QStringLiteral("m"), Variant(QString::fromLatin1(mask))}});
            EXPECT_EQ(rs->Fields(0).Value().ToString(), platform::FormatNumber(v, QString::fromLatin1(mask)))
                << v << " " << mask;
        }
    }
    // Two expected texts written out, so that they do not depend on FormatNumber: the carry adds a
    // digit before the point, and a negative value that rounds to zero loses its sign.
    EXPECT_EQ(Rows("SELECT FORMAT(999.99995, '0.0000') AS X"), Strings({"1000.0000"}));
    EXPECT_EQ(Rows("SELECT FORMAT(-0.00004, '0.0000') AS X"), Strings({"0.0000"}));
}

// With & a Null counts as empty text, so row 1.2 gives "()". Mod keeps the sign of its left side:
// -1007 gives -7, which passes "< 10". The codes leave 5, 394, -7 and 999, and none lies from 10
// up to 394, hence the empty list. First follows the order of the inner query, so descending WBS
// yields 1.2 for FID 5.
TEST_F(JetSqlTest, ConcatenationModLeftIsNullAndLike) {
    struct Case {
        // A QString because one case is put together at run time: LikePattern::Contains supplies
        // the whole pattern after LIKE, quotes included.
        QString sql;
        QStringList rows;
    } cases[] = {
        {"SELECT '(' & ItemCount & ')' AS X FROM List WHERE FID = 5 ORDER BY WBS", Strings({"(3)", "(7)", "()"})},
        {"SELECT SLValue & '*' & DJValue AS X FROM List WHERE FID = 5 ORDER BY WBS",
         Strings({"12.5*300", "2*3", "*0.5"})},
        {"SELECT Name & (JEValue + 1) AS X FROM List WHERE WBS = '1.1'", Strings({"挖方13.5"})},
        {"SELECT WBS FROM List WHERE Code Mod 1000 >= 10 AND Code Mod 1000 < 394 ORDER BY WBS", Strings({})},
        {"SELECT WBS FROM List WHERE Code MOD 1000 < 10 ORDER BY WBS", Strings({"1.1", "1.10"})},
        {"SELECT Code Mod 1000 AS X FROM List WHERE WBS = '1.10'", Strings({"-7"})},
        {"SELECT WBS FROM List WHERE LEFT(WBS, 3) = '1.1' ORDER BY WBS", Strings({"1.1", "1.10"})},
        {"SELECT WBS FROM List WHERE ISNULL(SLValue)", Strings({"1.2"})},
        {"SELECT WBS FROM List WHERE WBS Like '1.*' ORDER BY WBS", Strings({"1.1", "1.10", "1.2"})},
        {"SELECT WBS FROM List WHERE WBS Like '1.?' ORDER BY WBS", Strings({"1.1", "1.2"})},
        {"SELECT WBS FROM List WHERE Name Like '*_*'", Strings({"1.2"})},     // _ is literal in Jet
        {"SELECT WBS FROM List WHERE Name Like '100%*'", Strings({"1.10"})},  // so is %
        {"SELECT WBS FROM List WHERE Name Like '*[*]*'", Strings({"2"})},
        {"SELECT WBS FROM List WHERE Name LIKE " + LikePattern::Contains("_"), Strings({"1.2"})},
        {"SELECT WBS FROM List WHERE WBS Like '1.%'", Strings({})},
        {"SELECT TOP 2 WBS FROM List ORDER BY WBS DESC", Strings({"2", "1.2"})},
        {"SELECT Nz(SLValue, 0) + 1 AS X FROM List WHERE WBS = '1.2'", Strings({"1"})},
        {"SELECT IIF(FID = 5, Name, '') AS X FROM List WHERE WBS = '2'", Strings({""})},
        {"SELECT First(WBS) AS X FROM (SELECT * FROM List ORDER BY WBS DESC) GROUP BY FID ORDER BY FID",
         Strings({"1.2", "2"})},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(c.sql), c.rows) << c.sql.toStdString();
}

// Compares text alone, so tables A, B and C need not exist. The table to update is the one whose
// columns stand on the left in SET, not the first one named: "SET B.x = C.y" updates B and moves A
// and C to FROM. Join conditions move into WHERE, each in parentheses, and tables listed again
// before a join are dropped.
TEST_F(JetSqlTest, TranslationsOfStatementForms) {
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"SELECT * FROM A, B, A INNER JOIN B ON A.k = B.k WHERE A.x = 1",
         "SELECT * FROM A INNER JOIN B ON A.k = B.k WHERE A.x = 1"},
        {"UPDATE A INNER JOIN B ON A.k = B.k SET A.x = B.y, A.z = 2 WHERE B.w = 1",
         "UPDATE A SET x = B.y, z = 2 FROM B WHERE (A.k = B.k) AND (B.w = 1)"},
        {"UPDATE (A INNER JOIN B ON A.k = B.k) INNER JOIN C ON B.j = C.j SET B.x = C.y",
         "UPDATE B SET x = C.y FROM A, C WHERE (A.k = B.k) AND (B.j = C.j)"},
        {"UPDATE A, B, A INNER JOIN B ON A.k = B.k SET A.x = B.y", "UPDATE A SET x = B.y FROM B WHERE (A.k = B.k)"},
        {"SELECT TOP 5 * FROM SubList ORDER BY Code", "SELECT * FROM SubList ORDER BY Code LIMIT 5"},
        {"SELECT a Mod 3 FROM t", "SELECT a % 3 FROM t"},
    };
    for (const Case& c : cases) EXPECT_EQ(jetsql::Translate(c.jet), QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST_F(JetSqlTest, UpdateThroughAJoinLeavesRowsWithoutPartner) {
    db->Execute("UPDATE List INNER JOIN Price ON List.Code = Price.Code SET List.DJValue = Price.Value * 2");
    // Codes 1005 and 2394 find prices 10 and 20, so rows 1.1 and 1.2 become 20 and 40. Rows 1.10
    // and 2 have no partner and keep 3 and 1; they must not turn into Null.
    EXPECT_EQ(Rows("SELECT DJValue FROM List ORDER BY FID, WBS"), Strings({"20", "3", "40", "1"}));
    db->Execute(
        "UPDATE List, Price, List INNER JOIN Price ON List.Code = Price.Code SET List.SLValue = 0 "
        "WHERE Price.Value > 15");
    // The price above 15 belongs to code 2394, so row 1.2 alone changes, from Null to 0.
    EXPECT_EQ(Rows("SELECT SLValue FROM List ORDER BY FID, WBS"), Strings({"12.5", "2", "0", "1"}));
    db->Execute("CREATE TABLE Two (x DOUBLE, y DOUBLE)");
    db->Execute("INSERT INTO Two VALUES (1, 2)");
    db->Execute("UPDATE Two SET x = y, y = x");  // every right side sees the old values
    // Assignments made one after the other would give "2,2".
    EXPECT_EQ(Rows("SELECT x & ',' & y AS X FROM Two"), Strings({"2,1"}));
}

TEST_F(JetSqlTest, InsertSelectAppendsByName) {
    db->Execute(
        "CREATE TABLE Work (FID INTEGER, WBS TEXT COLLATE NOCASE, Note TEXT DEFAULT '无', JEValue DOUBLE, "
        "Code INTEGER)");
    // Columns in another order, a literal column, and a column the target fills with its default.
    db->Execute("INSERT INTO Work SELECT JEValue, WBS, 123 AS FID FROM List WHERE WBS = '1.1'");
    auto rs = db->OpenRecordset("SELECT * FROM Work", dbOpenSnapshot);
    // Matched by position, FID would have received the 12.5 of JEValue, the first column selected.
    EXPECT_EQ(rs->Fields("FID").Value().ToInt(), 123);
    EXPECT_EQ(rs->Fields("WBS").Value().ToString(), "1.1");
    EXPECT_EQ(rs->Fields("JEValue").Value().ToDouble(), 12.5);
    EXPECT_EQ(rs->Fields("Note").Value().ToString(), QStringLiteral("无"));
    // A name given twice: the later column wins.
    db->Execute("DELETE FROM Work");
    db->Execute("INSERT INTO Work SELECT FID, WBS, Code, 7 AS FID FROM List WHERE WBS = '2'");
    // The row's own FID is 6, so 7 shows that the literal replaced it.
    EXPECT_EQ(Rows("SELECT FID FROM Work"), Strings({"7"}));
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO Work SELECT Name FROM List"); }), errUnknownFieldName);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO NoTable SELECT Name FROM List"); }), errInputTableNotFound);
}

// A statement run again is served from its kept translation: the bound values
// are those of each call, and its by-name column list follows a schema change.
TEST_F(JetSqlTest, ARepeatedStatementFollowsItsValuesAndTheSchema) {
    db->Execute("CREATE TABLE Src (WBS TEXT COLLATE NOCASE)");
    db->Execute("CREATE TABLE Work (WBS TEXT COLLATE NOCASE, Code INTEGER)");
    db->Execute("INSERT INTO Src VALUES ('a')");
    const QString append = "INSERT INTO Work SELECT * FROM Src WHERE WBS = :w";
    db->Execute(append, {{"w", Variant(QString("a"))}});
    db->Execute(append, {{"w", Variant(QString("none"))}});
    // The first run copied a row; a value kept from that run would copy it again.
    EXPECT_EQ(db->RecordsAffected(), 0);
    db->Execute("ALTER TABLE Src ADD COLUMN Code INTEGER");
    db->Execute("INSERT INTO Src VALUES ('b', 8)");
    // SELECT * now also yields Code. With the column list of the earlier runs, row b would arrive
    // with a Null in place of 8.
    db->Execute(append, {{"w", Variant(QString("b"))}});
    EXPECT_EQ(Rows("SELECT WBS || '=' || IFNULL(Code, 'Null') FROM Work ORDER BY WBS"), Strings({"a=Null", "b=8"}));
    // A missing value is an error; the one bound by the previous call does not fill in.
    EXPECT_EQ(ErrorOf([&] { db->Execute(append, {}); }), errTooFewParameters);
    // The same text with other options is translated for them.
    db->Execute("CREATE TABLE Keyed (WBS TEXT PRIMARY KEY)");
    const QString keyed = "INSERT INTO Keyed SELECT WBS FROM Src";
    db->Execute(keyed, dbFailOnError);
    // Both keys are already in Keyed, so this run passes just because conflicts are skipped. The
    // plain run below must fail again, which shows that the options of one call do not carry over
    // to the next.
    db->Execute(keyed, dbFailOnError | dbSkipKeyConflicts);
    EXPECT_EQ(Rows("SELECT WBS FROM Keyed ORDER BY WBS"), Strings({"a", "b"}));
    EXPECT_NE(ErrorOf([&] { db->Execute(keyed, dbFailOnError); }), 0);
}

TEST_F(JetSqlTest, SelectIntoCreatesTheTableFromTheSourceColumns) {
    db->Execute("SELECT WBS, JEValue INTO GYBB01_2 FROM List WHERE FID = 5");
    EXPECT_EQ(db->RecordsAffected(), 3);
    const TableDef def = db->TableDefs("GYBB01_2");
    ASSERT_EQ(def.fields.size(), 2u);
    EXPECT_EQ(def.fields[1].type, dbDouble);
    // The key over FID and WBS stays behind: the new table takes columns and types, not indexes.
    EXPECT_TRUE(def.indexes.empty());
    EXPECT_EQ(ErrorOf([&] { db->Execute("SELECT WBS INTO GYBB01_2 FROM List"); }), errTableExists);
}

TEST_F(JetSqlTest, CrossDatabaseCopiesBindThePath) {
    // A folder name with an apostrophe and a Chinese name.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("o'brien 项目"));
    const QString other = Path("o'brien 项目/transfer.tvp");
    Database::CreateDatabase(other)->Close();
    // SELECT INTO a new table of the other file, then INSERT INTO it by name.
    db->Execute("SELECT * INTO List IN " + Quote(other) + " FROM List WHERE FID = 5");
    db->Execute("INSERT INTO List IN " + Quote(other) + " SELECT * FROM List WHERE FID = 6");
    {
        auto t = Database::OpenDatabase(other, QString(), true);
        auto rs = t->OpenRecordset("SELECT WBS FROM List ORDER BY FID, WBS", dbOpenSnapshot);
        EXPECT_EQ(Column(*rs, "WBS"), Strings({"1.1", "1.10", "1.2", "2"}));
        EXPECT_TRUE(t->TableDefs("List").indexes.empty());  // no keys in a transfer table
    }
    // And back: rows from the other file into a table here.
    db->Execute("DELETE FROM List");
    // List was emptied first, so the four rows found afterwards can have come from the other file
    // alone.
    db->Execute("INSERT INTO List SELECT * FROM List IN " + Quote(other));
    EXPECT_EQ(Rows("SELECT WBS FROM List ORDER BY FID, WBS"), Strings({"1.1", "1.10", "1.2", "2"}));
    db->Execute("SELECT * INTO Copy FROM List IN " + Quote(other) + " WHERE FID = 6");
    EXPECT_EQ(Rows("SELECT WBS FROM Copy"), Strings({"2"}));
    // Attaching is refused inside a transaction.
    db->BeginTrans();
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO List IN " + Quote(other) + " SELECT * FROM List"); }), errGeneric);
    db->Rollback();
}

TEST_F(JetSqlTest, CopyRowsIntoCreatesAMissingTargetAndSkipsAMissingSource) {
    const QString other = Path("it's.tvp");
    Database::CreateDatabase(other)->Close();
    db->CopyRowsInto("List", other, "FID = 5");  // creates the table
    db->CopyRowsInto("List", other, "FID = 6");  // appends by name
    db->CopyRowsInto("NoSuchTable", other);      // nothing to copy, no error
    auto t = Database::OpenDatabase(other);
    // Three rows from the call that created the table and one from the call that appended.
    EXPECT_EQ(t->OpenRecordset("List", dbOpenTable)->RecordCount(), 4);
    EXPECT_FALSE(t->TableExists("NoSuchTable"));
}

// The engine attaches at most 10 files at once: every cross-database statement
// detaches its file afterwards, also when it fails.
TEST_F(JetSqlTest, CrossDatabaseStatementsDetachAfterUse) {
    // Twelve rounds with a new file each: one attachment left behind per round would reach the
    // limit before the loop ends.
    for (int i = 0; i < 12; ++i) {
        const QString other = Path(QStringLiteral("t%1.tvp").arg(i));
        Database::CreateDatabase(other)->Close();
        db->Execute("SELECT * INTO List IN " + Quote(other) + " FROM List WHERE FID = 6");
        // The target table does not exist, so this takes the error path; the file must be detached
        // there as well.
        EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO NoSuch IN " + Quote(other) + " SELECT * FROM List"); }),
                  errInputTableNotFound);
        db->CopyRowsInto("List", other, "FID = 5");
        auto t = Database::OpenDatabase(other, QString(), true);
        // One row of FID 6 and three of FID 5; the failed INSERT adds nothing.
        EXPECT_EQ(t->OpenRecordset("List", dbOpenTable)->RecordCount(), 4) << i;
    }
}

// A file attached before BeginTrans serves the "IN '<path>'" statements inside
// the transaction, which then rolls back or commits as one.
TEST_F(JetSqlTest, AFileAttachedBeforeTheTransactionServesItsStatements) {
    const QString other = Path("lib's.de1");
    // The same schema gives both files the same rows, so the statements below have to delete rows
    // or shift keys before they copy.
    Make("lib's.de1", kJetSqlSchema)->Close();
    const QString alias = db->Attach(other);
    db->BeginTrans();
    db->Execute("DELETE FROM List");
    db->Execute("INSERT INTO List SELECT * FROM List IN " + Quote(other) + " WHERE FID = 5");
    // Code + 1 turns 1005 and 2394 into 1006 and 2395, which avoids a clash with the primary keys
    // already in Price.
    db->Execute("INSERT INTO Price SELECT Code + 1 AS Code, Value FROM Price IN " + Quote(other));
    EXPECT_EQ(Rows("SELECT WBS FROM List ORDER BY WBS"), Strings({"1.1", "1.10", "1.2"}));
    db->Rollback();
    // Row 2 is back: the rollback undid the DELETE along with the copies from the attached file.
    EXPECT_EQ(Rows("SELECT WBS FROM List ORDER BY FID, WBS"), Strings({"1.1", "1.10", "1.2", "2"}));
    {
        Transaction t(*db);
        // Makes room for the copy, since the key (6, '2') would otherwise exist twice.
        db->Execute("DELETE FROM List WHERE FID = 6");
        db->Execute("INSERT INTO List SELECT * FROM List IN " + Quote(other) + " WHERE FID = 6");
        t.Commit();
    }
    EXPECT_EQ(Rows("SELECT Name FROM List WHERE FID = 6"), Strings({"a*b"}));
    // Detached after the transaction has ended. The alias is then unknown, so a second Detach
    // raises an error and does not pass silently.
    db->Detach(alias);
    EXPECT_EQ(ErrorOf([&] { db->Detach(alias); }), errGeneric);
}
