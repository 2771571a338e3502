#pragma once

// The menu commands of the cost computation, ready for the command table.
namespace compute {

// "工料机分析(&M)" (control mnuRCJComput): the labour, material and machine
// analysis of the whole selected cost file; its result is not looked at.
// Nothing happens when no cost file is selected.
void mnuRCJComput_Click();

}  // namespace compute
