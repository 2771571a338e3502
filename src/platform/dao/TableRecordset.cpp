#include "platform/dao/TableRecordset.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/dao/Criteria.h"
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
        // A unique key without Nulls orders its rows by itself: the rowid
        // adds nothing but a test of every row the range gives.
        if (index_.unique && n > 0) {
            cols.chop(2);
            marks.chop(2);
            return QStringLiteral("(") + cols + QStringLiteral(") > (") + marks + QLatin1Char(')');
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
    walking_ = false;
    if (!s.Step()) return false;
    TakeRow(s);
    return true;
}

void TableRecordset::TakeRow(sqlite3_stmt* s) {
    rowid_ = sqlite3_column_int64(s, 0);
    const int n = static_cast<int>(schema_->columns.size());
    if (static_cast<int>(row_.cells.size()) != n) row_.Resize(n);
    row_.buf.resize(0);
    for (int c = 0; c < n; ++c) row_.Set(c, s, c + 1);
    key_.buf.resize(0);
    for (size_t k = 0; k < keyColumns_.size(); ++k) key_.Set(static_cast<int>(k), s, keyColumns_[k] + 1);
    key_.Set(static_cast<int>(keyColumns_.size()), s, 0);
    state_ = OnRow;
    gone_ = false;
    blockIdx_ = blockPos_ = -1;
    rowKey_ = 0;
    lastBookmark_.clear();
}

void TableRecordset::Refresh() {
    if (state_ != OnRow || gone_) return;
    const bool sameEpoch = rowEpoch_ == conn_->epoch();
    if (sameEpoch && !log_->ChangedSince(rowSeq_)) return;
    std::vector<std::int64_t> changed, deleted;
    const bool covered = log_->ChangesSince(rowSeq_, changed, &deleted);
    if (sameEpoch && covered && std::find(changed.begin(), changed.end(), rowid_) == changed.end()) {
        rowSeq_ = conn_->seq();
        return;
    }
    if (covered && std::find(deleted.begin(), deleted.end(), rowid_) != deleted.end()) {
        gone_ = true;  // deleted since it was read, even if its rowid is in use again
        return;
    }
    // A changed key is the row's own when the log shows every change since it
    // was read; otherwise a different key means another row took the rowid.
    const bool trust = sameEpoch && covered;
    const std::uint64_t before = KeyHash(row_.Ref());
    const RawRow row = row_, key = key_;
    const std::int64_t rowid = rowid_;
    if (!Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); })) {
        gone_ = true;
        return;
    }
    if (!trust && KeyHash(row_.Ref()) != before) {
        row_ = row;
        key_ = key;
        gone_ = true;
    }
}

// Emptied blocks kept for the next recordset that reads blocks: a grid clones
// its recordset for every walk, and handing each clone's memory back to the
// system (and faulting it in again) cost more than reading the rows.
std::vector<TableRecordset::Block>& TableRecordset::SpareBlocks() {
    static thread_local std::vector<Block> spare;
    return spare;
}

TableRecordset::~TableRecordset() { DropBlocks(); }

void TableRecordset::DropBlocks() {
    auto& spare = SpareBlocks();
    for (Block& block : blocks_) {
        if (spare.size() >= 64) break;
        block.rowids.clear();
        block.keys.clear();
        block.cells.clear();
        block.text.clear();
        spare.push_back(std::move(block));
    }
    blocks_.clear();
}

bool TableRecordset::BlockValid() const {
    return !blocks_.empty() && blocksEpoch_ == conn_->epoch() && !log_->ChangedSince(blocksSeq_) &&
           blocksIndex_ == index_.name;
}

// A block: the current row (fresh) and up to rows - 1 rows after it, in index
// order.
void TableRecordset::LoadBlock(int rows) {
    if (!BlockValid() || blockRowsHeld_ > kCachedRows) {
        DropBlocks();
        blockOf_.clear();
        blockOf_.reserve(1024);
        blockRowsHeld_ = 0;
        blocksSeq_ = conn_->seq();
        blocksEpoch_ = conn_->epoch();
        blocksIndex_ = index_.name;
    }
    const int n = static_cast<int>(schema_->columns.size());
    const int b = static_cast<int>(blocks_.size());
    if (auto& spare = SpareBlocks(); !spare.empty()) {
        blocks_.push_back(std::move(spare.back()));
        spare.pop_back();
    } else {
        blocks_.emplace_back();
    }
    Block& block = blocks_.back();
    block.rowids.reserve(rows);
    block.cells.reserve(static_cast<size_t>(rows) * n);
    block.rowids.assign(1, rowid_);
    block.keys.assign(1, RowKey());
    // The current row's texts are copied into the new block's own buffer: the
    // row may point into an earlier block, whose whole buffer is not wanted.
    block.text.clear();
    for (RawCell cell : row_.cells) {
        if (cell.kind == SQLITE_TEXT || cell.kind == SQLITE_BLOB) {
            const int at = static_cast<int>(block.text.size());
            block.text.append(row_.buf.constData() + cell.off, cell.len);
            cell.off = at;
        }
        block.cells.push_back(cell);
    }
    QString sql = Walk(true, true);
    sql.chop(QStringLiteral(" LIMIT 1").size());
    sql += QStringLiteral(" LIMIT ") + QString::number(rows - 1);
    Stmt s = conn_->Prepare(sql);
    BindKey(s, 1);
    while (s.Step()) {
        block.rowids.push_back(sqlite3_column_int64(s, 0));
        KeyHasher h;
        for (int c : schema_->identity) h.AddColumn(s, c + 1);
        block.keys.push_back(schema_->identity.empty() ? 0 : h.Value());
        for (int c = 0; c < n; ++c) {
            RawCell cell;
            cell.kind = sqlite3_column_type(s, c + 1);
            switch (cell.kind) {
                case SQLITE_INTEGER: cell.i = sqlite3_column_int64(s, c + 1); break;
                case SQLITE_FLOAT: cell.d = sqlite3_column_double(s, c + 1); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c + 1));
                    cell.len = sqlite3_column_bytes(s, c + 1);
                    cell.off = static_cast<int>(block.text.size());
                    block.text.append(p, cell.len);
                    cell.kind = SQLITE_TEXT;
                    break;
                }
                default: break;
            }
            block.cells.push_back(cell);
        }
    }
    for (int i = 0; i < block.size(); ++i) blockOf_.insert(block.rowids[i], {b, i});
    blockRowsHeld_ += block.size();
    blockIdx_ = b;
    blockPos_ = 0;
}

bool TableRecordset::TakeBlockRow(int b, int i) {
    if (b < 0 || b >= static_cast<int>(blocks_.size()) || i < 0 || i >= blocks_[b].size()) return false;
    const Block& block = blocks_[b];
    const int n = static_cast<int>(schema_->columns.size());
    rowid_ = block.rowids[i];
    rowKey_ = block.keys[i];
    // The row's texts stay in the block's buffer (shared, not copied).
    row_.cells.assign(block.cells.begin() + static_cast<std::ptrdiff_t>(i) * n,
                      block.cells.begin() + static_cast<std::ptrdiff_t>(i + 1) * n);
    if (row_.buf.constData() != block.text.constData()) row_.buf = block.text;
    if (key_.buf.constData() != block.text.constData()) key_.buf = block.text;
    for (size_t k = 0; k < keyColumns_.size(); ++k) key_.cells[k] = row_.cells[keyColumns_[k]];
    RawCell id;
    id.kind = SQLITE_INTEGER;
    id.i = rowid_;
    key_.cells[keyColumns_.size()] = id;
    rowSeq_ = blocksSeq_;
    rowEpoch_ = blocksEpoch_;
    state_ = OnRow;
    gone_ = false;
    blockIdx_ = b;
    blockPos_ = i;
    lastBookmark_.clear();
    return true;
}

// The row after the current one from the blocks: the next in its block, or,
// at a block's end, the next after it in a later block that starts there.
bool TableRecordset::NextFromBlock() {
    if (state_ != OnRow || gone_ || blockIdx_ < 0 || !BlockValid()) return false;
    if (blockPos_ + 1 < blocks_[blockIdx_].size()) return TakeBlockRow(blockIdx_, blockPos_ + 1);
    const auto it = blockOf_.constFind(rowid_);
    if (it == blockOf_.constEnd() || it->second + 1 >= blocks_[it->first].size()) return false;
    return TakeBlockRow(it->first, it->second + 1);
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

// The first step from a positioned row is one indexed statement; a walk that
// goes on reads the rows after the current one in blocks (16 rows, doubling to
// 256), so that a walk over n rows runs about n / 256 statements.
void TableRecordset::MoveNext() {
    CheckOpen();
    ResetEdit();
    if (state_ == AfterLast) throw DbError(errNoCurrentRecord);
    Refresh();
    if (NextFromBlock()) return;
    if (state_ == OnRow && !gone_ && walking_) {
        LoadBlock(blockRows_);
        blockRows_ = std::min(blockRows_ * 2, 256);
        if (!TakeBlockRow(blockIdx_, 1)) state_ = AfterLast;
        return;
    }
    bool found;
    if (state_ == BeforeFirst)
        found = Position(Walk(true, false), nullptr);
    else
        found = Position(Walk(true, true), [this](Stmt& s) { BindKey(s, 1); });
    if (!found) state_ = AfterLast;
    walking_ = found;
    blockRows_ = 16;
}

void TableRecordset::MovePrevious() {
    CheckOpen();
    ResetEdit();
    if (state_ == BeforeFirst) throw DbError(errNoCurrentRecord);
    Refresh();
    walking_ = false;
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

// "rowid:keyhash" (the hash in hex; no hash for a table without a key).
QByteArray TableRecordset::Bookmark() {
    CheckOpen();
    if (state_ != OnRow) throw DbError(errNoCurrentRecord);
    Refresh();
    char text[48];
    char* p = text + sizeof text;
    if (!schema_->identity.empty()) {
        std::uint64_t h = RowKey();
        do {
            *--p = "0123456789abcdef"[h & 15];
            h >>= 4;
        } while (h);
        *--p = ':';
    }
    std::uint64_t id = rowid_ < 0 ? 0 - static_cast<std::uint64_t>(rowid_) : static_cast<std::uint64_t>(rowid_);
    do {
        *--p = static_cast<char>('0' + id % 10);
        id /= 10;
    } while (id);
    if (rowid_ < 0) *--p = '-';
    return QByteArray(p, static_cast<qsizetype>(text + sizeof text - p));
}

// Lands on the bookmark's row; 3167 when that row is gone, even when its rowid
// now belongs to another row. Moving from row to row (a grid painting) is
// served by a block of rows read in index order from the second move on.
void TableRecordset::SetBookmark(const QByteArray& bookmark) {
    CheckOpen();
    ResetEdit();
    // The same row again (a grid reading the cells of one row): nothing to do;
    // a read checks that the row is still there.
    if (state_ == OnRow && !gone_ && bookmark == lastBookmark_) {
        walking_ = false;
        return;
    }
    // "rowid[:hash]", read without copies (a grid moves here for every cell).
    const char* p = bookmark.constData();
    const char* end = p + bookmark.size();
    std::int64_t rowid = 0;
    std::uint64_t hash = 0;
    bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) rowid = rowid * 10 + (*p - '0');
    bool ok = p > digits && p - digits <= 18;
    if (ok && p < end) {
        ok = *p++ == ':' && p < end && end - p <= 16;
        for (; ok && p < end; ++p) {
            const char c = *p;
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            ok = d >= 0;
            hash = hash * 16 + static_cast<std::uint64_t>(d);
        }
    }
    if (!ok) throw DbError(errInvalidBookmark);
    if (negative) rowid = -rowid;
    walking_ = false;
    lastBookmark_.clear();
    std::pair<int, int> at{-1, -1};
    if (BlockValid()) {
        // The next row of the current block first: a grid reads its rows in order.
        if (blockIdx_ >= 0 && blockPos_ + 1 < blocks_[blockIdx_].size() &&
            blocks_[blockIdx_].rowids[blockPos_ + 1] == rowid)
            at = {blockIdx_, blockPos_ + 1};
        else
            at = blockOf_.value(rowid, at);
    }
    if (at.first >= 0) {
        TakeBlockRow(at.first, at.second);
        lastMissed_ = false;
    } else {
        if (!Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); }))
            throw DbError(errRecordDeleted);
    }
    if (hash != 0 && !schema_->identity.empty()) {
        // A key changed through this connection's recordsets keeps the bookmark.
        std::uint64_t expected = hash;
        const std::uint64_t now = RowKey();
        for (int hops = 0; expected != now && hops < 64; ++hops) {
            const auto it = log_->rekeyed.constFind(qMakePair(static_cast<std::int64_t>(rowid), expected));
            if (it == log_->rekeyed.constEnd()) break;
            expected = *it;
        }
        if (expected != now) {
            gone_ = true;
            throw DbError(errRecordDeleted);
        }
    }
    if (at.first < 0) {
        if (lastMissed_) LoadBlock(256);
        lastMissed_ = true;
    }
    lastBookmark_ = bookmark;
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
    Refresh();
    if (gone_) throw DbError(errRecordDeleted);
    return row_.Ref();
}

std::int64_t TableRecordset::CurrentRid(int) { return state_ == OnRow ? rowid_ : -1; }

// The new row's bookmark: its rowid and the hash of its key, read back alone
// (the key as stored, after the column's affinity).
void TableRecordset::OnAdded(int, std::int64_t rowid) {
    QByteArray bm = QByteArray::number(static_cast<qlonglong>(rowid));
    if (!schema_->identity.empty()) {
        if (keySelect_.isEmpty())
            keySelect_ = QStringLiteral("SELECT rowid") + IdentityColumns(*schema_) + QStringLiteral(" FROM main.") +
                         jetsql::Ident(schema_->name) + QStringLiteral(" WHERE rowid = ?");
        Stmt s = conn_->Prepare(keySelect_);
        s.BindInt64(1, rowid);
        if (s.Step()) bm += ':' + QByteArray::number(static_cast<qulonglong>(KeyHashOf(*schema_, s, 1)), 16);
    }
    scratchPos_ = -1;
    SetLastModified(bm);
}

void TableRecordset::OnDeleted() { gone_ = true; }

// The row is read again at once when the update wrote a field of the current
// index (a walk goes on from the new key) or of the primary key (whose new hash
// is noted in the log, so that bookmarks taken before still name the row).
void TableRecordset::OnUpdated(const std::vector<std::vector<int>>& written) {
    bool identity = false, index = false;
    for (int f : written.empty() ? std::vector<int>{} : written[0]) {
        identity =
            identity || std::find(schema_->identity.begin(), schema_->identity.end(), f) != schema_->identity.end();
        index = index || std::find(keyColumns_.begin(), keyColumns_.end(), f) != keyColumns_.end();
    }
    if (!identity && !index) {
        rowEpoch_ = 0;
        return;
    }
    const std::uint64_t before = KeyHash(row_.Ref());
    const std::int64_t rowid = rowid_;
    if (!Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); })) return;
    const std::uint64_t after = KeyHash(row_.Ref());
    if (identity && after != before) log_->rekeyed.insert(qMakePair(rowid, before), after);
}

// One statement: the rows past the current key (FindNext, FindPrevious) in
// index order, or the whole table (FindFirst, FindLast) scanned in its stored
// order with the first in index order kept, each row tested by the compiled
// criteria through the SQL function dao_test.
void TableRecordset::FindRows(const std::shared_ptr<Criteria>& crit, int start, int step) {
    const bool forward = step > 0;
    bool fromKey = false;
    if (start == -2) {
        if (state_ == OnRow) {
            Refresh();
            fromKey = true;
        } else if ((state_ == AfterLast) == forward) {
            noMatch_ = true;  // FindNext past the end, FindPrevious before the start
            return;
        }
    }
    CriteriaProbe probe;
    probe.criteria = crit.get();
    probe.fields = crit->FieldsUsed();
    probe.row.Resize(FieldCount());
    const int probeMark = static_cast<int>(keyColumns_.size()) + 2;
    QString test = QStringLiteral("dao_test(?") + QString::number(probeMark);
    for (int f : probe.fields) test += QStringLiteral(", ") + jetsql::Ident(schema_->columns[f].name);
    test += QLatin1Char(')');
    // "+column" keeps SQLite from walking the index for the order: a scan of
    // the table with the first row kept reads each row once, where the index
    // order would look every row up.
    const QString plus = fromKey ? QString() : QStringLiteral("+");
    QString order;
    for (int c : keyColumns_)
        order += plus + jetsql::Ident(schema_->columns[c].name) +
                 (forward ? QStringLiteral(", ") : QStringLiteral(" DESC, "));
    order += plus + (forward ? QStringLiteral("rowid") : QStringLiteral("rowid DESC"));
    const QString sql = select_ + QStringLiteral(" WHERE ") +
                        (fromKey ? KeyBeyond(forward) + QStringLiteral(" AND ") : QString()) + test +
                        QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
    Stmt s = conn_->Prepare(sql);
    if (fromKey) BindKey(s, 1);
    sqlite3_bind_pointer(s, probeMark, &probe, CriteriaProbe::kType, nullptr);
    walking_ = false;
    const std::uint64_t seq = conn_->seq(), epoch = conn_->epoch();
    noMatch_ = !s.Step();
    if (!noMatch_) {
        rowSeq_ = seq;
        rowEpoch_ = epoch;
        TakeRow(s);
    }
    sqlite3_clear_bindings(s);  // the probe lives on this stack frame only
}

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
    orderPos_.clear();
    orderPos_.reserve(static_cast<qsizetype>(order_.size()));
    for (int p = 0; p < static_cast<int>(order_.size()); ++p) orderPos_.insert(order_[p], p);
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

std::vector<std::uint64_t> TableRecordset::KeysAt(int position) { return {KeyHash(RowAt(position))}; }

int TableRecordset::CurrentPosition() {
    if (state_ != OnRow) return -1;
    EnsureOrder();
    return orderPos_.value(rowid_, -1);
}

void TableRecordset::GoTo(int position) {
    const std::int64_t rowid = order_[position];
    Position(select_ + QStringLiteral(" WHERE rowid = ?"), [rowid](Stmt& s) { s.BindInt64(1, rowid); });
}

}  // namespace dao
