#pragma once

// The pieces the bill designers build their grouped layouts from: the one
// title branch of every bill report, boxed cells and headings, footer lines
// with a caption (and a rate) and a field at the right, the heading line of an
// analysed item, groups of rows. Shared by the bill and summary designers
// (BillDesigners.cpp) and the unit-price analysis designers
// (BillAnalysisDesigners.cpp).

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "reporttemplates/ReportFrame.h"

namespace billsheet {

constexpr int kBillRow = 360;  // twips, as the frame's detail rows

inline const QString kBillAnalysisTitle = QStringLiteral("单　价　分　析　表");

// The title for every project kind (a bill report reads no project kind).
void SetBillTitle(report::Report& r, const report::DesignerContext& c, const QString& title);

report::ReportItem BillItem(report::ItemKind kind, const QString& text, int x, int y, int width, int height,
                            report::Align align = report::Align::Left, const QString& format = QString());

// The sum of the columns' widths.
int BillWidth(const std::vector<reporttemplates::Column>& columns);

// The headings of columns into a band at y from x, each in its box; the band grows.
void BillHeadings(report::Section& band, int y, const std::vector<reporttemplates::Column>& columns, int x = 0);

// The cells of columns into a band at y, each in its box (an empty field: an
// empty box; a column with minus its field less that one).
void BillCells(report::Section& band, int y, const std::vector<reporttemplates::Column>& columns);

// A footer line across the width: a caption, optionally a rate, and a field at
// the right in "0.00" (less the field minus when one is named). The rate is
// the one the fee bears on its base (the sum of the base fields), printed as
// report::ItemKind::Rate prints it.
void BillFooterLine(report::Section& band, const QString& caption, const QString& field, int width,
                    const QString& rate = QString(), const QStringList& base = {}, const QString& minus = QString());

// The heading line of an analysed item: code, name, unit, quantity, then
// "单价" and the unit price at the right.
void BillItemHeading(report::Section& band, const QString& t, int width);

// A group of the rows by a field, with empty header and footer bands.
report::Group& BillGroup(report::Report& r, const QString& field, bool newPage);

// The column headings of the frame's page header left out: the grouped
// layouts print them inside each group.
void BillNoPageHeadings(report::Report& r);

// A bill report's template: its key, orientation, and the file name under the
// title where the report shows it.
reporttemplates::Template BillTemplate(const QString& key, int orientation, bool fileName);

// Registers each designer under its name with report::Designers.
void BillRegister(std::initializer_list<std::pair<const char*, report::Designer>> designers);

}  // namespace billsheet
