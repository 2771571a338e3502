// The windows' side of the open project: its tree in the tree pane, the file
// windows of each kind in the panes, the quota-library detour, the caption and
// the menus (through the shell host).
#include "project_gui/ProjectViewGui.h"

#include "platform/Errors.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "project/ProjectView.h"
#include "project/clsProject.h"
#include "project_gui/KindsGui.h"
#include "project_gui/frmFileOpen.h"
#include "project_gui/frmProject.h"

namespace {

using Pane = ShellHost::Pane;

void Window_SetEnabled(QObject* window, bool enabled) {
    if (auto* w = qobject_cast<QWidget*>(window)) w->setEnabled(enabled);
}

class ProjectViewGui final : public ProjectView {
public:
    void Project_Close() override { ShellHost_Get().Project_Close(); }

    // A pane left over from an earlier project (its unloading may still be
    // pending) is replaced by a fresh one, whose loading fills the tree.
    // Every project opened passes here (the manager's choice, an import's new
    // project): the project manager, when it is loaded, lists it at once.
    void Project_Show(const QString& strCaption) override {
        ShellHost& host = ShellHost_Get();
        host.Title_Set(strCaption);
        host.Panes_Open();
        frmProject::Unload();
        host.Pane_Set(Pane::RightTop, &frmProject::Instance());
        if (frmFileOpen::Exists()) frmFileOpen::Instance().Projects_Requery();
    }
    void Menu_SetVisible(const QString& name, bool visible) override { ShellHost_Get().Menu_SetVisible(name, visible); }
    void Menu_SetEnabled(const QString& name, bool enabled) override { ShellHost_Get().Menu_SetEnabled(name, enabled); }
    void Menus_HideFile() override {
        for (const char* menu : KindsGui::FileMenus())
            ShellHost_Get().Menu_SetVisible(QString::fromLatin1(menu), false);
    }
    void Menus_ShowFile(FType type) override {
        const KindsGui::FileKindGui* row = KindsGui::Find(type);
        if (!row) return;
        for (const char* menu : row->fileMenus)
            if (menu) ShellHost_Get().Menu_SetVisible(QString::fromLatin1(menu), true);
    }

    bool Node_Exists(clsProject& p, const QString& strKey) override { return static_cast<bool>(Node(p, strKey)); }
    void Node_Add(clsProject& p, const QString& strParent, const QString& strKey, const QString& strText) override {
        if (!p.treProject) return;
        p.treProject->Add(strParent, grid::tvwChild, strKey, strText);
    }
    void Node_SetImages(clsProject& p, const QString& strKey) override {
        const grid::TreeNode node = Node(p, strKey);
        if (!node) return;
        frmProject::Node_SetPicture(node);
        basMain::Node_SetImage(node.Item());
        if (grid::TreeNode root = node.Parent()) basMain::Node_SetImage(root.Item());
    }
    void Node_SetText(clsProject& p, const QString& strKey, const QString& strText) override {
        grid::TreeNode node = Node(p, strKey);
        if (node) node.SetText(strText);
    }
    void Node_Remove(clsProject& p, const QString& strKey) override {
        if (Node(p, strKey)) p.treProject->Remove(strKey);
    }
    QString Node_Selected(clsProject& p) override {
        if (!p.treProject) return QString();
        const grid::TreeNode node = p.treProject->SelectedItem();
        return node ? node.Key() : QString();
    }
    void Node_Select(clsProject& p, const QString& strKey) override {
        if (const grid::TreeNode node = Node(p, strKey)) p.treProject->SetSelectedItem(node);
    }
    QString Node_Parent(clsProject& p, const QString& strKey) override {
        const grid::TreeNode node = Node(p, strKey);
        const grid::TreeNode parent = node ? node.Parent() : grid::TreeNode();
        return parent ? parent.Key() : QString();
    }
    QString Node_Neighbour(clsProject& p, const QString& strKey) override {
        const grid::TreeNode node = Node(p, strKey);
        if (!node) return QString();
        grid::TreeNode next = node.Next();
        if (!next) next = node.Previous();
        return next ? next.Key() : QString();
    }
    void Node_Focus(clsProject& p, const QString& strKey) override {
        if (!frmProject::Exists() || ShellHost_Get().Pane_Window(Pane::RightTop) != &frmProject::Instance()) return;
        if (!p.treProject) return;
        vb::DoEvents();
        p.treProject->setFocus();
        const grid::TreeNode node = Node(p, strKey);
        if (!(p.treProject->SelectedItem() == node)) p.treProject->SetSelectedItem(node);
    }

    // The windows registered for the kind's group, top-left, top-right, bottom.
    // A bottom window that takes its pane hidden is hidden at once, and the
    // events run so that the panes settle before the menus change.
    void Panes_ShowFile(FType type, bool otherRoot) override {
        ShellHost& host = ShellHost_Get();
        const KindPanes::Windows& windows = KindsGui::PanesOf(Kinds::Of(type).group);
        if (windows.leftTop) host.Pane_Set(Pane::LeftTop, windows.leftTop.instance());
        if (windows.rightTop) host.Pane_Set(Pane::RightTop, windows.rightTop.instance());
        if (windows.bottom) {
            host.Pane_Set(Pane::Bottom, windows.bottom.instance());
            if (windows.bottomHidden) {
                host.Window_Hide(windows.bottom.instance());
                vb::DoEvents();
            }
        }
        if (windows.shown) windows.shown();
        if (otherRoot && windows.reselected) windows.reselected();
    }
    void Panes_ClearFile() override {
        ShellHost_Get().Pane_Set(Pane::Bottom, nullptr);
        ShellHost_Get().Pane_Set(Pane::LeftTop, nullptr);
    }
    // A top-left window registered as working under a library (the item list,
    // but for its tab strip, which lives with that window) keeps working; any
    // other file window is disabled while the library is open.
    void Panes_Save(clsProject& p) override {
        ShellHost& host = ShellHost_Get();
        QObject* left = host.Pane_Window(Pane::LeftTop);
        if (left) {
            if (const KindPanes::Windows* windows = WorksUnderLibrary(left)) {
                if (windows->savedUnderLibrary) windows->savedUnderLibrary();
            } else {
                Window_SetEnabled(left, false);
            }
        }
        p.frmRight_Top_Last = host.Pane_Window(Pane::RightTop);
        p.frmBottom_Last = host.Pane_Window(Pane::Bottom);
    }
    void Panes_Restore(clsProject& p) override {
        ShellHost& host = ShellHost_Get();
        if (QObject* left = host.Pane_Window(Pane::LeftTop)) Window_SetEnabled(left, true);
        host.Pane_Set(Pane::RightTop, p.frmRight_Top_Last.data());
        host.Pane_Set(Pane::Bottom, p.frmBottom_Last.data());
        for (Kinds::FileGroup group :
             {Kinds::FileGroup::XX, Kinds::FileGroup::DJ, Kinds::FileGroup::FL, Kinds::FileGroup::DE})
            if (const KindPanes::Windows& windows = KindsGui::PanesOf(group); windows.restored)
                windows.restored(p.frmBottom_Last.data());
    }
    void Window_Unload(QObject* window) override { ShellHost_Get().Window_Unload(window); }

private:
    // The windows of the group whose top-left window this is and works under
    // a library; nullptr when none.
    static const KindPanes::Windows* WorksUnderLibrary(QObject* window) {
        for (const Kinds::FileKind& kind : Kinds::FileKinds()) {
            const KindPanes::Windows& windows = KindsGui::PanesOf(kind.group);
            if (windows.leftTopWorksUnderLibrary && windows.leftTop && windows.leftTop.exists() &&
                window == windows.leftTop.instance())
                return &windows;
        }
        return nullptr;
    }
    static grid::TreeNode Node(clsProject& p, const QString& strKey) {
        return p.treProject && !strKey.isEmpty() ? p.treProject->Node(strKey) : grid::TreeNode();
    }
};

}  // namespace

void ProjectViewGui_Install() {
    static ProjectViewGui view;
    ProjectView::Install(&view);
}
