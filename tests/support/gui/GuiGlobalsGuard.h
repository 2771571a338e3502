#pragma once

#include <functional>

#include "support/GlobalsGuard.h"

class frmFL23Comput;

namespace testsupport {

// GlobalsGuard with what windows own as well (the runner through which tests
// drive the mileage dialog of the property window), and the program's two
// windows made on demand: the main window (opening a project makes it for its
// caption and panes) and the project manager, each deleted at the restore when
// the guard found none, so that the next test starts without a window, caption
// or pane of this one.
class GuiGlobalsGuard : public GlobalsGuard {
public:
    GuiGlobalsGuard();
    ~GuiGlobalsGuard() override { Restore(); }

protected:
    void RestoreMore() override;

private:
    std::function<void(frmFL23Comput&)> fl23Comput_;
    bool mainWindowExisted_;
    bool projectManagerExisted_;
};

}  // namespace testsupport
