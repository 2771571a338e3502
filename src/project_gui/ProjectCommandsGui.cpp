#include "project_gui/ProjectCommandsGui.h"

#include "project_gui/ProjectTransferCommandsGui.h"

#include <QFileInfo>
#include <QSet>
#include <functional>
#include <QStringList>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Dao.h"
#include "platform/grid/TreeView.h"
#include "platform/gui/CommandRegistry.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Errors.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project_gui/frmFileShare.h"
#include "project_gui/frmProject.h"

namespace basMain {

namespace {

void New_File(FType type) {
    if (!gclsProject || !gclsProject->treProject || !frmProject::Exists()) return;
    grid::TreeView* tree = gclsProject->treProject;
    const grid::TreeNode root = tree->Node(QString::fromUtf16(Kinds::Of(type).rootKey));
    if (!root) return;  // the project kind has no such root
    if (!(tree->SelectedItem() == root)) gclsProject->treProject_NodeClick(root.Key());
    frmProject::Instance().Data_New(type, QString());
}

// The quota library kinds, in the order of the dialog's filters.
std::vector<const Kinds::FileKind*> LibraryKinds() {
    std::vector<const Kinds::FileKind*> kinds;
    for (const Kinds::FileKind& kind : Kinds::FileKinds())
        if (kind.library) kinds.push_back(&kind);
    return kinds;
}

}  // namespace

void New_LX() { New_File(FType::LX); }
void New_DQ() { New_File(FType::DQ); }
void New_LXB() { New_File(FType::LXB); }
void New_DQB() { New_File(FType::DQB); }
void New_DJ() { New_File(FType::DJ); }
void New_FL() { New_File(FType::FL); }

// A new, empty supplementary quota library: the template of the chosen kind
// ("定额模板" and the kind's extension, "定额模板.DE3") copied to the path the
// user names, then added to the project by the tree pane. The filters are the
// library kinds in table order (1 预算定额 .DE1, 2 概算定额 .DE3, 3 分项指标
// .DE5, 4 综合指标 .DE7); the proposed one is the project kind's own library
// (PType 0, 2, 4, 6 give the filters 1 to 4; a project of no known kind
// PType / 2 + 1); the kind follows the filter left selected (any other
// index the first). A cancel ends silently; any other error is shown and
// nothing is registered.
void New_DE() {
    if (!gclsProject || !frmProject::Exists()) return;
    vb::CommonDialog& dlgCommonDialog = vb::CommonDialog::Shared();
    try {
        dlgCommonDialog.CancelError = true;
        dlgCommonDialog.Flags = vb::cdlOFNOverwritePrompt;
        dlgCommonDialog.InitDir = strAppPath + QStringLiteral("定额标准");
        const std::vector<const Kinds::FileKind*> libraries = LibraryKinds();
        QStringList filters;
        int proposed = gclsProject->PType / 2 + 1;
        const Kinds::ProjectKind* project = Kinds::FindProject(gclsProject->PType);
        for (size_t i = 0; i < libraries.size(); ++i) {
            const QString ext = QString::fromUtf16(libraries[i]->ext);
            filters << QString::fromUtf16(libraries[i]->library->name) + QStringLiteral("（*") + ext +
                           QStringLiteral("）|*") + ext;
            if (project && libraries[i]->type == project->ownLibrary) proposed = static_cast<int>(i) + 1;
        }
        dlgCommonDialog.Filter = filters.join(QLatin1Char('|'));
        dlgCommonDialog.FilterIndex = proposed;
        // No name is proposed; a name typed without its extension gets the one
        // of the filter chosen (that of the proposed kind by default).
        dlgCommonDialog.FileName.clear();
        if (proposed >= 1 && proposed <= static_cast<int>(libraries.size()))
            dlgCommonDialog.DefaultExt = QString::fromUtf16(libraries[static_cast<size_t>(proposed - 1)]->ext).mid(1);
        dlgCommonDialog.ShowSave();
        const QString strFileName = dlgCommonDialog.FileName;
        if (strFileName.isEmpty()) return;
        const int chosen = dlgCommonDialog.FilterIndex;
        const Kinds::FileKind& kind =
            *libraries[chosen >= 1 && chosen <= static_cast<int>(libraries.size()) ? chosen - 1 : 0];
        const std::int16_t intFType = Kinds::ToInt(kind.type);
        // The library-folder file of a library already registered (a shipped one
        // included) is never overwritten: that library is linked unchanged.
        const QString strName = basPublic::File_Title(basPublic::Path_File(strFileName));
        const QString strLibrary = QuotaLibraryDb::LibraryPath(strAppPath, strName, intFType);
        auto rs = gclsDB_Tarvo->Database()->OpenRecordset(QStringLiteral("SELECT FID FROM FileName WHERE FType = ") +
                                                              QString::number(intFType) +
                                                              QStringLiteral(" AND Name = ") + dao::Quote(strName),
                                                          dao::dbOpenSnapshot);
        if (!rs->IsEOF() && QFileInfo(strFileName).absoluteFilePath() == QFileInfo(strLibrary).absoluteFilePath()) {
            vb::MsgBox(QStringLiteral("定额库'") + strName + QStringLiteral("'已存在，已直接引用！"));
        } else {
            vb::FileCopy(strAppPath + QStringLiteral("定额模板") + QString::fromUtf16(kind.ext), strFileName);
        }
        frmProject::Instance().Data_New(kind.type, strFileName);
    } catch (const platform::Error& e) {
        if (e.Number() == vb::kErrCancel) return;
        vb::MsgBox(e.Description());
    }
}

}  // namespace basMain

namespace {

// A 新建 command leaves its new node current in the project tree with its name
// open for typing, as a new folder in a file manager: Enter keeps the name
// typed (the tree's rename rules), Escape the one given. A command that made
// no node (cancelled, refused) leaves the tree as it was.
std::function<void()> NewNode_Named(std::function<void()> create) {
    return [create = std::move(create)] {
        auto tree = [] { return basMain::gclsProject ? basMain::gclsProject->treProject : nullptr; };
        QSet<QString> before;
        if (grid::TreeView* t = tree())
            for (const grid::TreeNode& node : t->Nodes()) before.insert(node.Key());
        create();
        grid::TreeView* t = tree();
        if (!t || !t->isVisible()) return;
        for (const grid::TreeNode& node : t->Nodes()) {
            if (!node.Parent() || before.contains(node.Key())) continue;
            t->setCurrentItem(node.Item());
            t->scrollToItem(node.Item());
            t->setFocus(Qt::OtherFocusReason);
            t->editItem(node.Item(), 0);
            return;
        }
    };
}

}  // namespace

void ProjectCommands_Register(CommandRegistry& commands) {
    // A new cost file fills its item list from the template while the flag is
    // up; it goes down on every way out. The same for a new fee-rate file.
    const auto newXX = [](void (*create)()) {
        return NewNode_Named([create] {
            FlagGuard newXX(basMain::blnNewXX);
            create();
        });
    };
    commands.Command_Add(QStringLiteral("mnuNewLX"), newXX(&basMain::New_LX));
    commands.Command_Add(QStringLiteral("mnuNewDQ"), newXX(&basMain::New_DQ));
    commands.Command_Add(QStringLiteral("mnuNewLXB"), newXX(&basMain::New_LXB));
    commands.Command_Add(QStringLiteral("mnuNewDQB"), newXX(&basMain::New_DQB));
    commands.Command_Add(QStringLiteral("mnuNewDJ"), NewNode_Named(&basMain::New_DJ));
    commands.Command_Add(QStringLiteral("mnuNewFL"), NewNode_Named([] {
                             FlagGuard newFL(basMain::blnNewFL);
                             basMain::New_FL();
                         }));
    commands.Command_Add(QStringLiteral("mnuNewDE"), NewNode_Named(&basMain::New_DE));
    commands.Command_Add(QStringLiteral("mnuProjInput"), &basMain::ProjInput_Click);
    commands.Command_Add(QStringLiteral("mnuProjOutput"), &basMain::ProjOutput_Click);
    commands.Command_Add(QStringLiteral("mnuFileInput"), &basMain::FileInput_Click);
    commands.Command_Add(QStringLiteral("mnuFileOutput"), &basMain::FileOutput_Click);
    // The shared files of the open project.
    commands.Command_Add(QStringLiteral("mnuFileShare"), [] {
        if (basMain::gclsProject) frmFileShare::Run();
    });
}
