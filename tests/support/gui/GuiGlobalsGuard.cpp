#include "support/gui/GuiGlobalsGuard.h"

#include <QCoreApplication>

#include "project/frmFileOpen.h"
#include "project/frmProperty.h"
#include "shell/frmMain.h"

namespace testsupport {

GuiGlobalsGuard::GuiGlobalsGuard()
    : fl23Comput_(frmProperty::FL23Comput),
      mainWindowExisted_(frmMain::Exists()),
      projectManagerExisted_(frmFileOpen::Exists()) {}

void GuiGlobalsGuard::RestoreMore() {
    // The windows first, before the panes and the data-access object they show go.
    bool unloaded = false;
    if (!projectManagerExisted_ && frmFileOpen::Exists()) {
        frmFileOpen::Unload();
        unloaded = true;
    }
    if (!mainWindowExisted_ && frmMain::Exists()) delete &frmMain::Instance();
    if (unloaded) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmProperty::FL23Comput = std::move(fl23Comput_);
}

}  // namespace testsupport
