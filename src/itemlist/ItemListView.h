#pragma once

#include <QString>
#include <cstdint>

// The one face of the item list window for calls that go up into it from code
// below the window (the imports, the renumbering of a file that a copy went
// into, the quota library windows, the property window), as ProjectView is the
// project's face for its windows. The window installs itself while it exists;
// without a window (core tests, no file shown) Get() is null and such code
// runs the item list's core procedures (itemlist/ItemTree_XM.h) over the
// file's own tree in memory instead. Later needs of the same kind are added
// here, never in a second port.
class ItemListView {
public:
    virtual ~ItemListView() = default;

    // Installs the window (nullptr: none); the caller keeps ownership.
    static void Install(ItemListView* view);
    // The installed window, or nullptr.
    static ItemListView* Get();

    // Puts the current row of the item recordset into the tree in its sorted
    // place among its siblings, selected.
    virtual void AddNode() = 0;
    // Writes lngSort 1..n in tree pre-order and Class = depth into every item.
    virtual void aDeepSeach() = 0;
    // Requeries the item rows of the file shown and rebuilds the tree.
    virtual void RecordUpdate() = 0;
    // Before a command computes the file: the pending cell edits of the item
    // grid and of the sub-item pane's grid are stored (a value typed and not
    // yet confirmed is what is computed), then the item rows are read again
    // and the tree rebuilt (RecordUpdate). A view without grids does nothing.
    virtual void Edits_Commit() {}
    // Requeries the rows of the item grid (datList).
    virtual void datList_Requery() = 0;
    // Moves the item grid to the row of the item code (nothing when none has it).
    virtual void datList_Find(const QString& strWBS) = 0;
    // Selects the tab of tbList_XM with the key ("层次", "表格", "文本", "报表").
    virtual void tbList_XM_Select(const QString& key) = 0;
    // Shows the sub-item window of the bottom pane (modeless) when it is not shown.
    virtual void SubList_Show() = 0;
    // Selects the tree node of the item code and scrolls it into view.
    virtual void treList_XM_Select(const QString& strWBS) = 0;
    // Appends a line to the note page (txtList_XM).
    virtual void txtList_XM_AddLine(const QString& line) = 0;
    // The file shown (its FID), 0 when none.
    virtual std::int32_t FID() = 0;
    // After a project import, with the import's flags down: the item tree of
    // the file shown (the last file imported) on the tab "层次", its selected
    // item made current as a click makes it, so that the sub-item pane shows
    // that item's rows.
    virtual void Imported_Show() {}

    // What the quota library windows ask ("选入" and the template dialog). A
    // view that answers none of them (a core test's recording view) stands
    // outside the top-left pane, so the library takes every item as one that
    // takes calculation rows.
    // Whether the top-left pane holds the item list window.
    virtual bool InLeftTop() const { return false; }
    // Whether the item selected in its tree takes no calculation rows (isSum:
    // summary items and items with children).
    virtual bool SelectedIsSum() const { return false; }
    // Gives the focus to the sub-item window (frmSubList_XM).
    virtual void FocusSubList() {}
    // The key of the selected tab of the sub-item pane under the item list
    // ("定额计算类", "数量单价类", "列表计算类"); "" while the pane is not shown.
    virtual QString SubList_SelectedTab() { return QString(); }
    // Selects that tab of the sub-item pane again (its rows and fee-category
    // list shown anew); nothing while the pane is not shown.
    virtual void SubList_SelectTab(const QString& key) { static_cast<void>(key); }
};
