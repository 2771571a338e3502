#pragma once

class KindPanes;

// Registers the panes of a route, bridge or bid-section file: the item list
// (top-left), which keeps working while a quota library covers the project
// tree, and the item sub-list, which takes the bottom pane hidden.
void ItemListPanes_Register(KindPanes& panes);
