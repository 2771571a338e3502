/*
 * Keeps the grids of several data controls in step when they show the same rows. Binding a source
 * enters the control in one process-wide list, which it leaves on destruction. Sharing means
 * holding the same source pointer: row moves and write notices walk the list and emit signals on
 * the controls whose pointer matches.
 */
#include "platform/grid/DataControl.h"

#include <algorithm>

#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetSource.h"

namespace grid {

namespace {
// Data controls over one source share its current row and its writes (two
// windows bound to one recordset object).
std::vector<DataControl*>& Live() {
    static std::vector<DataControl*> live;
    return live;
}
}  // namespace

DataControl::~DataControl() { std::erase(Live(), this); }

void DataControl::SetSource(std::shared_ptr<RowSource> source) {
    source_ = std::move(source);
    auto& live = Live();
    if (std::find(live.begin(), live.end(), this) == live.end()) {
        live.push_back(this);
    }
    current_ = source_ && source_->RowCount() > 0 ? 0 : -1;
    // A position the source already holds wins over the first row, so a control joining it at row
    // 7 starts at 7.
    if (source_ && source_->CurrentRow() >= 0) current_ = source_->CurrentRow();
    emit Rebound();
}

void DataControl::SetRecordset(dao::RecordsetPtr rs) {
    if (!rs) {
        SetSource(nullptr);
        return;
    }
    for (DataControl* other : Live()) {
        auto* shared = dynamic_cast<RecordsetSource*>(other->source_.get());
        if (shared && shared->Recordset() == rs) {
            // Reusing the wrapper makes the pointers equal. SetSource may grow the list being
            // walked, so the loop must end here.
            SetSource(other->source_);
            return;
        }
    }
    SetSource(std::make_shared<RecordsetSource>(std::move(rs)));
}

dao::RecordsetPtr DataControl::Recordset() const {
    auto* source = dynamic_cast<RecordsetSource*>(source_.get());
    return source ? source->Recordset() : nullptr;
}

void DataControl::Refresh() {
    if (source_) source_->Reload();
    // If 10 rows shrink to 6, current row 9 becomes 5; with no rows left it becomes -1.
    if (source_ && current_ >= source_->RowCount()) current_ = source_->RowCount() - 1;
    emit Rebound();
}

void DataControl::Requery() {
    if (source_) source_->Requery();
    current_ = source_ && source_->RowCount() > 0 ? 0 : -1;
    if (source_) source_->SetCurrentRow(current_);
    emit Rebound();
}

bool DataControl::UpdateRecord() {
    bool ok = true;
    // A refused write doesn't stop the remaining grids, but an exception does.
    for (DataGrid* g : grids_)
        if (!g->Update()) ok = false;
    return ok;
}

void DataControl::UpdateControls() {
    for (DataGrid* g : grids_) g->CancelEdit();
    emit Rebound();
}

void DataControl::SetCurrentRow(int row) {
    if (source_) source_->SetCurrentRow(row);
    for (DataControl* other : Live()) {
        if (other->source_ != source_ || !source_) continue;
        if (other->current_ == row) continue;
        // Stored before the signal, so handlers already read the new row.
        other->current_ = row;
        emit other->CurrentRowChanged(row);
    }
    // Without a source the loop skips every control, so the row is stored here.
    current_ = row;
}

void DataControl::Attach(DataGrid* grid) {
    if (std::find(grids_.begin(), grids_.end(), grid) == grids_.end()) grids_.push_back(grid);
}

void DataControl::NotifyWritten(int row) {
    for (DataControl* other : Live())
        if (other == this || (source_ && other->source_ == source_)) emit other->RowWritten(row);
}

void DataControl::Detach(DataGrid* grid) { std::erase(grids_, grid); }

}  // namespace grid
