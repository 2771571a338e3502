#pragma once

// The per-item sheets of the report window (the item estimate sheet and the
// bid analysis sheet) put several fields into one cell and line them up with
// blanks counted from text widths in the report window's font.
//
// b is the width of one " ", measured once per build. A text t right-aligned
// in a field of W twips is preceded by r((W - width(t)) / b) blanks, where r
// rounds to the nearest whole number, a half to the even one, and never goes
// below 0: a text wider than its field gets no blanks and pushes the rest of
// the cell to the right. With " " 80 twips wide and "1.235" 400, the text in
// 1200 gets (1200 - 400) / 80 = 10 blanks; "合计" 320 wide in 3640 gets
// r(41.5) = 42.

#include <QString>
#include <map>

#include "platform/StorageGrid.h"
#include "platform/Variant.h"
#include "platform/vb/Screen.h"
#include "reportview/StorageGridFormat.h"

class clsFile_XX;
namespace dao {
class Recordset;
}

class SheetBlanks {
public:
    // Measures b in the font.
    explicit SheetBlanks(const vb::FontSpec& font);

    // Field widths in twips: label column name field, unit field, price field;
    // one quota-column field, a single amount, the rate line's amount.
    static constexpr int kNameField = 3640, kUnitField = 600, kPriceField = 900;
    static constexpr int kField = 1200, kSingleField = 3600, kRateAmountField = 2400;
    // Grid column widths: label column, quota column.
    static constexpr int kLabelWidth = 5220, kQuotaWidth = 3680;

    // The width of a text in twips (0 for an empty one).
    double Width(const QString& text) const;
    // r(count) blanks.
    QString Blanks(double count) const;
    // (W - width(t)) / b, unrounded.
    double Room(int fieldTwips, const QString& text) const;
    // r(Room(W, t)) blanks, then t.
    QString Right(const QString& text, int fieldTwips) const;

    // Label column, row 0: with h = Room(3640, "工 料 机 名 称") and
    // u = Room(600, "单位"): r(h / 2) blanks, "工 料 机 名 称", r(h / 2 + u)
    // blanks, "单位", then "单价(元)" right-aligned in 900.
    QString Heading() const;
    // Label column, a resource line: the name, r(a + c) blanks with
    // a = Room(3640, name) and c = Room(600, unit), the unit, then the price
    // "0.00" right-aligned in 900. A Null name or unit counts as an empty text.
    // With unitNotBelowZero, c is raised to 0 when negative (a unit wider than
    // its field does not eat into the name's blanks).
    QString Resource(const platform::Variant& name, const platform::Variant& unit, const platform::Variant& price,
                     bool unitNotBelowZero) const;
    // Label column, a fee line: the label right-aligned in 3640, then "元"
    // right-aligned in 600.
    QString FeeLabel(const QString& label) const;
    // Quota column, row 0: "定额", "数量" and "金额(元)", each right-aligned in 1200.
    QString QuotaHeading() const;
    // Quota column, a resource line: the consumption and the quantity ("0.000")
    // right-aligned in 1200 each, then the amount text with one blank more than
    // right-alignment in 1200 gives: r(Room(1200, amount) + 1).
    QString Consumption(const platform::Variant& consumption, const platform::Variant& quantity,
                        const QString& amount) const;
    // A rate line: the rate text right-aligned in 1200, the amount text in 2400.
    QString RateLine(const QString& rate, const QString& amount) const;
    // A single amount right-aligned in 3600.
    QString Single(const QString& amount) const { return Right(amount, kSingleField); }

    // The label column's five caption lines joined by CR LF.
    static QString LabelCaption();
    // A quota column's five caption lines from its sub-item row: ItemName,
    // SubItemName, Unit, Value (the quantity as plain number text, 2.5 gives
    // "2.5") and CodeText; a Null part is an empty line.
    static QString QuotaCaption(dao::Recordset& subItem);
    // The sheets' grid set-up: five head lines, split 1 added (without record
    // selectors, not taking the focus) when the grid has fewer than two,
    // split 0 sized to one column (StorageGridFormat::Begin, which also gives
    // the project, database and selected file or raises error 91), every
    // column removed, then the label column added to split 0.
    static StorageGridFormat::Sources Begin(basPublic::StorageGrid& grid);

private:
    vb::FontSpec font_;
    double blank_ = 0;
};

// The rates of one fee class of a fee-rate file, in percent.
struct SheetFeeRates {
    platform::Variant zjfl, xcfl, jjfl;
};

// The fee classes of the cost file's fee-rate file (its property "综合费率文件"),
// read once from a clone of the project's fee-rate file list, so that the list
// the fee-rate pane shows never moves. A file that is not among the project's
// fee-rate files stops the build with "费率文件不存在，请在属性表中选择综合费率文件！".
std::map<int, SheetFeeRates> SheetFeeClasses(clsFile_XX& file);

