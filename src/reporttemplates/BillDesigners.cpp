// The printed reports of the bid-section files (the "标表" reports): the bill
// of quantities and its summaries, the day-work tables, the unit-price analysis
// sheets and the key-resource table. One designer serves every paper; the
// report factory picks the regional twins of BD04_5 and BD04_6 by its option.
//
// None of them sets the project texts or reads the project kind: each title is
// one branch for every kind (the day-work designer chooses its branch by the
// key it is created for), and the selections restrict the rows to the selected
// file's FID or, for the two tables across the bid sections, to the project's
// PID and the file kind. The two analysis sheets that list only key resources
// first write the non-key totals of their pages or items (NonKeyTotals), then
// set title and selection; an error there ends the creation before either.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/NonKeyTotals.h"
#include "reporttemplates/ReportFrame.h"

namespace {

using report::Align;
using report::DesignerContext;
using report::ItemKind;
using report::Report;
using report::ReportItem;
using report::Section;
using report::SectionKind;
using reporttemplates::Column;
using reporttemplates::TitleBranch;

constexpr int kBillRow = 360;  // twips, as the frame's detail rows

// ---- titles: one branch for every project kind ---------------------------------------------

TitleBranch BillTitleBranch(const QString& title) {
    TitleBranch b;
    b.PType = reporttemplates::kEveryOtherKind;
    b.title = title;
    return b;
}

void SetBillTitle(Report& r, const DesignerContext& c, const QString& title) {
    const TitleBranch branch[] = {BillTitleBranch(title)};
    reporttemplates::ApplyTitle(r, c, branch);
}

const QString kBillAnalysisTitle = QStringLiteral("单　价　分　析　表");

// ---- template helpers for the grouped layouts --------------------------------------------

ReportItem BillItem(ItemKind kind, const QString& text, int x, int y, int width, int height, Align align = Align::Left,
                    const QString& format = QString()) {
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

int BillWidth(const std::vector<Column>& columns) {
    int width = 0;
    for (const Column& c : columns) width += c.width;
    return width;
}

// The headings of columns into a band at y from x, each in its box; the band grows.
void BillHeadings(Section& band, int y, const std::vector<Column>& columns, int x = 0) {
    for (const Column& c : columns) {
        ReportItem h = BillItem(ItemKind::Literal, c.heading, x + 40, y + 30, c.width - 80, kBillRow - 60, Align::Center);
        h.bold = true;
        band.items.push_back(h);
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillRow));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillRow);
}

// The cells of columns into a band at y, each in its box (an empty field: an empty box).
void BillCells(Section& band, int y, const std::vector<Column>& columns) {
    int x = 0;
    for (const Column& c : columns) {
        if (!c.field.isEmpty())
            band.items.push_back(BillItem(ItemKind::Field, c.field, x + 40, y + 30, c.width - 80, kBillRow - 60,
                                          c.align, c.format));
        band.items.push_back(BillItem(ItemKind::Box, QString(), x, y, c.width, kBillRow));
        x += c.width;
    }
    band.height = std::max(band.height, y + kBillRow);
}

// A footer line across the width: a caption, optionally a rate, and a field at
// the right in "0.00". The rate is the stated one (a text object) where it
// stands over the fee and its base (the sum of the base fields) to the
// roundings of the item's quantity, else the rate the fee bears after an
// adjustment.
void BillFooterLine(Section& band, const QString& caption, const QString& field, int width,
                    const QString& rate = QString(), const QStringList& base = {},
                    const QString& quantity = QString()) {
    const int y = band.height;
    band.items.push_back(BillItem(ItemKind::Literal, caption, 40, y + 30, 2400, kBillRow - 60));
    if (!rate.isEmpty()) {
        ReportItem r = BillItem(ItemKind::Rate, rate, 2500, y + 30, 1200, kBillRow - 60);
        r.other = field;
        r.base = base;
        r.when = quantity;
        band.items.push_back(r);
    }
    band.items.push_back(
        BillItem(ItemKind::Field, field, width - 1540, y + 30, 1500, kBillRow - 60, Align::Right, QStringLiteral("0.00")));
    band.items.push_back(BillItem(ItemKind::Box, QString(), 0, y, width, kBillRow));
    band.height = y + kBillRow;
}

// The heading line of an analysed item: code, name, unit, quantity, then
// "单价" and the unit price at the right.
void BillItemHeading(Section& band, const QString& t, int width) {
    const int name = std::max(1200, width - 1300 - 700 - 1200 - 2000);
    BillCells(band, band.height,
              {{QString(), t + QStringLiteral(".CodeText"), 1300},
               {QString(), t + QStringLiteral(".Name"), name},
               {QString(), t + QStringLiteral(".Unit"), 700},
               {QString(), t + QStringLiteral(".Value"), 1200, Align::Right, QStringLiteral("0.000")},
               {QString(), QString(), 800},
               {QString(), t + QStringLiteral(".JADJ"), 1200, Align::Right, QStringLiteral("0.00")}});
    band.items.push_back(BillItem(ItemKind::Literal, QStringLiteral("单价"), 1300 + name + 700 + 1200 + 40,
                                  band.height - kBillRow + 30, 720, kBillRow - 60, Align::Center));
}

// A group of the rows by a field, with empty header and footer bands.
report::Group& BillGroup(Report& r, const QString& field, bool newPage) {
    report::Group g;
    g.field = field;
    g.newPageBefore = newPage;
    const QString n = QString::number(r.groups.size() + 1);
    g.header = Section(QStringLiteral("GroupHeaderSection") + n, SectionKind::GroupHeader, 0);
    g.footer = Section(QStringLiteral("GroupFooterSection") + n, SectionKind::GroupFooter, 0);
    r.groups.push_back(g);
    return r.groups.back();
}

// The column headings of the frame's page header left out: the grouped
// layouts print them inside each group.
void BillNoPageHeadings(Report& r) {
    if (Section* s = r.FindSection(QStringLiteral("Section2"))) s->suppress = true;
}

reporttemplates::HeadText BillFileNameText() {
    reporttemplates::HeadText h;
    h.name = QStringLiteral("txtFileName");
    h.defaultText = QString();
    h.caption = QStringLiteral("标段：");
    return h;
}

reporttemplates::Template BillTemplate(const QString& key, int orientation, bool fileName) {
    reporttemplates::Template t;
    t.key = key;
    t.orientation = orientation;
    if (fileName) t.texts.push_back(BillFileNameText());
    return t;
}

void BillJoin(Report& r, const QString& left, const QString& right, const QStringList& leftFields,
              const QStringList& rightFields) {
    r.joins.push_back({left, right, leftFields, rightFields});
}

// ---- the bill and its summaries -------------------------------------------------------------

std::unique_ptr<Report> rptBD01(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD01"), report::kPortrait, true);
    t.tables = {report::Table(QStringLiteral("BD01"))};
    t.order = {QStringLiteral("BD01.XNo")};
    t.columns = {{QStringLiteral("序号"), QStringLiteral("BD01.XNo"), 900, Align::Center},
                 {QStringLiteral("章次及科目名称"), QStringLiteral("BD01.Name"), 5600},
                 {QStringLiteral("金额（元）"), QStringLiteral("BD01.JEValue"), 2600, Align::Right, QStringLiteral("0")}};
    auto r = reporttemplates::MakeTemplate(t);
    SetBillTitle(*r, c, QStringLiteral("工程量清单汇总表"));
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(reporttemplates::FileFormula(QStringLiteral("BD01"), c));
    return r;
}

std::unique_ptr<Report> rptBD01_1(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD01_1"), report::kPortrait, false);
    t.tables = {report::Table(QStringLiteral("List"))};
    t.order = {QStringLiteral("List.lngSort")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1400},
                 {QStringLiteral("名称"), QStringLiteral("List.Name"), 5000},
                 {QStringLiteral("估计金额（元）"), QStringLiteral("List.JEValue"), 2600, Align::Right,
                  QStringLiteral("0")}};
    auto r = reporttemplates::MakeTemplate(t);
    SetBillTitle(*r, c, QStringLiteral("专项暂定金额汇总表"));
    r->SetRecordSelectionFormula(QStringLiteral("{List.isTemp}=TRUE AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("List"), c));
    return r;
}

// The bill: the items below the chapters that were not apportioned, a new page
// before an item whose PageBreak is ticked, by chapter: the chapter's code and
// name over its items, "本章合计" with the chapter's amount under them, and
// the bill's total at the end. An item carries its chapter's number (XNo, as
// the summary BD01 does); the chapter's row is found through the summary's row
// of that number (same number and name), and the bill's row as the chapter's
// parent. The joins keep an item whose chapter is not found.
std::unique_ptr<Report> rptBD02(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD02"), report::kPortrait, true);
    t.tables = {report::Table(QStringLiteral("List")), report::Table(QStringLiteral("BD01")),
                report::Table(QStringLiteral("List"), QStringLiteral("Chapter")),
                report::Table(QStringLiteral("List"), QStringLiteral("Bill"))};
    report::Join summary{QStringLiteral("List"), QStringLiteral("BD01"), {"FID", "XNo"}, {"FID", "XNo"}};
    report::Join chapter{QStringLiteral("BD01"), QStringLiteral("Chapter"), {"FID", "XNo", "Name"}, {"FID", "XNo", "Name"}};
    report::Join bill{QStringLiteral("Chapter"), QStringLiteral("Bill"), {"FID", "Parent"}, {"FID", "WBS"}};
    summary.outer = chapter.outer = bill.outer = true;
    t.joins = {summary, chapter, bill};
    t.order = {QStringLiteral("List.lngSort")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1300},
                 {QStringLiteral("细目名称"), QStringLiteral("List.Name"), 3400},
                 {QStringLiteral("单位"), QStringLiteral("List.Unit"), 800, Align::Center},
                 {QStringLiteral("数量"), QStringLiteral("List.SLValue1"), 1300, Align::Right, QStringLiteral("0.000")},
                 {QStringLiteral("单价"), QStringLiteral("List.JADJ"), 1300, Align::Right, QStringLiteral("0.00")},
                 {QStringLiteral("合价"), QStringLiteral("List.JEValue"), 1500, Align::Right, QStringLiteral("0")}};
    t.columns.back().footField = QStringLiteral("Bill.JEValue");
    t.totalCaption = QStringLiteral("合计");
    const int width = reporttemplates::TableWidth(t);
    const int amount = t.columns.back().width;
    auto r = reporttemplates::MakeTemplate(t);
    r->pageBreakField = QStringLiteral("List.PageBreak");
    report::Group& group = BillGroup(*r, QStringLiteral("List.XNo"), false);
    BillCells(group.header, 0,
              {{QString(), QStringLiteral("Chapter.strMe"), t.columns.front().width},
               {QString(), QStringLiteral("Chapter.Name"), width - t.columns.front().width}});
    group.footer.items.push_back(
        BillItem(ItemKind::Literal, QStringLiteral("本章合计"), 40, 30, width - amount - 80, kBillRow - 60, Align::Center));
    group.footer.items.push_back(BillItem(ItemKind::Box, QString(), 0, 0, width - amount, kBillRow));
    group.footer.items.push_back(BillItem(ItemKind::Field, QStringLiteral("Chapter.JEValue"), width - amount + 40, 30,
                                          amount - 80, kBillRow - 60, Align::Right, QStringLiteral("0")));
    group.footer.items.push_back(BillItem(ItemKind::Box, QString(), width - amount, 0, amount, kBillRow));
    group.footer.height = kBillRow;
    SetBillTitle(*r, c, QStringLiteral("工程量清单"));
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(QStringLiteral("{List.Shared}=False AND {List.Class}>2 AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("List"), c));
    return r;
}

// The two tables across the bid sections: a printed page per page row of the
// heads table (five sections a page), each section a quantity and a price
// column under the section's heading (the heads' field prefix & 1 … 5).
std::unique_ptr<Report> BidSectionPages(const QString& key, const QString& rows, const QString& lines,
                                        const QString& heads, const QString& heading, const std::vector<Column>& lead,
                                        const QStringList& rowKey) {
    reporttemplates::Template t = BillTemplate(key, report::kLandscape, false);
    t.tables = {report::Table(rows), report::Table(lines), report::Table(heads)};
    t.columns = lead;
    for (int n = 1; n <= 5; ++n) {
        t.columns.push_back({QStringLiteral("数量"), lines + QStringLiteral(".SL%1").arg(n), 1100, Align::Right,
                             QStringLiteral("0.000")});
        t.columns.push_back({QStringLiteral("单价"), lines + QStringLiteral(".DJ%1").arg(n), 1100, Align::Right,
                             QStringLiteral("0.00")});
    }
    auto r = reporttemplates::MakeTemplate(t);
    BillNoPageHeadings(*r);
    BillJoin(*r, rows, lines, QStringList{QStringLiteral("PID"), QStringLiteral("FType")} + rowKey,
             QStringList{QStringLiteral("PID"), QStringLiteral("FType")} + rowKey);
    BillJoin(*r, lines, heads, {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")},
             {QStringLiteral("PID"), QStringLiteral("FType"), QStringLiteral("PageNo")});
    report::Group& page = BillGroup(*r, lines + QStringLiteral(".PageNo"), true);
    // Row 1: the lead headings over both rows and the five section names; row
    // 2: quantity and price of each section.
    int x = 0;
    for (const Column& col : lead) {
        ReportItem h = BillItem(ItemKind::Literal, col.heading, x + 40, 30, col.width - 80, 2 * kBillRow - 60,
                                Align::Center);
        h.bold = true;
        page.header.items.push_back(h);
        page.header.items.push_back(BillItem(ItemKind::Box, QString(), x, 0, col.width, 2 * kBillRow));
        x += col.width;
    }
    for (int n = 1; n <= 5; ++n) {
        page.header.items.push_back(BillItem(ItemKind::Field, heads + QStringLiteral(".%1%2").arg(heading).arg(n),
                                             x + 40, 30, 2200 - 80, kBillRow - 60, Align::Center));
        page.header.items.push_back(BillItem(ItemKind::Box, QString(), x, 0, 2200, kBillRow));
        x += 2200;
    }
    BillHeadings(page.header, kBillRow,
                 std::vector<Column>(t.columns.begin() + static_cast<std::ptrdiff_t>(lead.size()), t.columns.end()),
                 BillWidth(lead));
    return r;
}

// Before the project summary has filled the table for the bid sections of the
// project, a note under the title says why the table is empty and what to do.
void BillNotSummedNote(Report& r, clsDB_Tarvo* db, const DesignerContext& c, const QString& table) {
    if (!db || !db->Database()) return;
    const auto rs = db->Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PID = :PID AND FType = :F").arg(table), dao::dbOpenSnapshot,
        {{QStringLiteral("PID"), c.PID}, {QStringLiteral("F"), c.intFType}});
    if (!rs->IsEOF() && rs->Fields(0).Value().ToInt() > 0) return;
    Section note(QStringLiteral("Section9"), SectionKind::ReportHeader, 900);
    ReportItem text = BillItem(ItemKind::Literal,
                               QStringLiteral("本表尚无数据：各标段的数据由“汇总计算”汇总。请先进行“汇总计算”，然后打印本表。"),
                               0, 200, 14000, 600, Align::Left);
    text.wrap = true;
    text.fontSize = 12;
    note.items.push_back(text);
    auto at = r.sections.begin();
    while (at != r.sections.end() && at->name != QLatin1String("Section1")) ++at;
    r.sections.insert(at == r.sections.end() ? r.sections.begin() : at + 1, std::move(note));
}

std::unique_ptr<Report> rptBD02_1(const DesignerContext& c, clsDB_Tarvo* db) {
    auto r = BidSectionPages(QStringLiteral("BD02_1"), QStringLiteral("BD02_1"), QStringLiteral("BD02_1F"),
                             QStringLiteral("BD02_1H"), QStringLiteral("hJE"),
                             {{QStringLiteral("细目号"), QStringLiteral("BD02_1.strMe"), 1200},
                              {QStringLiteral("细目名称"), QStringLiteral("BD02_1.Name"), 2800},
                              {QStringLiteral("单位"), QStringLiteral("BD02_1.Unit"), 700, Align::Center}},
                             {QStringLiteral("strMe")});
    r->order = {QStringLiteral("BD02_1.lngSort")};
    SetBillTitle(*r, c, QStringLiteral("各标段主要项目数量单价表"));
    r->SetRecordSelectionFormula(reporttemplates::ProjectFormula(QStringLiteral("BD02_1"), c));
    BillNotSummedNote(*r, db, c, QStringLiteral("BD02_1"));
    return r;
}

std::unique_ptr<Report> rptBD02_2(const DesignerContext& c, clsDB_Tarvo* db) {
    auto r = BidSectionPages(QStringLiteral("BD02_2"), QStringLiteral("BD02_2"), QStringLiteral("BD02_2F"),
                             QStringLiteral("BD02_2H"), QStringLiteral("hX"),
                             {{QStringLiteral("代号"), QStringLiteral("BD02_2.RCJCode"), 800, Align::Center},
                              {QStringLiteral("名称"), QStringLiteral("List_DEDJ.Name"), 2600},
                              {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700, Align::Center}},
                             {QStringLiteral("RCJCode")});
    r->tables.emplace_back(QStringLiteral("List_DEDJ"));
    BillJoin(*r, QStringLiteral("BD02_2"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")},
             {QStringLiteral("Code")});
    r->order = {QStringLiteral("BD02_2.Position")};
    SetBillTitle(*r, c, QStringLiteral("各标段主要材料数量单价表"));
    r->SetRecordSelectionFormula(reporttemplates::ProjectFormula(QStringLiteral("BD02_2"), c));
    BillNotSummedNote(*r, db, c, QStringLiteral("BD02_2"));
    return r;
}

// ---- day work ------------------------------------------------------------------------------

std::unique_ptr<Report> rptBD03(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD03"), report::kPortrait, true);
    t.tables = {report::Table(QStringLiteral("List"))};
    t.order = {QStringLiteral("List.lngSort")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1400},
                 {QStringLiteral("名称"), QStringLiteral("List.Name"), 5000},
                 {QStringLiteral("金额（元）"), QStringLiteral("List.JEValue"), 2600, Align::Right, QStringLiteral("0")}};
    auto r = reporttemplates::MakeTemplate(t);
    SetBillTitle(*r, c, QStringLiteral("计日工汇总表"));
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(reporttemplates::FileFormula(QStringLiteral("List"), c) +
                                 QStringLiteral(" AND {List.Parent}='15'"));
    return r;
}

// A day-work table: its rows of SubList_SLDJ and a subtotal row at the end.
// priceHead and subTotal name text objects when they begin with "txt", else
// they are the template's fixed texts. A row prints its price and amount with
// its taxes (JADJ, JAValue), so that the subtotal is what the day-work item
// carries to 标表3: 200 days at 95 with a tax of 3.41 % give 98.24 and 19648.
std::unique_ptr<Report> DayWorkTemplate(const QString& key, const QString& priceHead, const QString& subTotal) {
    reporttemplates::Template t = BillTemplate(key, report::kPortrait, true);
    t.tables = {report::Table(QStringLiteral("SubList_SLDJ"))};
    t.order = {QStringLiteral("SubList_SLDJ.ItemCount")};
    t.columns = {{QStringLiteral("编号"), QStringLiteral("SubList_SLDJ.ItemCount"), 800, Align::Center},
                 {QStringLiteral("名称"), QStringLiteral("SubList_SLDJ.Name"), 3600},
                 {QStringLiteral("单位"), QStringLiteral("SubList_SLDJ.Unit"), 900, Align::Center},
                 {QStringLiteral("暂定数量"), QStringLiteral("SubList_SLDJ.SLValue"), 1300, Align::Right,
                  QStringLiteral("0.000")},
                 {priceHead, QStringLiteral("SubList_SLDJ.JADJ"), 1600, Align::Right, QStringLiteral("0.00")},
                 {QStringLiteral("合价（元）"), QStringLiteral("SubList_SLDJ.JAValue"), 1600, Align::Right,
                  QStringLiteral("0"), false, false, true}};
    t.totalCaption = subTotal;
    auto r = reporttemplates::MakeTemplate(t);
    // A heading or caption that names a text object prints that object.
    for (const char* band : {"Section2", "Section4"})
        if (Section* s = r->FindSection(QString::fromLatin1(band)))
            for (ReportItem& item : s->items)
                if (item.kind == ItemKind::Literal && item.text.startsWith(QLatin1String("txt")))
                    item.kind = ItemKind::NamedText;
    // The subtotal caption spans every column before the amount, in one box.
    if (Section* total = r->FindSection(QStringLiteral("Section4"))) {
        const int span = reporttemplates::TableWidth(t) - t.columns.back().width;
        std::erase_if(total->items, [&](const ReportItem& i) { return i.kind == ItemKind::Box && i.x < span; });
        for (ReportItem& item : total->items)
            if (item.kind != ItemKind::Total && item.kind != ItemKind::Box) {
                item.x = 40;
                item.width = span - 80;
                item.align = Align::Center;
            }
        total->items.push_back(BillItem(ItemKind::Box, QString(), 0, 0, span, t.rowHeight));
    }
    return r;
}

// The day-work tables of labour (BD03_1) and machines (BD03_3) share one
// designer; it serves the key it is created for (the context's), never the
// entry selected in the report list, so a batch print of BD03_3 prints the
// machines whatever is selected. A key of neither sets no title, no subtotal
// and no price heading and selects the empty item code.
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

std::unique_ptr<Report> rptBD03_1(const DesignerContext& c, clsDB_Tarvo*) {
    auto r = DayWorkTemplate(QStringLiteral("BD03_1"), QStringLiteral("txtPriceHead"), QStringLiteral("txtSubTotal"));
    r->DeclareText(QStringLiteral("txtPriceHead"), QStringLiteral("单价（元）"));
    r->DeclareText(QStringLiteral("txtSubTotal"), QStringLiteral("小计"));
    const auto entry = std::find_if(std::begin(kDayWork), std::end(kDayWork),
                                    [&](const DayWorkEntry& e) { return c.key == QLatin1String(e.key); });
    QString wbs;
    if (entry != std::end(kDayWork)) {
        SetBillTitle(*r, c, QString::fromUtf8(entry->title));
        reporttemplates::SetText(*r, QStringLiteral("txtSubTotal"), QString::fromUtf8(entry->subTotal));
        if (entry->priceHead)
            reporttemplates::SetText(*r, QStringLiteral("txtPriceHead"), QString::fromUtf8(entry->priceHead));
        wbs = QString::fromUtf8(entry->wbs);
    }
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(reporttemplates::Formula()
                                     .Piece(QStringLiteral("{SubList_SLDJ.FID}="))
                                     .Integer(c.FID)
                                     .Piece(QStringLiteral(" AND {SubList_SLDJ.WBS}='"))
                                     .Quoted(wbs)
                                     .Text());
    return r;
}

std::unique_ptr<Report> rptBD03_2(const DesignerContext& c, clsDB_Tarvo*) {
    auto r = DayWorkTemplate(QStringLiteral("BD03_2"), QStringLiteral("单价（元）"),
                             QStringLiteral("计日工材料小计（结转计日工汇总表）"));
    SetBillTitle(*r, c, QStringLiteral("计日工材料单价表"));
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(reporttemplates::FileFormula(QStringLiteral("SubList_SLDJ"), c) +
                                 QStringLiteral(" AND {SubList_SLDJ.WBS}='15.2'"));
    return r;
}

// ---- unit-price analysis --------------------------------------------------------------------

// The fee chain of an analysis row of table t.
std::vector<Column> BillFeeChain(const QString& t) {
    const QString f = QStringLiteral("0");
    return {{QStringLiteral("人工费"), t + ".RGValue", 1000, Align::Right, f},
            {QStringLiteral("材料费"), t + ".CLValue", 1000, Align::Right, f},
            {QStringLiteral("机械使用费"), t + ".JXValue", 1100, Align::Right, f},
            {QStringLiteral("其他工程费"), t + ".QTGC", 1000, Align::Right, f},
            {QStringLiteral("其他直接费"), t + ".ZJValue", 1000, Align::Right, f},
            {QStringLiteral("现场经费"), t + ".XCValue", 1000, Align::Right, f},
            {QStringLiteral("间接费"), t + ".JJValue", 1000, Align::Right, f},
            {QStringLiteral("施工技术装备费"), t + ".ZBValue", 1300, Align::Right, f},
            {QStringLiteral("计划利润"), t + ".LRValue", 1000, Align::Right, f},
            {QStringLiteral("税金"), t + ".SJValue", 900, Align::Right, f},
            {QStringLiteral("合计"), t + ".JAValue", 1100, Align::Right, f},
            {QStringLiteral("单价"), t + ".JADJ", 1000, Align::Right, QStringLiteral("0.00")}};
}

std::vector<Column> BillAnalysisColumns(const QString& codeHeading, const QString& nameHeading) {
    std::vector<Column> columns = {
        {codeHeading, QStringLiteral("BD04_4H.CodeText"), 1300},
        {nameHeading, QStringLiteral("BD04_4H.Name"), 2600},
        {QStringLiteral("单位"), QStringLiteral("BD04_4H.Unit"), 700, Align::Center},
        {QStringLiteral("数量"), QStringLiteral("BD04_4H.Value"), 1000, Align::Right, QStringLiteral("0.000")}};
    for (const Column& fee : BillFeeChain(QStringLiteral("BD04_4H"))) columns.push_back(fee);
    return columns;
}

// The analysis in the 03 layout: the items' own rows, with their sub-item rows
// when "显示定额" is ticked (1): the formula read back and extended otherwise.
std::unique_ptr<Report> rptBD04_1(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD04_1"), report::kLandscape, true);
    t.tables = {report::Table(QStringLiteral("BD04_4H"))};
    t.order = {QStringLiteral("BD04_4H.FXCount"), QStringLiteral("BD04_4H.DECount")};
    t.columns = BillAnalysisColumns(QStringLiteral("编号"), QStringLiteral("名称"));
    auto r = reporttemplates::MakeTemplate(t);
    reporttemplates::SetFileName(*r, c);
    SetBillTitle(*r, c, kBillAnalysisTitle);
    r->SetRecordSelectionFormula(reporttemplates::FileFormula(QStringLiteral("BD04_4H"), c));
    if (c.chkDEShow != 1)
        r->SetRecordSelectionFormula(r->RecordSelectionFormula() + QStringLiteral(" AND {BD04_4H.DECount}=0"));
    return r;
}

// The analysis by sub-item: each analysed item (its own row under the alias
// "BD04_2") with its sub-item rows.
std::unique_ptr<Report> rptBD04_2(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD04_2"), report::kLandscape, false);
    t.tables = {report::Table(QStringLiteral("BD04_4H"), QStringLiteral("BD04_2")),
                report::Table(QStringLiteral("BD04_4H"))};
    t.joins = {{QStringLiteral("BD04_2"), QStringLiteral("BD04_4H"), {QStringLiteral("FID"), QStringLiteral("WBS")},
                {QStringLiteral("FID"), QStringLiteral("WBS")}}};
    t.order = {QStringLiteral("BD04_4H.DECount")};
    t.columns = BillAnalysisColumns(QStringLiteral("定额编号"), QStringLiteral("工程名称"));
    auto r = reporttemplates::MakeTemplate(t);
    report::Group& item = BillGroup(*r, QStringLiteral("BD04_2.FXCount"), false);
    BillItemHeading(item.header, QStringLiteral("BD04_2"), reporttemplates::TableWidth(t));
    SetBillTitle(*r, c, kBillAnalysisTitle);
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_2.DECount}=0 AND {BD04_4H.DECount}<>0 AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("BD04_4H"), c));
    return r;
}

// The unit-price make-up of the items, page row by page row of the 08 layout:
// the unit price, the amount the item received by apportioning (摊销费) and
// the amounts of its sub-items; the regional twin has its own template and no
// file name.
std::unique_ptr<Report> BD04_5Designer(const DesignerContext& c, bool regional) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD04_5"), report::kPortrait, !regional);
    t.tables = {report::Table(QStringLiteral("BD04_3H"))};
    t.order = {QStringLiteral("BD04_3H.FXCount"), QStringLiteral("BD04_3H.PageNo")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("BD04_3H.CodeText"), 1100},
                 {QStringLiteral("细目名称"), QStringLiteral("BD04_3H.Name"), 1800, Align::Left, QString(), false, true},
                 {QStringLiteral("单位"), QStringLiteral("BD04_3H.Unit"), 600, Align::Center},
                 {QStringLiteral("单价"), QStringLiteral("BD04_3H.JADJ"), 1000, Align::Right, QStringLiteral("0.00")},
                 {QStringLiteral("摊销费"), QStringLiteral("BD04_3H.QTGC"), 800, Align::Right, QStringLiteral("0"), true}};
    for (int n = 1; n <= 4; ++n) {
        t.columns.push_back({regional ? QStringLiteral("子目%1").arg(n) : QStringLiteral("工程内容"),
                             QStringLiteral("BD04_3H.SubItemName%1").arg(n), 1000, Align::Left, QString(), false, true});
        t.columns.push_back({QStringLiteral("金额"), QStringLiteral("BD04_3H.JAValue%1").arg(n), 700, Align::Right,
                             QStringLiteral("0"), true});
    }
    t.rowHeight = 600;
    auto r = reporttemplates::MakeTemplate(t);
    SetBillTitle(*r, c, QStringLiteral("工程项目单价构成表"));
    if (!regional) reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(reporttemplates::FileFormula(QStringLiteral("BD04_3H"), c));
    return r;
}

std::unique_ptr<Report> rptBD04_5(const DesignerContext& c, clsDB_Tarvo*) { return BD04_5Designer(c, false); }
std::unique_ptr<Report> rptBD04_5_jx(const DesignerContext& c, clsDB_Tarvo*) { return BD04_5Designer(c, true); }

// The resource lines of an item (BD04_4 with its catalogue row).
std::vector<Column> BillResourceColumns() {
    return {{QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), 2600},
            {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700, Align::Center},
            {QStringLiteral("数量"), QStringLiteral("BD04_4.SLValue"), 1300, Align::Right, QStringLiteral("0.000")},
            {QStringLiteral("单价"), QStringLiteral("BD04_4.DJValue"), 1300, Align::Right, QStringLiteral("0.00")},
            {QStringLiteral("金额"), QStringLiteral("BD04_4.JEValue"), 1500, Align::Right, QStringLiteral("0.00")}};
}

// The sheets by item (BD04_4H item rows joined to their BD04_4 resources and
// the catalogue): a printed page per item, its heading line and the column
// headings, the lines, and the item's footer lines.
std::unique_ptr<Report> BillItemSheet(const QString& key, report::Group** item) {
    reporttemplates::Template t = BillTemplate(key, report::kLandscape, false);
    t.tables = {report::Table(QStringLiteral("BD04_4H")), report::Table(QStringLiteral("BD04_4")),
                report::Table(QStringLiteral("List_DEDJ"))};
    t.joins = {{QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), {QStringLiteral("FID"), QStringLiteral("WBS")},
                {QStringLiteral("FID"), QStringLiteral("WBS")}},
               {QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")},
                {QStringLiteral("Code")}}};
    t.order = {QStringLiteral("BD04_4.Position"), QStringLiteral("BD04_4.RCJCode")};
    t.columns = BillResourceColumns();
    auto r = reporttemplates::MakeTemplate(t);
    BillNoPageHeadings(*r);
    *item = &BillGroup(*r, QStringLiteral("BD04_4H.FXCount"), true);
    BillItemHeading((*item)->header, QStringLiteral("BD04_4H"), reporttemplates::TableWidth(t));
    BillHeadings((*item)->header, (*item)->header.height, t.columns);
    return r;
}

// The fees of an item under its lines; with rates, the three rate texts beside
// equipment fee, profit and tax. The amount the item received by apportioning
// (摊销费, as the screen's sheet names it) is a line of its own, so that the
// lines add up to 合计: 直接工程费 (which holds 其他直接费 and 现场经费) +
// 间接费 + 施工技术装备费 + 计划利润 + 税金 + 摊销费.
void BillFees(report::Group& item, int width, bool rates) {
    const QString t = QStringLiteral("BD04_4H.");
    BillFooterLine(item.footer, QStringLiteral("直接工程费"), t + QStringLiteral("ZJRCJ"), width);
    BillFooterLine(item.footer, QStringLiteral("其他直接费"), t + QStringLiteral("ZJValue"), width);
    BillFooterLine(item.footer, QStringLiteral("现场经费"), t + QStringLiteral("XCValue"), width);
    // With rates, the base of equipment fee and profit where it is not
    // 直接工程费: the direct costs at the quota's base prices.
    if (rates && basMain::intZJQF != 1)
        BillFooterLine(item.footer, QStringLiteral("定额直接工程费"), t + QStringLiteral("ZJDE"), width);
    BillFooterLine(item.footer, QStringLiteral("间接费"), t + QStringLiteral("JJValue"), width);
    // The bases as the computation takes them: equipment fee and profit on the
    // direct costs (at quota base prices unless the option takes them at
    // budget prices) and indirect costs, the tax on those with the profit.
    const QString direct = t + (basMain::intZJQF == 1 ? QStringLiteral("ZJRCJ") : QStringLiteral("ZJDE"));
    const QStringList onDirect{direct, t + QStringLiteral("JJValue")};
    const QStringList taxed{t + QStringLiteral("ZJRCJ"), t + QStringLiteral("JJValue"), t + QStringLiteral("LRValue")};
    BillFooterLine(item.footer, QStringLiteral("施工技术装备费"), t + QStringLiteral("ZBValue"), width,
                   rates ? QStringLiteral("txtZBFL") : QString(), onDirect, t + QStringLiteral("Value"));
    BillFooterLine(item.footer, QStringLiteral("计划利润"), t + QStringLiteral("LRValue"), width,
                   rates ? QStringLiteral("txtLRFL") : QString(), onDirect, t + QStringLiteral("Value"));
    BillFooterLine(item.footer, QStringLiteral("税金"), t + QStringLiteral("SJValue"), width,
                   rates ? QStringLiteral("txtSJFL") : QString(), taxed, t + QStringLiteral("Value"));
    BillFooterLine(item.footer, QStringLiteral("摊销费"), t + QStringLiteral("QTGC"), width);
    BillFooterLine(item.footer, QStringLiteral("合计"), t + QStringLiteral("JAValue"), width);
}

// The analysis by item with every resource but the base-price line, and the
// item's fees with the file's rates ("技术装备费率" 2.5 prints "2.5%").
std::unique_ptr<Report> BD04_6Designer(const DesignerContext& c, const QString& title) {
    report::Group* item = nullptr;
    auto r = BillItemSheet(QStringLiteral("BD04_6"), &item);
    for (const char* rate : {"txtZBFL", "txtLRFL", "txtSJFL"}) r->DeclareText(QString::fromLatin1(rate), QString());
    BillFees(*item, BillWidth(BillResourceColumns()), true);
    SetBillTitle(*r, c, title);
    reporttemplates::SetText(*r, QStringLiteral("txtZBFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("技术装备费率"))));
    reporttemplates::SetText(*r, QStringLiteral("txtLRFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("计划利润率"))));
    reporttemplates::SetText(*r, QStringLiteral("txtSJFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("税金综合税率"))));
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_4.RCJCode}<>999 AND {BD04_4H.DECount}=0 AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("BD04_4H"), c));
    return r;
}

std::unique_ptr<Report> rptBD04_6(const DesignerContext& c, clsDB_Tarvo*) { return BD04_6Designer(c, kBillAnalysisTitle); }
std::unique_ptr<Report> rptBD04_6_jx(const DesignerContext& c, clsDB_Tarvo*) {
    return BD04_6Designer(c, QStringLiteral("工程项目单价分析表"));
}

// The sheet with one total column per item: its key resource lines, then the
// non-key material and machine totals and the fees.
std::unique_ptr<Report> rptBD04_4(const DesignerContext& c, clsDB_Tarvo* db) {
    report::Group* item = nullptr;
    auto r = BillItemSheet(QStringLiteral("BD04_4"), &item);
    const int width = BillWidth(BillResourceColumns());
    BillFooterLine(item->footer, QStringLiteral("其他材料费"), QStringLiteral("BD04_4H.JE_NotKeyCL"), width);
    BillFooterLine(item->footer, QStringLiteral("其他机械使用费"), QStringLiteral("BD04_4H.JE_NotKeyJX"), width);
    BillFees(*item, width, false);
    NonKeyTotals::Write_BD04_4(*db, c.FID);
    SetBillTitle(*r, c, kBillAnalysisTitle);
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_4H.DECount}=0 AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("BD04_4H"), c));
    return r;
}

// The sheet in the 08 layout: a printed page per page row, the item and its
// four sub-item columns at the top, the key resource lines, then the non-key
// material and machine totals of the page and the fee lines down to 合计 and
// the unit price, slot by slot.
std::unique_ptr<Report> rptBD04_3(const DesignerContext& c, clsDB_Tarvo* db) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD04_3"), report::kLandscape, false);
    t.tables = {report::Table(QStringLiteral("BD04_3H")), report::Table(QStringLiteral("BD04_3F")),
                report::Table(QStringLiteral("BD04_4")), report::Table(QStringLiteral("List_DEDJ"))};
    t.joins = {{QStringLiteral("BD04_3H"), QStringLiteral("BD04_3F"),
                {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo")},
                {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("PageNo")}},
               {QStringLiteral("BD04_3F"), QStringLiteral("BD04_4"),
                {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("RCJCode")},
                {QStringLiteral("FID"), QStringLiteral("WBS"), QStringLiteral("RCJCode")}},
               {QStringLiteral("BD04_3F"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")},
                {QStringLiteral("Code")}}};
    t.order = {QStringLiteral("BD04_3F.Position"), QStringLiteral("BD04_3F.RCJCode")};
    t.columns = {{QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), 2200},
                 {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 600, Align::Center}};
    for (int n = 1; n <= 4; ++n) {
        t.columns.push_back({QStringLiteral("定额"), QStringLiteral("BD04_3F.DEValue%1").arg(n), 900, Align::Right,
                             QStringLiteral("0.000"), true});
        t.columns.push_back({QStringLiteral("数量"), QStringLiteral("BD04_3F.SLValue%1").arg(n), 900, Align::Right,
                             QStringLiteral("0.000"), true});
        t.columns.push_back({QStringLiteral("金额"), QStringLiteral("BD04_3F.JEValue%1").arg(n), 1000, Align::Right,
                             QStringLiteral("0.00"), true});
    }
    auto r = reporttemplates::MakeTemplate(t);
    BillNoPageHeadings(*r);
    const int width = reporttemplates::TableWidth(t);
    // Under the item's last page the amount it received by apportioning
    // (摊销费, as 4-4, 4-5 and 4-6 print it): the columns' 合计 and it make
    // the item's amount, its quantity times the unit price of the heading.
    BillFooterLine(BillGroup(*r, QStringLiteral("BD04_3H.FXCount"), false).footer, QStringLiteral("摊销费"),
                   QStringLiteral("BD04_3H.QTGC"), width);
    report::Group& page = BillGroup(*r, QStringLiteral("BD04_3H.PageNo"), true);
    BillItemHeading(page.header, QStringLiteral("BD04_3H"), width);
    // The four sub-item columns: name, unit and quantity of each.
    const std::pair<QString, QString> rows[] = {{QStringLiteral("工程内容"), QStringLiteral("SubItemName%1")},
                                                {QStringLiteral("单位"), QStringLiteral("Unit%1")},
                                                {QStringLiteral("工程数量"), QStringLiteral("Value%1")}};
    for (const auto& [caption, field] : rows) {
        std::vector<Column> cells = {{QString(), QString(), 2800}};
        for (int n = 1; n <= 4; ++n)
            cells.push_back({QString(), QStringLiteral("BD04_3H.") + field.arg(n), 2800, Align::Center,
                             field.startsWith(QLatin1String("Value")) ? QStringLiteral("0.000") : QString()});
        const int y = page.header.height;
        page.header.items.push_back(BillItem(ItemKind::Literal, caption, 40, y + 30, 2720, kBillRow - 60));
        BillCells(page.header, y, cells);
    }
    BillHeadings(page.header, page.header.height, t.columns);
    // Under the amount columns of their slots: the non-key totals of the page,
    // then the fee lines of each sub-item down to 合计 and the unit price, with
    // the captions and pictures of the screen's sheet.
    struct PageLine {
        const char16_t* caption;
        const char* base;
        const char* format;
    };
    static constexpr PageLine totals[] = {
        {u"其他材料费", "JE_NotKeyCL", "0.00"}, {u"其他机械使用费", "JE_NotKeyJX", "0.00"},
        {u"其他直接费", "ZJValue", "0"},        {u"现场经费", "XCValue", "0"},
        {u"间接费", "JJValue", "0"},            {u"技术装备费", "ZBValue", "0"},
        {u"计划利润", "LRValue", "0"},          {u"税金", "SJValue", "0"},
        {u"合计", "JAValue", "0"},              {u"单位单价", "JADJ", "0.00"}};
    for (const PageLine& line : totals) {
        const QString caption = QString::fromUtf16(line.caption);
        std::vector<Column> cells = {{QString(), QString(), 2800}};
        for (int n = 1; n <= 4; ++n) {
            cells.push_back({QString(), QString(), 1800});
            cells.push_back({QString(), QStringLiteral("BD04_3H.") + QLatin1String(line.base) + QString::number(n), 1000,
                             Align::Right, QString::fromLatin1(line.format)});
        }
        const int y = page.footer.height;
        page.footer.items.push_back(BillItem(ItemKind::Literal, caption, 40, y + 30, 2720, kBillRow - 60));
        BillCells(page.footer, y, cells);
    }
    NonKeyTotals::Write_BD04_3(*db, c.FID);
    SetBillTitle(*r, c, kBillAnalysisTitle);
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_4.isKey}=TRUE AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("BD04_3H"), c));
    return r;
}

// ---- the key resources ----------------------------------------------------------------------

// Per key resource of the catalogue, in code order, the items of the file that
// use it, in list order.
std::unique_ptr<Report> rptBD05(const DesignerContext& c, clsDB_Tarvo*) {
    reporttemplates::Template t = BillTemplate(QStringLiteral("BD05"), report::kPortrait, true);
    t.tables = {report::Table(QStringLiteral("List_DEDJ")), report::Table(QStringLiteral("RCJList_08")),
                report::Table(QStringLiteral("List"))};
    t.joins = {{QStringLiteral("List_DEDJ"), QStringLiteral("RCJList_08"), {QStringLiteral("Code")},
                {QStringLiteral("RCJCode")}},
               {QStringLiteral("RCJList_08"), QStringLiteral("List"), {QStringLiteral("FID"), QStringLiteral("WBS")},
                {QStringLiteral("FID"), QStringLiteral("WBS")}}};
    t.order = {QStringLiteral("List.lngSort")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.strMe"), 1300},
                 {QStringLiteral("细目名称"), QStringLiteral("List.Name"), 3200},
                 {QStringLiteral("单位"), QStringLiteral("List.Unit"), 700, Align::Center},
                 {QStringLiteral("工程数量"), QStringLiteral("List.SLValue1"), 1400, Align::Right, QStringLiteral("0.000")},
                 {QStringLiteral("材料用量"), QStringLiteral("RCJList_08.SLValue"), 1600, Align::Right,
                  QStringLiteral("0.000")}};
    auto r = reporttemplates::MakeTemplate(t);
    report::Group& key = BillGroup(*r, QStringLiteral("List_DEDJ.Code"), false);
    BillCells(key.header, 0,
              {{QString(), QStringLiteral("List_DEDJ.Code"), 1300},
               {QString(), QStringLiteral("List_DEDJ.Name"), 3200},
               {QString(), QStringLiteral("List_DEDJ.Unit"), reporttemplates::TableWidth(t) - 4500}});
    SetBillTitle(*r, c, QStringLiteral("主要工料机用量分析表"));
    reporttemplates::SetFileName(*r, c);
    r->SetRecordSelectionFormula(QStringLiteral("{List_DEDJ.isKey}=TRUE AND ") +
                                 reporttemplates::FileFormula(QStringLiteral("List"), c));
    return r;
}

}  // namespace

namespace reporttemplates {

void RegisterBillDesigners() {
    const std::pair<const char*, report::Designer> designers[] = {
        {"rptBD01", rptBD01},     {"rptBD01_1", rptBD01_1},       {"rptBD02", rptBD02},
        {"rptBD02_1", rptBD02_1}, {"rptBD02_2", rptBD02_2},       {"rptBD03", rptBD03},
        {"rptBD03_1", rptBD03_1}, {"rptBD03_2", rptBD03_2},       {"rptBD04_1", rptBD04_1},
        {"rptBD04_2", rptBD04_2}, {"rptBD04_3", rptBD04_3},       {"rptBD04_4", rptBD04_4},
        {"rptBD04_5", rptBD04_5}, {"rptBD04_5_jx", rptBD04_5_jx}, {"rptBD04_6", rptBD04_6},
        {"rptBD04_6_jx", rptBD04_6_jx}, {"rptBD05", rptBD05},
    };
    for (const auto& [name, designer] : designers) report::Designers::Register(QString::fromLatin1(name), designer);
}

}  // namespace reporttemplates
