#include "support/gui/GuiGlobalsGuard.h"

#include "project/frmProperty.h"

namespace testsupport {

GuiGlobalsGuard::GuiGlobalsGuard() : fl23Comput_(frmProperty::FL23Comput) {}

void GuiGlobalsGuard::RestoreMore() { frmProperty::FL23Comput = std::move(fl23Comput_); }

}  // namespace testsupport
