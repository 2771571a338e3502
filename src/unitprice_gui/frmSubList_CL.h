#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class clsFile_DJ;
namespace platform {
class Variant;
}
namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// The build-up of material prices of the open unit-price file (lower pane under
// the price list's tab 材料), on three tabs: "单价计算" every computed material
// (rsCLComput), "运费计算" the freight legs of the current material (rsCLYF_List)
// and "原价计算" its sources (rsCLYJ_List). Below the legs and sources the quota
// grid holds the quotas of a self-operated leg (ToolNo 0) or of a source; it is
// shown exactly while the quota selection target intDESelectTo is 1 (leg) or 2
// (source). The pane stores what is typed and computes no price.
class frmSubList_CL : public QWidget, public SingleInstance<frmSubList_CL>, public PaneCommands {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmSubList_CL() override;
    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected quota rows (without a question), then the selected
    // upper rows: legs or sources from their recordset, computed materials by
    // their CLComput row (FID, Code). With no row selected, the current row of
    // the grid that holds the keys after the question "您正删除当前行，是否继续？"
    // (the Delete key of either grid comes here). Failures are shown as a
    // failed commit.
    void Data_Delete() override;
    // The place list of the upper grid's column 0 on "运费计算": one entry per
    // CLYFSave row in key order; an empty table leaves the list as it was.
    void optYFSet();
    // On "运费计算" with a current leg: saves (Where, ToolNo) and its six values
    // t_kmDJ, kmValue, ZXDJ, ZXCount, QTDJ and AddRate into CLYFSave, overwriting
    // a saved pair; a new place joins the place list at its end.
    void SaveCLYF();

    void Form_Resize();
    void tbSubList_CL_BeforeClick(bool& cancel);
    void tbSubList_CL_Click();

    // The upper grid's cell rules (every step of the row change passes over
    // its failure):
    // - a row change follows the row: on "单价计算" the price list moves to the
    //   material; on "原价计算" the quota grid shows the source's quotas
    //   (intDESelectTo 2); on "运费计算" those of a self-operated leg (ToolNo 0,
    //   intDESelectTo 1); otherwise and on the new-row line it is hidden (0);
    // - a completed edit of the place keeps it as strWhere; every edit but the
    //   place of a leg commits the row; a source name also becomes the
    //   material's supply place (its CLComput row by FID and intCLCode);
    // - a self-operated leg with transport quotas keeps ToolNo 0:
    //   "如改为非自办运输，必须先删除计算定额！";
    // - choosing a transport means fills columns 2 to 7 from the saved route of
    //   (place, means) and shows the quota grid for means 0 only;
    // - a new leg or source row takes FID and the material's code, the material
    //   joining the computation first when it is not in it.
    void tdbgSubList_CL_RowColChange(const QByteArray& lastRow);
    void tdbgSubList_CL_AfterColEdit(int col);
    void tdbgSubList_CL_BeforeColUpdate(int col, const platform::Variant& oldValue, bool& cancel);
    void tdbgSubList_CL_ComboSelect(int col);
    // The quota grid's cell rules: a code that is no number refuses every
    // edit ("请先输入定额编号！"); a new code must be a quota of the project's
    // library of its size ("找不到定额 " & the typed text); a saved row's code
    // stays ("要改用定额，删除本定额，再增加！"); a quantity that is no number is
    // refused silently. A new row takes FID, the material's code and strWhere
    // and, while the pane is the active window, is completed from its library.
    void tdbgCLComput_DE_BeforeColUpdate(int col, bool& cancel);
    // The tip of a quota row: one line per consumption row, code, name, unit
    // and consumption "0.000"; off the rows the hint to add a quota.
    QString tdbgCLComput_DE_Tip(int visibleRow);

    grid::TabStrip* tbSubList_CL = nullptr;
    grid::DataControl* datSubList_CL = nullptr;
    grid::DataGrid* tdbgSubList_CL = nullptr;
    grid::DataControl* datCLComput_DE = nullptr;
    grid::DataGrid* tdbgCLComput_DE = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SingleInstance<frmSubList_CL>;
    frmSubList_CL();
    // The upper grid's columns for a tab.
    void Columns_Set(const QString& tab);
    void Grids_Place();
    void QuotaGrid_Show(bool show, int selectTo);
    // Binds the quota grid to the quotas of the upper grid's current source or
    // self-operated leg, or leaves it hidden.
    void QuotaGrid_Follow();
    // Listens to the file the pane shows: a material that joins its
    // computation (or leaves it) enables the tabs and shows among the
    // materials; prices written anew show in the tab shown.
    void Notice_Follow(clsFile_DJ* file);
    QString shownTab_;
    QPointer<clsFile_DJ> noticeFile_;
    QMetaObject::Connection notice_;
    QMetaObject::Connection pricesNotice_;
    // Raised while the pane's own edit is told (djgui::Written).
    bool ownWrite_ = false;
};
