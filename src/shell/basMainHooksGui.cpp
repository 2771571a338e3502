#include "shell/basMainHooksGui.h"

#include "database/clsDB_Tarvo.h"
#include "platform/gui/GuiServices.h"
#include "project/ProjectViewGui.h"
#include "project/clsProject.h"
#include "shell/ShellHostGui.h"
#include "shell/basMain.h"
#include "shell/clsUser.h"
#include "shell/frmUserInput.h"

namespace basMain {

void Hooks_Install() {
    platform::gui::InstallGuiServices();
    frmUserInput::Install();
    Hooks_InstallParts();
}

void Hooks_InstallParts() {
    ShellHostGui_Install();
    ProjectViewGui_Install();
    if (gclsDB_Tarvo) {
        clsDB_Tarvo& db = *gclsDB_Tarvo;
        // New projects belong to the logged-in user.
        db.LoggedInUserName = [] { return gclsUser ? gclsUser->UserName : QString(); };
        clsProject::Install(db);
    }
}

}  // namespace basMain
