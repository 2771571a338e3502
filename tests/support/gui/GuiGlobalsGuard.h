#pragma once

#include <functional>

#include "support/GlobalsGuard.h"

class frmFL23Comput;

namespace testsupport {

// GlobalsGuard with what windows own as well: the runner through which tests
// drive the mileage dialog of the property window.
class GuiGlobalsGuard : public GlobalsGuard {
public:
    GuiGlobalsGuard();
    ~GuiGlobalsGuard() override { Restore(); }

protected:
    void RestoreMore() override;

private:
    std::function<void(frmFL23Comput&)> fl23Comput_;
};

}  // namespace testsupport
