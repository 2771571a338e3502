#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "platform/gui/SingleInstance.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class clsProjInput_Tarvo5;

namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// "导入TARVO5.0数据": the projects of a version-5 database by kind (tabs "预算",
// "概算", "可行估算", "建议估算"), the boxes of the related data to bring along
// ("补充定额", "预算单价", "综合费率"), "导入" and "放弃". Modeless, one instance.
// The import object and the staged copy of the database live as long as the
// dialog: the staged copy goes when the dialog closes, on every way out.
class frmFileInput_TARVO5 : public QDialog, public SingleInstance<frmFileInput_TARVO5> {
    Q_OBJECT
public:
    // What the project import command does with a chosen .MDB: a dialog open
    // on another file closes; strFileName is set, the Tag read (which loads the
    // dialog and opens the database); "Error" unloads it, else it is shown.
    static void Open(const QString& strFileName);

    // The path of the version-5 database; set before the Tag is read.
    QString strFileName;
    // Loads the dialog on first use; "Error" when the database failed to open.
    QString Tag();

    void tbFileInput_Click();
    void btnOK_Click();
    void btnCancel_Click();

    grid::TabStrip* tbFileInput = nullptr;
    grid::DataControl* datFileInput = nullptr;
    grid::DataGrid* tdbgSource = nullptr;
    QGroupBox* fraInput = nullptr;
    std::array<QCheckBox*, 3> chkInput{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The import object, made at Load.
    std::unique_ptr<clsProjInput_Tarvo5> clsProjInput;
    // The projects listed on the selected tab.
    std::shared_ptr<dao::Recordset> rsFileMng;

    ~frmFileInput_TARVO5() override;

    // Escape and the close box leave as "放弃" does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SingleInstance<frmFileInput_TARVO5>;
    frmFileInput_TARVO5();
    void Form_Load();
    // Closes the database (its staged copy goes) and unloads the dialog.
    void Close_Unload();
    bool loaded_ = false;
    QString tag_;
};
