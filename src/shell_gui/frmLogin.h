#pragma once

#include <QDialog>

namespace vb {
class SingleInstanceLock;
}
class QLineEdit;
class QPushButton;

// The login window "登录": refuses a second running instance, proposes the
// user's logon name, fixes the program folder and, before the first login
// attempt, offers the compaction of the closed system database ("整理数据库").
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The window's load. False (after the message) when another instance of the
    // program runs: the start-up then ends the program.
    bool Form_Load();
    // The lock that marks the running instance, taken by the first load and held
    // to the end of the program.
    static vb::SingleInstanceLock& InstanceLock();

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* btnCompact = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    // Compacts "TARVO.MDB" of the program folder and tells the user the outcome.
    void btnCompact_Click();

    // The compaction itself, on the closed system database of a program folder:
    // compact into "TARVO.NEW" (which must then open with the password check and
    // pass an integrity check), then swap: the old "TARVO.BAK" is deleted, the
    // database becomes "TARVO.BAK" and the copy "TARVO.MDB". A failing step raises
    // its error after putting back what it had moved, so the folder always keeps
    // a working "TARVO.MDB".
    static void Database_Compact(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;
};
