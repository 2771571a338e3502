#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class clsFile_DJ;
namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

// The machine shift quotas of the machines the open unit-price file prices
// (lower pane under the price list's tab 机械), over the file's rsDEJX, which the
// price list binds at every click on that tab. DEJX has one row per machine for
// the whole installation. Editing a cell of a shipped machine (one of DEJX_STD)
// asks "建议您不要修改标准数据，是否继续？" first; after an edit from column 3 on
// ("可变费用合计" and the consumption columns) the machine is repriced (a machine
// users added gets KBValue and its quota price recomputed) and the price list
// shows the new quota price. An edit of 代号, 名称 or 不变费用 reprices nothing.
class frmSubList_JX : public QWidget, public SingleInstance<frmSubList_JX>, public PaneCommands {
    Q_OBJECT
public:
    void Data_Copy() override {}
    void Data_New() {}
    void Data_Delete() override {}

    void Form_Resize();
    void tdbgSubList_JX_BeforeColEdit(int col, bool& cancel);
    void tdbgSubList_JX_AfterColEdit(int col);

    grid::DataControl* datSubList_JX = nullptr;
    grid::DataGrid* tdbgSubList_JX = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class SingleInstance<frmSubList_JX>;
    frmSubList_JX();
    // Listens to the selected file while the pane shows: prices written anew
    // (the budget price computation) are read again on the machine shown.
    void Notice_Follow(clsFile_DJ* file);
    QPointer<clsFile_DJ> noticeFile_;
    QMetaObject::Connection notice_;
    // Raised while the pane's own edit is told (djgui::Written).
    bool ownWrite_ = false;
};
