// No writer of a file the user names ever writes over a file the program has
// open (its system database, the database's WAL, WAL index and journal, a
// quota library it holds) or a file the installation owns by place (the
// instance lock TARVO.lock, the backup TARVO.BAK, a library of 定额标准 that no
// project has open, a template 定额模板.DE*, the grid layouts, the release
// notes, the help pages, the shipped bill template and the data folder), under
// any spelling of its path: as given, through "./" or "..", a symbolic link or
// a hard link. Each writer is run as
// the user runs it, with the file dialog answering such a file (after its
// "替换" question): the user reads "不能覆盖" & whose file it is & "：" & the
// path, the file keeps its inode and content, the program keeps its locks on
// the database (/proc/locks) and goes on writing to it. A new writer, and a
// new file of the installation, joins the table.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "database/QuotaLibraryDb.h"
#include "database/StandardText.h"
#include "feerate/StandardText_FL.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Session.h"
#include "platform/vb/TextFile.h"
#include "project_gui/ProjectFixture.h"
#include "shell_gui/frmMain.h"
#include "support/TestSupport.h"

namespace projecttest {
namespace {

// The POSIX locks this process holds on the file, from /proc/locks.
int OwnPosixLocks(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return -1;
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || f[1] != "POSIX") continue;
        const QList<QByteArray> device = f[5].split(':');
        if (f[4].toLongLong() == ::getpid() && device.size() == 3 && device[2].toULongLong() == st.st_ino) ++count;
    }
    return count;
}

// The file's inode, size and time of change, told without opening it: a
// descriptor of this process on the database, closed again, would drop its
// locks.
QString Stamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("<missing>");
    return QStringLiteral("%1 %2 %3.%4")
        .arg(static_cast<qint64>(st.st_ino))
        .arg(static_cast<qint64>(st.st_size))
        .arg(static_cast<qint64>(st.st_mtim.tv_sec))
        .arg(static_cast<qint64>(st.st_mtim.tv_nsec));
}

class HeldFileWriters : public ProjectFixture {};

// The bytes of a file no connection holds; "" for none.
QByteArray Content(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files the build puts beside the program (its layouts, release notes,
// help, bill templates and data folder), a few of each, copied from the sources.
void LayShippedFiles(const QString& folder) {
    const QString source = testsupport::SourceDir() + QLatin1Char('/');
    const struct {
        const char* from;
        const char* to;
    } shipped[] = {
        {"data/Report.grx", "Report.grx"},
        {"data/SubList_XM.grx", "SubList_XM.grx"},
        {"data/SubList_CL.grx", "SubList_CL.grx"},
        {"data/ReadMe.TXT", "ReadMe.TXT"},
        {"help/index.html", "help/index.html"},
        {"help/summary.html", "help/summary.html"},
        {"data/清单范本/标准清单章节.CSV", "清单范本/标准清单章节.CSV"},
        {"data/清单范本/标准清单章节.CSV", "data/清单范本/标准清单章节.CSV"},
        {"data/system/10_registry.sql", "data/system/10_registry.sql"},
    };
    for (const auto& f : shipped) {
        const QString to = folder + QString::fromUtf8(f.to);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
        QFile::remove(to);  // laid by an earlier test of the program
        ASSERT_TRUE(QFile::copy(source + QString::fromUtf8(f.from), to)) << f.to;
    }
    // The program and its helper: bytes of their own, executable.
    for (const char* program : {"tarvo", "tarvo-mdbstage"}) {
        QFile f(folder + QString::fromUtf8(program));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << program;
        f.write(QByteArray("\x7f" "ELF ") + program);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
}

TEST_F(HeldFileWriters, EveryWriterRefusesAFileTheProgramHasOpenOrTheInstallationOwns) {
    QuotaLibraryDb::EnsureTemplates(folder);
    LayShippedFiles(folder);
    // The instance lock of this run, and the backup of an earlier compaction.
    vb::SingleInstanceLock instance(vb::SingleInstanceLock::PathFor(folder));
    ASSERT_TRUE(instance.TryLock());
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("定额模板.DE3"), folder + QStringLiteral("TARVO.BAK")));
    const std::int32_t pid = NewProject(0, QStringLiteral("P-9"), QStringLiteral("国道改建"));
    const std::int32_t lx = NewFile(10, QStringLiteral("一标段"), pid);
    const std::int32_t lxb = NewFile(12, QStringLiteral("二标段"), pid);
    Open(pid);
    frmMain::Instance();
    // A library the program holds open, as the project's library windows do.
    const QString library = folder + QStringLiteral("定额标准/示例预算定额.DE1");
    const auto libraryDb = dao::Database::OpenDatabase(library);
    const QString systemDb = QFileInfo(sys->Path()).canonicalFilePath();
    ASSERT_EQ(systemDb, QFileInfo(folder + QStringLiteral("TARVO.MDB")).canonicalFilePath());
    Exec(QStringLiteral("CREATE TABLE WriterProbe (N INTEGER)"));

    // The target as the user named it: a command gets it from its file dialog.
    const auto told = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const platform::Error& e) {
            vb::MsgBox(e.Description());
        }
    };
    struct Writer {
        const char* name;
        std::function<void(const QString& target)> run;
        bool linksLibraries = false;  // a library's own file is linked again, never copied over
    };
    const std::vector<Writer> writers{
        {"打印预览的 PDF",
         [](const QString&) {
             report::ReportViewer viewer;
             report::ReportOutput output;
             output.documentName = QStringLiteral("总预算表");
             viewer.SetReport(output);
             viewer.SavePdf();
         }},
        {"建设项目导出", [](const QString&) { frmMain::Instance().Menu_Click(QStringLiteral("mnuProjOutput")); }},
        {"文件导出",
         [&](const QString&) {
             Tree().SetSelectedItem(Tree().ItemByKey(Key(10, lx)));
             frmMain::Instance().Menu_Click(QStringLiteral("mnuFileOutput"));
         }},
        {"导出清单",
         [&](const QString&) {
             ClickFile(12, lxb);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuListOutput"));
         }},
        {"新建定额库", [](const QString&) { frmMain::Instance().Menu_Click(QStringLiteral("mnuNewDE")); }, true},
        {"标准文本导出",
         [&](const QString& target) {
             told([&] { StandardText::Export(Db(), feerate::Format_FLDE(), 9, target); });
         }},
        // The text exports (the bill's CSV, the standards' texts) write through this.
        {"文本导出",
         [&](const QString& target) { told([&] { vb::WriteTextLines(target, {QStringLiteral("1,第一部分")}); }); }},
        {"文件复制",
         [&](const QString& target) {
             told([&] { vb::FileCopy(folder + QStringLiteral("定额模板.DE1"), target); });
         }},
        {"传输数据库", [&](const QString& target) { told([&] { dao::Database::CreateDatabase(target); }); }},
    };
    // Each file with whose it is, as the refusal names it; the files held are
    // only ever told apart by stat, never opened.
    const QString held = QStringLiteral("正在使用的文件");
    const struct Target {
        QString path;
        QString whose;
    } targets[] = {
        {systemDb, held},
        {systemDb + QStringLiteral("-wal"), held},
        {systemDb + QStringLiteral("-shm"), held},
        {systemDb + QStringLiteral("-journal"), held},
        {QFileInfo(library).canonicalFilePath(), held},
        {folder + QStringLiteral("TARVO.lock"), QStringLiteral("本系统的实例锁文件")},
        {folder + QStringLiteral("TARVO.BAK"), QStringLiteral("本系统数据库的备份文件")},
        {folder + QStringLiteral("定额标准/示例概算定额.DE3"), QStringLiteral("本系统的定额库文件")},
        {folder + QStringLiteral("定额模板.DE1"), QStringLiteral("本系统的定额模板文件")},
        {folder + QStringLiteral("Report.grx"), QStringLiteral("本系统的布局文件")},
        {folder + QStringLiteral("SubList_XM.grx"), QStringLiteral("本系统的布局文件")},
        {folder + QStringLiteral("SubList_CL.grx"), QStringLiteral("本系统的布局文件")},
        {folder + QStringLiteral("ReadMe.TXT"), QStringLiteral("本系统的说明文件")},
        {folder + QStringLiteral("tarvo"), QStringLiteral("本系统的程序文件")},
        {folder + QStringLiteral("tarvo-mdbstage"), QStringLiteral("本系统的程序文件")},
        {folder + QStringLiteral("help/index.html"), QStringLiteral("本系统的帮助文件")},
        {folder + QStringLiteral("help/summary.html"), QStringLiteral("本系统的帮助文件")},
        {folder + QStringLiteral("清单范本/标准清单章节.CSV"), QStringLiteral("本系统的清单范本文件")},
        {folder + QStringLiteral("data/system/10_registry.sql"), QStringLiteral("本系统的数据文件")},
    };
    // The spellings of a path: as given, through "./" and "..", a symbolic
    // link and a hard link of the same name in a folder of the user's (the
    // names differ from target to target).
    const QString links = folder + QStringLiteral("links/");
    ASSERT_TRUE(QDir().mkpath(links + QStringLiteral("symbolic")) && QDir().mkpath(links + QStringLiteral("hard")));
    const auto spellings = [&](const QString& path) {
        const QFileInfo file(path);
        QStringList spelled{path, file.absolutePath() + QStringLiteral("/./") + file.fileName(),
                            file.absolutePath() + QStringLiteral("/../") + QFileInfo(file.absolutePath()).fileName() +
                                QLatin1Char('/') + file.fileName()};
        const QString symbolic = links + QStringLiteral("symbolic/") + file.fileName();
        if (QFileInfo(symbolic).isSymLink() || QFile::link(path, symbolic)) spelled << symbolic;
        const QString hard = links + QStringLiteral("hard/") + file.fileName();
        if (file.exists() && (QFileInfo::exists(hard) || ::link(QFile::encodeName(path).constData(),
                                                                 QFile::encodeName(hard).constData()) == 0))
            spelled << hard;
        return spelled;
    };
    ASSERT_GE(OwnPosixLocks(systemDb), 1);
    ASSERT_GE(OwnPosixLocks(systemDb + QStringLiteral("-shm")), 1);
    int written = 0;
    for (const Target& t : targets) {
        const bool existed = QFileInfo::exists(t.path);
        const bool readable = t.whose != held && !t.path.endsWith(QStringLiteral(".lock"));
        const QByteArray content = readable ? Content(t.path) : QByteArray();
        ASSERT_TRUE(!readable || !content.isEmpty()) << t.path.toStdString();
        for (const QString& target : spellings(t.path)) {
            for (const Writer& writer : writers) {
                SCOPED_TRACE(std::string(writer.name) + " onto " + target.toStdString());
                if (writer.linksLibraries &&
                    QFileInfo(target).absoluteFilePath() == QFileInfo(library).absoluteFilePath())
                    continue;
                const QString before = Stamp(t.path);
                QStringList boxes;
                const vb::MsgBoxResponder previousBoxes = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest& box) {
                    boxes << box.prompt;
                    return box.Buttons() == vb::vbYesNo ? vb::vbYes : vb::vbOK;
                });
                const vb::FileChooser previousChooser = vb::SetFileChooser(
                    [&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({target}, 1); });
                writer.run(target);
                vb::SetFileChooser(previousChooser);
                vb::SetMsgBoxResponder(previousBoxes);
                const QString refusal = QStringLiteral("不能覆盖") + t.whose + QStringLiteral("：");
                const bool refused = std::any_of(boxes.cbegin(), boxes.cend(), [&](const QString& box) {
                    return box.startsWith(refusal) && box.endsWith(QDir::separator() + QFileInfo(target).fileName());
                });
                // A name without an extension (the program, its helper) is
                // refused, or given the writer's own extension ("tarvo.pdf"),
                // a file beside it: never written over.
                const QFileInfo named(target);
                const bool beside =
                    named.suffix().isEmpty() &&
                    !QDir(named.absolutePath()).entryList({named.fileName() + QStringLiteral(".*")}, QDir::Files).isEmpty();
                EXPECT_TRUE(refused || beside) << refusal.toStdString() << "\n"
                                               << boxes.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(QFileInfo::exists(t.path), existed);
                EXPECT_EQ(Stamp(t.path), before);
                if (readable) {
                    EXPECT_EQ(Content(t.path), content);
                }
                // A closed descriptor drops every lock of the process on the file;
                // how many ranges SQLite holds at a moment varies with its state.
                EXPECT_GE(OwnPosixLocks(systemDb), 1);
                EXPECT_GE(OwnPosixLocks(systemDb + QStringLiteral("-shm")), 1);
                Exec(QStringLiteral("INSERT INTO WriterProbe (N) VALUES (1)"));
                ++written;
            }
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WriterProbe")), written);
    EXPECT_EQ(testsupport::Query(*libraryDb).Count(QStringLiteral("List")), 0);
    libraryDb->Close();
    // The lock is still this run's: a second start is refused, and the lock
    // file goes with the run's end.
    vb::SingleInstanceLock second(vb::SingleInstanceLock::PathFor(folder));
    EXPECT_FALSE(second.TryLock());
    EXPECT_TRUE(second.HeldByAnother());
    instance.Unlock();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("TARVO.lock")));
}

// A name of the user's in a folder of the installation is written as any
// other: a new bill in 清单范本, a new page in help/, a new file in data/.
TEST_F(HeldFileWriters, ANewNameInAFolderOfTheInstallationIsTheUsers) {
    LayShippedFiles(folder);
    const std::int32_t pid = NewProject(0, QStringLiteral("P-9"), QStringLiteral("国道改建"));
    const std::int32_t lxb = NewFile(12, QStringLiteral("二标段"), pid);
    Open(pid);
    frmMain::Instance();
    const struct {
        const char* writer;
        std::function<void(const QString& target)> run;
    } writers[] = {
        {"导出清单",
         [&](const QString&) {
             ClickFile(12, lxb);
             frmMain::Instance().Menu_Click(QStringLiteral("mnuListOutput"));
         }},
        {"文本导出", [](const QString& target) { vb::WriteTextLines(target, {QStringLiteral("1,第一部分")}); }},
    };
    for (const auto& writer : writers) {
        for (const char* name : {"清单范本/我的清单.CSV", "help/我的清单.CSV", "data/我的清单.CSV"}) {
            SCOPED_TRACE(std::string(writer.writer) + " onto " + name);
            const QString target = folder + QString::fromUtf8(name);
            QFile::remove(target);
            QStringList boxes;
            const vb::MsgBoxResponder previousBoxes = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest& box) {
                boxes << box.prompt;
                return box.Buttons() == vb::vbYesNo ? vb::vbYes : vb::vbOK;
            });
            const vb::FileChooser previousChooser = vb::SetFileChooser(
                [&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({target}, 1); });
            writer.run(target);
            vb::SetFileChooser(previousChooser);
            vb::SetMsgBoxResponder(previousBoxes);
            EXPECT_TRUE(boxes.filter(QStringLiteral("不能覆盖")).isEmpty())
                << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(QFileInfo::exists(target));
        }
    }
}

// The members of a project export lie beside its target: one that would
// write over a file of the installation stops the export before anything is
// written, naming that file; the target made for the export goes again.
TEST_F(HeldFileWriters, AProjectExportsMembersPassTheSameRefusal) {
    LayShippedFiles(folder);
    const std::int32_t pid = NewProject(0, QStringLiteral("P-9"), QStringLiteral("国道改建"));
    NewFile(10, QStringLiteral("一标段"), pid);
    Open(pid);
    frmMain::Instance();
    const struct {
        const char* member;
        const char* whose;
    } members[] = {
        {"help/一标段.LX", "本系统的帮助文件"},
        {"data/一标段.LX", "本系统的数据文件"},
        {"data/system/一标段.LX", "本系统的数据文件"},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.member);
        const QString member = folder + QString::fromUtf8(m.member);
        const QString target = QFileInfo(member).absolutePath() + QStringLiteral("/国道改建.TVP");
        vb::WriteTextLines(member, {QStringLiteral("shipped")});
        const QByteArray content = Content(member);
        QStringList boxes;
        const vb::MsgBoxResponder previousBoxes = vb::SetMsgBoxResponder([&](const vb::MsgBoxRequest& box) {
            boxes << box.prompt;
            return box.Buttons() == vb::vbYesNo ? vb::vbYes : vb::vbOK;
        });
        const vb::FileChooser previousChooser =
            vb::SetFileChooser([&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({target}, 1); });
        frmMain::Instance().Menu_Click(QStringLiteral("mnuProjOutput"));
        vb::SetFileChooser(previousChooser);
        vb::SetMsgBoxResponder(previousBoxes);
        EXPECT_TRUE(boxes.contains(QStringLiteral("不能覆盖") + QString::fromUtf8(m.whose) + QStringLiteral("：") +
                                   QDir::toNativeSeparators(member)))
            << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Content(member), content);
        EXPECT_FALSE(QFileInfo::exists(target));
        QFile::remove(member);
    }
}

}  // namespace
}  // namespace projecttest
