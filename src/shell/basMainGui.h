#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The procedures of the shell module that drive windows: the start-up, the
// pop-up menus of the panes, tree images, centring of dialogs, help, the edit
// commands forwarded to the active pane window, the project and print commands
// and the new-file commands.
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

// The program's end, after the event loop and while the application object
// still exists: the open project and the pane layout are released (the pane
// windows with them), every window still there is deleted, and the system
// database closes. Nothing that owns a window is left for the static
// destructors that run after the application object is gone.
void Program_End();

// Twips of the screen (1440 to the inch) and pixels.
int Twips_ToPixels(double twips);
float Pixels_ToTwips(int pixels);

void Form_Center(QWidget* window);

// Right button (2) without shift (0) pops up the menu registered for the control.
void PopMenu(int button, int shift, const QString& controlName);

void TreeView_SetImage(QTreeWidget* tree);
void Node_SetImage(QTreeWidgetItem* node);
// The image numbers Node_SetImage gives: 1 with children, 0 without; 2 expanded.
int Node_Image(const QTreeWidgetItem* node);

void Help_Show();
void Help_Search();
void Edit_Copy();
void Edit_Paste();
void File_Open();
void File_Close();
void File_Properties();
void File_PrintPreview();
void File_Print();
void New_LX();
void New_DQ();
void New_LXB();
void New_DQB();
void New_DJ();
void New_FL();

// Starts a file in the desktop's default viewer; false when that failed.
bool Document_Open(const QString& path);

}  // namespace basMain
