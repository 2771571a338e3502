// The table and index catalogue, compaction and the file operations on closed
// databases.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/FilesInUse.h"
#include "platform/dao/JetSql.h"

namespace dao {

using platform::Variant;

namespace {

bool IsLayerTable(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String("dao_Security"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("dao_QueryDefs"), Qt::CaseInsensitive) == 0;
}

const char* kCompanions[] = {"", "-journal", "-wal", "-shm"};

void CheckClosed(const QString& path) {
    const int n = Database::OpenHandles(path);
    if (n > 0)
        throw DbError(errAlreadyOpen, QStringLiteral("%1（%2 个连接打开）").arg(QDir::toNativeSeparators(path)).arg(n));
    // A file the engine holds under another name, or a companion of one.
    if (IsHeldAsDatabase(path)) throw DbError(errAlreadyOpen, QDir::toNativeSeparators(path));
}

void RemoveWithCompanions(const QString& path) {
    for (const char* suffix : kCompanions) {
        const QString f = path + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::remove(f)) throw DbError(errCannotOpen, f);
    }
}

// A copy the system could not write is the disk's failure, named with the file
// it was writing: too little room for the source is a full disk ("磁盘空间不足，
// 不能写入：" & to), anything else the system's failure to write the file
// (DbError::InputOutput). Neither is a damaged source: the callers that name
// one pass a disk failure on unchanged (IsDiskFailure).
[[noreturn]] void CopyFailed(const QString& from, const QString& to) {
    QFile::remove(to);  // no half copy stays
    const QStorageInfo disk(QFileInfo(to).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < QFileInfo(from).size())
        throw DbError(errDiskFull, QDir::toNativeSeparators(to));
    throw DbError::InputOutput(to, QStringLiteral("copy of ") + from + QStringLiteral(" failed"));
}

}  // namespace

bool Database::TableExists(const QString& name) { return conn_->Schema(name) != nullptr; }

TableDef Database::TableDefs(const QString& name) {
    conn_->CheckOpen();
    const auto schema = conn_->Schema(name);
    if (!schema) throw DbError(errNotInCollection, name);
    TableDef def;
    def.name = schema->name;
    def.system = IsLayerTable(schema->name);
    for (const ColumnInfo& c : schema->columns) {
        FieldDef f;
        f.name = c.name;
        f.type = c.type;
        f.size = c.size;
        f.defaultValue = c.defaultSql;
        f.required = c.notNull;
        def.fields.push_back(f);
    }
    for (const IndexInfo& i : schema->indexes) def.indexes.push_back(IndexDef{i.name, i.primary, i.unique, i.fields});
    return def;
}

std::vector<TableDef> Database::TableDefs() {
    conn_->CheckOpen();
    QStringList names;
    {
        Stmt s =
            conn_->Prepare(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY rowid"));
        while (s.Step()) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    std::vector<TableDef> defs;
    for (const QString& n : names) {
        if (n.startsWith(QLatin1String("sqlite_"))) {
            TableDef d;
            d.name = n;
            d.system = true;
            defs.push_back(d);
            continue;
        }
        defs.push_back(TableDefs(n));
    }
    return defs;
}

void Database::CreateIndex(const QString& table, const IndexDef& index) {
    conn_->CheckOpen();
    const auto schema = conn_->Schema(table);
    if (!schema) throw DbError(errObjectNotFound, table);
    if (index.fields.isEmpty()) throw DbError(errInvalidArgument, index.name);
    QStringList cols;
    for (const QString& f : index.fields) cols << jetsql::Ident(f);
    const QString sqlName = schema->name + QStringLiteral("__") + index.name;
    conn_->Exec(QStringLiteral("CREATE ") + ((index.unique || index.primary) ? QStringLiteral("UNIQUE ") : QString()) +
                QStringLiteral("INDEX main.") + jetsql::Ident(sqlName) + QStringLiteral(" ON ") +
                jetsql::Ident(schema->name) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                QLatin1Char(')'));
    conn_->SchemaChanged();
}

void Database::Refresh() {
    conn_->CheckOpen();
    conn_->SchemaChanged();
}

namespace {

// Opens the copy with the password check and runs PRAGMA integrity_check on
// it; a copy that fails is deleted and the error raised.
void VerifyCopy(const QString& path, const QString& password) {
    try {
        auto copy = Database::OpenDatabase(path, password);
        Stmt s = copy->connection()->Prepare(QStringLiteral("PRAGMA integrity_check"));
        const bool ok = s.Step() && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) ==
                                        QLatin1String("ok");
        s.Release();
        copy->Close();
        if (!ok) throw DbError(errCannotOpen, path + QStringLiteral(" (integrity_check)"));
    } catch (const DbError&) {
        RemoveWithCompanions(path);
        throw;
    }
}

// A connection of its own holding the exclusive lock of a database file from
// its first read to its close: the first read of a WAL file in exclusive
// locking mode takes the file's exclusive lock (the WAL's index then lives in
// this connection's memory), and BEGIN EXCLUSIVE that of a journal file.
// Another process that has the file open keeps it from the lock: 3356.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString& path) : path_(path) {
        if (!QFileInfo::exists(path)) throw DbError(errCannotOpen, QDir::toNativeSeparators(path));
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) Fail(rc, QString());
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        const char* lock =
            "PRAGMA locking_mode = EXCLUSIVE; SELECT count(*) FROM main.sqlite_master; BEGIN EXCLUSIVE; COMMIT";
        if (const int r = sqlite3_exec(db_, lock, nullptr, nullptr, nullptr); r != SQLITE_OK)
            Fail(r, QString::fromLatin1(lock));
    }
    ~ExclusiveHold() { sqlite3_close_v2(db_); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
    sqlite3* db() const { return db_; }

    void VacuumInto(const QString& dst) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray target = dst.toUtf8();
            sqlite3_bind_text(stmt, 1, target.constData(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) {
            RemoveWithCompanions(dst);
            throw ErrorFromEngine(db_, rc, QStringLiteral("VACUUM INTO ") + dst);
        }
    }

private:
    [[noreturn]] void Fail(int rc, const QString& context) {
        const DbError e = ErrorFromEngine(db_, rc, context);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw DbError(errAlreadyOpen, QStringLiteral("%1（另一个程序正在使用）").arg(QDir::toNativeSeparators(path_)),
                          e.Details());
        throw e;
    }

    QString path_;
    sqlite3* db_ = nullptr;
};

// Every page of from over to, in one transaction of the engine on to.
void CopyPages(sqlite3* to, sqlite3* from, const QString& target) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) throw ErrorFromEngine(to, sqlite3_errcode(to), target);
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) throw ErrorFromEngine(to, rc, target);
}

}  // namespace

void Database::CompactDatabase(const QString& src, const QString& dst, const QString& password) {
    CheckClosed(src);
    CheckClosed(dst);
    RemoveWithCompanions(dst);
    {
        // The password first: a wrong one leaves no copy behind.
        auto db = OpenDatabase(src, password);
        db->Close();
    }
    {
        ExclusiveHold held(src);
        held.VacuumInto(dst);
    }
    VerifyCopy(dst, password);
}

void CompactInPlace(const QString& path, const QString& scratch, const QString& backup, const QString& password) {
    // The former pages are written under a name of their own and take the
    // backup's name only when complete: a run killed on the way leaves the
    // older backup whole, and the start-up removes the half-made one.
    const QString former = scratch + QStringLiteral(".BAK");
    CheckClosed(path);
    CheckClosed(scratch);
    CheckClosed(former);
    CheckClosed(backup);
    RemoveWithCompanions(scratch);
    RemoveWithCompanions(former);
    struct Cleanup {
        const QString& scratch;
        const QString& former;
        ~Cleanup() {
            try {
                RemoveWithCompanions(scratch);
                RemoveWithCompanions(former);
            } catch (const DbError&) {  // the compaction's own outcome is the one to report
            }
        }
    } cleanup{scratch, former};
    // The lock first: nothing is written while another process has the file
    // open, and no process opens it until the compacted pages are in. The
    // copy's check is also the password's.
    ExclusiveHold held(path);
    held.VacuumInto(scratch);
    VerifyCopy(scratch, password);
    {
        auto copy = CreateInstallationDatabase(former);
        try {
            CopyPages(copy->connection()->db(), held.db(), former);
        } catch (const DbError&) {
            copy->Close();
            throw;
        }
        copy->Close();
    }
    // The older backup's companions go first: a journal of the older file
    // must never be played into the new one.
    for (const char* suffix : kCompanions)
        if (*suffix && QFileInfo::exists(backup + QLatin1String(suffix)) &&
            !QFile::remove(backup + QLatin1String(suffix)))
            throw DbError(errCannotOpen, backup + QLatin1String(suffix));
    if (::rename(QFile::encodeName(former).constData(), QFile::encodeName(backup).constData()) != 0)
        throw DbError(errCannotOpen, QDir::toNativeSeparators(backup), QString::fromLocal8Bit(std::strerror(errno)));
    auto compacted = Database::OpenDatabase(scratch, password);
    CopyPages(held.db(), compacted->connection()->db(), path);
    compacted->Close();
}

void Database::CopyRowsInto(const QString& table, const QString& path, const QString& where) {
    conn_->CheckOpen();
    if (!conn_->TableExists(table)) return;  // nothing to copy
    const QString alias = Attach(path);
    struct Detach {
        Database* db;
        QString alias;
        ~Detach() {
            try {
                db->Detach(alias);
            } catch (const DbError&) {
            }
        }
    } detach{this, alias};
    const QString select = QStringLiteral("SELECT * FROM main.") + jetsql::Ident(table) +
                           (where.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    bool exists = false;
    {
        Stmt s = conn_->Prepare(QStringLiteral("SELECT 1 FROM ") + alias +
                                QStringLiteral(".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        s.Bind(1, Variant(table));
        exists = s.Step();
    }
    try {
        if (exists)
            RunStatement(QStringLiteral("INSERT INTO ") + alias + QLatin1Char('.') + jetsql::Ident(table) +
                             QLatin1Char(' ') + select,
                         dbFailOnError);
        else
            SelectInto(alias + QLatin1Char('.') + jetsql::Ident(table), jetsql::Translate(select));
    } catch (const DbError& e) {
        // Only the attached file is written: the disk that fails is its disk,
        // whatever file the connection's own name is.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString target = canonical.isEmpty() ? path : canonical;
        if (e.Number() == errDiskFull) throw DbError(errDiskFull, QDir::toNativeSeparators(target), e.Details());
        if (e.IsInputOutput()) throw DbError::InputOutput(target, e.Details());
        throw;
    }
}

void Database::CopyContentFrom(Database& source) {
    conn_->CheckOpen();
    source.conn_->CheckOpen();
    sqlite3* to = conn_->db();
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", source.conn_->db(), "main");
    if (!backup) conn_->Raise(sqlite3_errcode(to), name_);
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) conn_->Raise(rc, name_);
    conn_->SchemaChanged();
}

std::int64_t Database::PragmaValue(const QString& name) {
    Stmt s = conn_->Prepare(QStringLiteral("PRAGMA ") + name);
    return s.Step() ? sqlite3_column_int64(s, 0) : 0;
}

void Database::CopyDatabaseFile(const QString& from, const QString& to) {
    CheckClosed(from);
    CheckClosed(to);
    if (!QFileInfo::exists(from)) throw DbError(errCannotOpen, from);
    for (const char* suffix : kCompanions) {
        const QString f = to + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::remove(f)) CopyFailed(from + QLatin1String(suffix), f);
    }
    for (const char* suffix : kCompanions) {
        const QString f = from + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::copy(f, to + QLatin1String(suffix)))
            CopyFailed(f, to + QLatin1String(suffix));
    }
}

void Database::DeleteDatabaseFile(const QString& path) {
    CheckClosed(path);
    RemoveWithCompanions(path);
}

void Database::RenameDatabaseFile(const QString& from, const QString& to) {
    CheckClosed(from);
    CheckClosed(to);
    if (!QFileInfo::exists(from)) throw DbError(errCannotOpen, from);
    if (QFileInfo::exists(to)) throw DbError(errCannotOpen, QStringLiteral("目标文件已存在：") + to);
    for (const char* suffix : kCompanions) {
        const QString f = from + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::rename(f, to + QLatin1String(suffix)))
            throw DbError(errCannotOpen, to + QLatin1String(suffix));
    }
}

}  // namespace dao
