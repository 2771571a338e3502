#pragma once

#include <QString>

class clsDB_Tarvo;
namespace report {
struct DesignerContext;
}

// The notes a printed sheet carries under its title when its figures are older
// than what they stand on, or missing because a computation is due. The
// catalogue row of a key names its note (ReportCatalog::Row::note); the report
// factory prints it.
namespace SheetAge {

// A project summary sheet (01-1, 02-1, the bid sections' summaries) that
// prints the summary table strTable: that the summary is due while the table
// holds no row of the project and the sheet's kind; else the files of the
// sheet's kind computed again since the summary took them in, named.
QString SummaryNote(clsDB_Tarvo& db, const report::DesignerContext& c, const QString& strTable);

// A table of the cost file's unit-price file (09 to 12), whose printed rows
// strRowsSql counts (":dj" the unit-price file, ":fid" the cost file): no rows
// while the file's budget prices are due or were never computed here say that
// the budget price computation is due; rows while they are due say that they
// are older than what they stand on. Nothing when the project lacks the file.
QString UnitPriceNote(clsDB_Tarvo& db, const report::DesignerContext& c, const QString& strRowsSql);

// A sheet the cost file's computation fills (01 to 08, the bid sheets): when
// what the computation stands on was written after the file's last
// computation (its items, quantities and lines; its properties; its
// unit-price file's prices; its fee-rate file's rates and parameters), one
// line naming what changed and that the sheet is the last computation's;
// nothing for a file whose figures are current or that was never computed
// since ages were kept.
QString ComputedNote(clsDB_Tarvo& db, const report::DesignerContext& c);

}  // namespace SheetAge
