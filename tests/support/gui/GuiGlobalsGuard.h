#pragma once

#include <functional>
#include <optional>

#include "support/GlobalsGuard.h"

namespace testsupport {

// GlobalsGuard with the hooks that windows own as well (the mileage dialog of
// the property window), and the program's two windows made on demand: the main
// window (opening a project makes it for its caption and panes) and the project
// manager, each deleted at the restore when the guard found none, so that the
// next test starts without a window, caption or pane of this one.
class GuiGlobalsGuard : public GlobalsGuard {
public:
    GuiGlobalsGuard();
    ~GuiGlobalsGuard() override { Restore(); }

protected:
    void RestoreMore() override;

private:
    std::function<std::optional<double>()> fl23Comput_;
    bool mainWindowExisted_;
    bool projectManagerExisted_;
};

}  // namespace testsupport
