#pragma once

// Table-type recordsets: a whole table walked in the order of its current index.
// Holds no copy of the table: the current row (refetched when the change log
// shows it changed) and its key, from which Move* continue with one indexed
// statement each ("(k1, k2, rowid) > (?, ?, ?) ORDER BY k1, k2, rowid LIMIT 1"),
// and a block of the rows that follow it in index order, read in one statement
// once the recordset walks on or is moved by bookmark from row to row (a grid
// painting its rows), and valid while the table is unchanged. Find runs one
// statement in index order and tests the criteria on its rows. A bookmark is
// the rowid and the hash of the row's primary key, so that a rowid given to a
// new row after a delete is not taken for the old row. Internal.

#include "platform/dao/Connection.h"
#include "platform/dao/KeysetRecordset.h"
#include "platform/dao/Recordset.h"

namespace dao {

class TableRecordset : public Recordset {
public:
    TableRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const TableSchema> schema);
    ~TableRecordset() override;
    static std::shared_ptr<const RecordsetShape> ShapeOf(const std::shared_ptr<Connection>& conn,
                                                         const std::shared_ptr<const TableSchema>& schema);

    QString Index() const override { return index_.name; }
    void SetIndex(const QString& name) override;
    void Seek(const QString& op, const QVariantList& key) override;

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

protected:
    RowRef CurrentRow() override;
    std::int64_t CurrentRid(int base) override;
    bool HasCurrent() const override { return state_ == OnRow; }
    void OnAdded(int base, std::int64_t rowid) override;
    void OnDeleted() override;
    void OnUpdated(const std::vector<std::vector<int>>& written) override;
    void FindRows(const std::shared_ptr<Criteria>& crit, int start, int step) override;
    int RowCount() override;
    bool RowAlive(int position) override;
    RowRef RowAt(int position) override;
    std::vector<std::int64_t> RidsAt(int position) override;
    std::vector<std::uint64_t> KeysAt(int position) override;
    int CurrentPosition() override;
    void GoTo(int position) override;

private:
    enum State { BeforeFirst, AfterLast, OnRow };
    // Runs a positioning statement (bound by bind) and stands on its row; false
    // when it gives no row.
    bool Position(const QString& sql, const std::function<void(Stmt&)>& bind);
    // Stands on the statement's current row (rowid, then the columns).
    void TakeRow(sqlite3_stmt* s);
    // Rereads the current row when it changed since it was read, so that a walk
    // goes on from its key as it is now.
    void Refresh();
    std::uint64_t KeyHash(const RowRef& row) const { return KeyHashOf(row, schema_->identity); }
    std::uint64_t RowKey() { return rowKey_ ? rowKey_ : (rowKey_ = KeyHash(row_.Ref())); }
    // The blocks of rows read in index order (see above).
    bool BlockValid() const;
    bool NextFromBlock();
    void LoadBlock(int rows);
    bool TakeBlockRow(int block, int i);
    bool Fetch(std::int64_t rowid, RawRow& into);
    void BindKey(Stmt& s, int first) const;
    QString Walk(bool forward, bool fromKey) const;
    QString KeyBeyond(bool forward) const;
    bool PreviousFromKey();
    std::vector<std::pair<QString, int>> BelowKeyParts() const;
    bool KeyHasNulls() const;
    void EnsureOrder();

    std::shared_ptr<const TableSchema> schema_;
    TableLog* log_;
    IndexInfo index_;
    std::vector<int> keyColumns_;  // ordinals of the index fields
    QString select_;               // "SELECT rowid, <columns> FROM main."t""
    QString keySelect_;            // "SELECT rowid, <key columns> FROM main."t" WHERE rowid = ?", made at first use
    State state_ = BeforeFirst;
    std::int64_t rowid_ = -1;
    RawRow row_;
    RawRow key_;  // the current row's key cells (and rowid last), kept when it is deleted
    bool gone_ = false;
    std::uint64_t rowSeq_ = 0, rowEpoch_ = 0;
    int count_ = -1;
    std::uint64_t countSeq_ = 0, countEpoch_ = 0;
    std::vector<std::int64_t> order_;
    std::uint64_t orderSeq_ = 0, orderEpoch_ = 0;
    bool orderValid_ = false;
    RawRow scratch_;
    int scratchPos_ = -1;
    QHash<std::int64_t, int> orderPos_;  // rowid -> position in order_

    // Rows in index order, each block the row it was read from and those after
    // it; kept while the table is unchanged (up to kCachedRows rows), so that a
    // grid that walked the rows for their bookmarks paints them from memory.
    struct Block {
        std::vector<std::int64_t> rowids;
        std::vector<std::uint64_t> keys;  // each row's key hash (KeyHasher)
        std::vector<RawCell> cells;       // rows x columns
        QByteArray text;
        int size() const { return static_cast<int>(rowids.size()); }
    };
    static constexpr int kCachedRows = 65536;
    // Empties the blocks and keeps their buffers for the next blocks read (up
    // to a few dozen, shared by the thread's table recordsets).
    void DropBlocks();
    static std::vector<Block>& SpareBlocks();
    std::vector<Block> blocks_;
    QHash<std::int64_t, std::pair<int, int>> blockOf_;  // rowid -> (block, row in it), the latest read
    std::uint64_t blocksSeq_ = 0, blocksEpoch_ = 0;
    QString blocksIndex_;
    int blockRowsHeld_ = 0;
    int blockIdx_ = -1;         // the current row's block, -1 = not in one
    int blockPos_ = -1;         // the current row's place in it
    std::uint64_t rowKey_ = 0;  // the current row's key hash, 0 = not known yet (RowKey)
    int blockRows_ = 16;        // rows of the next block: doubles while a walk goes on
    bool lastMissed_ = false;   // the last SetBookmark was not served by the block
    bool walking_ = false;      // the last move was a MoveNext
    QByteArray lastBookmark_;   // the bookmark SetBookmark stands on (cleared by any other move)
};

}  // namespace dao
