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

// The second filter of the project import (a version-5 database) runs the
// hook ProjInput_TARVO5, declared with the version-5 import
// (import/ProjInput_TARVO5.h); the third filter (the other vendor's text
// project files) runs clsProjInput_XJTU directly.

}  // namespace basMain
