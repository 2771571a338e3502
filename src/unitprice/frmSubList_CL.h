#pragma once

#include <QWidget>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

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
    void Data_Copy() override {}
    void Data_New() {}
    // Deletes the selected quota rows (without a question), then the selected
    // upper rows: legs or sources from their recordset, computed materials by
    // their CLComput row (FID, Code). Rows below a deleted row go with it. With
    // nothing selected nothing happens. Failures are shown as a failed commit.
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
    QString shownTab_;
};
