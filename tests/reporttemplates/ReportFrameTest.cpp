// What every report designer shares: the project texts, the title by project
// kind and title style, the table-number labels, number texts, the selection
// formula, the recording of a text name the template lacks, and the template
// description laid out over a small work table.

#include <gtest/gtest.h>

#include <array>

#include "database/Kinds.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report/ReportLayout.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reporttemplates/ReportFrame.h"
#include "support/ReportFixtures.h"

namespace reporttemplatestest {
namespace {

using reporttemplates::FileSide;
using reporttemplates::TitleBranch;
using reporttemplates::TitleStyle;

// The title table of the summary table 01, as a designer writes it.
const std::array<TitleBranch, 6>& FrameTitles01() {
    // The table is a function-local static, so it is built at the first call and the returned
    // reference stays valid afterwards. Kind 0 needs one branch per title style, while kinds 2, 4
    // and 6 take their single branch whatever the style. An empty last field means the branch
    // brings no table number, and the template's own then stays.
    static const std::array<TitleBranch, 6> table = {{
        {0,
         TitleStyle::Budget,
         FileSide::Any,
         QStringLiteral("总　　预　　算　　表"),
         QStringLiteral("预算金额（元）"),
         {}},
        {0,
         TitleStyle::FinalAccount,
         FileSide::Any,
         QStringLiteral("总　　决　　算　　表"),
         QStringLiteral("决算金额（元）"),
         {}},
        {0,
         TitleStyle::Settlement,
         FileSide::Any,
         QStringLiteral("总　　结　　算　　表"),
         QStringLiteral("结算金额（元）"),
         {}},
        {2,
         TitleStyle::Any,
         FileSide::Any,
         QStringLiteral("总　　概　　算　　表"),
         QStringLiteral("概算金额（元）"),
         {}},
        {4, TitleStyle::Any, FileSide::Any, QStringLiteral("总　　估　　算　　表"), QStringLiteral("估算金额（元）"),
         reporttemplates::TableNoLabel(QStringLiteral("02"))},
        {6, TitleStyle::Any, FileSide::Any, QStringLiteral("总　　估　　算　　表"), QStringLiteral("估算金额（元）"),
         reporttemplates::TableNoLabel(QStringLiteral("02"))},
    }};
    return table;
}

// Builds a new report at each call, so texts, titles or formulas set on it in one test or one loop
// pass cannot show up in the next.
std::unique_ptr<report::Report> FrameSmallReport() {
    reporttemplates::Template t;
    t.key = QStringLiteral("GY01");
    t.defaultTitle = QStringLiteral("模板标题");
    // The default of txtJEHead is the same text as the Budget heading. A Budget case and a case
    // without a branch therefore expect the same heading, and it is the title that tells them
    // apart.
    t.texts = {
        {QStringLiteral("txtProjectName"), QStringLiteral("模板项目"), QStringLiteral("建设项目名称："), 0},
        {QStringLiteral("txtBZName"), QStringLiteral("模板编制"), QStringLiteral("编制："), 1},
        {QStringLiteral("txtFHName"), QStringLiteral("模板复核"), QStringLiteral("复核："), 1, report::Align::Right},
        {QStringLiteral("txtFileName"), QString(), QStringLiteral("编制范围："), 0, report::Align::Right},
        {QStringLiteral("txtJEHead"), QStringLiteral("预算金额（元）"), QString(), 2},
        {QStringLiteral("txtTableNo"), QString(), QString(), 2, report::Align::Right}};
    t.tables = {report::Table(QStringLiteral("List"))};
    // WBS is ordered as text, so the rows run 1, 10, 11 and so on up to 19, then 2, 20. The layout
    // tests below rely on this order.
    t.order = {QStringLiteral("List.WBS")};
    // The amount column is formatted "0", so its total prints without decimals or thousands
    // separators. The layout test looks for exactly that text.
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.WBS"), 1500},
                 {QStringLiteral("名称"), QStringLiteral("List.Name"), 3000},
                 {QStringLiteral("金额（元）"), QStringLiteral("List.JEValue"), 2000, report::Align::Right,
                  QStringLiteral("0"), true, false, true}};
    t.totalCaption = QStringLiteral("合计");
    return reporttemplates::MakeTemplate(t);
}

// One input with its expected texts. An empty title also means that no branch fits the project
// kind, so ApplyTitle must return null; an empty head or tableNo means that text must keep its
// default.
struct TitleCase {
    std::int16_t pType;
    std::int16_t style;
    std::int16_t fType;
    const char* title;  // "" the template's own
    const char* head;
    const char* tableNo;
};

TEST(ReportFrame, TheTitleAndItsTextsFollowTheProjectKindAndTitleStyle) {
    // For kind 0, style 0 gives the budget title and style 1 the final account; 2, 7 and -1 all
    // end at the settlement, so an unknown style falls there too. Kinds 2, 4 and 6 give the same
    // title for the styles tried. Kinds 3 and -1 have no branch and must leave the report as it
    // was.
    const TitleCase cases[] = {
        {0, 0, 10, "总　　预　　算　　表", "预算金额（元）", ""},
        {0, 1, 10, "总　　决　　算　　表", "决算金额（元）", ""},
        {0, 2, 10, "总　　结　　算　　表", "结算金额（元）", ""},
        {0, 7, 10, "总　　结　　算　　表", "结算金额（元）", ""},
        {0, -1, 11, "总　　结　　算　　表", "结算金额（元）", ""},
        {2, 1, 10, "总　　概　　算　　表", "概算金额（元）", ""},
        {2, 2, 10, "总　　概　　算　　表", "概算金额（元）", ""},
        {4, 1, 10, "总　　估　　算　　表", "估算金额（元）", "页　　　　　０２表"},
        {6, 0, 11, "总　　估　　算　　表", "估算金额（元）", "页　　　　　０２表"},
        {3, 0, 10, "", "", ""},
        {-1, 0, 10, "", "", ""},
    };
    for (const TitleCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << "PType " << tc.pType << " style " << tc.style);
        auto rpt = FrameSmallReport();
        // The template's own table number is empty, which would look the same whether a branch
        // left it alone or blanked it. With a visible default, a kind 0 case has to end with 模板表号,
        // and a kind 4 case has to replace it.
        rpt->DeclareText(QStringLiteral("txtTableNo"), QStringLiteral("模板表号"));
        report::DesignerContext c;
        c.PType = tc.pType;
        c.chkJSTitle = tc.style;
        c.intFType = tc.fType;
        // The list of missing names outlives a single call, so it is emptied here for the check at
        // the end of the loop to speak of this case alone.
        reporttemplates::ClearMissingTexts();
        const TitleBranch* b = reporttemplates::ApplyTitle(*rpt, c, FrameTitles01());
        EXPECT_EQ(b != nullptr, *tc.title != 0);
        const QString title = QString::fromUtf8(tc.title);
        EXPECT_EQ(rpt->Title(), title.isEmpty() ? QStringLiteral("模板标题") : title);
        const QString head = QString::fromUtf8(tc.head);
        EXPECT_EQ(rpt->Text(QStringLiteral("txtJEHead")), head.isEmpty() ? QStringLiteral("预算金额（元）") : head);
        const QString tableNo = QString::fromUtf8(tc.tableNo);
        EXPECT_EQ(rpt->Text(QStringLiteral("txtTableNo")), tableNo.isEmpty() ? QStringLiteral("模板表号") : tableNo);
        EXPECT_EQ(reporttemplates::MissingTexts(), QStringList());
    }
}

// A branch for bid-section files comes first; a file kind that is no bid
// section (or no kind at all) takes the next branch of its project kind.
TEST(ReportFrame, ABidSectionBranchIsChosenByTheKindTable) {
    // The order of the branches decides, as the first one that fits wins. The bid-section branch
    // accepts every style, so behind the Budget branch it would lose the case 0/0/12. The last
    // branch takes whatever is left, including kind 0 when neither of its own branches fits.
    const std::array<TitleBranch, 3> table = {{
        {0,
         TitleStyle::Any,
         FileSide::BidSection,
         QStringLiteral("全标段工程量清单汇总表"),
         QStringLiteral("投标金额（元）"),
         {}},
        {0,
         TitleStyle::Budget,
         FileSide::Any,
         QStringLiteral("总 预 算 汇 总 表"),
         QStringLiteral("预算金额（元）"),
         {}},
        {reporttemplates::kEveryOtherKind, TitleStyle::Any, FileSide::Any, QStringLiteral("其余"), {}, {}},
    }};
    // Traced: 0/2/13 is a bid-section file and takes the first branch despite its style. 0/1/10 is
    // not one and its style is not Budget, so it drops to 其余. 2/0/12 has a bid-section file kind,
    // but both specific branches want project kind 0, so it drops there as well.
    const struct {
        std::int16_t pType, style, fType;
        const char* title;
    } cases[] = {{0, 0, 12, "全标段工程量清单汇总表"},
                 {0, 2, 13, "全标段工程量清单汇总表"},
                 {0, 0, 10, "总 预 算 汇 总 表"},
                 {0, 0, 11, "总 预 算 汇 总 表"},
                 {0, 0, 0, "总 预 算 汇 总 表"},
                 {0, 1, 10, "其余"},
                 {2, 0, 12, "其余"},
                 {5, 0, 12, "其余"}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.pType << "/" << tc.style << "/" << tc.fType);
        const TitleBranch* b = reporttemplates::FindTitleBranch(table, tc.pType, tc.style, FType{tc.fType});
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->title, QString::fromUtf8(tc.title));
    }
    EXPECT_TRUE(reporttemplates::IsBidSectionFile(FType::LXB));
    EXPECT_TRUE(reporttemplates::IsBidSectionFile(FType::DQB));
    EXPECT_FALSE(reporttemplates::IsBidSectionFile(FType::LX));
    // A value outside the known file kinds counts as no bid section rather than as an error.
    EXPECT_FALSE(reporttemplates::IsBidSectionFile(FType{99}));
}

TEST(ReportFrame, TableNumberLabelsUseIdeographicSpacesAndFullWidthDigits) {
    // The expected text is spelled in code points, because an ideographic space (U+3000) is hard
    // to tell from ordinary blanks in the source. The label has five of them between 页 and the
    // number.
    EXPECT_EQ(reporttemplates::TableNoLabel(QStringLiteral("02")),
              QString::fromUtf16(u"\u9875\u3000\u3000\u3000\u3000\u3000\uFF10\uFF12\u8868"));
    // The hyphen is widened along with the digits.
    EXPECT_EQ(reporttemplates::TableNoLabel(QStringLiteral("03-1")), QStringLiteral("页　　　　　０３－１表"));
    EXPECT_EQ(reporttemplates::TableNoLabel(QStringLiteral("07-1")), QStringLiteral("页　　　　　０７－１表"));
    // The first argument is the number of ordinary blanks between the two halves, 17 here and 11
    // below. The 页 that ends the page count also serves as the start of the table label, so it is
    // not printed twice.
    EXPECT_EQ(reporttemplates::PageCountLabel(17, QStringLiteral("07")),
              QStringLiteral("第  1  页                 共   1  页　　　　　０７表"));
    EXPECT_EQ(reporttemplates::PageCountLabel(11, QStringLiteral("07")),
              QStringLiteral("第  1  页           共   1  页　　　　　０７表"));
}

TEST(ReportFrame, NumberTextsHaveAtMostFifteenDigitsAndNoExponent) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and fifteen significant digits bring it back
    // to 0.3. The limit is on significant digits and not on length: 1e16 is written out with all
    // its zeros, and 0.00001 keeps its leading ones.
    const struct {
        double value;
        const char* text;
    } cases[] = {{3.5, "3.5"},
                 {7, "7"},
                 {0, "0"},
                 {57.0, "57"},
                 {2.5, "2.5"},
                 {0.1 + 0.2, "0.3"},
                 {1.0 / 3, "0.333333333333333"},
                 {-1.25, "-1.25"},
                 {1e16, "10000000000000000"},
                 {0.00001, "0.00001"},
                 {123456789.125, "123456789.125"}};
    for (const auto& tc : cases) EXPECT_EQ(reporttemplates::NumberText(tc.value), QString::fromLatin1(tc.text));
    // The value is already in percent: the sign is appended and nothing is multiplied by 100.
    EXPECT_EQ(reporttemplates::RateText(3.5), QStringLiteral("3.5%"));
    EXPECT_EQ(reporttemplates::RateText(0), QStringLiteral("0%"));
}

TEST(ReportFrame, FormulasJoinPiecesAndValuesWithoutBlanks) {
    report::DesignerContext c;
    c.FID = 1234;
    c.PID = 1;
    c.intFType = 12;
    EXPECT_EQ(reporttemplates::FileFormula(QStringLiteral("List"), c), QStringLiteral("{List.FID}=1234"));
    EXPECT_EQ(reporttemplates::ProjectFormula(QStringLiteral("GYBB01_1"), c),
              QStringLiteral("{GYBB01_1.PID}=1 AND {GYBB01_1.FType}=12"));
    // Quoted doubles the inner apostrophe and adds the closing quote, while the opening quote
    // belongs to the piece before it. So 1'2 after =' gives ='1''2'. A piece that closed the quote
    // again would break the formula.
    EXPECT_EQ(reporttemplates::Formula()
                  .Piece(QStringLiteral("{List_FL.FID}="))
                  .Number(57.0)
                  .Piece(QStringLiteral(" AND {List.WBS}='"))
                  .Quoted(QStringLiteral("1'2"))
                  .Text(),
              QStringLiteral("{List_FL.FID}=57 AND {List.WBS}='1''2'"));
    // The smallest 32-bit value is written as a subtraction because the literal 2147483648 does
    // not fit a 32-bit int. The formula must carry it with sign and all digits.
    c.FID = -2147483647 - 1;
    EXPECT_EQ(reporttemplates::FileFormula(QStringLiteral("GYBB02"), c), QStringLiteral("{GYBB02.FID}=-2147483648"));
    // While no callback is set, a file property reads as 0.
    EXPECT_EQ(reporttemplates::FileProperty(c, QStringLiteral("综合费率文件")), 0.0);
    // Other names answer 1, so a property asked for under a wrong name would not yield 109.
    c.FileProperty = [](const QString& name) { return name == QStringLiteral("综合费率文件") ? 109.0 : 1.0; };
    EXPECT_EQ(reporttemplates::FileProperty(c, QStringLiteral("综合费率文件")), 109.0);
}

// Null fields leave the template's texts; empty ones set the empty text; a name
// the template lacks is recorded with the report key.
TEST(ReportFrame, ProjectTextsLeaveTheTemplatesTextForANullField) {
    auto rpt = FrameSmallReport();
    report::DesignerContext c;
    // This string is empty but not null, whereas projectName is left null. The two must act
    // differently: the empty one blanks txtBZName, the null one keeps 模板项目.
    c.BZName = QStringLiteral("");
    c.FHName = QStringLiteral("张三");
    c.fileName = QStringLiteral("示例路线");
    reporttemplates::ClearMissingTexts();
    reporttemplates::SetProjectTexts(*rpt, c);
    reporttemplates::SetFileName(*rpt, c);
    EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), QStringLiteral("模板项目"));
    EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QString());
    EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QStringLiteral("张三"));
    EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("示例路线"));
    c.projectName = QStringLiteral("甲项目");
    reporttemplates::SetProjectTexts(*rpt, c, reporttemplates::ProjectTexts::NameOnly);
    EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), QStringLiteral("甲项目"));
    EXPECT_EQ(reporttemplates::MissingTexts(), QStringList());
    // Setting a text the template lacks must not create it, as the HasText check below confirms.
    // DeclareText is the call that adds one.
    reporttemplates::SetText(*rpt, QStringLiteral("txtTabelNo"), QStringLiteral("x"));
    EXPECT_EQ(reporttemplates::MissingTexts(), QStringList{QStringLiteral("GY01:txtTabelNo")});
    EXPECT_FALSE(rpt->HasText(QStringLiteral("txtTabelNo")));
    // Leaves the shared list empty for whichever test runs next.
    reporttemplates::ClearMissingTexts();
}

// The template over 30 rows of a file: the title block and the headings on
// every page, a box per cell, the total under the amount column,
// "第 N 页 共 M 页" on each page.
class ReportFrameLayout : public reporttest::SampleReport {};

TEST_F(ReportFrameLayout, TheTemplatePrintsItsHeadOnEveryPageAndTheTotalOnce) {
    auto rpt = FrameSmallReport();
    rpt->paperSize = report::kPaperA4;
    rpt->orientation = report::kLandscape;
    rpt->SetTitle(QStringLiteral("总　　预　　算　　表"));
    rpt->SetText(QStringLiteral("txtFileName"), QStringLiteral("示例路线"));
    rpt->SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    EXPECT_EQ(rpt->sections.size(), 5u);
    EXPECT_NE(rpt->FindSection(QStringLiteral("Section4")), nullptr);
    const report::ReportOutput out = report::Compute(*rpt, *db);
    ASSERT_EQ(out.rows.size(), 30u);
    // With a single page, the checks for a repeated head and for a total on the last page would
    // prove nothing.
    ASSERT_GE(out.PageCount(), 2);
    for (int p = 0; p < out.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = out.pages[p].Texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("总　　预　　算　　表")));
        EXPECT_TRUE(texts.contains(QStringLiteral("细目号")));
        EXPECT_TRUE(texts.contains(QStringLiteral("示例路线")));
        EXPECT_TRUE(texts.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(out.PageCount())));
    }
    // 100.5 + 200.5 + … + 3000.5 = 46515, printed "0".
    EXPECT_EQ(out.Find(QStringLiteral("46515")), out.PageCount() - 1);
    // The pages are counted from 0 here, so the expected value is the last page. The total is 100
    // x (1 + … + 30) + 30 x 0.5 = 46500 + 15.
    EXPECT_EQ(out.Find(QStringLiteral("合计")), out.PageCount() - 1);
    // The rows come in the order of the template: WBS as text.
    EXPECT_EQ(out.rows.front().value(QStringLiteral("list.wbs")).ToString(), QStringLiteral("1"));
    EXPECT_EQ(out.rows[1].value(QStringLiteral("list.wbs")).ToString(), QStringLiteral("10"));
}

// A Boolean compared with TRUE selects a row holding -1 (imported data) as well as 1.
TEST_F(ReportFrameLayout, ATrueComparisonSelectsMinusOneAndOne) {
    // Gives one even row the other form of true, so that both 1 and -1 occur among the rows of
    // file 12.
    db->Exec(QStringLiteral("UPDATE List SET isTemp = 1 WHERE FID = 12 AND WBS = '2'"));
    auto rpt = FrameSmallReport();
    rpt->SetRecordSelectionFormula(QStringLiteral("{List.isTemp}=TRUE AND {List.FID}=12"));
    const report::ReportOutput out = report::Compute(*rpt, *db);
    QStringList wbs;
    // FieldValue takes the name as the template writes it, while the row's own map is read with a
    // lower-case key, as in the test above.
    for (const report::Row& r : out.rows) wbs << report::FieldValue(r, QStringLiteral("List.WBS")).ToString();
    // The odd rows hold -1, row 2 holds 1.
    EXPECT_EQ(wbs.size(), 16);
    // Row 2 stands for the value 1, row 29 for -1 and row 4 for a row that is not true. The 15 odd
    // rows and row 2 make the 16.
    EXPECT_TRUE(wbs.contains(QStringLiteral("2")));
    EXPECT_TRUE(wbs.contains(QStringLiteral("29")));
    EXPECT_FALSE(wbs.contains(QStringLiteral("4")));
}

// A column against a left-joined table: own amount less the other, the own
// amount alone without a match, nothing without an own amount.
TEST_F(ReportFrameLayout, ADifferenceColumnOverALeftJoin) {
    db->Exec(
        QStringLiteral("CREATE TABLE Cmp (WBS TEXT, JEValue DOUBLE);"
                       "INSERT INTO Cmp VALUES ('1', 1000.5), ('2', 100);"
                       "UPDATE List SET JEValue = NULL WHERE FID = 12 AND WBS = '3'"));
    reporttemplates::Template t;
    t.key = QStringLiteral("GY01_2");
    t.tables = {report::Table(QStringLiteral("List")), report::Table(QStringLiteral("Cmp"))};
    report::Join j{QStringLiteral("List"), QStringLiteral("Cmp"), {"WBS"}, {"WBS"}};
    // An inner join would keep just the rows 1 and 2 that Cmp holds, and the count of 30 below
    // would fail.
    j.outer = true;
    t.joins = {j};
    t.order = {QStringLiteral("List.WBS")};
    reporttemplates::Column diff{QStringLiteral("差额"), QStringLiteral("List.JEValue"), 1500, report::Align::Right,
                                 QStringLiteral("#,##0")};
    diff.minus = QStringLiteral("Cmp.JEValue");
    // The difference is printed right after the row's number, which is why the checks below read
    // the text following each number.
    t.columns = {{QStringLiteral("编号"), QStringLiteral("List.WBS"), 800}, diff};
    auto rpt = reporttemplates::MakeTemplate(t);
    rpt->SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    EXPECT_TRUE(rpt->SelectSql().contains(QStringLiteral("LEFT JOIN")));
    const report::ReportOutput out = report::Compute(*rpt, *db);
    ASSERT_EQ(out.rows.size(), 30u);
    // Only the first page is read, so it has to reach row 30, which is the 24th in text order: 1,
    // 10 to 19, 2, 20 to 29, 3, 30.
    const QStringList texts = out.pages[0].Texts();
    // 100.5 - 1000.5 = -900; 200.5 - 100 = 100.5 → "101" (half away from zero); row 3
    // prints nothing (the next text is row 30's number); row 10 alone: 1,000.5 → "1,001".
    const qsizetype one = texts.indexOf(QStringLiteral("1"));
    // indexOf compares whole texts, so "1" does not match "10". Without this stop, a missing
    // number would give -1, and the next line would read the first text of the page.
    ASSERT_GE(one, 0);
    EXPECT_EQ(texts.value(one + 1), QStringLiteral("-900"));
    const qsizetype two = texts.indexOf(QStringLiteral("2"));
    // The exact half shows the rounding rule: rounding to even would print 100 here, and 1,000 for
    // row 10.
    EXPECT_EQ(texts.value(two + 1), QStringLiteral("101"));
    const qsizetype three = texts.indexOf(QStringLiteral("3"));
    EXPECT_EQ(texts.value(three + 1), QStringLiteral("30"));
    const qsizetype ten = texts.indexOf(QStringLiteral("10"));
    EXPECT_EQ(texts.value(ten + 1), QStringLiteral("1,001"));
}

// The registry the factory fills holds every designer name of the program.
TEST(ReportFrame, EveryDesignerNameIsRegistered) {
    // Must run before the lookups, since it is what puts the names into the registry.
    reporttemplates::ReportDesigners_Register();
    const char* names[] = {"rptFB01",   "rptGY01",   "rptA4GY01",    "rptGY01_1",    "rptA4GY01_1", "rptGY01_2",
                           "rptGY02",   "rptA4GY02", "rptGY02_1",    "rptA4GY02_1",  "rptGY03",     "rptA4GY03",
                           "rptGY04",   "rptA4GY04", "rptGY04_1",    "rptA4GY04_1",  "rptGY05",     "rptA4GY05",
                           "rptGY06",   "rptA4GY06", "rptGY07",      "rptA4GY07",    "rptKX09",     "rptA4KX09",
                           "rptA4JY07", "rptGY08",   "rptA4GY08",    "rptGY09",      "rptA4GY09",   "rptGY10",
                           "rptA4GY10", "rptGY11",   "rptA4GY11",    "rptGY12",      "rptA4GY12",   "rptKX06",
                           "rptA4KX06", "rptA4JY05", "rptBD04_3_hn", "rptA4GY08_yn", "rptBD01",     "rptBD01_1",
                           "rptBD02",   "rptBD02_1", "rptBD02_2",    "rptBD03",      "rptBD03_1",   "rptBD03_2",
                           "rptBD04_1", "rptBD04_2", "rptBD04_5",    "rptBD04_5_jx", "rptBD04_6",   "rptBD04_6_jx",
                           "rptBD05",   "rptBD04_3", "rptBD04_4"};
    // Pins the length of the list, so a name dropped from it by mistake fails here instead of
    // silently going unchecked.
    EXPECT_EQ(std::size(names), 57u);
    for (const char* n : names) EXPECT_TRUE(report::Designers::Has(QString::fromLatin1(n))) << n;
    // Names are matched by case: rptGY03 is registered, its lower-case spelling is not found.
    EXPECT_FALSE(report::Designers::Has(QStringLiteral("rptgy03")));
}

}  // namespace
}  // namespace reporttemplatestest
