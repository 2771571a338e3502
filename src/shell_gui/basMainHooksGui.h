#pragma once

// The one place where the program wires its parts together at start-up.
namespace basMain {

// Everything the program installs at start-up: the platform's window services
// (message boxes, file dialogs, printers, clipboard, screen, busy cursor,
// documents), the user-input dialog of the user object, then the hooks between
// the parts (Hooks_InstallParts). The program's entry runs it before the
// start-up procedure Main, which installs the parts again once it has made the
// data-access object. Calling it again installs the same again.
void Hooks_Install();

// The hooks through which a lower part reaches a higher one, and nothing that
// asks the user: the shell host of the windows, the project port, the pane
// windows of each kind, the parts' commands, the printer of the property
// sheets, the material pane's tabs, the cost file's bottom pane, basPublic's
// item-node adder, and on the data-access object basMain::gclsDB_Tarvo (when it
// exists) the logged-in user's name, the project opener and closer and the
// project import's file importer and reference remapper. Tests call this one
// and script the services themselves.
//
// Installed elsewhere, by design: the open-project reader of basPublic by each
// project object while it is open; the menu and status-text sinks and the pane
// layout's window system by the main window while it exists; the adjustment
// dialog's target of the resource picker while the picker is open.
// tests/shell_gui/HooksTest.cpp lists the seams still empty after the start-up,
// each with the issue that fills it.
void Hooks_InstallParts();

}  // namespace basMain
