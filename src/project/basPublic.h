#pragma once

// The shared helper module basPublic. Its parts stand on the lowest floor each
// can: the pure codes-and-text helpers (database/basPublic_Codes.h) and the
// look-ups that read the database or the open project
// (database/basPublic_Lookups.h) on the database floor, the grid helpers on the
// platform floor (platform/GridCommit.h); this header gathers them and declares
// the item subtree procedures.

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "platform/GridCommit.h"

namespace dao {
class Recordset;
}

// ==== Item subtree copy and move =====================================================
// An item is a List row of a route, bridge or bid-section file with its code WBS,
// parent code Parent, ordinal intMe and depth Class. These procedures copy and
// move an item with its whole subtree and keep the four columns consistent; the
// rows keyed by (FID, WBS) follow a change of code through the schema's cascading
// update. Each runs in one transaction of the system database: a failure leaves
// the rows as they were and reaches the caller. A target inside the item's own
// subtree is the caller's to refuse.

namespace grid {
class TreeNode;
class TreeView;
}  // namespace grid

namespace basPublic {

// An item tree as the subtree procedures and the renumbering read it: a node's
// key is the bookmark of its item's row as text (dao::BookmarkToText), valid in
// the item recordset and its clones; a node's children stand in ascending intMe.
// Two implementations: the tree control of the item list window (ItemTree_Of)
// and the tree in memory (RowTree, project/basPublic_RowTree.h).
class ItemTree {
public:
    virtual ~ItemTree() = default;
    // The keys of the node's children in tree order; for the empty key the
    // top-level nodes.
    virtual QStringList Children(const QString& key) const = 0;
    // The key of the next sibling, "" after the last.
    virtual QString Next(const QString& key) const = 0;
    // The key of the last sibling (the node's own when it is the last).
    virtual QString LastSibling(const QString& key) const = 0;
    // The key of the parent node, "" for a top-level node (and for no node).
    virtual QString Parent(const QString& key) const = 0;
    // Every node, a node before its children and siblings in order, with its
    // depth (1 for a top-level node).
    struct Visit {
        QString key;
        std::int16_t depth;
    };
    virtual std::vector<Visit> PreOrder() const;
};

// A node of an item tree.
struct ItemNode {
    const ItemTree* tree = nullptr;
    QString Key;
    QStringList Children() const { return tree->Children(Key); }
    ItemNode Next() const { return {tree, tree->Next(Key)}; }
    ItemNode LastSibling() const { return {tree, tree->LastSibling(Key)}; }
    explicit operator bool() const { return tree != nullptr && !Key.isEmpty(); }
};

// Copies the current row of rs to a new row of code strWBS, on a clone of rs:
// FID = lngFID (the current row's when 0), WBS, Parent, intMe and Class from
// strWBS, every other field as in the current row. rs keeps its current row.
void List_CopyRow(dao::Recordset* rs, const QString& strWBS, std::int32_t lngFID);
// Copies the node's item and its subtree to strWBS, in the same file (lngFID 0:
// rs is left on each new row in turn and addNode, when given, puts it into the
// item tree: the caller hands in the item list's AddNode) or into file lngFID.
// Children keep their ordinals under the new code, parents first. A leaf
// brings its formula lines (SubList_Fml) and its quota lines (SubList, in
// DECount order, each with a new DEID and its [Value], TZPB_HL, TZPB_SJ and
// TZRCJ rows); quantity-times-price lines, individual prices and indicator
// adjustments are not copied, nor are the sub-rows of items with children.
void Nodes_CopyTo(dao::Recordset* rs, const ItemNode& node, const QString& strWBS, std::int32_t lngFID,
                  const std::function<void()>& addNode = {});
// Gives the node's item the code strWBS and its subtree the codes under it;
// children keep their ordinals.
void Nodes_SetWBS(dao::Recordset* rs, const ItemNode& node, const QString& strWBS);
// Moves the node's item and its subtree to strWBS. An item holding that code is
// shifted one place down first, and with it the run of consecutive siblings
// after it, up to the first free ordinal. Moving up among consecutive siblings
// (1.5 to 1.2 among 1.1..1.7) parks the item after the last sibling first, so
// 1.2..1.4 become 1.3..1.5 and 1.6, 1.7 stay. Rows change, tree nodes do not:
// the caller rebuilds or renumbers the tree.
void Nodes_MoveTo(dao::Recordset* rs, const ItemTree& tree, const ItemNode& node, const QString& strWBS);

// The item tree of a tree-view control (in tarvo_gui).
std::unique_ptr<ItemTree> ItemTree_Of(const grid::TreeView& tree);
// Copies the whole tree that holds node into the empty tree-view tree, in
// pre-order, with the same keys, texts and images (in tarvo_gui).
void TreeView_Copy(const grid::TreeNode& node, grid::TreeView& tree);

}  // namespace basPublic
