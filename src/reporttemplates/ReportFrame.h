#pragma once

// What every printed report designer shares: the project texts, the title by
// project kind and title style with the texts of its branch, the table-number
// labels of the estimate forms, number texts, the record selection formula
// written piece by piece, the one text-setting function, and the template
// description (title block, column headings on every page, detail rows, total
// row, "第 N 页 共 M 页") that each designer fills with its own columns.
//
// A designer is a function of its context: it builds its template with
// MakeTemplate, then sets the title, texts and formula with the functions
// below. It keeps nothing between two calls.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"

enum class FType : std::int16_t;  // database/Kinds.h

namespace reporttemplates {

// ---- texts

// Sets a text object of the report. A name the template does not declare is
// left alone and recorded ("GY01:txtTabelNo", the report key and the name), so
// that a test fails on a misspelt name even where assertions are off.
void SetText(report::Report& rpt, const QString& name, const QString& text);
// The names recorded by SetText since the last ClearMissingTexts, oldest first.
QStringList MissingTexts();
void ClearMissingTexts();

// The project texts: txtProjectName from the project's Name, txtBZName from
// BZName, txtFHName from FHName. A Null field (a null QString in the context)
// leaves the template's text; an empty one sets the empty text.
enum class ProjectTexts { NameOnly, All };
void SetProjectTexts(report::Report& rpt, const report::DesignerContext& c, ProjectTexts which = ProjectTexts::All);
// txtFileName: the selected cost file's name.
void SetFileName(report::Report& rpt, const report::DesignerContext& c);

// ---- title by project kind and title style

// The title style of a budget project: 0 budget (预算), 1 final account (决算),
// any other value settlement (结算).
enum class TitleStyle { Any, Budget, FinalAccount, Settlement };
TitleStyle StyleOf(std::int16_t chkJSTitle);

// Which selected files a branch is for: any, the bid-section kinds only, or the
// route and bridge kinds only (the bid-section kinds are those of the kind
// table's field bidSection).
enum class FileSide { Any, BidSection, RouteOrBridge };

// A project kind that stands for every kind no earlier branch of the table names.
inline constexpr std::int16_t kEveryOtherKind = -1;

// One branch of a designer's title table: for a project kind, a title style and
// a side of files, the title and the texts that go with it. A null text is not
// set (the template keeps its own); the title of a branch is always set.
struct TitleBranch {
    std::int16_t PType = kEveryOtherKind;
    TitleStyle style = TitleStyle::Any;
    FileSide file = FileSide::Any;
    QString title{};
    QString JEHead{};   // txtJEHead, the amount heading
    QString tableNo{};  // txtTableNo, the table-number label
};
using TitleTable = std::span<const TitleBranch>;

// Whether a file kind is a bid section (route or bridge bid section).
bool IsBidSectionFile(FType type);
// The first branch of the table for the project kind, title style and file
// kind; null when no branch names them (then nothing is set).
const TitleBranch* FindTitleBranch(TitleTable table, std::int16_t PType, std::int16_t chkJSTitle, FType type);
// Sets the title, txtJEHead and txtTableNo of the branch chosen for the context
// (the texts only where the branch gives them); nothing without a branch.
// Returns the branch.
const TitleBranch* ApplyTitle(report::Report& rpt, const report::DesignerContext& c, TitleTable table);

// ---- table-number labels of the estimate forms

// "页", five ideographic spaces (U+3000), the table number in full-width
// characters and "表": "03-1" gives "页　　　　　０３－１表".
QString TableNoLabel(const QString& number);
// A label that counts the page itself: "第  1  页", gap plain blanks, "共   1  页",
// five ideographic spaces, the number in full-width characters and "表".
QString PageCountLabel(int gap, const QString& number);
// Digits and "-" of a text in their full-width forms ("07-1" gives "０７－１").
QString FullWidth(const QString& text);

// ---- number texts

// A number as a text: at most 15 significant digits, no trailing zeros, no
// exponent, "." as the decimal separator: 3.5 "3.5", 7 "7", 57.0 "57", 0 "0",
// 0.1 + 0.2 "0.3".
QString NumberText(double value);
// A rate: the number text followed by "%" ("3.5%", "0%").
QString RateText(double value);

// ---- record selection formula

// A formula written piece by piece: literal pieces and values joined without
// blanks. Formula().Piece("{List.FID}=").Integer(1234).Text() is "{List.FID}=1234".
class Formula {
public:
    Formula& Piece(const QString& literal);
    Formula& Integer(std::int64_t value);
    Formula& Number(double value);
    // A text value after a piece that ends in the opening quote: the text with
    // each single quote doubled, then the closing quote.
    Formula& Quoted(const QString& text);
    QString Text() const { return text_; }

private:
    QString text_;
};

// "{Table.FID}=" and the selected file's FID.
QString FileFormula(const QString& table, const report::DesignerContext& c);
// "{Table.PID}=" PID " AND {Table.FType}=" intFType: the project-wide tables.
QString ProjectFormula(const QString& table, const report::DesignerContext& c);
// The property of the selected file (0 without a property lookup).
double FileProperty(const report::DesignerContext& c, const QString& name);

// ---- a note under the title

// A band of its own under the title block, on the first page, holding text
// (wrapped over the page's width): why the sheet is empty or older than what
// it stands on, and what to do. A second note goes under the first.
void NoteSection_Add(report::Report& rpt, const QString& text);

// ---- template description

// A column of the printed table: its heading, the field of its cells and how
// they print. Widths in twips.
struct Column {
    QString heading{};
    QString field{};  // "Table.Field"; empty: an empty cell
    int width = 1200;
    report::Align align = report::Align::Left;
    QString format{};  // number picture ("0", "0.00", "#,##0")
    bool blankZero = false;
    bool wrap = false;
    bool total = false;  // summed in the total row
    // The heading is the text object of this name (declared with heading as its
    // default), as txtJEHead heads the amount column.
    QString headingName{};
    // The heading is this field of the page's first row ("GYBB02H.hX1"): the
    // headings of a paged work table.
    QString headingField{};
    // The total row shows this field (of the last row) instead of a sum: a
    // total that a joined table carries ("GYBB03_Sum.JAValue").
    QString footField{};
    // The total row shows the text object of this name (declared empty), set
    // by the designer: a total that no row carries (table 03's 建安费合计 of a
    // route file, table 01's 第一部分). Before footField.
    QString footText{};
    // The cell is field less this field, or field alone when this one is Null
    // (ItemKind::Difference).
    QString minus{};
    // The cell is field in its picture, or, where the row's field pairWhen is
    // not zero, field and this field joined by "/" (ItemKind::Pair).
    QString pairWith{};
    QString pairWhen{};
    // The cell is field plus this field for every count of the field repeats
    // after the first: a loss rate with its rate per further handling
    // (ItemKind::Repeated).
    QString perRepeat{};
    QString repeats{};
    // Added to the field's number: a position counted from 0 prints from 1.
    double offset = 0;
    // The cell is empty where this field of the row is 0 or Null: a unit
    // price or indicator of a row without a quantity ("GYBB03.Value").
    QString blankWithout{};
};

// A text object of the title block, on a line under the title: an optional
// caption ("编制范围：") before it. The line's third (left, centre or right)
// is chosen by align.
struct HeadText {
    QString name{};  // "txtProjectName"
    QString defaultText{};
    QString caption{};
    int line = 0;
    report::Align align = report::Align::Left;
};

struct Template {
    QString key{};  // the report key ("GY03")
    int paperSize = report::kPaperA3;
    int orientation = report::kPortrait;
    QString defaultTitle{};
    std::vector<HeadText> texts{};
    std::vector<report::Table> tables{};
    std::vector<report::Join> joins{};
    QStringList order{};  // detail order ("Table.Field")
    std::vector<Column> columns{};
    QString totalCaption{};  // a total row under the columns marked total; empty: none
    int headingHeight = 600;
    int rowHeight = 360;
    // A new page for each value of this field ("GYBB02F.PageNo"), which leads
    // the detail order; empty: none.
    QString pageGroupField{};
    // The column of the total row's caption; -1: the first column without a total.
    int totalCaptionColumn = -1;
};

// Builds the report of a template: "Section1" the title block (title, then the
// text objects by line) and "Section2" the column headings, both page headers,
// so they print on every page; "Section3" the detail row, a box per cell;
// "Section4" the total row (a report footer) when the template has one;
// "Section5" the page footer "第 N 页 共 M 页". The text objects are declared
// with their defaults, the title with the template's default.
std::unique_ptr<report::Report> MakeTemplate(const Template& t);
// The width of the columns (the printed table's width), twips.
int TableWidth(const Template& t);

}  // namespace reporttemplates
