// The file registry: registering files with their property rows, the refusal
// rules of deletion, listing, sharing, project links and the file objects.

#include <gtest/gtest.h>

#include <QDir>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/RegistryFixture.h"
#include "feerate/clsFile_FL.h"
#include "platform/vb/FileSystem.h"
#include "quota/clsFile_DE.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using testsupport::RegistryFixture;
// The tests call the registry through db() and check the outcome mostly with direct SQL (Count,
// NameOf, Exec), so a wrong write is not hidden by a matching wrong read. The usual path is
// OpenProject, which sets the kind that picks the property template, then File_AddNew, which
// returns the file number, and then properties, links and deletion by that number. Tests that need
// a certain number or no template rows go round this with AddFile, SetProperty and Link.
// LibraryFiles adds a quota folder on disk for the libraries, which are databases of their own.
const QString kNul(QChar(0));

class FileRegistry : public RegistryFixture {
protected:
    QString NameOf(std::int32_t fid) {
        auto rs = s.db->Database()->OpenRecordset(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid),
                                                  dao::dbOpenSnapshot);
        // The end must be tested before the field is read, since an empty recordset has no current
        // row.
        if (rs->IsEOF()) return QStringLiteral("<none>");
        const platform::Variant name = rs->Fields("Name").Value();
        return name.IsNull() ? QStringLiteral("<null>") : name.ToString();
    }
    // True for exactly one row; a number registered twice would count as not registered.
    bool Registered(std::int32_t fid) { return Count("FileName", QStringLiteral("FID = %1").arg(fid)) == 1; }
    // The file's property rows are exactly those of template table n, values and all.
    void ExpectPropertiesOfTable(std::int32_t fid, int tableNo) {
        const int template_ = Count("ParamXM", QStringLiteral("TableNo = %1").arg(tableNo));
        // Without this guard an unknown table number would pass, as 0 rows would equal 0 rows.
        // ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_GT(template_, 0);
        EXPECT_EQ(Count("Propertys", QStringLiteral("FID = %1").arg(fid)), template_) << "table " << tableNo;
        // The first count fixes how many rows there are, this one that each has a template row
        // with the same Row and PValue. In SQL Null = Null is not true, so a Null value would not
        // be counted as a match.
        EXPECT_EQ(
            Count("Propertys", QStringLiteral("FID = %1 AND EXISTS (SELECT 1 FROM ParamXM WHERE TableNo = %2 AND "
                                              "ParamXM.Row = Propertys.Row AND ParamXM.PValue = Propertys.PValue)")
                                   .arg(fid)
                                   .arg(tableNo)),
            template_);
    }
};

// ---- File_AddNew ------------------------------------------------------------------

TEST_F(FileRegistry, AddNewCleansTheNameToTheFileTitle) {
    OpenProject(0);
    struct Case {
        QString given, stored;
    };
    // The path goes first, up to the last backslash, slash or Nul, then the text from the last dot
    // on. So a.b.c keeps a.b, a name without a dot stays whole, and 导出, Nul, 路线4.LX gives 路线4.
    const Case cases[] = {
        {"路线1.LX", "路线1"},
        {"a.b.c", "a.b"},
        {"没有点", "没有点"},
        {"C:\\项目\\桥梁2.DQ", "桥梁2"},
        {"/home/u/项目/路线3.LX", "路线3"},
        {"it's.LX", "it's"},
        {"C:\\导出" + kNul + "路线4.LX", "路线4"},  // one file of the open dialog's multiple selection
        {"", "<null>"},                             // no name: the user names it in the tree
    };
    for (const Case& c : cases) {
        const std::int32_t fid = db().File_AddNew(FType::LX, c.given);
        EXPECT_GE(fid, 108) << c.given.toStdString();
        EXPECT_EQ(NameOf(fid), c.stored) << c.given.toStdString();
        EXPECT_EQ(Count("FileName", QStringLiteral("FID = %1 AND FType = 10").arg(fid)), 1);
        ExpectPropertiesOfTable(fid, 1);  // every file gets its property rows, also an unnamed one
    }
}

TEST_F(FileRegistry, AddNewTakesTheTemplateOfTheOpenProjectsKind) {
    struct Case {
        std::int16_t pType, fType, tableNo;
    };
    // For file kinds 10 and 11 the table follows the project kind: 0, 2, 4, 6 give 1, 3, 5, 7 for
    // kind 10 and 2, 4, 6, 8 for kind 11. Kinds 12, 13, 8 and 9 are tried with one project kind
    // each. Table 0 in the last case is a real template, since the helper insists on finding rows
    // in it.
    const Case cases[] = {
        {0, 10, 1}, {2, 10, 3}, {4, 10, 5},  {6, 10, 7},  {0, 11, 2}, {2, 11, 4},
        {4, 11, 6}, {6, 11, 8}, {0, 12, 11}, {4, 13, 12}, {2, 8, 10}, {6, 9, 0},
    };
    for (const Case& c : cases) {
        // The project must be opened before the file is added, because File_AddNew is not given
        // the project kind and takes it from the open project.
        OpenProject(c.pType);
        const std::int32_t fid = db().File_AddNew(static_cast<FType>(c.fType), "f");
        ExpectPropertiesOfTable(fid, c.tableNo);
    }
}

TEST_F(FileRegistry, ALibraryIsRegisteredOncePerName) {
    OpenProject(0);
    // Taken before the first call, so that the unchanged totals below prove that finding a library
    // writes nothing.
    const int files = Count("FileName", "1 = 1");
    const int properties = Count("Propertys", "1 = 1");
    // The transfer file of the shipped budget library names the library 示例预算定额.
    EXPECT_EQ(db().File_AddNew(FType::YSDE, "/tmp/导出/示例预算定额.DE1"), 1);
    EXPECT_EQ(db().File_AddNew(FType::GSDE, "示例概算定额.DE3"), 2);
    EXPECT_EQ(Count("FileName", "1 = 1"), files);
    // A second set of property rows for the library would show here even if its registry row were
    // not doubled.
    EXPECT_EQ(Count("Propertys", "1 = 1"), properties);
    // The same name of another library kind, or of a cost file, is a new row.
    const std::int32_t other = db().File_AddNew(FType::GSDE, "示例预算定额.DE3");
    // A found library comes back with its old number, 1 or 2 above; 108 or more means that a new
    // row was made.
    EXPECT_GE(other, 108);
    const std::int32_t route = db().File_AddNew(FType::LX, "示例预算定额");
    EXPECT_NE(route, other);
    // A supplementary library with an apostrophe in its name is found again.
    const std::int32_t supplement = db().File_AddNew(FType::YSDE, "Li's补充.DE1");
    EXPECT_EQ(NameOf(supplement), "Li's补充");
    // The whole file name is given again, so the match has to be made on the cleaned title, and
    // the apostrophe must not break the look-up.
    EXPECT_EQ(db().File_AddNew(FType::YSDE, "Li's补充.DE1"), supplement);
    // Names compare without regard to case, as library file names do.
    EXPECT_EQ(db().File_AddNew(FType::YSDE, "LI'S补充.DE1"), supplement);
}

TEST_F(FileRegistry, AFailedAddNewLeavesNoRowAndNoOpenTransaction) {
    OpenProject(0);
    const int files = Count("FileName", "1 = 1");
    Exec("DROP TABLE ParamXM");  // the property rows cannot be written
    EXPECT_THROW(db().File_AddNew(FType::LX, "路线1.LX"), platform::Error);
    // A transaction left open would hold the later writes of this connection in it, so the failure
    // has to end it before the error reaches the caller.
    EXPECT_EQ(db().Database()->TransactionDepth(), 0);
    EXPECT_EQ(Count("FileName", "1 = 1"), files);
    // The total alone could hide one row lost and one gained, so the name is looked for as well.
    EXPECT_EQ(Count("FileName", "Name = '路线1'"), 0);
    // The database goes on working: the standing registry still writes.
    db().File_SetName(1, "示例预算定额");
}

TEST_F(FileRegistry, SetNameWritesAnyTextAndRefusesAnUnregisteredFile) {
    const std::int32_t fid = db().File_AddNew(FType::DJ, "");
    // An apostrophe ends an SQL text literal, so this name gets through only if it is escaped or
    // passed as a value.
    db().File_SetName(fid, "O'Neil单价");
    EXPECT_EQ(NameOf(fid), "O'Neil单价");
    // An UPDATE that meets no row is no error in SQL; the function has to report the unknown
    // number itself.
    EXPECT_THROW(db().File_SetName(99999, "x"), platform::Error);
}

// ---- FileName_Delete ----------------------------------------------------------------

TEST_F(FileRegistry, DeleteRefusalRules) {
    // Two projects are needed because a file linked by one project may go, while one linked by two
    // must stay.
    const std::int32_t p1 = OpenProject(0);
    const std::int32_t p2 = OpenProject(0);
    struct Case {
        const char* what;
        std::int32_t fid;
        std::int16_t fType;
        int shareRow;       // the Propertys row written, -1 none
        double shareValue;  // its value
        int links;          // projects linking the file
        bool stays;
    };
    // A file stays when its number is below 80, when two projects link it, or when its sharing row
    // holds 0. That row is 6 for kind 8 and 17 for kind 9; other kinds have none. So 201 (kind 8,
    // row 6 = 0) stays, 206 (kind 9, row 6 = 0) goes, and 203 stays through its second link
    // although its row 6 holds 1.
    const Case cases[] = {
        {"shipped", 79, 10, -1, 0, 1, true},
        {"first user number", 80, 10, -1, 0, 1, false},
        {"unit-price, not shared", 200, 8, 6, 1, 1, false},
        {"unit-price, shared", 201, 8, 6, 0, 1, true},
        {"unit-price without a sharing row", 202, 8, -1, 0, 1, false},
        {"unit-price linked twice", 203, 8, 6, 1, 2, true},
        {"fee-rate, shared", 204, 9, 17, 0, 1, true},
        {"fee-rate, not shared", 205, 9, 17, 1, 1, false},
        {"fee-rate, row 6 is not its sharing row", 206, 9, 6, 0, 1, false},
        {"route file, row 6 is no sharing row", 207, 10, 6, 0, 1, false},
        {"route file linked twice", 208, 10, -1, 0, 2, true},
        {"not linked at all", 209, 10, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        AddFile(c.fid, c.fType, c.what);
        // With -1 the row is left out altogether, which is not the same as 0: file 202 without the
        // row goes, file 201 with 0 stays.
        if (c.shareRow >= 0) SetProperty(c.fid, c.shareRow, c.shareValue);
        SetProperty(c.fid, 99, 1);  // a row of the file that must go with it
        if (c.links >= 1) Link(p1, c.fid, c.fType);
        if (c.links >= 2) Link(p2, c.fid, c.fType);
        db().FileName_Delete(c.fid, static_cast<FType>(c.fType));
        EXPECT_EQ(Registered(c.fid), c.stays) << c.what;
        // Row 99 was written for every file, so a kept file has at least one property row and a
        // deleted one must have none.
        EXPECT_EQ(Count("Propertys", QStringLiteral("FID = %1").arg(c.fid)) > 0, c.stays) << c.what;
    }
}

TEST_F(FileRegistry, AFileSharedByTwoProjectsSurvivesItsRemovalFromOne) {
    const std::int32_t p1 = OpenProject(0);
    const std::int32_t p2 = OpenProject(2);
    const std::int32_t fid = db().File_AddNew(FType::DJ, "单价");
    // With 1 in the sharing row the file is not shared by its property, so only the number of
    // links decides below.
    SetProperty(fid, 6, 1);
    Link(p1, fid, 8);
    Link(p2, fid, 8);
    // Removing the file from project 1: the deletion first, then the link.
    db().FileName_Delete(fid, FType::DJ);
    // The order matters. FileName_Delete sees both links and refuses; with the link removed first
    // it would see only one and delete a file that project 2 still uses.
    db().Proj_File_Remove(p1, fid);
    EXPECT_TRUE(Registered(fid));
    // Table 10 is the template of a unit-price file. The equal count also shows that the refused
    // deletion took no property row away.
    EXPECT_EQ(Count("Propertys", QStringLiteral("FID = %1").arg(fid)), Count("ParamXM", "TableNo = 10"));
    // Removing it from project 2 as well: now it goes, with its rows.
    db().FileName_Delete(fid, FType::DJ);
    // The link of project 2 was still there when the file was deleted, as a single link does not
    // hold it.
    db().Proj_File_Remove(p2, fid);
    EXPECT_FALSE(Registered(fid));
    EXPECT_EQ(Count("Propertys", QStringLiteral("FID = %1").arg(fid)), 0);
    EXPECT_EQ(Count("Proj_File", QStringLiteral("FID = %1").arg(fid)), 0);
}

// ---- Listing ---------------------------------------------------------------------------

TEST_F(FileRegistry, FileNameLoadFiltersByNameAndKeepsTheBuiltInStandard) {
    AddFile(108, 19, "福建费率");
    AddFile(109, 19, "广东费率");
    AddFile(110, 19, "福建2005");
    AddFile(111, 18, "福建养路费");
    AddFile(112, 19, "50%折");
    AddFile(113, 19, "500折");
    AddFile(114, 19, "a*b");
    AddFile(115, 19, "axb");
    AddFile(116, 19, "O'Neil");
    struct Case {
        std::int16_t fType;
        QString like;
        QStringList fids;
    };
    // FID 9 comes with every list of kind 19, whatever the filter, but not with kind 18. The
    // characters %, *, ? and [ stand for themselves: "50%" finds 112 but not 113 (500折), "a*b"
    // finds 114 but not 115 (axb), and "a?b" finds neither.
    const Case cases[] = {
        {19, "福建", {"9", "11", "108", "110"}},
        {19, "", {"9", "11", "108", "109", "110", "112", "113", "114", "115", "116"}},
        {19, "广东", {"9", "109"}},
        {18, "", {"8", "111"}},
        {18, "福建", {"111"}},  // FID 9 is of kind 19
        {19, "50%", {"9", "112"}},
        {19, "a*b", {"9", "114"}},
        {19, "a?b", {"9"}},
        {19, "O'Neil", {"9", "116"}},
        {19, "[", {"9"}},
        {19, "AXB", {"9", "115"}},  // names compare without regard to case
    };
    for (const Case& c : cases) {
        auto rs = db().FileName_Load(FType{c.fType}, c.like);
        // The lists are compared in order: 9 before 11 and 108 means sorting by number, since as
        // text "9" would come last.
        EXPECT_EQ(Column(*rs, "FID"), c.fids) << c.fType << " " << c.like.toStdString();
    }
}

TEST_F(FileRegistry, FileShareLoadListsTheFilesWhoseSharingPropertyIs0) {
    for (std::int32_t fid : {120, 121, 122, 123}) AddFile(fid, 8, "单价");
    for (std::int32_t fid : {130, 131}) AddFile(fid, 9, "费率");
    // The rows are written for 122 before 120, so the expected order 120, 122 cannot come from the
    // order of writing.
    SetProperty(122, 6, 0);
    SetProperty(120, 6, 0);
    SetProperty(121, 6, 1);
    SetProperty(123, 17, 0);  // not the sharing row of a unit-price file
    SetProperty(131, 17, 0);
    // Row 6 is the sharing row of kind 8 only; on this fee-rate file it must not count.
    SetProperty(130, 6, 0);
    auto rs8 = db().FileShare_Load(FType::DJ);
    EXPECT_EQ(Column(*rs8, "FID"), (QStringList{"120", "122"}));
    auto rs9 = db().FileShare_Load(FType::FL);
    EXPECT_EQ(Column(*rs9, "FID"), (QStringList{"131"}));
    // A kind without a sharing row gives an empty recordset to work with, not an empty pointer.
    EXPECT_EQ(db().FileShare_Load(FType::LX)->RecordCount(), 0);
}

// ---- Project links -------------------------------------------------------------------

TEST_F(FileRegistry, ProjectLinks) {
    const std::int32_t pid = OpenProject(0);
    const std::int32_t fid = db().File_AddNew(FType::LX, "路线");
    db().Proj_File_AddNew(pid, fid, FType::LX);
    // Linking the same pair again must add nothing: the two rows counted below are the route file
    // and library 1.
    db().Proj_File_AddNew(pid, fid, FType::LX);
    db().Proj_File_AddNew(pid, 1, FType::YSDE);
    auto rs = db().Proj_File_Load(pid);
    // A DAO recordset other than a table counts only the rows visited so far, so RecordCount is
    // the full number only after MoveLast.
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(Count("Proj_File", QStringLiteral("PID = %1 AND FID = %2 AND FType = 10").arg(pid).arg(fid)), 1);
    db().Proj_File_Remove(pid, fid);
    EXPECT_EQ(Count("Proj_File", QStringLiteral("PID = %1").arg(pid)), 1);
    EXPECT_TRUE(Registered(fid));  // unlinking keeps the registry row
}

// ---- File objects ----------------------------------------------------------------------

TEST_F(FileRegistry, FileObjectsTakeNumberNameAndKindFromTheRegistry) {
    OpenProject(0);
    const std::int32_t xx = db().File_AddNew(FType::LXB, "标段1.LXB");
    const std::int32_t dj = db().File_AddNew(FType::DJ, "单价1");
    const std::int32_t fl = db().File_AddNew(FType::FL, "费率1");
    auto fileXX = db().File_XX_Load(xx);
    ASSERT_TRUE(fileXX);
    EXPECT_EQ(fileXX->FID(), xx);
    EXPECT_EQ(fileXX->Name, "标段1");
    EXPECT_EQ(fileXX->intFType, 12);
    EXPECT_FALSE(fileXX->rsList);  // rows are the caller's to load
    auto fileDJ = unitprice::File_DJ_Load(db(), dj);
    ASSERT_TRUE(fileDJ);
    EXPECT_EQ(fileDJ->FID(), dj);
    EXPECT_EQ(fileDJ->Name, "单价1");
    EXPECT_EQ(fileDJ->intFType, 8);
    auto fileFL = db().File_FL_Load(fl);
    ASSERT_TRUE(fileFL);
    EXPECT_EQ(fileFL->FID(), fl);
    EXPECT_EQ(fileFL->Name, "费率1");
    EXPECT_EQ(fileFL->intFType, 9);
    // An unregistered number gives an empty pointer rather than an error, unlike File_SetName, so
    // callers have to test the result.
    EXPECT_FALSE(db().File_XX_Load(99999));
    EXPECT_FALSE(unitprice::File_DJ_Load(db(), 99999));
    EXPECT_FALSE(db().File_FL_Load(99999));
}

class LibraryFiles : public FileRegistry {
protected:
    void SetUp() override {
        FileRegistry::SetUp();
        // Libraries and templates are looked for under this global path. It is pointed at the
        // test's folder once the base SetUp has run, so the files made below are the ones found.
        basMain::strAppPath = s.Folder() + QStringLiteral("/");
        QDir(s.Folder()).mkdir(QStringLiteral("定额标准"));
    }
    // A library database with chapters.
    void MakeLibrary(const QString& path, int chapters) {
        // The number of chapters serves as a mark: the row count read later tells which file a
        // library was opened from or copied from.
        auto lib = dao::Database::CreateDatabase(path);
        lib->Execute("CREATE TABLE List (Code INTEGER PRIMARY KEY, Name TEXT, Parent INTEGER)");
        for (int i = 1; i <= chapters; ++i)
            lib->Execute(QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (%1, 'c', 0)").arg(i));
    }
};

TEST_F(LibraryFiles, FileDELoadOpensTheLibraryInTheQuotaFolder) {
    // The file name is the registry's name of file 1 plus the extension of its kind, in the quota
    // folder. File_DE_Load gets only the number and has to arrive at the same path.
    const QString path = vb::BuildPath(s.Folder(), QStringLiteral("定额标准/示例预算定额.DE1"));
    MakeLibrary(path, 3);
    auto lib = db().File_DE_Load(1);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->FID(), 1);
    EXPECT_EQ(lib->Name, "示例预算定额");
    EXPECT_EQ(lib->intFType, 1);
    EXPECT_EQ(lib->UserName, "SYSTEM");
    // Both sides are cleaned because the two paths are put together separately and may differ in
    // slashes while naming the same file.
    EXPECT_EQ(QDir::cleanPath(lib->dbPath()), QDir::cleanPath(path));
    ASSERT_TRUE(lib->Database());
    ASSERT_TRUE(lib->rsList);
    lib->rsList->MoveLast();
    EXPECT_EQ(lib->rsList->RecordCount(), 3);
    EXPECT_FALSE(db().File_DE_Load(99999));
}

TEST_F(LibraryFiles, AMissingLibraryIsMadeFromTheTemplateOfItsKind) {
    // Only the template exists, directly in the application folder; the library's own file is left
    // out on purpose for the load to make.
    MakeLibrary(vb::BuildPath(s.Folder(), QStringLiteral("定额模板.DE3")), 2);
    const QString path = vb::BuildPath(s.Folder(), QStringLiteral("定额标准/示例概算定额.DE3"));
    testsupport::ScriptedMsgBox boxes;
    // The message has to be announced before the load that shows it, and its text contains the
    // full path of the library.
    boxes.Expect(QStringLiteral("定额库：") + path + QStringLiteral("不存在，软件复制定额模板！"), vb::vbOK);
    auto lib = db().File_DE_Load(2);
    ASSERT_TRUE(lib);
    EXPECT_TRUE(vb::FileExists(path));
    ASSERT_TRUE(lib->rsList);
    lib->rsList->MoveLast();
    // Two rows are the template's two chapters, so the new library is a copy and not an empty
    // database.
    EXPECT_EQ(lib->rsList->RecordCount(), 2);
}

// ---- Dictionary look-ups ------------------------------------------------------------------

TEST_F(FileRegistry, KeyMaterialsAndRewritingDictionary) {
    auto keys = db().RCJIsKey_Load();
    const QStringList codes = Column(*keys, "Code");
    EXPECT_TRUE(codes.contains("31"));
    EXPECT_FALSE(codes.contains("1"));
    // The codes looked at above are samples; the equal count shows that no flagged material is
    // left out.
    EXPECT_EQ(Count("List_DEDJ", "IsKey <> 0"), codes.size());
    Exec("INSERT INTO En_DicList (WBS_Dic, Name) VALUES ('it''s', 'x')");
    Exec("INSERT INTO En_Dic (WBS_Dic, field_Key, field1, field2) VALUES ('it''s', 'k', 'a', 'b')");
    // This row has the same field1, so a load that ignored the dictionary code would return "a"
    // twice and fail.
    Exec("INSERT INTO En_Dic (WBS_Dic, field_Key, field1, field2) VALUES ('other', 'k', 'a', 'b')");
    auto dic = db().En_Dic_Load("it's");
    EXPECT_EQ(Column(*dic, "field1"), QStringList{"a"});
}

}  // namespace
