/*
 * Turns a table recordset and its crosstab into a cell array and a column list, and passes both to
 * StorageGridFormat::Apply. The crosstab is indexed first, because the caller's choose function
 * picks the further columns from it and their number sets the width of the array. One pass over
 * the rows then writes the cells and notes whether a crosstab row was met, which decides the
 * headings before the grid is set up.
 */
#include "reportview/ResourceSummaryFormat.h"

#include "platform/dao/Recordset.h"

namespace ResourceSummaryFormat {

void Fill(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& cells, dao::Recordset& rows,
          dao::Recordset& crosstab, const std::function<Columns(const StorageGridFormat::Lookup& cross)>& choose) {
    using StorageGridFormat::Column;
    constexpr auto left = basPublic::StorageAlign::Left;
    constexpr auto right = basPublic::StorageAlign::Right;
    const int count = rows.RecordCount();
    // Returns before the crosstab is indexed, so choose is not called for a table without rows.
    if (count == 0) {
        StorageGridFormat::EmptyArray(grid, cells);
        return;
    }
    const StorageGridFormat::Lookup cross(crosstab, QStringLiteral("RCJCode"));
    const Columns chosen = choose(cross);
    const int quantities = static_cast<int>(chosen.quantities.size());
    const int n = 5 + quantities + static_cast<int>(chosen.tail.size());
    // With 30 rows, 2 quantity columns and 1 tail column this gives 42 rows by 5 + 2 + 1 = 8
    // columns.
    cells->ReDim(count + 12, n);

    std::vector<Column> columns = {
        {0, QStringLiteral("序号"), 400, left},      {0, QStringLiteral("代号"), 500, left},
        {0, QStringLiteral("规格名称"), 2800, left}, {0, QStringLiteral("单位"), 600, left},
        {0, QStringLiteral("总数量"), 1000, right},
    };
    // Headings that depend on a match start empty, since that is known only after the row loop.
    for (const Quantity& q : chosen.quantities)
        columns.push_back({1, chosen.headedWhenMatched ? QString() : q.caption, 1100, right});
    // Holds the fields in the order of chosen.tail, so that one index finds both the field and its
    // picture. The pointers are fetched once and read again for each row.
    std::vector<dao::Field*> tail;
    for (const Tail& t : chosen.tail) {
        columns.push_back({1, QString::fromUtf8(t.caption), 1000, right});
        tail.push_back(&rows.Fields(QString::fromLatin1(t.field)));
    }

    dao::Field& code = rows.Fields(QStringLiteral("RCJCode"));
    dao::Field& name = rows.Fields(QStringLiteral("Name"));
    dao::Field& unit = rows.Fields(QStringLiteral("Unit"));
    dao::Field& sl = rows.Fields(QStringLiteral("SLValue"));
    VariantArray& xa = *cells;
    bool matched = false;
    int r = 0;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext(), ++r) {
        const platform::Variant key = code.Value();
        xa.SetValue(r, 0, platform::Variant(std::int32_t(r + 1)));
        xa.SetValue(r, 1, StorageGridFormat::Plain(key));
        xa.SetValue(r, 2, StorageGridFormat::Plain(name.Value()));
        xa.SetValue(r, 3, StorageGridFormat::Plain(unit.Value()));
        xa.SetValue(r, 4, StorageGridFormat::ZeroEmpty(sl.Value(), QStringLiteral("0")));
        const int c = cross.Row(key);
        // A crosstab row counts as a match even if all its chosen fields are -1 or hold nothing.
        if (c >= 0) matched = true;
        for (int k = 0; k < quantities; ++k) {
            const int field = chosen.quantities[static_cast<size_t>(k)].field;
            // Both indexes are tested before cross.Value is called, so it never gets a negative
            // one.
            xa.SetValue(r, 5 + k,
                        c < 0 || field < 0 ? QString()
                                           : StorageGridFormat::Pictured(cross.Value(c, field), QStringLiteral("0")));
        }
        // The tail follows the quantities: with 2 of them, the first tail column is 5 + 2 + 0 = 7.
        for (size_t t = 0; t < tail.size(); ++t)
            xa.SetValue(r, 5 + quantities + static_cast<int>(t),
                        StorageGridFormat::ZeroEmpty(tail[t]->Value(), QString::fromLatin1(chosen.tail[t].picture)));
    }
    // The 5 skips the fixed columns; the quantity columns were pushed right after them in the same
    // order. This must come before Apply, which receives the captions.
    if (chosen.headedWhenMatched && matched)
        for (int k = 0; k < quantities; ++k)
            columns[static_cast<size_t>(5 + k)].caption = chosen.quantities[static_cast<size_t>(k)].caption;
    StorageGridFormat::Apply(grid, columns, cells);
}

}  // namespace ResourceSummaryFormat
