#pragma once

#include <QString>
#include <memory>

namespace dao {
class Recordset;
}

// What the cost file object asks of the windows: a tree control filled by
// initTreeView. The GUI implements it over its windows; tests give fakes.
namespace costfile {

// An item tree as clsFile_XX::initTreeView fills it and the item list's
// sorted insertion (AddNode) grows it: a tree control of a window
// (ItemTreeView) or the tree in memory (basPublic::RowTree). Node keys are
// bookmarks of the item recordset as text (dao::BookmarkToText); the tree
// keeps a look-up from each node's item code to its key, so that a row's
// parent node is found by its Parent without a search of the rows.
class ItemTreeTarget {
public:
    virtual ~ItemTreeTarget() = default;
    virtual int Count() const = 0;
    // Removes every node and the look-up.
    virtual void Clear() = 0;
    // Adds a node as the last top-level node (parentKey empty) or as the last
    // child of the node parentKey, for the item of code wbs; false, adding
    // nothing, when there is no node parentKey or the key is in use.
    virtual bool Add(const QString& parentKey, const QString& key, const QString& text, const QString& wbs) = 0;
    // Adds a node right before the node siblingKey, under the same parent;
    // false, adding nothing, when there is no node siblingKey or the key is in use.
    virtual bool AddBefore(const QString& siblingKey, const QString& key, const QString& text,
                           const QString& wbs) = 0;
    virtual bool Contains(const QString& key) const = 0;
    // The key of the node added for the item code wbs, "" when there is none.
    virtual QString KeyOf(const QString& wbs) const = 0;
    // Makes the node the selected one and scrolls it into view (nothing for a
    // missing key); the key of the selected node, "" when none is.
    virtual void Select(const QString& key) = 0;
    virtual QString Selected() const = 0;
    // Image 1 for a node with children, else 0; expanded image 2: on every
    // node, or on the one node of the key.
    virtual void SetImages() = 0;
    virtual void SetImage(const QString& key) = 0;
};

}  // namespace costfile
