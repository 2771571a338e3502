/*
 * Keeps a report's named texts and turns its description into one SELECT statement. UsedFields
 * gathers the field references of the bands, the groups and the page break; SelectSql adds those
 * of the selection formula and the order, then writes the joins in table order, the WHERE and the
 * ORDER BY. Columns are named by their full "Table.Field" reference, so a row's values can be
 * found by the reference an item holds.
 */
#include "platform/report/Report.h"

#include "platform/dao/JetSql.h"
#include "platform/report/SelectionFormula.h"

namespace report {
namespace {

// A name as a quoted SQL identifier.
using dao::jetsql::Ident;

// "Table.Field" as a quoted SQL reference.
QString FieldSql(const QString& ref) {
    // Splits at the first dot, so table and field are quoted apart; quoted as one, "T.F" would be
    // a single name containing a dot.
    const int dot = ref.indexOf(QLatin1Char('.'));
    if (dot < 0) return Ident(ref);
    return Ident(ref.left(dot)) + QLatin1Char('.') + Ident(ref.mid(dot + 1));
}

// Adds the fields that the items of a band read, according to their kind. A new kind that reads a
// field has to be listed here, or its column is not selected. Suppressed bands are collected too.
void Collect(const Section& s, QStringList& out) {
    for (const ReportItem& item : s.items) {
        const bool computed =
            item.kind == ItemKind::Difference || item.kind == ItemKind::Pair || item.kind == ItemKind::Repeated;
        const bool field = item.kind == ItemKind::Field || item.kind == ItemKind::Total || computed;
        // The text of a Rate is the name of a named text, not a field, so it stays out of the
        // list.
        if (item.kind == ItemKind::Rate) {
            QStringList fields = item.base;
            fields << item.other << item.when;
            for (const QString& f : fields)
                if (!f.isEmpty() && !out.contains(f)) out << f;
        }
        if (field && !out.contains(item.text)) out << item.text;
        if (computed && !item.other.isEmpty() && !out.contains(item.other)) out << item.other;
        if ((item.kind == ItemKind::Pair || item.kind == ItemKind::Repeated) && !item.when.isEmpty() &&
            !out.contains(item.when))
            out << item.when;
        if (!item.blankWithout.isEmpty() && !out.contains(item.blankWithout)) out << item.blankWithout;
    }
}

}  // namespace

void Report::DeclareText(const QString& name, const QString& defaultText) {
    // Declaring a name again replaces its text but keeps its place in the order, which the hash
    // itself does not hold.
    if (!texts_.contains(name)) textOrder_ << name;
    texts_.insert(name, defaultText);
}

void Report::SetText(const QString& name, const QString& text) {
    Q_ASSERT_X(texts_.contains(name), "Report::SetText", qPrintable(name));
    if (texts_.contains(name)) texts_.insert(name, text);
}

QString Report::Text(const QString& name) const { return texts_.value(name); }

// The result points into the tables vector, so adding a table may invalidate it.
Table* Report::FindTable(const QString& ref) {
    for (Table& t : tables)
        if (t.Ref().compare(ref, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Plain sections are searched before group bands and win when names are equal. The pointer is
// valid until sections or groups changes size.
Section* Report::FindSection(const QString& name) {
    for (Section& s : sections)
        if (s.name == name) return &s;
    for (Group& g : groups) {
        if (g.header.name == name) return &g.header;
        if (g.footer.name == name) return &g.footer;
    }
    return nullptr;
}

QStringList Report::UsedFields() const {
    QStringList out;
    for (const Section& s : sections) Collect(s, out);
    for (const Group& g : groups) {
        if (!out.contains(g.field)) out << g.field;
        Collect(g.header, out);
        Collect(g.footer, out);
    }
    if (!pageBreakField.isEmpty() && !out.contains(pageBreakField)) out << pageBreakField;
    return out;
}

QString Report::SelectSql() const {
    const SelectionFormula formula = SelectionFormula::Parse(formula_);
    // The table behind the pages holds the printed fields and those the rows were
    // chosen and ordered by.
    QStringList fields = UsedFields();
    for (const SelectionFormula::Term& t : formula.Terms()) {
        const QString f = t.table + QLatin1Char('.') + t.field;
        // Compared without letter case, so a formula on "bd04.id" adds no second column beside
        // "BD04.ID".
        if (!fields.contains(f, Qt::CaseInsensitive)) fields << f;
    }
    for (QString o : order) {
        if (o.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) o = o.left(o.size() - 5).trimmed();
        if (!fields.contains(o, Qt::CaseInsensitive)) fields << o;
    }
    QStringList columns;
    for (const QString& f : fields) columns << FieldSql(f) + QStringLiteral(" AS ") + Ident(f);
    // A SELECT needs a column; the constant still yields one row per record, so a report of fixed
    // texts prints its details.
    if (columns.isEmpty()) columns << QStringLiteral("1 AS \"_\"");
    QString from;
    // The first table opens the FROM; a later one is attached by the joins that name it on their
    // right side. The left table of a join must therefore stand earlier in the list. A table
    // without a join condition gets ON 1 and is combined with every row before it.
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table& t = tables[i];
        const QString source =
            Ident(t.name) + (t.alias.isEmpty() ? QString() : QStringLiteral(" AS ") + Ident(t.alias));
        if (i == 0) {
            from = source;
            continue;
        }
        QStringList on;
        bool outer = false;
        for (const Join& j : joins) {
            if (j.right.compare(t.Ref(), Qt::CaseInsensitive) != 0) continue;
            // One outer join among several to the same table makes the whole join a LEFT JOIN.
            outer = outer || j.outer;
            for (int k = 0; k < j.leftFields.size() && k < j.rightFields.size(); ++k)
                on << Ident(j.left) + QLatin1Char('.') + Ident(j.leftFields[k]) + QStringLiteral(" = ") +
                          Ident(j.right) + QLatin1Char('.') + Ident(j.rightFields[k]);
            if (!j.where.isEmpty()) on << QLatin1Char('(') + SelectionFormula::Parse(j.where).ToSql() + QLatin1Char(')');
        }
        from += (outer ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) + source + QStringLiteral(" ON ") +
                (on.isEmpty() ? QStringLiteral("1") : on.join(QStringLiteral(" AND ")));
    }
    QStringList orderBy;
    // Groups sort first because the layout compares a row just with the one before it; rows of a
    // group that were not adjacent would open the group again.
    for (const Group& g : groups) orderBy << FieldSql(g.field);
    for (const QString& o : order) {
        const bool desc = o.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        orderBy << FieldSql(desc ? o.left(o.size() - 5).trimmed() : o) + (desc ? QStringLiteral(" DESC") : QString());
    }
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + formula.ToSql();
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
    return sql;
}

}  // namespace report
