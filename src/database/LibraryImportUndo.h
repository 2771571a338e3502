#pragma once

// Putting back the quota library files a failed import wrote.

#include <QString>
#include <vector>

namespace QuotaLibraryDb {

// The library files an import writes lie outside the system database's transaction, so a failed import puts
// them back itself. While an ImportUndo lives (of nested ones, the outermost), Keep(path), called before a
// library file is made or written, records the file once: an existing file is first copied to
// path & ".before-import", a missing one is noted as made by the import. Restore() puts every recorded file back
// as it was (the copy over it, a made one deleted) and needs those files closed; Commit() keeps what the import
// wrote and deletes the copies. One that ends with neither restores what it can.
class ImportUndo {
public:
    ImportUndo();
    ~ImportUndo();
    ImportUndo(const ImportUndo&) = delete;
    ImportUndo& operator=(const ImportUndo&) = delete;

    // Records path with the import that runs now; nothing when none does.
    static void Keep(const QString& path);
    // Puts path back now as it was when the running import recorded it, keeping the copy (the import may
    // still end either way); nothing for a file the import made or one not recorded. The file must be closed.
    static void PutBack(const QString& path);
    // Puts every recorded file back; true when all of them are back. Errors are swallowed (a file still open
    // stays as the import left it): the import's own error is the one to report.
    bool Restore();
    // Keeps what the import wrote and deletes the copies.
    void Commit();

private:
    struct Entry {
        QString path;
        QString copy;  // empty: the import made the file
    };
    std::vector<Entry> entries_;
    bool outermost_ = false;
    bool done_ = false;
};

}  // namespace QuotaLibraryDb
