/*
 * Shows a small fixed-size box with the program's name and version, from which the Windows system
 * information tool can be started. The constructor does all the building: it makes the child
 * widgets, places them by hand, wires the two buttons and fills in the texts. After that a button
 * click either closes the box or runs StartSysInfo.
 */
#include "shell_gui/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>

#include "platform/vb/MsgBox.h"
#include "platform/version.h"
#include "shell_gui/basMainGui.h"

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 TARVO"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    using basMain::Twips_ToPixels;
    setFixedSize(Twips_ToPixels(5685), Twips_ToPixels(3645));
    // No layout manager is used: positions are in twips from the dialog's top left corner, so a
    // longer text or a new control needs its numbers changed by hand.
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(Twips_ToPixels(left), Twips_ToPixels(top), Twips_ToPixels(width), Twips_ToPixels(height));
    };

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    place(picIcon, 240, 120, 480, 480);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    place(lblTitle, 840, 240, 3885, 480);
    lblCompany = new QLabel(this);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCompany->setWordWrap(true);
    place(lblCompany, 840, 1080, 4335, 1215);

    // The engraved rule: a grey line with a white one just below it.
    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    place(line1, 225, 2415, 5225, 45);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // The two buttons differ in left and width but share a right edge: 4008 + 1500 and 4020 + 1488
    // both make 5508. Change left and width together.
    place(cmdOK, 4008, 2745, 1500, 345);
    cmdSysInfo = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Enter pressed with the focus here still goes to the default button cmdOK; Space or a click
    // starts the tool.
    cmdSysInfo->setAutoDefault(false);
    place(cmdSysInfo, 4020, 3195, 1488, 345);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects, which closes it too
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    lblTitle->setText(QStringLiteral("TARVO  版本 %1.%2.%3")
                          .arg(platform::kVersionMajor)
                          .arg(platform::kVersionMinor)
                          .arg(platform::kVersionRevision));
    lblCompany->setText(QStringLiteral("公路工程造价管理系统\nTARVO 开发组"));
    basMain::Form_Center(this);
}

// The system information tool is a program of the Windows desktop; where it is
// not installed (or cannot start) the user is told so and the box stays open.
void frmAbout::StartSysInfo() {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("msinfo32"));
    // Detached, so the tool keeps running after TARVO ends.
    if (!tool.isEmpty() && QProcess::startDetached(tool, {})) return;
    vb::MsgBox(QStringLiteral("此时系统信息不可用"), vb::vbOKOnly, QStringLiteral("TARVO"));
}
