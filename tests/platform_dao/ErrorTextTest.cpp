// What the layer says when the engine refuses: a Chinese description for the
// user's box (the file's path or the table named in it), and the engine's own
// English text and the statement in the details that the box can expand.

#include <QFile>
#include <QRegularExpression>

#include "DaoTestSupport.h"

using daotest::DaoTest;
using namespace dao;

namespace {

const QString kDamaged = QStringLiteral("文件已损坏或不是本程序导出的文件：");

// Row 1 of Parent is the fixed point of the cases: a second Code 'a' breaks the unique index,
// ParentID 1 is accepted and ParentID 9 has no partner.
const QStringList kTables = {
    "CREATE TABLE Parent (ID INTEGER PRIMARY KEY, Code TEXT(10) NOT NULL UNIQUE)",
    "CREATE TABLE Child (ID INTEGER PRIMARY KEY, ParentID INTEGER NOT NULL REFERENCES Parent (ID), Note TEXT)",
    "INSERT INTO Parent (ID, Code) VALUES (1, 'a')",
};

struct Raised {
    int number = 0;
    QString description;
    QString details;
};

// Number 0 stands for a call that raised nothing, so a missing refusal shows up as a wrong number.
// An exception other than DbError passes through and ends the test.
Raised RaisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const DbError& e) {
        return {e.Number(), e.Description(), e.Details()};
    }
    return {};
}

// English words of the engine's messages ("constraint", "database", "file" ...):
// none may reach the text a user reads.
bool HasEnglishProse(const QString& text) {
    // Whole words are matched, and a Chinese character beside one counts as a boundary. The
    // descriptions carry paths and table names too, so a test file or folder named with one of
    // these words would trip the check.
    static const QRegularExpression words(QStringLiteral("\\b(constraint|failed|database|file|disk|malformed|"
                                                         "readonly|attempt|no such|syntax|not)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return text.contains(words);
}

}  // namespace

using ErrorTextTest = DaoTest;

TEST_F(ErrorTextTest, EachRefusalOfTheEngineIsToldInChineseWithTheEnglishInTheDetails) {
    auto db = Make("a.mdb", kTables);
    // A file of text, and a database whose first page was overwritten.
    {
        QFile junk(Path("junk.TVP"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray("this is text, not a project").leftJustified(4096, ' '));
    }
    {
        auto victim = Make("broken.TVP", kTables);
        for (int i = 0; i < 200; ++i)
            victim->Execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, '%1')").arg(i));
        // Closed before the bytes change, so that this connection neither holds the file nor
        // writes to it afterwards.
        victim->Close();
        QFile broken(Path("broken.TVP"));
        // ReadWrite keeps the content; WriteOnly alone would empty the file first.
        ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
        // An SQLite file starts with a header of 100 bytes. Leaving it intact keeps the file
        // recognisable as a database, so bytes 100 to 3099 of garbage give "malformed" and not
        // "file is not a database".
        ASSERT_TRUE(broken.seek(100));
        broken.write(QByteArray(3000, '\x5a'));
    }
    const QString junkPath = QDir::toNativeSeparators(Path("junk.TVP"));
    const QString brokenPath = QDir::toNativeSeparators(Path("broken.TVP"));

    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
        QString description;
        QString engineText;  // in the details
        QString statement;   // in the details too, when a statement failed
    };
    const QString insertChild = QStringLiteral("INSERT INTO Child (ParentID) VALUES (9)");
    // ID 2 is free and Code 'a' is taken, so the refusal comes from the index on Code and the
    // message must name that field.
    const QString insertParent = QStringLiteral("INSERT INTO Parent (ID, Code) VALUES (2, 'a')");
    // Breaks no constraint, which leaves the read-only open as the reason for the refusal.
    const QString insertNote = QStringLiteral("INSERT INTO Parent (ID, Code) VALUES (3, 'b')");
    // The calls run later, in the loop below and in this order, and share db by reference. The
    // page limit set by the disk-full case therefore still holds for the case after it, which
    // fails before it writes.
    const Case cases[] = {
        {"not a database", [&] { Database::OpenDatabase(Path("junk.TVP"), QString(), true); }, errCannotOpen,
         kDamaged + junkPath, QStringLiteral("file is not a database"), QString()},
        {"malformed", [&] { Database::OpenDatabase(Path("broken.TVP"), QString(), true); }, errCannotOpen,
         kDamaged + brokenPath, QStringLiteral("malformed"), QString()},
        {"read-only",
         [&] { Database::OpenDatabase(Path("a.mdb"), QString(), true)->Execute(insertNote); }, errReadOnly,
         QStringLiteral("不能更新，数据库或对象为只读：") + QDir::toNativeSeparators(db->Name()),
         QStringLiteral("readonly"), insertNote},
        {"unique constraint", [&] { db->Execute(insertParent); }, errDuplicateKey,
         QStringLiteral("字段值重复，违反了主键或唯一索引：表“Parent”的字段“Code”"),
         QStringLiteral("UNIQUE constraint failed: Parent.Code"), insertParent},
        {"foreign key", [&] { db->Execute(insertChild); }, errRelatedRecordRequired,
         QStringLiteral("不能添加或更改记录，相关表中需要有相关记录：表“Child”"),
         QStringLiteral("FOREIGN KEY constraint failed"), insertChild},
        {"disk full",
         [&] {
             // Makes the engine report a full disk without filling one: 400 rows of 300 characters
             // are 120,000 characters, far more than the room left in eight pages.
             db->Execute(QStringLiteral("PRAGMA max_page_count = 8"));
             Transaction t(*db);
             for (int i = 0; i < 400; ++i)
                 db->Execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, '%1')")
                                 .arg(QString(300, QLatin1Char('x'))));
         },
         errDiskFull, QStringLiteral("磁盘空间不足，不能写入：") + QDir::toNativeSeparators(db->Name()),
         QStringLiteral("full"), QStringLiteral("INSERT INTO Child")},
        {"missing table", [&] { db->Execute(QStringLiteral("DELETE FROM Nowhere")); }, errInputTableNotFound,
         QStringLiteral("找不到输入表或查询：Nowhere"), QStringLiteral("no such table"),
         QStringLiteral("DELETE FROM Nowhere")},
    };
    for (const Case& c : cases) {
        const Raised r = RaisedBy(c.call);
        EXPECT_EQ(r.number, c.number) << c.what;
        EXPECT_EQ(r.description, c.description) << c.what;
        EXPECT_FALSE(HasEnglishProse(r.description)) << c.what << ": " << r.description.toStdString();
        EXPECT_TRUE(r.details.contains(c.engineText, Qt::CaseInsensitive))
            << c.what << ": " << r.details.toStdString();
        // The two failed opens have no statement to look for. The disk-full case gives just the
        // start of its statement, since the values are filled in by its loop.
        if (!c.statement.isEmpty()) {
            EXPECT_TRUE(r.details.contains(c.statement)) << c.what << ": " << r.details.toStdString();
        }
    }
}
