#pragma once

// Table-type recordsets: a whole table walked in the order of its current index.
// Holds no copy of the table: only the current row (refetched when the change
// log shows it changed) and its key, from which Move* continue with one indexed
// statement each ("(k1, k2, rowid) > (?, ?, ?) ORDER BY k1, k2, rowid LIMIT 1").
// Rows whose key fields are Null are not reached by walking past them. Internal.

#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"

namespace dao {

class TableRecordset : public Recordset {
public:
    TableRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const TableSchema> schema);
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
    void OnUpdated() override;
    int RowCount() override;
    bool RowAlive(int position) override;
    RowRef RowAt(int position) override;
    std::vector<std::int64_t> RidsAt(int position) override;
    int CurrentPosition() override;
    void GoTo(int position) override;

private:
    enum State { BeforeFirst, AfterLast, OnRow };
    // Runs a positioning statement (bound by bind) and stands on its row; false
    // when it gives no row.
    bool Position(const QString& sql, const std::function<void(Stmt&)>& bind);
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
};

}  // namespace dao
