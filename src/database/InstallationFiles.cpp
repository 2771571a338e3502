/*
 * Tells whether a path leads to a file the installation owns and returns the words that describe
 * it. OwnerOf first compares the path with a list of fixed names, then looks in the quota library
 * folder, and last in the folders owned at any depth; the first match decides the words. The lists
 * and folders are read anew on every call, so nothing has to be refreshed when files come or go.
 */
#include "database/InstallationFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include <sys/stat.h>

#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "platform/dao/Database.h"
#include "platform/vb/Session.h"

namespace InstallationFiles {

namespace {

struct NamedFile {
    QString path;
    // Points to a string literal, so it is never freed.
    const char16_t* owner;
};

std::vector<NamedFile> NamedFiles(const QDir& folder) {
    std::vector<NamedFile> files;
    const auto withCompanions = [&](const QString& name, const char16_t* owner) {
        // The empty suffix gives the file itself; the others are the side files SQLite keeps
        // beside a database, which can hold data not yet in the main file.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            files.push_back({folder.filePath(name + QLatin1String(suffix)), owner});
    };
    withCompanions(SystemDatabase::FileName(), u"本系统的数据库文件");
    withCompanions(QStringLiteral("TARVO.BAK"), u"本系统数据库的备份文件");
    withCompanions(QStringLiteral("TARVO.NEW"), u"本系统整理数据库的临时文件");
    withCompanions(QStringLiteral("TARVO.NEW.BAK"), u"本系统整理数据库的临时文件");
    files.push_back({vb::SingleInstanceLock::PathFor(folder.path()), u"本系统的实例锁文件"});
    for (const int kind : QuotaLibraryDb::Kinds())
        files.push_back({QuotaLibraryDb::TemplatePath(folder.path(), kind), u"本系统的定额模板文件"});
    for (const char* layout : {"Report.grx", "SubList_XM.grx", "SubList_CL.grx"})
        files.push_back({folder.filePath(QLatin1String(layout)), u"本系统的布局文件"});
    files.push_back({folder.filePath(QStringLiteral("ReadMe.TXT")), u"本系统的说明文件"});
    // The program and its helper that reads the older databases, beside it.
    for (const char* program : {"tarvo", "tarvo-mdbstage"})
        files.push_back({folder.filePath(QLatin1String(program)), u"本系统的程序文件"});
    // The bill templates the installation puts into 清单范本 (BillText's
    // folder, filled from data/清单范本); another name there is the user's.
    QStringList templates{QStringLiteral("标准清单章节.CSV")};
    // Adds the names now standing in the data folder; if that is missing, the fixed name above
    // still counts.
    for (const QString& name : QDir(folder.filePath(QStringLiteral("data/清单范本"))).entryList(QDir::Files))
        if (!templates.contains(name)) templates << name;
    for (const QString& name : templates)
        files.push_back({folder.filePath(QStringLiteral("清单范本/") + name), u"本系统的清单范本文件"});
    return files;
}

// The folders whose every standing file, at any depth, is the installation's.
struct OwnedFolder {
    const char16_t* name;
    const char16_t* owner;
};
constexpr OwnedFolder kOwnedFolders[] = {
    {u"help", u"本系统的帮助文件"},
    {u"data", u"本系统的数据文件"},
};

// True when the existing file at path stands in the folder (below it too,
// when deep), or is a hard link of a file that does.
bool StandsIn(const QString& folder, const QString& path, bool deep = false) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    // A path with no file yet is not owned, so new names stay free in these folders.
    if (canonicalFolder.isEmpty() || !file.exists() || file.isDir()) return false;
    const QString canonical = file.canonicalFilePath();
    if (QFileInfo(canonical).absolutePath() == canonicalFolder) return true;
    // The added slash keeps a sibling out: /p/help2/a.txt begins with /p/help but not with
    // /p/help/.
    if (deep && canonical.startsWith(canonicalFolder + QLatin1Char('/'))) return true;
    struct stat st {};
    // A hard link elsewhere has a canonical path of its own, so only comparing it with each entry
    // finds it. A link count below 2 rules that out and saves the walk.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_nlink < 2) return false;
    // Hidden and system entries must be asked for, or a link to one would be missed.
    QDirIterator entries(canonicalFolder, QDir::Files | QDir::Hidden | QDir::System,
                         deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (entries.hasNext())
        if (dao::IsSameFile(path, entries.next())) return true;
    return false;
}

}  // namespace

QString OwnerOf(const QString& programFolder, const QString& path) {
    if (programFolder.isEmpty() || path.isEmpty()) return QString();
    const QDir folder(programFolder);
    for (const NamedFile& f : NamedFiles(folder))
        if (dao::IsSameFile(path, f.path)) return QString::fromUtf16(f.owner);
    // Not deep: a file in a subfolder of the quota library folder is not owned, unless it is a
    // hard link of one standing directly there.
    if (StandsIn(folder.filePath(QuotaLibraryDb::FolderName()), path)) return QStringLiteral("本系统的定额库文件");
    for (const OwnedFolder& owned : kOwnedFolders)
        if (StandsIn(folder.filePath(QString::fromUtf16(owned.name)), path, true))
            return QString::fromUtf16(owned.owner);
    return QString();
}

}  // namespace InstallationFiles
