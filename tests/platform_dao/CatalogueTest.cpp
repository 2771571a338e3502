/*
 * Checks the catalogue side of the dao layer on SQLite files: table, field and index descriptions,
 * stored queries, crosstabs, compaction, and copying or replacing whole files. Each test starts
 * from a sys.mdb built from one schema and reaches it through the fixture's open handle. That
 * handle matters to the order of calls: compaction and file copies are refused while it is open,
 * so tests of them first expect errAlreadyOpen or go straight to Close. Failures are mostly
 * compared as error codes that ErrorOf takes from a lambda, and a refused call is often followed
 * by a look at what it left behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "DaoTestSupport.h"
#include "platform/dao/Connection.h"
#include "platform/dao/FilesInUse.h"

using daotest::Column;
using daotest::DaoTest;
using daotest::Strings;
using namespace dao;
using platform::Variant;

namespace {

// The rows are chosen for edge cases. The name 项目名称 occurs under TableNo 1 and 2, so it is unique
// only together with TableNo. TipText has no key and holds an empty text. RCJList_02 has two rows
// for (5, '1.2', 1001), with 2 and 99, which tell First from Sum, one row with a Null WBS, and one
// row of a second FID. Changing a row here moves expected values in several tests.
const QStringList kCatalogueSchema = {
    "CREATE TABLE ParamXM (TableNo SMALLINT NOT NULL, Row INTEGER NOT NULL, Name TEXT(40) COLLATE NOCASE, "
    "PValue TEXT DEFAULT '', PRIMARY KEY (TableNo, Row))",
    "CREATE UNIQUE INDEX ParamXM__TableNo_Name ON ParamXM (TableNo, Name)",
    "INSERT INTO ParamXM VALUES (1, 1, '项目名称', 'A'), (1, 2, '建设单位', 'B'), (2, 1, '项目名称', 'C')",
    "CREATE TABLE Propertys (FID INTEGER NOT NULL, TableNo SMALLINT NOT NULL, Row INTEGER NOT NULL, "
    "PValue TEXT, PRIMARY KEY (FID, TableNo, Row))",
    "INSERT INTO Propertys VALUES (108, 1, 1, 'x'), (108, 1, 2, 'y'), (108, 2, 1, 'z'), (109, 1, 1, 'w')",
    "CREATE TABLE TipText (Code INTEGER, Tip TEXT)",
    "INSERT INTO TipText VALUES (1, 'a'), (2, '')",
    "CREATE TABLE RCJList_02 (FID INTEGER, WBS TEXT COLLATE NOCASE, RCJCode INTEGER, SLValue DOUBLE)",
    "INSERT INTO RCJList_02 VALUES (5, '1.2', 1001, 2), (5, '1.10', 1001, 3), (5, '1.1', 1002, 4), "
    "(5, '1.2', 1001, 99), (5, NULL, 1003, 5), (7, '2.1', 1001, 6)",
};

}  // namespace

class CatalogueTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        db = Make("sys.mdb", kCatalogueSchema);
    }
    // The handle SetUp opens on sys.mdb. It counts as an open use of the file, so a test must
    // Close it before compacting or copying that file.
    std::shared_ptr<Database> db;
};

TEST_F(CatalogueTest, TablesFieldsAndIndexesAsReported) {
    const auto defs = db->TableDefs();
    QStringList names;
    // System tables are left out because the layer's own query catalogue, dao_QueryDefs, is listed
    // among the definitions too.
    for (const TableDef& d : defs)
        if (!d.system) names << d.name;
    // The order is that of the CREATE TABLE statements, not alphabetical: TipText comes before
    // RCJList_02.
    EXPECT_EQ(names, Strings({"ParamXM", "Propertys", "TipText", "RCJList_02"}));
    // The lower-case spelling is deliberate: a table is found by name whatever its case.
    const TableDef p = db->TableDefs("paramxm");
    ASSERT_EQ(p.indexes.size(), 2u);
    EXPECT_EQ(p.indexes[0].name, "PrimaryKey");
    EXPECT_TRUE(p.indexes[0].primary);
    EXPECT_EQ(p.indexes[0].fields, Strings({"TableNo", "Row"}));
    // The index is created as ParamXM__TableNo_Name. The table name and the double underscore are
    // dropped in the report, and the short form is what SetIndex takes.
    EXPECT_EQ(p.indexes[1].name, "TableNo_Name");
    EXPECT_TRUE(p.indexes[1].unique);
    EXPECT_FALSE(p.indexes[1].primary);
    EXPECT_EQ(p.fields[0].type, dbInteger);
    EXPECT_EQ(p.fields[2].type, dbText);
    // The size is read from the declared type TEXT(40), a length SQLite itself does not enforce.
    EXPECT_EQ(p.fields[2].size, 40);
    // The default is reported as the SQL expression, so an empty text appears as two quote
    // characters and not as an empty string.
    EXPECT_EQ(p.fields[3].defaultValue, "''");
    EXPECT_TRUE(p.fields[3].allowZeroLength);
    EXPECT_FALSE(p.linked);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs("NoSuch"); }), errNotInCollection);
}

TEST_F(CatalogueTest, SeekOnANamedIndex) {
    auto rs = db->OpenRecordset("ParamXM", dbOpenTable);
    rs->SetIndex("TableNo_Name");
    EXPECT_EQ(rs->Index(), "TableNo_Name");
    // Seek values follow the order of the index's fields, TableNo and then Name. With 1 in place
    // of 2 the same name would find 'A'.
    rs->Seek("=", {2, "项目名称"});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("PValue").Value().ToString(), "C");
}

TEST_F(CatalogueTest, CreateIndexPrimaryKeyOnATableWithoutKey) {
    auto rs = db->OpenRecordset("TipText", dbOpenTable);
    // Naming a missing index fails at SetIndex itself, before any Seek.
    EXPECT_EQ(ErrorOf([&] { rs->SetIndex("PrimaryKey"); }), errNotAnIndex);
    db->CreateIndex("TipText", IndexDef{"PrimaryKey", true, true, {"Code"}});
    const TableDef t = db->TableDefs("TipText");
    ASSERT_EQ(t.indexes.size(), 1u);
    EXPECT_EQ(t.indexes[0].name, "PrimaryKey");
    EXPECT_TRUE(t.indexes[0].primary);
    // Opened anew after the index was made, so that this recordset is one of a table that has the
    // key.
    rs = db->OpenRecordset("TipText", dbOpenTable);
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", {2});
    ASSERT_FALSE(rs->NoMatch());
    // An empty text in the file comes back as an empty text and not as Null.
    EXPECT_EQ(rs->Fields("Tip").Value(), Variant(""));
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO TipText VALUES (1, 'dup')"); }), errDuplicateKey);
    // The source gives codes 1, 2 and 3. The first two hit the new key and are skipped instead of
    // failing the statement, so just code 3 is inserted and RecordsAffected is 1.
    db->Execute("INSERT INTO TipText SELECT Code, Tip FROM TipText UNION ALL SELECT 3, 'c'", dbSkipKeyConflicts);
    EXPECT_EQ(db->RecordsAffected(), 1);
}

TEST_F(CatalogueTest, StoredParameterQueries) {
    // P_FID and P_TableNo stand bare in the SQL like column names. The list after the text
    // declares them as parameters and gives the types their values are converted to.
    db->CreateQueryDef("Property_Load",
                       "SELECT Propertys.Row AS ROW, ParamXM.Name, Propertys.PValue FROM Propertys INNER JOIN ParamXM "
                       "ON Propertys.TableNo = ParamXM.TableNo AND Propertys.Row = ParamXM.Row WHERE Propertys.FID = "
                       "P_FID AND Propertys.TableNo = P_TableNo ORDER BY Propertys.Row",
                       {{"P_FID", dbLong}, {"P_TableNo", dbInteger}});
    EXPECT_TRUE(db->QueryDefNames().contains("Property_Load"));
    auto qd = db->QueryDefs("Property_Load");
    qd->Parameters("P_FID") = 108;
    // One of two parameters is set, which is still too few: a missing value is an error and is not
    // taken as Null.
    EXPECT_EQ(ErrorOf([&] { qd->OpenRecordset(); }), errTooFewParameters);
    // A text that reads as a number is accepted for a dbInteger parameter, while "abc" for P_FID
    // below fails with errTypeConversion when it is assigned, not when the query is opened.
    qd->Parameters("P_TableNo") = "1";
    auto rs = qd->OpenRecordset(dbOpenDynaset);
    EXPECT_EQ(Column(*rs, "Name"), Strings({"项目名称", "建设单位"}));
    // PValue edits write Propertys.
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("PValue") = "新值";
    rs->Update();
    // Read through a separate snapshot of Propertys alone, so the check sees the stored row and
    // not the edited recordset's own buffer.
    auto check =
        db->OpenRecordset("SELECT PValue FROM Propertys WHERE FID = 108 AND TableNo = 1 AND Row = 1", dbOpenSnapshot);
    EXPECT_EQ(check->Fields("PValue").Value().ToString(), QStringLiteral("新值"));
    EXPECT_EQ(ErrorOf([&] { qd->Parameters("P_Other"); }), errNotInCollection);
    EXPECT_EQ(ErrorOf([&] { qd->Parameters("P_FID") = "abc"; }), errTypeConversion);
    EXPECT_EQ(ErrorOf([&] { db->QueryDefs("NoSuch"); }), errNotInCollection);
    // A query opened by name that needs parameters.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("Property_Load"); }), errTooFewParameters);
    // The query catalogue is a system table.
    for (const TableDef& d : db->TableDefs()) {
        if (d.name == "dao_QueryDefs") {
            EXPECT_TRUE(d.system);
        }
    }
}

TEST_F(CatalogueTest, CrosstabColumnsOrderNamesAndNullCells) {
    CrosstabSpec spec;
    // The order of the source decides what First takes. By rowid, the row with 2 comes before the
    // one with 99 for code 1001 under '1.2'; without ORDER BY the cell would rest on the order in
    // which the engine happens to read.
    spec.source = "SELECT RCJCode, WBS, SLValue FROM RCJList_02 WHERE FID = 5 ORDER BY rowid";
    spec.rowHeadings = {"RCJCode"};
    spec.pivot = "WBS";
    spec.value = "SLValue";
    auto rs = db->OpenCrosstab(spec);
    // One row heading plus the three distinct WBS values that are not Null.
    ASSERT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->Fields(0).Name(), "RCJCode");
    EXPECT_EQ(rs->Fields(1).Name(), "1_1");  // ascending text order, "." written "_"
    EXPECT_EQ(rs->Fields(2).Name(), "1_10");
    EXPECT_EQ(rs->Fields(3).Name(), "1_2");
    EXPECT_EQ(rs->RecordCount(), 3);  // a Null pivot makes no column, but its row heading stays
    EXPECT_EQ(Column(*rs, "RCJCode"), Strings({"1001", "1002", "1003"}));
    EXPECT_EQ(Column(*rs, "1_2"), Strings({"2", "", ""}));  // First: the first source row; missing cells Null
    rs->FindFirst("RCJCode = 1002");
    // The field is asked for by its written name, 1_1, not by the pivot value 1.1.
    EXPECT_EQ(rs->Fields("1_1").Value().ToDouble(), 4);
    EXPECT_TRUE(rs->Fields("1_10").Value().IsNull());
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), errReadOnly);
    // Numeric pivots (file numbers) in numeric order, with Sum.
    CrosstabSpec byFile;
    byFile.source = "SELECT RCJCode, FID, SLValue FROM RCJList_02";
    byFile.rowHeadings = {"RCJCode"};
    byFile.pivot = "FID";
    byFile.value = "SLValue";
    byFile.aggregate = CrosstabSpec::Sum;
    auto sums = db->OpenCrosstab(byFile);
    EXPECT_EQ(sums->Fields(1).Name(), "5");
    EXPECT_EQ(sums->Fields(2).Name(), "7");
    // Code 1001 in file 5 sums 2 + 3 + 99 = 104. Code 1003 has its 5 here although its WBS is
    // Null, because the pivot is now FID.
    EXPECT_EQ(Column(*sums, "5"), Strings({"104", "4", "5"}));
    EXPECT_EQ(Column(*sums, "7"), Strings({"6", "", ""}));
}

TEST_F(CatalogueTest, CompactionChecksPasswordAndResult) {
    db->NewPassword(QString(), "pw");
    db->Execute("DELETE FROM Propertys");
    // The password is right, so the open handle alone causes the refusal.
    EXPECT_EQ(ErrorOf([&] { Database::CompactDatabase(Path("sys.mdb"), Path("sys.new"), "pw"); }), errAlreadyOpen);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { Database::CompactDatabase(Path("sys.mdb"), Path("sys.new"), "bad"); }),
              errNotValidPassword);
    // A wrong password is found before the target is made; no empty or partial sys.new is left.
    EXPECT_FALSE(QFile::exists(Path("sys.new")));
    Database::CompactDatabase(Path("sys.mdb"), Path("sys.new"), "pw");
    auto copy = Database::OpenDatabase(Path("sys.new"), "pw");
    EXPECT_EQ(copy->OpenRecordset("ParamXM", dbOpenTable)->RecordCount(), 3);
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(Path("sys.new"), "bad"); }), errNotValidPassword);
    copy->Close();
    // The swap with a backup, as the compaction command does it.
    Database::DeleteDatabaseFile(Path("sys.bak"));
    // The database moves to the backup name first, which frees its own name for the compacted
    // file.
    Database::RenameDatabaseFile(Path("sys.mdb"), Path("sys.bak"));
    Database::RenameDatabaseFile(Path("sys.new"), Path("sys.mdb"));
    EXPECT_TRUE(QFile::exists(Path("sys.bak")));
    EXPECT_EQ(Database::OpenDatabase(Path("sys.mdb"), "pw")->OpenRecordset("Propertys", dbOpenTable)->RecordCount(), 0);
}

// The compaction where the file stands: the file keeps its path and gets the
// compacted pages (it shrinks by the pages deleted rows left), the backup has
// the former content, the scratch copy is gone; refused with the file open.
TEST_F(CatalogueTest, CompactionInPlaceKeepsThePathAndABackup) {
    db->NewPassword(QString(), "pw");
    db->Execute("CREATE TABLE Filler (Data TEXT)");
    // 200 rows of 4,000 characters put about 800,000 characters into the file. Deleting them frees
    // the pages inside the file without shrinking it, which is what compaction has to win back.
    for (int i = 0; i < 200; ++i) db->Execute(QStringLiteral("INSERT INTO Filler VALUES ('%1')").arg(QString(4000, 'x')));
    db->Execute("DELETE FROM Filler");
    db->Execute("DELETE FROM Propertys");
    const QString mdb = Path("sys.mdb"), scratch = Path("sys.new"), backup = Path("sys.bak");
    EXPECT_EQ(ErrorOf([&] { dao::CompactInPlace(mdb, scratch, backup, "pw"); }), errAlreadyOpen);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { dao::CompactInPlace(mdb, scratch, backup, "bad"); }), errNotValidPassword);
    EXPECT_FALSE(QFile::exists(backup));
    // Taken after Close and after the refused attempts, so it is the size of the file that
    // compaction really starts from.
    const qint64 before = QFileInfo(mdb).size();
    dao::CompactInPlace(mdb, scratch, backup, "pw");
    EXPECT_FALSE(QFile::exists(scratch));
    EXPECT_FALSE(QFile::exists(mdb + "-wal"));
    EXPECT_LT(QFileInfo(mdb).size(), before / 4);
    auto compacted = Database::OpenDatabase(mdb, "pw");
    EXPECT_EQ(compacted->OpenRecordset("ParamXM", dbOpenTable)->RecordCount(), 3);
    EXPECT_EQ(compacted->OpenRecordset("Propertys", dbOpenTable)->RecordCount(), 0);
    compacted->Close();
    // The backup opens with the same password as the database it came from.
    auto former = Database::OpenDatabase(backup, "pw");
    EXPECT_EQ(former->OpenRecordset("ParamXM", dbOpenTable)->RecordCount(), 3);
    // Filler is empty in the backup too, since its rows were deleted before the compaction. What
    // sets the backup apart is its size, not its rows.
    EXPECT_EQ(former->OpenRecordset("Filler", dbOpenTable)->RecordCount(), 0);
    former->Close();
    EXPECT_EQ(ErrorOf([&] { Database::OpenDatabase(mdb, "bad"); }), errNotValidPassword);
}

// A compaction killed while it writes the backup (kill -9, a power cut) keeps
// the earlier backup whole: the new one is written under a name of its own and
// takes the backup's name only when complete. The database is untouched, and
// what the killed run left (the scratch copy, the half-made backup) is removed
// at the next start; the next compaction runs.
TEST_F(CatalogueTest, ACompactionKilledWhileWritingTheBackupKeepsTheEarlierBackup) {
    db->NewPassword(QString(), "pw");
    db->Execute("CREATE TABLE Filler (Data BLOB)");
    // The bulk makes the backup take long enough to write for the polling loop below to catch it
    // halfway.
    db->connection()->Exec("INSERT INTO Filler SELECT randomblob(60000) FROM ParamXM a, ParamXM b, ParamXM c, "
                           "ParamXM d, ParamXM e, ParamXM f");  // 3^6 rows, 44 MB
    // Closed before the fork as well as for the compaction: an SQLite connection must not be
    // carried into a child process.
    db->Close();
    const QString mdb = Path("sys.mdb"), scratch = Path("sys.new"), backup = Path("sys.bak");
    {
        // A database with a table of its own, so that the earlier backup can be told from one made
        // of sys.mdb.
        auto earlier = Database::CreateDatabase(backup);
        earlier->Execute("CREATE TABLE Earlier (N INTEGER)");
        earlier->Execute("INSERT INTO Earlier VALUES (1)");
        earlier->Close();
    }
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray earlierBackup = bytes(backup);
    // A file renamed over another brings its own inode, so a changed number shows that the
    // backup's name was taken over, even where the bytes might agree. A missing file gives -1,
    // which also differs from the number noted before the fork.
    const auto inode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<qint64>(st.st_ino) : -1;
    };
    const qint64 backupInode = inode(backup);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No exception may leave this block, or the child would go on running the test as a second
        // copy of it. _exit ends it without running the destructors and exit handlers it shares
        // with the parent.
        try {
            dao::CompactInPlace(mdb, scratch, backup, "pw");
        } catch (...) {
        }
        ::_exit(0);
    }
    // Killed at the first sign of the backup being written.
    bool killed = false;
    // The limit ends the wait if no sign ever appears: 2,000,000 sleeps of 50 microseconds are at
    // least 100 seconds.
    for (int i = 0; i < 2000000 && !killed; ++i) {
        // The half-made backup is expected as sys.new.BAK, the scratch path with a suffix. The
        // inode test also ends the loop if the backup itself is replaced, and the comparison after
        // the kill then fails.
        if (inode(backup) != backupInode || QFileInfo::exists(scratch + ".BAK")) {
            ::kill(child, SIGKILL);
            killed = true;
        } else {
            ::usleep(50);
        }
    }
    // The child is reaped before anything is asserted, so it can write no more while the files are
    // compared.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(killed);
    // Holds only if the signal ended the child. Had the compaction finished first, the child would
    // have exited normally and the test would prove nothing about an interruption.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(inode(backup), backupInode);
    EXPECT_EQ(bytes(backup), earlierBackup);
    {
        auto database = Database::OpenDatabase(mdb, "pw");
        EXPECT_EQ(database->OpenRecordset("ParamXM", dbOpenTable)->RecordCount(), 3);
        EXPECT_EQ(database->OpenRecordset("Filler", dbOpenTable)->RecordCount(), 729);
        database->Close();
    }
    dao::RemoveAbandonedCompaction(scratch);
    // The pattern covers the scratch copy, the .BAK beside it and side files such as a -wal.
    EXPECT_EQ(QDir(Path(".")).entryList({"sys.new*"}, QDir::Files), QStringList());
    db = Database::OpenDatabase(mdb, "pw");
    db->Execute("DELETE FROM Filler");
    db->Close();
    dao::CompactInPlace(mdb, scratch, backup, "pw");
    auto former = Database::OpenDatabase(backup, "pw");
    EXPECT_EQ(former->OpenRecordset("Filler", dbOpenTable)->RecordCount(), 0);
    // The second compaction ran to its end, so now the earlier backup has been replaced as a
    // whole.
    EXPECT_FALSE(former->TableExists("Earlier"));
    former->Close();
    EXPECT_EQ(QDir(Path(".")).entryList({"sys.new*"}, QDir::Files), QStringList());
}

TEST_F(CatalogueTest, FileOperationsRefuseOpenFiles) {
    EXPECT_EQ(Database::OpenHandles(Path("sys.mdb")), 1);
    EXPECT_EQ(ErrorOf([&] { Database::CopyDatabaseFile(Path("sys.mdb"), Path("copy.mdb")); }), errAlreadyOpen);
    db->Close();
    EXPECT_EQ(Database::OpenHandles(Path("sys.mdb")), 0);
    Database::CopyDatabaseFile(Path("sys.mdb"), Path("copy.mdb"));
    // The third argument opens the file read-only, which the refused DELETE below confirms.
    auto copy = Database::OpenDatabase(Path("copy.mdb"), QString(), true);
    EXPECT_EQ(copy->OpenRecordset("TipText", dbOpenTable)->RecordCount(), 2);
    EXPECT_EQ(ErrorOf([&] { copy->Execute("DELETE FROM TipText"); }), errReadOnly);
    // The same path can be reopened after Close.
    auto again = Database::OpenDatabase(Path("sys.mdb"), ";LANGID=0x0804;CP=936;COUNTRY=0");
    // The second argument was a connect string of locale settings, not a password, and a database
    // without a password opens with it.
    EXPECT_TRUE(again->IsOpen());
}

// A copy the system cannot write is the disk's failure named with the file it
// was writing (the safety copy of a library an import replaces meets it
// first): never "cannot open" the source, which an import tells as damaged.
TEST_F(CatalogueTest, ACopyThatCannotBeWrittenIsTheDisksFailureNamingTheTarget) {
    db->Close();
    // The copy is blocked at each of its two files in turn: first the database, then the -wal that
    // goes with it.
    for (const char* blocked : {"copy.mdb", "copy.mdb-wal"}) {
        SCOPED_TRACE(blocked);
        QDir(Path(".")).remove("copy.mdb");
        ASSERT_TRUE(QDir().mkpath(Path(blocked)));  // a folder where the copy goes
        // A closed database need not have a -wal. An empty one is put beside the source so that
        // the copy has a second file to write and meets the folder.
        if (QString::fromLatin1(blocked).endsWith("-wal")) {
            QFile wal(Path("sys.mdb-wal"));
            ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
        }
        // The whole error is kept, since its kind and its text are checked and ErrorOf yields just
        // the code.
        std::optional<DbError> error;
        try {
            Database::CopyDatabaseFile(Path("sys.mdb"), Path("copy.mdb"));
        } catch (const DbError& e) {
            error = e;
        }
        ASSERT_TRUE(error);
        EXPECT_TRUE(IsDiskFailure(*error));
        EXPECT_FALSE(error->IsDamaged());
        EXPECT_EQ(error->Description(), QStringLiteral("不能打开数据库文件：") + QDir::toNativeSeparators(Path(blocked)));
        ASSERT_TRUE(QDir(Path(blocked)).removeRecursively());
        QFile::remove(Path("sys.mdb-wal"));
    }
}

// The undo of a library import puts the rows of its copy back over a file that
// may still be open elsewhere: the open connection sees the copy's rows and
// tables, the copy is not touched, and a read-only target is refused.
TEST_F(CatalogueTest, ContentCopiedOverAnOpenDatabase) {
    auto copy = Make("copy.mdb", {"CREATE TABLE TipText (Code INTEGER, Tip TEXT)",
                                  "INSERT INTO TipText VALUES (7, 'before')", "PRAGMA user_version = 5"});
    db->CopyContentFrom(*copy);
    EXPECT_EQ(Column(*db->OpenRecordset("SELECT Tip FROM TipText"), "Tip"), Strings({"before"}));
    // The content is replaced and not merged: a table the source lacks is gone from the target.
    EXPECT_FALSE(db->TableExists("ParamXM"));
    // user_version lives in the database header, outside the tables, and is carried over as well.
    EXPECT_EQ(db->PragmaValue("user_version"), 5);
    EXPECT_EQ(Column(*copy->OpenRecordset("SELECT Tip FROM TipText"), "Tip"), Strings({"before"}));
    copy->Close();
    auto readOnly = Database::OpenDatabase(Path("copy.mdb"), QString(), true);
    EXPECT_NE(ErrorOf([&] { readOnly->CopyContentFrom(*db); }), 0);
    EXPECT_EQ(readOnly->OpenRecordset("TipText", dbOpenTable)->RecordCount(), 1);
}

TEST_F(CatalogueTest, PragmaValuesReadAsIntegers) {
    db->Execute("PRAGMA user_version = 12");
    EXPECT_EQ(db->PragmaValue("user_version"), 12);
    // SQLite reads a negative cache_size as KiB and a positive one as pages, so a lost sign would
    // change the meaning and not just the number.
    db->Execute("PRAGMA cache_size = -4096");
    EXPECT_EQ(db->PragmaValue("cache_size"), -4096) << "a size in KiB reads back negative";
}

// The machine-shift sheet: two row headings (code and place) and the resource
// codes as columns, summed, in numeric order (12 < 999 < 1001, where text order
// would give 1001, 12, 999).
TEST_F(CatalogueTest, CrosstabWithTwoRowHeadingsAndNumericColumns) {
    db->Execute("CREATE TABLE CLComput (Code INTEGER, [Where] TEXT COLLATE NOCASE, RCJCode INTEGER, SLValue DOUBLE)");
    // The two rows for 101, 甲 and 1001 add up to 2 + 3 = 5. The row with a Null RCJCode gives no
    // column, so its 8 appears nowhere, while its headings 100 and 乙 share the row that holds 5
    // under 12.
    db->Execute(
        "INSERT INTO CLComput VALUES (101, '甲', 1001, 2), (101, '甲', 999, 1), (101, '甲', 1001, 3), "
        "(101, '乙', 999, 4), (100, '乙', 12, 5), (100, '乙', NULL, 8)");
    CrosstabSpec spec;
    spec.source = "SELECT Code, [Where], RCJCode, SLValue FROM CLComput";
    spec.rowHeadings = {"Code", "Where"};
    spec.pivot = "RCJCode";
    spec.value = "SLValue";
    spec.aggregate = CrosstabSpec::Sum;
    auto rs = db->OpenCrosstab(spec);
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i) names << rs->Fields(i).Name();
    EXPECT_EQ(names, Strings({"Code", "Where", "12", "999", "1001"}));
    // One row for each distinct pair of Code and Where: code 101 stands twice, once for each
    // place.
    EXPECT_EQ(rs->RecordCount(), 3);
    // Expected cells as texts; a combination without source rows is Null and reads as an empty
    // text, not as 0.
    struct Row {
        const char* code;
        const char* where;
        const char* c12;
        const char* c999;
        const char* c1001;
    } rows[] = {
        {"100", "乙", "5", "", ""},
        {"101", "乙", "", "4", ""},  // texts in code-point order, as ORDER BY sorts them: 乙 U+4E59 < 甲 U+7532
        {"101", "甲", "", "1", "5"},
    };
    rs->MoveFirst();
    for (const Row& r : rows) {
        ASSERT_FALSE(rs->IsEOF());
        EXPECT_EQ(rs->Fields(0).Value().ToString(), QString::fromUtf8(r.code));
        EXPECT_EQ(rs->Fields(1).Value().ToString(), QString::fromUtf8(r.where));
        EXPECT_EQ(rs->Fields(2).Value().ToString(), QString::fromUtf8(r.c12));
        EXPECT_EQ(rs->Fields(3).Value().ToString(), QString::fromUtf8(r.c999));
        EXPECT_EQ(rs->Fields(4).Value().ToString(), QString::fromUtf8(r.c1001)) << r.code << r.where;
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->IsEOF());
    // Where is an SQL keyword, so the search condition needs the brackets just as the CREATE TABLE
    // does.
    rs->FindFirst("Code = 101 AND [Where] = '乙'");
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("999").Value().ToDouble(), 4);
}
