#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class clsDB_Tarvo;
class clsFormsManager;
class clsUser;

namespace testsupport {

// Puts the program-wide state back as it was when the guard was made: every
// basMain global (the data-access, project, user and forms-manager objects, the
// program folder, the settings values, the client size, the fee-class names, the
// bln* flags, intDESelectTo, strAddRCJMode and the state of every menu entry),
// the program folder of vb::AppPath and the last status text and the current printer, the hooks of the
// data-access object that was current, and every replaceable service and hook
// (message boxes, file chooser, clipboard, printers, screen and text metrics,
// busy pointer, status bar, document opener, the user input dialog).
//
// The objects owned alone (gclsUser, gclsFormsManager) are put aside for the
// life of the guard: the test starts without them and gets them back at the end.
// Hooks that cannot be read back (basPublic's open-project reader, the menu
// sink) go back to empty, the state before the start-up installs
// them. The restoring runs once: in Restore(), which a fixture calls where the
// order matters (before it closes its database), or in the destructor.
//
//   class MyTest : public ::testing::Test {
//       testsupport::GlobalsGuard globals;  // first member: restored last
//       testsupport::SystemDb sys;
//       void SetUp() override { basMain::gclsDB_Tarvo = sys.db; }
//   };
class GlobalsGuard {
public:
    GlobalsGuard();
    virtual ~GlobalsGuard();
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

    // Restores everything now (once; later calls do nothing).
    void Restore();

protected:
    // Restoring the state a derived guard saved runs first, objects before values.
    virtual void RestoreMore() {}

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::unique_ptr<clsUser> user_;
    std::unique_ptr<clsFormsManager> formsManager_;
};

}  // namespace testsupport
