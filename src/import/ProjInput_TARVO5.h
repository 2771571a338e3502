#pragma once

#include <QString>
#include <functional>

// The import of a version-5 database, the second filter of the project import
// command (basMain::ProjInput_Click): given the chosen file, it opens the
// dialog "导入TARVO5.0数据" on it. A seam, since the command's window stands a
// floor below the dialog; the start-up (basMain::Hooks_InstallParts) sets it.
namespace basMain {

extern std::function<void(const QString& strFileName)> ProjInput_TARVO5;

}  // namespace basMain
