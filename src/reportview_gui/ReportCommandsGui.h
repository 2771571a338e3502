#pragma once

class CommandRegistry;

// The report part's rows of the main window's command table: mnuPageSetup,
// the page setup of the printed reports (frmPageSetup), with a project open.
void ReportCommands_Register(CommandRegistry& commands);
