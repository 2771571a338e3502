/*
 * Asks for a user name and a password typed twice, and hands the answer back to the user object.
 * Install registers a callback with clsUser; each request then makes a fresh dialog in Show, runs
 * it with exec() and copies its boxes into an InputAnswer. cmdOK_Click does the checking and
 * clears Cancel only after every check has passed, so the cancel button, the close box and Escape
 * leave it true.
 */
#include "shell_gui/frmUserInput.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/vb/MsgBox.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"

namespace {

// User names and passwords hold at most 10 characters.
constexpr int kMaxLength = 10;

}  // namespace

frmUserInput::frmUserInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserInput"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    const QString captions[2] = {QStringLiteral("密码(&P)："), QStringLiteral("密码确认(&R)：")};
    auto* layout = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("用户名(&U)："), this);
    nameLabel->setBuddy(txtUserName);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(txtUserName, 0, 1);
    for (int i = 0; i < 2; ++i) {
        txtPassword[i] = new QLineEdit(this);
        txtPassword[i]->setObjectName(QStringLiteral("txtPassword(%1)").arg(i));
        txtPassword[i]->setEchoMode(QLineEdit::Password);
        txtPassword[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(txtPassword[i]);
        layout->addWidget(label, 1 + i, 0);
        layout->addWidget(txtPassword[i], 1 + i, 1);
    }
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmUserInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserInput::cmdCancel_Click);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Cancel = true;
    basMain::Form_Center(this);
}

bool frmUserInput::cmdOK_Click() {
    // The checks run in order and the first failure ends the call with Cancel still true. The
    // length is taken untrimmed, so spaces count: 10 characters pass and 11 are refused.
    if (txtUserName->text().length() > kMaxLength) {
        vb::MsgBox(QStringLiteral("用户名长度不能超过10位字符！"), vb::vbOKOnly, QStringLiteral("用户名非法"));
        return false;
    }
    // A user without a name could never be told apart at the login.
    if (txtUserName->text().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("用户名不能为空！"), vb::vbOKOnly, QStringLiteral("用户名非法"));
        txtUserName->setFocus();
        return false;
    }
    if (txtPassword[0]->text().length() > kMaxLength) {
        vb::MsgBox(QStringLiteral("密码长度不能超过10位字符！"), vb::vbOKOnly, QStringLiteral("密码非法"));
        return false;
    }
    // The caption set by Show tells the two uses apart: when a password is changed the name
    // already exists and must not be refused for that. This text must stay equal to the caption
    // that a request for a new user carries.
    if (windowTitle() == QStringLiteral("添加用户") && basMain::User().IsExist(txtUserName->text())) {
        vb::MsgBox(QStringLiteral("用户名已经存在！"), vb::vbOKOnly, QStringLiteral("添加失败"));
        txtUserName->setFocus();
        txtUserName->selectAll();
        return false;
    }
    if (txtPassword[1]->text() != txtPassword[0]->text()) {
        vb::MsgBox(QStringLiteral("密码与密码确认不一致！"), vb::vbOKOnly, QStringLiteral("添加失败"));
        txtPassword[0]->setFocus();
        txtPassword[0]->selectAll();
        return false;
    }
    // Cleared before the dialog finishes, because Show reads it as soon as run returns.
    Cancel = false;
    hide();
    done(QDialog::Accepted);
    return true;
}

void frmUserInput::cmdCancel_Click() {
    hide();
    done(QDialog::Rejected);
}

clsUser::InputAnswer frmUserInput::Show(const clsUser::InputRequest& request,
                                        const std::function<void(frmUserInput&)>& run) {
    frmUserInput dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    dialog.txtUserName->setEnabled(request.nameEnabled);
    // A locked name box is filled from the request; an open one starts empty and request.name goes
    // unused.
    if (!request.nameEnabled) dialog.txtUserName->setText(request.name);
    run(dialog);
    // The boxes are copied out even after a cancel, so the caller must look at Cancel before using
    // the name or password. The dialog lives on the stack and is gone once Show returns.
    clsUser::InputAnswer answer;
    answer.Cancel = dialog.Cancel;
    answer.name = dialog.txtUserName->text();
    answer.password = dialog.txtPassword[0]->text();
    return answer;
}

void frmUserInput::Install() {
    clsUser::SetInputDialog([](const clsUser::InputRequest& request) {
        return Show(request, [](frmUserInput& dialog) { dialog.exec(); });
    });
}
