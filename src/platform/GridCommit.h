#pragma once

// The grid commit, row deletion and column-width helpers of the shared helper
// module basPublic, over what they need of a grid control (GridAccess). The grid
// widget's adapter is in platform/grid/GridCommitGui.h; tests use a fake.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Recordset;
}

namespace basMain {
// Raised while Grid_Update commits; a program-wide flag (declared with the
// program state too), defined here on the platform floor that sets it.
extern bool blnGridUpdating;
}  // namespace basMain

namespace basPublic {

// ---- Grid commit, row deletion and column widths -----------------------------------

// What the grid helpers need of a grid control. The grid widget offers it
// through an adapter; tests use a fake.
class GridAccess {
public:
    virtual ~GridAccess() = default;
    // The current row has an edit not yet written to the data source.
    virtual bool DataChanged() const = 0;
    // Writes the pending edit; a refused write raises platform::Error.
    virtual void Update() = 0;
    // The current row's bookmark.
    virtual QByteArray Bookmark() const = 0;
    // The selected rows' bookmarks, in the order of their selection, from 0.
    virtual int SelCount() const = 0;
    virtual QByteArray SelItem(int index) const = 0;
    virtual void SelAdd(const QByteArray& bookmark) = 0;
    virtual void SelRemove(int index) = 0;
    // Splits and the width in twips of a column in one split.
    virtual int SplitCount() const = 0;
    virtual double ColumnWidth(int split, int column) const = 0;
    virtual void Refresh() = 0;
};

// Commits the grid's pending edit. False while another commit runs (the grid's
// own events during a commit call it again) and when the write fails, which is
// shown as "错误" & number & ":" & description.
bool Grid_Update(GridAccess& grid);
// Deletes the selected rows of the grid's recordset, or the current row after
// the question "您正删除当前行，是否继续？" (what, when given, on its next line:
// what goes with the row), and returns how many were deleted. A row that the
// database refuses to delete is reported and not counted.
std::int16_t Grid_Delete(dao::Recordset* rs, GridAccess& grid, const QString& what = QString());
// The rows a deleting question names: one row by its name; several by the
// first three names, then 等 when there are more, and their count:
// {"甲", "乙", "丙", "丁"} gives "甲、乙、丙等，共 4 项", {"甲"} gives "甲".
QString Delete_Names(const QStringList& names);
// True when the column is narrower than 300 twips in some split: a column-resize
// event cancels with it.
bool Grid_ColWidthCheck(const GridAccess& grid, int column);

}  // namespace basPublic
