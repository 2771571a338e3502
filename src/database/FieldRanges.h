#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "platform/FieldRange.h"

// The one table of field ranges: for every number a user types into a
// property sheet or a dialog's box, and every number column an import stores,
// the field's name and range (platform/FieldRange.h: the kinds, their bounds
// and the check). Every place that takes such a number asks its row here; a
// new field is a new row. A grid's number column declares its kind with the
// column (grid::ColumnDesc, a layout's "kind") and takes the kind's bound
// either way, or the range of its "Table.Column" row (grid::RangedColumn; a
// layout's "kind" of the domain, "price" or "distance", held to the row by
// tests/itemlist_gui/EveryGridKinds.h).
namespace fieldranges {

enum class Place {
    Property,  // a number row of a property sheet, keyed by its name (ParamXM.Name), the same for every file kind
    Box,       // a dialog's box, keyed by one of the kBox… keys below
    Column,    // an import's or a grid's number column, keyed "Table.Column"; "Table.Prefix*" covers Value11, Value12 …
};

struct Row {
    Place place;
    const char16_t* key;
    const char16_t* name;  // the field's name in the messages (for a property, its name)
    platform::FieldRange range;
};

// The dialogs' boxes.
inline constexpr char16_t kBoxMultiply[] = u"乘系数调价.系数";          // the toolbar's box and the dialog's
inline constexpr char16_t kBoxOptionCoefficient[] = u"选项.乘系数";
inline constexpr char16_t kBoxOptionMaterial[] = u"选项.材料(%)";
inline constexpr char16_t kBoxOptionMachine[] = u"选项.机械(%)";
inline constexpr char16_t kBoxAdjustLabour[] = u"定额调整.人工";         // the quota adjustment's coefficients
inline constexpr char16_t kBoxAdjustMaterial[] = u"定额调整.材料";
inline constexpr char16_t kBoxAdjustMachine[] = u"定额调整.机械";
inline constexpr char16_t kBoxFreightRate[] = u"起迄地点.t·km运价";
inline constexpr char16_t kBoxFreightDistance[] = u"起迄地点.km运距";
inline constexpr char16_t kBoxPageMargin[] = u"页面设置.边距";
inline constexpr char16_t kBoxFoodDistance[] = u"食品运距.运距";         // each distance of the food-transport mileage
inline constexpr char16_t kBoxQuotaNumber[] = u"补充定额.编号";

// Every row, properties first, then the boxes, then the columns.
std::span<const Row> All();
// The row of a key, nullptr when the table has none. A column is found by
// "Table.Column" (exactly, else by the longest "Table.Prefix*" row).
const Row* Find(Place place, QStringView key);

// The range of a key's row, the Price kind's range when the table has none.
platform::FieldRange RangeOf(Place place, QStringView key);

// The check of a typed text or of a number read against the row of the key,
// the message naming the row's name (platform::FieldVerdict). A key without a
// row is checked against the Price kind's range under the key's own text.
platform::FieldVerdict CheckText(Place place, QStringView key, const QString& text);
platform::FieldVerdict CheckNumber(Place place, QStringView key, double value, const QString& shown = {});

// The same, the field named by the place's own label (one row for the four
// distances of the food-transport mileage: "粮食", "燃料" …).
platform::FieldVerdict CheckTextAs(Place place, QStringView key, const QString& name, const QString& text);

// The name a box's messages give (kBoxMultiply -> "系数").
QString NameOf(Place place, QStringView key);

}  // namespace fieldranges
