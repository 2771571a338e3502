// The grid's keys: what a key the user presses does, after the window's
// KeyDown and KeyPress have seen it (the contract is written in DataGrid.h).

#include <QApplication>
#include <QKeyEvent>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace grid {

namespace {

// The VB key code of a Qt key: letters and digits are their upper-case ASCII
// codes, as Qt numbers them too.
int VbKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Escape: return vbKeyEscape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vbKeyTab;
        case Qt::Key_Backspace: return vbKeyBack;
        case Qt::Key_Delete: return vbKeyDelete;
        case Qt::Key_Left: return vbKeyLeft;
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Right: return vbKeyRight;
        case Qt::Key_Down: return vbKeyDown;
        default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) return qtKey;
    return 0;
}

}  // namespace

bool DataGrid::UserKeySwallowed(const QKeyEvent& event) {
    int code = VbKeyCode(event.key());
    const int shift = (event.modifiers() & Qt::ShiftModifier ? 1 : 0) |
                      (event.modifiers() & Qt::ControlModifier ? 2 : 0) | (event.modifiers() & Qt::AltModifier ? 4 : 0);
    if (code != 0 && on.KeyDown) {
        on.KeyDown(code, shift);
        if (code == 0) return true;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].isPrint() && on.KeyPress) {
        int key = text[0].unicode();
        on.KeyPress(key);
        if (key == 0) return true;
    }
    return false;
}

bool DataGrid::PressKey(int keyCode, int shift) {
    if (on.KeyDown) on.KeyDown(keyCode, shift);
    return KeyDefault(keyCode, shift);
}

bool DataGrid::KeyDefault(int keyCode, int shift) {
    switch (keyCode) {
        case 0: return false;  // swallowed by the handler
        case vbKeyReturn:
            if (!CommitCell()) return false;
            return afterEnter_ == AfterEnter::MoveRight ? MoveToNextCell(1) : true;
        case vbKeyTab: return MoveToNextCell(shift & 1 ? -1 : 1);
        case vbKeyEscape:
            // The first Escape drops the cell's typing, the second the row's
            // changes; a row being added that holds nothing the user typed
            // (only the values its start put there) goes with the first.
            if (editActive_) {
                editActive_ = false;
                CloseEditor();
                model_->RowChanged(row_);
                if (adding_ && !userChanged_) CancelEdit();
            } else {
                CancelEdit();
            }
            return true;
        case vbKeyDelete:
            if (editActive_ || !allowDelete_) return false;
            return DeleteRows() > 0;
        case vbKeyLeft: return MoveTo(row_, col_ - 1);
        case vbKeyRight: return MoveTo(row_, col_ + 1);
        case vbKeyUp: return row_ > 0 && MoveTo(row_ - 1, col_);
        case vbKeyDown: return MoveTo(row_ + 1, col_);
        default: return true;
    }
}

bool DataGrid::TakesInput(int col) const {
    const GridColumn* column = Columns(col);
    if (!column || column->Locked()) return false;
    for (int s = 0; s < SplitCount(); ++s)
        if (Splits(s).Shows(col) && !Splits(s).Locked() && Splits(s).AllowFocus()) return true;
    return false;
}

bool DataGrid::MoveToNextCell(int step) {
    const int rows = ShownRowCount();
    const int cols = ColumnCount();
    int row = row_, col = col_;
    for (int n = 0; n <= rows * cols; ++n) {
        col += step;
        if (col >= cols) {
            col = 0;
            ++row;
        } else if (col < 0) {
            col = cols - 1;
            --row;
        }
        if (row < 0 || row >= rows) return false;
        if (TakesInput(col)) {
            if (!MoveTo(row, col)) return false;
            FocusCurrentView();
            return true;
        }
    }
    return false;
}

void DataGrid::FocusCurrentView() {
    if (!isAncestorOf(QApplication::focusWidget())) return;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s)
        if (splits_[s]->Shows(col_)) {
            if (!views_[s]->hasFocus() && !views_[s]->isAncestorOf(QApplication::focusWidget())) views_[s]->setFocus();
            return;
        }
}

}  // namespace grid
