/*
 * Stores parameter queries in the table dao_QueryDefs of the database itself and runs them.
 * CreateQueryDef writes a query's text and its parameter list as one row; QueryDefs reads the row
 * back into a new QueryDef. The caller sets the parameters on that object, then opens or executes
 * it, and BoundSql turns the bare parameter words into named SQL parameters with their values.
 */
#include "platform/dao/QueryDef.h"

#include <sqlite3.h>

#include "platform/dao/Connection.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/KeysetRecordset.h"

namespace dao {

using jetsql::Tok;
using platform::Variant;

namespace {

// The words are stored in the Params column and read back through TypeFromDeclared. Text and memo
// share TEXT, so the difference between them is not kept.
const char* TypeWord(DataType t) {
    switch (t) {
        case dbBoolean: return "BOOLEAN";
        case dbInteger: return "SMALLINT";
        case dbLong: return "INTEGER";
        case dbCurrency: return "CURRENCY";
        case dbSingle: return "SINGLE";
        case dbDouble: return "DOUBLE";
        case dbDate: return "DATETIME";
        case dbText:
        case dbMemo: return "TEXT";
        default: return "";
    }
}

void EnsureCatalogue(Connection& conn) {
    conn.Exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS main.dao_QueryDefs (Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL, "
        "Params TEXT NOT NULL DEFAULT '')"));
}

}  // namespace

void Parameter::SetValue(const Variant& value) {
    ColumnInfo c;
    c.name = name_;
    c.type = type_;
    value_ = ConvertForColumn(value, c);
}

Parameter& QueryDef::Parameters(const QString& name) {
    for (Parameter& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return p;
    throw DbError(errNotInCollection, name);
}

Parameter& QueryDef::Parameters(int index) {
    if (index < 0 || index >= ParameterCount()) throw DbError(errNotInCollection, QString::number(index));
    return params_[index];
}

// Works on tokens, so a parameter's name inside a longer word is not touched. With P_FID set to 7,
// "WHERE FID = P_FID" becomes "WHERE FID = :P_FID" and values holds P_FID = 7.
QString QueryDef::BoundSql(QHash<QString, Variant>& values) const {
    auto t = jetsql::Tokenize(sql_);
    // A leading "PARAMETERS ...;" declaration is dropped: the types are kept apart.
    size_t start = 0;
    while (start < t.size() && t[start].type == Tok::Space) ++start;
    if (start < t.size() && t[start].Is("PARAMETERS")) {
        size_t semi = start;
        while (semi < t.size() && t[semi].type != Tok::Semicolon) ++semi;
        // The min keeps the end of the range inside the vector when no semicolon was found.
        t.erase(t.begin(), t.begin() + static_cast<long>(std::min(semi + 1, t.size())));
    }
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].type != Tok::Ident && t[i].type != Tok::Quoted) continue;
        // A word next to a dot is part of a qualified name such as Items.FID, so it stays a column
        // even when a parameter has the same name.
        if ((i > 0 && t[i - 1].IsOp(".")) || (i + 1 < t.size() && t[i + 1].IsOp("."))) continue;
        for (const Parameter& p : params_) {
            if (t[i].Name().compare(p.Name(), Qt::CaseInsensitive) != 0) continue;
            // Only a parameter the text uses must be set; one declared but not named in the text
            // may stay empty.
            if (p.Value().IsEmpty()) throw DbError(errTooFewParameters, p.Name());
            t[i].text = QLatin1Char(':') + p.Name();
            values.insert(p.Name(), p.Value());
        }
    }
    return jetsql::Join(t);
}

std::shared_ptr<Recordset> QueryDef::OpenRecordset(RecordsetType type) {
    QHash<QString, Variant> values;
    const QString sql = BoundSql(values);
    // A query is not a table, so a request for the table type opens a dynaset.
    return db_->OpenRecordset(sql, type == dbOpenTable ? dbOpenDynaset : type, values);
}

void QueryDef::Execute(int options) {
    QHash<QString, Variant> values;
    const QString sql = BoundSql(values);
    // Named parameters are bound by Database::Execute's runner.
    if (values.isEmpty()) return db_->Execute(sql, options);
    // With values to bind, the statement is prepared, bound and run here instead of through
    // Database::Execute.
    auto conn = db_->connection();
    Stmt s = conn->Prepare(jetsql::Translate(sql));
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        // SQLite gives the name with its leading colon, hence name + 1. The lookup is exact in
        // case, which holds because BoundSql writes the declared spelling into both the text and
        // the key.
        s.Bind(i, values.value(QString::fromUtf8(name ? name + 1 : "")));
    }
    while (s.Step()) {
    }
    conn->BumpEpoch();
}

void Database::CreateQueryDef(const QString& name, const QString& sql, const std::vector<QueryParam>& params) {
    conn_->CheckOpen();
    EnsureCatalogue(*conn_);
    QStringList list;
    for (const QueryParam& p : params) list << p.name + QLatin1Char(' ') + QLatin1String(TypeWord(p.type));
    // Name is a key without case, so saving "property_load" replaces "Property_Load". The replaced
    // row gets a new rowid and moves to the end of QueryDefNames.
    Stmt s = conn_->Prepare(
        QStringLiteral("INSERT OR REPLACE INTO main.dao_QueryDefs (Name, SQL, Params) VALUES (?, ?, ?)"));
    s.Bind(1, Variant(name));
    s.Bind(2, Variant(sql));
    s.Bind(3, Variant(list.join(QLatin1Char(';'))));
    s.Step();
    s.Release();
    conn_->SchemaChanged();
}

QStringList Database::QueryDefNames() {
    conn_->CheckOpen();
    QStringList names;
    if (!conn_->TableExists(QStringLiteral("dao_QueryDefs"))) return names;
    Stmt s = conn_->Prepare(QStringLiteral("SELECT Name FROM main.dao_QueryDefs ORDER BY rowid"));
    while (s.Step()) names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    return names;
}

// Builds a new QueryDef at each call, so values set on one are not seen by the next; keep the
// pointer from setting the parameters to running the query.
std::shared_ptr<QueryDef> Database::QueryDefs(const QString& name) {
    conn_->CheckOpen();
    if (!conn_->TableExists(QStringLiteral("dao_QueryDefs"))) throw DbError(errNotInCollection, name);
    Stmt s = conn_->Prepare(QStringLiteral("SELECT Name, SQL, Params FROM main.dao_QueryDefs WHERE Name = ?"));
    s.Bind(1, Variant(name));
    if (!s.Step()) throw DbError(errNotInCollection, name);
    const QString realName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    const QString list = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    std::vector<Parameter> params;
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty()) continue;
        // "P_FID INTEGER" gives a typed parameter; a name alone, as stored for a type TypeWord has
        // no word for, gives dbVariant. A name must hold no space or semicolon, since both
        // separate the list.
        params.emplace_back(parts[0], parts.size() > 1 ? TypeFromDeclared(parts[1]) : dbVariant);
    }
    return std::make_shared<QueryDef>(shared_from_this(), realName, sql, std::move(params));
}

}  // namespace dao
