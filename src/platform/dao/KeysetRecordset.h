#pragma once

// Dynasets and snapshots: a keyset of base-table rowids in the order the query
// gave, each beside the hash of its row's primary key (KeyHasher), with the
// rows' values kept in pages of kPage rows. A dynaset (lazy) fetches a page's
// values when a row of it is first read, with one "rowid IN (...)" statement
// per base table, keeps at most kMaxResident pages, and revalidates a page
// against the change log of each base table before a read, refetching only the
// rows that changed. A refetched row whose key hash differs from the one kept
// is another row that took the rowid: the keyset's row reads as deleted. A row
// deleted through the keyset or seen deleted in the change log is gone for
// good. Computed columns are read again, for the page, through the query's own
// select list and FROM clause when any of the page's rows changed. A snapshot
// (frozen) keeps the values it opened with. Internal.

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/dao/Recordset.h"

namespace dao {

struct KeysetData {
    static constexpr int kPage = 256;
    int nBases = 0;
    std::vector<std::int64_t> rids;    // row-major: rows x nBases; -1 = no row in that base
    std::vector<std::uint64_t> keys;   // beside rids: the key hash of each row (0 = unknown or none)
    std::vector<std::int64_t> maxRid;  // per base: the largest rowid held (a smaller new one is a reused rowid)
    QSet<int> renamed;                 // rows whose rowids an earlier, dead row had: their bookmarks carry "@row"
    // Rows that a Requery found again under a bookmark they had before (one
    // that carried "@row"): they keep that bookmark.
    QHash<int, QByteArray> kept;
    int nFields = 0;
    int nRows = 0;
    // The values of kPage rows: cells row-major, texts in one buffer. Small
    // chunks come from the heap and are reused; one growing block for every row
    // would be mapped afresh at each growth, and a page fault costs more than
    // the row it holds.
    struct Chunk {
        std::vector<RawCell> cells;
        QByteArray text;
        qsizetype garbage = 0;  // text bytes no cell points at any more
        bool loaded = false;
        std::uint64_t lastUse = 0;
    };
    // Pages of values kept in memory: the open keeps the values of the first
    // MaxResident() pages it reads; later pages are fetched when read, the least
    // recently used page making room. A scan (a find walking the rows, an
    // index being built) promotes no page it passes: the pages it fetches are
    // the first to make room again, so a scan over more than MaxResident()
    // pages does not push out the pages the caller works on.
    // The pages kept grow with the width of the rows down to kMaxResident:
    // as many as hold kResidentCells cells. A set of 5 columns keeps 1,638
    // pages (419,328 rows), one of 40 columns 204 pages (52,224 rows), so that
    // the item list of a file of 40,000 items (36 columns), read whole by its
    // open, stays whole for the tree and the windows that walk it; every cell
    // takes sizeof(RawCell) = 32 bytes besides its text, 64 MiB in all.
    static constexpr int kMaxResident = 64;
    static constexpr std::int64_t kResidentCells = std::int64_t{1} << 21;
    int MaxResident() const {
        const std::int64_t perPage = std::int64_t{kPage} * std::max(nFields, 1);
        return static_cast<int>(std::max<std::int64_t>(kMaxResident, kResidentCells / perPage));
    }
    bool lazy = false;
    bool scanning = false;
    int resident = 0;
    std::uint64_t useClock = 0;
    std::vector<Chunk> spares;
    std::vector<Chunk> chunks;
    std::vector<std::uint8_t> deleted;  // 0 live, 1 deleted (seen missing), 2 gone for good
    int deletedCount = 0;
    bool frozen = false;
    struct PageStamp {
        std::uint64_t epoch = 0;
        std::vector<std::uint64_t> seq;
        bool reload = false;  // values dropped: fetch every base again
    };
    std::vector<PageStamp> pages;
    QHash<QByteArray, int> bookmarks;
    bool bookmarksBuilt = false;
    // Runs the source again into a fresh KeysetData (Requery); null = keep the rows.
    std::function<void(KeysetData&)> loader;
    // The same for the rows' rowids and key hashes alone, in the same order,
    // their values left to be read when a row is read (a dynaset without
    // computed columns); null = Requery runs loader.
    std::function<void(KeysetData&)> keyLoader;
    // The connection's "PRAGMA data_version" when the rows were read: another
    // connection's commit since then changes it, and values are not taken over.
    std::int64_t dataVersion = -1;
    // The connection's change counter and epoch when the rows were read (set
    // by Stamp): with both unmoved and the same data_version nothing has been
    // written to the file since, and running the query again gives these rows.
    std::uint64_t loadSeq = 0;
    std::uint64_t loadEpoch = 0;
    // Finds the row a new base row makes in the query (a join's other columns);
    // null = take the base row alone.
    std::function<bool(int base, std::int64_t rowid, std::vector<std::int64_t>& rids, std::vector<std::uint64_t>& keys,
                       RawRow& row)>
        locate;

    int size() const { return nRows; }
    std::int64_t Rid(int row, int base) const { return nBases ? rids[static_cast<size_t>(row) * nBases + base] : -1; }
    std::uint64_t& Key(int row, int base) { return keys[static_cast<size_t>(row) * nBases + base]; }
    void NoteRid(int base, std::int64_t rid) {
        if (static_cast<int>(maxRid.size()) <= base) maxRid.resize(base + 1, -1);
        if (rid > maxRid[base]) maxRid[base] = rid;
    }
    void Append(const std::vector<std::int64_t>& rowRids, const std::vector<std::uint64_t>& rowKeys, const RowRef& row);
    bool Gone(int row) const { return deleted[row] == 2; }
    // The bookmark from the row's rowids alone, without a kept name or "@row".
    QByteArray RidBookmark(int row) const;
    // Gives the rows of fresh (the same query run again) that this keyset
    // holds under a kept or "@row" bookmark that same bookmark.
    void CarryBookmarks(KeysetData& fresh) const;
    // Fills the pages of fresh (the same query's keys read again by keyLoader,
    // stamped now) with the values of the rows this keyset holds that no
    // change since their page's stamp touched (the same rowids in every base,
    // the same key hashes), reading the page's other rows from their tables.
    // A page of fresh with no such row is left to be read when read.
    void CarryValues(KeysetData& fresh, Connection& conn, const RecordsetShape& shape) const;
    void SetGone(int row);
    // The live rows before row (deleted rows as far as known are not counted).
    int LiveBefore(int row) const;
    // Adds a row of Null cells (its rids are appended by the caller); returns its index.
    int AddRow();
    void AppendRow(const RowRef& row) { CopyRow(AddRow(), row); }
    void SetCell(int row, int field, sqlite3_stmt* stmt, int col);
    void SetNullCell(int row, int field);
    RowRef Row(int row) const {
        const Chunk& c = chunks[row / kPage];
        return RowRef{c.cells.data() + static_cast<size_t>(row % kPage) * nFields, c.text.constData()};
    }
    // Marks every page fresh as of now.
    void Stamp(const Connection& conn, const RecordsetShape& shape);
    // Brings the page of row up to date with the database. Without values (only
    // whether the row is alive is asked), a page of a lazy set that is not
    // resident and has not changed since its stamp is left unfetched.
    void EnsureFresh(Connection& conn, const RecordsetShape& shape, int row, bool values = true);
    int FindBookmark(const QByteArray& bookmark);
    QByteArray BookmarkOf(int row) const;
    // Marks the page of row as just used (a find's match, read next).
    void Touch(int row);

    // The rows of one text field by their case-folded value, for finds of
    // "field = 'text'" (KeysetFind.cpp). Built at the first such find; kept up
    // to date from the change log of the field's table while the log covers the
    // changes, dropped otherwise and built again at the next find.
    struct FindIndex {
        int field = -1;
        int base = -1;                // the table the field comes from
        int rows = 0;                 // rows [0, rows) are indexed
        std::uint64_t epoch = 0;      // the connection's epoch and sequence number
        std::uint64_t seq = 0;        // when the index was last brought up to date
        QHash<QByteArray, std::vector<int>> byKey;  // folded text -> rows, ascending
        std::vector<int> whole;       // rows Test compares as a whole (numbers, other scripts), ascending
        std::vector<QByteArray> keyOf;                // per row: its folded text
        std::vector<std::uint8_t> kindOf;             // per row: 0 Null or gone, 1 in byKey, 2 in whole
        QHash<std::int64_t, std::vector<int>> byRid;  // the field's table's rowid -> rows
    };
    std::vector<std::unique_ptr<FindIndex>> findIndexes;

private:
    // trust: the change log shows every change since the page's stamp, so a
    // changed key is the row's own (taken over); gone: rowids the log shows
    // deleted since then (null when it does not cover the stamp).
    // only (by row within the page, nonzero = fetch): the rows to fetch; null = all.
    void RefetchPage(Connection& conn, const RecordsetShape& shape, int page, int base, bool trust,
                     const std::vector<std::int64_t>* gone, const std::vector<char>* only = nullptr);
    void RefetchRow(Connection& conn, const RecordsetShape& shape, int row, int base, bool trust,
                    const std::vector<std::int64_t>* gone);
    // Takes the fetched key hash of row in base, or says the row is not the one kept.
    bool Identify(int row, int base, std::uint64_t fetched, bool trust);
    void RefreshComputed(Connection& conn, const RecordsetShape& shape, int page);
    void SetDeleted(int row, bool gone);
    void CopyRow(int row, const RowRef& from);
    RawCell& Cell(int row, int field) {
        return chunks[row / kPage].cells[static_cast<size_t>(row % kPage) * nFields + field];
    }
    void CompactChunk(int chunk);
    void LoadChunk(int page);
    void StartChunk(int page);

public:
    ~KeysetData();
    KeysetData() = default;
    KeysetData(const KeysetData&) = delete;
    KeysetData& operator=(const KeysetData&) = delete;
    // Called by the loader for each new row: keeps its values when the row's page
    // is resident (or the set is not lazy).
    bool Keeps(int row);
};

class KeysetRecordset : public Recordset {
public:
    KeysetRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const RecordsetShape> shape, RecordsetType type,
                    const QString& name, std::shared_ptr<KeysetData> data);

    void MoveFirstIfAny();
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    bool IsEOF() const override;
    bool IsBOF() const override;
    int RecordCount() override;
    int AbsolutePosition() override;
    void SetAbsolutePosition(int position) override;
    QByteArray Bookmark() override;
    void SetBookmark(const QByteArray& bookmark) override;
    std::shared_ptr<Recordset> Clone() override;
    void Requery() override;
    std::int64_t BookmarkRowid(const QByteArray& bookmark, const QString& table) override;
    std::vector<std::int64_t> BookmarkRowids(const std::vector<QByteArray>& bookmarks, const QString& table) override;

protected:
    RowRef CurrentRow() override;
    std::int64_t CurrentRid(int base) override;
    bool HasCurrent() const override;
    void OnAdded(int base, std::int64_t rowid) override;
    void OnDeleted() override;
    void OnUpdated(const std::vector<std::vector<int>>& written) override;
    int RowCount() override;
    bool RowAlive(int position) override;
    RowRef RowAt(int position) override;
    std::vector<std::int64_t> RidsAt(int position) override;
    std::vector<std::uint64_t> KeysAt(int position) override;
    int CurrentPosition() override;
    void GoTo(int position) override;
    bool Frozen() const override { return data_->frozen; }
    void FindRows(const std::shared_ptr<Criteria>& crit, int start, int step) override;

private:
    // The base of the table named table (any case), -1 when none.
    int BaseOf(const QString& table) const;
    // The index of field, built or brought up to date (KeysetFind.cpp).
    KeysetData::FindIndex& IndexFor(int field);
    void IndexRow(KeysetData::FindIndex& index, int row);
    std::shared_ptr<KeysetData> data_;
    int pos_ = -1;  // -1: before the first row; size(): past the last
};

// The key hash of base table b's row from the statement's columns first..,
// one per identity column of the schema (0 when the table has none).
std::uint64_t KeyHashOf(const TableSchema& schema, sqlite3_stmt* stmt, int first);
// The same from a row of a recordset's cells, the identity columns at ordinals.
std::uint64_t KeyHashOf(const RowRef& row, const std::vector<int>& ordinals);
// The file's data version: changes when another connection commits a change.
std::int64_t DataVersion(Connection& conn);
// The identity columns of a table as a select list (", "a", "b"), "" when none.
QString IdentityColumns(const TableSchema& schema, const QString& qualifier = QString());

// Opens a dynaset or snapshot from SQL text (Jet dialect, see JetSql.h) with
// named parameters (":name") bound from params.
std::shared_ptr<Recordset> OpenQuery(const std::shared_ptr<Connection>& conn, const QString& sql, RecordsetType type,
                                     const QHash<QString, platform::Variant>& params = {});

// A frozen recordset over rows computed by the layer (crosstabs).
std::shared_ptr<Recordset> OpenRows(const std::shared_ptr<Connection>& conn, const QString& name,
                                    const QStringList& names, const std::vector<DataType>& types,
                                    const std::vector<RawRow>& rows);

}  // namespace dao
