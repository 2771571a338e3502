// The estimate summary and fee-table designers created from contexts alone:
// titles and amount headings by project kind and title style, the bid-section
// titles, the table-number labels, the rates, the compared file, the Null
// project fields, the formulas byte for byte, and what differs between the A3
// and the A4 designer of a key.

#include <gtest/gtest.h>

#include "platform/report/ReportDesigners.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reporttemplates/ReportFrame.h"

namespace reporttemplatestest {
namespace {

// The tests that loop over this list derive their expectations from the spelling of each name: the
// prefix rptA4 means A4 paper, the rest is the key, and "_1" marks a project summary except in
// GY04_1. A name added here must follow that pattern or those tests need a new exception.
const char* const kEstimateDesigners[] = {"rptFB01",   "rptGY01",   "rptA4GY01", "rptGY01_1",   "rptA4GY01_1",
                                          "rptGY01_2", "rptGY02",   "rptA4GY02", "rptGY02_1",   "rptA4GY02_1",
                                          "rptGY03",   "rptA4GY03", "rptKX09",   "rptA4KX09",   "rptA4JY07",
                                          "rptGY04",   "rptA4GY04", "rptGY04_1", "rptA4GY04_1", "rptGY05",
                                          "rptA4GY05", "rptGY06",   "rptA4GY06", "rptGY07",     "rptA4GY07"};

// A context of a budget project (PID 3) with the route file 57 ("路线甲"): the
// project texts set, the rates 3.5 / 7 / 3.41, the fee-rate file 9.
report::DesignerContext EstContext(std::int16_t pType = 0, std::int16_t style = 0, std::int16_t fType = 10) {
    // The defaults describe a budget (kind 0) with title style 0 and file kind 10. The key,
    // chkDEShow and the compared file are not set here; a test that needs them sets them on the
    // returned copy.
    report::DesignerContext c;
    c.projectName = QStringLiteral("甲项目");
    c.BZName = QStringLiteral("张编制");
    c.FHName = QStringLiteral("李复核");
    c.PType = pType;
    c.chkJSTitle = style;
    c.PID = 3;
    c.fileName = QStringLiteral("路线甲");
    c.FID = 57;
    c.intFType = fType;
    // Captures nothing, so copies of the context stay usable after this function returns. Each
    // branch returns a double because the deduced return type must be the same throughout: 7 in
    // place of 7.0 would not compile.
    c.FileProperty = [](const QString& name) {
        if (name == QStringLiteral("技术装备费率")) return 3.5;
        if (name == QStringLiteral("计划利润率")) return 7.0;
        if (name == QStringLiteral("税金综合税率")) return 3.41;
        if (name == QStringLiteral("综合利税率")) return 7.0;
        if (name == QStringLiteral("综合费率文件")) return 9.0;
        // A name not listed above reads as 0, so a designer asking for another property gets a
        // rate or file number of 0 instead of a failure.
        return 0.0;
    };
    return c;
}

std::unique_ptr<report::Report> EstCreate(const char* name, const report::DesignerContext& c) {
    // Registered on every call, before Create looks the name up, so each test also works when run
    // alone or in another order.
    reporttemplates::ReportDesigners_Register();
    // Emptied before the creation so that the check below reports only texts this one designer
    // failed to find, not leftovers of an earlier one.
    reporttemplates::ClearMissingTexts();
    // No database is passed: what these tests read from a report has to come from the template and
    // the context.
    auto rpt = report::Designers::Create(QString::fromLatin1(name), c, nullptr);
    // An EXPECT rather than an ASSERT, because ASSERT cannot be used in a function that returns a
    // value. The report is returned even after a failure, and the name tells which designer it
    // was.
    EXPECT_EQ(reporttemplates::MissingTexts(), QStringList()) << name;
    return rpt;
}

// The template's own title and texts: the designer made for a kind that sets nothing.
std::unique_ptr<report::Report> EstTemplateOf(const char* name) {
    // Kind 3 selects no kind-dependent texts. The file name, the rates and the file numbers of
    // EstContext remain, so the result serves as a reference for titles, headings, labels and
    // project texts, but not for those values.
    report::DesignerContext c = EstContext(3);
    // QString() is a null text, which stands for a Null field and leaves the template's text
    // alone; an empty literal would overwrite it.
    c.projectName = QString();
    c.BZName = QString();
    c.FHName = QString();
    return EstCreate(name, c);
}

// One context and the texts expected from it. An empty jeHead or tableNo also fits a designer that
// has no such text at all, as the test insists on it there.
struct EstTitleCase {
    const char* designer;
    std::int16_t pType, style, fType;
    const char* title;    // "" the template's own
    const char* jeHead;   // "" the template's own
    const char* tableNo;  // "" the template's own
};

// Each row builds two reports of the same designer, one from the row's context and one with the
// template's own texts, and compares the first with the row's text or, where that is empty, with
// the second.
TEST(EstimateDesigners, TitlesHeadingsAndLabelsFollowTheKindStyleAndFile) {
    // The style counts only for kind 0: rptGY01 with style 1 is titled 决算, but with kind 2 and the
    // same style it stays 概算. Styles 2 and 5 both give 结算. File kinds 12 and 13 likewise bring the
    // bid titles only in a budget: rptGY01_1 with kind 0 and file kind 12 gets the bill summary
    // title, with kind 2 and file kind 12 the usual 概算 one.
    const EstTitleCase cases[] = {
        {"rptGY01", 0, 0, 10, "总　　预　　算　　表", "预算金额（元）", ""},
        {"rptGY01", 0, 1, 10, "总　　决　　算　　表", "决算金额（元）", ""},
        {"rptA4GY01", 0, 2, 10, "总　　结　　算　　表", "结算金额（元）", ""},
        {"rptGY01", 0, 5, 12, "总　　结　　算　　表", "结算金额（元）", ""},
        {"rptGY01", 2, 1, 10, "总　　概　　算　　表", "概算金额（元）", ""},
        {"rptGY01", 4, 0, 10, "总　　估　　算　　表", "估算金额（元）", "页　　　　　０２表"},
        {"rptA4GY01", 6, 2, 11, "总　　估　　算　　表", "估算金额（元）", "页　　　　　０２表"},
        {"rptGY01", 3, 0, 10, "", "", ""},
        {"rptGY01_1", 0, 2, 10, "总 结 算 汇 总 表", "结算金额（元）", ""},
        {"rptGY01_1", 0, 2, 12, "全标段工程量清单汇总表", "投标金额（元）", ""},
        {"rptA4GY01_1", 0, 1, 13, "全标段工程量清单汇总表", "投标金额（元）", ""},
        {"rptA4GY01_1", 0, 1, 11, "总 决 算 汇 总 表", "决算金额（元）", ""},
        {"rptGY01_1", 2, 0, 12, "总 概 算 汇 总 表", "概算金额（元）", ""},
        {"rptGY01_1", 4, 0, 10, "总 估 算 汇 总 表", "估算金额（元）", "页　　　　　０１表"},
        {"rptGY01_1", 7, 0, 12, "", "", ""},
        {"rptGY01_2", 0, 1, 10, "总 预 算 审 核 表", "", ""},
        {"rptGY01_2", 0, 0, 12, "工 程 量 清 单 审 核 表", "", ""},
        {"rptGY01_2", 0, 1, 13, "工 程 量 清 单 审 核 表", "", ""},
        {"rptGY01_2", 2, 0, 10, "总 概 算 审 核 表", "", ""},
        {"rptGY01_2", 6, 0, 10, "总 估 算 审 核 表", "", ""},
        {"rptGY02", 0, 2, 10, "人工、主要材料、机械台班数量汇总表", "", ""},
        {"rptGY02", 2, 0, 10, "人工、主要材料、机械台班数量汇总表", "", ""},
        {"rptA4GY02", 4, 0, 10, "人工、主要材料数量汇总表", "", "页　　　　　０３表"},
        {"rptGY02", 3, 0, 10, "", "", ""},
        {"rptGY02_1", 0, 0, 13, "总预算人工、主要材料、机械台班数量汇总表", "", ""},
        {"rptA4GY02_1", 0, 0, 13, "全路线标段工料机数量汇总表", "", ""},
        {"rptA4GY02_1", 0, 0, 10, "总预算人工、主要材料、机械台班数量汇总表", "", ""},
        {"rptGY02_1", 2, 0, 12, "总概算人工、主要材料、机械台班数量汇总表", "", ""},
        {"rptGY02_1", 6, 0, 10, "总估算人工、主要材料数量汇总表", "", "页　　　　　０３－１表"},
        {"rptFB01", 5, 0, 10, "原　始　数　据　表", "", ""},
        {"rptGY03", 4, 0, 10, "建 筑 安 装 工 程 费 计 算 表", "", ""},
        {"rptKX09", 9, 0, 10, "建 筑 安 装 工 程 费 计 算 表", "", ""},
        {"rptA4JY07", 6, 0, 10, "建 筑 安 装 工 程 费 计 算 表", "", ""},
        {"rptGY04", 4, 0, 10, "其他直接费、现场经费及间接费综合费率计算表", "",
         "第  1  页                 共   1  页　　　　　０７表"},
        {"rptA4GY04", 4, 0, 10, "其他直接费、现场经费及间接费综合费率计算表", "",
         "第  1  页           共   1  页　　　　　０７表"},
        {"rptGY04", 6, 0, 10, "其他直接费、现场经费及间接费综合费率计算表", "", ""},
        {"rptGY04_1", 4, 0, 10, "其他直接费、现场经费及间接费统计表", "", "页　　　　　０７－１表"},
        {"rptA4GY04_1", 2, 0, 10, "其他直接费、现场经费及间接费统计表", "", ""},
        {"rptGY05", 4, 0, 10, "设备、工具、器具购置费计算表", "", "页　　　　　０４表"},
        {"rptA4GY05", 6, 0, 10, "设备、工具、器具购置费计算表", "", ""},
        {"rptGY06", 2, 0, 10, "工程建设其他费用及回收金额计算表", "", ""},
        {"rptGY06", 4, 0, 10, "工程建设其他费用计算表", "", "页　　　　　０５表"},
        {"rptA4GY06", 6, 0, 10, "购置费与其他费用计算表", "", "页　　　　　０４表"},
        {"rptGY06", 3, 0, 10, "", "", ""},
        {"rptGY07", 4, 0, 10, "人工、材料、机械单价汇总表", "", ""},
        {"rptA4GY07", 6, 0, 10, "人工及主要材料价格计算表", "", "页　　　　　０６表"},
        {"rptGY07", 3, 0, 10, "人工、材料、机械单价汇总表", "", ""},
        {"rptGY07", 0, 1, 10, "人工、材料、机械单价汇总表", "", ""},
    };
    for (const EstTitleCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.designer << " PType " << tc.pType << " style " << tc.style << " kind "
                                        << tc.fType);
        const auto own = EstTemplateOf(tc.designer);
        const auto rpt = EstCreate(tc.designer, EstContext(tc.pType, tc.style, tc.fType));
        // Stops the test before either pointer is used, as Create may have yielded nothing.
        ASSERT_TRUE(rpt && own);
        const QString title = QString::fromUtf8(tc.title);
        // An empty expectation means "unchanged", not "no title", so the template's title takes
        // its place.
        EXPECT_EQ(rpt->Title(), title.isEmpty() ? own->Title() : title);
        const QString head = QString::fromUtf8(tc.jeHead);
        // Only some designers have an amount heading. HasText is asked first so that Text is read
        // only where the text exists.
        if (rpt->HasText(QStringLiteral("txtJEHead"))) {
            EXPECT_EQ(rpt->Text(QStringLiteral("txtJEHead")),
                      head.isEmpty() ? own->Text(QStringLiteral("txtJEHead")) : head);
        } else {
            // Without the text the row must not expect one; otherwise a heading entered for the
            // wrong designer would go unnoticed.
            EXPECT_TRUE(head.isEmpty());
        }
        const QString label = QString::fromUtf8(tc.tableNo);
        // The same rule for the table number. For example, rptGY04 with kind 4 must show the 07
        // label, while with kind 6 it keeps the template's own.
        if (rpt->HasText(QStringLiteral("txtTableNo"))) {
            EXPECT_EQ(rpt->Text(QStringLiteral("txtTableNo")),
                      label.isEmpty() ? own->Text(QStringLiteral("txtTableNo")) : label);
        } else {
            EXPECT_TRUE(label.isEmpty());
        }
    }
}

// The templates' own title and amount heading are the budget's; labels and
// project texts are empty.
TEST(EstimateDesigners, TheTemplatesDefaultsAreTheBudgetTexts) {
    // Spells the defaults out, because the rows with empty expectations above compare a designer
    // only with its own template and would not notice a changed template text.
    const auto gy01 = EstTemplateOf("rptGY01");
    EXPECT_EQ(gy01->Title(), QStringLiteral("总　　预　　算　　表"));
    EXPECT_EQ(gy01->Text(QStringLiteral("txtJEHead")), QStringLiteral("预算金额（元）"));
    // Qt's comparison treats null and empty strings as equal, so this accepts either.
    EXPECT_EQ(gy01->Text(QStringLiteral("txtTableNo")), QString());
    EXPECT_EQ(gy01->Text(QStringLiteral("txtProjectName")), QString());
    EXPECT_EQ(EstTemplateOf("rptGY01_1")->Text(QStringLiteral("txtJEHead")), QStringLiteral("预算金额（元）"));
    EXPECT_EQ(EstTemplateOf("rptGY06")->Title(), QStringLiteral("工程建设其他费用及回收金额计算表"));
}

// A kind outside 0, 2, 4, 6 keeps the kind-dependent texts but still gets the
// project texts, the file name and the formula.
TEST(EstimateDesigners, AnUnknownProjectKindStillSetsProjectTextsFileNameAndFormula) {
    // Unlike EstTemplateOf, this keeps the project texts, so the title shows what kind 3 leaves
    // alone and the other checks what it still sets.
    const auto rpt = EstCreate("rptGY01", EstContext(3));
    EXPECT_EQ(rpt->Title(), QStringLiteral("总　　预　　算　　表"));
    EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), QStringLiteral("甲项目"));
    EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), QStringLiteral("张编制"));
    EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
    EXPECT_EQ(rpt->RecordSelectionFormula(), QStringLiteral("{List.FID}=57"));
}

// The formula is compared as a whole string, so spacing, the order of the conditions and the
// braces all count.
struct EstFormulaCase {
    const char* designer;
    int chkDEShow;
    const char* formula;
};

TEST(EstimateDesigners, EachDesignerSelectsItsRowsByteForByte) {
    // Only chkDEShow = 1 drops the DECount condition, and only in the table 03 forms: 2 and -1 act
    // like 0, and GY04_1 keeps the condition even with 1. The project summaries select by PID and
    // file kind, GY04 by the linked fee-rate file 9, and the others by the file number 57.
    const EstFormulaCase cases[] = {
        {"rptFB01", 0, "{List.FID}=57"},
        {"rptGY01", 0, "{List.FID}=57"},
        {"rptA4GY01", 1, "{List.FID}=57"},
        {"rptGY01_1", 0, "{GYBB01_1.PID}=3 AND {GYBB01_1.FType}=11"},
        {"rptA4GY01_1", 0, "{GYBB01_1.PID}=3 AND {GYBB01_1.FType}=11"},
        {"rptGY01_2", 0, "{List.FID}=57"},
        {"rptGY02", 0, "{GYBB02.FID}=57"},
        {"rptA4GY02", 0, "{GYBB02.FID}=57"},
        {"rptGY02_1", 0, "{GYBB02_1.PID}=3 AND {GYBB02_1.FType}=11"},
        {"rptA4GY02_1", 0, "{GYBB02_1.PID}=3 AND {GYBB02_1.FType}=11"},
        {"rptGY03", 0, "{GYBB03.DECount}=0 AND {GYBB03.FID}=57"},
        {"rptGY03", 1, "{GYBB03.FID}=57"},
        {"rptA4GY03", 2, "{GYBB03.DECount}=0 AND {GYBB03.FID}=57"},
        {"rptKX09", 1, "{GYBB03.FID}=57"},
        {"rptA4KX09", -1, "{GYBB03.DECount}=0 AND {GYBB03.FID}=57"},
        {"rptA4JY07", 1, "{GYBB03.FID}=57"},
        {"rptA4JY07", 0, "{GYBB03.DECount}=0 AND {GYBB03.FID}=57"},
        {"rptGY04", 0, "{List_FL.FID}=9"},
        {"rptA4GY04", 0, "{List_FL.FID}=9"},
        {"rptGY04_1", 1, "{GYBB04_1.DECount}=0 AND {GYBB04_1.FID}=57"},
        {"rptA4GY04_1", 0, "{GYBB04_1.DECount}=0 AND {GYBB04_1.FID}=57"},
        {"rptGY05", 0, "{GYBB05.FID}=57"},
        {"rptA4GY05", 0, "{GYBB05.FID}=57"},
        {"rptGY06", 0, "{GYBB06.FID}=57"},
        {"rptA4GY06", 0, "{GYBB06.FID}=57"},
        {"rptGY07", 0, "{GYBB07.FID}=57"},
        {"rptA4GY07", 0, "{GYBB07.FID}=57"},
    };
    for (const EstFormulaCase& tc : cases) {
        SCOPED_TRACE(tc.designer);
        // File kind 11 instead of the default 10, so that "FType}=11" in the summaries proves the
        // kind is taken from the context. The context is rebuilt for each row, so no chkDEShow
        // carries over.
        report::DesignerContext c = EstContext(0, 0, 11);
        c.chkDEShow = tc.chkDEShow;
        EXPECT_EQ(EstCreate(tc.designer, c)->RecordSelectionFormula(), QString::fromUtf8(tc.formula));
    }
    // A fee-rate file number 0 (none linked) compares with 0; 57.0 is written "57".
    report::DesignerContext c = EstContext();
    // Answers every name alike; the formula depends on the one number the designer asks for.
    c.FileProperty = [](const QString&) { return 0.0; };
    EXPECT_EQ(EstCreate("rptGY04", c)->RecordSelectionFormula(), QStringLiteral("{List_FL.FID}=0"));
    // The property is a double, yet the formula must hold a whole number without a decimal point.
    c.FileProperty = [](const QString&) { return 57.0; };
    EXPECT_EQ(EstCreate("rptA4GY04", c)->RecordSelectionFormula(), QStringLiteral("{List_FL.FID}=57"));
}

TEST(EstimateDesigners, RatesAreNumberTextsWithAPercentSign) {
    // These four forms print three separate rates and lack the single txtLSFL, which belongs to
    // JY07. Numbers are written in their shortest form: 3.5 gives "3.5%", 7.0 gives "7%" and 3.41
    // gives "3.41%".
    for (const char* name : {"rptGY03", "rptA4GY03", "rptKX09", "rptA4KX09"}) {
        SCOPED_TRACE(name);
        const auto rpt = EstCreate(name, EstContext(4));
        EXPECT_EQ(rpt->Text(QStringLiteral("txtZBFL")), QStringLiteral("3.5%"));
        EXPECT_EQ(rpt->Text(QStringLiteral("txtLRFL")), QStringLiteral("7%"));
        EXPECT_EQ(rpt->Text(QStringLiteral("txtSJFL")), QStringLiteral("3.41%"));
        EXPECT_FALSE(rpt->HasText(QStringLiteral("txtLSFL")));
    }
    // This form has one combined rate, printed behind the prefix "费率:" in the same text, and none
    // of the separate rates.
    const auto jy07 = EstCreate("rptA4JY07", EstContext(6));
    EXPECT_EQ(jy07->Text(QStringLiteral("txtLSFL")), QStringLiteral("费率:7%"));
    EXPECT_EQ(jy07->Text(QStringLiteral("txtFixed3")), QStringLiteral("3"));
    EXPECT_EQ(jy07->Text(QStringLiteral("txtFixed4")), QStringLiteral("4"));
    EXPECT_FALSE(jy07->HasText(QStringLiteral("txtZBFL")));
    // A rate of 0, or a file without the property, prints "0%".
    report::DesignerContext c = EstContext();
    // Clears the function itself, so a designer has to test for it before calling it and take 0
    // when there is none.
    c.FileProperty = nullptr;
    EXPECT_EQ(EstCreate("rptGY03", c)->Text(QStringLiteral("txtZBFL")), QStringLiteral("0%"));
    EXPECT_EQ(EstCreate("rptA4JY07", c)->Text(QStringLiteral("txtLSFL")), QStringLiteral("费率:0%"));
}

// Null leaves the template's text: the project name of every designer, the
// compiler alone while the reviewer shows.
TEST(EstimateDesigners, NullProjectFieldsLeaveTheTemplatesTexts) {
    for (const char* name : kEstimateDesigners) {
        SCOPED_TRACE(name);
        report::DesignerContext c = EstContext();
        c.projectName = QString();
        // FHName stays set, so each report must mix a template text for the compiler with a
        // context text for the reviewer.
        c.BZName = QString();
        const auto rpt = EstCreate(name, c);
        const auto own = EstTemplateOf(name);
        EXPECT_EQ(rpt->Text(QStringLiteral("txtProjectName")), own->Text(QStringLiteral("txtProjectName")));
        // This designer has neither name text, so their absence is checked and the comparisons
        // below are skipped.
        if (QString::fromLatin1(name) == QStringLiteral("rptGY01_2")) {
            EXPECT_FALSE(rpt->HasText(QStringLiteral("txtBZName")));
            EXPECT_FALSE(rpt->HasText(QStringLiteral("txtFHName")));
            continue;
        }
        EXPECT_EQ(rpt->Text(QStringLiteral("txtBZName")), own->Text(QStringLiteral("txtBZName")));
        EXPECT_EQ(rpt->Text(QStringLiteral("txtFHName")), QStringLiteral("李复核"));
    }
    // An empty name (not Null) is printed as the empty text.
    report::DesignerContext c = EstContext();
    c.projectName = QStringLiteral("");
    EXPECT_EQ(EstCreate("rptGY01_2", c)->Text(QStringLiteral("txtProjectName")), QString());
}

// The file name where the designer has one; the summaries over the project
// have none.
TEST(EstimateDesigners, TheFileNameAndTheComparedFile) {
    for (const char* name : kEstimateDesigners) {
        // GY04_1 has "_1" in its name but covers one file, as its formula selects by FID. So
        // rptA4GY02_1 counts as a summary, while rptGY04_1 and rptGY01_2 do not.
        const bool summary = QString::fromLatin1(name).contains(QStringLiteral("_1")) &&
                             !QString::fromLatin1(name).contains(QStringLiteral("GY04_1"));
        const auto rpt = EstCreate(name, EstContext());
        EXPECT_EQ(rpt->HasText(QStringLiteral("txtFileName")), !summary) << name;
        if (!summary) {
            EXPECT_EQ(rpt->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲")) << name;
        }
    }
    report::DesignerContext c = EstContext();
    c.compareFID = 58;
    c.compareFileName = QStringLiteral("路线乙");
    EXPECT_EQ(EstCreate("rptGY01_2", c)->Text(QStringLiteral("txtCompareFile")), QStringLiteral("路线乙"));
    // With no compared file in the context the text stays empty instead of showing the file's own
    // name.
    EXPECT_EQ(EstCreate("rptGY01_2", EstContext())->Text(QStringLiteral("txtCompareFile")), QString());
}

// Landscape: 01-1, 02, 02-1, 03 and its forms, 04, 04-1; portrait the others.
// The A4 designers are on A4 paper, the others on A3.
TEST(EstimateDesigners, OrientationAndPaperOfEachDesigner) {
    // Keys without the prefix, so that one entry covers both the A3 and the A4 designer. Whatever
    // is not listed must be portrait.
    const QStringList landscape = {"GY01_1", "GY02", "GY02_1", "GY03", "KX09", "JY07", "GY04", "GY04_1"};
    for (const char* n : kEstimateDesigners) {
        const QString name = QString::fromLatin1(n);
        const auto rpt = EstCreate(n, EstContext());
        // Cuts off 5 or 3 characters: "rptA4GY01" and "rptGY01" both give "GY01".
        const QString key = name.mid(name.startsWith(QStringLiteral("rptA4")) ? 5 : 3);
        // EstContext sets no key, so the report's key has to come from the designer.
        EXPECT_EQ(rpt->key, key) << n;
        EXPECT_EQ(rpt->orientation, landscape.contains(key) ? report::kLandscape : report::kPortrait) << n;
        EXPECT_EQ(rpt->paperSize, name.startsWith(QStringLiteral("rptA4")) ? report::kPaperA4 : report::kPaperA3) << n;
    }
}

// A designer keeps nothing: two contexts, two reports, each with its own values.
TEST(EstimateDesigners, EachCreationIsNewAndKeepsNothing) {
    report::DesignerContext a = EstContext(0, 1);
    report::DesignerContext b = EstContext(2);
    b.FID = 58;
    // Both reports are created before either is checked, so a value shared between them would show
    // up as the second's title or file number in the first.
    const auto first = EstCreate("rptGY01", a);
    const auto second = EstCreate("rptGY01", b);
    EXPECT_EQ(first->Title(), QStringLiteral("总　　决　　算　　表"));
    EXPECT_EQ(second->Title(), QStringLiteral("总　　概　　算　　表"));
    EXPECT_EQ(first->RecordSelectionFormula(), QStringLiteral("{List.FID}=57"));
    EXPECT_EQ(second->RecordSelectionFormula(), QStringLiteral("{List.FID}=58"));
    // Kind 3 sets no title, so a title left in the template by one of the two earlier creations
    // would appear here.
    EXPECT_EQ(EstCreate("rptGY01", EstContext(3))->Title(), QStringLiteral("总　　预　　算　　表"));
}

}  // namespace
}  // namespace reporttemplatestest
