/*
 * Carries out file statements through QFile and QDir, on paths first brought to native separators.
 * Each statement tests its preconditions in turn and raises a specific error number, because the
 * Qt calls themselves only return false; a failure after those tests gets a more general number.
 * Dir splits its argument and leaves the matching to ListFiles.
 */
#include "platform/vb/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>

#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/FilesInUse.h"
#include "platform/vb/Errors.h"

namespace vb {

QString NativePath(const QString& path) {
    QString p = path;
    // Backslashes become slashes first because toNativeSeparators leaves a backslash alone on
    // systems whose separator is the slash.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(p);
}

QString BuildPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return NativePath(name);
    QString f = NativePath(folder);
    QString n = NativePath(name);
    while (n.startsWith(QDir::separator())) n.remove(0, 1);
    // A root folder such as "/" already ends in the separator and gets no second one.
    if (!f.endsWith(QDir::separator())) f += QDir::separator();
    return f + n;
}

bool FileExists(const QString& path) {
    const QFileInfo info(NativePath(path));
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString& path) { return QFileInfo(NativePath(path)).isDir(); }

QStringList ListFiles(const QString& folder, const QString& pattern) {
    const QDir dir(NativePath(folder));
    if (!dir.exists()) return {};
    // The converted wildcard is anchored, so the whole name must match: "*.txt" does not find
    // "a.txt.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (re.match(name).hasMatch()) names << name;
    // QString's < ignores the locale, so the order is the same on every machine; "B.txt" comes
    // before "a.txt".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a < b; });
    return names;
}

QString Dir(const QString& pathPattern) {
    const QString p = NativePath(pathPattern);
    const qsizetype cut = p.lastIndexOf(QDir::separator());
    // The folder part keeps its separator, so "/a*" searches "/" and not an empty path. A pattern
    // without a separator searches the working directory.
    const QString folder = cut < 0 ? QStringLiteral(".") : p.left(cut + 1);
    const QString pattern = cut < 0 ? p : p.mid(cut + 1);
    if (pattern.isEmpty()) return QString();
    const QStringList names = ListFiles(folder, pattern);
    return names.isEmpty() ? QString() : names.first();
}

void Kill(const QString& path) {
    if (!FileExists(path)) Raise(kErrFileNotFound);
    if (!QFile::remove(NativePath(path))) Raise(kErrPathFileAccess);
}

void Name(const QString& oldPath, const QString& newPath) {
    const QString from = NativePath(oldPath), to = NativePath(newPath);
    // QFileInfo::exists also accepts folders, so this statement renames a folder as well as a
    // file.
    if (!QFileInfo::exists(from)) Raise(kErrFileNotFound);
    if (QFileInfo::exists(to)) Raise(kErrFileExists);
    if (!QFileInfo(to).absoluteDir().exists()) Raise(kErrPathNotFound);
    if (!QDir().rename(from, to)) Raise(kErrPathFileAccess);
}

void FileCopy(const QString& source, const QString& target) {
    const QString from = NativePath(source), to = NativePath(target);
    dao::RefuseFileInUse(to);  // never over a file the program has open as a database (3000)
    if (!FileExists(from)) Raise(kErrFileNotFound);
    if (!QFileInfo(to).absoluteDir().exists()) Raise(kErrPathNotFound);
    // Must come before the removal below: with source and target the same file, that step would
    // delete the only copy. A target that does not exist has an empty canonical path and so never
    // equals the existing source.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) Raise(kErrPermissionDenied);
    // QFile::copy refuses to overwrite, so an old target has to go first.
    if (QFileInfo::exists(to) && !QFile::remove(to)) Raise(kErrPermissionDenied);
    if (!QFile::copy(from, to)) Raise(kErrPathFileAccess);
    // QFile::copy keeps the source's permissions; a copied read-only file must stay replaceable.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

void MkDir(const QString& path) {
    const QString p = NativePath(path);
    const QFileInfo info(p);
    if (info.exists()) Raise(kErrPathFileAccess);
    // mkdir makes one level only; this test gives a missing parent its own number, 76.
    if (!info.absoluteDir().exists()) Raise(kErrPathNotFound);
    if (!QDir().mkdir(p)) Raise(kErrPathFileAccess);
}

bool WriteFailedForSpace(const QFileDevice& file, const QString& path, qint64 wanted) {
    return file.error() == QFileDevice::ResourceError ||
           QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < wanted;
}

void RaiseDiskFull(const QString& path) {
    throw platform::Error(dao::errDiskFull, QStringLiteral("磁盘空间不足，不能写入：") + QDir::toNativeSeparators(path));
}

}  // namespace vb
