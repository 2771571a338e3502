#include "itemlist/ItemListPanesGui.h"

#include "itemlist/frmList_XM.h"
#include "itemlist/frmSubList_XM.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "project/KindPanes.h"

void ItemListPanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_XM>();
    windows.bottom = KindPanes::Window::Of<frmSubList_XM>();
    windows.bottomHidden = true;
    windows.leftTopWorksUnderLibrary = true;
    // Placed, the window is bound to the file (its activation) and its report
    // list is enabled.
    windows.shown = [] {
        frmList_XM& list = frmList_XM::Instance();
        list.Form_Activate();
        list.lvList_XM->setEnabled(true);
    };
    windows.reselected = [] { frmList_XM::Instance().tbList_XM_Reselect(); };
    // Under a quota library the item list keeps working but for its tab strip.
    windows.savedUnderLibrary = [] {
        if (frmList_XM::Exists()) frmList_XM::Instance().tbList_XM->setEnabled(false);
    };
    windows.restored = [](QObject*) {
        if (frmList_XM::Exists() && ShellHost_Get().Pane_Window(ShellHost::Pane::LeftTop) == &frmList_XM::Instance())
            frmList_XM::Instance().tbList_XM->setEnabled(true);
    };
    panes.Panes_Set(Kinds::FileGroup::XX, windows);
}
