#include "unitprice/UnitPricePanesGui.h"

#include "project/KindPanes.h"
#include "unitprice/frmList_DJ.h"

void UnitPricePanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_DJ>();
    panes.Panes_Set(Kinds::FileGroup::DJ, windows);
}
