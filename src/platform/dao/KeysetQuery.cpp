// Opening a keyset or snapshot from Jet SQL: the statement is read into a
// plan (its tables, the columns that identify each row, the SQLite text), a
// plan is kept by its text so that a query opened once per row is read once,
// and a recordset is opened over a plan.
#include "platform/dao/KeysetRecordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/JetSql.h"

namespace dao {

using jetsql::Tok;
using jetsql::Token;
using platform::Variant;

// ---- Opening from SQL -------------------------------------------------------

namespace {

struct TableRef {
    QString table;
    QString alias;  // "" = none
    QString Qualifier() const { return alias.isEmpty() ? table : alias; }
};

struct Analysis {
    bool select = false;
    bool updatable = true;
    std::vector<TableRef> tables;
    size_t selectPos = 0;  // token index of SELECT
    size_t listStart = 0;  // first token of the select list
    size_t orderEnd = 0;   // where a tie-break key goes (before LIMIT or the end)
    size_t fromPos = 0;    // the FROM of the query
    size_t fromEnd = 0;    // the end of its FROM clause (WHERE, GROUP, ORDER, … or the end)
    bool hasOrder = false;
};

bool IsKeyword(const Token& t) {
    static const char* words[] = {"WHERE", "INNER", "LEFT",   "RIGHT",     "OUTER",  "JOIN",  "ON",
                                  "GROUP", "ORDER", "HAVING", "LIMIT",     "UNION",  "CROSS", "NATURAL",
                                  "USING", "AS",    "EXCEPT", "INTERSECT", "WINDOW", "FULL"};
    for (const char* w : words)
        if (t.Is(w)) return true;
    return false;
}

Analysis Analyse(const std::vector<Token>& t) {
    Analysis a;
    size_t i = 0;
    while (i < t.size() && (t[i].type == Tok::Space || t[i].type == Tok::Comment)) ++i;
    if (i >= t.size() || !t[i].Is("SELECT")) return a;
    a.select = true;
    a.selectPos = i;
    a.listStart = i + 1;
    int depth = 0;
    bool inFrom = false;
    bool expectTable = false;
    size_t limitPos = t.size();
    size_t end = t.size();
    while (end > 0 && (t[end - 1].type == Tok::Space || t[end - 1].type == Tok::Semicolon)) --end;
    for (size_t k = i + 1; k < end; ++k) {
        const Token& tok = t[k];
        if (tok.type == Tok::Space || tok.type == Tok::Comment) continue;
        if (tok.type == Tok::LParen) {
            size_t n = k + 1;
            while (n < end && t[n].type == Tok::Space) ++n;
            if (inFrom && n < end && t[n].Is("SELECT")) a.updatable = false;  // a derived table
            ++depth;
            continue;
        }
        if (tok.type == Tok::RParen) {
            --depth;
            continue;
        }
        if (depth == 0) {
            if (tok.Is("DISTINCT") && !inFrom) a.updatable = false;
            if (tok.Is("GROUP") || tok.Is("UNION") || tok.Is("EXCEPT") || tok.Is("INTERSECT") || tok.Is("HAVING"))
                a.updatable = false;
            if (tok.Is("FROM")) {
                inFrom = true;
                expectTable = true;
                if (!a.fromPos) a.fromPos = k;
                continue;
            }
            if (tok.Is("WHERE") || tok.Is("GROUP") || tok.Is("ORDER") || tok.Is("HAVING") || tok.Is("LIMIT") ||
                tok.Is("WINDOW")) {
                if (inFrom && !a.fromEnd) a.fromEnd = k;
                inFrom = false;
            }
            if (tok.Is("ORDER")) a.hasOrder = true;
            if (tok.Is("LIMIT")) limitPos = k;
        }
        if (!inFrom && tok.type == Tok::Ident) {
            static const char* aggregates[] = {"COUNT", "SUM",  "AVG",   "MIN",         "MAX",
                                               "FIRST", "LAST", "TOTAL", "GROUP_CONCAT"};
            size_t n = k + 1;
            while (n < end && t[n].type == Tok::Space) ++n;
            if (n < end && t[n].type == Tok::LParen)
                for (const char* g : aggregates)
                    if (tok.Is(g)) a.updatable = false;
        }
        if (inFrom) {
            if (tok.type == Tok::Comma || tok.Is("JOIN")) {
                expectTable = true;
                continue;
            }
            if (expectTable && (tok.type == Tok::Ident || tok.type == Tok::Quoted)) {
                TableRef ref;
                ref.table = tok.Name();
                size_t n = k + 1;
                if (n + 1 < end && t[n].IsOp(".")) {  // schema.table
                    ref.table = t[n + 1].Name();
                    n += 2;
                    a.updatable = false;  // another database's table
                }
                k = n - 1;
                while (n < end && t[n].type == Tok::Space) ++n;
                if (n < end && t[n].Is("AS")) {
                    ++n;
                    while (n < end && t[n].type == Tok::Space) ++n;
                }
                if (n < end && (t[n].type == Tok::Ident || t[n].type == Tok::Quoted) && !IsKeyword(t[n])) {
                    ref.alias = t[n].Name();
                    k = n;
                }
                a.tables.push_back(ref);
                expectTable = false;
            }
        }
    }
    a.orderEnd = std::min(limitPos, end);
    if (!a.fromEnd) a.fromEnd = end;
    if (a.tables.empty()) a.updatable = false;
    return a;
}

// The base table each result column is taken from, read off the select list:
// "*" spans every table in FROM order, "x.*" the table named (or aliased) x, and
// "x.col [AS name]" is that table's column; other items give -1. Needed where a
// table is joined to itself ("List AS c INNER JOIN List AS p"): the engine
// reports the table of such a column, not which of its aliases. Empty when the
// list cannot be read this way (the caller then leaves those columns computed).
std::vector<int> SelectListBases(const std::vector<Token>& t, const Analysis& a,
                                 const std::vector<std::shared_ptr<const TableSchema>>& schemas) {
    std::vector<std::vector<const Token*>> items(1);
    int depth = 0;
    for (size_t k = a.listStart; k < t.size(); ++k) {
        const Token& tok = t[k];
        if (tok.type == Tok::Space || tok.type == Tok::Comment) continue;
        if (depth == 0 && tok.Is("FROM")) break;
        if (tok.type == Tok::LParen) ++depth;
        if (tok.type == Tok::RParen) --depth;
        if (depth == 0 && tok.type == Tok::Comma) {
            items.emplace_back();
            continue;
        }
        items.back().push_back(&tok);
    }
    auto baseOf = [&](const Token* q) {
        for (size_t b = 0; b < a.tables.size(); ++b)
            if (a.tables[b].Qualifier().compare(q->Name(), Qt::CaseInsensitive) == 0) return static_cast<int>(b);
        return -1;
    };
    std::vector<int> out;
    for (const auto& item : items) {
        if (item.size() == 1 && item[0]->IsOp("*")) {
            for (size_t b = 0; b < schemas.size(); ++b) out.insert(out.end(), schemas[b]->columns.size(), int(b));
        } else if (item.size() == 3 && item[1]->IsOp(".") && item[2]->IsOp("*")) {
            const int b = baseOf(item[0]);
            if (b < 0) return {};
            out.insert(out.end(), schemas[b]->columns.size(), b);
        } else if (item.size() >= 3 && item[1]->IsOp(".") &&
                   (item[2]->type == Tok::Ident || item[2]->type == Tok::Quoted) &&
                   (item.size() == 3 || (item.size() == 4 && item[3]->type != Tok::Op) ||
                    (item.size() == 5 && item[3]->Is("AS")))) {
            out.push_back(baseOf(item[0]));
        } else {
            out.push_back(-1);
        }
    }
    return out;
}

void BindParams(sqlite3_stmt* stmt, const QHash<QString, Variant>& params) {
    const int n = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (!name) throw DbError(errTooFewParameters);
        const QString key = QString::fromUtf8(name + 1);
        auto it = params.constFind(key);
        if (it == params.constEnd()) {
            for (auto p = params.constBegin(); p != params.constEnd(); ++p)
                if (p.key().compare(key, Qt::CaseInsensitive) == 0) it = p;
        }
        if (it == params.constEnd() || it->IsEmpty()) throw DbError(errTooFewParameters, key);
        BindValue(stmt, i, *it);
    }
}

QString Utf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

// What opening a query's SQL text learns before it reads a row: the statement
// that reads the rows (a dynaset's with each base table's rowid, and its key
// columns where the select list lacks them, in front of the select list), the
// shape, where each base's rowid and key columns stand in that statement, and
// the statement of the rowids and keys alone. Kept by the connection for the
// next opening of the same text (not for a dynaset with computed columns,
// whose shape carries the parameters of its opening).
struct QueryPlan {
    std::shared_ptr<RecordsetShape> shape;
    QString runSql;
    bool keyed = false;     // a dynaset: rows read by their base tables' rowids
    bool computed = false;  // some column comes from no base table
    int nRid = 0;
    int nPrefix = 0;
    std::vector<int> starts;                // per base: the column of its rowid
    std::vector<std::vector<int>> keyCols;  // per base: the columns of its key
    std::vector<int> keyCounts;             // per base: the columns of its key in keySql
    QString keySql;
};

namespace {

// The query's text as the plan reads it: translated, its tokens and their
// analysis, and whether it is read by its base tables' rowids (a dynaset that
// can be updated over tables of the database: not a view, not a missing table).
struct PlanText {
    QString sql;
    std::vector<Token> tokens;
    Analysis a;
    bool keyed = false;
    int nRid = 0;  // the bases read by their rowids (every table when keyed)
};

PlanText Plan_Analyse(Connection& conn, const QString& jetSql, RecordsetType type) {
    PlanText t;
    t.sql = jetsql::Translate(jetSql);
    t.tokens = jetsql::Tokenize(t.sql);
    t.a = Analyse(t.tokens);
    t.keyed = type == dbOpenDynaset && t.a.select && t.a.updatable;
    if (t.keyed) {
        for (const TableRef& ref : t.a.tables)
            if (!conn.Schema(ref.table)) t.keyed = false;  // a view or a missing table
    }
    t.nRid = t.keyed ? static_cast<int>(t.a.tables.size()) : 0;
    return t;
}

// The query's text with a column list in front of its select list and the
// first table's rowid after its order (ties, and an unordered query, are
// broken by it), without a trailing ";".
QString Plan_Around(const PlanText& t, const QString& prefix) {
    const Analysis& a = t.a;
    QString sql = jetsql::Join(t.tokens, 0, a.listStart) + QLatin1Char(' ') + prefix +
                  jetsql::Join(t.tokens, a.listStart, a.orderEnd) +
                  (a.hasOrder ? QStringLiteral(", ") : QStringLiteral(" ORDER BY ")) +
                  jetsql::Ident(a.tables[0].Qualifier()) + QStringLiteral(".rowid ") +
                  jetsql::Join(t.tokens, a.orderEnd, t.tokens.size());
    while (sql.endsWith(QLatin1Char(';')) || sql.endsWith(QLatin1Char(' '))) sql.chop(1);
    return sql;
}

// The statement that reads the rows of a keyed query: before the select list,
// for each base table its rowid and, withKeys, the columns of its key (the
// row's identity beside the rowid). Sets the plan's nPrefix and starts (per
// base: the column of its rowid) and gives each base's schema.
QString Plan_RunSql(Connection& conn, const PlanText& t, bool withKeys, QueryPlan& plan,
                    std::vector<std::shared_ptr<const TableSchema>>& baseSchemas) {
    plan.starts.clear();
    baseSchemas.clear();
    plan.nPrefix = 0;
    QString rids;
    for (int b = 0; b < t.nRid; ++b) {
        const QString q = jetsql::Ident(t.a.tables[b].Qualifier());
        baseSchemas.push_back(conn.Schema(t.a.tables[b].table));
        plan.starts.push_back(plan.nPrefix);
        rids += q + QStringLiteral(".rowid AS \"__rid") + QString::number(b) + QStringLiteral("\", ");
        const auto& identity = baseSchemas.back()->identity;
        for (size_t k = 0; withKeys && k < identity.size(); ++k)
            rids += q + QLatin1Char('.') + jetsql::Ident(baseSchemas.back()->columns[identity[k]].name) +
                    QStringLiteral(" AS \"__k") + QString::number(b) + QLatin1Char('_') + QString::number(k) +
                    QStringLiteral("\", ");
        plan.nPrefix += 1 + (withKeys ? static_cast<int>(identity.size()) : 0);
    }
    return Plan_Around(t, rids);
}

// The rows' rowids and keys alone, in the query's order: the query with
// them in front of its select list, read through a query that takes only
// them (the engine then leaves the other columns out of its sort), e.g.
// SELECT "__rid0", "__k0_0", "__k0_1" FROM (SELECT List.rowid AS "__rid0",
// List.FID AS "__k0_0", List.WBS AS "__k0_1", * FROM List ... ORDER BY
// lngSort, List.rowid).
QString Plan_KeySql(Connection& conn, const PlanText& t) {
    QString prefix, names;
    for (int b = 0; b < t.nRid; ++b) {
        const QString q = jetsql::Ident(t.a.tables[b].Qualifier());
        const auto schema = conn.Schema(t.a.tables[b].table);
        const QString rid = QStringLiteral("\"__rid") + QString::number(b) + QLatin1Char('"');
        prefix += q + QStringLiteral(".rowid AS ") + rid + QStringLiteral(", ");
        names += (b ? QStringLiteral(", ") : QString()) + rid;
        for (size_t k = 0; k < schema->identity.size(); ++k) {
            const QString key =
                QStringLiteral("\"__k") + QString::number(b) + QLatin1Char('_') + QString::number(k) + QLatin1Char('"');
            prefix += q + QLatin1Char('.') + jetsql::Ident(schema->columns[schema->identity[k]].name) +
                      QStringLiteral(" AS ") + key + QStringLiteral(", ");
            names += QStringLiteral(", ") + key;
        }
    }
    return QStringLiteral("SELECT ") + names + QStringLiteral(" FROM (") + Plan_Around(t, prefix) + QLatin1Char(')');
}

// The shape, from the columns of the prepared statement runSql (the first
// nPrefix of them the rowids and keys): each field's column and, for a keyed
// query, its base table and the base's fields, with the names a field is
// found by.
std::shared_ptr<RecordsetShape> Plan_Shape(Connection& conn, const PlanText& t, const QString& runSql, int nPrefix) {
    const Analysis& a = t.a;
    auto shape = std::make_shared<RecordsetShape>();
    Stmt s = conn.Prepare(runSql);
    if (t.keyed) {
        for (const TableRef& ref : a.tables) {
            RecordsetShape::Base base;
            base.schema = conn.Schema(ref.table);
            base.table = base.schema->name;
            base.alias = ref.alias;
            base.log = conn.Log(base.table);
            shape->bases.push_back(base);
        }
    }
    const int n = sqlite3_column_count(s);
    std::vector<int> listBases;
    if (t.keyed) {
        std::vector<std::shared_ptr<const TableSchema>> schemas;
        for (const auto& b : shape->bases) schemas.push_back(b.schema);
        listBases = SelectListBases(t.tokens, a, schemas);
        if (static_cast<int>(listBases.size()) != n - nPrefix) listBases.clear();
    }
    QHash<QString, int> bareCount;
    for (int c = nPrefix; c < n; ++c) bareCount[Utf8(sqlite3_column_name(s, c)).toLower()]++;
    for (int c = nPrefix; c < n; ++c) {
        RecordsetShape::FieldDef f;
        f.name = Utf8(sqlite3_column_name(s, c));
        const QString originTable = Utf8(sqlite3_column_table_name(s, c));
        const QString originColumn = Utf8(sqlite3_column_origin_name(s, c));
        const QString dbName = Utf8(sqlite3_column_database_name(s, c));
        std::shared_ptr<const TableSchema> schema;
        if (!originTable.isEmpty() && dbName == QLatin1String("main")) schema = conn.Schema(originTable);
        int column = schema ? schema->Find(originColumn) : -1;
        if (column >= 0) {
            f.info = schema->columns[column];
            f.info.name = f.name;
        } else {
            f.info.name = f.name;
            f.info.declared = Utf8(sqlite3_column_decltype(s, c));
            f.info.type = TypeFromDeclared(f.info.declared, &f.info.size);
        }
        QString qualifier = originTable;
        if (t.keyed && column >= 0) {
            int match = -1, matches = 0;
            for (int b = 0; b < t.nRid; ++b) {
                if (shape->bases[b].table.compare(originTable, Qt::CaseInsensitive) == 0) {
                    match = b;
                    ++matches;
                }
            }
            if (matches > 1 && !listBases.empty()) {
                // A table joined to itself: the select list tells which alias.
                const int b = listBases[c - nPrefix];
                if (b >= 0 && shape->bases[b].table.compare(originTable, Qt::CaseInsensitive) == 0) {
                    match = b;
                    matches = 1;
                }
            }
            if (matches == 1) {
                f.base = match;
                f.baseColumn = column;
                qualifier = a.tables[match].Qualifier();
            }
        }
        const int ordinal = static_cast<int>(shape->fields.size());
        if (bareCount.value(f.name.toLower()) > 1 && !qualifier.isEmpty())
            f.name = qualifier + QLatin1Char('.') + f.name;
        shape->fields.push_back(f);
        if (f.base >= 0) shape->bases[f.base].fields.push_back(ordinal);
    }
    for (int i = 0; i < static_cast<int>(shape->fields.size()); ++i) shape->AddName(shape->fields[i].name, i);
    for (int i = 0; i < static_cast<int>(shape->fields.size()); ++i) {
        const auto& f = shape->fields[i];
        const QString bare = f.name.mid(f.name.lastIndexOf(QLatin1Char('.')) + 1);
        if (f.base >= 0) {
            shape->AddName(shape->bases[f.base].table + QLatin1Char('.') + bare, i);
            if (!shape->bases[f.base].alias.isEmpty())
                shape->AddName(shape->bases[f.base].alias + QLatin1Char('.') + bare, i);
        }
    }
    return shape;
}

// The statement columns of each base's key when the select list has them all
// (SELECT *): false, with keyCols partly filled, when it lacks one.
bool Plan_ListKeys(const RecordsetShape& shape, const std::vector<std::shared_ptr<const TableSchema>>& baseSchemas,
                   int nPrefix, std::vector<std::vector<int>>& keyCols) {
    for (size_t b = 0; b < baseSchemas.size(); ++b) {
        for (int col : baseSchemas[b]->identity) {
            int at = -1;
            for (int f = 0; f < static_cast<int>(shape.fields.size()) && at < 0; ++f)
                if (shape.fields[f].base == static_cast<int>(b) && shape.fields[f].baseColumn == col) at = f;
            if (at < 0) return false;
            keyCols[b].push_back(nPrefix + at);
        }
    }
    return true;
}

// Computed columns are read again through the select list and FROM clause
// for the rows of a page (RefreshComputed): the statement of the page's rows
// by their rowids.
QString Plan_ComputedSql(const PlanText& t) {
    const Analysis& a = t.a;
    QString rids, marks;
    for (int b = 0; b < t.nRid; ++b) rids += jetsql::Ident(a.tables[b].Qualifier()) + QStringLiteral(".rowid, ");
    for (int k = 0; k < KeysetData::kPage; ++k)
        marks += (k ? QStringLiteral(", :__r") : QStringLiteral(":__r")) + QString::number(k);
    return QStringLiteral("SELECT ") + rids + jetsql::Join(t.tokens, a.listStart, a.fromPos) + QLatin1Char(' ') +
           jetsql::Join(t.tokens, a.fromPos, a.fromEnd) + QStringLiteral(" WHERE ") +
           jetsql::Ident(a.tables[0].Qualifier()) + QStringLiteral(".rowid IN (") + marks + QLatin1Char(')');
}

// Reads the query's text: analyses it (Plan_Analyse), writes the statement
// that reads its rows and, for a keyed query, the statement of its keys
// (Plan_RunSql, Plan_KeySql), and takes the shape from that statement's
// columns (Plan_Shape) with the columns of each base's key: the select
// list's when it has them all, else columns added after the rowid.
std::shared_ptr<QueryPlan> PlanQuery(const std::shared_ptr<Connection>& conn, const QString& jetSql, RecordsetType type,
                                     const QHash<QString, Variant>& params) {
    auto plan = std::make_shared<QueryPlan>();
    const PlanText t = Plan_Analyse(*conn, jetSql, type);
    std::vector<std::shared_ptr<const TableSchema>> baseSchemas;
    QString runSql = t.keyed ? Plan_RunSql(*conn, t, false, *plan, baseSchemas) : t.sql;
    if (t.keyed) plan->keySql = Plan_KeySql(*conn, t);
    for (int b = 0; b < t.nRid; ++b)
        plan->keyCounts.push_back(static_cast<int>(conn->Schema(t.a.tables[b].table)->identity.size()));
    std::shared_ptr<RecordsetShape> shape = Plan_Shape(*conn, t, runSql, plan->nPrefix);
    std::vector<std::vector<int>> keyCols(t.nRid);
    if (t.keyed && !Plan_ListKeys(*shape, baseSchemas, plan->nPrefix, keyCols)) {
        runSql = Plan_RunSql(*conn, t, true, *plan, baseSchemas);
        shape = Plan_Shape(*conn, t, runSql, plan->nPrefix);
        for (int b = 0; b < t.nRid; ++b) {
            keyCols[b].clear();
            for (int k = 0; k < static_cast<int>(baseSchemas[b]->identity.size()); ++k)
                keyCols[b].push_back(plan->starts[b] + 1 + k);
        }
    }
    for (const auto& f : shape->fields) plan->computed = plan->computed || f.base < 0;
    if (t.keyed && plan->computed) {
        shape->computedSql = Plan_ComputedSql(t);
        shape->params = params;
    }
    plan->shape = shape;
    plan->runSql = runSql;
    plan->keyed = t.keyed;
    plan->nRid = t.nRid;
    plan->keyCols = keyCols;
    return plan;
}

// The plan the connection keeps for the text, while its statement still gives
// the columns the plan knows (another connection may have changed the
// tables); null otherwise.
std::shared_ptr<QueryPlan> KeptPlan(Connection& conn, const QString& planKey) {
    std::shared_ptr<QueryPlan> plan = conn.Plan(planKey);
    if (plan) {
        Stmt s = conn.Prepare(plan->runSql);
        if (sqlite3_column_count(s) != plan->nPrefix + static_cast<int>(plan->shape->fields.size())) plan.reset();
    }
    return plan;
}

// Opens the recordset of a planned query: reads its rows (a dynaset its
// values of the first pages) and leaves it on the first row.
std::shared_ptr<Recordset> OpenPlanned(const std::shared_ptr<Connection>& conn, const QueryPlan& plan,
                                       const QString& jetSql, RecordsetType type,
                                       const QHash<QString, Variant>& params) {
    const int nRid = plan.nRid;
    const int nPrefix = plan.nPrefix;
    // The rowid and key hash of each base from a row of runSql.
    auto readPrefix = [starts = plan.starts, keyCols = plan.keyCols, nRid](sqlite3_stmt* s, std::int64_t* rids,
                                                                           std::uint64_t* keys) {
        for (int b = 0; b < nRid; ++b) {
            const bool none = sqlite3_column_type(s, starts[b]) == SQLITE_NULL;
            rids[b] = none ? -1 : sqlite3_column_int64(s, starts[b]);
            keys[b] = 0;
            if (none || keyCols[b].empty()) continue;
            KeyHasher h;
            for (int c : keyCols[b]) h.AddColumn(s, c);
            keys[b] = h.Value();
        }
    };
    auto loader = [conn, runSql = plan.runSql, params, nRid, nPrefix, readPrefix](KeysetData& data) {
        Stmt s = conn->Prepare(runSql);
        BindParams(s, params);
        const int n = sqlite3_column_count(s);
        std::vector<std::int64_t> rids(nRid);
        std::vector<std::uint64_t> keys(nRid);
        while (s.Step()) {
            readPrefix(s, rids.data(), keys.data());
            data.rids.insert(data.rids.end(), rids.begin(), rids.end());
            data.keys.insert(data.keys.end(), keys.begin(), keys.end());
            for (int b = 0; b < nRid; ++b) data.NoteRid(b, rids[b]);
            const int r = data.AddRow();
            if (data.Keeps(r))
                for (int c = nPrefix; c < n; ++c) data.SetCell(r, c - nPrefix, s, c);
        }
    };
    auto data = std::make_shared<KeysetData>();
    data->nBases = nRid;
    data->nFields = static_cast<int>(plan.shape->fields.size());
    data->frozen = !plan.keyed;
    data->lazy = plan.keyed;
    data->loader = loader;
    if (plan.keyed && !plan.computed && !plan.keySql.isEmpty()) {
        data->keyLoader = [conn, keySql = plan.keySql, params, nRid, keyCounts = plan.keyCounts](KeysetData& data) {
            Stmt s = conn->Prepare(keySql);
            BindParams(s, params);
            std::vector<std::int64_t> rids(nRid);
            std::vector<std::uint64_t> keys(nRid);
            while (s.Step()) {
                int c = 0;
                for (int b = 0; b < nRid; ++b) {
                    const bool none = sqlite3_column_type(s, c) == SQLITE_NULL;
                    rids[b] = none ? -1 : sqlite3_column_int64(s, c);
                    keys[b] = 0;
                    if (!none && keyCounts[b] > 0) {
                        KeyHasher h;
                        for (int k = 0; k < keyCounts[b]; ++k) h.AddColumn(s, c + 1 + k);
                        keys[b] = h.Value();
                    }
                    c += 1 + keyCounts[b];
                }
                data.rids.insert(data.rids.end(), rids.begin(), rids.end());
                data.keys.insert(data.keys.end(), keys.begin(), keys.end());
                for (int b = 0; b < nRid; ++b) data.NoteRid(b, rids[b]);
                data.AddRow();
            }
        };
    }
    if (nRid > 1) {
        // A row added to one table of a join: the query's row for it, if the query holds it.
        data->locate = [conn, runSql = plan.runSql, params, nPrefix, readPrefix](
                           int base, std::int64_t rowid, std::vector<std::int64_t>& rids,
                           std::vector<std::uint64_t>& keys, RawRow& row) {
            const QString one = QStringLiteral("SELECT * FROM (") + runSql + QStringLiteral(") WHERE \"__rid") +
                                QString::number(base) + QStringLiteral("\" = :__rowid");
            QHash<QString, Variant> p = params;
            p.insert(QStringLiteral("__rowid"), Variant(static_cast<std::int64_t>(rowid)));
            Stmt s = conn->Prepare(one);
            BindParams(s, p);
            if (!s.Step()) return false;
            const int n = sqlite3_column_count(s);
            readPrefix(s, rids.data(), keys.data());
            row.Resize(n - nPrefix);
            for (int c = nPrefix; c < n; ++c) row.Set(c - nPrefix, s, c);
            return true;
        };
    }
    if (data->keyLoader) data->dataVersion = DataVersion(*conn);
    loader(*data);
    data->Stamp(*conn, *plan.shape);
    auto rs = std::make_shared<KeysetRecordset>(conn, plan.shape,
                                                type == dbOpenSnapshot ? dbOpenSnapshot : dbOpenDynaset, jetSql, data);
    rs->MoveFirstIfAny();
    return rs;
}

}  // namespace

std::shared_ptr<Recordset> OpenQuery(const std::shared_ptr<Connection>& conn, const QString& jetSql, RecordsetType type,
                                     const QHash<QString, Variant>& params) {
    conn->CheckOpen();
    const QString planKey = QString::number(static_cast<int>(type)) + QLatin1Char('|') + jetSql;
    std::shared_ptr<QueryPlan> plan = KeptPlan(*conn, planKey);
    if (!plan) {
        plan = PlanQuery(conn, jetSql, type, params);
        // A dynaset with computed columns carries its parameters in its shape:
        // its plan is made afresh at each opening.
        if (!(plan->keyed && plan->computed)) conn->KeepPlan(planKey, plan);
    }
    return OpenPlanned(conn, *plan, jetSql, type, params);
}

std::shared_ptr<Recordset> OpenRows(const std::shared_ptr<Connection>& conn, const QString& name,
                                    const QStringList& names, const std::vector<DataType>& types,
                                    const std::vector<RawRow>& rows) {
    auto shape = std::make_shared<RecordsetShape>();
    for (int i = 0; i < names.size(); ++i) {
        RecordsetShape::FieldDef f;
        f.name = names[i];
        f.info.name = names[i];
        f.info.type = i < static_cast<int>(types.size()) ? types[i] : dbVariant;
        shape->fields.push_back(f);
        shape->AddName(f.name, i);
    }
    auto data = std::make_shared<KeysetData>();
    data->frozen = true;
    data->nFields = static_cast<int>(names.size());
    for (const RawRow& row : rows) data->AppendRow(row.Ref());
    data->Stamp(*conn, *shape);
    auto rs = std::make_shared<KeysetRecordset>(conn, shape, dbOpenSnapshot, name, data);
    rs->MoveFirstIfAny();
    return rs;
}
}  // namespace dao
