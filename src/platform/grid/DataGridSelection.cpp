// The rows and columns the user chooses with the mouse (record selectors,
// headings), the columns' widths and the cells' tips.

#include <algorithm>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace grid {

// ---- SelBookmarks

void SelBookmarks::Add(const Bookmark& bookmark) {
    // Adding a row that is already listed does nothing, so one Remove is enough to deselect it.
    if (IndexOf(bookmark) < 0) items_.push_back(bookmark);
}

// An index outside the list is ignored, including the -1 that IndexOf gives for a row that is not
// selected.
void SelBookmarks::Remove(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

int SelBookmarks::IndexOf(const Bookmark& bookmark) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)] == bookmark) return i;
    return -1;
}

// Returns false with the selection untouched when the row is out of range or MoveTo refuses. The
// old row_ is read before the move, since SelectByClick needs it. Column selection is cleared at
// the end because selected rows and selected columns exclude each other; ClickHeading does the
// reverse.
bool DataGrid::ClickRecordSelector(int row, bool ctrl, bool shift) {
    if (row < 0 || row >= RowCount()) return false;
    const int previous = row_;
    if (!MoveTo(row, col_)) return false;
    SelectByClick(row, previous, true, ctrl, shift);
    for (auto& s : splits_) s->ClearSelCols();
    return true;
}

void DataGrid::SelectByClick(int row, int previousRow, bool onSelector, bool ctrl, bool shift) {
    if (!data_ || !data_->Source() || row < 0 || row >= RowCount()) return;
    RowSource& source = *data_->Source();
    const Bookmark bm = source.BookmarkAt(row);
    // Shift replaces the selection with the run from the anchor to the clicked row and leaves the
    // anchor alone, so the next shift click spans from the same row. With anchor 5 and a click on
    // row 2, step is -1 and rows 5, 4, 3, 2 are added. Without a usable anchor the click counts as
    // a ctrl or plain one.
    if (shift && selectAnchor_ >= 0 && selectAnchor_ < RowCount()) {
        selected_.Clear();
        const int step = row >= selectAnchor_ ? 1 : -1;
        for (int r = selectAnchor_;; r += step) {
            selected_.Add(source.BookmarkAt(r));
            if (r == row) break;
        }
    } else if (ctrl) {
        // The first ctrl click in a cell also takes in the row that was current before it, so both
        // rows end up selected.
        if (!onSelector && selected_.Count() == 0 && previousRow >= 0 && previousRow < RowCount() && previousRow != row)
            selected_.Add(source.BookmarkAt(previousRow));
        const int at = selected_.IndexOf(bm);
        if (at >= 0)
            selected_.Remove(at);
        else
            selected_.Add(bm);
        selectAnchor_ = row;
    } else {
        selected_.Clear();
        // A plain click inside a cell selects no row; it only empties the selection and sets the
        // anchor.
        if (onSelector) selected_.Add(bm);
        selectAnchor_ = row;
    }
    model_->SelectionChanged();
}

bool DataGrid::RowSelected(int row) const {
    if (selected_.Count() == 0 || !data_ || !data_->Source() || row < 0 || row >= RowCount()) return false;
    return selected_.IndexOf(data_->Source()->BookmarkAt(row)) >= 0;
}

bool DataGrid::ClickHeading(int split, int col, bool shift) {
    if (split < 0 || split >= SplitCount() || col < 0 || col >= ColumnCount()) return false;
    GridSplit& s = Splits(split);
    // Fires before the AllowColSelect test, so a heading click reaches the handler even where
    // columns cannot be selected.
    if (on.HeadClick) on.HeadClick(split, col);
    if (!s.AllowColSelect()) return false;
    // Shift only widens the range: with columns 2 to 4 selected, a click on 6 gives 2 to 6, on 0
    // gives 0 to 4, and on 3 changes nothing.
    if (shift && s.SelStartCol() >= 0)
        s.SelectColumns(std::min(s.SelStartCol(), col), std::max(s.SelEndCol(), col));
    else
        s.SelectColumns(col, col);
    selected_.Clear();
    return true;
}

bool DataGrid::ResizeColumn(int split, int col, int twips) {
    if (split < 0 || split >= SplitCount() || col < 0 || col >= ColumnCount()) return false;
    // The handler sees the new width and may cancel, which restores the old one.
    GridSplit::ColumnState& state = Splits(split).Column(col);
    const int old = state.width;
    state.width = twips;
    bool cancel = false;
    if (on.ColResize) on.ColResize(col, cancel);
    if (cancel) state.width = old;
    SyncViews();
    return !cancel;
}

QString DataGrid::CellTip(int split, int col, int visibleRow, bool fullyDisplayed, TipStyle* style) {
    QString tip;
    TipStyle local;
    // The handler takes the style by reference, so a caller that passes null gets a throwaway one.
    TipStyle& s = style ? *style : local;
    if (on.FetchCellTips) on.FetchCellTips(split, col, visibleRow, tip, fullyDisplayed, s);
    return tip;
}

QString DataGrid::TipText(const QString& tip, const TipStyle& style) {
    // Escaping comes first, or the break tags inserted next would be escaped too. CR LF is
    // replaced before a lone LF, or each CR would stay behind in the text.
    QString body = tip.toHtmlEscaped();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:") +
           (style.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre")) + QStringLiteral("'>") + body +
           QStringLiteral("</p>");
}

}  // namespace grid
