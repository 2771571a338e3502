/*
 * Moves property sheets between the property rows of a file and an array in which a row's index is
 * its stored ROW number. Fill and Load bring values in, and the setText callback turns each into
 * display text. Save goes the other way: it parses the text by the row's type and passes the
 * result to Store_PValue. OptionText and FileNameText seek in recordsets of the shared
 * gclsDB_Tarvo, which moves their current record, so that object must exist before either is
 * called.
 */
#include "database/PropertySheet.h"

#include <cmath>

#include <algorithm>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"

namespace PropertySheet {

std::int16_t Fill(VariantArray& array, dao::Recordset& rs, int cols) {
    struct Row {
        int row;
        platform::Variant name, value, type, item;
    };
    // The rows are gathered before the array is sized, because the highest ROW is known only after
    // the last record.
    std::vector<Row> rows;
    int size = 0;
    if (rs.RecordCount() > 0) rs.MoveFirst();
    while (!rs.IsEOF()) {
        Row r;
        r.row = static_cast<int>(rs.Fields(QStringLiteral("ROW")).Value().ToInt64());
        r.name = rs.Fields(QStringLiteral("Name")).Value();
        const platform::Variant value = rs.Fields(QStringLiteral("PValue")).Value();
        r.value = value.IsMissing() ? platform::Variant(0.0) : platform::Variant(value.ToDouble());
        const platform::Variant type = rs.Fields(QStringLiteral("Type")).Value();
        r.type = static_cast<std::int16_t>(type.IsMissing() ? 0 : type.ToInt64());
        if (cols > 4) {
            const platform::Variant item = rs.Fields(QStringLiteral("XM_ID")).Value();
            r.item = static_cast<std::int32_t>(item.IsMissing() ? 0 : item.ToInt64());
        }
        size = std::max(size, r.row + 1);
        rows.push_back(r);
        rs.MoveNext();
    }
    // ROW numbers may have gaps: rows 0, 1 and 5 give a size of 6 and a return value of 3, so
    // callers must not use the return value as the array's bound.
    size = std::max(size, static_cast<int>(rows.size()));
    array.ReDim(size, cols);
    for (const Row& r : rows) {
        // A negative ROW has no place in the array; its record is left out but still counted in
        // the result.
        if (r.row < 0) continue;
        array.SetValue(r.row, 0, r.name);
        array.SetValue(r.row, 2, r.value);
        array.SetValue(r.row, 3, r.type);
        if (cols > 4) array.SetValue(r.row, 4, r.item);
    }
    return static_cast<std::int16_t>(rows.size());
}

QString NumberText(double value) { return vb::Format(platform::Variant(value), QStringLiteral("0.###")); }

QString ValueText(double value) { return vb::CStr(platform::Variant(value)); }

QString OptionText(std::int16_t intTableNo, std::int16_t intRow, double value) {
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblParamOpt;
    tbl.Seek(QStringLiteral("="), {intTableNo, intRow, value});
    if (tbl.NoMatch()) return QString();
    // The ")" written here is what NumberBeforeParen cuts at when Save reads the text back.
    return NumberText(value) + QStringLiteral(") ") + tbl.Fields(QStringLiteral("Name")).Value().ToString();
}

std::int32_t WholeNumber(double value) {
    const double whole = std::nearbyint(value);  // the default rounding: halves to even
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0;
    // casting such a value would be undefined.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return 0;
    return static_cast<std::int32_t>(whole);
}

QString FileNameText(std::int32_t lngFID, bool* found) {
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblFileName;
    tbl.Seek(QStringLiteral("="), {lngFID});
    if (found) *found = !tbl.NoMatch();
    if (tbl.NoMatch()) return QString();
    return tbl.Fields(QStringLiteral("Name")).Value().ToString();
}

int RowOf(const VariantArray& array, const QString& strName) {
    // The match is exact, case included, and the first of several equal names wins.
    for (int i = 0; i < array.RowCount(); ++i)
        if (array.ColCount() > 0 && array.Text(i, 0) == strName) return i;
    return -1;
}

bool NumberBeforeParen(const QString& text, double& value) {
    const int at = text.indexOf(QLatin1Char(')'));
    if (at < 0) return false;
    value = vb::Val(text.left(at));
    return true;
}

double Get(const VariantArray& array, const QString& strName) {
    const int row = RowOf(array, strName);
    return row < 0 ? 0 : array.Value(row, 2).ToDouble();
}

int Set(VariantArray& array, const QString& strName, double dblPValue) {
    const int row = RowOf(array, strName);
    // Going through the text rounds to three decimals, so 0.12345 is stored as 0.123 and the value
    // agrees with what the sheet shows.
    if (row >= 0) array.SetValue(row, 2, vb::Val(NumberText(dblPValue)));
    return row;
}

std::int16_t Load(VariantArray& array, dao::Recordset& rs, int cols, const std::function<void(int row)>& setText) {
    const std::int16_t rows = Fill(array, rs, cols);
    for (int row = 0; row < array.RowCount(); ++row) setText(row);
    return rows;
}

void Save(VariantArray& array, dao::Recordset& tblPropertys, std::int32_t lngFID,
          const std::function<TextRead(int type)>& readOf,
          const std::function<std::int32_t(int type, int position)>& fileFID) {
    for (int row = 0; row < array.RowCount(); ++row) {
        const int type = array.Value(row, 3).ToInt();
        const QString text = array.Text(row, 1);
        double value = array.Value(row, 2).ToDouble();
        double number = 0;
        switch (readOf(type)) {
            case TextRead::Keep: break;
            case TextRead::Option:
                if (NumberBeforeParen(text, number)) value = number;
                break;
            case TextRead::Number: value = vb::Val(text); break;
            case TextRead::File:
                // The old value stays when there is no callback, no ")" in the text, or an answer
                // of 0. For "2) X" the callback is asked for position 2.
                if (fileFID && NumberBeforeParen(text, number))
                    if (const std::int32_t fid = fileFID(type, static_cast<int>(number))) value = fid;
                break;
        }
        array.SetValue(row, 2, value);
        Store_PValue(tblPropertys, lngFID, row, value);
    }
}

void Store_PValue(dao::Recordset& tblPropertys, std::int32_t lngFID, int row, double value) {
    tblPropertys.Seek(QStringLiteral("="), {lngFID, row});
    // NoMatch is tested first, since the fields belong to the sought row only after a hit. Equal
    // values return before Edit, so an unchanged sheet writes nothing.
    if (tblPropertys.NoMatch() || tblPropertys.Fields(QStringLiteral("PValue")).Value().ToDouble() == value) return;
    tblPropertys.Edit();
    tblPropertys[QStringLiteral("PValue")] = value;
    tblPropertys.Update();
}

}  // namespace PropertySheet
