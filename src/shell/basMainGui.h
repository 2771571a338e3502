#pragma once

#include <QString>

#include "platform/gui/FormGui.h"

// The procedures of the shell module that drive windows: the start-up, help,
// the edit commands forwarded to the active pane window, the project and print
// commands. Twips, centring, pop-up menus and tree
// images are window helpers of the platform (platform/gui/FormGui.h).
//
// Members called by name on the active pane window (Data_Copy, Data_Paste,
// Data_Delete, Custom_Copy, Custom_Del, CustomInput, CustomOutput) are found
// through Qt's meta-object system: pane windows declare them as slots or
// Q_INVOKABLE; a window without the member is left alone.
namespace basMain {

// The start-up: login, splash, main window, project manager. Returns when the
// event loop may run; when the login was cancelled or the main window could not
// load, no main window exists afterwards and the program ends.
void Main();

void Help_Show();
void Help_Search();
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
