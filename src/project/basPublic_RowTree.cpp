/*
 * Keeps the tree in one vector whose nodes link to parent, children and siblings by position, with
 * -1 for no node. Nodes are only appended or cleared all together, so a position stays valid until
 * Clear. Both ways of adding end in Insert, which sets the links and enters the node in the two
 * hashes. The readers turn a key into a position, follow links and hand back keys, with an empty
 * result for an unknown key.
 */
#include "project/basPublic_RowTree.h"

#include <algorithm>

#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"

namespace basPublic {

RowTree::RowTree(dao::Recordset& rs) {
    // The rows in the order of the item list (Parent, then intMe): a parent's
    // code is a prefix of its children's Parent and sorts before it, so every
    // parent has its node before its children come.
    struct Row {
        QString key, wbs, parent;
        int intMe = 0;
    };
    std::vector<Row> rows;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const platform::Variant parent = rs.Fields(QStringLiteral("Parent")).Value();
        if (parent.IsNull()) continue;  // only "0" and "" mark the top level
        rows.push_back({dao::BookmarkToText(rs.Bookmark()), rs.Fields(QStringLiteral("WBS")).Value().ToString(),
                        parent.ToString(), rs.Fields(QStringLiteral("intMe")).Value().ToInt()});
    }
    // Rows with equal Parent and intMe keep the order in which the recordset gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int c = QString::compare(a.parent, b.parent, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.intMe < b.intMe;
    });
    for (const Row& r : rows) {
        if (r.parent == QLatin1String("0") || r.parent.isEmpty()) {
            Add(QString(), r.key, QString(), r.wbs);
        } else {
            // The parent is looked up among the nodes added so far, so a row that is left out
            // gives its own children no node to hang under.
            const QString parentKey = KeyOf(r.parent);
            if (!parentKey.isEmpty()) Add(parentKey, r.key, QString(), r.wbs);
        }
    }
}

QStringList RowTree::Children(const QString& key) const {
    QStringList keys;
    int child = first_;
    if (!key.isEmpty()) {
        const int i = Find(key);
        if (i < 0) return keys;
        child = nodes_[i].first;
    }
    for (; child >= 0; child = nodes_[child].next) keys << nodes_[child].key;
    return keys;
}

QString RowTree::Next(const QString& key) const {
    const int i = Find(key);
    return i >= 0 && nodes_[i].next >= 0 ? nodes_[nodes_[i].next].key : QString();
}

// Gives the key itself when the node is already the last one.
QString RowTree::LastSibling(const QString& key) const {
    const int i = Find(key);
    if (i < 0) return QString();
    const int parent = nodes_[i].parent;
    return nodes_[parent >= 0 ? nodes_[parent].last : last_].key;
}

QString RowTree::Parent(const QString& key) const {
    const int i = Find(key);
    return i >= 0 && nodes_[i].parent >= 0 ? nodes_[nodes_[i].parent].key : QString();
}

void RowTree::Clear() {
    nodes_.clear();
    index_.clear();
    keyOf_.clear();
    first_ = last_ = -1;
    selected_.clear();
}

// Refuses an empty or duplicate key before any link changes. Example: with siblings A at 0 and C
// at 1, inserting B before C puts B at 2 with prev 0 and next 1, then sets A.next and C.prev to 2;
// the children read 0, 2, 1.
bool RowTree::Insert(int parent, int before, const QString& key, const QString& text, const QString& wbs) {
    if (key.isEmpty() || index_.contains(key)) return false;
    const int n = static_cast<int>(nodes_.size());
    Node_ node;
    node.key = key;
    node.text = text;
    node.parent = parent;
    int& first = parent >= 0 ? nodes_[parent].first : first_;
    int& last = parent >= 0 ? nodes_[parent].last : last_;
    if (before < 0) {
        node.prev = last;
        if (last >= 0)
            nodes_[last].next = n;
        else
            first = n;
        last = n;
    } else {
        // The last link needs no change here, since a node always follows the new one.
        node.next = before;
        node.prev = nodes_[before].prev;
        if (node.prev >= 0)
            nodes_[node.prev].next = n;
        else
            first = n;
        nodes_[before].prev = n;
    }
    // Must come after the link changes: first and last may refer into nodes_, and growing the
    // vector can move its elements.
    nodes_.push_back(node);
    index_.insert(key, n);
    // A code added again points to the newest key; the older node stays reachable by its own key.
    if (!wbs.isEmpty()) keyOf_.insert(wbs, key);
    return true;
}

bool RowTree::Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) {
    int parent = -1;
    if (!parentKey.isEmpty()) {
        parent = Find(parentKey);
        if (parent < 0) return false;
    }
    return Insert(parent, -1, key, text, wbs);
}

bool RowTree::AddBefore(const QString& siblingKey, const QString& key, const QString& text, const QString& wbs) {
    const int before = Find(siblingKey);
    if (before < 0) return false;
    return Insert(nodes_[before].parent, before, key, text, wbs);
}

// An unknown key leaves the previous selection in place.
void RowTree::Select(const QString& key) {
    if (index_.contains(key)) selected_ = key;
}

// Adding a node does not touch its parent's image, so images are current only after this or
// SetImage has run.
void RowTree::SetImages() {
    for (Node_& node : nodes_) node.image = node.first >= 0 ? 1 : 0;
}

void RowTree::SetImage(const QString& key) {
    const int i = Find(key);
    if (i >= 0) nodes_[i].image = nodes_[i].first >= 0 ? 1 : 0;
}

QString RowTree::Text(const QString& key) const {
    const int i = Find(key);
    return i >= 0 ? nodes_[i].text : QString();
}

int RowTree::Image(const QString& key) const {
    const int i = Find(key);
    return i >= 0 ? nodes_[i].image : -1;
}

}  // namespace basPublic
