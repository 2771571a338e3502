#pragma once

#include <QString>
#include <functional>
#include <memory>

// The files the program has open, as every writer and the compaction see them.
//
// A database file a connection of this process has open, and its companions
// (-wal, -shm, -journal, whether or not they exist), are touched by the engine
// alone: IsHeldAsDatabase (Database.h) tells them all without opening them,
// and a companion is never opened as a database (3356).
namespace dao {

// The one check of every writer of a file the user names (a PDF, a text
// export, a transfer database, a copy of a template): a file that this process
// holds as a database (or a companion of one) or has open as an import source
// is never written, replaced or removed: 3000
// "不能覆盖正在使用的文件：" & path. Nor is a file the installation owns by
// place (InstallationOwner below), open or not, under any path that leads to
// it (a link, a hard link): 3000 "不能覆盖" & whose file & "：" & path, as
// "不能覆盖本系统的定额库文件：/opt/tarvo/定额标准/示例概算定额.DE3". The file is
// not touched.
void RefuseFileInUse(const QString& path);

class Database;

// A new, empty database the installation makes for a file of its own (the
// system database, a template, a shipped library, the compaction's backup):
// Database::CreateDatabase, checked against the files held only.
std::shared_ptr<Database> CreateInstallationDatabase(const QString& path);

// Whose file a path is when the installation owns it by place (its system
// database and companions, the backup, the instance lock, the library folder's
// files, the templates, the layouts, the release notes, the help, the bill
// template, the data folder), as "本系统的定额库文件"; "" for a file of the user's.
// Installed at start-up by the part that knows the program folder's layout;
// without one, only the files held are refused. Returns the one before.
using InstallationOwner = std::function<QString(const QString& path)>;
InstallationOwner SetInstallationOwner(InstallationOwner owner);
InstallationOwner CurrentInstallationOwner();

// Compacts the database at path where it stands, keeping its former content
// in backup. Under the file's exclusive lock, taken on a connection of its own
// before anything is written and held to the end (3356 while another
// connection, of this process or another, has the file open), the file is
// compacted into scratch, which must open with the password check and pass
// PRAGMA integrity_check; the file's pages as they are go into scratch &
// ".BAK", which replaces backup (an older one) by a rename only once it is
// complete, and then the file gets the compacted pages, in one transaction of
// the engine. The path and the file stay where they are: no process ever finds
// the database renamed under it, and a run killed at any point leaves the
// database and a whole backup (the older or the new one). A failing step
// raises its error with the database and backup unchanged; scratch and
// scratch & ".BAK" are gone in every case.
void CompactInPlace(const QString& path, const QString& scratch, const QString& backup, const QString& password);

// Removes what a compaction killed before its end left beside the database:
// scratch and scratch & ".BAK" with their companions (TARVO.NEW,
// TARVO.NEW.BAK). Run at start-up, before anything opens the database.
void RemoveAbandonedCompaction(const QString& scratch);

}  // namespace dao
