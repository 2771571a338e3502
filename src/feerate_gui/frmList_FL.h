#pragma once

#include <QWidget>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

namespace grid {
class DataControl;
class DataGrid;
}  // namespace grid

// The fee categories of the open fee-rate file (top-left pane): code, name and
// the three group sums "0.000", over the selected file's rsList, the one
// recordset that the rate pane (frmSubList_FL) binds too: an edit, an added or
// a deleted row and the current row show in both.
//
// The edit members (Data_Copy, Data_Delete, Data_New) are those of the pane
// interface; the main window calls them on its active pane.
class frmList_FL : public QWidget, public SingleInstance<frmList_FL>, public PaneCommands {
    Q_OBJECT
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected category rows, or the current one after the question
    // "您正删除当前行，是否继续？".
    void Data_Delete() override;

    // Binds the grid to the selected fee-rate file's list when it is bound to
    // another (or to a list that List_Load has reopened); otherwise shows the
    // rows again as the list holds them now.
    void Form_Activate();
    void Form_Resize();
    // Commits the row; a code typed into "编号" that is a whole number from 1 to
    // 12 names the row after its category ("3" gives "汽 车 运 土"); the file
    // tells both panes.
    void tdbgList_FL_AfterColUpdate(int col);

    grid::DataControl* datList_FL = nullptr;
    grid::DataGrid* tdbgList_FL = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class SingleInstance<frmList_FL>;
    frmList_FL();
    void CategoryName_Set();
    QMetaObject::Connection notice_;  // the shown file's RatesChanged
};
