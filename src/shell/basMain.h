#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsFormsManager;
class clsProject;
class clsUser;

// Program-wide state of the shell and the procedures of the module that need
// no window. The start-up procedure Main and the window procedures (Form_Center,
// PopMenu, File_Open ...) are in basMainGui.
namespace basMain {

// --- objects -------------------------------------------------------------
extern std::unique_ptr<clsUser> gclsUser;                  // the logged-in user; see User()
extern std::shared_ptr<clsProject> gclsProject;            // the open project, or empty
extern std::unique_ptr<clsFormsManager> gclsFormsManager;  // panes of the open project, or empty

// The user object, created on its first use (its creation opens the system
// database).
clsUser& User();

// --- the program folder ---------------------------------------------------
// Always ends in a separator; set by the login window's load.
extern QString strAppPath;
// The program folder with a trailing separator (vb::AppPath()).
QString ProgramFolder();

// --- persisted settings (keys and defaults in Settings_Load) -------------------
extern float MainLeft, MainTop, MainWidth, MainHeight;  // twips
extern int16_t intConv, intRelat, intSkip, intZJQF, intIsOne, intKeyMode, intSumClass;
extern float sngCLRate, sngJXRate;  // percent
extern int16_t intKey999;
extern float TopMargin, BottomMargin, LeftMargin, RightMargin;  // centimetres
extern int16_t PaperSize;                                       // 0 none, 1 A3, 2 A4

// Run-only option "标表4-5、4-6采用江西格式": 0 at every start, never stored.
extern int16_t intJX;

// --- other program-wide values -----------------------------------------------
extern float sngClientWidth, sngClientHeight;  // twips; 0 until the first resize
extern int32_t lngTopTwips, lngBottomTwips, lngLeftTwips, lngRightTwips;
extern std::array<QString, 13> strFLClass;
extern std::array<QString, 13> strFLClassTip;
extern bool blnImporting, blnNewXX, blnNewFL, blnFileAdding, blnGridUpdating;
extern int16_t intDESelectTo;
extern QString strAddRCJMode;

// Fills strFLClass and strFLClassTip, indices 0 to 12.
void FLClass_Init();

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

// Printer paper size chosen by the setting PaperSize: 8 (A3) for 1, else 9 (A4).
int PaperSize_Printer(int16_t paperSize);

}  // namespace basMain
