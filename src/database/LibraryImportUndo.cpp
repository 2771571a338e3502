#include "database/LibraryImportUndo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/Dao.h"

namespace QuotaLibraryDb {

namespace {

ImportUndo* gRunningImport = nullptr;

// An empty file beside a library: the running import made the library. One
// the system cannot write is the disk's failure named with it, never the
// source's (dao::IsDiskFailure).
void WriteMarker(const QString& path) {
    QFile marker(path);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw dao::DbError::InputOutput(path, marker.errorString());
}

void RemoveFile(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path)) throw dao::DbError(dao::errCannotOpen, path);
}

// The rows of the database file copy written over the database at path (see
// Database::CopyContentFrom): a connection open on path sees the restored rows.
void PutContentBack(const QString& copy, const QString& path) {
    auto target = dao::Database::OpenDatabase(path);
    auto source = dao::Database::OpenDatabase(copy, QString(), /*readOnly=*/true);
    target->CopyContentFrom(*source);
    source->Close();
    target->Close();
}

bool Recorded(const QString& full) { return gRunningImport && gRunningImport->Records(full); }

}  // namespace

bool ImportUndo::Records(const QString& full) const {
    for (const Entry& e : entries_)
        if (e.path.compare(full, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ImportUndo::CopyPath(const QString& path) { return path + QStringLiteral(".before-import"); }

bool ImportUndo::Recover(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    const QString copy = CopyPath(full);
    if (!QFileInfo::exists(copy) || Recorded(full)) return false;
    try {
        if (QFileInfo(copy).size() == 0) {
            // The crashed import made the library: it goes.
            if (QFileInfo::exists(full)) dao::Database::DeleteDatabaseFile(full);
        } else if (!QFileInfo::exists(full)) {
            dao::Database::CopyDatabaseFile(copy, full);
        } else {
            try {
                PutContentBack(copy, full);
            } catch (const platform::Error&) {
                // A library the crash left unreadable (cut while the template was
                // copied over it) is replaced as a file.
                dao::Database::CopyDatabaseFile(copy, full);
            }
        }
        dao::Database::DeleteDatabaseFile(copy);
    } catch (const platform::Error&) {
        return false;  // still open or locked elsewhere: the copy stays for the next attempt
    }
    return true;
}

void ImportUndo::RecoverFolder(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.before-import")}, QDir::Files)) {
        const QString copy = dir.filePath(name);
        Recover(copy.left(copy.size() - static_cast<int>(QStringLiteral(".before-import").size())));
    }
}

ImportUndo::ImportUndo() {
    if (gRunningImport) return;
    gRunningImport = this;
    outermost_ = true;
}

ImportUndo::~ImportUndo() {
    if (!outermost_) return;
    if (!done_) Restore();
    gRunningImport = nullptr;
}

void ImportUndo::Keep(const QString& path) {
    ImportUndo* undo = gRunningImport;
    if (!undo) return;
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const Entry& e : undo->entries_)
        if (e.path.compare(full, Qt::CaseInsensitive) == 0) return;
    Entry entry{full, QString()};
    if (QFileInfo::exists(full)) {
        entry.copy = CopyPath(full);
        dao::Database::CopyDatabaseFile(full, entry.copy);
    } else {
        WriteMarker(CopyPath(full));  // a crash before the commit deletes what the import makes
    }
    undo->entries_.push_back(entry);
}

bool ImportUndo::Makes(const QString& path) {
    if (!gRunningImport) return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const Entry& e : gRunningImport->entries_)
        if (e.path.compare(full, Qt::CaseInsensitive) == 0) return e.copy.isEmpty();
    return false;
}

void ImportUndo::PutBack(const QString& path) {
    ImportUndo* undo = gRunningImport;
    if (!undo) return;
    const QString full = QFileInfo(path).absoluteFilePath();
    for (const Entry& e : undo->entries_)
        if (e.path.compare(full, Qt::CaseInsensitive) == 0 && !e.copy.isEmpty())
            dao::Database::CopyDatabaseFile(e.copy, e.path);
}

bool ImportUndo::Restore() {
    if (!outermost_) return true;
    done_ = true;
    bool all = true;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        try {
            if (it->copy.isEmpty()) {
                dao::Database::DeleteDatabaseFile(it->path);
                RemoveFile(CopyPath(it->path));
            } else {
                dao::Database::CopyDatabaseFile(it->copy, it->path);
                dao::Database::DeleteDatabaseFile(it->copy);
            }
        } catch (...) {
            all = false;  // still open somewhere: the import's own error is the one to report
        }
    }
    entries_.clear();
    return all;
}

void ImportUndo::Commit() {
    if (!outermost_) return;
    done_ = true;
    for (const Entry& e : entries_) {
        try {
            if (e.copy.isEmpty())
                RemoveFile(CopyPath(e.path));
            else
                dao::Database::DeleteDatabaseFile(e.copy);
        } catch (...) {
            // a copy left behind costs space, not data
        }
    }
    entries_.clear();
}

}  // namespace QuotaLibraryDb
