/*
 * Builds a crosstab in memory from one pass over a source query. Each distinct heading tuple and
 * each distinct pivot value gets an index in first-seen order, and a map keyed by that pair of
 * indices gathers the values of one result cell. Sorting then permutes lists of indices only, so
 * the map's keys stay valid throughout. The finished names, types and rows go to OpenRows, which
 * makes the recordset that is returned.
 */
#include "platform/dao/Crosstab.h"

#include <algorithm>
#include <map>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/KeysetRecordset.h"

namespace dao {

using platform::Variant;

namespace {

// First, Min and Max keep their result in value; Sum, Avg and Count use sum and count. seen marks
// that a source row has reached the cell, which a Null value alone could not tell.
struct Cell {
    Variant value = Variant::Null();
    double sum = 0;
    int count = 0;
    bool seen = false;
};

}  // namespace

std::shared_ptr<Recordset> Database::OpenCrosstab(const CrosstabSpec& spec) {
    conn_->CheckOpen();
    auto src = OpenQuery(conn_, spec.source, dbOpenSnapshot);
    std::vector<DataType> headingTypes;
    QStringList names;
    for (const QString& h : spec.rowHeadings) {
        // Names and types are taken before any row is read, so an empty source still gives a
        // result with its heading columns.
        Field& f = src->Fields(h);
        names << f.Name();
        headingTypes.push_back(f.Type());
    }
    const DataType valueType = src->Fields(spec.value).Type();
    // Read every source row.
    std::vector<std::vector<Variant>> keys;  // distinct heading tuples, first-seen order
    std::vector<Variant> pivots;             // distinct pivot values
    std::map<std::pair<int, int>, Cell> cells;
    QHash<QString, int> keyIndex;
    if (!src->IsEOF()) src->MoveFirst();
    while (!src->IsEOF()) {
        std::vector<Variant> k;
        QString keyText;
        for (const QString& h : spec.rowHeadings) {
            k.push_back(src->Fields(h).Value());
            // The separator keeps ("a", "bc") apart from ("ab", "c"), and the \x01 mark keeps Null
            // apart from an empty text. Headings that differ only in case share a row, which shows
            // the spelling met first.
            keyText += (k.back().IsMissing() ? QStringLiteral("\x01") : k.back().ToString().toLower()) + QChar(0x1f);
        }
        int row;
        auto it = keyIndex.constFind(keyText);
        if (it != keyIndex.constEnd()) {
            row = *it;
        } else {
            row = static_cast<int>(keys.size());
            keys.push_back(k);
            keyIndex.insert(keyText, row);
        }
        const Variant p = src->Fields(spec.pivot).Value();
        // The row is already registered by now, so a heading whose pivots are all Null still
        // appears, with Null in every pivot column.
        if (!p.IsMissing()) {
            int col = -1;
            for (size_t i = 0; i < pivots.size(); ++i)
                if (CompareValues(pivots[i], p) == 0) col = static_cast<int>(i);
            if (col < 0) {
                pivots.push_back(p);
                col = static_cast<int>(pivots.size()) - 1;
            }
            Cell& c = cells[{row, col}];
            const Variant v = src->Fields(spec.value).Value();
            switch (spec.aggregate) {
                case CrosstabSpec::First:
                    // Tests seen, not the value: a Null in the first source row stays the result
                    // even when later rows have a value.
                    if (!c.seen) c.value = v;
                    break;
                case CrosstabSpec::Min:
                    if (!v.IsMissing() && (c.value.IsMissing() || CompareValues(v, c.value) < 0)) c.value = v;
                    break;
                case CrosstabSpec::Max:
                    if (!v.IsMissing() && (c.value.IsMissing() || CompareValues(v, c.value) > 0)) c.value = v;
                    break;
                default:
                    // Nulls count for nothing: 4, Null, 6 leave sum 10 and count 2, hence Sum 10,
                    // Avg 5, Count 2.
                    if (!v.IsMissing()) {
                        c.sum += v.ToDouble();
                        ++c.count;
                    }
            }
            c.seen = true;
        }
        src->MoveNext();
    }
    // Column order.
    bool numeric = spec.order == CrosstabSpec::Numeric;
    if (spec.order == CrosstabSpec::Auto) {
        numeric = true;
        for (const Variant& p : pivots) {
            bool ok = p.IsNumber();
            if (!ok && p.IsString()) p.Get<QString>()->toDouble(&ok);
            // One pivot that does not read as a number puts all columns in text order, where "10"
            // comes before "2".
            if (!ok) numeric = false;
        }
    }
    std::vector<int> colOrder(pivots.size());
    for (size_t i = 0; i < colOrder.size(); ++i) colOrder[i] = static_cast<int>(i);
    std::stable_sort(colOrder.begin(), colOrder.end(), [&](int a, int b) {
        if (numeric) return pivots[a].ToDouble() < pivots[b].ToDouble();
        return pivots[a].ToString().compare(pivots[b].ToString(), Qt::CaseInsensitive) < 0;
    });
    std::vector<DataType> types = headingTypes;
    for (int c : colOrder) {
        QString name = pivots[c].ToString();
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        names << name;
        switch (spec.aggregate) {
            case CrosstabSpec::Count: types.push_back(dbLong); break;
            case CrosstabSpec::Sum:
            case CrosstabSpec::Avg: types.push_back(dbDouble); break;
            default: types.push_back(valueType);
        }
    }
    // Row order: ascending headings.
    std::vector<int> rowOrder(keys.size());
    for (size_t i = 0; i < rowOrder.size(); ++i) rowOrder[i] = static_cast<int>(i);
    // The leftmost heading that differs decides.
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](int a, int b) {
        for (size_t j = 0; j < keys[a].size(); ++j) {
            const int c = CompareValues(keys[a][j], keys[b][j]);
            if (c != 0) return c < 0;
        }
        return false;
    });
    std::vector<RawRow> rows;
    for (int r : rowOrder) {
        RawRow row;
        // Cells are filled in the order names and types were built: headings first, then the
        // pivots by colOrder.
        row.Resize(static_cast<int>(names.size()));
        int i = 0;
        for (const Variant& k : keys[r]) row.SetValue(i++, k);
        for (int c : colOrder) {
            auto it = cells.find({r, c});
            Variant v = Variant::Null();
            if (it != cells.end()) {
                const Cell& cell = it->second;
                switch (spec.aggregate) {
                    case CrosstabSpec::Sum: v = cell.count ? Variant(cell.sum) : Variant::Null(); break;
                    case CrosstabSpec::Avg: v = cell.count ? Variant(cell.sum / cell.count) : Variant::Null(); break;
                    // A cell that met only Nulls counts 0, while a pair without any source row has
                    // no cell and stays Null.
                    case CrosstabSpec::Count: v = Variant(static_cast<std::int32_t>(cell.count)); break;
                    default: v = cell.value;
                }
            }
            row.SetValue(i++, v);
        }
        rows.push_back(row);
    }
    return OpenRows(conn_, spec.source, names, types, rows);
}

}  // namespace dao
