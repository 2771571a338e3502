#pragma once

// What the bill tools of a bid-section file take of the item list window that
// starts them: its item grid and the few members of the window they call. The
// window hands itself in with each call; tests and the benchmark hand in the
// window's no-window side (itemlist::ItemListRows, over the file's tree in
// memory) or a recording fake. A parameter, not a seam: nothing is installed.

#include <QString>

#include "platform/GridCommit.h"

namespace dao {
class Recordset;
}

namespace bill {

// The item grid tdbgList_XM over its data control datList: the grid helpers'
// access (the pending edit and its commit, the current row, the selection as
// bookmarks in selection order) and the grid's recordset, every List row of
// the open file in lngSort order (the database's List_LoadOrderBylngSort).
class BillGrid : public basPublic::GridAccess {
public:
    // The grid's recordset; its current row is the grid's current row.
    virtual dao::Recordset& Recordset() = 0;
    // Runs the grid's query again (its first row current).
    virtual void Requery() = 0;
    // Moves the grid to the first row of the item code ("WBS = '…'"); the
    // grid stays where it is when no row has it.
    virtual void Find(const QString& strWBS) = 0;
};

// The item list window frmList_XM as the bill tools call it.
class BillWindow {
public:
    virtual ~BillWindow() = default;
    virtual BillGrid& Grid() = 0;
    // The key of the selected tab of tbList_XM ("层次", "表格", "文本", "报表").
    virtual QString SelectedTab() = 0;
    // The item recordset rsList: every List row of the file shown, by Parent
    // and intMe; the tree's node keys are bookmarks of its rows.
    virtual dao::Recordset* rsList() = 0;
    // Puts rsList's current row into the tree in its sorted place.
    virtual void AddNode() = 0;
    // Writes lngSort in tree pre-order and Class = depth into every item.
    virtual void aDeepSeach() = 0;
    // Requeries rsList and rebuilds the tree from the rows.
    virtual void RecordUpdate() = 0;
};

}  // namespace bill
