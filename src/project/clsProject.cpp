#include "project/clsProject.h"

#include "project/basPublic.h"
#include "shell/clsFormsManager.h"

namespace {

// Unloads a window saved by SaveForm: through the window system when one is
// registered, else at once.
void UnloadSavedWindow(QObject* window) {
    if (!window) return;
    if (PaneHost* host = clsFormsManager::Host())
        host->Window_Unload(window);
    else
        delete window;
}

}  // namespace

clsProject::clsProject() {
    basPublic::SetOpenProjectReader([this] {
        basPublic::OpenProjectInfo info;
        info.isOpen = true;
        info.PType = PType;
        if (files_XX_) {
            if (auto file = files_XX_->SelectedFile()) {
                info.SelectedXXFType = file->intFType;
                info.SelectedXXFID = file->FID();
            }
        }
        return info;
    });
}

// The windows that a quota library took out of the panes are unloaded with the
// project: the bottom one first, then the top-right one.
clsProject::~clsProject() {
    basPublic::SetOpenProjectReader({});
    UnloadSavedWindow(frmBottom_Last.data());
    UnloadSavedWindow(frmRight_Top_Last.data());
}

clsFiles_XX& clsProject::mFiles_XX() {
    if (!files_XX_) files_XX_ = std::make_unique<clsFiles_XX>();
    return *files_XX_;
}

clsFiles_DJ& clsProject::mFiles_DJ() {
    if (!files_DJ_) files_DJ_ = std::make_unique<clsFiles_DJ>();
    return *files_DJ_;
}

clsFiles_FL& clsProject::mFiles_FL() {
    if (!files_FL_) files_FL_ = std::make_unique<clsFiles_FL>();
    return *files_FL_;
}

clsFiles_DE& clsProject::mFiles_DE() {
    if (!files_DE_) files_DE_ = std::make_unique<clsFiles_DE>();
    return *files_DE_;
}
