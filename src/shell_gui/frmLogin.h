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
    // The lock that marks the running instance of the installation (beside the
    // system database of the program folder), taken by the first load and held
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
    // refused while any other process has "TARVO.MDB" open (the compaction
    // holds the file's exclusive lock from before its first write to its end);
    // compacted into "TARVO.NEW" (which must open with the password check and
    // pass an integrity check), the former content kept as "TARVO.BAK" (an
    // older one deleted), and the compacted pages written into "TARVO.MDB"
    // where it stands; "TARVO.NEW" goes. A failing step raises its error and
    // leaves "TARVO.MDB" as it was.
    static void Database_Compact(const QString& folder);

    // Escape and the close box cancel the login, as 取消 does.
    void reject() override;

protected:
    // The keys start in the password when the name box holds a name, else in the name.
    void showEvent(QShowEvent* event) override;
};
