#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "platform/grid/TreeView.h"
#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"

enum class FType : std::int16_t;  // database/Kinds.h

class QLabel;

// The project tree pane: a borderless child window in the top-right pane while
// a project is open. Its tree treProject holds the roots of the project kind
// and one node per member file; a click opens a file, a double click opens a
// quota library, a label edit renames a file, and the main window's new and
// delete commands create and delete files through it.
//
// One instance exists while a project is open; the pane layout manager unloads
// it when the project closes, so the next project loads a fresh pane.
class frmProject : public QWidget, public SingleInstance<frmProject>, public PaneCommands {
    Q_OBJECT
public:
    // Instance() creates the pane and loads it (LoadProject of the open project);
    // Exists(), Unload() (SingleInstance).
    static constexpr bool kLoadOnFirstUse = true;
    ~frmProject() override;

    grid::TreeView* treProject = nullptr;

    // Gives a file node the picture of its root's kind (KindsGui picture);
    // a root node or a node of an unknown root keeps none.
    static void Node_SetPicture(const grid::TreeNode& node);

    // Selects the node of the key and handles it as the user's click.
    void ClickNode(const QString& strKey);
    // Creates a file of the kind in the project: strFileName "" makes a new
    // empty file (label "请输入名称") and opens it; a path (or no name at all)
    // makes a file named after its title without opening it. Raises
    // blnFileAdding for its duration.
    void Data_New(FType type, const std::optional<QString>& strFileName = QString());

    // The click handling of a node (also run by ClickNode, Data_New, Data_Delete).
    void treProject_NodeClick(const grid::TreeNode& node);
    void treProject_DblClick();
    // Enter on a quota library's node opens it as a double click does.
    void treProject_KeyDown(int& keyCode, int shift);
    void treProject_MouseDown(int button, int shift);
    void treProject_BeforeLabelEdit(bool& cancel);
    void treProject_AfterLabelEdit(bool& cancel, QString& newText);

    // Copy has nothing to do on this pane.
    void Data_Copy() override;
    // Asks "您正删除文件:<text>，是否继续？" and deletes the selected node's file.
    void Data_Delete() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SingleInstance<frmProject>;
    frmProject();
    void Form_Load();

    QLabel* PicSplit = nullptr;
    QLabel* Imgsplit = nullptr;
};
