#include "costfile_gui/ItemTreeGui.h"

#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"

namespace costfile {

int ItemTreeView::Count() const { return tree_.Count(); }

void ItemTreeView::Clear() {
    tree_.Clear();
    keyOf_.clear();
}

bool ItemTreeView::Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) {
    if (tree_.Node(key)) return false;
    if (!parentKey.isEmpty() && !tree_.Node(parentKey)) return false;
    tree_.Add(parentKey, grid::tvwChild, key, text);
    if (!wbs.isEmpty()) keyOf_.insert(wbs, key);
    return true;
}

bool ItemTreeView::AddBefore(const QString& siblingKey, const QString& key, const QString& text,
                             const QString& wbs) {
    if (tree_.Node(key) || !tree_.Node(siblingKey)) return false;
    tree_.Add(siblingKey, grid::tvwPrevious, key, text);
    if (!wbs.isEmpty()) keyOf_.insert(wbs, key);
    return true;
}

bool ItemTreeView::Contains(const QString& key) const { return static_cast<bool>(tree_.Node(key)); }

QString ItemTreeView::KeyOf(const QString& wbs) const { return keyOf_.value(wbs); }

void ItemTreeView::Select(const QString& key) {
    grid::TreeNode node = tree_.Node(key);
    if (!node) return;
    tree_.SetSelectedItem(node);
    node.EnsureVisible();
}

QString ItemTreeView::Selected() const {
    const grid::TreeNode node = tree_.SelectedItem();
    return node ? node.Key() : QString();
}

// Closed folder for an item with children, none for a leaf, the open folder
// while expanded.
void ItemTreeView::SetImages() { basMain::TreeView_SetImage(&tree_); }

void ItemTreeView::SetImage(const QString& key) {
    if (const grid::TreeNode node = tree_.Node(key)) basMain::Node_SetImage(node.Item());
}

}  // namespace costfile
