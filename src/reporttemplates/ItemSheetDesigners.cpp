// The item estimate sheets and the tables of a unit-price file, as printed
// reports: their layouts and what each designer sets when it is created.
//
// Item sheets (rptGY08, rptA4GY08, rptKX06, rptA4KX06, rptA4JY05, rptBD04_3_hn,
// rptA4GY08_yn): one printed page per GYBB08H row (an item's page of up to five
// sub-item columns), its resource lines from GYBB08F with the item's line
// numbers of RCJList_08 and the catalogue's name and unit. The designer sets
// txtBZName and txtFHName (each only when the project's field is not Null),
// txtFileName, the formula "{RCJList_08.FID}=" & FID and, last, the title by
// project kind: a budget by its title style, 2 "概算", 4 and 6 "估算", any
// other kind none (the template's own stays). The project name is not shown.
//
// Unit-price tables, all keyed by the FID of the cost file's unit-price file
// n, its property "预算单价文件" rounded to a whole number, halves to even (2.5
// gives 2, 3.5 gives 4; 0 selects no rows):
//  - GY09 material prices: title by title style for every project kind, the
//    project texts, txtFileName, "{GYBB09.FID}=" & n, txtTableNo for a
//    feasibility estimate only;
//  - GY10 quarry prices, paged six resources a page: fixed title, the project
//    texts, txtFileName, "{GYBB10.FID}=" & n, then txtXCFL from the unit-price
//    file's "辅助生产现场费率" r: "占人工费：" & r & "％" (rptGY10), "人工费" & r &
//    "％" (rptA4GY10); a rate of 5 prints "占人工费：5％";
//  - GY11 machine shift prices: fixed title, the project texts, txtFileName,
//    "{GYBB11.FID}=" & n & " AND {GYBB02.FID}=" & FID (the machines of the cost
//    file's table 02), then txtBBFY the file's "不变费用系数" and txtRCJPrice1 ..
//    txtRCJPrice8 for the codes 3, 263 .. 269: the file's price as FORMAT
//    "0.00" (halves away from zero), "元／" and the catalogue's unit, so 7 per kg
//    prints "7.00元／kg"; a code without a price keeps the template's text;
//  - GY12 auxiliary production quantities, paged twelve a page: fixed title,
//    the project texts, txtFileName, "{GYBB12.FID}=" & n.
// GY10 and GY11 read the unit-price file through the context (its properties
// and a price lookup of its own): the file's shared price list never moves. A
// number n that is not among the project's unit-price files ends their
// initialisation with the error "找不到单价文件" & n after the title, the
// project texts, the file name and the formula are set; the rate and price
// texts keep the template's.

#include "reporttemplates/ItemSheetDesigners.h"

#include <memory>
#include <vector>

#include "database/Kinds.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/Variant.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report/ReportLayout.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/ReportFrame.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace reporttemplates {
namespace {

using report::Align;
using report::ItemKind;

// ---- titles

// The item sheets: a budget by its title style, a design estimate 概算, the
// two estimate forms 估算; no branch for any other kind.
const TitleBranch kIsdItemSheetTitles[] = {
    {0, TitleStyle::Budget, FileSide::Any, QStringLiteral("分 项 工 程 预 算 表")},
    {0, TitleStyle::FinalAccount, FileSide::Any, QStringLiteral("分 项 工 程 决 算 表")},
    {0, TitleStyle::Settlement, FileSide::Any, QStringLiteral("分 项 工 程 结 算 表")},
    {2, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 概 算 表")},
    {4, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 估 算 表")},
    {6, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 估 算 表")},
};
// The unit-price analysis sheets (rptBD04_3_hn, rptA4GY08_yn): the same but for
// a budget in title style 0.
const TitleBranch kIsdAnalysisSheetTitles[] = {
    {0, TitleStyle::Budget, FileSide::Any, QStringLiteral("分 项 工 程 单 价 分 析 表")},
    {0, TitleStyle::FinalAccount, FileSide::Any, QStringLiteral("分 项 工 程 决 算 表")},
    {0, TitleStyle::Settlement, FileSide::Any, QStringLiteral("分 项 工 程 结 算 表")},
    {2, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 概 算 表")},
    {4, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 估 算 表")},
    {6, TitleStyle::Any, FileSide::Any, QStringLiteral("分 项 工 程 估 算 表")},
};
// Table 09: by the title style for every project kind; the feasibility
// estimate's form numbers it 08.
const TitleBranch kIsdMaterialPriceTitles[] = {
    {4,
     TitleStyle::Budget,
     FileSide::Any,
     QStringLiteral("材料预算单价计算表"),
     {},
     QStringLiteral("页　　　　　０８表")},
    {4,
     TitleStyle::FinalAccount,
     FileSide::Any,
     QStringLiteral("材料决算单价计算表"),
     {},
     QStringLiteral("页　　　　　０８表")},
    {4,
     TitleStyle::Settlement,
     FileSide::Any,
     QStringLiteral("材料结算单价计算表"),
     {},
     QStringLiteral("页　　　　　０８表")},
    {kEveryOtherKind, TitleStyle::Budget, FileSide::Any, QStringLiteral("材料预算单价计算表")},
    {kEveryOtherKind, TitleStyle::FinalAccount, FileSide::Any, QStringLiteral("材料决算单价计算表")},
    {kEveryOtherKind, TitleStyle::Settlement, FileSide::Any, QStringLiteral("材料结算单价计算表")},
};
// Tables 10 to 12: one title each, whatever the project.
const TitleBranch kIsdQuarryPriceTitle[] = {
    {kEveryOtherKind, TitleStyle::Any, FileSide::Any, QStringLiteral("自 采 材 料 料 场 价 格 计 算 表")}};
const TitleBranch kIsdMachinePriceTitle[] = {
    {kEveryOtherKind, TitleStyle::Any, FileSide::Any, QStringLiteral("机械台班单价计算表")}};
const TitleBranch kIsdAuxiliaryTitle[] = {
    {kEveryOtherKind, TitleStyle::Any, FileSide::Any, QStringLiteral("辅助生产工、料、机械台班单位数量表")}};

// ---- layout pieces

report::ReportItem IsdSheetItem(ItemKind kind, const QString& text, int x, int y, int width, int height,
                                Align align = Align::Left, const QString& format = QString()) {
    report::ReportItem i;
    i.kind = kind;
    i.text = text;
    i.x = x;
    i.y = y;
    i.width = width;
    i.height = height;
    i.align = align;
    i.format = format;
    return i;
}

// A boxed cell of a band: the box and, inset, its text (a literal, a field or a
// named text).
void IsdSheetCell(report::Section& band, ItemKind kind, const QString& text, int x, int y, int width, int height,
                  Align align = Align::Center, const QString& format = QString()) {
    band.items.push_back(IsdSheetItem(ItemKind::Box, {}, x, y, width, height));
    if (text.isEmpty()) return;
    report::ReportItem t = IsdSheetItem(kind, text, x + 40, y + 30, width - 80, height - 60, align, format);
    t.wrap = true;
    band.items.push_back(t);
}

// Inserts a page-header band right after the title block, so that it prints
// above the column headings on every page.
void IsdSheetInsertAfterTitle(report::Report& rpt, report::Section band) {
    auto at = rpt.sections.begin();
    while (at != rpt.sections.end() && at->name != QLatin1String("Section1")) ++at;
    rpt.sections.insert(at == rpt.sections.end() ? rpt.sections.begin() : at + 1, std::move(band));
}

// A group level without bands: the rows are ordered and broken by its field.
report::Group IsdSheetGroup(const QString& field, bool newPageBefore) {
    report::Group g;
    g.field = field;
    g.newPageBefore = newPageBefore;
    g.header.kind = report::SectionKind::GroupHeader;
    g.header.height = 0;
    g.footer.kind = report::SectionKind::GroupFooter;
    g.footer.height = 0;
    return g;
}

// ---- item sheets

// The quota columns a sheet page holds at most.
constexpr int kIsdSheetMostColumns = 5;

// The widths of a sheet, twips: the fixed cells (line number, name, unit and
// price), then three cells for each quota column, as wide as the paper's
// printable landscape width (less two margins of 567) allows: A3 with five
// columns gives (23811 - 1134 - 3550) / 15 = 1275 a cell, A4 with four columns
// (16838 - 1134 - 3550) / 12 = 1012, room for "40086.900" or "-1682.000" in
// 9 points.
struct IsdSheetWidths {
    int number = 450, name = 1700, unit = 500, price = 900, cell = 1000;
    int Fixed() const { return number + name + unit + price; }
};
IsdSheetWidths IsdSheetWidthsFor(int paperSize, int columns) {
    IsdSheetWidths w;
    const double printable = report::PaperTwips(paperSize, report::kLandscape).width() - 2 * 567;
    w.cell = static_cast<int>((printable - w.Fixed()) / (3 * std::max(1, columns))) / 10 * 10;
    return w;
}

struct IsdItemSheetStyle {
    const char* name;  // the designer
    const char* key;   // its report key
    int paperSize;
    TitleTable titles;
    const char16_t* defaultTitle;
    bool itemGroup;  // the template's bands of the page group are its group header and footer
};

// One fee line under the resource lines of a page, per quota column: a rate in
// the quota cell where the line has one (FL0_n, ZJFLn, XCFLn, JJFLn), the
// amount in the amount cell. The lines and their order are those of the item
// estimate sheet on the screen, for the project kind, followed by the rest of
// the fee chain down to the unit price; the amounts add up to 建筑安装工程费:
// 直接工程费 + 间接费 = 直接工程费与间接费合计, + 技术装备费 + 利润 + 税金 (in
// proposal estimates + 综合利税) = 建筑安装工程费.
struct IsdSheetFeeRow {
    QString caption;
    QString rateField;    // GYBB08H field before the column number; empty: none
    QString amountField;  // GYBB08H field before the column number
    QString format;       // the amount's number picture
};

std::vector<IsdSheetFeeRow> IsdSheetFeeRows(std::int16_t intPType, bool bidSection) {
    const Kinds::ReportKind& kind = Kinds::ReportOf(intPType);
    const Kinds::ProjectKind& project = Kinds::ProjectOf(intPType);
    const QString whole = QStringLiteral("0");
    std::vector<IsdSheetFeeRow> rows;
    rows.push_back({QStringLiteral("定额基价"), {}, QStringLiteral("DE999_"), whole});
    rows.push_back({QStringLiteral("直接费"), {}, QStringLiteral("RCJ999_"), whole});
    if (kind.sheetOtherWorks)
        rows.push_back({QStringLiteral("其他工程费"), QStringLiteral("FL0_"), QStringLiteral("QTGC"), whole});
    rows.push_back({kind.sheetComposite ? QStringLiteral("综合费用") : QStringLiteral("其他直接费"),
                    QStringLiteral("ZJFL"), QStringLiteral("ZJValue"), whole});
    if (kind.sheetSiteAndIndirect)
        rows.push_back({QStringLiteral("现场经费"), QStringLiteral("XCFL"), QStringLiteral("XCValue"), whole});
    rows.push_back({QStringLiteral("直接工程费"), {}, QStringLiteral("ZJRCJ"), whole});
    rows.push_back({QStringLiteral("定额直接工程费"), {}, QStringLiteral("ZJDE"), whole});
    if (kind.sheetSiteAndIndirect)
        rows.push_back({QStringLiteral("间接费"), QStringLiteral("JJFL"), QStringLiteral("JJValue"), whole});
    rows.push_back({QStringLiteral("直接工程费与间接费合计"), {}, QStringLiteral("HJValue"), whole});
    if (project.combinedProfitAndTax) {
        // The one combined rate is charged in the tax column.
        rows.push_back({QStringLiteral("综合利税"), {}, QStringLiteral("SJValue"), whole});
    } else {
        rows.push_back({QStringLiteral("技术装备费"), {}, QStringLiteral("ZBValue"), whole});
        rows.push_back({QStringLiteral("利润"), {}, QStringLiteral("LRValue"), whole});
        rows.push_back({QStringLiteral("税金"), {}, QStringLiteral("SJValue"), whole});
    }
    // A bid section's item carries the amount it received by apportioning in
    // its total column, so that the sheet gives the bill's amount.
    if (bidSection && !kind.sheetOtherWorks)
        rows.push_back({QStringLiteral("摊销费"), {}, QStringLiteral("QTGC"), whole});
    rows.push_back({QStringLiteral("建筑安装工程费"), {}, QStringLiteral("JAValue"), whole});
    rows.push_back({QStringLiteral("单价"), {}, QStringLiteral("JADJ"), QStringLiteral("0.00")});
    return rows;
}

// The sub-item rows over the quota columns: caption, GYBB08H field before the
// column number, number picture.
struct IsdSheetSubItemRow {
    const char16_t* caption;
    const char* field;
    const char* format;
};
constexpr IsdSheetSubItemRow kIsdSheetSubItemRows[] = {
    {u"工程项目", "ItemName", ""},   {u"工程细目", "SubItemName", ""}, {u"定额单位", "Unit", ""},
    {u"工程数量", "Value", "0.000"}, {u"定额表号", "CodeText", ""},
};

// The quota columns of the file's sheet pages as the computation built them:
// the column that holds the item total ("合  计"), the last of a page. 0 when
// the file has no sheet pages (page layout "不排版" when it was computed).
int IsdSheetColumnsBuilt(clsDB_Tarvo* db, std::int32_t fid) {
    if (!db || !db->Database()) return -1;
    QStringList cases;
    for (int n = kIsdSheetMostColumns; n >= 1; --n)
        cases << QStringLiteral("WHEN Unit%1 = '合  计' THEN %1").arg(n);
    const auto rs = db->Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) AS Pages, MAX(CASE %1 ELSE 0 END) AS Columns FROM GYBB08H WHERE FID = :FID")
            .arg(cases.join(QLatin1Char(' '))),
        dao::dbOpenSnapshot, {{QStringLiteral("FID"), fid}});
    if (rs->IsEOF() || rs->Fields(QStringLiteral("Pages")).Value().ToInt() == 0) return 0;
    const int columns = rs->Fields(QStringLiteral("Columns")).Value().ToInt();
    return columns > 0 ? columns : kIsdSheetMostColumns;
}

// What the preview and the print show when the sheets were not built.
const QString kIsdSheetsNotBuilt = QStringLiteral(
    "分项工程表尚未生成：造价计算时页面设置的排版为“不排版”。请在“页面设置”中选择排版“A3”或“A4”，"
    "再进行“造价计算”，然后打印本表。");

std::unique_ptr<report::Report> IsdItemSheetTemplate(const IsdItemSheetStyle& style, std::int16_t intPType,
                                                     int columns, bool bidSection) {
    const bool built = columns > 0;
    if (!built) columns = Kinds::ReportOf(intPType).sheetColumns;
    if (columns <= 0) columns = style.paperSize == report::kPaperA4 ? 4 : kIsdSheetMostColumns;
    const IsdSheetWidths w = IsdSheetWidthsFor(style.paperSize, columns);
    Template t;
    t.key = QString::fromLatin1(style.key);
    t.paperSize = style.paperSize;
    t.orientation = report::kLandscape;
    t.defaultTitle = QString::fromUtf16(style.defaultTitle);
    t.texts = {{QStringLiteral("txtFileName"), QString(), QStringLiteral("编制范围："), 0, Align::Left},
               {QStringLiteral("txtBZName"), QStringLiteral("编制人"), QStringLiteral("编制："), 0, Align::Center},
               {QStringLiteral("txtFHName"), QStringLiteral("复核人"), QStringLiteral("复核："), 0, Align::Right}};
    t.tables = {report::Table(QStringLiteral("GYBB08H")), report::Table(QStringLiteral("GYBB08F")),
                report::Table(QStringLiteral("RCJList_08")), report::Table(QStringLiteral("List_DEDJ"))};
    // Left joins: a page without resource lines (an item priced by its
    // quantity-times-price or formula lines, or by an amount typed in) prints
    // its columns all the same.
    t.joins = {{QStringLiteral("GYBB08H"), QStringLiteral("GYBB08F"), {"FID", "WBS", "PageNo"},
                {"FID", "WBS", "PageNo"}, true},
               {QStringLiteral("GYBB08F"), QStringLiteral("RCJList_08"), {"FID", "WBS", "RCJCode"},
                {"FID", "WBS", "RCJCode"}, true},
               {QStringLiteral("RCJList_08"), QStringLiteral("List_DEDJ"), {"RCJCode"}, {"Code"}, true}};
    t.order = {QStringLiteral("RCJList_08.Position"), QStringLiteral("RCJList_08.RCJCode")};
    t.columns = {{QStringLiteral("序号"), QStringLiteral("RCJList_08.Position"), w.number, Align::Center},
                 {QStringLiteral("工、料、机名称"), QStringLiteral("List_DEDJ.Name"), w.name, Align::Left, {}, false,
                  true},
                 {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), w.unit, Align::Center},
                 {QStringLiteral("单价（元）"), QStringLiteral("RCJList_08.DJValue"), w.price, Align::Right,
                  QStringLiteral("0.00")}};
    for (int n = 1; n <= columns; ++n) {
        const QString c = QString::number(n);
        t.columns.push_back({QStringLiteral("定额"), QStringLiteral("GYBB08F.DEValue") + c, w.cell, Align::Right,
                             QStringLiteral("0.000")});
        t.columns.push_back({QStringLiteral("数量"), QStringLiteral("GYBB08F.SLValue") + c, w.cell, Align::Right,
                             QStringLiteral("0.000")});
        t.columns.push_back({QStringLiteral("金额（元）"), QStringLiteral("GYBB08F.JEValue") + c, w.cell, Align::Right,
                             QStringLiteral("0")});
    }
    t.headingHeight = 500;
    t.rowHeight = 280;
    std::unique_ptr<report::Report> rpt = MakeTemplate(t);

    const int fixed = w.Fixed();
    const int span = 3 * w.cell;
    constexpr int kRow = 280;
    auto column = [&](int n) { return fixed + (n - 1) * span; };

    // Above the headings on every page: the page's sub-items, a column each.
    report::Section subItems(QStringLiteral("Section6"), report::SectionKind::PageHeader,
                             kRow * static_cast<int>(std::size(kIsdSheetSubItemRows)));
    int y = 0;
    for (const IsdSheetSubItemRow& row : kIsdSheetSubItemRows) {
        IsdSheetCell(subItems, ItemKind::Literal, QString::fromUtf16(row.caption), 0, y, fixed, kRow);
        for (int n = 1; n <= columns; ++n)
            IsdSheetCell(subItems, ItemKind::Field,
                         QStringLiteral("GYBB08H.") + QLatin1String(row.field) + QString::number(n), column(n), y, span,
                         kRow, Align::Center, QString::fromLatin1(row.format));
        y += kRow;
    }
    IsdSheetInsertAfterTitle(*rpt, subItems);

    // One printed page per page row of an item: items in their order, then the
    // item's pages.
    rpt->groups.push_back(IsdSheetGroup(QStringLiteral("GYBB08H.FXCount"), false));
    rpt->groups.push_back(IsdSheetGroup(QStringLiteral("GYBB08H.WBS"), false));
    report::Group page = IsdSheetGroup(QStringLiteral("GYBB08H.PageNo"), true);
    page.header.name = style.itemGroup ? QStringLiteral("GroupHeaderSection1") : QStringLiteral("Section7");
    page.header.height = kRow;
    page.header.items.push_back(IsdSheetItem(ItemKind::Literal, QStringLiteral("分项编号："), 0, 20, 1000, kRow - 40));
    page.header.items.push_back(
        IsdSheetItem(ItemKind::Field, QStringLiteral("GYBB08H.CodeText"), 1000, 20, 2000, kRow - 40));
    page.header.items.push_back(
        IsdSheetItem(ItemKind::Field, QStringLiteral("GYBB08H.Name"), 3000, 20, 6000, kRow - 40));
    page.header.items.push_back(IsdSheetItem(ItemKind::Literal, QStringLiteral("单位："), 9000, 20, 600, kRow - 40));
    page.header.items.push_back(
        IsdSheetItem(ItemKind::Field, QStringLiteral("GYBB08H.Unit"), 9600, 20, 1000, kRow - 40));
    page.header.items.push_back(IsdSheetItem(ItemKind::Literal, QStringLiteral("数量："), 10600, 20, 600, kRow - 40));
    page.header.items.push_back(IsdSheetItem(ItemKind::Field, QStringLiteral("GYBB08H.Value"), 11200, 20, 1500,
                                             kRow - 40, Align::Left, QStringLiteral("0.000")));
    page.footer.name = style.itemGroup ? QStringLiteral("GroupFooterSection1") : QStringLiteral("Section8");
    const std::vector<IsdSheetFeeRow> fees = IsdSheetFeeRows(intPType, bidSection);
    page.footer.height = kRow * static_cast<int>(fees.size());
    y = 0;
    for (const IsdSheetFeeRow& fee : fees) {
        IsdSheetCell(page.footer, ItemKind::Literal, fee.caption, 0, y, fixed, kRow);
        for (int n = 1; n <= columns; ++n) {
            const QString c = QString::number(n);
            const int x = column(n);
            // The rates in percent, as the screen sheet shows them.
            IsdSheetCell(page.footer, fee.rateField.isEmpty() ? ItemKind::Literal : ItemKind::Field,
                         fee.rateField.isEmpty() ? QString() : QStringLiteral("GYBB08H.") + fee.rateField + c, x, y,
                         w.cell, kRow, Align::Right, QStringLiteral("0.000"));
            IsdSheetCell(page.footer, ItemKind::Literal, QString(), x + w.cell, y, w.cell, kRow);
            IsdSheetCell(page.footer, ItemKind::Field, QStringLiteral("GYBB08H.") + fee.amountField + c,
                         x + 2 * w.cell, y, w.cell, kRow, Align::Right, fee.format);
        }
        y += kRow;
    }
    rpt->groups.push_back(page);
    if (!built) {
        // No sheet pages: under the title block, why and how to get them, in
        // place of the headings over no rows.
        for (report::Section& s : rpt->sections)
            if (s.name == QLatin1String("Section2") || s.name == QLatin1String("Section6")) s.suppress = true;
        report::Section note(QStringLiteral("Section9"), report::SectionKind::ReportHeader, 900);
        report::ReportItem text =
            IsdSheetItem(ItemKind::Literal, kIsdSheetsNotBuilt, 0, 200, fixed + columns * span, 600, Align::Left);
        text.wrap = true;
        text.fontSize = 12;
        note.items.push_back(text);
        IsdSheetInsertAfterTitle(*rpt, note);
    }
    return rpt;
}

// Item sheets: the texts and the formula, then the title by project kind. The
// layout has as many quota columns as the computation built a page with.
std::unique_ptr<report::Report> IsdItemSheet(const IsdItemSheetStyle& style, const report::DesignerContext& c,
                                             clsDB_Tarvo* db) {
    std::unique_ptr<report::Report> rpt = IsdItemSheetTemplate(
        style, c.PType, IsdSheetColumnsBuilt(db, c.FID), Kinds::FileOf(c.intFType).bidSection);
    if (!c.BZName.isNull()) SetText(*rpt, QStringLiteral("txtBZName"), c.BZName);
    if (!c.FHName.isNull()) SetText(*rpt, QStringLiteral("txtFHName"), c.FHName);
    SetFileName(*rpt, c);
    rpt->SetRecordSelectionFormula(FileFormula(QStringLiteral("GYBB08H"), c));
    ApplyTitle(*rpt, c, style.titles);
    return rpt;
}

// ---- unit-price tables

// A designer of a unit-price table: its name, report key and paper.
struct IsdPaperDesigner {
    const char* name;
    const char* key;
    int paperSize;
};

// The head of every unit-price table: the project name and the file on the
// left, compiler and reviewer, and on the right whatever the table adds.
std::vector<HeadText> IsdPriceTableTexts() {
    return {{QStringLiteral("txtProjectName"), QStringLiteral("建设项目"), QStringLiteral("建设项目名称："), 0,
             Align::Left},
            {QStringLiteral("txtFileName"), QString(), QStringLiteral("编制范围："), 1, Align::Left},
            {QStringLiteral("txtBZName"), QStringLiteral("编制人"), QStringLiteral("编制："), 1, Align::Center},
            {QStringLiteral("txtFHName"), QStringLiteral("复核人"), QStringLiteral("复核："), 1, Align::Right}};
}

// n: the cost file's "预算单价文件" as a whole number, halves to even (2.5 gives
// 2, 3.5 gives 4); 0 when the file names none.
double IsdUnitPriceNumber(const report::DesignerContext& c) {
    return vb::Round(FileProperty(c, QStringLiteral("预算单价文件")));
}

// "{Table.FID}=" and n.
QString IsdUnitPriceFormula(const QString& table, double n) {
    return Formula().Piece(QStringLiteral("{") + table + QStringLiteral(".FID}=")).Number(n).Text();
}

// The unit-price file n must be one of the project's, and the one the context
// read (it looks the file up by its own rounding of the property): otherwise
// the initialisation ends here with "找不到单价文件" & n, the report holding
// what was set so far.
void IsdRequireUnitPriceFile(std::unique_ptr<report::Report>& rpt, const report::DesignerContext& c, double n) {
    if (c.UnitPriceProperty && c.unitPriceFID != 0 && static_cast<double>(c.unitPriceFID) == n) return;
    throw UnitPriceFileMissing(QStringLiteral("找不到单价文件") + NumberText(n), std::move(rpt));
}

// The title, the project texts, the file name and the formula of a unit-price table.
void IsdPriceTableHead(report::Report& rpt, const report::DesignerContext& c, TitleTable title,
                       const QString& formula) {
    ApplyTitle(rpt, c, title);
    SetProjectTexts(rpt, c);
    SetFileName(rpt, c);
    rpt.SetRecordSelectionFormula(formula);
}

// Table 09: the material budget prices of the unit-price file, portrait.
std::unique_ptr<report::Report> IsdMaterialPriceTemplate(const IsdPaperDesigner& d) {
    Template t;
    t.key = QString::fromLatin1(d.key);
    t.paperSize = d.paperSize;
    t.orientation = report::kPortrait;
    t.texts = IsdPriceTableTexts();
    t.texts.push_back({QStringLiteral("txtTableNo"), QStringLiteral("页　　　　　０９表"), QString(), 0, Align::Right});
    t.tables = {report::Table(QStringLiteral("GYBB09")), report::Table(QStringLiteral("List_DEDJ"))};
    t.joins = {{QStringLiteral("GYBB09"), QStringLiteral("List_DEDJ"), {"Code"}, {"Code"}}};
    t.order = {QStringLiteral("GYBB09.RNum"), QStringLiteral("GYBB09.Code")};
    const QString money = QStringLiteral("0.00");
    // The loss rate with its further handlings, as the screen's 损耗率合计
    // totals it: the printed loss is this rate of the printed price and freight.
    Column lossRate{QStringLiteral("场外运输损耗率（％）"), QStringLiteral("GYBB09.SHRate"), 800, Align::Right, money};
    lossRate.perRepeat = QStringLiteral("GYBB09.ZXRate");
    lossRate.repeats = QStringLiteral("GYBB09.ZXCount");
    t.columns = {{QStringLiteral("序号"), QStringLiteral("GYBB09.RNum"), 500, Align::Center},
                 {QStringLiteral("规格名称"), QStringLiteral("List_DEDJ.Name"), 1800, Align::Left},
                 {QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 500, Align::Center},
                 {QStringLiteral("原价（元）"), QStringLiteral("GYBB09.GYValue"), 900, Align::Right, money},
                 {QStringLiteral("供应地点"), QStringLiteral("GYBB09.Where"), 1300, Align::Left},
                 {QStringLiteral("运输方式"), QStringLiteral("GYBB09.ToolName"), 1000, Align::Left},
                 {QStringLiteral("运杂费（元）"), QStringLiteral("GYBB09.YFValue"), 900, Align::Right, money},
                 {QStringLiteral("原价运费合计（元）"), QStringLiteral("GYBB09.YJYF"), 1000, Align::Right, money},
                 lossRate,
                 {QStringLiteral("场外运输损耗（元）"), QStringLiteral("GYBB09.SHValue"), 900, Align::Right, money},
                 {QStringLiteral("采购及保管费率（％）"), QStringLiteral("GYBB09.BGRate"), 800, Align::Right, money},
                 {QStringLiteral("采购及保管费（元）"), QStringLiteral("GYBB09.BGValue"), 900, Align::Right, money},
                 {QStringLiteral("预算单价（元）"), QStringLiteral("GYBB09.Value"), 1000, Align::Right, money}};
    t.headingHeight = 900;
    return MakeTemplate(t);
}

std::unique_ptr<report::Report> IsdMaterialPrices(const IsdPaperDesigner& d, const report::DesignerContext& c) {
    std::unique_ptr<report::Report> rpt = IsdMaterialPriceTemplate(d);
    IsdPriceTableHead(*rpt, c, kIsdMaterialPriceTitles,
                      IsdUnitPriceFormula(QStringLiteral("GYBB09"), IsdUnitPriceNumber(c)));
    return rpt;
}

// The paged tables 10 and 12: one printed page per header row (Table H), whose
// titles head the value columns of that page.
void IsdPagedByHeaderRow(report::Report& rpt, const QString& table) {
    rpt.groups.push_back(IsdSheetGroup(table + QStringLiteral(".PageNo"), true));
}

// Table 10: the quarry prices of self-produced materials, six resources a page,
// each with its quantity and amount.
constexpr int kIsdQuarryColumns = 6;

std::unique_ptr<report::Report> IsdQuarryPriceTemplate(const char* key, int paperSize, const QString& rateDefault) {
    Template t;
    t.key = QString::fromLatin1(key);
    t.paperSize = paperSize;
    t.orientation = report::kLandscape;
    t.texts = IsdPriceTableTexts();
    t.texts.push_back({QStringLiteral("txtXCFL"), rateDefault, QStringLiteral("辅助生产现场经费："), 0, Align::Right});
    t.tables = {report::Table(QStringLiteral("GYBB10")), report::Table(QStringLiteral("GYBB10H"))};
    t.joins = {{QStringLiteral("GYBB10"), QStringLiteral("GYBB10H"), {"FID", "PageNo"}, {"FID", "PageNo"}}};
    t.order = {QStringLiteral("GYBB10.Code"), QStringLiteral("GYBB10.Where")};
    t.columns = {{QStringLiteral("代号"), QStringLiteral("GYBB10.Code"), 600, Align::Center},
                 {QStringLiteral("料场"), QStringLiteral("GYBB10.Where"), 1500, Align::Left},
                 {QStringLiteral("材料名称"), QStringLiteral("GYBB10.Name"), 1800, Align::Left},
                 {QStringLiteral("单位"), QStringLiteral("GYBB10.Unit"), 600, Align::Center}};
    constexpr int kFixed = 600 + 1500 + 1800 + 600;
    constexpr int kCell = 950;
    for (int k = 1; k <= kIsdQuarryColumns; ++k) {
        const QString n = QString::number(k);
        t.columns.push_back(
            {QStringLiteral("定额"), QStringLiteral("GYBB10.DE") + n, kCell, Align::Right, QStringLiteral("0.000")});
        t.columns.push_back({QStringLiteral("金额（元）"), QStringLiteral("GYBB10.JE") + n, kCell, Align::Right,
                             QStringLiteral("0.00")});
    }
    std::unique_ptr<report::Report> rpt = MakeTemplate(t);
    // The page's resources over their two cells: name, price and unit.
    report::Section titles(QStringLiteral("Section6"), report::SectionKind::PageHeader, 700);
    IsdSheetCell(titles, ItemKind::Literal, QStringLiteral("工、料、机"), 0, 0, kFixed, 700);
    for (int k = 1; k <= kIsdQuarryColumns; ++k)
        IsdSheetCell(titles, ItemKind::Field, QStringLiteral("GYBB10H.Title") + QString::number(k),
                     kFixed + (k - 1) * 2 * kCell, 0, 2 * kCell, 700);
    IsdSheetInsertAfterTitle(*rpt, titles);
    IsdPagedByHeaderRow(*rpt, QStringLiteral("GYBB10"));
    return rpt;
}

// rptGY10 writes the rate "占人工费：" & r & "％", rptA4GY10 "人工费" & r & "％".
struct IsdQuarryStyle {
    const char* name;
    const char* key;
    int paperSize;
    const char16_t* ratePrefix;
};

std::unique_ptr<report::Report> IsdQuarryPrices(const IsdQuarryStyle& style, const report::DesignerContext& c) {
    const QString prefix = QString::fromUtf16(style.ratePrefix);
    std::unique_ptr<report::Report> rpt =
        IsdQuarryPriceTemplate(style.key, style.paperSize, prefix + QStringLiteral("％"));
    const double n = IsdUnitPriceNumber(c);
    IsdPriceTableHead(*rpt, c, kIsdQuarryPriceTitle, IsdUnitPriceFormula(QStringLiteral("GYBB10"), n));
    IsdRequireUnitPriceFile(rpt, c, n);
    const QString rate = NumberText(c.UnitPriceProperty(QStringLiteral("辅助生产现场费率")));
    SetText(*rpt, QStringLiteral("txtXCFL"), prefix + rate + QStringLiteral("％"));
    return rpt;
}

// Table 11: the machine shift prices of the machines of the cost file's
// table 02, with the per-shift quantities and amounts of labour and the seven
// energy resources, each headed by its price in the unit-price file.
struct IsdMachineResource {
    std::int16_t code;
    const char16_t* name;
};
constexpr IsdMachineResource kIsdMachineResources[] = {{3, u"人工"}, {263, u"重油"}, {264, u"汽油"}, {265, u"柴油"},
                                                       {266, u"煤"}, {267, u"电"},   {268, u"水"},   {269, u"木柴"}};

std::unique_ptr<report::Report> IsdMachinePriceTemplate(const IsdPaperDesigner& d) {
    Template t;
    t.key = QString::fromLatin1(d.key);
    t.paperSize = d.paperSize;
    t.orientation = report::kLandscape;
    t.texts = IsdPriceTableTexts();
    t.texts.push_back({QStringLiteral("txtBBFY"), QString(), QStringLiteral("不变费用系数："), 0, Align::Right});
    t.tables = {report::Table(QStringLiteral("GYBB11")), report::Table(QStringLiteral("GYBB02")),
                report::Table(QStringLiteral("List_DEDJ"))};
    t.joins = {{QStringLiteral("GYBB11"), QStringLiteral("GYBB02"), {"JXCode"}, {"RCJCode"}},
               {QStringLiteral("GYBB11"), QStringLiteral("List_DEDJ"), {"JXCode"}, {"Code"}}};
    t.order = {QStringLiteral("GYBB11.JXCode")};
    const QString money = QStringLiteral("0.00");
    t.columns = {{QStringLiteral("代号"), QStringLiteral("GYBB11.JXCode"), 600, Align::Center},
                 {QStringLiteral("规格名称"), QStringLiteral("List_DEDJ.Name"), 2000, Align::Left},
                 {QStringLiteral("台班单价（元）"), QStringLiteral("GYBB11.Value"), 1000, Align::Right, money},
                 {QStringLiteral("定额"), QStringLiteral("GYBB11.DEBBValue"), 850, Align::Right, money},
                 {QStringLiteral("调整值"), QStringLiteral("GYBB11.FYBBValue"), 850, Align::Right, money}};
    constexpr int kFixed = 600 + 2000 + 1000;
    constexpr int kCell = 720;
    for (const IsdMachineResource& r : kIsdMachineResources) {
        const QString code = QString::number(r.code);
        t.columns.push_back({QStringLiteral("定额"), QStringLiteral("GYBB11.DE") + code, kCell, Align::Right, money});
        t.columns.push_back({QStringLiteral("金额"), QStringLiteral("GYBB11.FY") + code, kCell, Align::Right, money});
    }
    t.columns.push_back(
        {QStringLiteral("养路费及车船使用税"), QStringLiteral("GYBB11.SJValue"), 900, Align::Right, money});
    t.columns.push_back({QStringLiteral("可变费用合计"), QStringLiteral("GYBB11.KBValue"), 1000, Align::Right, money});
    t.headingHeight = 700;
    std::unique_ptr<report::Report> rpt = MakeTemplate(t);
    // Over the cells: the invariable costs, and each resource with its price text.
    report::Section heads(QStringLiteral("Section6"), report::SectionKind::PageHeader, 700);
    IsdSheetCell(heads, ItemKind::Literal, QString(), 0, 0, kFixed, 700);
    IsdSheetCell(heads, ItemKind::Literal, QStringLiteral("不变费用（元）"), kFixed, 0, 1700, 700);
    int x = kFixed + 1700;
    int i = 0;
    for (const IsdMachineResource& r : kIsdMachineResources) {
        const QString name = QStringLiteral("txtRCJPrice") + QString::number(++i);
        rpt->DeclareText(name, QString());
        heads.items.push_back(IsdSheetItem(ItemKind::Box, {}, x, 0, 2 * kCell, 700));
        heads.items.push_back(IsdSheetItem(ItemKind::Literal, QString::fromUtf16(r.name), x + 40, 30, 2 * kCell - 80,
                                           300, Align::Center));
        heads.items.push_back(IsdSheetItem(ItemKind::NamedText, name, x + 40, 350, 2 * kCell - 80, 300, Align::Center));
        x += 2 * kCell;
    }
    IsdSheetCell(heads, ItemKind::Literal, QString(), x, 0, 1900, 700);
    IsdSheetInsertAfterTitle(*rpt, heads);
    return rpt;
}

// The catalogue's unit of a resource, read by a query of its own; empty for a
// code the catalogue lacks or a Null unit.
QString IsdMachineResourceUnit(clsDB_Tarvo* db, std::int16_t code) {
    if (!db || !db->Database()) return {};
    const auto rs = db->Database()->OpenRecordset(QStringLiteral("SELECT Unit FROM List_DEDJ WHERE Code = :Code"),
                                                  dao::dbOpenSnapshot, {{QStringLiteral("Code"), code}});
    if (rs->IsEOF()) return {};
    const platform::Variant unit = rs->Fields(QStringLiteral("Unit")).Value();
    return unit.IsMissing() ? QString() : unit.ToString();
}

std::unique_ptr<report::Report> IsdMachinePrices(const IsdPaperDesigner& d, const report::DesignerContext& c,
                                                 clsDB_Tarvo* db) {
    std::unique_ptr<report::Report> rpt = IsdMachinePriceTemplate(d);
    const double n = IsdUnitPriceNumber(c);
    IsdPriceTableHead(*rpt, c, kIsdMachinePriceTitle,
                      Formula()
                          .Piece(QStringLiteral("{GYBB11.FID}="))
                          .Number(n)
                          .Piece(QStringLiteral(" AND {GYBB02.FID}="))
                          .Integer(c.FID)
                          .Text());
    IsdRequireUnitPriceFile(rpt, c, n);
    SetText(*rpt, QStringLiteral("txtBBFY"), NumberText(c.UnitPriceProperty(QStringLiteral("不变费用系数"))));
    // Each resource is headed by the price the sheet's amounts were computed
    // with, which the price list keeps until the next budget price computation;
    // a resource no machine uses by the price list's.
    const QHash<std::int16_t, double> computed =
        db && n > 0 ? unitprice::GY11_ComputedPrices(*db, static_cast<std::int32_t>(n)) : QHash<std::int16_t, double>();
    int i = 0;
    for (const IsdMachineResource& r : kIsdMachineResources) {
        const QString name = QStringLiteral("txtRCJPrice") + QString::number(++i);
        const platform::Variant price = computed.contains(r.code) ? platform::Variant(computed.value(r.code))
                                        : c.Price                 ? c.Price(r.code)
                                                                  : platform::Variant::Null();
        if (price.IsMissing()) continue;  // no price: the template's text stays
        SetText(
            *rpt, name,
            vb::Format(price, QStringLiteral("0.00")) + QStringLiteral("元／") + IsdMachineResourceUnit(db, r.code));
    }
    return rpt;
}

// Table 12: the unit quantities of auxiliary production, twelve resources a page.
constexpr int kIsdAuxiliaryColumns = 12;

std::unique_ptr<report::Report> IsdAuxiliaryTemplate(const IsdPaperDesigner& d) {
    Template t;
    t.key = QString::fromLatin1(d.key);
    t.paperSize = d.paperSize;
    t.orientation = report::kLandscape;
    t.texts = IsdPriceTableTexts();
    t.tables = {report::Table(QStringLiteral("GYBB12")), report::Table(QStringLiteral("GYBB12H"))};
    t.joins = {{QStringLiteral("GYBB12"), QStringLiteral("GYBB12H"), {"FID", "PageNo"}, {"FID", "PageNo"}}};
    t.order = {QStringLiteral("GYBB12.Code")};
    t.columns = {{QStringLiteral("代号"), QStringLiteral("GYBB12.Code"), 600, Align::Center},
                 {QStringLiteral("名称"), QStringLiteral("GYBB12.Name"), 2000, Align::Left},
                 {QStringLiteral("单位"), QStringLiteral("GYBB12.Unit"), 600, Align::Center}};
    constexpr int kFixed = 600 + 2000 + 600;
    constexpr int kCell = 1150;
    for (int k = 1; k <= kIsdAuxiliaryColumns; ++k)
        t.columns.push_back({QString(), QStringLiteral("GYBB12.DE") + QString::number(k), kCell, Align::Right,
                             QStringLiteral("0.000")});
    t.headingHeight = 700;
    std::unique_ptr<report::Report> rpt = MakeTemplate(t);
    // The value columns are headed by the page's resources (name and unit).
    for (report::Section& s : rpt->sections) {
        if (s.name != QLatin1String("Section2")) continue;
        for (int k = 1; k <= kIsdAuxiliaryColumns; ++k) {
            report::ReportItem h = IsdSheetItem(ItemKind::Field, QStringLiteral("GYBB12H.Title") + QString::number(k),
                                                kFixed + (k - 1) * kCell + 40, 60, kCell - 80, 580, Align::Center);
            h.wrap = true;
            s.items.push_back(h);
        }
    }
    IsdPagedByHeaderRow(*rpt, QStringLiteral("GYBB12"));
    return rpt;
}

std::unique_ptr<report::Report> IsdAuxiliaryQuantities(const IsdPaperDesigner& d, const report::DesignerContext& c) {
    std::unique_ptr<report::Report> rpt = IsdAuxiliaryTemplate(d);
    IsdPriceTableHead(*rpt, c, kIsdAuxiliaryTitle,
                      IsdUnitPriceFormula(QStringLiteral("GYBB12"), IsdUnitPriceNumber(c)));
    return rpt;
}

// ---- the designers by name

const IsdItemSheetStyle kIsdItemSheets[] = {
    {"rptGY08", "GY08", report::kPaperA3, kIsdItemSheetTitles, u"分项工程预算表", false},
    {"rptA4GY08", "GY08", report::kPaperA4, kIsdItemSheetTitles, u"分项工程预算表", false},
    {"rptKX06", "KX06", report::kPaperA3, kIsdItemSheetTitles, u"分项工程估算表", true},
    {"rptA4KX06", "KX06", report::kPaperA4, kIsdItemSheetTitles, u"分项工程估算表", true},
    {"rptA4JY05", "JY05", report::kPaperA4, kIsdItemSheetTitles, u"分项工程估算表", true},
    {"rptBD04_3_hn", "BD04_3_hn", report::kPaperA3, kIsdAnalysisSheetTitles, u"分项工程单价分析表", false},
    {"rptA4GY08_yn", "GY08", report::kPaperA4, kIsdAnalysisSheetTitles, u"分项工程单价分析表", false},
};

const IsdPaperDesigner kIsdMaterialDesigners[] = {{"rptGY09", "GY09", report::kPaperA3},
                                                  {"rptA4GY09", "GY09", report::kPaperA4}};
const IsdQuarryStyle kIsdQuarryStyles[] = {{"rptGY10", "GY10", report::kPaperA3, u"占人工费："},
                                           {"rptA4GY10", "GY10", report::kPaperA4, u"人工费"}};
const IsdPaperDesigner kIsdMachineDesigners[] = {{"rptGY11", "GY11", report::kPaperA3},
                                                 {"rptA4GY11", "GY11", report::kPaperA4}};
const IsdPaperDesigner kIsdAuxiliaryDesigners[] = {{"rptGY12", "GY12", report::kPaperA3},
                                                   {"rptA4GY12", "GY12", report::kPaperA4}};

}  // namespace

UnitPriceFileMissing::UnitPriceFileMissing(const QString& description, std::unique_ptr<report::Report> report)
    : platform::Error(kNumber, description), partial(std::move(report)) {}

void RegisterItemSheetDesigners() {
    for (const IsdItemSheetStyle& style : kIsdItemSheets)
        report::Designers::Register(
            QString::fromLatin1(style.name),
            [&style](const report::DesignerContext& c, clsDB_Tarvo* db) { return IsdItemSheet(style, c, db); });
    for (const IsdPaperDesigner& d : kIsdMaterialDesigners)
        report::Designers::Register(QString::fromLatin1(d.name), [&d](const report::DesignerContext& c, clsDB_Tarvo*) {
            return IsdMaterialPrices(d, c);
        });
    for (const IsdQuarryStyle& style : kIsdQuarryStyles)
        report::Designers::Register(
            QString::fromLatin1(style.name),
            [&style](const report::DesignerContext& c, clsDB_Tarvo*) { return IsdQuarryPrices(style, c); });
    for (const IsdPaperDesigner& d : kIsdMachineDesigners)
        report::Designers::Register(
            QString::fromLatin1(d.name),
            [&d](const report::DesignerContext& c, clsDB_Tarvo* db) { return IsdMachinePrices(d, c, db); });
    for (const IsdPaperDesigner& d : kIsdAuxiliaryDesigners)
        report::Designers::Register(QString::fromLatin1(d.name), [&d](const report::DesignerContext& c, clsDB_Tarvo*) {
            return IsdAuxiliaryQuantities(d, c);
        });
}

}  // namespace reporttemplates
