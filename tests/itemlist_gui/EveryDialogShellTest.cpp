// The keys of the shell's dialogs (EveryDialogKeys.h drives them): the About
// box, the login, the users' administration and its input dialog, the
// options; and the splash window, which takes no keys at all.

#include <QLineEdit>
#include <memory>
#include <optional>

#include "itemlist_gui/EveryDialogKeys.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "platform/vb/App.h"
#include "platform/vb/Session.h"
#include "project_gui/ProjectDialogsFixture.h"
#include "shell_gui/frmAbout.h"
#include "shell_gui/frmLogin.h"
#include "shell_gui/frmOption.h"
#include "shell_gui/frmSplash.h"
#include "shell_gui/frmUserAdmin.h"
#include "shell_gui/frmUserInput.h"

namespace everydialog {
namespace {

const QString kNoPassword = QStringLiteral("密码未设置，请在工具菜单设置密码，以确保数据安全！");

class EveryShellDialog;
using ShellCase = DialogCase<EveryShellDialog>;

// A fresh system database (ADMIN without a password) in a program folder of
// its own, a budget project open on its row, and the user object's input
// dialog answered by a cancel that is counted.
class EveryShellDialog : public projecttest::DialogsTest, public ::testing::WithParamInterface<ShellCase> {
public:
    void SetUp() override {
        DialogsTest::SetUp();
        vb::SetAppPath(sys.Folder());  // the login's instance lock lies beside this database
        pid = AddProject(QStringLiteral("张工"), 0, QStringLiteral("项目"));
        basMain::gclsDB_Tarvo->tblProject->Seek(QStringLiteral("="), {pid});
        OpenWithoutPanes(pid, 0);
        clsUser::SetInputDialog([this](const clsUser::InputRequest& request) {
            inputs << request.caption;
            return clsUser::InputAnswer{};
        });
    }
    void TearDown() override {
        dialog.reset();
        boxes.reset();
        frmLogin::InstanceLock().Unlock();
        DialogsTest::TearDown();
    }
    template <class D>
    D& Make() {
        boxes.reset();
        dialog = std::make_unique<D>();
        return static_cast<D&>(*dialog);
    }
    QDialog* Show() {
        dialog->show();
        return dialog.get();
    }
    template <class D>
    D& As() {
        return static_cast<D&>(*dialog);
    }
    // The login as the start-up loads it, the name box holding the name proposed.
    QDialog* Login(const QString& proposed) {
        frmLogin::InstanceLock().Unlock();
        auto& login = Make<frmLogin>();
        EXPECT_TRUE(login.Form_Load());
        login.txtUserName->setText(proposed);
        return Show();
    }
    // The user input dialog as the user object shows it.
    QDialog* Input(const QString& caption, bool nameEnabled) {
        auto& input = Make<frmUserInput>();
        input.setWindowTitle(caption);
        input.txtUserName->setEnabled(nameEnabled);
        if (!nameEnabled) input.txtUserName->setText(QStringLiteral("ADMIN"));
        return Show();
    }
    // Types key by key into the control that has the keys (a grid's first
    // key opens its editor, which takes the next).
    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(Keys(*dialog), c.toLatin1());
    }
    void TypeAndTab(const QString& text) {
        Type(text);
        QTest::keyClick(Keys(*dialog), Qt::Key_Tab);
    }
    QString Note() {
        return Query().Scalar(QStringLiteral("SELECT Note FROM User WHERE UserName = 'ADMIN'"), QString()).ToString();
    }
    QString ProjectOption(const char* column) {
        return Query()
            .Scalar(QStringLiteral("SELECT %1 FROM Project WHERE PID = %2").arg(QString::fromLatin1(column)).arg(pid),
                    QStringLiteral("<none>"))
            .ToString();
    }

    std::unique_ptr<QDialog> dialog;
    std::optional<testsupport::ScriptedMsgBox> boxes;
    QStringList inputs;
    QString before;
    std::int32_t pid = 0;
};

TEST_P(EveryShellDialog, FirstStopEnterEscapeAndTheCloseBox) { Drive(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryShellDialog,
    ::testing::Values(
        // Nothing to type: 确定 has the keys, and Enter, Escape and the close
        // box all close the box.
        ShellCase{"关于",
                  [](EveryShellDialog& f) {
                      f.Make<frmAbout>();
                      return f.Show();
                  },
                  "cmdOK", [](EveryShellDialog&) {},
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
                  },
                  [](EveryShellDialog& f) { EXPECT_FALSE(f.dialog->isVisible()); }},
        // The name proposed: the password has the keys; Enter is 确定 and logs
        // in. Escape and the close box are 取消: no login, the start-up ends.
        ShellCase{"登录", [](EveryShellDialog& f) { return f.Login(QStringLiteral("admin")); }, "txtPassword",
                  [](EveryShellDialog& f) {
                      f.boxes.emplace().Expect(kNoPassword, vb::vbOK, QStringLiteral("警告"));
                      QTest::keyClicks(Keys(*f.dialog), QStringLiteral("x"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_TRUE(basMain::User().OK);
                      EXPECT_EQ(basMain::User().UserName, QStringLiteral("ADMIN"));
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(basMain::User().OK);
                      EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
                  }},
        // No name proposed: the name has the keys.
        ShellCase{"登录，无用户名", [](EveryShellDialog& f) { return f.Login(QString()); }, "txtUserName",
                  [](EveryShellDialog& f) {
                      f.boxes.emplace().Expect(kNoPassword, vb::vbOK, QStringLiteral("警告"));
                      f.TypeAndTab(QStringLiteral("admin"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_TRUE(basMain::User().OK);
                      EXPECT_FALSE(f.dialog->isVisible());
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(basMain::User().OK);
                      EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
                  }},
        // The users' grid has the keys; Enter in a description commits it and
        // presses no button (the window has no default one). Escape and the
        // close box are 退出; Escape after the Enter has no typing left to
        // undo: it writes the description and leaves.
        ShellCase{"用户管理",
                  [](EveryShellDialog& f) {
                      f.Make<frmUserAdmin>();
                      return f.Show();
                  },
                  "tdbgUserAdmin",
                  [](EveryShellDialog& f) {
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Right);
                      f.Type(QStringLiteral("audit"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_TRUE(f.dialog->isVisible());
                      EXPECT_EQ(f.inputs, QStringList());
                      EXPECT_EQ(f.As<frmUserAdmin>().tdbgUserAdmin->CellText(0, 1), QStringLiteral("audit"));
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Escape);
                      QCoreApplication::processEvents();
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(f.Note(), QStringLiteral("audit"));
                  },
                  [](EveryShellDialog& f) { EXPECT_EQ(f.inputs, QStringList()); }},
        // Adding a user: the name has the keys; Enter is 确定 with the boxes
        // filled. Escape and the close box are 取消.
        ShellCase{"添加用户", [](EveryShellDialog& f) { return f.Input(QStringLiteral("添加用户"), true); },
                  "txtUserName",
                  [](EveryShellDialog& f) {
                      f.TypeAndTab(QStringLiteral("wang"));
                      f.TypeAndTab(QStringLiteral("pw"));
                      QTest::keyClicks(Keys(*f.dialog), QStringLiteral("pw"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(f.As<frmUserInput>().Cancel);
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(f.As<frmUserInput>().txtUserName->text(), QStringLiteral("wang"));
                      EXPECT_EQ(f.As<frmUserInput>().txtPassword[0]->text(), QStringLiteral("pw"));
                  },
                  [](EveryShellDialog& f) { EXPECT_TRUE(f.As<frmUserInput>().Cancel); }},
        // Changing a password: the name is given, the password has the keys.
        ShellCase{"密码更改", [](EveryShellDialog& f) { return f.Input(QStringLiteral("密码更改"), false); },
                  "txtPassword(0)",
                  [](EveryShellDialog& f) {
                      f.TypeAndTab(QStringLiteral("pw"));
                      QTest::keyClicks(Keys(*f.dialog), QStringLiteral("pw"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(f.As<frmUserInput>().Cancel);
                      EXPECT_EQ(f.As<frmUserInput>().txtPassword[0]->text(), QStringLiteral("pw"));
                  },
                  [](EveryShellDialog& f) { EXPECT_TRUE(f.As<frmUserInput>().Cancel); }},
        // The options open on 汇总, whose first control has the keys; Enter
        // is 确定 and stores what was chosen. Escape and the close box are
        // 取消: nothing changes.
        ShellCase{"选项",
                  [](EveryShellDialog& f) {
                      basMain::intSumClass = 0;
                      f.before = f.ProjectOption("optJG");
                      f.Make<frmOption>();
                      return f.Show();
                  },
                  "optJG(0)",
                  [](EveryShellDialog& f) {
                      // To 汇总最低层次 and its 目.
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Tab);
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Tab);
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Right);
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(basMain::intSumClass, 1);
                      EXPECT_EQ(f.ProjectOption("optJG"), QStringLiteral("0"));
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_EQ(basMain::intSumClass, 0);
                      EXPECT_EQ(f.ProjectOption("optJG"), f.before);
                  }},
        // Ctrl+PgDn changes the page, to 单价分析表, whose first control has
        // the keys: Down chooses "单价文件中已作选择", Enter is 确定 and keeps it.
        ShellCase{"选项，Ctrl+PgDn",
                  [](EveryShellDialog& f) {
                      basMain::intKeyMode = 0;
                      f.Make<frmOption>();
                      return f.Show();
                  },
                  "optJG(0)",
                  [](EveryShellDialog& f) {
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_PageDown, Qt::ControlModifier);
                      ASSERT_EQ(f.As<frmOption>().SSTab1->currentIndex(), 2);
                      ASSERT_TRUE(FocusIn(*f.dialog, "optKeyMode(0)")) << FocusPath(*f.dialog).toStdString();
                      QTest::keyClick(Keys(*f.dialog), Qt::Key_Down);
                  },
                  [](EveryShellDialog& f) {
                      EXPECT_FALSE(f.dialog->isVisible());
                      EXPECT_EQ(basMain::intKeyMode, 1);
                  },
                  [](EveryShellDialog&) { EXPECT_EQ(basMain::intKeyMode, 0); }}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return std::to_string(info.index); });

// A description typed and left by the close box, or by Escape once the cell is
// committed, is written as 退出 writes it.
TEST_F(EveryShellDialog, TheUsersWindowKeepsADescriptionAsItsWayOutDoes) {
    Make<frmUserAdmin>();
    Show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(Keys(*dialog), Qt::Key_Right);
    Type(QStringLiteral("audit"));
    dialog->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Note(), QStringLiteral("audit"));
}

// The splash window has no control and takes no keys: Escape and Alt+F4 leave
// it on the screen; the start-up alone closes it.
TEST(EveryDialogSplash, EscapeAndTheCloseBoxLeaveIt) {
    frmSplash splash;
    splash.show();
    splash.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    QTest::keyClick(&splash, Qt::Key_Escape);
    QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
    splash.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash.isVisible());
    SplashUnload(&splash);
    EXPECT_FALSE(splash.isVisible());
}

}  // namespace
}  // namespace everydialog
