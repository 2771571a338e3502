#pragma once

// The layer's hold on one open SQLite file: the handle, the statement cache,
// the change log that keeps cached rows of recordsets fresh, and the schema
// information of its tables. Internal to the layer.

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/DbError.h"
#include "platform/dao/FieldTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

class Connection;
struct MarkCheckLog;
class WriteRecord;
class Database;
struct QueryPlan;

// Row changes of one table, fed by the connection's update hook. A recordset
// stamps what it fetched with the connection's change sequence; a later read
// asks the log whether its rows changed since then. The log keeps the last
// kCapacity changes; a stamp older than those counts as "everything changed".
struct TableLog {
    static constexpr int kCapacity = 512;
    struct Entry {
        std::uint64_t seq = 0;
        std::int64_t rowid = 0;
        bool deleted = false;
    };
    std::uint64_t lastSeq = 0;
    std::uint64_t lastAddedOrDeletedSeq = 0;  // the newest row inserted or deleted
    std::uint64_t evictedSeq = 0;  // the newest sequence number no longer kept
    std::uint64_t count = 0;
    std::array<Entry, kCapacity> ring{};
    // Keys changed through the layer's own recordsets: (rowid, old key hash) ->
    // new key hash, so that a table-type bookmark taken before such an edit
    // still names its row.
    QHash<QPair<std::int64_t, std::uint64_t>, std::uint64_t> rekeyed;

    void Add(std::uint64_t seq, std::int64_t rowid, bool deleted = false, bool inserted = false);
    bool ChangedSince(std::uint64_t stamp) const { return lastSeq > stamp; }
    // The rowids changed after stamp (and, when deleted is given, those deleted
    // after stamp); false when the log no longer covers stamp.
    bool ChangesSince(std::uint64_t stamp, std::vector<std::int64_t>& rowids,
                      std::vector<std::int64_t>* deleted = nullptr) const;
};

// A row's identity beside its rowid: a hash of its primary-key values (texts
// folded to lower case as the NOCASE keys compare them). SQLite hands a deleted
// row's rowid to the next insert, so a rowid alone may name another row; a row
// whose key hash differs from the one taken with its rowid is not the same
// row. 0 = no key to check (a table without a primary key, or one whose key is
// the rowid itself).
struct KeyHasher {
    std::uint64_t h = 1469598103934665603ULL;
    void Add(int kind, std::int64_t i, double d, const char* text, int len);
    void AddColumn(sqlite3_stmt* stmt, int col);
    std::uint64_t Value() const { return h ? h : 1; }
};

// A statement taken from the cache; reset and returned on destruction.
class Stmt {
public:
    Stmt() = default;
    Stmt(Connection* conn, sqlite3_stmt* stmt, bool cached) : conn_(conn), stmt_(stmt), cached_(cached) {}
    Stmt(Stmt&& o) noexcept : conn_(o.conn_), stmt_(o.stmt_), cached_(o.cached_) { o.stmt_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { Release(); }

    sqlite3_stmt* get() const { return stmt_; }
    operator sqlite3_stmt*() const { return stmt_; }
    // One step: true on a row, false when done; errors are raised as DbError.
    bool Step();
    void Bind(int index, const platform::Variant& v) { BindValue(stmt_, index, v); }
    void BindInt64(int index, std::int64_t v);
    void BindNull(int index);
    void Release();

private:
    bool LoneStep();
    Connection* conn_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool cached_ = false;
};

// A table's columns, its PRIMARY KEY and its named indexes, as the layer reports
// them: the key is the index "PrimaryKey"; an index "<Table>__<Name>" is <Name>.
struct IndexInfo {
    QString name;     // as reported
    QString sqlName;  // as stored in the database ("" for the PRIMARY KEY)
    bool primary = false;
    bool unique = false;
    QStringList fields;
};

struct TableSchema {
    QString name;
    std::vector<ColumnInfo> columns;
    QHash<QString, int> byName;  // lower-case name -> ordinal
    std::vector<IndexInfo> indexes;
    int rowidColumn = -1;  // the INTEGER PRIMARY KEY column, if any
    std::vector<platform::Variant> defaults;
    // The columns whose values identify a row beside its rowid (KeyHasher): the
    // primary key's, none when the key is the rowid or there is no key.
    std::vector<int> identity;

    int Find(const QString& column) const { return byName.value(column.toLower(), -1); }
    const IndexInfo* Index(const QString& name) const;
};

class Connection {
public:
    Connection(sqlite3* db, const QString& path, bool readOnly);
    ~Connection();

    sqlite3* db() const { return db_; }
    const QString& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    bool isOpen() const { return db_ != nullptr; }
    void Close();
    // Raises 3420 when the connection has been closed.
    void CheckOpen() const;

    // A statement for the SQL text, from the cache when it was prepared before.
    Stmt Prepare(const QString& sql);
    // Runs a statement without results.
    void Exec(const QString& sql);
    // Raises the error of the last call on this connection, as a DbError.
    [[noreturn]] void Raise(int rc, const QString& context = QString()) const;

    // Change tracking.
    std::uint64_t seq() const { return seq_; }
    std::uint64_t epoch() const { return epoch_; }
    // Everything cached is stale (after a statement the layer cannot follow row by
    // row, a rollback, a schema change).
    void BumpEpoch() { ++epoch_; }
    TableLog* Log(const QString& table);

    // Schema information (cached; dropped on every schema change).
    std::shared_ptr<const TableSchema> Schema(const QString& table);
    bool TableExists(const QString& table);
    void SchemaChanged();
    // Counts schema changes: a text derived from the schema (a by-name column
    // list) is valid while this stays the same.
    std::uint64_t schemaGeneration() const { return schemaGen_; }

    int transDepth = 0;
    // The kept changes (Database::KeptChanges) as each open transaction
    // level began, and the changes that rollbacks took back since the
    // connection opened: a rollback brings the kept count back to its level's
    // start, so an inner level rolled back is not counted again by the outer.
    std::vector<std::int64_t> levelChanges;
    std::int64_t undoneChanges = 0;
    // What waits for the outermost commit (Database::AfterCommit), by key.
    std::vector<std::pair<const void*, std::function<void(bool)>>> afterCommit;
    // The mark check (MarkCheck.h), while it runs: the rows written and the
    // marks gathered in the unit that is open.
    std::shared_ptr<MarkCheckLog> markCheck;
    // The record of what the open unit wrote (WriteRecord.h), on a database
    // that keeps one (Database::KeepWriteRecord), the database that owns the
    // connection, and the FID column of each table (lower-case name; -1
    // without one) as the schema stood at the last look.
    std::unique_ptr<WriteRecord> record;
    bool recording = true;  // off while the checks of a commit write
    bool lone = false;      // a write with no transaction open runs as a unit of its own
    Database* owner = nullptr;
    // The rows the last statement changed (sqlite3_changes), also after a
    // write run as a unit of its own, whose checks run statements after it.
    int loneChanges = -1;
    int Changes() const;
    int RecordFidColumn(const char* table) const;
    void RecordFidsLoad();

    // What opening a query's SQL text learned (its statement, shape and keys),
    // kept for the next opening of the same text while the schema stays.
    std::shared_ptr<QueryPlan> Plan(const QString& key);
    void KeepPlan(const QString& key, std::shared_ptr<QueryPlan> plan);

private:
    static void UpdateHook(void* self, int op, const char* db, const char* table, long long rowid);
    std::shared_ptr<TableSchema> LoadSchema(const QString& table);

    struct CacheEntry {
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t lastUse = 0;
        bool inUse = false;
    };
    friend class Stmt;
    void Return(sqlite3_stmt* stmt, bool cached);

    sqlite3* db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    std::uint64_t seq_ = 0;
    std::uint64_t epoch_ = 1;
    std::uint64_t useClock_ = 0;
    std::uint64_t schemaGen_ = 0;
    QHash<QString, CacheEntry> cache_;
    QHash<QString, std::shared_ptr<QueryPlan>> plans_;
    std::uint64_t plansGen_ = 0;  // the schema generation of plans_
    QHash<sqlite3_stmt*, QString> cacheKey_;
    QHash<QByteArray, TableLog*> logs_;
    std::vector<std::unique_ptr<TableLog>> logStore_;
    // The tables the update hook logged rows of lately, as the engine names
    // them, and their logs: a row of one of them is logged without building a
    // key (a statement changing many rows, or the rows of a few tables in
    // turn, looks each table up once). A name longer than the slot is looked
    // up every time.
    struct HookTable {
        std::array<char, 48> name{};  // NUL-terminated
        TableLog* log = nullptr;
    };
    TableLog* HookLog(const char* table);
    TableLog* FoldedLog(const char* name, std::size_t length);
    std::array<HookTable, 4> hookTables_{};
    std::size_t hookLast_ = 0;  // the slot of the last row's table
    std::size_t hookNext_ = 0;  // the slot the next new table takes
    QHash<QString, std::shared_ptr<TableSchema>> schemas_;
    QHash<QByteArray, int> recordFids_;
};

// Maps an engine result code and message to the layer's error numbers.
DbError ErrorFromEngine(sqlite3* db, int rc, const QString& context = QString());

}  // namespace dao
