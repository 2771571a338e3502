#pragma once

#include <QString>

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
// is never written, replaced or removed. Raises 3000
// "不能覆盖正在使用的文件：" & path; the file is not touched.
void RefuseFileInUse(const QString& path);

// Compacts the database at path where it stands, keeping its former content
// in backup. Under the file's exclusive lock, taken on a connection of its own
// before anything is written and held to the end (3356 while another
// connection, of this process or another, has the file open), the file is
// compacted into scratch, which must open with the password check and pass
// PRAGMA integrity_check; backup (an older one is deleted) gets the file's
// pages as they are, and then the file the compacted pages, in one transaction
// of the engine. The path and the file stay where they are: no process ever
// finds the database renamed under it. A failing step raises its error with
// the database unchanged; scratch is gone in every case.
void CompactInPlace(const QString& path, const QString& scratch, const QString& backup, const QString& password);

}  // namespace dao
