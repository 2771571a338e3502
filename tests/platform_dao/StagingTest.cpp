// Staging a source database for an import: Jet files through the libmdb helper
// in its own process, SQLite files through the same staging, each into a
// private SQLite copy that goes with the object; the source is never written.

#include <gtest/gtest.h>

#include <sys/time.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <iostream>

#include "platform/dao/Dao.h"
#include "platform/dao/JetValues.h"
#include "platform/dao/StagedDatabase.h"
#include "platform_dao/DaoTestSupport.h"
#include "support/TestSupport.h"

namespace {

using dao::staging::StagedValue;

// The public Jet sample, in the shared fixtures beside the checkout (or beside
// the folder that holds a checkout among others).
QString JetFixture() {
    const QString first = testsupport::SourceDir() + QStringLiteral("/../shared/fixtures/jet/DateTestDatabase.mdb");
    const QString second = testsupport::SourceDir() + QStringLiteral("/../../shared/fixtures/jet/DateTestDatabase.mdb");
    return QFileInfo::exists(first) || !QFileInfo::exists(second) ? first : second;
}

// The state of a file that must not change: its bytes and modification time.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    explicit FileState(const QString& path) : modified(QFileInfo(path).lastModified()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    bool operator==(const FileState&) const = default;
};

// The temporary folder of the staging pointed at a folder of the test, so that
// the test sees what the staging leaves behind (and nothing of other programs).
class StagingTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        savedTmp_ = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(Tmp()));
        qputenv("TMPDIR", QFile::encodeName(Tmp()));
    }
    void TearDown() override {
        qputenv("TMPDIR", savedTmp_);
        dao::SetStagingHelperPath(QStringLiteral(TARVO_MDBSTAGE));
        dao::SetStagingTimeLimit(30000, 10000);
    }
    QString Tmp() const { return Path(QStringLiteral("tmp")); }
    QStringList LeftInTmp() const { return QDir(Tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // The error number and description that staging path raises (0 when none).
    std::pair<int, QString> StageError(const QString& path) {
        try {
            dao::StagedDatabase staged(path);
        } catch (const dao::DbError& e) {
            return {e.Number(), e.Description()};
        }
        return {0, QString()};
    }

    // A copy of the Jet fixture cut to its first n bytes.
    QString CutCopy(const QString& name, qint64 bytes) {
        QFile in(JetFixture());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(Path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(bytes));
        return out.fileName();
    }

    QByteArray savedTmp_;
};

TEST_F(StagingTest, TheJetFixtureStagesItsTableColumnsRowsTextsAndDates) {
    if (!QFileInfo::exists(JetFixture())) GTEST_SKIP() << "no Jet fixture at " << JetFixture().toStdString();
    const FileState before(JetFixture());
    {
        dao::StagedDatabase staged(JetFixture());
        std::cout << "helper time on the Jet fixture: " << staged.HelperMilliseconds() << " ms" << std::endl;
        QStringList tables;
        for (const dao::TableDef& t : staged.db()->TableDefs())
            if (!t.system) tables << t.name;
        EXPECT_EQ(tables, QStringList{QStringLiteral("DateTest")});  // no system table, also no "f_…_Data"
        QStringList columns;
        for (const dao::FieldDef& f : staged.db()->TableDefs(QStringLiteral("DateTest")).fields) columns << f.name;
        EXPECT_EQ(columns, daotest::Strings({"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));

        auto rs = staged.db()->OpenRecordset(QStringLiteral("SELECT * FROM DateTest ORDER BY rowid"), dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*rs, QStringLiteral("IDCol")), daotest::Strings({"1", "2", "3", "4", "5", "6"}));
        auto text = staged.db()->OpenRecordset(
            QStringLiteral("SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol, ShortTextCol FROM DateTest "
                           "ORDER BY rowid"),
            dao::dbOpenSnapshot);
        // Dates as text straight from the staged file: the day numbers converted
        // by the staging, before 1900, before 1000 and in year 9999 included.
        auto raw = staged.db()->OpenRecordset(
            QStringLiteral("SELECT CAST(DateTimeCol AS TEXT) AS a, CAST(DateCol AS TEXT) AS b, "
                           "CAST(TimeCol AS TEXT) AS c FROM DateTest ORDER BY rowid"),
            dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*raw, QStringLiteral("a")),
                  daotest::Strings({"2021-12-02 00:00:00", "9999-01-01 00:00:00", "1898-01-01 00:00:00",
                                    "0632-01-01 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"}));
        EXPECT_EQ(daotest::Column(*raw, QStringLiteral("b")),
                  daotest::Strings({"2021-12-02 00:00:00", "9999-01-01 00:00:00", "1899-01-01 00:00:00",
                                    "0633-01-01 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"}));
        EXPECT_EQ(daotest::Column(*raw, QStringLiteral("c")),
                  daotest::Strings({"2021-12-02 00:00:00", "9999-01-01 00:00:00", "1900-01-01 00:00:00",
                                    "0634-01-01 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"}));
        // Texts byte for byte: a real CR LF in one field, the characters \r\n in another.
        EXPECT_EQ(daotest::Column(*text, QStringLiteral("LongTextCol")),
                  daotest::Strings({"Hello", "Year 9999", "Pre-1900 years", "Pre-1000 years",
                                    "Escaped new line \\r\\n in field", "New line\r\nin field"}));
        EXPECT_EQ(daotest::Column(*text, QStringLiteral("ShortTextCol")),
                  daotest::Strings({"Hello", "Year 1999", "Pre-1900 years", "Pre-1000 years",
                                    "Escaped new line \\r\\n in field", "No new line"}));
        EXPECT_TRUE(QFileInfo::exists(staged.StagedPath()));
        EXPECT_EQ(staged.LinkedTables(), QStringList());  // the fixture links no table
    }
    EXPECT_EQ(LeftInTmp(), QStringList());
    EXPECT_TRUE(FileState(JetFixture()) == before);
}

// The stored bytes of a number, little endian.
template <class T>
std::string Bytes(T v) {
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
}

struct JetValueCase {
    const char* name;
    int type;
    std::string raw;
    bool nullFlag;
    StagedValue::Kind kind;
    std::int64_t integer;
    double real;
    std::string text;
};

TEST(JetValues, EachColumnTypeConvertsItsStoredValue) {
    using dao::staging::JetValue;
    namespace st = dao::staging;
    const JetValueCase cases[] = {
        {"a Boolean whose null flag is set is False", st::kJetBoolean, "", true, StagedValue::Integer, 0, 0, ""},
        {"a Boolean whose null flag is clear is True", st::kJetBoolean, "", false, StagedValue::Integer, 1, 0, ""},
        {"a Byte is unsigned", st::kJetByte, Bytes<std::uint8_t>(255), false, StagedValue::Integer, 255, 0, ""},
        {"an Integer is 16 bits signed", st::kJetInteger, Bytes<std::int16_t>(-2), false, StagedValue::Integer, -2, 0, ""},
        {"a Long is 32 bits signed", st::kJetLong, Bytes<std::int32_t>(-70000), false, StagedValue::Integer, -70000, 0, ""},
        {"a Single keeps the float's value", st::kJetSingle, Bytes<float>(0.8f), false, StagedValue::Real, 0,
         static_cast<double>(0.8f), ""},
        {"a Double", st::kJetDouble, Bytes<double>(-1234.5678), false, StagedValue::Real, 0, -1234.5678, ""},
        {"a Currency counts ten-thousandths", st::kJetCurrency, Bytes<std::int64_t>(-123456), false,
         StagedValue::Real, 0, -12.3456, ""},
        {"a Decimal is read from its digits", st::kJetDecimal, "12.345", false, StagedValue::Real, 0, 12.345, ""},
        {"the day 0 is 1899-12-30", st::kJetDateTime, Bytes<double>(0), false, StagedValue::Text, 0, 0,
         "1899-12-30 00:00:00"},
        {"a date before 1899-12-30 keeps its time of day", st::kJetDateTime, Bytes<double>(-1.25), false,
         StagedValue::Text, 0, 0, "1899-12-29 06:00:00"},
        {"a date after it", st::kJetDateTime, Bytes<double>(36526.75), false, StagedValue::Text, 0, 0,
         "2000-01-01 18:00:00"},
        {"the last day of year 9999", st::kJetDateTime, Bytes<double>(2958465.5), false, StagedValue::Text, 0, 0,
         "9999-12-31 12:00:00"},
        {"a Text", st::kJetText, "路基土方", false, StagedValue::Text, 0, 0, "路基土方"},
        {"an empty Text stays empty", st::kJetText, "", false, StagedValue::Text, 0, 0, ""},
        {"a Memo", st::kJetMemo, "a\r\nb", false, StagedValue::Text, 0, 0, "a\r\nb"},
        {"a Null Text is Null, not empty", st::kJetText, "", true, StagedValue::Null, 0, 0, ""},
        {"a Null Long is Null", st::kJetLong, "", true, StagedValue::Null, 0, 0, ""},
        {"a Null date is Null", st::kJetDateTime, "", true, StagedValue::Null, 0, 0, ""},
    };
    for (const JetValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StagedValue v = JetValue(c.type, c.raw, c.nullFlag);
        EXPECT_EQ(v.kind, c.kind);
        if (c.kind == StagedValue::Integer) {
            EXPECT_EQ(v.integer, c.integer);
        } else if (c.kind == StagedValue::Real) {
            EXPECT_DOUBLE_EQ(v.real, c.real);
        } else if (c.kind == StagedValue::Text) {
            EXPECT_EQ(v.text, c.text);
        }
    }
    EXPECT_THROW(JetValue(st::kJetLong, "abc", false), std::runtime_error);
    EXPECT_FALSE(st::JetStagedType(0x09).has_value());  // binary columns are not staged
    EXPECT_FALSE(st::JetStagedType(0x0b).has_value());  // OLE objects neither
}

TEST_F(StagingTest, CutCopiesOfTheJetFixtureAreUnrecognisedAndLeaveNothing) {
    if (!QFileInfo::exists(JetFixture())) GTEST_SKIP() << "no Jet fixture at " << JetFixture().toStdString();
    struct Cut {
        const char* name;
        qint64 bytes;
    };
    // Short of a whole page; the first two pages (the catalogue unreadable);
    // the first 19 pages (the table reads with no rows, the failure only on
    // the helper's standard error).
    const Cut cuts[] = {{"half a page more", 19 * 4096 + 2048}, {"two pages", 2 * 4096}, {"19 pages", 19 * 4096}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        const QString path = CutCopy(QStringLiteral("cut.mdb"), c.bytes);
        const FileState before(path);
        const auto [number, description] = StageError(path);
        EXPECT_EQ(number, 3343);
        EXPECT_EQ(description, QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(path));
        EXPECT_EQ(LeftInTmp(), QStringList());
        EXPECT_TRUE(FileState(path) == before);
    }
}

TEST_F(StagingTest, AHelperThatCrashesOrOutlivesItsTimeLimitIsAFileThatCannotBeRead) {
    // A Jet header is all the stand-ins need: they never read the file.
    QFile jet(Path(QStringLiteral("source.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    QByteArray head(4096 * 4, '\0');
    head.replace(0, 19, QByteArray("\0\1\0\0Standard Jet DB", 19));
    jet.write(head);
    jet.close();
    const QString pidFile = Path(QStringLiteral("helper.pid"));
    struct StandIn {
        const char* name;
        const char* script;
    };
    const StandIn standIns[] = {
        {"a crash", "echo $$ > \"$PIDFILE\"; kill -SEGV $$"},
        {"a helper that runs past its time limit", "echo $$ > \"$PIDFILE\"; exec sleep 60"},
        {"a helper that exits non-zero", "echo $$ > \"$PIDFILE\"; echo warning >&2; exit 1"},
    };
    dao::SetStagingTimeLimit(1000, 0);
    qputenv("PIDFILE", QFile::encodeName(pidFile));
    for (const StandIn& s : standIns) {
        SCOPED_TRACE(s.name);
        const QString script = Path(QStringLiteral("stand-in.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("#!/bin/sh\n") + s.script + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dao::SetStagingHelperPath(script);
        const FileState before(jet.fileName());
        EXPECT_EQ(StageError(jet.fileName()).first, 3343);
        QFile pid(pidFile);
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        const QByteArray number = pid.readAll().trimmed();
        EXPECT_FALSE(number.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(number)));  // no process left
        pid.remove();
        EXPECT_EQ(LeftInTmp(), QStringList());
        EXPECT_TRUE(FileState(jet.fileName()) == before);
    }
    qunsetenv("PIDFILE");
}

// The linked tables of a Jet source are not followed: the helper names them on
// its standard output, one a line, and the staged database carries the names.
// Stood in for here (no Jet file can be written on this system): a helper that
// writes a staged copy and names two links. An import's notice collects the
// names of every source opened while it lives, each once; a notice inside
// another leaves them to the outer one, and a source opened with no notice
// alive is recorded nowhere.
TEST_F(StagingTest, TheLinkedTablesTheHelperNamesReachTheStagedDatabaseAndTheImportsNotice) {
    QFile jet(Path(QStringLiteral("source.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    QByteArray head(4096 * 4, '\0');
    head.replace(0, 19, QByteArray("\0\1\0\0Standard Jet DB", 19));
    jet.write(head);
    jet.close();
    Make(QStringLiteral("staged-stand-in.db"), {QStringLiteral("CREATE TABLE List (Code INTEGER, Name TEXT)")})->Close();
    const QString script = Path(QStringLiteral("stand-in.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("#!/bin/sh\ncp '") + QFile::encodeName(Path(QStringLiteral("staged-stand-in.db"))) +
            "' \"$2\"\nprintf '定额链接\\nRates Of 2003\\n'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dao::SetStagingHelperPath(script);
    const QStringList links{QStringLiteral("定额链接"), QStringLiteral("Rates Of 2003")};

    {
        dao::StagedDatabase staged(jet.fileName());
        EXPECT_EQ(staged.LinkedTables(), links);
        EXPECT_TRUE(staged.db()->TableExists(QStringLiteral("List")));
        EXPECT_FALSE(staged.db()->TableExists(QStringLiteral("定额链接")));
    }
    // Opened with no notice alive: no notice records them.
    EXPECT_TRUE(dao::Database::OpenImportSource(jet.fileName())->TableExists(QStringLiteral("List")));
    {
        dao::LinkedTablesNotice outer;
        EXPECT_EQ(outer.Message(), QString());
        // An SQLite source has none.
        dao::Database::OpenImportSource(Path(QStringLiteral("staged-stand-in.db")));
        EXPECT_EQ(outer.Names(), QStringList());
        {
            dao::LinkedTablesNotice inner;
            dao::Database::OpenImportSource(jet.fileName());
            dao::Database::OpenImportSource(jet.fileName());
            EXPECT_EQ(inner.Message(), QString());
            EXPECT_EQ(inner.Names(), QStringList());
        }
        EXPECT_EQ(outer.Names(), links);
        EXPECT_EQ(outer.Message(), QStringLiteral("以下链接表未导入：定额链接、Rates Of 2003"));
    }
    {
        dao::LinkedTablesNotice later;
        EXPECT_EQ(later.Message(), QString());
    }
    EXPECT_EQ(LeftInTmp(), QStringList());
}

TEST_F(StagingTest, AnSqliteSourceStagesItsTablesInStoredOrderWithTextKeptAsText) {
    Make(QStringLiteral("source.db"),
         {QStringLiteral("CREATE TABLE FileMng (FileType INTEGER, FileNo TEXT, Name TEXT, Rate REAL)"),
          QStringLiteral("INSERT INTO FileMng VALUES (0, '9', '九', 0.5), (0, '10', NULL, 1), (0, '01', '', NULL)"),
          QStringLiteral("CREATE TABLE \"Odd name\" (\"Select\" TEXT)"),
          QStringLiteral("INSERT INTO \"Odd name\" VALUES ('x')")})
        ->Close();
    const QString source = Path(QStringLiteral("source.db"));
    const FileState before(source);
    {
        dao::StagedDatabase staged(source);
        auto rs = staged.db()->OpenRecordset(QStringLiteral("SELECT * FROM FileMng ORDER BY rowid"), dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*rs, QStringLiteral("FileNo")), daotest::Strings({"9", "10", "01"}));
        rs->MoveFirst();
        rs->MoveNext();
        EXPECT_TRUE(rs->Fields(QStringLiteral("Name")).Value().IsNull());
        rs->MoveNext();
        EXPECT_FALSE(rs->Fields(QStringLiteral("Name")).Value().IsNull());
        EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().ToString(), QString());
        auto sorted = staged.db()->OpenRecordset(QStringLiteral("SELECT FileNo FROM FileMng ORDER BY FileNo"),
                                                 dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*sorted, QStringLiteral("FileNo")), daotest::Strings({"01", "10", "9"}));
        auto odd = staged.db()->OpenRecordset(QStringLiteral("SELECT [Select] FROM [Odd name]"), dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*odd, QStringLiteral("Select")), daotest::Strings({"x"}));
    }
    EXPECT_EQ(LeftInTmp(), QStringList());
    EXPECT_TRUE(FileState(source) == before);
}

TEST_F(StagingTest, AMissingFileAndAFileOfNoDatabaseAreRefusedWithTheirNumbers) {
    QFile text(Path(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just some text, no database at all");
    text.close();
    const auto [number, description] = StageError(text.fileName());
    EXPECT_EQ(number, 3343);
    EXPECT_EQ(description, QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(text.fileName()));
    EXPECT_EQ(StageError(Path(QStringLiteral("missing.mdb"))).first, 3051);
    EXPECT_EQ(LeftInTmp(), QStringList());
}

// Copies of the Jet sample with one byte changed, as a damaged disk or a
// broken copy leaves them, are refused as files that cannot be read, within
// the helper's memory bound and long before its time limit: a changed row
// offset of the sample's data page sent libmdb round a loop that took memory
// without end (30 to 190 MB a second) until the time limit, and a changed
// byte of its catalogue's definition crashed libmdb. Nothing is left in the
// temporary folder, no helper runs on, the source is untouched.
TEST_F(StagingTest, DamagedCopiesOfTheJetFixtureAreRefusedWithinTheHelpersMemoryBound) {
    if (!QFileInfo::exists(JetFixture())) GTEST_SKIP() << "no Jet fixture at " << JetFixture().toStdString();
    struct Case {
        const char* name;
        qint64 offset;
        char value;
        bool memory;  // the helper ends at its memory bound, and the details say so
    } cases[] = {
        {"a row offset of page 36 (0x46 for 0x47)", 36 * 4096 + 18, 0x47, true},
        {"the catalogue's definition on page 2 (0x00 for 0x80)", 2 * 4096 + 55, char(0x80), false},
    };
    const int limitMs = 60000;
    dao::SetStagingTimeLimit(limitMs, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile in(JetFixture());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        ASSERT_NE(bytes[c.offset], c.value);
        bytes[c.offset] = c.value;
        const QString damaged = Path(QStringLiteral("damaged.mdb"));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const FileState before(damaged);
        QElapsedTimer clock;
        clock.start();
        int number = 0;
        QString description, details;
        try {
            dao::StagedDatabase staged(damaged);
        } catch (const dao::DbError& e) {
            number = e.Number();
            description = e.Description();
            details = e.Details();
        }
        EXPECT_EQ(number, 3343);
        EXPECT_EQ(description, QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(damaged));
        EXPECT_NE(details, QStringLiteral("time limit"));
        EXPECT_EQ(details.startsWith(QStringLiteral("内存不足：读取该文件所需的内存超出了上限，文件可能已损坏。\n")),
                  c.memory)
            << details.toStdString();
        EXPECT_FALSE(details.isEmpty());
        EXPECT_LT(clock.elapsed(), limitMs);
        EXPECT_EQ(LeftInTmp(), QStringList());
        EXPECT_TRUE(FileState(damaged) == before);
    }
}

// A database this process holds, and each of its companions, under its own
// path or a link to it, is refused before anything opens it (3356): closing a
// descriptor of it would drop the process's locks on the file. The staging
// opened the held -shm to read its header, and the main file to stage it.
TEST_F(StagingTest, AFileThisProcessHoldsIsRefusedBeforeAnythingOpensIt) {
    auto held = Make(QStringLiteral("held.mdb"), {QStringLiteral("CREATE TABLE T (A TEXT)")});
    held->NewPassword(QString(), QStringLiteral("pw"));
    held->Close();
    held = dao::Database::OpenDatabase(Path(QStringLiteral("held.mdb")), QStringLiteral("pw"));
    held->Execute(QStringLiteral("INSERT INTO T VALUES ('a')"));
    ASSERT_TRUE(QFileInfo::exists(Path(QStringLiteral("held.mdb-shm"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("held.mdb-shm")), Path(QStringLiteral("link-shm"))));
    for (const char* name : {"held.mdb", "held.mdb-wal", "held.mdb-shm", "held.mdb-journal", "link-shm"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromUtf8(name));
        EXPECT_EQ(StageError(path), std::make_pair(3356, QStringLiteral("数据库已被打开，不能执行该操作：") +
                                                             QDir::toNativeSeparators(path)));
        EXPECT_EQ(LeftInTmp(), QStringList());
    }
    held->Close();
}

const char* const kStagingChildSource = "TARVO_STAGING_CHILD_SOURCE";

// Sets the modification time of a file or folder to secondsAgo before now.
void Age(const QString& path, int secondsAgo) {
    const qint64 when = QDateTime::currentSecsSinceEpoch() - secondsAgo;
    struct timeval times[2] = {{static_cast<time_t>(when), 0}, {static_cast<time_t>(when), 0}};
    ASSERT_EQ(utimes(QFile::encodeName(path).constData(), times), 0);
}

// A program killed during an import leaves its staged copy of the source in
// the temporary folder; the next start removes it. A copy that a running
// program still reads stays, and so does a folder without the owner's mark
// that has just been made (its program may be making it); one unchanged for
// an hour goes.
TEST_F(StagingTest, StagedCopiesOfAKilledProgramGoAtTheNextStartAndLiveOnesStay) {
    auto source = Make(QStringLiteral("source.db"),
                       {QStringLiteral("CREATE TABLE T (A TEXT)"), QStringLiteral("INSERT INTO T VALUES ('一')")});
    source->Close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // TMPDIR: the test's folder
    env.insert(QString::fromLatin1(kStagingChildSource), Path(QStringLiteral("source.db")));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StagingChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    // The child's own temporary home stays too: it is not a staged copy.
    QStringList others = LeftInTmp();
    const QStringList killed = others.filter(QRegularExpression(QStringLiteral("^tarvo-stage-")));
    ASSERT_EQ(killed.size(), 1);
    others.removeAll(killed[0]);

    auto live = std::make_unique<dao::StagedDatabase>(Path(QStringLiteral("source.db")));
    ASSERT_TRUE(QDir().mkpath(Tmp() + QStringLiteral("/tarvo-stage-unmarked-new")));
    ASSERT_TRUE(QDir().mkpath(Tmp() + QStringLiteral("/tarvo-stage-unmarked-old")));
    Age(Tmp() + QStringLiteral("/tarvo-stage-unmarked-old"), 2 * 3600);
    ASSERT_TRUE(QDir().mkpath(Tmp() + QStringLiteral("/other-program-folder")));
    Age(Tmp() + QStringLiteral("/other-program-folder"), 2 * 3600);
    const QString liveFolder = QFileInfo(live->StagedPath()).dir().dirName();

    EXPECT_EQ(dao::RemoveAbandonedStagedCopies(), 2);
    QStringList expected =
        QStringList{liveFolder, QStringLiteral("tarvo-stage-unmarked-new"), QStringLiteral("other-program-folder")} +
        others;
    expected.sort();
    QStringList left = LeftInTmp();
    left.sort();
    EXPECT_EQ(left, expected);
    auto rs = live->db()->OpenRecordset(QStringLiteral("SELECT A FROM T"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToString(), QStringLiteral("一"));
    rs->Close();
    live.reset();
    EXPECT_FALSE(QFileInfo::exists(Tmp() + QLatin1Char('/') + liveFolder));
}

// The child of the test above: stages the source its environment names and
// is killed with its staged copy in the temporary folder. Run on its own it
// has nothing to do.
TEST(StagingChild, RunsOnlyAsTheChildOfTheKilledProgramTest) {
    const QString source = qEnvironmentVariable(kStagingChildSource);
    if (source.isEmpty())
        GTEST_SKIP() << "the child of StagingTest.StagedCopiesOfAKilledProgramGoAtTheNextStartAndLiveOnesStay";
    dao::StagedDatabase staged(source);
    std::raise(SIGKILL);
    ADD_FAILURE() << "not killed";
}

}  // namespace
