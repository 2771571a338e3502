#include "database/LibraryImportUndo.h"

#include <QFileInfo>

#include "platform/dao/Dao.h"

namespace QuotaLibraryDb {

namespace {
ImportUndo* gRunningImport = nullptr;
}  // namespace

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
        entry.copy = full + QStringLiteral(".before-import");
        dao::Database::CopyDatabaseFile(full, entry.copy);
    }
    undo->entries_.push_back(entry);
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
        if (e.copy.isEmpty()) continue;
        try {
            dao::Database::DeleteDatabaseFile(e.copy);
        } catch (...) {
            // a copy left behind costs space, not data
        }
    }
    entries_.clear();
}

}  // namespace QuotaLibraryDb
