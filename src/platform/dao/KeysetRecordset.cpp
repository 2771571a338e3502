#include "platform/dao/KeysetRecordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/JetSql.h"
#include "platform/vb/App.h"

namespace dao {

using jetsql::Tok;
using jetsql::Token;
using platform::Variant;

// ---- KeysetRecordset --------------------------------------------------------

std::int64_t DataVersion(Connection& conn) {
    Stmt s = conn.Prepare(QStringLiteral("PRAGMA data_version"));
    return s.Step() ? sqlite3_column_int64(s, 0) : -1;
}

namespace {

const QString& KeySql(const RecordsetShape::Base& base) {
    if (base.keySql.isEmpty())
        base.keySql = QStringLiteral("SELECT rowid") + IdentityColumns(*base.schema) + QStringLiteral(" FROM main.") +
                      jetsql::Ident(base.schema->name) + QStringLiteral(" WHERE rowid = ?");
    return base.keySql;
}

}  // namespace

KeysetRecordset::KeysetRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const RecordsetShape> shape,
                                 RecordsetType type, const QString& name, std::shared_ptr<KeysetData> data)
    : Recordset(std::move(conn), std::move(shape), type, name), data_(std::move(data)) {}

void KeysetRecordset::MoveFirstIfAny() {
    pos_ = 0;
    while (pos_ < data_->size() && !RowAlive(pos_)) ++pos_;
    if (data_->size() == 0) pos_ = 0;
}

void KeysetRecordset::MoveFirst() {
    CheckOpen();
    ResetEdit();
    int p = 0;
    while (p < data_->size() && !RowAlive(p)) ++p;
    if (p >= data_->size()) throw DbError(errNoCurrentRecord);
    pos_ = p;
}

void KeysetRecordset::MoveLast() {
    CheckOpen();
    ResetEdit();
    int p = data_->size() - 1;
    while (p >= 0 && !RowAlive(p)) --p;
    if (p < 0) throw DbError(errNoCurrentRecord);
    pos_ = p;
}

void KeysetRecordset::MoveNext() {
    CheckOpen();
    ResetEdit();
    if (pos_ >= data_->size()) throw DbError(errNoCurrentRecord);
    int p = pos_ + 1;
    while (p < data_->size() && !RowAlive(p)) ++p;
    pos_ = p;
}

void KeysetRecordset::MovePrevious() {
    CheckOpen();
    ResetEdit();
    if (pos_ < 0) throw DbError(errNoCurrentRecord);
    int p = pos_ - 1;
    while (p >= 0 && !RowAlive(p)) --p;
    pos_ = p;
}

bool KeysetRecordset::IsEOF() const {
    CheckOpen();
    return pos_ >= data_->size() || data_->size() == data_->deletedCount;
}

bool KeysetRecordset::IsBOF() const {
    CheckOpen();
    return pos_ < 0 || data_->size() == data_->deletedCount;
}

int KeysetRecordset::RecordCount() {
    CheckOpen();
    return data_->size() - data_->deletedCount;
}

// Positions count live rows: with the first of four rows deleted the last
// is at 2, as RecordCount is 3.
int KeysetRecordset::AbsolutePosition() {
    CheckOpen();
    return pos_ >= 0 && pos_ < data_->size() ? data_->LiveBefore(pos_) : -1;
}

void KeysetRecordset::SetAbsolutePosition(int position) {
    CheckOpen();
    if (position < 0 || position >= RecordCount()) throw DbError(errInvalidArgument);
    ResetEdit();
    int live = -1, r = 0;
    for (; r < data_->size(); ++r)
        if (!data_->deleted[r] && ++live == position) break;
    if (r >= data_->size()) throw DbError(errInvalidArgument);
    pos_ = r;
}

QByteArray KeysetRecordset::Bookmark() {
    CheckOpen();
    if (!HasCurrent()) throw DbError(errNoCurrentRecord);
    return data_->BookmarkOf(pos_);
}

void KeysetRecordset::SetBookmark(const QByteArray& bookmark) {
    CheckOpen();
    const int row = data_->FindBookmark(bookmark);
    if (row < 0) throw DbError(errInvalidBookmark);
    ResetEdit();
    pos_ = row;
}

int KeysetRecordset::BaseOf(const QString& table) const {
    for (int b = 0; b < static_cast<int>(shape_->bases.size()) && b < data_->nBases; ++b)
        if (shape_->bases[b].schema && shape_->bases[b].schema->name.compare(table, Qt::CaseInsensitive) == 0) return b;
    return -1;
}

std::int64_t KeysetRecordset::BookmarkRowid(const QByteArray& bookmark, const QString& table) {
    CheckOpen();
    const int base = BaseOf(table);
    if (base < 0) return -1;
    const int row = data_->FindBookmark(bookmark);
    if (row < 0 || !RowAlive(row)) return -1;
    return data_->Rid(row, base);
}

std::vector<std::int64_t> KeysetRecordset::BookmarkRowids(const std::vector<QByteArray>& bookmarks,
                                                           const QString& table) {
    CheckOpen();
    const int base = BaseOf(table);
    // A row of a join is alive as its every base is: asked row by row.
    if (base < 0 || data_->nBases != 1) return Recordset::BookmarkRowids(bookmarks, table);
    std::vector<std::int64_t> out(bookmarks.size(), -1);
    std::vector<int> rows(bookmarks.size(), -1);
    // Rows of a page whose stamp no change of the table has passed are as
    // alive as their marks say; the others are checked below.
    const TableLog* log = shape_->bases[base].log;
    bool pending = false;
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        const int row = data_->FindBookmark(bookmarks[i]);
        if (row < 0 || data_->deleted[row]) continue;
        const int page = row / KeysetData::kPage;
        const bool fresh = page < static_cast<int>(data_->pages.size()) &&
                           data_->pages[page].epoch == conn_->epoch() && !data_->pages[page].reload && log &&
                           !log->ChangedSince(data_->pages[page].seq[base]);
        if (fresh || data_->frozen) {
            out[i] = data_->Rid(row, base);
        } else {
            rows[i] = row;
            pending = true;
        }
    }
    if (!pending) return out;
    // The table's rowids with their key hashes, read once: a row is the one
    // read when its rowid still holds a row under the same key (an unknown
    // key takes the row, as a page read again takes it). Any other row is
    // asked as BookmarkRowid asks, which reads its page again.
    const TableSchema& schema = *shape_->bases[base].schema;
    std::vector<std::pair<std::int64_t, std::uint64_t>> keys;  // by rowid
    {
        Stmt s = conn_->Prepare(QStringLiteral("SELECT rowid") + IdentityColumns(schema) + QStringLiteral(" FROM main.") +
                                jetsql::Ident(schema.name));
        while (s.Step()) keys.emplace_back(sqlite3_column_int64(s, 0), KeyHashOf(schema, s, 1));
    }
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        if (row < 0) continue;
        const std::int64_t rid = data_->Rid(row, base);
        const std::uint64_t kept = data_->Key(row, base);
        const auto it = std::lower_bound(keys.begin(), keys.end(), std::pair<std::int64_t, std::uint64_t>(rid, 0));
        if (rid >= 0 && it != keys.end() && it->first == rid && (kept == 0 || kept == it->second))
            out[i] = rid;
        else
            out[i] = RowAlive(row) ? rid : -1;
    }
    return out;
}

std::shared_ptr<Recordset> KeysetRecordset::Clone() {
    CheckOpen();
    auto rs = std::make_shared<KeysetRecordset>(conn_, shape_, type_, name_, data_);
    rs->pos_ = -1;
    return rs;
}

void KeysetRecordset::Requery() {
    CheckOpen();
    ResetEdit();
    // Nothing written to the file since the rows were read, through this
    // connection (its change counter and epoch) or another one (data_version):
    // the query gives the same rows again, and this set keeps them, values and
    // bookmarks. A price list's machine pane requeried at every tab change
    // reads no row then.
    if (data_->loader && data_->keyLoader && data_->lazy && !data_->frozen && data_->deletedCount == 0 &&
        data_->dataVersion >= 0 && data_->loadSeq == conn_->seq() && data_->loadEpoch == conn_->epoch() &&
        DataVersion(*conn_) == data_->dataVersion) {
        MoveFirstIfAny();
        return;
    }
    if (data_->loader) {
        auto fresh = std::make_shared<KeysetData>();
        fresh->loader = data_->loader;
        fresh->locate = data_->locate;
        fresh->frozen = data_->frozen;
        fresh->nBases = data_->nBases;
        fresh->nFields = data_->nFields;
        fresh->lazy = data_->lazy;
        fresh->keyLoader = data_->keyLoader;
        if (fresh->keyLoader) fresh->dataVersion = DataVersion(*conn_);
        // Each step over every row of a large set (200,000 items) is a point
        // where a long command's window repaints; the set stays as it was
        // until the fresh rows take its place.
        if (fresh->keyLoader && fresh->lazy && !fresh->frozen && fresh->dataVersion == data_->dataVersion &&
            fresh->dataVersion >= 0) {
            // The rows' keys alone; the values of every page whose rows this
            // set holds unchanged are taken over, the others read when read.
            fresh->keyLoader(*fresh);
            fresh->Stamp(*conn_, *shape_);
            vb::ProgressPoint();
            data_->CarryValues(*fresh, *conn_, *shape_);
        } else {
            data_->loader(*fresh);
            fresh->Stamp(*conn_, *shape_);
        }
        vb::ProgressPoint();
        // A row alive before and after keeps its bookmark, also one that told
        // it apart from a dead row of its rowid ("@row").
        data_->CarryBookmarks(*fresh);
        vb::ProgressPoint();
        data_ = fresh;
        vb::ProgressPoint();
    }
    MoveFirstIfAny();
}

RowRef KeysetRecordset::CurrentRow() {
    if (pos_ < 0 || pos_ >= data_->size()) throw DbError(errNoCurrentRecord);
    data_->EnsureFresh(*conn_, *shape_, pos_);
    if (data_->deleted[pos_]) throw DbError(errRecordDeleted);
    return data_->Row(pos_);
}

std::int64_t KeysetRecordset::CurrentRid(int base) { return HasCurrent() ? data_->Rid(pos_, base) : -1; }

bool KeysetRecordset::HasCurrent() const { return pos_ >= 0 && pos_ < data_->size(); }

void KeysetRecordset::OnAdded(int base, std::int64_t rowid) {
    std::vector<std::int64_t> rids(data_->nBases, -1);
    std::vector<std::uint64_t> keys(data_->nBases, 0);
    RawRow row;
    row.Resize(FieldCount());
    bool located = data_->locate && data_->locate(base, rowid, rids, keys, row);
    if (!located) {
        std::fill(rids.begin(), rids.end(), -1);
        std::fill(keys.begin(), keys.end(), 0);
        rids[base] = rowid;
        row.Resize(FieldCount());
        const TableSchema& schema = *shape_->bases[base].schema;
        if (!schema.identity.empty()) {
            Stmt s = conn_->Prepare(KeySql(shape_->bases[base]));
            s.BindInt64(1, rowid);
            if (s.Step()) keys[base] = KeyHashOf(schema, s, 1);
        }
    }
    // A rowid this keyset already holds belonged to a row that is gone (rolled
    // back, or deleted elsewhere): that row stays gone, and the new row's
    // bookmark is told apart from its bookmark.
    bool reused = false;
    if (base == 0 && base < static_cast<int>(data_->maxRid.size()) && rowid <= data_->maxRid[base]) {
        for (int r = 0; r < data_->size(); ++r) {
            if (data_->Rid(r, 0) != rowid) continue;
            data_->SetGone(r);
            reused = true;
        }
    }
    if (reused) data_->renamed.insert(data_->size());
    data_->Append(rids, keys, row.Ref());
    // The new row's values are read from its table at the next read: the
    // insert is in the table's change log, after the page's stamp, so that read
    // fetches this row alone (the rest of the page stays as it is).
    const int r = data_->size() - 1;
    const int page = r / KeysetData::kPage;
    if (!shape_->bases[base].log && page < static_cast<int>(data_->pages.size())) data_->pages[page].epoch = 0;
    SetLastModified(data_->BookmarkOf(r));
}

void KeysetRecordset::OnDeleted() { data_->SetGone(pos_); }

// A key written through this keyset is the row's new identity.
void KeysetRecordset::OnUpdated(const std::vector<std::vector<int>>& written) {
    for (int b = 0; b < static_cast<int>(written.size()); ++b) {
        const TableSchema& schema = *shape_->bases[b].schema;
        bool key = false;
        for (int f : written[b])
            key = key || std::find(schema.identity.begin(), schema.identity.end(), shape_->fields[f].baseColumn) !=
                             schema.identity.end();
        const std::int64_t rid = data_->Rid(pos_, b);
        if (!key || rid < 0) continue;
        Stmt s = conn_->Prepare(KeySql(shape_->bases[b]));
        s.BindInt64(1, rid);
        if (s.Step()) data_->Key(pos_, b) = KeyHashOf(schema, s, 1);
    }
}

int KeysetRecordset::RowCount() { return data_->size(); }

bool KeysetRecordset::RowAlive(int position) {
    if (data_->deleted[position]) return false;
    data_->EnsureFresh(*conn_, *shape_, position, false);
    return !data_->deleted[position];
}

RowRef KeysetRecordset::RowAt(int position) {
    data_->EnsureFresh(*conn_, *shape_, position);
    return data_->Row(position);
}

std::vector<std::int64_t> KeysetRecordset::RidsAt(int position) {
    std::vector<std::int64_t> out(data_->nBases);
    for (int b = 0; b < data_->nBases; ++b) out[b] = data_->Rid(position, b);
    return out;
}

std::vector<std::uint64_t> KeysetRecordset::KeysAt(int position) {
    std::vector<std::uint64_t> out(data_->nBases);
    for (int b = 0; b < data_->nBases; ++b) out[b] = data_->Key(position, b);
    return out;
}

int KeysetRecordset::CurrentPosition() { return HasCurrent() ? pos_ : -1; }

void KeysetRecordset::GoTo(int position) { pos_ = position; }


}  // namespace dao
