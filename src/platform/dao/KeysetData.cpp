// The rows of a keyset: their rowids and key hashes, the pages of values read
// in, and what keeps them fresh when the file changes under them.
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
    // Both arrays are flat, nBases entries to a row, so rowRids and rowKeys must each bring
    // exactly one entry per base. They go in before the bookmark is made, because BookmarkOf reads
    // the new row's rowids.
    rids.insert(rids.end(), rowRids.begin(), rowRids.end());
    keys.insert(keys.end(), rowKeys.begin(), rowKeys.end());
    for (int b = 0; b < static_cast<int>(rowRids.size()); ++b) NoteRid(b, rowRids[b]);
    const int r = AddRow();
    // In a lazy set the page may not be resident. The values are then dropped here and EnsureFresh
    // reads them when they are asked for.
    if (chunks[r / kPage].loaded) CopyRow(r, row);
    // An index not yet built needs no entry, since FindBookmark will build it from every row.
    if (bookmarksBuilt) bookmarks.insert(BookmarkOf(size() - 1), size() - 1);
}

// Adds one live row and returns its number. The first row of a page adds the page's chunk; a set
// that is not lazy marks each chunk loaded, while a lazy one leaves that to Keeps and StartChunk.
int KeysetData::AddRow() {
    if (nRows / kPage >= static_cast<int>(chunks.size())) chunks.emplace_back();
    Chunk& c = chunks[nRows / kPage];
    if (!lazy) c.loaded = true;
    if (c.loaded) {
        // Room for a whole page is reserved at once, so the cells do not move as the page fills.
        if (c.cells.capacity() == 0) c.cells.reserve(static_cast<size_t>(kPage) * nFields);
        c.cells.resize(c.cells.size() + nFields);
    }
    deleted.push_back(0);
    return nRows++;
}

// Copies a row's cells into a loaded page. What a cell held before is not counted as garbage, so
// the target should be a newly made cell, as it is in Append and CarryValues.
void KeysetData::CopyRow(int row, const RowRef& from) {
    QByteArray& text = chunks[row / kPage].text;
    for (int f = 0; f < nFields; ++f) {
        RawCell& to = Cell(row, f);
        to = from.cells[f];
        if (to.kind == SQLITE_TEXT) {
            // The copied offset points into the source's buffer and must be moved to this chunk's.
            // With 100 bytes of text already here, a source offset of 7 becomes 100.
            to.off = static_cast<int>(text.size());
            text.append(from.buf + from.cells[f].off, from.cells[f].len);
        }
    }
}

// Overwrites a cell with a result column. New text is appended to the chunk's text and the old
// bytes stay behind, counted in garbage until CompactChunk drops them; callers therefore compact
// after a batch of cells, not after each one.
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
            // The length is asked for after the text, because sqlite3_column_text may convert the
            // value and the byte count must be that of the converted form.
            c.len = sqlite3_column_bytes(stmt, col);
            c.off = static_cast<int>(chunk.text.size());
            chunk.text.append(p, c.len);
            // A blob is kept under the text kind, so the garbage count, CopyRow and CompactChunk
            // need to know just one kind that owns bytes.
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

// Set when the thread's pool is destroyed: with the thread, or for the main
// thread at exit, before the globals. Trivially destructible, so it can still
// be read then.
thread_local bool tChunkPoolGone = false;

struct ChunkPool {
    ChunkPool() = default;
    // The body of a destructor runs before the members are destroyed, so the flag is already set
    // while the vector is being torn down.
    ~ChunkPool() { tChunkPoolGone = true; }
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;
    std::vector<KeysetData::Chunk> chunks;
};

// Chunk buffers of closed keysets, reused by the next ones: a fresh buffer costs
// a page fault per 4 KiB on first touch, more than the rows it holds. Null once
// the pool is gone: a keyset a global still holds at exit (a window's rows when
// the display connection breaks) frees its buffers itself.
std::vector<KeysetData::Chunk>* Pool() {
    if (tChunkPoolGone) return nullptr;
    static thread_local ChunkPool pool;
    return &pool.chunks;
}
// Limits the chunks kept per thread; buffers beyond it are freed with their keyset.
constexpr size_t kPoolSize = 256;

}  // namespace

// Hands the page buffers to the thread's pool. They go in with their old contents and flags, which
// does no harm: StartChunk takes just the two buffers and clears them.
KeysetData::~KeysetData() {
    std::vector<Chunk>* pool = Pool();
    if (!pool) return;
    for (Chunk& c : chunks)
        if (c.cells.capacity() > 0 && pool->size() < kPoolSize) pool->push_back(std::move(c));
    for (Chunk& c : spares)
        if (pool->size() < kPoolSize) pool->push_back(std::move(c));
}

// Makes a page resident with blank cells for the rows it has so far; the caller must fill them. A
// buffer comes from this set's spares first, then from the pool, and is newly allocated when both
// are empty.
void KeysetData::StartChunk(int page) {
    Chunk& ch = chunks[page];
    auto take = [&ch](std::vector<Chunk>& from) {
        ch.cells = std::move(from.back().cells);
        ch.text = std::move(from.back().text);
        from.pop_back();
    };
    if (!spares.empty())
        take(spares);
    else if (std::vector<Chunk>* pool = Pool(); pool && !pool->empty())
        take(*pool);
    // The last page may be part full: with 2 * kPage + 5 rows, page 2 gets cells for 5 rows. A
    // page past the end gives a negative count, taken as 0 below.
    const int rowsIn = std::min(kPage, nRows - page * kPage);
    ch.cells.reserve(static_cast<size_t>(kPage) * nFields);
    ch.cells.assign(static_cast<size_t>(std::max(rowsIn, 0)) * nFields, RawCell{});
    ch.text.resize(0);
    ch.garbage = 0;
    ch.loaded = true;
    ch.lastUse = ++useClock;
    // Counted without a look at whether the page was loaded before, so a page that already counts
    // must not be started again.
    ++resident;
}

// Tells whether the values of a row being added have a place to go. A page can be started only at
// its first row, so a resident page has no leading rows without values; once MaxResident() is
// reached, later pages stay unloaded until EnsureFresh wants them.
bool KeysetData::Keeps(int row) {
    const int page = row / kPage;
    if (!chunks[page].loaded && row % kPage == 0 && resident < MaxResident()) {
        StartChunk(page);
        chunks[page].cells.resize(static_cast<size_t>(nFields));
    }
    return chunks[page].loaded;
}

// Makes a page resident, first evicting the least recently used other page when the limit is
// reached. If there is no other loaded page, the limit is exceeded rather than the load refused.
void KeysetData::LoadChunk(int page) {
    if (resident >= MaxResident()) {
        int victim = -1;
        for (int c = 0; c < static_cast<int>(chunks.size()); ++c)
            if (chunks[c].loaded && c != page && (victim < 0 || chunks[c].lastUse < chunks[victim].lastUse)) victim = c;
        if (victim >= 0) {
            // The victim's buffers go to spares, where StartChunk picks them up straight away, so
            // paging through a large set reuses memory. Resetting the chunk also clears its loaded
            // mark and garbage count.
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

// Rewrites a chunk's text without its dead bytes once they are at least 4096 and at least half of
// it. With 10,000 bytes of text, 4,500 dead ones are left alone, while 6,000 lead to a copy of the
// other 4,000. Offsets read before the call no longer hold after it.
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

// Declares the rows current as of the connection's present epoch and sequence, so it belongs right
// after they are read. One page more than the rows fill is stamped: kPage + 1 rows fill two pages
// and get three stamps.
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

// The marks are 0 for live, 1 for deleted and 2 for gone. A deleted row can come back when its
// record is found again; a gone one stays gone. deletedCount counts the rows with either mark.
void KeysetData::SetDeleted(int row, bool gone) {
    if (deleted[row] == 2 || static_cast<bool>(deleted[row]) == gone) return;
    deleted[row] = gone ? 1 : 0;
    deletedCount += gone ? 1 : -1;
}

void KeysetData::SetGone(int row) {
    // A row already marked 1 is in the count, so going from 1 to 2 must not add it again.
    if (deleted[row] == 0) ++deletedCount;
    deleted[row] = 2;
}

// Turns a row number into a position among the live rows. With marks 0, 1, 0, 2, row 3 has 2 live
// rows before it. The walk is linear, and skipped while nothing is deleted.
int KeysetData::LiveBefore(int row) const {
    if (deletedCount == 0) return row;
    int live = 0;
    for (int r = 0; r < row; ++r) live += deleted[r] == 0;
    return live;
}

// Decides whether a fetched record is still the one the row stands for, as a rowid can pass to
// another record. A kept key of 0 is unknown and takes the fetched one. With 7 kept and 9 fetched,
// trust means the log accounts for the change and 9 is adopted; without it the row keeps 7 and the
// caller treats the record as missing.
bool KeysetData::Identify(int row, int base, std::uint64_t fetched, bool trust) {
    std::uint64_t& kept = Key(row, base);
    if (kept == 0 || kept == fetched || trust) {
        kept = fetched;
        return true;
    }
    return false;
}

// Brings the page of a row up to date before it is read. The page's stamp tells, for each base, up
// to which point of the change log its values are good; only bases with later changes are read
// again, by single rows when few changed and otherwise as a page. Frozen sets and sets without
// bases are left as they are. values is false when the caller needs no cell values, which can
// spare loading the page.
void KeysetData::EnsureFresh(Connection& conn, const RecordsetShape& shape, int row, bool values) {
    if (frozen || nBases == 0) return;
    const int page = row / kPage;
    // Rows appended since Stamp can lie on pages without a stamp. Such a page gets one that asks
    // for a full reload.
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
    // Worked out after LoadChunk, which sets reload: a page just loaded has blank cells and must
    // be fetched even if no table changed.
    const bool sameEpoch = ps.epoch == conn.epoch() && !ps.reload;
    // Taken before the reads, so that a change logged while they run is still later than the
    // stamp.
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
        // Up to 32 changed rowids are looked for in the page and only the rows holding them are
        // read, one query each. A longer list, a new epoch or a log that does not reach back costs
        // one query for the whole page.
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
    // Computed columns come last, because RefreshComputed skips deleted rows and the base reads
    // above are what set those marks.
    if (refreshed && !shape.computedSql.isEmpty()) RefreshComputed(conn, shape, page);
}

// Promotes a page that a walk left unpromoted; FindRows calls it for the page of its match.
void KeysetData::Touch(int row) {
    Chunk& c = chunks[row / kPage];
    if (c.loaded) c.lastUse = ++useClock;
}

namespace {

// Starts each name with a comma, so the list can follow rowid and the identity columns. The order
// is that of b.fields, on which the column numbers in RefetchPage and RefetchRow depend.
QString BaseColumns(const RecordsetShape& shape, int base) {
    const auto& b = shape.bases[base];
    QString cols;
    for (int f : b.fields)
        cols += QStringLiteral(", ") + jetsql::Ident(b.schema->columns[shape.fields[f].baseColumn].name);
    return cols;
}

}  // namespace

// Reads one base's values again for a page in a single query. A row whose record is not found, or
// is no longer the same, is marked deleted when the base is the first; for another base only that
// base's fields become Null. gone lists rowids the log saw deleted, and only, when given, limits
// the work to the rows whose entry is set.
void KeysetData::RefetchPage(Connection& conn, const RecordsetShape& shape, int page, int base, bool trust,
                             const std::vector<std::int64_t>* gone, const std::vector<char>* only) {
    const auto& b = shape.bases[base];
    const int begin = page * kPage, end = std::min(size(), (page + 1) * kPage);
    if (begin >= end) return;
    // The statement has kPage parameters whatever the page holds, so one text per base serves
    // every page. A parameter without a value is NULL and matches no rowid.
    if (b.pageSql.isEmpty()) {
        QString marks = QStringLiteral("?");
        for (int k = 1; k < kPage; ++k) marks += QStringLiteral(",?");
        b.pageSql = QStringLiteral("SELECT rowid") + IdentityColumns(*b.schema) + BaseColumns(shape, base) +
                    QStringLiteral(" FROM main.") + jetsql::Ident(b.schema->name) +
                    QStringLiteral(" WHERE rowid IN (") + marks + QLatin1Char(')');
    }
    const int nKey = static_cast<int>(b.schema->identity.size());
    Stmt s = conn.Prepare(b.pageSql);
    // In a join one base record can stand in several rows. If rowid 5 is in rows 3 and 8, it is
    // bound once and its values go to both.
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
            // Column 0 is the rowid and the next nKey are the identity, so with two identity
            // columns the first field is column 3.
            for (size_t k = 0; k < b.fields.size(); ++k) SetCell(r, b.fields[k], s, static_cast<int>(k) + 1 + nKey);
        }
    }
    CompactChunk(page);
    for (int r = begin; r < end; ++r) {
        const std::int64_t rid = Rid(r, base);
        if (rid < 0 || (only && !(*only)[r - begin])) continue;
        // This outranks found: a deleted record's rowid may have been given to a new record, which
        // the query then finds.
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

// Does for one row what RefetchPage does for a page, with the same rules for missing records. The
// gone list is checked first, so a record the log saw deleted is not looked up by a rowid that may
// have been reused.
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
    // A parameter such as :__r12 stands for row 12 of the page and takes its rowid in the first
    // base, or NULL when that row is deleted or past the end. Other names are the query's own
    // parameters.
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
        // The first nBases columns are rowids. The first base's rowid alone can fit several joined
        // rows, so the others must agree too; a NULL rowid counts as -1, the value the set uses
        // for no record.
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

// Hashes the identity columns, which must stand in the statement from column first on in the order
// of schema.identity. A table without an identity gives 0, which Identify takes as unknown.
std::uint64_t KeyHashOf(const TableSchema& schema, sqlite3_stmt* stmt, int first) {
    if (schema.identity.empty()) return 0;
    KeyHasher h;
    for (size_t k = 0; k < schema.identity.size(); ++k) h.AddColumn(stmt, first + static_cast<int>(k));
    return h.Value();
}

// The same for a row already read, with ordinals naming its key cells; no ordinals also gives 0.
std::uint64_t KeyHashOf(const RowRef& row, const std::vector<int>& ordinals) {
    if (ordinals.empty()) return 0;
    KeyHasher h;
    for (int o : ordinals) {
        const RawCell& c = row.cells[o];
        h.Add(c.kind, c.i, c.d, row.buf + c.off, c.len);
    }
    return h.Value();
}

// Each name starts with a comma, so an empty identity adds nothing to the select list and the
// fields then follow rowid directly.
QString IdentityColumns(const TableSchema& schema, const QString& qualifier) {
    QString cols;
    for (int c : schema.identity)
        cols += QStringLiteral(", ") + (qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.')) +
                jetsql::Ident(schema.columns[c].name);
    return cols;
}

// Joins the rowids with commas and leaves a missing one empty, so 12, -1, 7 gives "12,,7" and each
// base keeps its place.
QByteArray KeysetData::RidBookmark(int row) const {
    QByteArray out;
    for (int b = 0; b < nBases; ++b) {
        if (b) out += ',';
        const std::int64_t rid = Rid(row, b);
        if (rid >= 0) out += QByteArray::number(static_cast<qlonglong>(rid));
    }
    return out;
}

// A bookmark carried over from an earlier set wins over one made from the rowids, so bookmarks a
// caller already holds go on working. A renamed row gets its number as a suffix, as in "12,7@40";
// a set without bases has just the row number, "#40".
QByteArray KeysetData::BookmarkOf(int row) const {
    if (nBases == 0) return QByteArray("#") + QByteArray::number(row);
    if (const auto it = kept.constFind(row); it != kept.constEnd()) return *it;
    QByteArray out = RidBookmark(row);
    if (renamed.contains(row)) out += '@' + QByteArray::number(row);
    return out;
}

// Gives the rows of a newly read set the bookmarks they had here. Only renamed and kept rows need
// it, since the others get the same bookmark from their rowids.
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
        // A key of 0 is unknown and does not stand in the way; two known keys must match.
        if (was && now && was != now) continue;
        fresh.kept.insert(*it, BookmarkOf(r));
    }
    // Any index built before now holds the old bookmarks, so it is built again at the next search.
    if (!fresh.kept.isEmpty()) fresh.bookmarksBuilt = false;
}

// Copies values this set already holds into a newly read one, so that only the remaining rows are
// fetched. A row is copied when its rowids and keys are equal in both sets and the log shows no
// change to its records since its page was stamped.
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
        // The reference points into the hash and is good only until the next insert, so callers
        // use it at once.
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
    // Several rows can share a first rowid in a join, so each is kept as a candidate and sameRow
    // picks among them.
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
    // Stops at the resident limit, as further pages would need others pushed out.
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
        // With nothing to copy, the page stays unloaded and is read when it is needed.
        if (carried == 0) continue;
        fresh.StartChunk(page);
        for (int r = begin; r < end; ++r)
            if (from[r - begin] >= 0) fresh.CopyRow(r, Row(from[r - begin]));
        // The rows without a match are read from the tables, one query per base; missing keeps
        // that query off the rows just copied.
        if (carried < end - begin)
            for (int b = 0; b < nBases; ++b) fresh.RefetchPage(conn, shape, page, b, true, nullptr, &missing);
    }
}

// Returns the row of a bookmark, or -1 when there is none. The "#" form is a checked row number;
// other forms go through an index built at the first search, which Append then extends.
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

}  // namespace dao
