#include "project/basPublic_RowTree.h"

#include <QMap>

#include "platform/dao/Dao.h"

namespace basPublic {

RowTree::RowTree(dao::Recordset& rs) {
    QHash<QString, QMap<int, QString>> byParent;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const QString key = dao::BookmarkToText(rs.Bookmark());
        const QString wbs = rs.Fields(QStringLiteral("WBS")).Value().ToString();
        keyOf_[wbs] = key;
        parentOf_[key] = rs.Fields(QStringLiteral("Parent")).Value().ToString();
        wbsOf_[key] = wbs;
        byParent[parentOf_[key]][rs.Fields(QStringLiteral("intMe")).Value().ToInt()] = key;
    }
    for (auto it = byParent.cbegin(); it != byParent.cend(); ++it) {
        const QStringList keys = it.value().values();
        for (int i = 0; i < keys.size(); ++i) index_[keys[i]] = i;
        children_[it.key()] = keys;
    }
}

QStringList RowTree::Children(const QString& key) const { return children_.value(wbsOf_.value(key)); }

QString RowTree::Next(const QString& key) const {
    const QStringList& siblings = children_[parentOf_[key]];
    const int i = index_.value(key, -1);
    return i >= 0 && i + 1 < siblings.size() ? siblings[i + 1] : QString();
}

QString RowTree::LastSibling(const QString& key) const { return children_[parentOf_[key]].last(); }

}  // namespace basPublic
