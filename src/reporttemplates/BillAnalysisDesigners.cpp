// The printed unit-price analysis of the bid-section files (标表4-1 to 4-6):
// the analysis in the 03 layout and by sub-item, the 08 layout with four
// sub-item columns a page, the unit-price make-up, and the sheets by item with
// their key resource lines and fees. One designer serves every paper; the
// report factory picks the regional twins of BD04_5 and BD04_6 by its option.
// The two sheets that list only key resources (4-3, 4-4) first write the
// non-key totals of their pages or items (NonKeyTotals), then set title and
// selection; an error there ends the creation before either.

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "reporttemplates/BillSheetParts.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/NonKeyTotals.h"
#include "reporttemplates/ReportFrame.h"

namespace {

using namespace billsheet;
using report::Align;
using report::DesignerContext;
using report::ItemKind;
using report::Report;
using reporttemplates::Column;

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
    // Under the item's rows the amount it received by apportioning (摊销费, as
    // 4-1, 4-3, 4-4 and 4-6 print it: its other works less its formula
    // lines, which are rows of their own), under 其他工程费 and 合计: the rows'
    // 合计 and it make the item's amount, its quantity times its unit price.
    std::vector<Column> share;
    int nameAt = 0, x = 0;
    for (const Column& col : t.columns) {
        const bool carries = col.field.endsWith(QLatin1String(".QTGC")) || col.field.endsWith(QLatin1String(".JAValue"));
        Column cell{QString(), carries ? QStringLiteral("BD04_2.QTGC") : QString(), col.width, Align::Right,
                    QStringLiteral("0")};
        if (carries) cell.minus = QStringLiteral("BD04_2.FmlValue");
        share.push_back(cell);
        if (col.field.endsWith(QLatin1String(".Name"))) nameAt = x;
        x += col.width;
    }
    BillCells(item.footer, 0, share);
    item.footer.items.push_back(
        BillItem(ItemKind::Literal, QStringLiteral("摊销费"), nameAt + 40, 30, 2520, kBillRow - 60));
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

// The resource lines of an item (BD04_4 with its catalogue row). The price
// prints with the decimals it has (two at least): a price that "调工料机单价"
// multiplied (17.71 x 0.95) prints 16.8245, so that the quantity times the
// printed price is the printed amount.
std::vector<Column> BillResourceColumns() {
    return {{QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), 2600},
            {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700, Align::Center},
            {QStringLiteral("数量"), QStringLiteral("BD04_4.SLValue"), 1300, Align::Right, QStringLiteral("0.000")},
            {QStringLiteral("单价"), QStringLiteral("BD04_4.DJValue"), 1300, Align::Right, QStringLiteral("0.00####")},
            {QStringLiteral("金额"), QStringLiteral("BD04_4.JEValue"), 1500, Align::Right, QStringLiteral("0.00")}};
}

// The sheets by item (BD04_4H item rows joined to the BD04_4 resources the
// sheet lists, where: every item, one priced by formula lines alone with no
// line, and the catalogue): a printed page per item, its heading line and the
// column headings, the lines, and the item's footer lines.
std::unique_ptr<Report> BillItemSheet(const QString& key, const QString& where, report::Group** item) {
    reporttemplates::Template t = BillTemplate(key, report::kLandscape, false);
    t.tables = {report::Table(QStringLiteral("BD04_4H")), report::Table(QStringLiteral("BD04_4")),
                report::Table(QStringLiteral("List_DEDJ"))};
    report::Join resources{QStringLiteral("BD04_4H"), QStringLiteral("BD04_4"), {QStringLiteral("FID"), QStringLiteral("WBS")},
                           {QStringLiteral("FID"), QStringLiteral("WBS")}};
    resources.outer = true;
    resources.where = where;
    report::Join catalogue{QStringLiteral("BD04_4"), QStringLiteral("List_DEDJ"), {QStringLiteral("RCJCode")},
                           {QStringLiteral("Code")}};
    catalogue.outer = true;
    t.joins = {resources, catalogue};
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
                   rates ? QStringLiteral("txtZBFL") : QString(), onDirect);
    BillFooterLine(item.footer, QStringLiteral("计划利润"), t + QStringLiteral("LRValue"), width,
                   rates ? QStringLiteral("txtLRFL") : QString(), onDirect);
    BillFooterLine(item.footer, QStringLiteral("税金"), t + QStringLiteral("SJValue"), width,
                   rates ? QStringLiteral("txtSJFL") : QString(), taxed);
    // The formula lines' amounts (other works), then the share: other works
    // less them.
    BillFooterLine(item.footer, QStringLiteral("其他工程费"), t + QStringLiteral("FmlValue"), width);
    BillFooterLine(item.footer, QStringLiteral("摊销费"), t + QStringLiteral("QTGC"), width, QString(), {},
                   t + QStringLiteral("FmlValue"));
    BillFooterLine(item.footer, QStringLiteral("合计"), t + QStringLiteral("JAValue"), width);
}

// The analysis by item with every resource but the base-price line, and the
// item's fees with the file's rates ("技术装备费率" 2.5 prints "2.5%").
std::unique_ptr<Report> BD04_6Designer(const DesignerContext& c, const QString& title) {
    report::Group* item = nullptr;
    auto r = BillItemSheet(QStringLiteral("BD04_6"), QStringLiteral("{BD04_4.RCJCode}<>999"), &item);
    for (const char* rate : {"txtZBFL", "txtLRFL", "txtSJFL"}) r->DeclareText(QString::fromLatin1(rate), QString());
    BillFees(*item, BillWidth(BillResourceColumns()), true);
    SetBillTitle(*r, c, title);
    reporttemplates::SetText(*r, QStringLiteral("txtZBFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("技术装备费率"))));
    reporttemplates::SetText(*r, QStringLiteral("txtLRFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("计划利润率"))));
    reporttemplates::SetText(*r, QStringLiteral("txtSJFL"),
                             reporttemplates::RateText(reporttemplates::FileProperty(c, QStringLiteral("税金综合税率"))));
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_4H.DECount}=0 AND ") +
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
    auto r = BillItemSheet(QStringLiteral("BD04_4"), QStringLiteral("{BD04_4.isKey}=TRUE"), &item);
    const int width = BillWidth(BillResourceColumns());
    BillFooterLine(item->footer, QStringLiteral("其他材料费"), QStringLiteral("BD04_4H.JE_NotKeyCL"), width);
    BillFooterLine(item->footer, QStringLiteral("其他机械使用费"), QStringLiteral("BD04_4H.JE_NotKeyJX"), width);
    BillFees(*item, width, false);
    NonKeyTotals::Write_BD04_4(*db, c.FID);
    SetBillTitle(*r, c, kBillAnalysisTitle);
    r->SetRecordSelectionFormula(QStringLiteral("{BD04_4H.DECount}=0 AND ") +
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

}  // namespace

namespace reporttemplates {

void RegisterBillAnalysisDesigners() {
    BillRegister({
        {"rptBD04_1", rptBD04_1}, {"rptBD04_2", rptBD04_2},       {"rptBD04_3", rptBD04_3},
        {"rptBD04_4", rptBD04_4}, {"rptBD04_5", rptBD04_5},       {"rptBD04_5_jx", rptBD04_5_jx},
        {"rptBD04_6", rptBD04_6}, {"rptBD04_6_jx", rptBD04_6_jx},
    });
}

}  // namespace reporttemplates
