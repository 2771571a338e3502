#pragma once

// The item tree procedures of the item list window that need no window: the
// renumbering of a file from its tree (aDeepSeach), the sorted insertion of a
// new item's node (AddNode) and the summary-item rule (isSum). They run over
// the window's tree control (through costfile::ItemTreeView and
// basPublic::ItemTree_Of) and over the tree in memory (basPublic::RowTree)
// alike; the window's members of the same names call them.

#include <QString>
#include <cstdint>

namespace dao {
class Recordset;
}
namespace basPublic {
class ItemTree;
}
namespace costfile {
class ItemTreeTarget;
}
class clsFile_XX;
enum class FType : std::int16_t;  // database/Kinds.h

namespace itemlist {

// Renumbers the items of rsList from the tree: in tree pre-order (a node, its
// children first to last with their subtrees, then its next sibling) every
// node's row gets lngSort = 1, 2, 3 ... (32-bit, so past 32,767) and Class = 1
// plus the number of the node's ancestors. The tree "1", "1.1", "1.2", "2"
// gives lngSort 1, 2, 3, 4 and Class 1, 2, 2, 1. The walk numbers the nodes
// first; then only the rows whose numbers differ from what they hold are
// written, by rowid, many to a statement (an item added in the middle moves
// the later ones one place; the earlier ones are not touched). rsList ends on
// the row it was on; nothing happens when it has no current row or the tree
// no node. One transaction of the system database (a savepoint inside the
// caller's); a key that names no row raises the layer's error and writes
// nothing.
void aDeepSeach(dao::Recordset& rsList, const basPublic::ItemTree& tree);
// The numbers of a walk: lngSort and Class.
struct DeepSeachNumber {
    std::int32_t lngSort;
    std::int16_t Class;
};

// Puts the node of rsList's current row into the tree among its siblings by
// intMe (read from their rows through rsList): before the first sibling whose
// intMe is not smaller, after the last one otherwise (a tie goes before); a
// top-level row (Parent Null, "" or "0") among the top-level nodes, any other
// under the node of its Parent (the tree's look-up of codes). The node's key
// is the row's bookmark as text; its text is intMe & "." & Name in route and
// bridge files, strMe & " " & Name in bid-section files (the kind table's
// bidSection of type). The node is selected; it and its parent get their
// images. rsList ends on its row. A row whose parent has no node raises error
// 35601 naming the parent's code.
void AddNode(dao::Recordset& rsList, costfile::ItemTreeTarget& target, const basPublic::ItemTree& tree, FType type);

// True when the item at rsList's current row is a summary item, which takes
// no calculation rows of its own: the items "1", "2", "3", "4", "20" and "22";
// the three summary rows under "1" (a = XM_SumStart of the project and file
// kinds: "1." & a, a + 1, a + 2) in route and bridge files always, in
// bid-section files when they have children; any other item when its node
// (nodeKey, the node of that row) has children. A budget route file: 1.9 is
// one even without children, 1.8 only with children.
bool isSum(dao::Recordset& rsList, const basPublic::ItemTree& tree, const QString& nodeKey, std::int16_t intPType,
           FType type);

// Renumbers lngSort and Class of a cost file as the bill totals need after
// they changed its layout, over the tree of the file's rsList (requeried by
// the caller) built in memory, and marks the file's items changed: the
// command says ItemsChanged once its transaction is over, and the item list
// window that shows the file reads its rows again. The bill totals call it
// after a conversion.
void Renumber_CostFile(clsFile_XX& file);

}  // namespace itemlist
