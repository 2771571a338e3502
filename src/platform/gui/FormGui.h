#pragma once

#include <QString>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Window helpers every window uses: twips and pixels, centring a dialog on its
// screen, the pop-up menu of a control and the folder images of a tree. They
// keep the names of the program's main module.
namespace basMain {

// Twips of the screen (1440 to the inch) and pixels.
int Twips_ToPixels(double twips);
float Pixels_ToTwips(int pixels);

void Form_Center(QWidget* window);
// Where a dialog opens: centred on the program's main window (on the screen
// while there is none), moved and if need be made smaller so that the whole
// window, its title bar counted, stands inside the screen's free area. The
// application does it for every dialog as it is first shown.
void Dialog_Place(QWidget* dialog);
// Whether a pane window is shown where it stands: not hidden, nor its frame in
// the main window's client area, whether or not the main window is on the
// screen.
bool Form_Shown(const QWidget& window);

// Right button (2) without shift (0) pops up, at the pointer, the menu of the
// main window that belongs to the control ("treProject" pops up "mnuProject");
// the menu comes from the shell host, so without one nothing pops up.
void PopMenu(int button, int shift, const QString& controlName);
// The menu that a control pops up, "" for a control without one.
QString PopMenu_Name(const QString& controlName);

void TreeView_SetImage(QTreeWidget* tree);
void Node_SetImage(QTreeWidgetItem* node);
// The picture a node shows while it has no children (a file of the project
// tree shows its kind's); a null icon for none.
void Node_SetLeafPicture(QTreeWidgetItem* node, const QIcon& picture);
// The image numbers Node_SetImage gives: 1 with children, 0 without; 2 expanded.
int Node_Image(const QTreeWidgetItem* node);

}  // namespace basMain
