#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "database/Kinds.h"
#include "platform/VariantArray.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"

class clsDB_Tarvo;

namespace grid {
class TreeView;
}  // namespace grid

// What Property_Load fills in the file property window: the name box tbName
// and the grid tdbgProperty, which shows a file's PropertyArray in place.
class PropertySheetView {
public:
    virtual ~PropertySheetView() = default;
    virtual void SetName(const QString& strName) = 0;
    // Binds the grid to this very array (the file's sheet; grid edits change it).
    virtual void SetArray(std::shared_ptr<VariantArray> array) = 0;
    // Rebinds the grid so that it shows the array.
    virtual void ReBind() = 0;
};

// The open construction project: basMain::gclsProject while a project is open.
// It carries the project's number and kind, four options of its row, the tree
// of the project tree pane, the four collections of its files and which tree
// node is open in the panes.
//
// The project tree has one root per file kind group, in this order: "R路线"
// 路线 (kind 10), "R桥梁" 独立桥梁 (11), "R路标" 路线标 (12, budget projects
// only), "R桥标" 独立桥梁标 (13, budget projects only), "R单价" 单价 (8), "R费率"
// 费率 (9, not in proposal projects) and "R定额" 定额 (1, 3, 5, 7). A budget
// project thus shows seven roots, a design-estimate or feasibility project
// five and a proposal project four. A file node hangs under the root of its
// kind with the key File_Key(kind, FID), which is also the file's key in its
// collection, and the file's name as text.
//
// The members that drive the tree, the panes and the menus reach them through
// the port ProjectView (project/ProjectView.h), which the shell installs at
// start-up; without it the project keeps its data and collections only.
class clsProject {
public:
    clsProject();
    ~clsProject();

    // Lets the data-access object's ProjOpen make the open project: closes the
    // open project (File_Close), creates the project object with its number and
    // kind as basMain::gclsProject and runs its OpenProject.
    static void Install(clsDB_Tarvo& db);
    clsProject(const clsProject&) = delete;
    clsProject& operator=(const clsProject&) = delete;

    // The node the user returns to when a quota library is left: the last node
    // opened outside the quota root; "" at first.
    QString strNodeKey_Last;
    // The node last opened by treProject_NodeClick; "" at first and after a
    // file was deleted, so that the next node opened runs in full.
    QString strNodeKey;
    // Columns of the project's row, read when the project loads (Null reads 0,
    // XS_JG 1):
    // how the construction-unit management fee is summed (0 各汇总工程相加,
    // 1 and 2 progressive), the progressive-rate standard (a kind-17 file), its
    // coefficient, and the title kind of the printed reports (0 estimate and
    // budget, 1 final account, 2 settlement).
    std::int16_t optJG = 0;
    std::int32_t FID_JG = 0;
    float XS_JG = 1;
    std::int16_t chkJSTitle = 0;
    std::int32_t PID = 0;
    // 0 budget, 2 design estimate, 4 feasibility estimate, 6 proposal estimate.
    std::int16_t PType = 0;
    // The tree of the project tree pane, handed over when that pane loads.
    grid::TreeView* treProject = nullptr;

    // The four collections, made empty on first use.
    clsFiles_XX& mFiles_XX();
    clsFiles_DJ& mFiles_DJ();
    clsFiles_FL& mFiles_FL();
    clsFiles_DE& mFiles_DE();
    // Runs f on the collection that holds the files of a kind group (the
    // kind's FileKind::group): f(clsFiles_XX&), f(clsFiles_DJ&) ... Returns
    // false, without running f, for a group of no collection (None).
    template <class F>
    bool WithFiles(Kinds::FileGroup group, F&& f);

    // Fills the property window from the selected file of the selected node's
    // kind (the name box and the grid's array; a quota library only the name);
    // nothing when a root is selected.
    void Property_Load(PropertySheetView& frmProperty);
    // Takes the file of the tree's selected node out of the project: refuses a
    // root ("您不能删除根目录！") and a file the system ships (FID below 80: a
    // library "您不能删除系统中的部颁标准定额！", any other "您不能删除系统自带的文件！");
    // otherwise deletes the file through its
    // collection while the project's link still exists, removes the link and the
    // node, and selects the next sibling, else the previous one, else empties the
    // bottom and top-left panes.
    void File_Delete();
    // Sets the main window's caption to FileNo " — " Name of the project row,
    // makes the pane layout manager and puts the project tree pane into the
    // top-right pane, whose loading runs LoadProject.
    void OpenProject();
    // Reads the options, adds the roots of the project kind and loads every
    // linked file into its collection and the tree.
    void LoadProject();
    // Adds a file of a kind: a new registry row (for a quota library the row of
    // that name when there is one), the project's link, the node under the root
    // (text: the file title of strFileName, or "请输入名称", which a new empty
    // file is stored with as its name) and the member of its collection.
    // Returns the node key; never raises.
    QString AddItem(FType type, const QString& strFileName);
    // Links a unit-price or fee-rate file of another project into this one
    // (nothing when the project holds it already) and returns its node key.
    QString FileShare(std::int32_t lngFID, FType type, const QString& strName);
    // ---- transfer (clsProject_Transfer.cpp) ----------------------------------------
    // Writes the open project into the project transfer database strPath, which
    // the caller has just created empty: Project (the row), Proj_File (the links
    // by FID), List_DEDJ (every row) and FileName (one row per member, in
    // collection order: cost files, unit-price files, fee-rate files unless the
    // project kind is 6, then every quota library); beside it one transfer
    // database per member named Name & the extension of its kind, written by
    // the member's FileOutput; none for a shipped library (FID below 80).
    // Refuses before writing anything: members of one kind whose names are equal
    // (without regard to case), empty or no file name ("以下文件名称重复、为空或含有
    // 不能用于文件名的字符，请改名后再导出：" and the names), and a member target
    // the system has open ("不能覆盖正在使用的文件：" & path). A member database
    // that cannot be created shows "不能建立数据库：" & path and the export goes
    // on. Any error deletes the member files this export wrote and reaches the
    // caller.
    void FileOutput(const QString& strPath);
    // The error number of a transfer refused with its own message.
    static constexpr int kErrTransferRefused = 3000;
    // Imports the single-file transfer database strFileName into the open
    // project as a new file of the kind and returns whether it did; see
    // clsProject_Transfer.cpp. blnProject: a member of a project import, which
    // keeps the file numbers of the exporting system for FileRefs_Remap; then
    // lngFIDFrom is the member's number there.
    bool FileInput(FType type, const QString& strFileName, bool blnProject = false,
                   std::int32_t lngFIDFrom = 0);
    // The member of the node key in its collection: its kind and name; false
    // when no collection holds the key.
    bool File_Member(const QString& strKey, std::int16_t& intFType, QString& strName);
    // Whether another member than strExceptKey whose export would write the
    // same file as a member of the kind named strName (the same
    // extension, the name without regard to case) is in the project.
    bool FileName_Taken(FType type, const QString& strName, const QString& strExceptKey);
    // strName when it is free for a member of the kind, else the first
    // free of strName & "(2)", "(3)" ...: "B标段一" beside another "B标段一"
    // gives "B标段一(2)".
    QString FileName_Free(FType type, const QString& strName, const QString& strExceptKey);
    // After a single-file import: a name that is no file name or is taken is
    // replaced by a free one, and the user is told.
    void FileInput_NameCheck(FType type, const QString& strKey);
    // Writes the member of the node key into the transfer database strPath,
    // which the caller has just created, with the member's own FileOutput.
    void File_Output(const QString& strKey, const QString& strPath);
    // After a project import: points the references of the imported files from
    // the exporting system's numbers to the new ones (see the definition).
    void FileRefs_Remap();
    // Installs FileInput and FileRefs_Remap of the open project as the
    // data-access object's project-import hooks.
    static void Transfer_Install(clsDB_Tarvo& db);

    // The project's 修改日期 (Project.LastDate, shown by the project manager):
    // when the system database has changed since the project was loaded or
    // since the last stamp, the present time ("2026-12-14 15:20") is written
    // into the project's row. The shell stamps around every command and when
    // the project closes; opening and reading a project changes nothing.
    void Changes_Stamp();

    // Takes the project tree out of the top-right pane while a quota library
    // occupies the panes, and puts it back.
    void SaveForm();
    void RestorForm();
    // Opens the node with the key: a file node makes its file the selected one
    // and puts the windows of its kind into the panes with the menus of that
    // kind; a root only becomes the current node. The node already open does
    // nothing.
    void treProject_NodeClick(const QString& strKey);

    // The windows of the top-right and bottom panes kept while a quota library
    // occupies them (ProjectView::Panes_Save and Panes_Restore).
    QPointer<QObject> frmRight_Top_Last;
    QPointer<QObject> frmBottom_Last;

private:
    void LoadFiles();
    // The database's count of changed rows when last seen; -1 before loading.
    qint64 changesSeen_ = -1;

    std::unique_ptr<clsFiles_XX> files_XX_;
    std::unique_ptr<clsFiles_DJ> files_DJ_;
    std::unique_ptr<clsFiles_FL> files_FL_;
    std::unique_ptr<clsFiles_DE> files_DE_;
};

template <class F>
bool clsProject::WithFiles(Kinds::FileGroup group, F&& f) {
    switch (group) {
        case Kinds::FileGroup::XX: f(mFiles_XX()); return true;
        case Kinds::FileGroup::DJ: f(mFiles_DJ()); return true;
        case Kinds::FileGroup::FL: f(mFiles_FL()); return true;
        case Kinds::FileGroup::DE: f(mFiles_DE()); return true;
        case Kinds::FileGroup::None: break;
    }
    return false;
}

// The kind row of the open project (basMain::gclsProject); the budget row while
// no project is open or when its stored kind is none of the four
// (Kinds::ProjectOf). The engine and the windows that behave by project kind
// read its fields.
const Kinds::ProjectKind& ProjectKind();
