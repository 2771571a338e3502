#include "costfile/ItemTreeGui.h"

#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"

namespace costfile {

int ItemTreeView::Count() const { return tree_.Count(); }

void ItemTreeView::Clear() { tree_.Clear(); }

bool ItemTreeView::Add(const QString& parentKey, const QString& key, const QString& text) {
    if (tree_.Node(key)) return false;
    if (!parentKey.isEmpty() && !tree_.Node(parentKey)) return false;
    tree_.Add(parentKey, grid::tvwChild, key, text);
    return true;
}

bool ItemTreeView::Contains(const QString& key) const { return static_cast<bool>(tree_.Node(key)); }

void ItemTreeView::Select(const QString& key) {
    grid::TreeNode node = tree_.Node(key);
    if (!node) return;
    tree_.SetSelectedItem(node);
    node.EnsureVisible();
}

// Closed folder for an item with children, none for a leaf, the open folder
// while expanded.
void ItemTreeView::SetImages() { basMain::TreeView_SetImage(&tree_); }

}  // namespace costfile
