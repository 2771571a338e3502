#pragma once

// Putting back the quota library files a failed import wrote, also after a crash.

#include <QString>
#include <vector>

namespace QuotaLibraryDb {

// The library files an import writes lie outside the system database's transaction, so a failed import puts
// them back itself. While an ImportUndo lives (of nested ones, the outermost), Keep(path), called before a
// library file is made or written, records the file once: an existing file is first copied to
// path & ".before-import", a missing one is noted as made by the import. Restore() puts every recorded file back
// as it was (the copy over it, a made one deleted) and needs those files closed; Commit() keeps what the import
// wrote and deletes the copies. One that ends with neither restores what it can.
//
// A process that ends during an import (a crash, a kill) leaves the copies beside the libraries: a library
// file with path & ".before-import" beside it holds what an import that never committed wrote, and one whose
// ".before-import" is empty was made by such an import. Recover(path), run whenever a library opens, and
// RecoverFolder at start-up put each such file back as it was (or delete the made one) and delete the copy;
// a file that the running import has recorded is left to it.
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

    // Puts the library at path back from the copy a crashed import left beside it, through the database
    // engine, so that a connection open on the file elsewhere reads the restored rows; deletes a library that
    // such an import made. Nothing when there is no copy or the running import recorded the file. True when
    // the file was put back or deleted. A file that cannot be put back now (its copy unreadable, the file
    // locked) stays with its copy for the next attempt.
    static bool Recover(const QString& path);
    // Recover for every library file of folder that has a copy beside it.
    static void RecoverFolder(const QString& folder);
    // The name of the copy beside a library: path & ".before-import".
    static QString CopyPath(const QString& path);

    // Whether the running import recorded path as a file it makes (missing when recorded).
    static bool Makes(const QString& path);
    // Whether this import recorded the file (its absolute path).
    bool Records(const QString& fullPath) const;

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
