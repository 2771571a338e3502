#pragma once

#include <functional>
#include <optional>

#include "support/GlobalsGuard.h"

namespace testsupport {

// GlobalsGuard with the hooks that windows own as well (the mileage dialog of
// the property window).
class GuiGlobalsGuard : public GlobalsGuard {
public:
    GuiGlobalsGuard();
    ~GuiGlobalsGuard() override { Restore(); }

protected:
    void RestoreMore() override;

private:
    std::function<std::optional<double>()> fl23Comput_;
};

}  // namespace testsupport
