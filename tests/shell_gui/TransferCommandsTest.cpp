#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <stdexcept>

#include "database/LibraryImportUndo.h"
#include "database/QuotaLibraryDb.h"
#include "import_gui/frmFileInput_TARVO5.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/dao/StagingSource.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/TextFile.h"
#include "project_gui/ProjectFixture.h"
#include "shell_gui/frmMain.h"
#include "support/TextProjectSource.h"
#include "support/ScriptedMsgBox.h"
#include "support/FailingWrites.h"
#include "support/Tarvo5Source.h"

namespace projecttest {
namespace {

using vb::FileDialogAnswer;
using vb::FileDialogRequest;

// The transfer commands run through the command table with the file dialog
// answered by the test. The source project is a budget project with a route
// file (items, two quota lines, one of them from a user library, with
// consumption rows), a unit-price file, a fee-rate file, the shipped libraries
// 1 and 10 and a user library.
class TransferCommandsTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        QuotaLibraryDb::EnsureTemplates(folder);
        vb::SetFileChooser([this](const FileDialogRequest& r) {
            requests.push_back(r);
            return answers.empty() ? FileDialogAnswer::Cancel() : Next();
        });
    }
    FileDialogAnswer Next() {
        FileDialogAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void Run(const char* command) { frmMain::Instance().Menu_Click(QString::fromLatin1(command)); }

    int PropertyRow(int tableNo, const QString& name) {
        return Count(QStringLiteral("SELECT Row FROM ParamXM WHERE TableNo = %1 AND Name = %2")
                         .arg(tableNo)
                         .arg(dao::Quote(name)));
    }

    // The source project, opened.
    void MakeSource() {
        pid = NewProject(0, QStringLiteral("P-7"), QStringLiteral("国道改建"));
        Link(pid, 1, 1);
        Link(pid, 10, 1);
        dj = NewFile(8, QStringLiteral("单价甲"), pid);
        fl = NewFile(9, QStringLiteral("费率乙"), pid);
        lx = NewFile(10, QStringLiteral("一标段"), pid);
        lib = Build().File(1, QStringLiteral("养护补充"), QStringLiteral("ADMIN"));
        Link(pid, lib, 1);
        QuotaLibraryDb::CreateTemplate(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
        {
            auto db = dao::Database::OpenDatabase(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("养护补充"), 1));
            db->Execute(QStringLiteral("INSERT INTO List (Code, Name, Parent) VALUES (1010, '路基', 0)"));
            db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖土', 'm3')"));
            db->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1010001, 1, 2.5)"));
        }
        Build().Property(lx, PropertyRow(1, QStringLiteral("预算单价文件")), dj);
        Build().Property(lx, PropertyRow(1, QStringLiteral("综合费率文件")), fl);
        Build().Item(lx, QStringLiteral("1"), 0, QStringLiteral("第一部分"));
        Build().Item(lx, QStringLiteral("1.1"), 1234, QStringLiteral("临时工程"));
        const std::int32_t a = Build().QuotaLine(lx, QStringLiteral("1.1"), 1, 1010001, lib);
        const std::int32_t b = Build().QuotaLine(lx, QStringLiteral("1.1"), 2, 1010002, 1);
        Build().Consumption(lx, a, 1, 2.5);
        Build().Consumption(lx, b, 101, 0.75);
        Exec(QStringLiteral("UPDATE List SET FID_DJ = %1 WHERE FID = %2 AND WBS = '1.1'").arg(dj).arg(lx));
        Exec(QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, 1, 49.2), (%1, 101, 3.5)").arg(dj));
        Exec(QStringLiteral("INSERT INTO List_FL (FID, Code, Name, Value11, Value14, Value21, Value23, Value31, "
                            "Value32, ZJFL, XCFL, JJFL) VALUES (%1, 1, '人工土方', 1.25, 0.75, 2.5, 0.125, 3.5, "
                            "0.25, 2.0, 2.625, 3.75), (%1, 2, '机械土方', 0.5, 1.5, 1.0, 0.375, 4.25, 0.5, 2.0, "
                            "1.375, 4.75)")
                 .arg(fl));
        // The unit-price file's highland surcharges take the fee-rate file's rates;
        // the fee-rate file carries its own distances.
        Build().Property(dj, PropertyRow(10, QStringLiteral("高原生产费率文件")), fl);
        Build().Property(fl, PropertyRow(0, QStringLiteral("综合里程km")), 34.9);
        Build().Property(fl, PropertyRow(0, QStringLiteral("工地转移km")), 60);
        Open(pid);
    }

    // Another installation: a second program folder whose registry already
    // holds other files, so that every number changes. Returns its folder.
    QString OtherInstallation(testsupport::SystemDb& other) {
        basMain::File_Close();
        frmProject::Unload();
        const QString otherFolder = QDir(other.Folder()).absolutePath() + QLatin1Char('/');
        vb::SetAppPath(otherFolder);
        basMain::strAppPath = otherFolder;
        basMain::gclsDB_Tarvo = other.db;
        basMain::Hooks_InstallParts();
        QDir(otherFolder).mkpath(QStringLiteral("定额标准"));
        QuotaLibraryDb::EnsureTemplates(otherFolder);
        for (const auto& [name, kind] :
             {std::pair{QStringLiteral("示例预算定额"), 1}, {QStringLiteral("示例预算定额（二）"), 1}})
            QuotaLibraryDb::CreateTemplate(QuotaLibraryDb::LibraryPath(otherFolder, name, kind));
        testsupport::Builder(*other.db->Database()).File(8, QStringLiteral("占位"), QStringLiteral("ADMIN"));
        testsupport::Builder(*other.db->Database()).File(10, QStringLiteral("占位"), QStringLiteral("ADMIN"));
        return otherFolder;
    }

    // Rows of a file's table, without its file number, in a fixed order.
    QStringList Rows(const QString& sql) { return Query().Rows(sql); }

    // Every column of a fee-rate file's rows but FID, and its property values.
    static QString Rates(std::int32_t fid) {
        return QStringLiteral(
                   "SELECT Code, Name, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value21, "
                   "Value22, Value23, Value24, Value25, Value26, Value31, Value32, ZJFL, XCFL, JJFL FROM List_FL "
                   "WHERE FID = %1 ORDER BY Code")
            .arg(fid);
    }
    static QString Sheet(std::int32_t fid) {
        return QStringLiteral("SELECT Row, PValue FROM Propertys WHERE FID = %1 ORDER BY Row").arg(fid);
    }

    // Records the status texts shown while it lives, and passes them on to the
    // main window's status bar.
    struct StatusRecorder {
        QStringList shown;
        vb::StatusTextSink bar;
        StatusRecorder() : bar(vb::SetStatusTextSink(nullptr)) {
            vb::SetStatusTextSink([this](const QString& text) {
                shown << text;
                if (bar) bar(text);
            });
        }
        ~StatusRecorder() { vb::SetStatusTextSink(bar); }
    };

    std::vector<FileDialogAnswer> answers;
    std::vector<FileDialogRequest> requests;
    std::int32_t pid = 0, dj = 0, fl = 0, lx = 0, lib = 0;
};

TEST_F(TransferCommandsTest, AProjectTravelsToAnotherInstallationAndBack) {
    MakeSource();
    testsupport::ScriptedMsgBox boxes;  // any message box fails the test
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    answers = {FileDialogAnswer::Choose({tvp}, 1)};
    Run("mnuProjOutput");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("国道改建"));
    EXPECT_EQ(requests[0].defaultExt, QStringLiteral("TVP"));
    const QString dir = folder + QStringLiteral("预算项目/国道改建/");
    for (const char* member : {"一标段.LX", "单价甲.DJ", "费率乙.FL", "养护补充.DE1"})
        EXPECT_TRUE(QFileInfo::exists(dir + QString::fromUtf8(member))) << member;
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("示例预算定额.DE1"))) << "shipped libraries stay home";
    {
        auto t = dao::Database::OpenDatabase(tvp, {}, true);
        testsupport::Query q(*t);
        EXPECT_EQ(q.Texts(QStringLiteral("SELECT FID FROM FileName ORDER BY rowid")),
                  QStringList({QString::number(lx), QString::number(dj), QString::number(fl), "1", "10",
                               QString::number(lib)}));
    }
    for (const QString& companion : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        EXPECT_FALSE(QFileInfo::exists(tvp + companion));

    // The source rows, to compare with.
    const QString items = QStringLiteral("SELECT WBS, Name, JEValue, FID_DJ FROM List WHERE FID = %1 ORDER BY WBS");
    const QString lines = QStringLiteral(
        "SELECT s.WBS, s.DECount, s.DECode, s.FID_DE, v.RCJCode, v.DEValue FROM SubList s JOIN [Value] v "
        "ON v.DEID = s.DEID WHERE s.FID = %1 ORDER BY s.DECount");
    const QStringList sourceItems = Rows(items.arg(lx));
    const QStringList sourceLines = Rows(lines.arg(lx));
    const QStringList sourcePrices =
        Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(dj));
    const QStringList sourceRates =
        Rows(QStringLiteral("SELECT Code, Name, Value11 FROM List_FL WHERE FID = %1 ORDER BY Code").arg(fl));
    const QStringList sourceAllRates = Rows(Rates(fl));
    const QStringList sourceSheet = Rows(Sheet(fl));
    ASSERT_EQ(sourceAllRates.size(), 2);

    // Another installation: a second program folder whose registry already
    // holds other files, so that every number changes.
    testsupport::SystemDb other;
    const QString otherFolder = OtherInstallation(other);

    answers = {FileDialogAnswer::Choose({tvp}, 1)};
    Run("mnuProjInput");
    ASSERT_TRUE(basMain::gclsProject);
    clsProject& p = *basMain::gclsProject;
    testsupport::Query q(*other.db->Database());
    EXPECT_EQ(q.Texts(QStringLiteral("SELECT Name FROM Project WHERE PID = %1").arg(p.PID)),
              QStringList(QStringLiteral("国道改建")));
    ASSERT_EQ(p.mFiles_XX().FileCount(), 1);
    ASSERT_EQ(p.mFiles_DJ().FileCount(), 1);
    ASSERT_EQ(p.mFiles_FL().FileCount(), 1);
    const std::int32_t newLX = p.mFiles_XX().mFiles.At(1)->FID();
    const std::int32_t newDJ = p.mFiles_DJ().Item(QStringLiteral("1"))->FID();
    const std::int32_t newFL = p.mFiles_FL().Item(QStringLiteral("1"))->FID();
    const std::int32_t newLib =
        q.Scalar(QStringLiteral("SELECT FID FROM FileName WHERE Name = '养护补充' AND FType = 1"), 0).ToInt();
    EXPECT_NE(newLX, lx);
    EXPECT_NE(newDJ, dj);
    EXPECT_NE(newFL, fl) << "so that the highland fee-rate file below is really mapped";
    ASSERT_GT(newLib, 0);
    EXPECT_TRUE(QFileInfo::exists(QuotaLibraryDb::LibraryPath(otherFolder, QStringLiteral("养护补充"), 1)));
    EXPECT_EQ(q.Texts(QStringLiteral("SELECT FID FROM Proj_File WHERE PID = %1 AND FType = 1 ORDER BY FID").arg(p.PID)),
              QStringList({"1", "10", QString::number(newLib)}));

    // Row by row under the new numbers: the items' unit-price file and the
    // sub-items' user library point at the imported files, the shipped library stays 1.
    QStringList expectedItems = sourceItems;
    expectedItems.replaceInStrings("|" + QString::number(dj), "|" + QString::number(newDJ));
    EXPECT_EQ(q.Rows(items.arg(newLX)), expectedItems);
    QStringList expectedLines = sourceLines;
    expectedLines.replaceInStrings("|" + QString::number(lib) + "|", "|" + QString::number(newLib) + "|");
    EXPECT_EQ(q.Rows(lines.arg(newLX)), expectedLines);
    EXPECT_EQ(q.Rows(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code").arg(newDJ)),
              sourcePrices);
    EXPECT_EQ(q.Rows(QStringLiteral("SELECT Code, Name, Value11 FROM List_FL WHERE FID = %1 ORDER BY Code").arg(newFL)),
              sourceRates);
    auto file = p.mFiles_XX().mFiles.At(1);
    EXPECT_EQ(file->Property_Get(QStringLiteral("预算单价文件")), newDJ);
    EXPECT_EQ(file->Property_Get(QStringLiteral("综合费率文件")), newFL);
    // The fee-rate file arrives with every rate, sum and parameter, and the
    // unit-price file's highland fee-rate file is the imported one.
    EXPECT_EQ(q.Rows(Rates(newFL)), sourceAllRates);
    EXPECT_EQ(q.Rows(Sheet(newFL)), sourceSheet);
    EXPECT_EQ(p.mFiles_DJ().Item(QStringLiteral("1"))->Property_Get(QStringLiteral("高原生产费率文件")), newFL);
    EXPECT_EQ(q.Count(QStringLiteral("Propertys"), QStringLiteral("FID = %1 AND Row = %2 AND PValue = %3")
                                                       .arg(newDJ)
                                                       .arg(PropertyRow(10, QStringLiteral("高原生产费率文件")))
                                                       .arg(newFL)),
              1)
        << "saved, not only in memory";
    EXPECT_FALSE(basMain::blnImporting);

    basMain::File_Close();
    frmProject::Unload();
    basMain::gclsDB_Tarvo = sys->db;
}

// The library files lie outside the import's transaction. An import that fails
// after its library member was written (here in the last step, the re-map of
// the references) leaves the library folder as it was: a library file the
// import made is deleted, one it wrote over gets its former rows back.
TEST_F(TransferCommandsTest, AFailedImportPutsTheLibraryFilesBack) {
    MakeSource();
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    {
        testsupport::ScriptedMsgBox boxes;
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjOutput");
    }
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "the library file was there" : "the import made the library file");
        testsupport::SystemDb other;
        const QString otherFolder = OtherInstallation(other);
        const QString library = QuotaLibraryDb::LibraryPath(otherFolder, QStringLiteral("养护补充"), 1);
        if (existed) {
            QuotaLibraryDb::CreateTemplate(library);
            auto db = dao::Database::OpenDatabase(library);
            db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (2020001, '本地定额', 'm2')"));
            db->Close();
        }
        const auto remap = other.db->ProjectFileRefsRemapper;
        bool written = false;
        other.db->ProjectFileRefsRemapper = [&] {
            remap();
            auto db = dao::Database::OpenDatabase(library, {}, true);
            written = testsupport::Query(*db).Count(QStringLiteral("SubList")) == 1 &&
                      testsupport::Query(*db).Count(QStringLiteral("SubList"), QStringLiteral("Code = 1010001")) == 1;
            db->Close();
            throw platform::Error(61, QStringLiteral("磁盘已满。"));
        };
        testsupport::ScriptedMsgBox boxes;
        if (existed) boxes.ExpectContaining(QStringLiteral("是否覆盖"), vb::vbYes);
        boxes.Expect(QStringLiteral("磁盘已满。"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjInput");

        EXPECT_TRUE(written) << "the import reached its last step with the library written";
        EXPECT_FALSE(basMain::gclsProject);
        testsupport::Query q(*other.db->Database());
        EXPECT_EQ(q.Count(QStringLiteral("FileName"), QStringLiteral("Name = '养护补充'")), 0);
        EXPECT_EQ(QFileInfo::exists(library), existed);
        if (existed) {
            auto db = dao::Database::OpenDatabase(library, {}, true);
            EXPECT_EQ(testsupport::Query(*db).Rows(QStringLiteral("SELECT Code, Name FROM SubList")),
                      QStringList(QStringLiteral("2020001|本地定额")));
            db->Close();
        }
        QStringList files = QDir(otherFolder + QStringLiteral("定额标准")).entryList(QDir::Files);
        QStringList expected = {QStringLiteral("示例预算定额.DE1"), QStringLiteral("示例预算定额（二）.DE1")};
        if (existed) expected << QStringLiteral("养护补充.DE1");
        files.sort();
        expected.sort();
        EXPECT_EQ(files, expected) << "no file made and no copy left behind";
        basMain::gclsDB_Tarvo = sys->db;
    }
    EXPECT_FALSE(basMain::blnImporting);
}

// A library imported on its own into a library file it makes: the file is
// marked before the template is copied, so that a run killed during the
// import (its folder as the kill leaves it, copied at the moment the rows go
// in) leaves nothing at the next start; a finished import leaves no mark.
TEST_F(TransferCommandsTest, ALibraryImportKilledPartWayLeavesNoCopyOfTheTemplate) {
    MakeSource();
    const QString source = folder + QStringLiteral("外来补充.DE1");
    QuotaLibraryDb::CreateTemplate(source);
    {
        auto db = dao::Database::OpenDatabase(source);
        db->Execute(QStringLiteral("INSERT INTO SubList (Code, Name, Unit) VALUES (1010001, '挖土', 'm3')"));
        db->Close();
    }
    const QString libraries = folder + QuotaLibraryDb::FolderName();
    const QString library = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("外来补充"), 1);
    QTemporaryDir killed;
    bool copied = false;
    const vb::StatusTextSink bar = vb::SetStatusTextSink(nullptr);
    vb::SetStatusTextSink([&](const QString& text) {
        if (text.startsWith(QStringLiteral("导入定额：")) && !copied) {
            copied = true;
            for (const QString& name : QDir(libraries).entryList(QDir::Files))
                QFile::copy(libraries + QLatin1Char('/') + name, killed.filePath(name));
        }
        if (bar) bar(text);
    });
    testsupport::ScriptedMsgBox boxes;
    answers = {FileDialogAnswer::Choose({source}, 7)};
    Run("mnuFileInput");
    vb::SetStatusTextSink(bar);
    ASSERT_TRUE(copied);
    EXPECT_TRUE(QFileInfo::exists(library));
    EXPECT_FALSE(QFileInfo::exists(QuotaLibraryDb::ImportUndo::CopyPath(library))) << "a finished import leaves no mark";
    ASSERT_TRUE(QFileInfo::exists(killed.filePath(QStringLiteral("外来补充.DE1"))));
    // The next start in the folder the kill left.
    QuotaLibraryDb::ImportUndo::RecoverFolder(killed.path());
    EXPECT_FALSE(QFileInfo::exists(killed.filePath(QStringLiteral("外来补充.DE1"))));
    EXPECT_TRUE(QDir(killed.path()).entryList({QStringLiteral("*.before-import")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(killed.filePath(QStringLiteral("养护补充.DE1"))));
}

// An export into a folder whose disk is full says that it cannot make the
// database, and on the next line that the disk is full, naming the file: the
// project export and the file export; nothing is left at the path.
TEST_F(TransferCommandsTest, AnExportIntoAFullFolderNamesTheFullDisk) {
    MakeSource();
    QDir().mkpath(folder + QStringLiteral("预算项目/国道改建"));
    const QString canonicalFolder = QFileInfo(folder + QStringLiteral("预算项目/国道改建")).canonicalFilePath();
    const struct {
        const char* command;
        const char* name;
    } cases[] = {{"mnuProjOutput", "国道改建.TVP"}, {"mnuFileOutput", "一标段.LX"}};
    testsupport::FailingWrites disk;  // the databases opened from here on
    disk.Arm(testsupport::FailingWrites::kLog | testsupport::FailingWrites::kMain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Tree().SetSelectedItem(Tree().ItemByKey(Key(10, lx)));
        const QString path = folder + QStringLiteral("预算项目/国道改建/") + QString::fromUtf8(c.name);
        const bool project = std::string(c.command) == "mnuProjOutput";
        testsupport::ScriptedMsgBox boxes;
        if (project) boxes.Expect(QStringLiteral("已有同名建设项目被保存，是否覆盖？"), vb::vbYes);
        boxes.Expect(QStringLiteral("不能建立数据库!\r\n磁盘空间不足，不能写入：") +
                         QDir::toNativeSeparators(canonicalFolder + QLatin1Char('/') + QString::fromUtf8(c.name)),
                     vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, 1)};
        Run(c.command);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(boxes.Shown().size(), project ? 2u : 1u);
    }
}

// Room for a new, empty transfer database and its journal, not for its rows.
constexpr long long kExportRoom = 8 * 1024;

// The layer comes first, so that the system database, and every file it
// attaches, is written through it.
class NearlyFullExport : private testsupport::FailingWrites, public TransferCommandsTest {
protected:
    testsupport::FailingWrites& Disk() { return *this; }
};

// A folder with room for the new database but not for what goes into it: the
// refusal names the file being written, never the system database it is
// copied from; nothing is left at the path.
TEST_F(NearlyFullExport, AnExportIntoANearlyFullFolderNamesTheTarget) {
    MakeSource();
    const QString exports = folder + QStringLiteral("预算项目/国道改建");
    QDir().mkpath(exports);
    const QString canonicalFolder = QFileInfo(exports).canonicalFilePath();
    const struct {
        const char* command;
        const char* name;
    } cases[] = {{"mnuProjOutput", "国道改建.TVP"}, {"mnuFileOutput", "一标段.LX"}};
    testsupport::FailingWrites& disk = Disk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Tree().SetSelectedItem(Tree().ItemByKey(Key(10, lx)));
        const QString path = exports + QLatin1Char('/') + QString::fromUtf8(c.name);
        const bool project = std::string(c.command) == "mnuProjOutput";
        QStringList shown;
        const vb::MsgBoxResponder before = vb::SetMsgBoxResponder([&shown](const vb::MsgBoxRequest& r) {
            shown << r.prompt;
            return r.Buttons() == vb::vbYesNo ? vb::vbYes : vb::vbOK;
        });
        answers = {FileDialogAnswer::Choose({path}, 1)};
        disk.Room(kExportRoom, exports);
        Run(c.command);
        disk.Arm(testsupport::FailingWrites::kNone);
        vb::SetMsgBoxResponder(before);
        EXPECT_GT(disk.Refused(), 0);
        const QString full = QStringLiteral("磁盘空间不足，不能写入：") +
                             QDir::toNativeSeparators(canonicalFolder + QLatin1Char('/') + QString::fromUtf8(c.name));
        EXPECT_TRUE(shown.filter(full).size() == 1) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(shown.filter(QStringLiteral("TARVO.MDB")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shown.size(), project ? 2 : 1);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(TransferCommandsTest, FileExportNeedsASelectedFile) {
    MakeSource();
    Tree().ClickNode(Tree().ItemByKey(QStringLiteral("R路线")));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("请选择您要导出的文件！"), vb::vbOK);
    Run("mnuFileOutput");
    EXPECT_TRUE(requests.empty());
}

// The single-file export proposes the file's name and its kind's filter in the
// project folder; the import of that file under the same filter adds a file
// named after it and opens it. The project holds a file of that name already:
// the import takes the first free name, "一标段(2)", then "一标段(3)", and says so.
TEST_F(TransferCommandsTest, ARouteFileGoesOutAndComesBackIn) {
    MakeSource();
    Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
    const QString path = folder + QStringLiteral("预算项目/国道改建/一标段.LX");
    answers = {FileDialogAnswer::Choose({path}, 1)};
    Run("mnuFileOutput");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("一标段"));
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].description, QStringLiteral("路线(.LX)"));
    EXPECT_EQ(QDir(requests[0].initDir).absolutePath(),
              QDir(folder + QStringLiteral("预算项目/国道改建")).absolutePath());
    ASSERT_TRUE(QFileInfo::exists(path));

    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString name = QStringLiteral("一标段(%1)").arg(n);
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("建设项目中已有名为“一标段”的文件，导入的文件已命名为“") + name +
                         QStringLiteral("”。"),
                     vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, 1)};
        Run("mnuFileInput");
        ASSERT_EQ(requests.size(), static_cast<size_t>(n));
        ASSERT_EQ(requests[1].filters.size(), 10u);
        EXPECT_EQ(requests[1].filters[0].description, QStringLiteral("路线（*.LX）"));
        EXPECT_EQ(requests[1].filters[9].description, QStringLiteral("综合指标（*.DE7）"));
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), n);
        const std::int32_t fid = basMain::gclsProject->mFiles_XX().mFiles.At(n)->FID();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(fid)), 2);
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid)), name);
        EXPECT_EQ(Tree().SelectedItem().Key(), Key(10, fid));
        EXPECT_EQ(Tree().SelectedItem().Text(), name);
        EXPECT_FALSE(basMain::blnImporting);
    }
}

// The single-file commands reach the unit-price and fee-rate files' own export
// and import: the new file holds the exported rows and parameters under its own
// number, remembers the former number, and a single unit-price file no longer
// names a fee-rate file (its former number means nothing in this project).
TEST_F(TransferCommandsTest, UnitPriceAndFeeRateFilesGoOutAndComeBackIn) {
    struct Case {
        std::int16_t intFType;
        const char* member;
        int filterIndex;
        const char* filter;
        const char* status;
    };
    const Case cases[] = {
        {9, "费率乙.FL", 6, "费率文件（*.FL）", "导入费率："},
        {8, "单价甲.DJ", 5, "单价文件（*.DJ）", "导入单价："},
    };
    MakeSource();
    StatusRecorder status;  // the texts shown while the commands run
    QStringList& shown = status.shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::int32_t fid = c.intFType == 9 ? fl : dj;
        Tree().ClickNode(Tree().ItemByKey(Key(c.intFType, fid)));
        const QString path = folder + QStringLiteral("预算项目/国道改建/") + QString::fromUtf8(c.member);
        requests.clear();
        answers = {FileDialogAnswer::Choose({path}, 1)};
        testsupport::ScriptedMsgBox boxes;  // any message box fails the test
        shown.clear();
        Run("mnuFileOutput");
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(shown.contains((c.intFType == 9 ? QStringLiteral("导出费率：") : QStringLiteral("导出单价：")) + path))
            << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vb::StatusText(), QStringLiteral("导出完成"));

        // The project holds the exported file still: the import gets a free name.
        const QString title = QFileInfo(path).completeBaseName();
        boxes.Expect(QStringLiteral("建设项目中已有名为“") + title + QStringLiteral("”的文件，导入的文件已命名为“") + title +
                         QStringLiteral("(2)”。"),
                     vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, c.filterIndex)};
        Run("mnuFileInput");
        ASSERT_EQ(requests.size(), 2u);
        ASSERT_GE(requests[1].filters.size(), static_cast<std::size_t>(c.filterIndex));
        EXPECT_EQ(requests[1].filters[static_cast<std::size_t>(c.filterIndex - 1)].description,
                  QString::fromUtf8(c.filter));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.status) + path)) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vb::StatusText(), QStringLiteral("导入完成"));
        EXPECT_FALSE(basMain::blnImporting);
        clsProject& p = *basMain::gclsProject;
        if (c.intFType == 9) {
            ASSERT_EQ(p.mFiles_FL().FileCount(), 2);
            auto file = p.mFiles_FL().Item(QStringLiteral("2"));
            EXPECT_NE(file->FID(), fl);
            EXPECT_EQ(file->FID_Input, fl);
            EXPECT_EQ(Rows(Rates(file->FID())), Rows(Rates(fl)));
            EXPECT_EQ(Rows(Sheet(file->FID())), Rows(Sheet(fl)));
            EXPECT_EQ(file->rsList->RecordCount(), 2);
            EXPECT_EQ(Tree().SelectedItem().Key(), Key(9, file->FID()));
        } else {
            ASSERT_EQ(p.mFiles_DJ().FileCount(), 2);
            auto file = p.mFiles_DJ().Item(QStringLiteral("2"));
            EXPECT_NE(file->FID(), dj);
            EXPECT_EQ(file->FID_Input, dj);
            const QString prices = QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = %1 ORDER BY Code");
            EXPECT_EQ(Rows(prices.arg(file->FID())), Rows(prices.arg(dj)));
            EXPECT_EQ(file->Property_Get(QStringLiteral("高原生产费率文件")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT PValue FROM Propertys WHERE FID = %1 AND Row = %2")
                                .arg(file->FID())
                                .arg(PropertyRow(10, QStringLiteral("高原生产费率文件")))),
                      0);
            EXPECT_EQ(p.mFiles_DJ().Item(QStringLiteral("1"))->Property_Get(QStringLiteral("高原生产费率文件")), fl)
                << "the exported file keeps its own";
            EXPECT_EQ(Tree().SelectedItem().Key(), Key(8, file->FID()));
        }
    }
}

// A route transfer chosen under the unit-price filter is refused and adds nothing.
TEST_F(TransferCommandsTest, AFileOfAnotherKindThanTheFilterIsRefused) {
    MakeSource();
    Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
    const QString path = folder + QStringLiteral("预算项目/国道改建/一标段.LX");
    answers = {FileDialogAnswer::Choose({path}, 1)};
    Run("mnuFileOutput");
    const int files = Count(QStringLiteral("SELECT COUNT(*) FROM FileName"));
    answers = {FileDialogAnswer::Choose({path}, 5)};
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("文件类型与所选类型不符：") + path, vb::vbOK, QStringLiteral("TARVO"));
    Run("mnuFileInput");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName")), files);
    EXPECT_EQ(basMain::gclsProject->mFiles_DJ().FileCount(), 1);
    EXPECT_FALSE(basMain::blnImporting);
}

// Names that would overwrite each other stop the project export before any file is written.
TEST_F(TransferCommandsTest, DuplicateMemberNamesAreRefused) {
    MakeSource();
    const std::int32_t twin = NewFile(10, QStringLiteral("一标段"), pid);
    Open(pid);
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    answers = {FileDialogAnswer::Choose({tvp}, 1)};
    testsupport::ScriptedMsgBox boxes;
    boxes.ExpectContaining(QStringLiteral("以下文件名称重复、为空或含有不能用于文件名的字符，请改名后再导出："),
                           vb::vbOK);
    Run("mnuProjOutput");
    EXPECT_FALSE(QFileInfo::exists(tvp));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("预算项目/国道改建/一标段.LX")));
    EXPECT_GT(twin, 0);
}

// An import that fails after it closed the open project leaves the user where
// they were: the project that was open is opened again, with its tree and its
// title.
TEST_F(TransferCommandsTest, AFailedImportOpensTheProjectThatWasOpenAgain) {
    MakeSource();
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    {
        testsupport::ScriptedMsgBox boxes;
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjOutput");
    }
    const QString title = frmMain::Instance().windowTitle();
    ASSERT_TRUE(title.contains(QStringLiteral("国道改建"))) << title.toStdString();
    const int projects = Count(QStringLiteral("SELECT COUNT(*) FROM Project"));
    const auto remap = sys->db->ProjectFileRefsRemapper;
    sys->db->ProjectFileRefsRemapper = [] { throw platform::Error(61, QStringLiteral("磁盘已满。")); };
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("是否覆盖"), vb::vbYes);
        boxes.Expect(QStringLiteral("磁盘已满。"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjInput");
    }
    sys->db->ProjectFileRefsRemapper = remap;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Project")), projects);
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->PID, pid);
    EXPECT_EQ(Children(QStringLiteral("R路线")), QStringList{QStringLiteral("一标段")});
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), 1);
    EXPECT_EQ(frmMain::Instance().windowTitle(), title);
}

// A member that fails with a message of its own stops the import. Behind
// each box that tells of it the screen shows what is stored: the project that
// was open, with its title and tree, never the half-read one.
TEST_F(TransferCommandsTest, BehindTheBoxesOfAFailedImportTheProjectThatWasOpenIsShown) {
    MakeSource();
    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    {
        testsupport::ScriptedMsgBox boxes;
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjOutput");
    }
    QApplication::processEvents();
    const QString title = frmMain::Instance().windowTitle();
    const QStringList route = Children(QStringLiteral("R路线"));
    ASSERT_EQ(route, QStringList{QStringLiteral("一标段")});
    const auto importer = sys->db->ProjectFileImporter;
    sys->db->ProjectFileImporter = [&](FType type, const QString& path, std::int32_t from) {
        if (!importer(type, path, from)) return false;
        vb::MsgBox(QStringLiteral("文件已损坏！"));
        return false;
    };
    struct Behind {
        QString text, title;
        QStringList route;
    };
    // The route files the project tree shows ("—" when it shows no route root).
    const auto shown = [this] {
        try {
            return Children(QStringLiteral("R路线"));
        } catch (const std::exception&) {
            return QStringList{QStringLiteral("—")};
        }
    };
    std::vector<Behind> told;
    const vb::MsgBoxResponder previous = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest& r) {
        QApplication::processEvents();
        if (r.Buttons() == vb::vbYesNo) return int(vb::vbYes);  // the libraries of the same name
        told.push_back({r.prompt, frmMain::Instance().windowTitle(), shown()});
        return int(vb::vbOK);
    });
    answers = {FileDialogAnswer::Choose({tvp}, 1)};
    Run("mnuProjInput");
    vb::SetMsgBoxResponder(previous);
    sys->db->ProjectFileImporter = importer;
    QStringList texts;
    for (const Behind& b : told) {
        SCOPED_TRACE(b.text.toStdString());
        texts << b.text;
        EXPECT_EQ(b.title, title);
        EXPECT_EQ(b.route, route);
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("文件已损坏！"), QStringLiteral("建设项目未能导入！")}));
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->PID, pid);
}

// A file that is no transfer database of this program, or a damaged one, is
// told in Chinese with its path; the engine's English text goes into the box's
// details, and the read-only advice is left out (the file is not read-only).
// A constraint refused during an import names its table in the box and keeps
// the statement in the details.
TEST_F(TransferCommandsTest, ImportErrorsSpeakChineseAndKeepTheEnginesTextInTheDetails) {
    MakeSource();
    const QString junk = folder + QStringLiteral("预算项目/坏.TVP");
    QDir(folder).mkpath(QStringLiteral("预算项目"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("this is text, not a project").leftJustified(4096, ' '));
    }
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("文件已损坏或不是本程序导出的文件：") + QDir::toNativeSeparators(junk), vb::vbOK);
        answers = {FileDialogAnswer::Choose({junk}, 1)};
        Run("mnuProjInput");
        EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("not a database"))) << boxes.Last().details.toStdString();
    }
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->PID, pid);

    const QString tvp = folder + QStringLiteral("预算项目/国道改建/国道改建.TVP");
    {
        testsupport::ScriptedMsgBox boxes;
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjOutput");
    }
    const QString clash = QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, 8)").arg(pid).arg(dj);
    const auto remap = sys->db->ProjectFileRefsRemapper;
    sys->db->ProjectFileRefsRemapper = [&] { Exec(clash); };
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("是否覆盖"), vb::vbYes);
        boxes.ExpectContaining(QStringLiteral("表“Proj_File”"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({tvp}, 1)};
        Run("mnuProjInput");
        const testsupport::ShownBox box = boxes.Last();
        EXPECT_FALSE(box.text.contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QStringLiteral("INSERT"))) << box.text.toStdString();
        EXPECT_TRUE(box.details.contains(clash)) << box.details.toStdString();
    }
    sys->db->ProjectFileRefsRemapper = remap;
}

// Every use of the shared file dialog sets its own folder, name, filter and
// default extension: what an earlier dialog left there is not shown again.
TEST_F(TransferCommandsTest, EachFileCommandSetsItsOwnFolderNameFilterAndExtension) {
    MakeSource();
    Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
    QDir(folder).mkpath(QStringLiteral("别处"));
    const struct {
        const char* command;
        QString folder;
        QString name;
        QString ext;
        int filterIndex;
        QString firstFilter;
    } cases[] = {
        {"mnuProjInput", folder, QString(), QStringLiteral("TVP"), 1, QStringLiteral("TARVO6.0以上版本 (*.TVP)")},
        {"mnuProjOutput", folder + QStringLiteral("预算项目/国道改建"), QStringLiteral("国道改建"), QStringLiteral("TVP"), 1,
         QStringLiteral("*.TVP")},
        {"mnuFileInput", folder + QStringLiteral("预算项目"), QString(), QStringLiteral("LX"), 1,
         QStringLiteral("路线（*.LX）")},
        {"mnuFileOutput", folder + QStringLiteral("预算项目/国道改建"), QStringLiteral("一标段"), QStringLiteral("LX"), 1,
         QStringLiteral("路线(.LX)")},
        {"mnuNewDE", folder + QStringLiteral("定额标准"), QString(), QStringLiteral("DE1"), 1,
         QStringLiteral("预算定额（*.DE1）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        vb::CommonDialog& dialog = vb::CommonDialog::Shared();
        dialog.InitDir = folder + QStringLiteral("别处");
        dialog.FileName = QStringLiteral("上次的文件");
        dialog.DefaultExt = QStringLiteral("OLD");
        dialog.Filter = QStringLiteral("旧|*.OLD|更旧|*.OLDER|最旧|*.OLDEST");
        dialog.FilterIndex = 3;
        requests.clear();
        answers.clear();
        Run(c.command);
        ASSERT_EQ(requests.size(), 1u);
        const FileDialogRequest& r = requests.front();
        EXPECT_EQ(QDir(r.initDir).absolutePath(), QDir(c.folder).absolutePath());
        EXPECT_EQ(r.fileName, c.name);
        EXPECT_EQ(r.defaultExt, c.ext);
        EXPECT_EQ(r.filterIndex, c.filterIndex);
        ASSERT_FALSE(r.filters.empty());
        EXPECT_EQ(r.filters.front().description, c.firstFilter);
    }
}

// A command's status text goes when the command ends: an export shows its
// path while it writes and ends with "导出完成", which the next command
// replaces; a command that shows no text of its own, or is cancelled, leaves an
// empty status bar; no text of an earlier command stays through a later one.
TEST_F(TransferCommandsTest, TheStatusTextOfACommandEndsWithIt) {
    MakeSource();
    Tree().ClickNode(Tree().ItemByKey(Key(8, dj)));
    StatusRecorder recorder;
    QStringList& shown = recorder.shown;
    const QString path = folder + QStringLiteral("预算项目/国道改建/单价甲.DJ");
    answers = {FileDialogAnswer::Choose({path}, 1)};
    Run("mnuFileOutput");
    EXPECT_TRUE(shown.contains(QStringLiteral("导出单价：") + path)) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导出完成"));

    shown.clear();
    answers = {FileDialogAnswer::Choose({path}, 5)};
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("建设项目中已有名为“单价甲”的文件，导入的文件已命名为“单价甲(2)”。"), vb::vbOK);
        Run("mnuFileInput");
    }
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QString()) << "the earlier text goes as the command starts";
    EXPECT_TRUE(shown.contains(QStringLiteral("导入单价：") + path));
    EXPECT_EQ(vb::StatusText(), QStringLiteral("导入完成"));

    Run("mnuDJCheck");
    Run("mnuDJCheck");
    EXPECT_EQ(vb::StatusText(), QString());

    answers = {FileDialogAnswer::Choose({path}, 1)};
    Run("mnuFileOutput");
    answers.clear();  // the import's dialog is cancelled
    Run("mnuFileInput");
    EXPECT_EQ(vb::StatusText(), QString());
}


// The second filter hands one .MDB to the version-5 import dialog: a version-5
// database opens it; several files, a database without FileMng (the real Jet
// sample, staged by the helper and then refused) and cut copies of it are
// refused with their messages, show no dialog, leave the source as it was and
// leave no helper process or staged file behind.
TEST_F(TransferCommandsTest, TheSecondFilterOpensTheVersionFiveImportDialogOnOneDatabase) {
    QTemporaryDir work;
    const QString tmp = work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    // The staging's temporary folder in the test's own, put back on every way out.
    struct TmpDir {
        QByteArray saved = qgetenv("TMPDIR");
        ~TmpDir() { qputenv("TMPDIR", saved); }
    } restoreTmp;
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const auto leftInTmp = [&] { return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };

    const QString v5 = work.filePath(QStringLiteral("项目.MDB"));
    {
        testsupport::Tarvo5Source s(v5);
        s.Project(0, QStringLiteral("1"), QStringLiteral("国道"));
    }
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("请只选择一个文件！"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({v5, work.filePath(QStringLiteral("b.MDB"))}, 2)};
        Run("mnuProjInput");
        EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    }
    answers = {FileDialogAnswer::Choose({v5}, 2)};
    Run("mnuProjInput");
    ASSERT_TRUE(frmFileInput_TARVO5::Exists());
    EXPECT_TRUE(frmFileInput_TARVO5::Instance().isVisible());
    EXPECT_EQ(frmFileInput_TARVO5::Instance().strFileName, v5);
    frmFileInput_TARVO5::Instance().btnCancel->click();
    EXPECT_FALSE(frmFileInput_TARVO5::Exists());
    EXPECT_EQ(leftInTmp(), QStringList());

    const QString jet = testsupport::SourceDir() + QStringLiteral("/../shared/fixtures/jet/DateTestDatabase.mdb");
    if (!QFileInfo::exists(jet)) GTEST_SKIP() << "no Jet fixture at " << jet.toStdString();
    QFile in(jet);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();
    struct Case {
        const char* name;
        qint64 bytes;
        bool unreadable;  // 3343, else no FileMng
    };
    const Case cases[] = {
        {"the whole Jet sample", whole.size(), false},
        {"its first 6 pages: a catalogue without the table", 6 * 4096, false},
        {"cut short of a whole page", 19 * 4096 + 100, true},
        {"its first 2 pages", 2 * 4096, true},
        {"its first 19 pages", 19 * 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = work.filePath(QStringLiteral("样本.mdb"));
        QFile::remove(path);
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(whole.left(c.bytes));
        }
        const QDateTime modified = QFileInfo(path).lastModified();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.unreadable ? QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(path)
                                  : QStringLiteral("不是TARVO5.0格式文件！"),
                     vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, 2)};
        Run("mnuProjInput");
        EXPECT_FALSE(frmFileInput_TARVO5::Exists());
        EXPECT_EQ(leftInTmp(), QStringList());
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), whole.left(c.bytes));
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Project")), 0);
}

}  // namespace
}  // namespace projecttest

namespace projecttest {
namespace {

TEST_F(TransferCommandsTest, TheThirdFilterImportsOneOrSeveralTextHeaderFilesInTheChoosersOrder) {
    MakeSource();
    QTemporaryDir text;
    testsupport::WriteTextProject(text.path(), QStringLiteral("07"), QStringLiteral("甲线"));
    testsupport::WriteTextProject(text.path(), QStringLiteral("03"), QStringLiteral("乙线"));
    // Both header files name the project "文本项目": the second import is named
    // as a copy, and the user is told.
    const struct {
        QStringList names;
        QStringList files;
        QString project;
    } cases[] = {
        {{QStringLiteral("LH0-07")}, {QStringLiteral("甲线")}, QStringLiteral("文本项目")},
        {{QStringLiteral("LH0-03"), QStringLiteral("LH0-07")},
         {QStringLiteral("乙线"), QStringLiteral("甲线")},
         QStringLiteral("文本项目(2)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char(' ')).toStdString());
        const std::int32_t before = basMain::gclsProject ? basMain::gclsProject->PID : 0;
        QStringList paths;
        for (const QString& n : c.names) paths << text.filePath(n);
        answers = {FileDialogAnswer::Choose(paths, 3)};
        testsupport::ScriptedMsgBox boxes;
        // This program folder holds no library files: each quota line is kept
        // as read, with the library's message.
        for (int i = 0; i < c.files.size(); ++i) boxes.Expect(QStringLiteral("找不到定额 1001001"), vb::vbOK);
        if (c.project != QStringLiteral("文本项目"))
            boxes.Expect(QStringLiteral("已有名为“文本项目”的建设项目，导入的建设项目已命名为“") + c.project +
                             QStringLiteral("”。"),
                         vb::vbOK);
        Run("mnuProjInput");
        ASSERT_TRUE(basMain::gclsProject);
        const std::int32_t imported = basMain::gclsProject->PID;
        EXPECT_NE(imported, before);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Name, FileNo FROM Project WHERE PID = %1").arg(imported)),
                  QStringList({c.project + QStringLiteral("|") + c.names.first().mid(4)}));
        EXPECT_EQ(Rows(QStringLiteral("SELECT f.Name FROM FileName f JOIN Proj_File p ON p.FID = f.FID WHERE "
                                      "p.PID = %1 AND f.FType = 10 ORDER BY f.FID")
                           .arg(imported)),
                  c.files);
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM SubList s JOIN Proj_File p ON p.FID = s.FID WHERE "
                                      "p.PID = %1")
                           .arg(imported)),
                  QStringList({QString::number(c.files.size())}));
        EXPECT_FALSE(basMain::blnImporting);
    }
}

}  // namespace
}  // namespace projecttest

// ---- transfer and library files of the older, Jet-based installations --------

namespace projecttest {
namespace {

QString JetSampleOfOldInstallations() {
    return testsupport::SourceDir() + QStringLiteral("/../shared/fixtures/jet/DateTestDatabase.mdb");
}

QByteArray BytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The staging's temporary folder inside the test's own while it lives, and
// the helper program put back afterwards (a test may replace it by a stand-in).
struct JetImportScope {
    QTemporaryDir work;
    QByteArray savedTmp = qgetenv("TMPDIR");
    JetImportScope() {
        QDir().mkpath(Tmp());
        qputenv("TMPDIR", QFile::encodeName(Tmp()));
    }
    ~JetImportScope() {
        qputenv("TMPDIR", savedTmp);
        dao::SetStagingHelperPath(QStringLiteral(TARVO_MDBSTAGE));
    }
    JetImportScope(const JetImportScope&) = delete;
    JetImportScope& operator=(const JetImportScope&) = delete;
    QString Tmp() const { return work.filePath(QStringLiteral("tmp")); }
    QString Path(const QString& name) const { return work.filePath(name); }
    QStringList LeftInTmp() const { return QDir(Tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    // The files of the work folder (the sources a test put there, nothing beside them).
    QStringList Files() const { return QDir(work.path()).entryList(QDir::Files | QDir::Hidden); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

// The Jet sample through the real import commands: it is staged (one table,
// DateTest) and then refused by each import as a file of no such kind, with
// nothing written, the staged copy gone and the source as it was.
TEST_F(TransferCommandsTest, TheJetSampleIsReadThroughEachImportAndRefusedAsNoFileOfItsKind) {
    if (!QFileInfo::exists(JetSampleOfOldInstallations()))
        GTEST_SKIP() << "no Jet fixture at " << JetSampleOfOldInstallations().toStdString();
    MakeSource();
    JetImportScope scope;
    const QString path = scope.Write(QStringLiteral("旧文件.mdb"), BytesOf(JetSampleOfOldInstallations()));
    const QByteArray bytes = BytesOf(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    const int files = Count(QStringLiteral("SELECT COUNT(*) FROM FileName"));
    const int projects = Count(QStringLiteral("SELECT COUNT(*) FROM Project"));
    const struct {
        const char* command;
        int filter;
        QString message;
    } cases[] = {
        {"mnuFileInput", 5, QStringLiteral("不是有效的单价文件：") + path},
        {"mnuFileInput", 7, QStringLiteral("不是有效的定额库文件：") + path},
        {"mnuProjInput", 1, QStringLiteral("不是有效的建设项目文件！\r\n") + path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(c.message, vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, c.filter)};
        Run(c.command);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName")), files);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Project")), projects);
        EXPECT_FALSE(QFileInfo::exists(QuotaLibraryDb::LibraryPath(folder, QStringLiteral("旧文件"), 1)));
        EXPECT_EQ(scope.LeftInTmp(), QStringList());
        EXPECT_EQ(BytesOf(path), bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_EQ(scope.Files(), QStringList{QStringLiteral("旧文件.mdb")});
        EXPECT_FALSE(basMain::blnImporting);
    }
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->PID, pid);
}

// Copies of the Jet sample that the staging cannot read completely: cut short
// of a whole page, cut to its first two pages, and its header page followed by
// random pages. Each is refused with the open failure's message, nothing is
// written, nothing is left behind and the program goes on.
TEST_F(TransferCommandsTest, AJetFileThatCannotBeReadCompletelyIsRefusedWithTheOpenFailure) {
    if (!QFileInfo::exists(JetSampleOfOldInstallations()))
        GTEST_SKIP() << "no Jet fixture at " << JetSampleOfOldInstallations().toStdString();
    MakeSource();
    JetImportScope scope;
    const QByteArray whole = BytesOf(JetSampleOfOldInstallations());
    QByteArray noise;
    for (int i = 0; i < 8 * 4096; ++i) noise.append(static_cast<char>((i * 7919 + (i >> 7) * 104729) & 0xFF));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short of a whole page", whole.left(19 * 4096 + 100)},
        {"its first two pages", whole.left(2 * 4096)},
        {"its header page and random pages", whole.left(4096) + noise},
    };
    const int files = Count(QStringLiteral("SELECT COUNT(*) FROM FileName"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scope.Write(QStringLiteral("路线.LX"), c.bytes);
        const QDateTime modified = QFileInfo(path).lastModified();
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("不可识别的数据库格式：") + QDir::toNativeSeparators(path), vb::vbOK);
        answers = {FileDialogAnswer::Choose({path}, 1)};
        Run("mnuFileInput");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName")), files);
        EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), 1);
        EXPECT_EQ(scope.LeftInTmp(), QStringList());
        EXPECT_EQ(BytesOf(path), c.bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_EQ(scope.Files(), QStringList{QStringLiteral("路线.LX")});
    }
}

// The tables of an SQLite transfer database as the staging of a Jet file of
// an older installation writes them, with that installation's own layout: each
// table's columns in reverse order, a column "旧备注" this system lacks, and
// List without its Name column.
class OlderLayoutTransfer : public dao::staging::StagingSource {
public:
    explicit OlderLayoutTransfer(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
    }
    ~OlderLayoutTransfer() override { sqlite3_close_v2(db_); }
    OlderLayoutTransfer(const OlderLayoutTransfer&) = delete;
    OlderLayoutTransfer& operator=(const OlderLayoutTransfer&) = delete;

    std::vector<std::string> Tables() override {
        std::vector<std::string> names;
        Each("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid",
             [&](sqlite3_stmt* s) { names.emplace_back(TextOf(s, 0)); });
        return names;
    }
    std::vector<dao::staging::StagedColumn> Columns(const std::string& table) override {
        std::vector<dao::staging::StagedColumn> columns{{"旧备注", dao::staging::StagedType::Text}};
        Each("SELECT name, upper(type) FROM pragma_table_info('" + table + "') ORDER BY cid DESC", [&](sqlite3_stmt* s) {
            const std::string name = TextOf(s, 0), type = TextOf(s, 1);
            if (table == "List" && name == "Name") return;
            using dao::staging::StagedType;
            const StagedType staged = type.find("INT") != std::string::npos || type.find("BOOL") != std::string::npos
                                          ? StagedType::Integer
                                      : type.find("TEXT") != std::string::npos ? StagedType::Text
                                                                               : StagedType::Real;
            columns.push_back({name, staged});
        });
        return columns;
    }
    void Rows(const std::string& table, const std::function<void(const dao::staging::StagedRow&)>& deliver) override {
        const std::vector<dao::staging::StagedColumn> columns = Columns(table);
        std::string select = "SELECT '旧值'";
        for (std::size_t i = 1; i < columns.size(); ++i) select += ", \"" + columns[i].name + "\"";
        dao::staging::StagedRow row;
        Each(select + " FROM \"" + table + "\" ORDER BY rowid", [&](sqlite3_stmt* s) {
            row.clear();
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_NULL: row.emplace_back(); break;
                    case SQLITE_INTEGER:
                        row.push_back(dao::staging::StagedValue::OfInteger(sqlite3_column_int64(s, i)));
                        break;
                    case SQLITE_FLOAT: row.push_back(dao::staging::StagedValue::OfReal(sqlite3_column_double(s, i))); break;
                    default: row.push_back(dao::staging::StagedValue::OfText(TextOf(s, i))); break;
                }
            }
            deliver(row);
        });
    }

private:
    static std::string TextOf(sqlite3_stmt* s, int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
    }
    void Each(const std::string& sql, const std::function<void(sqlite3_stmt*)>& f) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
        while (sqlite3_step(s) == SQLITE_ROW) f(s);
        sqlite3_finalize(s);
    }
    sqlite3* db_ = nullptr;
};

// A route transfer of an older installation: the Jet file is staged (here by a
// stand-in for the helper that writes the staged tables above, since no Jet file
// can be written on this system) and imported as the SQLite transfer is, column
// by column by name: the rows of the file and its quota lines are those of the
// same transfer in this system's layout, the column the older layout lacks is
// left empty (an item without a name is named "请输入名称" when its file opens),
// and the column it adds is passed over.
TEST_F(TransferCommandsTest, ARouteTransferOfAnOlderLayoutImportsByColumnName) {
    MakeSource();
    JetImportScope scope;
    Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
    const QString export_ = scope.Path(QStringLiteral("一标段.LX"));
    answers = {FileDialogAnswer::Choose({export_}, 1)};
    Run("mnuFileOutput");
    ASSERT_TRUE(QFileInfo::exists(export_));
    const QString staged = scope.Path(QStringLiteral("staged-stand-in.db"));
    {
        OlderLayoutTransfer older(export_);
        dao::staging::StageInto(older, QFile::encodeName(staged).toStdString());
    }
    // The Jet file: a Jet 4 header page and three pages of zeros, whole pages.
    QByteArray jet(4 * 4096, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    jet[0x14] = '\1';
    const QString old = scope.Write(QStringLiteral("旧路线.LX"), jet);
    const QString helper = scope.Write(QStringLiteral("stand-in.sh"),
                                       QByteArray("#!/bin/sh\ncp '") + QFile::encodeName(staged) + "' \"$2\"\n");
    QFile(helper).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dao::SetStagingHelperPath(helper);

    {
        // The project holds the exported file: its second copy takes a free
        // name (the older file is named after its own title).
        testsupport::ScriptedMsgBox boxes;
        answers = {FileDialogAnswer::Choose({old}, 1)};
        Run("mnuFileInput");
        EXPECT_TRUE(boxes.Shown().empty());
        boxes.Expect(QStringLiteral("建设项目中已有名为“一标段”的文件，导入的文件已命名为“一标段(2)”。"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({export_}, 1)};
        Run("mnuFileInput");
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    ASSERT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), 3);
    const std::int32_t fromJet = basMain::gclsProject->mFiles_XX().mFiles.At(2)->FID();
    const std::int32_t fromSqlite = basMain::gclsProject->mFiles_XX().mFiles.At(3)->FID();
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().mFiles.At(2)->FID_Input, lx);
    const QString items = QStringLiteral("SELECT WBS, Parent, Class, Unit, JEValue FROM List WHERE FID = %1 ORDER BY WBS");
    EXPECT_EQ(Rows(items.arg(fromJet)), Rows(items.arg(fromSqlite)));
    EXPECT_EQ(Rows(items.arg(fromJet)).size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, Name FROM List WHERE FID = %1 ORDER BY WBS").arg(fromSqlite)),
              QStringList({QStringLiteral("1|第一部分"), QStringLiteral("1.1|临时工程")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT WBS, Name FROM List WHERE FID = %1 ORDER BY WBS").arg(fromJet)),
              QStringList({QStringLiteral("1|请输入名称"), QStringLiteral("1.1|请输入名称")}));  // an item without a name
    const QString lines = QStringLiteral(
        "SELECT s.WBS, s.DECode, s.FID_DE, s.Value, v.RCJCode, v.DEValue FROM SubList s JOIN [Value] v ON v.DEID = "
        "s.DEID WHERE s.FID = %1 ORDER BY s.DECode, v.RCJCode");
    EXPECT_EQ(Rows(lines.arg(fromJet)), Rows(lines.arg(fromSqlite)));
    EXPECT_EQ(Rows(lines.arg(fromJet)).size(), 2);
    EXPECT_EQ(scope.LeftInTmp(), QStringList());
    EXPECT_EQ(BytesOf(old), jet);
}

// A stand-in for the helper (no Jet file can be written on this system): it
// stages the Jet file of a name by copying the SQLite file of the same name
// from the folder from, and names one linked table per file, "链接_" & the
// file's name, as the helper names the links it does not follow.
QString LinkingStandIn(const JetImportScope& scope, const QString& from) {
    const QString helper = scope.Write(
        QStringLiteral("stand-in.sh"),
        QByteArray("#!/bin/sh\nb=$(basename \"$1\")\ncp '") + QFile::encodeName(from) +
            "'/\"$b\" \"$2\" || exit 1\nprintf '链接_%s\\n' \"$b\"\n");
    QFile(helper).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return helper;
}

// A Jet header page and three pages of zeros: whole pages of Jet 4.
QByteArray JetPages() {
    QByteArray jet(4 * 4096, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    jet[0x14] = '\1';
    return jet;
}

// The linked tables of a route transfer of an older installation are not
// followed: the file is imported without them, and at the end of the import one
// message names them, also though the source was opened twice (its kind is read
// first).
TEST_F(TransferCommandsTest, ARouteTransferNamesTheLinkedTablesItLeftOutOnceAtItsEnd) {
    MakeSource();
    JetImportScope scope;
    Tree().ClickNode(Tree().ItemByKey(Key(10, lx)));
    QDir().mkpath(scope.Path(QStringLiteral("导出")));
    const QString export_ = scope.Path(QStringLiteral("导出/旧路线.LX"));
    answers = {FileDialogAnswer::Choose({export_}, 1)};
    Run("mnuFileOutput");
    ASSERT_TRUE(QFileInfo::exists(export_));
    const QString old = scope.Write(QStringLiteral("旧路线.LX"), JetPages());
    dao::SetStagingHelperPath(LinkingStandIn(scope, scope.Path(QStringLiteral("导出"))));
    const int files = basMain::gclsProject->mFiles_XX().FileCount();
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("以下链接表未导入：链接_旧路线.LX"), vb::vbOK);
        answers = {FileDialogAnswer::Choose({old}, 1)};
        Run("mnuFileInput");
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), files + 1);
    EXPECT_EQ(scope.LeftInTmp(), QStringList());
    EXPECT_EQ(BytesOf(old), JetPages());
}

// A project transfer of an older installation: the transfer database and each
// member file beside it are staged; the links of all of them are named in one
// message at the end of the project import, each once (the library import
// reads the transfer database beside it a second time), and the members'
// imports show none of their own.
TEST_F(TransferCommandsTest, AProjectTransferNamesTheLinkedTablesOfItsFilesInOneMessageAtItsEnd) {
    MakeSource();
    testsupport::SystemDb other;  // made before the staging's folder moves into the test's
    JetImportScope scope;
    const QString exported = scope.Path(QStringLiteral("导出"));
    QDir().mkpath(exported);
    answers = {FileDialogAnswer::Choose({exported + QStringLiteral("/国道改建.TVP")}, 1)};
    Run("mnuProjOutput");
    const QStringList members{QStringLiteral("一标段.LX"), QStringLiteral("单价甲.DJ"), QStringLiteral("费率乙.FL"),
                              QStringLiteral("养护补充.DE1")};
    for (const QString& f : members) ASSERT_TRUE(QFileInfo::exists(exported + QLatin1Char('/') + f)) << f.toStdString();
    QDir().mkpath(scope.Path(QStringLiteral("旧")));
    for (const QString& f : members + QStringList{QStringLiteral("国道改建.TVP")})
        scope.Write(QStringLiteral("旧/") + f, JetPages());
    dao::SetStagingHelperPath(LinkingStandIn(scope, exported));

    OtherInstallation(other);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(vb::vbOK);
        answers = {FileDialogAnswer::Choose({scope.Path(QStringLiteral("旧/国道改建.TVP"))}, 1)};
        Run("mnuProjInput");
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const QString text = boxes.Shown()[0].text;
        const QString prefix = QStringLiteral("以下链接表未导入：");
        ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
        QStringList named = text.mid(prefix.size()).split(QStringLiteral("、"));
        EXPECT_EQ(named.first(), QStringLiteral("链接_国道改建.TVP"));  // the transfer database is opened first
        named.sort();
        QStringList expected;
        for (const QString& f : members + QStringList{QStringLiteral("国道改建.TVP")})
            expected << QStringLiteral("链接_") + f;
        expected.sort();
        EXPECT_EQ(named, expected);
    }
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_EQ(basMain::gclsProject->mFiles_XX().FileCount(), 1);
    EXPECT_EQ(basMain::gclsProject->mFiles_DJ().FileCount(), 1);
    EXPECT_EQ(basMain::gclsProject->mFiles_FL().FileCount(), 1);
    EXPECT_EQ(scope.LeftInTmp(), QStringList());
}

// A Jet file lying where a library of this system lies ("定额标准\") is never
// opened, copied over or renamed: importing it, or importing a library that
// would take its place, is refused with the library message before anything
// is registered or written.
TEST_F(TransferCommandsTest, AJetFileInTheLibraryFolderIsRefusedBeforeAnythingIsWritten) {
    if (!QFileInfo::exists(JetSampleOfOldInstallations()))
        GTEST_SKIP() << "no Jet fixture at " << JetSampleOfOldInstallations().toStdString();
    MakeSource();
    JetImportScope scope;
    const QString library = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("旧定额"), 1);
    {
        QFile out(library);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(BytesOf(JetSampleOfOldInstallations()));
    }
    const QByteArray bytes = BytesOf(library);
    const QDateTime modified = QFileInfo(library).lastModified();
    const QStringList inFolder = QDir(folder + QStringLiteral("定额标准")).entryList(QDir::Files | QDir::Hidden);
    // The same name elsewhere, as this system's own library transfer.
    Tree().ClickNode(Tree().ItemByKey(Key(1, lib)));
    const QString elsewhere = scope.Path(QStringLiteral("旧定额.DE1"));
    answers = {FileDialogAnswer::Choose({elsewhere}, 1)};
    {
        testsupport::ScriptedMsgBox boxes;
        Run("mnuFileOutput");
    }
    ASSERT_TRUE(QFileInfo::exists(elsewhere));
    const int files = Count(QStringLiteral("SELECT COUNT(*) FROM FileName"));
    for (const QString& source : {library, elsewhere}) {
        SCOPED_TRACE(source.toStdString());
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("定额库文件") + library +
                         QStringLiteral("为旧版格式，请将其移出'定额标准'目录后用“导入文件...”导入！"),
                     vb::vbOK);
        answers = {FileDialogAnswer::Choose({source}, 7)};
        Run("mnuFileInput");
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FileName")), files);
        EXPECT_EQ(BytesOf(library), bytes);
        EXPECT_EQ(QFileInfo(library).lastModified(), modified);
        EXPECT_EQ(QDir(folder + QStringLiteral("定额标准")).entryList(QDir::Files | QDir::Hidden), inFolder);
        EXPECT_EQ(scope.LeftInTmp(), QStringList());
    }
}

}  // namespace
}  // namespace projecttest
