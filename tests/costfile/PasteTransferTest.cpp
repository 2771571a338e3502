/*
 * Checks how quota lines and whole cost files are moved, by running the real copy, paste, export
 * and import against a fresh system database and comparing rows afterwards. The paste tests put
 * line numbers (DEID) on the clipboard as text and read back what lands in item 2.1. The transfer
 * tests write a file out to a database of its own, sometimes alter that database to look older or
 * damaged, and import it into a newly registered file. Order matters throughout: rows are stored
 * first, then the file object is loaded, and a transfer database is closed before it is imported.
 */
#include <QDir>
#include <sqlite3.h>

#include <QFile>

#include "CostFileFixture.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "support/ScriptedMsgBox.h"

namespace costfiletest {
namespace {

// A source file with item 1.1 holding two quota lines (DECount 2 and 1) with
// consumption, mix, content, replacement and indicator rows, and a target
// item 2.1 that already has one line.
class PasteTest : public CostFileFixture {
protected:
    void SetUp() override {
        CostFileFixture::SetUp();
        OpenProject(6);
        src = NewFile(10, QStringLiteral("源"));
        auto b = Build();
        for (const char* wbs : {"1", "1.1", "2", "2.1"}) b.Item(src, QString::fromLatin1(wbs));
        // The doubled quote stores the name it's. The export and import test compares Name between
        // source and target, so a quote inside the data has to survive the trip.
        Exec(QStringLiteral("UPDATE List SET Name = 'it''s' WHERE WBS = '2.1'"));
        a = b.QuotaLine(src, QStringLiteral("1.1"), 2, 1001001, 1);
        c = b.QuotaLine(src, QStringLiteral("1.1"), 1, 2001002, 12);
        b.QuotaLine(src, QStringLiteral("2.1"), 1);
        // Value 1.5 and JAValue 1234 differ from what an untouched line shows (0 and 4), so a
        // paste that creates a new line without taking over these columns is noticed.
        Exec(QStringLiteral("UPDATE SubList SET Value = 1.5, JAValue = 1234 WHERE DEID = %1").arg(a));
        b.Consumption(src, a, 1, 2.5);
        b.Consumption(src, a, 999, 100);
        // Three consumption rows now exist in all, two under a and one under c. The rollback test
        // counts on exactly this number.
        b.Consumption(src, c, 1, 7);
        Exec(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue) VALUES (%1, %2, 1, 'x', 3)")
                 .arg(src)
                 .arg(a));
        Exec(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBValue, TZPBValue) VALUES (%1, %2, 1001009, "
                            "0.3, 0.4)")
                 .arg(src)
                 .arg(a));
        Exec(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode, TZValue) VALUES (%1, %2, 1, 2, 1.1)")
                 .arg(src)
                 .arg(a));
        // The indicator row tells the two ways of moving a line apart: a paste leaves it behind,
        // while an export and import in a project of kind 6 carries it along.
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%1, %2, 1, 5)").arg(src).arg(a));
        // Loading comes after all rows are stored, so that the object's recordsets see them.
        // Selecting 2.1 then makes that item the target of each paste.
        file = LoadCostFile(src, 10);
        file->SetWBS(QStringLiteral("2.1"));
    }
    // Reads item 2.1 without a file number, which is enough as long as the source is the one file
    // that has items. After an import of that file the lines of both would show up.
    QStringList Lines() {
        return Rows(
            QStringLiteral("SELECT DECount, DECode, FID_DE, Value, JAValue FROM SubList WHERE WBS = '2.1' "
                           "ORDER BY DECount"));
    }
    // The source file's number and the DEIDs of its two lines under 1.1: a is the second line
    // there (DECount 2), c the first (DECount 1).
    std::int32_t src = 0, a = 0, c = 0;
    std::shared_ptr<clsFile_XX> file;
};

TEST_F(PasteTest, PastedLinesFollowTheItemsOwnInSourceOrder) {
    // The numbers are given in the opposite order to the lines' DECount, with one that names no
    // line between them. The copy writes them down as given; sorting and skipping are left to the
    // paste.
    SubList_Copy(QStringLiteral("定额计算类"), {a, 99999, c});
    EXPECT_EQ(vb::Clipboard::GetText(), QStringLiteral("定额计算类,%1,99999,%2").arg(a).arg(c));
    EXPECT_TRUE(SubList_Paste(*file));
    // 99999 vanished: skipped. c (DECount 1) before a (DECount 2).
    EXPECT_EQ(Lines(), QStringList({"1|1001001|1|0|4", "2|2001002|12|0|4", "3|1001001|1|1.5|1234"}));
    // The copy of a is found by its place: the item's own line keeps 1, c becomes 2 and a becomes
    // 3.
    const std::int32_t pasted =
        Q().Scalar(QStringLiteral("SELECT DEID FROM SubList WHERE WBS = '2.1' AND DECount = 3")).ToInt();
    EXPECT_NE(pasted, a);
    // Compares counts with the original's own: a has two consumption rows and one row in each of
    // the other three tables, so zero or doubled copies both fail.
    for (const char* table : {"[Value]", "TZPB_HL", "TZPB_SJ", "TZRCJ"})
        EXPECT_EQ(Q().Count(QLatin1String(table), QStringLiteral("DEID = %1").arg(pasted)),
                  Q().Count(QLatin1String(table), QStringLiteral("DEID = %1").arg(a)))
            << table;
    // Indicator rows stay with the original line, although a has one.
    EXPECT_EQ(Q().Count(QStringLiteral("TZZB"), QStringLiteral("DEID = %1").arg(pasted)), 0);
    // The open recordset must stand on the item's first line again, not on a pasted one.
    EXPECT_EQ(file->rsSubList->Fields("DECount").Value().ToInt(), 1);
}

TEST_F(PasteTest, OtherTextsPasteNothingAndTokensThatAreNoNumbersAreSkipped) {
    // Texts with another key are no error: the paste returns true and the item keeps its single
    // line.
    for (const char* text : {"数量单价类", "列表计算类", "随便什么"}) {
        vb::Clipboard::SetText(QString::fromUtf8(text));
        EXPECT_TRUE(SubList_Paste(*file));
        EXPECT_EQ(Lines().size(), 1) << text;
    }
    // A token that is no number must not stop the ones after it: abc is passed over and c still
    // arrives, which makes two lines.
    vb::Clipboard::SetText(QStringLiteral("定额计算类,abc,%1").arg(c));
    EXPECT_TRUE(SubList_Paste(*file));
    EXPECT_EQ(Lines().size(), 2);
    // The tab key alone renumbers the item's lines.
    Exec(QStringLiteral("UPDATE SubList SET DECount = DECount + 5 WHERE WBS = '2.1'"));
    // The two lines stand at 6 and 7 by now. With no number after the key nothing is added, yet
    // they come back as 1 and 2.
    vb::Clipboard::SetText(QStringLiteral("定额计算类"));
    EXPECT_TRUE(SubList_Paste(*file));
    EXPECT_EQ(Q().Texts(QStringLiteral("SELECT DECount FROM SubList WHERE WBS = '2.1' ORDER BY DECount")),
              QStringList({"1", "2"}));
}

// An item whose lines all came by paste is a quota item: without the flag a
// chapter's 产生单价分析表 passes it over. A clipboard whose only number names
// no line pastes nothing and leaves the flag as it was.
TEST_F(PasteTest, PastedLinesMarkTheItemAsAQuotaItem) {
    Exec(QStringLiteral("DELETE FROM SubList WHERE WBS = '2.1'"));
    Exec(QStringLiteral("UPDATE List SET isLM_DE = 0 WHERE WBS = '2.1'"));
    // The flag was changed by SQL behind the open recordset, so it is read anew and placed on 2.1
    // again before the item's now empty line list is loaded.
    file->rsList->Requery();
    file->rsList->FindFirst(QStringLiteral("WBS = '2.1'"));
    file->SubList_Load(QStringLiteral("2.1"));
    const QString flag = QStringLiteral("SELECT isLM_DE FROM List WHERE FID = %1 AND WBS = '2.1'").arg(src);
    // A paste that adds no line returns true as well, so the return value cannot tell whether the
    // flag should be set; the flag itself is read from the table.
    vb::Clipboard::SetText(QStringLiteral("定额计算类,99999"));
    EXPECT_TRUE(SubList_Paste(*file));
    EXPECT_FALSE(Q().Scalar(flag).ToBool());
    vb::Clipboard::SetText(QStringLiteral("定额计算类,%1").arg(c));
    EXPECT_TRUE(SubList_Paste(*file));
    EXPECT_EQ(Lines().size(), 1);
    EXPECT_TRUE(Q().Scalar(flag).ToBool());
}

TEST_F(PasteTest, AFailingPasteIsRolledBackAndReported) {
    // The database refuses the copy of a's replacement row, after c and a's
    // line were written.
    {
        // The trigger is created over a connection of its own. It is stored in the database's
        // schema, so it also acts on the program's connection after this one is closed.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(sys->Path().toUtf8().constData(), &raw), SQLITE_OK);
        // Line a has the lowest DEID among the lines with code 1001001, so the condition lets rows
        // under a itself pass and refuses a 1.1 row under any other line, which is what the paste
        // tries to write for its copy.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER Refuse BEFORE INSERT ON TZRCJ WHEN NEW.TZValue = 1.1 "
                               "AND NEW.DEID <> (SELECT MIN(DEID) FROM SubList WHERE DECode = 1001001) "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // With c named as well, a line that can be copied in full precedes the failing one. The
    // rollback has to take it away too, not just the line that failed.
    vb::Clipboard::SetText(QStringLiteral("定额计算类,%1,%2").arg(c).arg(a));
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("refused"), vb::vbOK);
    EXPECT_FALSE(SubList_Paste(*file));
    EXPECT_EQ(Lines().size(), 1);
    // These are the three rows from SetUp (2.5 and 100 for a, 7 for c). Any consumption row left
    // over from the undone paste would raise the count.
    EXPECT_EQ(Q().Count(QStringLiteral("[Value]")), 3);
    // After the rollback the recordset must still be usable and stand on the item's own line.
    EXPECT_EQ(file->rsSubList->Fields("DECount").Value().ToInt(), 1);
}

TEST_F(PasteTest, TableCopyConvertsOlderRows) {
    Exec(
        QStringLiteral("CREATE TABLE OldList (FID INTEGER, WBS TEXT, Parent TEXT, intMe SMALLINT, intMode SMALLINT, "
                       "SLValue1 DOUBLE)"));
    // One row for each value of intMode: 1 becomes isLM_SLDJ, 2 becomes isLM_Fml and 0 becomes
    // isLM_DE. The rows carry file number 1, but the check looks for them under src, so the copy
    // has to put the file's own number on them.
    Exec(
        QStringLiteral("INSERT INTO OldList VALUES (1, '5', '0', 5, 1, 1.23456), (1, '6', '0', 6, 2, 2), "
                       "(1, '7', '0', 7, 0, NULL)"));
    auto from = Db().OpenRecordset(QStringLiteral("SELECT * FROM OldList"), dao::dbOpenSnapshot);
    auto to = sys->db->Table_Get(QStringLiteral("List"));
    file->TableCopy(*from, *to);
    // 1.23456 arrives rounded to three places as 1.235, while NULL stays NULL and does not turn
    // into 0.
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, isLM_DE, isLM_SLDJ, isLM_Fml, SLValue1 FROM List WHERE FID = %1 AND "
                                  "WBS IN ('5', '6', '7') ORDER BY WBS")
                       .arg(src)),
              QStringList({"5|False|True|False|1.235", "6|False|False|True|2", "7|True|False|False|NULL"}));
}

class TransferTest : public PasteTest {
protected:
    QString Path(const QString& name) { return folder + name; }
    // FileOutput gets the path of a database that already exists, so an empty one is created and
    // closed first. Returns the path for the import.
    QString Export(const QString& name) {
        const QString path = Path(name);
        dao::Database::CreateDatabase(path)->Close();
        file->FileOutput(path);
        return path;
    }
};

TEST_F(TransferTest, ExportWritesEveryTableAndTheImportReKeysTheRows) {
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"));
    // Two price rows with the same code under different files: only the 50 of the file named in
    // the properties may go out, not the 60 of file 1.
    Exec(QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, 1, 50), (1, 1, 60)").arg(dj));
    file->Property_Set(QStringLiteral("预算单价文件"), dj);
    file->Property_Save();
    const QString path = Export(QStringLiteral("it's 路线.LX"));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导出项目：") + path);
    auto out = dao::Database::OpenDatabase(path);
    // Tables for which the test stored no rows, such as TZDJ or Value_JXCL, must be there too.
    // TZFL and TZZB are among them because the project is of kind 6.
    for (const char* t :
         {"FileName", "Propertys", "List", "SubList", "SubList_SLDJ", "SubList_Fml", "Value", "TZDJ", "TZPB_HL",
          "TZPB_SJ", "TZRCJ", "TZFL", "TZZB", "Value_JXCL", "List_DJ", "List_DEDJ", "GYBB11"})
        EXPECT_TRUE(out->TableExists(QLatin1String(t))) << t;
    EXPECT_EQ(testsupport::Query(*out).Rows(QStringLiteral("SELECT FID, Value FROM List_DJ")),
              QStringList({QStringLiteral("%1|50").arg(dj)}));
    EXPECT_EQ(testsupport::Query(*out).Count(QStringLiteral("SubList")), 3);
    out->Close();

    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    auto imported = LoadCostFile(target, 10);
    EXPECT_TRUE(imported->FileInput(path));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导入项目：") + path);
    // The import remembers the number the file had where it was exported.
    EXPECT_EQ(imported->FID_Input, src);
    // Runs one query for the target and for the source and expects equal rows, so sql must hold %1
    // where the file number goes.
    const auto same = [&](const QString& sql) {
        EXPECT_EQ(Rows(sql.arg(target)), Rows(sql.arg(src))) << sql.toStdString();
    };
    same(QStringLiteral("SELECT WBS, Parent, intMe, Name, isLM_DE FROM List WHERE FID = %1 ORDER BY WBS"));
    same(
        QStringLiteral("SELECT WBS, DECount, DECode, FID_DE, Value, JAValue FROM SubList WHERE FID = %1 ORDER BY "
                       "WBS, DECount"));
    // Each line's rows stay under its own new DEID.
    same(
        QStringLiteral("SELECT s.WBS, s.DECount, v.RCJCode, v.DEValue FROM SubList s JOIN [Value] v ON v.DEID = "
                       "s.DEID WHERE s.FID = %1 AND v.FID = s.FID ORDER BY 1, 2, 3"));
    // The table name fills %1 and a literal %1 fills %2, which leaves a placeholder for the file
    // number that same() puts in. The counts per line show that no row moved to a neighbouring
    // line.
    for (const char* t : {"TZPB_HL", "TZPB_SJ", "TZRCJ", "TZZB"})
        same(QStringLiteral("SELECT s.WBS, s.DECount, COUNT(*) FROM SubList s JOIN %1 v ON v.DEID = s.DEID WHERE "
                            "s.FID = %2 GROUP BY 1, 2 ORDER BY 1, 2")
                 .arg(QLatin1String(t), QStringLiteral("%1")));
    // Both files live in one database, so an imported line that kept its old DEID would share its
    // detail rows with the source line.
    EXPECT_EQ(
        Q().Count(
            QStringLiteral("SubList"),
            QStringLiteral("FID = %1 AND DEID IN (SELECT DEID FROM SubList WHERE FID = %2)").arg(target).arg(src)),
        0);
    // A single-file import keeps only file numbers of this project: the
    // unit-price file is one, so it stays.
    EXPECT_DOUBLE_EQ(imported->Property_Get(QStringLiteral("预算单价文件")), dj);
    EXPECT_TRUE(imported->rsList);
    // The four items are 1, 1.1, 2 and 2.1; the object shows them without being loaded again.
    EXPECT_EQ(imported->rsList->RecordCount(), 4);
}

// A file's notes go out with its registry row and come into the importing
// file's; an export made before notes were kept (no column Note) leaves the
// importing file's notes as they were.
TEST_F(TransferTest, TheNotesTravelWithTheFile) {
    // char(13, 10) yields a carriage return and line feed, so the note has two lines and the break
    // must survive as well.
    Exec(QStringLiteral("UPDATE FileName SET Note = '桥位K2+300' || char(13, 10) || '第二行' WHERE FID = %1").arg(src));
    const QString path = Export(QStringLiteral("notes.LX"));
    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    auto imported = LoadCostFile(target, 10);
    ASSERT_TRUE(imported->FileInput(path));
    const QString note = QStringLiteral("SELECT Note FROM FileName WHERE FID = %1");
    EXPECT_EQ(Rows(note.arg(target)), Rows(note.arg(src)));
    // The loaded object's own copy of the note must follow the import, not just the registry row.
    EXPECT_EQ(imported->strNote, QStringLiteral("桥位K2+300\r\n第二行"));
    {
        auto out = dao::Database::OpenDatabase(path);
        // Dropping the column from a current export gives the layout of one made before notes were
        // kept.
        out->Execute(QStringLiteral("ALTER TABLE FileName DROP COLUMN Note"));
        out->Close();
    }
    const std::int32_t other = NewFile(10, QStringLiteral("导入2"));
    Exec(QStringLiteral("UPDATE FileName SET Note = '原有' WHERE FID = %1").arg(other));
    ASSERT_TRUE(LoadCostFile(other, 10)->FileInput(path));
    EXPECT_EQ(Rows(note.arg(other)), QStringList({"原有"}));
}

TEST_F(TransferTest, ForeignFileNumbersAreClearedAndNoUnitPriceFileExportsNoPrices) {
    Exec(QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (1, 1, 60)"));
    // 4321 is the number of no file in this project. It is placed both on an item and in the
    // properties, since the import has to clear each of them to 0.
    Exec(QStringLiteral("UPDATE List SET FID_DJ = 4321 WHERE FID = %1 AND WBS = '1.1'").arg(src));
    file->Property_Set(QStringLiteral("综合费率文件"), 4321);
    file->Property_Save();
    const QString path = Export(QStringLiteral("b.LX"));
    auto out = dao::Database::OpenDatabase(path);
    // File 1 has a price row, but the properties name no unit-price file, so the table goes out
    // empty.
    EXPECT_EQ(testsupport::Query(*out).Count(QStringLiteral("List_DJ")), 0);
    EXPECT_EQ(testsupport::Query(*out).Count(QStringLiteral("GYBB11")), 0);
    out->Close();
    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    auto imported = LoadCostFile(target, 10);
    ASSERT_TRUE(imported->FileInput(path));
    EXPECT_DOUBLE_EQ(imported->Property_Get(QStringLiteral("综合费率文件")), 0);
    EXPECT_EQ(Q().Scalar(QStringLiteral("SELECT FID_DJ FROM List WHERE FID = %1 AND WBS = '1.1'").arg(target)).ToInt(),
              0);
}

TEST_F(TransferTest, AFileThatCannotBeReadChangesNothing) {
    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    auto imported = LoadCostFile(target, 10);
    QFile junk(Path(QStringLiteral("junk.LX")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just text");
    junk.close();
    {
        testsupport::ScriptedMsgBox boxes;
        // No database at all: said in Chinese with its path, no read-only advice.
        boxes.Expect(QStringLiteral("文件已损坏或不是本程序导出的文件：") +
                         QDir::toNativeSeparators(Path(QStringLiteral("junk.LX"))),
                     vb::vbOK);
        EXPECT_FALSE(imported->FileInput(Path(QStringLiteral("junk.LX"))));
        // The database engine's own wording belongs in the box's details, apart from the main
        // message.
        EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("not a database")));
    }
    // A damaged transfer file (its SubList lacks columns the import needs) rolls
    // everything back and reaches the caller.
    const QString path = Export(QStringLiteral("c.LX"));
    {
        auto out = dao::Database::OpenDatabase(path);
        out->Execute(QStringLiteral("DROP TABLE SubList"));
        out->Execute(QStringLiteral("CREATE TABLE SubList (WBS TEXT, DECount SMALLINT)"));
        out->Execute(QStringLiteral("INSERT INTO SubList VALUES ('9.9', 1)"));
        out->Close();
    }
    // Unlike the unreadable file above, which gives a message and false, a failure in the middle
    // of the import is thrown on to the caller.
    EXPECT_THROW(imported->FileInput(path), platform::Error);
    // The target had no items or lines of its own, so any row found here would be left from the
    // broken import.
    EXPECT_EQ(Q().Count(QStringLiteral("List"), QStringLiteral("FID = %1").arg(target)), 0);
    EXPECT_EQ(Q().Count(QStringLiteral("SubList"), QStringLiteral("FID = %1").arg(target)), 0);
}

// The adjustment tables that travel with a file depend on the open project's
// kind, on export and on import alike.
class KindTransferTest : public CostFileFixture {
protected:
    // A route file of the open project: item 1 with a fee-parameter row (TZFL)
    // and one quota line with a consumption and an indicator row (TZZB).
    std::shared_ptr<clsFile_XX> SourceFile() {
        // Both TZFL and TZZB rows are stored whatever the project's kind, so when one is absent
        // from an export the kind is the reason and not a lack of data.
        const std::int32_t fid = NewFile(10, QStringLiteral("源"));
        Build().Item(fid, QStringLiteral("1"));
        const std::int32_t deid = Build().QuotaLine(fid, QStringLiteral("1"), 1);
        Build().Consumption(fid, deid, 1, 2.5);
        Exec(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, FL0) VALUES (%1, '1', 3, 1.5)").arg(fid));
        Exec(QStringLiteral("INSERT INTO TZZB (FID, DEID, GCType, Value) VALUES (%1, %2, 1, 5)").arg(fid).arg(deid));
        return LoadCostFile(fid, 10);
    }
    QString Export(clsFile_XX& file, const QString& name) {
        const QString path = folder + name;
        dao::Database::CreateDatabase(path)->Close();
        file.FileOutput(path);
        return path;
    }
    // The imported file's rows of the two tables: "TZFL rows|TZZB rows".
    QString Imported(std::int32_t target) {
        // Indicator rows are counted through the DEIDs of the target's lines, so a row that is not
        // attached to an imported line does not count.
        return QStringLiteral("%1|%2")
            .arg(Q().Count(QStringLiteral("TZFL"), QStringLiteral("FID = %1").arg(target)))
            .arg(Q().Count(QStringLiteral("TZZB"),
                           QStringLiteral("DEID IN (SELECT DEID FROM SubList WHERE FID = %1)").arg(target)));
    }
};

TEST_F(KindTransferTest, EachProjectKindExportsAndImportsItsOwnTables) {
    struct Case {
        std::int16_t pType;
        bool tzfl, tzzb;
    };
    // Kind 4 takes the fee parameters alone, kind 6 takes both tables, and kinds 0 and 2 take
    // neither.
    const Case cases[] = {{0, false, false}, {2, false, false}, {4, true, false}, {6, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pType);
        // Each round opens a new project, and the files made after it are linked to that one. The
        // kind in the export's name gives every round a database of its own.
        OpenProject(c.pType);
        auto file = SourceFile();
        const QString path = Export(*file, QStringLiteral("kind%1.LX").arg(c.pType));
        {
            auto out = dao::Database::OpenDatabase(path);
            testsupport::Query q(*out);
            EXPECT_EQ(out->TableExists(QStringLiteral("TZFL")), c.tzfl);
            EXPECT_EQ(out->TableExists(QStringLiteral("TZZB")), c.tzzb);
            if (c.tzfl) {
                EXPECT_EQ(q.Rows(QStringLiteral("SELECT WBS, GCType, FL0 FROM TZFL")), QStringList({"1|3|1.5"}));
            }
            if (c.tzzb) {
                EXPECT_EQ(q.Rows(QStringLiteral("SELECT GCType, Value FROM TZZB")), QStringList({"1|5"}));
            }
            EXPECT_EQ(q.Count(QStringLiteral("SubList")), 1);
            out->Close();
        }
        const std::int32_t target = NewFile(10, QStringLiteral("导入"));
        ASSERT_TRUE(LoadCostFile(target, 10)->FileInput(path));
        EXPECT_EQ(Imported(target), QStringLiteral("%1|%2").arg(c.tzfl ? 1 : 0).arg(c.tzzb ? 1 : 0));
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, GCType, FL0 FROM TZFL WHERE FID = %1").arg(target)),
                  c.tzfl ? QStringList({"1|3|1.5"}) : QStringList());
        // The consumption row travels for every kind; only the two adjustment tables depend on it.
        EXPECT_EQ(Q().Count(QStringLiteral("[Value]"), QStringLiteral("FID = %1").arg(target)), 1);
    }
}

TEST_F(KindTransferTest, ABudgetOrDesignProjectImportsNoFeeParametersOrIndicators) {
    OpenProject(6);
    auto file = SourceFile();
    // Exported under kind 6, so the transfer file holds both tables. The import must go by the
    // kind of the project open at that time, not by which tables it finds.
    const QString path = Export(*file, QStringLiteral("proposal.LX"));
    for (const std::int16_t pType : {std::int16_t{0}, std::int16_t{2}}) {
        SCOPED_TRACE(pType);
        OpenProject(pType);
        const std::int32_t target = NewFile(10, QStringLiteral("导入"));
        ASSERT_TRUE(LoadCostFile(target, 10)->FileInput(path));
        EXPECT_EQ(Imported(target), QStringLiteral("0|0"));
        EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, DECount FROM SubList WHERE FID = %1").arg(target)),
                  QStringList({"1|1"}));
        EXPECT_EQ(Q().Count(QStringLiteral("[Value]"), QStringLiteral("FID = %1").arg(target)), 1);
    }
}

TEST_F(KindTransferTest, AnOlderFilesItemModesBecomeTheThreeFlags) {
    OpenProject(0);
    const std::int32_t fid = NewFile(10, QStringLiteral("源"));
    for (const char* wbs : {"1", "2", "3"}) Build().Item(fid, QString::fromLatin1(wbs));
    const QString path = Export(*LoadCostFile(fid, 10), QStringLiteral("old.LX"));
    {
        // The older layout: intMode (0 quota, 1 quantity times price, 2 formula)
        // in place of the flags.
        auto out = dao::Database::OpenDatabase(path);
        out->Execute(QStringLiteral("ALTER TABLE List ADD COLUMN intMode SMALLINT"));
        // Each item gets a different mode, so the three flags are tested in one import: item 1
        // turns into quantity times price, 2 into formula and 3 into quota.
        out->Execute(QStringLiteral("UPDATE List SET intMode = CASE WBS WHEN '1' THEN 1 WHEN '2' THEN 2 ELSE 0 END"));
        // SQLite drops one column per ALTER TABLE, hence a statement for each flag.
        for (const char* flag : {"isLM_DE", "isLM_SLDJ", "isLM_Fml"})
            out->Execute(QStringLiteral("ALTER TABLE List DROP COLUMN %1").arg(QLatin1String(flag)));
        out->Close();
    }
    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    ASSERT_TRUE(LoadCostFile(target, 10)->FileInput(path));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, isLM_DE, isLM_SLDJ, isLM_Fml FROM List WHERE FID = %1 ORDER BY WBS")
                       .arg(target)),
              QStringList({"1|False|True|False", "2|False|False|True", "3|True|False|False"}));
}

TEST_F(KindTransferTest, AnUnreadableJetFileIsRefusedAndTheImportRunsUnderTheHourglass) {
    OpenProject(0);
    const std::int32_t target = NewFile(10, QStringLiteral("导入"));
    auto imported = LoadCostFile(target, 10);
    // The pointer's changes, each with the status text shown at that moment.
    QStringList busy;
    // The sink writes into the local list busy, so the former sink has to be put back before the
    // test ends.
    const vb::BusyCursorSink saved = vb::SetBusyCursorSink(
        [&](bool on) { busy << (on ? QStringLiteral("busy:") : QStringLiteral("idle:")) + vb::StatusText(); });
    vb::SetStatusText(QString());

    const QString jet = folder + QStringLiteral("old.LX");
    {
        QFile f(jet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end: 4 bytes and the 15 of the name make 19. Zeros then fill the page up to 2048.
        QByteArray head("\x00\x01\x00\x00Standard Jet DB", 19);
        head.append(QByteArray(2048 - head.size(), '\0'));
        f.write(head);
    }
    {
        testsupport::ScriptedMsgBox boxes;
        // A Jet header over a page of zeros: the staging cannot read it.
        boxes.Expect(QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(jet), vb::vbOK);
        EXPECT_FALSE(imported->FileInput(jet));
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    // The refusal comes before the import proper begins: the pointer never changed and the status
    // text is still empty.
    EXPECT_EQ(busy, QStringList());
    EXPECT_EQ(vb::StatusText(), QString());
    EXPECT_EQ(Q().Count(QStringLiteral("List"), QStringLiteral("FID = %1").arg(target)), 0);

    auto file = SourceFile();
    const QString path = Export(*file, QStringLiteral("new.LX"));
    ASSERT_TRUE(imported->FileInput(path));
    // The status text is already set when the pointer turns busy and still stands when it turns
    // back, with exactly one change each way.
    EXPECT_EQ(busy, QStringList({QStringLiteral("busy:导入项目：") + path, QStringLiteral("idle:导入项目：") + path}));
    EXPECT_EQ(vb::HourglassDepth(), 0);
    vb::SetBusyCursorSink(saved);
}

}  // namespace
}  // namespace costfiletest
