/*
 * Assigns the quota library file group its top-right and bottom windows, passing both to KindPanes
 * in one call.
 */
#include "quota/QuotaPanesGui.h"

#include "project/KindPanes.h"
#include "quota/frmList_DE.h"
#include "quota/frmSubList_DE.h"

void QuotaPanes_Register(KindPanes& panes) {
    KindPanes::Windows windows;
    windows.rightTop = KindPanes::Window::Of<frmList_DE>();
    windows.bottom = KindPanes::Window::Of<frmSubList_DE>();
    panes.Panes_Set(Kinds::FileGroup::DE, windows);
}
