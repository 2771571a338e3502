// The store's own guard of the field-range table: triggers made from the
// table's column rows, so that no path (a window, a reader, an import, an SQL
// statement of the program's own) can store a number outside its field.

#include "database/FieldRanges.h"
#include "database/Schema.h"

namespace Schema {

namespace {

QString GuardBound(double v) { return QString::number(v, 'g', 17); }

// A value the column's row refuses: a text or a blob (a number column holds
// numbers only), a number outside the range, 0 where 0 is no value, a
// fraction in a whole-number column. Null is no value and passes (NaN reaches
// the engine as Null).
QString GuardOutside(const QString& value, const platform::FieldRange& range) {
    QString s = QStringLiteral("%1 < %2 OR %1 > %3").arg(value, GuardBound(range.lower), GuardBound(range.upper));
    if (!range.zero) s += QStringLiteral(" OR %1 = 0").arg(value);
    return s;
}

QString GuardFraction(const QString& value) { return QStringLiteral("%1 <> CAST(%1 AS INTEGER)").arg(value); }

QString GuardNotNumber(const QString& value) { return QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(value); }

// One guarded column of a table: its name and the row that gives its range.
struct GuardedColumn {
    QString name;
    const fieldranges::Row* row;
};

// The figures a cost computation writes (an item's and a line's amounts, a
// consumption as adjusted), which its own check holds before it keeps them and
// names the item whose figures they are (compute::Overflow_Check,
// compute::OverflowAt): guarded here they would stop the run with a message
// naming a column instead of the item.
constexpr const char16_t* kGuardComputed[] = {u"List.JEValue", u"SubList_SLDJ.JEValue", u"Value.TZDEValue"};

// The columns whose rows the program's own steps may write outside the row
// (a fee-rate lookup's deduction below 0, the adjustment engine's
// coefficients): held where they are typed and imported, not by the store.
constexpr const char16_t* kGuardProgramWritten[] = {u"List_FL.Value", u"SubList.XS"};

// The columns of a table that the table of ranges has a row for (exactly or
// by a "Prefix*" row), in the table's order.
std::vector<GuardedColumn> GuardedColumnsOf(const Table& table) {
    std::vector<GuardedColumn> columns;
    for (const Column& c : table.columns) {
        const QString key = table.name + QLatin1Char('.') + c.name;
        const fieldranges::Row* row = fieldranges::Find(fieldranges::Place::Column, key);
        bool computed = false;
        for (const char16_t* k : kGuardComputed) computed = computed || key == QStringView(k);
        for (const char16_t* k : kGuardProgramWritten) computed = computed || key.startsWith(QStringView(k));
        if (row && !computed) columns.push_back({c.name, row});
    }
    return columns;
}

// The body and condition of one table's guard over NEW: each column refused
// with its own words, the condition true when any one is.
QString GuardTrigger(const Table& table, const std::vector<GuardedColumn>& columns, const QString& event) {
    QStringList when, body;
    for (const GuardedColumn& c : columns) {
        const QString value = QStringLiteral("NEW.\"%1\"").arg(c.name);
        const QString place = GuardedText(table.name, c.name);
        const QString outside = GuardOutside(value, c.row->range);
        when << GuardNotNumber(value) << outside;
        body << QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE %2;")
                    .arg(place + QStringLiteral("不是数值。"), GuardNotNumber(value))
             << QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE %2;")
                    .arg(place + QStringLiteral("超出允许的范围（") + platform::RangeText(c.row->range) +
                             QStringLiteral("）。"),
                         outside);
        if (c.row->range.kind == platform::FieldKind::WholeNumber) {
            when << GuardFraction(value);
            body << QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE %2;")
                        .arg(place + QStringLiteral("不是整数。"), GuardFraction(value));
        }
    }
    const QString name = QStringLiteral("%1__Range%2").arg(table.name, event == QLatin1String("INSERT")
                                                                           ? QStringLiteral("Insert")
                                                                           : QStringLiteral("Update"));
    QString on = event;
    if (event == QLatin1String("UPDATE")) {
        QStringList names;
        for (const GuardedColumn& c : columns) names << QStringLiteral("\"%1\"").arg(c.name);
        on += QStringLiteral(" OF ") + names.join(QStringLiteral(", "));
    }
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" BEFORE %2 ON \"%3\" WHEN %4 BEGIN %5 END")
        .arg(name, on, table.name, when.join(QStringLiteral(" OR ")), body.join(QLatin1Char(' ')));
}

}  // namespace

QString GuardedText(const QString& table, const QString& column) {
    return QStringLiteral("“%1”（%2.%3）的值")
        .arg(fieldranges::NameOf(fieldranges::Place::Column, table + QLatin1Char('.') + column), table, column);
}

QStringList GuardedColumns() {
    QStringList keys;
    for (const Table& table : SystemTables())
        for (const GuardedColumn& c : GuardedColumnsOf(table)) keys << table.name + QLatin1Char('.') + c.name;
    return keys;
}

QStringList GuardStatements() {
    QStringList statements;
    for (const Table& table : SystemTables()) {
        const std::vector<GuardedColumn> columns = GuardedColumnsOf(table);
        if (columns.empty()) continue;
        statements << GuardTrigger(table, columns, QStringLiteral("INSERT"))
                   << GuardTrigger(table, columns, QStringLiteral("UPDATE"));
    }
    return statements;
}

QStringList GuardDropStatements() {
    QStringList statements;
    for (const Table& table : SystemTables())
        for (const char* event : {"Insert", "Update"})
            statements << QStringLiteral("DROP TRIGGER IF EXISTS \"%1__Range%2\"").arg(table.name, QLatin1String(event));
    return statements;
}

QStringList GuardStatementsAnew() { return GuardDropStatements() + GuardStatements(); }

}  // namespace Schema
