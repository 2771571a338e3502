#pragma once

#include <QString>

namespace grid {

class DataGrid;

// Named column layouts of a grid, kept in layout files under the .grx names
// the windows use (SubList_XM.grx, SubList_CL.grx, Report.grx) and read from the
// program folder; the program never writes them. Our own text format (JSON):
//
//   { "Ration": {
//       "headLines": 2,
//       "columns": [ { "caption": "定额表号", "dataField": "Code", "width": 1200,
//                      "numberFormat": "0.000", "alignment": "right", "visible": true,
//                      "locked": false, "button": false, "dataWidth": 0,
//                      "kind": "quantity",
//                      "presentation": "dropdown", "translate": true, "maxComboItems": 7,
//                      "valueItems": [ { "value": 1, "display": "火车" } ] }, ... ],
//       "splits": [ { "caption": "", "locked": false, "recordSelectors": true,
//                     "allowFocus": true, "allowColSelect": true,
//                     "sizeMode": "columns", "size": 5, "columns": [0, 1, 2] }, ... ] } }
//
// Columns are listed in index order; a split without "columns" shows them all.
// Widths are twips. Presentation is "normal", "dropdown", "combo", "checkbox"
// or "pictures"; size mode "scalable", "exact" or "columns". A number column's
// "kind" is "quantity" or "rate"; without one its numbers are prices or
// amounts (grid::NumberKind bounds what a cell takes either way); a kind of
// the domain ("price", "distance", "length", "percentage", "coefficient")
// gives the column that kind's range (platform::KindRange: never negative).
namespace GridLayout {

// Replaces the grid's columns and splits by the named layout. A missing file,
// a missing layout or a file that does not parse raises platform::Error 5.
void Apply(DataGrid& grid, const QString& path, const QString& name);

// The layout names a file holds, in name order.
QStringList Names(const QString& path);

}  // namespace GridLayout
}  // namespace grid
