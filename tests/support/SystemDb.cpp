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

namespace {

std::unique_ptr<QTemporaryDir> MakeFreshSet(bool withSampleProject) {
    auto d = std::make_unique<QTemporaryDir>();
    CopyFolder(QDir(SourceDir()).filePath(QStringLiteral("data")), d->filePath(QStringLiteral("data")));
    if (!withSampleProject)
        QFile::remove(d->filePath(QStringLiteral("data/system/") + QString::fromUtf8(kSampleProjectFile)));
    SystemDatabase::EnsureExists(d->path());
    return d;
}

}  // namespace

const QString& FreshProgramFolder(bool withSampleProject) {
    // Live until the program ends; their destructors remove the folders.
    if (withSampleProject) {
        static const std::unique_ptr<QTemporaryDir> with = MakeFreshSet(true);
        static const QString path = with->path();
        return path;
    }
    static const std::unique_ptr<QTemporaryDir> without = MakeFreshSet(false);
    static const QString path = without->path();
    return path;
}

SystemDb::SystemDb(Contents contents) {
    const QDir fresh(FreshProgramFolder(contents == kWithSampleProject));
    path_ = dir_.filePath(SystemDatabase::FileName());
    CopyFile(fresh.filePath(SystemDatabase::FileName()), path_);
    if (contents != kSystemOnly) {
        for (int kind : QuotaLibraryDb::Kinds()) {
            const QString name = QFileInfo(QuotaLibraryDb::TemplatePath(fresh.path(), kind)).fileName();
            CopyFile(fresh.filePath(name), dir_.filePath(name));
        }
        CopyFolder(fresh.filePath(QuotaLibraryDb::FolderName()), dir_.filePath(QuotaLibraryDb::FolderName()));
    }
    // The sub-item pane's grid layouts, which the build places beside the program.
    CopyFile(QStringLiteral(TARVO_SOURCE_DIR "/data/SubList_XM.grx"), dir_.filePath(QStringLiteral("SubList_XM.grx")));
    db = std::make_shared<clsDB_Tarvo>();
    db->setDbPath(path_);
}

}  // namespace testsupport
