// The printed reports of the bid-section files (the "标表" reports) but the
// unit-price analysis (BillAnalysisDesigners.cpp): the bill of quantities and
// its summaries, the day-work tables and the key-resource table. One designer
// serves every paper.
//
// None of them sets the project texts or reads the project kind: each title is
// one branch for every kind (the day-work designer chooses its branch by the
// key it is created for), and the selections restrict the rows to the selected
// file's FID or, for the two tables across the bid sections, to the project's
// PID and the file kind.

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
#include "reporttemplates/BillSheetParts.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/ReportFrame.h"

namespace {

using namespace billsheet;
using report::Align;
using report::DesignerContext;
using report::ItemKind;
using report::Report;
using report::ReportItem;
using report::Section;
using report::SectionKind;
using reporttemplates::Column;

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
    // An amount typed without a quantity (a lump sum, 总额) prints no
    // quantity: its unit price is its amount, and the line claims no product.
    t.columns[3].blankZero = true;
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
    BillRegister({
        {"rptBD01", rptBD01},     {"rptBD01_1", rptBD01_1},       {"rptBD02", rptBD02},
        {"rptBD02_1", rptBD02_1}, {"rptBD02_2", rptBD02_2},       {"rptBD03", rptBD03},
        {"rptBD03_1", rptBD03_1}, {"rptBD03_2", rptBD03_2},       {"rptBD05", rptBD05},
    });
    RegisterBillAnalysisDesigners();
}

}  // namespace reporttemplates
