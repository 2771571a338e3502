#pragma once

#include <QIcon>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "platform/FieldRange.h"
#include "platform/Variant.h"

namespace grid {

class DataGrid;
class DropDown;

// How a column's value items are offered in the cell.
enum class ValuePresentation {
    Normal,        // shown (and translated) only; typing is free
    DropdownList,  // a list to pick from; typing is refused
    ComboBox,      // a list to pick from, and free typing as well
    CheckBox,      // a tick box; the stored values are "-1"/"0" or True/False
    Pictures,      // a picture per stored value (True/False pictures)
};

enum class Alignment { General, Left, Center, Right };

// A pair of a stored value and the text shown for it ("1" -> "火车").
struct ValueItem {
    platform::Variant value;
    QString display;
    QIcon picture;
};

// The value items of a column: the list its drop-down offers, and with
// Translate the text shown in place of the stored value.
class ValueItems {
public:
    ValuePresentation presentation = ValuePresentation::Normal;
    bool translate = false;
    // How many entries the drop-down shows before it scrolls.
    int maxComboItems = 7;

    void Clear() { items_.clear(); }
    void Add(const platform::Variant& value, const QString& display = QString(), const QIcon& picture = QIcon());
    int Count() const { return static_cast<int>(items_.size()); }
    const ValueItem& Item(int i) const { return items_.at(static_cast<size_t>(i)); }
    const std::vector<ValueItem>& Items() const { return items_; }
    // The display text for a stored value, or the value's own text when no item has it.
    QString Translate(const platform::Variant& value) const;
    // The stored value for a shown (or typed) text: the item whose display text
    // or value text equals it, else the text itself.
    platform::Variant Untranslate(const QString& text) const;

private:
    std::vector<ValueItem> items_;
};

// What a number cell holds, which bounds the numbers it takes: a value that no
// amount computed from it could hold is refused as it is typed. The kinds are
// those of the one table of field ranges (platform/FieldRange.h): a price or an
// amount (the default) up to 1e10 yuan either way, a quantity up to 1e9, a rate
// or a coefficient up to 1e4 (percent).
using NumberKind = platform::FieldKind;
// The largest magnitude a number cell of the kind takes (platform::KindLimit:
// 1e10, 1e9, 1e4).
double NumberLimit(NumberKind kind);

// A column of a grid. Caption, data field, format and editing switches are the
// column's own; width and visibility are kept per split (see GridSplit), and the
// accessors here act on the grid's split 0 unless a split is named.
class GridColumn {
public:
    GridColumn(DataGrid* grid, int index) : grid_(grid), index_(index) {}

    int ColIndex() const { return index_; }

    // A caption may hold several lines joined by CR LF.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }
    // A column without a data field in a bound grid is unbound: its values come
    // from the grid's fetch handler and go to its store handler.
    bool Unbound() const;

    QString NumberFormat() const { return numberFormat_; }
    void SetNumberFormat(const QString& mask);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    // The most characters that can be typed into the cell, 0 for no limit.
    int DataWidth() const { return dataWidth_; }
    void SetDataWidth(int chars) { dataWidth_ = chars; }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // A button in the current cell of this column; pressing it fires ButtonClick.
    bool Button() const { return button_; }
    void SetButton(bool on);
    // Empty cells for zero values (report-like grids).
    bool BlankZero() const { return blankZero_; }
    void SetBlankZero(bool on) { blankZero_ = on; }
    // What the column's numbers are (a number field's cell refuses a number
    // beyond the kind's limit); Price unless the column's declaration (its
    // ColumnDesc, its layout's "kind") says otherwise.
    NumberKind Kind() const { return kind_; }
    void SetKind(NumberKind kind) { kind_ = kind; }
    // The numbers the column takes: a range of its own where its declaration
    // gives one (RangedColumn, a layout's "kind" of the domain: "distance"),
    // else the kind's bound either way, the sign left to the window's checks
    // (a negative quantity deducts).
    platform::FieldRange Range() const;
    void SetRange(const platform::FieldRange& range);

    // Width in twips and visibility in split 0 (or the named split).
    int Width(int split = 0) const;
    void SetWidth(int twips, int split = -1);  // -1: every split
    bool Visible(int split = 0) const;
    void SetVisible(bool visible, int split = -1);

    ValueItems& ValueItemsRef() { return valueItems_; }
    const ValueItems& GetValueItems() const { return valueItems_; }
    // Replaces the value list (for example on every row change).
    void SetValueItems(const ValueItems& items);

    // An attached drop-down grid whose pick puts its value field into the cell.
    DropDown* GetDropDown() const { return dropDown_; }
    void SetDropDown(DropDown* dropDown) { dropDown_ = dropDown; }

    // The current row's cell: the text typed so far while editing, else the shown
    // text. Setting it changes the cell as typing would (handlers of
    // BeforeColUpdate rewrite the typed text this way).
    QString Text() const;
    void SetText(const QString& text);
    // The current row's value (the pending one when the row has changes).
    platform::Variant Value() const;
    void SetValue(const platform::Variant& value);
    // The text shown for a value: translated, formatted, blank for zero as set.
    QString DisplayText(const platform::Variant& value) const;

private:
    friend class DataGrid;
    void Changed() const;
    DataGrid* grid_;
    int index_;
    QString caption_;
    QString dataField_;
    QString numberFormat_;
    Alignment alignment_ = Alignment::General;
    int dataWidth_ = 0;
    bool locked_ = false;
    bool button_ = false;
    bool blankZero_ = false;
    NumberKind kind_ = NumberKind::Price;
    std::optional<platform::FieldRange> range_;
    ValueItems valueItems_;
    DropDown* dropDown_ = nullptr;
};

// One column as a window declares it in the table of its grid's columns:
// caption, data field, width in twips, and where the column needs them a number
// format ("0.00"), the most characters a cell takes (0: no limit), the lock and
// what its numbers are: a price or an amount unless the declaration says a
// quantity or a rate (QuantityColumn, RateColumn). A whole-number field (a
// code, a position) is bounded by its field.
//
//   const grid::ColumnDesc kColumns[] = {{u"代号", "Code", 600},
//                                        {u"预算价", "Value", 900, "0.00", 0, true},
//                                        grid::QuantityColumn({u"数量", "SLValue", 900, "0.000"})};
//   grid::AddColumns(*tdbgList, kColumns);
struct ColumnDesc {
    const char16_t* caption;
    const char* field;
    int width;
    const char* format = "";
    int chars = 0;
    bool locked = false;
    NumberKind kind = NumberKind::Price;
    // A range of the column's own (RangedColumn); none: the kind's bound either way.
    platform::FieldRange range = {};
};

// The column holding quantities (a consumption, a length, a count): up to 1e9.
constexpr ColumnDesc QuantityColumn(ColumnDesc column) {
    column.kind = NumberKind::Quantity;
    return column;
}
// The column holding rates, coefficients or percentages: up to 1e4.
constexpr ColumnDesc RateColumn(ColumnDesc column) {
    column.kind = NumberKind::Rate;
    return column;
}

// The column whose numbers have a range of their own, a row of the one table
// of field ranges (a distance or a price of a freight route is never negative):
//   grid::RangedColumn({u"km运距", "kmValue", 800}, fieldranges::RangeOf(Place::Column, u"CLYFSave.kmValue"))
constexpr ColumnDesc RangedColumn(ColumnDesc column, const platform::FieldRange& range) {
    column.kind = range.kind;
    column.range = range;
    return column;
}

// Adds the columns at the end of the grid, in their order.
void AddColumns(DataGrid& grid, std::span<const ColumnDesc> columns);

}  // namespace grid
