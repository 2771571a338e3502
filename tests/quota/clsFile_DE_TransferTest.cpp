// A quota library's copy for another installation (FileOutput) and taking a
// copy in over a library (FileInput).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "database/LibraryImportUndo.h"
#include "platform/vb/App.h"
#include "quota/LibraryFixture.h"

namespace {

using quotatest::LibraryFixture;

// The supplementary library that travels: the budget library of the cases
// with section texts and own items consumed by quota 1020001 (1701 and 1705;
// 1707 is consumed but a standard item; 1708 is an own item no quota consumes).
const QStringList kTravelling = {
    "INSERT INTO TipText (Code, Context, Note) VALUES (1010, '源内容', '源附注')",
    "INSERT INTO TipText (Code, Context, Note) VALUES (1020, '源内容二', '')",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1701, '补充材料甲', 'kg', 2.5, 1)",
    "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1708, '未用材料', 'kg', 1, 1)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1701, 2)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1705, 3)",
    "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1020001, 1707, 4)",
};

// The cases export a supplementary library into a folder of their own and then import that copy,
// or a damaged source, into another library. Content() is taken before and after an import to show
// whether it replaced everything or left the target alone. A project's transfer database can be
// laid beside the copy to offer further items.
class Transfer : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        // The folder has to exist before a database can be created in it; a path in a missing
        // folder is a case of its own below.
        QDir(s.Folder()).mkpath(QStringLiteral("导出"));
        exportFolder = s.Folder() + QStringLiteral("/导出");
    }
    // An exported copy of the travelling library at 导出/name.DE1.
    QString Exported(const QString& name = QStringLiteral("补充一")) {
        auto lib = BudgetLibrary(120, name, kTravelling);
        const QString path = exportFolder + QLatin1Char('/') + name + QStringLiteral(".DE1");
        // The target is created empty and closed again before the export, because FileOutput opens
        // the file it is given and fills it.
        dao::Database::CreateDatabase(path)->Close();
        lib->FileOutput(path);
        return path;
    }
    // A project transfer database beside the copy with its price list.
    void ProjectTransfer(const QStringList& items) {
        // FileInput is only told the path of the .DE1 file. The transfer database has a different
        // base name, so what connects the two is that they lie in the same folder.
        auto tvp = dao::Database::CreateDatabase(exportFolder + QStringLiteral("/项目.TVP"));
        tvp->Execute(
            "CREATE TABLE List_DEDJ (Code SMALLINT, Name TEXT, Unit TEXT, Value SINGLE, IsKey BOOLEAN, IsNew "
            "BOOLEAN)");
        for (const QString& i : items) tvp->Execute(i);
        tvp->Close();
    }
    QStringList Rows(clsFile_DE& lib, const QString& sql) { return LibRows(lib, sql); }
    // The snapshot joins the sections, quotas and consumption into one list, each part sorted so
    // that two libraries can be compared directly. Price list and section texts are left out
    // because an import filters or merges them; cases that care about them query them separately.
    QStringList Content(clsFile_DE& lib) {
        return Rows(lib, "SELECT Code, Name, Parent, SerialNo, First, Count FROM List ORDER BY Code") +
               Rows(lib, "SELECT Code, Name, Unit, DE999 FROM SubList ORDER BY Code") +
               Rows(lib, "SELECT DECode, RCJCode, Value FROM [Value] ORDER BY DECode, RCJCode");
    }

    // A source that passes the checks of its rows but whose section title is
    // longer than a library's 255 characters: the library refuses the row
    // while the import writes.
    QString RefusedRowSource() {
        const QString path = exportFolder + QStringLiteral("/重复.DE1");
        auto bad = dao::Database::CreateDatabase(path);
        bad->Execute(
            "CREATE TABLE List (Code INTEGER, Name TEXT, Parent INTEGER, SerialNo SMALLINT, First INTEGER, Count "
            "INTEGER)");
        bad->Execute("CREATE TABLE SubList (Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)");
        bad->Execute("CREATE TABLE [Value] (DECode INTEGER, RCJCode SMALLINT, Value DOUBLE)");
        // A valid section stands beside the refused one. If an import kept the part it had managed
        // to write, section 1010 would show up in Content().
        bad->Execute("INSERT INTO List (Code, Name, Parent) VALUES (1010, 'a', 0)");
        bad->Execute("INSERT INTO List (Code, Name, Parent) VALUES (1020, '" + QString(256, QChar(u'长')) + "', 0)");
        bad->Close();
        return path;
    }
    QString exportFolder;
};

// ---- FileOutput ----------------------------------------------------------------------

TEST_F(Transfer, TheCopyHoldsEveryTableWithItsRowsAndIndexesAndNoRegistryRow) {
    // The status text is global and may still hold the message of an earlier case, so it is
    // cleared before the export sets it.
    vb::SetStatusText(QString());
    const QString path = Exported();
    EXPECT_EQ(vb::StatusText(), "导出定额：补充一");
    auto copy = dao::Database::OpenDatabase(path);
    // The object that Exported() used is gone by now, so the library is loaded again by its number
    // to compare the tables.
    auto lib = s.db->File_DE_Load(120);
    testsupport::Query q(*copy);
    for (const char* table : {"List", "SubList", "[Value]", "List_DEDJ", "TipText"})
        EXPECT_EQ(q.Count(table), testsupport::Query(*lib->Database()).Count(table)) << table;
    // Three rows come from kTravelling and four from the budget library. The fixed number keeps
    // the comparison above from passing with two empty tables.
    EXPECT_EQ(q.Count("[Value]"), 7);
    EXPECT_FALSE(copy->TableExists("FileName"));
    // Each index becomes a text of name, fields and a mark for uniqueness, and a primary key
    // counts as unique. The names are sorted because the order in which indexes were created does
    // not matter.
    auto indexes = [&](const QString& table) {
        QStringList names;
        for (const dao::IndexDef& i : copy->TableDefs(table).indexes)
            names << i.name + ":" + i.fields.join(",") + (i.unique || i.primary ? ":unique" : "");
        names.sort();
        return names;
    };
    EXPECT_EQ(indexes("SubList"), QStringList({"PrimaryKey:Code:unique"}));
    EXPECT_EQ(indexes("Value"), QStringList({"DECode:DECode", "Line:DECode,RCJCode:unique"}));
    EXPECT_EQ(indexes("TipText"), QStringList({"PrimaryKey:Code:unique"}));
}

TEST_F(Transfer, ATargetThatCannotBeOpenedIsReportedAndNothingIsWritten) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"));
    vb::SetStatusText(QStringLiteral("之前"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("不能打开数据库文件：") +
                     QDir::toNativeSeparators(s.Folder() + QStringLiteral("/没有/补充一.DE1")),
                 vb::vbOK, "");
    lib->FileOutput(s.Folder() + QStringLiteral("/没有/补充一.DE1"));
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
    // The old text is still there, so the export message must not be set until the target has been
    // opened.
    EXPECT_EQ(vb::StatusText(), "之前");
}

// ---- FileInput -----------------------------------------------------------------------

TEST_F(Transfer, AnEmptyLibraryTakesTheCopyWithoutAQuestion) {
    const QString path = Exported();
    auto source = s.db->File_DE_Load(120);
    auto lib = Library(130, 1, QStringLiteral("补充二"));
    lib->FileInput(path);
    // The section list is loaded again after the import, so that List() counts the imported
    // sections.
    lib->List_Load();
    // The target was created without quotas, so no message box is scripted and the import has to
    // run through without asking.
    EXPECT_EQ(Content(*lib), Content(*source));
    EXPECT_EQ(Rows(*lib, "SELECT Code, Context, Note FROM TipText ORDER BY Code"),
              QStringList({"1010|源内容|源附注", "1020|源内容二|"}));
    // Only the own items that the imported quotas consume come, as own items.
    EXPECT_EQ(Rows(*lib, "SELECT Code, Name, Unit, Value, IsNew <> 0 FROM List_DEDJ ORDER BY Code"),
              QStringList({"1701|补充材料甲|kg|2.5|1"}));
    EXPECT_EQ(vb::StatusText(), "导入定额：补充二");
    EXPECT_EQ(lib->List()->RecordCount(), 5);
}

TEST_F(Transfer, SectionsWithoutQuotasAreReplacedWithoutAQuestionAndTheTargetsTextsAreKept) {
    const QString path = Exported();
    // Old sections alone do not call for a question; only quotas do. Chapter 9 disappears without
    // one. Texts are treated the other way round: the target's text for 1010 stays, and only 1020,
    // which it lacks, is taken from the source.
    auto lib = Library(130, 1, QStringLiteral("补充二"),
                       {"INSERT INTO List (Code, Name, Parent) VALUES (9, '旧章', 0)",
                        "INSERT INTO TipText (Code, Context, Note) VALUES (1010, '目标内容', '目标附注')"});
    lib->FileInput(path);
    EXPECT_EQ(Rows(*lib, "SELECT Code FROM List WHERE Code = 9"), QStringList());
    EXPECT_EQ(Rows(*lib, "SELECT Code, Context, Note FROM TipText ORDER BY Code"),
              QStringList({"1010|目标内容|目标附注", "1020|源内容二|"}));
}

TEST_F(Transfer, ImportingALibraryOntoItsOwnFileDoesNothing) {
    auto lib = BudgetLibrary(120, QStringLiteral("补充一"), kTravelling);
    const QStringList before = Content(*lib);
    // This names the same file with an extra "/./" in the path. The check must therefore compare
    // the files and not the spelling, or the library would be replaced while it serves as its own
    // source.
    const QString other =
        QFileInfo(lib->dbPath()).absolutePath() + QStringLiteral("/./") + QFileInfo(lib->dbPath()).fileName();
    for (const QString& path : {lib->dbPath(), other}) {
        lib->FileInput(path);
        EXPECT_EQ(Content(*lib), before);
    }
}

TEST_F(Transfer, TheProjectsOwnConsumedItemsComeAndTheSourceLibraryWins) {
    const QString path = Exported();
    // The last two values are IsKey and IsNew. 1701 competes with the source library, 1705 is
    // consumed and found only here, 1706 is not consumed by any quota, and 1707 is consumed but
    // not an own item.
    ProjectTransfer({"INSERT INTO List_DEDJ VALUES (1701, '项目材料甲', 'kg', 99, 0, 1)",
                     "INSERT INTO List_DEDJ VALUES (1705, '项目材料', 't', 7, 0, 1)",
                     "INSERT INTO List_DEDJ VALUES (1706, '项目未用', 't', 8, 0, 1)",
                     "INSERT INTO List_DEDJ VALUES (1707, '标准材料', 't', 9, 0, 0)"});
    // The target has its own 1701 with price 1, so three versions compete. The source library's
    // 2.5 wins over the project's 99 and over the old row, and the flag changes from 0 to 1.
    auto lib = Library(130, 1, QStringLiteral("补充二"),
                       {"INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1701, '旧甲', 'g', 1, 0)"});
    lib->FileInput(path);
    EXPECT_EQ(Rows(*lib, "SELECT Code, Name, Unit, Value, IsNew <> 0 FROM List_DEDJ ORDER BY Code"),
              QStringList({"1701|补充材料甲|kg|2.5|1", "1705|项目材料|t|7|1"}));
}

TEST_F(Transfer, ALibraryWithQuotasAsksAndIsStartedAgainFromTheTemplateOnYes) {
    const QString path = Exported();
    const QString question =
        QStringLiteral("'定额标准'目录中已存在同名的定额：'") + path + QStringLiteral("'，是否覆盖！");
    // There is one row in each table that the restart has to empty. The quota 1050001 is what
    // triggers the question.
    const QStringList mine = {
        "INSERT INTO List (Code, Name, Parent) VALUES (1050, '我的节', 0)",
        "INSERT INTO SubList (Code, Name, Unit) VALUES (1050001, '我的定额', 'm')",
        "INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) VALUES (1800, '我的材料', 'kg', 1, 1)",
        "INSERT INTO TipText (Code, Context, Note) VALUES (1010, '目标内容', '')",
    };
    {
        // The inner block ends the life of the first library object before library 130 is built a
        // second time for the Yes answer.
        auto lib = Library(130, 1, QStringLiteral("补充二"), mine);
        const QStringList before = Content(*lib);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(question, vb::vbNo, "");
        lib->FileInput(path);
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        EXPECT_EQ(Content(*lib), before);
    }
    auto lib = Library(130, 1, QStringLiteral("补充二"), mine);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(question, vb::vbYes, "");
    lib->FileInput(path);
    lib->List_Load();
    EXPECT_EQ(Rows(*lib, "SELECT Code FROM SubList ORDER BY Code"),
              QStringList({"1010001", "1010002", "1010005", "1020001"}));
    EXPECT_EQ(Rows(*lib, "SELECT Code FROM List_DEDJ ORDER BY Code"), QStringList({"1701"}));
    // Here the source text wins, unlike in the import without a question. After Yes the library
    // starts from the template, so the target's text for 1010 is gone before the texts are merged.
    EXPECT_EQ(Rows(*lib, "SELECT Context FROM TipText WHERE Code = 1010"), QStringList({"源内容"}));
    // Both helper files exist only while an import may still have to be undone; a finished import
    // leaves neither behind.
    EXPECT_FALSE(vb::FileExists(lib->dbPath() + ".import-backup"));
    EXPECT_FALSE(vb::FileExists(lib->dbPath() + ".before-import"));
}

TEST_F(Transfer, ASourceThatIsNoLibraryIsRefusedBeforeAnythingChanges) {
    struct Case {
        const char* what;
        QStringList statements;
    };
    // The sources fail at different depths: a missing table, a missing column and a file that is
    // no database. The empty statement list marks the last one, for which an error is required but
    // its wording is left open.
    const Case cases[] = {
        {"no [Value]",
         {"CREATE TABLE List (Code INTEGER, Name TEXT, Parent INTEGER, SerialNo SMALLINT, First INTEGER, Count "
          "INTEGER)",
          "CREATE TABLE SubList (Code INTEGER, Name TEXT, Unit TEXT, DE999 DOUBLE)"}},
        {"SubList without Unit",
         {"CREATE TABLE List (Code INTEGER, Name TEXT, Parent INTEGER, SerialNo SMALLINT, First INTEGER, Count "
          "INTEGER)",
          "CREATE TABLE SubList (Code INTEGER, Name TEXT, DE999 DOUBLE)",
          "CREATE TABLE [Value] (DECode INTEGER, RCJCode SMALLINT, Value DOUBLE)"}},
        {"not a database", {}},
    };
    // The target has quotas, so an import that got past the check would ask before overwriting.
    // With no answer scripted, this shows that the source is checked before the question.
    auto lib = BudgetLibrary(130, QStringLiteral("补充二"));
    const QStringList before = Content(*lib);
    for (const Case& c : cases) {
        const QString path = exportFolder + QStringLiteral("/坏.DE1");
        // All passes use the same path, so the file of the pass before has to go first.
        if (vb::FileExists(path)) dao::Database::DeleteDatabaseFile(path);
        if (c.statements.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("this is text, not a library");
        } else {
            auto bad = dao::Database::CreateDatabase(path);
            for (const QString& st : c.statements) bad->Execute(st);
            bad->Close();
        }
        testsupport::ScriptedMsgBox boxes;  // no question
        // A plain try block is used because the text of the error is needed, and it must name the
        // refused file.
        try {
            lib->FileInput(path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::Error& e) {
            if (!c.statements.isEmpty()) {
                EXPECT_EQ(e.Description(), QStringLiteral("不是有效的定额库文件：") + path) << c.what;
            }
        }
        EXPECT_EQ(Content(*lib), before) << c.what;
    }
}

TEST_F(Transfer, AFailingImportRollsBackAndPutsTheReplacedLibraryBack) {
    const QString path = RefusedRowSource();
    // The value is both the scripted answer and the choice of target. With 0 the library is empty,
    // no question comes and a rollback is enough. With Yes the library has already been replaced
    // by the template when the row is refused, so its old file must come back.
    for (int answer : {0, static_cast<int>(vb::vbYes)}) {
        auto lib = answer ? BudgetLibrary(130, QStringLiteral("补充二")) : Library(131, 1, QStringLiteral("空库"));
        const QStringList before = Content(*lib);
        testsupport::ScriptedMsgBox boxes;
        if (answer) boxes.Expect(answer);
        EXPECT_THROW(lib->FileInput(path), platform::Error);
        // The library must be open again after the failure. This is asserted first because
        // Content() needs the database.
        ASSERT_TRUE(lib->Database());
        EXPECT_EQ(Content(*lib), before) << answer;
        EXPECT_FALSE(vb::FileExists(lib->dbPath() + ".import-backup"));
        EXPECT_FALSE(vb::FileExists(lib->dbPath() + ".before-import"));
    }
}

TEST_F(Transfer, AFailingImportWithinAProjectImportPutsTheLibraryBackAtOnce) {
    const QString path = RefusedRowSource();
    auto lib = BudgetLibrary(130, QStringLiteral("补充二"));
    const QStringList before = Content(*lib);
    const QString file = lib->dbPath();
    // The outer undo object is made before the copy is taken and stays alive through the inner
    // import, as it would when a whole project is imported.
    QuotaLibraryDb::ImportUndo project;  // the project import that runs this one
    // The library is closed while its file is copied and is opened again through its path
    // afterwards, so the copy is taken from a file that this object no longer holds open.
    lib->Close();
    QuotaLibraryDb::ImportUndo::Keep(file);
    lib->SetDBPath(file);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbYes);
    EXPECT_THROW(lib->FileInput(path), platform::Error);
    ASSERT_TRUE(lib->Database());
    // The inner import puts the library back by itself and does not wait for the outer one to end.
    // A caller that handles the error can go on with the old content.
    EXPECT_EQ(Content(*lib), before);
    // The project import's copy stays until that import ends.
    EXPECT_TRUE(vb::FileExists(file + ".before-import"));
    project.Commit();
    EXPECT_FALSE(vb::FileExists(file + ".before-import"));
    EXPECT_FALSE(vb::FileExists(file + ".import-backup"));
}

TEST_F(Transfer, AShippedLibraryIsNeverWritten) {
    const QString path = Exported();
    // The kind is the same as that of the libraries that do accept the copy, so the number 10 is
    // what protects this one. The call returns without a question or an error, and the library
    // stays empty.
    auto lib = Library(10, 1, QStringLiteral("第二预算定额"));
    lib->FileInput(path);
    EXPECT_EQ(Content(*lib), QStringList());
}

}  // namespace
