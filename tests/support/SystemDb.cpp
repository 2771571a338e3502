/*
 * Supplies tests with a database they may change freely. A complete program folder is built once
 * per process for each variant, with or without the sample project, and each SystemDb copies what
 * it needs from there into its own temporary folder before pointing a data-access object at the
 * copy. OpenSampleProject then loads the sample through that object into the basMain globals.
 */
#include "support/SystemDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/basPublic_Codes.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/Query.h"

namespace testsupport {

namespace {

// Copies every file of the folder from into the folder to, sub-folders included.
void CopyFolder(const QString& from, const QString& to) {
    const QDir src(from);
    QDir().mkpath(to);
    // QFile::copy does not overwrite, so a file already present in the target makes this throw.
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

// The sample file is removed from the copied data before EnsureExists runs on the folder, so that
// call already finds the variant's final set of files. The source tree itself is not touched.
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
        // A function-local static is initialised on the first call only, so later calls with the
        // same argument return the same folder. Callers share it and must copy from it, not write
        // to it.
        static const std::unique_ptr<QTemporaryDir> with = MakeFreshSet(true);
        static const QString path = with->path();
        return path;
    }
    static const std::unique_ptr<QTemporaryDir> without = MakeFreshSet(false);
    static const QString path = without->path();
    return path;
}

SystemDb::SystemDb(Contents contents) {
    // Both other kinds of contents start from the set without the sample; they differ in whether
    // the library files below are copied.
    const QDir fresh(FreshProgramFolder(contents == kWithSampleProject));
    path_ = dir_.filePath(SystemDatabase::FileName());
    CopyFile(fresh.filePath(SystemDatabase::FileName()), path_);
    if (contents != kSystemOnly) {
        for (int kind : QuotaLibraryDb::Kinds()) {
            // Only the file name is taken from the template's path, so the copy lies directly in
            // this object's folder.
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

// Replaces basMain::gclsProject and resets several other globals, so a caller that needs the old
// values has to save them first. On a null return the new project object stays in place.
std::shared_ptr<clsFile_XX> OpenSampleProject(clsDB_Tarvo& db) {
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::intSumClass = 0;
    basMain::FLClass_Init();
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = 0;
    // Seek makes project 1 the current record of tblProject, and this has to come before ProjOpen.
    db.tblProject->Seek(QStringLiteral("="), {1});
    if (db.tblProject->NoMatch()) return nullptr;
    const auto opener = db.ProjectOpener;
    // The hook is emptied for the ProjOpen call and put back after it, so the files are added by
    // the steps below.
    db.ProjectOpener = nullptr;
    db.ProjOpen();
    db.ProjectOpener = opener;
    for (const QString& link : Query(*db.Database())
                                   .Rows(QStringLiteral("SELECT FType, FID FROM Proj_File WHERE PID = 1 AND FType "
                                                        "IN (1, 3, 5, 7) ORDER BY FID"))) {
        // Rows joins the columns with "|", so a row "3|101" splits into type 3 and file number
        // 101.
        const QStringList parts = link.split(QLatin1Char('|'));
        if (!basMain::gclsProject->mFiles_DE().File_Add(
                basPublic::File_Key(static_cast<FType>(parts[0].toInt()), parts[1].toInt())))
            return nullptr;
    }
    basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(FType::DJ, kSampleUnitPriceFID));
    basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(FType::FL, kSampleFeeRateFID));
    const QString key = basPublic::File_Key(FType::LX, kSampleRouteFID);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    // The list is loaded under the key just added, before the selected file is asked for.
    basMain::gclsProject->mFiles_XX().List_Load(key);
    return basMain::gclsProject->mFiles_XX().SelectedFile();
}

void DropStoreGuards(clsDB_Tarvo& db) {
    // The statements go straight to the connection beneath the database layer and change the file
    // db has open; with a SystemDb that is the test's own copy.
    for (const QString& statement : Schema::GuardDropStatements()) db.Database()->connection()->Exec(statement);
}

}  // namespace testsupport
