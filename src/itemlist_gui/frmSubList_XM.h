#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/Variant.h"
#include "platform/grid/RowSource.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
class TabStrip;
struct TipStyle;
}  // namespace grid
class clsFile_XX;

// The sub-item pane of the current item of a cost file (bottom pane, under the
// item list window): how the item is priced, on the tab of its kind.
//
//   tab (key = caption)  rows                              layout of SubList_XM.grx
//   "定额计算类"          quota lines (SubList, the file's   "Ration"
//                        rsSubList)
//   "数量单价类"          quantity-times-price (SubList_SLDJ) "SLDJ"
//   "列表计算类"          formula lines (SubList_Fml)        "Fml"
//
// The cost file's WBS Let selects the tab of the item it makes current. The
// quota tab looks a typed code up in the standard library its size names
// (1,001..10,000 library 4 ... 1,000,001..10,000,000 library 1), converts a
// typed quantity by the quota unit's leading number (intConv 1: 250 typed for
// "100m2" stores 2.500), and walks a line with the Enter key.
class frmSubList_XM : public QWidget, public SingleInstance<frmSubList_XM>, public PaneCommands {
    Q_OBJECT
public:
    // Lets go of its controls' focus handlers first: they reach into the
    // window, and Qt moves the focus while the window's bases are destroyed.
    ~frmSubList_XM() override;
    static constexpr bool kLoadOnFirstUse = true;
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // The rows the shown tab lists for the current item (0 without rows).
    int datSelected_RowCount() const;

    // ---- the main window's edit commands (while this pane is the active child)
    // "定额计算类" & "," & the DEID of each selected row, in the selection's
    // order, on the quota tab; the tab's key alone on the others.
    void Data_Copy() override;
    // The quota lines of the clipboard's "定额计算类" text into the current
    // item, after its own lines; other texts paste nothing.
    void Data_Paste() override;
    void Data_New() {}
    // The selected rows (or the current one after a question) with their
    // consumption and adjustment rows, then the rest numbered 1..n; one
    // transaction.
    void Data_Delete() override;

    // ---- what the shell, the cost file and the item list call
    // Commits the grid's pending edit (basPublic::Grid_Update).
    bool tdbgSubList_XM_Update();
    // The key of the selected tab ("" before the first selection).
    QString SelectedTab() const;
    // Selects the tab as code does: the tab change runs also for the selected tab.
    void SelectTab(const QString& key);
    // The shown tab's rows read again.
    void datSelected_Requery();
    // Follows the change notices of the file whose rows the pane binds (the
    // selected cost file): a computation's new amounts are read at once, and
    // an item made current is shown while the pane is in the bottom pane.
    void Notice_Follow(const std::shared_ptr<clsFile_XX>& file);
    // datSelected shows rs (the cost file's rsSubList).
    void BindSelected(std::shared_ptr<dao::Recordset> rs);

    // ---- the window's own procedures
    void Form_Load();
    void Form_Resize();
    void tbSubList_XM_BeforeClick(bool& cancel);
    void tbSubList_XM_Click();
    // The value list of the column "取费类": 0 "0)不计综合费", then Code & ")" &
    // Name of every row of the file's fee-rate file, in the file's order. A
    // file without its fee-rate file is asked for one ("请先建立并选择项目采用的
    // 综合费率文件！") once per opening, not at every row of its item list;
    // blnAsk asks again (the user goes to a quota line).
    void LoadFeeClassList(bool blnAsk = false);

    // ---- the grid's events
    void tdbgSubList_XM_BeforeColUpdate(int col, bool& cancel);
    void tdbgSubList_XM_AfterColUpdate(int col);
    void tdbgSubList_XM_OnAddNew();
    void tdbgSubList_XM_AfterInsert();
    void tdbgSubList_XM_RowColChange(const grid::Bookmark& lastRow);
    // The status bar says in which unit 工程数量 is typed while its cell is current.
    void Quantity_Tell();
    void tdbgSubList_XM_KeyDown(int& keyCode);
    void tdbgSubList_XM_ButtonClick();
    void tdbgSubList_XM_FetchCellTips(int col, int row, QString& tip, grid::TipStyle& style);
    void tdbgSubList_XM_UnboundColumnFetch(const grid::Bookmark& row, int col, platform::Variant& value);

    // The key of the tab whose layout was loaded last; the fee category of new
    // quota lines (the last one confirmed with Enter).
    QString strLoadedLayout;
    std::int16_t intDefaultFLNo = 0;

    grid::TabStrip* tbSubList_XM = nullptr;
    grid::DataGrid* tdbgSubList_XM = nullptr;
    grid::DataControl* datSelected = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SingleInstance<frmSubList_XM>;
    frmSubList_XM();
    void Grid_Place();
    bool Shown() const;
    // A move of one visible column (step -1 or +1), stopping at the grid's edges.
    // False when a move was refused (the cell stays in editing).
    bool MoveColumn(int step, int times);
    // The quota-code check of column 1 (false: refused).
    bool QuotaCode_Check(const QString& text);
    // An existing line got another code: its quota rows replaced in one transaction.
    void QuotaCode_Change();
    // The row-number move of column 0, in one transaction.
    void Row_Move();
    // The current item's row (a clone of the file's item list on it), or null.
    std::shared_ptr<dao::Recordset> ItemRow() const;
    void ItemFlag_Set(const QString& tab, bool value);
    // A row the grid wrote (a cell typed, a line added and completed): marks
    // the file's sub-items, so that the tests' mark check finds the write
    // marked. No window but this pane follows the sub-items' notice, and the
    // pane leaves this one aside only because a grid write has no transaction
    // open: the notice is then told within Changes_Mark, while marking_ holds.
    // Marked inside an open transaction, it would be told at the commit, after
    // marking_ is reset, and the pane would read its rows again.
    void Lines_Mark();
    // True while Lines_Mark marks: the sub-items' notice told meanwhile is the
    // pane's own and is left aside.
    bool marking_ = false;
    grid::Bookmark lastBookmark_;
    bool hadRow_ = false;
    // The file last asked for its fee-rate file and the fee-rate file it named
    // then (another link is asked about again); the file the pane showed last
    // (another file shown is another opening, which forgets the question).
    std::weak_ptr<clsFile_XX> feeRateAsked_;
    std::int32_t feeRateAskedLink_ = 0;
    std::weak_ptr<clsFile_XX> feeRateSeen_;
    // The file whose change notices the pane follows, and the connection.
    std::weak_ptr<clsFile_XX> noticeFile_;
    QMetaObject::Connection notice_;
    QMetaObject::Connection itemNotice_;
    QMetaObject::Connection feeRateNotice_;
    // The file's current item: the tab of its kind, the quota tab bound to
    // its quota lines.
    void CurrentItem_Show();
    // The line (bookmark) and negative quantity last confirmed: asked once.
    QString negativeAsked_;
    // The code refused in the cell's current edit: its message is said once,
    // however many commits (Enter's moves, the focus leaving) try it.
    QString codeRefused_;
    // True when the question about the file's fee-rate file lngFID is due, and
    // then records it as asked.
    bool FeeRate_AskDue(const std::shared_ptr<clsFile_XX>& file, std::int32_t lngFID, bool blnAsk);
};
