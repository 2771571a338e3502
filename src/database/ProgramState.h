#pragma once

// Program-wide state: the objects, settings and flags that several subsystems
// read. It stands on the database floor so that every core file can reach it;
// the shell's own procedures (user, pane layout, menus, settings load and save)
// are in shell/basMain.h, which includes this header. Names stay those of the
// module basMain.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsDB_Tarvo;
class clsProject;
class clsFile_XX;
class clsFile_DJ;
class clsFile_FL;
class clsFile_DE;
class clsFile_XX;

namespace basMain {

// --- objects -------------------------------------------------------------
// The one data-access object; created by the start-up, kept for the whole run.
extern std::shared_ptr<clsDB_Tarvo> gclsDB_Tarvo;
// The open project, or empty. Only src/project and the floors above it see
// the class; the file objects read the project through the functions below.
extern std::shared_ptr<clsProject> gclsProject;

// --- the open project as the file objects see it ----------------------------
// Members of the open project's collections of unit-price files, fee-rate files
// and quota libraries by the collection's key: a key that reads as a number is
// a 1-based position ("2" the second file), any other the member's key
// (basPublic::File_Key(FType::FL, 12) is "R费率12"). Empty while no project is open or
// when the collection holds no such member. The kind of the open project is
// basPublic::OpenProject().PType. Defined in src/project; the engine and the
// parts above it use gclsProject and its collections themselves.
std::shared_ptr<clsFile_DJ> OpenProject_File_DJ(const QString& strKey);
std::shared_ptr<clsFile_FL> OpenProject_File_FL(const QString& strKey);
std::shared_ptr<clsFile_DE> OpenProject_File_DE(const QString& strKey);
// The selected members of the cost-file, unit-price and quota-library
// collections (the file open in the panes, the library shown in the quota
// library window); empty while no project is open or none is selected.
std::shared_ptr<clsFile_XX> OpenProject_SelectedFile_XX();
std::shared_ptr<clsFile_DJ> OpenProject_SelectedFile_DJ();
std::shared_ptr<clsFile_DE> OpenProject_SelectedFile_DE();

// --- the program folder ---------------------------------------------------
// Always ends in a separator; set by the login window's load.
extern QString strAppPath;
// The program folder with a trailing separator (vb::AppPath(), which tests
// point at a temporary folder).
QString ProgramFolder();

// --- persisted settings (keys and defaults in basMain::Settings_Load) ----------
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
extern bool blnImporting, blnNewXX, blnNewFL, blnFileAdding;
// Raised for the whole version-5 project import only: the sub-item grid's
// after-insert handling stops before it completes a quota line from its
// library, since the import writes the consumption rows itself.
extern bool blnImportingV5;
// Raised while basPublic::Grid_Update commits a grid's edit; defined with the
// grid helpers (platform/GridCommit.cpp), on the floor below.
extern bool blnGridUpdating;
// Where "选入" puts a quota of the selected library: 3 the current item of the
// selected cost file, 1 and 2 the freight / source-price quotas of the unit-price
// file's current material, 0 nowhere.
extern int16_t intDESelectTo;
constexpr int16_t kDESelectToFreight = 1;
constexpr int16_t kDESelectToSourcePrice = 2;
constexpr int16_t kDESelectToCostFile = 3;
extern QString strAddRCJMode;

// Fills strFLClass and strFLClassTip, indices 0 to 12.
void FLClass_Init();

}  // namespace basMain
