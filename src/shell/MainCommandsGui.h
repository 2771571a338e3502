#pragma once

#include <QString>
#include <functional>

class CommandRegistry;
class QObject;
class clsFile_XX;

// The operations behind the main window's commands whose targets are not built
// yet: the bill's apportioning and undo, the project summary and the sub-item
// pane. The page setup and the report window are called directly. Each is empty until the part that builds
// its target replaces it with a direct call (tests/shell_gui/HooksTest.cpp
// names the issue of each); a command whose target is empty does nothing
// there. Tests put recording stand-ins in their place. The computation
// commands call the selected cost file's clsFile_XX members directly.
struct MainTargets {
    // Of the selected cost file.
    std::function<void(clsFile_XX&)> ShareClear;
    std::function<void(clsFile_XX&)> ShareComput;
    std::function<void(clsFile_XX&)> UnDo;
    // The project summary over the project's cost files.
    std::function<void()> Sum;
    // Dialogs: apportioning "摊销费分摊" and the bill's coefficient adjustment
    // "乘系数调价" (modal), file sharing (modal).
    std::function<void()> Share_Show;
    std::function<void()> Do_Show;
    std::function<void()> FileShare_Show;
    // The sub-item window of the current item: commit of its grid's pending
    // edit, the key of its selected tab, requery of the rows of that tab.
    std::function<void()> SubList_GridUpdate;
    std::function<QString()> SubList_SelectedTab;
    std::function<void()> SubList_Requery;
};

// The one set of targets (FileShare_Show starts as the real dialog).
MainTargets& MainTargets_Get();

// Registers the main window's own commands of the project, item-file and bill
// menus: mnuFileShare, mnuPageSetup, mnuSum, mnuJGDE, mnuCodingRule, the rows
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
