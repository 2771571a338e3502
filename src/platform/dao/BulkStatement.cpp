/*
 * Runs prepared SQLite statements row by row or with many rows in one text, and works out how a
 * table's rows of one value are best reached. BulkStatement is the base: values are bound, Step
 * moves through the result, and a step without a row resets the statement for new values. BulkRows
 * builds a multi-row text and keeps the BulkStatement it makes from it. RowsOfValue measures how
 * densely the rows lie, and ExecuteByRowRanges uses the same bounds to split a long command into
 * pieces.
 */
#include "platform/dao/BulkStatement.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/vb/App.h"

namespace dao {

// The shared pointer keeps the connection alive as long as the statement. Whether the text writes
// is asked of the engine once, here, because every Step depends on it.
BulkStatement::BulkStatement(Database& db, const QString& sql) : db_(&db), conn_(db.connection()) {
    if (!conn_) throw DbError(errObjectInvalid);
    stmt_ = std::make_unique<Stmt>(conn_->Prepare(sql));
    writes_ = sqlite3_stmt_readonly(stmt_->get()) == 0;
}

// These are defaulted here because the header only declares Stmt, and a unique_ptr needs the
// complete type to destroy it.
BulkStatement::~BulkStatement() = default;
BulkStatement::BulkStatement(BulkStatement&&) noexcept = default;
BulkStatement& BulkStatement::operator=(BulkStatement&&) noexcept = default;

int BulkStatement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_->get()); }

void BulkStatement::Bind(int i, const std::optional<double>& v) {
    if (v)
        BindDouble(i, *v);
    else
        BindNull(i);
}

void BulkStatement::Bind(int i, std::string_view utf8) {
    // A text, also an empty one (the engine binds Null for a null pointer).
    sqlite3_bind_text(stmt_->get(), i, utf8.data() ? utf8.data() : "", static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// u lives only until this call returns, which is enough because the bind copies the bytes.
void BulkStatement::Bind(int i, const QString& text) {
    const QByteArray u = text.toUtf8();
    Bind(i, std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

void BulkStatement::Bind(int i, const platform::Variant& v) { stmt_->Bind(i, v); }
void BulkStatement::BindInt64(int i, std::int64_t v) { sqlite3_bind_int64(stmt_->get(), i, v); }
void BulkStatement::BindDouble(int i, double v) { sqlite3_bind_double(stmt_->get(), i, v); }
void BulkStatement::BindNull(int i) { sqlite3_bind_null(stmt_->get(), i); }

bool BulkStatement::Step() {
    bool row = false;
    if (writes_) {
        // Whatever the step changed, cached rows of recordsets are read again.
        struct Stale {
            Connection& conn;
            ~Stale() { conn.BumpEpoch(); }
        } stale{*conn_};
        row = stmt_->Step();
    } else {
        row = stmt_->Step();
    }
    if (!row) Reset();  // at the end: ready for new values (a failed step is reset too)
    return row;
}

void BulkStatement::Reset() { sqlite3_reset(stmt_->get()); }

// Rows returned are dropped; the Step that ends the loop has also reset the statement.
void BulkStatement::RunBound() {
    while (Step()) {
    }
}

bool BulkStatement::IsNull(int col) const { return sqlite3_column_type(stmt_->get(), col) == SQLITE_NULL; }
std::int32_t BulkStatement::Int(int col) const { return sqlite3_column_int(stmt_->get(), col); }
std::int64_t BulkStatement::Int64(int col) const { return sqlite3_column_int64(stmt_->get(), col); }
double BulkStatement::Double(int col) const { return sqlite3_column_double(stmt_->get(), col); }

// Null has to be tested first, since the engine reads a Null column as 0.
std::optional<double> BulkStatement::Number(int col) const {
    if (IsNull(col)) return std::nullopt;
    return Double(col);
}

QString BulkStatement::Text(int col) const {
    // The text is fetched before its length: the fetch may convert the value to UTF-8, and the
    // byte count is then that of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_->get(), col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_->get(), col)) : QString();
}

std::int64_t BulkStatement::LastInsertRowid() const { return sqlite3_last_insert_rowid(conn_->db()); }

// Without a range the condition has no ?2 and ?3 to bind. The value itself, ?1, is left to the
// caller.
void RowsOf::BindRange(BulkStatement& s) const {
    if (!ranged) return;
    s.Bind(2, first);
    s.Bind(3, last);
}

void BatchPoint() { vb::ProgressPoint(); }

RowsOf RowsOfValue(Database& db, const QString& table, const QString& column, std::int64_t value) {
    RowsOf of;
    BulkStatement range(db, QStringLiteral("SELECT min(rowid), max(rowid), count(*) FROM %1 WHERE %2 = ?1")
                                .arg(table, column));
    range.Bind(1, value);
    // The aggregate gives one row even when nothing matches, with min Null; the defaults then
    // stay, count 0 and last before first.
    if (range.Step() && !range.IsNull(0)) {
        of.first = range.Int64(0);
        of.last = range.Int64(1);
        of.count = range.Int64(2);
    }
    range.Reset();
    // The unary plus keeps the engine from the column's index.
    of.ranged = of.count > 0 && of.count * 2 >= of.last - of.first + 1;
    // 100 rows within rowids 101 to 300 are ranged (200 >= 200), 99 are not. The range still tests
    // the value, as rows of other values may lie between.
    of.where = of.ranged ? QStringLiteral("rowid BETWEEN ?2 AND ?3 AND +%1 = ?1").arg(column)
                         : QStringLiteral("%1 = ?1").arg(column);
    return of;
}

// No transaction spans the ranges, so a caller that needs them whole or nothing opens one. With no
// matching rows the loop still runs sql once, over the empty range 0 to -1.
void ExecuteByRowRanges(Database& db, const QString& table, const QString& column, std::int64_t value,
                        const QString& sql, QHash<QString, platform::Variant> params, int options) {
    const RowsOf of = RowsOfValue(db, table, column, value);
    // The span of rowids that holds about kRangeRows of the rows, as they lie.
    const std::int64_t span = of.count <= kRangeRows
                                  ? of.last - of.first + 1
                                  : std::max<std::int64_t>(1, (of.last - of.first + 1) * kRangeRows / of.count);
    std::int64_t from = of.first;
    do {
        // With 20000 rows in rowids 1 to 40000 the span is 40000 * 8192 / 20000 = 16384, giving 1
        // to 16384, 16385 to 32768 and 32769 to 40000.
        const std::int64_t to = of.count <= kRangeRows ? of.last : std::min(of.last, from + span - 1);
        params.insert(QStringLiteral("RowFrom"), platform::Variant(from));
        params.insert(QStringLiteral("RowTo"), platform::Variant(to));
        db.Execute(sql, params, options);
        from = to + 1;
    } while (from <= of.last);
}

// The column's name is also the parameter's name, so the caller's params must hold the value under
// it.
QString RowRange(const QString& table, const QString& column) {
    return QStringLiteral("+%1.%2 = :%2 AND %1.rowid BETWEEN :RowFrom AND :RowTo").arg(table, column);
}

BulkRows::BulkRows(Database& db, QString head, int width, QString tail)
    : db_(&db), head_(std::move(head)), tail_(std::move(tail)), width_(width) {}

BulkRows BulkRows::Insert(Database& db, const QString& table, const QStringList& columns) {
    return BulkRows(db,
                    QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", "))),
                    static_cast<int>(columns.size()));
}

BulkRows BulkRows::Update(Database& db, const QString& table, const QString& key, const QStringList& columns) {
    QStringList set;
    // column1 is the key, so columns[0] takes column2; the width counts the key too.
    for (qsizetype i = 0; i < columns.size(); ++i)
        set << QStringLiteral("%1 = v.column%2").arg(columns[i]).arg(i + 2);
    return BulkRows(db, QStringLiteral("UPDATE %1 SET %2 FROM (VALUES ").arg(table, set.join(QStringLiteral(", "))),
                    static_cast<int>(columns.size()) + 1,
                    QStringLiteral(") AS v WHERE %1.%2 = v.column1").arg(table, key));
}

// Numbering runs on across the rows: width 3 and n = 2 give (?1, ?2, ?3), (?4, ?5, ?6), which
// matches the i * width_ offset in RunBatch. The reference holds until another count replaces the
// kept statement.
BulkStatement& BulkRows::Statement(int n) {
    std::optional<BulkStatement>& kept = n == kRows ? full_ : rest_;
    if (kept && (n == kRows || restRows_ == n)) return *kept;
    QString sql = head_;
    for (int r = 0; r < n; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (int c = 1; c <= width_; ++c)
            sql += (c == 1 ? QStringLiteral("?") : QStringLiteral(", ?")) + QString::number(r * width_ + c);
        sql += QLatin1Char(')');
    }
    // restRows_ is set only after the prepare succeeds; if it throws, kept is empty and the next
    // call builds again.
    kept.emplace(*db_, sql + tail_);
    if (n != kRows) restRows_ = n;
    return *kept;
}

}  // namespace dao
