#include "support/SystemDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "database/QuotaLibraryDb.h"

namespace testsupport {

namespace {

// Copies every file of the folder from into the folder to, sub-folders included.
void CopyFolder(const QString& from, const QString& to) {
    const QDir src(from);
    QDir().mkpath(to);
    for (const QString& f : src.entryList(QDir::Files))
        if (!QFile::copy(src.filePath(f), QDir(to).filePath(f)))
            throw std::runtime_error("cannot copy " + src.filePath(f).toStdString());
    for (const QString& d : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        CopyFolder(src.filePath(d), QDir(to).filePath(d));
}

void CopyFile(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
}

}  // namespace

const QString& FreshProgramFolder() {
    // Lives until the program ends; its destructor removes the folder.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        CopyFolder(QDir(SourceDir()).filePath(QStringLiteral("data")), d->filePath(QStringLiteral("data")));
        SystemDatabase::EnsureExists(d->path());
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

SystemDb::SystemDb(Contents contents) {
    const QDir fresh(FreshProgramFolder());
    path_ = dir_.filePath(SystemDatabase::FileName());
    CopyFile(fresh.filePath(SystemDatabase::FileName()), path_);
    if (contents == kWithLibraries) {
        for (int kind : QuotaLibraryDb::Kinds()) {
            const QString name = QFileInfo(QuotaLibraryDb::TemplatePath(fresh.path(), kind)).fileName();
            CopyFile(fresh.filePath(name), dir_.filePath(name));
        }
        CopyFolder(fresh.filePath(QuotaLibraryDb::FolderName()), dir_.filePath(QuotaLibraryDb::FolderName()));
    }
    db = std::make_shared<clsDB_Tarvo>();
    db->setDbPath(path_);
}

}  // namespace testsupport
