#include "project_gui/ProjectTransferCommandsGui.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/StandardText.h"
#include "database/clsDB_Tarvo.h"
#include "import/ProjInput_TARVO5.h"
#include "import/clsProjInput_XJTU.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Dao.h"
#include "platform/dao/FilesInUse.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Errors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "project/basPublic.h"
#include "project/clsProject.h"

namespace basMain {


namespace {

// The file kinds that travel as single files, in the order of the import
// filters: the kind table's order (route, bridge, route bid section, bridge bid
// section, unit price, fee rate, the four library kinds).
std::vector<const Kinds::FileKind*> TransferKinds() {
    std::vector<const Kinds::FileKind*> kinds;
    for (const Kinds::FileKind& k : Kinds::FileKinds())
        if (k.group != Kinds::FileGroup::None) kinds.push_back(&k);
    return kinds;
}

// The refusal of a chosen file that is the program's own system database,
// which the file dialog lists under "*.MDB" in the program folder, or one of
// its companions (TARVO.MDB-wal, -shm, -journal): nothing opens it as a source
// (the program's open connection must keep its locks). Empty when no chosen
// file is.
QString SystemDatabaseRefusal(const QString& dialogResult) {
    const std::shared_ptr<dao::Database> system = gclsDB_Tarvo ? gclsDB_Tarvo->Database() : nullptr;
    if (!system) return QString();
    for (const QString& path : StandardText::DialogFiles(dialogResult))
        for (const char* companion : {"", "-wal", "-shm", "-journal"})
            if (dao::IsSameFile(path, system->Name() + QLatin1String(companion)))
                return QStringLiteral("“%1”是本系统正在使用的系统数据库，不能作为导入的来源。")
                    .arg(QDir::toNativeSeparators(path));
    return QString();
}

// The export folder of the open project's kind ("预算项目"); empty for none.
QString KindFolder() {
    const Kinds::ProjectKind* kind = gclsProject ? Kinds::FindProject(gclsProject->PType) : nullptr;
    return kind ? strAppPath + QString::fromUtf16(kind->exportFolder) : QString();
}

QString ProjectName() { return gclsDB_Tarvo->tblProject->Fields(QStringLiteral("Name")).Value().ToString(); }

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw platform::Error(75, QStringLiteral("路径/文件访问错误：") + path);
}

// A new, empty transfer database at path: an older file there is deleted (the
// dialog has asked), unless the system has it open. One that cannot be made
// says "不能建立数据库!", and names a full disk on the next line.
bool NewTransferDatabase(const QString& path) {
    dao::RefuseFileInUse(path);
    if (QFileInfo::exists(path)) dao::Database::DeleteDatabaseFile(path);
    try {
        dao::Database::CreateDatabase(path)->Close();
    } catch (const platform::Error& e) {
        vb::MsgBox(QStringLiteral("不能建立数据库!") +
                   (e.Number() == dao::errDiskFull ? vb::vbCrLf + e.Description() : QString()));
        return false;
    }
    return true;
}

// Runs a command: a cancel ends it silently, any other error shows its
// description (with its details to expand).
template <class F>
void Guarded(F&& command) {
    try {
        command();
    } catch (const platform::Error& e) {
        if (e.Number() == vb::kErrCancel) return;
        vb::MsgBox(e.Description(), vb::vbOKOnly, QString(), e.Details());
    }
}

// While a project import runs, the boxes that only tell (OK alone: a member's
// error, the import's own) are held back and shown when the screen shows what
// is stored again, the project that was open put back after a failure: none
// stands in front of a half-read project. A question is asked at once.
class ToldLater {
public:
    ToldLater() : previous_(vb::SetMsgBoxResponder([this](const vb::MsgBoxRequest& r) { return Take(r); })) {}
    ~ToldLater() { Restore(); }
    ToldLater(const ToldLater&) = delete;
    ToldLater& operator=(const ToldLater&) = delete;

    // The boxes held, in the order they came.
    void Show() {
        Restore();
        std::vector<vb::MsgBoxRequest> held;
        held.swap(held_);
        for (const vb::MsgBoxRequest& r : held)
            if (previous_) previous_(r);
    }

private:
    int Take(const vb::MsgBoxRequest& r) {
        if (r.Buttons() != vb::vbOKOnly) return previous_ ? previous_(r) : r.DefaultAnswer();
        held_.push_back(r);
        return vb::vbOK;
    }
    void Restore() {
        if (restored_) return;
        restored_ = true;
        vb::SetMsgBoxResponder(previous_);
    }
    vb::MsgBoxResponder previous_;
    std::vector<vb::MsgBoxRequest> held_;
    bool restored_ = false;
};

// Opens the project again that an import closed before it failed.
void Project_Reopen(std::int32_t lngPID) {
    try {
        dao::Recordset& tbl = *gclsDB_Tarvo->tblProject;
        tbl.Seek(QStringLiteral("="), {lngPID});
        if (!tbl.NoMatch()) gclsDB_Tarvo->ProjOpen();
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description(), vb::vbOKOnly, QString(), e.Details());
    }
}

// Opens again the file that was shown before an import closed its project and
// failed, when the project opened again still holds it.
void File_ShowAgain(const QString& strKey) {
    if (strKey.isEmpty() || !gclsProject || !gclsProject->treProject || !gclsProject->treProject->Node(strKey)) return;
    try {
        gclsProject->treProject_NodeClick(strKey);
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description(), vb::vbOKOnly, QString(), e.Details());
    }
}

}  // namespace

// Project import: the filter index left selected tells the format (1 a project
// transfer database, 2 a version-5 database, 3 the other vendor's files).
// Several files under the first two filters are refused ("请只选择一个文件！"),
// and so is the program's own system database under any filter.
// An import that fails after it closed the open project leaves the user where
// they were: that project is opened again, with the file it showed, before the
// import's messages show.
void ProjInput_Click() {
    const std::int32_t lngPIDOpen = gclsProject ? gclsProject->PID : 0;
    const QString strKeyShown = gclsProject ? gclsProject->strNodeKey : QString();
    std::optional<ToldLater> told;
    Guarded([&told] {
        vb::CommonDialog& dlg = vb::CommonDialog::Shared();
        dlg.InitDir = QDir(strAppPath).absolutePath();
        dlg.Filter = QStringLiteral("TARVO6.0以上版本 (*.TVP)|*.TVP|TARVO5.0 (*.MDB)|*.MDB|XJTU (LH0-*)|LH0-*");
        dlg.FilterIndex = 1;
        dlg.DefaultExt = QStringLiteral("TVP");
        dlg.Flags = 0x81201;
        dlg.FileName.clear();
        dlg.CancelError = true;
        dlg.ShowOpen();
        vb::HourglassGuard busy;
        const QString strFileName = dlg.FileName;
        if (strFileName.isEmpty()) return;
        const bool several = strFileName.contains(QChar(0));
        if (const QString refusal = SystemDatabaseRefusal(strFileName); !refusal.isEmpty()) {
            vb::MsgBox(refusal);
            return;
        }
        switch (dlg.FilterIndex) {
            case 1:
            case 2:
                if (several) {
                    vb::MsgBox(QStringLiteral("请只选择一个文件！"));
                    return;
                }
                if (dlg.FilterIndex == 1) {
                    told.emplace();
                    gclsDB_Tarvo->ProjInput(strFileName);
                }
                else if (ProjInput_TARVO5)
                    ProjInput_TARVO5(strFileName);
                break;
            case 3: {
                clsProjInput_XJTU textImport;
                textImport.Project_AddNew(strFileName);
                break;
            }
            default: break;
        }
    });
    if (!gclsProject && lngPIDOpen != 0) {
        Project_Reopen(lngPIDOpen);
        File_ShowAgain(strKeyShown);
    }
    // An imported project is opened: the import is done.
    else if (gclsProject && gclsProject->PID != lngPIDOpen)
        vb::SetStatusResult(QStringLiteral("导入完成"));
    if (told) told->Show();
}

// Project export into 〈kind folder〉\〈project name〉\〈name〉.TVP. An error deletes
// the transfer database (the members delete their own files).
void ProjOutput_Click() {
    if (!gclsProject) return;
    Guarded([] {
        const QString strKindFolder = KindFolder();
        MakeFolder(strKindFolder);
        const QString strProjFolder = strKindFolder + QLatin1Char('/') + ProjectName();
        if (QFileInfo(strProjFolder).isDir()) {
            if (!vb::AskDestructive(QStringLiteral("已有同名建设项目被保存，是否覆盖？"))) return;
        } else {
            MakeFolder(strProjFolder);
        }
        vb::CommonDialog& dlg = vb::CommonDialog::Shared();
        dlg.CancelError = true;
        dlg.Flags = vb::cdlOFNOverwritePrompt;
        dlg.FileName = ProjectName();
        dlg.InitDir = strProjFolder;
        dlg.Filter = QStringLiteral("*.TVP|*.TVP");
        dlg.FilterIndex = 1;
        dlg.DefaultExt = QStringLiteral("TVP");
        dlg.ShowSave();
        const QString strPath = dlg.FileName;
        if (strPath.isEmpty()) return;
        vb::HourglassGuard busy;
        if (!NewTransferDatabase(strPath)) return;
        const int boxes = vb::MsgBoxCount();
        try {
            gclsProject->FileOutput(strPath);
            if (vb::MsgBoxCount() == boxes) vb::SetStatusResult(QStringLiteral("导出完成"));
        } catch (...) {
            try {
                dao::Database::DeleteDatabaseFile(strPath);
            } catch (const platform::Error&) {
                // the export's own error is the one to report
            }
            throw;
        }
    });
}

// Single-file import: the kind follows the filter index left selected; every
// chosen name is imported in turn with blnImporting raised.
void FileInput_Click() {
    if (!gclsProject) return;
    FlagGuard importing(blnImporting, blnImporting);  // put back on every way out
    Guarded([] {
        const std::vector<const Kinds::FileKind*> kinds = TransferKinds();
        vb::CommonDialog& dlg = vb::CommonDialog::Shared();
        const Kinds::ProjectKind* project = Kinds::FindProject(gclsProject->PType);
        dlg.InitDir = project ? strAppPath + QString::fromUtf16(project->exportFolder) : strAppPath;
        dlg.FileName.clear();
        QStringList filter;
        for (const Kinds::FileKind* k : kinds) {
            const QString ext = QString::fromUtf16(k->ext);
            filter << QString::fromUtf16(k->transferName) + QStringLiteral("（*") + ext + QStringLiteral("）")
                   << QLatin1Char('*') + ext;
        }
        dlg.Filter = filter.join(QLatin1Char('|'));
        dlg.FilterIndex = 1;
        dlg.DefaultExt = QString::fromUtf16(kinds.front()->ext).mid(1);
        dlg.CancelError = true;
        dlg.Flags = vb::cdlOFNHideReadOnly;
        dlg.ShowOpen();
        QString strFileName = dlg.FileName;
        if (strFileName.isEmpty()) return;
        const int index = dlg.FilterIndex;
        if (index < 1 || index > static_cast<int>(kinds.size())) return;
        const FType type = kinds[static_cast<std::size_t>(index - 1)]->type;
        const QString strDir = basPublic::Path_Dir(strFileName);
        QString strNames = basPublic::Path_File(strFileName);
        vb::HourglassGuard busy;
        blnImporting = true;
        bool imported = true;
        while (!strNames.isEmpty()) {
            const QString strName = basPublic::Str_Pop(strNames, QString(QChar(0)));
            if (!strName.isEmpty() && !gclsProject->FileInput(type, strDir + strName)) imported = false;
        }
        if (imported) vb::SetStatusResult(QStringLiteral("导入完成"));
    });
}

// Single-file export of the file of the selected node into a new transfer
// database in the project's export folder.
void FileOutput_Click() {
    if (!gclsProject) return;
    grid::TreeView* tree = gclsProject->treProject;
    const grid::TreeNode node = tree ? tree->SelectedItem() : grid::TreeNode();
    if (!node || !node.Parent()) {
        vb::MsgBox(QStringLiteral("请选择您要导出的文件！"));
        return;
    }
    Guarded([&node] {
        const QString strKey = node.Key();
        std::int16_t intFType = 0;
        QString strName;
        const QString strKindFolder = KindFolder();
        MakeFolder(strKindFolder);
        const QString strProjFolder = strKindFolder + QLatin1Char('/') + ProjectName();
        MakeFolder(strProjFolder);
        if (!gclsProject->File_Member(strKey, intFType, strName))
            throw platform::Error(clsProject::kErrTransferRefused,
                                  QStringLiteral("暂不支持导出该类文件：") + node.Parent().Text());
        const Kinds::FileKind* kind = Kinds::FindFile(intFType);
        const QString strExt = QString::fromUtf16(kind->ext).mid(1);
        vb::CommonDialog& dlg = vb::CommonDialog::Shared();
        dlg.Flags = vb::cdlOFNOverwritePrompt;
        dlg.CancelError = true;
        dlg.InitDir = strProjFolder;
        dlg.FileName = strName;
        dlg.DefaultExt = strExt;
        dlg.Filter =
            QString::fromUtf16(kind->transferName) + QStringLiteral("(.") + strExt + QStringLiteral(")|*.") + strExt;
        dlg.FilterIndex = 1;
        dlg.ShowSave();
        const QString strPath = dlg.FileName;
        if (strPath.isEmpty()) return;
        vb::HourglassGuard busy;
        if (!NewTransferDatabase(strPath)) return;
        const int boxes = vb::MsgBoxCount();
        try {
            gclsProject->File_Output(strKey, strPath);
            if (vb::MsgBoxCount() == boxes) vb::SetStatusResult(QStringLiteral("导出完成"));
        } catch (...) {
            try {
                dao::Database::DeleteDatabaseFile(strPath);
            } catch (const platform::Error&) {
                // the export's own error is the one to report
            }
            throw;
        }
    });
}

}  // namespace basMain
