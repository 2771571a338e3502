#pragma once

// The item tree of a file held in memory, without a tree control: what
// clsFile_XX::initTreeView fills when no window shows the list, and what the
// subtree procedures, the renumbering (aDeepSeach) and the sorted insertion
// (AddNode) walk and grow then.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "costfile/CostFileViews.h"
#include "project/basPublic.h"

namespace dao {
class Recordset;
}

namespace basPublic {

// Nodes keyed by the bookmarks of the item rows as text, each with its text,
// its image (1 with children, 0 without) and its item code; children in the
// order they were added, so in ascending intMe when filled from the rows.
// Look-ups by key and by code are hash look-ups, and a node's children, next
// sibling and parent are links: building a tree of n items costs n steps.
class RowTree final : public ItemTree, public costfile::ItemTreeTarget {
public:
    RowTree() = default;
    // The tree of the rows of rs as initTreeView builds it (parents before
    // children, siblings by intMe, a row whose parent has no node left out),
    // without texts, images, selection or any write; rs ends past its last row.
    explicit RowTree(dao::Recordset& rs);

    // ---- reading (ItemTree)
    QStringList Children(const QString& key) const override;
    QString Next(const QString& key) const override;
    QString LastSibling(const QString& key) const override;
    QString Parent(const QString& key) const override;

    // ---- filling (costfile::ItemTreeTarget)
    int Count() const override { return static_cast<int>(nodes_.size()); }
    void Clear() override;
    bool Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) override;
    bool AddBefore(const QString& siblingKey, const QString& key, const QString& text, const QString& wbs) override;
    bool Contains(const QString& key) const override { return index_.contains(key); }
    QString KeyOf(const QString& wbs) const override { return keyOf_.value(wbs); }
    void Select(const QString& key) override;
    QString Selected() const override { return selected_; }
    void SetImages() override;
    void SetImage(const QString& key) override;

    // The node of the item whose code was wbs when its node was added.
    ItemNode Node(const QString& wbs) const { return {this, KeyOf(wbs)}; }
    // A node's text and image (-1 for no node).
    QString Text(const QString& key) const;
    int Image(const QString& key) const;

private:
    struct Node_ {
        QString key, text;
        int parent = -1, first = -1, last = -1, prev = -1, next = -1;
        int image = 0;
    };
    int Find(const QString& key) const { return index_.value(key, -1); }
    bool Insert(int parent, int before, const QString& key, const QString& text, const QString& wbs);

    std::vector<Node_> nodes_;
    QHash<QString, int> index_;       // key -> node
    QHash<QString, QString> keyOf_;   // item code -> key
    int first_ = -1, last_ = -1;      // the top-level nodes
    QString selected_;
};

}  // namespace basPublic
