// The estimate summary and fee-table designers: the raw-data sheet (FB01), the summary tables 01,
// 01-1 and 01-2, the resource summaries 02 and 02-1, the construction and installation cost table
// 03 with its feasibility (KX09) and proposal (JY07) forms, the fee-rate tables 04 and 04-1, and
// the tables 05, 06 and 07.
//
// Each designer is a template (columns of its work table as the screen shows them) and its
// Report_Initialize: project texts, file name, the title of its title table, further texts, the
// selection formula. Both designers of a key behave alike unless their title tables differ
// (GY02_1, GY04); the A4 one is the same template on A4 paper, scaled to the printable width.

#include <array>
#include <functional>
#include <span>

#include "reporttemplates/EstimateDesigners.h"

#include "database/Kinds.h"
#include "platform/report/ReportDesigners.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/FeeItemHeadings.h"
#include "reporttemplates/ReportFrame.h"

namespace reporttemplates {
namespace {

// ---- the title block of the estimate forms

// The project texts (all three, or the project name only), the file name and
// the table-number label where the designer has them, and further texts.
struct EstHead {
    // The head constants below fill this struct by position, as in {true, false, true, {}}, so
    // changing the order of these members would swap the flags of each form without a compile
    // error.
    bool allProjectTexts = true;
    // Read twice: EstHeadTexts places the txtFileName item by it and EstCommon fills that item by
    // it. The project summaries 01-1 and 02-1 turn it off, since they cover several files.
    bool fileName = true;
    // Places an empty txtTableNo at the right. The wording comes from the tableNo of a title
    // branch, so kinds whose branch has none leave the place blank.
    bool tableNo = false;
    // Further texts need a matching SetText in the designer's Report_Initialize or its fill step,
    // joined to it by name alone.
    std::vector<HeadText> more{};
};

// Lays out the texts of the title block in a fixed order, the extra ones last. Each text of a head
// has its own pair of number and alignment. Table 01-2 can put txtCompareFile at 1 and Left
// because it leaves out txtBZName, which stands there in the other forms. An extra text has to
// take a pair its head does not use yet.
std::vector<HeadText> EstHeadTexts(const EstHead& h) {
    std::vector<HeadText> texts;
    texts.push_back(
        {QStringLiteral("txtProjectName"), QString(), QStringLiteral("建设项目名称："), 0, report::Align::Left});
    if (h.fileName)
        texts.push_back(
            {QStringLiteral("txtFileName"), QString(), QStringLiteral("编制范围："), 0, report::Align::Center});
    if (h.tableNo) texts.push_back({QStringLiteral("txtTableNo"), QString(), QString(), 0, report::Align::Right});
    // Off for a form that shows the project name alone. EstCommon picks ProjectTexts::NameOnly by
    // the same flag, so that no text is set for items that were not placed.
    if (h.allProjectTexts) {
        texts.push_back({QStringLiteral("txtBZName"), QString(), QStringLiteral("编制："), 1, report::Align::Left});
        texts.push_back({QStringLiteral("txtFHName"), QString(), QStringLiteral("复核："), 1, report::Align::Center});
    }
    for (const HeadText& t : h.more) texts.push_back(t);
    return texts;
}

// A right-aligned figure column. With blankZero a zero prints as nothing; without it a zero prints
// in the given format, such as "0.00". Pairing, difference, offset and foot settings keep their
// defaults, and the templates set them afterwards on the returned column.
Column EstNumber(const QString& heading, const QString& field, int width, const QString& format,
                 bool blankZero = false) {
    Column c;
    c.heading = heading;
    c.field = field;
    c.width = width;
    c.align = report::Align::Right;
    c.format = format;
    c.blankZero = blankZero;
    return c;
}

// A text column, with alignment and format left at the defaults of Column. Wrap is asked for where
// names or notes can be longer than their column.
Column EstText(const QString& heading, const QString& field, int width, bool wrap = false) {
    Column c;
    c.heading = heading;
    c.field = field;
    c.width = width;
    c.wrap = wrap;
    return c;
}

// Fills what all the forms have in common. Tables, joins, order and columns are still empty
// afterwards, and each Template_ function has to add them. The head must be the one its
// Report_Initialize passes to EstCommon, otherwise texts are placed and not filled, or the other
// way round.
Template EstTemplate(const QString& key, int paper, int orientation, const QString& defaultTitle, const EstHead& head) {
    Template t;
    t.key = key;
    t.paperSize = paper;
    t.orientation = orientation;
    t.defaultTitle = defaultTitle;
    t.texts = EstHeadTexts(head);
    return t;
}

// The common steps of Report_Initialize: project texts (rule 1), the file
// name, the title and its branch's texts.
void EstCommon(report::Report& rpt, const report::DesignerContext& c, const EstHead& head, TitleTable titles) {
    // The head decides here which items are filled, just as it decided in EstHeadTexts which are
    // placed, so both calls have to receive the same constant.
    SetProjectTexts(rpt, c, head.allProjectTexts ? ProjectTexts::All : ProjectTexts::NameOnly);
    if (head.fileName) SetFileName(rpt, c);
    ApplyTitle(rpt, c, titles);
}

// The table number comes before the amount heading in the parameters, so a branch with a heading
// but no number passes {} in its place. That {} makes a null QString, and an omitted JEHead is
// null as well, which AmountHeading01 tests for. Style and file side default to Any, so a plain
// branch is bound to its project kind alone.
TitleBranch EstBranch(std::int16_t pType, const QString& title, const QString& tableNo = QString(),
                      const QString& jeHead = QString(), TitleStyle style = TitleStyle::Any,
                      FileSide side = FileSide::Any) {
    TitleBranch b;
    b.PType = pType;
    b.style = style;
    b.file = side;
    b.title = title;
    b.JEHead = jeHead;
    b.tableNo = tableNo;
    return b;
}

// One title for every project kind (with a table-number label for some kinds).
template <std::size_t N>
using EstTitles = std::array<TitleBranch, N>;

// ---- FB01: the raw-data sheet

const EstHead kHeadFB01{};

// The table is a function-local static: it is built at the first call and lives until the program
// ends, so the reference handed to EstCommon stays valid. The other title tables are built the
// same way.
const EstTitles<1>& TitlesFB01() {
    static const EstTitles<1> t = {EstBranch(kEveryOtherKind, QStringLiteral("原　始　数　据　表"))};
    return t;
}

// The title branch doubles as the template's default title, so the wording is kept in one place.
Template Template_FB01(int paper) {
    Template t = EstTemplate(QStringLiteral("FB01"), paper, report::kPortrait, TitlesFB01()[0].title, kHeadFB01);
    t.tables = {report::Table(QStringLiteral("List"))};
    // Rows follow the stored sort number of the items and not their printed code, which is text
    // and would put "10" before "2".
    t.order = {QStringLiteral("List.lngSort")};
    t.columns = {
        EstText(QStringLiteral("编号"), QStringLiteral("List.strMe"), 800),
        EstText(QStringLiteral("工程或费用名称"), QStringLiteral("List.Name"), 3200, true),
        EstText(QStringLiteral("单位"), QStringLiteral("List.Unit"), 800),
        EstNumber(QStringLiteral("数量一"), QStringLiteral("List.SLValue1"), 1300, QStringLiteral("0.000"), true),
        EstNumber(QStringLiteral("数量二"), QStringLiteral("List.SLValue2"), 1300, QStringLiteral("0.000"), true),
        EstNumber(QStringLiteral("金额（元）"), QStringLiteral("List.JEValue"), 1500, QStringLiteral("0"))};
    return t;
}

// A bid section's item apportioned away no longer counts in its chapter: the
// tables that list the items with their chapters' amounts leave it out, as
// the bill leaves it out, so that a chapter's rows add up to its amount.
QString EstItemsFormula(const report::DesignerContext& c) {
    // The extra condition is appended to the text FileFormula returns, so the result is one
    // formula joined by AND. It names List directly, so a template using it must have List among
    // its tables, as those of FB01, GY01 and GY01_2 do.
    return FileFormula(QStringLiteral("List"), c) +
           (Kinds::FileOf(c.intFType).bidSection ? QStringLiteral(" AND {List.Shared}=False") : QString());
}

void Report_Initialize_FB01(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadFB01, TitlesFB01());
    rpt.SetRecordSelectionFormula(EstItemsFormula(c));
}

// ---- GY01: the summary table 01

const EstHead kHeadGY01{true, true, true, {}};

// Project kind 0 needs the title style to choose its branch, while kinds 2, 4 and 6 take theirs
// under any style. For example, kind 0 with the Settlement style gives 总结算表 and the heading
// 结算金额（元）. The first entry has to stay the budget one, because Template_GY01 takes it as default
// title beside the default heading 预算金额（元）. AmountHeading01 reads this table too, so a change here
// reaches its callers.
const EstTitles<6>& TitlesGY01() {
    static const EstTitles<6> t = {
        EstBranch(0, QStringLiteral("总　　预　　算　　表"), {}, QStringLiteral("预算金额（元）"), TitleStyle::Budget),
        EstBranch(0, QStringLiteral("总　　决　　算　　表"), {}, QStringLiteral("决算金额（元）"),
                  TitleStyle::FinalAccount),
        EstBranch(0, QStringLiteral("总　　结　　算　　表"), {}, QStringLiteral("结算金额（元）"),
                  TitleStyle::Settlement),
        EstBranch(2, QStringLiteral("总　　概　　算　　表"), {}, QStringLiteral("概算金额（元）")),
        EstBranch(4, QStringLiteral("总　　估　　算　　表"), TableNoLabel(QStringLiteral("02")),
                  QStringLiteral("估算金额（元）")),
        EstBranch(6, QStringLiteral("总　　估　　算　　表"), TableNoLabel(QStringLiteral("02")),
                  QStringLiteral("估算金额（元）")),
    };
    return t;
}

Template Template_GY01(int paper) {
    Template t = EstTemplate(QStringLiteral("GY01"), paper, report::kPortrait, TitlesGY01()[0].title, kHeadGY01);
    t.tables = {report::Table(QStringLiteral("List"))};
    t.order = {QStringLiteral("List.lngSort")};
    Column amount =
        EstNumber(QStringLiteral("预算金额（元）"), QStringLiteral("List.JEValue"), 1400, QStringLiteral("0"));
    // The heading gets a name because its wording depends on the project: the branches of
    // TitlesGY01 carry it in JEHead, and the text given above is the default.
    amount.headingName = QStringLiteral("txtJEHead");
    // The quantity "0.000" and the amount per unit of quantity "0.00"; an item
    // with a second quantity shows both of each as written: "4/5", "90/72".
    Column quantity =
        EstNumber(QStringLiteral("数量"), QStringLiteral("List.SLValue1"), 1200, QStringLiteral("0.000"));
    // The second quantity is both the other half of the pair and the condition for showing it, so
    // a row without one prints the first quantity alone in "0.000".
    quantity.pairWith = QStringLiteral("List.SLValue2");
    quantity.pairWhen = QStringLiteral("List.SLValue2");
    Column indicator =
        EstNumber(QStringLiteral("技术经济指标"), QStringLiteral("List.ZBValue1"), 1400, QStringLiteral("0.00"));
    indicator.pairWith = QStringLiteral("List.ZBValue2");
    // The condition is the second quantity and not ZBValue2, so that this column and the quantity
    // column change to the paired form on the same rows. Otherwise a row could show "4/5" beside a
    // single indicator.
    indicator.pairWhen = QStringLiteral("List.SLValue2");
    indicator.blankWithout = QStringLiteral("List.SLValue1");  // no quantity, no indicator
    // The shares stand on the first two levels (the deeper rows keep 0: none printed).
    Column share = EstNumber(QStringLiteral("各项费用比例（%）"), QStringLiteral("List.BLValue"), 1100, QStringLiteral("0.00"));
    share.blankZero = true;
    t.columns = {
        EstText(QStringLiteral("编号"), QStringLiteral("List.strMe"), 800),
        EstText(QStringLiteral("工程或费用名称"), QStringLiteral("List.Name"), 2800, true),
        EstText(QStringLiteral("单位"), QStringLiteral("List.Unit"), 700),
        quantity,
        amount,
        indicator,
        share};
    return t;
}

// Serves the A3 and the A4 designer alike, since both have the same items and the same title table
// and differ in paper size alone.
void Report_Initialize_GY01(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY01, TitlesGY01());
    rpt.SetRecordSelectionFormula(EstItemsFormula(c));
}

// ---- GY01_1: the project summary 01-1, four files a page

const EstHead kHeadGY01_1{true, false, true, {}};

// A bid section of project kind 0 also fits one of the three style branches, which ask for no file
// side, so the more particular branch is listed ahead of them. Template_GY01_1 takes entry 1 as
// its default title and thus depends on this order.
const EstTitles<7>& TitlesGY01_1() {
    static const EstTitles<7> t = {
        EstBranch(0, QStringLiteral("全标段工程量清单汇总表"), {}, QStringLiteral("投标金额（元）"), TitleStyle::Any,
                  FileSide::BidSection),
        EstBranch(0, QStringLiteral("总 预 算 汇 总 表"), {}, QStringLiteral("预算金额（元）"), TitleStyle::Budget),
        EstBranch(0, QStringLiteral("总 决 算 汇 总 表"), {}, QStringLiteral("决算金额（元）"),
                  TitleStyle::FinalAccount),
        EstBranch(0, QStringLiteral("总 结 算 汇 总 表"), {}, QStringLiteral("结算金额（元）"), TitleStyle::Settlement),
        EstBranch(2, QStringLiteral("总 概 算 汇 总 表"), {}, QStringLiteral("概算金额（元）")),
        EstBranch(4, QStringLiteral("总 估 算 汇 总 表"), TableNoLabel(QStringLiteral("01")),
                  QStringLiteral("估算金额（元）")),
        EstBranch(6, QStringLiteral("总 估 算 汇 总 表"), TableNoLabel(QStringLiteral("01")),
                  QStringLiteral("估算金额（元）")),
    };
    return t;
}

// Spreads the files of a project over pages of four, with the item columns repeated on each page.
// Six files, for instance, make two pages: four files on the first and two on the second.
Template Template_GY01_1(int paper) {
    Template t = EstTemplate(QStringLiteral("GY01_1"), paper, report::kLandscape, TitlesGY01_1()[1].title, kHeadGY01_1);
    t.tables = {report::Table(QStringLiteral("GYBB01_1")), report::Table(QStringLiteral("GYBB01_1F")),
                report::Table(QStringLiteral("GYBB01_1H"))};
    // Three tables in a chain: GYBB01_1 has the item, GYBB01_1F its amounts for one page of files,
    // GYBB01_1H the file headings of that page. The first join gives an item one row for each
    // page, and the second gives that row the headings of its page. PID and FType are in both
    // joins so that rows of another project or file type are not mixed in.
    t.joins = {
        {QStringLiteral("GYBB01_1"), QStringLiteral("GYBB01_1F"), {"PID", "FType", "WBS"}, {"PID", "FType", "WBS"}},
        {QStringLiteral("GYBB01_1F"),
         QStringLiteral("GYBB01_1H"),
         {"PID", "FType", "PageNo"},
         {"PID", "FType", "PageNo"}}};
    // The joins repeat each item for each page of files. Grouping by the page number keeps the
    // rows of one page together under their own file headings; without it, amounts of different
    // files would stand under the same heading.
    t.pageGroupField = QStringLiteral("GYBB01_1F.PageNo");
    t.order = {QStringLiteral("GYBB01_1.lngSort")};
    Column amount =
        EstNumber(QStringLiteral("预算金额（元）"), QStringLiteral("GYBB01_1.JEValue"), 1500, QStringLiteral("0"));
    amount.headingName = QStringLiteral("txtJEHead");
    t.columns = {
        EstText(QStringLiteral("项次"), QStringLiteral("GYBB01_1.strMe"), 500),
        EstText(QStringLiteral("工程或费用名称"), QStringLiteral("GYBB01_1.Name"), 2800, true),
        EstText(QStringLiteral("单位"), QStringLiteral("GYBB01_1.Unit"), 1000),
        EstNumber(QStringLiteral("总数量"), QStringLiteral("GYBB01_1.SLValue1"), 1200, QStringLiteral("0.000"), true),
        amount};
    // For k = 3 the cells come from GYBB01_1F.JE3 and the heading from GYBB01_1H.hJE3. The fixed
    // heading is left empty because the file's name is data. The bound 4 must agree with the
    // number of amounts the work tables hold for a page.
    for (int k = 1; k <= 4; ++k) {
        Column file = EstNumber(QString(), QStringLiteral("GYBB01_1F.JE%1").arg(k), 1300, QStringLiteral("0"));
        file.headingField = QStringLiteral("GYBB01_1H.hJE%1").arg(k);
        t.columns.push_back(file);
    }
    // These closing columns, like the opening ones, are read from GYBB01_1 and not from a page's
    // part, so they show the same figures on each page of an item.
    t.columns.push_back(EstNumber(QStringLiteral("技术经济指标"), QStringLiteral("GYBB01_1.ZBValue1"), 1000,
                                  QStringLiteral("0"), true));
    t.columns.push_back(EstNumber(QStringLiteral("各项费用比例%"), QStringLiteral("GYBB01_1.BLValue"), 1000,
                                  QStringLiteral("0.00"), true));
    t.columns.push_back(EstText(QStringLiteral("备注"), QStringLiteral("GYBB01_1.Note"), 1000));
    return t;
}

// Selects by project and not by file, because a row of GYBB01_1 belongs to the whole project; its
// joins have no FID either.
void Report_Initialize_GY01_1(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY01_1, TitlesGY01_1());
    rpt.SetRecordSelectionFormula(ProjectFormula(QStringLiteral("GYBB01_1"), c));
}

// ---- GY01_2: the audit table 01-2, the file against a compared file

const EstHead kHeadGY01_2{
    false, true, false,
    {{QStringLiteral("txtCompareFile"), QString(), QStringLiteral("比较文件："), 1, report::Align::Left}}};

// No branch has an amount heading, since the amount columns of this table name the two files and
// read the same for each project kind.
const EstTitles<5>& TitlesGY01_2() {
    static const EstTitles<5> t = {
        EstBranch(0, QStringLiteral("工 程 量 清 单 审 核 表"), {}, {}, TitleStyle::Any, FileSide::BidSection),
        EstBranch(0, QStringLiteral("总 预 算 审 核 表")),
        EstBranch(2, QStringLiteral("总 概 算 审 核 表")),
        EstBranch(4, QStringLiteral("总 估 算 审 核 表")),
        EstBranch(6, QStringLiteral("总 估 算 审 核 表")),
    };
    return t;
}

Template Template_GY01_2(int paper) {
    Template t = EstTemplate(QStringLiteral("GY01_2"), paper, report::kPortrait, TitlesGY01_2()[0].title, kHeadGY01_2);
    t.tables = {report::Table(QStringLiteral("List")), report::Table(QStringLiteral("GYBB01_2"))};
    // Matched by WBS alone. The outer join keeps an item of this file that the compared file
    // lacks, which an inner join would drop from the audit. As no file number is in the join,
    // GYBB01_2 has to hold the rows of a single compared file; a second row with the same WBS
    // would print the item twice.
    report::Join compared{QStringLiteral("List"), QStringLiteral("GYBB01_2"), {"WBS"}, {"WBS"}};
    compared.outer = true;
    t.joins = {compared};
    t.order = {QStringLiteral("List.lngSort")};
    Column diff =
        EstNumber(QStringLiteral("差额（元）"), QStringLiteral("List.JEValue"), 1500, QStringLiteral("0"));
    // The cell prints List.JEValue less this field: 1200 against 1000 gives 200, and 1000 against
    // 1200 gives -200. A negative figure therefore means that this file is the lower one.
    diff.minus = QStringLiteral("GYBB01_2.JEValue");
    t.columns = {
        EstText(QStringLiteral("编号"), QStringLiteral("List.strMe"), 800),
        EstText(QStringLiteral("工程或费用名称"), QStringLiteral("List.Name"), 2800, true),
        EstText(QStringLiteral("单位"), QStringLiteral("List.Unit"), 700),
        EstNumber(QStringLiteral("本文件金额（元）"), QStringLiteral("List.JEValue"), 1500, QStringLiteral("0")),
        EstNumber(QStringLiteral("比较文件金额（元）"), QStringLiteral("GYBB01_2.JEValue"), 1500, QStringLiteral("0")),
        diff};
    return t;
}

void Report_Initialize_GY01_2(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY01_2, TitlesGY01_2());
    // The name must match the extra text of kHeadGY01_2, which is where the caption 比较文件： stands.
    SetText(rpt, QStringLiteral("txtCompareFile"), c.compareFileName);
    rpt.SetRecordSelectionFormula(EstItemsFormula(c));
}

// ---- GY02: labour, material and machine quantities, eight items a page

const EstHead kHeadGY02{true, true, true, {}};

// Kinds 4 and 6 have a title without machines and carry table number 03; kinds 0 and 2 share one
// title and have no number.
const EstTitles<4>& TitlesGY02() {
    static const EstTitles<4> t = {
        EstBranch(0, QStringLiteral("人工、主要材料、机械台班数量汇总表")),
        EstBranch(2, QStringLiteral("人工、主要材料、机械台班数量汇总表")),
        EstBranch(4, QStringLiteral("人工、主要材料数量汇总表"), TableNoLabel(QStringLiteral("03"))),
        EstBranch(6, QStringLiteral("人工、主要材料数量汇总表"), TableNoLabel(QStringLiteral("03"))),
    };
    return t;
}

// The resource columns of tables 02 and 02-1: number, code, name, unit, total.
std::vector<Column> EstResourceColumns(const QString& table) {
    // Name and unit are read from List_DEDJ whichever table is passed in, so the caller's template
    // has to list List_DEDJ and join it by RCJCode to Code. The position column must stay first,
    // because Template_GY02_1 changes the offset of the front column.
    return {EstNumber(QStringLiteral("序号"), table + QStringLiteral(".Position"), 500, QStringLiteral("0")),
            EstText(QStringLiteral("代号"), table + QStringLiteral(".RCJCode"), 600),
            EstText(QStringLiteral("规格名称"), QStringLiteral("List_DEDJ.Name"), 2800, true),
            EstText(QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 600),
            EstNumber(QStringLiteral("总数量"), table + QStringLiteral(".SLValue"), 1100, QStringLiteral("0"), true)};
}

// Lists one file's resources against its items, eight items to a page, so 17 items take three
// pages of 8, 8 and 1.
Template Template_GY02(int paper) {
    Template t = EstTemplate(QStringLiteral("GY02"), paper, report::kLandscape, TitlesGY02()[0].title, kHeadGY02);
    t.tables = {report::Table(QStringLiteral("GYBB02")), report::Table(QStringLiteral("List_DEDJ")),
                report::Table(QStringLiteral("GYBB02F")), report::Table(QStringLiteral("GYBB02H"))};
    // List_DEDJ supplies the name and unit for the code. GYBB02F then gives each resource one row
    // for each page of items, and GYBB02H gives that page its headings. FID is kept in the last
    // two joins, because resource codes and page numbers recur from file to file.
    t.joins = {{QStringLiteral("GYBB02"), QStringLiteral("List_DEDJ"), {"RCJCode"}, {"Code"}},
               {QStringLiteral("GYBB02"), QStringLiteral("GYBB02F"), {"FID", "RCJCode"}, {"FID", "RCJCode"}},
               {QStringLiteral("GYBB02F"), QStringLiteral("GYBB02H"), {"FID", "PageNo"}, {"FID", "PageNo"}}};
    // Separates the repeated rows of a resource by page, so that X1 to X8 stand under the headings
    // hX1 to hX8 of the same page.
    t.pageGroupField = QStringLiteral("GYBB02F.PageNo");
    t.order = {QStringLiteral("GYBB02.Position")};
    t.columns = EstResourceColumns(QStringLiteral("GYBB02"));
    for (int k = 1; k <= 8; ++k) {
        Column item = EstNumber(QString(), QStringLiteral("GYBB02F.X%1").arg(k), 1100, QStringLiteral("0"));
        item.headingField = QStringLiteral("GYBB02H.hX%1").arg(k);
        t.columns.push_back(item);
    }
    // The last four columns belong to the resource and not to a page of items, so they repeat
    // unchanged on each page, as the total quantity does.
    t.columns.push_back(
        EstNumber(QStringLiteral("辅助生产"), QStringLiteral("GYBB02.SLValue_FZ"), 1000, QStringLiteral("0"), true));
    t.columns.push_back(
        EstNumber(QStringLiteral("其他"), QStringLiteral("GYBB02.SLValue_QT"), 1000, QStringLiteral("0"), true));
    t.columns.push_back(EstNumber(QStringLiteral("场外运输损耗%"), QStringLiteral("GYBB02.SHRate"), 1000,
                                  QStringLiteral("0.00"), true));
    t.columns.push_back(EstNumber(QStringLiteral("场外运输损耗数量"), QStringLiteral("GYBB02.SLValue_SH"), 1000,
                                  QStringLiteral("0"), true));
    return t;
}

void Report_Initialize_GY02(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY02, TitlesGY02());
    rpt.SetRecordSelectionFormula(FileFormula(QStringLiteral("GYBB02"), c));
}

// ---- GY02_1: the project summary of the quantities, ten files a page

const EstHead kHeadGY02_1{true, false, true, {}};

// The default title of both paper sizes is entry 0, and the A4 title table below takes over all
// four entries by index.
const EstTitles<4>& TitlesGY02_1() {
    static const EstTitles<4> t = {
        EstBranch(0, QStringLiteral("总预算人工、主要材料、机械台班数量汇总表")),
        EstBranch(2, QStringLiteral("总概算人工、主要材料、机械台班数量汇总表")),
        EstBranch(4, QStringLiteral("总估算人工、主要材料数量汇总表"), TableNoLabel(QStringLiteral("03-1"))),
        EstBranch(6, QStringLiteral("总估算人工、主要材料数量汇总表"), TableNoLabel(QStringLiteral("03-1"))),
    };
    return t;
}

// The A4 designer has the bid-section branch of budget projects.
const EstTitles<5>& TitlesA4GY02_1() {
    // Calling TitlesGY02_1 here makes sure its table is built before its entries are copied. The
    // copies are listed one by one, so a branch added there has to be added here as well and the
    // array size raised. The bid-section branch comes first because a bid section of kind 0 also
    // fits the plain kind 0 branch.
    static const EstTitles<5> t = {
        EstBranch(0, QStringLiteral("全路线标段工料机数量汇总表"), {}, {}, TitleStyle::Any, FileSide::BidSection),
        TitlesGY02_1()[0],
        TitlesGY02_1()[1],
        TitlesGY02_1()[2],
        TitlesGY02_1()[3],
    };
    return t;
}

Template Template_GY02_1(int paper) {
    Template t = EstTemplate(QStringLiteral("GY02_1"), paper, report::kLandscape, TitlesGY02_1()[0].title, kHeadGY02_1);
    t.tables = {report::Table(QStringLiteral("GYBB02_1")), report::Table(QStringLiteral("List_DEDJ")),
                report::Table(QStringLiteral("GYBB02_1F")), report::Table(QStringLiteral("GYBB02_1H"))};
    // The same chain as in table 02, but keyed by PID and FType in place of FID, because each
    // amount column stands for a file of the project and not for an item of one file.
    t.joins = {{QStringLiteral("GYBB02_1"), QStringLiteral("List_DEDJ"), {"RCJCode"}, {"Code"}},
               {QStringLiteral("GYBB02_1"),
                QStringLiteral("GYBB02_1F"),
                {"PID", "FType", "RCJCode"},
                {"PID", "FType", "RCJCode"}},
               {QStringLiteral("GYBB02_1F"),
                QStringLiteral("GYBB02_1H"),
                {"PID", "FType", "PageNo"},
                {"PID", "FType", "PageNo"}}};
    t.pageGroupField = QStringLiteral("GYBB02_1F.PageNo");
    t.order = {QStringLiteral("GYBB02_1.Position")};
    // The front column is the position, which the next statement shifts by one: a stored 0 prints
    // as 1, and a stored 9 as 10.
    t.columns = EstResourceColumns(QStringLiteral("GYBB02_1"));
    // The summary numbers its resources from 0; the table counts them from 1,
    // as the screen and table 02 do.
    t.columns.front().offset = 1;
    // The cell fields end in Value but the heading fields do not: k = 10 reads GYBB02_1F.X10Value
    // under GYBB02_1H.hX10.
    for (int k = 1; k <= 10; ++k) {
        Column file = EstNumber(QString(), QStringLiteral("GYBB02_1F.X%1Value").arg(k), 1100, QStringLiteral("0"));
        file.headingField = QStringLiteral("GYBB02_1H.hX%1").arg(k);
        t.columns.push_back(file);
    }
    return t;
}

void Report_Initialize_GY02_1(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY02_1, TitlesGY02_1());
    rpt.SetRecordSelectionFormula(ProjectFormula(QStringLiteral("GYBB02_1"), c));
}

// Differs from the A3 form in the title table alone; head and selection have to stay the same in
// both, as they share one template.
void Report_Initialize_A4GY02_1(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY02_1, TitlesA4GY02_1());
    rpt.SetRecordSelectionFormula(ProjectFormula(QStringLiteral("GYBB02_1"), c));
}

// ---- GY03, KX09, JY07: the construction and installation cost table 03

const EstTitles<1>& TitlesGY03() {
    // Used by all three forms of table 03, so a change of title reaches GY03, KX09 and JY07
    // together.
    static const EstTitles<1> t = {EstBranch(kEveryOtherKind, QStringLiteral("建 筑 安 装 工 程 费 计 算 表"))};
    return t;
}

// The three rates are placed empty here and filled by Report_Initialize_GY03 under the same names.
const EstHead kHeadGY03{
    true,
    true,
    false,
    {{QStringLiteral("txtZBFL"), QString(), QStringLiteral("技术装备费费率："), 1, report::Align::Right},
     {QStringLiteral("txtLRFL"), QString(), QStringLiteral("计划利润费率："), 2, report::Align::Left},
     {QStringLiteral("txtSJFL"), QString(), QStringLiteral("税金税率："), 2, report::Align::Center}}};

// Has the places of kHeadGY03 but other names, so this head works with Report_Initialize_JY07 and
// not with the initializer of GY03.
const EstHead kHeadJY07{true,
                        true,
                        false,
                        {{QStringLiteral("txtLSFL"), QString(), QStringLiteral("综合利税费"), 1, report::Align::Right},
                         {QStringLiteral("txtFixed3"), QString(), QStringLiteral("附表"), 2, report::Align::Left},
                         {QStringLiteral("txtFixed4"), QString(), QStringLiteral("附表"), 2, report::Align::Center}}};

// The 20 columns of table 03; the proposal form (JY07) merges the fees into
// "综合费用" and drops the site costs, indirect costs, equipment and profit.
Template Template_GY03(const QString& key, int paper, bool proposal) {
    // One layout for three keys. The flag chooses both the head and the closing columns, so it has
    // to agree with the initializer registered beside it: false with Report_Initialize_GY03, true
    // with Report_Initialize_JY07.
    Template t = EstTemplate(key, paper, report::kLandscape, TitlesGY03()[0].title, proposal ? kHeadJY07 : kHeadGY03);
    t.tables = {report::Table(QStringLiteral("GYBB03")), report::Table(QStringLiteral("GYBB03_Sum"))};
    // Joining by file puts the totals beside each detail row, where the total row can read them.
    // This needs one row of GYBB03_Sum for each FID; a second one would double all the detail
    // rows.
    t.joins = {{QStringLiteral("GYBB03"), QStringLiteral("GYBB03_Sum"), {"FID"}, {"FID"}}};
    // Item rows have DECount 0, so an item comes before its own quota rows, and FXCount keeps the
    // two together.
    t.order = {QStringLiteral("GYBB03.FXCount"), QStringLiteral("GYBB03.DECount")};
    // One field name serves both tables: "RGValue" prints GYBB03.RGValue in the rows and
    // GYBB03_Sum.RGValue in the total row. A column made with this helper therefore needs a field
    // of the same name in GYBB03_Sum.
    auto fee = [](const QString& heading, const char* field, const QString& format, int width = 1000) {
        Column c = EstNumber(heading, QStringLiteral("GYBB03.") + QLatin1String(field), width, format);
        c.footField = QStringLiteral("GYBB03_Sum.") + QLatin1String(field);
        return c;
    };
    Column unit = EstText(QStringLiteral("单位"), QStringLiteral("GYBB03.Unit"), 1000);
    // Set by hand because the unit is a text column and does not come from the helper above.
    unit.footField = QStringLiteral("GYBB03_Sum.Unit");
    Column jadj = fee(QStringLiteral("建安单价"), "JADJ", QStringLiteral("0.00"));
    // The total row's unit price and amount are named texts, which Fill_GY03Total writes once the
    // database has been read. The names here and there must agree.
    jadj.footText = QStringLiteral("txtJADJTotal");
    jadj.blankWithout = QStringLiteral("GYBB03.Value");  // no quantity, no unit price
    Column amount = fee(QStringLiteral("建安费合计"), "JAValue", QStringLiteral("0"));
    amount.footText = QStringLiteral("txtJATotal");
    // The row number wide enough for six digits: 100,000 items print whole on A3 and A4.
    t.columns = {EstNumber(QStringLiteral("序号"), QStringLiteral("GYBB03.FXCount"), 650, QStringLiteral("0")),
                 EstText(QStringLiteral("编号"), QStringLiteral("GYBB03.CodeText"), 1200),
                 EstText(QStringLiteral("工程名称"), QStringLiteral("GYBB03.Name"), 3000, true),
                 unit,
                 fee(QStringLiteral("工程量"), "Value", QStringLiteral("0.000")),
                 jadj,
                 amount,
                 fee(QStringLiteral("定额基价"), "DE999", QStringLiteral("0")),
                 fee(QStringLiteral("人工费"), "RGValue", QStringLiteral("0")),
                 fee(QStringLiteral("材料费"), "CLValue", QStringLiteral("0")),
                 fee(QStringLiteral("机械使用费"), "JXValue", QStringLiteral("0")),
                 fee(QStringLiteral("直接费"), "RCJ999", QStringLiteral("0"))};
    // Twelve columns are common to both forms. The proposal form adds four and ends with 16, the
    // others add eight and end with 20. The same field can have another meaning by form: ZJValue
    // stands under 综合费用 here and under 其他直接费 below, and SJValue under 综合利税费 here and 税金 below.
    if (proposal) {
        t.columns.push_back(fee(QStringLiteral("综合费用"), "ZJValue", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("直接工程费"), "ZJRCJ", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("定额直接工程费"), "ZJDE", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("综合利税费"), "SJValue", QStringLiteral("0"), 1200));
    } else {
        t.columns.push_back(fee(QStringLiteral("其他直接费"), "ZJValue", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("现场经费"), "XCValue", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("直接工程费"), "ZJRCJ", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("定额直接工程费"), "ZJDE", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("间接费"), "JJValue", QStringLiteral("0")));
        t.columns.push_back(fee(QStringLiteral("技术装备费"), "ZBValue", QStringLiteral("0"), 1200));
        t.columns.push_back(fee(QStringLiteral("计划利润"), "LRValue", QStringLiteral("0"), 1200));
        t.columns.push_back(fee(QStringLiteral("税金"), "SJValue", QStringLiteral("0"), 1200));
    }
    // The total row: "合计" in the name column, the file's totals of GYBB03_Sum.
    t.totalCaption = QStringLiteral("合计");
    // Counted from 0: 序号 is 0, 编号 is 1, 工程名称 is 2. A column put in ahead of the name has to move
    // this index too.
    t.totalCaptionColumn = 2;
    return t;
}

// "显示定额" ticked (1): the item rows with their quota rows; otherwise the item rows only.
QString EstFormulaGY03(const report::DesignerContext& c) {
    Formula f;
    // Both pieces end in an open "FID=", which the number appended below completes. For FID 12
    // with the box not ticked the formula is {GYBB03.DECount}=0 AND {GYBB03.FID}=12. Any value
    // other than 1 counts as not ticked.
    f.Piece(c.chkDEShow == 1 ? QStringLiteral("{GYBB03.FID}=")
                             : QStringLiteral("{GYBB03.DECount}=0 AND {GYBB03.FID}="));
    return f.Integer(c.FID).Text();
}

void Report_Initialize_GY03(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY03, TitlesGY03());
    // The rates are properties of the file, looked up by their Chinese names, which must match the
    // stored property names exactly. The names of the properties and the captions of the head
    // differ slightly, so neither can be derived from the other.
    SetText(rpt, QStringLiteral("txtZBFL"), RateText(FileProperty(c, QStringLiteral("技术装备费率"))));
    SetText(rpt, QStringLiteral("txtLRFL"), RateText(FileProperty(c, QStringLiteral("计划利润率"))));
    SetText(rpt, QStringLiteral("txtSJFL"), RateText(FileProperty(c, QStringLiteral("税金综合税率"))));
    rpt.SetRecordSelectionFormula(EstFormulaGY03(c));
}

// Takes the title and the selection of GY03, but fills the texts of kHeadJY07. The rate text
// brings its own "费率:" because the caption of txtLSFL has the fee's name only.
void Report_Initialize_JY07(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadJY07, TitlesGY03());
    SetText(rpt, QStringLiteral("txtLSFL"),
            QStringLiteral("费率:") + RateText(FileProperty(c, QStringLiteral("综合利税率"))));
    SetText(rpt, QStringLiteral("txtFixed3"), QStringLiteral("3"));
    SetText(rpt, QStringLiteral("txtFixed4"), QStringLiteral("4"));
    rpt.SetRecordSelectionFormula(EstFormulaGY03(c));
}

// The total row's 建安费合计 and 建安单价: the sum of the rows, as every other column
// (where table 01's 第一部分 differs, the sheet's note says why and by how much).
void Fill_GY03Total(report::Report& rpt, const report::DesignerContext& c, clsDB_Tarvo* db) {
    // Without a database the sheet is still built; the two total texts are just not written.
    if (!db) return;
    // Computed for the same FID the selection formula uses, so the total row belongs to the rows
    // printed above it. Both figures come from one call and thus from one calculation.
    const reporttables::GY03Total total = reporttables::GY03_Total(*db, c.FID);
    SetText(rpt, QStringLiteral("txtJATotal"), total.amount);
    SetText(rpt, QStringLiteral("txtJADJTotal"), total.unitPrice);
}

// ---- GY04: the fee rates of the file's fee-rate file

const EstHead kHeadGY04{true, true, true, {}};

// Shared by both title tables and the template's default title, so the A3 and A4 forms cannot come
// to differ in wording.
const QString& EstTitleGY04() {
    static const QString title = QStringLiteral("其他直接费、现场经费及间接费综合费率计算表");
    return title;
}

// The feasibility label counts the page; the A3 and the A4 forms differ in its gap.
const EstTitles<2>& TitlesGY04() {
    // Kind 4 has the page-counting label; the other kinds, 6 included, fall to the second branch,
    // which has the same title and no label.
    static const EstTitles<2> t = {EstBranch(4, EstTitleGY04(), PageCountLabel(17, QStringLiteral("07"))),
                                   EstBranch(kEveryOtherKind, EstTitleGY04())};
    return t;
}

const EstTitles<2>& TitlesA4GY04() {
    static const EstTitles<2> t = {EstBranch(4, EstTitleGY04(), PageCountLabel(11, QStringLiteral("07"))),
                                   EstBranch(kEveryOtherKind, EstTitleGY04())};
    return t;
}

Template Template_GY04(int paper) {
    Template t = EstTemplate(QStringLiteral("GY04"), paper, report::kLandscape, EstTitleGY04(), kHeadGY04);
    // The sheet reads List_FL itself and no work table. After two text columns it adds one rate
    // column for each fee item that has a rateField; items without one are skipped, so this table
    // can have fewer fee columns than table 04-1, which takes each item by its amountField.
    t.tables = {report::Table(QStringLiteral("List_FL"))};
    t.order = {QStringLiteral("List_FL.Code")};
    t.columns = {EstText(QStringLiteral("代号"), QStringLiteral("List_FL.Code"), 600),
                 EstText(QStringLiteral("工程类别"), QStringLiteral("List_FL.Name"), 1800, true)};
    // The rates of the fee items under the headings of the fee-item table, a
    // group's total after its items.
    for (const FeeItem& item : FeeItems())
        if (item.rateField)
            t.columns.push_back(EstNumber(RateHeading(item), QStringLiteral("List_FL.") + QLatin1String(item.rateField),
                                          item.total ? 1000 : 900, QStringLiteral("0.00")));
    t.headingHeight = 900;
    return t;
}

// The rows of the file's fee-rate file: its property "综合费率文件" (0: none, no rows).
QString EstFormulaGY04(const report::DesignerContext& c) {
    // The number is that of the fee-rate file and not c.FID: several files may name the same
    // fee-rate file in this property and then print the same rates.
    return Formula()
        .Piece(QStringLiteral("{List_FL.FID}="))
        .Number(FileProperty(c, QStringLiteral("综合费率文件")))
        .Text();
}

void Report_Initialize_GY04(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY04, TitlesGY04());
    rpt.SetRecordSelectionFormula(EstFormulaGY04(c));
}

// Its own initializer is needed just for the page-count label of TitlesA4GY04; rows and head are
// those of the A3 form.
void Report_Initialize_A4GY04(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY04, TitlesA4GY04());
    rpt.SetRecordSelectionFormula(EstFormulaGY04(c));
}

// ---- GY04_1: the comprehensive fees per item

const EstHead kHeadGY04_1{true, true, true, {}};

const EstTitles<2>& TitlesGY04_1() {
    // Declared before the table because the initializer of t uses it in both branches.
    static const QString title = QStringLiteral("其他直接费、现场经费及间接费统计表");
    static const EstTitles<2> t = {EstBranch(4, title, TableNoLabel(QStringLiteral("07-1"))),
                                   EstBranch(kEveryOtherKind, title)};
    return t;
}

// The fee items of table 04-1 in amounts (元), each under the heading of the
// fee-item table, as the screen layout "GY04_1" of Report.grx heads them: the
// other direct costs and their total, the site overheads and theirs, the
// indirect costs and theirs, and the sum of the three totals.
Template Template_GY04_1(int paper) {
    Template t = EstTemplate(QStringLiteral("GY04_1"), paper, report::kLandscape, TitlesGY04_1()[1].title, kHeadGY04_1);
    t.tables = {report::Table(QStringLiteral("GYBB04_1"))};
    t.order = {QStringLiteral("GYBB04_1.FXCount")};
    // The amount columns follow these two in the order FeeItems returns them. Group totals are
    // made wider than single items, 1000 against 800, to hold the larger sums.
    t.columns = {EstText(QStringLiteral("编号"), QStringLiteral("GYBB04_1.CodeText"), 900),
                 EstText(QStringLiteral("工程名称"), QStringLiteral("GYBB04_1.Name"), 1800, true)};
    for (const FeeItem& item : FeeItems())
        t.columns.push_back(EstNumber(AmountHeading(item), QStringLiteral("GYBB04_1.") + QLatin1String(item.amountField),
                                      item.total ? 1000 : 800, QStringLiteral("0")));
    // Higher than the 900 of table 04, as the single-item columns are narrower here, 800 against
    // 900.
    t.headingHeight = 1100;
    return t;
}

// The condition DECount=0 limits the table to item rows. Unlike table 03, it does not depend on
// chkDEShow, so quota rows stay out even when they are shown there.
void Report_Initialize_GY04_1(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY04_1, TitlesGY04_1());
    rpt.SetRecordSelectionFormula(
        Formula().Piece(QStringLiteral("{GYBB04_1.DECount}=0 AND {GYBB04_1.FID}=")).Integer(c.FID).Text());
}

// ---- GY05: equipment, tool and instrument purchases

const EstHead kHeadGY05{true, true, true, {}};

const EstTitles<2>& TitlesGY05() {
    static const QString title = QStringLiteral("设备、工具、器具购置费计算表");
    static const EstTitles<2> t = {EstBranch(4, title, TableNoLabel(QStringLiteral("04"))),
                                   EstBranch(kEveryOtherKind, title)};
    return t;
}

Template Template_GY05(int paper) {
    Template t = EstTemplate(QStringLiteral("GY05"), paper, report::kPortrait, TitlesGY05()[1].title, kHeadGY05);
    t.tables = {report::Table(QStringLiteral("GYBB05"))};
    // The first key puts the budget items in order and the second orders the lines within one
    // item; with lngSort alone, the order of the lines of an item would be left open.
    t.order = {QStringLiteral("GYBB05.lngSort"), QStringLiteral("GYBB05.ItemCount")};
    t.columns = {
        EstText(QStringLiteral("设备、工具、器具名称"), QStringLiteral("GYBB05.Name"), 2600, true),
        EstText(QStringLiteral("单位"), QStringLiteral("GYBB05.Unit"), 700),
        EstNumber(QStringLiteral("数量"), QStringLiteral("GYBB05.SLValue"), 1000, QStringLiteral("0.000")),
        EstNumber(QStringLiteral("单价（元）"), QStringLiteral("GYBB05.DJValue"), 1100, QStringLiteral("0.00")),
        EstNumber(QStringLiteral("金额（元）"), QStringLiteral("GYBB05.JEValue"), 1300, QStringLiteral("0")),
        EstText(QStringLiteral("说明"), QStringLiteral("GYBB05.Note"), 2000, true)};
    return t;
}

void Report_Initialize_GY05(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY05, TitlesGY05());
    rpt.SetRecordSelectionFormula(FileFormula(QStringLiteral("GYBB05"), c));
}

// ---- GY06: other costs and salvage amounts

const EstHead kHeadGY06{true, true, true, {}};

// The number depends on the project kind: this table is 05 for kind 4 but 04 for kind 6, where its
// title takes in the purchases as well. Kinds 0 and 2 have no number.
const EstTitles<4>& TitlesGY06() {
    static const EstTitles<4> t = {
        EstBranch(0, QStringLiteral("工程建设其他费用及回收金额计算表")),
        EstBranch(2, QStringLiteral("工程建设其他费用及回收金额计算表")),
        EstBranch(4, QStringLiteral("工程建设其他费用计算表"), TableNoLabel(QStringLiteral("05"))),
        EstBranch(6, QStringLiteral("购置费与其他费用计算表"), TableNoLabel(QStringLiteral("04"))),
    };
    return t;
}

Template Template_GY06(int paper) {
    Template t = EstTemplate(QStringLiteral("GY06"), paper, report::kPortrait, TitlesGY06()[0].title, kHeadGY06);
    t.tables = {report::Table(QStringLiteral("GYBB06"))};
    t.order = {QStringLiteral("GYBB06.lngSort"), QStringLiteral("GYBB06.ItemCount")};
    t.columns = {EstText(QStringLiteral("费用名称及回收金额项目"), QStringLiteral("GYBB06.Name"), 2600, true),
                 EstText(QStringLiteral("说明及计算式"), QStringLiteral("GYBB06.ComputFml"), 3000, true),
                 EstNumber(QStringLiteral("金额（元）"), QStringLiteral("GYBB06.JEValue"), 1300, QStringLiteral("0")),
                 EstText(QStringLiteral("备注"), QStringLiteral("GYBB06.Note"), 1500, true)};
    return t;
}

void Report_Initialize_GY06(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY06, TitlesGY06());
    rpt.SetRecordSelectionFormula(FileFormula(QStringLiteral("GYBB06"), c));
}

// ---- GY07: unit prices of labour, materials and machines

const EstHead kHeadGY07{true, true, true, {}};

// One branch for proposal projects, one for every other kind.
const EstTitles<2>& TitlesGY07() {
    // Entry 1 is the template's default title, so the branch for all remaining kinds must keep its
    // place.
    static const EstTitles<2> t = {
        EstBranch(6, QStringLiteral("人工及主要材料价格计算表"), TableNoLabel(QStringLiteral("06"))),
        EstBranch(kEveryOtherKind, QStringLiteral("人工、材料、机械单价汇总表")),
    };
    return t;
}

Template Template_GY07(int paper) {
    Template t = EstTemplate(QStringLiteral("GY07"), paper, report::kPortrait, TitlesGY07()[1].title, kHeadGY07);
    t.tables = {report::Table(QStringLiteral("GYBB07")), report::Table(QStringLiteral("List_DEDJ"))};
    // GYBB07 holds code, price and note, while name and unit come from List_DEDJ through the code.
    t.joins = {{QStringLiteral("GYBB07"), QStringLiteral("List_DEDJ"), {"Code"}, {"Code"}}};
    t.order = {QStringLiteral("GYBB07.RowNo")};
    t.columns = {
        EstNumber(QStringLiteral("序号"), QStringLiteral("GYBB07.RowNo"), 600, QStringLiteral("0")),
        EstText(QStringLiteral("名称"), QStringLiteral("List_DEDJ.Name"), 2200, true),
        EstText(QStringLiteral("单位"), QStringLiteral("List_DEDJ.Unit"), 700),
        EstText(QStringLiteral("代号"), QStringLiteral("GYBB07.Code"), 700),
        EstNumber(QStringLiteral("预算单价（元）"), QStringLiteral("GYBB07.Value"), 1200, QStringLiteral("0.00")),
        EstText(QStringLiteral("备注"), QStringLiteral("GYBB07.Note"), 1500, true)};
    return t;
}

void Report_Initialize_GY07(report::Report& rpt, const report::DesignerContext& c) {
    EstCommon(rpt, c, kHeadGY07, TitlesGY07());
    rpt.SetRecordSelectionFormula(FileFormula(QStringLiteral("GYBB07"), c));
}

// ---- the designers by name

using EstInitialize = void (*)(report::Report&, const report::DesignerContext&);
// A step that reads the database for the sheet (table 03's total row).
using EstFill = void (*)(report::Report&, const report::DesignerContext&, clsDB_Tarvo*);

// Makes a designer from a layout, an initializer and, for table 03, a fill step, and stores it
// under its name. The name goes through fromLatin1, so it has to be plain ASCII or Latin-1.
// Nothing is built at registration; the layout runs when the designer is called.
void EstRegister(const char* name, std::function<Template()> layout, EstInitialize initialize,
                 EstFill fill = nullptr) {
    // The stored function outlives this call, so its captures are by value; a reference to a
    // parameter would be left dangling.
    report::Designers::Register(QString::fromLatin1(name), [layout = std::move(layout), initialize, fill](
                                                               const report::DesignerContext& c, clsDB_Tarvo* db) {
        // A new report for each call, so the texts and the selection formula of one sheet cannot
        // carry over to the next.
        std::unique_ptr<report::Report> rpt = MakeTemplate(layout());
        initialize(*rpt, c);
        // Runs last, when the items exist and the project texts are set, and is the one step here
        // that is given the database.
        if (fill) fill(*rpt, c, db);
        return rpt;
    });
}

}  // namespace

// Gives other code the amount heading that table 01 prints, from the same branches, so the two
// agree: kind 2 gives 概算金额（元）. If no branch fits, or its heading is null, the result is the
// default heading of Template_GY01.
QString AmountHeading01(std::int16_t PType, std::int16_t chkJSTitle, FType type) {
    const TitleBranch* b = FindTitleBranch(TitlesGY01(), PType, chkJSTitle, type);
    return b && !b->JEHead.isNull() ? b->JEHead : QStringLiteral("预算金额（元）");
}

// Has to run before a designer is asked for by name. Each entry ties a name to a template with its
// paper size and an initializer. FB01 and 01-2 are registered on A3 alone and JY07 on A4 alone;
// the rest have both sizes.
void RegisterEstimateDesigners() {
    using report::kPaperA3;
    using report::kPaperA4;
    EstRegister(
        "rptFB01", [] { return Template_FB01(kPaperA3); }, Report_Initialize_FB01);
    EstRegister(
        "rptGY01", [] { return Template_GY01(kPaperA3); }, Report_Initialize_GY01);
    EstRegister(
        "rptA4GY01", [] { return Template_GY01(kPaperA4); }, Report_Initialize_GY01);
    EstRegister(
        "rptGY01_1", [] { return Template_GY01_1(kPaperA3); }, Report_Initialize_GY01_1);
    EstRegister(
        "rptA4GY01_1", [] { return Template_GY01_1(kPaperA4); }, Report_Initialize_GY01_1);
    EstRegister(
        "rptGY01_2", [] { return Template_GY01_2(kPaperA3); }, Report_Initialize_GY01_2);
    EstRegister(
        "rptGY02", [] { return Template_GY02(kPaperA3); }, Report_Initialize_GY02);
    EstRegister(
        "rptA4GY02", [] { return Template_GY02(kPaperA4); }, Report_Initialize_GY02);
    EstRegister(
        "rptGY02_1", [] { return Template_GY02_1(kPaperA3); }, Report_Initialize_GY02_1);
    // The A4 form has its own initializer, for the bid-section title; with the A3 one, such a
    // sheet would get the title for budgets.
    EstRegister(
        "rptA4GY02_1", [] { return Template_GY02_1(kPaperA4); }, Report_Initialize_A4GY02_1);
    EstRegister(
        "rptGY03", [] { return Template_GY03(QStringLiteral("GY03"), kPaperA3, false); }, Report_Initialize_GY03,
        Fill_GY03Total);
    EstRegister(
        "rptA4GY03", [] { return Template_GY03(QStringLiteral("GY03"), kPaperA4, false); }, Report_Initialize_GY03,
        Fill_GY03Total);
    // KX09 is table 03 under another key, with the same columns, texts and total step.
    EstRegister(
        "rptKX09", [] { return Template_GY03(QStringLiteral("KX09"), kPaperA3, false); }, Report_Initialize_GY03,
        Fill_GY03Total);
    EstRegister(
        "rptA4KX09", [] { return Template_GY03(QStringLiteral("KX09"), kPaperA4, false); }, Report_Initialize_GY03,
        Fill_GY03Total);
    // The true flag, the JY07 initializer and the fill step belong together: the flag places the
    // texts this initializer writes, and the total row still needs its two figures.
    EstRegister(
        "rptA4JY07", [] { return Template_GY03(QStringLiteral("JY07"), kPaperA4, true); }, Report_Initialize_JY07,
        Fill_GY03Total);
    EstRegister(
        "rptGY04", [] { return Template_GY04(kPaperA3); }, Report_Initialize_GY04);
    EstRegister(
        "rptA4GY04", [] { return Template_GY04(kPaperA4); }, Report_Initialize_A4GY04);
    EstRegister(
        "rptGY04_1", [] { return Template_GY04_1(kPaperA3); }, Report_Initialize_GY04_1);
    EstRegister(
        "rptA4GY04_1", [] { return Template_GY04_1(kPaperA4); }, Report_Initialize_GY04_1);
    EstRegister(
        "rptGY05", [] { return Template_GY05(kPaperA3); }, Report_Initialize_GY05);
    EstRegister(
        "rptA4GY05", [] { return Template_GY05(kPaperA4); }, Report_Initialize_GY05);
    EstRegister(
        "rptGY06", [] { return Template_GY06(kPaperA3); }, Report_Initialize_GY06);
    EstRegister(
        "rptA4GY06", [] { return Template_GY06(kPaperA4); }, Report_Initialize_GY06);
    EstRegister(
        "rptGY07", [] { return Template_GY07(kPaperA3); }, Report_Initialize_GY07);
    EstRegister(
        "rptA4GY07", [] { return Template_GY07(kPaperA4); }, Report_Initialize_GY07);
}

}  // namespace reporttemplates
