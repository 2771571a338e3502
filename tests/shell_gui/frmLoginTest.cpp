#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Session.h"
#include "platform/vb/Settings.h"
#include "project_gui/frmFileOpen.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/frmLogin.h"
#include "shell_gui/frmMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace {

// The instance lock of the login window is held by the test program to its end;
// it is given back before the temporary runtime folder goes.
class InstanceLockRelease : public ::testing::Environment {
public:
    void TearDown() override { frmLogin::InstanceLock().Unlock(); }
};
const auto* const kLockRelease = ::testing::AddGlobalTestEnvironment(new InstanceLockRelease);

const QString kNoPassword = QStringLiteral("密码未设置，请在工具菜单设置密码，以确保数据安全！");
const QString kCompact = QStringLiteral("整理数据库");

// A program folder in a temporary directory: the system rows under data/system,
// and (unless fresh) a system database "TARVO.MDB". The program folder of the
// run-time layer points at it.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withDatabase = true) {
        const QString data = dir.filePath(QStringLiteral("data/system"));
        QDir().mkpath(data);
        const QDir source(SystemRows::DataFolder(testsupport::SourceDir()));
        for (const QString& f : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
            QFile::copy(source.filePath(f), QDir(data).filePath(f));
        if (withDatabase) SystemDatabase::EnsureExists(dir.path());
        vb::SetAppPath(dir.path());
        basMain::strAppPath = vb::AppPath();
    }
    ~ProgramFolder() { basMain::Database_Close(); }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    bool Exists(const char* name) const { return QFile::exists(File(name)); }
    // True when the file opens as the system database, with its password and its ADMIN row.
    bool Opens(const char* name) const {
        try {
            auto db = dao::Database::OpenDatabase(File(name), clsDB_Tarvo::SystemPassword());
            auto rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM User WHERE UserName = 'ADMIN'"),
                                        dao::dbOpenSnapshot);
            const bool ok = rs->Fields(0).Value().ToInt() == 1;
            rs->Close();
            db->Close();
            return ok;
        } catch (const platform::Error&) {
            return false;
        }
    }
    testsupport::GuiGlobalsGuard globals;  // the program folder and the data-access object go back
    QTemporaryDir dir;
};

TEST(Login, TheWindowProposesTheLogonNameAndFixesTheProgramFolder) {
    ProgramFolder folder;
    basMain::strAppPath.clear();
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    EXPECT_EQ(login.windowTitle(), QStringLiteral("登录"));
    EXPECT_EQ(login.txtUserName->text(), vb::ProposedLogonName());
    EXPECT_EQ(login.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.btnCompact->text(), kCompact);
    EXPECT_TRUE(login.cmdOK->isDefault());
    EXPECT_EQ(basMain::strAppPath, vb::AppPath());
    EXPECT_TRUE(basMain::strAppPath.endsWith(QLatin1Char('/')));
}

// A compaction killed on its way leaves its scratch copy and the backup it was
// writing (TARVO.NEW, TARVO.NEW.BAK, their journals): the next start removes
// them once it holds the instance lock, and leaves every other file, the
// backup and a file of the user's named like them.
TEST(Login, TheStartRemovesWhatAKilledCompactionLeft) {
    ProgramFolder folder;
    frmLogin::InstanceLock().Unlock();
    const QDir dir(folder.dir.path());
    const QStringList left{"TARVO.NEW", "TARVO.NEW-journal", "TARVO.NEW.BAK", "TARVO.NEW.BAK-journal"};
    const QStringList kept{"TARVO.BAK", "TARVO.NEWS.TXT", "TARVO.MDB"};
    for (const QString& name : left + kept) {
        if (name == QStringLiteral("TARVO.MDB")) continue;
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    for (const QString& name : left) EXPECT_FALSE(dir.exists(name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(dir.exists(name)) << name.toStdString();
}

TEST(Login, ASecondInstanceIsRefused) {
    ProgramFolder folder;
    frmLogin::InstanceLock().Unlock();
    vb::SingleInstanceLock other(vb::SingleInstanceLock::PathFor(folder.dir.path()));
    ASSERT_TRUE(other.TryLock());
    {
        frmLogin login;
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("软件已装载，不能同时运行软件的多个实例！"), vb::vbOK, QStringLiteral("TARVO"));
        EXPECT_FALSE(login.Form_Load());
    }
    other.Unlock();
    frmLogin login;
    EXPECT_TRUE(login.Form_Load());
}

// A program folder in which the instance lock cannot be made is no second
// start: the login tells that the folder cannot be written, names it with the
// advice, and the program ends. A read-only folder (which does not stop root)
// and a folder path under a file (which stops everyone).
TEST(Login, AProgramFolderThatCannotBeWrittenIsToldAsSuchAndNotAsASecondStart) {
    const struct {
        const char* name;
        bool readOnly;
    } cases[] = {{"a folder path under a file", false}, {"a read-only folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && geteuid() == 0) {
            std::cout << "not checked as root, whose writes a read-only folder does not stop: " << c.name << std::endl;
            continue;
        }
        ProgramFolder folder;
        QString program = folder.dir.path();
        if (c.readOnly) {
            ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0555), 0);
        } else {
            QFile file(folder.File("安装"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            program = file.fileName() + QStringLiteral("/TARVO");
            vb::SetAppPath(program);
            basMain::strAppPath = vb::AppPath();
        }
        frmLogin::InstanceLock().Unlock();
        {
            frmLogin login;
            testsupport::ScriptedMsgBox boxes;
            boxes.ExpectContaining(QStringLiteral("程序文件夹不能写入"), vb::vbOK, QStringLiteral("登录"));
            EXPECT_FALSE(login.Form_Load());
            EXPECT_TRUE(boxes.Last().text.contains(QDir::toNativeSeparators(program))) << boxes.Last().text.toStdString();
            EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("处理建议：请查看文件存放位置是否只读，并改为可读写！")));
            EXPECT_FALSE(boxes.Last().details.isEmpty());
        }
        if (c.readOnly) chmod(QFile::encodeName(program).constData(), 0755);
        frmLogin::InstanceLock().Unlock();
    }
}

// The start removes the staged copies of import sources that a killed or
// crashed run left in the temporary folder (no program holds their owner
// file any more); nothing else of the folder.
TEST(Login, TheStartRemovesStagedCopiesThatNoRunningProgramOwns) {
    ProgramFolder folder;
    QTemporaryDir tmp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QDir t(tmp.path());
    for (const char* name : {"tarvo-stage-a1B2c3", "some-other-folder"}) {
        ASSERT_TRUE(t.mkpath(QString::fromLatin1(name)));
        for (const char* file : {"owner", "staged.db"}) {
            QFile f(t.filePath(QString::fromLatin1(name) + QLatin1Char('/') + QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    frmLogin login;
    const bool loaded = login.Form_Load();
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(t.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList(QStringLiteral("some-other-folder")));
}

TEST(Login, AWrongAttemptKeepsTheWindowAndHidesTheCompaction) {
    ProgramFolder folder;
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    login.show();
    login.txtUserName->setText(QStringLiteral("guest"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("非法用户名！如您首次登录，请使用管理员用户：ADMIN"), vb::vbOK,
                     QStringLiteral("登录"));
        login.cmdOK->click();
    }
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(login.btnCompact->isHidden());
    EXPECT_FALSE(basMain::User().OK);
    login.txtUserName->setText(QStringLiteral("admin"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kNoPassword, vb::vbOK, QStringLiteral("警告"));
        login.cmdOK->click();
    }
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(basMain::User().OK);
    EXPECT_EQ(basMain::User().UserName, QStringLiteral("ADMIN"));
}

TEST(Login, ADatabaseThatDoesNotOpenIsToldAndTheWindowStays) {
    ProgramFolder folder(false);
    QFile garbage(folder.File("TARVO.MDB"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    login.show();
    login.txtUserName->setText(QStringLiteral("ADMIN"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(vb::vbOK);
    login.cmdOK->click();
    EXPECT_EQ(boxes.Last().title, QStringLiteral("登录"));
    EXPECT_FALSE(boxes.Last().text.contains(QStringLiteral("3051")));
    EXPECT_TRUE(boxes.Last().details.contains(QStringLiteral("3051")));
    EXPECT_TRUE(login.isVisible());
    EXPECT_FALSE(basMain::gclsUser);
}

TEST(Login, CancelEndsTheLoginWithoutAUser) {
    ProgramFolder folder;
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    login.cmdCancel->click();
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_TRUE(!basMain::gclsUser || !basMain::gclsUser->OK);
}

TEST(Compaction, WritesTheCopyKeepsTheBackupAndTheLoginOpensTheCopy) {
    ProgramFolder folder;
    // Older leftovers are replaced.
    for (const char* f : {"TARVO.NEW", "TARVO.BAK"}) {
        QFile old(folder.File(f));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.ExpectContaining(QStringLiteral("数据库整理完成"), vb::vbOK, kCompact);
        login.btnCompact->click();
    }
    EXPECT_FALSE(login.btnCompact->isEnabled());  // once per run
    EXPECT_FALSE(folder.Exists("TARVO.NEW"));
    EXPECT_TRUE(folder.Opens("TARVO.BAK"));
    EXPECT_TRUE(folder.Opens("TARVO.MDB"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kNoPassword, vb::vbOK);
    login.txtUserName->setText(QStringLiteral("ADMIN"));
    login.cmdOK->click();
    EXPECT_TRUE(basMain::User().OK);
}

TEST(Compaction, AFailureIsToldAndLeavesAWorkingDatabase) {
    struct Case {
        const char* what;
        // Arranges the fault; returns a connection to hold open during the compaction.
        std::function<std::shared_ptr<dao::Database>(ProgramFolder&)> arrange;
    } cases[] = {
        // The database is in use: the compaction itself is refused.
        {"in use",
         [](ProgramFolder& f) {
             return dao::Database::OpenDatabase(f.File("TARVO.MDB"), clsDB_Tarvo::SystemPassword());
         }},
        // The old backup cannot be removed: the swap fails before the database moved.
        {"backup locked",
         [](ProgramFolder& f) {
             QDir().mkpath(f.File("TARVO.BAK") + QStringLiteral("/inside"));
             return std::shared_ptr<dao::Database>();
         }},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        std::shared_ptr<dao::Database> holder = c.arrange(folder);
        frmLogin login;
        ASSERT_TRUE(login.Form_Load());
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.ExpectContaining(QStringLiteral("数据库整理失败："), vb::vbOK, kCompact);
            login.btnCompact->click();
            EXPECT_TRUE(boxes.Last().text.endsWith(QStringLiteral("原数据库未改变。"))) << c.what;
        }
        if (holder) holder->Close();
        EXPECT_TRUE(login.btnCompact->isEnabled()) << c.what;
        EXPECT_FALSE(folder.Exists("TARVO.NEW")) << c.what;
        EXPECT_TRUE(folder.Opens("TARVO.MDB")) << c.what;
    }
}

// At the very first start the system database is made by the first login:
// there is nothing to compact yet, and the box says so, not that a file
// could not be opened.
TEST(Compaction, AMissingDatabaseIsToldAndNothingIsMade) {
    ProgramFolder folder(false);
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("系统数据库尚未建立（第一次登录时建立），没有需要整理的数据库。"), vb::vbOK, kCompact);
    login.btnCompact->click();
    EXPECT_EQ(boxes.Last().icon, vb::vbInformation);
    EXPECT_FALSE(folder.Exists("TARVO.MDB"));
    EXPECT_FALSE(folder.Exists("TARVO.NEW"));
    EXPECT_FALSE(folder.Exists("TARVO.BAK"));
}

// The start-up, end to end: the login window is answered while it runs modally.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { vb::DeleteSetting(QStringLiteral("TARVO"), QStringLiteral("Settings")); }
    void TearDown() override {
        if (frmFileOpen::Exists()) frmFileOpen::Unload();
        if (frmMain::Exists()) delete &frmMain::Instance();
        vb::DeleteSetting(QStringLiteral("TARVO"), QStringLiteral("Settings"));
    }
    // Types into the login window once it shows, then presses OK or Cancel.
    static void AnswerLogin(const QString& name, bool cancel) {
        QTimer::singleShot(0, [name, cancel] {
            auto* login = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            if (cancel) return login->cmdCancel->click();
            login->txtUserName->setText(name);
            login->cmdOK->click();
        });
    }
};

TEST_F(StartUpTest, AFreshProgramFolderGetsItsDatabaseAndTheAdministratorGetsTheMainWindow) {
    ProgramFolder folder(false);
    ASSERT_FALSE(folder.Exists("TARVO.MDB"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kNoPassword, vb::vbOK, QStringLiteral("警告"));
    AnswerLogin(QStringLiteral("admin"), false);
    basMain::Main();
    ASSERT_TRUE(frmMain::Exists());
    EXPECT_TRUE(folder.Exists("TARVO.MDB"));
    frmMain& main = frmMain::Instance();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("TARVO 公路工程造价管理系统"));
    EXPECT_TRUE(basMain::Menu_Enabled(QStringLiteral("mnuUserAdmin")));
    EXPECT_FALSE(basMain::Menu_Checked(QStringLiteral("mnuFileProperties")));
    EXPECT_EQ(basMain::strFLClass[10], QStringLiteral("技术复杂大桥"));
    EXPECT_EQ(basMain::lngTopTwips, 567);
    // The project manager opens modeless beside the main window, and nothing else.
    EXPECT_EQ(main.MDIClient()->subWindowList().size(), 0);
    ASSERT_TRUE(frmFileOpen::Exists());
    EXPECT_TRUE(frmFileOpen::Instance().isVisible());
    EXPECT_FALSE(frmFileOpen::Instance().isModal());
    EXPECT_EQ(frmFileOpen::Instance().windowTitle(), QStringLiteral("建设项目"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](QWidget* w) {
                                return w->isVisible() && w != &frmMain::Instance() && w != &frmFileOpen::Instance();
                            }),
              0);
}

TEST_F(StartUpTest, AnotherUserGetsNoUserAdministration) {
    ProgramFolder folder;
    {
        auto db = dao::Database::OpenDatabase(folder.File("TARVO.MDB"), clsDB_Tarvo::SystemPassword());
        db->Execute(QStringLiteral("INSERT INTO User (UserName, Password) VALUES ('LI', '')"));
    }
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(kNoPassword, vb::vbOK);
    AnswerLogin(QStringLiteral("li"), false);
    basMain::Main();
    ASSERT_TRUE(frmMain::Exists());
    EXPECT_FALSE(basMain::Menu_Enabled(QStringLiteral("mnuUserAdmin")));
    EXPECT_TRUE(basMain::Menu_Enabled(QStringLiteral("mnuPassWord")));
}

TEST_F(StartUpTest, ACancelledLoginEndsTheProgram) {
    ProgramFolder folder;
    AnswerLogin(QString(), true);
    basMain::Main();
    EXPECT_FALSE(frmMain::Exists());
}

}  // namespace

// A first login on a machine whose logon name is proposed: the keys are in the
// password, so "ADMIN" typed there goes to the password and the name is
// refused; the keys then go to the name, its text chosen, so that typing the
// name the message asks for replaces it.
TEST(Login, ARefusedNameTakesTheKeysBackToTheName) {
    ProgramFolder folder;
    frmLogin login;
    ASSERT_TRUE(login.Form_Load());
    login.txtUserName->setText(QStringLiteral("guest"));
    login.show();
    login.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    ASSERT_EQ(QApplication::focusWidget(), login.txtPassword);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("非法用户名！如您首次登录，请使用管理员用户：ADMIN"), vb::vbOK,
                     QStringLiteral("登录"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ADMIN"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_TRUE(login.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), login.txtUserName);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kNoPassword, vb::vbOK, QStringLiteral("警告"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ADMIN"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(login.txtUserName->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(basMain::User().UserName, QStringLiteral("ADMIN"));
}
