/*
 * Collects what a unit of work writes to the main database and hands the result to registered
 * functions. The engine calls the hook for a row about to change; the hook reads the row's file
 * before and after the write and passes both to the connection's record, which sorts them by
 * folded table name. Checks and notices sit in two process-wide lists and receive the finished
 * record through one shared runner. The hook has to be updated after a connection's record or mark
 * check is switched on or off.
 */
#include "platform/dao/WriteRecord.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/MarkCheck.h"

// The engine's pre-update hook (built into the system's SQLite; its header
// declares it only where the build asks for it).
extern "C" {
void* sqlite3_preupdate_hook(sqlite3* db,
                             void (*callback)(void* ctx, sqlite3* db, int op, const char* zDb, const char* zName,
                                              sqlite3_int64 key1, sqlite3_int64 key2),
                             void* ctx);
int sqlite3_preupdate_old(sqlite3* db, int column, sqlite3_value** value);
int sqlite3_preupdate_new(sqlite3* db, int column, sqlite3_value** value);
}

namespace dao {

namespace {

// Folds ASCII letters only, so the bytes of a UTF-8 name outside ASCII stay as they are.
QByteArray RecordFolded(const char* name) {
    QByteArray folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// True when the pattern (a trailing '*' a prefix) names the table, whose name
// comes folded to lower case.
bool RecordNames(const char* pattern, const QByteArray& table) {
    // "Sub*" folds to "sub*" and matches "sublist" by its first three letters; a lone "*" matches
    // every table.
    const QByteArray p = RecordFolded(pattern);
    if (p.endsWith('*')) return table.startsWith(p.chopped(1));
    return table == p;
}

struct Registered {
    std::string name;
    CommitCheck fn;
};

// The checks (0) and the notices (1), each in the order registered.
std::vector<Registered>& RegistryOf(int which) {
    // Made at first use and never freed, so it can be reached during static initialisation and at
    // exit.
    static auto* const lists = new std::vector<Registered>[2];
    return lists[which];
}

void RegisterIn(int which, const char* name, CommitCheck fn) {
    auto& list = RegistryOf(which);
    for (auto& r : list)
        if (r.name == name) {
            // A replaced function keeps its place in the order; an empty one stays listed and is
            // skipped when run.
            r.fn = std::move(fn);
            return;
        }
    list.push_back({name, std::move(fn)});
}

void RunRegistered(int which, Database& db, const WriteRecord& rec) {
    if (rec.Empty()) return;
    // Copied: a function run may register (a start-up run by a test).
    const std::vector<Registered> list = RegistryOf(which);
    for (const auto& r : list)
        if (r.fn) r.fn(db, rec);
}

// The file of the row before (old) or after the write, 0 for none.
std::int64_t RecordFid(sqlite3* db, int column, int (*read)(sqlite3*, int, sqlite3_value**)) {
    // The value belongs to the engine and is valid only during the hook, so it is read at once and
    // not freed.
    sqlite3_value* value = nullptr;
    if (column < 0 || read(db, column, &value) != SQLITE_OK || !value || sqlite3_value_type(value) == SQLITE_NULL)
        return 0;
    return sqlite3_value_int64(value);
}

void RecordHook(void* ctx, sqlite3* db, int op, const char* zDb, const char* zName, sqlite3_int64 key1,
                sqlite3_int64 key2) {
    if (std::strcmp(zDb, "main") != 0) return;
    auto& conn = *static_cast<Connection*>(ctx);
    if (conn.record && conn.recording) {
        const int column = conn.RecordFidColumn(zName);
        // An insert has no old row and a delete no new one, so that side is not read and counts as
        // 0.
        conn.record->Row(zName, op, op != SQLITE_INSERT ? RecordFid(db, column, &sqlite3_preupdate_old) : 0,
                         op != SQLITE_DELETE ? RecordFid(db, column, &sqlite3_preupdate_new) : 0, key2);
    }
    // Runs even while recording is paused.
    if (conn.markCheck) MarkCheck_Row(conn, db, op, zDb, zName, key1, key2);
}

}  // namespace

const WrittenRows* WriteRecord::Table(const char* table) const {
    const auto it = tables_.find(RecordFolded(table));
    return it == tables_.end() ? nullptr : &it->second;
}

bool WriteRecord::Wrote(const char* table, std::int64_t fid) const {
    const WrittenRows* rows = Table(table);
    return rows && rows->files.count(fid) != 0;
}

// Rows of no file add nothing here, so an empty set does not prove that the tables were untouched.
std::set<std::int64_t> WriteRecord::Files(std::initializer_list<const char*> tables) const {
    std::set<std::int64_t> files;
    for (const auto& [name, rows] : tables_)
        for (const char* pattern : tables)
            if (RecordNames(pattern, name)) {
                files.insert(rows.files.begin(), rows.files.end());
                break;
            }
    return files;
}

void WriteRecord::Row(const char* table, int op, std::int64_t oldFid, std::int64_t newFid, std::int64_t rowid) {
    // The kept pointer survives new tables because a std::map does not move its entries; emptying
    // or replacing the map must reset it.
    if (!last_ || qstricmp(lastName_.constData(), table) != 0) {
        lastName_ = table;
        last_ = &tables_[RecordFolded(table)];
    }
    WrittenRows& rows = *last_;
    if (op == SQLITE_INSERT)
        rows.added = true;
    else if (op == SQLITE_DELETE)
        rows.deleted = true;
    else
        rows.changed = true;
    // An update that moves a row from file 110 to 112 enters both files.
    if (op != SQLITE_INSERT) {
        if (oldFid != 0)
            rows.files.insert(oldFid);
        else
            rows.anyFile = true;
    }
    if (op != SQLITE_DELETE) {
        // A row written twice is listed twice; the 2049th entry is dropped and sets manyRows.
        if (rows.rows.size() < WrittenRows::kRowsKept)
            rows.rows.push_back(rowid);
        else
            rows.manyRows = true;
        if (newFid != 0)
            rows.files.insert(newFid);
        else
            rows.anyFile = true;
    }
}

void CommitCheck_Register(const char* name, CommitCheck check) { RegisterIn(0, name, std::move(check)); }
void CommitNotice_Register(const char* name, CommitNotice notice) { RegisterIn(1, name, std::move(notice)); }
void CommitChecks_Run(Database& db, const WriteRecord& rec) { RunRegistered(0, db, rec); }
void CommitNotices_Run(Database& db, const WriteRecord& rec) { RunRegistered(1, db, rec); }

void WriteRecord_HookUpdate(Connection& conn) {
    if (!conn.isOpen()) return;
    const bool wanted = conn.record || conn.markCheck;
    // The engine keeps the bare address of conn, so conn must stay in place while the hook is
    // installed; a null callback removes it.
    sqlite3_preupdate_hook(conn.db(), wanted ? &RecordHook : nullptr, wanted ? &conn : nullptr);
}

}  // namespace dao
