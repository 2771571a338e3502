/*
 * Checks how a project's file collections add, find, select, remove and delete their members, and
 * how those steps show up in the registry tables. A test usually writes a FileName row and a
 * Proj_File link, hands the matching key to File_Add, and then loads, selects or deletes by that
 * same key. Results are read twice where it matters: from the collection in memory and by SQL from
 * the database. The later fixture builds two small library files on top of this setup and pastes a
 * quota from one into the other. A separate test covers the guard that restores a boolean flag.
 */
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "database/Kinds.h"
#include "platform/FlagGuard.h"

namespace projecttest {
namespace {

// The collections without any window: a project object that knows its number
// and kind, as the data-access object's project opening makes it.
class FilesTest : public ProjectFixture {
protected:
    // The base setup must run first because NewProject writes to the database it prepares. A new
    // global project object for each test means that the collections start empty.
    void SetUp() override {
        ProjectFixture::SetUp();
        pid = NewProject(0);
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = pid;
        basMain::gclsProject->PType = 0;
    }
    // Dereferences the global project, so it may be called only after SetUp has assigned it.
    clsProject& P() { return *basMain::gclsProject; }
    std::int32_t pid = 0;
};

// Item accepts one string that is either a position counted from 1 or a key made of kind and file
// number.
TEST_F(FilesTest, ItemByPositionOrKey) {
    std::vector<std::int32_t> fids;
    for (const char* name : {"一", "二", "三", "四"}) {
        fids.push_back(NewFile(10, QString::fromUtf8(name), pid));
        P().mFiles_XX().File_Add(Key(10, fids.back()));
    }
    clsFiles_XX& files = P().mFiles_XX();
    struct Case {
        QString key;
        std::int32_t fid;  // 0: none
    };
    // A fraction is cut off, not rounded: "3.9" gives the third file, not the fourth. Positions 0,
    // 5 and -1 lie outside 1 to 4, and a key with the right number but kind 11 matches nothing.
    const Case cases[] = {
        {QStringLiteral("3"), fids[2]}, {QStringLiteral("3.9"), fids[2]},
        {QStringLiteral("1"), fids[0]}, {QStringLiteral("4"), fids[3]},
        {QStringLiteral("0"), 0},       {QStringLiteral("5"), 0},
        {QStringLiteral("-1"), 0},      {QString(), 0},
        {Key(10, fids[1]), fids[1]},    {Key(11, fids[1]), 0},
        {QStringLiteral("R路线"), 0},
    };
    for (const Case& c : cases) {
        // A miss comes back as an empty pointer, which is turned into 0 here to compare with the
        // table.
        auto file = files.Item(c.key);
        EXPECT_EQ(file ? file->FID() : 0, c.fid) << c.key.toStdString();
    }
    EXPECT_EQ(files.FileCount(), 4);
    files.File_Remove(Key(10, fids[1]));
    EXPECT_EQ(files.FileCount(), 3);
    // With the second file gone the order is first, third, fourth, so position 2 now answers with
    // fids[2].
    EXPECT_EQ(files.Item(QStringLiteral("2"))->FID(), fids[2]) << "removing closes the gap";
    // Unlike Item, which returns nothing for an unknown key, removing or loading by one throws.
    EXPECT_THROW(files.File_Remove(Key(10, fids[1])), platform::Error);
    EXPECT_THROW(files.List_Load(Key(10, fids[1])), platform::Error);
}

TEST_F(FilesTest, AddingAFileWithoutRegistryRowRemovesTheLink) {
    // Enforcement is switched off just long enough to insert links to file numbers that have no
    // FileName row, which the foreign key would otherwise reject.
    Exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    Link(pid, 5000, 10);
    Link(pid, 5001, 8);
    Link(pid, 5002, 9);
    Link(pid, 5003, 1);
    Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_FALSE(P().mFiles_XX().File_Add(Key(10, 5000)));
    EXPECT_FALSE(P().mFiles_DJ().File_Add(Key(8, 5001)));
    EXPECT_FALSE(P().mFiles_FL().File_Add(Key(9, 5002)));
    EXPECT_FALSE(P().mFiles_DE().File_Add(Key(1, 5003)));
    // The four links were inserted above, so a count of zero shows that File_Add itself deleted
    // each one when it found no registry row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Proj_File WHERE PID = %1").arg(pid)), 0);
    EXPECT_EQ(P().mFiles_XX().FileCount(), 0);
    EXPECT_EQ(P().mFiles_DJ().FileCount(), 0);
    EXPECT_EQ(P().mFiles_FL().FileCount(), 0);
    EXPECT_EQ(P().mFiles_DE().FileCount(), 0);
}

TEST_F(FilesTest, OnlyALibraryIsSelectedWhenAdded) {
    const std::int32_t dj = NewFile(8, QStringLiteral("单价"), pid);
    auto file = P().mFiles_DJ().File_Add(Key(8, dj));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Name, QStringLiteral("单价"));
    EXPECT_EQ(file->intFType, 8);
    // Adding a unit-price file leaves the selection empty; it takes List_Load to select it.
    EXPECT_FALSE(P().mFiles_DJ().SelectedFile());
    P().mFiles_DJ().List_Load(Key(8, dj));
    EXPECT_EQ(P().mFiles_DJ().SelectedFile(), file);

    // Only the link is written, so library 1 must already be registered: File_Add would otherwise
    // drop the link and return nothing.
    Link(pid, 1, 1);
    auto library = P().mFiles_DE().File_Add(Key(1, 1));
    ASSERT_TRUE(library);
    // For a library, File_Add alone sets both the selected file and the selected key, with no
    // List_Load in between.
    EXPECT_EQ(P().mFiles_DE().SelectedFile(), library);
    EXPECT_EQ(P().mFiles_DE().SelectedKey, Key(1, 1));
    EXPECT_EQ(library->Name, QStringLiteral("示例预算定额"));
}

TEST_F(FilesTest, CostFileOpensItsListOnce) {
    const std::int32_t lx = NewFile(10, QStringLiteral("路线"), pid);
    auto file = P().mFiles_XX().File_Add(Key(10, lx));
    ASSERT_TRUE(file);
    // Keeps the recordset that File_Add opened. Comparing pointers after two loads shows that
    // neither replaced it with a newly opened one.
    const auto list = file->rsList;
    ASSERT_TRUE(list);
    P().mFiles_XX().List_Load(Key(10, lx));
    P().mFiles_XX().List_Load(Key(10, lx));
    EXPECT_EQ(file->rsList, list);
    EXPECT_EQ(P().mFiles_XX().SelectedFile(), file);
    // The property sheet of template table 1 came with it.
    EXPECT_EQ(file->ArrayRows, Count(QStringLiteral("SELECT COUNT(*) FROM ParamXM WHERE TableNo = 1")));
    // Guards the comparison above against passing with zero on both sides.
    EXPECT_GT(file->ArrayRows, 0);
}

TEST_F(FilesTest, DeletingACostFileAlwaysRemovesItsRegistryRow) {
    const std::int32_t other = NewProject(0, QStringLiteral("P-2"));
    const std::int32_t lx = NewFile(10, QStringLiteral("路线"), pid);
    // A second project links the same cost file, yet deleting it from the first still removes the
    // FileName row: sharing does not protect this kind.
    Link(other, lx, 10);
    clsFiles_XX& files = P().mFiles_XX();
    files.File_Add(Key(10, lx));
    files.List_Load(Key(10, lx));
    files.File_Delete(Key(10, lx));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FID = %1").arg(lx)), 0);
    EXPECT_EQ(files.FileCount(), 0);
    EXPECT_FALSE(files.SelectedFile());
}

// Row 6 of a unit-price file (row 17 of a fee-rate file) at 0 offers it for
// sharing: the registry keeps it, the member goes.
TEST_F(FilesTest, DeletingAFileOfferedForSharingKeepsItsRegistryRow) {
    // The field kept is the number of FileName rows expected after deletion: 1 if the file stays
    // registered, 0 if it goes.
    struct Case {
        std::int16_t kind;
        int row;
        double value;
        int kept;
    };
    // Each kind is tried with both values of its row: 0 keeps the registry row, 1 lets the
    // deletion remove it.
    const Case cases[] = {{8, 6, 0, 1}, {8, 6, 1, 0}, {9, 17, 0, 1}, {9, 17, 1, 0}};
    for (const Case& c : cases) {
        const std::int32_t fid = NewFile(c.kind, QStringLiteral("文件"), pid);
        // Clears any value already stored for this row, so the one inserted next is the only one
        // File_Delete can read.
        Exec(QStringLiteral("DELETE FROM Propertys WHERE FID = %1 AND Row = %2").arg(fid).arg(c.row));
        Exec(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) VALUES (%1, %2, %3)")
                 .arg(fid)
                 .arg(c.row)
                 .arg(c.value));
        const QString key = Key(c.kind, fid);
        if (c.kind == 8) {
            P().mFiles_DJ().File_Add(key);
            // Loading selects the file first, so the later check shows that deletion also clears
            // the selection.
            P().mFiles_DJ().List_Load(key);
            P().mFiles_DJ().File_Delete(key);
            EXPECT_EQ(P().mFiles_DJ().FileCount(), 0);
            EXPECT_FALSE(P().mFiles_DJ().SelectedFile());
        } else {
            P().mFiles_FL().File_Add(key);
            P().mFiles_FL().List_Load(key);
            P().mFiles_FL().File_Delete(key);
            EXPECT_EQ(P().mFiles_FL().FileCount(), 0);
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FID = %1").arg(fid)), c.kept)
            << c.kind << " row " << c.row << " = " << c.value;
    }
}

TEST_F(FilesTest, LibraryDeletionKeepsTheSelectedKey) {
    Library(QStringLiteral("补充"), 1);
    Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (300, 1, '补充')"));
    Link(pid, 1, 1);
    Link(pid, 300, 1);
    clsFiles_DE& libraries = P().mFiles_DE();
    libraries.File_Add(Key(1, 1));
    libraries.File_Add(Key(1, 300));
    // Library 1 was added first but is passed over, so 300 is the first of its kind. No library of
    // the other kind was added, which gives 0.
    EXPECT_EQ(libraries.FirstFID(FType::YSDE), 300);
    EXPECT_EQ(libraries.FirstFID(FType::GSDE), 0);
    EXPECT_EQ(libraries.NewFID(0), 0) << "no file stays no file, though libraries keep FID_Input 0";
    EXPECT_EQ(libraries.NewFID(77), 0);
    libraries.SelectedFile_Set(Key(1, 300));
    libraries.File_Delete(Key(1, 300));
    EXPECT_FALSE(libraries.SelectedFile());
    // After deletion the selected object is gone but its key text remains, so the two can
    // disagree; test SelectedFile, not SelectedKey, to learn whether a library is selected.
    EXPECT_EQ(libraries.SelectedKey, Key(1, 300));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName WHERE FID = 300")), 0);
    // A key that matches no member empties the selection without throwing.
    libraries.SelectedFile_Set(QStringLiteral("R定额999"));
    EXPECT_FALSE(libraries.SelectedFile());
    EXPECT_EQ(libraries.FirstFID(FType::YSDE), 0) << "the standard library 1 does not count";
}

// Taking the selected library out of the collection (a refused import does)
// clears the selection, so that no one holds the library open: its file can
// then be deleted. Taking out another library keeps the selection.
TEST_F(FilesTest, RemovingTheSelectedLibraryClearsTheSelectionAndClosesIt) {
    Library(QStringLiteral("补充"), 1);
    Library(QStringLiteral("补充二"), 1);
    Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (300, 1, '补充'), (301, 1, '补充二')"));
    Link(pid, 300, 1);
    Link(pid, 301, 1);
    clsFiles_DE& libraries = P().mFiles_DE();
    libraries.File_Add(Key(1, 300));
    libraries.File_Add(Key(1, 301));
    const QString path = folder + QStringLiteral("定额标准/补充二.DE1");
    // Each added library takes over the selection, so 301, added last, is the selected one. The
    // pointers are used only inside the expressions, so the test itself never keeps a library
    // alive.
    ASSERT_EQ(libraries.SelectedFile(), libraries.Item(Key(1, 301)));
    libraries.File_Remove(Key(1, 300));
    EXPECT_EQ(libraries.SelectedFile(), libraries.Item(Key(1, 301)));
    // Removing 300 must leave 301 selected and its file open; the handle count is the baseline for
    // the zero expected below.
    EXPECT_GT(dao::Database::OpenHandles(path), 0);
    libraries.File_Remove(Key(1, 301));
    EXPECT_FALSE(libraries.SelectedFile());
    EXPECT_EQ(libraries.FileCount(), 0);
    // No handle may remain once the selection and the collection have both let go, otherwise
    // deleting the file could fail.
    EXPECT_EQ(dao::Database::OpenHandles(path), 0);
    EXPECT_NO_THROW(dao::Database::DeleteDatabaseFile(path));
}

TEST_F(FilesTest, FindFileByItsVersion5Number) {
    Link(pid, 1, 1);
    Link(pid, 2, 3);
    clsFiles_DE& libraries = P().mFiles_DE();
    // Both libraries get the same number on purpose, so only the kind passed to FindFile_DE can
    // tell them apart.
    libraries.File_Add(Key(1, 1))->FileNo = QStringLiteral("A1");
    libraries.File_Add(Key(3, 2))->FileNo = QStringLiteral("A1");
    EXPECT_EQ(libraries.FindFile_DE(QStringLiteral("A1"), FType::GSDE)->FID(), 2);
    // Library 1 has this kind and the number "A1", so finding nothing for "a1" shows that the
    // comparison respects case.
    EXPECT_FALSE(libraries.FindFile_DE(QStringLiteral("a1"), FType::YSDE));
}

TEST_F(FilesTest, UnitPriceFilesTranslateImportedNumbers) {
    const std::int32_t a = NewFile(8, QStringLiteral("甲"), pid);
    const std::int32_t b = NewFile(8, QStringLiteral("乙"), pid);
    // FID_Input holds the number a file had where it was imported from. NewFID searches for it and
    // returns the file's number here: 121 gives b, and an unmatched 5 gives 0.
    P().mFiles_DJ().File_Add(Key(8, a))->FID_Input = 120;
    P().mFiles_DJ().File_Add(Key(8, b))->FID_Input = 121;
    EXPECT_EQ(P().mFiles_DJ().NewFID(121), b);
    EXPECT_EQ(P().mFiles_DJ().NewFID(5), 0);
    const std::int32_t c = NewFile(8, QStringLiteral("丙"), pid);
    P().mFiles_DJ().File_Add(Key(8, c));  // not imported: FID_Input 0
    EXPECT_EQ(P().mFiles_DJ().NewFID(0), 0) << "a file not imported never answers for no file";
}

TEST(FlagGuard, PutsTheFlagBackOnEveryExit) {
    bool flag = false;
    try {
        // With one argument the guard sets the flag to true. The throw leaves the block early, so
        // the value checked after the catch was put back by the destructor.
        FlagGuard raised(flag);
        EXPECT_TRUE(flag);
        throw platform::Error(5, QStringLiteral("x"));
    } catch (const platform::Error&) {
    }
    EXPECT_FALSE(flag);
    flag = true;
    {
        // Starting from true and lowering to false shows that the guard restores the earlier value
        // and does not simply reset to false.
        FlagGuard down(flag, false);
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace projecttest

namespace projecttest {
namespace {

// Quotas pasted between libraries of the project: the caller has added the
// target quota with its new code and made it current.
class DataPasteTest : public FilesTest {
protected:
    // Builds two library files with identical tables, registers and links both, then leaves the
    // target's new quota row current, as Data_Paste expects.
    void SetUp() override {
        FilesTest::SetUp();
        for (const auto& [name, fid] : {std::pair{QStringLiteral("源定额"), 400}, {QStringLiteral("补充定额"), 401}}) {
            const QString path = folder + QStringLiteral("定额标准/") + name + QStringLiteral(".DE1");
            auto db = dao::Database::CreateDatabase(path);
            db->Execute(QStringLiteral("CREATE TABLE List (Code INTEGER PRIMARY KEY, Name TEXT)"));
            db->Execute(QStringLiteral("CREATE TABLE SubList (Code INTEGER PRIMARY KEY, Name TEXT, Unit TEXT)"));
            db->Execute(
                QStringLiteral("CREATE TABLE [Value] (DECode INTEGER, RCJCode INTEGER, Value DOUBLE, "
                               "PRIMARY KEY (DECode, RCJCode))"));
            // Only the source gets data: one quota with two consumption rows. The target's tables
            // stay empty, so whatever turns up there later came from the paste.
            if (fid == 400) {
                db->Execute(QStringLiteral("INSERT INTO SubList VALUES (1001001, '人工挖土方', '1000m3')"));
                db->Execute(QStringLiteral("INSERT INTO [Value] VALUES (1001001, 1, 181.2)"));
                db->Execute(QStringLiteral("INSERT INTO [Value] VALUES (1001001, 999, 3898)"));
            }
            // Closes this connection before the collection opens the same file through File_Add.
            db->Close();
            // Quote supplies the quotation marks around the name, so the second marker stands bare
            // in the SQL.
            Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, 1, %2)")
                     .arg(fid)
                     .arg(dao::Quote(name)));
            Link(pid, fid, 1);
        }
        P().mFiles_DE().File_Add(Key(1, 400));
        // Data_Paste is told the source but no target. Being added last, 401 is the selected
        // library when it runs, so this order matters.
        target = P().mFiles_DE().File_Add(Key(1, 401));
        dao::Database& lib = *target->Database();
        target->rsSubList = lib.OpenRecordset(QStringLiteral("SELECT * FROM SubList"), dao::dbOpenDynaset);
        target->rsSubList->AddNew();
        (*target->rsSubList)[QStringLiteral("Code")] = std::int32_t(9001001);
        target->rsSubList->Update();
        // In DAO, Update does not make an added record current. Moving to the LastModified
        // bookmark puts the recordset on 9001001, the row to be filled.
        target->rsSubList->SetBookmark(target->rsSubList->LastModified());
        target->rsValue = lib.OpenRecordset(QStringLiteral("SELECT * FROM [Value]"), dao::dbOpenDynaset);
    }
    // Reads the first column of the first row, so the query must return at least one row, as
    // COUNT(*) does.
    int TargetCount(const QString& sql) {
        auto rs = target->Database()->OpenRecordset(sql, dao::dbOpenSnapshot);
        return rs->Fields(0).Value().ToInt();
    }
    std::shared_ptr<clsFile_DE> target;
};

TEST_F(DataPasteTest, CopiesNameUnitAndConsumption) {
    // The source quota 1001001 is copied onto the current row, which keeps its own code 9001001
    // and takes only name and unit.
    P().mFiles_DE().Data_Paste(Key(1, 400), 1001001);
    auto rs = target->Database()->OpenRecordset(QStringLiteral("SELECT Name, Unit FROM SubList WHERE Code = 9001001"),
                                                dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToString(), QStringLiteral("人工挖土方"));
    EXPECT_EQ(rs->Fields(1).Value().ToString(), QStringLiteral("1000m3"));
    // Both consumption rows arrive with DECode changed from 1001001 to 9001001, while RCJCode and
    // Value stay as they were in the source.
    EXPECT_EQ(TargetCount(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DECode = 9001001")), 2);
    EXPECT_EQ(TargetCount(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE DECode = 9001001 AND RCJCode = 999 "
                                         "AND Value = 3898")),
              1);
}

TEST_F(DataPasteTest, AMissingCodeLeavesTheNewRowAlone) {
    // The source holds 1001001 only, so this code finds nothing; the paste must then neither throw
    // nor touch the target.
    P().mFiles_DE().Data_Paste(Key(1, 400), 1001002);
    // IIf turns NULL into a visible text, so a name never written can be told apart from one
    // overwritten with an empty string.
    auto rs = target->Database()->OpenRecordset(
        QStringLiteral("SELECT IIf(Name IS NULL, '<null>', Name) FROM SubList WHERE Code = 9001001"),
        dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToString(), QStringLiteral("<null>"));
    EXPECT_EQ(TargetCount(QStringLiteral("SELECT COUNT(*) FROM [Value]")), 0);
}

}  // namespace
}  // namespace projecttest
