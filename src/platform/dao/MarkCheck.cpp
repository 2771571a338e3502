#include "platform/dao/MarkCheck.h"

#include <sqlite3.h>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteRecord.h"

// The engine's pre-update hook reads (built into the system's SQLite; its
// header declares them only where the build asks for it). The hook itself is
// the connection's one (WriteRecord.cpp), which calls MarkCheck_Row.
extern "C" {
int sqlite3_preupdate_old(sqlite3* db, int column, sqlite3_value** value);
int sqlite3_preupdate_new(sqlite3* db, int column, sqlite3_value** value);
}

namespace dao {

// The unit a connection has open for the check: the rows written in it, table
// by table, and the marks gathered in it.
struct MarkCheckLog {
    Connection* conn = nullptr;
    // The FID column of each table (name folded to lower case), -1 for a
    // table without one; as the schema stood at the last look.
    QHash<QByteArray, int> fidColumn;
    struct Written {
        bool addedOrDeleted = false;
        bool changed = false;
        bool anyFile = false;          // a row of no known file (no FID column, a NULL or 0 FID)
        std::set<std::int64_t> files;  // the FIDs of the rows written
    };
    std::map<QByteArray, Written> written;
    struct Gathered {
        const MarkMap* map;
        unsigned bits;
        std::int64_t fid;
        bool shown;  // MarkCheck_Shown: for every file of the map
    };
    std::vector<Gathered> marks;
    bool loose = false;         // the rows were written with no transaction open
    bool looseMarked = false;   // and a mark came after them
    bool looseWatched = false;  // and the connection was watched then
};

namespace {

struct MarkCheckState {
    bool on = false;
    MarkCheckSettings settings;
    std::vector<Connection*> open;
};

// Never destroyed: a connection held by a global closes after static
// objects are gone.
MarkCheckState& MarkCheckStateOf() {
    static MarkCheckState* const state = new MarkCheckState;
    return *state;
}

// True when the rule's table (a trailing '*' a prefix) names the table, whose
// name comes folded to lower case.
bool MarkRuleNames(const MarkRule& rule, const QByteArray& table) {
    const QByteArray pattern = QByteArray(rule.table).toLower();
    if (pattern.endsWith('*')) return table.startsWith(pattern.chopped(1));
    return table == pattern;
}

// The table as the rule names it, or for a prefix as the engine named it
// (folded to lower case).
QString MarkRuleTable(const MarkRule& rule, const QByteArray& table) {
    const QString name = QString::fromLatin1(rule.table);
    return name.endsWith(QLatin1Char('*')) ? QString::fromUtf8(table) : name;
}

// The names of the marks of bits, "SubItems|Reports"; "SubItems or Reports"
// for the marks a rule takes.
QString MarkCheckNames(const MarkMap& map, unsigned bits, const char* joint = "|") {
    QStringList names;
    for (const MarkName& mark : map.marks)
        if ((bits & mark.bit) != 0) names << QString::fromLatin1(mark.name);
    return names.join(QString::fromLatin1(joint));
}

QByteArray MarkCheckFolded(const char* name) {
    QByteArray folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Reads the FID column of every table of the connection's database (outside
// the hook, which may not run statements).
void MarkCheckLoadFids(MarkCheckLog& log) {
    log.fidColumn.clear();
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT m.name, (SELECT p.cid FROM pragma_table_info(m.name) p WHERE p.name = 'FID' COLLATE NOCASE) "
        "FROM sqlite_master m WHERE m.type = 'table'";
    if (sqlite3_prepare_v2(log.conn->db(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!name) continue;
        log.fidColumn.insert(MarkCheckFolded(name),
                             sqlite3_column_type(stmt, 1) == SQLITE_NULL ? -1 : sqlite3_column_int(stmt, 1));
    }
    sqlite3_finalize(stmt);
}

void MarkCheckClear(MarkCheckLog& log) {
    log.written.clear();
    log.marks.clear();
    log.loose = false;
    log.looseMarked = false;
    log.looseWatched = false;
}

bool MarkCheckWatched(const Connection& conn) {
    const MarkCheckSettings& settings = MarkCheckStateOf().settings;
    return !settings.watched || settings.watched(conn);
}

// Compares the unit's rows with its marks, and closes the unit. A unit of
// writes with no transaction open was watched or not when it began (it may
// end as its connection closes, when the program no longer holds it).
void MarkCheckUnit(MarkCheckLog& log) {
    const std::map<QByteArray, MarkCheckLog::Written> written = std::exchange(log.written, {});
    const std::vector<MarkCheckLog::Gathered> gathered = std::exchange(log.marks, {});
    const bool watched = log.loose ? log.looseWatched : MarkCheckWatched(*log.conn);
    MarkCheckClear(log);
    const MarkCheckState& state = MarkCheckStateOf();
    if (written.empty() || !state.on || !state.settings.fail || !watched) return;
    QStringList marked;
    for (const MarkCheckLog::Gathered& g : gathered)
        marked << QString::fromLatin1(g.map->object) + QLatin1Char(' ') + MarkCheckNames(*g.map, g.bits) +
                      (g.shown  ? QStringLiteral(" shown")
                       : g.fid ? QStringLiteral(" of file %1").arg(g.fid)
                               : QString());
    marked.removeDuplicates();
    const QString seen = marked.isEmpty() ? QStringLiteral("none") : marked.join(QStringLiteral(", "));
    for (const MarkMap* map : state.settings.maps) {
        for (const auto& entry : written) {
            // Named apart (not a structured binding), so that the lambdas
            // below may capture them.
            const auto& table = entry.first;
            const auto& rows = entry.second;
            for (const MarkRule& rule : map->rules) {
                if (!MarkRuleNames(rule, table) || (rule.addedOrDeleted && !rows.addedOrDeleted) ||
                    (rule.changed && !rows.changed))
                    continue;
                const auto covered = [&](std::optional<std::int64_t> file) {
                    return std::any_of(gathered.begin(), gathered.end(), [&](const MarkCheckLog::Gathered& g) {
                        return g.map == map && (g.bits & rule.bits) != 0 && (!file || g.shown || g.fid == *file);
                    });
                };
                const auto fail = [&](const QString& of) {
                    state.settings.fail(QString::fromLatin1(map->object) + QStringLiteral(": ") +
                                        MarkRuleTable(rule, table) + of + QStringLiteral(" written without the mark ") +
                                        MarkCheckNames(*map, rule.bits, " or ") + QStringLiteral(" (marked: ") + seen +
                                        QLatin1Char(')'));
                };
                if (rows.anyFile && !covered(std::nullopt)) fail(QString());
                for (const std::int64_t file : rows.files)
                    if (!covered(file)) fail(QStringLiteral(" of file %1").arg(file));
            }
        }
    }
}

}  // namespace

// The engine's call before each row it changes in a table.
void MarkCheck_Row(Connection& conn, sqlite3* db, int op, const char* zDb, const char* zName, long long,
                   long long) {
    if (std::strcmp(zDb, "main") != 0 || !MarkCheckStateOf().on || !conn.markCheck) return;
    MarkCheckLog& log = *conn.markCheck;
    // A write the layer runs as a unit of its own is checked as a write with
    // no transaction open.
    if (log.conn->transDepth == 0 || log.conn->lone) {
        const MarkCheckSettings& settings = MarkCheckStateOf().settings;
        if (!settings.loose || (settings.looseWhen && !settings.looseWhen())) return;
        // A write with no transaction open: it ends the unit before it once
        // that one was marked, and opens a unit of its own.
        if (log.loose && log.looseMarked) MarkCheckUnit(log);
        if (!log.loose) {
            MarkCheckClear(log);
            log.looseWatched = MarkCheckWatched(*log.conn);
        }
        log.loose = true;
    }
    const QByteArray table = MarkCheckFolded(zName);
    MarkCheckLog::Written& rows = log.written[table];
    (op == SQLITE_UPDATE ? rows.changed : rows.addedOrDeleted) = true;
    const int column = log.fidColumn.value(table, -1);
    const auto file = [&](int (*read)(sqlite3*, int, sqlite3_value**)) {
        sqlite3_value* value = nullptr;
        // File 0 names no file: the row is of no known file.
        const std::int64_t fid =
            column >= 0 && read(db, column, &value) == SQLITE_OK && value && sqlite3_value_type(value) != SQLITE_NULL
                ? sqlite3_value_int64(value)
                : 0;
        if (fid != 0)
            rows.files.insert(fid);
        else
            rows.anyFile = true;
    };
    if (op != SQLITE_INSERT) file(&sqlite3_preupdate_old);
    if (op != SQLITE_DELETE) file(&sqlite3_preupdate_new);
}

namespace {

void MarkCheckAttach(Connection& conn) {
    if (conn.markCheck || !conn.isOpen()) return;
    conn.markCheck = std::make_shared<MarkCheckLog>();
    conn.markCheck->conn = &conn;
    MarkCheckLoadFids(*conn.markCheck);
    WriteRecord_HookUpdate(conn);
}

void MarkCheckDetach(Connection& conn) {
    if (!conn.markCheck) return;
    conn.markCheck.reset();
    WriteRecord_HookUpdate(conn);
}

void MarkCheckAdd(Database& db, MarkCheckLog::Gathered mark) {
    if (!MarkCheckStateOf().on || !db.connection()) return;
    Connection& conn = *db.connection();
    MarkCheckAttach(conn);
    if (!conn.markCheck) return;
    MarkCheckLog& log = *conn.markCheck;
    if (conn.transDepth == 0) {
        // With no transaction open a mark follows the rows it stands for.
        if (!log.loose) return;
        log.looseMarked = true;
    }
    log.marks.push_back(mark);
}

}  // namespace

void MarkCheck_Start(MarkCheckSettings settings) {
    MarkCheckState& state = MarkCheckStateOf();
    if (state.on) MarkCheck_Flush();
    state.settings = std::move(settings);
    state.on = true;
    for (Connection* conn : state.open) MarkCheckAttach(*conn);
}

void MarkCheck_Stop() {
    MarkCheckState& state = MarkCheckStateOf();
    if (state.on) MarkCheck_Flush();
    for (Connection* conn : state.open) MarkCheckDetach(*conn);
    state.on = false;
    state.settings = {};
}

bool MarkCheck_On() { return MarkCheckStateOf().on; }

void MarkCheck_Flush() {
    for (Connection* conn : MarkCheckStateOf().open)
        if (conn->markCheck && conn->markCheck->loose) MarkCheckUnit(*conn->markCheck);
}

void MarkCheck_Opened(Connection& conn) {
    MarkCheckState& state = MarkCheckStateOf();
    state.open.push_back(&conn);
    if (state.on) MarkCheckAttach(conn);
}

void MarkCheck_Closed(Connection& conn) {
    MarkCheckState& state = MarkCheckStateOf();
    if (conn.markCheck && conn.markCheck->loose) MarkCheckUnit(*conn.markCheck);
    MarkCheckDetach(conn);
    state.open.erase(std::remove(state.open.begin(), state.open.end(), &conn), state.open.end());
}

void MarkCheck_SchemaChanged(Connection& conn) {
    if (conn.markCheck) MarkCheckLoadFids(*conn.markCheck);
}

void MarkCheck_Begin(Connection& conn) {
    if (!MarkCheckStateOf().on) return;
    MarkCheckAttach(conn);
    if (!conn.markCheck) return;
    MarkCheckLog& log = *conn.markCheck;
    if (log.loose) MarkCheckUnit(log);
    MarkCheckClear(log);
}

void MarkCheck_Gather(Database& db, const MarkMap* map, unsigned bits, std::int64_t fid) {
    if (!map || !MarkCheckStateOf().on) return;
    if (const auto& forget = MarkCheckStateOf().settings.forget) bits = forget(*map, bits);
    if (bits != 0) MarkCheckAdd(db, {map, bits, fid, false});
}

void MarkCheck_Shown(Database* db, const MarkMap& map, unsigned bits, const char* file, const char* function) {
    const MarkCheckState& state = MarkCheckStateOf();
    if (!db || !state.on) return;
    const QString path = QString::fromUtf8(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const std::vector<MarkCheckShownPlace>& places = MarkCheck_ShownPlaces();
    const bool listed = std::any_of(places.begin(), places.end(), [&](const MarkCheckShownPlace& p) {
        return path.endsWith(QStringLiteral("src/") + QString::fromLatin1(p.file)) &&
               std::strcmp(function, p.function) == 0;
    });
    if (!listed && state.settings.fail)
        state.settings.fail(QStringLiteral("an unlisted place counts rows as shown: ") + path + QStringLiteral(": ") +
                            QString::fromUtf8(function));
    MarkCheckAdd(*db, {&map, bits, 0, true});
}

void MarkCheck_Commit(const Database& db) {
    if (!db.connection() || !db.connection()->markCheck) return;
    MarkCheckUnit(*db.connection()->markCheck);
}

}  // namespace dao
