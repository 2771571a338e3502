#pragma once

#include <QString>
#include <QStringList>

class QFileDevice;

// The run time's file statements (Dir, Kill, Name … As, FileCopy, MkDir) over
// QFile/QDir. Paths may be written with "\" or "/"; both are taken as
// separators. Failures raise run-time errors (53 file not found, 58 file already
// exists, 70 permission denied, 75 path/file access error, 76 path not found)
// whose descriptions the commands show.
namespace vb {

// The path with every "\" and "/" turned into the native separator.
QString NativePath(const QString& path);
// folder + name with exactly one separator between them; the one helper every
// path is built with: BuildPath(AppPath(), "定额标准") is "<program>/定额标准".
// An empty folder gives name.
QString BuildPath(const QString& folder, const QString& name);

// True when path names an existing file (not a folder).
bool FileExists(const QString& path);
// True when path names an existing folder.
bool FolderExists(const QString& path);

// The names (without folder) of the files in folder whose names match pattern
// ("*.txt", "LH0-*", "?" for one character), letters matched without regard to
// case ("*.TVP" finds "a.tvp"), sorted by name in code-point order. A missing
// folder gives an empty list.
QStringList ListFiles(const QString& folder, const QString& pattern);
// Dir(folder\pattern): the first name ListFiles gives, or "" when none.
QString Dir(const QString& pathPattern);

// Deletes a file. Error 53 when it does not exist, 75 when it cannot be deleted.
void Kill(const QString& path);
// Renames or moves a file. Error 53 when the source is missing, 58 when the
// target exists, 75 on any other failure.
void Name(const QString& oldPath, const QString& newPath);
// Copies a file, replacing an existing target. Error 53 when the source is
// missing, 76 when the target's folder is missing, 75 on any other failure.
void FileCopy(const QString& source, const QString& target);
// Creates one folder level. Error 75 when it already exists, 76 when its parent
// is missing.
void MkDir(const QString& path);

// Whether a write to the file at path failed for want of space: the device
// says so, or its folder has less room left than the wanted bytes.
bool WriteFailedForSpace(const QFileDevice& file, const QString& path, qint64 wanted);
// Raises 3026 "磁盘空间不足，不能写入：" & path.
[[noreturn]] void RaiseDiskFull(const QString& path);

}  // namespace vb
