/*
 * Turns a column's stored values into cell text and back, and routes reads and writes of the
 * current cell to the owning grid. The column holds its own caption, format, value items and
 * number range, while widths and visibility live in the grid's splits and cell values come from
 * the grid. A write goes into the open editor's text when this column is being edited, and
 * otherwise becomes a pending value of the current row. Without a grid, the accessors that need
 * one return empty results or do nothing.
 */
#include "platform/grid/GridColumn.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/vb/Conversions.h"

namespace grid {

using platform::Variant;

void ValueItems::Add(const Variant& value, const QString& display, const QIcon& picture) {
    items_.push_back({value, display, picture});
}

// Items are compared by text, so a stored number 1 matches an item whose value is the string "1".
// The first match wins, and an item without display text shows the value itself.
QString ValueItems::Translate(const Variant& value) const {
    const QString text = value.ToString();
    for (const ValueItem& item : items_)
        if (item.value.ToString() == text) return item.display.isEmpty() ? text : item.display;
    // Booleans stored as -1/1/True compare by truth for True/False pictures.
    if (value.Type() == platform::VarType::Boolean)
        for (const ValueItem& item : items_)
            if (item.value.IsNumber() && item.value.ToBool() == value.ToBool()) return item.display;
    return text;
}

// Display texts are searched through all items before any stored value. With items 1 shown as "2"
// and 2 shown as "x", the text "2" gives 1.
Variant ValueItems::Untranslate(const QString& text) const {
    for (const ValueItem& item : items_)
        if (!item.display.isEmpty() && item.display == text) return item.value;
    for (const ValueItem& item : items_)
        if (item.value.ToString() == text) return item.value;
    return Variant(text);
}

double NumberLimit(NumberKind kind) { return platform::KindLimit(kind); }

// Without a range of its own the column takes its kind's limit both ways, so a kind limited to
// 10000 gives -10000 to 10000.
platform::FieldRange GridColumn::Range() const {
    if (range_) return *range_;
    const double limit = NumberLimit(kind_);
    return {kind_, -limit, limit, true};
}

// Also overwrites the kind, so Kind() and Range() agree. The range stays in force if SetKind is
// called later.
void GridColumn::SetRange(const platform::FieldRange& range) {
    kind_ = range.kind;
    range_ = range;
}

void GridColumn::Changed() const {
    if (grid_) grid_->ColumnsChanged();
}

void GridColumn::SetCaption(const QString& caption) {
    caption_ = caption;
    Changed();
}

// In storage mode no column counts as unbound, even with an empty data field.
bool GridColumn::Unbound() const { return grid_ && !grid_->StorageMode() && dataField_.isEmpty(); }

void GridColumn::SetNumberFormat(const QString& mask) {
    numberFormat_ = mask;
    Changed();
}

void GridColumn::SetAlignment(Alignment a) {
    alignment_ = a;
    Changed();
}

void GridColumn::SetButton(bool on) { button_ = on; }

int GridColumn::Width(int split) const {
    if (!grid_ || split < 0 || split >= grid_->SplitCount()) return 0;
    return grid_->Splits(split).Column(index_).width;
}

// A negative split writes the width to every split; a split number past the last one matches none
// and changes nothing.
void GridColumn::SetWidth(int twips, int split) {
    if (!grid_) return;
    for (int s = 0; s < grid_->SplitCount(); ++s)
        if (split < 0 || s == split) grid_->Splits(s).Column(index_).width = twips;
    grid_->SyncViews();
}

bool GridColumn::Visible(int split) const {
    if (!grid_ || split < 0 || split >= grid_->SplitCount()) return false;
    return grid_->Splits(split).Shows(index_);
}

void GridColumn::SetVisible(bool visible, int split) {
    if (!grid_) return;
    for (int s = 0; s < grid_->SplitCount(); ++s)
        if (split < 0 || s == split) grid_->Splits(s).Column(index_).visible = visible;
    grid_->SyncViews();
}

void GridColumn::SetValueItems(const ValueItems& items) {
    valueItems_ = items;
    Changed();
}

QString GridColumn::Text() const { return grid_ ? grid_->CellText(grid_->Row(), index_) : QString(); }

// While this column's cell is being edited the text replaces what was typed, unconverted;
// otherwise TextToValue converts it first and SetValue stores it.
void GridColumn::SetText(const QString& text) {
    if (!grid_) return;
    if (grid_->editActive_ && grid_->col_ == index_) {
        grid_->editText_ = text;
        grid_->model_->RowChanged(grid_->row_);
    } else {
        SetValue(grid_->TextToValue(index_, text));
    }
}

Variant GridColumn::Value() const { return grid_ ? grid_->CellValue(grid_->Row(), index_) : Variant(); }

// Does nothing when there is no current row. An open editor in this column receives the value as
// text, so the pending value is not touched until the edit itself is stored.
void GridColumn::SetValue(const Variant& value) {
    if (!grid_ || grid_->Row() < 0) return;
    if (grid_->editActive_ && grid_->col_ == index_) {
        grid_->editText_ = value.ToString();
        grid_->model_->RowChanged(grid_->row_);
        return;
    }
    grid_->SetPending(index_, value);
}

// The first rule that applies decides: missing, translated, formatted, blank zero, yes/no, plain
// text. Translation therefore bypasses the number format and zero blanking.
QString GridColumn::DisplayText(const Variant& value) const {
    if (value.IsMissing()) return {};
    if (valueItems_.translate && valueItems_.Count() > 0) return valueItems_.Translate(value);
    if (!numberFormat_.isEmpty()) {
        bool numeric = value.IsNumber();
        double number = value.ToDouble();
        // Text that parses as a number is formatted too: " 12.5 " under "0.00" takes the numeric
        // path, while "abc" falls through and is shown as it is. A text zero is blanked only here,
        // since the later zero test accepts real numbers alone.
        if (!numeric && value.IsString()) number = value.ToString().trimmed().toDouble(&numeric);
        if (numeric) {
            if (blankZero_ && number == 0) return {};
            // A Single rounds on its 7-digit form, as Format writes it (2.675f gives "2.68").
            return value.IsNumber() ? vb::Format(value, numberFormat_) : platform::FormatNumber(number, numberFormat_);
        }
    }
    if (blankZero_ && value.IsNumber() && value.ToDouble() == 0) return {};
    // A yes/no value reads 是 or 否, never "True" or "False" (the grid draws a tick box).
    if (value.Type() == platform::VarType::Boolean) return value.ToBool() ? QStringLiteral("是") : QStringLiteral("否");
    return value.ToString();
}

// SetWidth is called without a split, so the width applies to all splits that exist at that
// moment.
void AddColumns(DataGrid& grid, std::span<const ColumnDesc> columns) {
    for (const ColumnDesc& c : columns) {
        GridColumn& column = grid.AddColumn();
        column.SetCaption(QString::fromUtf16(c.caption));
        column.SetDataField(QString::fromLatin1(c.field));
        column.SetWidth(c.width);
        if (*c.format) column.SetNumberFormat(QString::fromLatin1(c.format));
        column.SetDataWidth(c.chars);
        column.SetLocked(c.locked);
        column.SetKind(c.kind);
        // Only a range whose lower bound is below its upper one counts as declared. It is set
        // after SetKind, so the range's kind wins over the one in the description.
        if (c.range.lower < c.range.upper) column.SetRange(c.range);
    }
}

}  // namespace grid
