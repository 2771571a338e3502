/*
 * Keeps the installed item list window and target chooser as plain pointers without ownership;
 * installing a window also replaces the view held by ItemListView.
 */
#include "itemlist/ItemListGui.h"

namespace {
ItemListWindow* g_window = nullptr;
ItemTargetChooser* g_chooser = nullptr;
}  // namespace

void ItemListWindow::Install(ItemListWindow* window) {
    g_window = window;
    ItemListView::Install(window);
}
ItemListWindow* ItemListWindow::Get() { return g_window; }
void ItemTargetChooser::Install(ItemTargetChooser* chooser) { g_chooser = chooser; }
ItemTargetChooser* ItemTargetChooser::Get() { return g_chooser; }
