/*
 * Implements what recordsets have in common: field access, the edit buffer, writing to the base
 * tables, searching, and opening a filtered and sorted recordset from another. AddNew or Edit
 * opens the buffer, WriteField fills it and flags the fields assigned, and Update turns the
 * flagged fields into SQL; moving to a found row or deleting drops the buffer. Rows are reached
 * through calls such as CurrentRow, RowAt and GoTo, and OnAdded, OnUpdated and OnDeleted are
 * called once a write is done. The shape tells which base table and column each field comes from;
 * a field with a negative base is computed and cannot be written.
 */
#include "platform/dao/Recordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/KeysetRecordset.h"

namespace dao {

using platform::Variant;

// A Field keeps no value: it passes its ordinal to the recordset, so the same object shows
// whichever row is current, or the edit buffer.
const QString& Field::Name() const { return rs_->shape_->fields[ordinal_].name; }
Variant Field::Value() const { return rs_->ReadField(ordinal_); }
void Field::SetValue(const Variant& value) { rs_->WriteField(ordinal_, value); }
DataType Field::Type() const { return rs_->shape_->fields[ordinal_].info.type; }
int Field::Size() const { return rs_->shape_->fields[ordinal_].info.size; }

Recordset::Recordset(std::shared_ptr<Connection> conn, std::shared_ptr<const RecordsetShape> shape, RecordsetType type,
                     const QString& name)
    : conn_(std::move(conn)), shape_(std::move(shape)), type_(type), name_(name) {
    const int n = static_cast<int>(shape_->fields.size());
    fieldObjects_.reserve(n);
    // One object per field, made once, so a Field reference taken before a loop stays valid while
    // the recordset lives.
    for (int i = 0; i < n; ++i) fieldObjects_.push_back(std::unique_ptr<Field>(new Field(this, i)));
}

Recordset::~Recordset() = default;

std::int64_t Recordset::BookmarkRowid(const QByteArray&, const QString&) { return -1; }

std::vector<std::int64_t> Recordset::BookmarkRowids(const std::vector<QByteArray>& bookmarks, const QString& table) {
    std::vector<std::int64_t> out;
    out.reserve(bookmarks.size());
    for (const QByteArray& b : bookmarks) out.push_back(BookmarkRowid(b, table));
    return out;
}

// One field from a base table is enough; WriteField still refuses the computed fields one by one.
bool Recordset::Updatable() const {
    if (Frozen()) return false;
    for (const auto& f : shape_->fields)
        if (f.base >= 0) return true;
    return false;
}

void Recordset::CheckOpen() const {
    if (closed_) throw DbError(errObjectInvalid);
    conn_->CheckOpen();
}

QString Recordset::Index() const { return QString(); }
void Recordset::SetIndex(const QString&) { throw DbError(errOperationNotSupported); }
void Recordset::Seek(const QString&, const QVariantList&) { throw DbError(errOperationNotSupported); }

Field& Recordset::Fields(const QString& name) {
    CheckOpen();
    const int ordinal = shape_->Find(name);
    if (ordinal < 0) throw DbError(errNotInCollection, name);
    return *fieldObjects_[ordinal];
}

Field& Recordset::Fields(int ordinal) {
    CheckOpen();
    if (ordinal < 0 || ordinal >= FieldCount()) throw DbError(errNotInCollection, QString::number(ordinal));
    return *fieldObjects_[ordinal];
}

Variant Recordset::ReadField(int ordinal) {
    CheckOpen();
    // The flags have a size only while an edit is open, so the mode must be tested first. During
    // Edit an assigned field reads from the buffer and the others from the stored row; during
    // AddNew all fields read from the buffer.
    if (editMode_ != dbEditNone && dirty_[ordinal]) return buffer_[ordinal];
    if (editMode_ == dbEditAdd) return buffer_[ordinal];
    const RowRef row = CurrentRow();
    return CellValue(row, ordinal, shape_->fields[ordinal].info.type);
}

void Recordset::WriteField(int ordinal, const Variant& value) {
    CheckOpen();
    if (editMode_ == dbEditNone) throw DbError(errUpdateWithoutEdit, shape_->fields[ordinal].name);
    const auto& f = shape_->fields[ordinal];
    if (f.base < 0) throw DbError(errReadOnly, f.name);
    // Converted at the assignment, so a value that does not fit raises here and leaves the buffer
    // and the flag as they were.
    buffer_[ordinal] = ConvertForColumn(value, f.info);
    dirty_[ordinal] = 1;
}

void Recordset::ResetEdit() {
    editMode_ = dbEditNone;
    buffer_.clear();
    dirty_.clear();
}

void Recordset::AddNew() {
    CheckOpen();
    if (!Updatable()) throw DbError(errReadOnly, name_);
    // An edit still open is dropped without being written.
    ResetEdit();
    editMode_ = dbEditAdd;
    const int n = FieldCount();
    buffer_.assign(n, Variant::Null());
    dirty_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        const auto& f = shape_->fields[i];
        // The default is shown to readers but not flagged, so the INSERT leaves the column out and
        // the engine fills it in.
        if (f.base >= 0) buffer_[i] = shape_->bases[f.base].schema->defaults[f.baseColumn];
    }
}

void Recordset::Edit() {
    CheckOpen();
    if (!Updatable()) throw DbError(errReadOnly, name_);
    if (!HasCurrent()) throw DbError(errNoCurrentRecord);
    (void)CurrentRow();  // 3167 when the row is gone
    ResetEdit();
    editMode_ = dbEditInProgress;
    // These nulls are placeholders: ReadField goes to the row until a field is flagged.
    buffer_.assign(FieldCount(), Variant::Null());
    dirty_.assign(FieldCount(), 0);
}

void Recordset::CancelUpdate() {
    CheckOpen();
    ResetEdit();
}

void Recordset::Update() {
    CheckOpen();
    if (editMode_ == dbEditNone) throw DbError(errUpdateWithoutEdit);
    const int n = FieldCount();
    // The assigned fields, by base table.
    std::vector<std::vector<int>> byBase(shape_->bases.size());
    // WriteField flags no field with a negative base, so the index into byBase is valid.
    for (int i = 0; i < n; ++i)
        if (dirty_[i]) byBase[shape_->fields[i].base].push_back(i);
    if (editMode_ == dbEditInProgress) {
        for (size_t b = 0; b < byBase.size(); ++b) {
            if (byBase[b].empty()) continue;
            const std::int64_t rid = CurrentRid(static_cast<int>(b));
            // A negative rowid means the current row has no record in this table, so there is
            // nothing to update.
            if (rid < 0) throw DbError(errReadOnly, shape_->bases[b].table);
            const auto& base = shape_->bases[b];
            // The statement text depends only on the table and on which fields are set, and is
            // kept under that key. With the first and third of three fields of table 0 set, the
            // key is 'U', '0' and the flag bytes 1, 0, 1; inserts start with 'I'.
            const QByteArray key = 'U' + QByteArray::number(static_cast<int>(b)) + QByteArray(dirty_.data(), n);
            QString& sql = writeSql_[key];
            if (sql.isEmpty()) {
                sql = QStringLiteral("UPDATE main.") + jetsql::Ident(base.schema->name) + QStringLiteral(" SET ");
                for (size_t k = 0; k < byBase[b].size(); ++k) {
                    if (k) sql += QStringLiteral(", ");
                    sql += jetsql::Ident(base.schema->columns[shape_->fields[byBase[b][k]].baseColumn].name) +
                           QStringLiteral(" = ?");
                }
                sql += QStringLiteral(" WHERE rowid = ?");
            }
            Stmt s = conn_->Prepare(sql);
            // Must follow the order of the SET list; after two fields, p is 3 and the rowid goes
            // there.
            int p = 1;
            for (int f : byBase[b]) s.Bind(p++, buffer_[f]);
            s.BindInt64(p, rid);
            s.Step();
        }
        // Reset only after the statements have run: an exception before this point leaves the edit
        // open with its values. With no field assigned no statement runs, yet the edit ends in the
        // same way.
        ResetEdit();
        OnUpdated(byBase);
        lastModified_ = Bookmark();
        return;
    }
    // AddNew: one base table takes the row.
    int target = -1;
    for (size_t b = 0; b < byBase.size(); ++b) {
        if (byBase[b].empty()) continue;
        // An INSERT fills one table, so a new record of a join may set fields of one base table
        // only.
        if (target >= 0) throw DbError(errReadOnly, QStringLiteral("新记录的字段属于多个表"));
        target = static_cast<int>(b);
    }
    // No field was assigned: the row goes to the first base table, with the defaults alone.
    if (target < 0) target = 0;
    const auto& base = shape_->bases[target];
    const QByteArray key = 'I' + QByteArray::number(target) + QByteArray(dirty_.data(), n);
    QString& sql = writeSql_[key];
    if (sql.isEmpty() && byBase[target].empty()) {
        sql =
            QStringLiteral("INSERT INTO main.") + jetsql::Ident(base.schema->name) + QStringLiteral(" DEFAULT VALUES");
    } else if (sql.isEmpty()) {
        QString names, marks;
        for (size_t k = 0; k < byBase[target].size(); ++k) {
            if (k) {
                names += QStringLiteral(", ");
                marks += QStringLiteral(", ");
            }
            names += jetsql::Ident(base.schema->columns[shape_->fields[byBase[target][k]].baseColumn].name);
            marks += QLatin1Char('?');
        }
        sql = QStringLiteral("INSERT INTO main.") + jetsql::Ident(base.schema->name) + QStringLiteral(" (") + names +
              QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    }
    Stmt s = conn_->Prepare(sql);
    int p = 1;
    for (int f : byBase[target]) s.Bind(p++, buffer_[f]);
    s.Step();
    // Read at once, since a later insert on the same connection would change it.
    const std::int64_t rowid = sqlite3_last_insert_rowid(conn_->db());
    s.Release();
    ResetEdit();
    OnAdded(target, rowid);
}

void Recordset::Delete() {
    CheckOpen();
    if (!Updatable()) throw DbError(errReadOnly, name_);
    if (!HasCurrent()) throw DbError(errNoCurrentRecord);
    (void)CurrentRow();
    ResetEdit();
    // In a join, only the record of the first base table is deleted; the other tables keep theirs.
    const std::int64_t rid = CurrentRid(0);
    if (rid < 0) throw DbError(errReadOnly, name_);
    Stmt s = conn_->Prepare(QStringLiteral("DELETE FROM main.") + jetsql::Ident(shape_->bases[0].schema->name) +
                            QStringLiteral(" WHERE rowid = ?"));
    s.BindInt64(1, rid);
    s.Step();
    s.Release();
    OnDeleted();
}

// A bookmark is the rowids of the row's base tables joined by commas, with nothing written for a
// table that has no record: 12, -1, 7 gives "12,,7".
QByteArray Recordset::RidsToBookmark(const std::vector<std::int64_t>& rids) const {
    QByteArray out;
    for (size_t i = 0; i < rids.size(); ++i) {
        if (i) out += ',';
        if (rids[i] >= 0) out += QByteArray::number(static_cast<qlonglong>(rids[i]));
    }
    return out;
}

namespace {

// Compiled criteria, kept per recordset shape (shared by a recordset and its
// clones) and criteria text, so that a FindNext loop or a FindFirst repeated per
// row parses its text once. An entry whose shape is gone is dropped.
std::shared_ptr<Criteria> CompiledCriteria(const std::shared_ptr<const RecordsetShape>& shape, const QString& text) {
    struct Entry {
        std::weak_ptr<const RecordsetShape> shape;
        QHash<QString, std::shared_ptr<Criteria>> byText;
    };
    // One cache per thread, so it needs no lock and no compiled criteria are shared between
    // threads through it.
    thread_local QHash<const RecordsetShape*, Entry> cache;
    Entry& e = cache[shape.get()];
    // The key is a bare address, which a later shape may reuse; the weak pointer tells the two
    // apart. It also fills in an entry just created, whose pointer is empty.
    if (e.shape.lock() != shape) e = Entry{shape, {}};  // a new shape at a freed address
    auto it = e.byText.constFind(text);
    if (it != e.byText.constEnd()) return *it;
    auto compiled = Criteria::Compile(text, *shape);  // a malformed text raises and is not kept
    // Keeps at most 64 texts per shape by starting over; criteria still in use live on through
    // their own pointers.
    if (e.byText.size() >= 64) e.byText.clear();
    e.byText.insert(text, compiled);
    if (cache.size() > 256) {
        // Only entries of dead shapes go, so the entry in use here stays.
        for (auto c = cache.begin(); c != cache.end();) c = c.value().shape.expired() ? cache.erase(c) : std::next(c);
    }
    return compiled;
}

}  // namespace

// The start is a position, or a code that FindFrom resolves: -1 for the last row, -2 for the row
// next to the current one in the direction of the step.
void Recordset::FindFirst(const QString& criteria) { Find(criteria, 0, 1); }
void Recordset::FindLast(const QString& criteria) { Find(criteria, -1, -1); }
void Recordset::FindNext(const QString& criteria) { Find(criteria, -2, 1); }
void Recordset::FindPrevious(const QString& criteria) { Find(criteria, -2, -1); }

void Recordset::Find(const QString& criteria, int start, int step) {
    CheckOpen();
    // The open edit is dropped before the criteria are compiled, so it is lost even when their
    // text is malformed.
    ResetEdit();
    FindRows(CompiledCriteria(shape_, criteria), start, step);
}

int Recordset::FindFrom(int start, int step) {
    const int count = RowCount();
    if (start == -1) return count - 1;
    if (start != -2) return start;
    const int cur = CurrentPosition();
    if (cur >= 0) return cur + step;
    // With no current row the end of the set decides. Of 5 rows, at EOF, FindNext starts at 5 and
    // tests nothing while FindPrevious starts at 4; not at EOF, FindNext starts at 0 and
    // FindPrevious at -1, which tests nothing.
    return IsEOF() ? (step > 0 ? count : count - 1) : (step > 0 ? 0 : -1);
}

void Recordset::FindRows(const std::shared_ptr<Criteria>& crit, int start, int step) {
    const int count = RowCount();
    for (int p = FindFrom(start, step); p >= 0 && p < count; p += step) {
        if (!RowAlive(p)) continue;
        if (crit->Test(RowAt(p))) {
            GoTo(p);
            noMatch_ = false;
            return;
        }
    }
    // The position is left where it was, so callers must test for no match before they use the
    // current row.
    noMatch_ = true;
}

// Copies the rows of src that pass the criteria into data, in sort order. Null criteria let every
// live row through, and without keys the source order stays. The position of src is not moved by a
// GoTo here, as rows are read by number.
void Recordset::FillFiltered(Recordset& src, const std::shared_ptr<Criteria>& crit, const std::vector<SortKey>& keys,
                             KeysetData& data) {
    const int count = src.RowCount();
    struct Pick {
        int position;
        std::vector<Variant> keys;
    };
    std::vector<Pick> picks;
    for (int p = 0; p < count; ++p) {
        if (!src.RowAlive(p)) continue;
        const RowRef row = src.RowAt(p);
        if (crit && !crit->Test(row)) continue;
        Pick pick{p, {}};
        // The sort values are worked out once per row, not at each comparison.
        for (const auto& k : keys) pick.keys.push_back(k.expr->Evaluate(row));
        picks.push_back(std::move(pick));
    }
    if (!keys.empty()) {
        // A stable sort keeps rows with equal keys in source order. The next key is consulted only
        // on a tie; with a descending key, 5 against 3 gives c > 0, so 5 comes first.
        std::stable_sort(picks.begin(), picks.end(), [&](const Pick& a, const Pick& b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const int c = CompareValues(a.keys[k], b.keys[k]);
                if (c != 0) return keys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    for (const Pick& pick : picks) {
        std::vector<std::int64_t> rids = src.RidsAt(pick.position);
        const std::vector<std::uint64_t> keys = src.KeysAt(pick.position);
        // The rowids of all rows lie in one flat list, the base tables of a row side by side.
        data.rids.insert(data.rids.end(), rids.begin(), rids.end());
        data.keys.insert(data.keys.end(), keys.begin(), keys.end());
        for (size_t b = 0; b < rids.size(); ++b) data.NoteRid(static_cast<int>(b), rids[b]);
        if (data.lazy)
            data.AddRow();
        else
            data.AppendRow(src.RowAt(pick.position));
    }
}

// Opens a new recordset on the rows of this one, with Filter and Sort applied; setting either has
// no effect on the rows of this recordset here.
std::shared_ptr<Recordset> Recordset::OpenRecordset(RecordsetType type) {
    CheckOpen();
    if (type == dbOpenTable) throw DbError(errInvalidArgument);
    std::shared_ptr<Criteria> crit;
    if (!filter_.trimmed().isEmpty()) crit = Criteria::Compile(filter_, *shape_);
    const std::vector<SortKey> keys = sort_.trimmed().isEmpty() ? std::vector<SortKey>{} : CompileSort(sort_, *shape_);
    auto data = std::make_shared<KeysetData>();
    data->nBases = static_cast<int>(shape_->bases.size());
    data->nFields = FieldCount();
    // A recordset opened from a frozen one is frozen too, whatever type is asked for.
    data->frozen = type == dbOpenSnapshot || Frozen();
    // Must be settled before FillFiltered, which decides by it whether to copy a row's values or
    // only add the row. A computed field without SQL to work it out again forces the copy.
    data->lazy = !data->frozen && !shape_->bases.empty();
    for (const auto& f : shape_->fields)
        if (f.base < 0 && shape_->computedSql.isEmpty()) data->lazy = false;
    FillFiltered(*this, crit, keys, *data);
    // Requery runs this recordset's source again (through a clone, so that this
    // recordset keeps its position) and applies the same Filter and Sort.
    std::shared_ptr<Recordset> source = shared_from_this();
    // The captures keep the source alive and hold the criteria and keys of this moment, so a later
    // change of Filter or Sort on the source does not alter a requery.
    data->loader = [source, crit, keys](KeysetData& fresh) {
        auto again = source->Clone();
        again->Requery();
        FillFiltered(*again, crit, keys, fresh);
    };
    data->Stamp(*conn_, *shape_);
    auto rs =
        std::make_shared<KeysetRecordset>(conn_, shape_, data->frozen ? dbOpenSnapshot : dbOpenDynaset, name_, data);
    rs->MoveFirstIfAny();
    return rs;
}

// Does not test whether the recordset is open, so closing twice does no harm; later calls that go
// through CheckOpen raise.
void Recordset::Close() {
    ResetEdit();
    closed_ = true;
}

void rs_Count(Recordset* rs) {
    if (rs == nullptr || rs->RecordCount() == 0) return;
    // Going to the last record makes RecordCount cover the whole set. The caller's position is
    // lost: the recordset ends on its first record.
    rs->MoveLast();
    rs->MoveFirst();
}

}  // namespace dao
