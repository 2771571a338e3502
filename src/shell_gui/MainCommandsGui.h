#pragma once

class CommandRegistry;

// Registers the main window's own commands of the project and item-file menus:
// mnuFileShare, mnuPageSetup, mnuSum, mnuCodingRule, mnuSort and the
// computation commands mnuComput, mnuComput_FX and mnuRCJComput. The item
// list's rows of the item-file menu and the bill's rows are registered by
// their own window code (itemlist::Commands_Register, bill::Commands_Register).
void MainCommands_Register(CommandRegistry& table);

// Step 5 of the coefficient key: while the report window is in the bottom
// pane, the bill report "BD02" opens the coefficient adjustment, any other
// shows the hint. False (nothing done) when the bottom pane holds another window.
bool MainCommands_CoefficientOnReport();
