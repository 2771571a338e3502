#pragma once

// Installs the shell's side of the window host (platform/gui/ShellHost.h): the
// main window, the menu state of basMain, the pane layout of the open project
// and File_Close. The host owns no window; setting the title creates the main
// window when none exists yet.
void ShellHostGui_Install();
