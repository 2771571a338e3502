#include "unitprice/UnitPricePanesGui.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/TabStrip.h"
#include "project/KindPanes.h"
#include "unitprice/frmList_DJ.h"
#include "unitprice/frmSubList_CL.h"

void UnitPricePanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.leftTop = KindPanes::Window::Of<frmList_DJ>();
    // The materials tab, which puts the material pane into the bottom pane.
    windows.shown = [] { frmList_DJ::Instance().tbList_DJ->Select(QStringLiteral("材料")); };
    // The material pane back in the bottom pane on "单价计算" shows no quota grid.
    windows.restored = [](QObject* bottom) {
        if (!frmSubList_CL::Exists() || bottom != &frmSubList_CL::Instance()) return;
        frmSubList_CL& pane = frmSubList_CL::Instance();
        if (pane.tbSubList_CL->SelectedKey() == QStringLiteral("单价计算")) pane.tdbgCLComput_DE->setVisible(false);
    };
    panes.Panes_Set(Kinds::FileGroup::DJ, windows);
}
