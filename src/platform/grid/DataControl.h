#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "platform/dao/Recordset.h"
#include "platform/grid/RowSource.h"

namespace grid {

class DataGrid;

// The data source object that windows place beside their grids (datList,
// datValue). Code sets its rows; it never opens anything by itself. Every grid
// bound to it shows the same rows and follows one current row, so an edit made
// in one grid shows in the others at once.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr) : QObject(parent) {}
    ~DataControl() override;

    // The recordset shown; nullptr unbinds ("Set dat.Recordset = Nothing"). Data
    // controls given the same recordset object share its rows and current row.
    void SetRecordset(dao::RecordsetPtr rs);
    dao::RecordsetPtr Recordset() const;

    // Any other rows (tests, arrays).
    void SetSource(std::shared_ptr<RowSource> source);
    const std::shared_ptr<RowSource>& Source() const { return source_; }

    // Rebinds every grid to the source as it is now.
    void Refresh();
    // Re-runs the source's query and rebinds; a source without a query is only
    // refreshed.
    void Requery();
    // Writes the pending row of every bound grid; false when a write was refused.
    bool UpdateRecord();
    // Shows the current record's values again in every bound control.
    void UpdateControls();

    int CurrentRow() const { return current_; }
    // Moves the shared current row (and the source's own position).
    void SetCurrentRow(int row);

    const std::vector<DataGrid*>& Grids() const { return grids_; }

signals:
    // The rows were rebound: grids reset their view.
    void Rebound();
    // A row's values changed through one of the grids.
    void RowWritten(int row);
    void CurrentRowChanged(int row);

private:
    friend class DataGrid;
    void Attach(DataGrid* grid);
    void Detach(DataGrid* grid);
    void NotifyWritten(int row);

    std::shared_ptr<RowSource> source_;
    std::vector<DataGrid*> grids_;
    int current_ = -1;
};

}  // namespace grid
