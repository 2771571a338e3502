/*
 * Checks reports from the selection formula to the printed page. A formula is parsed into a
 * condition that can be written as SQL or tested against a row in memory. Compute takes a report
 * and a source of data and returns the selected rows with their pages, while LayOut starts from
 * rows the test builds itself, so layout rules can be tried without a database. Tests on the
 * SampleReport fixture get a report from Make, change it and then call Compute. Rows built by hand
 * have lower-case "table.field" keys, though the report items name the same fields in mixed case.
 */
#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/SelectionFormula.h"
#include "support/ReportFixtures.h"
#include "support/TestSupport.h"

using namespace report;
using platform::Variant;
using reporttest::SampleReport;

namespace {

// ---- selection formulas

TEST(SelectionFormula, TranslatesEveryShapeInUseToSql) {
    // TRUE becomes <> 0 and not = 1, so a stored -1 also counts as true; False becomes = 0, and
    // the case of the word does not matter. Text comparisons get COLLATE NOCASE, numbers do not. A
    // doubled quote stays doubled because SQL escapes quotes the same way. An empty formula
    // becomes the constant 1, a condition that lets all rows through.
    struct Case {
        const char* formula;
        const char* sql;
    } cases[] = {
        {"{List.FID}=1234", R"("List"."FID" = 1234)"},
        {"{GYBB01_1.PID}=3 AND {GYBB01_1.FType}=1", R"("GYBB01_1"."PID" = 3 AND "GYBB01_1"."FType" = 1)"},
        {"{List.isTemp}=TRUE AND {List.FID}=7", R"("List"."isTemp" <> 0 AND "List"."FID" = 7)"},
        {"{List.Shared}=False AND {List.Class}>2 AND {List.FID}=7",
         R"("List"."Shared" = 0 AND "List"."Class" > 2 AND "List"."FID" = 7)"},
        {"{List.FID}=7 AND {List.Parent}='15'", R"("List"."FID" = 7 AND "List"."Parent" = '15' COLLATE NOCASE)"},
        {"{SubList_SLDJ.FID}=7 AND {SubList_SLDJ.WBS}='15.1'",
         R"("SubList_SLDJ"."FID" = 7 AND "SubList_SLDJ"."WBS" = '15.1' COLLATE NOCASE)"},
        {"{BD04_2.DECount}=0 AND {BD04_4H.DECount}<>0 AND {BD04_4H.FID}=7",
         R"("BD04_2"."DECount" = 0 AND "BD04_4H"."DECount" <> 0 AND "BD04_4H"."FID" = 7)"},
        {"{BD04_4.RCJCode}<>999 AND {BD04_4H.DECount}=0", R"("BD04_4"."RCJCode" <> 999 AND "BD04_4H"."DECount" = 0)"},
        {"{List.Name}='it''s' AND {List.Unit}=''",
         R"("List"."Name" = 'it''s' COLLATE NOCASE AND "List"."Unit" = '' COLLATE NOCASE)"},
        {"{T.X}=2.5", R"("T"."X" = 2.5)"},
        {"{T.X}=true", R"("T"."X" <> 0)"},
        {"", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionFormula::Parse(QString::fromUtf8(c.formula)).ToSql(), QString::fromUtf8(c.sql)) << c.formula;
}

TEST(SelectionFormula, AFormulaThatDoesNotParseIsAnError) {
    // The rejected shapes are a field with no comparison or no value, a name without braces or
    // without the dot after its table, OR, an unclosed text, an exponent and >=. Parsing throws
    // instead of skipping what it cannot read, since a shortened condition would select other
    // rows.
    for (const char* bad : {"{List.FID}", "{List.FID}=", "List.FID=1", "{List.FID}=1 OR {List.FID}=2",
                            "{List.Name}='open", "{ListFID}=1", "{List.FID}=1e5", "{List.FID}>=1"}) {
        EXPECT_THROW(SelectionFormula::Parse(QString::fromUtf8(bad)), platform::Error) << bad;
    }
}

TEST(SelectionFormula, MatchesRowsAsTheSqlDoes) {
    // Matching in memory has to agree with the SQL form: -1 and true both satisfy =TRUE, 'ab'
    // equals "AB", and a null parent fails the comparison even though the first condition holds.
    const SelectionFormula f = SelectionFormula::Parse(QStringLiteral("{List.isTemp}=TRUE AND {List.Parent}='ab'"));
    Row row{{"list.istemp", Variant(std::int32_t(-1))}, {"list.parent", Variant("AB")}};
    EXPECT_TRUE(f.Matches(row));
    row["list.istemp"] = Variant(std::int32_t(0));
    EXPECT_FALSE(f.Matches(row));
    row["list.istemp"] = Variant(true);
    row["list.parent"] = Variant::Null();
    EXPECT_FALSE(f.Matches(row));
}

// ---- a sample report over a small work table (support/ReportFixtures.h)

TEST_F(SampleReport, TheFormulaSelectsTheRowsAndIsReadBackExactly) {
    Report r = Make();
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    EXPECT_EQ(r.RecordSelectionFormula(), QStringLiteral("{List.FID}=12"));
    // Callers may extend a formula by appending to the text they read back, which works only if
    // the getter returns it unchanged.
    r.SetRecordSelectionFormula(r.RecordSelectionFormula() + QStringLiteral(" AND {List.isTemp}=TRUE"));
    EXPECT_EQ(r.RecordSelectionFormula(), QStringLiteral("{List.FID}=12 AND {List.isTemp}=TRUE"));
    const ReportOutput out = Compute(r, *db);
    ASSERT_EQ(out.rows.size(), 15u);  // the odd rows of file 12
    for (const Row& row : out.rows) {
        EXPECT_EQ(FieldValue(row, QStringLiteral("List.FID")).ToInt(), 12);
        EXPECT_NE(FieldValue(row, QStringLiteral("List.isTemp")).ToInt(), 0);
    }
    // The joined table appears under its alias in the ON clause too; once a table has an alias,
    // SQL no longer knows it by its own name there.
    EXPECT_TRUE(
        db->lastSql.contains(QStringLiteral("INNER JOIN \"Chapter\" AS \"C\" ON \"List\".\"FID\" = \"C\".\"FID\"")))
        << db->lastSql.toStdString();
}

TEST_F(SampleReport, GroupsTotalsAndPageNumbersAreInTheTable) {
    Report r = Make();
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    // Replaces the default of a named text for this report; the page loop below looks for it on
    // each page, as it belongs to the repeated header.
    r.SetText(QStringLiteral("txtProjectName"), QStringLiteral("建设项目名称：某某公路"));
    const ReportOutput out = Compute(r, *db);
    ASSERT_EQ(out.rows.size(), 30u);
    // Detail order: group (Parent), then FID, then WBS as text.
    EXPECT_EQ(FieldValue(out.rows[0], QStringLiteral("List.WBS")).ToString(), QStringLiteral("1"));
    // Text order puts "10" straight after "1" and ahead of "2"; a numeric sort would fail here.
    EXPECT_EQ(FieldValue(out.rows[1], QStringLiteral("List.WBS")).ToString(), QStringLiteral("10"));
    const QStringList texts = AllTexts(out);
    // Chapter 1 holds rows 1..20: sum of (i*100 + 0.5) = 21000 + 10; chapter 2: rows 21..30 = 25500 + 5.
    EXPECT_TRUE(texts.contains(QStringLiteral("21010")));
    EXPECT_TRUE(texts.contains(QStringLiteral("25505")));
    // The grand total is 21010 + 25505 = 46515. Its picture has a thousands separator, which the
    // two subtotals lack.
    EXPECT_TRUE(texts.contains(QStringLiteral("46,515")));
    // One subtotal band for each of the two chapters; a group closed twice, or left open at the
    // end of the rows, would change the count.
    EXPECT_EQ(texts.count(QStringLiteral("小计")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("第一部分　建筑安装工程费")));
    EXPECT_TRUE(texts.contains(QStringLiteral("45.000")));  // 30 x 1.5 with "0.000"
    // Every page has the header, and "page N of M" after the second pass.
    ASSERT_GE(out.PageCount(), 2);
    // The total M is known only when the last page has been laid out, so the number text is
    // checked on the first pages as well as the last.
    for (int p = 0; p < out.PageCount(); ++p) {
        const QStringList page = out.pages[static_cast<size_t>(p)].Texts();
        EXPECT_EQ(page.front(), QStringLiteral("总　　决　　算　　表")) << p;
        EXPECT_TRUE(page.contains(QStringLiteral("建设项目名称：某某公路"))) << p;
        EXPECT_TRUE(page.contains(QStringLiteral("金额（元）"))) << p;
        EXPECT_TRUE(page.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(out.PageCount()))) << p;
    }
    // A named text not set keeps its default.
    EXPECT_EQ(r.Text(QStringLiteral("txtFileName")), QStringLiteral("编制范围："));
}

TEST_F(SampleReport, EveryPageHeaderAndFooterBandPrintsInTemplateOrder) {
    Report r = Make(kPaperA4, kPortrait);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    Section unit(QStringLiteral("Section6"), SectionKind::PageHeader, 300);
    unit.items.push_back(Text(ItemKind::Literal, QStringLiteral("单位：元"), 7000, 2000, Align::Right));
    Section hidden(QStringLiteral("Section7"), SectionKind::PageHeader, 300);
    hidden.items.push_back(Text(ItemKind::Literal, QStringLiteral("隐藏的页眉"), 0, 2000));
    hidden.suppress = true;
    Section signer(QStringLiteral("Section8"), SectionKind::PageFooter, 300);
    signer.items.push_back(Text(ItemKind::Literal, QStringLiteral("编制："), 0, 2000));
    // Template order decides print order, so the two new header bands go directly behind the first
    // section, and the new footer is appended behind the existing one.
    r.sections.insert(r.sections.begin() + 1, {unit, hidden});
    r.sections.push_back(signer);
    // Suppressing a section stops it printing but leaves it in the report, where it can still be
    // found by name.
    ASSERT_NE(r.FindSection(QStringLiteral("Section7")), nullptr);

    const ReportOutput out = Compute(r, *db);
    ASSERT_GE(out.PageCount(), 2);
    // Worked out from the bottom of A4 in twips: 16838 less the margin of 1134, 400 for the
    // fixture's footer and 300 for the added one gives 15004. The first footer starts there and
    // the second ends at 15704.
    const double footerTop = 16838 - 1134 - 400 - 300;  // both footers stand on the bottom margin
    for (int p = 0; p < out.PageCount(); ++p) {
        const Page& page = out.pages[static_cast<size_t>(p)];
        const QStringList texts = page.Texts();
        EXPECT_FALSE(texts.contains(QStringLiteral("隐藏的页眉"))) << p;
        const qsizetype heads = texts.indexOf(QStringLiteral("金额（元）"));
        const qsizetype unitAt = texts.indexOf(QStringLiteral("单位：元"));
        EXPECT_GE(heads, 0) << p;
        // Being next to each other in the text list also shows that the suppressed band between
        // them left nothing behind.
        EXPECT_EQ(unitAt, heads + 1) << p;  // the second header band right after the first
        const QString nOfM = QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(out.PageCount());
        EXPECT_EQ(texts.indexOf(QStringLiteral("编制：")), texts.indexOf(nOfM) + 1) << p;
        for (const DrawOp& op : page.ops) {
            if (op.text == nOfM) {
                EXPECT_DOUBLE_EQ(op.rect.top(), footerTop);
            } else if (op.text == QStringLiteral("编制：")) {
                EXPECT_DOUBLE_EQ(op.rect.bottom(), 16838 - 1134);
            } else if (op.text == QStringLiteral("单位：元")) {
                // The margin of 1134 plus 1200 for the first header band gives 2334. The hidden
                // band comes later in the order and takes no part in this sum.
                EXPECT_DOUBLE_EQ(op.rect.top(), 1134 + 1200);
            } else if (op.text.startsWith(QStringLiteral("细目"))) {
                // Detail rows must end above the whole stack of footers, not just above the last
                // one; otherwise the lowest row would overprint the page number.
                EXPECT_LE(op.rect.bottom(), footerTop) << p;
            }
        }
    }
}

TEST_F(SampleReport, PaperOrientationAndMarginsPlaceThePage) {
    struct Case {
        int paper, orientation;
        double width, height;
    } cases[] = {{kPaperA4, kPortrait, 11906, 16838},
                 {kPaperA4, kLandscape, 16838, 11906},
                 {kPaperA3, kPortrait, 16838, 23811},
                 {kPaperA3, kLandscape, 23811, 16838}};
    // Orientation swaps width and height but not the margins: the title stays at 1418 from the
    // left and 1134 from the top on all four pages. The 0.001 allows for rounding in the sums of
    // band heights.
    for (const Case& c : cases) {
        Report r = Make(c.paper, c.orientation);
        r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
        const ReportOutput out = Compute(r, *db);
        EXPECT_EQ(out.pageSize, QSizeF(c.width, c.height));
        EXPECT_EQ(out.scale, 1.0);
        const DrawOp& first = out.pages[0].ops[0];  // the title
        EXPECT_EQ(first.rect.left(), 1418);
        EXPECT_EQ(first.rect.top(), 1134);
        for (const Page& p : out.pages)
            for (const DrawOp& op : p.ops) EXPECT_LE(op.rect.bottom(), c.height - 1134 + 0.001);
    }
    // Fewer pages on the taller paper.
    Report a4 = Make(kPaperA4), a3 = Make(kPaperA3);
    EXPECT_GT(Compute(a4, *db).PageCount(), Compute(a3, *db).PageCount());
}

TEST(ReportFields, NumberPicturesRoundAsFormatAndZeroCanPrintEmpty) {
    // The double 2.675 is stored slightly below its written value, so rounding the raw bits would
    // give 2.67; taking it to 15 digits first restores 2.675, which goes to 2.68. A float needs 7
    // digits instead: 1.005f widened to double is about 1.004999995, which 15 digits would leave
    // below the half and print as 1.00. Null prints empty, text that is no number prints
    // unchanged, and blankZero empties a zero with or without a picture.
    struct Case {
        Variant value;
        const char* picture;
        bool blankZero;
        const char* text;
    } cases[] = {
        {Variant(2.675), "0.00", false, "2.68"},  // half away from zero on 15 digits
        {Variant(-2.675), "0.00", false, "-2.68"},
        {Variant(2.5), "0", false, "3"},
        {Variant(1234567.5), "#,##0", false, "1,234,568"},
        {Variant(0.0005), "0.000", false, "0.001"},
        {Variant(0.0), "0.00", false, "0.00"},
        {Variant(0.0), "0.00", true, ""},
        {Variant(std::int32_t(0)), "", true, ""},
        {Variant("12.5"), "0.000", false, "12.500"},  // a text column holding a number
        {Variant("路基"), "0.00", false, "路基"},
        {Variant::Null(), "0.00", false, ""},
        {Variant(std::int32_t(7)), "", false, "7"},
        {Variant(2.675f), "0.00", false, "2.68"},  // a Single rounds on its 7-digit form, as Format does
        {Variant(1.005f), "0.00", false, "1.01"},
        {Variant(0.145f), "0.00", false, "0.15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatField(c.value, QString::fromUtf8(c.picture), c.blankZero), QString::fromUtf8(c.text))
            << c.value.ToString().toStdString() << " " << c.picture;
}

// A fee's rate prints as stated while base x rate gives the fee to the yuan;
// else the rate the fee bears on its base, with the fewest decimals (two at
// least, or the stated rate's own) that give the fee to the yuan.
TEST(ReportFields, ARateIsTheStatedOneWhereItStandsOverItsFee) {
    // Traced for the fourth case: the bases add up to 347803.13, and the stated 1% gives 3478.03
    // against a fee of 3474.59. The fee bears 0.99901%; two decimals round that to 1.00%, which is
    // off again, while 0.999% gives 3474.55, the same yuan. In the third case two decimals are
    // enough, and 3.40% prints as 3.4% because closing zeros are dropped.
    struct Case {
        const char* stated;
        double fee, base1, base2, quantity;
        const char* text;
    } cases[] = {
        {"3.41%", 947.72, 27000, 792.25, 0, "3.41%"},   // 3.41 % of 27792.25
        {"3.41%", 947.5, 27000, 792.25, 0, "3.41%"},    // 0.22 off: the same yuan
        {"3.41%", 944.58, 27000, 792.25, 5000, "3.4%"},  // 3.14 off, whatever the quantity
        {"1%", 3474.59, 342212.10, 5591.03, 1000, "0.999%"},  // 1.00 % gives 3478.03
        {"1%", 150, 20000, 0, 10, "0.75%"},              // a fee cut by a quarter
        {"4%", 1.0 / 3 * 300, 10000, 0, 0, "1%"},        // 100 on 10000
        {"3.413%", 500, 10000, 0, 0, "5%"},
        {"3.413%", 300, 10000, 0, 0, "3%"},
        {"3.413%", 341.3, 10000, 0, 0, "3.413%"},
        {"3.413%", 356.23, 10000, 0, 0, "3.562%"},       // three decimals as stated
        {"2.5%", 80, 0, 0, 0, "2.5%"},                   // no base: as stated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Report r;
        // The report has to know the text by name before the item can refer to it; the stated rate
        // then arrives through SetText, as it does for a title line.
        r.DeclareText(QStringLiteral("txtRate"), QString());
        r.SetText(QStringLiteral("txtRate"), QString::fromUtf8(c.stated));
        Section details(QStringLiteral("Section3"), SectionKind::Details, 300);
        ReportItem rate;
        rate.kind = ItemKind::Rate;
        rate.text = QStringLiteral("txtRate");
        rate.other = QStringLiteral("T.Fee");
        // The two base fields are added together before the fee is divided by them. A sum of zero
        // leaves nothing to divide by, and the stated rate is printed.
        rate.base = {QStringLiteral("T.A"), QStringLiteral("T.B")};
        // The quantity runs from 0 to 5000 over the cases without changing the expected rate: a
        // fee of 100 on 10000 still prints 1% with a quantity of 0.
        rate.when = QStringLiteral("T.Value");
        rate.width = 1000;
        rate.height = 300;
        details.items.push_back(rate);
        r.sections.push_back(details);
        Row row{{QStringLiteral("t.fee"), Variant(c.fee)},
                {QStringLiteral("t.a"), Variant(c.base1)},
                {QStringLiteral("t.b"), Variant(c.base2)},
                {QStringLiteral("t.value"), Variant(c.quantity)}};
        const ReportOutput out = LayOut(r, {row});
        ASSERT_EQ(out.PageCount(), 1);
        EXPECT_TRUE(out.pages[0].Texts().contains(QString::fromUtf8(c.text))) << out.pages[0].Texts().join('|').toStdString();
    }
}

// A twip is 1/1440 inch, so Letter is 8.5 x 1440 = 12240 by 11 x 1440 = 15840. A4 is 210 x 297 mm,
// rounded to whole twips. Landscape returns the long side as the width.
TEST(PaperSizes, PaperCodesGiveTheirSizesInTwips) {
    EXPECT_EQ(PaperTwips(kPaperA4, kPortrait), QSizeF(11906, 16838));
    EXPECT_EQ(PaperTwips(kPaperA3, kLandscape), QSizeF(23811, 16838));
    EXPECT_EQ(PaperTwips(1, kPortrait), QSizeF(12240, 15840));  // Letter, 8.5 x 11 in
}

TEST_F(SampleReport, ADesignWiderThanThePaperIsScaledDownNotClipped) {
    Report r = Make(kPaperA4, kPortrait);
    // The item starts at 7000, so a width of 14000 takes the design far past the space between the
    // side margins of 1418 and 567.
    r.sections[1].items.back().width = 14000;  // right edge at 21000 twips
    const ReportOutput out = Compute(r, *db);
    EXPECT_LT(out.scale, 1.0);
    for (const DrawOp& op : out.pages[0].ops) EXPECT_LE(op.rect.right(), 11906 - 567 + 0.001);
    // The A3 design on Letter paper (code 1) is scaled to the Letter width.
    Report letter = Make(1, kPortrait);
    letter.sections[1].items.back().width = 14000;
    const ReportOutput onLetter = Compute(letter, *db);
    EXPECT_EQ(onLetter.pageSize, QSizeF(12240, 15840));
    // The scale is the printable width over the design's right edge: 10255 / 21000, about 0.488.
    // The margins themselves are not scaled, so the widest item ends at 1418 + 10255 = 11673,
    // exactly the right margin of Letter.
    EXPECT_NEAR(onLetter.scale, (12240.0 - 1418 - 567) / 21000, 1e-9);
    for (const DrawOp& op : onLetter.pages[0].ops) EXPECT_LE(op.rect.right(), 12240 - 567 + 0.001);
}

TEST_F(SampleReport, APageBreakFieldStartsAPageAndFileZeroPrintsTitleWithoutRows) {
    Report r = Make(kPaperA3);
    // Without groups, and on the larger paper, the break field is what accounts for the second
    // page.
    r.groups.clear();
    r.pageBreakField = QStringLiteral("List.PageBreak");
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    const ReportOutput out = Compute(r, *db);
    ASSERT_EQ(out.PageCount(), 2);
    // Row 25 (WBS "25") opens page 2.
    const QStringList page2 = out.pages[1].Texts();
    // The row's number must stand right before its name, which shows that the row moved to the new
    // page as a whole.
    EXPECT_EQ(page2.indexOf(QStringLiteral("25")), page2.indexOf(QStringLiteral("细目25")) - 1);
    EXPECT_FALSE(out.pages[0].Texts().contains(QStringLiteral("细目25")));

    // No row has file number 0. A report without rows still prints one page with title and page
    // number, so the page count does not drop to zero.
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=0"));
    const ReportOutput none = Compute(r, *db);
    EXPECT_TRUE(none.rows.empty());
    ASSERT_EQ(none.PageCount(), 1);
    EXPECT_TRUE(none.pages[0].Texts().contains(QStringLiteral("总　　决　　算　　表")));
    EXPECT_TRUE(none.pages[0].Texts().contains(QStringLiteral("第 1 页 共 1 页")));
}

TEST_F(SampleReport, ABadFormulaReachesTheCaller) {
    Report r = Make();
    // Setting the broken formula does not throw, or the test would fail on this line. The error
    // comes from Compute, so that is the call a caller has to guard.
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}="));
    EXPECT_THROW(Compute(r, *db), platform::Error);
}

}  // namespace

namespace {

// A paged work table: one printed page per header row, the lines of that page
// from its value rows in Position order, the column headings from the header
// row's fields.
TEST(PagedWorkTable, OnePagePerHeaderRowWithHeadingsFromTheHeaderRow) {
    // Six rows, as a join would deliver them: the three headings of a page are repeated on each of
    // its three value rows, and only Position and X1 change within a page.
    std::vector<Row> rows;
    const char* heads[][3] = {{"第一章", "第二章", "第三章"}, {"第四章", "第五章", "第六章"}};
    for (int page = 1; page <= 2; ++page)
        for (int position = 1; position <= 3; ++position) {
            Row row;
            row.insert("gybb02h.pageno", Variant(std::int32_t(page)));
            for (int x = 0; x < 3; ++x)
                row.insert(QStringLiteral("gybb02h.hx%1").arg(x + 1), Variant(QString::fromUtf8(heads[page - 1][x])));
            row.insert("gybb02f.position", Variant(std::int32_t(position)));
            row.insert("gybb02f.x1", Variant(position * 10.0));
            rows.push_back(row);
        }
    Report r;
    r.paperSize = kPaperA3;
    r.orientation = kLandscape;
    // The header band holds fields instead of fixed text, so its content has to come from a row of
    // the page being printed. Taking it from the first row of the report would repeat the headings
    // of page 1 on page 2.
    Section head(QStringLiteral("Section2"), SectionKind::PageHeader, 400);
    for (int x = 0; x < 3; ++x) {
        ReportItem h;
        h.kind = ItemKind::Field;
        h.text = QStringLiteral("GYBB02H.hX%1").arg(x + 1);
        h.x = 2000 * x;
        h.width = 2000;
        head.items.push_back(h);
    }
    r.sections.push_back(head);
    Section detail(QStringLiteral("Section3"), SectionKind::Details, 300);
    ReportItem value;
    value.kind = ItemKind::Field;
    value.text = QStringLiteral("GYBB02F.X1");
    value.format = QStringLiteral("0.00");
    value.width = 2000;
    detail.items.push_back(value);
    r.sections.push_back(detail);
    Group page;
    page.field = QStringLiteral("GYBB02H.PageNo");
    // A change of PageNo starts a new page, although three short lines leave plenty of room on A3.
    // The first group must not break as well, or an empty page would come first and the count
    // would be 3.
    page.newPageBefore = true;
    r.groups.push_back(page);
    const ReportOutput out = LayOut(r, rows);
    ASSERT_EQ(out.PageCount(), 2);
    EXPECT_EQ(out.pages[0].Texts(), (QStringList{"第一章", "第二章", "第三章", "10.00", "20.00", "30.00"}));
    EXPECT_EQ(out.pages[1].Texts(), (QStringList{"第四章", "第五章", "第六章", "10.00", "20.00", "30.00"}));
}

// The name proposed for a PDF of a report: the cost file's name, then the
// title without the blanks that space it (plain and ideographic); characters
// no file name holds become "_".
TEST(ReportDocumentName, IsTheFileNameAndTheTitleWithoutSpacing) {
    // In the last case both "/" and ":" turn into "_", and the title loses its blanks but the one
    // between file name and title stays. A missing file name and an empty one give the same
    // result, the title alone with no blank in front.
    struct Case {
        const char* title;
        const char* fileName;  // null: the report has no txtFileName
        const char* name;
    } cases[] = {{"建 筑 安 装 工 程 费 计 算 表", "路线1", "路线1 建筑安装工程费计算表"},
                 {"单　价　分　析　表", nullptr, "单价分析表"},
                 {"总　　预　　算　　表", "", "总预算表"},
                 {"分 项 工 程 预 算 表", "K1/K2:桥", "K1_K2_桥 分项工程预算表"}};
    for (const Case& c : cases) {
        report::Report r;
        r.SetDefaultTitle(QString::fromUtf8(c.title));
        if (c.fileName) r.DeclareText(QStringLiteral("txtFileName"), QString::fromUtf8(c.fileName));
        // The name depends on the report's texts and not on its data, so an empty row list is
        // enough.
        EXPECT_EQ(report::LayOut(r, {}).documentName, QString::fromUtf8(c.name));
    }
}

}  // namespace
