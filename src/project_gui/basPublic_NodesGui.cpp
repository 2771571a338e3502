// The tree-view side of the item subtree procedures: an item tree over a
// tree-view control, and the copy of a whole tree-view into an empty one.

#include <QTreeWidgetItem>
#include <utility>
#include <vector>

#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "project/basPublic.h"
#include "project/clsStack.h"

namespace basPublic {

namespace {

class TreeViewItems : public ItemTree {
public:
    explicit TreeViewItems(const grid::TreeView& tree) : tree_(tree) {}
    QStringList Children(const QString& key) const override {
        QStringList keys;
        if (key.isEmpty()) {
            for (int i = 0; i < tree_.topLevelItemCount(); ++i)
                keys << grid::TreeNode(const_cast<grid::TreeView*>(&tree_), tree_.topLevelItem(i)).Key();
            return keys;
        }
        const grid::TreeNode node = tree_.Node(key);
        if (!node) return keys;
        for (grid::TreeNode child = node.Child(); child; child = child.Next()) keys << child.Key();
        return keys;
    }
    QString Next(const QString& key) const override {
        const grid::TreeNode node = tree_.Node(key);
        const grid::TreeNode next = node ? node.Next() : grid::TreeNode();
        return next ? next.Key() : QString();
    }
    QString LastSibling(const QString& key) const override {
        const grid::TreeNode node = tree_.Node(key);
        return node ? node.LastSibling().Key() : QString();
    }
    QString Parent(const QString& key) const override {
        const grid::TreeNode node = tree_.Node(key);
        const grid::TreeNode parent = node ? node.Parent() : grid::TreeNode();
        return parent ? parent.Key() : QString();
    }

    // The items of the control themselves, without a look-up by key.
    std::vector<Visit> PreOrder() const override {
        std::vector<Visit> walk;
        std::vector<std::pair<QTreeWidgetItem*, std::int16_t>> stack;
        for (int i = tree_.topLevelItemCount() - 1; i >= 0; --i) stack.emplace_back(tree_.topLevelItem(i), 1);
        auto* const tree = const_cast<grid::TreeView*>(&tree_);
        while (!stack.empty()) {
            const auto [item, depth] = stack.back();
            stack.pop_back();
            vb::ProgressPoint();
            walk.push_back({grid::TreeNode(tree, item).Key(), depth});
            for (int i = item->childCount() - 1; i >= 0; --i)
                stack.emplace_back(item->child(i), static_cast<std::int16_t>(depth + 1));
        }
        return walk;
    }

private:
    const grid::TreeView& tree_;
};

}  // namespace

std::unique_ptr<ItemTree> ItemTree_Of(const grid::TreeView& tree) { return std::make_unique<TreeViewItems>(tree); }

void TreeView_Copy(const grid::TreeNode& node, grid::TreeView& tree) {
    if (!node) return;
    const auto* source = dynamic_cast<const grid::TreeView*>(node.Item()->treeWidget());
    if (source == nullptr) return;
    // The copy starts at the top-level ancestor and runs in pre-order: a node
    // with children goes down to its first child and keeps its next sibling on
    // the stack for when that subtree is done; a leaf goes on to its next
    // sibling, or after the last one back to the sibling kept last.
    grid::TreeNode nodx = node;
    while (nodx.Parent()) nodx = nodx.Parent();
    clsStack gclsStack;
    while (nodx) {
        const grid::TreeNode parent = nodx.Parent();
        grid::TreeNode copy = parent ? tree.Add(parent.Key(), grid::tvwChild, nodx.Key(), nodx.Text(), nodx.Image())
                                     : tree.Add(QString(), grid::tvwLast, nodx.Key(), nodx.Text(), nodx.Image());
        copy.SetExpandedImage(nodx.ExpandedImage());
        if (nodx.Children() > 0) {
            if (const grid::TreeNode next = nodx.Next()) gclsStack.push(next.Key());
            nodx = nodx.Child();
        } else if (const grid::TreeNode next = nodx.Next()) {
            nodx = next;
        } else if (gclsStack.Count() > 0) {
            nodx = source->Node(gclsStack.pop());
        } else {
            nodx = grid::TreeNode();
        }
    }
}

}  // namespace basPublic
