#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/VariantArray.h"

namespace dao {
class Recordset;
}

// The pieces that the file objects share to hold a property sheet in memory:
// the array is filled from the property rows of the file (columns 0 name,
// 2 value, 3 type, and for fee-rate files 4 the fee item), and the display
// text of column 1 is built from the value by the row's type.
namespace PropertySheet {

// Sizes the array for the rows of rs (at least its record count, and enough for
// the highest Row) with cols columns and fills name, value and type of each row,
// the fee item too when cols is 5. The display texts are left empty.
// Returns the number of rows.
std::int16_t Fill(VariantArray& array, dao::Recordset& rs, int cols);

// Fill, then the display text of every row built by setText (the file kind's
// Property_SetText). Returns the number of rows.
std::int16_t Load(VariantArray& array, dao::Recordset& rs, int cols, const std::function<void(int row)>& setText);

// How saving reads a row's value back from its display text, by the row's type.
enum class TextRead {
    Keep,    // the value stays
    Option,  // the number before the first ")" ("3) 福建" gives 3); the value stays without one
    Number,  // the text as Val reads it ("12.5" gives 12.5, "" gives 0)
    // the number before the first ")" is the position of a file in the open
    // project; the value becomes that file's FID (fileFID; 0 when there is no
    // such file, and the value stays)
    File,
};
// The property save of the cost, fee-rate and unit-price files: each row's
// value (column 2) read back from its text (column 1) as readOf says for its
// type (column 3), put into the array and written into the file's property row
// when it differs (Store_PValue).
void Save(VariantArray& array, dao::Recordset& tblPropertys, std::int32_t lngFID,
          const std::function<TextRead(int type)>& readOf,
          const std::function<std::int32_t(int type, int position)>& fileFID = {});

// A number as the sheet shows it: "0.###" (2.5 gives "2.5", 3 gives "3",
// 0.12345 gives "0.123").
QString NumberText(double value);
// A value as its row shows it: its text as the run time writes a number
// (2.5 gives "2.5", 1E-05 for 0.00001).
QString ValueText(double value);
// The option text "PValue) Name" of ParamOpt (table, row, value); empty when
// the option is missing.
QString OptionText(std::int16_t intTableNo, std::int16_t intRow, double value);
// A property's value as a whole number (a file number, a class): halves to even
// as the run time converts to Long (2.5 gives 2, 3.5 gives 4); 0 (no file, no
// class) outside the Long range or for no number at all (1E+300, 1E+12, NaN).
std::int32_t WholeNumber(double value);
// The Name of the registry row of a file number; empty when there is none.
QString FileNameText(std::int32_t lngFID, bool* found = nullptr);
// The row of the sheet whose column 0 is strName; -1 when none.
int RowOf(const VariantArray& array, const QString& strName);
// The value (column 2) of the named property; 0 when the sheet has no such row.
double Get(const VariantArray& array, const QString& strName);
// Stores dblPValue, written "0.###", as the value of the named property and
// returns its row (the caller rebuilds the row's text); -1 when there is none.
int Set(VariantArray& array, const QString& strName, double dblPValue);
// The number written before the first ")" of a display text ("3) 福建" gives
// 3); false when the text holds no ")".
bool NumberBeforeParen(const QString& text, double& value);
// Writes value into the file's property row (tblPropertys, key FID and Row)
// when the row exists and holds another value; a missing row is left alone.
void Store_PValue(dao::Recordset& tblPropertys, std::int32_t lngFID, int row, double value);

}  // namespace PropertySheet
