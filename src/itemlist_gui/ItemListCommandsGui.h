#pragma once

class CommandRegistry;

namespace itemlist {

// Registers the item list's rows of the item-file menu: mnuXMSelect, mnuChild,
// mnuPrevious, mnuNext, mnuSetSLValue1, mnuNodesCopyTo, mnuNodesMoveTo,
// mnuListInput, mnuListOutput, mnuClassUp, mnuClassDown. Each acts on the item
// list window of the open cost file and does nothing without one.
void Commands_Register(CommandRegistry& commands);

// The item copy and move commands (mnuNodesCopyTo, mnuNodesMoveTo).
void NodesCopyTo();
void NodesMoveTo();

}  // namespace itemlist
