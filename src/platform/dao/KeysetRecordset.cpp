#include "platform/dao/KeysetRecordset.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/JetSql.h"

namespace dao {

using jetsql::Tok;
using jetsql::Token;
using platform::Variant;

// ---- KeysetData -------------------------------------------------------------

void KeysetData::Append(const std::vector<std::int64_t>& rowRids, const std::vector<std::uint64_t>& rowKeys,
                        const RowRef& row) {
    rids.insert(rids.end(), rowRids.begin(), rowRids.end());
    keys.insert(keys.end(), rowKeys.begin(), rowKeys.end());
    for (int b = 0; b < static_cast<int>(rowRids.size()); ++b) NoteRid(b, rowRids[b]);
    const int r = AddRow();
    if (chunks[r / kPage].loaded) CopyRow(r, row);
    if (bookmarksBuilt) bookmarks.insert(BookmarkOf(size() - 1), size() - 1);
}

int KeysetData::AddRow() {
    if (nRows / kPage >= static_cast<int>(chunks.size())) chunks.emplace_back();
    Chunk& c = chunks[nRows / kPage];
    if (!lazy) c.loaded = true;
    if (c.loaded) {
        if (c.cells.capacity() == 0) c.cells.reserve(static_cast<size_t>(kPage) * nFields);
        c.cells.resize(c.cells.size() + nFields);
    }
    deleted.push_back(0);
    return nRows++;
}

void KeysetData::CopyRow(int row, const RowRef& from) {
    QByteArray& text = chunks[row / kPage].text;
    for (int f = 0; f < nFields; ++f) {
        RawCell& to = Cell(row, f);
        to = from.cells[f];
        if (to.kind == SQLITE_TEXT) {
            to.off = static_cast<int>(text.size());
            text.append(from.buf + from.cells[f].off, from.cells[f].len);
        }
    }
}

void KeysetData::SetCell(int row, int field, sqlite3_stmt* stmt, int col) {
    Chunk& chunk = chunks[row / kPage];
    RawCell& c = Cell(row, field);
    if (c.kind == SQLITE_TEXT) chunk.garbage += c.len;
    c = RawCell{};
    c.kind = sqlite3_column_type(stmt, col);
    switch (c.kind) {
        case SQLITE_INTEGER: c.i = sqlite3_column_int64(stmt, col); break;
        case SQLITE_FLOAT: c.d = sqlite3_column_double(stmt, col); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const char* p = c.kind == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, col))
                                                  : static_cast<const char*>(sqlite3_column_blob(stmt, col));
            c.len = sqlite3_column_bytes(stmt, col);
            c.off = static_cast<int>(chunk.text.size());
            chunk.text.append(p, c.len);
            c.kind = SQLITE_TEXT;
            break;
        }
        default: break;
    }
}

void KeysetData::SetNullCell(int row, int field) {
    RawCell& c = Cell(row, field);
    if (c.kind == SQLITE_TEXT) chunks[row / kPage].garbage += c.len;
    c = RawCell{};
}

namespace {

// Chunk buffers of closed keysets, reused by the next ones: a fresh buffer costs
// a page fault per 4 KiB on first touch, more than the rows it holds.
std::vector<KeysetData::Chunk>& Pool() {
    static thread_local std::vector<KeysetData::Chunk> pool;
    return pool;
}
constexpr size_t kPoolSize = 256;

}  // namespace

KeysetData::~KeysetData() {
    auto& pool = Pool();
    for (Chunk& c : chunks)
        if (c.cells.capacity() > 0 && pool.size() < kPoolSize) pool.push_back(std::move(c));
    for (Chunk& c : spares)
        if (pool.size() < kPoolSize) pool.push_back(std::move(c));
}

void KeysetData::StartChunk(int page) {
    Chunk& ch = chunks[page];
    auto take = [&ch](std::vector<Chunk>& from) {
        ch.cells = std::move(from.back().cells);
        ch.text = std::move(from.back().text);
        from.pop_back();
    };
    if (!spares.empty())
        take(spares);
    else if (!Pool().empty())
        take(Pool());
    const int rowsIn = std::min(kPage, nRows - page * kPage);
    ch.cells.reserve(static_cast<size_t>(kPage) * nFields);
    ch.cells.assign(static_cast<size_t>(std::max(rowsIn, 0)) * nFields, RawCell{});
    ch.text.resize(0);
    ch.garbage = 0;
    ch.loaded = true;
    ch.lastUse = ++useClock;
    ++resident;
}

bool KeysetData::Keeps(int row) {
    const int page = row / kPage;
    if (!chunks[page].loaded && row % kPage == 0 && resident < MaxResident()) {
        StartChunk(page);
        chunks[page].cells.resize(static_cast<size_t>(nFields));
    }
    return chunks[page].loaded;
}

void KeysetData::LoadChunk(int page) {
    if (resident >= MaxResident()) {
        int victim = -1;
        for (int c = 0; c < static_cast<int>(chunks.size()); ++c)
            if (chunks[c].loaded && c != page && (victim < 0 || chunks[c].lastUse < chunks[victim].lastUse)) victim = c;
        if (victim >= 0) {
            Chunk spare;
            spare.cells = std::move(chunks[victim].cells);
            spare.text = std::move(chunks[victim].text);
            spares.push_back(std::move(spare));
            chunks[victim] = Chunk{};
            --resident;
        }
    }
    StartChunk(page);
    if (page < static_cast<int>(pages.size())) pages[page].reload = true;  // fetch every base
}

void KeysetData::CompactChunk(int chunk) {
    Chunk& ch = chunks[chunk];
    if (ch.garbage < 4096 || ch.garbage < ch.text.size() / 2) return;
    QByteArray fresh;
    fresh.reserve(ch.text.size() - ch.garbage);
    for (RawCell& c : ch.cells) {
        if (c.kind != SQLITE_TEXT) continue;
        const int off = static_cast<int>(fresh.size());
        fresh.append(ch.text.constData() + c.off, c.len);
        c.off = off;
    }
    ch.text = fresh;
    ch.garbage = 0;
}

void KeysetData::Stamp(const Connection& conn, const RecordsetShape& shape) {
    deleted.resize(nRows, 0);
    loadSeq = conn.seq();
    loadEpoch = conn.epoch();
    pages.assign((nRows + kPage - 1) / kPage + 1, PageStamp{});
    for (PageStamp& p : pages) {
        p.epoch = conn.epoch();
        p.seq.assign(shape.bases.size(), conn.seq());
    }
}

void KeysetData::SetDeleted(int row, bool gone) {
    if (deleted[row] == 2 || static_cast<bool>(deleted[row]) == gone) return;
    deleted[row] = gone ? 1 : 0;
    deletedCount += gone ? 1 : -1;
}

void KeysetData::SetGone(int row) {
    if (deleted[row] == 0) ++deletedCount;
    deleted[row] = 2;
}

int KeysetData::LiveBefore(int row) const {
    if (deletedCount == 0) return row;
    int live = 0;
    for (int r = 0; r < row; ++r) live += deleted[r] == 0;
    return live;
}

bool KeysetData::Identify(int row, int base, std::uint64_t fetched, bool trust) {
    std::uint64_t& kept = Key(row, base);
    if (kept == 0 || kept == fetched || trust) {
        kept = fetched;
        return true;
    }
    return false;
}

void KeysetData::EnsureFresh(Connection& conn, const RecordsetShape& shape, int row, bool values) {
    if (frozen || nBases == 0) return;
    const int page = row / kPage;
    if (page >= static_cast<int>(pages.size())) {
        PageStamp stale;
        stale.seq.assign(shape.bases.size(), 0);
        stale.reload = true;
        pages.resize(page + 1, stale);
    }
    PageStamp& ps = pages[page];
    if (lazy && !chunks[page].loaded && !values) {
        // Its rows' deleted marks are as current as the page's stamp.
        bool unchanged = ps.epoch == conn.epoch() && !ps.reload;
        for (int b = 0; b < nBases && unchanged; ++b) {
            const TableLog* log = shape.bases[b].log;
            if (log && log->ChangedSince(ps.seq[b])) unchanged = false;
        }
        if (unchanged) return;
    }
    if (lazy) {
        if (!chunks[page].loaded) {
            LoadChunk(page);
            if (scanning) chunks[page].lastUse = 0;  // the first to make room again
        }
        if (!scanning) chunks[page].lastUse = ++useClock;
    }
    const bool sameEpoch = ps.epoch == conn.epoch() && !ps.reload;
    const std::uint64_t now = conn.seq();
    bool refreshed = false;
    for (int b = 0; b < nBases; ++b) {
        const TableLog* log = shape.bases[b].log;
        if (sameEpoch && (!log || !log->ChangedSince(ps.seq[b]))) continue;
        std::vector<std::int64_t> changed, gone;
        const bool covered = log && log->ChangesSince(ps.seq[b], changed, &gone);
        // The log is complete only while the epoch holds (statements the
        // layer cannot follow row by row, and rollbacks, move it on).
        const bool trust = covered && ps.epoch == conn.epoch();
        if (sameEpoch && covered && changed.size() <= 32) {
            const int end = std::min(size(), (page + 1) * kPage);
            for (int r = page * kPage; r < end; ++r) {
                const std::int64_t rid = Rid(r, b);
                if (rid >= 0 && std::find(changed.begin(), changed.end(), rid) != changed.end())
                    RefetchRow(conn, shape, r, b, trust, &gone);
            }
        } else {
            RefetchPage(conn, shape, page, b, trust, covered ? &gone : nullptr);
        }
        refreshed = true;
    }
    ps.epoch = conn.epoch();
    ps.seq.assign(nBases, now);
    ps.reload = false;
    if (refreshed && !shape.computedSql.isEmpty()) RefreshComputed(conn, shape, page);
}

void KeysetData::Touch(int row) {
    Chunk& c = chunks[row / kPage];
    if (c.loaded) c.lastUse = ++useClock;
}

namespace {

QString BaseColumns(const RecordsetShape& shape, int base) {
    const auto& b = shape.bases[base];
    QString cols;
    for (int f : b.fields)
        cols += QStringLiteral(", ") + jetsql::Ident(b.schema->columns[shape.fields[f].baseColumn].name);
    return cols;
}

}  // namespace

void KeysetData::RefetchPage(Connection& conn, const RecordsetShape& shape, int page, int base, bool trust,
                             const std::vector<std::int64_t>* gone, const std::vector<char>* only) {
    const auto& b = shape.bases[base];
    const int begin = page * kPage, end = std::min(size(), (page + 1) * kPage);
    if (begin >= end) return;
    if (b.pageSql.isEmpty()) {
        QString marks = QStringLiteral("?");
        for (int k = 1; k < kPage; ++k) marks += QStringLiteral(",?");
        b.pageSql = QStringLiteral("SELECT rowid") + IdentityColumns(*b.schema) + BaseColumns(shape, base) +
                    QStringLiteral(" FROM main.") + jetsql::Ident(b.schema->name) +
                    QStringLiteral(" WHERE rowid IN (") + marks + QLatin1Char(')');
    }
    const int nKey = static_cast<int>(b.schema->identity.size());
    Stmt s = conn.Prepare(b.pageSql);
    QHash<std::int64_t, std::vector<int>> where;
    int p = 1;
    for (int r = begin; r < end; ++r) {
        const std::int64_t rid = Rid(r, base);
        if (rid < 0 || (base == 0 && Gone(r)) || (only && !(*only)[r - begin])) continue;
        auto& list = where[rid];
        if (list.empty()) s.BindInt64(p++, rid);
        list.push_back(r);
    }
    std::vector<char> found(end - begin, 0);
    while (s.Step()) {
        const std::int64_t rid = sqlite3_column_int64(s, 0);
        const std::uint64_t key = KeyHashOf(*b.schema, s, 1);
        for (int r : where.value(rid)) {
            if (!Identify(r, base, key, trust)) continue;
            found[r - begin] = 1;
            for (size_t k = 0; k < b.fields.size(); ++k) SetCell(r, b.fields[k], s, static_cast<int>(k) + 1 + nKey);
        }
    }
    CompactChunk(page);
    for (int r = begin; r < end; ++r) {
        const std::int64_t rid = Rid(r, base);
        if (rid < 0 || (only && !(*only)[r - begin])) continue;
        const bool dead = gone && std::find(gone->begin(), gone->end(), rid) != gone->end();
        if (base == 0) {
            if (dead)
                SetGone(r);
            else
                SetDeleted(r, !found[r - begin]);
        } else if (!found[r - begin] || dead) {
            for (int f : b.fields) SetNullCell(r, f);
        }
    }
}

void KeysetData::RefetchRow(Connection& conn, const RecordsetShape& shape, int row, int base, bool trust,
                            const std::vector<std::int64_t>* gone) {
    const auto& b = shape.bases[base];
    const std::int64_t rid = Rid(row, base);
    if (gone && std::find(gone->begin(), gone->end(), rid) != gone->end()) {
        if (base == 0)
            SetGone(row);
        else
            for (int f : b.fields) SetNullCell(row, f);
        return;
    }
    if (base == 0 && Gone(row)) return;
    const int nKey = static_cast<int>(b.schema->identity.size());
    if (b.rowSql.isEmpty())
        b.rowSql = QStringLiteral("SELECT rowid") + IdentityColumns(*b.schema) + BaseColumns(shape, base) +
                   QStringLiteral(" FROM main.") + jetsql::Ident(b.schema->name) + QStringLiteral(" WHERE rowid = ?");
    Stmt s = conn.Prepare(b.rowSql);
    s.BindInt64(1, rid);
    if (s.Step() && Identify(row, base, KeyHashOf(*b.schema, s, 1), trust)) {
        for (size_t k = 0; k < b.fields.size(); ++k) SetCell(row, b.fields[k], s, static_cast<int>(k) + 1 + nKey);
        CompactChunk(row / kPage);
        if (base == 0) SetDeleted(row, false);
    } else if (base == 0) {
        SetDeleted(row, true);
    } else {
        for (int f : b.fields) SetNullCell(row, f);
    }
}

// Reads the computed columns of the page's live rows again through the query's
// select list and FROM clause, matching rows by their rowids in every base.
void KeysetData::RefreshComputed(Connection& conn, const RecordsetShape& shape, int page) {
    const int begin = page * kPage, end = std::min(size(), (page + 1) * kPage);
    if (begin >= end) return;
    Stmt s = conn.Prepare(shape.computedSql);
    QHash<std::int64_t, std::vector<int>> rows;
    const int n = sqlite3_bind_parameter_count(s);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        const QString key = name ? QString::fromUtf8(name + 1) : QString();
        if (key.startsWith(QLatin1String("__r"))) {
            const int r = begin + key.mid(3).toInt();
            if (r < end && !deleted[r]) {
                s.BindInt64(i, Rid(r, 0));
                rows[Rid(r, 0)].push_back(r);
            } else {
                s.BindNull(i);
            }
        } else {
            s.Bind(i, shape.params.value(key));
        }
    }
    const int nCols = sqlite3_column_count(s);
    while (s.Step()) {
        for (int r : rows.value(sqlite3_column_int64(s, 0))) {
            bool same = true;
            for (int b = 1; b < nBases && same; ++b) {
                const std::int64_t rid = sqlite3_column_type(s, b) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, b);
                same = rid == Rid(r, b);
            }
            if (!same) continue;
            for (int c = nBases; c < nCols; ++c)
                if (shape.fields[c - nBases].base < 0) SetCell(r, c - nBases, s, c);
        }
    }
    CompactChunk(page);
}

std::uint64_t KeyHashOf(const TableSchema& schema, sqlite3_stmt* stmt, int first) {
    if (schema.identity.empty()) return 0;
    KeyHasher h;
    for (size_t k = 0; k < schema.identity.size(); ++k) h.AddColumn(stmt, first + static_cast<int>(k));
    return h.Value();
}

std::uint64_t KeyHashOf(const RowRef& row, const std::vector<int>& ordinals) {
    if (ordinals.empty()) return 0;
    KeyHasher h;
    for (int o : ordinals) {
        const RawCell& c = row.cells[o];
        h.Add(c.kind, c.i, c.d, row.buf + c.off, c.len);
    }
    return h.Value();
}

QString IdentityColumns(const TableSchema& schema, const QString& qualifier) {
    QString cols;
    for (int c : schema.identity)
        cols += QStringLiteral(", ") + (qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.')) +
                jetsql::Ident(schema.columns[c].name);
    return cols;
}

QByteArray KeysetData::RidBookmark(int row) const {
    QByteArray out;
    for (int b = 0; b < nBases; ++b) {
        if (b) out += ',';
        const std::int64_t rid = Rid(row, b);
        if (rid >= 0) out += QByteArray::number(static_cast<qlonglong>(rid));
    }
    return out;
}

QByteArray KeysetData::BookmarkOf(int row) const {
    if (nBases == 0) return QByteArray("#") + QByteArray::number(row);
    if (const auto it = kept.constFind(row); it != kept.constEnd()) return *it;
    QByteArray out = RidBookmark(row);
    if (renamed.contains(row)) out += '@' + QByteArray::number(row);
    return out;
}

void KeysetData::CarryBookmarks(KeysetData& fresh) const {
    if (nBases == 0 || (renamed.isEmpty() && kept.isEmpty())) return;
    QHash<QByteArray, int> byRids;
    for (int r = 0; r < fresh.size(); ++r) byRids.insert(fresh.RidBookmark(r), r);
    QSet<int> named = renamed;
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) named.insert(it.key());
    for (const int r : named) {
        if (r >= size() || deleted[r] != 0) continue;
        const auto it = byRids.constFind(RidBookmark(r));
        if (it == byRids.constEnd()) continue;
        // The same row only when its key is the same, as far as both know it.
        const std::uint64_t was = keys[static_cast<size_t>(r) * nBases];
        const std::uint64_t now = fresh.keys[static_cast<size_t>(*it) * nBases];
        if (was && now && was != now) continue;
        fresh.kept.insert(*it, BookmarkOf(r));
    }
    if (!fresh.kept.isEmpty()) fresh.bookmarksBuilt = false;
}

void KeysetData::CarryValues(KeysetData& fresh, Connection& conn, const RecordsetShape& shape) const {
    if (nBases == 0 || frozen || fresh.nBases != nBases || fresh.nFields != nFields) return;
    // The rowids each base's change log shows changed since a stamp, by stamp
    // (the pages of a set mostly share theirs); covered false when the log no
    // longer reaches back to it.
    struct Since {
        bool covered = false;
        QSet<std::int64_t> rids;
    };
    std::vector<QHash<std::uint64_t, Since>> since(static_cast<size_t>(nBases));
    auto changedSince = [&](int b, std::uint64_t seq) -> const Since& {
        auto it = since[b].find(seq);
        if (it != since[b].end()) return *it;
        Since s;
        const TableLog* log = shape.bases[b].log;
        if (log && !log->ChangedSince(seq)) {
            s.covered = true;
        } else if (log) {
            std::vector<std::int64_t> changed, gone;
            s.covered = log->ChangesSince(seq, changed, &gone);
            for (std::int64_t rid : changed) s.rids.insert(rid);
            for (std::int64_t rid : gone) s.rids.insert(rid);
        }
        return *since[b].insert(seq, s);
    };
    // Whether row r's values are those of its rows in the tables now.
    auto current = [&](int r) {
        const int page = r / kPage;
        if (deleted[r] != 0 || !chunks[page].loaded || page >= static_cast<int>(pages.size())) return false;
        const PageStamp& ps = pages[page];
        if (ps.reload || ps.epoch != conn.epoch() || static_cast<int>(ps.seq.size()) < nBases) return false;
        for (int b = 0; b < nBases; ++b) {
            const Since& s = changedSince(b, ps.seq[b]);
            if (!s.covered || s.rids.contains(Rid(r, b))) return false;
        }
        return true;
    };
    QMultiHash<std::int64_t, int> byFirstRid;
    byFirstRid.reserve(size());
    for (int r = 0; r < size(); ++r) byFirstRid.insert(Rid(r, 0), r);
    auto sameRow = [&](int r, int o) {
        for (int b = 0; b < nBases; ++b) {
            if (Rid(o, b) != fresh.Rid(r, b)) return false;
            const std::uint64_t was = keys[static_cast<size_t>(o) * nBases + b];
            const std::uint64_t now = fresh.keys[static_cast<size_t>(r) * nBases + b];
            if (was != now) return false;
        }
        return true;
    };
    std::vector<int> from;
    std::vector<char> missing;
    for (int page = 0; page * kPage < fresh.size() && fresh.resident < fresh.MaxResident(); ++page) {
        const int begin = page * kPage, end = std::min(fresh.size(), begin + kPage);
        from.assign(static_cast<size_t>(end - begin), -1);
        missing.assign(static_cast<size_t>(end - begin), 1);
        int carried = 0;
        for (int r = begin; r < end; ++r) {
            const std::int64_t rid = fresh.Rid(r, 0);
            for (auto it = byFirstRid.constFind(rid); it != byFirstRid.constEnd() && it.key() == rid; ++it) {
                if (sameRow(r, *it) && current(*it)) {
                    from[r - begin] = *it;
                    missing[r - begin] = 0;
                    ++carried;
                    break;
                }
            }
        }
        if (carried == 0) continue;
        fresh.StartChunk(page);
        for (int r = begin; r < end; ++r)
            if (from[r - begin] >= 0) fresh.CopyRow(r, Row(from[r - begin]));
        if (carried < end - begin)
            for (int b = 0; b < nBases; ++b) fresh.RefetchPage(conn, shape, page, b, true, nullptr, &missing);
    }
}

int KeysetData::FindBookmark(const QByteArray& bookmark) {
    if (bookmark.startsWith('#')) {
        bool ok = false;
        const int row = bookmark.mid(1).toInt(&ok);
        return ok && row >= 0 && row < size() ? row : -1;
    }
    if (!bookmarksBuilt) {
        bookmarks.clear();
        for (int r = 0; r < size(); ++r) bookmarks.insert(BookmarkOf(r), r);
        bookmarksBuilt = true;
    }
    return bookmarks.value(bookmark, -1);
}

// ---- KeysetRecordset --------------------------------------------------------

namespace {

// Changes when another connection commits a change to the file.
std::int64_t DataVersion(Connection& conn) {
    Stmt s = conn.Prepare(QStringLiteral("PRAGMA data_version"));
    return s.Step() ? sqlite3_column_int64(s, 0) : -1;
}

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

std::int64_t KeysetRecordset::BookmarkRowid(const QByteArray& bookmark, const QString& table) {
    CheckOpen();
    int base = -1;
    for (int b = 0; b < static_cast<int>(shape_->bases.size()) && b < data_->nBases; ++b)
        if (shape_->bases[b].schema && shape_->bases[b].schema->name.compare(table, Qt::CaseInsensitive) == 0) {
            base = b;
            break;
        }
    if (base < 0) return -1;
    const int row = data_->FindBookmark(bookmark);
    if (row < 0 || !RowAlive(row)) return -1;
    return data_->Rid(row, base);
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
        if (fresh->keyLoader && fresh->lazy && !fresh->frozen && fresh->dataVersion == data_->dataVersion &&
            fresh->dataVersion >= 0) {
            // The rows' keys alone; the values of every page whose rows this
            // set holds unchanged are taken over, the others read when read.
            fresh->keyLoader(*fresh);
            fresh->Stamp(*conn_, *shape_);
            data_->CarryValues(*fresh, *conn_, *shape_);
        } else {
            data_->loader(*fresh);
            fresh->Stamp(*conn_, *shape_);
        }
        // A row alive before and after keeps its bookmark, also one that told
        // it apart from a dead row of its rowid ("@row").
        data_->CarryBookmarks(*fresh);
        data_ = fresh;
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

// Reads the query's text: translates and analyses it, prepares the statement
// that reads its rows and takes the shape from that statement's columns.
std::shared_ptr<QueryPlan> PlanQuery(const std::shared_ptr<Connection>& conn, const QString& jetSql, RecordsetType type,
                                     const QHash<QString, Variant>& params) {
    auto plan = std::make_shared<QueryPlan>();
    const QString sql = jetsql::Translate(jetSql);
    const std::vector<Token> tokens = jetsql::Tokenize(sql);
    const Analysis a = Analyse(tokens);
    bool keyed = type == dbOpenDynaset && a.select && a.updatable;
    if (keyed) {
        for (const TableRef& ref : a.tables)
            if (!conn->Schema(ref.table)) keyed = false;  // a view or a missing table
    }
    QString runSql = sql;
    const int nRid = keyed ? static_cast<int>(a.tables.size()) : 0;
    // Before the select list: for each base table its rowid and the columns of
    // its key (the row's identity beside the rowid).
    std::vector<int> starts;
    int nPrefix = 0;
    std::vector<std::shared_ptr<const TableSchema>> baseSchemas;
    // withKeys: the key columns too (when the select list lacks some of them).
    auto makeRunSql = [&](bool withKeys) {
        starts.clear();
        baseSchemas.clear();
        nPrefix = 0;
        QString rids;
        for (int b = 0; b < nRid; ++b) {
            const QString q = jetsql::Ident(a.tables[b].Qualifier());
            baseSchemas.push_back(conn->Schema(a.tables[b].table));
            starts.push_back(nPrefix);
            rids += q + QStringLiteral(".rowid AS \"__rid") + QString::number(b) + QStringLiteral("\", ");
            const auto& identity = baseSchemas.back()->identity;
            for (size_t k = 0; withKeys && k < identity.size(); ++k)
                rids += q + QLatin1Char('.') + jetsql::Ident(baseSchemas.back()->columns[identity[k]].name) +
                        QStringLiteral(" AS \"__k") + QString::number(b) + QLatin1Char('_') + QString::number(k) +
                        QStringLiteral("\", ");
            nPrefix += 1 + (withKeys ? static_cast<int>(identity.size()) : 0);
        }
        // Ties (and an unordered query) are broken by the first table's rowid.
        const QString tie = jetsql::Ident(a.tables[0].Qualifier()) + QStringLiteral(".rowid");
        runSql = jetsql::Join(tokens, 0, a.listStart) + QLatin1Char(' ') + rids +
                 jetsql::Join(tokens, a.listStart, a.orderEnd) +
                 (a.hasOrder ? QStringLiteral(", ") : QStringLiteral(" ORDER BY ")) + tie + QLatin1Char(' ') +
                 jetsql::Join(tokens, a.orderEnd, tokens.size());
        while (runSql.endsWith(QLatin1Char(';')) || runSql.endsWith(QLatin1Char(' '))) runSql.chop(1);
    };
    if (keyed) makeRunSql(false);
    // The rows' rowids and keys alone, in the query's order: the query with
    // them in front of its select list, read through a query that takes only
    // them (the engine then leaves the other columns out of its sort), e.g.
    // SELECT "__rid0", "__k0_0", "__k0_1" FROM (SELECT List.rowid AS "__rid0",
    // List.FID AS "__k0_0", List.WBS AS "__k0_1", * FROM List ... ORDER BY
    // lngSort, List.rowid).
    QString keySql;
    if (keyed) {
        QString prefix, names;
        for (int b = 0; b < nRid; ++b) {
            const QString q = jetsql::Ident(a.tables[b].Qualifier());
            const auto schema = conn->Schema(a.tables[b].table);
            const QString rid = QStringLiteral("\"__rid") + QString::number(b) + QLatin1Char('"');
            prefix += q + QStringLiteral(".rowid AS ") + rid + QStringLiteral(", ");
            names += (b ? QStringLiteral(", ") : QString()) + rid;
            for (size_t k = 0; k < schema->identity.size(); ++k) {
                const QString key = QStringLiteral("\"__k") + QString::number(b) + QLatin1Char('_') +
                                    QString::number(k) + QLatin1Char('"');
                prefix += q + QLatin1Char('.') + jetsql::Ident(schema->columns[schema->identity[k]].name) +
                          QStringLiteral(" AS ") + key + QStringLiteral(", ");
                names += QStringLiteral(", ") + key;
            }
        }
        QString inner = jetsql::Join(tokens, 0, a.listStart) + QLatin1Char(' ') + prefix +
                        jetsql::Join(tokens, a.listStart, a.orderEnd) +
                        (a.hasOrder ? QStringLiteral(", ") : QStringLiteral(" ORDER BY ")) +
                        jetsql::Ident(a.tables[0].Qualifier()) + QStringLiteral(".rowid ") +
                        jetsql::Join(tokens, a.orderEnd, tokens.size());
        while (inner.endsWith(QLatin1Char(';')) || inner.endsWith(QLatin1Char(' '))) inner.chop(1);
        keySql = QStringLiteral("SELECT ") + names + QStringLiteral(" FROM (") + inner + QLatin1Char(')');
    }
    for (int b = 0; b < nRid; ++b)
        plan->keyCounts.push_back(static_cast<int>(conn->Schema(a.tables[b].table)->identity.size()));
    // The shape, from the prepared statement's columns.
    std::shared_ptr<RecordsetShape> shape;
    auto buildShape = [&]() {
        shape = std::make_shared<RecordsetShape>();
        Stmt s = conn->Prepare(runSql);
        if (keyed) {
            for (const TableRef& ref : a.tables) {
                RecordsetShape::Base base;
                base.schema = conn->Schema(ref.table);
                base.table = base.schema->name;
                base.alias = ref.alias;
                base.log = conn->Log(base.table);
                shape->bases.push_back(base);
            }
        }
        const int n = sqlite3_column_count(s);
        std::vector<int> listBases;
        if (keyed) {
            std::vector<std::shared_ptr<const TableSchema>> schemas;
            for (const auto& b : shape->bases) schemas.push_back(b.schema);
            listBases = SelectListBases(tokens, a, schemas);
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
            if (!originTable.isEmpty() && dbName == QLatin1String("main")) schema = conn->Schema(originTable);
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
            if (keyed && column >= 0) {
                int match = -1, matches = 0;
                for (int b = 0; b < nRid; ++b) {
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
    };
    buildShape();
    // The statement columns of each base's key: fields of the select list when
    // it has them all (SELECT *), else columns added after the rowid.
    std::vector<std::vector<int>> keyCols(nRid);
    auto findKeys = [&]() {
        for (int b = 0; b < nRid; ++b) {
            for (int col : baseSchemas[b]->identity) {
                int at = -1;
                for (int f = 0; f < static_cast<int>(shape->fields.size()) && at < 0; ++f)
                    if (shape->fields[f].base == b && shape->fields[f].baseColumn == col) at = f;
                if (at < 0) return false;
                keyCols[b].push_back(nPrefix + at);
            }
        }
        return true;
    };
    if (keyed && !findKeys()) {
        makeRunSql(true);
        buildShape();
        for (int b = 0; b < nRid; ++b) {
            keyCols[b].clear();
            for (int k = 0; k < static_cast<int>(baseSchemas[b]->identity.size()); ++k)
                keyCols[b].push_back(starts[b] + 1 + k);
        }
    }
    for (const auto& f : shape->fields) plan->computed = plan->computed || f.base < 0;
    if (keyed && plan->computed) {
        // Computed columns are read again through the select list and FROM
        // clause for the rows of a page (RefreshComputed).
        QString rids, marks;
        for (int b = 0; b < nRid; ++b) rids += jetsql::Ident(a.tables[b].Qualifier()) + QStringLiteral(".rowid, ");
        for (int k = 0; k < KeysetData::kPage; ++k)
            marks += (k ? QStringLiteral(", :__r") : QStringLiteral(":__r")) + QString::number(k);
        shape->computedSql = QStringLiteral("SELECT ") + rids + jetsql::Join(tokens, a.listStart, a.fromPos) +
                             QLatin1Char(' ') + jetsql::Join(tokens, a.fromPos, a.fromEnd) + QStringLiteral(" WHERE ") +
                             jetsql::Ident(a.tables[0].Qualifier()) + QStringLiteral(".rowid IN (") + marks +
                             QLatin1Char(')');
        shape->params = params;
    }
    plan->shape = shape;
    plan->runSql = runSql;
    plan->keyed = keyed;
    plan->nRid = nRid;
    plan->nPrefix = nPrefix;
    plan->starts = starts;
    plan->keyCols = keyCols;
    plan->keySql = keySql;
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
