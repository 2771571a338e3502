#include "platform/gui/GuiServices.h"

namespace platform::gui {

void InstallGuiServices() {}

}  // namespace platform::gui
