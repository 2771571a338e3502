// The table and index catalogue, compaction and the file operations on closed
// databases.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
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
}

void RemoveWithCompanions(const QString& path) {
    for (const char* suffix : kCompanions) {
        const QString f = path + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::remove(f)) throw DbError(errCannotOpen, f);
    }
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

void Database::CompactDatabase(const QString& src, const QString& dst, const QString& password) {
    CheckClosed(src);
    CheckClosed(dst);
    RemoveWithCompanions(dst);
    {
        auto db = OpenDatabase(src, password);
        Stmt s = db->conn_->Prepare(QStringLiteral("VACUUM INTO ?1"));
        s.Bind(1, Variant(dst));
        try {
            s.Step();
        } catch (const DbError&) {
            s.Release();
            db->Close();
            RemoveWithCompanions(dst);
            throw;
        }
        s.Release();
        db->Close();
    }
    try {
        auto copy = OpenDatabase(dst, password);
        Stmt s = copy->conn_->Prepare(QStringLiteral("PRAGMA integrity_check"));
        const bool ok = s.Step() && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) ==
                                        QLatin1String("ok");
        s.Release();
        copy->Close();
        if (!ok) throw DbError(errCannotOpen, dst + QStringLiteral(" (integrity_check)"));
    } catch (const DbError&) {
        RemoveWithCompanions(dst);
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
    RemoveWithCompanions(to);
    for (const char* suffix : kCompanions) {
        const QString f = from + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::copy(f, to + QLatin1String(suffix)))
            throw DbError(errCannotOpen, to + QLatin1String(suffix));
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
