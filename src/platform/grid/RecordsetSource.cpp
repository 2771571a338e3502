/*
 * Serves the grid's row numbers from a list of bookmarks gathered in one pass over the recordset.
 * Cells are read through the clone reader_, while writes and the current row go through rs_
 * itself. rows_ leads from position to bookmark and index_ back again, so the two must change
 * together; shown_ is keyed by position and is emptied whenever positions may shift. A requery is
 * followed by a reload, which takes a new clone and gathers the bookmarks again.
 */
#include "platform/grid/RecordsetSource.h"

#include "platform/dao/FieldTypes.h"

#include "platform/dao/StatementProgress.h"

namespace grid {

RecordsetSource::RecordsetSource(dao::RecordsetPtr rs) : rs_(std::move(rs)) { Reload(); }

void RecordsetSource::Reload() {
    // Cleared before the check, so a null or closed recordset leaves no rows instead of the old
    // ones.
    rows_.clear();
    shown_.clear();
    index_.clear();
    if (!rs_ || !rs_->IsOpen()) return;
    reader_ = rs_->Clone();
    if (reader_->RecordCount() == 0) return;
    for (reader_->MoveFirst(); !reader_->IsEOF(); reader_->MoveNext()) rows_.push_back(reader_->Bookmark());
    Index();
}

void RecordsetSource::Index() {
    index_.clear();
    // Cached cells go by row number: once row 2 is deleted, the old row 3 is row 2, and a kept
    // entry would show the deleted row's text.
    shown_.clear();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) index_.insert(rows_[static_cast<size_t>(i)], i);
}

void RecordsetSource::Requery() {
    if (!rs_ || !rs_->IsOpen()) return;
    rs_->Requery();
    Reload();
}

Bookmark RecordsetSource::BookmarkAt(int row) {
    return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)] : Bookmark();
}

int RecordsetSource::RowOf(const Bookmark& bookmark) { return index_.value(bookmark, -1); }

platform::Variant RecordsetSource::Value(int row, const QString& field, int) {
    if (row < 0 || row >= RowCount() || !reader_ || field.isEmpty()) return {};
    // The reader is not touched here; a cell that was never read comes back as an empty Variant.
    if (dao::InsideStatement()) return shown_.value({row, field});
    try {
        reader_->SetBookmark(rows_[static_cast<size_t>(row)]);
        platform::Variant value = reader_->Fields(field).Value();
        // A screenful of cells is what a repaint needs.
        if (shown_.size() >= 4096) shown_.clear();
        // Replaces any earlier copy, so a cell read again after a write refreshes the cache.
        shown_.insert({row, field}, value);
        return value;
    } catch (const dao::DbError&) {
        return {};  // a row deleted elsewhere shows blank
    }
}

void RecordsetSource::Assign(const std::vector<CellChange>& changes) {
    for (const CellChange& c : changes) {
        // A cleared cell stores Null; typed text is converted to the column's type.
        const bool cleared = c.value.IsString() && c.value.ToString().isEmpty() &&
                             rs_->Fields(c.field).Type() != dao::dbText && rs_->Fields(c.field).Type() != dao::dbMemo;
        // An empty string sent to a dbLong column becomes Null, while text and memo columns store
        // it as an empty string.
        rs_->Fields(c.field).SetValue(cleared ? platform::Variant::Null() : c.value);
    }
}

void RecordsetSource::CheckValue(const QString& field, const platform::Variant& value) {
    if (!rs_ || field.isEmpty()) return;
    const dao::Field& f = rs_->Fields(field);
    // A cleared cell stores Null, as Assign writes it.
    if (value.IsString() && value.ToString().isEmpty()) return;
    dao::ColumnInfo column;
    column.name = f.Name();
    column.type = f.Type();
    column.size = f.Size();
    // The converted result is dropped; the call is made for the error it throws when the value
    // does not fit the column.
    dao::ConvertForColumn(value, column);
}

bool RecordsetSource::NumberField(const QString& field) {
    if (!rs_ || field.isEmpty()) return false;
    switch (rs_->Fields(field).Type()) {
        case dao::dbInteger:
        case dao::dbLong:
        case dao::dbSingle:
        case dao::dbDouble:
        case dao::dbCurrency: return true;
        default: return false;
    }
}

void RecordsetSource::WriteRow(int row, const std::vector<CellChange>& changes) {
    if (row < 0 || row >= RowCount()) throw dao::DbError(3021);
    rs_->SetBookmark(rows_[static_cast<size_t>(row)]);
    rs_->Edit();
    try {
        Assign(changes);
        rs_->Update();
    } catch (...) {
        // Ends the edit begun above, so a refused value does not leave it pending; the caller
        // still gets the error.
        rs_->CancelUpdate();
        throw;
    }
}

int RecordsetSource::InsertRow(const std::vector<CellChange>& changes) {
    rs_->AddNew();
    try {
        Assign(changes);
        rs_->Update();
    } catch (...) {
        rs_->CancelUpdate();
        throw;
    }
    const Bookmark added = rs_->LastModified();
    rs_->SetBookmark(added);
    rows_.push_back(added);
    // Appending shifts no position: with 3 rows the new one gets 3. shown_ can stay, because Value
    // caches no row beyond the count.
    index_.insert(added, RowCount() - 1);
    return RowCount() - 1;
}

void RecordsetSource::DeleteRow(int row) {
    if (row < 0 || row >= RowCount()) throw dao::DbError(3021);
    rs_->SetBookmark(rows_[static_cast<size_t>(row)]);
    rs_->Delete();
    // Reached only when Delete did not throw, so a failed delete leaves the list matching the
    // recordset.
    rows_.erase(rows_.begin() + row);
    Index();
}

bool RecordsetSource::ReadOnly() const { return !rs_ || !rs_->Updatable(); }

void RecordsetSource::SetCurrentRow(int row) {
    if (!rs_ || !rs_->IsOpen() || row < 0 || row >= RowCount()) return;
    try {
        rs_->SetBookmark(rows_[static_cast<size_t>(row)]);
    } catch (const dao::DbError&) {
        // a row deleted elsewhere: the recordset keeps its position
    }
}

int RecordsetSource::CurrentRow() {
    if (!rs_ || !rs_->IsOpen() || rs_->IsEOF() || rs_->IsBOF()) return -1;
    try {
        // A current record whose bookmark is not in the list also gives -1.
        return RowOf(rs_->Bookmark());
    } catch (const dao::DbError&) {
        return -1;
    }
}

}  // namespace grid
