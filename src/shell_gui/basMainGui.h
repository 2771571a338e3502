#pragma once

#include <QString>

class QObject;
class QWidget;

#include "platform/gui/FormGui.h"

// The procedures of the shell module that drive windows: the start-up, help,
// the edit commands forwarded to the active pane window, the project and print
// commands. Twips, centring, pop-up menus and tree
// images are window helpers of the platform (platform/gui/FormGui.h).
//
// The edit commands call the active pane window through its PaneCommands
// (platform/gui/PaneCommands.h); a window without them is left alone.
namespace basMain {

// The start-up: login, splash, main window, project manager. Returns when the
// event loop may run; when the login was cancelled or the main window could not
// load, no main window exists afterwards and the program ends.
void Main();

// The program's end, after the event loop and while the application object
// still exists: the open project and the pane layout are released (the pane
// windows with them), every window still there is deleted, and the system
// database closes. Nothing that owns a window is left for the static
// destructors that run after the application object is gone.
void Program_End();

// The help window (shell/frmHelp.h) over the pages of the program folder's
// "help" (shell/HelpPages.h). 目录 opens it at the contents; F1 at the page of
// the window that has the focus (the first window from the focus outwards that
// a page names), else at the contents; 搜索帮助主题 at the contents with its
// search tab. Without the folder's contents page each says so in a box titled
// 帮助: "找不到帮助文件：" and the path of the contents page.
void Help_Show();
void Help_ShowFor(QWidget* focus);
void Help_Search();
// F1 in every other window of the program (dialogs, modal or not) opens the
// page of the window with the focus, as in the main window; the help window
// opened over a modal dialog belongs to it, so it can be read and closed while
// the dialog waits. Installed once, for the owner's life (the main window's).
void Help_KeysInstall(QObject* owner);
void Edit_Copy();
void Edit_Paste();
void File_Open();
void File_Close();
void File_Properties();
void File_PrintPreview();
void File_Print();

// Starts a file in the desktop's default viewer; false when that failed.
bool Document_Open(const QString& path);

}  // namespace basMain
