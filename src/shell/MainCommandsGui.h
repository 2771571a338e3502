#pragma once

#include <QString>
#include <functional>

class CommandRegistry;
class QObject;
class clsFile_XX;

// The operation behind the main window's file-sharing command: the real dialog
// from the start, which tests replace with a recording stand-in. Every other
// command calls its object directly.
struct MainTargets {
    // Dialog: file sharing (modal).
    std::function<void()> FileShare_Show;
};

// The one set of targets (FileShare_Show starts as the real dialog).
MainTargets& MainTargets_Get();

// Registers the main window's own commands of the project, item-file and bill
// menus: mnuFileShare, mnuPageSetup, mnuSum, mnuCodingRule, the rows
// of mnuList_XM but mnuFXDESelect and mnuDETZ (the computation commands
// mnuComput, mnuComput_FX and mnuRCJComput among them), and the rows of mnuList_BD.
void MainCommands_Register(CommandRegistry& table);

// Step 5 of the coefficient key: while the report window is in the bottom
// pane, the bill report "BD02" opens the coefficient adjustment, any other
// shows the hint. False (nothing done) when the bottom pane holds another window.
bool MainCommands_CoefficientOnReport();

namespace basMain {
// The item copy and move commands (mnuNodesCopyTo, mnuNodesMoveTo).
void NodesCopyTo();
void NodesMoveTo();
}  // namespace basMain
