#include "shell_gui/basMainHooksGui.h"

#include "reportview_gui/ReportHooksGui.h"

#include "database/InstallationFiles.h"
#include "database/clsDB_Tarvo.h"
#include "import/ProjInput_TARVO5.h"
#include "import_gui/frmFileInput_TARVO5.h"
#include "platform/dao/FilesInUse.h"
#include "itemlist_gui/ItemListPanesGui.h"
#include "platform/gui/GuiServices.h"
#include "platform/report_gui/PrinterDocument.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project_gui/KindsGui.h"
#include "project_gui/ProjectViewGui.h"
#include "quota_gui/QuotaWindowsGui.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell_gui/ShellHostGui.h"
#include "shell_gui/frmUserInput.h"
#include "unitprice_gui/DJPanesGui.h"

namespace basMain {

void Hooks_Install() {
    platform::gui::InstallGuiServices();
    frmUserInput::Install();
    Hooks_InstallParts();
}

void Hooks_InstallParts() {
    ShellHostGui_Install();
    // Every writer of a file the user names refuses the files the installation
    // owns by place in the program folder (the file-system layer is below the
    // folder's layout).
    dao::SetInstallationOwner(
        [](const QString& path) { return InstallationFiles::OwnerOf(ProgramFolder(), path); });
    ProjectViewGui_Install();
    // The item list's pane windows (those of the groups below the project tree
    // are rows of its table).
    ItemListPanes_Register(KindsGui::Panes());
    // Property sheets and value lists print on the current printer.
    report::SetLinePrinterFactory([] { return std::make_unique<report::PrinterDocument>(); });
    // The project import's second filter opens the version-5 import dialog.
    ProjInput_TARVO5 = [](const QString& strFileName) { frmFileInput_TARVO5::Open(strFileName); };
    // The report factory's grid commit and toolbar values, and the bill report.
    ReportHooksGui_Install();
    if (gclsDB_Tarvo) {
        clsDB_Tarvo& db = *gclsDB_Tarvo;
        // New projects belong to the logged-in user.
        db.LoggedInUserName = [] { return gclsUser ? gclsUser->UserName : QString(); };
        clsProject::Install(db);
        // A project import brings its member files in through the open project.
        clsProject::Transfer_Install(db);
    }
}

}  // namespace basMain
