#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "platform/grid/DataGrid.h"
#include "platform/grid/FocusLook.h"

namespace grid {

GridModel::GridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->ShownRowCount(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->ColumnCount(); }

namespace {

// A cell shown as a tick box: a column presented so, or a yes/no value in a
// column without value items of its own.
bool TickBox(const DataGrid& grid, const GridColumn& column, const QModelIndex& index) {
    const ValueItems& items = column.GetValueItems();
    if (items.presentation == ValuePresentation::CheckBox) return true;
    return items.presentation == ValuePresentation::Normal && items.Count() == 0 && index.row() < grid.RowCount() &&
           grid.CellValue(index.row(), index.column()).Type() == platform::VarType::Boolean;
}

}  // namespace

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const GridColumn* column = grid_->Columns(index.column());
    if (!column) return {};
    const ValuePresentation presentation = column->GetValueItems().presentation;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (TickBox(*grid_, *column, index)) return {};
            return grid_->CellText(index.row(), index.column());
        case Qt::CheckStateRole:
            if (!TickBox(*grid_, *column, index)) return {};
            if (index.row() >= grid_->RowCount() && index.row() != grid_->Row()) return {};
            return grid_->CellValue(index.row(), index.column()).ToBool() ? Qt::Checked : Qt::Unchecked;
        case Qt::DecorationRole:
            if (presentation == ValuePresentation::Pictures) {
                const platform::Variant value = grid_->CellValue(index.row(), index.column());
                for (const ValueItem& item : column->GetValueItems().Items())
                    if (item.value.ToString() == value.ToString() ||
                        (value.Type() == platform::VarType::Boolean && item.value.ToBool() == value.ToBool()))
                        return item.picture;
            }
            return {};
        // Rows selected show in the highlight while the grid has the keys,
        // in the grey of FocusLook.h while another control has them.
        case Qt::BackgroundRole:
            if (!grid_->RowSelected(index.row())) return {};
            if (!grid_->isAncestorOf(QApplication::focusWidget())) return QBrush(FocusLook_Away());
            return QApplication::palette().brush(QPalette::Highlight);
        case Qt::ForegroundRole:
            if (!grid_->RowSelected(index.row())) return {};
            if (!grid_->isAncestorOf(QApplication::focusWidget())) return QApplication::palette().brush(QPalette::Text);
            return QApplication::palette().brush(QPalette::HighlightedText);
        case Qt::TextAlignmentRole:
            switch (column->GetAlignment()) {
                case Alignment::Left: return int(Qt::AlignLeft | Qt::AlignVCenter);
                case Alignment::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
                case Alignment::Center: return int(Qt::AlignCenter);
                case Alignment::General: break;
            }
            return {};
        default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical)
        return section >= grid_->RowCount() && grid_->AllowAddNew() ? QStringLiteral("*") : QString();
    const GridColumn* column = grid_->Columns(section);
    if (!column) return {};
    QString caption = column->Caption();
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return caption;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn* column = grid_->Columns(index.column());
    if (column && !column->Locked()) {
        if (TickBox(*grid_, *column, index))
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The user's edit in a view goes through the grid's editing members. The
    // editor's keys fired KeyDown and KeyPress as they were typed, so its text is
    // taken as it stands; a tick is the text "-1" or "0".
    if (!grid_->UiMove(index.row(), index.column())) return false;
    QString text = value.toString();
    if (role == Qt::CheckStateRole) text = value.toInt() == Qt::Checked ? QStringLiteral("-1") : QStringLiteral("0");
    if (!grid_->EditActive() && !grid_->BeginEdit(0)) return false;
    const GridColumn* column = grid_->Columns(index.column());
    if (column && column->DataWidth() > 0) text.truncate(column->DataWidth());
    grid_->editText_ = text;
    try {
        return grid_->CommitCell();
    } catch (const platform::Error& e) {
        grid_->ReportError(e);
        return false;
    }
}

void GridModel::Reset() {
    beginResetModel();
    endResetModel();
    shownRows_ = rowCount();
    grid_->ShowCurrentCell();
}

void GridModel::RowChanged(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::SelectionChanged() {
    if (rowCount() == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

// ---- GridDelegate

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const GridColumn* column = grid_->Columns(index.column());
    if (!column || !grid_->UiMove(index.row(), index.column())) return nullptr;
    if (!grid_->BeginEdit(0)) return nullptr;
    const ValueItems& items = column->GetValueItems();
    if (items.presentation == ValuePresentation::DropdownList || items.presentation == ValuePresentation::ComboBox) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(items.presentation == ValuePresentation::ComboBox);
        combo->setMaxVisibleItems(items.maxComboItems);
        for (const ValueItem& item : items.Items())
            combo->addItem(items.translate && !item.display.isEmpty() ? item.display : item.value.ToString());
        // The open list is as wide as its longest entry ("1)人工土方" whole, not "1)人…").
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
        combo->view()->setMinimumWidth(widest + 2 * combo->view()->frameWidth() +
                                       combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        // A text typed that is not in the list stays the cell's text (it is
        // not added to the list, nor taken for a pick).
        combo->setInsertPolicy(QComboBox::NoInsert);
        // What is typed is the cell's text: no entry completes it unasked
        // ("k" stays "k", though "km" is in the list; the list is opened to pick).
        if (combo->isEditable()) combo->setCompleter(nullptr);
        // A pick goes through the grid as the driving call does (ComboSelect).
        // A list closes with its pick; a combo box stays open with the entry
        // as its text (Enter on a typed text that names an entry is such a
        // pick too), and Enter or Tab commit it.
        connect(combo, &QComboBox::activated, this, [this, combo](int i) {
            if (i < 0 || i >= grid_->Columns(grid_->Col())->GetValueItems().Count()) return;
            grid_->PickValueItem(i);
            // The pick's handler may have committed it (and closed the list).
            if (grid_->editor_ == combo && !combo->isEditable())
                emit const_cast<GridDelegate*>(this)->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        if (QLineEdit* line = combo->lineEdit()) {
            connect(line, &QLineEdit::textChanged, this, [this, combo](const QString& text) {
                grid_->EditorTextEdited(combo, text);
            });
            // Its line has the keys: Enter, Tab and Escape reach the grid
            // from there, before the box acts on them.
            line->installEventFilter(const_cast<GridDelegate*>(this));
        }
        if (auto* view = qobject_cast<GridView*>(this->parent())) view->editors_.append(combo);
        grid_->EditorOpened(qobject_cast<GridView*>(this->parent()), combo);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (column->DataWidth() > 0) line->setMaxLength(column->DataWidth());
        // Each change typed is the cell's text at once.
        connect(line, &QLineEdit::textChanged, this,
                [this, line](const QString& text) { grid_->EditorTextEdited(line, text); });
    }
    if (auto* view = qobject_cast<GridView*>(this->parent()); view && editor) view->editors_.append(editor);
    grid_->EditorOpened(qobject_cast<GridView*>(this->parent()), editor);
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (auto* view = qobject_cast<GridView*>(parent()))
        view->editors_.removeIf([editor](const QPointer<QWidget>& e) { return e.isNull() || e.data() == editor; });
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = grid_->CellText(index.row(), index.column());
        const int at = combo->findText(text);
        if (at >= 0) combo->setCurrentIndex(at);
        if (combo->isEditable()) {
            combo->setEditText(text);
            // The key that opened it types over the cell's text, as in a line.
            if (combo->lineEdit()) combo->lineEdit()->selectAll();
        }
        // Opened by the cell's button: the list shows once the editor is in place.
        if (grid_->listRequested_) {
            grid_->listRequested_ = false;
            QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
        }
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    bool stored = true;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (!combo->isEditable()) return;  // a list's pick went through PickValueItem already
        stored = model->setData(index, combo->currentText(), Qt::EditRole);
    } else {
        const QByteArray property = editor->metaObject()->userProperty().name();
        stored = model->setData(index, editor->property(property.constData()), Qt::EditRole);
    }
    // A refused cell (BeforeColUpdate cancelled it) stays in editing: its editor
    // opens again with the typed text once this one has closed.
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (!stored && view && grid_->EditActive()) {
        const QPersistentModelIndex at(index);
        QMetaObject::invokeMethod(
            view,
            [view, at] {
                if (at.isValid()) view->edit(at);
            },
            Qt::QueuedConnection);
    }
}

bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(editor);
    // The line of a combo box editor: its keys only; the box is the editor.
    const bool comboLine = qobject_cast<QComboBox*>(editor->parent()) != nullptr;
    if (comboLine && event->type() != QEvent::KeyPress) return false;
    if (event->type() == QEvent::KeyPress && !grid_->keyFired_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (grid_->UserKeySwallowed(*key)) return true;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Tab writes the text typed and leaves the grid.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            try {
                if (grid_->CommitRow())
                    if (QWidget* to = grid_->NextControl(back ? -1 : 1))
                        to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            } catch (const platform::Error& e) {
                grid_->ReportError(e);
            }
            return true;
        }
        // The keys that end the cell's edit act on the grid, which holds the
        // text typed: Enter commits it (and moves on when the grid says so),
        // Tab commits it and goes to the next cell that takes input, whose
        // editor opens; Escape drops it.
        int code = 0;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: code = vbKeyReturn; break;
            case Qt::Key_Tab:
            case Qt::Key_Backtab: code = vbKeyTab; break;
            case Qt::Key_Escape: code = vbKeyEscape; break;
            default: break;
        }
        if (code != 0) {
            const int shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? 1 : 0;
            bool moved = false;
            const int row = grid_->Row(), col = grid_->Col();
            try {
                moved = grid_->KeyDefault(code, shift);
            } catch (const platform::Error& e) {
                grid_->ReportError(e);
            }
            // A cell that refused the text keeps its editor (and its typing);
            // so does a cell whose row refused to be written as Enter left it:
            // the refusal was shown once, and the text is there to mend. A Tab
            // that left the grid opens none.
            const bool refusedRow = code == vbKeyReturn && !moved && !grid_->EditActive() &&
                                    grid_->Row() == row && grid_->Col() == col && grid_->DataChanged();
            if (refusedRow || (code == vbKeyTab && moved && !grid_->IsAddNewRow() &&
                               (grid_->Row() != row || grid_->Col() != col))) {
                const QModelIndex cell = grid_->Model()->index(grid_->Row(), grid_->Col());
                for (GridView* view : grid_->views_)
                    if (!view->isColumnHidden(grid_->Col())) {
                        if (cell.flags() & Qt::ItemIsEditable) view->edit(cell);
                        break;
                    }
            }
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && widget && widget == grid_->editor_) {
        // A message box or the editor's own list took the focus for a while:
        // the editor stays open with its text (a commit here would run the
        // grid's checks again while they are asking).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* to = QApplication::focusWidget();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr ||
            (to && to->window() != widget->window()))
            return false;
        // The focus leaves the grid: the editor closes, its text stays the
        // cell's pending edit, and the grid loses the focus as a whole, which
        // commits the row once.
        if (to && to != widget && !widget->isAncestorOf(to) && !grid_->isAncestorOf(to)) {
            grid_->CloseEditor();
            grid_->TakeFocus();
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

QRect GridDelegate::ButtonRect(const QRect& cell) {
    const int w = std::min(cell.height(), cell.width() / 2);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The current cell shows where the keys are: in the highlight while the
    // grid has them, grey with a dark outline while another control has them.
    const bool current = index.row() == grid_->Row() && index.column() == grid_->Col();
    if (current && (option.state & QStyle::State_Selected) && !grid_->isAncestorOf(QApplication::focusWidget())) {
        QStyleOptionViewItem look(option);
        look.palette.setColor(QPalette::Highlight, QColor(0xD0, 0xD0, 0xD0));
        look.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
        QStyledItemDelegate::paint(painter, look, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    const GridColumn* column = grid_->Columns(index.column());
    if (!column || !column->Button() || index.row() != grid_->Row() || index.column() != grid_->Col()) return;
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.text = QStringLiteral("…");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

// ---- GridView

GridView::GridView(DataGrid* grid, int split) : QTableView(grid), grid_(grid), split_(split) {
    tipTimer_.setSingleShot(true);
    tipTimer_.setTimerType(Qt::PreciseTimer);  // never before the stored delay
    connect(&tipTimer_, &QTimer::timeout, this, [this] { QToolTip::showText(tipPos_, tipText_, this); });
    setModel(grid->Model());
    setItemDelegate(new GridDelegate(grid, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        grid_->ClickHeading(split_, col, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    // The record selectors: wide enough to be seen and clicked.
    verticalHeader()->setMinimumWidth(DataGrid::TwipsToPixels(240));
    verticalHeader()->viewport()->installEventFilter(this);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        try {
            grid_->ClickRecordSelector(row, selectorModifiers_ & Qt::ControlModifier,
                                       selectorModifiers_ & Qt::ShiftModifier);
        } catch (const platform::Error& e) {
            grid_->ReportError(e);
        }
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (grid_->syncing_) return;
        const int twips = DataGrid::PixelsToTwips(size - grid_->CellTextPadding(this));
        if (col < grid_->ColumnCount() && grid_->Splits(split_).Column(col).width != twips) {
            grid_->syncing_ = true;
            grid_->ResizeColumn(split_, col, twips);
            grid_->syncing_ = false;
        }
    });
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Tips are computed on request only, never while painting.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const int row = index.isValid() && index.row() < grid_->RowCount() ? index.row() - grid_->FirstRow() : -1;
        const int col = index.isValid() ? index.column() : columnAt(help->pos().x());
        bool fits = true;
        if (index.isValid())
            fits = fontMetrics().horizontalAdvance(grid_->CellText(index.row(), index.column())) + 6 <=
                   visualRect(index).width();
        TipStyle style;
        const QString tip = grid_->CellTip(split_, col, row, fits, &style);
        tipTimer_.stop();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        tipText_ = DataGrid::TipText(tip, style);
        tipPos_ = help->globalPos();
        if (grid_->CellTipsDelay() > 0)
            tipTimer_.start(grid_->CellTipsDelay());
        else
            QToolTip::showText(tipPos_, tipText_, this);
        return true;
    }
    if (event->type() == QEvent::Leave) tipTimer_.stop();
    return QTableView::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        selectorModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
    return QTableView::eventFilter(watched, event);
}

void GridView::CloseEditorQuietly(QWidget* editor) {
    // The grid has the text already: no commit through the model, and no
    // focus change of the closing editor seen as the user leaving.
    // Nor a pick: a box whose line loses the focus as it closes takes a text
    // that names an entry for a pick of it (an escaped "m" would come back).
    editor->removeEventFilter(itemDelegate());
    QObject::disconnect(editor, nullptr, itemDelegate(), nullptr);
    for (QLineEdit* line : editor->findChildren<QLineEdit*>()) {
        line->removeEventFilter(itemDelegate());
        QObject::disconnect(line, nullptr, itemDelegate(), nullptr);
    }
    // An editor that had its window's keys gives them to the view, also while
    // a message box the commit asked has the window inactive (the view's own
    // hand-over sees no focus then, and the keys would go nowhere).
    const QWidget* keys = editor->window() ? editor->window()->focusWidget() : nullptr;
    const bool hadKeys = keys && (keys == editor || editor->isAncestorOf(keys));
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hadKeys && isVisible() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
}

bool GridView::HoldsEditor(const QWidget* editor) const {
    return editor && std::any_of(editors_.begin(), editors_.end(),
                                 [editor](const QPointer<QWidget>& e) { return e.data() == editor; });
}

void GridView::commitData(QWidget* editor) {
    if (HoldsEditor(editor)) QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (HoldsEditor(editor)) QTableView::closeEditor(editor, hint);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    int code = 0;
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            if (state() == QAbstractItemView::EditingState) break;
            const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            try {
                // Ctrl+Tab (in a dialog: the main window switches its panes
                // by it) writes the row and leaves the grid from any cell, as
                // Tab does past its last cell; Tab goes to the next cell that
                // takes input, after KeyDown.
                if (event->modifiers() & Qt::ControlModifier) {
                    if (grid_->CommitRow())
                        if (QWidget* to = grid_->NextControl(back ? -1 : 1))
                            to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return;
                }
                if (grid_->UserKeySwallowed(*event)) return;
                grid_->KeyDefault(vbKeyTab, back);
            } catch (const platform::Error& e) {
                grid_->ReportError(e);
            }
            return;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The arrows go on across the splits: the grid moves, after KeyDown.
            if (state() == QAbstractItemView::EditingState || (event->modifiers() & ~Qt::KeypadModifier)) break;
            if (grid_->UserKeySwallowed(*event)) return;
            try {
                grid_->KeyDefault(event->key() == Qt::Key_Left ? vbKeyLeft : vbKeyRight, 0);
            } catch (const platform::Error& e) {
                grid_->ReportError(e);
            }
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Shift+arrow in a grid with record selectors selects rows, after KeyDown.
            bool selectors = false;
            for (int s = 0; s < grid_->SplitCount(); ++s) selectors = selectors || grid_->Splits(s).RecordSelectors();
            if (state() == QAbstractItemView::EditingState || !selectors ||
                (event->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
                break;
            if (grid_->UserKeySwallowed(*event)) return;
            try {
                grid_->ExtendRowSelection(event->key() == Qt::Key_Up ? -1 : 1);
            } catch (const platform::Error& e) {
                grid_->ReportError(e);
            }
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: code = vbKeyReturn; break;
        case Qt::Key_Delete: code = vbKeyDelete; break;
        case Qt::Key_Escape: code = vbKeyEscape; break;
        default: break;
    }
    if (code != 0 && state() != QAbstractItemView::EditingState) {
        try {
            grid_->PressKey(code, int(event->modifiers() & Qt::ShiftModifier ? 1 : 0));
        } catch (const platform::Error& e) {
            grid_->ReportError(e);
        }
        return;
    }
    if (state() != QAbstractItemView::EditingState && event->matches(QKeySequence::Copy)) {
        // No window command took Ctrl+C: the grid copies its rows.
        if (grid_->UserKeySwallowed(*event)) return;
        QGuiApplication::clipboard()->setText(grid_->RowsText());
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (state() != QAbstractItemView::EditingState &&
        ((event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
         (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier))) {
        // F4 and Alt+Down open the current cell's list, or the dialog of a
        // "…" cell (a button and no list), as its button does, after KeyDown.
        if (grid_->UserKeySwallowed(*event)) return;
        if (grid_->OpenCellList()) return;
        const GridColumn* column = grid_->Columns(grid_->Col());
        const ValuePresentation shown = column ? column->GetValueItems().presentation : ValuePresentation::Normal;
        if (column && column->Button() && !column->GetDropDown() && shown != ValuePresentation::DropdownList &&
            shown != ValuePresentation::ComboBox && grid_->Row() >= 0 && grid_->CanEditCell()) {
            if (grid_->on.ButtonClick) grid_->on.ButtonClick(grid_->Col());
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    }
    if (state() != QAbstractItemView::EditingState) {
        // Every other key fires KeyDown and, for a character, KeyPress before the
        // view acts on it (moves, or opens the editor with the character).
        if (grid_->UserKeySwallowed(*event)) return;
        grid_->keyFired_ = true;  // the editor it opens gets the same key: no second round
        QTableView::keyPressEvent(event);
        grid_->keyFired_ = false;
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
    if (state() == QAbstractItemView::EditingState || event->commitString().isEmpty() ||
        !event->preeditString().isEmpty()) {
        QTableView::inputMethodEvent(event);
        return;
    }
    QString text;
    for (QChar ch : event->commitString()) {
        int key = ch.unicode();
        if (grid_->on.KeyPress) grid_->on.KeyPress(key);
        if (key != 0) text += QChar(key);
    }
    if (text.isEmpty()) return;
    const QModelIndex cell = currentIndex();
    if (!cell.isValid() || !edit(cell, QAbstractItemView::AnyKeyPressed, nullptr)) return;
    QWidget* editor = indexWidget(cell);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit()) editor = combo->lineEdit();
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    // The text typed replaces the cell's (the grid follows the line's text),
    // as a key typed into it does.
    line->setText(text);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    const int shift =
        (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0);
    grid_->MouseDownAt(button, shift, DataGrid::PixelsToTwips(int(event->position().x())),
                       DataGrid::PixelsToTwips(int(event->position().y())));
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() == grid_->Row() && at.column() == grid_->Col()) {
        const GridColumn* column = grid_->Columns(at.column());
        if (column && column->Button() &&
            GridDelegate::ButtonRect(visualRect(at)).contains(event->position().toPoint())) {
            grid_->PressButton();
            return;
        }
    }
    const int before = grid_->Row();
    QTableView::mousePressEvent(event);
    // A window that put the cursor elsewhere as the click moved it (a new
    // row's number that the window gives itself) leaves the table's selection
    // on the cell clicked: it follows the current cell, so the cell shown is
    // the one the keys go to.
    const QModelIndex current = model() ? model()->index(grid_->Row(), grid_->Col()) : QModelIndex();
    if (event->button() == Qt::LeftButton && at.isValid() && current.isValid() && current != at && selectionModel() &&
        selectionModel()->isSelected(at))
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    // The click made its row current (a refused move leaves the selection alone).
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() < grid_->RowCount() && grid_->Row() == at.row())
        grid_->SelectByClick(at.row(), before, false, event->modifiers() & Qt::ControlModifier,
                             event->modifiers() & Qt::ShiftModifier);
    if (focusPolicy() == Qt::NoFocus) grid_->FocusAfterClick();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    grid_->DoubleClick();
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();  // the current cell's look follows the focus
    grid_->GiveFocus();
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
    if (state() != QAbstractItemView::EditingState && !grid_->isAncestorOf(QApplication::focusWidget()))
        grid_->TakeFocus();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    AlignToColumn();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    AlignToColumn();
}

void GridView::AlignToColumn() {
    // At the end of a range of whole columns the table's own scroll puts the
    // last column against the right edge, the difference in pixels cut off
    // the column at the left ("1.1.2" read ".1.2"). The offset of the column
    // the scroll bar names holds there as everywhere else.
    const QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() != QAbstractItemView::ScrollPerItem || bar->maximum() == 0 ||
        bar->value() != bar->maximum())
        return;
    const int before = horizontalHeader()->offset();
    horizontalHeader()->setOffsetToSectionPosition(bar->value());
    if (horizontalHeader()->offset() == before) return;
    viewport()->update();
    updateEditorGeometries();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && isColumnHidden(index.column())) return false;
    return QTableView::edit(index, trigger, event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && (current.row() != grid_->Row() || current.column() != grid_->Col()) &&
        !grid_->UiMove(current.row(), current.column()))
        setCurrentIndex(model()->index(grid_->Row(), grid_->Col()));  // the move was refused: stay
}

}  // namespace grid
