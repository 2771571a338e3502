/*
 * Holds the installed view without owning it, null until Install.
 */
#include "itemlist/ItemListView.h"

namespace {
ItemListView* g_view = nullptr;
}  // namespace

void ItemListView::Install(ItemListView* view) { g_view = view; }
ItemListView* ItemListView::Get() { return g_view; }
