// The printed reports of the bid-section files (the "标表" reports): the bill
// of quantities and its summaries, the day-work tables, the unit-price analysis
// sheets and the key-resource table. One designer serves every paper; the
// report factory picks the regional twins of BD04_5 and BD04_6 by its option.
//
// None of them sets the project texts or reads the project kind: their titles
// are fixed (the day-work designer chooses by the key it is created for), and
// their selections restrict the rows to the selected file's FID or, for the
// two tables across the bid sections, to the project's PID and the file kind.
// The two analysis sheets that list only key resources first write the non-key
// totals of their pages or items (NonKeyTotals), then set title and selection.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/NonKeyTotals.h"


namespace {

using report::Align;
using report::ItemKind;
using report::Report;
using report::ReportItem;
using report::Section;
using report::SectionKind;

constexpr int kBillRowHeight = 300;  // twips
constexpr int kBillHeadHeight = 360;

// ---- template helpers ---------------------------------------------------------------------

ReportItem BillItem(ItemKind kind, const QString& text, int x, int y, int width, int height,
                    Align align = Align::Left, const QString& format = QString()) {
    ReportItem item;
    item.kind = kind;
    item.text = text;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.align = align;
    item.format = format;
    return item;
}

// A printed column: its heading, the field it prints ("Table.Field", or an
// item of another kind), its width in twips and number picture.
struct BillColumn {
    BillColumn(const QString& h, const QString& f, int w, const QString& fmt = QString(),
               ItemKind k = ItemKind::Field)
        : heading(h), field(f), width(w), format(fmt), kind(k) {}
    QString heading;
    QString field;
    int width = 1000;
    QString format;
    ItemKind kind = ItemKind::Field;
};

int BillWidth(const std::vector<BillColumn>& columns) {
    int width = 0;
    for (const BillColumn& c : columns) width += c.width;
    return width;
}

// Headings of the columns into a header band at y, framed; the band grows.
void BillHeadings(Section& band, int y, const std::vector<BillColumn>& columns, int x = 0) {
    for (const BillColumn& c : columns) {
        const bool named = c.kind == ItemKind::NamedText && c.heading.startsWith(QLatin1String("txt"));
        band.items.push_back(BillItem(named ? ItemKind::NamedText : ItemKind::Literal, c.heading, x, y, c.width,
                                      kBillHeadHeight, Align::Center));
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillHeadHeight));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillHeadHeight);
}

// The cells of one row of the columns into a band at y, framed.
void BillCells(Section& band, int y, const std::vector<BillColumn>& columns) {
    int x = 0;
    for (const BillColumn& c : columns) {
        if (!c.field.isEmpty()) {
            const bool number = !c.format.isEmpty() || c.kind == ItemKind::Total;
            ReportItem cell = BillItem(c.kind, c.field, x + 40, y, c.width - 80, kBillRowHeight,
                                       number ? Align::Right : Align::Left, c.format);
            cell.blankZero = false;
            band.items.push_back(cell);
        }
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillRowHeight));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillRowHeight);
}

// The frame of every bill template: the page header "Section1" with the title
// centred over width and, when the template has one, the file name on the left
// ("txtFileName", default "标段名称"); the details "Section2"; the page footer
// "Section3" with "第 N 页 共 M 页".
struct BillTemplate {
    std::unique_ptr<Report> r;
    Section* header = nullptr;
    Section* details = nullptr;
    int width = 0;
    int y = 0;  // the next free line of the page header
};

BillTemplate BillFrame(const QString& key, int orientation, int width, bool fileName) {
    BillTemplate t;
    t.r = std::make_unique<Report>();
    Report& r = *t.r;
    r.key = key;
    r.orientation = orientation;
    r.paperSize = report::kPaperA3;
    t.width = width;
    Section header(QStringLiteral("Section1"), SectionKind::PageHeader, 0);
    ReportItem title = BillItem(ItemKind::Title, QString(), 0, 0, width, 600, Align::Center);
    title.fontSize = 16;
    title.bold = true;
    header.items.push_back(title);
    t.y = 700;
    if (fileName) {
        r.DeclareText(QStringLiteral("txtFileName"), QStringLiteral("标段名称"));
        header.items.push_back(
            BillItem(ItemKind::NamedText, QStringLiteral("txtFileName"), 0, t.y, width / 2, kBillRowHeight));
    }
    header.items.push_back(BillItem(ItemKind::Literal, QStringLiteral("第 "), width - 2600, t.y, 400, kBillRowHeight,
                                    Align::Right));
    header.items.push_back(
        BillItem(ItemKind::PageNumber, QString(), width - 2200, t.y, 500, kBillRowHeight, Align::Center));
    header.items.push_back(
        BillItem(ItemKind::Literal, QStringLiteral(" 页"), width - 1700, t.y, 400, kBillRowHeight));
    t.y += kBillRowHeight + 100;
    header.height = t.y;
    Section details(QStringLiteral("Section2"), SectionKind::Details, kBillRowHeight);
    Section footer(QStringLiteral("Section3"), SectionKind::PageFooter, 400);
    footer.items.push_back(BillItem(ItemKind::PageNofM, QString(), 0, 100, width, kBillRowHeight, Align::Center));
    r.sections.push_back(header);
    r.sections.push_back(details);
    r.sections.push_back(footer);
    t.header = r.FindSection(QStringLiteral("Section1"));
    t.details = r.FindSection(QStringLiteral("Section2"));
    return t;
}

// A simple list: headings under the title, one framed line per row.
BillTemplate BillList(const QString& key, int orientation, const std::vector<BillColumn>& columns, bool fileName) {
    BillTemplate t = BillFrame(key, orientation, BillWidth(columns), fileName);
    BillHeadings(*t.header, t.y, columns);
    t.details->height = 0;
    BillCells(*t.details, 0, columns);
    return t;
}

void BillTables(Report& r, const QStringList& tables) {
    for (const QString& t : tables) {
        const int as = t.indexOf(QLatin1Char(' '));
        r.tables.emplace_back(as < 0 ? t : t.left(as), as < 0 ? QString() : t.mid(as + 1));
    }
}

void BillJoin(Report& r, const QString& left, const QString& right, const QStringList& leftFields,
              const QStringList& rightFields) {
    r.joins.push_back({left, right, leftFields, rightFields});
}

// A group of the rows by a field, its header and footer bands.
report::Group& BillGroup(Report& r, const QString& field, bool newPage) {
    report::Group g;
    g.field = field;
    g.newPageBefore = newPage;
    g.header = Section(QStringLiteral("GroupHeaderSection%1").arg(r.groups.size() + 1), SectionKind::GroupHeader, 0);
    g.footer = Section(QStringLiteral("GroupFooterSection%1").arg(r.groups.size() + 1), SectionKind::GroupFooter, 0);
    r.groups.push_back(g);
    return r.groups.back();
}

// ---- the initialisation steps -------------------------------------------------------------

QString BillNumber(std::int64_t n) { return QString::number(n); }

// A file property as decimal text: up to 15 significant digits, no trailing
// zeros (7 gives "7", 2.5 gives "2.5").
QString BillDecimal(double v) { return QString::number(v, 'g', 15); }

void BillFileName(Report& r, const report::DesignerContext& c) {
    r.SetText(QStringLiteral("txtFileName"), c.fileName);
}

// ---- the designers ------------------------------------------------------------------------

const QString kAnalysisTitle = QStringLiteral("单　价　分　析　表");

std::vector<BillColumn> BillFeeChain(const QString& t) {
    return {{QStringLiteral("人工费"), t + ".RGValue", 1000, QStringLiteral("0")},
            {QStringLiteral("材料费"), t + ".CLValue", 1000, QStringLiteral("0")},
            {QStringLiteral("机械使用费"), t + ".JXValue", 1100, QStringLiteral("0")},
            {QStringLiteral("其他工程费"), t + ".QTGC", 1000, QStringLiteral("0")},
            {QStringLiteral("其他直接费"), t + ".ZJValue", 1000, QStringLiteral("0")},
            {QStringLiteral("现场经费"), t + ".XCValue", 1000, QStringLiteral("0")},
            {QStringLiteral("间接费"), t + ".JJValue", 1000, QStringLiteral("0")},
            {QStringLiteral("施工技术装备费"), t + ".ZBValue", 1300, QStringLiteral("0")},
            {QStringLiteral("计划利润"), t + ".LRValue", 1000, QStringLiteral("0")},
            {QStringLiteral("税金"), t + ".SJValue", 900, QStringLiteral("0")},
            {QStringLiteral("合计"), t + ".JAValue", 1100, QStringLiteral("0")},
            {QStringLiteral("单价"), t + ".JADJ", 1000, QStringLiteral("0.00")}};
}

// The day-work tables of labour (BD03_1) and machines (BD03_3) share one
// designer; it serves the key it is created for, never the list's selection.
// A key of neither sets no title, no subtotal and no price heading and
// selects the empty item code.
struct DayWorkEntry {
    const char* key;
    const char* title;
    const char* subTotal;
    const char* priceHead;  // nullptr: the template's heading stays
    const char* wbs;
};
constexpr DayWorkEntry kDayWork[] = {
    {"BD03_1", "计日工劳务单价表", "计日工劳务小计（结转计日工汇总表）", nullptr, "15.1"},
    {"BD03_3", "计日工施工机械单价表", "计日工施工机械小计（结转计日工汇总表）", "租价(元/小时)", "15.3"},
};

std::vector<BillColumn> DayWorkColumns(const QString& priceHeading) {
    return {{QStringLiteral("编号"), QStringLiteral("SubList_SLDJ.ItemCount"), 800},
            {QStringLiteral("名称"), QStringLiteral("SubList_SLDJ.Name"), 3600},
            {QStringLiteral("单位"), QStringLiteral("SubList_SLDJ.Unit"), 900},
            {QStringLiteral("暂定数量"), QStringLiteral("SubList_SLDJ.SLValue"), 1300, QStringLiteral("0.000")},
            {priceHeading, QStringLiteral("SubList_SLDJ.DJValue"), 1600, QStringLiteral("0.00"),
             priceHeading.startsWith(QLatin1String("txt")) ? ItemKind::NamedText : ItemKind::Field},
            {QStringLiteral("合价（元）"), QStringLiteral("SubList_SLDJ.JEValue"), 1600, QStringLiteral("0")}};
}

// A day-work table: its lines and a subtotal row at the end (label, total).
BillTemplate DayWorkTemplate(const QString& key, const QString& priceHeading, const QString& subTotal) {
    std::vector<BillColumn> columns = DayWorkColumns(priceHeading);
    BillTemplate t = BillList(key, report::kPortrait, columns, true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("SubList_SLDJ")});
    r.order << QStringLiteral("SubList_SLDJ.ItemCount");
    const int amount = BillWidth(columns) - columns.back().width;
    Section footer(QStringLiteral("Section4"), SectionKind::ReportFooter, kBillRowHeight);
    footer.items.push_back(BillItem(subTotal.startsWith(QLatin1String("txt")) ? ItemKind::NamedText : ItemKind::Literal,
                                    subTotal, 40, 0, amount - 80, kBillRowHeight));
    footer.items.push_back(BillItem(ItemKind::Box, QString(), 0, 0, amount, kBillRowHeight));
    footer.items.push_back(BillItem(ItemKind::Total, QStringLiteral("SubList_SLDJ.JEValue"), amount + 40, 0,
                                    columns.back().width - 80, kBillRowHeight, Align::Right, QStringLiteral("0")));
    footer.items.push_back(BillItem(ItemKind::Box, QString(), amount, 0, columns.back().width, kBillRowHeight));
    r.sections.push_back(footer);
    return t;
}

std::unique_ptr<Report> rptBD03_1(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = DayWorkTemplate(QStringLiteral("BD03_1"), QStringLiteral("txtPriceHead"),
                                     QStringLiteral("txtSubTotal"));
    Report& r = *t.r;
    r.DeclareText(QStringLiteral("txtPriceHead"), QStringLiteral("单价（元）"));
    r.DeclareText(QStringLiteral("txtSubTotal"), QStringLiteral("小计"));
    QString wbs;
    for (const DayWorkEntry& e : kDayWork) {
        if (c.key != QLatin1String(e.key)) continue;
        r.SetTitle(QString::fromUtf8(e.title));
        r.SetText(QStringLiteral("txtSubTotal"), QString::fromUtf8(e.subTotal));
        if (e.priceHead) r.SetText(QStringLiteral("txtPriceHead"), QString::fromUtf8(e.priceHead));
        wbs = QString::fromUtf8(e.wbs);
    }
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{SubList_SLDJ.FID}=") + BillNumber(c.FID) +
                                QStringLiteral(" AND {SubList_SLDJ.WBS}='") + wbs + QStringLiteral("'"));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD03_2(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = DayWorkTemplate(QStringLiteral("BD03_2"), QStringLiteral("单价（元）"),
                                     QStringLiteral("计日工材料小计（结转计日工汇总表）"));
    Report& r = *t.r;
    r.SetTitle(QStringLiteral("计日工材料单价表"));
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{SubList_SLDJ.FID}=") + BillNumber(c.FID) +
                                QStringLiteral(" AND {SubList_SLDJ.WBS}='15.2'"));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD01(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BillList(QStringLiteral("BD01"), report::kPortrait,
                              {{QStringLiteral("序号"), QStringLiteral("BD01.XNo"), 900},
                               {QStringLiteral("章次及科目名称"), QStringLiteral("BD01.Name"), 5600},
                               {QStringLiteral("金额（元）"), QStringLiteral("BD01.JEValue"), 2600, QStringLiteral("0")}},
                              true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD01")});
    r.order << QStringLiteral("BD01.XNo");
    r.SetTitle(QStringLiteral("工程量清单汇总表"));
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{BD01.FID}=") + BillNumber(c.FID));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD01_1(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BillList(QStringLiteral("BD01_1"), report::kPortrait,
                              {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1400},
                               {QStringLiteral("名称"), QStringLiteral("List.Name"), 5000},
                               {QStringLiteral("估计金额（元）"), QStringLiteral("List.JEValue"), 2600,
                                QStringLiteral("0")}},
                              false);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("List")});
    r.order << QStringLiteral("List.lngSort");
    r.SetTitle(QStringLiteral("专项暂定金额汇总表"));
    r.SetRecordSelectionFormula(QStringLiteral("{List.isTemp}=TRUE AND {List.FID}=") + BillNumber(c.FID));
    return std::move(t.r);
}

// The bill: a new page before an item whose PageBreak is ticked.
std::unique_ptr<Report> rptBD02(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BillList(QStringLiteral("BD02"), report::kPortrait,
                              {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1300},
                               {QStringLiteral("细目名称"), QStringLiteral("List.Name"), 3400},
                               {QStringLiteral("单位"), QStringLiteral("List.Unit"), 800},
                               {QStringLiteral("数量"), QStringLiteral("List.SLValue1"), 1300, QStringLiteral("0.000")},
                               {QStringLiteral("单价"), QStringLiteral("List.JADJ"), 1300, QStringLiteral("0.00")},
                               {QStringLiteral("合价"), QStringLiteral("List.JEValue"), 1500, QStringLiteral("0")}},
                              true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("List")});
    r.order << QStringLiteral("List.lngSort");
    r.pageBreakField = QStringLiteral("List.PageBreak");
    r.SetTitle(QStringLiteral("工程量清单"));
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{List.Shared}=False AND {List.Class}>2 AND {List.FID}=") +
                                BillNumber(c.FID));
    return std::move(t.r);
}

// The two tables across the bid sections: a printed page per page row of the
// heads (five sections a page), each section a quantity and a price column
// under the section's heading.
BillTemplate BidSectionPages(const QString& key, const QString& heads, const QString& lines,
                             const QString& heading, const std::vector<BillColumn>& lead) {
    std::vector<BillColumn> columns = lead;
    for (int n = 1; n <= 5; ++n) {
        columns.push_back({QStringLiteral("数量"), lines + QStringLiteral(".SL%1").arg(n), 1100, QStringLiteral("0.000")});
        columns.push_back({QStringLiteral("单价"), lines + QStringLiteral(".DJ%1").arg(n), 1100, QStringLiteral("0.00")});
    }
    BillTemplate t = BillFrame(key, report::kLandscape, BillWidth(columns), false);
    Report& r = *t.r;
    report::Group& page = BillGroup(r, lines + QStringLiteral(".PageNo"), true);
    // Row 1: the lead headings and the section names; row 2: quantity and price.
    int x = 0;
    for (const BillColumn& c : lead) {
        page.header.items.push_back(BillItem(ItemKind::Literal, c.heading, x, 0, c.width, 2 * kBillHeadHeight, Align::Center));
        page.header.items.push_back(BillItem(ItemKind::Box, QString(), x, 0, c.width, 2 * kBillHeadHeight));
        x += c.width;
    }
    for (int n = 1; n <= 5; ++n) {
        page.header.items.push_back(BillItem(ItemKind::Field, heads + QStringLiteral(".%1%2").arg(heading).arg(n), x, 0,
                                             2200, kBillHeadHeight, Align::Center));
        page.header.items.push_back(BillItem(ItemKind::Box, QString(), x, 0, 2200, kBillHeadHeight));
        x += 2200;
    }
    page.header.height = kBillHeadHeight;
    BillHeadings(page.header, kBillHeadHeight,
                 std::vector<BillColumn>(columns.begin() + static_cast<std::ptrdiff_t>(lead.size()), columns.end()),
                 BillWidth(lead));
    t.details->height = 0;
    BillCells(*t.details, 0, columns);
    return t;
}

std::unique_ptr<Report> rptBD02_1(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BidSectionPages(QStringLiteral("BD02_1"), QStringLiteral("BD02_1H"),
                                     QStringLiteral("BD02_1F"), QStringLiteral("hJE"),
                                     {{QStringLiteral("细目号"), QStringLiteral("BD02_1.strMe"), 1200},
                                      {QStringLiteral("细目名称"), QStringLiteral("BD02_1.Name"), 2800},
                                      {QStringLiteral("单位"), QStringLiteral("BD02_1.Unit"), 700}});
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD02_1"), QStringLiteral("BD02_1F"), QStringLiteral("BD02_1H")});
    BillJoin(r, QStringLiteral("BD02_1"), QStringLiteral("BD02_1F"),
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("strMe")},
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("strMe")});
    BillJoin(r, QStringLiteral("BD02_1F"), QStringLiteral("BD02_1H"),
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")},
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")});
    r.order << QStringLiteral("BD02_1.lngSort");
    r.SetTitle(QStringLiteral("各标段主要项目数量单价表"));
    r.SetRecordSelectionFormula(QStringLiteral("{BD02_1.PID}=") + BillNumber(c.PID) + QStringLiteral(" AND {BD02_1.FType}=") +
                                BillNumber(c.intFType));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD02_2(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BidSectionPages(QStringLiteral("BD02_2"), QStringLiteral("BD02_2H"),
                                     QStringLiteral("BD02_2F"), QStringLiteral("hX"),
                                     {{QStringLiteral("代号"), QStringLiteral("BD02_2.RCJCode"), 800},
                                      {QStringLiteral("名称"), QStringLiteral("List_DEDJ.Name"), 2600},
                                      {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700}});
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD02_2"), QStringLiteral("BD02_2F"), QStringLiteral("BD02_2H"),
                   QStringLiteral("List_DEDJ")});
    BillJoin(r, QStringLiteral("BD02_2"), QStringLiteral("BD02_2F"),
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("RCJCode")},
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("RCJCode")});
    BillJoin(r, QStringLiteral("BD02_2F"), QStringLiteral("BD02_2H"),
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")},
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")});
    BillJoin(r, QStringLiteral("BD02_2"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")},
             {QStringLiteral("Code")});
    r.order << QStringLiteral("BD02_2.Position");
    r.SetTitle(QStringLiteral("各标段主要材料数量单价表"));
    r.SetRecordSelectionFormula(QStringLiteral("{BD02_2.PID}=") + BillNumber(c.PID) + QStringLiteral(" AND {BD02_2.FType}=") +
                                BillNumber(c.intFType));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD03(const report::DesignerContext& c, clsDB_Tarvo*) {
    BillTemplate t = BillList(QStringLiteral("BD03"), report::kPortrait,
                              {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1400},
                               {QStringLiteral("名称"), QStringLiteral("List.Name"), 5000},
                               {QStringLiteral("金额（元）"), QStringLiteral("List.JEValue"), 2600, QStringLiteral("0")}},
                              true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("List")});
    r.order << QStringLiteral("List.lngSort");
    r.SetTitle(QStringLiteral("计日工汇总表"));
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=") + BillNumber(c.FID) + QStringLiteral(" AND {List.Parent}='15'"));
    return std::move(t.r);
}

// Unit-price analysis in the 03 layout: the items' own rows, with the
// sub-item rows when "显示定额" is ticked.
std::unique_ptr<Report> rptBD04_1(const report::DesignerContext& c, clsDB_Tarvo*) {
    std::vector<BillColumn> columns = {{QStringLiteral("编号"), QStringLiteral("BD04_4H.CodeText"), 1300},
                                       {QStringLiteral("名称"), QStringLiteral("BD04_4H.Name"), 2600},
                                       {QStringLiteral("单位"), QStringLiteral("BD04_4H.Unit"), 700},
                                       {QStringLiteral("数量"), QStringLiteral("BD04_4H.Value"), 1000, QStringLiteral("0.000")}};
    for (const BillColumn& fee : BillFeeChain(QStringLiteral("BD04_4H"))) columns.push_back(fee);
    BillTemplate t = BillList(QStringLiteral("BD04_1"), report::kLandscape, columns, true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD04_4H")});
    r.order << QStringLiteral("BD04_4H.FXCount") << QStringLiteral("BD04_4H.DECount");
    BillFileName(r, c);
    r.SetTitle(kAnalysisTitle);
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_4H.FID}=") + BillNumber(c.FID));
    if (c.chkDEShow != 1)
        r.SetRecordSelectionFormula(r.RecordSelectionFormula() + QStringLiteral(" AND {BD04_4H.DECount}=0"));
    return std::move(t.r);
}

// Unit-price analysis by sub-item: each analysed item (its own row, "BD04_2")
// with its sub-item rows.
std::unique_ptr<Report> rptBD04_2(const report::DesignerContext& c, clsDB_Tarvo*) {
    std::vector<BillColumn> columns = {{QStringLiteral("定额编号"), QStringLiteral("BD04_4H.CodeText"), 1300},
                                       {QStringLiteral("工程名称"), QStringLiteral("BD04_4H.Name"), 2600},
                                       {QStringLiteral("单位"), QStringLiteral("BD04_4H.Unit"), 700},
                                       {QStringLiteral("数量"), QStringLiteral("BD04_4H.Value"), 1000, QStringLiteral("0.000")}};
    for (const BillColumn& fee : BillFeeChain(QStringLiteral("BD04_4H"))) columns.push_back(fee);
    BillTemplate t = BillList(QStringLiteral("BD04_2"), report::kLandscape, columns, false);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD04_4H BD04_2"), QStringLiteral("BD04_4H")});
    BillJoin(r, QStringLiteral("BD04_2"), QStringLiteral("BD04_4H"), {QStringLiteral("FID"), QStringLiteral("WBS")},
             {QStringLiteral("FID"), QStringLiteral("WBS")});
    report::Group& item = BillGroup(r, QStringLiteral("BD04_2.FXCount"), false);
    BillCells(item.header, 0, {{QString(), QStringLiteral("BD04_2.CodeText"), 1300},
                               {QString(), QStringLiteral("BD04_2.Name"), 2600},
                               {QString(), QStringLiteral("BD04_2.Unit"), 700},
                               {QString(), QStringLiteral("BD04_2.Value"), 1000, QStringLiteral("0.000")},
                               {QString(), QStringLiteral("BD04_2.JAValue"), BillWidth(columns) - 5600 - 1000,
                                QStringLiteral("0")},
                               {QString(), QStringLiteral("BD04_2.JADJ"), 1000, QStringLiteral("0.00")}});
    r.order << QStringLiteral("BD04_4H.DECount");
    r.SetTitle(kAnalysisTitle);
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_2.DECount}=0 AND {BD04_4H.DECount}<>0 AND {BD04_4H.FID}=") +
                                BillNumber(c.FID));
    return std::move(t.r);
}

// The unit-price make-up of the items, page row by page row of the 08 layout.
std::unique_ptr<Report> BD04_5Designer(const report::DesignerContext& c, bool regional) {
    std::vector<BillColumn> columns = {{QStringLiteral("细目号"), QStringLiteral("BD04_3H.CodeText"), 1100},
                                       {QStringLiteral("细目名称"), QStringLiteral("BD04_3H.Name"), 1800},
                                       {QStringLiteral("单位"), QStringLiteral("BD04_3H.Unit"), 600},
                                       {QStringLiteral("单价"), QStringLiteral("BD04_3H.JADJ"), 1000, QStringLiteral("0.00")}};
    for (int n = 1; n <= 4; ++n) {
        columns.push_back({QStringLiteral("工程内容"), QStringLiteral("BD04_3H.SubItemName%1").arg(n), 1000});
        columns.push_back({QStringLiteral("金额"), QStringLiteral("BD04_3H.JAValue%1").arg(n), 700, QStringLiteral("0")});
    }
    BillTemplate t = BillList(QStringLiteral("BD04_5"), report::kPortrait, columns, !regional);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD04_3H")});
    r.order << QStringLiteral("BD04_3H.FXCount") << QStringLiteral("BD04_3H.PageNo");
    r.SetTitle(QStringLiteral("工程项目单价构成表"));
    if (!regional) BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_3H.FID}=") + BillNumber(c.FID));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD04_5(const report::DesignerContext& c, clsDB_Tarvo*) { return BD04_5Designer(c, false); }
std::unique_ptr<Report> rptBD04_5_jx(const report::DesignerContext& c, clsDB_Tarvo*) { return BD04_5Designer(c, true); }

// The resource lines of an item (BD04_4 with its catalogue row): name, unit,
// quantity, price, amount.
std::vector<BillColumn> ResourceColumns() {
    return {{QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), 2600},
            {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700},
            {QStringLiteral("数量"), QStringLiteral("BD04_4.SLValue"), 1300, QStringLiteral("0.000")},
            {QStringLiteral("单价"), QStringLiteral("BD04_4.DJValue"), 1300, QStringLiteral("0.00")},
            {QStringLiteral("金额"), QStringLiteral("BD04_4.JEValue"), 1500, QStringLiteral("0.00")}};
}

// A labelled amount of a footer row: label on the left, value under the amount column.
void BillFooterLine(Section& band, const QString& label, ItemKind kind, const QString& value, int width,
                    const QString& rate = QString()) {
    const int y = band.height;
    band.items.push_back(BillItem(ItemKind::Literal, label, 40, y, 3000, kBillRowHeight));
    if (!rate.isEmpty())
        band.items.push_back(BillItem(ItemKind::NamedText, rate, 3100, y, 1200, kBillRowHeight));
    band.items.push_back(BillItem(kind, value, width - 1500, y, 1460, kBillRowHeight, Align::Right, QStringLiteral("0.00")));
    band.items.push_back(BillItem(ItemKind::Box, QString(), 0, y, width, kBillRowHeight));
    band.height = y + kBillRowHeight;
}

// The item heading of the analysis sheets on one line: code, name, unit,
// quantity, then "单价" and the unit price at the right.
void AnalysisItemHeading(Section& band, const QString& t, int width) {
    const int y = band.height;
    const int name = width - 1300 - 700 - 1200 - 2000;
    band.items.push_back(BillItem(ItemKind::Field, t + QStringLiteral(".CodeText"), 40, y, 1220, kBillRowHeight));
    band.items.push_back(BillItem(ItemKind::Field, t + QStringLiteral(".Name"), 1340, y, name - 80, kBillRowHeight));
    int x = 1300 + name;
    band.items.push_back(BillItem(ItemKind::Field, t + QStringLiteral(".Unit"), x + 40, y, 620, kBillRowHeight));
    x += 700;
    band.items.push_back(BillItem(ItemKind::Field, t + QStringLiteral(".Value"), x + 40, y, 1120, kBillRowHeight,
                                  Align::Right, QStringLiteral("0.000")));
    x += 1200;
    band.items.push_back(BillItem(ItemKind::Literal, QStringLiteral("单价"), x + 40, y, 760, kBillRowHeight));
    band.items.push_back(BillItem(ItemKind::Field, t + QStringLiteral(".JADJ"), x + 800, y, 1160, kBillRowHeight,
                                  Align::Right, QStringLiteral("0.00")));
    band.items.push_back(BillItem(ItemKind::Box, QString(), 0, y, width, kBillRowHeight));
    band.height = y + kBillRowHeight;
}

// Unit-price analysis by item with every resource but the base-price line and
// the item's fees with the file's rates.
std::unique_ptr<Report> BD04_6Designer(const report::DesignerContext& c, const QString& title) {
    const std::vector<BillColumn> columns = ResourceColumns();
    BillTemplate t = BillFrame(QStringLiteral("BD04_6"), report::kLandscape, BillWidth(columns), false);
    Report& r = *t.r;
    const int width = BillWidth(columns);
    BillTables(r, {QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ")});
    BillJoin(r, QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), {QStringLiteral("FID"), QStringLiteral("WBS")},
             {QStringLiteral("FID"), QStringLiteral("WBS")});
    BillJoin(r, QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")}, {QStringLiteral("Code")});
    r.DeclareText(QStringLiteral("txtZBFL"), QStringLiteral("0%"));
    r.DeclareText(QStringLiteral("txtLRFL"), QStringLiteral("0%"));
    r.DeclareText(QStringLiteral("txtSJFL"), QStringLiteral("0%"));
    report::Group& item = BillGroup(r, QStringLiteral("BD04_4H.FXCount"), true);
    AnalysisItemHeading(item.header, QStringLiteral("BD04_4H"), width);
    BillHeadings(item.header, item.header.height, columns);
    BillFooterLine(item.footer, QStringLiteral("直接工程费"), ItemKind::Field, QStringLiteral("BD04_4H.ZJRCJ"), width);
    BillFooterLine(item.footer, QStringLiteral("其他直接费"), ItemKind::Field, QStringLiteral("BD04_4H.ZJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("现场经费"), ItemKind::Field, QStringLiteral("BD04_4H.XCValue"), width);
    BillFooterLine(item.footer, QStringLiteral("间接费"), ItemKind::Field, QStringLiteral("BD04_4H.JJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("施工技术装备费"), ItemKind::Field, QStringLiteral("BD04_4H.ZBValue"), width,
                   QStringLiteral("txtZBFL"));
    BillFooterLine(item.footer, QStringLiteral("计划利润"), ItemKind::Field, QStringLiteral("BD04_4H.LRValue"), width,
                   QStringLiteral("txtLRFL"));
    BillFooterLine(item.footer, QStringLiteral("税金"), ItemKind::Field, QStringLiteral("BD04_4H.SJValue"), width,
                   QStringLiteral("txtSJFL"));
    BillFooterLine(item.footer, QStringLiteral("合计"), ItemKind::Field, QStringLiteral("BD04_4H.JAValue"), width);
    t.details->height = 0;
    BillCells(*t.details, 0, columns);
    r.order << QStringLiteral("BD04_4.Position") << QStringLiteral("BD04_4.RCJCode");
    r.SetTitle(title);
    r.SetText(QStringLiteral("txtZBFL"), BillDecimal(c.FileProperty ? c.FileProperty(QStringLiteral("技术装备费率")) : 0) +
                                             QStringLiteral("%"));
    r.SetText(QStringLiteral("txtLRFL"), BillDecimal(c.FileProperty ? c.FileProperty(QStringLiteral("计划利润率")) : 0) +
                                             QStringLiteral("%"));
    r.SetText(QStringLiteral("txtSJFL"), BillDecimal(c.FileProperty ? c.FileProperty(QStringLiteral("税金综合税率")) : 0) +
                                             QStringLiteral("%"));
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_4.RCJCode}<>999 AND {BD04_4H.DECount}=0 AND {BD04_4H.FID}=") +
                                BillNumber(c.FID));
    return std::move(t.r);
}

std::unique_ptr<Report> rptBD04_6(const report::DesignerContext& c, clsDB_Tarvo*) {
    return BD04_6Designer(c, kAnalysisTitle);
}
std::unique_ptr<Report> rptBD04_6_jx(const report::DesignerContext& c, clsDB_Tarvo*) {
    return BD04_6Designer(c, QStringLiteral("工程项目单价分析表"));
}

// The key resources and, under each, the items that use it in list order.
std::unique_ptr<Report> rptBD05(const report::DesignerContext& c, clsDB_Tarvo*) {
    const std::vector<BillColumn> columns = {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1300},
                                             {QStringLiteral("细目名称"), QStringLiteral("List.Name"), 3200},
                                             {QStringLiteral("单位"), QStringLiteral("List.Unit"), 700},
                                             {QStringLiteral("工程数量"), QStringLiteral("List.SLValue1"), 1400,
                                              QStringLiteral("0.000")},
                                             {QStringLiteral("材料用量"), QStringLiteral("RCJList_08.SLValue"), 1600,
                                              QStringLiteral("0.000")}};
    BillTemplate t = BillList(QStringLiteral("BD05"), report::kPortrait, columns, true);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("List_DEDJ"), QStringLiteral("RCJList_08"), QStringLiteral("List")});
    BillJoin(r, QStringLiteral("List_DEDJ"), QStringLiteral("RCJList_08"), {QStringLiteral("Code")},
             {QStringLiteral("RCJCode")});
    BillJoin(r, QStringLiteral("RCJList_08"), QStringLiteral("List"), {QStringLiteral("FID"), QStringLiteral("WBS")},
             {QStringLiteral("FID"), QStringLiteral("WBS")});
    report::Group& key = BillGroup(r, QStringLiteral("List_DEDJ.Code"), false);
    key.header.items.push_back(BillItem(ItemKind::Field, QStringLiteral("List_DEDJ.Code"), 40, 0, 1260, kBillRowHeight));
    key.header.items.push_back(BillItem(ItemKind::Field, QStringLiteral("List_DEDJ.Name"), 1340, 0, 3160, kBillRowHeight));
    key.header.items.push_back(BillItem(ItemKind::Field, QStringLiteral("List_DEDJ.Unit"), 4540, 0, 660, kBillRowHeight));
    key.header.items.push_back(BillItem(ItemKind::Box, QString(), 0, 0, BillWidth(columns), kBillRowHeight));
    key.header.height = kBillRowHeight;
    r.order << QStringLiteral("List.lngSort");
    r.SetTitle(QStringLiteral("主要工料机用量分析表"));
    BillFileName(r, c);
    r.SetRecordSelectionFormula(QStringLiteral("{List_DEDJ.isKey}=TRUE AND {List.FID}=") + BillNumber(c.FID));
    return std::move(t.r);
}

// The sheet in the 08 layout: a printed page per page row, the item and its
// four sub-item columns at the top, the key resource lines, then the non-key
// material and machine totals of the page.
std::unique_ptr<Report> rptBD04_3(const report::DesignerContext& c, clsDB_Tarvo* db) {
    std::vector<BillColumn> columns = {{QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), 2200},
                                       {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 600}};
    for (int n = 1; n <= 4; ++n) {
        columns.push_back({QStringLiteral("定额"), QStringLiteral("BD04_3F.DEValue%1").arg(n), 900, QStringLiteral("0.000")});
        columns.push_back({QStringLiteral("数量"), QStringLiteral("BD04_3F.SLValue%1").arg(n), 900, QStringLiteral("0.000")});
        columns.push_back({QStringLiteral("金额"), QStringLiteral("BD04_3F.JEValue%1").arg(n), 1000, QStringLiteral("0.00")});
    }
    const int width = BillWidth(columns);
    BillTemplate t = BillFrame(QStringLiteral("BD04_3"), report::kLandscape, width, false);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD04_3H"), QStringLiteral("BD04_3F"), QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ")});
    BillJoin(r, QStringLiteral("BD04_3H"), QStringLiteral("BD04_3F"),
             {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo")},
             {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo")});
    BillJoin(r, QStringLiteral("BD04_3F"), QStringLiteral("BD04_4"),
             {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("RCJCode")},
             {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("RCJCode")});
    BillJoin(r, QStringLiteral("BD04_3F"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")}, {QStringLiteral("Code")});
    BillGroup(r, QStringLiteral("BD04_3H.FXCount"), false);
    report::Group& page = BillGroup(r, QStringLiteral("BD04_3H.PageNo"), true);
    AnalysisItemHeading(page.header, QStringLiteral("BD04_3H"), width);
    // The four sub-item columns: name, unit and quantity of each.
    std::vector<BillColumn> names = {{QStringLiteral("工程内容"), QString(), 2800}}, units = {{QStringLiteral("单位"), QString(), 2800}},
                            values = {{QStringLiteral("数量"), QString(), 2800}};
    for (int n = 1; n <= 4; ++n) {
        names.push_back({QString(), QStringLiteral("BD04_3H.SubItemName%1").arg(n), 2800});
        units.push_back({QString(), QStringLiteral("BD04_3H.Unit%1").arg(n), 2800});
        values.push_back({QString(), QStringLiteral("BD04_3H.Value%1").arg(n), 2800, QStringLiteral("0.000")});
    }
    for (const auto* row : {&names, &units, &values}) {
        const int y = page.header.height;
        page.header.items.push_back(BillItem(ItemKind::Literal, row->front().heading, 40, y, 2760, kBillRowHeight));
        std::vector<BillColumn> cells = *row;
        cells.front().field.clear();
        BillCells(page.header, y, cells);
    }
    BillHeadings(page.header, page.header.height, columns);
    // The non-key totals of the page, slot by slot under the amount columns.
    for (const auto& [label, base] : {std::pair{QStringLiteral("其他材料费"), QStringLiteral("JE_NotKeyCL")},
                                      std::pair{QStringLiteral("其他机械使用费"), QStringLiteral("JE_NotKeyJX")}}) {
        std::vector<BillColumn> cells = {{QString(), QString(), 2800}};
        for (int n = 1; n <= 4; ++n) {
            cells.push_back({QString(), QString(), 1800});
            cells.push_back({QString(), QStringLiteral("BD04_3H.") + base + QString::number(n), 1000, QStringLiteral("0.00")});
        }
        const int y = page.footer.height;
        page.footer.items.push_back(BillItem(ItemKind::Literal, label, 40, y, 2760, kBillRowHeight));
        BillCells(page.footer, y, cells);
    }
    t.details->height = 0;
    BillCells(*t.details, 0, columns);
    r.order << QStringLiteral("BD04_3F.Position") << QStringLiteral("BD04_3F.RCJCode");
    // The totals first: an error ends the initialisation before title and selection.
    NonKeyTotals::Write_BD04_3(*db, c.FID);
    r.SetTitle(kAnalysisTitle);
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_3H.FID}=") + BillNumber(c.FID));
    return std::move(t.r);
}

// The sheet with one total column per item: the item, its key resource lines,
// its non-key material and machine totals and fees.
std::unique_ptr<Report> rptBD04_4(const report::DesignerContext& c, clsDB_Tarvo* db) {
    const std::vector<BillColumn> columns = ResourceColumns();
    const int width = BillWidth(columns);
    BillTemplate t = BillFrame(QStringLiteral("BD04_4"), report::kLandscape, width, false);
    Report& r = *t.r;
    BillTables(r, {QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ")});
    BillJoin(r, QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), {QStringLiteral("FID"), QStringLiteral("WBS")},
             {QStringLiteral("FID"), QStringLiteral("WBS")});
    BillJoin(r, QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")}, {QStringLiteral("Code")});
    report::Group& item = BillGroup(r, QStringLiteral("BD04_4H.FXCount"), true);
    AnalysisItemHeading(item.header, QStringLiteral("BD04_4H"), width);
    BillHeadings(item.header, item.header.height, columns);
    BillFooterLine(item.footer, QStringLiteral("其他材料费"), ItemKind::Field, QStringLiteral("BD04_4H.JE_NotKeyCL"), width);
    BillFooterLine(item.footer, QStringLiteral("其他机械使用费"), ItemKind::Field, QStringLiteral("BD04_4H.JE_NotKeyJX"), width);
    BillFooterLine(item.footer, QStringLiteral("直接工程费"), ItemKind::Field, QStringLiteral("BD04_4H.ZJRCJ"), width);
    BillFooterLine(item.footer, QStringLiteral("其他直接费"), ItemKind::Field, QStringLiteral("BD04_4H.ZJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("现场经费"), ItemKind::Field, QStringLiteral("BD04_4H.XCValue"), width);
    BillFooterLine(item.footer, QStringLiteral("间接费"), ItemKind::Field, QStringLiteral("BD04_4H.JJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("施工技术装备费"), ItemKind::Field, QStringLiteral("BD04_4H.ZBValue"), width);
    BillFooterLine(item.footer, QStringLiteral("计划利润"), ItemKind::Field, QStringLiteral("BD04_4H.LRValue"), width);
    BillFooterLine(item.footer, QStringLiteral("税金"), ItemKind::Field, QStringLiteral("BD04_4H.SJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("合计"), ItemKind::Field, QStringLiteral("BD04_4H.JAValue"), width);
    t.details->height = 0;
    BillCells(*t.details, 0, columns);
    r.order << QStringLiteral("BD04_4.Position") << QStringLiteral("BD04_4.RCJCode");
    NonKeyTotals::Write_BD04_4(*db, c.FID);
    r.SetTitle(kAnalysisTitle);
    r.SetRecordSelectionFormula(QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_4H.DECount}=0 AND {BD04_4H.FID}=") +
                                BillNumber(c.FID));
    return std::move(t.r);
}

}  // namespace

namespace reporttemplates {

void RegisterBillDesigners() {
    const std::pair<const char*, report::Designer> designers[] = {
        {"rptBD01", rptBD01},         {"rptBD01_1", rptBD01_1},       {"rptBD02", rptBD02},
        {"rptBD02_1", rptBD02_1},     {"rptBD02_2", rptBD02_2},       {"rptBD03", rptBD03},
        {"rptBD03_1", rptBD03_1},     {"rptBD03_2", rptBD03_2},       {"rptBD04_1", rptBD04_1},
        {"rptBD04_2", rptBD04_2},     {"rptBD04_5", rptBD04_5},       {"rptBD04_5_jx", rptBD04_5_jx},
        {"rptBD04_6", rptBD04_6},     {"rptBD04_6_jx", rptBD04_6_jx}, {"rptBD05", rptBD05},
        {"rptBD04_3", rptBD04_3},     {"rptBD04_4", rptBD04_4},
    };
    for (const auto& [name, designer] : designers) report::Designers::Register(QString::fromLatin1(name), designer);
}

}  // namespace reporttemplates
