#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/dao/Recordset.h"
#include "platform/grid/RowSource.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class QPlainTextEdit;
class clsFile_DE;
class clsFile_XX;
class QToolButton;

namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
}  // namespace grid

// The quota grids of the open quota library (bottom pane while a library is
// open). Tabs by key: "定额选择" (quotas, the buttons "选入"/"删除" and the
// quotas already selected into the target), "定额管理" (quotas and the
// consumption of the current quota; the main menu "定额管理" shown), "工作内容"
// and "附注" (the chosen section's texts), "退回" (back to the project tree).
//
// The library is always the selected library of the open project. The target
// of "选入" is basMain::intDESelectTo: 3 the current item of the selected cost
// file, 1 and 2 the freight / source-price quotas of the unit-price file's
// current material (the quotas of the material pane frmSubList_CL), 0 none.
//
// Shipped libraries (FID below 80) are read-only here and refuse paste and
// delete; user libraries take new quotas typed into the grid (each given the
// next code of the chosen section), edits, paste and delete.
class frmSubList_DE : public QWidget, public SingleInstance<frmSubList_DE>, public PaneCommands {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmSubList_DE() override;
    static constexpr bool kLoadOnFirstUse = true;
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // "定额管理," & the library's project-tree key & "," & each selected quota
    // code in the order of selection (the current row selected when none is);
    // nothing with an empty list.
    void Data_Copy() override;
    // Pastes a quota text ("定额管理,R定额1,1010001,...") or a sub-item text
    // ("定额计算类,DEID,..."): per field a new quota with the next code of the
    // chosen section, the source's name, unit and consumption, and its base price
    // from this library's prices. Each quota is one unit on the library: an
    // error rolls that quota back and is shown; those pasted before it stay.
    void Data_Paste() override;
    void Data_New() {}
    // By the active control: the quota grid (the selected quotas with their
    // consumption rows, the section's Count lowered by the number deleted), the
    // consumption grid (the selected rows, no question), the selected-quota grid
    // (as "删除").
    void Data_Delete() override;
    // Commits the consumption grid, computes the current quota's base price and
    // shows it again in both grids.
    void DE999Comput();
    // Back to the project tree and the file's windows, as the tab "退回":
    // Ctrl+F4 anywhere in the library, Escape in its chapter tree (in the
    // grids Escape undoes the typing, twice the row). What leaving the shown
    // tab asks comes first; refused, the library stays.
    bool Pane_Close() override;

    void Form_Load();
    // Once per visit of a library: binds the quota grid and the selection target
    // and chooses the opening tab; sets the editing rights.
    void Form_Activate();
    void Form_Resize();

    void tbSubList_DE_BeforeClick(bool& cancel);
    void tbSubList_DE_Click();
    void txtTipText_LostFocus();
    void tdbgSubList_DE_RowColChange(const grid::Bookmark& lastRow, int lastCol);
    void tdbgSubList_DE_BeforeInsert(bool& cancel);
    void tdbgSubList_DE_BeforeColUpdate(int col, const platform::Variant& oldValue, bool& cancel);
    // Commits the edit and moves the cursor on to the next column.
    void tdbgSubList_DE_AfterColEdit(int col);
    void tdbgSubList_DE_DblClick();
    // Enter on a quota (no cell being edited) on the tab "定额选择" chooses it as
    // "选入" does; elsewhere Enter is the grid's.
    void tdbgSubList_DE_KeyDown(int& keyCode, int shift);
    void tdbgValue_BeforeColUpdate(int col, bool& cancel);
    void tdbgValue_RowColChange();
    void btnAdd_Click();
    void btnRemove_Click();
    void tdbgSelected_BeforeColUpdate(int col, bool& cancel);
    void tdbgSelected_RowColChange(const grid::Bookmark& lastRow);
    // The tip of the quota shown at a visible row of the quota grid (empty for
    // heading rows and an empty list); the current row does not move.
    QString QuotaTip(int visibleRow);

    // --- what the chapter tree, the cost file and the item list call ---------------
    // The quota grid shows the library's rsSubList (after SubList_Load) and
    // handles its current row.
    void Quotas_Bind();
    // Makes the quota of that bookmark of rsSubList the grid's current row.
    void Quotas_MoveTo(const QByteArray& bookmark);
    // The text box shows a section text; its changed flag is cleared.
    void TipText_Show(const QString& text);
    // The one place of "选入"'s enabled state: on when the quota grid has a
    // current quota and the item list's selected item (when the item list is in
    // the top-left pane) takes calculation rows.
    void BtnAdd_Refresh();
    // The consumption grid shows the current quota's rows again (the
    // library's notice that they changed).
    void Value_Refresh();
    // The selected-quota grid shows rs (the cost file's rsSubList after its WBS
    // changed).
    void Selected_Bind(std::shared_ptr<dao::Recordset> rs);

    bool blnActivated = false;
    bool valueRows_ = false;  // the consumption grid holds the current quota's rows
    // The stored code of the quota whose code is being typed over (Null otherwise).
    platform::Variant codeBefore_;
    std::int32_t codeTyped_ = 0;

    grid::TabStrip* tbSubList_DE = nullptr;
    grid::DataControl* datSublist = nullptr;
    grid::DataGrid* tdbgSubList_DE = nullptr;
    grid::DataControl* datValue = nullptr;
    grid::DataGrid* tdbgValue = nullptr;
    QPlainTextEdit* txtTipText = nullptr;
    grid::DataControl* datSelected = nullptr;
    grid::DataGrid* tdbgSelected = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnRemove = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the cost file whose item's quota lines the library shows as the
    // selected quotas (target 3): an item made current rebinds them.
    void Notice_Follow(clsFile_XX* file);
    QPointer<clsFile_XX> noticeFile_;
    QMetaObject::Connection notice_;
    // Follows the library shown: quotas added, deleted or recoded show in the
    // quota grid, consumption rows added or deleted in the consumption grid.
    void Library_Follow(clsFile_DE* lib);
    QPointer<clsFile_DE> library_;
    QMetaObject::Connection libraryNotices_[2];
    friend class SingleInstance<frmSubList_DE>;
    frmSubList_DE();
    void Target_Bind();
    // Hides the library and restores the project tree, which takes the keys.
    void Library_Leave();
    void Selection_View();
    // The consumption grid shows while a quota is current, on the tab
    // "定额管理" or where the selected-quota grid does not cover its place
    // (their captions would be drawn over each other).
    void Value_Show();
    // The fee classes of the fee-rate file lngFID as the list of the selected
    // lines' "取费类"; blnNoFee puts "0)不计综合费" first (a cost file's lines).
    void LoadFeeClassList(std::int32_t lngFID, bool blnNoFee = false);
    // Asks whether to store a changed section text; true when it asked.
    bool TipText_AskSave();
    void Quota_RowChanged();
    // Stores the edited cell of the quota grid (a changed code takes the
    // quota's consumption rows along); false when refused.
    bool QuotaCell_Store(int col);
    // False when the section refused a new code (shown already).
    bool Paste_One(const QString& source, const QString& field, bool fromSubItem);
    QWidget* ActiveControl() const;
    QWidget* activeControl_ = nullptr;  // the grid that had the focus last
};
