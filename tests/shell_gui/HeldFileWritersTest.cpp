// No writer of a file the user names ever writes over a file the program has
// open (its system database, the database's WAL, WAL index and journal, a
// quota library it holds) or a file the installation owns by place (the
// instance lock TARVO.lock, the backup TARVO.BAK, a library of 定额标准 that no
// project has open, a template 定额模板.DE*), under any spelling of its path:
// as given, through "./", a symbolic link or a hard link. Each writer is run as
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

TEST_F(HeldFileWriters, EveryWriterRefusesAFileTheProgramHasOpenOrTheInstallationOwns) {
    QuotaLibraryDb::EnsureTemplates(folder);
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
    };
    // The spellings of a path: as given, through "./", a symbolic link and a
    // hard link of the same name in a folder of the user's.
    const QString links = folder + QStringLiteral("links/");
    ASSERT_TRUE(QDir().mkpath(links + QStringLiteral("symbolic")) && QDir().mkpath(links + QStringLiteral("hard")));
    const auto spellings = [&](const QString& path) {
        const QFileInfo file(path);
        QStringList spelled{path, file.absolutePath() + QStringLiteral("/./") + file.fileName()};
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
                EXPECT_TRUE(std::any_of(boxes.cbegin(), boxes.cend(),
                                        [&](const QString& box) {
                                            return box.startsWith(refusal) &&
                                                   box.endsWith(QDir::separator() + QFileInfo(target).fileName());
                                        }))
                    << refusal.toStdString() << "\n"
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

}  // namespace
}  // namespace projecttest
