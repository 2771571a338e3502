#pragma once

#include <QString>
#include <functional>

// The transfer commands of the main window (registered by
// ProjectCommands_Register): the project import and export (mnuProjInput,
// mnuProjOutput) and the single-file import and export (mnuFileInput,
// mnuFileOutput). Each runs with the hourglass and shows any error's
// description; a cancelled dialog ends it silently.
namespace basMain {

void ProjInput_Click();
void ProjOutput_Click();
void FileInput_Click();
void FileOutput_Click();

// The import of the third filter of the project import (the other vendor's
// text project files), given the dialog's file name; nothing happens until the
// project import part sets it. The second filter's, ProjInput_TARVO5, is
// declared with the version-5 import (import/ProjInput_TARVO5.h).
extern std::function<void(const QString& strFileName)> ProjInput_XJTU;

}  // namespace basMain
