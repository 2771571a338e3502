#pragma once

// An item tree read from the rows of a file's item recordset, without a
// tree-view: the tree the subtree procedures walk when no window shows the list.

#include <QHash>
#include <QString>
#include <QStringList>

#include "project/basPublic.h"

namespace basPublic {

// The item tree of the rows of rs as the item-list window builds it: keys are
// the bookmarks of the rows as text, children in ascending intMe. The tree
// keeps the shape of the rows when it was built.
class RowTree : public ItemTree {
public:
    explicit RowTree(dao::Recordset& rs);
    QStringList Children(const QString& key) const override;
    QString Next(const QString& key) const override;
    QString LastSibling(const QString& key) const override;
    // The node of the item whose code was wbs when the tree was built.
    ItemNode Node(const QString& wbs) const { return {this, keyOf_.value(wbs)}; }

private:
    QHash<QString, QString> keyOf_, parentOf_, wbsOf_;
    QHash<QString, QStringList> children_;  // by parent code
    QHash<QString, int> index_;             // a key's place among its siblings
};

}  // namespace basPublic
