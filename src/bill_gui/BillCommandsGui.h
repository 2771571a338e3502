#pragma once

class CommandRegistry;

namespace bill {

// Registers the bill's rows of the bill menu, each on the selected cost file:
// mnuShare (the apportioning of the bill row the report "BD02" shows),
// mnuShareClear, mnuShareComput and mnuUnDo (the undo of a price adjustment,
// with the bill report shown again); and mnuCodingRule, the bill's coding rule
// (frmCodingRule).
void Commands_Register(CommandRegistry& commands);

}  // namespace bill
