#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class clsFile_DJ;
namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// The price list of the open unit-price file (top-left pane): its prices under
// the tabs 人工, 材料 and 机械, filtered by code modulo 1000 (人工 below 10,
// 材料 10 to 393, 机械 above 394: a remainder of 394 shows under no tab) and
// sorted by it. While "检查 预算价＝0" (mnuDJCheck) is checked a tab lists only
// the rows whose budget or quota price is 0 or empty. The tab drives the lower
// pane: nothing under 人工, the material pane (frmSubList_CL) on its tab
// "单价计算" under 材料, the machine pane (frmSubList_JX) under 机械.
//
// Columns: 代号 Code, 名称 Name, 单位 Unit, 定额单价 List_DEDJ.Value "0.00",
// 预算单价 List_DJ.Value "0.00", 是否主要材料 IsKey. The budget price and the key
// flag are editable in every row, the first four columns only in rows of
// resources users added (IsNew true or empty); name, unit, quota price and key
// flag belong to the dictionary every file shares.
class frmList_DJ : public QWidget, public SingleInstance<frmList_DJ>, public PaneCommands {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmList_DJ() override;
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected price rows of the file (List_DJ only), or the current
    // one after "您正删除当前行，是否继续？", then shows the lower pane's rows again.
    void Data_Delete() override;
    // Every budget price of the file that is exactly 0, whatever the tab and the
    // filter, becomes its quota price; empty and other prices stay.
    void initDJ();
    // Commits the shown grids, asks about legs whose shares do not add up
    // to 1 (Shares_Confirm) and runs the file's budget price computation
    // (an error is shown as "错误" & number & ":" & description, the run
    // rolled back). The list and the lower pane follow the file's notice:
    // each shows the new prices on the row it stood on.
    void DJComput();
    // Under 材料 only: each selected material joins the price computation
    // once; the current row's material is the file's (intCLCode), on which
    // the material pane stands when it follows the file's notice.
    void CLComput_Insert();

    // The working list := the selected file's rsList.
    void Form_Activate();
    void Form_Resize();
    // The tab change: filter, sort, bind, and the lower pane. Nothing while the
    // lower pane holds the quota library window.
    void tbList_DJ_Click();
    // The row change: editable columns and the file's current codes; nothing
    // more when only the column changed.
    void tdbgList_DJ_RowColChange(const QByteArray& lastRow, int lastCol);

    // The filter of a tab ("人工", "材料", "机械"), with the check text when check is set.
    static QString TabFilter(const QString& tab, bool check);

    grid::TabStrip* tbList_DJ = nullptr;
    grid::DataControl* datList_DJ = nullptr;
    grid::DataGrid* tdbgList_DJ = nullptr;
    // The selected file's rsList, taken at activation (initDJ walks it).
    std::shared_ptr<dao::Recordset> rsList;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class SingleInstance<frmList_DJ>;
    frmList_DJ();
    // Listens to the file the list shows: its prices written anew are read
    // again (Prices_Reread), the list on the row it stood on.
    void Notice_Follow(clsFile_DJ* file);
    void Prices_Reread();
    // Before the budget price computation: the materials whose legs' shares
    // (运量比例) do not add up to 1 are named, and the computation runs only
    // when the user goes on (true also when there is none).
    bool Shares_Confirm(clsFile_DJ& file);
    QPointer<clsFile_DJ> noticeFile_;
    QMetaObject::Connection notice_;
    // Raised while the list's own price edit is told (djgui::Written).
    bool ownWrite_ = false;
};
