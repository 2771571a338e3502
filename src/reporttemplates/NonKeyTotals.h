#pragma once

#include <cstdint>

class clsDB_Tarvo;

// The non-key material and machine totals of the two unit-price analysis
// sheets of a bid-section file. Their templates list only the key resources of
// an analysed item line by line; the materials and machines that are not key
// resources print as two lump sums per column, which these functions write into
// the work tables every time the sheet is created (previewed or printed).
//
// A resource line counts when the item's resource is not a key resource
// (BD04_4.isKey False; True or Null does not count) and its code's remainder
// c = code % 1000, with the sign of the code, is
//   10 <= c <= 391  material,
//   392 <= c <= 998 machine;
// labour (c < 10), the base-price line (999) and negative codes count in
// neither, 1395 is a machine (remainder 395). A code without a catalogue row
// (List_DEDJ) is not returned by the loaders and counts nowhere. The sums are
// doubles written as they are, no rounding; a Null amount reads as 0.
//
// Each run is one transaction: every row it visits is written, zeros included,
// one row at a time after its lines were summed and their recordset closed; on
// any error the whole run is rolled back (every row keeps its earlier totals)
// and the error reaches the caller.
namespace NonKeyTotals {

enum class ResourceClass { None, Material, Machine };

// The class of a resource code: 10 material, 391 material, 392 machine, 998
// machine, 9 and 999 neither, -110 neither, 1395 machine.
ResourceClass ClassOf(std::int32_t code);

// The sheet in the 08 layout (four quota columns a page): for every BD04_3H row
// of the file, JE_NotKeyCL1 … JE_NotKeyCL4 and JE_NotKeyJX1 … JE_NotKeyJX4
// are the slot-by-slot sums of JEValue1 … JEValue4 of the page's BD04_3F lines.
// A page with lines 101 (not key, 2 | 3 | 0 | 0) and 405 (not key, 1 | 0 | 0 |
// 0) and 1 (labour, 9 | 9 | 9 | 9) gets CL 2, 3, 0, 0 and JX 1, 0, 0, 0.
void Write_BD04_3(clsDB_Tarvo& db, std::int32_t FID);

// The sheet with one total column per item: for every BD04_4H item row of the
// file (DECount 0), JE_NotKeyCL and JE_NotKeyJX are the sums of JEValue of the
// item's BD04_4 resources. Sub-item rows are neither read nor written.
void Write_BD04_4(clsDB_Tarvo& db, std::int32_t FID);

}  // namespace NonKeyTotals
