#include "platform/dao/Database.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <exception>

#include <sys/stat.h>

#include "platform/dao/Connection.h"
#include "platform/dao/FilesInUse.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/KeysetRecordset.h"
#include "platform/dao/MarkCheck.h"
#include "platform/dao/WriteRecord.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Repainting.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/dao/TableRecordset.h"
#include "platform/vb/App.h"

namespace dao {

using jetsql::Tok;
using jetsql::Token;
using platform::Variant;

namespace {

// Open connections per canonical path (one thread uses the layer). The table
// is never destroyed: a database that a static or global still holds when the
// process ends closes after every other static is gone, and finds it there.
QHash<QString, int>& Handles() {
    static auto* handles = new QHash<QString, int>();
    return *handles;
}

// The place a path names, whether or not a file stands there: the canonical
// path of an existing file; the file a dangling symbolic link leads to; else
// the canonical folder with the name, so that "./TARVO.MDB-journal" and a
// link to the folder name one missing file as they would once it exists.
QString Canonical(const QString& path, int links = 0) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    if (!c.isEmpty()) return c;
    if (fi.isSymLink() && links < 8) return Canonical(fi.symLinkTarget(), links + 1);
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? fi.absoluteFilePath() : QDir(folder).filePath(fi.fileName());
}

// The files SQLite has open for this process's connections, by canonical path,
// with the number of connections on each (a staged import source counts as its
// staged copy here, the file the engine really holds).
QHash<QString, int>& HeldFiles() {
    static auto* held = new QHash<QString, int>();
    return *held;
}

void Release(QHash<QString, int>& table, const QString& key) {
    auto it = table.find(key);
    if (it != table.end() && --(*it) <= 0) table.erase(it);
}

// The device and inode of a file, told without opening it.
bool FileIdentity(const QString& path, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

const char* kSecurityTable = "dao_Security";

QString HashOf(const QString& salt, const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsLocaleConnect(const QString& password) { return password.startsWith(QLatin1Char(';')); }

size_t NextSolid(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && (t[i].type == Tok::Space || t[i].type == Tok::Comment)) ++i;
    return i;
}

QString Unquote(const QString& literal) {
    QString s = literal.mid(1, literal.size() - 2);
    s.replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

// "alias.table" or "table" -> (schema, table).
std::pair<QString, QString> SplitTarget(const QString& target) {
    const auto t = jetsql::Tokenize(target);
    QString db = QStringLiteral("main"), table;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].type == Tok::Ident || t[i].type == Tok::Quoted) {
            if (i + 2 < t.size() && t[i + 1].IsOp(".")) {
                db = t[i].Name();
                table = t[i + 2].Name();
                break;
            }
            table = t[i].Name();
            break;
        }
    }
    return {db, table};
}

}  // namespace

namespace {

// A file that failed to open, told with the path the caller gave: damaged or
// no database says so, a full disk (a new file's first page) names the disk,
// anything else cannot be opened; the engine's text stays in the details.
DbError OpenError(const QString& path, const DbError& e) {
    if (e.IsDamaged()) return DbError::Damaged(path, e.Details());
    if (e.Number() == errDiskFull) return e;
    return DbError(errCannotOpen, QDir::toNativeSeparators(path), e.Details().isEmpty() ? e.Description() : e.Details());
}

}  // namespace

namespace {

// The files beside a database that the engine opens with it: the WAL and its
// index, and the rollback journal.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// True when a connection of this process has the file itself open.
bool IsHeldFile(const QString& path) {
    const QHash<QString, int>& held = HeldFiles();
    if (held.isEmpty()) return false;
    if (held.contains(Canonical(path))) return true;
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        if (IsSameFile(path, it.key())) return true;
    return false;
}

}  // namespace

bool IsHeldAsDatabase(const QString& path) {
    const QHash<QString, int>& held = HeldFiles();
    if (held.isEmpty()) return false;
    if (IsHeldFile(path)) return true;
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        for (const char* suffix : kCompanionSuffixes)
            if (IsSameFile(path, it.key() + QLatin1String(suffix))) return true;
    return false;
}

bool IsSameFile(const QString& a, const QString& b) {
    if (Canonical(a) == Canonical(b)) return true;
    dev_t da = 0, db = 0;
    ino_t ia = 0, ib = 0;
    return FileIdentity(a, da, ia) && FileIdentity(b, db, ib) && da == db && ia == ib;
}

bool IsJetDatabase(const QString& path) { return FormatOfFile(path) == SourceFormat::Jet; }

void RefuseJetDatabase(const QString& path) {
    if (IsJetDatabase(path))
        throw DbError(errUnrecognizedFormat, QStringLiteral("“%1”是旧版本格式（Jet）的数据库，本系统不能直接打开。")
                                                 .arg(QDir::toNativeSeparators(path)));
}

std::shared_ptr<Database> Database::OpenConnection(const QString& path, bool readOnly, bool create) {
    const QString canonical = Canonical(path);
    // A companion of a database this process holds (its -wal, -shm or
    // -journal) is never opened as a database: closing the descriptor would
    // drop the process's locks on it.
    if (!IsHeldFile(path) && IsHeldAsDatabase(path))
        throw DbError(errAlreadyOpen, QDir::toNativeSeparators(path));
    if (!create && !QFileInfo::exists(path)) throw DbError(errCannotOpen, path);
    if (!create) RefuseJetDatabase(path);
    sqlite3* db = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) flags |= SQLITE_OPEN_CREATE;
    // A connection is used by the thread that opened it only (the program runs
    // its database work on the window thread), so SQLite need not lock it on
    // every call.
    flags |= SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close_v2(db);
        throw DbError(errCannotOpen, QDir::toNativeSeparators(path), msg);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::shared_ptr<Database> self(new Database());
    self->conn_ = std::make_shared<Connection>(db, canonical, readOnly);
    self->name_ = canonical;
    Handles()[canonical]++;
    HeldFiles()[canonical]++;
    try {
        // A damaged or foreign file fails here.
        Stmt s = self->conn_->Prepare(QStringLiteral("SELECT count(*) FROM main.sqlite_master"));
        s.Step();
    } catch (const DbError& e) {
        self->Close();
        throw OpenError(path, e);
    }
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        self->Close();
        throw DbError(errCannotOpen, path + QStringLiteral(" (只读文件)"));
    }
    RegisterSqlFunctions(*self->conn_);
    self->conn_->Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Up to 16 MiB of the file's pages (the engine keeps 2 MiB): the item list
    // of a file of 40,000 items takes 2.7 MB and its indexes 1.6 MB, and a
    // list opened in the order of its tree reads its rows through an index,
    // page after page at random; with 2 MiB most of them fall out before the
    // next row of the same page is read, and the open reads the list twice
    // over. Only pages read take memory.
    self->conn_->Exec(QStringLiteral("PRAGMA cache_size = -16384"));
    return self;
}

std::shared_ptr<Database> Database::OpenDatabase(const QString& path, const QString& password, bool readOnly) {
    auto db = OpenConnection(path, readOnly, false);
    const bool system = !password.isEmpty() && !IsLocaleConnect(password);
    try {
        db->CheckPassword(IsLocaleConnect(password) ? QString() : password);
        if (!readOnly) {
            if (system)
                db->conn_->Exec(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
            else
                db->conn_->Exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
    } catch (const DbError& e) {
        db->Close();
        if (e.Number() == errNotValidPassword) throw;
        throw OpenError(path, e);
    }
    return db;
}

std::shared_ptr<Database> Database::OpenImportSource(const QString& path) {
    if (!IsJetDatabase(path)) return OpenDatabase(path, QString(), true);
    auto staged = std::make_shared<StagedFile>(path);
    auto db = OpenConnection(staged->Path(), /*readOnly=*/true, false);
    // The connection is counted, and named, as the original file.
    const QString original = Canonical(path);
    Release(Handles(), db->name_);
    db->name_ = original;
    Handles()[original]++;
    db->staged_ = std::move(staged);
    LinkedTablesNotice::Record(db->staged_->LinkedTables());
    return db;
}

QString Database::AttachPath() const { return staged_ ? staged_->Path() : name_; }

std::shared_ptr<Database> Database::CreateDatabase(const QString& path) {
    RefuseFileInUse(path);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString f = path + QLatin1String(suffix);
        if (QFileInfo::exists(f) && !QFile::remove(f)) throw DbError(errCannotOpen, f);
    }
    auto db = OpenConnection(path, false, true);
    try {
        db->conn_->Exec(QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA user_version = 1"));
    } catch (const DbError& e) {
        db->Close();
        QFile::remove(path);
        throw OpenError(path, e);
    }
    if (!QFileInfo::exists(path)) {
        db->Close();
        throw DbError(errCannotOpen, path);
    }
    return db;
}

int Database::OpenHandles(const QString& path) { return Handles().value(Canonical(path), 0); }

Database::~Database() { Close(); }

void Database::Close() {
    if (!conn_ || !conn_->isOpen()) return;
    const QString held = conn_->path();
    conn_->Close();
    Release(Handles(), name_);
    Release(HeldFiles(), held);
    staged_.reset();
}

bool Database::IsOpen() const { return conn_ && conn_->isOpen(); }

// ---- Password ---------------------------------------------------------------

void Database::CheckPassword(const QString& password) {
    if (!conn_->TableExists(QLatin1String(kSecurityTable))) return;
    Stmt s = conn_->Prepare(QStringLiteral("SELECT Salt, Hash FROM main.dao_Security LIMIT 1"));
    if (!s.Step()) return;
    const QString salt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    const QString hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    if (HashOf(salt, password) != hash) throw DbError(errNotValidPassword);
}

void Database::NewPassword(const QString& oldPassword, const QString& newPassword) {
    conn_->CheckOpen();
    CheckPassword(oldPassword);
    conn_->Exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS main.dao_Security (Salt TEXT NOT NULL, Hash TEXT NOT NULL)"));
    conn_->Exec(QStringLiteral("DELETE FROM main.dao_Security"));
    if (!newPassword.isEmpty()) {
        const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
        Stmt s = conn_->Prepare(QStringLiteral("INSERT INTO main.dao_Security (Salt, Hash) VALUES (?, ?)"));
        s.Bind(1, Variant(salt));
        s.Bind(2, Variant(HashOf(salt, newPassword)));
        s.Step();
    }
    conn_->SchemaChanged();
}

// ---- Execute ----------------------------------------------------------------

// The end of a statement is a progress point: inside a long command the
// window repaints there at most every 50 ms (vb::ProgressPoint), so that a
// command of many statements never freezes it longer than its longest one.
void Database::Execute(const QString& sql, int options) {
    RunStatement(sql, options);
    vb::ProgressPoint();
}

void Database::Execute(const QString& sql, const QHash<QString, Variant>& params, int options) {
    RunStatement(sql, options, params);
    vb::ProgressPoint();
}

void Database::RunStatement(const QString& jetSql, int options, const QHash<QString, Variant>& params) {
    conn_->CheckOpen();
    {
        auto hit = translated_.constFind(jetSql);
        if (hit != translated_.constEnd() && hit->options == options &&
            hit->schemaGeneration == conn_->schemaGeneration()) {
            RunTranslated(hit->run, hit->ddl, params);
            return;
        }
    }
    const int givenOptions = options;
    bool otherFiles = false;
    std::vector<Token> t = jetsql::Tokenize(jetSql);
    // Exactly one statement: after a ';' only blanks may follow. Comments are
    // refused too: the system's statements have none, and a spliced "--" would
    // cut the rest of a condition off.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].type == Tok::Comment) throw DbError(errSyntax, QStringLiteral("语句中不能有注释：") + jetSql);
        if (t[i].type != Tok::Semicolon) continue;
        for (size_t k = i + 1; k < t.size(); ++k)
            if (t[k].type != Tok::Space && t[k].type != Tok::Semicolon)
                throw DbError(errSyntax, QStringLiteral("只能执行一条语句：") + jetSql);
        t.resize(i);
        break;
    }
    // Other database files: "table IN '<path>'" -> an attached alias. A file the
    // caller attached beforehand (Attach, before BeginTrans: the engine refuses
    // to attach inside a transaction) is used under its alias and stays attached.
    QStringList aliases;
    QHash<QString, QString> aliasOf;
    bool attachedRead = false;
    auto readAttached = [&] {
        if (attachedRead) return;
        attachedRead = true;
        Stmt s = conn_->Prepare(QStringLiteral("SELECT name, file FROM pragma_database_list WHERE seq > 1"));
        while (s.Step()) {
            const QString file = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (!file.isEmpty())
                aliasOf.insert(Canonical(file),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        }
    };
    struct Detacher {
        Database* db;
        QStringList* aliases;
        ~Detacher() {
            for (const QString& a : *aliases) {
                try {
                    db->Detach(a);
                } catch (const DbError&) {  // the statement's own error is the one to report
                }
            }
        }
    } detacher{this, &aliases};
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].Is("IN")) continue;
        const size_t lit = NextSolid(t, i + 1);
        if (lit >= t.size() || t[lit].type != Tok::String) continue;
        size_t prev = i;
        while (prev > 0 && t[prev - 1].type == Tok::Space) --prev;
        if (prev == 0 || !(t[prev - 1].type == Tok::Ident || t[prev - 1].type == Tok::Quoted)) continue;
        const QString path = Unquote(t[lit].text);
        otherFiles = true;
        readAttached();
        QString alias = aliasOf.value(Canonical(path));
        if (alias.isEmpty()) {
            alias = Attach(path);
            aliases << alias;
            aliasOf.insert(Canonical(path), alias);
        }
        t[prev - 1].text = alias + QLatin1Char('.') + t[prev - 1].text;
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(lit) + 1);
    }
    const QString sql = jetsql::Translate(jetsql::Join(t));
    t = jetsql::Tokenize(sql);
    const size_t first = NextSolid(t, 0);
    if (first >= t.size()) throw DbError(errSyntax, jetSql);
    if (t[first].Is("SELECT")) {
        // SELECT ... INTO target FROM ...
        int depth = 0;
        for (size_t i = first; i < t.size(); ++i) {
            if (t[i].type == Tok::LParen) ++depth;
            if (t[i].type == Tok::RParen) --depth;
            if (depth == 0 && t[i].Is("INTO")) {
                const size_t target = NextSolid(t, i + 1);
                size_t end = target + 1;
                if (end + 1 < t.size() && t[end].IsOp(".")) end += 2;
                const QString targetText = jetsql::Join(t, target, end);
                std::vector<Token> rest(t.begin(), t.begin() + static_cast<long>(i));
                rest.insert(rest.end(), t.begin() + static_cast<long>(end), t.end());
                SelectInto(targetText, jetsql::Join(rest));
                return;
            }
        }
        throw DbError(errCannotExecuteSelect, jetSql);
    }
    if (t[first].Is("INSERT")) {
        // INSERT INTO target SELECT ... (no column list): by name.
        size_t k = NextSolid(t, first + 1);
        if (k < t.size() && t[k].Is("INTO")) {
            const size_t target = NextSolid(t, k + 1);
            size_t end = target + 1;
            if (end + 1 < t.size() && t[end].IsOp(".")) end += 2;
            const size_t next = NextSolid(t, end);
            if (next < t.size() && t[next].Is("SELECT")) {
                const QString targetText = jetsql::Join(t, target, end);
                const QString select = jetsql::Join(t, next, t.size());
                auto [schema, table] = SplitTarget(targetText);
                // The target's columns.
                QHash<QString, QString> targetColumns;
                {
                    Stmt s = conn_->Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"));
                    s.Bind(1, Variant(table));
                    s.Bind(2, Variant(schema));
                    while (s.Step()) {
                        const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
                        targetColumns.insert(c.toLower(), c);
                    }
                }
                if (targetColumns.isEmpty()) throw DbError(errInputTableNotFound, targetText);
                QStringList names;
                {
                    Stmt s = conn_->Prepare(select);
                    for (int c = 0; c < sqlite3_column_count(s); ++c)
                        names << QString::fromUtf8(sqlite3_column_name(s, c));
                }
                // A name given twice: the later column wins ("SELECT T.*, 5 AS FID").
                QStringList pick, into;
                QHash<QString, int> seen;
                QStringList subNames;
                for (const QString& n : names) {
                    const int count = seen.value(n.toLower(), 0);
                    subNames << (count == 0 ? n : n + QLatin1Char(':') + QString::number(count));
                    seen[n.toLower()] = count + 1;
                }
                bool duplicates = false;
                for (int c = 0; c < names.size(); ++c) {
                    const QString lower = names[c].toLower();
                    bool later = false;
                    for (int d = c + 1; d < names.size(); ++d)
                        if (names[d].toLower() == lower) later = true;
                    if (later) {
                        duplicates = true;
                        continue;
                    }
                    if (!targetColumns.contains(lower)) throw DbError(errUnknownFieldName, names[c]);
                    into << jetsql::Ident(targetColumns.value(lower));
                    pick << jetsql::Ident(subNames[c]);
                }
                QString insert = (options & dbSkipKeyConflicts) ? QStringLiteral("INSERT OR IGNORE INTO ")
                                                                : QStringLiteral("INSERT INTO ");
                insert += (schema == QLatin1String("main") ? QStringLiteral("main.")
                                                           : jetsql::Ident(schema) + QLatin1Char('.')) +
                          jetsql::Ident(table) + QStringLiteral(" (") + into.join(QStringLiteral(", ")) +
                          QStringLiteral(") ");
                insert += duplicates ? QStringLiteral("SELECT ") + pick.join(QStringLiteral(", ")) +
                                           QStringLiteral(" FROM (") + select + QLatin1Char(')')
                                     : select;
                t = jetsql::Tokenize(insert);
                options &= ~dbSkipKeyConflicts;  // already applied
            }
        }
    }
    QString run = jetsql::Join(t);
    if (options & dbSkipKeyConflicts) {
        const size_t f = NextSolid(t, 0);
        if (t[f].Is("INSERT") || t[f].Is("UPDATE")) {
            const size_t n = NextSolid(t, f + 1);
            if (!(n < t.size() && t[n].Is("OR"))) {
                t[f].text += QStringLiteral(" OR IGNORE");
                run = jetsql::Join(t);
            }
        }
    }
    const size_t f = NextSolid(t, 0);
    const bool ddl = t[f].Is("CREATE") || t[f].Is("DROP") || t[f].Is("ALTER");
    if (!otherFiles && !ddl) {
        constexpr int kKept = 1000;  // statements with their values written in would grow it without end
        if (translated_.size() >= kKept) translated_.clear();
        translated_.insert(jetSql, Translated{givenOptions, run, ddl, conn_->schemaGeneration()});
    }
    RunTranslated(run, ddl, params);
}

void Database::RunTranslated(const QString& run, bool ddl, const QHash<QString, Variant>& params) {
    {
        Stmt s = conn_->Prepare(run);
        const int n = sqlite3_bind_parameter_count(s);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(s, i);
            if (!name || !params.contains(QString::fromUtf8(name + 1))) throw DbError(errTooFewParameters);
            s.Bind(i, params.value(QString::fromUtf8(name + 1)));
        }
        const bool readOnly = sqlite3_stmt_readonly(s) != 0;
        try {
            while (s.Step()) {
            }
        } catch (...) {
            if (!readOnly) conn_->BumpEpoch();
            throw;
        }
        recordsAffected_ = conn_->Changes();
        if (!readOnly) conn_->BumpEpoch();
    }
    if (ddl) conn_->SchemaChanged();
}

void Database::SelectInto(const QString& target, const QString& selectSql) {
    auto [schema, table] = SplitTarget(target);
    const QString qualified = jetsql::Ident(schema) + QLatin1Char('.') + jetsql::Ident(table);
    {
        Stmt s = conn_->Prepare(
            QStringLiteral("SELECT 1 FROM ") + jetsql::Ident(schema) +
            QStringLiteral(".sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
        s.Bind(1, Variant(table));
        if (s.Step()) throw DbError(errTableExists, table);
    }
    QStringList defs, names;
    {
        Stmt s = conn_->Prepare(selectSql);
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(s, c));
            const char* decl = sqlite3_column_decltype(s, c);
            QString type = decl ? QString::fromUtf8(decl) : QString();
            const DataType dt = TypeFromDeclared(type);
            if (dt == dbText || dt == dbMemo) type += QStringLiteral(" COLLATE NOCASE");
            defs << jetsql::Ident(name) + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
            names << jetsql::Ident(name);
        }
    }
    conn_->Exec(QStringLiteral("CREATE TABLE ") + qualified + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) +
                QLatin1Char(')'));
    conn_->SchemaChanged();
    Stmt s = conn_->Prepare(QStringLiteral("INSERT INTO ") + qualified + QStringLiteral(" (") +
                            names.join(QStringLiteral(", ")) + QStringLiteral(") ") + selectSql);
    while (s.Step()) {
    }
    recordsAffected_ = conn_->Changes();
    conn_->BumpEpoch();
}

void Database::AppendByName(const QString& target, const QString& selectSql, int options) {
    RunStatement(QStringLiteral("INSERT INTO ") + target + QLatin1Char(' ') + selectSql, options);
}

// ---- Other database files ---------------------------------------------------

QString Database::Attach(const QString& path) {
    conn_->CheckOpen();
    if (conn_->transDepth > 0) throw DbError(errGeneric, QStringLiteral("事务中不能连接其他数据库：") + path);
    RefuseJetDatabase(path);
    const QString alias = QStringLiteral("xdb") + QString::number(++attachCounter_);
    Stmt s = conn_->Prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + alias);
    s.Bind(1, Variant(path));
    s.Step();
    return alias;
}

void Database::Detach(const QString& alias) {
    conn_->CheckOpen();
    conn_->Exec(QStringLiteral("DETACH DATABASE ") + jetsql::Ident(alias));
}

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

// ---- Recordsets -------------------------------------------------------------

namespace {

bool LooksLikeName(const QString& text) {
    const auto t = jetsql::Tokenize(text.trimmed());
    return t.size() == 1 && (t[0].type == Tok::Ident || t[0].type == Tok::Quoted);
}

}  // namespace

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& tableOrSql, RecordsetType type) {
    conn_->CheckOpen();
    if (LooksLikeName(tableOrSql)) {
        const QString name = jetsql::Tokenize(tableOrSql.trimmed())[0].Name();
        if (auto schema = conn_->Schema(name)) {
            if (type == dbOpenTable) return std::make_shared<TableRecordset>(conn_, schema);
            return OpenQuery(conn_, QStringLiteral("SELECT * FROM ") + jetsql::Ident(schema->name), type);
        }
        if (QueryDefNames().contains(name, Qt::CaseInsensitive)) return QueryDefs(name)->OpenRecordset(type);
        throw DbError(errObjectNotFound, name);
    }
    if (type == dbOpenTable) throw DbError(errInvalidArgument, tableOrSql);
    return OpenQuery(conn_, tableOrSql, type);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& sql, RecordsetType type,
                                                   const QHash<QString, Variant>& params) {
    conn_->CheckOpen();
    if (type == dbOpenTable) throw DbError(errInvalidArgument, sql);
    return OpenQuery(conn_, sql, type, params);
}

}  // namespace dao
