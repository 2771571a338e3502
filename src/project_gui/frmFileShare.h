#pragma once

#include <QDialog>
#include <memory>

#include "platform/gui/DialogRunner.h"
#include "platform/gui/SingleInstance.h"

class QPushButton;

namespace dao {
class Recordset;
}

namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// "选择共享文件到本项目": the unit-price files ("单价文件") or fee-rate files
// ("费率文件") of the system that are offered for sharing; "确定" links the grid's
// current file into the open project (a file it already links changes nothing).
// Modal, one instance reached through Instance(), only while a project is open.
class frmFileShare : public QDialog, public DialogRunner<frmFileShare>, public SingleInstance<frmFileShare> {
    Q_OBJECT
public:
    // Instance() creates and loads the window, Exists(), Unload() (SingleInstance).
    static constexpr bool kLoadOnFirstUse = true;

    // Shows the dialog modal and unloads it after; tests answer it through
    // Runner(), which receives the loaded dialog.
    static void Run();

    void tbFileShare_Click();
    void btnOK_Click();
    void btnCancel_Click();

    grid::TabStrip* tbFileShare = nullptr;
    grid::DataGrid* tdbgFileShare = nullptr;
    grid::DataControl* datFileShare = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The files listed on the selected tab (bound to the grid).
    std::shared_ptr<dao::Recordset> rsFileShare;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SingleInstance<frmFileShare>;
    frmFileShare();
    void Form_Load();
};
