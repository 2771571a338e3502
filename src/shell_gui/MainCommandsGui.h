#pragma once

class CommandRegistry;

// Registers the main window's own commands of the project and item-file menus:
// mnuSum, mnuSort and the computation commands mnuComput, mnuComput_FX and
// mnuRCJComput. The rows that open another part's windows are registered by
// that part's window code (ProjectCommands_Register, itemlist::Commands_Register,
// bill::Commands_Register, ReportCommands_Register ...).
void MainCommands_Register(CommandRegistry& table);
