#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Variant.h"

namespace report {

// Paper codes and orientations as the printer reports them.
enum PaperCode { kPaperA3 = 8, kPaperA4 = 9 };
enum Orientation { kPortrait = 1, kLandscape = 2 };

enum class Align { Left, Center, Right };

// What a report item shows.
enum class ItemKind {
    Literal,     // its own text
    NamedText,   // a named text object (txtProjectName ...): the report's text of that name
    Title,       // the report title
    Field,       // a field of the current row ("Table.Field")
    Total,       // the running sum of a field over the enclosing group (group footer) or the report
    PageNumber,  // N
    PageCount,   // M (needs the whole layout: a second pass fills it)
    PageNofM,    // "第 N 页 共 M 页"
    Line,        // a rule from (x, y) to (x + width, y + height)
    Box,         // a rectangle
    Difference,  // the field "text" less the field "other"; "text" alone when "other" is Null,
                 // empty when "text" is Null (an item amount against a compared file's)
    Pair,        // the field "text" in its picture, or, where the field "when" of the row is
                 // not zero, "text" and "other" joined by "/" as written ("4/5"): a first
                 // and a second quantity; empty when "text" is Null
    Repeated,    // the field "text" plus the field "other" for every count of the field "when"
                 // after the first (a loss rate with its rate per further handling:
                 // SHRate + (ZXCount - 1) x ZXRate); "text" alone when either of the two
                 // is Null, empty when "text" is Null
    Rate,        // the rate of a fee over its base: the named text "text" (a stated rate,
                 // "3.41%") where the sum of the fields "base" times it gives the field
                 // "other" (the fee) to the yuan; else fee / base x 100 with the fewest
                 // decimals, two at least, that give the fee to the yuan, and "%"
                 // ("0.999%"); the stated text without a base or fee
};

// One item of a section; positions and sizes in twips from the section's top left.
struct ReportItem {
    ItemKind kind = ItemKind::Literal;
    QString text;  // Literal text, NamedText name, Field/Total "Table.Field"
    int x = 0, y = 0, width = 0, height = 0;
    Align align = Align::Left;
    QString format;          // number picture: "0", "0.00", "0.000", "#,##0"
    bool blankZero = false;  // an empty cell for zero
    bool wrap = false;       // long texts wrap inside the item's box
    double fontSize = 9;     // points
    bool bold = false;
    bool serif = false;
    QString other;  // Difference: the field subtracted; Pair: the second field; Repeated: the
                    // field added per repeat ("Table.Field")
    QString when;   // Pair: the field whose non-zero value shows both; Repeated: the count
    double offset = 0;  // Field: added to a number (a position counted from 0 prints from 1)
    // Field, Pair: the cell is empty where this field of the row is 0 or Null
    // ("Table.Field"): a unit price of a row without a quantity.
    QString blankWithout;
    QStringList base;   // Rate: the fields whose sum is the fee's base ("Table.Field")
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };

// A band of the report. Templates name them "Section1" ... "Section13",
// "GroupHeaderSection1", "GroupFooterSection1".
struct Section {
    Section() = default;
    Section(const QString& n, SectionKind k, int h) : name(n), kind(k), height(h) {}
    QString name;
    SectionKind kind = SectionKind::Details;
    int height = 300;  // twips
    bool suppress = false;
    std::vector<ReportItem> items;
};

// A grouping of the detail rows by a field, with its header and footer bands.
struct Group {
    QString field;  // "Table.Field"
    bool newPageBefore = false;
    Section header;
    Section footer;
};

// A database table of the report, in the report's own order. Location and logon
// are kept as set; rows are read through the open system connection.
struct Table {
    Table() = default;
    explicit Table(const QString& n, const QString& a = QString()) : name(n), alias(a) {}
    QString name;
    QString alias;  // the name formulas and fields use; the table's own name when empty
    QString location;
    QString user;
    QString password;
    QString Ref() const { return alias.isEmpty() ? name : alias; }
};

// An inner join of a table (by its reference) to an earlier one, on pairs of fields.
struct Join {
    QString left, right;  // table references
    QStringList leftFields, rightFields;
    bool outer = false;  // a left join: a row of the earlier tables stays without a match (Nulls)
    // A selection formula on the joined table's rows, part of the join's
    // condition: with outer, a row of the earlier tables whose matches it
    // refuses all stays once, with Nulls ("{BD04_4.isKey}=TRUE": an item
    // without a key resource still prints).
    QString where{};
};

// A report: its description (paper, orientation, margins, bands, fields, groups,
// order) and the values set by its designer's initialisation (title, named
// texts, selection formula). A new object is made for every preview and every
// printed report; nothing is shared between two of them.
class Report {
public:
    // ---- set by the template (the report's design)
    QString key;  // the report key ("GY01", "BD03_1")
    int paperSize = kPaperA3;
    int orientation = kPortrait;
    int topMargin = 567, bottomMargin = 567, leftMargin = 567, rightMargin = 567;  // twips
    // The printer the report is directed to (driver, device, port); empty: the current one.
    QString printerDriver, printerDevice, printerPort;
    std::vector<Table> tables;
    std::vector<Join> joins;
    std::vector<Section> sections;  // report header, page header, details, page footer, report footer
    std::vector<Group> groups;      // outermost first
    QStringList order;              // detail order: "Table.Field" [" DESC"]
    QString pageBreakField;         // a Boolean field: a detail row where it is true starts a page

    // Declares a named text object with the template's default text.
    void DeclareText(const QString& name, const QString& defaultText);
    void SetDefaultTitle(const QString& title) { defaultTitle_ = title; }

    // ---- set by the designer's initialisation
    QString Title() const { return title_.isNull() ? defaultTitle_ : title_; }
    void SetTitle(const QString& title) { title_ = title; }
    // Sets a named text; a name the template does not declare is a programming
    // error (asserted in debug builds, ignored otherwise).
    void SetText(const QString& name, const QString& text);
    QString Text(const QString& name) const;
    bool HasText(const QString& name) const { return texts_.contains(name); }
    QStringList TextNames() const { return textOrder_; }
    // Kept and read back exactly as set.
    QString RecordSelectionFormula() const { return formula_; }
    void SetRecordSelectionFormula(const QString& formula) { formula_ = formula; }

    Table* FindTable(const QString& ref);
    Section* FindSection(const QString& name);

    // The fields the report reads ("Table.Field"), in first-use order.
    QStringList UsedFields() const;
    // The SELECT statement that reads the report's rows: the used fields named
    // "Table.Field", the joins, the selection formula as WHERE, the detail order
    // (groups first). Raises platform::Error for a formula that does not parse.
    QString SelectSql() const;

private:
    QString defaultTitle_;
    QString title_;
    QString formula_;
    QHash<QString, QString> texts_;
    QStringList textOrder_;
};

}  // namespace report
