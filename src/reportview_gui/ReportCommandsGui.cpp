/*
 * Registers the page setup command, which checks for an open project each time it is called.
 */
#include "reportview_gui/ReportCommandsGui.h"

#include "database/ProgramState.h"
#include "platform/gui/CommandRegistry.h"
#include "reportview_gui/frmPageSetup.h"

void ReportCommands_Register(CommandRegistry& commands) {
    commands.Command_Add(QStringLiteral("mnuPageSetup"), [] {
        if (basMain::gclsProject) frmPageSetup::PageSetup_Show();
    });
}
