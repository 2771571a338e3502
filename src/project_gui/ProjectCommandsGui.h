#pragma once

class CommandRegistry;

// The project part's commands of the main window: the new files of each kind
// (mnuNewLX, mnuNewDQ, mnuNewLXB, mnuNewDQB, mnuNewDJ, mnuNewFL, mnuNewDE),
// the transfers (ProjectTransferCommandsGui) and the shared files
// (mnuFileShare, frmFileShare).
void ProjectCommands_Register(CommandRegistry& commands);

namespace basMain {

// A new file of a kind: the root of the kind becomes the current node first
// (unless it is selected already), then the tree pane adds the file under it,
// selects it and opens it. Nothing without an open project and its tree pane.
void New_LX();
void New_DQ();
void New_LXB();
void New_DQB();
void New_DJ();
void New_FL();
// A new, empty supplementary quota library (see the definition).
void New_DE();

}  // namespace basMain
