#pragma once

// Dynasets and snapshots: a keyset of base-table rowids in the order the query
// gave, with the rows' values kept in pages of kPage rows. A dynaset revalidates
// a page against the change log of each base table before a read and refetches
// only the rows that changed (or the whole page with one "rowid IN (...)"
// statement); a snapshot (frozen) keeps the values it opened with. Internal.

#include <QHash>
#include <functional>

#include "platform/dao/Recordset.h"

namespace dao {

struct KeysetData {
    static constexpr int kPage = 256;
    int nBases = 0;
    std::vector<std::int64_t> rids;  // row-major: rows x nBases; -1 = no row in that base
    std::vector<RawRow> rows;
    std::vector<std::uint8_t> deleted;
    int deletedCount = 0;
    bool frozen = false;
    struct PageStamp {
        std::uint64_t epoch = 0;
        std::vector<std::uint64_t> seq;
    };
    std::vector<PageStamp> pages;
    QHash<QByteArray, int> bookmarks;
    bool bookmarksBuilt = false;
    // Runs the source again into a fresh KeysetData (Requery); null = keep the rows.
    std::function<void(KeysetData&)> loader;
    // Finds the row a new base row makes in the query (a join's other columns);
    // null = take the base row alone.
    std::function<bool(int base, std::int64_t rowid, std::vector<std::int64_t>& rids, RawRow& row)> locate;

    int size() const { return static_cast<int>(rows.size()); }
    std::int64_t Rid(int row, int base) const { return nBases ? rids[static_cast<size_t>(row) * nBases + base] : -1; }
    void Append(const std::vector<std::int64_t>& rowRids, const RawRow& row);
    // Marks every page fresh as of now.
    void Stamp(const Connection& conn, const RecordsetShape& shape);
    // Brings the page of row up to date with the database.
    void EnsureFresh(Connection& conn, const RecordsetShape& shape, int row);
    int FindBookmark(const QByteArray& bookmark);
    QByteArray BookmarkOf(int row) const;

private:
    void RefetchPage(Connection& conn, const RecordsetShape& shape, int page, int base);
    void RefetchRow(Connection& conn, const RecordsetShape& shape, int row, int base);
    void SetDeleted(int row, bool gone);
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

protected:
    const RawRow& CurrentRow() override;
    std::int64_t CurrentRid(int base) override;
    bool HasCurrent() const override;
    void OnAdded(int base, std::int64_t rowid) override;
    void OnDeleted() override;
    int RowCount() override;
    bool RowAlive(int position) override;
    const RawRow& RowAt(int position) override;
    std::vector<std::int64_t> RidsAt(int position) override;
    int CurrentPosition() override;
    void GoTo(int position) override;
    bool Frozen() const override { return data_->frozen; }

private:
    std::shared_ptr<KeysetData> data_;
    int pos_ = -1;  // -1: before the first row; size(): past the last
};

// Opens a dynaset or snapshot from SQL text (Jet dialect, see JetSql.h) with
// named parameters (":name") bound from params.
std::shared_ptr<Recordset> OpenQuery(const std::shared_ptr<Connection>& conn, const QString& sql, RecordsetType type,
                                     const QHash<QString, platform::Variant>& params = {});

// A frozen recordset over rows computed by the layer (crosstabs).
std::shared_ptr<Recordset> OpenRows(const std::shared_ptr<Connection>& conn, const QString& name,
                                    const QStringList& names, const std::vector<DataType>& types,
                                    const std::vector<RawRow>& rows);

}  // namespace dao
