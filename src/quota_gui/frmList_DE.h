#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/grid/TreeView.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

class clsFile_DE;
namespace dao {
class Recordset;
}

// The chapter tree of the open quota library (top-right pane while a library
// is open): root "ROOT" with the library's name, one node per row of the
// section list (key: the row's bookmark as text; text SerialNo & "." & Name),
// chapters under the root, deeper rows under their parent's node. A node click
// loads its quotas into frmSubList_DE. The node handled last and the current
// row of the section list move together; NewDECode and the renaming rely on it.
class frmList_DE : public QWidget, public SingleInstance<frmList_DE>, public PaneCommands {
    Q_OBJECT
public:
    // The window, created on first use (the pane layout manager may unload it):
    // Instance(), Exists(), Unload() of SingleInstance.

    // Reserves the code of a new quota of the chosen section (a node below the
    // sections counts in its last sibling, see quota::DECode_UsesLastSibling):
    // First + Count, taken codes passed over, Count stored before the caller
    // stores the row. 0 when refused (band exhausted) or without a section.
    std::int32_t NewDECode();
    // The row of the section list whose Count NewDECode reserves in (a clone
    // standing on it); null without a section.
    std::shared_ptr<dao::Recordset> NewDECode_Section();
    // Handles the selected node as if it had been clicked.
    void ClickNode();
    void Data_Copy() override {}
    // "增加定额项目": a new section under the selected chapter.
    void Data_New();
    // Inserts the current row of the section list into the tree, placed among
    // its siblings by SerialNo, selects it and handles it as clicked.
    void AddNode();
    // Chapters and sections are never deleted here; a shipped library says so.
    void Data_Delete() override;
    // Leaves the library as the quota grids' tab "退回" does (Escape in the
    // tree, Ctrl+F4).
    bool Pane_Close() override;

    // Builds the tree when the selected library's section list is not the one
    // shown (another library, or one that List_Load reopened).
    void Form_Activate();
    void Form_Resize();
    void treList_NodeClick(grid::TreeNode node);
    void treList_AfterLabelEdit(bool& cancel, QString& newText);
    void treList_MouseDown(int button, int shift, int x, int y);

    // The node handled last (null before the first click).
    grid::TreeNode LastNode() const;

    grid::TreeView* treList = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class SingleInstance<frmList_DE>;
    frmList_DE();
    void Commands_ByPlace(const grid::TreeNode& node);
    void RegionSearch();

    // Follows the library shown: its rows written anew (an import over it) are
    // shown at once, a section added is inserted as a node.
    void Notice_Follow(clsFile_DE* lib);

    std::shared_ptr<dao::Recordset> rsList_;  // the section list shown
    QPointer<clsFile_DE> followed_;           // the library whose notices are followed
    QMetaObject::Connection notice_;
    QMetaObject::Connection sectionNotice_;
    QString lastKey_;                         // key of the node handled last
};
