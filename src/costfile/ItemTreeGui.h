#pragma once

#include "costfile/CostFileViews.h"

namespace grid {
class TreeView;
}

namespace costfile {

// The item tree of a cost file drawn into a tree control of a window: what
// `clsFile_XX::initTreeView` fills (nodes keyed by the item list's bookmarks).
class ItemTreeView final : public ItemTreeTarget {
public:
    explicit ItemTreeView(grid::TreeView& tree) : tree_(tree) {}
    int Count() const override;
    void Clear() override;
    bool Add(const QString& parentKey, const QString& key, const QString& text) override;
    bool Contains(const QString& key) const override;
    void Select(const QString& key) override;
    void SetImages() override;

private:
    grid::TreeView& tree_;
};

}  // namespace costfile
