// One installation has one holder. A start of the program (a holder process:
// this test program again, with its holder test selected) holds the program
// folder's instance lock and the system database; a second start from the
// same folder, with a runtime folder of its own (another user of a shared
// folder, the same user logged in twice), is refused at its login with
// "软件已装载，不能同时运行软件的多个实例！". The compaction of the login window
// is refused while any other process has TARVO.MDB open, an outside program
// without the instance lock too: the holder's rows written afterwards are in
// TARVO.MDB, and nothing was renamed or copied beside it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Session.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/frmLogin.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace {

const char kInstanceFolderVariable[] = "TARVO_INSTANCE_HOLDER_FOLDER";
const char kInstanceModeVariable[] = "TARVO_INSTANCE_HOLDER_MODE";

// The holder: "login" starts as the program starts (the login window's load,
// then ADMIN's login, which opens the system database); "database" is an
// outside program that only opens the system database. It writes a row of
// its own when asked on standard input.
TEST(InstanceHolder, DISABLED_HoldsTheInstallation) {
    const QString folder = qEnvironmentVariable(kInstanceFolderVariable);
    const QString mode = qEnvironmentVariable(kInstanceModeVariable);
    ASSERT_FALSE(folder.isEmpty());
    testsupport::GuiGlobalsGuard globals;
    vb::SetAppPath(folder);
    basMain::strAppPath = vb::AppPath();
    const vb::MsgBoxResponder previous = vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& box) {
        std::cout << "message " << box.prompt.toStdString() << std::endl;
        return vb::vbOK;
    });
    std::shared_ptr<dao::Database> db;
    if (mode == QLatin1String("login")) {
        frmLogin login;
        ASSERT_TRUE(login.Form_Load());
        basMain::User().UserOK(QStringLiteral("ADMIN"), QString());
        ASSERT_TRUE(basMain::User().OK);
        db = basMain::gclsDB_Tarvo->Database();
    } else {
        db = dao::Database::OpenDatabase(QDir(folder).filePath(QStringLiteral("TARVO.MDB")),
                                         clsDB_Tarvo::SystemPassword());
    }
    vb::SetMsgBoxResponder(previous);
    std::cout << "held" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line) || line != "write") return;
    db->Execute(QStringLiteral("INSERT INTO User (UserName, PassWord) VALUES ('HOLDER', '')"));
    std::cout << "written" << std::endl;
    while (std::getline(std::cin, line)) {
    }
}

// The locks (POSIX and flock) that process pid holds on the file, from /proc/locks.
int LocksOfProcess(qint64 pid, const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return -1;
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || (f[1] != "POSIX" && f[1] != "FLOCK")) continue;
        const QList<QByteArray> device = f[5].split(':');
        if (f[4].toLongLong() == pid && device.size() == 3 && device[2].toULongLong() == st.st_ino) ++count;
    }
    return count;
}

// The holder's next line that starts with prefix; nothing when it ended first.
std::optional<QString> HolderLine(QProcess& holder, const QString& prefix, QStringList& before) {
    for (;;) {
        while (!holder.canReadLine())
            if (!holder.waitForReadyRead(120000)) return std::nullopt;
        const QString line = QString::fromUtf8(holder.readLine()).trimmed();
        if (line.startsWith(prefix)) return line.mid(prefix.size());
        before << line;
    }
}

// The users of the system database as a new connection reads them.
QStringList UsersIn(const QString& systemDb) {
    auto db = dao::Database::OpenDatabase(systemDb, clsDB_Tarvo::SystemPassword());
    QStringList users;
    auto rs = db->OpenRecordset(QStringLiteral("SELECT UserName FROM User ORDER BY UserName"), dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) users << rs->Fields(0).Value().ToString();
    rs->Close();
    db->Close();
    return users;
}

TEST(InstanceLock, ASecondStartAndTheCompactionAreRefusedWhileAnotherProcessHoldsTheInstallation) {
    const struct Case {
        const char* mode;
        bool instanceHeld;
    } cases[] = {{"login", true}, {"database", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        testsupport::GuiGlobalsGuard globals;
        QTemporaryDir program, holderRuntime, ownRuntime;
        const QDir data(QDir(program.path()).filePath(QStringLiteral("data/system")));
        QDir().mkpath(data.path());
        const QDir source(SystemRows::DataFolder(testsupport::SourceDir()));
        for (const QString& f : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
            QFile::copy(source.filePath(f), data.filePath(f));
        const QString systemDb = SystemDatabase::EnsureExists(program.path());
        const QStringList usersBefore = UsersIn(systemDb);

        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kInstanceFolderVariable), program.path());
        env.insert(QLatin1String(kInstanceModeVariable), QLatin1String(c.mode));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), holderRuntime.path());
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=InstanceHolder.DISABLED_HoldsTheInstallation")});
        ASSERT_TRUE(holder.waitForStarted());
        QStringList output;
        ASSERT_TRUE(HolderLine(holder, QStringLiteral("held"), output).has_value())
            << output.join(QLatin1Char('\n')).toStdString() << holder.readAllStandardError().toStdString();
        EXPECT_GE(LocksOfProcess(holder.processId(), systemDb), 1);

        // This start, with a runtime folder of its own, from the same program folder.
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ownRuntime.path()));
        vb::SetAppPath(program.path());
        basMain::strAppPath = vb::AppPath();
        frmLogin::InstanceLock().Unlock();
        {
            frmLogin login;
            testsupport::ScriptedMsgBox boxes;
            if (c.instanceHeld)
                boxes.Expect(QStringLiteral("软件已装载，不能同时运行软件的多个实例！"), vb::vbOK);
            EXPECT_EQ(login.Form_Load(), !c.instanceHeld);
        }
        frmLogin::InstanceLock().Unlock();
        if (savedRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        if (c.instanceHeld) {
            EXPECT_GE(LocksOfProcess(holder.processId(), vb::SingleInstanceLock::PathFor(program.path())), 1);
        }

        // The compaction, as the login window runs it: refused, nothing renamed.
        int refused = 0;
        try {
            frmLogin::Database_Compact(program.path());
        } catch (const platform::Error& e) {
            refused = e.Number();
        }
        EXPECT_EQ(refused, dao::errAlreadyOpen);
        for (const char* name : {"TARVO.BAK", "TARVO.NEW"})
            EXPECT_FALSE(QFileInfo::exists(QDir(program.path()).filePath(QLatin1String(name)))) << name;
        EXPECT_GE(LocksOfProcess(holder.processId(), systemDb), 1);

        // The holder goes on writing into TARVO.MDB.
        holder.write("write\n");
        QStringList between;
        EXPECT_TRUE(HolderLine(holder, QStringLiteral("written"), between).has_value())
            << between.join(QLatin1Char('\n')).toStdString();
        QStringList expected = usersBefore;
        expected << QStringLiteral("HOLDER");
        expected.sort();
        EXPECT_EQ(UsersIn(systemDb), expected);
        holder.closeWriteChannel();
        holder.kill();
        holder.waitForFinished(60000);
        EXPECT_EQ(UsersIn(systemDb), expected);
    }
}

}  // namespace
