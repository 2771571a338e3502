#pragma once

// What the bill tools share inside src/bill: reading and writing the columns
// of the item rows, the open file and its kind, the reduced selection, and the
// error message of a failed command.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dao {
class Recordset;
}
namespace platform {
class Error;
}
class clsFile_XX;

namespace bill {

class BillGrid;

namespace rows {

// The item rows' code and parent code columns.
inline const QString kWBS = QStringLiteral("WBS");
inline const QString kParent = QStringLiteral("Parent");

// A text column of the current row ("" for Null) and a number column (0 for Null).
QString Text(dao::Recordset& rs, const QString& field);
std::int32_t Int(dao::Recordset& rs, const QString& field);

// The open cost file (the selected file of the open project's cost files);
// error 91 when there is none.
clsFile_XX& OpenFile();
// Whether the open file is a bid-section file (the kind table's bidSection).
bool BidSection();

// Adds a row through rs (a clone of the grid's recordset) with only FID, WBS =
// WBS_Make(strParent, intMe), Parent, intMe, Class and lngSort, moves rs to it
// and returns its WBS.
QString AddRow(dao::Recordset& rs, std::int32_t lngFID, const QString& strParent, std::int32_t intMe,
               std::int32_t intClass, std::int32_t lngSort);
// lngSort + d on rs's current row (nothing for d = 0).
void AddSort(dao::Recordset& rs, std::int32_t d);
// lngSort + d on every row of rs (a clone of the grid's recordset) from the
// row at bookmark to the last one, leaving out, when p is given, the children
// of p and the rows of their subtrees (Parent p or beginning with p & "."),
// which a walk moves itself. The display positions are bound by no key, so
// this is one statement (the rows not left out from the smallest position of
// the run on) when it gives the same rows, which it checks: the statement must
// change as many rows as the run holds. Otherwise the rows are changed one by
// one through rs. rs ends past the last row.
void ShiftSorts(dao::Recordset& rs, const QByteArray& bookmark, std::int32_t d, const QString& p = QString());

// One row of the grid's selection as read through a clone.
struct Selected {
    QByteArray bookmark;
    QString wbs, parent;
    std::int32_t intMe = 0;
};
// The entries of the grid's selection, in selection order.
std::vector<Selected> ReadSelection(BillGrid& grid);
// True when the rows are siblings of one parent numbered lo..hi without a gap
// or a repeat.
bool OneRun(const std::vector<Selected>& sel);
// The row after the subtree of the row at bookmark (the run of rows whose WBS
// begins with its WBS & "."): its bookmark, empty at the end of the rows.
QByteArray AfterSubtree(dao::Recordset& grid, const QByteArray& bookmark);

}  // namespace rows
}  // namespace bill
