// The grid's keys: what a key the user presses does, after the window's
// KeyDown and KeyPress have seen it (the contract is written in DataGrid.h).

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace grid {

namespace {

// The key code KeyDown reports for a Qt key: the code of the key pressed,
// never the character it types. Letters and digits are their upper-case
// ASCII codes (as Qt numbers them too); the punctuation keys have codes of
// their own above 185, so that "." is never Delete (46), "-" never Insert
// (45), "(" never Down (40); a shifted digit ("(", "&", "%") is its digit's
// key; the keypad's keys are 96 to 111. A key with no code (a character of an
// input method) fires no KeyDown, only KeyPress.
int VbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Escape: return vbKeyEscape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vbKeyTab;
        case Qt::Key_Backspace: return vbKeyBack;
        case Qt::Key_Delete: return vbKeyDelete;
        case Qt::Key_Insert: return vbKeyInsert;
        case Qt::Key_Left: return vbKeyLeft;
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Right: return vbKeyRight;
        case Qt::Key_Down: return vbKeyDown;
        case Qt::Key_Home: return vbKeyHome;
        case Qt::Key_End: return vbKeyEnd;
        case Qt::Key_PageUp: return vbKeyPageUp;
        case Qt::Key_PageDown: return vbKeyPageDown;
        case Qt::Key_Space: return vbKeySpace;
        default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vbKeyF1 + (qtKey - Qt::Key_F1);
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        switch (qtKey) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period:
            case Qt::Key_Comma: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
    // The punctuation keys of the standard keyboard, shifted or not.
    static const struct {
        int code;
        const char* keys;
    } kPunctuation[] = {{'0', ")"},    {'1', "!"},    {'2', "@"},    {'3', "#"},    {'4', "$"},
                        {'5', "%"},    {'6', "^"},    {'7', "&"},    {'8', "*"},    {'9', "("},
                        {186, ";:"},   {187, "=+"},   {188, ",<"},   {189, "-_"},   {190, ".>"},
                        {191, "/?"},   {192, "`~"},   {219, "[{"},   {220, "\\|"}, {221, "]}"},
                        {222, "'\""}};
    if (qtKey > Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        for (const auto& p : kPunctuation)
            for (const char* k = p.keys; *k; ++k)
                if (*k == qtKey) return p.code;
    return 0;
}

}  // namespace

bool DataGrid::UserKeySwallowed(const QKeyEvent& event) {
    int code = VbKeyCode(event.key(), event.modifiers());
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
        case vbKeyReturn: {
            // Committed, then on to the next cell that takes input; the
            // grid's very last cell stays. False: the cell or the row was
            // refused, and the cell stays.
            requiredShown_ = false;
            if (!CommitCell()) return false;
            if (std::exchange(requiredShown_, false)) return false;  // the empty required cell stays
            int row = 0, col = 0;
            if (afterEnter_ == AfterEnter::Stay || !NextInputCell(1, row, col)) return true;
            return MoveToNextCell(1);
        }
        case vbKeyTab: return TabKey(shift & 1 ? -1 : 1);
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
        case vbKeyLeft:
        case vbKeyRight: {
            // Across the splits: from the last column of one to the first of the next.
            const int col = NextShownColumn(keyCode == vbKeyRight ? 1 : -1);
            return col >= 0 && MoveTo(row_, col);
        }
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

bool DataGrid::NextInputCell(int step, int& row, int& col) const {
    const int rows = ShownRowCount();
    const int cols = ColumnCount();
    row = row_;
    col = col_;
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
        if (TakesInput(col)) return true;
    }
    return false;
}

bool DataGrid::MoveToNextCell(int step) {
    int row = 0, col = 0;
    if (!NextInputCell(step, row, col) || !MoveTo(row, col)) return false;
    FocusCurrentView();
    return true;
}

bool DataGrid::TabKey(int step) {
    int row = 0, col = 0;
    if (NextInputCell(step, row, col)) {
        if (!MoveTo(row, col)) return false;
        FocusCurrentView();
        return true;
    }
    // Past the grid's last cell (before its first): the cell and the row are
    // written as on any leaving, and the focus goes on to the window's next
    // (previous) control; a refused write keeps the focus on the cell.
    if (!CommitRow()) return false;
    QWidget* to = NextControl(step);
    if (!to) return true;
    to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QWidget* DataGrid::NextControl(int step) const {
    // The window's tab order from the grid on (back from it), past the grid's
    // own widgets: the first control that takes the focus by Tab.
    const QWidget* top = window();
    QWidget* w = const_cast<DataGrid*>(this);
    for (int n = 0; n < 10000; ++n) {
        w = step > 0 ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) return nullptr;
        if (isAncestorOf(w) || w->window() != top) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isVisibleTo(top) ||
            !w->isEnabled())
            continue;
        // Another grid takes the focus on its current cell, whichever of its views comes first.
        for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
            if (auto* other = qobject_cast<DataGrid*>(p)) return other;
        return w;
    }
    return nullptr;
}

bool DataGrid::ExtendRowSelection(int step) {
    if (!data_ || !data_->Source() || row_ < 0 || row_ >= RowCount()) return false;
    const int from = row_;
    const int to = from + step;
    if (to < 0 || to >= RowCount()) return false;
    // The selection grows from the row where it started; a current row outside
    // the selection starts a new one.
    if (selected_.Count() == 0 || !RowSelected(from) || selectAnchor_ < 0 || selectAnchor_ >= RowCount())
        selectAnchor_ = from;
    if (!MoveTo(to, col_)) return false;
    SelectByClick(to, from, true, false, true);
    return true;
}

QString DataGrid::RowsText() const {
    // The selected rows in the order they were chosen, else the current one:
    // one line each, the shown cells' texts between tabs.
    std::vector<int> rows;
    if (data_ && data_->Source())
        for (int i = 0; i < selected_.Count(); ++i)
            if (const int r = data_->Source()->RowOf(selected_.Item(i)); r >= 0) rows.push_back(r);
    if (rows.empty() && row_ >= 0 && row_ < RowCount()) rows.push_back(row_);
    std::vector<int> cols;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s) {
        const QHeaderView* header = views_[s]->horizontalHeader();
        for (int visual = 0; visual < ColumnCount(); ++visual) {
            const int col = header->logicalIndex(visual);
            if (col >= 0 && splits_[s]->Shows(col) && std::find(cols.begin(), cols.end(), col) == cols.end())
                cols.push_back(col);
        }
    }
    QStringList lines;
    for (int r : rows) {
        QStringList cells;
        for (int c : cols) cells << CellText(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

GridView* DataGrid::ViewOfColumn(int col) const {
    GridView* shows = nullptr;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s)
        if (col >= 0 && col < ColumnCount() && splits_[s]->Shows(col)) {
            if (splits_[s]->AllowFocus()) return views_[s];
            if (!shows) shows = views_[s];
        }
    return shows;
}

void DataGrid::FocusCurrentView() {
    GridView* view = ViewOfColumn(col_);
    if (!view || view->focusPolicy() == Qt::NoFocus) {
        view = nullptr;
        for (size_t s = 0; s < views_.size() && s < splits_.size() && !view; ++s)
            if (splits_[s]->AllowFocus()) view = views_[s];
    }
    if (!view) return;
    if (focusProxy() != view) setFocusProxy(view);
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return;
    // A view that shows the column and has the keys (or its editor has them) keeps them.
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s)
        if ((views_[s] == focus || views_[s]->isAncestorOf(focus)) && splits_[s]->Shows(col_)) return;
    view->setFocus();
}

int DataGrid::NextShownColumn(int step) const {
    // The shown columns split by split, each in its view's order.
    std::vector<int> order;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s) {
        const QHeaderView* header = views_[s]->horizontalHeader();
        for (int visual = 0; visual < ColumnCount(); ++visual) {
            const int col = header->logicalIndex(visual);
            if (col >= 0 && splits_[s]->Shows(col) && std::find(order.begin(), order.end(), col) == order.end())
                order.push_back(col);
        }
    }
    const auto at = std::find(order.begin(), order.end(), col_);
    if (at == order.end()) return order.empty() ? -1 : order.front();
    const auto next = at - order.begin() + step;
    return next < 0 || next >= static_cast<int>(order.size()) ? -1 : order[static_cast<size_t>(next)];
}

int DataGrid::FirstInputColumn() const {
    for (int col = 0; col < ColumnCount(); ++col)
        if (TakesInput(col)) return col;
    return -1;
}

}  // namespace grid
