#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <cstdint>
#include <vector>

#include "platform/Variant.h"
#include "platform/dao/DbError.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Recordset.h"

namespace dao {

class Connection;
class QueryDef;
class StagedFile;
struct CrosstabSpec;

// Options of Database::Execute.
enum ExecuteOption {
    dbFailOnError = 0,
    // Rows that a PRIMARY KEY, UNIQUE, NOT NULL or CHECK constraint refuses are
    // left out silently; the rows already changed stay changed. A FOREIGN KEY
    // violation still fails the whole statement (3201): such statements must
    // insert only children of existing parents. Never use it for key shifts
    // ("SET n = n + 1"): uniqueness is checked row by row, so rows would be
    // skipped silently.
    dbSkipKeyConflicts = 1,
};

// A typed parameter of a stored query.
struct QueryParam {
    QString name;
    DataType type = dbVariant;
};

// The catalogue. "system" marks the engine's sqlite_ tables and the layer's own
// tables; our databases hold no linked tables.
struct FieldDef {
    QString name;
    DataType type = dbVariant;
    int size = 0;
    QString defaultValue;
    bool allowZeroLength = true;  // every text column accepts '' (kept distinct from Null)
    bool required = false;
};
struct IndexDef {
    QString name;
    bool primary = false;
    bool unique = false;
    QStringList fields;
};
struct TableDef {
    QString name;
    bool system = false;
    bool linked = false;
    QString connect;
    QString sourceTableName;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// An open database file (SQLite). The system database is opened with its
// password: the layer keeps a salted hash of it in the table dao_Security and
// refuses the open with 3031 on a mismatch (an access check, not encryption);
// it runs in WAL mode with synchronous=NORMAL. Other files (libraries, transfer
// databases) are opened without a password and use the rollback journal, so a
// closed file is one file and read-only media work. Every connection has
// foreign keys on and the layer's SQL functions registered (FORMAT, Nz, First,
// jet_concat ...; see JetSql.h).
class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing file. A missing, locked, read-only (when readOnly is
    // false), damaged or foreign file raises 3051; a file of the old Jet format
    // 3343 (see RefuseJetDatabase; an import opens one with OpenImportSource); a
    // wrong password 3031. The locale connect
    // string ";LANGID=0x0804;CP=936;COUNTRY=0" given as password is ignored.
    static std::shared_ptr<Database> OpenDatabase(const QString& path, const QString& password = {},
                                                  bool readOnly = false);
    // Opens the source of an import (a transfer database, a library file to
    // import) read-only; the file is never written, nor a lock or companion
    // file made beside it. Recognised by its header:
    //   - an SQLite file opens as OpenDatabase(path, {}, true) does;
    //   - a Jet file (Jet 3, Jet 4, ACE) is staged: every local table of it,
    //     whole and under its own name, copied by the mdbtools helper into an
    //     SQLite file of a private temporary folder (StagedDatabase.h), which
    //     opens read-only; the folder goes when the database closes or goes;
    //   - any other file fails as OpenDatabase fails.
    // Name() is the canonical path of the file at path in every case, so that
    // comparisons with other files and look-ups in its folder use the original.
    // A Jet file the helper cannot read raises 3343 "不可识别的数据库格式：" &
    // path with the helper's reason in the details.
    static std::shared_ptr<Database> OpenImportSource(const QString& path);
    // Creates a new empty database, deleting an existing file at the path with
    // its -journal, -wal and -shm companions first. Raises 3051 when no database
    // results. The result is open; close it (or let it go) to release the file.
    static std::shared_ptr<Database> CreateDatabase(const QString& path);
    // Compacts src into dst (VACUUM INTO) after the password check, while no
    // other connection has src open (3356). dst is then opened with the password
    // check and must pass PRAGMA integrity_check, else it is deleted and the error
    // raised; src is never touched.
    static void CompactDatabase(const QString& src, const QString& dst, const QString& password = {});
    // The number of open connections of this process on the file.
    static int OpenHandles(const QString& path);
    // File operations on closed databases, with their companions; raise 3356 when
    // a connection is open on a file involved.
    static void CopyDatabaseFile(const QString& from, const QString& to);
    static void DeleteDatabaseFile(const QString& path);
    static void RenameDatabaseFile(const QString& from, const QString& to);
    // Writes every page of source over this database through the engine's
    // backup, under the engine's locks: a connection open on this file sees the
    // rows of source afterwards, and a journal a crashed write left beside this
    // file is rolled back first. Raises the engine's error as a DbError naming
    // this file.
    void CopyContentFrom(Database& source);
    // The value of a PRAGMA that reads one integer ("user_version",
    // "cache_size"); 0 when the pragma returns no row.
    std::int64_t PragmaValue(const QString& name);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Close();
    bool IsOpen() const;
    // The canonical absolute path of the file (of the original file for a
    // staged import source).
    QString Name() const { return name_; }
    // The file to attach for copies between databases by SQL: the staged copy
    // of a staged import source, else the file itself.
    QString AttachPath() const;

    // Runs exactly one statement (Jet dialect, translated as JetSql.h says; text
    // after the statement is an error). Errors are raised as DbError.
    void Execute(const QString& sql, int options = dbFailOnError);
    // The same with named parameters (":name") bound from params, never pasted
    // into the text, so that a statement run once per row is prepared once:
    //   db.Execute("UPDATE [Value] SET TZDEValue = DEValue WHERE DEID = :DEID", {{"DEID", 1502}});
    // A parameter of the text that params lacks raises 3061 (too few parameters).
    void Execute(const QString& sql, const QHash<QString, platform::Variant>& params, int options = dbFailOnError);
    int RecordsAffected() const { return recordsAffected_; }

    // A table name or SQL text. A table opens as a table recordset (dbOpenTable)
    // with no current index; use SetIndex("PrimaryKey"). A name that is not a
    // table may be a stored query. A missing table or query raises 3011; SQL that
    // names a missing table 3078.
    std::shared_ptr<Recordset> OpenRecordset(const QString& tableOrSql, RecordsetType type = dbOpenDynaset);
    // SQL with named parameters (":name") bound from params.
    std::shared_ptr<Recordset> OpenRecordset(const QString& sql, RecordsetType type,
                                             const QHash<QString, platform::Variant>& params);

    // Transactions nest: the outermost BeginTrans starts a transaction, inner
    // ones are savepoints; CommitTrans releases the innermost level (the outermost
    // commits) and Rollback undoes it. Recordsets stay open; rows a rollback
    // removed read as deleted.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const;
    // Runs done(true) once the work of the open transaction is committed: at
    // the commit of the outermost level, or at once when no transaction is
    // open; done(false) when the outermost level is rolled back instead (the
    // work is gone). One waiting call per key: a key already waiting is not
    // added again, so that a step run a hundred times in one command says its
    // change once. The calls run in the order their keys first came; a call
    // that throws does not keep the others from running, and the first
    // error reaches the caller of the commit after them.
    //   db.BeginTrans(); db.AfterCommit(file, tell); db.AfterCommit(file, tell);
    //   db.CommitTrans();   // tell(true), once
    void AfterCommit(const void* key, std::function<void(bool committed)> done);
    // Keeps the record of what each unit writes (WriteRecord.h) from now on,
    // runs the registered checks before each commit and the notices after it:
    // the system database of the program.
    void KeepWriteRecord();
    // The rows inserted, changed or deleted through this connection since it
    // opened, less those a rollback took back: it grows only with work that
    // stays (or may still be committed).
    std::int64_t KeptChanges() const;

    // Stored parameter queries, kept in the table dao_QueryDefs of this database.
    // The SQL names its parameters as bare words (P_FID); they are bound, never
    // pasted into the text.
    void CreateQueryDef(const QString& name, const QString& sql, const std::vector<QueryParam>& params);
    std::shared_ptr<QueryDef> QueryDefs(const QString& name);
    QStringList QueryDefNames();

    // The catalogue: tables in creation order, with fields and indexes.
    std::vector<TableDef> TableDefs();
    TableDef TableDefs(const QString& name);
    bool TableExists(const QString& name);
    // Creates an index: "PrimaryKey" (primary) becomes a unique index
    // "<Table>__PrimaryKey", any other name "<Table>__<Name>".
    void CreateIndex(const QString& table, const IndexDef& index);
    // Re-reads the catalogue (after statements that created tables).
    void Refresh();

    // Sets the system password (an empty new password removes the check). The old
    // password must match (3031).
    void NewPassword(const QString& oldPassword, const QString& newPassword);

    // Attaches another database file under a generated alias (the path is bound,
    // so any character is safe). Not inside a transaction. Detach after use: at
    // most 10 files can be attached at once. While a file is attached, Execute's
    // "t IN '<path>'" forms for it use this alias, also inside a transaction:
    //   QString a = db.Attach(libPath);  db.BeginTrans();
    //   db.Execute("INSERT INTO List SELECT * FROM List IN " + Quote(libPath));
    //   ...  db.CommitTrans();  db.Detach(a);
    QString Attach(const QString& path);
    void Detach(const QString& alias);
    // INSERT INTO target (<the select's column names>) SELECT ...: appends by
    // name; target columns the select does not name take their defaults; a name
    // the target lacks raises 3127. target may be "alias.table".
    void AppendByName(const QString& target, const QString& selectSql, int options = dbFailOnError);
    // Copies the rows of table (optionally restricted by a WHERE text without the
    // word) into the same table of the database file at path: a missing source
    // copies nothing; a missing target is created from the source's columns and
    // declared types (no keys) and filled; any other error is raised.
    void CopyRowsInto(const QString& table, const QString& path, const QString& where = QString());

    // A crosstab (TRANSFORM ... PIVOT), as a read-only snapshot; see Crosstab.h.
    std::shared_ptr<Recordset> OpenCrosstab(const CrosstabSpec& spec);

    // For the layer.
    const std::shared_ptr<Connection>& connection() const { return conn_; }

private:
    Database() = default;
    static std::shared_ptr<Database> OpenConnection(const QString& path, bool readOnly, bool create);
    void RunStatement(const QString& sql, int options, const QHash<QString, platform::Variant>& params = {});
    void RunTranslated(const QString& run, bool ddl, const QHash<QString, platform::Variant>& params);
    void SelectInto(const QString& target, const QString& selectSql);
    void CheckPassword(const QString& password);

    std::shared_ptr<Connection> conn_;
    void CommitRecord_Run();
    QString name_;
    // The staged copy of an import source, removed when the connection closes.
    std::shared_ptr<StagedFile> staged_;
    int recordsAffected_ = 0;
    int attachCounter_ = 0;
    // Execute's translations by Jet text: a statement run once per row is
    // tokenized and translated once (its prepared form is kept by the connection).
    // Statements that name other database files or create tables are not kept.
    struct Translated {
        int options = 0;
        QString run;
        bool ddl = false;
        std::uint64_t schemaGeneration = 0;
    };
    QHash<QString, Translated> translated_;
};

// Begins a transaction on construction, rolls it back on destruction unless
// Commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    explicit Transaction(const std::shared_ptr<Database>& db) : Transaction(*db) {}
    ~Transaction();
    void Commit();
    void Rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool open_ = true;
};

// True when the file starts with the header of a Jet database (Jet 3, Jet 4,
// ACE): "Standard Jet DB" or "Standard ACE DB" at offset 4. A file this
// process holds as a database is not opened to be told (IsHeldAsDatabase).
bool IsJetDatabase(const QString& path);

// True when a connection of this process has the file open, under this path or
// any other that leads to it (a link, another spelling): the canonical paths
// are compared, then device and inode, and the file is never opened to tell.
// Nothing outside the engine may open such a file, not even to read its
// header: closing any descriptor of a file drops every lock the process holds
// on it (POSIX record locks), and another process would then take the
// program's open database for a closed one.
bool IsHeldAsDatabase(const QString& path);

// True when the two paths lead to the same file (canonical paths, then device
// and inode); neither file is opened.
bool IsSameFile(const QString& a, const QString& b);

// Refuses a database file of the old Jet format (recognised by its header) with
// 3343 and a Chinese message naming the file. Such files are never opened as
// databases: an import reads them read-only through a staged SQLite copy made by
// the mdbtools helper (Database::OpenImportSource).
void RefuseJetDatabase(const QString& path);

// Registers the layer's SQL functions on a connection (done by every open).
void RegisterSqlFunctions(Connection& conn);

}  // namespace dao
