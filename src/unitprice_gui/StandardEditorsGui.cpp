/*
 * Registers the two commands that open the standards' editors as child windows of the shell; each
 * handler fetches its window when the command runs, so registering alone builds none.
 */
#include "unitprice_gui/StandardEditorsGui.h"

#include "platform/gui/CommandRegistry.h"
#include "platform/gui/ShellHost.h"
#include "unitprice_gui/frmCLGYSave.h"
#include "unitprice_gui/frmDEJX_SJ.h"

namespace unitprice {

void StandardCommands_Register(CommandRegistry& commands) {
    commands.Command_Add(QStringLiteral("mnuSJDE"), [] {
        ShellHost_Get().Child_Show(&frmDEJX_SJ::Instance());
        ShellHost_Get().CustomMenuEnable(true);
    });
    commands.Command_Add(QStringLiteral("mnuCLGYSave"), [] {
        ShellHost_Get().CustomMenuEnable(true);
        ShellHost_Get().Child_Show(&frmCLGYSave::Instance());
    });
}

}  // namespace unitprice
