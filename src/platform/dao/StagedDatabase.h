#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

namespace dao {

class Database;

// The path of the helper program that stages Jet files (tarvo-mdbstage, built
// with the program and put beside it). The program takes it from its own
// folder; tests set the path the build gives them.
QString StagingHelperPath();
void SetStagingHelperPath(const QString& path);
// The helper's time limit: baseMs plus perMegabyteMs for each whole megabyte
// of the source file; 30,000 and 10,000 unless set (tests shorten it).
void SetStagingTimeLimit(int baseMs, int perMegabyteMs);

// The format of a database file told by its first bytes: "Standard Jet DB" or
// "Standard ACE DB" at offset 4 is a Jet file (Jet 3, Jet 4, ACE); "SQLite
// format 3" and a zero byte at the start an SQLite file; anything else (an empty
// file, a text, a header cut short, a missing file) is of no known format. A
// file a connection of this process has open is SQLite and is not opened
// again to be told (IsHeldAsDatabase in Database.h).
enum class SourceFormat { Jet, Sqlite, Other };
SourceFormat FormatOfFile(const QString& path);

// Removes the staged copies (the folders tarvo-stage-* of the temporary folder)
// that no running process owns: those of an import whose program was killed or
// crashed. A staged copy is owned through a lock on the file "owner" in its
// folder, held by the program while the copy lives and released by the system
// when the program ends in any way; a folder without that file is removed when
// nothing in it has changed for an hour (it may be one that is being made).
// Called at the start of the program; returns the number of folders removed.
int RemoveAbandonedStagedCopies();

// The staged copy of a source database for an import: every local table of the
// source, with the same table and column names in the same order and its rows
// in stored order, in one SQLite file of a private temporary folder that goes
// (folder and file) when the object goes, and that the next start of the
// program removes when the program ends first (RemoveAbandonedStagedCopies).
// The source is recognised by its header and never written:
//   - a Jet file (Jet 3, Jet 4, ACE) is read by the helper program in its own
//     process, with a time limit of 30 s plus 10 s per megabyte of the file; a
//     crash, a non-zero exit or the time limit is a file that cannot be read;
//   - an SQLite file is read through the same staging, its text columns staged
//     as text.
// Errors: a file this process holds as a database, or a companion of one
// (IsHeldAsDatabase), 3356 before anything opens it; a missing or unreadable
// file 3051; a file of any other format, or a Jet file the helper cannot read,
// 3343 "不可识别的数据库格式：" & path, with the helper's reason in the details
// (an end at its memory bound begins "内存不足："); a staged copy that cannot be
// written, the disk's error: 3026 "磁盘空间不足，不能写入：" & the staged file,
// or 3051 of an error of the system (DbError::IsInputOutput).
class StagedFile {
public:
    explicit StagedFile(const QString& sourcePath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    QString Path() const { return stagedPath_; }
    // The helper's run time in milliseconds (0 for SQLite).
    qint64 HelperMilliseconds() const { return helperMs_; }
    // The linked tables of a Jet source (links to tables of other databases),
    // which are not followed and so not staged: the names the helper printed on
    // its standard output, one a line, in its order. Empty for SQLite.
    const QStringList& LinkedTables() const { return linked_; }

private:
    class OwnerMark;
    std::unique_ptr<OwnerMark> owner_;  // released after the folder has gone
    std::unique_ptr<QTemporaryDir> dir_;
    QString stagedPath_;
    qint64 helperMs_ = 0;
    QStringList linked_;
};

// A staged copy (StagedFile) opened on its own connection.
class StagedDatabase {
public:
    explicit StagedDatabase(const QString& sourcePath);
    ~StagedDatabase();
    StagedDatabase(const StagedDatabase&) = delete;
    StagedDatabase& operator=(const StagedDatabase&) = delete;

    // The staged copy, open (its own connection).
    const std::shared_ptr<Database>& db() const { return db_; }
    QString StagedPath() const { return file_.Path(); }
    // The helper's run time of the last Jet staging in milliseconds (0 for SQLite).
    qint64 HelperMilliseconds() const { return file_.HelperMilliseconds(); }
    // The linked tables the staging left out (StagedFile::LinkedTables).
    const QStringList& LinkedTables() const { return file_.LinkedTables(); }

private:
    StagedFile file_;
    std::shared_ptr<Database> db_;
};

// The linked tables that the import sources opened while it lives left out
// (Database::OpenImportSource records those of every staged Jet source), for
// the one message at the end of an import. Notices nest: the outermost
// collects, so that an import whose members are imports of their own (a
// project transfer) names them all once.
//   dao::LinkedTablesNotice linked;
//   ... open and import the sources ...
//   if (const QString text = linked.Message(); !text.isEmpty()) vb::MsgBox(text);
class LinkedTablesNotice {
public:
    LinkedTablesNotice();
    ~LinkedTablesNotice();
    LinkedTablesNotice(const LinkedTablesNotice&) = delete;
    LinkedTablesNotice& operator=(const LinkedTablesNotice&) = delete;

    // The names collected, each once, in the order met (empty in an inner notice).
    const QStringList& Names() const { return names_; }
    // "以下链接表未导入：" & the names joined by "、"; "" when there are none or an
    // outer notice collects them.
    QString Message() const;
    // Records names with the outermost notice alive (none: nothing happens).
    static void Record(const QStringList& names);

private:
    LinkedTablesNotice* outer_ = nullptr;
    QStringList names_;
};

}  // namespace dao
