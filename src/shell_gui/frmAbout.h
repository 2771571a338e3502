#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the title line with the version, the maker's lines and the
// button that starts the system information tool. 5685 x 3645 twips.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts the system information tool; where none can be started, says
    // "此时系统信息不可用".
    void StartSysInfo();

    QLabel* lblTitle = nullptr;
    QLabel* lblCompany = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
