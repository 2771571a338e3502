#pragma once

#include <QString>
#include <functional>

class CommandRegistry;
class QObject;
class clsFile_XX;

// The operations behind the main window's commands whose targets are not built
// yet: page setup and the report window. Each is empty until the part that
// builds its target replaces it with a direct call
// (tests/shell_gui/HooksTest.cpp names the issue of each); a command whose
// target is empty does nothing there. Tests put recording stand-ins in their
// place. The computation commands, the sub-item pane, the project summary and
// the bill's apportioning, undo and coefficient adjustment call their objects
// and the bill's dialogs directly.
struct MainTargets {
    // Dialogs: page setup (not modal), file sharing (modal).
    std::function<void()> PageSetup_Show;
    std::function<void()> FileShare_Show;
    // The report window (bottom pane): the window, its current row's Parent
    // and WBS (false without a current row), requery of its rows.
    std::function<QObject*()> frmReport;
    std::function<bool(QString& strParent, QString& strWBS)> Report_CurrentRow;
    std::function<void()> Report_Requery;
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
