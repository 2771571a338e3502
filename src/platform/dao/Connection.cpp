/*
 * Runs one SQLite connection: it hands out statements, remembers which rows changed, reads table
 * schemas and turns engine refusals into DbError. A statement goes out of Prepare as a Stmt and
 * comes back through Return, which resets it for the next user of the same text. The update hook
 * numbers each row change it is told of and files it in a ring per table, which readers query by
 * the last number they saw. On a connection with a record, a write outside a transaction gets its
 * own BEGIN and COMMIT, so the commit checks can refuse it. SchemaChanged drops what depends on
 * the old schema, and a shared list of connections inside a statement refuses calls that a repaint
 * makes back into them.
 */
#include "platform/dao/Connection.h"

#include <cerrno>

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "platform/dao/MarkCheck.h"
#include "platform/dao/WriteRecord.h"
#include "platform/dao/Repainting.h"
#include "platform/dao/StatementProgress.h"
#include "platform/vb/App.h"
#include "platform/vb/Repainting.h"

namespace dao {

using platform::Variant;

// Writes the change into the next ring slot, over the oldest entry once the ring is full. With a
// ring of 4, the fifth Add lands in slot 0 and evictedSeq becomes the number of the first entry.
void TableLog::Add(std::uint64_t seq, std::int64_t rowid, bool deleted, bool inserted) {
    // A plain update leaves this number alone, so it moves only when a row comes or goes.
    if (deleted || inserted) lastAddedOrDeletedSeq = seq;
    const int idx = static_cast<int>(count % kCapacity);
    // Must read the slot before the next line overwrites it: evictedSeq is the newest number the
    // ring has lost, and ChangesSince relies on it.
    if (count >= static_cast<std::uint64_t>(kCapacity)) evictedSeq = ring[idx].seq;
    ring[idx] = {seq, rowid, deleted};
    ++count;
    lastSeq = seq;
}

// Appends the rowids changed after stamp, each once, newest change first; what the caller already
// had in the vector stays. False means the ring no longer reaches back to stamp: nothing was
// appended, and the caller must treat the whole table as changed.
bool TableLog::ChangesSince(std::uint64_t stamp, std::vector<std::int64_t>& rowids,
                            std::vector<std::int64_t>* deleted) const {
    // An evicted entry equal to stamp does no harm, since the caller has seen it: with stamp 10,
    // evictedSeq 10 goes on and evictedSeq 11 gives up.
    if (evictedSeq > stamp) return false;
    const std::uint64_t kept = count < static_cast<std::uint64_t>(kCapacity) ? count : kCapacity;
    // Newest first: a rowid's newest entry says what it is now, so a rowid
    // deleted and then taken by an insert is changed, not deleted.
    const size_t from = rowids.size();
    for (std::uint64_t k = 0; k < kept; ++k) {
        // Walks back from the last written slot: with count 6 and a ring of 4 the slots come as 1,
        // 0, 3, 2.
        const Entry& e = ring[(count - 1 - k) % kCapacity];
        // Numbers only rise along the ring, so the first entry the caller has seen ends the walk.
        if (e.seq <= stamp) break;
        // Looks only at what this call appended, from index from on, so a rowid the caller brought
        // along does not hide a change.
        if (std::find(rowids.begin() + static_cast<std::ptrdiff_t>(from), rowids.end(), e.rowid) != rowids.end())
            continue;
        rowids.push_back(e.rowid);
        if (deleted && e.deleted) deleted->push_back(e.rowid);
    }
    return true;
}

// Mixes one key value into the running hash h. The kind goes in first, so integer 1 and text "1"
// hash apart, and a null adds its kind alone. The order of the Add calls counts, because each byte
// is xored in and then multiplied.
void KeyHasher::Add(int kind, std::int64_t i, double d, const char* text, int len) {
    auto mix = [this](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ULL;
    };
    const unsigned char tag = static_cast<unsigned char>(kind);
    mix(&tag, 1);
    switch (kind) {
        case SQLITE_INTEGER: mix(&i, sizeof i); break;
        case SQLITE_FLOAT: mix(&d, sizeof d); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            for (int k = 0; k < len; ++k) {
                unsigned char c = static_cast<unsigned char>(text[k]);
                // Only ASCII letters are folded, so "Abc" and "aBC" hash alike, while the bytes of
                // other letters stay as they are.
                if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
                mix(&c, 1);
            }
            // The length closes the text, which helps keep neighbouring values of a key of several
            // columns from running together.
            mix(&len, sizeof len);
            break;
        default: break;
    }
}

// Feeds one column of the current row to Add. A blob is passed on as text, so a blob and a text of
// the same bytes hash alike.
void KeyHasher::AddColumn(sqlite3_stmt* stmt, int col) {
    int kind = sqlite3_column_type(stmt, col);
    switch (kind) {
        case SQLITE_INTEGER: Add(kind, sqlite3_column_int64(stmt, col), 0, nullptr, 0); break;
        case SQLITE_FLOAT: Add(kind, 0, sqlite3_column_double(stmt, col), nullptr, 0); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The text has to be fetched before sqlite3_column_bytes is asked: the fetch may
            // convert the value to UTF-8, and the length must be that of the converted form.
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            Add(SQLITE_TEXT, 0, 0, p, sqlite3_column_bytes(stmt, col));
            break;
        }
        default: Add(SQLITE_NULL, 0, 0, nullptr, 0);
    }
}

namespace {
// The connections whose statements are half done while the engine's progress
// callback runs (the window repainting); nested when a repaint reads another
// database whose statement calls back in turn.
std::vector<const Connection*>& SteppingConnections() {
    static std::vector<const Connection*> stepping;
    return stepping;
}
// A connection inside its statement takes no other call.
void RefuseInsideStep(const Connection* conn, sqlite3_stmt* stmt, const QString& sql) {
    const std::vector<const Connection*>& stepping = SteppingConnections();
    // Other connections stay usable during a repaint; only one that is itself on the list is
    // refused, with errLocked.
    if (stepping.empty() || std::find(stepping.begin(), stepping.end(), conn) == stepping.end()) return;
    throw DbError(errLocked, conn->path(),
                  QStringLiteral("语句执行中：") + (stmt ? QString::fromUtf8(sqlite3_sql(stmt)) : sql));
}
// For its life the connection counts as inside its statement.
class Stepping {
public:
    explicit Stepping(const Connection* conn) : conn_(conn) { SteppingConnections().push_back(conn); }
    ~Stepping() {
        std::vector<const Connection*>& stepping = SteppingConnections();
        // Erases one entry, which is sure to be there. A connection is on the list once at most,
        // because both places that create a Stepping check the list first.
        stepping.erase(std::find(stepping.begin(), stepping.end(), conn_));
    }
    // A copy would erase the same entry a second time.
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

private:
    const Connection* conn_;
};
// Set on the thread that runs a statement while the window thread repaints:
// the engine's callbacks there repaint nothing.
thread_local bool tlsAside = false;
// The engine's progress callback of every connection: the window repaints.
int StepProgress(void* self) {
    // Has to come before the list is touched: the list has no lock, and the window thread may be
    // using it while this thread runs the statement.
    if (tlsAside) return 0;
    const auto* conn = static_cast<const Connection*>(self);
    const std::vector<const Connection*>& stepping = SteppingConnections();
    // A connection already on the list is being repainted for, so a callback from it starts no
    // second repaint.
    if (std::find(stepping.begin(), stepping.end(), conn) != stepping.end()) return 0;
    const Stepping inside(conn);
    try {
        vb::ProgressPoint();
    } catch (...) {
        // Nothing may unwind through the engine; a repaint has nothing to report.
    }
    return 0;  // the statement goes on
}
}  // namespace

// True while any connection is inside its statement, not one in particular.
bool InsideStatement() { return !SteppingConnections().empty(); }

// Gives back the statement held so far before taking the other one. Clearing stmt_ in the source
// is enough to disarm it, since Release does nothing without a statement.
Stmt& Stmt::operator=(Stmt&& o) noexcept {
    if (this != &o) {
        Release();
        conn_ = o.conn_;
        stmt_ = o.stmt_;
        cached_ = o.cached_;
        o.stmt_ = nullptr;
    }
    return *this;
}

// True when a row is ready, false when the statement is done; anything else throws after the
// statement has been reset.
bool Stmt::Step() {
    RefuseInsideStep(conn_, stmt_, QString());
    // Only the first step of a write that returns no rows goes to LoneStep, and only when neither
    // this class nor the engine has a transaction open. A write with a RETURNING clause has
    // columns, so it takes the plain path.
    if (conn_ && conn_->record && conn_->transDepth == 0 && !conn_->lone && !sqlite3_stmt_busy(stmt_) &&
        !sqlite3_stmt_readonly(stmt_) && sqlite3_column_count(stmt_) == 0 && sqlite3_get_autocommit(conn_->db()))
        return LoneStep();
    // From here Changes() reads the engine's own count again instead of the one kept by the last
    // LoneStep.
    if (conn_) conn_->loneChanges = -1;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error is built before the reset, while the handle still holds the message of the failed
    // step.
    const DbError e = ErrorFromEngine(sqlite3_db_handle(stmt_), rc, QString::fromUtf8(sqlite3_sql(stmt_)));
    sqlite3_reset(stmt_);
    throw e;
}

// A write with no transaction open, on a database that keeps its record:
// one unit of its own, which the commit's checks see as they see a
// transaction (WriteRecord.h) and refuse whole. The mark check takes it as a
// write with no transaction open.
bool Stmt::LoneStep() {
    Connection& conn = *conn_;
    // Nothing is marked before BEGIN has succeeded, so a BEGIN that throws leaves the connection
    // as it was.
    conn.Exec(QStringLiteral("BEGIN"));
    conn.lone = true;
    conn.transDepth = 1;
    // Notes the count of changes that stand at the start, without those rolled back earlier: a
    // total of 120 with 20 undone pushes 100.
    conn.levelChanges.push_back(sqlite3_total_changes64(conn.db()) - conn.undoneChanges);
    conn.record->Clear();
    // Brings the connection back to no transaction after a failed step, check or commit. It turns
    // recording on again first, because a check that throws leaves it off.
    const auto undo = [&conn] {
        conn.recording = true;
        conn.lone = false;
        conn.transDepth = 0;
        // Some errors make the engine roll back by itself; autocommit is then on again and a
        // ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(conn.db())) {
            conn.BumpEpoch();
            char* msg = nullptr;
            // Calls the engine directly because Exec throws, and this runs while another error is
            // on its way to the caller.
            sqlite3_exec(conn.db(), "ROLLBACK", nullptr, nullptr, &msg);
            if (msg) sqlite3_free(msg);
            // The running statement, if it came from the cache, is marked in use there, so this
            // only forgets it; Return finalizes it later.
            conn.SchemaChanged();
        }
        if (!conn.levelChanges.empty()) {
            // Counts the rows of this write as undone: if 3 rows took the total from 120 to 123
            // and 100 was pushed, undoneChanges becomes 23, and the total less the undone is 100
            // again.
            conn.undoneChanges = sqlite3_total_changes64(conn.db()) - conn.levelChanges.back();
            conn.levelChanges.clear();
        }
        conn.record->Clear();
    };
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // Taken before undo, whose ROLLBACK would replace the engine's message.
        const DbError e = ErrorFromEngine(conn.db(), rc, QString::fromUtf8(sqlite3_sql(stmt_)));
        sqlite3_reset(stmt_);
        undo();
        throw e;
    }
    // What the write changed and the row it added, as the caller reads them
    // after it (the checks run statements of their own).
    const int changes = sqlite3_changes(conn.db());
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(conn.db());
    // Ends the write statement before the checks and the COMMIT run, since COMMIT fails while a
    // write is still pending. The bindings survive the reset.
    sqlite3_reset(stmt_);
    try {
        if (conn.owner) {
            // Recording is off only while the checks run their own statements.
            conn.recording = false;
            CommitChecks_Run(*conn.owner, *conn.record);
            conn.recording = true;
        }
        // COMMIT can fail too, for example on a deferred foreign key, and then leaves the
        // transaction open; the catch block rolls it back.
        conn.Exec(QStringLiteral("COMMIT"));
    } catch (...) {
        undo();
        throw;
    }
    conn.recording = true;
    conn.lone = false;
    conn.transDepth = 0;
    conn.levelChanges.clear();
    conn.record->Clear();
    // The checks may have inserted rows themselves, so the caller's rowid is put back and the
    // count is kept for Changes().
    sqlite3_set_last_insert_rowid(conn.db(), rowid);
    conn.loneChanges = changes;
    return false;
}

// The index counts from 1, as in ?1, and the statement must be new or reset when it is bound.
void Stmt::BindInt64(int index, std::int64_t v) { sqlite3_bind_int64(stmt_, index, v); }
void Stmt::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

void Stmt::Release() {
    if (!stmt_) return;
    if (conn_ && conn_->isOpen())
        conn_->Return(stmt_, cached_);
    else
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

const IndexInfo* TableSchema::Index(const QString& name) const {
    for (const IndexInfo& i : indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Takes over the handle, which Close closes. The hooks keep this object's raw address, so it has
// to stay where it is while the database is open. The progress callback comes after about every
// kStepProgressOps steps of the engine's virtual machine.
Connection::Connection(sqlite3* db, const QString& path, bool readOnly) : db_(db), path_(path), readOnly_(readOnly) {
    sqlite3_update_hook(db_, &Connection::UpdateHook, this);
    sqlite3_progress_handler(db_, kStepProgressOps, &StepProgress, this);
    MarkCheck_Opened(*this);
}

Connection::~Connection() { Close(); }

// A second call does nothing, so the destructor may follow an explicit Close.
void Connection::Close() {
    if (!db_) return;
    MarkCheck_Closed(*this);
    record.reset();
    owner = nullptr;
    WriteRecord_HookUpdate(*this);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) sqlite3_finalize(it->stmt);
    cache_.clear();
    cacheKey_.clear();
    sqlite3_update_hook(db_, nullptr, nullptr);
    // Unlike sqlite3_close, this accepts statements that are still open: the engine keeps the
    // handle until the last uncached one is finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    ++epoch_;
}

void Connection::CheckOpen() const {
    if (!db_) throw DbError(errObjectInvalid);
}

// Returns a statement for this exact text, from the cache when its entry is free. If the entry is
// in use, the caller gets a second, uncached statement that Return finalizes, so two users of one
// text do not disturb each other.
Stmt Connection::Prepare(const QString& sql) {
    CheckOpen();
    RefuseInsideStep(this, nullptr, sql);
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->inUse) {
        it->inUse = true;
        it->lastUse = ++useClock_;
        return Stmt(this, it->stmt, true);
    }
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw ErrorFromEngine(db_, rc, sql);
    }
    // An empty text or a bare comment compiles without error but gives no statement.
    if (!stmt) throw DbError(errSyntax, sql);
    if (it != cache_.end()) return Stmt(this, stmt, false);  // the cached one is busy
    constexpr int kCapacity = 400;
    if (cache_.size() >= kCapacity) {
        auto oldest = cache_.end();
        // Picks the free entry unused for longest. If all 400 are in use none is dropped, and the
        // cache grows past its capacity rather than pull a statement from under its user.
        for (auto c = cache_.begin(); c != cache_.end(); ++c)
            if (!c->inUse && (oldest == cache_.end() || c->lastUse < oldest->lastUse)) oldest = c;
        if (oldest != cache_.end()) {
            sqlite3_finalize(oldest->stmt);
            cacheKey_.remove(oldest->stmt);
            cache_.erase(oldest);
        }
    }
    cache_.insert(sql, CacheEntry{stmt, ++useClock_, true});
    // The way back from statement to text, by which Return finds the entry; the two maps must
    // change together.
    cacheKey_.insert(stmt, sql);
    return Stmt(this, stmt, true);
}

// The plan kept under this key, or null. Plans made under an older schema are dropped here, at the
// first look-up after SchemaChanged has raised schemaGen_.
std::shared_ptr<QueryPlan> Connection::Plan(const QString& key) {
    if (plansGen_ != schemaGen_) {
        plans_.clear();
        plansGen_ = schemaGen_;
    }
    return plans_.value(key);
}

void Connection::KeepPlan(const QString& key, std::shared_ptr<QueryPlan> plan) {
    // The same test as in Plan, needed because a plan may be kept before the next look-up; without
    // it that look-up would throw the new plan away with the old ones.
    if (plansGen_ != schemaGen_) {
        plans_.clear();
        plansGen_ = schemaGen_;
    }
    constexpr int kCapacity = 200;
    // A full store is emptied whole. A plan still in use lives on through its shared pointer.
    if (plans_.size() >= kCapacity) plans_.clear();
    plans_.insert(key, std::move(plan));
}

// Takes a statement back from a Stmt. The reset ends its hold on the database, and clearing the
// bindings keeps the values of one user from reaching the next.
void Connection::Return(sqlite3_stmt* stmt, bool cached) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    auto k = cacheKey_.constFind(stmt);
    // A cached statement without its key was dropped by SchemaChanged while in use, so it ends
    // here instead of going back.
    if (k == cacheKey_.constEnd()) {
        sqlite3_finalize(stmt);
        return;
    }
    auto it = cache_.find(*k);
    if (it != cache_.end()) it->inUse = false;
}

void Connection::Exec(const QString& sql) {
    CheckOpen();
    RefuseInsideStep(this, nullptr, sql);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    // This copy of the message is not needed: ErrorFromEngine reads the text from the handle.
    if (msg) sqlite3_free(msg);
    if (rc != SQLITE_OK) throw ErrorFromEngine(db_, rc, sql);
}

// Like Exec, but the statement runs under vb::RunRepainting with the connection listed as inside
// its statement, so a repaint that calls back into it gets errLocked.
void ExecRepainting(Connection& conn, const QString& sql) {
    // An engine built without its locks is used by one thread alone.
    if (sqlite3_threadsafe() == 0) return conn.Exec(sql);
    conn.CheckOpen();
    RefuseInsideStep(&conn, nullptr, sql);
    const QByteArray text = sql.toUtf8();
    sqlite3* db = conn.db();
    int rc = SQLITE_OK;
    {
        const Stepping inside(&conn);
        vb::RunRepainting([&] {
            // The old value is put back afterwards, so a call nested in another on the same thread
            // does not clear the flag too early.
            const bool aside = tlsAside;
            tlsAside = true;
            // The result is carried out in rc and thrown below, once RunRepainting has returned
            // and the connection is off the list.
            rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, nullptr);
            tlsAside = aside;
        });
    }
    if (rc != SQLITE_OK) throw ErrorFromEngine(db, rc, sql);
}

namespace {
std::vector<const Connection*>& RepaintedCommits() {
    static std::vector<const Connection*> connections;
    return connections;
}
}  // namespace

// Marks the connection for this object's life. It may be marked several times: each destructor
// takes one entry away, and Holds stays true until the last is gone.
RepaintedCommit::RepaintedCommit(Connection& conn) : conn_(&conn) { RepaintedCommits().push_back(conn_); }

RepaintedCommit::~RepaintedCommit() {
    std::vector<const Connection*>& held = RepaintedCommits();
    held.erase(std::find(held.begin(), held.end(), conn_));
}

bool RepaintedCommit::Holds(const Connection& conn) {
    const std::vector<const Connection*>& held = RepaintedCommits();
    return std::find(held.begin(), held.end(), &conn) != held.end();
}

void Connection::Raise(int rc, const QString& context) const { throw ErrorFromEngine(db_, rc, context); }

void Connection::UpdateHook(void* self, int op, const char* db, const char* table, long long rowid) {
    // Changes in temporary and attached databases are not logged.
    if (std::strcmp(db, "main") != 0) return;
    auto* conn = static_cast<Connection*>(self);
    // One counter serves the logs of all tables, so a single stamp can be compared with each of
    // them. A change that is neither a delete nor an insert is an update.
    conn->HookLog(table)->Add(++conn->seq_, rowid, op == SQLITE_DELETE, op == SQLITE_INSERT);
}

// Runs for each changed row, so it tries a few recent tables without building a key before it
// falls back to the map.
TableLog* Connection::HookLog(const char* table) {
    // The last row's table first, then the other kept ones; names compare as
    // the engine compares them (ASCII letters folded).
    if (const HookTable& last = hookTables_[hookLast_]; last.log && sqlite3_stricmp(last.name.data(), table) == 0)
        return last.log;
    for (std::size_t i = 0; i < hookTables_.size(); ++i)
        if (hookTables_[i].log && sqlite3_stricmp(hookTables_[i].name.data(), table) == 0) {
            hookLast_ = i;
            return hookTables_[i].log;
        }
    // Not kept: the log by its name; a table met for the first time gets its log.
    const std::size_t length = std::strlen(table);
    TableLog* log = FoldedLog(table, length);
    // Only a name that fits with its closing zero is kept; a longer one goes through FoldedLog
    // each time.
    if (length < hookTables_[0].name.size()) {
        HookTable& slot = hookTables_[hookNext_];
        std::memcpy(slot.name.data(), table, length + 1);
        slot.log = log;
        hookLast_ = hookNext_;
        // Slots are replaced in turn, whatever their use; a table pushed out is found again
        // through FoldedLog.
        hookNext_ = (hookNext_ + 1) % hookTables_.size();
    }
    return log;
}

// Never null: a table without changes so far, or one that does not exist, gets an empty log, so a
// caller can take the log before the first change.
TableLog* Connection::Log(const QString& table) {
    const QByteArray name = table.toUtf8();
    return FoldedLog(name.constData(), static_cast<std::size_t>(name.size()));
}

// The log of a table by its name in UTF-8, kept by the lower-case name (ASCII
// letters folded, as the engine compares names; folded on the stack when it
// fits); made at the first look-up.
TableLog* Connection::FoldedLog(const char* name, std::size_t length) {
    std::array<char, 128> folded;
    QByteArray heap;
    char* key = folded.data();
    if (length >= folded.size()) {
        heap.resize(static_cast<qsizetype>(length));
        key = heap.data();
    }
    for (std::size_t k = 0; k < length; ++k) {
        const char c = name[k];
        key[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    // Borrows the folded bytes for the look-up only; the insert below makes its own copy, because
    // the buffer ends with this call. "Parent" and "PARENT" both look up "parent".
    TableLog* log = logs_.value(QByteArray::fromRawData(key, static_cast<qsizetype>(length)), nullptr);
    if (!log) {
        // Each log is allocated on its own, so its address holds when logStore_ grows; logs_ and
        // hookTables_ keep raw pointers to it.
        logStore_.push_back(std::make_unique<TableLog>());
        log = logStore_.back().get();
        logs_.insert(QByteArray(key, static_cast<qsizetype>(length)), log);
    }
    return log;
}

// Views count here too, while LoadSchema takes tables only.
bool Connection::TableExists(const QString& table) {
    Stmt s = Prepare(
        QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
    s.Bind(1, Variant(table));
    return s.Step();
}

// To be called when the schema may have changed, a rollback included. Schemas and statements go at
// once; plans go at the next Plan or KeepPlan, which compare schemaGen_.
void Connection::SchemaChanged() {
    schemas_.clear();
    ++schemaGen_;
    MarkCheck_SchemaChanged(*this);
    if (record) RecordFidsLoad();
    // Kept statements describe the old schema (a "SELECT *" keeps its old columns
    // until it is stepped again): drop them; one in use is finalized on return.
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        // Done for statements in use as well: the missing key is what tells Return to finalize
        // them.
        cacheKey_.remove(it->stmt);
        if (!it->inUse) sqlite3_finalize(it->stmt);
    }
    cache_.clear();
    ++epoch_;
}

std::shared_ptr<const TableSchema> Connection::Schema(const QString& table) {
    const QString key = table.toLower();
    auto it = schemas_.constFind(key);
    if (it != schemas_.constEnd()) return *it;
    auto schema = LoadSchema(table);
    // A missing table is not remembered, so one created later is found. A schema already handed
    // out outlives SchemaChanged through its shared pointer.
    if (schema) schemas_.insert(key, schema);
    return schema;
}

// Builds the description of one table from the engine's own tables, or returns null if main has no
// such table. The positions in columns are what byName, rowidColumn and identity refer to, so the
// order must not change after the first loop.
std::shared_ptr<TableSchema> Connection::LoadSchema(const QString& table) {
    CheckOpen();
    QString realName;
    {
        Stmt s = Prepare(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        s.Bind(1, Variant(table));
        if (!s.Step()) return nullptr;
        // The spelling stored in the database replaces the caller's, whose case may differ.
        realName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    auto schema = std::make_shared<TableSchema>();
    schema->name = realName;
    const QByteArray tableUtf8 = realName.toUtf8();
    {
        Stmt s = Prepare(QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, 'main') ORDER BY cid"));
        s.Bind(1, Variant(realName));
        while (s.Step()) {
            ColumnInfo c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            c.declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            c.type = TypeFromDeclared(c.declared, &c.size);
            c.notNull = sqlite3_column_int(s, 2) != 0;
            // The default comes as SQL text; null here means the column declares none.
            if (sqlite3_column_type(s, 3) != SQLITE_NULL)
                c.defaultSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
            c.pkOrder = sqlite3_column_int(s, 4);
            schema->columns.push_back(c);
        }
    }
    int pkCount = 0;
    for (int i = 0; i < static_cast<int>(schema->columns.size()); ++i) {
        ColumnInfo& c = schema->columns[i];
        schema->byName.insert(c.name.toLower(), i);
        const char* declType = nullptr;
        const char* collation = nullptr;
        int notNull = 0, primary = 0, autoinc = 0;
        const QByteArray colUtf8 = c.name.toUtf8();
        if (sqlite3_table_column_metadata(db_, "main", tableUtf8.constData(), colUtf8.constData(), &declType,
                                          &collation, &notNull, &primary, &autoinc) == SQLITE_OK) {
            c.nocase = collation && sqlite3_stricmp(collation, "NOCASE") == 0;
            c.autoIncrement = autoinc != 0;
        }
        if (c.pkOrder > 0) ++pkCount;
    }
    for (int i = 0; i < static_cast<int>(schema->columns.size()); ++i) {
        const ColumnInfo& c = schema->columns[i];
        // In SQLite a key is the rowid itself only if it is a single column declared exactly
        // INTEGER; INT PRIMARY KEY is an ordinary column with an index.
        if (pkCount == 1 && c.pkOrder == 1 &&
            c.declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            schema->rowidColumn = i;
    }
    // Defaults, evaluated once.
    for (const ColumnInfo& c : schema->columns) {
        // Each column gets an entry, Null when it has no default or the default cannot be
        // evaluated, so defaults stays in step with columns.
        Variant v = Variant::Null();
        if (!c.defaultSql.isEmpty()) {
            sqlite3_stmt* s = nullptr;
            // The default text is run as a query: a default of 0 becomes "SELECT 0", and the
            // result is read as the column's type.
            const QByteArray sql = (QStringLiteral("SELECT ") + c.defaultSql).toUtf8();
            if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK && s &&
                sqlite3_step(s) == SQLITE_ROW) {
                RawRow row;
                row.Resize(1);
                row.Set(0, s, 0);
                v = CellValue(row, 0, c.type);
            }
            sqlite3_finalize(s);
        }
        schema->defaults.push_back(v);
    }
    // Indexes: the PRIMARY KEY is "PrimaryKey"; "<Table>__<Name>" is <Name>.
    if (pkCount > 0) {
        IndexInfo pk;
        pk.name = QStringLiteral("PrimaryKey");
        pk.primary = pk.unique = true;
        std::vector<std::pair<int, QString>> cols;
        for (const ColumnInfo& c : schema->columns)
            if (c.pkOrder > 0) cols.push_back({c.pkOrder, c.name});
        // Sorts by place in the key, not in the table: with PRIMARY KEY (B, A) on columns A, B the
        // pairs (2, A), (1, B) give the fields B, A.
        std::sort(cols.begin(), cols.end());
        for (const auto& c : cols) pk.fields << c.second;
        schema->indexes.push_back(pk);
        // Without a rowid column, the positions of the key columns serve as the row's identity.
        if (schema->rowidColumn < 0)
            for (const auto& c : cols) schema->identity.push_back(schema->Find(c.second));
    }
    std::vector<IndexInfo> named;
    {
        Stmt s = Prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1, 'main')"));
        s.Bind(1, Variant(realName));
        while (s.Step()) {
            IndexInfo info;
            info.sqlName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            info.unique = sqlite3_column_int(s, 1) != 0;
            const QString origin = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            // The engine's own index for the primary key is skipped, since the entry built above
            // stands for it.
            if (origin == QLatin1String("pk")) continue;
            // For table Parent, "Parent__Code" becomes "Code", while an index without the prefix
            // keeps its full name.
            const QString prefix = realName + QStringLiteral("__");
            info.name =
                info.sqlName.startsWith(prefix, Qt::CaseInsensitive) ? info.sqlName.mid(prefix.size()) : info.sqlName;
            named.push_back(info);
        }
    }
    for (IndexInfo& info : named) {
        Stmt s = Prepare(QStringLiteral("SELECT name FROM pragma_index_info(?1, 'main') ORDER BY seqno"));
        s.Bind(1, Variant(info.sqlName));
        while (s.Step()) info.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // An index named this way serves as the primary key of a table that declares none, and
        // goes to the front, where a declared key would be.
        if (info.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) {
            if (pkCount > 0) continue;  // the table's own key wins
            info.name = QStringLiteral("PrimaryKey");
            info.primary = true;
            schema->indexes.insert(schema->indexes.begin(), info);
            continue;
        }
        schema->indexes.push_back(info);
    }
    return schema;
}

namespace {

// "T.C, T.D" of a constraint message: 表“T”的字段“C”、“D”.
QString ColumnsNamed(const QString& list) {
    QString table;
    QStringList columns;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            columns << name;
            continue;
        }
        // The first table named is the one reported.
        if (table.isEmpty()) table = name.left(dot);
        columns << name.mid(dot + 1);
    }
    // An empty list gives an empty text, which lets ErrorFromEngine fall back to TableWritten.
    QString text;
    if (!table.isEmpty()) text = QStringLiteral("表“") + table + QStringLiteral("”");
    if (!columns.isEmpty())
        text += QStringLiteral("的字段“") + columns.join(QStringLiteral("”、“")) + QStringLiteral("”");
    return text;
}

// The table a statement writes to: INSERT INTO T, REPLACE INTO T, UPDATE T,
// DELETE FROM T ("" for anything else).
QString TableWritten(const QString& sql) {
    // Compiled once. Brackets, quotes and a leading main. stay outside the capture: "UPDATE OR
    // IGNORE main.[Child] SET ..." gives 表“Child”.
    static const QRegularExpression written(
        QStringLiteral("^\\s*(?:INSERT(?:\\s+OR\\s+\\w+)?\\s+INTO|REPLACE\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?|"
                       "DELETE\\s+FROM)\\s+(?:main\\.)?[\\[\"`]?([^\\s\\]\"`(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = written.match(sql);
    return m.hasMatch() ? QStringLiteral("表“") + m.captured(1) + QStringLiteral("”") : QString();
}

// The file of the connection's main database, as the user knows it.
QString FileOf(sqlite3* db) {
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    // A database in memory has no file name, and the message then names no file.
    if (!name || !*name) return QString();
    const QString path = QString::fromUtf8(name);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when the file does not exist, so the engine's path is used
    // instead.
    return QDir::toNativeSeparators(canonical.isEmpty() ? path : canonical);
}

}  // namespace

// The engine's refusal in this system's words: the number a caller branches
// on, a Chinese description that names the table and fields or the file, and
// the engine's own text with the statement as the details.
//   "UNIQUE constraint failed: Parent.Code" on "INSERT INTO Parent ..." gives
//   3022 "字段值重复，违反了主键或唯一索引：表“Parent”的字段“Code”".
DbError ErrorFromEngine(sqlite3* db, int rc, const QString& context) {
    // To be called before anything else runs on the handle, because code and message are those of
    // its latest call. Without a handle only rc speaks.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    QString details = msg;
    if (!context.isEmpty()) details += QLatin1Char('\n') + context;
    // The part of the message after head, or empty if head is absent: "no such table: Foo" gives
    // "Foo".
    auto after = [&msg](const char* head) {
        const qsizetype at = msg.indexOf(QLatin1String(head));
        return at < 0 ? QString() : msg.mid(at + qsizetype(std::strlen(head))).trimmed();
    };
    int number = errGeneric;
    QString detail;
    // The low byte is the basic code, whether or not rc is extended: 2067, a unique violation,
    // gives 19, SQLITE_CONSTRAINT. Which constraint failed is then read from ext.
    switch (rc & 0xff) {
        case SQLITE_CONSTRAINT:
            switch (ext) {
                case SQLITE_CONSTRAINT_FOREIGNKEY:
                    number = errRelatedRecordRequired;
                    // The engine's message for a foreign key names neither table nor column, so
                    // the table is taken from the statement.
                    detail = TableWritten(context);
                    break;
                case SQLITE_CONSTRAINT_NOTNULL:
                    number = errRequired;
                    detail = ColumnsNamed(after("failed:"));
                    break;
                case SQLITE_CONSTRAINT_CHECK:
                    number = errCheckFailed;
                    detail = TableWritten(context);
                    break;
                case SQLITE_CONSTRAINT_TRIGGER:
                    // A rule of the database's own raised this text for the user.
                    number = errCheckFailed;
                    detail = msg;
                    break;
                default:
                    number = errDuplicateKey;
                    detail = ColumnsNamed(after("failed:"));
                    if (detail.isEmpty()) detail = TableWritten(context);
                    break;
            }
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            number = errLocked;
            detail = FileOf(db);
            break;
        case SQLITE_READONLY:
            number = errReadOnly;
            detail = FileOf(db);
            break;
        case SQLITE_FULL:
            number = errDiskFull;
            detail = FileOf(db);
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return DbError::Damaged(FileOf(db), details);
        case SQLITE_IOERR:
            // A write the system refused for want of room (a full disk, a
            // quota, a file-size limit) is a full disk to the user.
            if (const int sys = db ? sqlite3_system_errno(db) : 0; sys == ENOSPC || sys == EDQUOT || sys == EFBIG) {
                number = errDiskFull;
                detail = FileOf(db);
                break;
            }
            return DbError::InputOutput(FileOf(db), details);
        case SQLITE_CANTOPEN:
            // A journal the system cannot make for want of room is a full disk
            // too (what a write meets first with a few hundred KB free).
            if (const int sys = db ? sqlite3_system_errno(db) : 0; sys == ENOSPC || sys == EDQUOT) {
                number = errDiskFull;
                detail = FileOf(db);
                break;
            }
            number = errCannotOpen;
            detail = FileOf(db);
            break;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            number = errCannotOpen;
            detail = FileOf(db);
            break;
        case SQLITE_MISMATCH: number = errTypeConversion; break;
        case SQLITE_RANGE:
        case SQLITE_TOOBIG: number = errInvalidArgument; break;
        case SQLITE_ERROR:
            // SQLITE_ERROR covers many refusals and only the message tells them apart; one that
            // matches none of these texts stays errGeneric, with the engine's words in the
            // details.
            if (msg.contains(QLatin1String("no such table"))) {
                number = errInputTableNotFound;
                detail = after("no such table:");
            } else if (msg.contains(QLatin1String("no such column"))) {
                // A name the engine cannot resolve is reported as a missing parameter, with that
                // name as the detail.
                number = errTooFewParameters;
                detail = after("no such column:");
            } else if (msg.contains(QLatin1String("already exists"))) {
                number = errTableExists;
            } else if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("unrecognized token")) ||
                       msg.contains(QLatin1String("incomplete input")) ||
                       msg.contains(QLatin1String("no such function"))) {
                number = errSyntax;
            }
            break;
        default: break;
    }
    return DbError(number, detail, details);
}

}  // namespace dao

namespace dao {

// A loneChanges of 0 or more is the count of the last LoneStep, read before the commit checks ran;
// -1 means the engine's own count holds.
int Connection::Changes() const { return loneChanges >= 0 ? loneChanges : sqlite3_changes(db_); }

// The position of the table's FID column, or -1 if it has none. It only reads the map filled by
// RecordFidsLoad and runs no statement, so a hook may call it.
int Connection::RecordFidColumn(const char* table) const {
    std::array<char, 128> folded;
    std::size_t n = 0;
    for (; table[n] && n < folded.size(); ++n) {
        const char c = table[n];
        folded[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return recordFids_.value(QByteArray::fromRawData(folded.data(), static_cast<qsizetype>(n)), -1);
}

// Reads the FID column of every table (outside the hook, which may not run
// statements).
void Connection::RecordFidsLoad() {
    recordFids_.clear();
    if (!db_) return;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT m.name, (SELECT p.cid FROM pragma_table_info(m.name) p WHERE p.name = 'FID' COLLATE NOCASE) "
        "FROM sqlite_master m WHERE m.type = 'table'";
    // Prepared directly, past the cache and without throwing: on failure the map stays empty and
    // each table counts as having no FID column.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The inner query gives null for a table without a FID column, which is left out of the
        // map.
        if (!name || sqlite3_column_type(stmt, 1) == SQLITE_NULL) continue;
        QByteArray key(name);
        // Must fold exactly as RecordFidColumn does, or its look-ups would miss.
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        recordFids_.insert(key, sqlite3_column_int(stmt, 1));
    }
    sqlite3_finalize(stmt);
}

}  // namespace dao
