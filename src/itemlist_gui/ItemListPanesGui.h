#pragma once

class KindPanes;

// Registers the panes of a route, bridge or bid-section file: the item list
// (top-left), which keeps working while a quota library covers the project
// tree, and the item sub-list, which takes the bottom pane hidden.
void ItemListPanes_Register(KindPanes& panes);

namespace itemlist {
// Installs the sub-item pane's side of the bottom pane that a cost file's WBS
// Let rebinds: while frmSubList_XM is in the bottom pane the port answers
// SubList_XM and selects its tabs; every other question goes to the port
// installed before (the quota library pane's).
void SubListBottomPane_Install();
}  // namespace itemlist
