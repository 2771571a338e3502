// Grid commit, row deletion and the column-width guard, shared by every editing
// window's grids.

#include <exception>

#include "platform/Errors.h"
#include "platform/GridCommit.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"

namespace basMain {
bool blnGridUpdating = false;
}  // namespace basMain

namespace basPublic {

namespace {

// Raises blnGridUpdating for the time of one commit; it is lowered on every path.
class GridUpdatingFlag {
public:
    GridUpdatingFlag() { basMain::blnGridUpdating = true; }
    ~GridUpdatingFlag() { basMain::blnGridUpdating = false; }
};

}  // namespace

bool Grid_Update(GridAccess& grid) {
    if (basMain::blnGridUpdating) return false;
    GridUpdatingFlag updating;
    try {
        if (grid.DataChanged()) grid.Update();
    } catch (const platform::Error& e) {
        vb::ShowError(e);
        return false;
    }
    // An edit that the window's own update event refused (and reported) is
    // still pending: nothing was written.
    return !grid.DataChanged();
}

// Each step goes on when the one before it failed, as a deletion by hand does.
std::int16_t Grid_Delete(dao::Recordset* rs, GridAccess& grid, const QString& what) {
    try {
        if (rs == nullptr || rs->RecordCount() == 0) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    try {
        if (grid.DataChanged()) grid.Update();
    } catch (const std::exception&) {
        // ignored: the rows are deleted as they stand
    }
    if (grid.SelCount() == 0) {
        try {
            grid.SelAdd(grid.Bookmark());
        } catch (const std::exception&) {
            // ignored: without a current row there is nothing to select
        }
        vb::DoEvents();
        const QString question = QStringLiteral("您正删除当前行，是否继续？");
        if (!vb::AskDestructive(what.isEmpty() ? question : question + QLatin1Char('\n') + what)) {
            if (grid.SelCount() > 0) grid.SelRemove(0);
            return 0;
        }
    }
    std::int16_t count = 0;
    while (grid.SelCount() > 0) {
        const QByteArray bookmark = grid.SelItem(0);
        grid.SelRemove(0);
        try {
            rs->SetBookmark(bookmark);
            rs->Delete();
            ++count;
        } catch (const platform::Error& e) {
            vb::ShowError(e);  // the row stays; the next selected row is deleted all the same
        }
    }
    try {
        if (rs->RecordCount() > 0) {
            rs->MoveNext();
            if (rs->IsEOF()) rs->MovePrevious();
        }
    } catch (const std::exception&) {
        // ignored: the grid is refreshed wherever the recordset stands
    }
    try {
        grid.Refresh();
    } catch (const std::exception&) {
        // ignored
    }
    return count;
}

QString Delete_Names(const QStringList& names) {
    if (names.size() < 2) return names.value(0);
    return names.mid(0, 3).join(QStringLiteral("、")) + (names.size() > 3 ? QStringLiteral("等") : QString()) +
           QStringLiteral("，共 ") + QString::number(names.size()) + QStringLiteral(" 项");
}

bool Grid_ColWidthCheck(const GridAccess& grid, int column) {
    for (int split = 0; split < grid.SplitCount(); ++split) {
        if (grid.ColumnWidth(split, column) < 300) return true;
    }
    return false;
}

}  // namespace basPublic
