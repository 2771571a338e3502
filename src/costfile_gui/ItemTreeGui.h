#pragma once

#include <QHash>

#include "costfile/CostFileViews.h"

namespace grid {
class TreeView;
}

namespace costfile {

// The item tree of a cost file drawn into a tree control of a window: what
// `clsFile_XX::initTreeView` fills (nodes keyed by the item list's bookmarks).
// The look-up from item codes to keys lives with this object: a window keeps
// it for the life of its tree control.
class ItemTreeView final : public ItemTreeTarget {
public:
    explicit ItemTreeView(grid::TreeView& tree) : tree_(tree) {}
    int Count() const override;
    void Clear() override;
    bool Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) override;
    bool AddBefore(const QString& siblingKey, const QString& key, const QString& text, const QString& wbs) override;
    bool Contains(const QString& key) const override;
    QString KeyOf(const QString& wbs) const override;
    void Select(const QString& key) override;
    QString Selected() const override;
    void SetImages() override;
    void SetImage(const QString& key) override;
    // The item of the node key now has the code wbs (a move recoded it): the
    // look-up follows. Removes the node key with its subtree and their codes.
    void SetCode(const QString& key, const QString& wbs);
    void Remove(const QString& key);

private:
    void Forget(const QString& key);
    grid::TreeView& tree_;
    QHash<QString, QString> keyOf_;   // code -> node key
    QHash<QString, QString> codeOf_;  // node key -> code
};

}  // namespace costfile
