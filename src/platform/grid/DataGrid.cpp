#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dao/DbError.h"
#include "platform/dao/StatementProgress.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridModel.h"
#include "platform/vb/MsgBox.h"

namespace grid {

using platform::Variant;

// ---- construction and binding

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    captionBar_ = new QLabel(this);
    captionBar_->setAlignment(Qt::AlignCenter);
    captionBar_->hide();
    box->addWidget(captionBar_);
    splitBox_ = new QHBoxLayout;
    splitBox_->setSpacing(2);
    box->addLayout(splitBox_, 1);
    model_ = new GridModel(this);
    AddSplit();
}

DataGrid::~DataGrid() {
    if (data_) data_->Detach(this);
    // The views ask the grid for headers while they close: they go before the grid's columns do.
    for (GridView* v : views_) delete v;
    views_.clear();
    delete model_;
    model_ = nullptr;
}

void DataGrid::SetDataSource(DataControl* data) {
    if (data_ == data) {
        ReBind();
        return;
    }
    if (data_) {
        data_->Detach(this);
        disconnect(data_, nullptr, this, nullptr);
    }
    data_ = data;
    storage_ = false;
    if (data_) {
        data_->Attach(this);
        connect(data_, &DataControl::Rebound, this, &DataGrid::OnRebound);
        connect(data_, &DataControl::RowWritten, this, &DataGrid::OnRowWritten);
        connect(data_, &DataControl::CurrentRowChanged, this, &DataGrid::OnSharedCurrent);
    }
    OnRebound();
}

void DataGrid::SetArray(std::shared_ptr<VariantArray> array) {
    if (!ownData_) ownData_ = std::make_unique<DataControl>();
    ownData_->SetSource(std::make_shared<ArraySource>(std::move(array)));
    SetDataSource(ownData_.get());
    storage_ = true;
}

std::shared_ptr<VariantArray> DataGrid::Array() const {
    if (!storage_ || !data_) return nullptr;
    auto* source = dynamic_cast<ArraySource*>(data_->Source().get());
    return source ? source->Array() : nullptr;
}

void DataGrid::Refresh() { OnRebound(); }

void DataGrid::ReBind() { OnRebound(); }

void DataGrid::OnRebound() {
    editActive_ = false;
    CloseEditor();
    rowDirty_ = false;
    userChanged_ = false;
    adding_ = false;
    pending_.clear();
    const int count = RowCount();
    int shared = data_ ? data_->CurrentRow() : -1;
    if (data_ && data_->Source() && data_->Source()->CurrentRow() >= 0) shared = data_->Source()->CurrentRow();
    if (shared >= 0 && shared < count)
        row_ = shared;
    else if (row_ >= count || row_ < 0)
        row_ = count > 0 ? (row_ >= count ? count - 1 : 0) : (allowAddNew_ ? 0 : -1);
    if (count == 0 && !allowAddNew_) row_ = -1;
    model_->Reset();
    SyncViews();
}

void DataGrid::OnRowWritten(int row) {
    if (model_->ShownRows() == ShownRowCount()) {
        model_->RowChanged(row);
        return;
    }
    // Another grid over the same rows added or deleted a row.
    if (adding_)
        row_ = RowCount();
    else if (row_ >= ShownRowCount())
        row_ = ShownRowCount() - 1;
    model_->Reset();
}

void DataGrid::OnSharedCurrent(int row) {
    if (syncing_ || row == row_) return;
    if (editActive_ || rowDirty_ || adding_) {
        // The pending edit belongs to the row it was typed on: it is written
        // there before this grid follows. A refused write keeps the grid on that row.
        following_ = true;
        bool ok = false;
        try {
            ok = CommitRow();
        } catch (const platform::Error& e) {
            ReportError(e);
        }
        following_ = false;
        if (data_ && data_->Source()) data_->Source()->SetCurrentRow(row);
        if (!ok) return;
    }
    row_ = row;
    model_->Reset();
}

// ---- columns and splits

GridColumn* DataGrid::Columns(int index) const {
    if (index < 0 || index >= ColumnCount()) return nullptr;
    return columns_[static_cast<size_t>(index)].get();
}

GridColumn* DataGrid::Columns(const QString& key) const {
    for (const auto& c : columns_)
        if (c->Caption() == key) return c.get();
    for (const auto& c : columns_)
        if (!c->DataField().isEmpty() && c->DataField().compare(key, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

GridColumn& DataGrid::AddColumn(int index) {
    if (index < 0 || index > ColumnCount()) index = ColumnCount();
    columns_.insert(columns_.begin() + index, std::make_unique<GridColumn>(this, index));
    for (int i = 0; i < ColumnCount(); ++i) columns_[static_cast<size_t>(i)]->index_ = i;
    for (auto& s : splits_) s->columns_.insert(s->columns_.begin() + index, GridSplit::ColumnState());
    ColumnsChanged();
    return *columns_[static_cast<size_t>(index)];
}

void DataGrid::RemoveColumn(int index) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_.erase(columns_.begin() + index);
    for (int i = 0; i < ColumnCount(); ++i) columns_[static_cast<size_t>(i)]->index_ = i;
    for (auto& s : splits_) s->columns_.erase(s->columns_.begin() + index);
    if (col_ >= ColumnCount()) col_ = ColumnCount() > 0 ? ColumnCount() - 1 : 0;
    ColumnsChanged();
}

void DataGrid::ClearColumns() {
    columns_.clear();
    for (auto& s : splits_) s->columns_.clear();
    col_ = 0;
    ColumnsChanged();
}

GridSplit& DataGrid::AddSplit(int index) {
    if (index < 0 || index > SplitCount()) index = SplitCount();
    auto split = std::make_unique<GridSplit>(this);
    split->columns_.resize(static_cast<size_t>(ColumnCount()));
    splits_.insert(splits_.begin() + index, std::move(split));
    // Each split is a pane: its caption over its view.
    auto* pane = new QWidget(this);
    auto* paneBox = new QVBoxLayout(pane);
    paneBox->setContentsMargins(0, 0, 0, 0);
    paneBox->setSpacing(0);
    auto* caption = new QLabel(pane);
    caption->setAlignment(Qt::AlignCenter);
    caption->hide();
    paneBox->addWidget(caption);
    auto* view = new GridView(this, index);
    paneBox->addWidget(view, 1);
    views_.insert(views_.begin() + index, view);
    splitCaptions_.insert(splitCaptions_.begin() + index, caption);
    splitBox_->insertWidget(index, pane, 1);
    for (size_t i = 0; i < views_.size(); ++i) views_[i]->SetSplitIndex(static_cast<int>(i));
    // One Scroll per scroll, however many splits follow it.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view] {
        if (on.Scroll && !syncing_ && !views_.empty() && views_.front() == view) on.Scroll();
    });
    // Splits scroll together vertically.
    for (GridView* other : views_) {
        if (other == view) continue;
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(other->verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(),
                &QScrollBar::setValue);
    }
    SyncViews();
    return *splits_[static_cast<size_t>(index)];
}

void DataGrid::RemoveSplit(int index) {
    if (index < 0 || index >= SplitCount() || SplitCount() == 1) return;
    splits_.erase(splits_.begin() + index);
    QWidget* pane = splitCaptions_[static_cast<size_t>(index)]->parentWidget();
    views_.erase(views_.begin() + index);
    splitCaptions_.erase(splitCaptions_.begin() + index);
    delete pane;  // the view with its scroll connections goes with it
    for (size_t i = 0; i < views_.size(); ++i) views_[i]->SetSplitIndex(static_cast<int>(i));
    SyncViews();
}

void DataGrid::ColumnsChanged() {
    columnsDirty_ = columnsBatch_ > 0;
    if (columnsDirty_) return;
    model_->Reset();
    SyncViews();
}

void DataGrid::SyncViews() {
    // Widths set here are the stored ones; the views must not report them back as user resizes.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s) {
        GridView* view = views_[s];
        const GridSplit& split = *splits_[s];
        splitCaptions_[s]->setVisible(!split.Caption().isEmpty());
        splitCaptions_[s]->setText(split.Caption());
        view->verticalHeader()->setVisible(split.RecordSelectors());
        view->setFocusPolicy(split.AllowFocus() ? Qt::StrongFocus : Qt::NoFocus);
        // A cell of the storage mode is a line laid out with blanks to the
        // column's width: it is cut at the cell's edge, never wrapped onto a
        // second line or shortened with an ellipsis.
        view->setWordWrap(!storage_);
        view->setTextElideMode(storage_ ? Qt::ElideNone : Qt::ElideRight);
        const int padding = CellTextPadding(view);
        int shownWidth = 0, shownCount = 0;
        for (int c = 0; c < ColumnCount(); ++c) {
            const bool shows = split.Shows(c);
            view->setColumnHidden(c, !shows);
            if (shows) {
                view->setColumnWidth(c, TwipsToPixels(split.Column(c).width) + padding);
                if (split.GetSizeMode() != SizeMode::NumberOfColumns || shownCount < split.Size())
                    shownWidth += TwipsToPixels(split.Column(c).width) + padding;
                ++shownCount;
            }
        }
        // A split sized by a number of columns is as wide as those columns (the
        // frozen left split); the others share the rest.
        // Beside another split the frozen one scrolls with it and shows no
        // scroll bar of its own, which would take the width of its columns.
        view->setVerticalScrollBarPolicy(split.GetSizeMode() == SizeMode::NumberOfColumns && views_.size() > 1
                                             ? Qt::ScrollBarAlwaysOff
                                             : Qt::ScrollBarAsNeeded);
        if (split.GetSizeMode() == SizeMode::NumberOfColumns) {
            view->setFixedWidth(shownWidth + (split.RecordSelectors() ? view->verticalHeader()->width() : 0) + 4);
            splitBox_->setStretch(static_cast<int>(s), 0);
        } else {
            view->setMinimumWidth(0);
            view->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // The heading is as high as its highest caption, written in its
        // column's width with the breaks it holds and the wraps the width
        // makes ("单位毛重(吨)" in 1000 twips takes two lines), and at least
        // HeadLines lines: every caption shows whole.
        const QFontMetrics metrics = view->horizontalHeader()->fontMetrics();
        int height = metrics.lineSpacing() * headLines_;
        for (int c = 0; c < ColumnCount(); ++c) {
            const int width = std::max(TwipsToPixels(split.Column(c).width) - 8, 8);
            QString caption = Columns(c)->Caption();
            caption.remove(QLatin1Char('\r'));
            const QRect text =
                metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignHCenter | Qt::TextWordWrap, caption);
            height = std::max(height, text.height());
        }
        view->horizontalHeader()->setMinimumHeight(height + 6);
    }
    // The grid's focus is the view's that shows the current cell.
    FocusCurrentView();
    captionBar_->setVisible(!caption_.isEmpty());
    captionBar_->setText(caption_);
    syncing_ = wasSyncing;
}

void DataGrid::SetCaption(const QString& caption) {
    caption_ = caption;
    SyncViews();
}

void DataGrid::SetHeadLines(int lines) {
    headLines_ = lines < 1 ? 1 : lines;
    SyncViews();
}

void DataGrid::SetAllowAddNew(bool on) {
    allowAddNew_ = on;
    if (row_ < 0 && on) row_ = RowCount();
    model_->Reset();
}

// ---- rows and values

int DataGrid::RowCount() const { return data_ && data_->Source() ? data_->Source()->RowCount() : 0; }

int DataGrid::ShownRowCount() const { return RowCount() + (adding_ ? 1 : 0) + (allowAddNew_ ? 1 : 0); }

Bookmark DataGrid::GetBookmark() const {
    if (row_ < 0 || row_ >= RowCount() || !data_ || !data_->Source()) return {};
    return data_->Source()->BookmarkAt(row_);
}

bool DataGrid::SetBookmark(const Bookmark& bookmark) {
    if (!data_ || !data_->Source()) return false;
    const int row = data_->Source()->RowOf(bookmark);
    return row >= 0 && MoveTo(row, col_);
}

int DataGrid::FirstRow() const {
    if (views_.empty()) return 0;
    const int top = views_[0]->rowAt(0);
    return top < 0 ? 0 : top;
}

Bookmark DataGrid::RowBookmark(int visibleRow) const {
    const int row = FirstRow() + visibleRow;
    if (visibleRow < 0 || row >= RowCount() || !data_ || !data_->Source()) return {};
    return data_->Source()->BookmarkAt(row);
}

bool DataGrid::IsAddNewRow() const { return row_ >= 0 && row_ >= RowCount() && (allowAddNew_ || adding_); }

Variant DataGrid::SourceValue(int row, int col) const {
    const GridColumn* column = Columns(col);
    if (!column || !data_ || !data_->Source() || row < 0 || row >= RowCount()) return {};
    if (column->Unbound()) {
        Variant value;
        // A repaint inside a long statement reaches no database: the cells its
        // owner computes stay blank until the next.
        if (dao::InsideStatement()) return value;
        if (on.UnboundColumnFetch) on.UnboundColumnFetch(data_->Source()->BookmarkAt(row), col, value);
        return value;
    }
    return data_->Source()->Value(row, column->DataField(), col);
}

Variant DataGrid::CellValue(int row, int col) const {
    if (row == row_ && row >= 0) {
        if (editActive_ && col == col_) return TextToValue(col, editText_);
        auto it = pending_.find(col);
        if (it != pending_.end()) return it->second;
    }
    return SourceValue(row, col);
}

QString DataGrid::CellText(int row, int col) const {
    const GridColumn* column = Columns(col);
    if (!column) return {};
    if (row == row_ && editActive_ && col == col_) return editText_;
    return column->DisplayText(CellValue(row, col));
}

Variant DataGrid::TextToValue(int col, const QString& text) const {
    const GridColumn* column = Columns(col);
    if (!column) return Variant(text);
    const ValueItems& items = column->GetValueItems();
    if (items.translate && items.Count() > 0) return items.Untranslate(text);
    return Variant(text);
}

void DataGrid::SetPending(int col, const Variant& value) {
    pending_[col] = value;
    rowDirty_ = true;
    const GridColumn* column = Columns(col);
    if (column && column->Unbound() && on.UnboundColumnStore && row_ < RowCount())
        on.UnboundColumnStore(GetBookmark(), col, value);
    model_->RowChanged(row_);
}

// ---- editing

bool DataGrid::CanEditCell() const {
    const GridColumn* column = Columns(col_);
    if (!column || column->Locked() || row_ < 0) return false;
    for (int s = 0; s < SplitCount(); ++s)
        if (Splits(s).Shows(col_) && Splits(s).Locked()) {
            bool elsewhere = false;  // an unlocked split showing the column keeps it editable
            for (int t = 0; t < SplitCount(); ++t)
                if (t != s && Splits(t).Shows(col_) && !Splits(t).Locked()) elsewhere = true;
            if (!elsewhere) return false;
        }
    if (IsAddNewRow()) return allowAddNew_ || adding_;
    return allowUpdate_ && !(data_ && data_->Source() && data_->Source()->ReadOnly());
}

bool DataGrid::BeginEdit(int keyAscii) {
    if (editActive_) return true;
    if (!CanEditCell()) return false;
    const bool startsAdd = IsAddNewRow() && !adding_;
    if (startsAdd) {
        adding_ = true;
        row_ = RowCount();
        model_->Reset();
        if (on.OnAddNew) on.OnAddNew();
    }
    bool cancel = false;
    if (on.BeforeColEdit) on.BeforeColEdit(col_, keyAscii, cancel);
    if (cancel) {
        if (startsAdd && !rowDirty_) {
            adding_ = false;
            pending_.clear();
            model_->Reset();
        }
        return false;
    }
    editOriginal_ = CellText(row_, col_);
    editText_ = editOriginal_;
    editActive_ = true;
    return true;
}

bool DataGrid::TypeText(const QString& text) {
    if (row_ < 0 || !Columns(col_)) return false;
    const GridColumn* column = Columns(col_);
    QString accepted;
    for (QChar ch : text) {
        int key = ch.unicode();
        if (on.KeyPress) on.KeyPress(key);
        if (key == 0) continue;
        if (!editActive_ && !BeginEdit(key)) return false;
        accepted += QChar(key);
    }
    if (text.isEmpty() && !BeginEdit(0)) return false;
    if (!editActive_) return false;
    // A drop-down list takes picks only.
    if (column->GetValueItems().presentation == ValuePresentation::DropdownList) return true;
    if (column->DataWidth() > 0) accepted.truncate(column->DataWidth());
    editText_ = accepted;
    model_->RowChanged(row_);
    return true;
}

bool DataGrid::CommitCell() {
    if (!editActive_) return true;
    const int col = col_;
    if (editText_ != editOriginal_) {
        // A number typed past the bound of its column's kind is refused
        // before the window's own checks, which would ask about it first
        // (a negative quantity, a share above 1).
        const GridColumn* column = Columns(col);
        const bool bound = column && !column->Unbound() && data_ && data_->Source();
        if (bound) {
            try {
                CheckNumberLimit(*column, editText_);
            } catch (const platform::Error& e) {
                ReportError(e);
                return false;
            }
        }
        bool cancel = false;
        const Variant old = [&] {
            auto it = pending_.find(col);
            return it != pending_.end() ? it->second : SourceValue(row_, col);
        }();
        if (on.BeforeColUpdate) on.BeforeColUpdate(col, old, cancel);
        if (cancel) return false;  // the cell stays in editing with the typed text
        // A value its field does not take (a text that is no number in a
        // number column) is refused here, with the table's message, rather
        // than when the row is written; so is a number the window's check
        // made of the text typed past the bound of the column's kind.
        if (bound) {
            try {
                data_->Source()->CheckValue(column->DataField(), TextToValue(col, editText_));
                CheckNumberLimit(*column, editText_);
            } catch (const platform::Error& e) {
                ReportError(e);
                return false;
            }
        }
        editActive_ = false;
        CloseEditor();
        userChanged_ = true;
        SetPending(col, TextToValue(col, editText_));
        if (on.AfterColUpdate) on.AfterColUpdate(col);
    } else {
        editActive_ = false;
        CloseEditor();
    }
    model_->RowChanged(row_);
    if (on.AfterColEdit) on.AfterColEdit(col);
    return true;
}

void DataGrid::CheckNumberLimit(const GridColumn& column, const QString& text) {
    if (!data_->Source()->NumberField(column.DataField())) return;
    bool number = false;
    const QString typed = text.trimmed();
    const double value = typed.toDouble(&number);
    if (!number) return;  // the field's own check names a text that is no number
    const platform::FieldVerdict verdict = platform::CheckNumber(column.Caption(), column.Range(), value, typed);
    if (verdict) return;
    throw platform::Error(3349, verdict.Headed());
}

bool DataGrid::CommitRow() {
    if (!CommitCell()) return false;
    if (!rowDirty_) {
        if (adding_) {  // a new row left without a change is dropped
            adding_ = false;
            model_->Reset();
        }
        return true;
    }
    bool cancel = false;
    const bool inserting = adding_;
    if (inserting) {
        if (on.BeforeInsert) on.BeforeInsert(cancel);
    } else if (on.BeforeUpdate) {
        on.BeforeUpdate(cancel);
    }
    if (cancel) return false;
    std::vector<CellChange> changes;
    for (const auto& [col, value] : pending_) {
        const GridColumn* column = Columns(col);
        if (!column || column->Unbound()) continue;
        changes.push_back({column->DataField(), col, value});
    }
    RowSource* source = data_ ? data_->Source().get() : nullptr;
    if (!source) throw platform::Error(91, QStringLiteral("对象变量未设置"));
    int written = row_;
    if (!changes.empty() || inserting) {
        try {
            if (inserting)
                written = source->InsertRow(changes);
            else
                source->WriteRow(row_, changes);
        } catch (const dao::DbError& e) {
            RequiredCell_Show(e);
            throw;
        }
    }
    pending_.clear();
    rowDirty_ = false;
    userChanged_ = false;
    adding_ = false;
    row_ = written;
    model_->Reset();
    if (data_) {
        if (!following_) {
            syncing_ = true;
            data_->SetCurrentRow(row_);
            syncing_ = false;
        }
        data_->NotifyWritten(row_);
    }
    if (inserting) {
        if (on.AfterInsert) on.AfterInsert();
    } else if (on.AfterUpdate) {
        on.AfterUpdate();
    }
    return true;
}

bool DataGrid::Update() { return CommitRow(); }

void DataGrid::CancelEdit() {
    editActive_ = false;
    CloseEditor();
    pending_.clear();
    rowDirty_ = false;
    userChanged_ = false;
    if (adding_) {
        adding_ = false;
        row_ = RowCount() > 0 || allowAddNew_ ? std::min(row_, RowCount() - (allowAddNew_ ? 0 : 1)) : -1;
    }
    model_->Reset();
}

bool DataGrid::MoveTo(int row, int col) {
    if (col < 0 || col >= ColumnCount()) col = col_;
    const int last = ShownRowCount() - 1;
    if (row > last) row = last;
    if (row == row_ && col == col_) return true;
    requiredShown_ = false;
    if (!CommitCell()) return false;
    // The commit's write refused an empty required field: its cell stays current.
    if (std::exchange(requiredShown_, false)) return false;
    const Bookmark lastRow = GetBookmark();
    const int lastCol = col_;
    if (row != row_) {
        const bool wasAdding = adding_;
        if (!CommitRow()) return false;
        // Committing the added row turned the new-row line into a data row.
        if (wasAdding && row > RowCount()) row = RowCount();
    }
    row_ = row;
    col_ = col;
    if (data_ && row_ >= 0 && row_ < RowCount()) {
        syncing_ = true;
        data_->SetCurrentRow(row_);
        syncing_ = false;
    }
    for (GridView* v : views_)
        if (v->model()) v->setCurrentIndex(model_->index(row_, col_));
    FocusCurrentView();
    if (on.RowColChange) on.RowColChange(lastRow, lastCol);
    return true;
}

void DataGrid::ShowCurrentCell() {
    if (row_ < 0 || row_ >= model_->rowCount() || col_ < 0 || col_ >= ColumnCount()) return;
    for (GridView* v : views_)
        if (v->model()) v->setCurrentIndex(model_->index(row_, col_));
}

bool DataGrid::UiMove(int row, int col) {
    try {
        return MoveTo(row, col);
    } catch (const platform::Error& e) {
        ReportError(e);
        return false;
    }
}

// A required value left empty: the cell of the field the error names is made
// current, so that "此栏" of the message shown next is the empty one.
void DataGrid::RequiredCell_Show(const dao::DbError& e) {
    if (e.Number() != dao::errRequired) return;
    for (int c = 0; c < ColumnCount(); ++c) {
        const QString field = Columns(c)->DataField();
        if (field.isEmpty() || !e.Detail().contains(QStringLiteral("“") + field + QStringLiteral("”"))) continue;
        col_ = c;
        ShowCurrentCell();
        requiredShown_ = true;
        return;
    }
}

void DataGrid::ReportError(const platform::Error& e) {
    // A write refused while the user moved or left the grid is shown, as
    // "错误" & number & ":" & description, unless the window handles it.
    if (on.Error)
        on.Error(e);
    else
        vb::ShowError(e);
}

int DataGrid::DeleteRows() {
    if (!data_ || !data_->Source()) return 0;
    // A pending edit of the current row is written first, not lost with the rows
    // that are deleted; a refused write deletes nothing.
    if (!CommitRow()) return 0;
    if (selected_.Count() == 0) {
        if (row_ < 0 || row_ >= RowCount()) return 0;
        selected_.Add(GetBookmark());
    }
    bool cancel = false;
    if (on.BeforeDelete) on.BeforeDelete(cancel);
    if (cancel) return 0;
    int count = 0;
    while (selected_.Count() > 0) {
        const int row = data_->Source()->RowOf(selected_.Item(0));
        selected_.Remove(0);
        if (row < 0) continue;
        try {
            data_->Source()->DeleteRow(row);
            ++count;
        } catch (const platform::Error& e) {
            ReportError(e);
        }
    }
    pending_.clear();
    rowDirty_ = false;
    userChanged_ = false;
    editActive_ = false;
    CloseEditor();
    if (row_ >= RowCount()) row_ = RowCount() - 1;
    data_->Refresh();
    data_->NotifyWritten(-1);  // grids of other data sources over the same rows
    if (on.AfterDelete) on.AfterDelete();
    return count;
}

void DataGrid::FocusAfterClick() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus)) return;
    GridView* view = ViewOfColumn(col_);
    for (size_t s = 0; s < views_.size() && s < splits_.size(); ++s)
        if ((!view || view->focusPolicy() == Qt::NoFocus) && splits_[s]->AllowFocus() && views_[s]->isVisible())
            view = views_[s];
    if (!view || view->focusPolicy() == Qt::NoFocus) return;
    setFocusProxy(view);
    view->setFocus(Qt::MouseFocusReason);
}

void DataGrid::GiveFocus() {
    if (focused_) return;
    focused_ = true;
    if (on.GotFocus) on.GotFocus();
}

bool DataGrid::TakeFocus() {
    if (!focused_) return true;
    focused_ = false;
    bool ok = true;
    try {
        ok = CommitRow();
    } catch (const platform::Error& e) {
        ReportError(e);
        ok = false;
    }
    if (on.LostFocus) on.LostFocus();
    return ok;
}

void DataGrid::DoubleClick() {
    if (on.DblClick) on.DblClick();
}

void DataGrid::MouseDownAt(int button, int shift, int x, int y) {
    if (on.MouseDown) on.MouseDown(button, shift, x, y);
}

void DataGrid::ScrollBy(int rows) {
    if (views_.empty()) return;
    QScrollBar* bar = views_[0]->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + rows);
    // The views scroll by the scroll bar (which fires Scroll); a grid too short to scroll still reports it.
    if (bar->value() == before && on.Scroll) on.Scroll();
}

bool DataGrid::LoadLayout() {
    if (layoutName_ == loadedLayout_ && !loadedLayout_.isEmpty()) return false;
    GridLayout::Apply(*this, layoutFile_, layoutName_);
    loadedLayout_ = layoutName_;
    return true;
}

// ---- units

int DataGrid::TwipsToPixels(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int DataGrid::CellTextPadding(const QWidget* view) const {
    if (!storage_ || !view) return 0;
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

int DataGrid::ColumnRoom(int split) const {
    if (split < 0 || split >= static_cast<int>(views_.size()) || split >= SplitCount()) return 0;
    const GridView* view = views_[static_cast<size_t>(split)];
    // A grid of one split is its view's width at once (its layout may not have
    // followed a resize yet).
    int pixels = (views_.size() == 1 ? width() : view->width()) - 2 * view->frameWidth();
    if (Splits(split).RecordSelectors()) {
        const QHeaderView* selectors = view->verticalHeader();
        pixels -= std::max({selectors->width(), selectors->sizeHint().width(), selectors->minimumWidth()});
    }
    pixels -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    for (int c = 0; c < ColumnCount(); ++c)
        if (Splits(split).Shows(c)) pixels -= CellTextPadding(view);
    // One pixel for the rounding of twips to pixels.
    return std::max(0, PixelsToTwips(pixels - 1));
}

int DataGrid::PixelsToTwips(int pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

}  // namespace grid
