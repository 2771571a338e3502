#include "itemlist/ItemListPanesGui.h"

#include "itemlist/frmList_XM.h"
#include "itemlist/frmSubList_XM.h"
#include "project/KindPanes.h"

void ItemListPanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_XM>();
    windows.bottom = KindPanes::Window::Of<frmSubList_XM>();
    windows.bottomHidden = true;
    windows.leftTopWorksUnderLibrary = true;
    panes.Panes_Set(Kinds::FileGroup::XX, windows);
}
