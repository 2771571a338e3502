/*
 * Notes at construction which windows exist and copies the dialog's runner; at restore it deletes
 * just the windows made since, then puts the runner back.
 */
#include "support/gui/GuiGlobalsGuard.h"

#include <QCoreApplication>

#include "feerate_gui/frmFL23Comput.h"
#include "project_gui/frmFileOpen.h"
#include "shell_gui/frmMain.h"

namespace testsupport {

GuiGlobalsGuard::GuiGlobalsGuard()
    : fl23Comput_(frmFL23Comput::Runner()),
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
    // Runs the deferred deletions still queued, for every receiver, now instead of at some later
    // event loop.
    if (unloaded) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmFL23Comput::Runner() = std::move(fl23Comput_);
}

}  // namespace testsupport
