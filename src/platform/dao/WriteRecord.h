#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace dao {

class Database;
class Connection;

// What one unit of work wrote on a database, table by table: the outermost
// transaction, or one write made with no transaction open (which the layer
// runs as a unit of its own, see below). Kept by the layer itself from the
// engine's pre-update hook, whatever wrote the rows: a command, a grid's
// cell, an import, a trigger. A row's file is its FID column's value (the
// tables without one, or a row whose FID is Null or 0, are of no file:
// `anyFile`).
//   rec.Wrote("SubList", 110)          true when a quota line of file 110 was written
//   rec.Files({"List", "SubList"})     {110, 112}
struct WrittenRows {
    bool added = false;
    bool deleted = false;
    bool changed = false;
    bool anyFile = false;
    std::set<std::int64_t> files;
    // The rowids of the rows added or changed, while they are few (a rule
    // that asks which rows: the prices a budget price reads); `manyRows` once
    // more were written than kept.
    static constexpr std::size_t kRowsKept = 2048;
    std::vector<std::int64_t> rows;
    bool manyRows = false;
};

class WriteRecord {
public:
    WriteRecord() = default;
    WriteRecord(const WriteRecord& other) : tables_(other.tables_) {}
    WriteRecord& operator=(const WriteRecord& other) {
        tables_ = other.tables_;
        last_ = nullptr;
        lastName_.clear();
        return *this;
    }
    // The rows written of a table (its name compared without case), or nullptr.
    const WrittenRows* Table(const char* table) const;
    bool Wrote(const char* table, std::int64_t fid) const;
    // The files of the rows written in any of the tables; a name ending in
    // '*' stands for every table whose name starts so.
    std::set<std::int64_t> Files(std::initializer_list<const char*> tables) const;
    bool Empty() const { return tables_.empty(); }
    // Every table written, its name folded to lower case.
    const std::map<QByteArray, WrittenRows>& Tables() const { return tables_; }

    // For the layer: a row written (op as the engine's SQLITE_INSERT,
    // SQLITE_DELETE, SQLITE_UPDATE), with its file before and after the write
    // (0: none) and its rowid after it.
    void Row(const char* table, int op, std::int64_t oldFid, std::int64_t newFid, std::int64_t rowid);
    void Clear() { tables_.clear(); last_ = nullptr; lastName_.clear(); }

private:
    std::map<QByteArray, WrittenRows> tables_;
    // The last row's table: a statement of many rows looks its table up once.
    WrittenRows* last_ = nullptr;
    QByteArray lastName_;
};

// A check run on what a unit wrote before it commits (the outermost
// transaction, or a write with no transaction open), in the order the checks
// were registered: it may read and write through db (what it writes is not
// recorded again) and refuses the unit by throwing; the unit is then rolled
// back whole, and the error reaches the command or window that wrote, as
// any other error of the write. Registered by name (registering a name again
// replaces its check; an empty one takes it away) by each subsystem at
// start-up:
//   dao::CommitCheck_Register("bill", [](dao::Database& db, const dao::WriteRecord& rec) {
//       for (auto fid : rec.Files({"List", "SubList"})) bill::Rules_Check(db, fid);   // throws to refuse
//   });
using CommitCheck = std::function<void(Database& db, const WriteRecord& rec)>;
void CommitCheck_Register(const char* name, CommitCheck check);
// What is told after a transaction committed (not after a write made with no
// transaction open: the windows that write so tell their own), in the order
// registered: the change notices of the file objects.
using CommitNotice = std::function<void(Database& db, const WriteRecord& rec)>;
void CommitNotice_Register(const char* name, CommitNotice notice);

// For the layer: runs the checks and the notices.
void CommitChecks_Run(Database& db, const WriteRecord& rec);
void CommitNotices_Run(Database& db, const WriteRecord& rec);
// The engine's pre-update hook of a connection that keeps its record or runs
// the mark check (installed while either is on).
void WriteRecord_HookUpdate(Connection& conn);

}  // namespace dao
