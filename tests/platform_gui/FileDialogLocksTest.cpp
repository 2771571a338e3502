// A file dialog shown on the program folder leaves the system database as it
// was. The database's locks are locks of the process, and a process loses
// every lock of a file as soon as it closes any descriptor of that file: a
// dialog that opened TARVO.MDB or its companions to tell their type once let
// another process, reading the database afterwards, rebuild the index the
// program had mapped, and the program's next write ended with SIGBUS.
//
// The other process is this test program again, with only the child's test
// selected and the database's path in its environment.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/dao/Dao.h"
#include "platform/gui/FileDialogGui.h"
#include "support/TestSupport.h"

namespace {

using testsupport::U;

const char* const kDatabaseVariable = "TARVO_DIALOG_LOCKS_TEST_DB";

// A database as the program keeps its system database: with a password, open
// for the whole run, one row written.
std::shared_ptr<dao::Database> SystemLikeDatabase(const QString& path) {
    {
        auto made = dao::Database::CreateDatabase(path);
        made->Execute(U("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Note TEXT)"));
        made->NewPassword(QString(), U("secret"));
        made->Close();
    }
    auto db = dao::Database::OpenDatabase(path, U("secret"));
    db->Execute(U("INSERT INTO Notes (Note) VALUES ('第一条')"));
    return db;
}

// Runs the event loop until done() holds or ms have passed; done()'s last answer.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Shows the program's file dialog on folder until its model has listed the
// folder (the type and icon of every file are gathered with the listing), and
// closes it. The model loads other folders too (first the working folder the
// dialog starts on), each telling directoryLoaded with its own path: only the
// folder's own path ends the wait.
void ShowFileDialogOn(const QString& folder) {
    vb::FileDialogRequest request;
    request.initDir = folder;
    request.filters = {{U("所有文件"), {U("*")}}};
    QFileDialog dialog;
    platform::gui::ConfigureFileDialog(dialog, request);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString shown = QFileInfo(folder).canonicalFilePath();
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded, &shown](const QString& path) {
        if (QFileInfo(path).canonicalFilePath() == shown) loaded = true;
    });
    dialog.show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return loaded; }, 10000));
    // The views paint the listed rows, with their icons and types.
    ProcessEventsUntil([] { return false; }, 300);
    ASSERT_GT(model->rowCount(model->index(folder)), 0);
    dialog.reject();
}

// The answer of another process reading the database: "read <n>" with the
// number of rows, or "refused <SQLite's message>", after "index unlocked, "
// when it found the program's WAL index without its lock.
QString ReadFromAnotherProcess(const QString& path) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kDatabaseVariable), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {U("--gtest_filter=FileDialogLocksChild.*")});
    if (!child.waitForFinished(60000)) return U("no answer");
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return U("child failed: ") + out;
    const int at = out.indexOf(U("answer: "));
    return at < 0 ? U("no answer: ") + out : out.mid(at + 8).section(QLatin1Char('\n'), 0, 0);
}

}  // namespace

// The program keeps its locks on the system database for the whole run: a
// dialog shown on its folder drops none of them, another process that reads
// the database meanwhile finds the program's WAL index held and reads beside
// it, and the program's next write goes in, the database whole.
TEST(FileDialogLocks, AnotherProcessReadingAfterAFileDialogBreaksNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("TARVO.MDB"));
    auto db = SystemLikeDatabase(path);
    ShowFileDialogOn(dir.path());
    EXPECT_EQ(ReadFromAnotherProcess(path), U("read 1"));
    db->Execute(U("INSERT INTO Notes (Note) VALUES ('第二条')"));
    auto rs = db->OpenRecordset(U("SELECT COUNT(*) FROM Notes"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0).Value().ToInt(), 2);
    rs->Close();
    auto check = db->OpenRecordset(U("PRAGMA integrity_check"), dao::dbOpenSnapshot);
    EXPECT_EQ(check->Fields(0).Value().ToString(), U("ok"));
    check->Close();
    db->Close();
    EXPECT_EQ(ReadFromAnotherProcess(path), U("read 2"));
}

// The dialog lists a folder by its names and kinds alone: it opens none of
// its files, whatever their names (a database, its companions, a file with
// no extension or an unknown one).
TEST(FileDialogLocks, TheDialogOpensNoFileOfTheFolder) {
    QTemporaryDir dir;
    const QStringList names = {U("TARVO.MDB"), U("TARVO.MDB-wal"), U("TARVO.MDB-shm"), U("项目.TVP"),
                               U("说明"),      U("a.xyz"),         U("b.txt")};
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3\0 some bytes", 27);
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_OPEN), 0);
    ShowFileDialogOn(dir.path());
    QStringList opened;
    alignas(inotify_event) char buffer[8192];
    ssize_t n = 0;
    while ((n = read(watch, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (!(event->mask & IN_ISDIR) && event->len > 0) opened << QString::fromUtf8(event->name);
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    opened.removeDuplicates();
    EXPECT_EQ(opened, QStringList());
}

// The child of the first test: reads the database its environment names as
// another program would (SQLite's own defaults, no waiting) and prints the
// answer. Run on its own it has nothing to do.
TEST(FileDialogLocksChild, RunsOnlyAsTheChildOfTheLocksTest) {
    const QByteArray path = qgetenv(kDatabaseVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "the child of FileDialogLocks.AnotherProcessReadingAfterAFileDialogBreaksNothing";
    // Whether the program still holds its WAL index (a read lock on byte 128 of
    // "-shm", while it has that file): a reader that finds it unlocked takes
    // the index for abandoned and rebuilds it under the program.
    std::string answer;
    const int shm = ::open((path + "-shm").constData(), O_RDONLY | O_CLOEXEC);
    if (shm >= 0) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 128;
        probe.l_len = 1;
        if (fcntl(shm, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK) answer = "index unlocked, ";
        // This process holds no lock: closing its descriptor drops nothing.
        ::close(shm);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer += std::string("refused ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Notes", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            answer += "read " + std::to_string(sqlite3_column_int(s, 0));
        else
            answer += std::string("refused ") + sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    std::printf("answer: %s\n", answer.c_str());
    std::fflush(stdout);
}
