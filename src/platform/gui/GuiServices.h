#pragma once

namespace platform::gui {

// Registers the Qt implementations of the run-time services that need a window
// (message boxes, file dialogs, clipboard, hourglass, printers). The current
// printer is the system's default one, else the first installed one, else (no
// print queue at all) the virtual PDF printer. The program calls it once at
// start-up; tests register scripted responders instead.
void InstallGuiServices();

}  // namespace platform::gui
