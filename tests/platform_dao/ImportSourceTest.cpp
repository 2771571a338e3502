// The source of an import: an SQLite file opens read-only as it is; a Jet file
// of an older installation opens as its staged copy, read-only and named as the
// original; anything else fails as an ordinary open fails. The source is never
// written, and the staged copy goes when the database goes.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/Dao.h"
#include "platform/dao/StagedDatabase.h"
#include "platform_dao/DaoTestSupport.h"
#include "support/TestSupport.h"

namespace {

QString JetSampleForImports() {
    return testsupport::SourceDir() + QStringLiteral("/../shared/fixtures/jet/DateTestDatabase.mdb");
}

// The bytes and the modification time of a file that must not change.
struct UntouchedFile {
    QByteArray bytes;
    QDateTime modified;
    explicit UntouchedFile(const QString& path) : modified(QFileInfo(path).lastModified()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    bool operator==(const UntouchedFile&) const = default;
};

// The staging's temporary folder pointed at a folder of the test.
class ImportSourceTest : public daotest::DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        savedTmp_ = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(Tmp()));
        qputenv("TMPDIR", QFile::encodeName(Tmp()));
    }
    void TearDown() override { qputenv("TMPDIR", savedTmp_); }
    QString Tmp() const { return Path(QStringLiteral("tmp")); }
    QStringList LeftInTmp() const {
        return QDir(Tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The error number and description of opening path as an import source (0 when it opens).
    static std::pair<int, QString> OpenError(const QString& path) {
        try {
            dao::Database::OpenImportSource(path);
        } catch (const dao::DbError& e) {
            return {e.Number(), e.Description()};
        }
        return {0, QString()};
    }

    QByteArray savedTmp_;
};

// A first page of a Jet file: the header text at offset 4 and the version at
// 0x14 (0 Jet 3, 1 Jet 4, 2 and later ACE), zeros after it, pageSize bytes.
QByteArray JetFirstPage(const char* header, char version, int pageSize) {
    QByteArray page(pageSize, '\0');
    page[1] = '\1';
    page.replace(4, 15, QByteArray(header, 15));
    page[0x14] = version;
    return page;
}

TEST_F(ImportSourceTest, TheHeaderTellsJetFilesSqliteFilesAndEverythingElse) {
    dao::Database::CreateDatabase(Path(QStringLiteral("real.db")))->Close();
    QFile real(Path(QStringLiteral("real.db")));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray sqlite = real.readAll();
    real.close();
    struct Case {
        const char* name;
        QByteArray bytes;
        dao::SourceFormat format;
        int openError;  // of OpenImportSource: 0 opens
    };
    const Case cases[] = {
        // Jet pages that the helper refuses (a single page, a catalogue of zeros): staged, and unreadable.
        {"a Jet 3 page", JetFirstPage("Standard Jet DB", 0, 2048), dao::SourceFormat::Jet, 3343},
        {"a Jet 4 page", JetFirstPage("Standard Jet DB", 1, 4096), dao::SourceFormat::Jet, 3343},
        {"an ACE page", JetFirstPage("Standard ACE DB", 2, 4096), dao::SourceFormat::Jet, 3343},
        {"an SQLite database", sqlite, dao::SourceFormat::Sqlite, 0},
        // An empty file is an empty SQLite database to the engine, as before.
        {"an empty file", QByteArray(), dao::SourceFormat::Other, 0},
        {"a text file", QByteArray("Standard Jet DB, said the note.\r\n").repeated(100), dao::SourceFormat::Other,
         3051},
        {"a Jet header cut short", QByteArray("\x00\x01\x00\x00Standard Jet", 16), dao::SourceFormat::Other, 3051},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("source.bin"), c.bytes);
        EXPECT_EQ(dao::FormatOfFile(path), c.format);
        EXPECT_EQ(dao::IsJetDatabase(path), c.format == dao::SourceFormat::Jet);
        const UntouchedFile before(path);
        const auto [number, description] = OpenError(path);
        EXPECT_EQ(number, c.openError) << description.toStdString();
        if (c.format == dao::SourceFormat::Jet) {
            EXPECT_EQ(description, QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(path));
        }
        EXPECT_TRUE(UntouchedFile(path) == before);
        EXPECT_EQ(LeftInTmp(), QStringList());
        QFile::remove(path);
    }
    EXPECT_EQ(dao::FormatOfFile(Path(QStringLiteral("missing.db"))), dao::SourceFormat::Other);
    EXPECT_EQ(OpenError(Path(QStringLiteral("missing.db"))).first, 3051);
}

TEST_F(ImportSourceTest, AnSqliteSourceOpensReadOnlyAsItIsAndAttachesItself) {
    Make(QStringLiteral("route.LX"), {QStringLiteral("CREATE TABLE FileName (FID INTEGER, FType INTEGER, Name TEXT)"),
                                      QStringLiteral("INSERT INTO FileName VALUES (120, 10, '一标段')")})
        ->Close();
    const QString path = Path(QStringLiteral("route.LX"));
    const UntouchedFile before(path);
    {
        auto db = dao::Database::OpenImportSource(path);
        EXPECT_EQ(db->Name(), QFileInfo(path).canonicalFilePath());
        EXPECT_EQ(db->AttachPath(), db->Name());
        EXPECT_NE(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM FileName")); }), 0);
        EXPECT_EQ(LeftInTmp(), QStringList());
    }
    EXPECT_TRUE(UntouchedFile(path) == before);
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("route.LX")});
}

TEST_F(ImportSourceTest, TheJetSampleOpensAsItsStagedCopyReadOnlyUnderItsOwnName) {
    const QString jet = JetSampleForImports();
    if (!QFileInfo::exists(jet)) GTEST_SKIP() << "no Jet fixture at " << jet.toStdString();
    const UntouchedFile before(jet);
    const QStringList beside = QDir(QFileInfo(jet).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);
    const QString original = QFileInfo(jet).canonicalFilePath();
    QString staged;
    {
        auto db = dao::Database::OpenImportSource(jet);
        EXPECT_EQ(db->Name(), original);
        staged = db->AttachPath();
        EXPECT_NE(staged, original);
        EXPECT_TRUE(QFileInfo(staged).absoluteFilePath().startsWith(QDir(Tmp()).absolutePath()))
            << staged.toStdString();
        QStringList tables;
        for (const dao::TableDef& t : db->TableDefs()) tables << t.name;
        EXPECT_EQ(tables, QStringList{QStringLiteral("DateTest")});  // no MSys… table, no f_…_Data
        EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM DateTest"), dao::dbOpenSnapshot)
                      ->Fields(0)
                      .Value()
                      .ToInt(),
                  6);
        EXPECT_NE(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM DateTest")); }), 0);

        // Another database reads it by the attach path, outside a transaction.
        auto other = Make(QStringLiteral("other.db"), {QStringLiteral("CREATE TABLE Copy (IDCol INTEGER, ShortTextCol TEXT)")});
        const QString alias = other->Attach(db->AttachPath());
        other->AppendByName(QStringLiteral("Copy"),
                            QStringLiteral("SELECT [IDCol], [ShortTextCol] FROM ") + alias + QStringLiteral(".[DateTest]"));
        other->Detach(alias);
        auto copied = other->OpenRecordset(QStringLiteral("SELECT ShortTextCol FROM Copy ORDER BY IDCol"),
                                           dao::dbOpenSnapshot);
        EXPECT_EQ(daotest::Column(*copied, QStringLiteral("ShortTextCol")),
                  daotest::Strings({"Hello", "Year 1999", "Pre-1900 years", "Pre-1000 years",
                                    "Escaped new line \\r\\n in field", "No new line"}));
        other->Close();

        // Closing removes the staged copy at once; the object may live on.
        db->Close();
        EXPECT_FALSE(QFileInfo::exists(staged));
        EXPECT_EQ(LeftInTmp(), QStringList());
    }
    EXPECT_EQ(dao::Database::OpenHandles(jet), 0);
    EXPECT_EQ(dao::Database::OpenHandles(staged), 0);
    {
        // An error while the source is open (the caller's exception) still removes it.
        try {
            auto db = dao::Database::OpenImportSource(jet);
            staged = db->AttachPath();
            throw dao::DbError(dao::errGeneric);
        } catch (const dao::DbError&) {
        }
        EXPECT_FALSE(QFileInfo::exists(staged));
        EXPECT_EQ(LeftInTmp(), QStringList());
    }
    EXPECT_TRUE(UntouchedFile(jet) == before);
    EXPECT_EQ(QDir(QFileInfo(jet).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden), beside);
}

}  // namespace
