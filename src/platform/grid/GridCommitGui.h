#pragma once

// The grid commit, row deletion and column-width helpers of basPublic for the
// grid control itself: every editing window calls these with its grid.

#include <cstdint>

#include "platform/GridCommit.h"

namespace grid {
class DataGrid;
}

namespace basPublic {

// The grid control as the grid helpers see it: its pending edit, current row,
// record-selector selection and column widths by split.
class DataGridAccess : public GridAccess {
public:
    explicit DataGridAccess(grid::DataGrid& grid) : grid_(grid) {}
    bool DataChanged() const override;
    void Update() override;
    QByteArray Bookmark() const override;
    int SelCount() const override;
    QByteArray SelItem(int index) const override;
    void SelAdd(const QByteArray& bookmark) override;
    void SelRemove(int index) override;
    int SplitCount() const override;
    double ColumnWidth(int split, int column) const override;
    void Refresh() override;

private:
    grid::DataGrid& grid_;
};

bool Grid_Update(grid::DataGrid& grid);
// rs is the recordset the grid is bound to.
std::int16_t Grid_Delete(dao::Recordset* rs, grid::DataGrid& grid, const QString& what = QString());
bool Grid_ColWidthCheck(grid::DataGrid& grid, int column);

}  // namespace basPublic
