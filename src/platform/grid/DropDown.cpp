/*
 * Sets a column's width before asking the ColResize handler, and puts the old width back if the
 * handler cancels.
 */
#include "platform/grid/DropDown.h"

namespace grid {

bool DropDown::ResizeColumn(int col, int twips) {
    if (col < 0 || col >= static_cast<int>(columns_.size())) return false;
    Column& c = columns_[static_cast<size_t>(col)];
    const int old = c.width;
    c.width = twips;
    bool cancel = false;
    if (on.ColResize) on.ColResize(col, cancel);
    if (cancel) c.width = old;
    return !cancel;
}

}  // namespace grid
