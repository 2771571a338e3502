/*
 * Drives login, password storage and user administration through the real user object, input
 * dialog and administration window, over a database made anew for each test. A test queues what
 * the user would type in typed and then calls a method of user() or clicks a button; the dialog
 * opened by that call takes its entries from the queue while the call is still running. Results
 * are read back with SQL or by logging in, and message boxes are answered by a script that names
 * the expected text. The login state lives in the objects held by basMain, so SetUp points those
 * at the test's own database and TearDown puts the earlier values back.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataGrid.h"
#include "platform/vb/MsgBox.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "shell_gui/frmUserAdmin.h"
#include "shell_gui/frmUserInput.h"
#include "support/Builder.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace {

const QString kLogin = QStringLiteral("登录");
// Shown when a user whose stored password is empty logs in; the login itself still succeeds.
const QString kSetAPassword = QStringLiteral("密码未设置，请在工具菜单设置密码，以确保数据安全！");

// What the user types into the user input dialog for one press of a button:
// the name box (left alone when the box is disabled), the two password boxes,
// and OK or Cancel.
struct Typed {
    QString name;
    QString password;
    QString confirm;
    // The default lets an entry of three texts mean OK. Cancel is looked at before the boxes are
    // filled, so the texts of a cancelled entry are not typed.
    bool cancel = false;
};

// A fresh system database in a temporary program folder, the user object made
// over it, and the real input dialog answered from a queue of typed entries: a
// refused OK takes the next entry, as a user correcting the boxes would.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        basMain::strAppPath = sys.Folder() + QStringLiteral("/");
        basMain::Hooks_InstallParts();  // the logged-in user's name among them
        // The dialog answers itself through this callback, which captures the fixture; each SetUp
        // therefore installs one bound to its own test.
        clsUser::SetInputDialog([this](const clsUser::InputRequest& request) {
            shownCaptions.push_back(request.caption);
            return frmUserInput::Show(request, [this](frmUserInput& dialog) {
                // Read before anything is typed, so both values show how the dialog opened and not
                // what the queue put into it.
                nameEnabled = dialog.txtUserName->isEnabled();
                shownName = dialog.txtUserName->text();
                // The loop ends on Cancel, on an accepted OK or when the queue is empty. The last
                // entry a test queues for a dialog should be one that closes it, as after an empty
                // queue no button is pressed.
                while (!typed.empty()) {
                    const Typed t = typed.front();
                    typed.pop_front();
                    if (t.cancel) return dialog.cmdCancel_Click();
                    if (dialog.txtUserName->isEnabled()) dialog.txtUserName->setText(t.name);
                    dialog.txtPassword[0]->setText(t.password);
                    dialog.txtPassword[1]->setText(t.confirm);
                    // True means the dialog accepted the boxes. False leaves it open, and the next
                    // entry overwrites the boxes.
                    if (dialog.cmdOK_Click()) return;
                }
            });
        });
    }
    // The database is closed before the globals go back, while gclsDB_Tarvo still holds the one
    // set in SetUp.
    void TearDown() override {
        basMain::Database_Close();
        globals.Restore();
    }

    clsUser& user() { return basMain::User(); }
    testsupport::Query Query() { return testsupport::Query(*basMain::gclsDB_Tarvo->Database()); }
    int Count(const QString& sql) { return Query().Scalar(sql).ToInt(); }
    // The fallback text keeps a missing user apart from one without a password, whose stored text
    // is empty.
    QString StoredPassword(const QString& name) {
        return Query()
            .Scalar(QStringLiteral("SELECT Password FROM User WHERE UserName = ") + dao::Quote(name),
                    QStringLiteral("<none>"))
            .ToString();
    }
    // Makes the named user the owner of a project, which is what DelUser must refuse to delete.
    void AddProjectOf(const QString& name) {
        testsupport::Builder(*basMain::gclsDB_Tarvo->Database()).Project(0, QStringLiteral("P"), QString(), name);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    testsupport::GuiGlobalsGuard globals;
    testsupport::SystemDb sys;
    std::deque<Typed> typed;
    // Gets one caption for each dialog opened, not for each press of OK: two entries typed into
    // one dialog leave a single caption.
    std::vector<QString> shownCaptions;
    // Starts as true, so a false value proves that a dialog was opened with the name box locked. A
    // test expecting true needs the caption as proof that a dialog appeared.
    bool nameEnabled = true;
    QString shownName;
};

// While no password is stored, any typed one is accepted, here both an empty text and "whatever".
// The name is found in any case, and UserName takes the stored spelling: "admin" becomes ADMIN.
TEST_F(UserTest, TheAdministratorOfANewDatabaseLogsInWithAnyPasswordAndIsWarned) {
    struct Case {
        const char* name;
        const char* password;
    } cases[] = {{"ADMIN", ""}, {"admin", ""}, {"Admin", "whatever"}};
    for (const Case& c : cases) {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(kSetAPassword, vb::vbOK, QStringLiteral("警告"));
        user().UserOK(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_TRUE(user().OK) << c.name;
        EXPECT_EQ(user().UserName, QStringLiteral("ADMIN"));
    }
}

TEST_F(UserTest, AnUnknownNameOrAWrongPasswordIsRefused) {
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("非法用户名！如您首次登录，请使用管理员用户：ADMIN"), vb::vbOK, kLogin);
        user().UserOK(QStringLiteral("nobody"), QString());
        EXPECT_FALSE(user().OK);
    }
    // ADMIN needs a password first, since without one every password would be accepted and none
    // could be wrong.
    typed = {{QString(), QStringLiteral("Secret1"), QStringLiteral("Secret1")}};
    user().NewPsw(QStringLiteral("ADMIN"));
    {
        // Case matters in passwords.
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("密码错误，再试一次！"), vb::vbOK, kLogin);
        user().UserOK(QStringLiteral("admin"), QStringLiteral("secret1"));
        EXPECT_FALSE(user().OK);
        // UserName is already filled in although the login failed, so only OK tells whether
        // someone is logged in.
        EXPECT_EQ(user().UserName, QStringLiteral("ADMIN"));
    }
    user().UserOK(QStringLiteral("admin"), QStringLiteral("Secret1"));  // no message at all
    EXPECT_TRUE(user().OK);
}

TEST_F(UserTest, PasswordsAreStoredAsSaltedHashes) {
    typed = {{QString(), QStringLiteral("abc123"), QStringLiteral("abc123")}};
    user().NewPsw(QStringLiteral("ADMIN"));
    const QString stored = StoredPassword(QStringLiteral("ADMIN"));
    EXPECT_FALSE(stored.contains(QStringLiteral("abc123")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
    EXPECT_TRUE(clsUser::Password_Matches(stored, QStringLiteral("abc123")));
    EXPECT_FALSE(clsUser::Password_Matches(stored, QStringLiteral("abc124")));
    // The same password twice gives two different stored texts (own salt).
    EXPECT_NE(clsUser::Password_Hash(QStringLiteral("abc123")), clsUser::Password_Hash(QStringLiteral("abc123")));
    // An empty password gets no salt and no hash. It stays an empty text, the same as for a user
    // who never set one.
    EXPECT_EQ(clsUser::Password_Hash(QString()), QString());
}

// The stored form is PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes:
// "pbkdf2-sha256$" & iterations & "$" & salt (hex) & "$" & the 32-byte key
// (hex). The known keys of "password" with the salt "salt" after 1, 2 and
// 4096 iterations match; a new password takes 100,000.
TEST_F(UserTest, PasswordsAreDerivedWithPbkdf2) {
    // The refused rows each alter one part of a matching row: 4095 iterations for the key of 4096,
    // a salt ending in 75 instead of 74, and a count of 0 with the key of one iteration, which
    // must not be treated as 1.
    const struct {
        const char* stored;
        bool matches;
    } cases[] = {
        {"pbkdf2-sha256$1$73616c74$120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b", true},
        {"pbkdf2-sha256$2$73616c74$ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43", true},
        {"pbkdf2-sha256$4096$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a", true},
        {"pbkdf2-sha256$4095$73616c74$c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a", false},
        {"pbkdf2-sha256$1$73616c75$120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b", false},
        {"pbkdf2-sha256$0$73616c74$120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsUser::Password_Matches(QString::fromLatin1(c.stored), QStringLiteral("password")), c.matches)
            << c.stored;
    // The two Chinese characters take three bytes each in UTF-8, so this password covers the
    // conversion to bytes that the ASCII one above cannot show.
    const QString stored = clsUser::Password_Hash(QStringLiteral("口令abc"));
    const QStringList parts = stored.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4) << stored.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("100000"));
    // 32 key bytes at two hex digits each.
    EXPECT_EQ(parts[3].size(), 64);
    EXPECT_TRUE(clsUser::Password_Matches(stored, QStringLiteral("口令abc")));
    EXPECT_FALSE(clsUser::Password_Matches(stored, QStringLiteral("口令abd")));
}

// Rows of older versions, a salted SHA-256 hash or the password as typed,
// still log in, and a successful login stores the password in the new form;
// a refused one leaves the row as it was.
TEST_F(UserTest, OlderPasswordRowsLogInAndAreRehashed) {
    // In this older form the salt is hashed as the text it is written in, directly before the
    // password: "5a1t" and "old" give "5a1told". The newer form instead reads its salt as hex
    // digits, where 73616c74 stands for the bytes of "salt".
    const QString oldHash =
        QStringLiteral("sha256$5a1t$") +
        QString::fromLatin1(
            QCryptographicHash::hash(QStringLiteral("5a1told").toUtf8(), QCryptographicHash::Sha256).toHex());
    const struct {
        const char* name;
        QString stored;
        const char* typed;
    } cases[] = {{"OLDHASH", oldHash, "old"}, {"PLAIN", QStringLiteral("明文1"), "明文1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // The row is written with SQL because AddUser would store the password in the new form.
        basMain::gclsDB_Tarvo->Database()->Execute(
            QStringLiteral("INSERT INTO User (UserName, Password) VALUES (%1, %2)")
                .arg(dao::Quote(name), dao::Quote(c.stored)));
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QStringLiteral("密码错误，再试一次！"), vb::vbOK, kLogin);
            // The wrong password comes first, while the row still has its older form; after a
            // successful login there would be no older row left to test.
            user().UserOK(name, QStringLiteral("wrong"));
            EXPECT_FALSE(user().OK);
        }
        EXPECT_EQ(StoredPassword(name), c.stored);
        testsupport::ScriptedMsgBox boxes;  // no message
        user().UserOK(name, QString::fromUtf8(c.typed));
        EXPECT_TRUE(user().OK);
        const QString rehashed = StoredPassword(name);
        EXPECT_TRUE(rehashed.startsWith(QStringLiteral("pbkdf2-sha256$100000$"))) << rehashed.toStdString();
        EXPECT_TRUE(clsUser::Password_Matches(rehashed, QString::fromUtf8(c.typed)));
        // Every new hash has its own salt, so a second write would change the stored text even for
        // the same password. An equal text therefore proves that the row was left alone.
        user().UserOK(name, QString::fromUtf8(c.typed));
        EXPECT_TRUE(user().OK);
        EXPECT_EQ(StoredPassword(name), rehashed) << "a current row is not written again";
    }
}

TEST_F(UserTest, AddingAUserStoresTheNameInUpperCase) {
    typed = {{QStringLiteral("zhang"), QStringLiteral("pw"), QStringLiteral("pw")}};
    user().AddUser();
    // Also proves that the dialog was opened, which nameEnabled cannot do here because it starts
    // as true.
    EXPECT_EQ(shownCaptions, std::vector<QString>{QStringLiteral("添加用户")});
    EXPECT_TRUE(nameEnabled);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User WHERE UserName = 'ZHANG'")), 1);
    EXPECT_TRUE(clsUser::Password_Matches(StoredPassword(QStringLiteral("ZHANG")), QStringLiteral("pw")));
    EXPECT_TRUE(user().IsExist(QStringLiteral("Zhang")));
    user().UserOK(QStringLiteral("zhang"), QStringLiteral("pw"));
    EXPECT_TRUE(user().OK);
    EXPECT_EQ(user().UserName, QStringLiteral("ZHANG"));
}

TEST_F(UserTest, NewProjectsBelongToTheLoggedInUser) {
    typed = {{QStringLiteral("zhang"), QStringLiteral("pw"), QStringLiteral("pw")}};
    user().AddUser();
    user().UserOK(QStringLiteral("zhang"), QStringLiteral("pw"));
    ASSERT_TRUE(user().OK);
    // The owner is read from the current record of tblProject right afterwards, so the new project
    // must be the record that Project_AddNew leaves there.
    basMain::gclsDB_Tarvo->Project_AddNew(0);
    EXPECT_EQ(basMain::gclsDB_Tarvo->tblProject->Fields(QStringLiteral("UserName")).Value().ToString(),
              QStringLiteral("ZHANG"));
}

// The limit is ten characters for the name and for the password: eleven are refused, ten pass. A
// name of one space counts as empty, and "admin" collides with ADMIN because the case of the name
// does not matter.
TEST_F(UserTest, TheInputDialogRefusesEachFaultWithItsMessageAndStaysOpen) {
    struct Case {
        Typed wrong;
        const char* message;
        const char* title;
    } cases[] = {
        {{QStringLiteral("ABCDEFGHIJK"), QString(), QString()}, "用户名长度不能超过10位字符！", "用户名非法"},
        {{QStringLiteral(" "), QString(), QString()}, "用户名不能为空！", "用户名非法"},
        {{QStringLiteral("LI"), QStringLiteral("12345678901"), QStringLiteral("12345678901")},
         "密码长度不能超过10位字符！",
         "密码非法"},
        {{QStringLiteral("admin"), QString(), QString()}, "用户名已经存在！", "添加失败"},
        {{QStringLiteral("LI"), QStringLiteral("a"), QStringLiteral("b")}, "密码与密码确认不一致！", "添加失败"},
    };
    for (const Case& c : cases) {
        // The refused entry, then one of exactly ten characters each, which passes.
        typed = {c.wrong, {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("0123456789"), QStringLiteral("0123456789")}};
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QString::fromUtf8(c.message), vb::vbOK, QString::fromUtf8(c.title));
        user().AddUser();
        // One row for the second name shows that the dialog stayed open after the refusal and took
        // the next entry; the count for LI shows that the refused entry stored nothing.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User WHERE UserName = 'ABCDEFGHIJ'")), 1) << c.message;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User WHERE UserName = 'LI'")), 0);
        // The next case adds the same name again and would otherwise be refused because it exists.
        basMain::gclsDB_Tarvo->Database()->Execute(QStringLiteral("DELETE FROM User WHERE UserName = 'ABCDEFGHIJ'"));
    }
}

TEST_F(UserTest, CancellingTheInputDialogChangesNothing) {
    typed = {{QString(), QString(), QString(), true}};
    user().AddUser();
    // The one row is the ADMIN that a new database starts with.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User")), 1);
    typed = {{QString(), QStringLiteral("x"), QStringLiteral("x"), true}};
    user().NewPsw(QStringLiteral("ADMIN"));
    EXPECT_EQ(StoredPassword(QStringLiteral("ADMIN")), QString());
}

TEST_F(UserTest, ChangingAPasswordShowsTheFixedNameAndChecksTheConfirmation) {
    // The first entry differs between the two boxes and is refused; the second one corrects it in
    // the same dialog. The names stay empty because the name box is locked and the callback skips
    // it.
    typed = {{QString(), QStringLiteral("neu"), QStringLiteral("new")},
             {QString(), QStringLiteral("neu"), QStringLiteral("neu")}};
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("密码与密码确认不一致！"), vb::vbOK, QStringLiteral("添加失败"));
    user().NewPsw(QStringLiteral("ADMIN"));
    EXPECT_EQ(shownCaptions, std::vector<QString>{QStringLiteral("密码更改")});
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(shownName, QStringLiteral("ADMIN"));
    EXPECT_TRUE(clsUser::Password_Matches(StoredPassword(QStringLiteral("ADMIN")), QStringLiteral("neu")));
}

TEST_F(UserTest, TheMenuEntryChangesThePasswordOfTheLoggedInUser) {
    basMain::gclsDB_Tarvo->Database()->Execute(QStringLiteral("INSERT INTO User (UserName) VALUES ('LI')"));
    testsupport::ScriptedMsgBox boxes;
    // LI has no password yet, so logging in brings up the warning and still succeeds.
    boxes.Expect(kSetAPassword, vb::vbOK);
    user().UserOK(QStringLiteral("li"), QString());
    // Queued before the menu click, since the dialog opens and closes inside that call.
    typed = {{QString(), QStringLiteral("pw"), QStringLiteral("pw")}};
    frmMain::Instance().Menu_Click(QStringLiteral("mnuPassWord"));
    // Destroys the main window inside the test, before TearDown closes the database.
    delete &frmMain::Instance();
    EXPECT_EQ(shownName, QStringLiteral("LI"));
    EXPECT_FALSE(nameEnabled);
    EXPECT_TRUE(clsUser::Password_Matches(StoredPassword(QStringLiteral("LI")), QStringLiteral("pw")));
    // ADMIN is still without a password, so the menu entry changed the row of the logged-in user
    // and no fixed one.
    EXPECT_EQ(StoredPassword(QStringLiteral("ADMIN")), QString());
}

TEST_F(UserTest, DeletingARefusesTheAdministratorAndOwnersOfProjects) {
    // The apostrophe is doubled only inside the SQL text; the stored name is O'NEIL. It checks
    // that DelUser copes with such a name both when it looks for projects and when it deletes.
    basMain::gclsDB_Tarvo->Database()->Execute(QStringLiteral("INSERT INTO User (UserName) VALUES ('O''NEIL')"));
    AddProjectOf(QStringLiteral("O'NEIL"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您不能删除系统管理员用户！"), vb::vbOK, QStringLiteral("删除失败"));
        boxes.Expect(QStringLiteral("删除用户前必须先删除用户在系统中的建设项目！"), vb::vbOK,
                     QStringLiteral("删除失败"));
        user().DelUser(QStringLiteral("ADMIN"));
        user().DelUser(QStringLiteral("O'NEIL"));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User")), 2);
    basMain::gclsDB_Tarvo->Database()->Execute(QStringLiteral("DELETE FROM Project"));
    // With the project gone the user is deleted without any question. The confirmation belongs to
    // the window's delete button, not to DelUser.
    user().DelUser(QStringLiteral("O'NEIL"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User")), 1);
}

TEST_F(UserTest, TheAdministrationWindowListsEditsAddsAndDeletesUsers) {
    frmUserAdmin window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("用户管理"));
    grid::DataGrid& g = *window.tdbgUserAdmin;
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Columns(0)->Caption(), QStringLiteral("用户名"));
    EXPECT_EQ(g.Columns(1)->Caption(), QStringLiteral("描述"));
    EXPECT_EQ(g.CellText(0, 0), QStringLiteral("ADMIN"));
    EXPECT_EQ(g.CellText(0, 1), QStringLiteral("系统管理员"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("用户名不能修改！"), vb::vbOK, QStringLiteral("TARVO"));
        // Typing into the name column is refused with a message, while the description column
        // beside it can be edited.
        EXPECT_FALSE(g.TypeInto(0, 0, QStringLiteral("ROOT")));
    }
    ASSERT_TRUE(g.TypeInto(0, 1, QStringLiteral("管理员")));
    // The typed text reaches the table with Update, so the count comes after it.
    ASSERT_TRUE(g.Update());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User WHERE Note = '管理员' AND UserName = 'ADMIN'")), 1);

    // An empty password is allowed when adding a user. The grid must show the new row at once,
    // with the name in upper case.
    typed = {{QStringLiteral("wang"), QString(), QString()}};
    window.btnAdd->click();
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.CellText(1, 0), QStringLiteral("WANG"));

    // The delete button works on the grid's current row, so the cursor has to stand on WANG before
    // the click.
    ASSERT_TRUE(g.MoveTo(1, 1));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除用户:WANG，是否继续？"), vb::vbNo, QStringLiteral("TARVO"));
        window.btnDel->click();
        // The question must offer Yes and No; the answer No leaves the row in the grid.
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
    }
    EXPECT_EQ(g.RowCount(), 2);
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("您正删除用户:WANG，是否继续？"), vb::vbYes);
        window.btnDel->click();
    }
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM User")), 1);

    // Back to ADMIN, the only row left, because the password button also takes its user from the
    // current row.
    ASSERT_TRUE(g.MoveTo(0, 1));
    typed = {{QString(), QStringLiteral("pw"), QStringLiteral("pw")}};
    window.btnNewPsw->click();
    EXPECT_EQ(shownName, QStringLiteral("ADMIN"));
    EXPECT_TRUE(clsUser::Password_Matches(StoredPassword(QStringLiteral("ADMIN")), QStringLiteral("pw")));
}

}  // namespace
