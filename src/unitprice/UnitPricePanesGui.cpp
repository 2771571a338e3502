#include "unitprice/UnitPricePanesGui.h"

#include "platform/grid/TabStrip.h"
#include "project/KindPanes.h"
#include "unitprice/frmList_DJ.h"

void UnitPricePanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_DJ>();
    // The materials tab, which puts the material pane into the bottom pane.
    windows.shown = [] { frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料")); };
    panes.Panes_Set(Kinds::FileGroup::DJ, windows);
}
