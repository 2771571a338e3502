// No writer of a file the user names ever writes over a file the program has
// open: its system database, the database's WAL, WAL index and journal, or a
// quota library it holds. Each writer is run as the user runs it, with the
// file dialog answering such a file (after its "替换" question): the user reads
// "不能覆盖正在使用的文件：" & the file, the file is not written, the program
// keeps its locks on the database (/proc/locks) and goes on writing to it.
// A new writer joins the table.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "database/QuotaLibraryDb.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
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

// The file's size and time of change, told without opening it: a descriptor
// of this process on the database, closed again, would drop its locks.
QString Stamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("<missing>");
    return QStringLiteral("%1 %2.%3")
        .arg(static_cast<qint64>(st.st_size))
        .arg(static_cast<qint64>(st.st_mtim.tv_sec))
        .arg(static_cast<qint64>(st.st_mtim.tv_nsec));
}

class HeldFileWriters : public ProjectFixture {};

TEST_F(HeldFileWriters, EveryWriterRefusesAFileTheProgramHasOpen) {
    QuotaLibraryDb::EnsureTemplates(folder);
    const std::int32_t pid = NewProject(0, QStringLiteral("P-9"), QStringLiteral("国道改建"));
    const std::int32_t lx = NewFile(10, QStringLiteral("一标段"), pid);
    Open(pid);
    frmMain::Instance();
    // A library the program holds open, as the project's library windows do.
    const QString library = folder + QStringLiteral("定额标准/示例预算定额.DE1");
    const auto libraryDb = dao::Database::OpenDatabase(library);
    const QString systemDb = QFileInfo(sys->Path()).canonicalFilePath();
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
        {"新建定额库", [](const QString&) { frmMain::Instance().Menu_Click(QStringLiteral("mnuNewDE")); }, true},
        // The text exports (the bill's CSV, the standards' texts) write through this.
        {"文本导出",
         [&](const QString& target) { told([&] { vb::WriteTextLines(target, {QStringLiteral("1,第一部分")}); }); }},
        {"文件复制",
         [&](const QString& target) {
             told([&] { vb::FileCopy(folder + QStringLiteral("定额模板.DE1"), target); });
         }},
        {"传输数据库", [&](const QString& target) { told([&] { dao::Database::CreateDatabase(target); }); }},
    };
    const QStringList targets{systemDb, systemDb + QStringLiteral("-wal"), systemDb + QStringLiteral("-shm"),
                              systemDb + QStringLiteral("-journal"), QFileInfo(library).canonicalFilePath()};
    ASSERT_GE(OwnPosixLocks(systemDb), 1);
    ASSERT_GE(OwnPosixLocks(systemDb + QStringLiteral("-shm")), 1);
    int written = 0;
    for (const Writer& writer : writers) {
        for (const QString& target : targets) {
            SCOPED_TRACE(std::string(writer.name) + " onto " + target.toStdString());
            if (writer.linksLibraries && target.endsWith(QStringLiteral(".DE1"))) continue;
            const bool existed = QFileInfo::exists(target);
            const QString before = Stamp(target);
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
            EXPECT_TRUE(boxes.contains(QStringLiteral("不能覆盖正在使用的文件：") + QDir::toNativeSeparators(target)))
                << boxes.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(QFileInfo::exists(target), existed);
            EXPECT_EQ(Stamp(target), before);
            // A closed descriptor drops every lock of the process on the file;
            // how many ranges SQLite holds at a moment varies with its state.
            EXPECT_GE(OwnPosixLocks(systemDb), 1);
            EXPECT_GE(OwnPosixLocks(systemDb + QStringLiteral("-shm")), 1);
            Exec(QStringLiteral("INSERT INTO WriterProbe (N) VALUES (1)"));
            ++written;
        }
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM WriterProbe")), written);
    EXPECT_EQ(testsupport::Query(*libraryDb).Count(QStringLiteral("List")), 0);
    libraryDb->Close();
}

}  // namespace
}  // namespace projecttest
