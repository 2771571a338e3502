/*
 * Decides whether a path may be written over, and clears what a killed compaction left behind.
 * RefuseFileInUse tests first for files this process holds, then asks the installed owner
 * callback, and throws when either claims the path. The callback and the making flag are
 * function-local statics shared by these functions; CreateInstallationDatabase raises the flag,
 * which skips the second test but not the first.
 */
#include "platform/dao/FilesInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/Database.h"

namespace dao {

namespace {

InstallationOwner& Owner() {
    static InstallationOwner owner;
    return owner;
}

// Raised while the installation makes a file of its own.
bool& MakingInstallationFile() {
    static bool making = false;
    return making;
}

}  // namespace

InstallationOwner SetInstallationOwner(InstallationOwner owner) {
    InstallationOwner previous = std::move(Owner());
    Owner() = std::move(owner);
    return previous;
}

InstallationOwner CurrentInstallationOwner() { return Owner(); }

void RefuseFileInUse(const QString& path) {
    if (Database::OpenHandles(path) > 0 || IsHeldAsDatabase(path))
        throw platform::Error(errGeneric, QStringLiteral("不能覆盖正在使用的文件：") + QDir::toNativeSeparators(path));
    if (MakingInstallationFile()) return;
    if (const InstallationOwner& owner = Owner(); owner) {
        const QString whose = owner(path);
        if (!whose.isEmpty())
            throw platform::Error(errGeneric,
                                  QStringLiteral("不能覆盖") + whose + QStringLiteral("：") + QDir::toNativeSeparators(path));
    }
}

std::shared_ptr<Database> CreateInstallationDatabase(const QString& path) {
    struct Making {
        Making() { MakingInstallationFile() = true; }
        // Runs on a throw from CreateDatabase too, so the ownership check does not stay switched
        // off.
        ~Making() { MakingInstallationFile() = false; }
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;
    } making;
    return Database::CreateDatabase(path);
}

void RemoveAbandonedCompaction(const QString& scratch) {
    for (const QString& file : {scratch, scratch + QStringLiteral(".BAK")}) {
        if (Database::OpenHandles(file) > 0 || IsHeldAsDatabase(file)) continue;
        // The file itself goes last, so a run stopped midway does not leave companions without it.
        for (const char* suffix : {"-journal", "-wal", "-shm", ""}) QFile::remove(file + QLatin1String(suffix));
    }
}

}  // namespace dao
