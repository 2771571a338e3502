#pragma once

#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Variant.h"
#include "platform/report/Report.h"

namespace report {

// A row of the report's joined tables: values keyed "table.field" in lower case.
using Row = QHash<QString, platform::Variant>;

// The value of "Table.Field" in a row (Empty when the row lacks it).
platform::Variant FieldValue(const Row& row, const QString& ref);

// Reads the rows of a SELECT statement, each keyed by its column names. The
// program's reader goes through the open system connection; tests may read a
// small SQLite file of their own.
class RowReader {
public:
    virtual ~RowReader() = default;
    virtual std::vector<Row> Read(const QString& sql) = 0;
};

// One thing drawn on a page; rectangles in twips from the paper's top left.
struct DrawOp {
    enum class Kind { Text, Line, Box } kind = Kind::Text;
    QRectF rect;
    QString text;
    Align align = Align::Left;
    double fontSize = 9;  // points, already scaled
    bool bold = false;
    bool serif = false;
    bool wrap = false;
    bool pageCount = false;  // holds the page count: filled in the second pass
};

struct Page {
    std::vector<DrawOp> ops;
    // The page's texts in drawing order (the search index).
    QStringList Texts() const;
};

// A computed report: the table of rows behind it (in printed order) and its
// laid-out pages. Tests assert on both without painting anything.
struct ReportOutput {
    QString title;
    // The name proposed for a PDF of the report: the cost file's name (the
    // text txtFileName where the report has one) and the title without its
    // spacing blanks: "路线1 建筑安装工程费计算表".
    QString documentName;
    std::vector<Row> rows;
    std::vector<Page> pages;
    QSizeF pageSize;     // twips
    double scale = 1.0;  // < 1 when the design is wider than the paper
    int PageCount() const { return static_cast<int>(pages.size()); }
    // The page (0-based) at or after `from` whose texts contain `text`, -1 when none.
    int Find(const QString& text, int from = 0) const;
    // The rectangles (twips) of the texts of a page that contain `text`.
    std::vector<QRectF> Matches(int page, const QString& text) const;
};

// The paper's size in twips for a paper code and orientation: A4 11906 x 16838,
// A3 16838 x 23811 (portrait); other codes as the print system sizes them
// (Letter 12240 x 15840), an unknown code as A4.
QSizeF PaperTwips(int paperCode, int orientation);

// The number picture of a field: "0", "0.00", "0.000", "#,##0" round as FORMAT
// does; with blankZero a zero prints as an empty cell; Null prints empty.
QString FormatField(const platform::Variant& value, const QString& picture, bool blankZero);

// Reads the rows with the report's SELECT and lays them out.
ReportOutput Compute(const Report& report, RowReader& reader);
// Lays out given rows (already selected and ordered): report header, a page
// header on every page, group headers and footers with their totals, details
// (a new page before a row whose page-break field is true, and before a group
// that asks for one), page footers, report footer; "第 N 页 共 M 页" in two passes.
ReportOutput LayOut(const Report& report, std::vector<Row> rows);

}  // namespace report
