// Transfer databases: rows copied into another database file, and the import of
// a project transfer database into a fresh system database.

#include <gtest/gtest.h>

#include <functional>

#include "database/Kinds.h"
#include "platform/FlagGuard.h"

#include <QDir>
#include <QTemporaryDir>

#include "database/CostFileRows.h"
#include "database/RegistryFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

using testsupport::RegistryFixture;

// Flattens a query into one string per record with the cells joined by '|', so a whole result can
// be compared with a single list. The records keep the order the query gives them, so a comparison
// of several rows needs an ORDER BY or a known insertion order. No records give an empty list, on
// which callers use value(0) to get an empty string instead of an index error.
QStringList Rows(dao::Database& db, const QString& sql) {
    QStringList out;
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i) cells << rs->Fields(i).Value().ToString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A small project in a fresh system database: a budget project "K1 公路" with a
// route file 200 ("路线A"), a unit-price file 201 ("单价B"), a fee-rate file 202
// and the standard library 1, and a few rows of the route file.
class Transfer : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        Exec(
            "INSERT INTO Project (PType, FileNo, Name, BZName, UserName, optJG, XS_JG) "
            "VALUES (0, 'B-7', 'K1 公路', '张三', 'exporter', 1, 0.5)");
        // The insert leaves PID to the database, so the new row's number is read back as the
        // highest one. The links below and the project filter of the exports depend on it.
        pid = MaxOf("Project", "PID");
        AddFile(200, 10, "路线A");
        AddFile(201, 8, "单价B");
        AddFile(202, 9, "费率C");
        // File 1 is linked without an AddFile, since the fixture already holds it. Together with
        // the three files below this gives the project four Proj_File rows, a number that later
        // tests count.
        Link(pid, 1, 1);
        Link(pid, 200, 10);
        Link(pid, 201, 8);
        Link(pid, 202, 9);
        dbtest::CostFileRows rows(s.db->Database());
        rows.AddItem(200, "1", 100);
        rows.AddItem(200, "1.1", 60);
        // The quota line's DEID is generated, so it is kept to tie the [Value] row to that line.
        // The line adds no row to List, which holds two rows for file 200.
        const int deid = rows.AddQuotaLine(200, "1.1", 1);
        Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, SLValue, JEValue) "
                            "VALUES (200, %1, 1, 2.5, 5, 10)")
                 .arg(deid));
        out.reset(new QTemporaryDir);
    }
    std::int32_t MaxOf(const QString& table, const QString& column) {
        // The aggregate gets the alias n because the recordset is read by field name. Table and
        // column are pasted into the SQL as they stand.
        auto rs = s.db->Database()->OpenRecordset("SELECT MAX(" + column + ") AS n FROM " + table, dao::dbOpenSnapshot);
        return rs->Fields("n").Value().ToInt();
    }
    // The project export's rows: project, links, dictionary, the members' registry rows.
    void ExportProject(const QString& tvp) {
        // The file is created empty and closed at once, because CopyInto takes a path and not an
        // open handle.
        dao::Database::CreateDatabase(tvp)->Close();
        // The last two arguments pick rows by file and by project, and 0 leaves that choice open.
        // Project and Proj_File are therefore cut down to pid, while List_DEDJ, with 0 for both,
        // is copied whole.
        db().CopyInto("Project", tvp, 0, pid);
        db().CopyInto("Proj_File", tvp, 0, pid);
        db().CopyInto("List_DEDJ", tvp, 0, 0);
        // One call per member: the first creates FileName in the transfer, and the other three
        // append to it.
        for (int fid : {1, 200, 201, 202}) db().CopyInto("FileName", tvp, fid, 0);
    }
    // The handle is shared, so in Rows(*Open(path), ...) the temporary keeps the database open
    // until that whole expression has been evaluated.
    std::shared_ptr<dao::Database> Open(const QString& path) { return dao::Database::OpenDatabase(path, {}, true); }

    std::int32_t pid = 0;
    std::unique_ptr<QTemporaryDir> out;
};

TEST_F(Transfer, CopyIntoCreatesTheTableThenAppends) {
    const QString path = out->filePath("a.LX");
    dao::Database::CreateDatabase(path)->Close();
    db().CopyInto("List", path, 200, 0);
    db().CopyInto("[Value]", path, 200, 0);
    {
        // The inner block releases this handle before the second copy writes to the same file.
        auto to = Open(path);
        EXPECT_EQ(Rows(*to, "SELECT FID, WBS, JEValue FROM List ORDER BY WBS"),
                  QStringList({"200|1|100", "200|1.1|60"}));
        EXPECT_EQ(Rows(*to, "SELECT FID, RCJCode, DEValue FROM [Value]"), QStringList({"200|1|2.5"}));
        // Same columns in the same order as the system table, and no keys.
        const auto from = s.db->Database()->TableDefs("List");
        const auto copy = to->TableDefs("List");
        // This has to be an ASSERT: the loop indexes copy.fields up to the size of from.fields,
        // and a shorter copy would be read past its end.
        ASSERT_EQ(copy.fields.size(), from.fields.size());
        for (size_t i = 0; i < from.fields.size(); ++i) EXPECT_EQ(copy.fields[i].name, from.fields[i].name);
        EXPECT_TRUE(copy.indexes.empty());
    }
    // The second copy into the same table appends.
    db().CopyInto("List", path, 200, 0);
    // File 200 has two List rows, so copying it twice gives 2 + 2 = 4. Nothing is merged or
    // rejected as a duplicate, which fits a copy that carries no keys.
    EXPECT_EQ(Rows(*Open(path), "SELECT COUNT(*) FROM List"), QStringList({"4"}));
}

TEST_F(Transfer, CopyIntoSelectsAllOneFileOrOneProject) {
    // A second route file makes the filters distinguishable: List now has 2 + 1 = 3 rows in all
    // but only one for file 203. The new file is not linked to the project, so Proj_File still
    // counts four.
    AddFile(203, 10, "路线D");
    dbtest::CostFileRows(s.db->Database()).AddItem(203, "1");
    struct Case {
        const char* table;
        int fid, pid;
        int rows;
    };
    const Case cases[] = {
        {"List", 0, 0, 3},        // every row
        {"List", 203, 0, 1},      // one file
        {"Proj_File", 0, -1, 4},  // one project (-1: the fixture's)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case needs its own file name, such as List_0.db and List_203.db. CopyInto appends,
        // so in a shared file the second List case would count 3 + 1 = 4 rows instead of 1.
        const QString path = out->filePath(QStringLiteral("%1_%2.db").arg(c.table).arg(c.fid));
        dao::Database::CreateDatabase(path)->Close();
        db().CopyInto(c.table, path, c.fid, c.pid < 0 ? pid : c.pid);
        EXPECT_EQ(Rows(*Open(path), QStringLiteral("SELECT COUNT(*) FROM ") + c.table),
                  QStringList(QString::number(c.rows)));
    }
}

TEST_F(Transfer, CopyIntoAPathWithAnApostrophe) {
    // An apostrophe ends an SQL string literal, so a path pasted unescaped into a statement would
    // break it. Both the folder and the file name carry one.
    ASSERT_TRUE(QDir(out->path()).mkpath("O'Brien's"));
    const QString path = out->filePath("O'Brien's/K'1.TVP");
    ExportProject(path);
    EXPECT_EQ(Rows(*Open(path), "SELECT Name FROM Project"), QStringList({"K1 公路"}));
    // The four rows come from four separate calls, so appending is covered for such a path as well
    // as creating the table.
    EXPECT_EQ(Rows(*Open(path), "SELECT COUNT(*) FROM FileName"), QStringList({"4"}));
}

TEST_F(Transfer, CopyIntoAFileThatCannotBeWrittenReachesTheCaller) {
    const QString path = out->filePath("no such folder/a.LX");
    // The folder does not exist, so the target cannot be created. The error has to leave CopyInto
    // as a DbError, and no file may remain at the path.
    EXPECT_THROW(db().CopyInto("List", path, 200, 0), dao::DbError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Transfer, ProjectExportHoldsTheFourTables) {
    const QString tvp = out->filePath("K1.TVP");
    ExportProject(tvp);
    auto to = Open(tvp);
    auto& from = *s.db->Database();
    const QString project = QStringLiteral("SELECT * FROM Project WHERE PID = %1").arg(pid);
    // The transfer is read without a WHERE, so a row of another project in it would show up as a
    // difference. SELECT * also compares every column, in order.
    EXPECT_EQ(Rows(*to, "SELECT * FROM Project"), Rows(from, project));
    EXPECT_EQ(Rows(*to, "SELECT * FROM Proj_File ORDER BY FID"),
              Rows(from, QStringLiteral("SELECT * FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid)));
    EXPECT_EQ(Rows(*to, "SELECT * FROM List_DEDJ ORDER BY Code"), Rows(from, "SELECT * FROM List_DEDJ ORDER BY Code"));
    // The library's name belongs to the fixture, so it is read from the source instead of being
    // written out here. The rows are expected in the order in which ExportProject copied them.
    EXPECT_EQ(Rows(*to, "SELECT FID, Name FROM FileName"),
              QStringList({"1|" + Rows(from, "SELECT Name FROM FileName WHERE FID = 1").value(0), "200|路线A",
                           "201|单价B", "202|费率C"}));
}

// The import into another fresh system database, with the project subsystem's
// hooks recorded.
class ProjImport : public Transfer {
protected:
    void SetUp() override {
        Transfer::SetUp();
        tvp = out->filePath("K1.TVP");
        ExportProject(tvp);
        // The members' own transfer databases lie beside it (the hooks below
        // only record them).
        for (const char* member : {"路线A.LX", "单价B.DJ", "费率C.FL"})
            dao::Database::CreateDatabase(out->filePath(QString::fromUtf8(member)))->Close();
        // This name differs from the 'exporter' stored in the source row, so a test can tell that
        // the import put in the current user.
        target.db->LoggedInUserName = [] { return QStringLiteral("李工"); };
        target.db->ProjectOpener = [this](std::int32_t lngPID, std::int16_t intPType) {
            opened << QStringLiteral("%1/%2").arg(lngPID).arg(intPType);
        };
        // Stands in for the import of one member: it notes type, path and former file number,
        // writes no rows, and returns true for success. Paths are noted relative to the temporary
        // folder, so expectations can be fixed strings and still show a subfolder. The flag is
        // checked here because it must be raised while members are being imported.
        target.db->ProjectFileImporter = [this](FType type, const QString& path, std::int32_t lngFIDFrom) {
            EXPECT_TRUE(basMain::blnImporting);
            imported << QStringLiteral("%1 %2").arg(Kinds::ToInt(type)).arg(QDir(out->path()).relativeFilePath(path));
            formerFIDs << lngFIDFrom;
            return true;
        };
        // Goes into the same list as the members, so its position shows that remapping runs after
        // the last of them.
        target.db->ProjectFileRefsRemapper = [this] { imported << "remap"; };
        target.db->ProjectCloser = [this] { ++closed; };
    }
    // The text is pasted after FROM, so a caller may add a condition, as in "FileName WHERE FID =
    // 1".
    int TargetCount(const QString& table) {
        return Rows(*target.db->Database(), "SELECT COUNT(*) FROM " + table).value(0).toInt();
    }

    // The receiving system database, separate from the fixture's own s, which the project was
    // exported from.
    testsupport::SystemDb target;
    QString tvp;
    QStringList opened, imported;
    QList<std::int32_t> formerFIDs;
    int closed = 0;
};

TEST_F(ProjImport, AddsTheProjectForTheUserOpensItAndImportsEachMember) {
    const int projectsBefore = TargetCount("Project");
    target.db->ProjInput(tvp);

    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_EQ(TargetCount("Project"), projectsBefore + 1);
    auto& to = *target.db->Database();
    // PID and UserName are left out because the import gives both new values; they are checked
    // separately below. The listed columns must arrive unchanged.
    const QString columns = "PType, FileNo, Name, BZName, FHName, FZName, LastDate, optJG, FID_JG, XS_JG, JSTitle";
    const QStringList row = Rows(to, "SELECT " + columns + " FROM Project ORDER BY PID DESC");
    EXPECT_EQ(
        row.value(0),
        Rows(*s.db->Database(), "SELECT " + columns + " FROM Project WHERE PID = " + QString::number(pid)).value(0));
    // After the import the standing recordset is on the new project's row, so its PID can be read
    // from there.
    const std::int32_t newPID = target.db->tblProject->Fields("PID").Value().ToInt();
    EXPECT_EQ(Rows(to, "SELECT UserName FROM Project WHERE PID = " + QString::number(newPID)), QStringList({"李工"}));
    // The 0 after the slash is the PType of the exported project.
    EXPECT_EQ(opened, QStringList(QStringLiteral("%1/0").arg(newPID)));
    // The shipped library 1 is not imported: the new project links this system's own.
    EXPECT_EQ(imported, QStringList({"10 路线A.LX", "8 单价B.DJ", "9 费率C.FL", "remap"}));
    // The importer is handed the numbers the files had in the source database.
    EXPECT_EQ(formerFIDs, QList<std::int32_t>({200, 201, 202}));
    EXPECT_EQ(Rows(to, "SELECT FType FROM Proj_File WHERE FID = 1 AND PID = " + QString::number(newPID)),
              QStringList({"1"}));
    EXPECT_EQ(closed, 0);
}

// A link that names no member of the export is a damaged transfer: the import
// is refused before anything is written (it used to import a project without
// that file).
TEST_F(ProjImport, AMemberWithoutItsRegistryRowRefusesTheImport) {
    {
        // The handle must be closed before ProjInput opens the same file, hence the block.
        // Proj_File still names 201 after the delete, so the link now points at nothing.
        auto tvpDb = dao::Database::OpenDatabase(tvp);
        tvpDb->Execute("DELETE FROM FileName WHERE FID = 201");
    }
    const int projects = TargetCount("Project");
    // A try block is used instead of EXPECT_THROW because the message is compared too; ADD_FAILURE
    // covers a call that returns normally.
    try {
        target.db->ProjInput(tvp);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "不是有效的建设项目文件！\r\n" + tvp);
    }
    // Not even file 200, whose row is intact, was passed to the importer, so the links are checked
    // before the first member is imported.
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_EQ(TargetCount("Project"), projects);
}

TEST_F(ProjImport, AFolderWithAnApostrophe) {
    ASSERT_TRUE(QDir(out->path()).mkpath("O'Brien"));
    const QString other = out->filePath("O'Brien/K'1.TVP");
    ASSERT_TRUE(QFile::copy(tvp, other));
    // Members are looked up in the folder of the transfer file, so they have to be copied along
    // with it.
    for (const char* member : {"路线A.LX", "单价B.DJ", "费率C.FL"})
        ASSERT_TRUE(QFile::copy(out->filePath(QString::fromUtf8(member)),
                                out->filePath("O'Brien/" + QString::fromUtf8(member))));
    target.db->ProjInput(other);
    // Files of the same names also lie one folder up; the O'Brien prefix proves that the ones
    // beside the chosen transfer were taken.
    EXPECT_EQ(imported.value(0), "10 O'Brien/路线A.LX");
}

TEST_F(ProjImport, AFileThatCannotBeOpenedIsReportedAndAddsNothing) {
    const int projectsBefore = TargetCount("Project");
    testsupport::ScriptedMsgBox boxes;
    // Unlike the refusals in the other tests, this failure is shown in a message box and ProjInput
    // then returns normally. The path is expected with the platform's own separators.
    boxes.Expect(QStringLiteral("不能打开数据库文件：") + QDir::toNativeSeparators(out->filePath("missing.TVP")),
                 vb::vbOK);
    target.db->ProjInput(out->filePath("missing.TVP"));
    EXPECT_EQ(boxes.Last().title, "TARVO");
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_EQ(TargetCount("Project"), projectsBefore);
    EXPECT_TRUE(opened.isEmpty());
    // Trying to open a missing file must not create an empty database in its place.
    EXPECT_FALSE(QFile::exists(out->filePath("missing.TVP")));
}

TEST_F(ProjImport, ATransferFileWithoutAProjectRowAddsNothing) {
    {
        auto tvpDb = dao::Database::OpenDatabase(tvp);
        // The table itself stays, so this covers an empty Project, which gets the same message as
        // a member without its registry row.
        tvpDb->Execute("DELETE FROM Project");
    }
    const int projectsBefore = TargetCount("Project");
    try {
        target.db->ProjInput(tvp);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "不是有效的建设项目文件！\r\n" + tvp);
    }
    EXPECT_EQ(TargetCount("Project"), projectsBefore);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(basMain::blnImporting);
}

TEST_F(ProjImport, AFailingMemberLeavesNothingBehind) {
    target.db->Project_AddNew(2);  // the row the standing recordset stands on before the import
    // The baselines are taken after Project_AddNew, so they include that extra project and only
    // the import's own rows can change them.
    const int projectsBefore = TargetCount("Project");
    const int filesBefore = TargetCount("FileName");
    const int linksBefore = TargetCount("Proj_File");
    // The third member fails after the first two were registered and linked.
    int calls = 0;
    // Replaces the recording hook with one that writes real rows. Files 200 and 201 each add a
    // FileName row and a link, then the call for 202 throws, so the import has registered files,
    // links and a project to take back.
    target.db->ProjectFileImporter = [&](FType type, const QString& path, std::int32_t) {
        if (++calls == 3) throw dao::DbError(dao::errCannotOpen, path);
        // While members are being imported, the standing recordset is on the new project, which is
        // how the hook knows where to link.
        const std::int32_t newPID = target.db->tblProject->Fields("PID").Value().ToInt();
        std::int32_t fid = 1;  // the standard library is linked, not registered anew
        if (type != FType::YSDE) {
            target.db->Database()->Execute(
                QStringLiteral("INSERT INTO FileName (FType, Name) VALUES (%1, 'x')").arg(Kinds::ToInt(type)));
            fid = Rows(*target.db->Database(), "SELECT MAX(FID) FROM FileName").value(0).toInt();
        }
        target.db->Proj_File_AddNew(newPID, fid, type);
        return true;
    };
    const QString before = target.db->tblProject->Fields("PID").Value().ToString();

    EXPECT_THROW(target.db->ProjInput(tvp), dao::DbError);
    EXPECT_EQ(TargetCount("Project"), projectsBefore);
    EXPECT_EQ(TargetCount("FileName"), filesBefore);
    EXPECT_EQ(TargetCount("Proj_File"), linksBefore);
    // The failed project was linked to library 1 as well, and undoing it must not delete a file
    // that other projects share.
    EXPECT_EQ(TargetCount("FileName WHERE FID = 1"), 1);  // the standard library stays
    // The closer runs once when an import is undone; after a successful import the count stays 0.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(basMain::blnImporting);
    // The standing recordset must return to the row it was on, not stay on the project that has
    // been removed.
    EXPECT_EQ(target.db->tblProject->Fields("PID").Value().ToString(), before);
}

// Checks made before anything is written: each refusal leaves the target
// system database as it was and opens no project.
TEST_F(ProjImport, ARefusedTransferChangesNothing) {
    const struct {
        const char* what;
        // Does the damage for one case, given the path of a fresh copy of the transfer. The first
        // case ignores the path and removes a member file beside it instead.
        std::function<void(const QString& tvp)> spoil;
        QString message;
    } cases[] = {
        {"a member file missing", [this](const QString&) { QFile::remove(out->filePath("单价B.DJ")); },
         "缺少文件：" + out->filePath("单价B.DJ")},
        {"no FileName table",
         [](const QString& path) { dao::Database::OpenDatabase(path)->Execute("DROP TABLE FileName"); },
         "不是有效的建设项目文件！\r\n" + out->filePath("copy.TVP")},
        {"no Proj_File table",
         [](const QString& path) { dao::Database::OpenDatabase(path)->Execute("DROP TABLE Proj_File"); },
         "不是有效的建设项目文件！\r\n" + out->filePath("copy.TVP")},
        // The libraries of the project take their own items from it.
        {"List_DEDJ without its Code",
         [](const QString& path) {
             // Renaming keeps the table and its number of columns, so only a check by column name
             // can notice it.
             dao::Database::OpenDatabase(path)->Execute("ALTER TABLE List_DEDJ RENAME COLUMN Code TO Nummer");
         },
         "文件已损坏：" + out->filePath("copy.TVP") + "（List_DEDJ.Code）"},
        {"List_DEDJ without its IsNew",
         [](const QString& path) { dao::Database::OpenDatabase(path)->Execute("ALTER TABLE List_DEDJ DROP COLUMN IsNew"); },
         "文件已损坏：" + out->filePath("copy.TVP") + "（List_DEDJ.IsNew）"},
    };
    for (const auto& c : cases) {
        const QString copy = out->filePath("copy.TVP");
        // QFile::copy does not overwrite an existing file, so the copy left by the previous case
        // has to go first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(tvp, copy));
        // The member's bytes are saved before the damage, because the first case deletes that
        // file.
        const QByteArray memberBackup = [&] {
            QFile f(out->filePath("单价B.DJ"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        c.spoil(copy);
        const int projects = TargetCount("Project"), files = TargetCount("FileName");
        try {
            target.db->ProjInput(copy);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Description(), c.message) << c.what;
        }
        EXPECT_EQ(TargetCount("Project"), projects) << c.what;
        EXPECT_EQ(TargetCount("FileName"), files) << c.what;
        EXPECT_TRUE(opened.isEmpty()) << c.what;
        EXPECT_TRUE(imported.isEmpty()) << c.what;
        QFile f(out->filePath("单价B.DJ"));
        // Puts the member back only if the case removed it. Otherwise the later cases would be
        // refused for the missing file and not for their own damage.
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.write(memberBackup);
    }
}

// Transfers made elsewhere may arrive with the extension in other case.
TEST_F(ProjImport, AMemberIsFoundWhateverTheCaseOfItsExtension) {
    // On a case-sensitive file system the name with .LX no longer matches this file exactly. The
    // importer is expected to receive the name as it stands on disk, in lower case.
    ASSERT_TRUE(QFile::rename(out->filePath("路线A.LX"), out->filePath("路线A.lx")));
    target.db->ProjInput(tvp);
    EXPECT_EQ(imported.value(0), "10 路线A.lx");
}

// A member that reports its own failure is not reported again: the import
// says only that the project was not imported, and leaves nothing behind.
TEST_F(ProjImport, AMemberThatReportsItsOwnFailureUndoesTheImport) {
    const int projects = TargetCount("Project"), links = TargetCount("Proj_File");
    // False means that the member failed and has already told the user. The route file is accepted
    // first, then the unit-price file is refused, so the project already exists when the import
    // has to be undone.
    target.db->ProjectFileImporter = [&](FType type, const QString&, std::int32_t) { return type != FType::DJ; };
    bool outer = false;
    {
        FlagGuard importing(basMain::blnImporting);  // a nested import keeps the flag raised
        try {
            target.db->ProjInput(tvp);
        } catch (const platform::Error& e) {
            outer = true;
            EXPECT_EQ(e.Description(), "建设项目未能导入！");
        }
        // ProjInput must put the flag back to what it was before the call, not simply clear it, or
        // the enclosing import would lose it. It drops only when the guard leaves its block.
        EXPECT_TRUE(basMain::blnImporting);
    }
    // Shows that the exception really came; without it, a call that returned normally would skip
    // the message check unnoticed.
    EXPECT_TRUE(outer);
    EXPECT_FALSE(basMain::blnImporting);
    EXPECT_EQ(TargetCount("Project"), projects);
    EXPECT_EQ(TargetCount("Proj_File"), links);
    EXPECT_EQ(closed, 1);
}

}  // namespace
