#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace dao {
class Recordset;
}

// The logged-in user and the users of the system database (table User: UserName
// upper case, at most 10 characters; Password; Note). One instance,
// basMain::gclsUser, made on its first use by basMain::User(); its creation opens
// the system database "TARVO.MDB" of the program folder (made first when it is
// missing).
//
// Passwords are kept as keys derived with PBKDF2-HMAC-SHA256 over 100,000
// iterations and a salt of their own ("pbkdf2-sha256$100000$<salt>$<key>"),
// never as the typed text; rows of older versions (a salted SHA-256 hash or the
// text itself) still log in and are stored in the new form at their next
// successful login. A user whose Password is Null or empty has none set: any password
// text logs in, with a warning. The shipped user "ADMIN" has none.
class clsUser {
public:
    // What the user input dialog is asked to show: its caption ("添加用户" or
    // "密码更改") and, for a password change, the fixed user name.
    struct InputRequest {
        QString caption;
        QString name;
        bool nameEnabled = true;
    };
    // The dialog's boxes after it closed; Cancel unless its OK was accepted.
    struct InputAnswer {
        bool Cancel = true;
        QString name;
        QString password;
    };
    // The user input dialog is a window; the GUI registers it (frmUserInput) and
    // tests may register their own. Without one every request is cancelled.
    using InputDialog = std::function<InputAnswer(const InputRequest&)>;
    static InputDialog SetInputDialog(InputDialog dialog);

    // Sets the data-access object's path to strAppPath & "TARVO.MDB" (creating
    // the file from the program folder's data when missing) and opens tblUser.
    // An error of the opening reaches the caller.
    clsUser();
    ~clsUser();
    clsUser(const clsUser&) = delete;
    clsUser& operator=(const clsUser&) = delete;

    bool OK = false;
    QString UserName;  // upper case, the user found at the last login attempt
    std::shared_ptr<dao::Recordset> tblUser;

    bool IsExist(const QString& strName);
    void AddUser();
    void DelUser(const QString& strName);
    void NewPsw(const QString& strName);
    // Tests a login, sets OK and UserName and shows its own messages.
    void UserOK(const QString& strName, const QString& strPws);

    // The stored form of a password: "" for none, else a salted hash.
    static QString Password_Hash(const QString& password);
    // True when typed is the password whose stored form is stored (a stored
    // text that is not a hash is compared as it stands).
    static bool Password_Matches(const QString& stored, const QString& typed);

private:
    bool Seek(const QString& strName);
};
