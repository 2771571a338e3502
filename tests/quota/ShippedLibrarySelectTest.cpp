// Quotas of the shipped budget library 1, as the first start lays it down from
// data/, selected into quota lines of a route file of a budget project.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "support/Builder.h"
#include "support/GlobalsGuard.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace {

// Walks the source depth first. Each target folder is made before its entries are copied, because
// QFile::copy creates no folders. NoDotAndDotDot is needed for the recursion to end, since "."
// would lead back into the same folder.
void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            CopyTree(fi.filePath(), QDir(to).filePath(fi.fileName()));
        else
            QFile::copy(fi.filePath(), QDir(to).filePath(fi.fileName()));
    }
}

// Each test works on its own copy of data/ in a temporary folder, so nothing it writes reaches the
// shipped files. SetUp builds a project with one route file on that copy and opens library 1;
// NewQuotaLine then supplies the line that a selection fills.
class ShippedLibrary : public ::testing::Test {
protected:
    // The order counts: the data must be copied before the system database is made from it, and
    // tarvo needs its path before Sys() is first used, since Sys() dereferences its Database().
    void SetUp() override {
        CopyTree(QDir(testsupport::SourceDir()).filePath("data"), dir.filePath("data"));
        // Without the sample project, whose lines select the same quotas.
        QFile::remove(
            dir.filePath(QStringLiteral("data/system/") + QString::fromUtf8(testsupport::kSampleProjectFile)));
        const QString system = SystemDatabase::EnsureExists(dir.path());
        // The global path carries a trailing slash, while EnsureExists is given the folder without
        // one.
        basMain::strAppPath = dir.path() + QStringLiteral("/");
        tarvo = std::make_shared<clsDB_Tarvo>();
        tarvo->setDbPath(system);
        basMain::gclsDB_Tarvo = tarvo;
        testsupport::Builder b(Sys());
        const std::int32_t pid = b.Project(0, QStringLiteral("预算项目"));
        // Leaves tblProject standing on the row just built, so the table's current record and the
        // project object below mean the same project.
        tarvo->tblProject->Seek("=", {pid});
        project = std::make_shared<clsProject>();
        project->PID = pid;
        project->PType = 0;
        basMain::gclsProject = project;
        // The file is registered and linked with the same number 10; the two calls have to agree.
        xxFID = b.File(10, QStringLiteral("路线"));
        b.Link(pid, xxFID, 10);
        b.Item(xxFID, "1");
        b.Item(xxFID, "101", 100);
        // One key serves both File_Add and List_Load. NewQuotaLine later asks for SelectedFile()
        // and depends on that being this route file.
        const QString key = basPublic::File_Key(FType::LX, xxFID);
        project->mFiles_XX().File_Add(key);
        project->mFiles_XX().List_Load(key);
        // Library 1 as the project opens it (it also names the mixes).
        library = project->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // library without a check. TearDown runs even then.
        ASSERT_TRUE(library);
    }
    // The library and the project are released first, the globals put back next and the database
    // closed last, so that whatever these objects still do on their way out finds it open.
    void TearDown() override {
        library.reset();
        project.reset();
        globals.Restore();
        tarvo->Close();
    }

    dao::Database& Sys() { return *tarvo->Database(); }
    testsupport::Query SysQuery() { return testsupport::Query(Sys()); }

    // A new quota line of item 101 with the code, current in the cost file.
    std::int32_t NewQuotaLine(std::int32_t code) {
        const std::int32_t deid = testsupport::Builder(Sys()).QuotaLine(xxFID, "101", ++lines, code, 0);
        // Puts DEType at 0, so that the 1 expected after the selection can only have been written
        // by the selection.
        Sys().Execute(QStringLiteral("UPDATE SubList SET DEType = 0 WHERE DEID = %1").arg(deid));
        auto file = project->mFiles_XX().SelectedFile();
        // The recordset is opened after the insert and the update so that it holds the new row
        // with DEType 0. FindFirst and SetDEID then put the recordset and the file object on the
        // same line; SelectIn is handed this recordset.
        file->rsSubList = tarvo->SubList_Load(xxFID, "101");
        file->rsSubList->FindFirst(QStringLiteral("DEID = %1").arg(deid));
        file->SetDEID(deid);
        return deid;
    }

    // Declared first and therefore destroyed last: the folder is removed after the members that
    // use files in it are gone.
    QTemporaryDir dir;
    testsupport::GlobalsGuard globals;
    testsupport::ScriptedMsgBox msgBox;  // any message fails the test
    std::shared_ptr<clsDB_Tarvo> tarvo;
    std::shared_ptr<clsProject> project;
    std::shared_ptr<clsFile_DE> library;
    std::int32_t xxFID = 0;
    int lines = 0;
};

TEST_F(ShippedLibrary, SelectedQuotasCarryTheLibrarysNamesConsumptionAndMixtureRows) {
    struct Case {
        std::int32_t code;
        const char* line;  // DEType|FID_DE|ItemName|SubItemName|Unit|CodeText
        // Rows expected for the line in [Value], TZPB_HL and TZPB_SJ, in that order.
        int consumption, contents, mixes;
        // nullptr leaves this check out for the case.
        const char* firstRow;  // RCJCode|DEValue of the lowest code
    };
    // The display code drops the zeros of the quota code: 2002003 is chapter 2, section 002, quota
    // 003 and reads 2～2～3. The three cases cover a quota with neither contents nor mixes, one with
    // a mix and one with two contents.
    const Case cases[] = {
        {1002001, "1|1|第二节 机械土石方|75kW以内推土机推运普通土（第一个20m）|1000m3|1～2～1", 3, 0, 0, nullptr},
        {1003001, "1|1|第三节 排水工程|M7.5浆砌片石边沟、排水沟|10m3|1～3～1", 8, 0, 1, "1|10.8"},
        {2002003, "1|1|第二节 稳定土基层|厂拌水泥稳定碎石基层 压实厚度20cm（水泥剂量5%）|1000m2|2～2～3", 10, 2, 0,
         "1|6.1"},
    };
    basMain::intDESelectTo = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::int32_t deid = NewQuotaLine(c.code);
        library->SelectIn(c.code, *project->mFiles_XX().SelectedFile()->rsSubList);
        // Read back by SQL and not from the recordset, so the check sees what has reached the
        // database.
        EXPECT_EQ(SysQuery().Rows(QStringLiteral("SELECT DEType, FID_DE, ItemName, SubItemName, Unit, CodeText FROM "
                                                 "SubList WHERE DEID = %1")
                                      .arg(deid)),
                  QStringList({QString::fromUtf8(c.line)}));
        // One consumption row per library row, the base price 999 included.
        const QStringList rows = SysQuery().Rows(
            QStringLiteral("SELECT RCJCode, DEValue FROM [Value] WHERE DEID = %1 ORDER BY RCJCode").arg(deid));
        // The fixed count is needed beside the comparison below, which would also pass if both
        // sides were empty.
        EXPECT_EQ(rows.size(), c.consumption);
        // The amount column is DEValue in the system database and Value in the library. The rows
        // come back as "code|value" text, so the differing names do not matter.
        EXPECT_EQ(rows, testsupport::Query(*library->Database())
                            .Rows(QStringLiteral("SELECT RCJCode, Value FROM [Value] WHERE DECode = %1 ORDER BY "
                                                 "RCJCode")
                                      .arg(c.code)));
        if (c.firstRow) {
            EXPECT_EQ(rows.value(0), QString::fromUtf8(c.firstRow));
        }
        // With no rows, value(-1) gives an empty string, so the check fails instead of reading
        // outside the list.
        EXPECT_EQ(rows.value(rows.size() - 1).section(QLatin1Char('|'), 0, 0), QStringLiteral("999"));
        // The material-content and mix rows that the shipped dictionary gives.
        EXPECT_EQ(
            SysQuery().Rows(QStringLiteral("SELECT CLCode, DEPBValue FROM TZPB_HL WHERE DEID = %1 ORDER BY "
                                           "CLCode")
                                .arg(deid)),
            SysQuery().Rows(
                QStringLiteral("SELECT CLCode, Value FROM DEPB_HL WHERE DECode = %1 ORDER BY CLCode").arg(c.code)));
        // Pins the number of rows, because two empty lists would satisfy the comparison above.
        EXPECT_EQ(SysQuery().Count("TZPB_HL", QStringLiteral("DEID = %1").arg(deid)), c.contents);
        EXPECT_EQ(SysQuery().Count("TZPB_SJ", QStringLiteral("DEID = %1").arg(deid)), c.mixes);
    }
    // The mix row of 1003001: M7.5 mortar, 3.5 m3, named from library 1.
    EXPECT_EQ(SysQuery().Rows("SELECT t.DEPBCode, t.DEPBName, t.DEPBValue, t.TZPBValue FROM TZPB_SJ t JOIN SubList s "
                              "ON s.DEID = t.DEID WHERE s.DECode = 1003001"),
              QStringList({"4116002|M7.5水泥砂浆|3.5|3.5"}));
    // The two shares, 5 and 95, add up to 100 and agree with the 5% cement in the quota's name.
    EXPECT_EQ(SysQuery().Rows("SELECT t.CLCode, t.DEPBValue FROM TZPB_HL t JOIN SubList s ON s.DEID = t.DEID WHERE "
                              "s.DECode = 2002003 ORDER BY t.CLCode"),
              QStringList({"242|5", "321|95"}));
}

}  // namespace
