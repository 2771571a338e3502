// The database's transactions: nested levels, the checks and notices of the
// commit's record, what waits for the outermost commit.

#include "platform/dao/Database.h"

#include <sqlite3.h>

#include <exception>

#include "platform/dao/Connection.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/Repainting.h"
#include "platform/dao/WriteRecord.h"

namespace dao {

// ---- Transactions -----------------------------------------------------------

namespace {

// Runs what waited for the outermost level's end; a call may open and commit
// a transaction of its own, whose waiting calls run at its own commit. After a
// rollback (also one run by a Transaction's destructor while an error
// unwinds) nothing is raised.
void RunAfterCommit(Connection& conn, bool committed) {
    std::vector<std::pair<const void*, std::function<void(bool)>>> waiting;
    waiting.swap(conn.afterCommit);
    std::exception_ptr first;
    for (auto& [key, done] : waiting) {
        try {
            done(committed);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first && committed) std::rethrow_exception(first);
}

}  // namespace

void Database::BeginTrans() {
    conn_->CheckOpen();
    if (conn_->transDepth == 0) {
        conn_->Exec(QStringLiteral("BEGIN"));
        if (conn_->record) conn_->record->Clear();
        MarkCheck_Begin(*conn_);
    } else
        conn_->Exec(QStringLiteral("SAVEPOINT dao_level") + QString::number(conn_->transDepth));
    ++conn_->transDepth;
    conn_->levelChanges.push_back(sqlite3_total_changes64(conn_->db()) - conn_->undoneChanges);
}

namespace {

// True (and every level cleared) when the engine has rolled the open
// transaction back on its own (a full disk, an I/O error, a commit that could
// not be written): the connection's levels are gone with it.
bool EngineUndid(Connection& conn) {
    if (conn.transDepth == 0 || !sqlite3_get_autocommit(conn.db())) return false;
    conn.BumpEpoch();
    if (!conn.levelChanges.empty()) conn.undoneChanges = sqlite3_total_changes64(conn.db()) - conn.levelChanges.front();
    conn.levelChanges.clear();
    conn.transDepth = 0;
    conn.SchemaChanged();
    return true;
}

}  // namespace

// Rollback never fails for want of a transaction: with none open, or one the
// engine rolled back itself after an error, it does nothing, so that an error
// path shows its own error; CommitTrans then raises 3034. Transaction's
// Rollback after its Commit or Rollback does nothing either.
void Database::CommitTrans() {
    conn_->CheckOpen();
    if (conn_->transDepth == 0) throw DbError(errNoTransaction);
    if (EngineUndid(*conn_)) throw DbError(errNoTransaction);
    if (conn_->transDepth == 1 && conn_->record) CommitRecord_Run();
    if (conn_->transDepth == 1 && RepaintedCommit::Holds(*conn_))
        ExecRepainting(*conn_, QStringLiteral("COMMIT"));
    else if (conn_->transDepth == 1)
        conn_->Exec(QStringLiteral("COMMIT"));
    else
        conn_->Exec(QStringLiteral("RELEASE dao_level") + QString::number(conn_->transDepth - 1));
    --conn_->transDepth;
    if (!conn_->levelChanges.empty()) conn_->levelChanges.pop_back();
    if (conn_->transDepth != 0) return;
    if (conn_->record) conn_->record->Clear();
    MarkCheck_Commit(*this);
    RunAfterCommit(*conn_, true);
}

void Database::Rollback() {
    // Nothing to roll back: no transaction open, or the engine undid it
    // already. A rollback in an error path never hides the error behind one
    // of its own.
    if (!conn_ || !conn_->isOpen() || conn_->transDepth == 0) return;
    if (EngineUndid(*conn_)) return;
    conn_->BumpEpoch();
    if (conn_->transDepth == 1) {
        conn_->Exec(QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = QStringLiteral("dao_level") + QString::number(conn_->transDepth - 1);
        conn_->Exec(QStringLiteral("ROLLBACK TO ") + sp + QStringLiteral("; RELEASE ") + sp);
    }
    --conn_->transDepth;
    if (!conn_->levelChanges.empty()) {
        conn_->undoneChanges = sqlite3_total_changes64(conn_->db()) - conn_->levelChanges.back();
        conn_->levelChanges.pop_back();
    }
    conn_->SchemaChanged();
    if (conn_->transDepth == 0) {
        if (conn_->record) conn_->record->Clear();
        RunAfterCommit(*conn_, false);
    }
}

// Before the outermost commit: the checks of what the transaction wrote, and
// the notices it calls for (told after the commit). What they write is not
// recorded again. A check that refuses leaves the transaction open for its
// owner to roll back (a Transaction's destructor).
void Database::CommitRecord_Run() {
    Connection& conn = *conn_;
    const WriteRecord written = *conn.record;
    conn.recording = false;
    try {
        CommitChecks_Run(*this, written);
        CommitNotices_Run(*this, written);
    } catch (...) {
        conn.recording = true;
        throw;
    }
    conn.recording = true;
}

void Database::KeepWriteRecord() {
    conn_->CheckOpen();
    if (conn_->record) return;
    conn_->record = std::make_unique<WriteRecord>();
    conn_->owner = this;
    conn_->RecordFidsLoad();
    WriteRecord_HookUpdate(*conn_);
}

int Database::TransactionDepth() const { return conn_ ? conn_->transDepth : 0; }

void Database::AfterCommit(const void* key, std::function<void(bool committed)> done) {
    if (!done) return;
    if (!conn_ || conn_->transDepth == 0) {
        done(true);
        return;
    }
    for (const auto& waiting : conn_->afterCommit)
        if (waiting.first == key) return;
    conn_->afterCommit.emplace_back(key, std::move(done));
}

std::int64_t Database::KeptChanges() const {
    if (!conn_ || !conn_->db()) return 0;
    return sqlite3_total_changes64(conn_->db()) - conn_->undoneChanges;
}

Transaction::Transaction(Database& db) : db_(db) { db_.BeginTrans(); }

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.Rollback();
    } catch (const DbError&) {  // a destructor must not throw; the database was closed under it
    }
}

void Transaction::Commit() {
    if (!open_) throw DbError(errNoTransaction);
    db_.CommitTrans();
    open_ = false;
}

void Transaction::Rollback() {
    if (!open_) return;  // committed or rolled back already: nothing to undo
    open_ = false;
    db_.Rollback();
}

}  // namespace dao
