#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "database/ProgramState.h"

class clsFormsManager;
class clsUser;

// The procedures of the shell's module that need no window, and the state that
// only the shell reads (the user, the pane layout, the menus). The program-wide
// values and flags are in database/ProgramState.h, included here. The start-up
// procedure Main and the window procedures (Form_Center, PopMenu, File_Open ...)
// are in basMainGui.
namespace basMain {

// --- objects of the shell ------------------------------------------------
extern std::unique_ptr<clsUser> gclsUser;                  // the logged-in user; see User()
extern std::unique_ptr<clsFormsManager> gclsFormsManager;  // panes of the open project, or empty

// The user object, created on its first use (its creation opens the system
// database).
clsUser& User();

// Closes the system database cleanly (the end of the program).
void Database_Close();

// --- persisted settings (the values are in database/ProgramState.h) -------------
// Reads the nineteen keys from the per-user store (application "TARVO",
// section "Settings") in their order; a missing key gives its default. A stored
// text that is not a number, or an integer outside -32768..32767, raises
// platform::Error 13 or 6 (the main window's load then ends the program).
void Settings_Load();
// Writes the nineteen keys as decimal text ("1", "2.5"); MainLeft..MainHeight
// only when windowKeys (the main window is not minimised).
void Settings_Save(bool windowKeys);
// The keys in their order (for tests and the store's readers).
const std::vector<QString>& Settings_Keys();

// Client area from the main window's size, all in twips: the window's height
// less 300 (caption) and 100 (borders), the status bar and twice the toolbar;
// its width less 150; negative results become 0. Example: a window 1149 twips
// wide gives a client width of 999.
float ClientHeight_FromWindow(float windowHeight, float statusBarHeight, float toolBarHeight);
float ClientWidth_FromWindow(float windowWidth);

// Stores the client size and, when both are at least 1000 twips and a pane
// layout exists, relays the panes. Returns false when the size is too small for
// any layout (the report navigator combo stays where it is then too).
bool Client_Resize(float width, float height);

// --- menu bar and toolbar of the main window -----------------------------------
// One entry of the menu tree in bar order: level 0 a menu of the bar, 1 its
// entry, 2 an entry of a submenu; the name "-" is a separator. `design` holds the
// state at design time (1 disabled, 2 hidden, 4 checked).
struct MenuEntry {
    const char* name;
    const char* caption;
    const char* shortcut;
    int level;
    int design;
};
struct ToolButtonEntry {
    const char* key;
    const char* toolTip;
    int group;  // a separator stands between groups
    const char* picture;  // freedesktop icon name of the button's picture
};
const std::vector<MenuEntry>& MenuTable();
const std::vector<ToolButtonEntry>& ToolBarTable();

// Current state of a menu or entry by its name ("mnuProject", "mnuFilePrint").
// Unknown names read as hidden and disabled; setting them does nothing.
bool Menu_Exists(const QString& name);
bool Menu_Visible(const QString& name);
bool Menu_Enabled(const QString& name);
bool Menu_Checked(const QString& name);
void Menu_SetVisible(const QString& name, bool visible);
void Menu_SetEnabled(const QString& name, bool enabled);
void Menu_SetChecked(const QString& name, bool checked);
// Back to the design-time state (the main window's load).
void Menus_Reset();
// The main window mirrors every change; called with the name that changed.
void Menus_SetSink(std::function<void(const QString& name)> onChange);

}  // namespace basMain
