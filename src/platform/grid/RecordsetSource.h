#pragma once

#include <QHash>
#include <vector>

#include "platform/dao/Recordset.h"
#include "platform/grid/RowSource.h"

namespace grid {

// Bound mode: the rows of a dao recordset (table-type, dynaset or snapshot).
// The grid's rows are the recordset's live rows in its own order, each named by
// the recordset's bookmark; cells are read through a clone so that painting
// never moves the recordset, while the grid's current row is the recordset's
// current row. Rows added through the grid join at the end; rows added elsewhere
// show after Refresh (table-type) or Requery (dynaset), as the recordset itself
// sees them. A row deleted elsewhere shows blank until then. A repaint inside
// a long statement (dao::InsideStatement), when the rows cannot be read, shows
// the cells as they were last read.
class RecordsetSource : public RowSource {
public:
    explicit RecordsetSource(dao::RecordsetPtr rs);
    const dao::RecordsetPtr& Recordset() const { return rs_; }

    int RowCount() override { return static_cast<int>(rows_.size()); }
    Bookmark BookmarkAt(int row) override;
    int RowOf(const Bookmark& bookmark) override;
    platform::Variant Value(int row, const QString& field, int column) override;
    void WriteRow(int row, const std::vector<CellChange>& changes) override;
    int InsertRow(const std::vector<CellChange>& changes) override;
    void DeleteRow(int row) override;
    bool ReadOnly() const override;
    void CheckValue(const QString& field, const platform::Variant& value) override;
    bool NumberField(const QString& field) override;
    void Requery() override;
    void Reload() override;
    void SetCurrentRow(int row) override;
    int CurrentRow() override;

private:
    void Index();
    void Assign(const std::vector<CellChange>& changes);
    dao::RecordsetPtr rs_;
    dao::RecordsetPtr reader_;
    QHash<QPair<int, QString>, platform::Variant> shown_;  // the cells last read
    std::vector<Bookmark> rows_;
    QHash<Bookmark, int> index_;
};

}  // namespace grid
