#include "shell_gui/frmLogin.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Database.h"
#include "platform/dao/FilesInUse.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Session.h"
#include "platform/vb/Strings.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/basMainGui.h"

vb::SingleInstanceLock& frmLogin::InstanceLock() {
    static std::unique_ptr<vb::SingleInstanceLock> lock;
    const QString path = vb::SingleInstanceLock::PathFor(basMain::ProgramFolder());
    if (!lock || (!lock->IsLocked() && lock->Path() != path)) lock = std::make_unique<vb::SingleInstanceLock>(path);
    return *lock;
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("登录"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    auto* nameLabel = new QLabel(QStringLiteral("用户名(&U)："), this);
    nameLabel->setBuddy(txtUserName);
    auto* passwordLabel = new QLabel(QStringLiteral("密码(&P)："), this);
    passwordLabel->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    btnCompact = new QPushButton(QStringLiteral("整理数据库"), this);
    btnCompact->setObjectName(QStringLiteral("btnCompact"));
    btnCompact->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(btnCompact, &QPushButton::clicked, this, &frmLogin::btnCompact_Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(txtUserName, 0, 1);
    layout->addWidget(passwordLabel, 1, 0);
    layout->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCompact);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setFixedSize(basMain::Twips_ToPixels(4065), basMain::Twips_ToPixels(1815));
}

bool frmLogin::Form_Load() {
    vb::SingleInstanceLock& instance = InstanceLock();
    if (!instance.TryLock()) {
        // Only a lock another start holds is a second start; a lock that
        // cannot be made tells what keeps it from being made.
        if (instance.HeldByAnother())
            vb::MsgBox(QStringLiteral("软件已装载，不能同时运行软件的多个实例！"));
        else
            vb::MsgBox(QStringLiteral("程序文件夹不能写入，软件不能运行：") +
                           QDir::toNativeSeparators(QDir::cleanPath(basMain::ProgramFolder())) +
                           QStringLiteral("\n处理建议：请查看文件存放位置是否只读，并改为可读写！"),
                       vb::vbOKOnly, QStringLiteral("登录"), instance.WhyNotMade());
        return false;
    }
    // The staged copies of import sources that a killed or crashed run left,
    // and the scratch files of a compaction killed on its way.
    dao::RemoveAbandonedStagedCopies();
    dao::RemoveAbandonedCompaction(QDir(basMain::ProgramFolder()).filePath(QStringLiteral("TARVO.NEW")));
    basMain::Form_Center(this);
    // The logon name when it takes 1 to 8 bytes (GBK), else nothing.
    txtUserName->setText(vb::ProposedLogonName());
    basMain::strAppPath = basMain::ProgramFolder();
    return true;
}

// A login attempt; the compaction is offered only before the first one, while
// the system database is still closed.
void frmLogin::cmdOK_Click() {
    btnCompact->hide();
    try {
        basMain::User().UserOK(txtUserName->text(), txtPassword->text());
    } catch (const platform::Error& e) {
        // The system database could not be opened (or made): the user is told,
        // and the window stays for another attempt or a cancel.
        vb::MsgBox(platform::UserText(e), vb::vbOKOnly, QStringLiteral("登录"), platform::ErrorDetails(e));
        return;
    }
    if (basMain::User().OK) {
        accept();
        return;
    }
    // The box the refusal is about gets the keys, its text chosen: the name
    // when no user of that name was found, else the password.
    QLineEdit* wrong = basMain::User().UserName == txtUserName->text().toUpper() ? txtPassword : txtUserName;
    wrong->setFocus(Qt::OtherFocusReason);
    wrong->selectAll();
}

void frmLogin::cmdCancel_Click() { reject(); }

void frmLogin::reject() {
    if (basMain::gclsUser) basMain::gclsUser->OK = false;
    QDialog::reject();
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (txtUserName->text().isEmpty() ? txtUserName : txtPassword)->setFocus(Qt::OtherFocusReason);
}

void frmLogin::Database_Compact(const QString& folder) {
    const QDir dir(folder);
    // The copy is checked by the compaction itself (opened with the password,
    // integrity checked) and deleted in any case; the database keeps its
    // place, and is untouched when a step fails or another program has it
    // open.
    dao::CompactInPlace(dir.filePath(QStringLiteral("TARVO.MDB")), dir.filePath(QStringLiteral("TARVO.NEW")),
                        dir.filePath(QStringLiteral("TARVO.BAK")), clsDB_Tarvo::SystemPassword());
}

void frmLogin::btnCompact_Click() {
    // The first login makes the system database: before it there is none.
    if (!QFileInfo::exists(QDir(basMain::strAppPath).filePath(QStringLiteral("TARVO.MDB")))) {
        vb::MsgBox(QStringLiteral("系统数据库尚未建立（第一次登录时建立），没有需要整理的数据库。"), vb::vbInformation,
                   QStringLiteral("整理数据库"));
        return;
    }
    vb::HourglassGuard busy;
    try {
        Database_Compact(basMain::strAppPath);
    } catch (const platform::Error& e) {
        busy.Release();
        vb::MsgBox(
            QStringLiteral("数据库整理失败：") + e.Description() + vb::vbCrLf + QStringLiteral("原数据库未改变。"),
            vb::vbExclamation, QStringLiteral("整理数据库"));
        return;
    }
    btnCompact->setEnabled(false);  // one compaction per run
    busy.Release();
    vb::MsgBox(QStringLiteral("数据库整理完成，原数据库已保存为 TARVO.BAK。"), vb::vbInformation,
               QStringLiteral("整理数据库"));
}
