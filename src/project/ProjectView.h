#pragma once

#include <QString>

#include "database/Kinds.h"

class QObject;
class clsProject;

// The port through which the open project drives its windows: the project
// tree of the tree pane (nodes reached by their keys, "R路线", "X10_123"), the
// panes that show a file, the main window's caption and menus, and closing the
// project. The windows' side implements it (project/ProjectViewGui) and the
// shell installs it at start-up; without one the project keeps its data and
// collections and shows nothing: a tree query answers "" or false.
//
// The tree is the one of the project passed in (clsProject::treProject, handed
// over by the tree pane); a project without a tree answers as an empty one.
class ProjectView {
public:
    virtual ~ProjectView() = default;

    // Installs the view (nullptr: none); the caller keeps ownership.
    static void Install(ProjectView* view);
    // The installed view, or nullptr.
    static ProjectView* Get();

    // --- the project
    // Closes the open project (the main window's File_Close).
    virtual void Project_Close() = 0;
    // Sets the main window's caption, makes a fresh pane layout and puts the
    // project tree pane into the top-right pane; loading the pane hands its tree
    // to the open project and runs its LoadProject.
    virtual void Project_Show(const QString& strCaption) = 0;
    virtual void Menu_SetVisible(const QString& name, bool visible) = 0;
    virtual void Menu_SetEnabled(const QString& name, bool enabled) = 0;
    // Hides the menus that the open file of any kind shows (mnuList_XM,
    // mnuList_BD, mnuList_DJ), before another file opens.
    virtual void Menus_HideFile() = 0;
    // Shows the menus of a file of the kind open in the panes (a route file
    // mnuList_XM, a bid section mnuList_XM and mnuList_BD, a unit-price file
    // mnuList_DJ; a fee-rate file and a quota library none).
    virtual void Menus_ShowFile(FType type) = 0;

    // --- the tree
    virtual bool Node_Exists(clsProject& project, const QString& strKey) = 0;
    // A node under strParent ("" a root) with the key and text; raises
    // platform::Error when the key is taken.
    virtual void Node_Add(clsProject& project, const QString& strParent, const QString& strKey,
                          const QString& strText) = 0;
    // The folder images of the node and of its parent.
    virtual void Node_SetImages(clsProject& project, const QString& strKey) = 0;
    // The node's text (nothing for an unknown key).
    virtual void Node_SetText(clsProject& project, const QString& strKey, const QString& strText) = 0;
    virtual void Node_Remove(clsProject& project, const QString& strKey) = 0;
    virtual QString Node_Selected(clsProject& project) = 0;
    virtual void Node_Select(clsProject& project, const QString& strKey) = 0;
    // The parent's key; "" for a root or an unknown key.
    virtual QString Node_Parent(clsProject& project, const QString& strKey) = 0;
    // The next sibling's key, else the previous one's, else "".
    virtual QString Node_Neighbour(clsProject& project, const QString& strKey) = 0;
    // While the tree pane is in the top-right pane: the tree takes the focus and
    // the node becomes the selected one.
    virtual void Node_Focus(clsProject& project, const QString& strKey) = 0;

    // --- the panes
    // Puts the windows of the kind's group into the panes for the file just
    // loaded: the item list (top-left) with its hidden sub-list (bottom), the
    // unit-price list, the fee-rate list and sub-list, or the quota library's
    // windows in the top-right and bottom panes. otherRoot: the file node
    // opened before hung under another root.
    virtual void Panes_ShowFile(FType type, bool otherRoot) = 0;
    // Empties the bottom and top-left panes (the kind has no file left).
    virtual void Panes_ClearFile() = 0;
    // Before a quota library takes the top-right and bottom panes: disables the
    // top-left window unless it is the item list, and keeps the top-right and
    // bottom windows in the project (frmRight_Top_Last, frmBottom_Last).
    virtual void Panes_Save(clsProject& project) = 0;
    // Enables the top-left window again and puts the kept windows back.
    virtual void Panes_Restore(clsProject& project) = 0;
    // Unloads a window kept by Panes_Save.
    virtual void Window_Unload(QObject* window) = 0;
};
