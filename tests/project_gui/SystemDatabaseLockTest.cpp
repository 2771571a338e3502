// The program holds its system database open (WAL, with a shared lock on the
// file) for as long as it runs. Any route that reads the file's header through a
// descriptor of its own would, on closing that descriptor, release every lock of
// the process on the file: another process reading the database afterwards
// would take itself for the last connection, checkpoint and delete the -wal and
// -shm files, and the program's next writes would go to a log no one else
// sees and be lost at a crash.
//
// Each route runs in a holder process (this test program, re-run on the
// disabled holder test below) that opens the system database as the program
// does; this process checks the holder's locks in /proc/locks, reads the
// database with the sqlite3 command-line program, lets the holder write a row,
// reads again, kills the holder with SIGKILL and reads once more.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "ProjectFixture.h"
#include "database/SystemDatabase.h"
#include "platform/Errors.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TextFile.h"
#include "project_gui/ProjectTransferCommandsGui.h"

namespace {

const char kRouteVariable[] = "TARVO_HOLDER_ROUTE";

// A route by which the program might touch its own system database.
struct HolderRoute {
    const char* name;
    std::function<void(const QString& programFolder, const QString& systemDb)> run;
    QStringList messages;  // the message boxes it shows, in order
};

const std::vector<HolderRoute>& HolderRoutes() {
    static const std::vector<HolderRoute> routes{
        {"the project import's choice of TARVO.MDB under the version-5 filter",
         [](const QString&, const QString& systemDb) {
             const vb::FileChooser previous = vb::SetFileChooser(
                 [&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({systemDb}, 2); });
             basMain::ProjInput_Click();
             vb::SetFileChooser(previous);
         },
         {QStringLiteral("“%1”是本系统正在使用的系统数据库，不能作为导入的来源。")}},
        {"the project import's choice of TARVO.MDB under the transfer filter",
         [](const QString&, const QString& systemDb) {
             const vb::FileChooser previous = vb::SetFileChooser(
                 [&](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({systemDb}, 1); });
             basMain::ProjInput_Click();
             vb::SetFileChooser(previous);
         },
         {QStringLiteral("“%1”是本系统正在使用的系统数据库，不能作为导入的来源。")}},
        {"an import source opened on TARVO.MDB",
         [](const QString&, const QString& systemDb) { dao::Database::OpenImportSource(systemDb)->Close(); },
         {}},
        {"the start-up's check of the system database run a second time",
         [](const QString& programFolder, const QString&) { SystemDatabase::EnsureExists(programFolder); },
         {}},
        {"a text import's read of TARVO.MDB (a bill, a project text or a standard named so)",
         [](const QString&, const QString& systemDb) {
             try {
                 vb::ReadFileBytes(systemDb);
             } catch (const platform::Error& e) {
                 vb::MsgBox(e.Description());
             }
         },
         {QStringLiteral("“%1”是本系统正在使用的数据库，不能作为文本读入。")}},
        // The database's companions are never opened: the WAL index holds the
        // program's locks as the file does.
        {"an import source opened on TARVO.MDB-shm",
         [](const QString&, const QString& systemDb) {
             dao::Database::OpenImportSource(systemDb + QStringLiteral("-shm"))->Close();
         },
         {}},
        {"the project import's choice of TARVO.MDB-shm under the transfer filter",
         [](const QString&, const QString& systemDb) {
             const vb::FileChooser previous = vb::SetFileChooser([&](const vb::FileDialogRequest&) {
                 return vb::FileDialogAnswer::Choose({systemDb + QStringLiteral("-shm")}, 1);
             });
             basMain::ProjInput_Click();
             vb::SetFileChooser(previous);
         },
         {QStringLiteral("“%1-shm”是本系统正在使用的系统数据库，不能作为导入的来源。")}},
        {"a text import's read of TARVO.MDB-wal and TARVO.MDB-shm",
         [](const QString&, const QString& systemDb) {
             for (const char* companion : {"-wal", "-shm"}) {
                 try {
                     vb::ReadFileBytes(systemDb + QLatin1String(companion));
                 } catch (const platform::Error& e) {
                     vb::MsgBox(e.Description());
                 }
             }
         },
         {QStringLiteral("“%1-wal”是本系统正在使用的数据库，不能作为文本读入。"),
          QStringLiteral("“%1-shm”是本系统正在使用的数据库，不能作为文本读入。")}},
        // Writers of files the user names never write over the database or its
        // companions.
        {"a text and a PDF written onto TARVO.MDB and TARVO.MDB-shm",
         [](const QString&, const QString& systemDb) {
             for (const char* companion : {"", "-shm"}) {
                 const QString target = systemDb + QLatin1String(companion);
                 for (const auto& write : std::vector<std::function<void()>>{
                          [&] { vb::WriteTextLines(target, {QStringLiteral("x")}); },
                          [&] { report::ReportRenderer::ExportPdf(report::ReportOutput(), target); }}) {
                     try {
                         write();
                     } catch (const platform::Error& e) {
                         vb::MsgBox(e.Description());
                     }
                 }
             }
         },
         {QStringLiteral("不能覆盖正在使用的文件：%1"), QStringLiteral("不能覆盖正在使用的文件：%1"),
          QStringLiteral("不能覆盖正在使用的文件：%1-shm"), QStringLiteral("不能覆盖正在使用的文件：%1-shm")}},
    };
    return routes;
}

// The holder: the program folder of the project tests, a row table to write
// to, one route, then a row when this process is asked for it on standard input.
class SystemDatabaseHolder : public projecttest::ProjectFixture {};

TEST_F(SystemDatabaseHolder, DISABLED_HoldsTheSystemDatabaseThroughARoute) {
    const QString name = qEnvironmentVariable(kRouteVariable);
    const HolderRoute* route = nullptr;
    for (const HolderRoute& r : HolderRoutes())
        if (name == QLatin1String(r.name)) route = &r;
    ASSERT_NE(route, nullptr) << name.toStdString();
    Exec(QStringLiteral("CREATE TABLE LockProbe (N INTEGER)"));
    const QString systemDb = QFileInfo(sys->Path()).absoluteFilePath();
    const vb::MsgBoxResponder previous = vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& box) {
        std::cout << "message " << QString(box.prompt).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString()
                  << std::endl;
        return vb::vbOK;
    });
    try {
        route->run(folder, systemDb);
    } catch (const std::exception& e) {
        std::cout << "error " << e.what() << std::endl;
    }
    vb::SetMsgBoxResponder(previous);
    std::cout << "held " << systemDb.toStdString() << std::endl;
    std::string line;
    if (!std::getline(std::cin, line) || line != "write") return;
    Exec(QStringLiteral("INSERT INTO LockProbe (N) VALUES (1)"));
    std::cout << "written" << std::endl;
    // Killed here.
    while (std::getline(std::cin, line)) {
    }
}

// The POSIX locks that process pid holds on the file at path, from /proc/locks.
int PosixLocksOf(qint64 pid, const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return -1;
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || f[1] != "POSIX") continue;
        const QList<QByteArray> device = f[5].split(':');
        if (f[4].toLongLong() == pid && device.size() == 3 && device[2].toULongLong() == st.st_ino) ++count;
    }
    return count;
}

// The rows of LockProbe as a new reader in a process of its own sees them.
QString ProbeRows(const QString& systemDb) {
    QProcess reader;
    reader.start(QStringLiteral("sqlite3"), {systemDb, QStringLiteral("SELECT count(*) FROM LockProbe;")});
    if (!reader.waitForFinished(60000)) return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(reader.readAllStandardOutput() + reader.readAllStandardError()).trimmed();
}

// Reads the holder's output up to the line that starts with prefix: the rest
// of that line, or nothing when the holder ended first; the lines before it are
// added to before.
std::optional<QString> ReadUpTo(QProcess& holder, const QString& prefix, QStringList& before) {
    for (;;) {
        while (!holder.canReadLine())
            if (!holder.waitForReadyRead(120000)) return std::nullopt;
        const QString line = QString::fromUtf8(holder.readLine()).trimmed();
        if (line.startsWith(prefix)) return line.mid(prefix.size());
        before << line;
    }
}

TEST(SystemDatabaseLock, AReaderOfAnotherProcessNeverCostsTheProgramItsLockOrItsLaterRows) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) << "sqlite3 is needed";
    for (const HolderRoute& route : HolderRoutes()) {
        SCOPED_TRACE(route.name);
        // Everything the holder makes lies in a folder of this process: a killed
        // holder removes nothing.
        QTemporaryDir holderTemp;
        ASSERT_TRUE(holderTemp.isValid());
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kRouteVariable), QLatin1String(route.name));
        env.insert(QStringLiteral("TMPDIR"), holderTemp.path());
        holder.setProcessEnvironment(env);
        holder.setProcessChannelMode(QProcess::SeparateChannels);
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=SystemDatabaseHolder.DISABLED_HoldsTheSystemDatabaseThroughARoute")});
        ASSERT_TRUE(holder.waitForStarted());
        QStringList output;
        const QString systemDb = ReadUpTo(holder, QStringLiteral("held "), output).value_or(QString());
        ASSERT_FALSE(systemDb.isEmpty()) << output.join(QLatin1Char('\n')).toStdString()
                                         << holder.readAllStandardError().toStdString();
        QStringList messages;
        for (const QString& line : output)
            if (line.startsWith(QLatin1String("message "))) messages << line.mid(8);
        QStringList expected;
        for (const QString& m : route.messages) expected << m.arg(QDir::toNativeSeparators(systemDb));
        EXPECT_EQ(messages, expected) << output.join(QLatin1Char('\n')).toStdString();

        EXPECT_GE(PosixLocksOf(holder.processId(), systemDb), 1) << "the holder lost its lock on the file";
        EXPECT_GE(PosixLocksOf(holder.processId(), systemDb + QStringLiteral("-shm")), 1)
            << "the holder lost its lock on the WAL index";
        EXPECT_EQ(ProbeRows(systemDb), QStringLiteral("0"));  // another process opens, reads and closes
        holder.write("write\n");
        QStringList between;
        EXPECT_TRUE(ReadUpTo(holder, QStringLiteral("written"), between).has_value()) << between.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ProbeRows(systemDb), QStringLiteral("1")) << "a new reader does not see the row";
        holder.kill();
        holder.waitForFinished(60000);
        EXPECT_EQ(ProbeRows(systemDb), QStringLiteral("1")) << "the row is gone after the holder was killed";
    }
}

}  // namespace
