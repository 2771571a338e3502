// A crash during a project import never leaves a library replaced. The
// library files lie outside the system database's transaction: a process
// killed after a member library was written and before the commit leaves the
// library holding the aborted import's rows, with its copy beside it. The next
// start puts the library back and deletes the copy.
//
// The import runs in a child process (this test program again, with only the
// child's test selected and the folders in its environment), which kills
// itself in the last step before the commit, the re-map of the references.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

#include "database/LibraryImportUndo.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "platform/vb/CommonDialog.h"
#include "project_gui/ProjectFixture.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"

namespace projecttest {
namespace {

const char* const kFolderVariable = "TARVO_CRASH_TEST_FOLDER";
const char* const kTransferVariable = "TARVO_CRASH_TEST_TVP";

QStringList Quotas(const QString& library) {
    auto db = dao::Database::OpenDatabase(library, QString(), true);
    const QStringList rows =
        testsupport::Query(*db).Rows(QStringLiteral("SELECT Code, Name FROM SubList ORDER BY Code"));
    db->Close();
    return rows;
}

class ImportCrash : public ProjectFixture {};

TEST_F(ImportCrash, ALibraryReplacedByAKilledImportIsPutBackAtTheNextStart) {
    QuotaLibraryDb::EnsureTemplates(folder);
    // The source: a budget project with a route file whose quota line comes
    // from the user library 养护补充, exported.
    const std::int32_t pid = NewProject(0, QStringLiteral("P-7"), QStringLiteral("国道改建"));
    Link(pid, 1, 1);
    Link(pid, 10, 1);
    const std::int32_t lx = NewFile(10, QStringLiteral("一标段"), pid);
    const std::int32_t lib = Build().File(1, QStringLiteral("养护补充"), QStringLiteral("ADMIN"));
    Link(pid, lib, 1);
    QuotaLibraryDb::CreateTemplate(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
    {
        auto db = dao::Database::OpenDatabase(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
        db->Execute(QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (1010, '路基', 0)"));
        db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖土', 'm3')"));
        db->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 2.5)"));
    }
    Build().Item(lx, QStringLiteral("1"), 0, QStringLiteral("第一部分"));
    Build().Item(lx, QStringLiteral("1.1"), 1234, QStringLiteral("临时工程"));
    Build().Consumption(lx, Build().QuotaLine(lx, QStringLiteral("1.1"), 1, 1010001, lib), 1, 2.5);
    Open(pid);
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    vb::SetFileChooser([&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({tvp}, 1); });
    {
        testsupport::ScriptedMsgBox boxes;
        frmMain::Instance().Menu_Click(QStringLiteral("mnuProjOutput"));
    }
    ASSERT_TRUE(QFileInfo::exists(tvp));
    basMain::File_Close();
    frmProject::Unload();

    // Another installation whose library 养护补充 holds a quota of its own.
    testsupport::SystemDb other(testsupport::SystemDb::kWithLibraries);
    const QString otherFolder = QDir(other.Folder()).absolutePath() + QLatin1Char('/');
    const QString library = QuotaLibraryDb::LibraryPath(otherFolder, QStringLiteral("养护补充"), 1);
    QuotaLibraryDb::CreateTemplate(library);
    {
        auto db = dao::Database::OpenDatabase(library);
        db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (2020001, '本地定额', 'm2')"));
    }
    const QStringList before = Quotas(library);
    const int projects = testsupport::Query(*other.db->Database()).Count(QStringLiteral("Project"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolderVariable), otherFolder);
    env.insert(QString::fromLatin1(kTransferVariable), tvp);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ImportCrashChild.*")});
    ASSERT_TRUE(child.waitForFinished(300000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    // Killed with the library written by the import and its copy beside it.
    ASSERT_EQ(Quotas(library), QStringList(QStringLiteral("1010001|挖土")));
    ASSERT_TRUE(QFileInfo::exists(QuotaLibraryDb::ImportUndo::CopyPath(library)));

    // The next start of the program in that folder.
    SystemDatabase::EnsureExists(otherFolder);
    EXPECT_EQ(Quotas(library), before);
    EXPECT_FALSE(QFileInfo::exists(QuotaLibraryDb::ImportUndo::CopyPath(library)));
    EXPECT_TRUE(QDir(otherFolder + QuotaLibraryDb::FolderName())
                    .entryList({QStringLiteral("*.before-import")}, QDir::Files)
                    .isEmpty());
    // The system database is all or nothing: no project, no registry row.
    testsupport::Query q(*other.db->Database());
    EXPECT_EQ(q.Count(QStringLiteral("Project")), projects);
    EXPECT_EQ(q.Count(QStringLiteral("FileName"), QStringLiteral("Name = '养护补充'")), 0);
}

// The child of the test above: it imports the project transfer database into
// the installation its environment names and kills itself before the commit.
// Run on its own it has nothing to do.
TEST(ImportCrashChild, RunsOnlyAsTheChildOfTheCrashTest) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of ImportCrash.ALibraryReplacedByAKilledImportIsPutBackAtTheNextStart";
    testsupport::GuiGlobalsGuard globals;
    vb::SetAppPath(folder);
    basMain::strAppPath = folder;
    basMain::gclsDB_Tarvo = std::make_shared<clsDB_Tarvo>();
    basMain::gclsDB_Tarvo->setDbPath(folder + SystemDatabase::FileName());
    basMain::Menus_Reset();
    basMain::Hooks_InstallParts();
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const auto remap = db.ProjectFileRefsRemapper;
    db.ProjectFileRefsRemapper = [remap] {
        remap();
        std::raise(SIGKILL);  // between the members' write and the commit
    };
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("是否覆盖"), vb::vbYes);
    db.ProjInput(qEnvironmentVariable(kTransferVariable));
    ADD_FAILURE() << "the import ended";
}

}  // namespace
}  // namespace projecttest
