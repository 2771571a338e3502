#include "project/clsProject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/FlagGuard.h"
#include "project/ProjectView.h"
#include "project/basPublic.h"
#include "database/ProgramState.h"

namespace {

ProjectView* g_view = nullptr;

// The view while none is installed: no tree, no panes, no menus.
class NoProjectView final : public ProjectView {
public:
    void Project_Close() override { basMain::gclsProject.reset(); }
    void Project_Show(const QString&) override {}
    void Menu_SetVisible(const QString&, bool) override {}
    void Menu_SetEnabled(const QString&, bool) override {}
    bool Node_Exists(clsProject&, const QString&) override { return false; }
    void Node_Add(clsProject&, const QString&, const QString&, const QString&) override {}
    void Node_SetImages(clsProject&, const QString&) override {}
    void Node_Remove(clsProject&, const QString&) override {}
    QString Node_Selected(clsProject&) override { return QString(); }
    void Node_Select(clsProject&, const QString&) override {}
    QString Node_Parent(clsProject&, const QString&) override { return QString(); }
    QString Node_Neighbour(clsProject&, const QString&) override { return QString(); }
    void Node_Focus(clsProject&, const QString&) override {}
    void Panes_ShowFile(const QString&) override {}
    void Panes_ClearFile() override {}
    void Panes_Save(clsProject&) override {}
    void Panes_Restore(clsProject&) override {}
    void Window_Unload(QObject* window) override { delete window; }
};

ProjectView& View() {
    static NoProjectView none;
    return g_view ? *g_view : none;
}

struct Root {
    const char16_t* key;
    const char16_t* text;
};

// The roots of the project tree in their order.
const Root kRoots[] = {
    {u"R路线", u"路线"}, {u"R桥梁", u"独立桥梁"}, {u"R路标", u"路线标"}, {u"R桥标", u"独立桥梁标"},
    {u"R单价", u"单价"}, {u"R费率", u"费率"},     {u"R定额", u"定额"},
};

bool RootExists(const QString& key, std::int16_t intPType) {
    if (key == QStringLiteral("R路标") || key == QStringLiteral("R桥标")) return intPType == 0;
    if (key == QStringLiteral("R费率")) return intPType != 6;
    return true;
}

bool IsXXRoot(const QString& key) {
    return key == QStringLiteral("R路线") || key == QStringLiteral("R桥梁") || key == QStringLiteral("R路标") ||
           key == QStringLiteral("R桥标");
}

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
    for (const Root& root : kRoots) {
        const QString key = QString::fromUtf16(root.key);
        if (!RootExists(key, PType)) continue;
        try {
            View().Node_Add(*this, QString(), key, QString::fromUtf16(root.text));
        } catch (const platform::Error&) {
            // The root is there already.
        }
    }
    try {
        LoadFiles();
    } catch (const std::exception&) {
        // A database error ends the loading silently; what was loaded stays.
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
        const QString strKey = basPublic::File_Key(intFType, lngFID);
        const QString strRoot = basPublic::File_Key(intFType, 0);
        if (strKey == strRoot || !View().Node_Exists(*this, strRoot)) continue;  // a kind without a root here
        QString strName;
        switch (intFType) {
            case 10:
            case 11:
            case 12:
            case 13:
                if (auto file = mFiles_XX().File_Add(strKey))
                    strName = file->Name;
                else
                    continue;
                break;
            case 8:
                if (auto file = mFiles_DJ().File_Add(strKey))
                    strName = file->Name;
                else
                    continue;
                break;
            case 9:
                if (auto file = mFiles_FL().File_Add(strKey))
                    strName = file->Name;
                else
                    continue;
                break;
            case 1:
            case 3:
            case 5:
            case 7:
                if (auto file = mFiles_DE().File_Add(strKey))
                    strName = file->Name;
                else
                    continue;
                break;
            default: continue;
        }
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
    auto fill = [&frmProperty](const auto& file) {
        if (!file) return false;
        frmProperty.SetName(file->Name);
        frmProperty.SetArray(file->PropertyArray);
        return true;
    };
    bool filled = false;
    if (IsXXRoot(strRoot)) {
        filled = fill(mFiles_XX().Item(strSelected));
    } else if (strRoot == QStringLiteral("R单价")) {
        filled = fill(mFiles_DJ().Item(strSelected));
    } else if (strRoot == QStringLiteral("R费率")) {
        filled = fill(mFiles_FL().Item(strSelected));
    } else if (strRoot == QStringLiteral("R定额")) {
        if (auto file = mFiles_DE().Item(strSelected)) {
            frmProperty.SetName(file->Name);
            filled = true;
        }
    }
    if (filled) frmProperty.ReBind();
}

// ---- adding, deleting and sharing files -------------------------------------------

QString clsProject::AddItem(std::int16_t intFType, const QString& strFileName) {
    bool failed = false;
    std::int32_t lngFID = 0;
    try {
        lngFID = basMain::gclsDB_Tarvo->File_AddNew(intFType, strFileName);
    } catch (const std::exception&) {
        failed = true;
    }
    const QString strKey = basPublic::File_Key(intFType, lngFID);
    const QString strRoot = basPublic::File_Key(intFType, 0);
    try {
        basMain::gclsDB_Tarvo->Proj_File_AddNew(PID, lngFID, intFType);
    } catch (const std::exception&) {
        failed = true;
    }
    try {
        const QString strText = strFileName.isEmpty() ? QStringLiteral("请输入名称")
                                                      : basPublic::File_Title(basPublic::Path_File(strFileName));
        View().Node_Add(*this, strRoot, strKey, strText);
    } catch (const std::exception&) {
        // Usually a library the project holds already: its node is there.
        failed = true;
    }
    if (failed) return strKey;
    try {
        switch (intFType) {
            case 10:
            case 11:
            case 12:
            case 13: mFiles_XX().File_Add(strKey); break;
            case 8: mFiles_DJ().File_Add(strKey); break;
            case 9: mFiles_FL().File_Add(strKey); break;
            case 1:
            case 3:
            case 5:
            case 7: mFiles_DE().File_Add(strKey); break;
            default: break;
        }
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
    // A file the system ships stays in the project (its link too).
    if (ShippedFiles::IsShipped(lngFID)) {
        vb::MsgBox(strRoot == QStringLiteral("R定额") ? QStringLiteral("您不能删除系统中的部颁标准定额！")
                                                      : QStringLiteral("您不能删除系统自带的文件！"),
                   vb::vbOKOnly);
        return;
    }
    // The file of the node is deleted, whichever member happens to be selected.
    // The registry row is deleted while this project's link still exists, so
    // that the registry sees this project among the file's users.
    if (IsXXRoot(strRoot)) {
        mFiles_XX().File_Delete(strKey);
    } else if (strRoot == QStringLiteral("R单价")) {
        mFiles_DJ().File_Delete(strKey);
    } else if (strRoot == QStringLiteral("R费率")) {
        mFiles_FL().File_Delete(strKey);
    } else if (strRoot == QStringLiteral("R定额")) {
        mFiles_DE().File_Delete(strKey);
    }
    basMain::gclsDB_Tarvo->Proj_File_Remove(PID, lngFID);
    if (strRoot == QStringLiteral("R定额") && !strNext.isEmpty()) mFiles_DE().SelectedFile_Set(strNext);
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

QString clsProject::FileShare(std::int32_t lngFID, std::int16_t intFType, const QString& strName) {
    const QString strKey = basPublic::File_Key(intFType, lngFID);
    const QString strRoot = basPublic::File_Key(intFType, 0);
    std::shared_ptr<dao::Recordset> tblProj_File = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("Proj_File"));
    tblProj_File->Seek(QStringLiteral("="), {PID, lngFID});
    if (!tblProj_File->NoMatch()) return strKey;
    basMain::gclsDB_Tarvo->Proj_File_AddNew(PID, lngFID, intFType);
    View().Node_Add(*this, strRoot, strKey, strName.isEmpty() ? QStringLiteral("请输入名称") : strName);
    if (intFType == 8) {
        mFiles_DJ().File_Add(strKey);
        mFiles_DJ().List_Load(strKey);
    } else if (intFType == 9) {
        mFiles_FL().File_Add(strKey);
        mFiles_FL().List_Load(strKey);
    }
    View().Node_SetImages(*this, strKey);
    return strKey;
}

// ---- opening a node in the panes ----------------------------------------------------

void clsProject::treProject_NodeClick(const QString& strKey) {
    const QString strParent = View().Node_Parent(*this, strKey);
    // The group of a node: its root, or the node itself for a root.
    const QString strGroup = strParent.isEmpty() ? strKey : strParent;
    if (strGroup != QStringLiteral("R定额")) {
        if (strKey == strNodeKey) return;  // the node already open
        strNodeKey_Last = strKey;
    }
    EnableMenu("mnuFileProperties", false);
    if (!strParent.isEmpty()) {
        EnableMenu("mnuFilePrintPreview", false);
        EnableMenu("mnuFilePrint", false);
        ShowMenu("mnuProject", false);
        ShowMenu("mnuList_XM", false);
        ShowMenu("mnuList_BD", false);
        ShowMenu("mnuList_DJ", false);
        if (strGroup != QStringLiteral("R定额")) {
            EnableMenu("mnuFileProperties", true);
            ShowMenu("mnuProject", true);
        }
        vb::HourglassGuard busy;
        if (IsXXRoot(strGroup)) {
            basMain::intDESelectTo = 3;
            mFiles_XX().List_Load(strKey);
            View().Panes_ShowFile(strGroup);
            vb::DoEvents();
            ShowMenu("mnuList_XM", true);
            ShowMenu("mnuList_BD", strGroup == QStringLiteral("R路标") || strGroup == QStringLiteral("R桥标"));
        } else if (strGroup == QStringLiteral("R单价")) {
            basMain::intDESelectTo = 0;
            mFiles_DJ().List_Load(strKey);
            View().Panes_ShowFile(strGroup);
            ShowMenu("mnuList_DJ", true);
        } else if (strGroup == QStringLiteral("R费率")) {
            basMain::intDESelectTo = 0;
            mFiles_FL().List_Load(strKey);
            View().Panes_ShowFile(strGroup);
        } else if (strGroup == QStringLiteral("R定额")) {
            mFiles_DE().List_Load(strKey);
            SaveForm();
            View().Panes_ShowFile(strGroup);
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
    if (strRoot == QStringLiteral("R路线") || strRoot == QStringLiteral("R桥梁")) {
        ShowMenu("mnuList_XM", true);
    } else if (strRoot == QStringLiteral("R路标") || strRoot == QStringLiteral("R桥标")) {
        ShowMenu("mnuList_XM", true);
        ShowMenu("mnuList_BD", true);
    } else if (strRoot == QStringLiteral("R单价")) {
        ShowMenu("mnuList_DJ", true);
    }
}
