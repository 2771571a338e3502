#include "project/clsProject.h"

#include <QDateTime>
#include <algorithm>
#include <utility>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/StatusTextGuard.h"
#include "platform/vb/MsgBox.h"
#include "project/ProjectView.h"
#include "project/basPublic.h"

namespace {

ProjectView* g_view = nullptr;

// The view while none is installed: no tree, no panes, no menus.
class NoProjectView final : public ProjectView {
public:
    void Project_Close() override { basMain::gclsProject.reset(); }
    void Project_Show(const QString&) override {}
    void Menu_SetVisible(const QString&, bool) override {}
    void Menu_SetEnabled(const QString&, bool) override {}
    void Menus_HideFile() override {}
    void Menus_ShowFile(FType) override {}
    bool Node_Exists(clsProject&, const QString&) override { return false; }
    void Node_Add(clsProject&, const QString&, const QString&, const QString&) override {}
    void Node_SetImages(clsProject&, const QString&) override {}
    void Node_SetText(clsProject&, const QString&, const QString&) override {}
    void Node_Remove(clsProject&, const QString&) override {}
    QString Node_Selected(clsProject&) override { return QString(); }
    void Node_Select(clsProject&, const QString&) override {}
    QString Node_Parent(clsProject&, const QString&) override { return QString(); }
    QString Node_Neighbour(clsProject&, const QString&) override { return QString(); }
    void Node_Focus(clsProject&, const QString&) override {}
    void Panes_ShowFile(FType, bool) override {}
    void Panes_ClearFile() override {}
    void Panes_Save(clsProject&) override {}
    void Panes_Restore(clsProject&) override {}
    void Window_Unload(QObject* window) override { delete window; }
};

ProjectView& View() {
    static NoProjectView none;
    return g_view ? *g_view : none;
}

// Whether the kind of a root is the quota libraries'.
bool IsLibrary(const Kinds::FileKind* kind) { return kind && kind->library; }

void ShowMenu(const char* name, bool visible) { View().Menu_SetVisible(QString::fromLatin1(name), visible); }
void EnableMenu(const char* name, bool enabled) { View().Menu_SetEnabled(QString::fromLatin1(name), enabled); }

// Reads one column of the project row as a number; a Null or unreadable column
// gives the option's neutral value (0, or 1 for the coefficient XS_JG).
template <class T>
void ReadOption(dao::Recordset& row, const char* column, T& member, T neutral = T(0)) {
    try {
        const platform::Variant value = row.Fields(QString::fromLatin1(column)).Value();
        member = value.IsMissing() ? neutral : static_cast<T>(value.ToDouble());
    } catch (const std::exception&) {
        member = neutral;
    }
}

}  // namespace

void ProjectView::Install(ProjectView* view) { g_view = view; }
ProjectView* ProjectView::Get() { return g_view; }

namespace {

// The rows the system database's connection has changed since it opened.
// Work a rollback took back (a refused import) is no change of the project.
qint64 ChangesCount() { return basMain::gclsDB_Tarvo->Database()->KeptChanges(); }

}  // namespace

clsProject::clsProject() {
    basPublic::SetOpenProjectReader([this] {
        basPublic::OpenProjectInfo info;
        info.isOpen = true;
        info.PType = PType;
        if (files_XX_) {
            if (auto file = files_XX_->SelectedFile()) {
                info.SelectedXXFType = file->intFType;
                info.SelectedXXFID = file->FID();
            }
        }
        return info;
    });
}

// The windows that a quota library took out of the panes are unloaded with the
// project: the bottom one first, then the top-right one.
clsProject::~clsProject() {
    basPublic::SetOpenProjectReader({});
    if (QObject* w = frmBottom_Last.data()) View().Window_Unload(w);
    if (QObject* w = frmRight_Top_Last.data()) View().Window_Unload(w);
}

clsFiles_XX& clsProject::mFiles_XX() {
    if (!files_XX_) files_XX_ = std::make_unique<clsFiles_XX>();
    return *files_XX_;
}

clsFiles_DJ& clsProject::mFiles_DJ() {
    if (!files_DJ_) files_DJ_ = std::make_unique<clsFiles_DJ>();
    return *files_DJ_;
}

clsFiles_FL& clsProject::mFiles_FL() {
    if (!files_FL_) files_FL_ = std::make_unique<clsFiles_FL>();
    return *files_FL_;
}

clsFiles_DE& clsProject::mFiles_DE() {
    if (!files_DE_) files_DE_ = std::make_unique<clsFiles_DE>();
    return *files_DE_;
}

// ---- opening ----------------------------------------------------------------

void clsProject::Install(clsDB_Tarvo& db) {
    db.ProjectOpener = [](std::int32_t lngPID, std::int16_t intPType) {
        View().Project_Close();
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = lngPID;
        basMain::gclsProject->PType = intPType;
        basMain::gclsProject->OpenProject();
    };
    // A failed project import leaves no project open.
    db.ProjectCloser = [] { View().Project_Close(); };
}

void clsProject::OpenProject() {
    dao::Recordset& row = *basMain::gclsDB_Tarvo->tblProject;
    const QString strFileNo = row.Fields(QStringLiteral("FileNo")).Value().ToString();
    const QString strName = row.Fields(QStringLiteral("Name")).Value().ToString();
    View().Project_Show(strFileNo + QStringLiteral(" — ") + strName);
}

void clsProject::LoadProject() {
    dao::Recordset& row = *basMain::gclsDB_Tarvo->tblProject;
    ReadOption(row, "optJG", optJG);
    ReadOption(row, "FID_JG", FID_JG);
    ReadOption(row, "XS_JG", XS_JG, 1.0f);
    ReadOption(row, "JSTitle", chkJSTitle);
    for (const Kinds::FileKind* root : Kinds::Roots()) {
        if (!Kinds::RootShown(*root, PType)) continue;
        try {
            View().Node_Add(*this, QString(), QString::fromUtf16(root->rootKey), QString::fromUtf16(root->rootText));
        } catch (const platform::Error&) {
            // The root is there already.
        }
    }
    try {
        // Each file's items are read (0.7 s for 200,000): busy, so that the window repaints.
        vb::HourglassGuard busy;
        const vb::StatusTextGuard opening(QStringLiteral("打开文件"));
        LoadFiles();
    } catch (const std::exception&) {
        // A database error ends the loading silently; what was loaded stays.
    }
    changesSeen_ = ChangesCount();
}

void clsProject::Changes_Stamp() {
    if (changesSeen_ < 0 || !basMain::gclsDB_Tarvo) return;
    try {
        if (ChangesCount() == changesSeen_) return;
        basMain::gclsDB_Tarvo->Database()->Execute(
            QStringLiteral("UPDATE Project SET LastDate = :LastDate WHERE PID = :PID"),
            {{QStringLiteral("LastDate"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
             {QStringLiteral("PID"), PID}});
        changesSeen_ = ChangesCount();
    } catch (const platform::Error&) {
        // the date stays as it was; the work itself is not disturbed
    }
}

// The links are read in file-number order, so the nodes under a root and the
// members of a collection stand in the order in which the files were made. A
// link whose registry row is missing is dropped by its collection and skipped;
// a link of a kind that has no root in this project kind (a bid section in an
// estimate project, a fee-rate file in a proposal project) is skipped too, and
// the loading goes on with the next link.
void clsProject::LoadFiles() {
    // Loading a cost file must never fill it from the item template.
    FlagGuard noNewXX(basMain::blnNewXX, false);
    std::vector<std::pair<std::int32_t, std::int16_t>> links;  // FID, FType
    {
        std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Proj_File_Load(PID);
        while (!rs->IsEOF()) {
            links.emplace_back(static_cast<std::int32_t>(rs->Fields(QStringLiteral("FID")).Value().ToInt64()),
                               static_cast<std::int16_t>(rs->Fields(QStringLiteral("FType")).Value().ToInt64()));
            rs->MoveNext();
        }
    }
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lngFID, intFType] : links) {
        const QString strKey = basPublic::File_Key(FType{intFType}, lngFID);
        const QString strRoot = basPublic::File_Key(FType{intFType}, 0);
        // A kind without a root here, by the kind table (LoadProject added the
        // roots that show), so that a project without a view loads its files too.
        const Kinds::FileKind* root = Kinds::FindRoot(strRoot);
        if (strKey == strRoot || !root || !Kinds::RootShown(*root, PType)) continue;
        const Kinds::FileKind* kind = Kinds::FindFile(intFType);
        if (!kind) continue;
        bool added = false;
        QString strName;
        WithFiles(kind->group, [&](auto& files) {
            if (auto file = files.File_Add(strKey)) {
                strName = file->Name;
                added = true;
            }
        });
        if (!added) continue;
        View().Node_Add(*this, strRoot, strKey, strName);
    }
}

// ---- the property window --------------------------------------------------------

void clsProject::Property_Load(PropertySheetView& frmProperty) {
    const QString strSelected = View().Node_Selected(*this);
    const QString strRoot = strSelected.isEmpty() ? QString() : View().Node_Parent(*this, strSelected);
    if (strRoot.isEmpty()) return;
    // The file of the node, whichever member was opened last; a node whose file
    // is no member of its collection fills nothing.
    // A quota library has no sheet: only its name is filled.
    const Kinds::FileKind* kind = Kinds::FindRoot(strRoot);
    if (!kind) return;
    bool filled = false;
    WithFiles(kind->group, [&](auto& files) {
        const auto file = files.Item(strSelected);
        if (!file) return;
        frmProperty.SetName(file->Name);
        if constexpr (requires { file->PropertyArray; }) frmProperty.SetArray(file->PropertyArray);
        filled = true;
    });
    if (filled) frmProperty.ReBind();
}

// ---- adding, deleting and sharing files -------------------------------------------

QString clsProject::AddItem(FType type, const QString& strFileName) {
    bool failed = false;
    std::int32_t lngFID = 0;
    try {
        lngFID = basMain::gclsDB_Tarvo->File_AddNew(type, strFileName);
    } catch (const std::exception&) {
        failed = true;
    }
    // A new empty file is stored with the name its node shows until the user
    // gives it one.
    const QString strNewName = QStringLiteral("请输入名称");
    if (!failed && strFileName.isEmpty()) {
        try {
            basMain::gclsDB_Tarvo->File_SetName(lngFID, strNewName);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    const QString strKey = basPublic::File_Key(type, lngFID);
    const QString strRoot = basPublic::File_Key(type, 0);
    try {
        basMain::gclsDB_Tarvo->Proj_File_AddNew(PID, lngFID, type);
    } catch (const std::exception&) {
        failed = true;
    }
    try {
        const QString strText =
            strFileName.isEmpty() ? strNewName : basPublic::File_Title(basPublic::Path_File(strFileName));
        View().Node_Add(*this, strRoot, strKey, strText);
    } catch (const std::exception&) {
        // Usually a library the project holds already: its node is there.
        failed = true;
    }
    if (failed) return strKey;
    try {
        if (const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type)))
            WithFiles(kind->group, [&strKey](auto& files) { files.File_Add(strKey); });
    } catch (const std::exception&) {
        // Ignored: the node stays, the file joins no collection.
    }
    View().Node_SetImages(*this, strKey);
    return strKey;
}

void clsProject::File_Delete() {
    const QString strKey = View().Node_Selected(*this);
    if (strKey.isEmpty()) return;
    const QString strRoot = View().Node_Parent(*this, strKey);
    if (strRoot.isEmpty()) {
        vb::MsgBox(QStringLiteral("您不能删除根目录！"), vb::vbOKOnly);
        return;
    }
    const QString strNext = View().Node_Neighbour(*this, strKey);
    const std::int32_t lngFID = basPublic::File_KeyFID(strKey);
    const Kinds::FileKind* kind = Kinds::FindRoot(strRoot);
    // A file the system ships stays in the project (its link too).
    if (ShippedFiles::IsShipped(lngFID)) {
        vb::MsgBox(IsLibrary(kind) ? QStringLiteral("您不能删除系统中的部颁标准定额！")
                                   : QStringLiteral("您不能删除系统自带的文件！"),
                   vb::vbOKOnly);
        return;
    }
    // The file of the node is deleted, whichever member happens to be selected.
    // The registry row is deleted while this project's link still exists, so
    // that the registry sees this project among the file's users.
    if (kind) WithFiles(kind->group, [&strKey](auto& files) { files.File_Delete(strKey); });
    basMain::gclsDB_Tarvo->Proj_File_Remove(PID, lngFID);
    // The library beside it becomes the selected one.
    if (IsLibrary(kind) && !strNext.isEmpty()) mFiles_DE().SelectedFile_Set(strNext);
    View().Node_Remove(*this, strKey);
    strNodeKey.clear();
    if (!strNext.isEmpty()) {
        View().Node_Select(*this, strNext);
    } else {
        // The kind has no file left: its root stays the selected node.
        View().Node_Select(*this, strRoot);
        View().Panes_ClearFile();
    }
}

QString clsProject::FileShare(std::int32_t lngFID, FType type, const QString& strName) {
    const QString strKey = basPublic::File_Key(type, lngFID);
    const QString strRoot = basPublic::File_Key(type, 0);
    std::shared_ptr<dao::Recordset> tblProj_File = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("Proj_File"));
    tblProj_File->Seek(QStringLiteral("="), {PID, lngFID});
    if (!tblProj_File->NoMatch()) return strKey;
    basMain::gclsDB_Tarvo->Proj_File_AddNew(PID, lngFID, type);
    View().Node_Add(*this, strRoot, strKey, strName.isEmpty() ? QStringLiteral("请输入名称") : strName);
    // A kind that can be shared (unit-price and fee-rate files) joins its
    // collection and opens its rows.
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    if (kind && kind->shareRow >= 0) {
        WithFiles(kind->group, [&strKey](auto& files) {
            files.File_Add(strKey);
            files.List_Load(strKey);
        });
    }
    View().Node_SetImages(*this, strKey);
    return strKey;
}

// ---- opening a node in the panes ----------------------------------------------------

void clsProject::treProject_NodeClick(const QString& strKey) {
    // A file node's root is in its key ("R路线12" hangs under "R路线"), so that a
    // project opens its files without a view as well.
    const QString strParent = basPublic::File_KeyRoot(strKey);
    // The group of a node: its root, or the node itself for a root.
    const QString strGroup = strParent.isEmpty() ? strKey : strParent;
    const Kinds::FileKind* kind = Kinds::FindRoot(strGroup);
    // A quota library opens over the tree and never becomes its current node.
    const bool library = IsLibrary(kind);
    if (!library) {
        if (strKey == strNodeKey) return;  // the node already open
        strNodeKey_Last = strKey;
    }
    EnableMenu("mnuFileProperties", false);
    if (!strParent.isEmpty()) {
        EnableMenu("mnuFilePrintPreview", false);
        EnableMenu("mnuFilePrint", false);
        ShowMenu("mnuProject", false);
        View().Menus_HideFile();
        if (!library) {
            EnableMenu("mnuFileProperties", true);
            ShowMenu("mnuProject", true);
        }
        vb::HourglassGuard busy;
        // A large file takes a moment to read and show.
        const vb::StatusTextGuard opening(QStringLiteral("打开文件"));
        if (kind && kind->group != Kinds::FileGroup::None) {
            if (kind->deSelectTo >= 0) basMain::intDESelectTo = kind->deSelectTo;
            WithFiles(kind->group, [&strKey](auto& files) { files.List_Load(strKey); });
            // The library's windows take the tree's pane: the tree is kept to come back.
            if (library) SaveForm();
            const bool otherRoot = !strNodeKey.isEmpty() && basPublic::File_KeyRoot(strNodeKey) != strParent;
            View().Panes_ShowFile(kind->type, otherRoot);
            View().Menus_ShowFile(kind->type);
        }
    }
    View().Node_Focus(*this, strKey);
    strNodeKey = strKey;
}

void clsProject::SaveForm() { View().Panes_Save(*this); }

void clsProject::RestorForm() {
    View().Panes_Restore(*this);
    if (!strNodeKey_Last.isEmpty()) {
        if (View().Node_Exists(*this, strNodeKey_Last)) View().Node_Select(*this, strNodeKey_Last);
        strNodeKey = strNodeKey_Last;
    }
    const QString strSelected = View().Node_Selected(*this);
    const QString strRoot = strSelected.isEmpty() ? QString() : View().Node_Parent(*this, strSelected);
    if (strRoot.isEmpty()) return;
    EnableMenu("mnuFileProperties", true);
    ShowMenu("mnuProject", true);
    if (const Kinds::FileKind* kind = Kinds::FindRoot(strRoot)) View().Menus_ShowFile(kind->type);
}

const Kinds::ProjectKind& ProjectKind() {
    return Kinds::ProjectOf(basMain::gclsProject ? basMain::gclsProject->PType : Kinds::ToInt(PType::YS));
}
