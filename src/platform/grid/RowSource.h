#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Variant.h"
#include "platform/VariantArray.h"

namespace grid {

// A row's identity as the grid hands it to its handlers. For a recordset it is
// the recordset's own bookmark; for a storage array it is the row index as text.
using Bookmark = QByteArray;

// One changed cell of a row being written: the column's data field (bound mode)
// and its index in the source (storage mode).
struct CellChange {
    QString field;
    int column = -1;
    platform::Variant value;
};

// What a grid shows and edits: rows reached by position, identified by
// bookmarks. Writes raise platform::Error (or a derived database error) and
// leave the source as it was.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RowCount() = 0;
    virtual Bookmark BookmarkAt(int row) = 0;
    // The position of a bookmarked row, -1 when it is not (or no longer) there.
    virtual int RowOf(const Bookmark& bookmark) = 0;
    virtual platform::Variant Value(int row, const QString& field, int column) = 0;
    virtual void WriteRow(int row, const std::vector<CellChange>& changes) = 0;
    // Adds a row and returns its position.
    virtual int InsertRow(const std::vector<CellChange>& changes) = 0;
    virtual void DeleteRow(int row) = 0;
    virtual bool ReadOnly() const { return false; }
    // Raises the error the write of a cell's value to the field would raise
    // (3421 for a text that is no number in a number column, 3349 for a number
    // out of its range), so that the cell is refused as it is committed; the
    // default takes every value.
    virtual void CheckValue(const QString& field, const platform::Variant& value) {
        (void)field;
        (void)value;
    }
    // True when the field holds numbers (a typed number is then bounded by
    // its column's kind); the default has no number fields.
    virtual bool NumberField(const QString& field) {
        (void)field;
        return false;
    }
    // Re-runs the rows' query (a recordset's Requery); the default has nothing to do.
    virtual void Requery() {}
    // Takes the rows as the source holds them now (Refresh).
    virtual void Reload() {}
    // The source's own current row, for sources that have one (a recordset):
    // the grid moves it with its current row, and follows it after a Refresh.
    virtual void SetCurrentRow(int) {}
    virtual int CurrentRow() { return -1; }
};

// Storage mode: the rows of a VariantArray (a property sheet, an array of cell
// texts), shown by column index. The source holds the owner's array object
// itself, so the grid's writes are the owner's data.
class ArraySource : public RowSource {
public:
    explicit ArraySource(std::shared_ptr<VariantArray> array) : array_(std::move(array)) {}
    const std::shared_ptr<VariantArray>& Array() const { return array_; }

    int RowCount() override { return array_ ? array_->RowCount() : 0; }
    Bookmark BookmarkAt(int row) override { return QByteArray::number(row); }
    int RowOf(const Bookmark& bookmark) override;
    platform::Variant Value(int row, const QString& field, int column) override;
    void WriteRow(int row, const std::vector<CellChange>& changes) override;
    int InsertRow(const std::vector<CellChange>& changes) override;
    void DeleteRow(int row) override;

private:
    void Resize(int rows, int skip);
    std::shared_ptr<VariantArray> array_;
};

}  // namespace grid
