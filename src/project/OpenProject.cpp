// The open project as the file objects see it (declared with the program
// state, database/ProgramState.h): members of its collections by key.

#include "database/ProgramState.h"
#include "project/clsProject.h"

namespace basMain {

std::shared_ptr<clsFile_DJ> OpenProject_File_DJ(const QString& strKey) {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_DJ().Item(strKey);
}

std::shared_ptr<clsFile_FL> OpenProject_File_FL(const QString& strKey) {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_FL().Item(strKey);
}

std::shared_ptr<clsFile_DE> OpenProject_File_DE(const QString& strKey) {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_DE().Item(strKey);
}

std::shared_ptr<clsFile_XX> OpenProject_SelectedFile_XX() {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_XX().SelectedFile();
}

std::shared_ptr<clsFile_DE> OpenProject_SelectedFile_DE() {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_DE().SelectedFile();
}

std::shared_ptr<clsFile_DJ> OpenProject_SelectedFile_DJ() {
    if (!gclsProject) return nullptr;
    return gclsProject->mFiles_DJ().SelectedFile();
}

}  // namespace basMain
