/*
 * Rebuilds a grid's columns and splits from a named entry of a JSON layout file. ReadFile loads
 * and checks the file for both public functions, and the small helpers turn the file's words and
 * values into the grid's enums, ranges and variants, with a fallback for words they don't know.
 * Apply works in a fixed order: it finds the layout, empties the grid, matches the number of
 * splits, adds the columns in one batch, then sets up the splits, whose entries refer to columns
 * by index. The views are synced last.
 */
#include "platform/grid/GridLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "platform/Errors.h"
#include "platform/grid/DataGrid.h"

namespace grid {
namespace {

QJsonObject ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw platform::Error(5, QStringLiteral("不能打开布局文件：") + path);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A root that is an array parses without error but is refused as well: layouts are looked up
    // by name, which needs an object.
    if (doc.isNull() || !doc.isObject())
        throw platform::Error(5,
                              QStringLiteral("布局文件格式错误：") + path + QStringLiteral("：") + error.errorString());
    return doc.object();
}

// A whole number such as 1 becomes an int32 variant and 1.5 stays a double. A missing "value"
// arrives here as undefined and becomes Null, like an explicit null.
platform::Variant JsonValue(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == static_cast<std::int32_t>(d)) return platform::Variant(static_cast<std::int32_t>(d));
        return platform::Variant(d);
    }
    if (v.isBool()) return platform::Variant(v.toBool());
    if (v.isNull() || v.isUndefined()) return platform::Variant::Null();
    return platform::Variant(v.toString());
}

// The match is exact and case-sensitive; a missing or unknown word gives Normal.
ValuePresentation Presentation(const QString& s) {
    if (s == QLatin1String("dropdown")) return ValuePresentation::DropdownList;
    if (s == QLatin1String("combo")) return ValuePresentation::ComboBox;
    if (s == QLatin1String("checkbox")) return ValuePresentation::CheckBox;
    if (s == QLatin1String("pictures")) return ValuePresentation::Pictures;
    return ValuePresentation::Normal;
}

Alignment AlignmentOf(const QString& s) {
    if (s == QLatin1String("left")) return Alignment::Left;
    if (s == QLatin1String("right")) return Alignment::Right;
    if (s == QLatin1String("center")) return Alignment::Center;
    return Alignment::General;
}

// A column's "kind": "quantity", "rate", else a price or amount, each bounded
// either way; or a kind of the domain with its range: "price" (never
// negative), "distance", "length", "percentage", "coefficient"
// (platform::KindRange).
NumberKind KindOf(const QString& s) {
    if (s == QLatin1String("quantity")) return NumberKind::Quantity;
    if (s == QLatin1String("rate")) return NumberKind::Rate;
    return NumberKind::Price;
}

std::optional<platform::FieldRange> RangeOf(const QString& s) {
    static const struct {
        const char* name;
        platform::FieldKind kind;
    } kinds[] = {{"price", platform::FieldKind::Price},
                 {"distance", platform::FieldKind::Distance},
                 {"length", platform::FieldKind::Length},
                 {"percentage", platform::FieldKind::Percentage},
                 {"coefficient", platform::FieldKind::Coefficient}};
    for (const auto& k : kinds)
        if (s == QLatin1String(k.name)) return platform::KindRange(k.kind);
    // "quantity", "rate" and a missing kind end here, so Apply doesn't call SetRange for them.
    return std::nullopt;
}

SizeMode SizeModeOf(const QString& s) {
    if (s == QLatin1String("exact")) return SizeMode::Exact;
    if (s == QLatin1String("columns")) return SizeMode::NumberOfColumns;
    return SizeMode::Scalable;
}

}  // namespace

namespace GridLayout {

QStringList Names(const QString& path) { return ReadFile(path).keys(); }

void Apply(DataGrid& grid, const QString& path, const QString& name) {
    const QJsonObject all = ReadFile(path);
    // This check and the reading before it come ahead of any change, so an error here leaves the
    // grid with the columns and splits it had.
    if (!all.contains(name) || !all.value(name).isObject())
        throw platform::Error(5, QStringLiteral("布局文件中没有布局：") + name);
    const QJsonObject layout = all.value(name).toObject();
    const QJsonArray columns = layout.value(QStringLiteral("columns")).toArray();
    // A missing "splits" reads as an empty array; the grid still gets one split.
    const QJsonArray splits = layout.value(QStringLiteral("splits")).toArray();

    grid.ClearColumns();
    // The grid gets exactly the layout's splits: a layout of one split after one
    // of two leaves no second split behind.
    const int splitCount = static_cast<int>(std::max<qsizetype>(1, splits.size()));
    while (grid.SplitCount() > splitCount) grid.RemoveSplit(grid.SplitCount() - 1);
    while (grid.SplitCount() < splitCount) grid.AddSplit();
    // The views are reset once, after the last column.
    std::optional<DataGrid::ColumnsUpdate> batch(std::in_place, grid);
    // A column's place in this array is the index that the splits' "columns" and "widths" refer
    // to.
    for (const QJsonValue& cv : columns) {
        const QJsonObject c = cv.toObject();
        GridColumn& column = grid.AddColumn();
        column.SetCaption(c.value(QStringLiteral("caption")).toString());
        column.SetDataField(c.value(QStringLiteral("dataField")).toString());
        column.SetNumberFormat(c.value(QStringLiteral("numberFormat")).toString());
        column.SetAlignment(AlignmentOf(c.value(QStringLiteral("alignment")).toString()));
        column.SetLocked(c.value(QStringLiteral("locked")).toBool(false));
        column.SetButton(c.value(QStringLiteral("button")).toBool(false));
        // 0 sets no limit: the editor and setData cut the text only for a width above 0.
        column.SetDataWidth(c.value(QStringLiteral("dataWidth")).toInt(0));
        column.SetBlankZero(c.value(QStringLiteral("blankZero")).toBool(false));
        const QString kind = c.value(QStringLiteral("kind")).toString();
        // The two lookups complement each other: "distance" is unknown to KindOf and so gets
        // Price, then RangeOf supplies the range of its own.
        column.SetKind(KindOf(kind));
        if (const std::optional<platform::FieldRange> range = RangeOf(kind)) column.SetRange(*range);
        // toInt falls back to 1200 for a missing width and also for one that isn't a whole number,
        // such as 900.5.
        column.SetWidth(c.value(QStringLiteral("width")).toInt(1200));
        column.SetVisible(c.value(QStringLiteral("visible")).toBool(true));
        ValueItems items;
        items.presentation = Presentation(c.value(QStringLiteral("presentation")).toString());
        // Without translate a list editor offers the raw values, even where a display text is
        // given.
        items.translate = c.value(QStringLiteral("translate")).toBool(false);
        items.maxComboItems = c.value(QStringLiteral("maxComboItems")).toInt(7);
        for (const QJsonValue& iv : c.value(QStringLiteral("valueItems")).toArray()) {
            const QJsonObject item = iv.toObject();
            items.Add(JsonValue(item.value(QStringLiteral("value"))), item.value(QStringLiteral("display")).toString());
        }
        // The items are handed over once the list is filled, in file order, which is also the
        // order an editor lists them in.
        column.SetValueItems(items);
    }
    // The optional lets the batch end here, before the splits are set up, rather than at the end
    // of the function.
    batch.reset();
    // A split the layout does not describe (split 0 of a layout without splits)
    // takes the defaults, not what the previous layout left.
    for (int s = 0; s < splitCount; ++s) {
        // With an empty object each value below falls back to its default.
        const QJsonObject o = s < splits.size() ? splits[s].toObject() : QJsonObject();
        GridSplit& split = grid.Splits(s);
        split.ClearSelCols();
        split.SetCaption(o.value(QStringLiteral("caption")).toString());
        split.SetLocked(o.value(QStringLiteral("locked")).toBool(false));
        split.SetRecordSelectors(o.value(QStringLiteral("recordSelectors")).toBool(true));
        split.SetAllowFocus(o.value(QStringLiteral("allowFocus")).toBool(true));
        split.SetAllowColSelect(o.value(QStringLiteral("allowColSelect")).toBool(true));
        split.SetSizeMode(SizeModeOf(o.value(QStringLiteral("sizeMode")).toString()));
        split.SetSize(o.value(QStringLiteral("size")).toInt(0));
        // Presence counts, not content: an empty "columns" array leaves the split with no member
        // columns, while a missing one skips this step. With [0, 2] in a grid of four columns, 0
        // and 2 are members and 1 and 3 are not; an index outside the grid or an entry that isn't
        // a number is ignored.
        if (o.contains(QStringLiteral("columns"))) {
            for (int c = 0; c < grid.ColumnCount(); ++c) split.Column(c).member = false;
            for (const QJsonValue& m : o.value(QStringLiteral("columns")).toArray())
                if (m.toInt(-1) >= 0 && m.toInt() < grid.ColumnCount()) split.Column(m.toInt()).member = true;
        }
        // Optional widths for this split, in twips, keyed by column index as text: {"2": 900} sets
        // column 2 to 900 here and leaves the other columns' widths alone.
        const QJsonObject widths = o.value(QStringLiteral("widths")).toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            const int c = it.key().toInt();
            if (c >= 0 && c < grid.ColumnCount()) split.Column(c).width = it.value().toInt();
        }
    }
    grid.SetHeadLines(layout.value(QStringLiteral("headLines")).toInt(1));
    // Membership and widths were written straight into the splits' column fields, so the sync has
    // to follow them for the views to show the new layout.
    grid.SyncViews();
}

}  // namespace GridLayout
}  // namespace grid
