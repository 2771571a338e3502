#include "project_gui/frmProject.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "platform/FlagGuard.h"
#include "platform/grid/DataGrid.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/Pictures.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project_gui/KindsGui.h"

namespace {

// Whether a root key is the quota libraries' root: their files open over the
// tree (see Kinds::FileKind::library).
bool IsLibraryRoot(const QString& key) {
    const Kinds::FileKind* kind = Kinds::FindRoot(key);
    return kind && kind->library;
}

}  // namespace

frmProject::frmProject() {
    setObjectName(QStringLiteral("frmProject"));
    treProject = new grid::TreeView(this);
    treProject->setObjectName(QStringLiteral("treProject"));
    treProject->setHeaderHidden(true);
    treProject->SetLabelEdit(true);
    treProject->hide();
    PicSplit = new QLabel(this);
    PicSplit->setObjectName(QStringLiteral("PicSplit"));
    PicSplit->setStyleSheet(QStringLiteral("background-color: #808080;"));
    PicSplit->hide();
    Imgsplit = new QLabel(this);
    Imgsplit->setObjectName(QStringLiteral("Imgsplit"));
    Imgsplit->hide();

    treProject->on.NodeClick = [this](grid::TreeNode node) { treProject_NodeClick(node); };
    treProject->on.DblClick = [this] { treProject_DblClick(); };
    treProject->on.KeyDown = [this](int& keyCode, int shift) { treProject_KeyDown(keyCode, shift); };
    treProject->on.MouseDown = [this](int button, int shift, int, int) { treProject_MouseDown(button, shift); };
    treProject->on.BeforeLabelEdit = [this](bool& cancel) { treProject_BeforeLabelEdit(cancel); };
    treProject->on.AfterLabelEdit = [this](bool& cancel, QString& text) { treProject_AfterLabelEdit(cancel, text); };
}

frmProject::~frmProject() {
    if (basMain::gclsProject && basMain::gclsProject->treProject == treProject)
        basMain::gclsProject->treProject = nullptr;
}

// Loading the pane loads the open project into its tree.
void frmProject::Form_Load() {
    if (!basMain::gclsProject) return;
    basMain::gclsProject->treProject = treProject;
    basMain::gclsProject->LoadProject();
    for (const grid::TreeNode& node : treProject->Nodes()) Node_SetPicture(node);
    basMain::TreeView_SetImage(treProject);
    ShellHost_Get().Menu_SetVisible(QStringLiteral("mnuProject"), true);
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuProjOutput"), true);
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuOption"), true);
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuPageSetup"), true);
}

void frmProject::Node_SetPicture(const grid::TreeNode& node) {
    const grid::TreeNode root = node.Parent();
    if (!node || !root) return;
    const KindsGui::FileKindGui* kind = KindsGui::FindRoot(root.Key());
    if (!kind || !kind->picture) return;
    basMain::Node_SetLeafPicture(node.Item(), Pictures::Get(QString::fromLatin1(kind->picture)));
}

void frmProject::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (treProject->geometry() != rect()) treProject->setGeometry(rect());
}

void frmProject::treProject_MouseDown(int button, int shift) {
    basMain::PopMenu(button, shift, QStringLiteral("treProject"));
}

// A click on a root opens nothing; a click on a quota library only selects it;
// a click on any other file opens it in the panes.
void frmProject::treProject_NodeClick(const grid::TreeNode& node) {
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuFileProperties"), false);
    if (!node || !node.Parent()) return;
    if (IsLibraryRoot(node.Parent().Key())) {
        basMain::gclsProject->mFiles_DE().SelectedFile_Set(node.Key());
        return;
    }
    ShellHost_Get().Menu_SetEnabled(QStringLiteral("mnuFileProperties"), true);
    basMain::gclsProject->treProject_NodeClick(node.Key());
}

// A double click opens a quota library's windows; elsewhere it does nothing.
void frmProject::treProject_DblClick() {
    const grid::TreeNode node = treProject->SelectedItem();
    if (node && node.Parent() && IsLibraryRoot(node.Parent().Key()))
        basMain::gclsProject->treProject_NodeClick(node.Key());
}

void frmProject::treProject_KeyDown(int& keyCode, int shift) {
    if (keyCode != grid::vbKeyReturn || shift != 0) return;
    const grid::TreeNode node = treProject->SelectedItem();
    if (!node || !node.Parent() || !IsLibraryRoot(node.Parent().Key())) return;
    keyCode = 0;
    treProject_DblClick();
}

void frmProject::ClickNode(const QString& strKey) {
    const grid::TreeNode node = treProject->ItemByKey(strKey);
    treProject->SetSelectedItem(node);
    treProject_NodeClick(node);
}

// Root texts cannot be edited.
void frmProject::treProject_BeforeLabelEdit(bool& cancel) {
    const grid::TreeNode node = treProject->SelectedItem();
    if (!node || !node.Parent()) cancel = true;
}

// The new text names the file of the edited node when it can name its export
// file: a name that is empty, too long or holds one of \ / : * ? " < > | is
// refused, so is the name of another file of the kind in the project; quota
// libraries keep their names. A node whose file is no member of its collection
// renames nothing.
void frmProject::treProject_AfterLabelEdit(bool& cancel, QString& newText) {
    const grid::TreeNode node = treProject->SelectedItem();
    if (!node || !node.Parent() || !basMain::gclsProject) return;
    const QString strRoot = node.Parent().Key();
    clsProject& project = *basMain::gclsProject;
    const Kinds::FileKind* kind = Kinds::FindRoot(strRoot);
    const bool library = kind && kind->library;
    if (!library && ShippedFiles::IsShipped(basPublic::File_KeyFID(node.Key()))) {
        vb::MsgBox(QStringLiteral("不允许更改系统自带文件的名称！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    if (!kind) return;
    if (library) {
        vb::MsgBox(QStringLiteral("不允许更改定额的名称！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    const QString strKey = node.Key();
    if (!basPublic::File_NameValid(newText, QString::fromUtf16(kind->ext))) {
        vb::MsgBox(QStringLiteral("文件名称为空、过长或含有不能用于文件名的字符（\\/:*?\"<>|），请改名！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    if (project.FileName_Taken(kind->type, newText, strKey)) {
        vb::MsgBox(QStringLiteral("建设项目中已有名为“") + newText + QStringLiteral("”的文件，请改名！"), vb::vbOKOnly);
        cancel = true;
        return;
    }
    project.WithFiles(kind->group, [&strKey, &newText](auto& files) {
        if (auto file = files.Item(strKey)) file->File_SetName(newText);
    });
}

void frmProject::Data_Copy() {}

void frmProject::Data_New(FType type, const std::optional<QString>& strFileName) {
    FlagGuard adding(basMain::blnFileAdding);
    const grid::TreeNode selected = treProject->SelectedItem();
    if (selected && selected.Parent()) treProject->SetSelectedItem(selected.Parent());
    const QString strKey = basMain::gclsProject->AddItem(type, strFileName.value_or(QString()));
    const grid::TreeNode node = treProject->Node(strKey);
    if (node) treProject->SetSelectedItem(node);
    if (strFileName && strFileName->isEmpty() && node) treProject_NodeClick(node);
    vb::DoEvents();
    treProject->setFocus();
}

void frmProject::Data_Delete() {
    const grid::TreeNode selected = treProject->SelectedItem();
    if (!selected) return;
    if (!vb::AskDestructive(QStringLiteral("您正删除文件:") + selected.Text() + QStringLiteral("，是否继续？"))) return;
    basMain::gclsProject->File_Delete();
    const grid::TreeNode node = treProject->SelectedItem();
    if (node && !node.Parent()) {
        // The root is left without files: the menu of its windows goes, and
        // every menu that an open file of the kind shows (a bid section's
        // mnuList_BD beside mnuList_XM).
        const KindsGui::FileKindGui* row = KindsGui::FindRoot(node.Key());
        if (row && row->listMenu) ShellHost_Get().Menu_SetVisible(QString::fromLatin1(row->listMenu), false);
        if (row)
            for (const char* menu : row->fileMenus)
                if (menu) ShellHost_Get().Menu_SetVisible(QString::fromLatin1(menu), false);
    } else if (node && !IsLibraryRoot(node.Parent().Key())) {
        treProject_NodeClick(node);
    }
    treProject->setFocus();
}
