#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "project_gui/ProjectFixture.h"
#include "shell/clsEn_task.h"
#include "support/MarkCheckPause.h"

namespace projecttest {
namespace {

// A fresh system database with a budget project whose route file is the open
// cost file, and helpers for dictionary entries.
// The task rewrites the texts of whole tables (every file's fee rates and
// table 09) and no command runs it yet: the command that does will mark what
// it rewrote; the task alone stands outside the check of change marks.
class EnTaskTest : public ProjectFixture {
protected:
    testsupport::MarkCheckPause noCommandYet;
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = pid;
        basMain::gclsProject->PType = 0;
        lx = NewFile(10, QStringLiteral("路线"), pid);
    }
    // Makes the route file the open cost file (after its rows are in).
    void OpenCostFile() {
        basMain::gclsProject->mFiles_XX().File_Add(Key(10, lx));
        basMain::gclsProject->mFiles_XX().List_Load(Key(10, lx));
    }
    // A dictionary entry; "<null>" stores Null.
    void Dic(const QString& id, const QString& key, const QString& f1, const QString& f2) {
        auto q = [](const QString& v) { return v == QLatin1String("<null>") ? QStringLiteral("NULL") : dao::Quote(v); };
        Exec(QStringLiteral("INSERT INTO En_Dic (WBS_Dic, field_Key, field1, field2) VALUES (%1, %2, %3, %4)")
                 .arg(dao::Quote(id), q(key), q(f1), q(f2)));
    }
    // The columns of one row as "a|b", Null shown as "<null>".
    QString Row(const QString& columns, const QString& table, const QString& where) {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, table, where),
                                     dao::dbOpenSnapshot);
        if (rs->IsEOF()) return QStringLiteral("<none>");
        QStringList parts;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const platform::Variant v = rs->Fields(i).Value();
            parts << (v.IsNull() ? QStringLiteral("<null>") : v.ToString());
        }
        return parts.join(QLatin1Char('|'));
    }
    QString All(const QString& sql) {
        auto rs = Db().OpenRecordset(sql, dao::dbOpenSnapshot);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList parts;
            for (int i = 0; i < rs->FieldCount(); ++i) parts << rs->Fields(i).Value().ToString();
            rows << parts.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    clsEn_task task;
    std::int32_t pid = 0, lx = 0;
};

// Exact mode on the resource names: an entry writes field1 into the first
// column (unless field1 is empty or Null) and field2 into the second; keys with
// an apostrophe and keys without an entry are left alone.
TEST_F(EnTaskTest, ExactModeWritesBothColumnsByTheEntryOfTheKey) {
    Exec(QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit) VALUES (900, 'O''Brien水泥', 't')"));
    Exec(QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit) VALUES (901, '钢绞线', 't')"));
    Dic("EN", QStringLiteral("人工"), QStringLiteral("Labour"), QStringLiteral("wd"));
    Dic("EN", QStringLiteral("机械工"), QString(), QStringLiteral("md"));
    Dic("EN", QStringLiteral("钢绞线"), QStringLiteral("<null>"), QString());
    Dic("EN", QStringLiteral("O'Brien水泥"), QStringLiteral("X"), QStringLiteral("Y"));
    Dic("OTHER", QStringLiteral("32.5级水泥"), QStringLiteral("Cement"), QStringLiteral("ton"));
    task.execTask(QStringLiteral("List_DEDJ"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("EN"),
                  QStringLiteral("Unit"));
    const struct {
        int code;
        const char* expected;  // Name|Unit
    } cases[] = {
        {1, "Labour|wd"},        // both written
        {3, "机械工|md"},        // empty field1: the name kept, the unit still written
        {901, "钢绞线|"},        // Null field1 kept, empty field2 written
        {900, "O'Brien水泥|t"},  // an apostrophe in the key: the row is left alone
        {31, "32.5级水泥|t"},    // an entry of another dictionary only
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row(QStringLiteral("Name, IIf(Unit IS NULL, '', Unit)"), QStringLiteral("List_DEDJ"),
                      QStringLiteral("Code = %1").arg(c.code)),
                  QString::fromUtf8(c.expected))
            << c.code;
}

TEST_F(EnTaskTest, WithoutASecondColumnOnlyTheFirstIsWritten) {
    Dic("EN", QStringLiteral("人工"), QStringLiteral("Labour"), QStringLiteral("wd"));
    task.execTask(QStringLiteral("List_DEDJ"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("EN"),
                  QString());
    EXPECT_EQ(Row(QStringLiteral("Name, Unit"), QStringLiteral("List_DEDJ"), QStringLiteral("Code = 1")),
              QStringLiteral("Labour|工日"));
}

TEST_F(EnTaskTest, ItemListOfTheOpenCostFile) {
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Name, Unit) VALUES (%1, '1', '0', '路基工程', 'km'), "
                        "(%1, '2', '0', '路面工程', 'km'), (%1, '3', '0', '桥梁''工程', 'm')")
             .arg(lx));
    OpenCostFile();
    Dic("L", QStringLiteral("路基工程"), QStringLiteral("Subgrade"), QStringLiteral("公里"));
    task.execTask(QStringLiteral("List"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("L"),
                  QStringLiteral("Unit"));
    EXPECT_EQ(All(QStringLiteral("SELECT WBS, Name, Unit FROM List WHERE FID = %1 ORDER BY WBS").arg(lx)),
              QStringLiteral("1|Subgrade|公里\n2|路面工程|km\n3|桥梁'工程|m"));
}

// Quota lines: dictionary "1" rewrites the lines of the standard libraries,
// any other the supplementary ones. An edited line also takes the chapter name
// of its code's first four characters; a line without an entry of its own
// keeps its ItemName even when its chapter has one.
TEST_F(EnTaskTest, QuotaLinesTakeTheirChapterNameWhenEdited) {
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Name) VALUES (%1, '1', '0', '路基工程')").arg(lx));
    const QString line = QStringLiteral(
        "INSERT INTO SubList (FID, WBS, DECode, FID_DE, CodeText, ItemName, SubItemName) "
        "VALUES (%1, '1', %2, %3, %4, %5, %6)");
    Exec(line.arg(lx).arg(10101001).arg(1).arg(dao::Quote("10101001"), dao::Quote("旧章"), dao::Quote("挖土方")));
    Exec(line.arg(lx).arg(10201002).arg(1).arg(dao::Quote("10201002"), dao::Quote("旧章二"), dao::Quote("铺面层")));
    Exec(line.arg(lx).arg(10101001).arg(50).arg(dao::Quote("10101001"), dao::Quote("补充章"), dao::Quote("补充土方")));
    OpenCostFile();
    for (const char* id : {"1", "2"}) {
        Dic(QString::fromLatin1(id), QStringLiteral("10101001"), QStringLiteral("Earth excavation %1").arg(id),
            QString());
        Dic(QString::fromLatin1(id), QStringLiteral("1010"), QStringLiteral("Earthwork %1").arg(id), QString());
        Dic(QString::fromLatin1(id), QStringLiteral("1020"), QStringLiteral("Pavement %1").arg(id), QString());
    }
    const QString sql = QStringLiteral(
                            "SELECT FID_DE, CodeText, ItemName, SubItemName FROM SubList WHERE FID = %1 "
                            "ORDER BY FID_DE, DECode")
                            .arg(lx);
    task.execTask(QStringLiteral("SubList"), QStringLiteral("SubItemName"), QStringLiteral("CodeText"),
                  QStringLiteral("1"), QString());
    EXPECT_EQ(All(sql), QStringLiteral("1|10101001|Earthwork 1|Earth excavation 1\n"
                                       "1|10201002|旧章二|铺面层\n"
                                       "50|10101001|补充章|补充土方"));
    task.execTask(QStringLiteral("SubList"), QStringLiteral("SubItemName"), QStringLiteral("CodeText"),
                  QStringLiteral("2"), QString());
    EXPECT_EQ(All(sql), QStringLiteral("1|10101001|Earthwork 1|Earth excavation 1\n"
                                       "1|10201002|旧章二|铺面层\n"
                                       "50|10101001|Earthwork 2|Earth excavation 2"));
    EXPECT_THROW(task.execTask(QStringLiteral("SubList"), QStringLiteral("SubItemName"), QStringLiteral("CodeText"),
                               QStringLiteral("一"), QString()),
                 platform::Error)
        << "the dictionary id of quota lines is a number";
}

// Substring mode: every key found in the text is replaced, entry after entry,
// each working on the text the entries before it left.
TEST_F(EnTaskTest, WorkTableRewritesEveryKeyInsideTheText) {
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), pid);
    const QString row = QStringLiteral("INSERT INTO GYBB09 (FID, Code, \"Where\") VALUES (%1, %2, %3)");
    Exec(row.arg(dj).arg(1).arg(dao::Quote(QStringLiteral("K桥涵料场"))));
    Exec(row.arg(dj).arg(2).arg(dao::Quote(QStringLiteral("采石场"))));
    Exec(row.arg(dj).arg(3).arg(dao::Quote(QStringLiteral("O'桥料场"))));
    Exec(row.arg(dj).arg(4).arg(dao::Quote(QStringLiteral("小桥"))));
    Dic("G", QStringLiteral("桥"), QStringLiteral("大桥"), QString());
    Dic("G", QStringLiteral("大桥"), QStringLiteral("Bridge"), QString());
    Dic("G", QStringLiteral("涵"), QStringLiteral("Culvert"), QString());
    Dic("G", QStringLiteral("料场"), QStringLiteral(" yard"), QString());
    task.execTask(QStringLiteral("GYBB09"), QString(), QStringLiteral("Where"), QStringLiteral("G"), QString());
    EXPECT_EQ(All(QStringLiteral("SELECT Code, \"Where\" FROM GYBB09 WHERE FID = %1 ORDER BY Code").arg(dj)),
              QStringLiteral("1|KBridgeCulvert yard\n2|采石场\n3|O'桥料场\n4|小Bridge"));
}

// Entries with the same key, or whose replacements feed each other, apply in
// the order they were written into the dictionary, not in the order of their keys.
TEST_F(EnTaskTest, EntriesApplyInTableOrder) {
    Dic("T", QStringLiteral("人工"), QStringLiteral("First"), QString());
    Dic("T", QStringLiteral("人工"), QStringLiteral("Second"), QString());
    task.execTask(QStringLiteral("List_DEDJ"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("T"),
                  QString());
    EXPECT_EQ(Row(QStringLiteral("Name"), QStringLiteral("List_DEDJ"), QStringLiteral("Code = 1")),
              QStringLiteral("First"));

    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), pid);
    Exec(QStringLiteral("INSERT INTO GYBB09 (FID, Code, \"Where\") VALUES (%1, 1, '桥')").arg(dj));
    // 涵 sorts after 桥: in key order the text would become "Z".
    Dic("S", QStringLiteral("涵"), QStringLiteral("Z"), QString());
    Dic("S", QStringLiteral("桥"), QStringLiteral("涵"), QString());
    task.execTask(QStringLiteral("GYBB09"), QString(), QStringLiteral("Where"), QStringLiteral("S"), QString());
    EXPECT_EQ(All(QStringLiteral("SELECT \"Where\" FROM GYBB09 WHERE FID = %1").arg(dj)), QStringLiteral("涵"));
}

// The second row's new code is taken by the first's: the error reaches the
// caller and the first row, saved before, is back as it was.
TEST_F(EnTaskTest, AnErrorInTheMiddleLeavesEveryRowAsItWas) {
    const QString resources = QStringLiteral("SELECT Code, Name, Unit FROM List_DEDJ ORDER BY Code");
    const QString before = All(resources);
    Dic("E", QStringLiteral("人工"), QStringLiteral("U1"), QStringLiteral("5000"));
    Dic("E", QStringLiteral("机械工"), QStringLiteral("U3"), QStringLiteral("5000"));
    EXPECT_THROW(task.execTask(QStringLiteral("List_DEDJ"), QStringLiteral("Unit"), QStringLiteral("Name"),
                               QStringLiteral("E"), QStringLiteral("Code")),
                 platform::Error);
    EXPECT_EQ(All(resources), before);
    EXPECT_EQ(Db().TransactionDepth(), 0);
}

// The dictionary id of quota lines converts as CInt does: "1.4" is 1.
TEST_F(EnTaskTest, QuotaLineDictionaryIdRoundsLikeCInt) {
    Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Name) VALUES (%1, '1', '0', '路基工程')").arg(lx));
    Exec(QStringLiteral("INSERT INTO SubList (FID, WBS, DECode, FID_DE, CodeText, SubItemName) "
                        "VALUES (%1, '1', 10101001, 1, '10101001', '挖土方')")
             .arg(lx));
    OpenCostFile();
    Dic("1.4", QStringLiteral("10101001"), QStringLiteral("Excavation"), QString());
    task.execTask(QStringLiteral("SubList"), QStringLiteral("SubItemName"), QStringLiteral("CodeText"),
                  QStringLiteral("1.4"), QString());
    EXPECT_EQ(Row(QStringLiteral("SubItemName"), QStringLiteral("SubList"), QStringLiteral("FID = %1").arg(lx)),
              QStringLiteral("Excavation"));
}

TEST_F(EnTaskTest, EmptyTableOrEmptyDictionaryChangesNothing) {
    const QString resources = QStringLiteral("SELECT Code, Name, Unit FROM List_DEDJ ORDER BY Code");
    const QString before = All(resources);
    task.execTask(QStringLiteral("List_DEDJ"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("NONE"),
                  QStringLiteral("Unit"));
    EXPECT_EQ(All(resources), before);

    Dic("F", QStringLiteral("其他工程费"), QStringLiteral("Other"), QString());
    const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM List_FL"));
    task.execTask(QStringLiteral("List_FL"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("F"),
                  QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL")), rows);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List_FL WHERE Name = 'Other'")), 0);
}

}  // namespace
}  // namespace projecttest
