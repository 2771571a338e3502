#include "database/InstallationFiles.h"

#include <QDir>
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
    const char16_t* owner;
};

std::vector<NamedFile> NamedFiles(const QDir& folder) {
    std::vector<NamedFile> files;
    const auto withCompanions = [&](const QString& name, const char16_t* owner) {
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
    return files;
}

// True when the existing file at path stands in the folder, or is a hard
// link of a file that does.
bool StandsIn(const QString& folder, const QString& path) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    if (canonicalFolder.isEmpty() || !file.exists()) return false;
    if (QFileInfo(file.canonicalFilePath()).absolutePath() == canonicalFolder) return true;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_nlink < 2) return false;
    const QFileInfoList entries = QDir(canonicalFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
        if (dao::IsSameFile(path, entry.filePath())) return true;
    return false;
}

}  // namespace

QString OwnerOf(const QString& programFolder, const QString& path) {
    if (programFolder.isEmpty() || path.isEmpty()) return QString();
    const QDir folder(programFolder);
    for (const NamedFile& f : NamedFiles(folder))
        if (dao::IsSameFile(path, f.path)) return QString::fromUtf16(f.owner);
    if (StandsIn(folder.filePath(QuotaLibraryDb::FolderName()), path)) return QStringLiteral("本系统的定额库文件");
    return QString();
}

}  // namespace InstallationFiles
