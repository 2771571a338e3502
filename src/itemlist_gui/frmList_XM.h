#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "bill/BillWindow.h"
#include "costfile_gui/ItemTreeGui.h"
#include "itemlist/ItemListView.h"
#include "platform/Variant.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class QPlainTextEdit;
class QStackedWidget;
class ReportListGui;
class ShellHost;
class clsFile_XX;
namespace dao {
class Recordset;
}
namespace grid {
class DataControl;
class DataGrid;
class ListView;
class TabStrip;
class TreeNode;
class TreeView;
}  // namespace grid

// The item list editor of one route, bridge or bid-section file (top-left
// pane): the same items on four pages of the tab strip tbList_XM, "层次" (the
// tree treList_XM, node key = the bookmark of the item's row in rsList as
// text), "表格" (the grid tdbgList_XM over datList, every item in lngSort
// order), "文本" (the file's note, read-only) and "报表" (the report list).
// Activation binds the window to the selected cost file when it changed; the
// tree's click and the grid's row change make an item the file's current
// item, and the bottom pane's sub-item window follows it (hidden for a
// summary item). The shell's commands call it directly while it exists;
// code below it (the shell's computation, the library windows) reaches it
// through the core face ItemListView, which it installs while it exists, and
// the bill tools through bill::BillWindow. It follows the change notices of
// the file it shows: items changed behind it (ItemsChanged: its rows, tree
// and grid read again), an import's note lines (NoteLineAdded: shown on "文本")
// and the end of a project import (Imported: the tree on "层次", its item
// chosen).
class frmList_XM : public QWidget,
                   public SingleInstance<frmList_XM>,
                   public PaneCommands,
                   public ItemListView,
                   public bill::BillWindow {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.
    ~frmList_XM() override;

    // ---- public state
    // Position of the next new item: 0 child, 1 before, 2 after the current item.
    std::int16_t intNewMode = 0;
    // Target of a copy or move (empty when cancelled) and its file (0: the file shown).
    QString strWBS_EditTo;
    std::int32_t lngFID_EditTo = 0;

    // ---- controls
    grid::TabStrip* tbList_XM = nullptr;
    grid::TreeView* treList_XM_ = nullptr;
    grid::DataGrid* tdbgList_XM = nullptr;
    grid::DataControl* datList = nullptr;
    QPlainTextEdit* txtList_XM = nullptr;
    grid::ListView* lvList_XM = nullptr;

    // ---- the window's life
    // The unit drop-down of the grid: the units (not Null) of XMUnit_Load of the
    // project kind and of the kind of the file shown first, in the order read;
    // never rebuilt for later files.
    void Form_Load();
    // Binds the window to the selected cost file unless rsList is that file's
    // item recordset already (then nothing is requeried or rebuilt): the column
    // "专项暂定" shown for bid sections only, rsList requeried, the note, the
    // tree rebuilt, a fresh grid recordset in lngSort order.
    void Form_Activate();
    // Rebuilds the tree (initTreeView; renumbered while blnNewXX is raised) and
    // selects the selected tab again; every step's error passed over.
    void TreeRefresh();
    // Selects the selected tab again (the tab handling runs for it).
    void tbList_XM_Reselect();
    // The item selected in the tree made current again once the sub-item pane
    // stands in its pane (the file opened, the quota library left, an import
    // ended): an item that takes calculation rows has them read and bound anew
    // (clsFile_XX::SetWBS with the same code), and the click on the node shows
    // the pane, or hides it for a summary item. Not while an import runs (the
    // tab click leaves it out too).
    void SelectedItem_Show();

    // ---- the tree
    // Makes the node's item current, hides the sub-item window for a summary
    // item (disabling "分项模板..." and "定额调整...") or shows it, sets "选入" of
    // the library pane, selects the node and gives the tree the focus.
    void treList_XM_NodeClick(const grid::TreeNode& node);
    // The edited text without its leading number becomes the item's Name and
    // the node's text its number and that name, as the tree shows it; an empty
    // name is refused ("请输入项目名称！", false: the node keeps its text).
    bool treList_XM_AfterLabelEdit(QString& newText);
    // The name an edited node text stands for: the text after the node's own
    // display number and one blank or point ("3.路基土方工程" and "3 路基土方工程"
    // of item 3 give "路基土方工程"), else after a leading run of digits and
    // points and a blank ("1.2 新名" gives "新名"); a text without a number stays
    // whole ("路基工程").
    static QString LabelName(const QString& text, const QString& number);
    bool isSum(const grid::TreeNode& node);

    // ---- commands (the item-file and bill menus)
    // The route-length quantities (clsFile_XX::SetSLValue1) after the grid's
    // pending edit is written; the grid shows them at once on "表格".
    void SetSLValue1();
    // The standard-item picker frmXMSelect.
    void XMSelect();
    // A non-standard item at mode (0 child, 1 before, 2 after the current item,
    // kept in intNewMode): through frmDataNew_XM in route and bridge files, in
    // the grid in bid-section files.
    void Data_New(std::int16_t mode);
    // Stores a new item numbered n at intNewMode relative to the tree's
    // selected item (freeing the code by shifting the run of siblings there),
    // in one transaction, and selects its node. False when refused or failed
    // (the message shown).
    bool DataNew(std::int16_t n, const QString& strName, const QString& strUnit);
    void Data_Copy() override {}
    void Data_Delete() override;
    void DeleteNode();
    // The bill commands of a bid-section file.
    void ListInput();
    void ListOutput();
    void ClassUp();
    void ClassDown();
    void ListTo2000();
    // Renumbers a file whose items a copy brought in from elsewhere there and
    // then (aDeepSeach over its own tree in memory, or over this tree when the
    // window shows that file).
    void Renumber_Request(std::int32_t lngFID);
    // Moves the item grid to the row of the item code (nothing when none has it).
    void datList_Find(const QString& strWBS);
    // Makes the item of the code the file's current item after a command
    // changed the items (a move, a copy): its node selected and clicked (the
    // sub-item pane follows it), and on "表格" the grid's rows read again and
    // its row current. Nothing when no item has the code.
    void Item_MakeCurrent(const QString& strWBS);
    // Selects the tab of tbList_XM with the key ("层次", "表格", "文本", "报表").
    void tbList_XM_Select(const QString& key);
    // Appends a line to the note page (txtList_XM), not stored with the file.
    void txtList_XM_AddLine(const QString& line);
    // The file shown (its FID), 0 when none.
    std::int32_t FID();

    // The item rows of the file shown (current row = the selected item) and
    // the item tree (node key = the row's bookmark as text).
    dao::Recordset* rsList() { return rsList_.get(); }
    grid::TreeView& treList_XM() { return *treList_XM_; }

    // ---- ItemListView / bill::BillWindow
    void AddNode() override;
    void aDeepSeach() override;
    void RecordUpdate() override;
    void Edits_Commit() override;
    void datList_Requery() override;
    bill::BillGrid& Grid() override;
    QString SelectedTab() override;
    bool InLeftTop() const override;
    bool SelectedIsSum() const override;
    void FocusSubList() override;

    // The report page: the report list's handling and the dispatch (reportview).
    ReportListGui& ReportList() { return *reportList_; }

    // The file shown's grid recordset and the reference cursor (on its last row).
    std::shared_ptr<dao::Recordset> rsLast() const { return rsLast_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Stores what the user typed on the page "文本" as the file's notes.
    void txtList_XM_Change();
    friend class SingleInstance<frmList_XM>;
    frmList_XM();
    class GridAdapter;
    void Pages_Make();
    // The item grid's columns: the record selectors, "清单编码" and "名称" in
    // the left split, the rest in the right one; the flags as check boxes.
    void tdbgList_XM_Make();
    void Events_Connect();
    // The item grid's handlers (frmList_XM_Grid.cpp).
    void GridEvents_Connect();

    void tbList_XM_Click();
    // The report page (frmList_XM_Report.cpp): its list control on the
    // pages, the report list over it and the window's item rows, and the
    // page chosen (the list's reports, the print commands, the report shown).
    void ReportPage_Make(QWidget* pages);
    void ReportList_Make();
    void ReportPage_Show(QStackedWidget& pages, ShellHost& host);
    void tdbgList_XM_OnAddNew();
    void tdbgList_XM_AfterInsert();
    void tdbgList_XM_AfterColUpdate(int col);
    void tdbgList_XM_RowColChange(const QByteArray& lastRow);
    // "系统编码" typed: the item's code stays (its parent, number and order
    // agree with it); another code is refused with a message that names the
    // commands that move an item ("层次提升" and "层次降低" in bid sections).
    bool WBS_Check(const platform::Variant& old);
    bool Negative_Confirmed(int col);
    QString negativeAsked_;  // the bill cell and negative value last confirmed
    void Layout();
    // The grid's rows read again from the file when rows of the item table
    // were written (or the layer lost track of its changes) since the grid
    // last read them; otherwise the grid stays as it is.
    void datList_Reread();
    // The item table's change stamp taken as the grid reads its rows, and
    // whether the table changed since.
    void datList_Stamp();
    bool datList_Stale() const;
    // After the grid's rows were read again (which leaves it on its first
    // row): the grid back on the file's current item, quietly (the item is
    // current already); when that item is gone and "表格" is shown, the row
    // the grid shows is made current instead.
    void datList_FollowCurrent();
    bool following_ = false;
    // The node of rsList's current row (null when none).
    grid::TreeNode CurrentNode();
    // The grid's reference cursor made anew on the grid's last row.
    void rsLast_Make();
    void DeepSeachFile(std::int32_t lngFID);
    // After a move recoded the node's item and the siblings after it, each
    // with its subtree (Nodes_MoveTo, same keys): their texts as the tree
    // shows them and the tree's look-up of codes, read from their rows.
    void Nodes_Recode(const grid::TreeNode& from);
    // The items Data_Delete's question names: the current one, or on the grid
    // page the rows selected when they are several, with their count, and the
    // number of sub-items that go with them.
    QString Delete_Names();
    // The items below the codes, not among them: they go with them.
    int Delete_Below(const QStringList& codes);
    std::shared_ptr<clsFile_XX> File() const;
    // Follows the change notices of the file the window is bound to.
    void Notice_Follow(const std::shared_ptr<clsFile_XX>& file);
    // Whether the notice of the file is the window's to show: the window is
    // the live one (its unloading not pending) and shows that file.
    bool Notice_Mine(const clsFile_XX& file);

    std::shared_ptr<dao::Recordset> rsList_;
    std::shared_ptr<dao::Recordset> rsLast_;
    // The connection, its change sequence and epoch, and the file's data
    // version (writes of other connections) when the grid last read its rows
    // (no connection: never read).
    const void* datListConnection_ = nullptr;
    std::uint64_t datListSeq_ = 0;
    std::uint64_t datListEpoch_ = 0;
    std::int64_t datListVersion_ = -1;
    std::unique_ptr<costfile::ItemTreeView> treeView_;
    std::unique_ptr<GridAdapter> grid_;
    QWidget* pages_[4] = {};
    std::unique_ptr<ReportListGui> reportList_;
    // The file whose change notices the window follows, and the connections.
    std::weak_ptr<clsFile_XX> noticeFile_;
    QMetaObject::Connection itemsNotice_, noteNotice_, importedNotice_;
};
