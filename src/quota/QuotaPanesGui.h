#pragma once

class KindPanes;

// Registers the panes of a quota library: the chapter tree in the top-right
// pane (over the project tree) and the quota list in the bottom pane.
void QuotaPanes_Register(KindPanes& panes);
