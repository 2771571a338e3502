#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class TabbedDialog;
}  // namespace grid

// The options dialog "选项": ten of the persisted settings, the run-only option
// intJX and the three summary options of the open project (optJG, FID_JG,
// XS_JG, written to the project's row at OK). 6615 x 4545 twips, three tabs,
// opening on the second; Ctrl+PgDn and Ctrl+PgUp change the tab.
class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(QWidget* parent = nullptr);

    // OK: refuses a coefficient that is not a number and, for the progressive
    // modes 1 and 2, a missing rate standard (a message; the dialog stays open).
    // Returns true when the dialog closed.
    bool btnOK_Click();
    void btnCancel_Click();

    grid::TabbedDialog* SSTab1 = nullptr;
    QCheckBox* chkRelat = nullptr;
    QCheckBox* chkConv = nullptr;
    QCheckBox* chkZJQF = nullptr;
    QCheckBox* chkSkip = nullptr;
    QRadioButton* optJG[3] = {};
    QComboBox* cbJG = nullptr;
    QLineEdit* tbXS_JG = nullptr;
    QRadioButton* optSumClass[3] = {};
    QRadioButton* optKeyMode[3] = {};
    QLineEdit* tbCL = nullptr;
    QLineEdit* tbJX = nullptr;
    QCheckBox* chkKey999 = nullptr;
    QCheckBox* chkJX = nullptr;
    QCheckBox* chkIsOne = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void Form_Load();
    void KeyMode_Apply(int index);
    void FeeMode_Apply(int index);
};
