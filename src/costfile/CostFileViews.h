#pragma once

#include <QString>
#include <memory>

namespace dao {
class Recordset;
}

// What the cost file object asks of the windows: the window in the bottom pane
// (made current items choose its tab and bindings) and a tree control filled
// by initTreeView. The GUI implements both over its windows; tests give fakes.
namespace costfile {

// The window of the bottom pane as clsFile_XX::WBS Let sees it.
class BottomPane {
public:
    enum class Window { Other, SubList_XM, SubList_DE };
    virtual ~BottomPane() = default;
    // Which window the bottom pane holds now.
    virtual Window Current() const = 0;
    // frmSubList_XM: selects the tab of tbSubList_XM with this key ("定额计算类",
    // "数量单价类", "列表计算类"); the window's tab handler lays out its grid.
    virtual void SelectTab(const QString& key) = 0;
    // The bottom window's data control datSelected shows rs.
    virtual void BindSelected(std::shared_ptr<dao::Recordset> rs) = 0;
    // frmSubList_DE: enables or disables btnRemove.
    virtual void SetRemoveEnabled(bool enabled) = 0;
};

// Installs the bottom pane (the GUI at start-up, tests a fake) and returns the
// one installed before; none means no window is there and WBS Let only moves
// the current rows.
std::shared_ptr<BottomPane> SetBottomPane(std::shared_ptr<BottomPane> pane);
BottomPane* CurrentBottomPane();

// A tree control as clsFile_XX::initTreeView fills it. Node keys are bookmarks
// of the item recordset as text (dao::BookmarkToText).
class ItemTreeTarget {
public:
    virtual ~ItemTreeTarget() = default;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    // Adds a node as the last top-level node (parentKey empty) or as the last
    // child of the node parentKey; false, adding nothing, when there is no node
    // parentKey or the key is in use.
    virtual bool Add(const QString& parentKey, const QString& key, const QString& text) = 0;
    virtual bool Contains(const QString& key) const = 0;
    // Makes the node the selected one (nothing for a missing key).
    virtual void Select(const QString& key) = 0;
    // Image 1 for a node with children, else 0; expanded image 2.
    virtual void SetImages() = 0;
};

}  // namespace costfile
