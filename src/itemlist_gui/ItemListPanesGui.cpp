#include "itemlist_gui/ItemListPanesGui.h"

#include "database/ProgramState.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "project/KindPanes.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

// The sub-item pane follows the notices of the cost file the item list shows,
// before that file's item is made current.
void SubList_Follow() {
    if (frmSubList_XM::Exists() && basMain::gclsProject)
        frmSubList_XM::Instance().Notice_Follow(basMain::gclsProject->mFiles_XX().SelectedFile());
}

}  // namespace

void ItemListPanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_XM>();
    windows.bottom = KindPanes::Window::Of<frmSubList_XM>();
    windows.bottomHidden = true;
    windows.leftTopWorksUnderLibrary = true;
    // Placed, the window is bound to the file (its activation) and its report
    // list is enabled; then, with the sub-item pane in the bottom pane at last,
    // the selected item is chosen again, so that the pane shows its rows (or
    // goes for a summary item).
    windows.shown = [] {
        SubList_Follow();
        frmList_XM& list = frmList_XM::Instance();
        list.Form_Activate();
        list.lvList_XM->setEnabled(true);
        frmList_XM::Instance().SelectedItem_Show();
    };
    windows.reselected = [] { frmList_XM::Instance().tbList_XM_Reselect(); };
    // Under a quota library the item list keeps working but for its tab strip.
    windows.savedUnderLibrary = [] {
        if (frmList_XM::Exists()) frmList_XM::Instance().tbList_XM->setEnabled(false);
    };
    // Back from the library, the sub-item pane is in the bottom pane again:
    // it shows the item the user selected meanwhile (RestorForm); on the
    // report page the print commands the library turned off are on again.
    windows.restored = [](QObject* bottom) {
        if (!frmList_XM::Exists() || ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop) != &frmList_XM::Instance())
            return;
        frmList_XM::Instance().tbList_XM->setEnabled(true);
        listxm::PrintCommands_Enable(frmList_XM::Instance(), ShellHost_Get());
        if (frmSubList_XM::Exists() && bottom == &frmSubList_XM::Instance()) {
            SubList_Follow();
            frmList_XM::Instance().SelectedItem_Show();
        }
    };
    panes.Panes_Set(Kinds::FileGroup::XX, windows);
}
