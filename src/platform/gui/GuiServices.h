#pragma once

namespace platform::gui {

// Registers the Qt implementations of the run-time services that need a window
// (message boxes, file dialogs, clipboard, hourglass). The program calls it once
// at start-up; tests register scripted responders instead.
void InstallGuiServices();

}  // namespace platform::gui
