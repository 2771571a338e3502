#pragma once

#include <QDialog>
#include <functional>

#include "shell/clsUser.h"

class QLineEdit;
class QPushButton;

// The user input dialog, for adding a user ("添加用户") and changing a password
// ("密码更改"): a name box, a password box and its confirmation. OK checks the
// lengths (at most 10 characters each), a new name against the existing users
// and the confirmation; a refusal keeps the dialog open. Cancel is true unless
// OK was accepted.
class frmUserInput : public QDialog {
    Q_OBJECT
public:
    explicit frmUserInput(QWidget* parent = nullptr);

    // Registers this dialog as the user object's input dialog (the start-up).
    static void Install();
    // Makes the dialog for a request, lets run drive it (the program: exec()),
    // and reads its boxes.
    static clsUser::InputAnswer Show(const clsUser::InputRequest& request,
                                     const std::function<void(frmUserInput&)>& run);

    bool Cancel = true;

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword[2] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Returns true when the dialog closed with its boxes accepted.
    bool cmdOK_Click();
    void cmdCancel_Click();
};
