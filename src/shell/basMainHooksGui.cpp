#include "shell/basMainHooksGui.h"

#include "database/clsDB_Tarvo.h"
#include "feerate/frmFL23Comput.h"
#include "itemlist/ItemListGui.h"
#include "platform/gui/GuiServices.h"
#include "platform/report/PrinterDocument.h"
#include "project/ProjectViewGui.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "project/frmProperty.h"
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
    // Property sheets and value lists print on the current printer.
    report::SetLinePrinterFactory([] { return std::make_unique<report::PrinterDocument>(); });
    // The fee-rate sheet's mileage button opens the food-transport mileage dialog.
    frmProperty::FL23Comput = frmFL23Comput::Run;
    // A copy within the open file adds each new item's node to the item tree.
    basPublic::SetItemNodeAdder([] {
        if (ItemListWindow* window = ItemListWindow::Get()) window->AddNode();
    });
    if (gclsDB_Tarvo) {
        clsDB_Tarvo& db = *gclsDB_Tarvo;
        // New projects belong to the logged-in user.
        db.LoggedInUserName = [] { return gclsUser ? gclsUser->UserName : QString(); };
        clsProject::Install(db);
    }
}

}  // namespace basMain
