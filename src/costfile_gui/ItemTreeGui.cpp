/*
 * Draws the item tree into a tree control and keeps two hashes beside it, code to node key and
 * node key to code. Adding a node records its code through SetCode; Clear and Remove drop codes
 * along with nodes, so KeyOf doesn't answer with a removed node's key. Nodes must be added parents
 * first.
 */
#include "costfile_gui/ItemTreeGui.h"

#include <vector>

#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"

namespace costfile {

int ItemTreeView::Count() const { return tree_.Count(); }

void ItemTreeView::Clear() {
    tree_.Clear();
    keyOf_.clear();
    codeOf_.clear();
}

// An empty parentKey makes a top-level node; a key already present or an unknown parent changes
// nothing and returns false.
bool ItemTreeView::Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) {
    if (tree_.Node(key)) return false;
    if (!parentKey.isEmpty() && !tree_.Node(parentKey)) return false;
    tree_.Add(parentKey, grid::tvwChild, key, text);
    SetCode(key, wbs);
    return true;
}

bool ItemTreeView::AddBefore(const QString& siblingKey, const QString& key, const QString& text,
                             const QString& wbs) {
    if (tree_.Node(key) || !tree_.Node(siblingKey)) return false;
    tree_.Add(siblingKey, grid::tvwPrevious, key, text);
    SetCode(key, wbs);
    return true;
}

bool ItemTreeView::Contains(const QString& key) const { return static_cast<bool>(tree_.Node(key)); }

// An unknown code gives an empty string, which initTreeView takes as no node.
QString ItemTreeView::KeyOf(const QString& wbs) const { return keyOf_.value(wbs); }

void ItemTreeView::Forget(const QString& key) {
    const auto it = codeOf_.constFind(key);
    if (it == codeOf_.constEnd()) return;
    // When two nodes share a code, the later one owns the look-up: with code A set on key 1, then
    // key 2, forgetting 1 leaves A pointing to 2.
    if (keyOf_.value(*it) == key) keyOf_.remove(*it);
    codeOf_.erase(it);
}

void ItemTreeView::SetCode(const QString& key, const QString& wbs) {
    Forget(key);
    if (wbs.isEmpty()) return;
    keyOf_.insert(wbs, key);
    codeOf_.insert(key, wbs);
}

void ItemTreeView::Remove(const QString& key) {
    const grid::TreeNode node = tree_.Node(key);
    if (!node) return;
    std::vector<grid::TreeNode> pending{node};
    // The walk needs the nodes still linked, so the subtree's codes go before the control's nodes
    // do.
    while (!pending.empty()) {
        const grid::TreeNode n = pending.back();
        pending.pop_back();
        Forget(n.Key());
        for (grid::TreeNode c = n.Child(); c; c = c.Next()) pending.push_back(c);
    }
    tree_.Remove(key);
}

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
