#include "support/gui/GuiGlobalsGuard.h"

#include "feerate/frmFL23Comput.h"

namespace testsupport {

GuiGlobalsGuard::GuiGlobalsGuard() : fl23Comput_(frmFL23Comput::Runner()) {}

void GuiGlobalsGuard::RestoreMore() { frmFL23Comput::Runner() = std::move(fl23Comput_); }

}  // namespace testsupport
