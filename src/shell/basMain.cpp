#include "shell/basMain.h"

#include "database/clsDB_Tarvo.h"
#include "shell/clsFormsManager.h"
#include "shell/clsUser.h"

namespace basMain {

std::unique_ptr<clsFormsManager> gclsFormsManager;
std::unique_ptr<clsUser> gclsUser;

clsUser& User() {
    if (!gclsUser) gclsUser = std::make_unique<clsUser>();
    return *gclsUser;
}

float ClientHeight_FromWindow(float windowHeight, float statusBarHeight, float toolBarHeight) {
    const float h = windowHeight - 300 - 100 - statusBarHeight - 2 * toolBarHeight;
    return h < 0 ? 0 : h;
}

float ClientWidth_FromWindow(float windowWidth) {
    const float w = windowWidth - 150;
    return w < 0 ? 0 : w;
}

bool Client_Resize(float width, float height) {
    sngClientWidth = width < 0 ? 0 : width;
    sngClientHeight = height < 0 ? 0 : height;
    if (sngClientWidth < 1000 || sngClientHeight < 1000) return false;
    if (gclsFormsManager) gclsFormsManager->MainForm_Resize();
    return true;
}

// The end of the program: the user table and the standing recordsets are
// closed, then the system database (its write-ahead log is folded back into the
// file). Closing twice does nothing more.
void Database_Close() {
    gclsUser.reset();
    if (gclsDB_Tarvo) gclsDB_Tarvo->Close();
}

}  // namespace basMain
