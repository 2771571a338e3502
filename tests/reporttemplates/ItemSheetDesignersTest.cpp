// The item estimate sheets and the unit-price tables: the title, texts and
// formula each designer sets for every project kind, title style and paper,
// the unit-price file that is not the project's, and the reports they print
// for the computed sample route file and its unit-price file.

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <map>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportLayout.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/ItemSheetDesigners.h"
#include "reporttemplates/ItemSheetSample.h"
#include "reporttemplates/ReportFrame.h"
#include "support/DesignerFixture.h"
#include "support/ScriptedMsgBox.h"
#include "unitprice/clsFile_DJ.h"

namespace reporttemplatestest {
namespace {

using platform::Variant;

// ---- contexts made by hand: a project "某公路" compiled by 张三 and reviewed
// by 李四, the route file "路线甲" (FID 1234) whose unit-price file is 7.

struct HandContext {
    // Picks the title wording. On the item sheets 0 gives 预算, 2 gives 概算, and 4 and 6 give 估算,
    // while the other kinds tried below (1, 3, 8, -1) leave the template's title.
    std::int16_t PType = 0;
    // The title style: 0 is the plain title and 1 the 决算 title. Any other value tried gives 结算, so
    // 2, 7 and -1 print alike. Kinds 2, 4 and 6 ignore it on the item sheets, but table 09 follows
    // it for every kind tested.
    std::int16_t chkJSTitle = 0;
    double unitPriceProperty = 7;    // the cost file's "预算单价文件"
    std::int32_t unitPriceFID = 7;   // the project's file of that number; 0 none
    double siteRate = 5;             // "辅助生产现场费率"
    double fixedCoefficient = 1.05;  // "不变费用系数"
    std::map<int, double> prices;

    // Builds the context from the fields as they stand at the call, so a test sets its fields
    // first. The lambdas capture copies and not this object, which lets a context outlive its
    // maker, as in HandContext().Make(), where the maker is a temporary.
    report::DesignerContext Make() const {
        report::DesignerContext c;
        c.projectName = QStringLiteral("某公路");
        c.BZName = QStringLiteral("张三");
        c.FHName = QStringLiteral("李四");
        c.PType = PType;
        c.chkJSTitle = chkJSTitle;
        c.PID = 3;
        c.fileName = QStringLiteral("路线甲");
        c.FID = 1234;
        c.intFType = 10;
        const double n = unitPriceProperty;
        // Any property but the unit-price file's number reads as 0.0, so a designer that asks for
        // another name gets a zero and no error.
        c.FileProperty = [n](const QString& name) { return name == QStringLiteral("预算单价文件") ? n : 0.0; };
        // With no file in the project the context leaves here: the unit-price number, name,
        // property reader and price reader keep their defaults. The cost file's own property is
        // already set, so the number it names (7, say) can still reach a formula.
        if (unitPriceFID == 0) return c;
        c.unitPriceFID = unitPriceFID;
        c.unitPriceName = QStringLiteral("单价甲");
        const double rate = siteRate, coefficient = fixedCoefficient;
        c.UnitPriceProperty = [rate, coefficient](const QString& name) {
            if (name == QStringLiteral("辅助生产现场费率")) return rate;
            if (name == QStringLiteral("不变费用系数")) return coefficient;
            return 0.0;
        };
        // The map is copied into the lambda, so later changes to prices do not reach a context
        // already made.
        const std::map<int, double> list = prices;
        c.Price = [list](std::int32_t code) {
            const auto it = list.find(code);
            // A code without an entry gives Null, which differs from a price of 0: in the table 11
            // test, 265 (absent) leaves its text empty while 266 (0) prints "0.00元／".
            return it == list.end() ? Variant::Null() : Variant(it->second);
        };
        return c;
    }
};

// Creates one report without a catalogue (the null third argument) and checks that no text is
// reported missing once the designer has run. That check is an EXPECT, so the report is returned
// even if it fails and the caller's own checks still run.
std::unique_ptr<report::Report> CreateByHand(const QString& name, const report::DesignerContext& c) {
    // Registering at each call lets any test run alone or in any order.
    reporttemplates::RegisterItemSheetDesigners();
    // The list of missing texts is shared between creations, so it is emptied first. Otherwise a
    // name left by an earlier report would be blamed on this one.
    reporttemplates::ClearMissingTexts();
    auto rpt = report::Designers::Create(name, c, nullptr);
    EXPECT_EQ(reporttemplates::MissingTexts(), QStringList()) << name.toStdString();
    return rpt;
}

const QStringList kItemSheetNames{"rptGY08",   "rptA4GY08",    "rptKX06",     "rptA4KX06",
                                  "rptA4JY05", "rptBD04_3_hn", "rptA4GY08_yn"};
// These two sheets differ from the other five in just one title: kind 0 with style 0 prints 单价分析表
// in place of 预算表.
bool IsAnalysisSheet(const QString& name) {
    return name == QStringLiteral("rptBD04_3_hn") || name == QStringLiteral("rptA4GY08_yn");
}
// The templates' own titles, kept where no branch names the project kind.
QString ItemSheetTemplateTitle(const QString& name) {
    // This test has to come first: rptA4GY08_yn also contains "GY08" and would otherwise be given
    // the title 分项工程预算表.
    if (IsAnalysisSheet(name)) return QStringLiteral("分项工程单价分析表");
    if (name.contains(QStringLiteral("GY08"))) return QStringLiteral("分项工程预算表");
    return QStringLiteral("分项工程估算表");
}

// ---- item sheets

TEST(ItemSheetDesigners, TitlesByProjectKindAndTitleStyleWithTheAnalysisSheetsException) {
    struct Case {
        std::int16_t PType, style;
        const char* title;          // empty: the template's own
        const char* analysisTitle;  // rptBD04_3_hn and rptA4GY08_yn
    } cases[] = {
        {0, 0, "分 项 工 程 预 算 表", "分 项 工 程 单 价 分 析 表"},
        {0, 1, "分 项 工 程 决 算 表", "分 项 工 程 决 算 表"},
        {0, 2, "分 项 工 程 结 算 表", "分 项 工 程 结 算 表"},
        {0, 7, "分 项 工 程 结 算 表", "分 项 工 程 结 算 表"},
        {0, -1, "分 项 工 程 结 算 表", "分 项 工 程 结 算 表"},
        {2, 0, "分 项 工 程 概 算 表", "分 项 工 程 概 算 表"},
        {2, 1, "分 项 工 程 概 算 表", "分 项 工 程 概 算 表"},
        {2, 2, "分 项 工 程 概 算 表", "分 项 工 程 概 算 表"},
        {4, 0, "分 项 工 程 估 算 表", "分 项 工 程 估 算 表"},
        {4, 1, "分 项 工 程 估 算 表", "分 项 工 程 估 算 表"},
        {6, 0, "分 项 工 程 估 算 表", "分 项 工 程 估 算 表"},
        {6, 2, "分 项 工 程 估 算 表", "分 项 工 程 估 算 表"},
        {1, 0, "", ""},
        {3, 1, "", ""},
        {8, 0, "", ""},
        {-1, 0, "", ""},
    };
    // Sixteen cases over seven sheets make 112 reports, each built from a fresh context.
    for (const Case& k : cases) {
        HandContext h;
        h.PType = k.PType;
        h.chkJSTitle = k.style;
        for (const QString& name : kItemSheetNames) {
            SCOPED_TRACE(name.toStdString() + " PType " + std::to_string(k.PType) + " style " +
                         std::to_string(k.style));
            const auto rpt = CreateByHand(name, h.Make());
            ASSERT_TRUE(rpt);
            const QString expected = QString::fromUtf8(IsAnalysisSheet(name) ? k.analysisTitle : k.title);
            // The titles a designer sets have spaces between the characters and the template's
            // have none, so the comparison also tells which of the two is showing. Kind 1 on
            // rptKX06 expects "分项工程估算表", kind 4 expects "分 项 工 程 估 算 表".
            EXPECT_EQ(rpt->Title(), expected.isEmpty() ? ItemSheetTemplateTitle(name) : expected);
            // Texts and formula are set whatever the kind; the project name is no text of theirs.
            EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QStringLiteral("张三"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QStringLiteral("李四"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
            // This asks whether the text exists at all. Reading it with Text would not make clear
            // whether it is absent or just empty.
            EXPECT_FALSE(rpt->HasText(QStringLiteral("txtProjectName")));
            // The file's pages, with resource lines or without.
            EXPECT_EQ(rpt->RecordSelectionFormula(), QStringLiteral("{GYBB08H.FID}=1234"));
        }
    }
}

TEST(ItemSheetDesigners, ANullCompilerOrReviewerKeepsTheTemplatesTextAndAnEmptyOneIsSet) {
    for (const QString& name : kItemSheetNames) {
        report::DesignerContext c = HandContext().Make();
        // QString() is null while QStringLiteral("") is empty but not null, and the designers tell
        // them apart: null leaves the template's placeholder, empty overwrites it. An isEmpty test
        // in a designer would merge the two cases and fail here.
        c.BZName = QString();
        c.FHName = QStringLiteral("");
        const auto rpt = CreateByHand(name, c);
        EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QStringLiteral("编制人")) << name.toStdString();
        // QString compares a null and an empty string as equal, so this checks that the text is
        // empty, not which kind of empty it is.
        EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QString()) << name.toStdString();
        // The two roles are swapped, so both names go through the null and the empty case.
        c.BZName = QStringLiteral("");
        c.FHName = QString();
        const auto other = CreateByHand(name, c);
        EXPECT_EQ(other->Text(QStringLiteral("txtBZName")), QString()) << name.toStdString();
        EXPECT_EQ(other->Text(QStringLiteral("txtFHName")), QStringLiteral("复核人")) << name.toStdString();
    }
}

TEST(ItemSheetDesigners, SheetsAreLandscapeOnTheirPaperAndThreeGroupByItem) {
    for (const QString& name : kItemSheetNames) {
        const auto rpt = CreateByHand(name, HandContext().Make());
        EXPECT_EQ(rpt->orientation, report::kLandscape) << name.toStdString();
        EXPECT_EQ(rpt->paperSize, name.startsWith(QStringLiteral("rptA4")) ? report::kPaperA4 : report::kPaperA3)
            << name.toStdString();
        // True for three of the seven: rptKX06, rptA4KX06 and rptA4JY05. The next two checks
        // compare with this flag, so a group band that turns up on one of the other four sheets
        // fails as well.
        const bool grouped = name == QStringLiteral("rptA4JY05") || name.contains(QStringLiteral("KX06"));
        EXPECT_EQ(rpt->FindSection(QStringLiteral("GroupHeaderSection1")) != nullptr, grouped) << name.toStdString();
        EXPECT_EQ(rpt->FindSection(QStringLiteral("GroupFooterSection1")) != nullptr, grouped) << name.toStdString();
        // Every band is named as the templates name them.
        QStringList names;
        // Group bands are held in the report's groups, apart from its sections, so the names are
        // gathered from both before they are checked.
        for (const report::Section& s : rpt->sections) names << s.name;
        for (const report::Group& g : rpt->groups) names << g.header.name << g.footer.name;
        for (const QString& s : names) {
            if (s.isEmpty() || s == QStringLiteral("GroupHeaderSection1") || s == QStringLiteral("GroupFooterSection1"))
                continue;
            // The digits after the seven letters of "Section" are read as a number: "Section12"
            // gives 12. toInt returns 0 for a suffix that is no number, and a name without the
            // prefix is given 0 too, so both fall outside 1 to 13 and fail.
            const int number = s.startsWith(QStringLiteral("Section")) ? s.mid(7).toInt() : 0;
            EXPECT_TRUE(number >= 1 && number <= 13) << name.toStdString() << " " << s.toStdString();
        }
    }
}

// ---- tables 09 to 12

TEST(UnitPriceTableDesigners, MaterialPricesTitledByTheTitleStyleForEveryKindNumberedOnlyForFeasibility) {
    struct Case {
        std::int16_t PType, style;
        const char* title;
        const char* tableNo;  // empty: the template's own
    } cases[] = {
        {0, 0, "材料预算单价计算表", ""},
        {0, 1, "材料决算单价计算表", ""},
        {0, 2, "材料结算单价计算表", ""},
        {2, 0, "材料预算单价计算表", ""},
        {2, 1, "材料决算单价计算表", ""},
        {2, 5, "材料结算单价计算表", ""},
        {4, 0, "材料预算单价计算表", "页　　　　　０８表"},
        {4, 1, "材料决算单价计算表", "页　　　　　０８表"},
        {4, 2, "材料结算单价计算表", "页　　　　　０８表"},
        {6, 0, "材料预算单价计算表", ""},
        {6, 1, "材料决算单价计算表", ""},
        {3, 2, "材料结算单价计算表", ""},
    };
    // The style alone decides the title here: kind 2 with style 1 prints 决算, where the item sheets
    // print 概算 whatever the style. Style 5 stands for the values beyond 1, which all give 结算.
    for (const Case& k : cases) {
        HandContext h;
        h.PType = k.PType;
        h.chkJSTitle = k.style;
        for (const QString& name : {QStringLiteral("rptGY09"), QStringLiteral("rptA4GY09")}) {
            SCOPED_TRACE(name.toStdString() + " PType " + std::to_string(k.PType) + " style " +
                         std::to_string(k.style));
            const auto rpt = CreateByHand(name, h.Make());
            EXPECT_EQ(rpt->Title(), QString::fromUtf8(k.title));
            const QString tableNo = QString::fromUtf8(k.tableNo);
            // Kind 4 replaces the template's 09 by 08. Kind 6 keeps 09, although the item sheets
            // give both kinds the same title.
            EXPECT_EQ(rpt->Text(QStringLiteral("txtTableNo")),
                      tableNo.isEmpty() ? QStringLiteral("页　　　　　０９表") : tableNo);
            EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), QStringLiteral("某公路"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QStringLiteral("张三"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QStringLiteral("李四"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
            // The key is the unit-price file's number, 7, and not the cost file's 1234: table 09
            // holds the rows of the unit-price file.
            EXPECT_EQ(rpt->RecordSelectionFormula(), QStringLiteral("{GYBB09.FID}=7"));
            EXPECT_EQ(rpt->orientation, report::kPortrait);
        }
    }
}

TEST(UnitPriceTableDesigners, FixedTitlesTextsAndFormulasOfTables10To12) {
    // Table 11 selects by two numbers, the unit-price file's in GYBB11 and the cost file's in
    // GYBB02, while tables 10 and 12 need the first alone.
    struct Case {
        const char* name;
        int paper, orientation;
        const char* title;
        const char* formula;
    } cases[] = {
        {"rptGY10", report::kPaperA3, report::kLandscape, "自 采 材 料 料 场 价 格 计 算 表", "{GYBB10.FID}=7"},
        {"rptA4GY10", report::kPaperA4, report::kLandscape, "自 采 材 料 料 场 价 格 计 算 表", "{GYBB10.FID}=7"},
        {"rptGY11", report::kPaperA3, report::kLandscape, "机械台班单价计算表", "{GYBB11.FID}=7 AND {GYBB02.FID}=1234"},
        {"rptA4GY11", report::kPaperA4, report::kLandscape, "机械台班单价计算表",
         "{GYBB11.FID}=7 AND {GYBB02.FID}=1234"},
        {"rptGY12", report::kPaperA3, report::kLandscape, "辅助生产工、料、机械台班单位数量表", "{GYBB12.FID}=7"},
        {"rptA4GY12", report::kPaperA4, report::kLandscape, "辅助生产工、料、机械台班单位数量表", "{GYBB12.FID}=7"},
    };
    for (const std::int16_t pType : {0, 2, 4, 6, 5}) {
        HandContext h;
        h.PType = pType;
        // Style 1 would turn table 09's title into 决算. Setting it here shows that the titles of
        // tables 10 to 12 depend on neither the style nor the kind.
        h.chkJSTitle = 1;
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " PType " + std::to_string(pType));
            const auto rpt = CreateByHand(QString::fromLatin1(k.name), h.Make());
            EXPECT_EQ(rpt->Title(), QString::fromUtf8(k.title));
            EXPECT_EQ(rpt->RecordSelectionFormula(), QString::fromUtf8(k.formula));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), QStringLiteral("某公路"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QStringLiteral("张三"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QStringLiteral("李四"));
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
            EXPECT_FALSE(rpt->HasText(QStringLiteral("txtTableNo")));
            EXPECT_EQ(rpt->paperSize, k.paper);
            EXPECT_EQ(rpt->orientation, k.orientation);
        }
    }
}

TEST(UnitPriceTableDesigners, TheUnitPriceFileNumberIsTheWholeNumberHalvesToEven) {
    struct Case {
        // The property is a double that becomes a whole number in the formula. 2.5 gives 2 and 3.5
        // gives 4, so a half goes to the even neighbour; rounding halves up would give 3 for 2.5,
        // and cutting off the fraction would give 3 for 3.5.
        double property;
        std::int32_t n;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {7.49, 7}, {108, 108}};
    for (const Case& k : cases) {
        HandContext h;
        h.unitPriceProperty = k.property;
        // The project has to hold the file under the rounded number. Tables 10 and 11 look it up
        // before they finish, and would otherwise end with an error in place of a formula to
        // compare.
        h.unitPriceFID = k.n;
        const QString n = QString::number(k.n);
        SCOPED_TRACE(k.property);
        EXPECT_EQ(CreateByHand(QStringLiteral("rptGY09"), h.Make())->RecordSelectionFormula(),
                  QStringLiteral("{GYBB09.FID}=") + n);
        EXPECT_EQ(CreateByHand(QStringLiteral("rptA4GY10"), h.Make())->RecordSelectionFormula(),
                  QStringLiteral("{GYBB10.FID}=") + n);
        EXPECT_EQ(CreateByHand(QStringLiteral("rptGY11"), h.Make())->RecordSelectionFormula(),
                  QStringLiteral("{GYBB11.FID}=") + n + QStringLiteral(" AND {GYBB02.FID}=1234"));
        EXPECT_EQ(CreateByHand(QStringLiteral("rptA4GY12"), h.Make())->RecordSelectionFormula(),
                  QStringLiteral("{GYBB12.FID}=") + n);
    }
}

TEST(UnitPriceTableDesigners, TheSiteCostRateOfTable10ByPaper) {
    struct Case {
        double rate;
        const char* a3;
        const char* a4;
    } cases[] = {{5, "占人工费：5％", "人工费5％"},
                 {2.5, "占人工费：2.5％", "人工费2.5％"},
                 {0, "占人工费：0％", "人工费0％"},
                 {0.1 + 0.2, "占人工费：0.3％", "人工费0.3％"}};
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so the expected "0.3" shows that the text
    // drops such binary residue. A rate of 0 still prints its digit, unlike a missing file, which
    // leaves "占人工费：％" with no number.
    for (const Case& k : cases) {
        HandContext h;
        h.siteRate = k.rate;
        EXPECT_EQ(CreateByHand(QStringLiteral("rptGY10"), h.Make())->Text(QStringLiteral("txtXCFL")),
                  QString::fromUtf8(k.a3));
        EXPECT_EQ(CreateByHand(QStringLiteral("rptA4GY10"), h.Make())->Text(QStringLiteral("txtXCFL")),
                  QString::fromUtf8(k.a4));
    }
}

TEST(UnitPriceTableDesigners, TheFixedCostCoefficientAndEightPricesOfTable11) {
    HandContext h;
    h.fixedCoefficient = 1.05;
    // 265 has no price; 2.675 and 0.005 round half away from zero.
    h.prices = {{3, 106.28}, {263, 2.675}, {264, 7}, {266, 0}, {267, 0.005}, {268, 1234.5}, {269, -1.005}};
    for (const QString& name : {QStringLiteral("rptGY11"), QStringLiteral("rptA4GY11")}) {
        SCOPED_TRACE(name.toStdString());
        const auto rpt = CreateByHand(name, h.Make());
        EXPECT_EQ(rpt->Text(QStringLiteral("txtBBFY")), QStringLiteral("1.05"));
        // Without a catalogue to read, the unit is empty: the price and "元／" still print.
        const QStringList expected{"106.28元／", "2.68元／", "7.00元／",    QString(),
                                   "0.00元／",   "0.01元／", "1234.50元／", "-1.01元／"};
        // The texts count from 1 and the list from 0. The order is that of the codes, 3 and then
        // 263 to 269, so the absent 265 is the fourth text and the empty fourth entry.
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(rpt->Text(QStringLiteral("txtRCJPrice%1").arg(i)), expected[i - 1]) << i;
    }
}

TEST(UnitPriceTableDesigners, AUnitPriceFileOutsideTheProjectEndsTables10And11AfterHeadAndFormula) {
    // The last case has a file in the project, but under the wrong number: 3.5 rounds to 4 while
    // the project holds 3. Having some unit-price file is not enough, as its number must match,
    // and the message names the rounded 4.
    struct Case {
        double property;
        std::int32_t projectFile;  // the file the project holds under that number; 0 none
        const char* message;
    } cases[] = {{7, 0, "找不到单价文件7"}, {0, 0, "找不到单价文件0"}, {3.5, 3, "找不到单价文件4"}};
    for (const Case& k : cases) {
        HandContext h;
        h.unitPriceProperty = k.property;
        h.unitPriceFID = k.projectFile;
        // In the case 3.5 the context does offer this price, yet the price texts are expected to
        // be empty: the number is checked before any price is read.
        h.prices = {{3, 50}};
        for (const QString& name : {QStringLiteral("rptGY10"), QStringLiteral("rptA4GY10"), QStringLiteral("rptGY11"),
                                    QStringLiteral("rptA4GY11")}) {
            SCOPED_TRACE(name.toStdString() + " " + k.message);
            // The report is created below without CreateByHand, so the registration that the
            // helper does is repeated here.
            reporttemplates::RegisterItemSheetDesigners();
            try {
                // The call has to throw, so its result is dropped. Reaching the next line is the
                // failure, and it is recorded without leaving the loops, so the other names are
                // still tried.
                report::Designers::Create(name, h.Make(), nullptr);
                ADD_FAILURE() << "no error";
            } catch (const reporttemplates::UnitPriceFileMissing& e) {
                EXPECT_EQ(e.Number(), 91);
                EXPECT_EQ(e.Description(), QString::fromUtf8(k.message));
                // The error carries the report as far as it was built. The pointer is checked
                // before it is dereferenced below, and the reference taken there is good only
                // inside this handler, while the exception lives.
                ASSERT_TRUE(e.partial);
                const report::Report& rpt = *e.partial;
                const bool machines = name.endsWith(QStringLiteral("GY11"));
                EXPECT_EQ(rpt.Title(), machines ? QStringLiteral("机械台班单价计算表")
                                                : QStringLiteral("自 采 材 料 料 场 价 格 计 算 表"));
                EXPECT_EQ(rpt.Text(QStringLiteral("txtProjectName")), QStringLiteral("某公路"));
                EXPECT_EQ(rpt.Text(QStringLiteral("txtBZName")), QStringLiteral("张三"));
                EXPECT_EQ(rpt.Text(QStringLiteral("txtFHName")), QStringLiteral("李四"));
                EXPECT_EQ(rpt.Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
                // The message begins with seven characters, 找不到单价文件, so what is left from position
                // 7 is the number: "4" for the case 3.5. The formulas below thus have to agree
                // with the message.
                const QString n = QString::fromUtf8(k.message).mid(7);
                if (machines) {
                    EXPECT_EQ(rpt.RecordSelectionFormula(),
                              QStringLiteral("{GYBB11.FID}=") + n + QStringLiteral(" AND {GYBB02.FID}=1234"));
                    // The formula is set before the file is looked for, the coefficient and the
                    // prices after it, so here they are still empty.
                    EXPECT_EQ(rpt.Text(QStringLiteral("txtBBFY")), QString());
                    for (int i = 1; i <= 8; ++i) EXPECT_EQ(rpt.Text(QStringLiteral("txtRCJPrice%1").arg(i)), QString());
                } else {
                    EXPECT_EQ(rpt.RecordSelectionFormula(), QStringLiteral("{GYBB10.FID}=") + n);
                    EXPECT_EQ(rpt.Text(QStringLiteral("txtXCFL")), name == QStringLiteral("rptGY10")
                                                                       ? QStringLiteral("占人工费：％")
                                                                       : QStringLiteral("人工费％"));
                }
            }
        }
    }
    // Tables 09 and 12 read nothing of the file: they print with the number alone.
    HandContext none;
    // The cost file still names 7. Only the project's side is empty, so the formulas below show
    // the number as the cost file gives it.
    none.unitPriceFID = 0;
    EXPECT_EQ(CreateByHand(QStringLiteral("rptGY09"), none.Make())->RecordSelectionFormula(),
              QStringLiteral("{GYBB09.FID}=7"));
    EXPECT_EQ(CreateByHand(QStringLiteral("rptGY12"), none.Make())->RecordSelectionFormula(),
              QStringLiteral("{GYBB12.FID}=7"));
    // A cost file without a unit-price file reads the number as 0, which selects no rows.
    none.unitPriceProperty = 0;
    EXPECT_EQ(CreateByHand(QStringLiteral("rptA4GY09"), none.Make())->RecordSelectionFormula(),
              QStringLiteral("{GYBB09.FID}=0"));
    EXPECT_EQ(CreateByHand(QStringLiteral("rptA4GY12"), none.Make())->RecordSelectionFormula(),
              QStringLiteral("{GYBB12.FID}=0"));
}

// ---- the sample project: route file 110, unit-price file 108

// Without machine rows in table 11 (whose prices, those its amounts were
// computed with, head the sheet where a machine uses them) the prices of the
// eight resources come from the unit-price file, the units from the
// catalogue; a Null unit still prints the price and "元／", a missing price
// keeps the template's text, and the file's own price list (and any grid over
// it) stays on its row.
TEST_F(ItemSheetSample, MachinePricesReadTheFileThroughTheContextAndTheUnitsFromTheCatalogue) {
    // All eight codes are removed first, so the prices are exactly those inserted next. 265 is not
    // put back, which makes it the missing price, the fourth text.
    Exec(QStringLiteral("DELETE FROM List_DJ WHERE FID = 108 AND Code IN (3, 263, 264, 265, 266, 267, 268, 269)"));
    Exec(
        QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (108, 3, 106.28), (108, 263, 2.675), "
                       "(108, 264, 7), (108, 266, 680), (108, 267, 0.845), (108, 268, 2.8), (108, 269, 0.6)"));
    // With no unit for 268 its text ends after the slash: "2.80元／".
    Exec(QStringLiteral("UPDATE List_DEDJ SET Unit = NULL WHERE Code = 268"));
    Exec(QStringLiteral("DELETE FROM GYBB11 WHERE FID = 108"));
    const auto dj = UnitPriceFile();
    ASSERT_TRUE(dj && dj->rsList);
    // The list is placed on its second row and the code there is kept in before. Starting from the
    // second row lets a designer that goes back to the first row, or runs to the end, be noticed.
    dj->rsList->MoveFirst();
    dj->rsList->MoveNext();
    const Variant before = dj->rsList->Fields(QStringLiteral("Code")).Value();
    for (const QString& name : {QStringLiteral("rptGY11"), QStringLiteral("rptA4GY11")}) {
        const auto rpt = Create(name, Context(QStringLiteral("GY11")));
        ASSERT_TRUE(rpt);
        EXPECT_EQ(rpt->RecordSelectionFormula(), QStringLiteral("{GYBB11.FID}=108 AND {GYBB02.FID}=110"));
        // The coefficient is expected through the same number-to-text function, so the test does
        // not depend on the value in the sample file.
        EXPECT_EQ(rpt->Text(QStringLiteral("txtBBFY")),
                  reporttemplates::NumberText(dj->Property_Get(QStringLiteral("不变费用系数"))));
        const QStringList expected{"106.28元／工日", "2.68元／kg",   "7.00元／kg", QString(),
                                   "680.00元／t",    "0.85元／kW·h", "2.80元／",   "0.60元／kg"};
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(rpt->Text(QStringLiteral("txtRCJPrice%1").arg(i)), expected[i - 1]) << name.toStdString() << i;
    }
    // Checked after both papers, so neither report may have moved the shared list.
    EXPECT_EQ(dj->rsList->Fields(QStringLiteral("Code")).Value().ToInt(), before.ToInt());
}

// The factory's context of a cost file whose unit-price file the project does
// not hold: tables 10 and 11 end with the error, no crash.
TEST_F(ItemSheetSample, ACostFileNamingAnotherProjectsUnitPriceFileEndsTables10And11WithTheError) {
    // Has to be set before the contexts are made, as each Context call below reads the cost file
    // again.
    file->Property_Set(QStringLiteral("预算单价文件"), 999);
    for (const char* name : {"rptGY10", "rptA4GY10", "rptGY11", "rptA4GY11"}) {
        // Cuts the name at "GY", so rptGY10 and rptA4GY10 both give the key "GY10".
        const QString key = QString::fromLatin1(name).mid(QString::fromLatin1(name).indexOf(QLatin1String("GY")));
        const report::DesignerContext c = Context(key);
        // The context reports 0 for a number the project does not hold; the 999 survives in the
        // cost file's property, from which the message and the formulas take it.
        EXPECT_EQ(c.unitPriceFID, 0);
        try {
            Create(QString::fromLatin1(name), c);
            ADD_FAILURE() << name << ": no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Description(), QStringLiteral("找不到单价文件999")) << name;
        }
    }
    // Tables 09 and 12 select the rows of file 999: none.
    EXPECT_EQ(Create(QStringLiteral("rptGY09"), Context(QStringLiteral("GY09")))->RecordSelectionFormula(),
              QStringLiteral("{GYBB09.FID}=999"));
    EXPECT_EQ(Create(QStringLiteral("rptA4GY12"), Context(QStringLiteral("GY12")))->RecordSelectionFormula(),
              QStringLiteral("{GYBB12.FID}=999"));
}

TEST_F(ItemSheetPrint, ItemSheetsPrintAPagePerSheetRowWithItsSubItemsAndLines) {
    // Every page row prints, one without resource lines too (its columns over
    // no line rows: one row of the report).
    const QStringList heads = Rows(QStringLiteral(
        "SELECT GYBB08H.WBS, GYBB08H.PageNo, GYBB08H.Name FROM GYBB08H WHERE GYBB08H.FID = 110 ORDER BY "
        "GYBB08H.FXCount, GYBB08H.WBS, GYBB08H.PageNo"));
    // At least two sheets are needed for the order of the pages to mean anything.
    ASSERT_GE(heads.size(), 2);
    // The expected number of rows: each resource line matched in RCJList_08, plus one for each
    // page row that has no line at all. Two sheets with 4 and 5 lines and a third with none give 4
    // + 5 + 1 = 10.
    const QStringList lines =
        Rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM GYBB08F INNER JOIN RCJList_08 ON "
                            "GYBB08F.FID = RCJList_08.FID AND GYBB08F.WBS = RCJList_08.WBS AND "
                            "GYBB08F.RCJCode = RCJList_08.RCJCode WHERE GYBB08F.FID = 110) + (SELECT COUNT(*) FROM "
                            "GYBB08H AS h WHERE h.FID = 110 AND NOT EXISTS (SELECT 1 FROM GYBB08F AS f WHERE f.FID = "
                            "h.FID AND f.WBS = h.WBS AND f.PageNo = h.PageNo))"));
    for (const QString& name : kItemSheetNames) {
        SCOPED_TRACE(name.toStdString());
        const auto rpt = Create(name, Context(QStringLiteral("GY08")));
        const report::ReportOutput out = Output(*rpt);
        // Compared as text, because Rows returns strings. value(0) gives an empty string if the
        // query returned nothing, so that would fail here and not index past the end.
        EXPECT_EQ(QString::number(out.rows.size()), lines.value(0));
        // Each sheet row starts a page with its item line; a sheet whose lines
        // outgrow the paper goes on over the next page.
        if (name == QStringLiteral("rptGY08")) {
            EXPECT_EQ(out.PageCount(), heads.size());
        }
        // Counts the sheets found so far and is also the index of the next expected head, so the
        // item names have to come in the order of the query.
        int sheet = 0;
        for (int p = 0; p < out.PageCount(); ++p) {
            const QStringList texts = PageTexts(out, p);
            EXPECT_EQ(texts.front(), rpt->Title()) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("示例路线"))) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("示例编制人"))) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("示例复核人"))) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("工程细目"))) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(out.PageCount()))) << p;
            // A page without the item line continues the sheet before it and must not advance the
            // count. With 2 heads over 3 pages, the middle page may be such a continuation.
            if (!Has(texts, QStringLiteral("分项编号："))) continue;
            // Guards the index on the next line: a page too many with an item line stops the test
            // here.
            ASSERT_LT(sheet, heads.size()) << p;
            // Each head is "WBS|PageNo|Name", so part 2 is the name.
            EXPECT_TRUE(Has(texts, heads[sheet].split(QLatin1Char('|'))[2])) << p;  // the item's name
            ++sheet;
        }
        // Catches the opposite case, in which some sheets never printed their item line.
        EXPECT_EQ(sheet, heads.size());
        // Every printed line is a line of the route file, in the order of its line numbers within a page.
        for (const report::Row& row : out.rows)
            EXPECT_EQ(report::FieldValue(row, QStringLiteral("GYBB08H.FID")).ToInt(), 110);
    }
    // The budget title in style 0: the analysis sheet's own.
    EXPECT_EQ(Create(QStringLiteral("rptBD04_3_hn"), Context(QStringLiteral("BD04_3_hn")))->Title(),
              QStringLiteral("分 项 工 程 单 价 分 析 表"));
}

TEST_F(ItemSheetPrint, UnitPriceTablesPrintTheRowsOfTheCostFilesUnitPriceFile) {
    // Table 09: the two materials of file 108, by their numbers.
    for (const QString& name : {QStringLiteral("rptGY09"), QStringLiteral("rptA4GY09")}) {
        const report::ReportOutput out = Output(*Create(name, Context(QStringLiteral("GY09"))));
        // Fatal, because the two rows are read by index right after it.
        ASSERT_EQ(out.rows.size(), 2u) << name.toStdString();
        EXPECT_EQ(report::FieldValue(out.rows[0], QStringLiteral("GYBB09.Code")).ToInt(), 31);
        EXPECT_EQ(report::FieldValue(out.rows[1], QStringLiteral("GYBB09.Code")).ToInt(), 51);
        const QStringList texts = PageTexts(out, 0);
        EXPECT_EQ(texts.front(), QStringLiteral("材料预算单价计算表"));
        EXPECT_TRUE(Has(texts, QStringLiteral("示例公路改建工程预算")));
        EXPECT_TRUE(Has(texts, QStringLiteral("323.52")));
        EXPECT_TRUE(Has(texts, QStringLiteral("32.5级水泥")));
        EXPECT_TRUE(Has(texts, QStringLiteral("水泥厂")));
    }
    // Tables 10 and 12: a page per header row, headed by that row's titles.
    struct Paged {
        const char* name;
        const char* key;
        const char* title;
    } paged[] = {{"rptGY10", "GY10", "人工"},
                 {"rptA4GY10", "GY10", "人工"},
                 {"rptGY12", "GY12", "机械工"},
                 {"rptA4GY12", "GY12", "机械工"}};
    for (const Paged& k : paged) {
        SCOPED_TRACE(k.name);
        const auto rpt = Create(QString::fromLatin1(k.name), Context(QString::fromLatin1(k.key)));
        const report::ReportOutput out = Output(*rpt);
        ASSERT_EQ(out.rows.size(), 2u);
        ASSERT_EQ(out.PageCount(), 2);
        // Page p carries the title with number p + 1 and must not carry the other page's, 2 - p:
        // on the first page "人工1" and not "人工2". This shows that each header row has a page of its
        // own.
        for (int p = 0; p < 2; ++p) {
            const QStringList texts = PageTexts(out, p);
            EXPECT_EQ(texts.front(), rpt->Title());
            EXPECT_TRUE(Has(texts, QString::fromUtf8(k.title) + QString::number(p + 1))) << p;
            EXPECT_FALSE(Has(texts, QString::fromUtf8(k.title) + QString::number(2 - p))) << p;
            EXPECT_TRUE(Has(texts, QStringLiteral("片石"))) << p;
        }
    }
    // Table 11: only the machines of the route file's table 02 that the unit-price file prices
    // (the route file is made to use one machine fewer than the file prices).
    Exec(QStringLiteral(
        "DELETE FROM GYBB02 WHERE FID = 110 AND RCJCode = (SELECT MIN(JXCode) FROM GYBB11 WHERE FID = 108)"));
    // Read after the deletion above, so the list holds the machines that are left in both tables.
    // The order by code is part of what is compared later.
    const QStringList machines = Rows(QStringLiteral(
        "SELECT GYBB11.JXCode FROM GYBB11 INNER JOIN GYBB02 ON GYBB11.JXCode = GYBB02.RCJCode WHERE GYBB11.FID = 108 "
        "AND GYBB02.FID = 110 ORDER BY GYBB11.JXCode"));
    ASSERT_FALSE(machines.isEmpty());
    // Proves that the deletion left something to filter out. If both lists were equal, a report
    // that ignored table 02 would pass as well.
    EXPECT_LT(machines.size(), Rows(QStringLiteral("SELECT JXCode FROM GYBB11 WHERE FID = 108")).size());
    for (const QString& name : {QStringLiteral("rptGY11"), QStringLiteral("rptA4GY11")}) {
        const auto rpt = Create(name, Context(QStringLiteral("GY11")));
        const report::ReportOutput out = Output(*rpt);
        QStringList printed;
        for (const report::Row& row : out.rows)
            printed << report::FieldValue(row, QStringLiteral("GYBB11.JXCode")).ToString();
        // Compares the codes one by one, so a machine missing, repeated or out of order fails.
        EXPECT_EQ(printed, machines) << name.toStdString();
        const QStringList texts = PageTexts(out, 0);
        EXPECT_EQ(texts.front(), QStringLiteral("机械台班单价计算表"));
        // The first price and the coefficient are taken from the report itself: this checks that
        // the texts the designer set reach the printed page, while their values are checked in the
        // tests above.
        EXPECT_TRUE(Has(texts, rpt->Text(QStringLiteral("txtRCJPrice1"))));
        EXPECT_TRUE(Has(texts, rpt->Text(QStringLiteral("txtBBFY"))));
    }
}

}  // namespace
}  // namespace reporttemplatestest
