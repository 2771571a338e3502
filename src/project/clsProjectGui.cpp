// The members of the project object that drive the project tree and the panes:
// opening a project, loading its files into the tree, opening a file node in
// the panes and the quota-library detour, adding, deleting and sharing files,
// and filling the property window.
#include <algorithm>
#include <utility>
#include <vector>

#include "database/ShippedFiles.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/frmList_FL.h"
#include "feerate/frmSubList_FL.h"
#include "itemlist/frmList_XM.h"
#include "itemlist/frmSubList_XM.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project/frmProject.h"
#include "quota/frmList_DE.h"
#include "quota/frmSubList_DE.h"
#include "shell/basMain.h"
#include "shell/basMainGui.h"
#include "shell/clsFormsManager.h"
#include "shell/frmMain.h"
#include "unitprice/frmList_DJ.h"

namespace {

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

// The group node of a node: its parent, or the node itself for a root.
grid::TreeNode GroupOf(const grid::TreeNode& node) {
    grid::TreeNode parent = node.Parent();
    return parent ? parent : node;
}

void HidePaneWindow(QObject* window) {
    if (PaneHost* host = clsFormsManager::Host())
        host->Window_Hide(window);
    else if (auto* w = qobject_cast<QWidget*>(window))
        w->hide();
}

void Window_SetEnabled(QObject* window, bool enabled) {
    if (auto* w = qobject_cast<QWidget*>(window)) w->setEnabled(enabled);
}

void ShowMenu(const char* name, bool visible) { basMain::Menu_SetVisible(QString::fromLatin1(name), visible); }
void EnableMenu(const char* name, bool enabled) { basMain::Menu_SetEnabled(QString::fromLatin1(name), enabled); }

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

// ---- opening ----------------------------------------------------------------

void clsProject::Install(clsDB_Tarvo& db) {
    db.ProjectOpener = [](std::int32_t lngPID, std::int16_t intPType) {
        basMain::File_Close();
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = lngPID;
        basMain::gclsProject->PType = intPType;
        basMain::gclsProject->OpenProject();
    };
    // A failed project import leaves no project open.
    db.ProjectCloser = [] { basMain::File_Close(); };
}

void clsProject::OpenProject() {
    dao::Recordset& row = *basMain::gclsDB_Tarvo->tblProject;
    const QString strFileNo = row.Fields(QStringLiteral("FileNo")).Value().ToString();
    const QString strName = row.Fields(QStringLiteral("Name")).Value().ToString();
    frmMain::Instance().setWindowTitle(strFileNo + QStringLiteral(" — ") + strName);
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    // A pane left over from an earlier project (its unloading may still be
    // pending) is replaced by a fresh one, whose loading fills the tree.
    frmProject::Unload();
    basMain::gclsFormsManager->setFrmRight_Top(&frmProject::Instance());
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
            treProject->Add(QString(), grid::tvwChild, key, QString::fromUtf16(root.text));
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
        if (strKey == strRoot || !treProject->Node(strRoot)) continue;  // a kind without a root here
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
        treProject->Add(strRoot, grid::tvwChild, strKey, strName);
    }
}

// ---- the property window --------------------------------------------------------

void clsProject::Property_Load(PropertySheetView& frmProperty) {
    const grid::TreeNode node = treProject ? treProject->SelectedItem() : grid::TreeNode();
    if (!node || !node.Parent()) return;
    const QString strRoot = node.Parent().Key();
    const QString strKey = node.Key();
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
        filled = fill(mFiles_XX().Item(strKey));
    } else if (strRoot == QStringLiteral("R单价")) {
        filled = fill(mFiles_DJ().Item(strKey));
    } else if (strRoot == QStringLiteral("R费率")) {
        filled = fill(mFiles_FL().Item(strKey));
    } else if (strRoot == QStringLiteral("R定额")) {
        if (auto file = mFiles_DE().Item(strKey)) {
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
    grid::TreeNode node;
    try {
        const QString strText = strFileName.isEmpty() ? QStringLiteral("请输入名称")
                                                      : basPublic::File_Title(basPublic::Path_File(strFileName));
        node = treProject->Add(strRoot, grid::tvwChild, strKey, strText);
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
    basMain::Node_SetImage(node.Item());
    if (grid::TreeNode root = node.Parent()) basMain::Node_SetImage(root.Item());
    return strKey;
}

void clsProject::File_Delete() {
    const grid::TreeNode node = treProject->SelectedItem();
    if (!node) return;
    const grid::TreeNode parent = node.Parent();
    if (!parent) {
        vb::MsgBox(QStringLiteral("您不能删除根目录！"), vb::vbOKOnly);
        return;
    }
    grid::TreeNode next = node.Next();
    if (!next) next = node.Previous();
    const QString strKey = node.Key();
    const QString strRoot = parent.Key();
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
    if (strRoot == QStringLiteral("R定额") && next) mFiles_DE().SelectedFile_Set(next.Key());
    treProject->Remove(strKey);
    strNodeKey.clear();
    if (next) {
        treProject->SetSelectedItem(next);
    } else {
        // The kind has no file left: its root stays the selected node.
        treProject->SetSelectedItem(parent);
        basMain::gclsFormsManager->setFrmBottom(nullptr);
        basMain::gclsFormsManager->setFrmLeft_Top(nullptr);
    }
}

QString clsProject::FileShare(std::int32_t lngFID, std::int16_t intFType, const QString& strName) {
    const QString strKey = basPublic::File_Key(intFType, lngFID);
    const QString strRoot = basPublic::File_Key(intFType, 0);
    std::shared_ptr<dao::Recordset> tblProj_File = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("Proj_File"));
    tblProj_File->Seek(QStringLiteral("="), {PID, lngFID});
    if (!tblProj_File->NoMatch()) return strKey;
    basMain::gclsDB_Tarvo->Proj_File_AddNew(PID, lngFID, intFType);
    const grid::TreeNode node =
        treProject->Add(strRoot, grid::tvwChild, strKey, strName.isEmpty() ? QStringLiteral("请输入名称") : strName);
    if (intFType == 8) {
        mFiles_DJ().File_Add(strKey);
        mFiles_DJ().List_Load(strKey);
    } else if (intFType == 9) {
        mFiles_FL().File_Add(strKey);
        mFiles_FL().List_Load(strKey);
    }
    basMain::Node_SetImage(node.Item());
    if (grid::TreeNode root = node.Parent()) basMain::Node_SetImage(root.Item());
    return strKey;
}

// ---- opening a node in the panes ----------------------------------------------------

void clsProject::treProject_NodeClick(const grid::TreeNode& node) {
    const grid::TreeNode group = GroupOf(node);
    const QString strGroup = group.Key();
    if (strGroup != QStringLiteral("R定额")) {
        if (node.Key() == strNodeKey) return;  // the node already open
        strNodeKey_Last = node.Key();
    }
    EnableMenu("mnuFileProperties", false);
    if (node.Parent()) {
        const QString strKey = node.Key();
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
        clsFormsManager& panes = *basMain::gclsFormsManager;
        if (IsXXRoot(strGroup)) {
            basMain::intDESelectTo = 3;
            mFiles_XX().List_Load(strKey);
            panes.setFrmLeft_Top(&frmList_XM::Instance());
            panes.setFrmBottom(&frmSubList_XM::Instance());
            HidePaneWindow(&frmSubList_XM::Instance());
            vb::DoEvents();
            ShowMenu("mnuList_XM", true);
            ShowMenu("mnuList_BD", strGroup == QStringLiteral("R路标") || strGroup == QStringLiteral("R桥标"));
        } else if (strGroup == QStringLiteral("R单价")) {
            basMain::intDESelectTo = 0;
            mFiles_DJ().List_Load(strKey);
            panes.setFrmLeft_Top(&frmList_DJ::Instance());
            ShowMenu("mnuList_DJ", true);
        } else if (strGroup == QStringLiteral("R费率")) {
            basMain::intDESelectTo = 0;
            mFiles_FL().List_Load(strKey);
            panes.setFrmLeft_Top(&frmList_FL::Instance());
            panes.setFrmBottom(&frmSubList_FL::Instance());
        } else if (strGroup == QStringLiteral("R定额")) {
            mFiles_DE().List_Load(strKey);
            SaveForm();
            panes.setFrmRight_Top(&frmList_DE::Instance());
            panes.setFrmBottom(&frmSubList_DE::Instance());
        }
    }
    if (frmProject::Exists() && basMain::gclsFormsManager &&
        basMain::gclsFormsManager->frmRight_Top() == &frmProject::Instance()) {
        vb::DoEvents();
        treProject->setFocus();
        if (!(treProject->SelectedItem() == node)) treProject->SetSelectedItem(node);
    }
    strNodeKey = node.Key();
}

void clsProject::SaveForm() {
    clsFormsManager& panes = *basMain::gclsFormsManager;
    // The item-list window keeps working but for its tab strip (which lives with
    // that window); any other file window is disabled while the library is open.
    QObject* left = panes.frmLeft_Top();
    const bool isItemList = frmList_XM::Exists() && left == &frmList_XM::Instance();
    if (left && !isItemList) Window_SetEnabled(left, false);
    frmRight_Top_Last = panes.frmRight_Top();
    frmBottom_Last = panes.frmBottom();
}

void clsProject::RestorForm() {
    clsFormsManager& panes = *basMain::gclsFormsManager;
    if (QObject* left = panes.frmLeft_Top()) Window_SetEnabled(left, true);
    panes.setFrmRight_Top(frmRight_Top_Last.data());
    panes.setFrmBottom(frmBottom_Last.data());
    if (!strNodeKey_Last.isEmpty()) {
        if (grid::TreeNode last = treProject->Node(strNodeKey_Last)) treProject->SetSelectedItem(last);
        strNodeKey = strNodeKey_Last;
    }
    const grid::TreeNode node = treProject->SelectedItem();
    if (!node || !node.Parent()) return;
    EnableMenu("mnuFileProperties", true);
    ShowMenu("mnuProject", true);
    const QString strRoot = node.Parent().Key();
    if (strRoot == QStringLiteral("R路线") || strRoot == QStringLiteral("R桥梁")) {
        ShowMenu("mnuList_XM", true);
    } else if (strRoot == QStringLiteral("R路标") || strRoot == QStringLiteral("R桥标")) {
        ShowMenu("mnuList_XM", true);
        ShowMenu("mnuList_BD", true);
    } else if (strRoot == QStringLiteral("R单价")) {
        ShowMenu("mnuList_DJ", true);
    }
}
