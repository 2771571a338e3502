#include "platform/dao/TableRecordset.h"

#include <sqlite3.h>

#include "platform/dao/JetSql.h"

namespace dao {

using platform::Variant;

namespace {

void BindCell(sqlite3_stmt* s, int index, const RawRow& row, int cell) {
    const RawCell& c = row.cells[cell];
    switch (c.kind) {
        case SQLITE_INTEGER: sqlite3_bind_int64(s, index, c.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(s, index, c.d); break;
        case SQLITE_TEXT: sqlite3_bind_text(s, index, row.buf.constData() + c.off, c.len, SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(s, index);
    }
}

}  // namespace

std::shared_ptr<const RecordsetShape> TableRecordset::ShapeOf(const std::shared_ptr<Connection>& conn,
                                                              const std::shared_ptr<const TableSchema>& schema) {
    auto shape = std::make_shared<RecordsetShape>();
    RecordsetShape::Base base;
    base.table = schema->name;
    base.schema = schema;
    base.log = conn->Log(schema->name);
    for (int i = 0; i < static_cast<int>(schema->columns.size()); ++i) {
        RecordsetShape::FieldDef f;
        f.name = schema->columns[i].name;
        f.info = schema->columns[i];
        f.base = 0;
        f.baseColumn = i;
        shape->fields.push_back(f);
        base.fields.push_back(i);
    }
    shape->bases.push_back(base);
    for (int i = 0; i < static_cast<int>(shape->fields.size()); ++i) {
        shape->AddName(shape->fields[i].name, i);
        shape->AddName(schema->name + QLatin1Char('.') + shape->fields[i].name, i);
    }
    return shape;
}

TableRecordset::TableRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const TableSchema> schema)
    : Recordset(conn, ShapeOf(conn, schema), dbOpenTable, schema->name),
      schema_(std::move(schema)),
      log_(conn_->Log(schema_->name)) {
    QString cols;
    for (const ColumnInfo& c : schema_->columns) cols += QStringLiteral(", ") + jetsql::Ident(c.name);
    select_ = QStringLiteral("SELECT rowid") + cols + QStringLiteral(" FROM main.") + jetsql::Ident(schema_->name);
    key_.Resize(1);
}

void TableRecordset::SetIndex(const QString& name) {
    CheckOpen();
    const IndexInfo* info = schema_->Index(name);
    if (!info) throw DbError(errNotAnIndex, name);
    index_ = *info;
    keyColumns_.clear();
    for (const QString& f : index_.fields) keyColumns_.push_back(schema_->Find(f));
    key_.Resize(static_cast<int>(keyColumns_.size()) + 1);
    state_ = BeforeFirst;
    orderValid_ = false;
}

// The condition "the row comes after (forward) or before the current key in
// index order", the key values and the rowid bound as ?1…?n+1 (BindKey). Null
// sorts before every value. A row value "(a, b, rowid) > (?1, ?2, ?3)" is
// Null, not true or false, as soon as it meets a Null before the deciding
// field, so it is used only where it cannot meet one that matters: walking
// forward from a key without Nulls (a row whose field is Null where the key's
// is not comes before the key anyway). Otherwise the condition is spelt out
// field by field: (a > ?1) OR (a = ?1 AND ((b > ?2) OR (b = ?2 AND rowid > ?3))).
QString TableRecordset::KeyBeyond(bool forward) const {
    const int n = static_cast<int>(keyColumns_.size());
    const auto mark = [](int k) { return QStringLiteral("?") + QString::number(k + 1); };
    bool nulls = false;
    for (int k = 0; k < n; ++k) nulls = nulls || key_.IsNull(k);
    if (forward && !nulls) {
        QString cols, marks;
        for (int k = 0; k < n; ++k) {
            cols += jetsql::Ident(schema_->columns[keyColumns_[k]].name) + QStringLiteral(", ");
            marks += mark(k) + QStringLiteral(", ");
        }
        return QStringLiteral("(") + cols + QStringLiteral("rowid) > (") + marks + mark(n) + QLatin1Char(')');
    }
    QString cond = QStringLiteral("rowid ") + (forward ? QStringLiteral("> ") : QStringLiteral("< ")) + mark(n);
    for (int k = n - 1; k >= 0; --k) {
        const QString c = jetsql::Ident(schema_->columns[keyColumns_[k]].name);
        const bool null = key_.IsNull(k);
        const QString same = null ? c + QStringLiteral(" IS NULL") : c + QStringLiteral(" = ") + mark(k);
        QString beyond;
        if (forward)
            beyond = null ? c + QStringLiteral(" IS NOT NULL") : c + QStringLiteral(" > ") + mark(k);
        else if (!null)
            beyond = QStringLiteral("(") + c + QStringLiteral(" IS NULL OR ") + c + QStringLiteral(" < ") + mark(k) +
                     QLatin1Char(')');
        cond = QStringLiteral("(") + same + QStringLiteral(" AND ") + cond + QLatin1Char(')');
        if (!beyond.isEmpty()) cond = QStringLiteral("(") + beyond + QStringLiteral(" OR ") + cond + QLatin1Char(')');
    }
    return cond;
}

QString TableRecordset::Walk(bool forward, bool fromKey) const {
    QString sql = select_;
    if (fromKey) sql += QStringLiteral(" WHERE ") + KeyBeyond(forward);
    QString order;
    for (int c : keyColumns_)
        order += jetsql::Ident(schema_->columns[c].name) + (forward ? QStringLiteral(", ") : QStringLiteral(" DESC, "));
    order += forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC");
    return sql + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
}

void TableRecordset::BindKey(Stmt& s, int first) const {
    for (int k = 0; k < static_cast<int>(key_.cells.size()); ++k) BindCell(s, first + k, key_, k);
}

bool TableRecordset::Position(const QString& sql, const std::function<void(Stmt&)>& bind) {
    Stmt s = conn_->Prepare(sql);
    if (bind) bind(s);
    rowSeq_ = conn_->seq();
    rowEpoch_ = conn_->epoch();
    if (!s.Step()) return false;
    rowid_ = sqlite3_column_int64(s, 0);
    const int n = static_cast<int>(schema_->columns.size());
    if (static_cast<int>(row_.cells.size()) != n) row_.Resize(n);
    row_.buf.clear();
    for (int c = 0; c < n; ++c) row_.Set(c, s, c + 1);
    key_.buf.clear();
    for (size_t k = 0; k < keyColumns_.size(); ++k) key_.Set(static_cast<int>(k), s, keyColumns_[k] + 1);
    key_.Set(static_cast<int>(keyColumns_.size()), s, 0);
    state_ = OnRow;
    gone_ = false;
    return true;
}

bool TableRecordset::Fetch(std::int64_t rowid, RawRow& into) {
    Stmt s = conn_->Prepare(select_ + QStringLiteral(" WHERE rowid = ?"));
    s.BindInt64(1, rowid);
    if (!s.Step()) return false;
    const int n = static_cast<int>(schema_->columns.size());
    into.Resize(n);
    for (int c = 0; c < n; ++c) into.Set(c, s, c + 1);
    return true;
}

void TableRecordset::Seek(const QString& op, const QVariantList& key) {
    CheckOpen();
    ResetEdit();
    if (index_.name.isEmpty()) throw DbError(errNoCurrentIndex);
    if (key.isEmpty() || key.size() > static_cast<int>(keyColumns_.size())) throw DbError(errInvalidArgument);
    const QString o = op.trimmed();
    const bool eq = o == QLatin1String("=");
    const bool forward = eq || o == QLatin1String(">=") || o == QLatin1String(">");
    if (!eq && !forward && o != QLatin1String("<=") && o != QLatin1String("<")) throw DbError(errInvalidArgument, op);
    // Key values in the columns' types: a code given as text seeks a numeric key.
    std::vector<Variant> values;
    for (int k = 0; k < key.size(); ++k) {
        try {
            values.push_back(ConvertForColumn(Variant::FromQVariant(key[k]), schema_->columns[keyColumns_[k]]));
        } catch (const DbError&) {
            noMatch_ = true;
            state_ = AfterLast;
            return;
        }
    }
    QString cols, marks, where;
    for (int k = 0; k < key.size(); ++k) {
        const QString col = jetsql::Ident(schema_->columns[keyColumns_[k]].name);
        if (k) {
            cols += QStringLiteral(", ");
            marks += QStringLiteral(", ");
            where += QStringLiteral(" AND ");
        }
        cols += col;
        marks += QLatin1Char('?');
        where += col + QStringLiteral(" = ?");
    }
    if (!eq)
        where = QStringLiteral("(") + cols + QStringLiteral(") ") + o + QStringLiteral(" (") + marks + QLatin1Char(')');
    QString order;
    for (int c : keyColumns_)
        order += jetsql::Ident(schema_->columns[c].name) + (forward ? QStringLiteral(", ") : QStringLiteral(" DESC, "));
    order += forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC");
    const QString sql =
        select_ + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
    const bool found = Position(sql, [&](Stmt& s) {
        for (size_t k = 0; k < values.size(); ++k) s.Bind(static_cast<int>(k) + 1, values[k]);
    });
    noMatch_ = !found;
    if (!found) state_ = AfterLast;
}

void TableRecordset::MoveFirst() {
    CheckOpen();
    ResetEdit();
    if (!Position(Walk(true, false), nullptr)) {
        state_ = AfterLast;
        throw DbError(errNoCurrentRecord);
    }
}

void TableRecordset::MoveLast() {
    CheckOpen();
    ResetEdit();
    if (!Position(Walk(false, false), nullptr)) {
        state_ = BeforeFirst;
        throw DbError(errNoCurrentRecord);
    }
}

void TableRecordset::MoveNext() {
    CheckOpen();
    ResetEdit();
    if (state_ == AfterLast) throw DbError(errNoCurrentRecord);
    bool found;
    if (state_ == BeforeFirst)
        found = Position(Walk(true, false), nullptr);
    else
        found = Position(Walk(true, true), [this](Stmt& s) { BindKey(s, 1); });
    if (!found) state_ = AfterLast;
}

void TableRecordset::MovePrevious() {
    CheckOpen();
    ResetEdit();
    if (state_ == BeforeFirst) throw DbError(errNoCurrentRecord);
    bool found;
    if (state_ == AfterLast)
        found = Position(Walk(false, false), nullptr);
    else
        found = PreviousFromKey();
    if (!found) state_ = BeforeFirst;
}

// The row before the current key in index order. From a key without Nulls this
// is the last of a few indexed lookups, each a range or prefix seek: the last
// row below the key by row value (which passes over rows with a Null where the
// key has a value), and for each key field k the last row that equals the key
// on the fields before k and is Null in k. A key with Nulls takes the spelt-out
// condition (KeyBeyond), which scans.
bool TableRecordset::KeyHasNulls() const {
    for (int k = 0; k < static_cast<int>(keyColumns_.size()); ++k)
        if (key_.IsNull(k)) return true;
    return false;
}

// The rows before a key without Nulls, as disjoint index-friendly conditions,
// each with the number of key cells it binds (?1…): the rows below the key by
// row value, and for each key field k the rows equal to the key on the fields
// before k and Null in k (which the row value passes over).
std::vector<std::pair<QString, int>> TableRecordset::BelowKeyParts() const {
    const int n = static_cast<int>(keyColumns_.size());
    QStringList cols;
    for (int k = 0; k < n; ++k) cols << jetsql::Ident(schema_->columns[keyColumns_[k]].name);
    QString marks;
    for (int k = 0; k <= n; ++k) marks += (k ? QStringLiteral(", ?") : QStringLiteral("?"));
    std::vector<std::pair<QString, int>> parts;
    parts.emplace_back(QStringLiteral("(") + cols.join(QStringLiteral(", ")) + QStringLiteral(", rowid) < (") + marks +
                           QLatin1Char(')'),
                       n + 1);
    for (int k = 0; k < n; ++k) {
        QString where;
        for (int j = 0; j < k; ++j) where += cols[j] + QStringLiteral(" = ? AND ");
        parts.emplace_back(where + cols[k] + QStringLiteral(" IS NULL"), k);
    }
    return parts;
}

// The row before the current key in index order. From a key without Nulls this
// is the last of a few indexed lookups (BelowKeyParts), each a range or prefix
// seek; a key with Nulls takes the spelt-out condition (KeyBeyond), which scans.
bool TableRecordset::PreviousFromKey() {
    if (KeyHasNulls()) return Position(Walk(false, true), [this](Stmt& s) { BindKey(s, 1); });
    QString desc;
    for (int c : keyColumns_) desc += jetsql::Ident(schema_->columns[c].name) + QStringLiteral(" DESC, ");
    desc += QStringLiteral("rowid DESC");
    std::vector<std::int64_t> candidates;
    for (const auto& [where, bound] : BelowKeyParts()) {
        Stmt s = conn_->Prepare(QStringLiteral("SELECT rowid FROM main.") + jetsql::Ident(schema_->name) +
                                QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + desc +
                                QStringLiteral(" LIMIT 1"));
        for (int k = 0; k < bound; ++k) BindCell(s, k + 1, key_, k);
        if (s.Step()) candidates.push_back(sqlite3_column_int64(s, 0));
    }
    if (candidates.empty()) return false;
    QString in;
    for (size_t c = 0; c < candidates.size(); ++c) in += (c ? QStringLiteral(", ?") : QStringLiteral("?"));
    return Position(select_ + QStringLiteral(" WHERE rowid IN (") + in + QStringLiteral(") ORDER BY ") + desc +
                        QStringLiteral(" LIMIT 1"),
                    [&](Stmt& s) {
                        for (size_t c = 0; c < candidates.size(); ++c)
                            s.BindInt64(static_cast<int>(c) + 1, candidates[c]);
                    });
}

bool TableRecordset::IsEOF() const {
    CheckOpen();
    return state_ == AfterLast;
}

bool TableRecordset::IsBOF() const {
    CheckOpen();
    return state_ == BeforeFirst;
}

int TableRecordset::RecordCount() {
    CheckOpen();
    if (count_ < 0 || countEpoch_ != conn_->epoch() || log_->ChangedSince(countSeq_)) {
        countSeq_ = conn_->seq();
        countEpoch_ = conn_->epoch();
        Stmt s = conn_->Prepare(QStringLiteral("SELECT count(*) FROM main.") + jetsql::Ident(schema_->name));
        s.Step();
        count_ = sqlite3_column_int(s, 0);
    }
    return count_;
}

int TableRecordset::AbsolutePosition() {
    CheckOpen();
    if (state_ != OnRow) return -1;
    const QString count =
        QStringLiteral("SELECT count(*) FROM main.") + jetsql::Ident(schema_->name) + QStringLiteral(" WHERE ");
    if (KeyHasNulls()) {
        Stmt s = conn_->Prepare(count + KeyBeyond(false));
        BindKey(s, 1);
        s.Step();
        return sqlite3_column_int(s, 0);
    }
    int before = 0;
    for (const auto& [where, bound] : BelowKeyParts()) {
        Stmt s = conn_->Prepare(count + where);
        for (int k = 0; k < bound; ++k) BindCell(s, k + 1, key_, k);
        s.Step();
        before += sqlite3_column_int(s, 0);
    }
    return before;
}

void TableRecordset::SetAbsolutePosition(int position) {
    CheckOpen();
    ResetEdit();
    QString sql = Walk(true, false);
    sql.chop(QStringLiteral(" LIMIT 1").size());
    sql += QStringLiteral(" LIMIT 1 OFFSET ?");
    if (position < 0 || !Position(sql, [position](Stmt& s) { s.BindInt64(1, position); }))
        throw DbError(errInvalidArgument);
}

QByteArray TableRecordset::Bookmark() {
    CheckOpen();
    if (state_ != OnRow) throw DbError(errNoCurrentRecord);
    return QByteArray::number(static_cast<qlonglong>(rowid_));
}

void TableRecordset::SetBookmark(const QByteArray& bookmark) {
    CheckOpen();
    ResetEdit();
    bool ok = false;
    const qlonglong rowid = bookmark.toLongLong(&ok);
    if (!ok) throw DbError(errInvalidBookmark);
    if (!Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); }))
        throw DbError(errRecordDeleted);
}

std::shared_ptr<Recordset> TableRecordset::Clone() {
    CheckOpen();
    auto rs = std::make_shared<TableRecordset>(conn_, schema_);
    if (!index_.name.isEmpty()) rs->SetIndex(index_.name);
    return rs;
}

void TableRecordset::Requery() {
    CheckOpen();
    ResetEdit();
    orderValid_ = false;
    if (!Position(Walk(true, false), nullptr)) state_ = AfterLast;
}

RowRef TableRecordset::CurrentRow() {
    if (state_ != OnRow) throw DbError(errNoCurrentRecord);
    if (gone_) throw DbError(errRecordDeleted);
    bool stale = rowEpoch_ != conn_->epoch();
    if (!stale && log_->ChangedSince(rowSeq_)) {
        std::vector<std::int64_t> changed;
        stale =
            !log_->ChangesSince(rowSeq_, changed) || std::find(changed.begin(), changed.end(), rowid_) != changed.end();
        if (!stale) rowSeq_ = conn_->seq();
    }
    if (stale) {
        const std::int64_t rowid = rowid_;
        if (!Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); })) {
            gone_ = true;
            throw DbError(errRecordDeleted);
        }
    }
    return row_.Ref();
}

std::int64_t TableRecordset::CurrentRid(int) { return state_ == OnRow ? rowid_ : -1; }

void TableRecordset::OnAdded(int, std::int64_t rowid) {
    SetLastModified(QByteArray::number(static_cast<qlonglong>(rowid)));
}

void TableRecordset::OnDeleted() { gone_ = true; }

void TableRecordset::OnUpdated() { rowEpoch_ = 0; }

void TableRecordset::EnsureOrder() {
    if (orderValid_ && orderEpoch_ == conn_->epoch() && !log_->ChangedSince(orderSeq_)) return;
    orderSeq_ = conn_->seq();
    orderEpoch_ = conn_->epoch();
    order_.clear();
    QString sql = Walk(true, false);
    sql.chop(QStringLiteral(" LIMIT 1").size());
    sql.replace(0, select_.size(), QStringLiteral("SELECT rowid FROM main.") + jetsql::Ident(schema_->name));
    Stmt s = conn_->Prepare(sql);
    while (s.Step()) order_.push_back(sqlite3_column_int64(s, 0));
    orderValid_ = true;
    scratchPos_ = -1;
}

int TableRecordset::RowCount() {
    EnsureOrder();
    return static_cast<int>(order_.size());
}

bool TableRecordset::RowAlive(int position) {
    EnsureOrder();
    scratchPos_ = Fetch(order_[position], scratch_) ? position : -1;
    return scratchPos_ == position;
}

RowRef TableRecordset::RowAt(int position) {
    if (scratchPos_ != position && !Fetch(order_[position], scratch_)) scratch_.Resize(FieldCount());
    scratchPos_ = position;
    return scratch_.Ref();
}

std::vector<std::int64_t> TableRecordset::RidsAt(int position) { return {order_[position]}; }

int TableRecordset::CurrentPosition() {
    if (state_ != OnRow) return -1;
    EnsureOrder();
    const auto it = std::find(order_.begin(), order_.end(), rowid_);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void TableRecordset::GoTo(int position) {
    const std::int64_t rowid = order_[position];
    Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); });
}

}  // namespace dao
