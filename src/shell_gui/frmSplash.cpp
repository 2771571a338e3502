#include "shell_gui/frmSplash.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/version.h"
#include "shell_gui/basMainGui.h"

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // A twip is 1/1440 inch, so the window measures about 5.1 x 3.3 inches before the conversion
    // to pixels.
    setFixedSize(basMain::Twips_ToPixels(7395), basMain::Twips_ToPixels(4770));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* picLogo = new QLabel(frame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));

    lblProductName = new QLabel(frame);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont productFont(QStringLiteral("Arial Black"));
    productFont.setPointSizeF(32.25);
    productFont.setBold(true);
    lblProductName->setFont(productFont);

    lblCompanyProduct = new QLabel(QStringLiteral("公路工程造价管理系统"), frame);
    lblCompanyProduct->setObjectName(QStringLiteral("lblCompanyProduct"));
    QFont lishu(QStringLiteral("隶书"));
    lishu.setPointSizeF(20.25);
    lishu.setBold(true);
    lblCompanyProduct->setFont(lishu);

    lblVersion = new QLabel(frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    lblVersion->setFont(arial);

    auto* lblCompany = new QLabel(QStringLiteral("TARVO 开发组"), frame);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    auto* lblCopyright = new QLabel(QStringLiteral("版权所有"), frame);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    auto* lblWarning =
        new QLabel(QStringLiteral("警告：本程序受著作权法保护，未经授权不得复制或分发本程序的全部或部分。"), frame);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    for (QLabel* small : {lblCompany, lblCopyright, lblWarning}) {
        QFont f = small->font();
        f.setPointSize(8);
        small->setFont(f);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(picLogo, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(lblProductName);
    titles->addWidget(lblCompanyProduct);
    titles->addWidget(lblVersion);
    top->addLayout(titles, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(top);
    // The stretch takes the spare height, which keeps the titles at the top and the three small
    // lines at the bottom.
    layout->addStretch(1);
    layout->addWidget(lblCompany);
    layout->addWidget(lblCopyright);
    layout->addWidget(lblWarning);

    // "Version " and the three numbers of the program's version, as 7.0.12.
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(platform::kVersionMajor)
                            .arg(platform::kVersionMinor)
                            .arg(platform::kVersionRevision));
    lblProductName->setText(QStringLiteral("TARVO"));
    basMain::Form_Center(this);
}

// QDialog's own handler rejects the dialog on Escape; taking the key here without calling it keeps
// the splash up.
void frmSplash::keyPressEvent(QKeyEvent* event) { event->accept(); }
void frmSplash::mousePressEvent(QMouseEvent* event) { event->accept(); }

void frmSplash::closeEvent(QCloseEvent* event) {
    // Alt+F4 and a plain close() both arrive here with the flag still false and are ignored,
    // leaving the window visible.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

void SplashUnload(frmSplash* splash) {
    if (!splash) return;
    // The flag goes first because close() delivers the close event before it returns; set
    // afterwards, the event would be ignored.
    splash->m_closing = true;
    splash->close();
}
