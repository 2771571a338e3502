#pragma once

// A tab that closes its window ("退回" of the quota library, "结束退出" of
// the quota adjustment) is chosen by a click (or by code) only: the arrow keys
// on the tabs, the mouse wheel over them and the page keys (Ctrl+PgDn,
// Ctrl+PgUp) pass it by, so that no key walking the tabs closes the window.

class QTabBar;

namespace grid {

// Marks the tab (0-based) of the bar (a TabStrip, or a TabbedDialog's tabBar()).
void Tab_ClickOnly(QTabBar& bar, int index);
// The bar's tab chosen by a click only, -1 when none.
int Tab_ClickOnlyIndex(const QTabBar& bar);

}  // namespace grid
