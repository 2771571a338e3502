#pragma once

class CommandRegistry;

namespace unitprice {

// The Tools commands of the unit-price standards: "养路费及车船税..." (mnuSJDE)
// shows the road-maintenance fee and vehicle tax standards, then enables the
// five custom-standard commands; "维护材料供应价..." (mnuCLGYSave) enables them,
// then shows the supply price lists.
void StandardCommands_Register(CommandRegistry& commands);

}  // namespace unitprice
