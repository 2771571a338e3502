// The bill designers: the title, the text objects and the selection formula
// each sets, byte for byte, for every branch; the day-work designer by the key
// it is created for; the two analysis sheets that write their non-key totals
// before title and selection, and end without either when the totals fail.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "BillSampleFixture.h"
#include "compute/ComputFixture.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report/ReportLayout.h"
#include "reporttemplates/DesignerGroups.h"
#include "reporttemplates/ReportFrame.h"

namespace billdesignertest {
namespace {

// The context of a selected route bid section: FID 1234, PID 56, kind 12,
// named "二标段"; its rates 2.5, 7 and 3.41.
report::DesignerContext BillContext(const QString& key) {
    // The values are distinct fixed samples, so an expected title, text or formula shows which
    // field it was built from: 1234 can only be FID, 56 only PID and 12 only intFType. Callers
    // change single fields on the returned copy, as the tests on a real database do with FID.
    report::DesignerContext c;
    c.key = key;
    c.projectName = QStringLiteral("某公路");
    c.BZName = QStringLiteral("编者");
    c.FHName = QStringLiteral("复核者");
    c.PType = 0;
    c.chkJSTitle = 1;
    c.PID = 56;
    c.fileName = QStringLiteral("二标段");
    c.FID = 1234;
    c.intFType = 12;
    // Stands in for the file's property sheet and is looked up by the exact property name. A name
    // other than these three yields 0, so a designer asking for a misspelt rate would print "0%"
    // and fail its case instead of raising. The lambda captures nothing, so it stays valid in
    // every copy of the context.
    c.FileProperty = [](const QString& name) {
        if (name == QStringLiteral("技术装备费率")) return 2.5;
        if (name == QStringLiteral("计划利润率")) return 7.0;
        if (name == QStringLiteral("税金综合税率")) return 3.41;
        return 0.0;
    };
    return c;
}

// Every text object of a report as "name=text", in template order.
QStringList TextsOf(const report::Report& r) {
    // The order of TextNames is kept, so comparing the whole list catches a missing, an extra and
    // a reordered text object as well as a wrong text.
    QStringList out;
    for (const QString& name : r.TextNames()) out << name + QLatin1Char('=') + r.Text(name);
    return out;
}

// One creation of a designer and what it must set. The designer name and the key are separate
// because one designer can serve several keys, as rptBD03_1 does. The narrow strings hold UTF-8
// and have to be read with fromUtf8, since the titles and some texts are Chinese.
struct BillCase {
    const char* designer;
    const char* key;
    int chkDEShow;
    std::int16_t fType;
    const char* title;
    QStringList texts;
    const char* formula;
};

// These tests create reports without a database, so they cover only designers that set their
// properties from the context alone. The two that write totals have their own fixture below.
class BillDesigners : public ::testing::Test {
protected:
    // Create finds a designer by its registered name, so registration has to come before the first
    // test. Nothing in these tests changes it, and once for the suite is enough.
    static void SetUpTestSuite() { reporttemplates::RegisterBillDesigners(); }
};

// One case per designer and branch. Texts a designer does not set keep the
// template's own ("标段名称", "小计", "单价（元）").
TEST_F(BillDesigners, EachSetsItsTitleTextsAndFormula) {
    // Branches worth knowing: intFType 13 instead of 12 goes straight into the BD02_1 and BD02_2
    // formulas. rptBD03_1 compares its key case-sensitively, so "bd03_3" takes the same path as
    // the foreign key "BD03_2": empty title, the template's own texts and WBS=''. For BD04_1 only
    // chkDEShow 1 drops the DECount=0 condition; 2 filters just as 0 does.
    const BillCase cases[] = {
        {"rptBD01", "BD01", 0, 12, "工程量清单汇总表", {"txtFileName=二标段"}, "{BD01.FID}=1234"},
        {"rptBD01_1", "BD01_1", 0, 12, "专项暂定金额汇总表", {}, "{List.isTemp}=TRUE AND {List.FID}=1234"},
        {"rptBD02", "BD02", 0, 12, "工程量清单", {"txtFileName=二标段"},
         "{List.Shared}=False AND {List.Class}>2 AND {List.FID}=1234"},
        {"rptBD02_1", "BD02_1", 0, 12, "各标段主要项目数量单价表", {}, "{BD02_1.PID}=56 AND {BD02_1.FType}=12"},
        {"rptBD02_1", "BD02_1", 0, 13, "各标段主要项目数量单价表", {}, "{BD02_1.PID}=56 AND {BD02_1.FType}=13"},
        {"rptBD02_2", "BD02_2", 0, 12, "各标段主要材料数量单价表", {}, "{BD02_2.PID}=56 AND {BD02_2.FType}=12"},
        {"rptBD02_2", "BD02_2", 0, 13, "各标段主要材料数量单价表", {}, "{BD02_2.PID}=56 AND {BD02_2.FType}=13"},
        {"rptBD03", "BD03", 0, 12, "计日工汇总表", {"txtFileName=二标段"}, "{List.FID}=1234 AND {List.Parent}='15'"},
        {"rptBD03_1", "BD03_1", 0, 12, "计日工劳务单价表",
         {"txtFileName=二标段", "txtPriceHead=单价（元）", "txtSubTotal=计日工劳务小计（结转计日工汇总表）"},
         "{SubList_SLDJ.FID}=1234 AND {SubList_SLDJ.WBS}='15.1'"},
        {"rptBD03_1", "BD03_3", 0, 12, "计日工施工机械单价表",
         {"txtFileName=二标段", "txtPriceHead=租价(元/小时)", "txtSubTotal=计日工施工机械小计（结转计日工汇总表）"},
         "{SubList_SLDJ.FID}=1234 AND {SubList_SLDJ.WBS}='15.3'"},
        {"rptBD03_1", "BD03_2", 0, 12, "", {"txtFileName=二标段", "txtPriceHead=单价（元）", "txtSubTotal=小计"},
         "{SubList_SLDJ.FID}=1234 AND {SubList_SLDJ.WBS}=''"},
        {"rptBD03_1", "bd03_3", 0, 12, "", {"txtFileName=二标段", "txtPriceHead=单价（元）", "txtSubTotal=小计"},
         "{SubList_SLDJ.FID}=1234 AND {SubList_SLDJ.WBS}=''"},
        {"rptBD03_2", "BD03_2", 0, 12, "计日工材料单价表", {"txtFileName=二标段"},
         "{SubList_SLDJ.FID}=1234 AND {SubList_SLDJ.WBS}='15.2'"},
        {"rptBD04_1", "BD04_1", 1, 12, "单　价　分　析　表", {"txtFileName=二标段"}, "{BD04_4H.FID}=1234"},
        {"rptBD04_1", "BD04_1", 0, 12, "单　价　分　析　表", {"txtFileName=二标段"},
         "{BD04_4H.FID}=1234 AND {BD04_4H.DECount}=0"},
        {"rptBD04_1", "BD04_1", 2, 12, "单　价　分　析　表", {"txtFileName=二标段"},
         "{BD04_4H.FID}=1234 AND {BD04_4H.DECount}=0"},
        {"rptBD04_2", "BD04_2", 0, 12, "单　价　分　析　表", {},
         "{BD04_2.DECount}=0 AND {BD04_4H.DECount}<>0 AND {BD04_4H.FID}=1234"},
        {"rptBD04_5", "BD04_5", 0, 12, "工程项目单价构成表", {"txtFileName=二标段"}, "{BD04_3H.FID}=1234"},
        {"rptBD04_5_jx", "BD04_5", 0, 12, "工程项目单价构成表", {}, "{BD04_3H.FID}=1234"},
        {"rptBD04_6", "BD04_6", 0, 12, "单　价　分　析　表", {"txtZBFL=2.5%", "txtLRFL=7%", "txtSJFL=3.41%"},
         "{BD04_4H.DECount}=0 AND {BD04_4H.FID}=1234"},
        {"rptBD04_6_jx", "BD04_6", 0, 12, "工程项目单价分析表", {"txtZBFL=2.5%", "txtLRFL=7%", "txtSJFL=3.41%"},
         "{BD04_4H.DECount}=0 AND {BD04_4H.FID}=1234"},
        {"rptBD05", "BD05", 0, 12, "主要工料机用量分析表", {"txtFileName=二标段"},
         "{List_DEDJ.isKey}=TRUE AND {List.FID}=1234"},
    };
    for (const BillCase& c : cases) {
        SCOPED_TRACE(std::string(c.designer) + " " + c.key + " " + std::to_string(c.chkDEShow));
        report::DesignerContext context = BillContext(QString::fromUtf8(c.key));
        context.chkDEShow = c.chkDEShow;
        context.intFType = c.fType;
        // The list of missing texts outlives a single creation, so it is emptied first. Otherwise
        // a text one designer failed to find would also be blamed on the cases after it.
        reporttemplates::ClearMissingTexts();
        // The null database is deliberate: a designer in this table must not need one to be
        // created.
        const auto r = report::Designers::Create(QString::fromUtf8(c.designer), context, nullptr);
        // The report is dereferenced below, so a null result has to stop here. ASSERT leaves the
        // whole test, and the cases that follow are then not run.
        ASSERT_TRUE(r);
        EXPECT_EQ(reporttemplates::MissingTexts(), QStringList()) << "a text the template lacks";
        EXPECT_EQ(r->Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(TextsOf(*r), c.texts);
        EXPECT_EQ(r->RecordSelectionFormula(), QString::fromUtf8(c.formula));
    }
}

// A rate the property sheet leaves empty reads as 0 and prints "0%"; a
// fractional rate keeps its digits, a whole one has no decimal point.
TEST_F(BillDesigners, RatesAreDecimalTextFollowedByAPercentSign) {
    // The last case fixes the precision: one third prints with 15 significant digits, neither
    // shortened to a few decimals nor extended to the full binary value. The case 0 makes sure
    // that a zero rate still prints a digit before the sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0%"}, {17, "17%"}, {0.125, "0.125%"}, {3.41, "3.41%"}, {1.0 / 3, "0.333333333333333%"}};
    for (const auto& c : cases) {
        report::DesignerContext context = BillContext(QStringLiteral("BD04_6"));
        const double value = c.value;
        // Replaces the lookup by name, so all three rates get the same value and one expected text
        // serves the three text objects of both designers.
        context.FileProperty = [value](const QString&) { return value; };
        for (const char* name : {"rptBD04_6", "rptBD04_6_jx"}) {
            const auto r = report::Designers::Create(QString::fromLatin1(name), context, nullptr);
            ASSERT_TRUE(r);
            for (const char* text : {"txtZBFL", "txtLRFL", "txtSJFL"})
                EXPECT_EQ(r->Text(QString::fromLatin1(text)), QString::fromUtf8(c.text)) << name << " " << text;
        }
    }
}

// The orientation of each bill template.
TEST_F(BillDesigners, PortraitAndLandscapeTemplates) {
    const struct {
        const char* designer;
        int orientation;
    } cases[] = {
        {"rptBD01", report::kPortrait},   {"rptBD01_1", report::kPortrait},     {"rptBD02", report::kPortrait},
        {"rptBD02_1", report::kLandscape}, {"rptBD02_2", report::kLandscape},   {"rptBD03", report::kPortrait},
        {"rptBD03_1", report::kPortrait},  {"rptBD03_2", report::kPortrait},    {"rptBD04_1", report::kLandscape},
        {"rptBD04_2", report::kLandscape}, {"rptBD04_5", report::kPortrait},    {"rptBD04_5_jx", report::kPortrait},
        {"rptBD04_6", report::kLandscape}, {"rptBD04_6_jx", report::kLandscape}, {"rptBD05", report::kPortrait},
    };
    // Every designer gets the key "BD01", even those made for another one: the orientation must
    // not depend on the key. For rptBD03_1 this means its branch for an unknown key.
    for (const auto& c : cases) {
        const auto r = report::Designers::Create(QString::fromLatin1(c.designer), BillContext("BD01"), nullptr);
        ASSERT_TRUE(r) << c.designer;
        EXPECT_EQ(r->orientation, c.orientation) << c.designer;
    }
}

// ---- the two analysis sheets with their non-key totals

// A bid section (kind 12) with one analysed item on one page: materials 101
// (not key, 2 | 3) and 102 (key, 5 | 5), machine 405 (not key, 4 | 0),
// labour 1 (not key, 9 | 9); in the whole item 101: 20, 102: 50, 405: 40.
class AnalysisSheets : public computetest::ComputTest {
protected:
    // The base SetUp has to run first, because the project, its files and the SQL below need the
    // database it prepares. This fixture does not derive from BillDesigners and so registers the
    // designers itself, again before each test.
    void SetUp() override {
        ComputTest::SetUp();
        reporttemplates::RegisterBillDesigners();
        auto& p = Project(0);
        fid = p.CostFile(12, 0, 0, QStringLiteral("一标段"));
        empty = p.CostFile(12, 0, 0, QStringLiteral("二标段"));
        p.Dictionary({{1, 1}, {101, 1}, {102, 1}, {405, 1}});
        // 99 is a marker that no sum of the rows below gives. A total still at 99 was not written,
        // and any other value comes from the run.
        Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, JE_NotKeyCL1, JE_NotKeyJX1) VALUES (%1, "
                            "'1.1', 1, 1, 99, 99)")
                 .arg(fid));
        // Two rows of the same item, one with DECount 0 and one with DECount 1, both marked 99.
        // Only the first is expected to receive totals, so the second shows whether the update is
        // too wide.
        Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, JE_NotKeyCL, JE_NotKeyJX) VALUES (%1, "
                            "'1.1', 0, 1, 99, 99), (%1, '1.1', 1, 1, 99, 99)")
                 .arg(fid));
        // Each string is spliced in as the values RCJCode, JEValue1, JEValue2. These page rows
        // carry no key flag of their own; whether a resource is key stands only in the BD04_4 rows
        // below.
        for (const char* line : {"101, 2, 3", "102, 5, 5", "405, 4, 0", "1, 9, 9"})
            Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, JEValue1, JEValue2) VALUES (%1, '1.1', "
                                "1, %2)")
                     .arg(fid)
                     .arg(QLatin1String(line)));
        // RCJCode, JEValue and isKey for the whole item. The amounts are ten times those of the
        // page's first column, so a total summed from the wrong table is plain to see: 20 instead
        // of 2, or the reverse.
        for (const char* r : {"101, 20, 0", "102, 50, 1", "405, 40, 0", "1, 90, 0"})
            Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, JEValue, isKey) VALUES (%1, '1.1', %2)")
                     .arg(fid)
                     .arg(QLatin1String(r)));
    }
    // Derives the key by dropping the three letters "rpt", so "rptBD04_3" is created for "BD04_3".
    // The real database is passed along, because these designers update rows in it while they are
    // being created.
    std::unique_ptr<report::Report> Create(const char* designer, std::int32_t file) {
        report::DesignerContext c = BillContext(QString::fromLatin1(designer).mid(3));
        c.FID = file;
        return report::Designers::Create(QString::fromLatin1(designer), c, sys.db.get());
    }
    // The second bid section, which has no rows in the sheet tables. The first one's id is in the
    // inherited fid.
    std::int32_t empty = 0;
};

// Creating the report is what updates the tables; nothing is rendered here. The sums leave out key
// resources and labour. In column 1 the material total is 2 from resource 101, without the 5 of
// key resource 102 or the 9 of labour 1, and the machine total is 4 from 405. Column 2 gives 3 and
// 0 in the same way.
TEST_F(AnalysisSheets, TheTotalsAreWrittenBeforeTitleAndSelection) {
    const auto sheet = Create("rptBD04_3", fid);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Title(), QStringLiteral("单　价　分　析　表"));
    EXPECT_EQ(sheet->RecordSelectionFormula(), QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_3H.FID}=%1").arg(fid));
    EXPECT_EQ(TextsOf(*sheet), QStringList());
    // All four columns are read because the unused ones matter too: columns 3 and 4 have no
    // amounts in the page rows and must end as 0, not Null.
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1, JE_NotKeyCL2, JE_NotKeyCL3, JE_NotKeyCL4, JE_NotKeyJX1, "
                                  "JE_NotKeyJX2, JE_NotKeyJX3, JE_NotKeyJX4 FROM BD04_3H WHERE FID = %1")
                       .arg(fid)),
              QStringList({"2|3|0|0|4|0|0|0"}));

    const auto items = Create("rptBD04_4", fid);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Title(), QStringLiteral("单　价　分　析　表"));
    EXPECT_EQ(items->RecordSelectionFormula(),
              QStringLiteral("{BD04_4H.DECount}=0 AND {BD04_4H.FID}=%1").arg(fid));
    // The row with DECount 0 takes the item's totals, 20 for material 101 and 40 for machine 405.
    // The row with DECount 1 must keep its 99.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DECount, JE_NotKeyCL, JE_NotKeyJX FROM BD04_4H WHERE FID = %1 ORDER BY "
                                  "DECount")
                       .arg(fid)),
              QStringList({"0|20|40", "1|99|99"}));
}

// A file without rows writes nothing and still gets its title and selection.
TEST_F(AnalysisSheets, AFileWithoutRowsStillGetsTitleAndSelection) {
    for (const char* designer : {"rptBD04_3", "rptBD04_4"}) {
        const auto r = Create(designer, empty);
        ASSERT_TRUE(r) << designer;
        EXPECT_EQ(r->Title(), QStringLiteral("单　价　分　析　表"));
        // The two formulas begin differently but both end with the file condition, so checking the
        // ending covers both designers and proves that the id of the empty file was used.
        EXPECT_TRUE(r->RecordSelectionFormula().endsWith(QStringLiteral("FID}=%1").arg(empty)));
    }
    // The run for the empty file must not reach into the other one: the first file's row still
    // holds its marker.
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1 FROM BD04_3H WHERE FID = %1").arg(fid)), QStringList({"99"}));
}

// A failing run ends the creation with its error; the rows keep their
// earlier totals.
TEST_F(AnalysisSheets, AFailingRunEndsTheCreationAndKeepsTheOldTotals) {
    // The trigger refuses every update of the table, so the failure arises inside the designer's
    // own write and not in the test's setup, whose inserts are already done.
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER sheet_fail BEFORE UPDATE ON BD04_3H BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER items_fail BEFORE UPDATE ON BD04_4H BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The error has to leave Create itself. A report returned in spite of it would print totals
    // that were never written.
    EXPECT_THROW(Create("rptBD04_3", fid), platform::Error);
    EXPECT_THROW(Create("rptBD04_4", fid), platform::Error);
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1, JE_NotKeyJX1 FROM BD04_3H WHERE FID = %1").arg(fid)),
              QStringList({"99|99"}));
    // No ORDER BY is needed: both rows must hold the same values, so their order cannot change the
    // result.
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL, JE_NotKeyJX FROM BD04_4H WHERE FID = %1").arg(fid)),
              QStringList({"99|99", "99|99"}));
}


// ---- the reports of a computed bid section

class BillSample : public billsampletest::BillSampleFile {
protected:
    // Swaps the sample ids for those of the computed file, since the selection formulas would
    // otherwise match no rows. PID comes from the global project, which must be open when this is
    // called. The kind 12 and the three rates stay as BillContext sets them.
    report::DesignerContext Context(const QString& key, int chkDEShow = 0) {
        report::DesignerContext c = BillContext(key);
        c.FID = fid;
        c.PID = basMain::gclsProject->PID;
        c.fileName = QStringLiteral("路线1");
        c.chkDEShow = chkDEShow;
        return c;
    }
};

// One rendered report. The same rows, page count and texts are expected on A3 and on A4, so there
// is no field for the paper.
struct RenderCase {
    const char* designer;
    const char* key;
    int chkDEShow;
    QStringList fields;  // the fields of each row, joined by "|"
    QStringList rows;
    int pages;
    QStringList texts;  // printed on the pages besides the title
};

// Each designer's rows (the table behind the pages, in printed order), its
// page count and its title and texts on the pages.
TEST_F(BillSample, EveryDesignerComputesItsRowsAndPages) {
    // The amounts tie together across the cases. Item 1.1.1 is 2 × 490.14 = 980.28, rounded to
    // 980, and 1.2 is 4 × 97 = 388, which makes 1368. Day work adds 600 + 600 + 1500 = 2700, and
    // the bid price is 1368 + 0 + 2700 = 4068. Changing an amount in the sample therefore means
    // changing several of these rows.
    const RenderCase cases[] = {
        {"rptBD01", "BD01", 0, {"BD01.XNo", "BD01.Name", "BD01.JEValue"},
         {"1|n1.1|980", "2|n1.2|388", "3|n1.3|0", "4|n1.4|0", "5|n1|1368", "6|专项暂定金额小计|0",
          "7|清单合计减去专项暂定金额|1368", "8|n15|2700", "9|不可预见费|0", "10|投标报价|4068"},
         1, {"路线1", "投标报价", "4068"}},
        {"rptBD01_1", "BD01_1", 0, {"List.strMe"}, {"3"}, 1, {"n1.3"}},
        {"rptBD02", "BD02", 0, {"List.Name", "List.PageBreak"}, {"n1.1.1|0", "n1.4.1|0", "n1.4.2|1"}, 2,
         {"路线1", "n1.1.1", "n1.4.2", "490.14"}},
        {"rptBD02_1", "BD02_1", 0, {"BD02_1.Name", "BD02_1F.PageNo", "BD02_1H.hJE1", "BD02_1F.DJ1"},
         {"n1.1.1|1|路线1|490.14", "n1.2|1|路线1|97"}, 1, {"路线1", "490.14"}},
        {"rptBD02_2", "BD02_2", 0, {"BD02_2.RCJCode", "BD02_2F.SL1", "BD02_2H.hX1"},
         {"1|7.088|路线1", "3|0.5|路线1", "101|6|路线1", "263|2.5|路线1", "405|0.25|路线1"}, 1,
         {"路线1", "r101", "7.088"}},
        {"rptBD03", "BD03", 0, {"List.Name", "List.JEValue"}, {"n15.1|600", "n15.2|600", "n15.3|1500"}, 1, {"n15.3"}},
        {"rptBD03_1", "BD03_1", 0, {"SubList_SLDJ.Name"}, {"普工"}, 1,
         {"路线1", "计日工劳务小计（结转计日工汇总表）", "600"}},
        {"rptBD03_1", "BD03_3", 0, {"SubList_SLDJ.Name"}, {"装载机"}, 1,
         {"租价(元/小时)", "计日工施工机械小计（结转计日工汇总表）", "1500"}},
        {"rptBD03_2", "BD03_2", 0, {"SubList_SLDJ.Name"}, {"水泥"}, 1, {"路线1", "水泥"}},
        {"rptBD04_1", "BD04_1", 0, {"BD04_4H.Name", "BD04_4H.Value"}, {"n1.1.1|2", "n1.2|4"}, 1, {"路线1", "n1.2"}},
        // The quota row of 1.1.1 carries its item's amount as the bill rounds
        // it (980 for 2.5 units: 392 a unit, not the computation's 392.112).
        {"rptBD04_1", "BD04_1", 1, {"BD04_4H.Name", "BD04_4H.Value"}, {"n1.1.1|2", "NULL|2.5", "n1.2|4", "NULL|1"}, 1,
         {"路线1", "392.00"}},
        {"rptBD04_2", "BD04_2", 0, {"BD04_2.Name", "BD04_4H.DECount", "BD04_4H.JADJ"},
         {"n1.1.1|1|392", "n1.2|1|388"}, 1, {"n1.1.1", "392.00"}},
        {"rptBD04_5", "BD04_5", 0, {"BD04_3H.Name", "BD04_3H.PageNo"}, {"n1.1.1|1", "n1.2|1"}, 1, {"路线1", "n1.2"}},
        {"rptBD04_5_jx", "BD04_5", 0, {"BD04_3H.Name"}, {"n1.1.1", "n1.2"}, 1, {"n1.1.1"}},
        // The file was computed at other rates than the context states
        // (equipment fee 2.5 %, profit 7 %): each fee line prints the rate its
        // fee bears on its base, 1.1.1's 7.97 and 29.88 on 755 (its amount
        // rounded to 980), 1.2's 12 on 300; the tax of 3.41 % stands.
        {"rptBD04_6", "BD04_6", 0, {"BD04_4H.Name", "BD04_4.RCJCode"},
         {"n1.1.1|1", "n1.1.1|101", "n1.1.1|405", "n1.2|1", "n1.2|101"}, 2,
         {"r405", "1.06%", "3.96%", "3.41%", "4%"}},
        {"rptBD04_6_jx", "BD04_6", 0, {"BD04_4H.Name", "BD04_4.RCJCode"},
         {"n1.1.1|1", "n1.1.1|101", "n1.1.1|405", "n1.2|1", "n1.2|101"}, 2,
         {"r405", "1.06%", "3.96%", "3.41%", "4%"}},
        {"rptBD05", "BD05", 0, {"List_DEDJ.Code", "List.Name", "RCJList_08.SLValue"},
         {"101|n1.1.1|5", "101|n1.2|1", "405|n1.1.1|0.25"}, 1, {"路线1", "r101", "r405", "n1.2"}},
        // Only key resource lines, with the page's non-key totals: machine 405
        // (125) on 1.1.1's page, material 101 (120) on 1.2's.
        {"rptBD04_3", "BD04_3", 0, {"BD04_3H.Name", "BD04_3F.RCJCode", "BD04_3H.JE_NotKeyCL1", "BD04_3H.JE_NotKeyJX1"},
         {"n1.1.1|1|0|125", "n1.1.1|101|0|125", "n1.1.1|999|0|125", "n1.2|1|120|0"}, 2,
         {"其他材料费", "其他机械使用费", "125.00", "120.00", "r101"}},
        {"rptBD04_4", "BD04_4", 0, {"BD04_4H.Name", "BD04_4.RCJCode", "BD04_4H.JE_NotKeyCL", "BD04_4H.JE_NotKeyJX"},
         {"n1.1.1|1|0|125", "n1.1.1|101|0|125", "n1.1.1|999|0|125", "n1.2|1|120|0"}, 2,
         {"其他材料费", "其他机械使用费", "125.00", "120.00", "r999"}},
    };
    // Reads the same database the designers write to. Each report is created before its rows are
    // read, so the non-key totals of rptBD04_3 and rptBD04_4 are already in place.
    report::DaoRowReader reader(sys.db->Database());
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(std::string(c.designer) + " " + c.key + " " + std::to_string(c.chkDEShow));
        auto r = report::Designers::Create(QString::fromLatin1(c.designer), Context(QString::fromLatin1(c.key),
                                                                                    c.chkDEShow),
                                           sys.db.get());
        ASSERT_TRUE(r);
        // One report object is computed twice with only the paper size changed, which also shows
        // that a first computation leaves nothing behind that alters the second.
        for (const int paper : {report::kPaperA3, report::kPaperA4}) {
            r->paperSize = paper;
            const report::ReportOutput out = report::Compute(*r, reader);
            QStringList rows;
            for (const report::Row& row : out.rows) {
                QStringList cells;
                for (const QString& f : c.fields) {
                    const platform::Variant v = report::FieldValue(row, f);
                    // Null is tested first, so a missing value shows as "NULL" and cannot pass for
                    // an empty text or a zero. The page break is forced to 1 or 0 to match the
                    // expected rows whatever text a Boolean would turn into.
                    cells << (v.IsNull() ? QStringLiteral("NULL")
                              : f.endsWith(QLatin1String("PageBreak")) ? QString::number(v.ToBool() ? 1 : 0)
                                                                       : v.ToString());
                }
                rows << cells.join(QLatin1Char('|'));
            }
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(out.PageCount(), c.pages) << paper;
            // Find gives the zero-based page on which a text stands, or -1 when no page has it, so
            // 0 or more means printed.
            EXPECT_GE(out.Find(r->Title()), 0) << "the title " << r->Title().toStdString();
            // Guards the check above: searching the pages for an empty title would prove nothing.
            EXPECT_FALSE(r->Title().isEmpty());
            for (const QString& text : c.texts) EXPECT_GE(out.Find(text), 0) << text.toStdString();
        }
    }
}

// The bill starts a new page at the item whose page break is ticked; the
// analysis sheets print a page per page row or item with its heading.
TEST_F(BillSample, PagesBreakWhereTheirRowsSay) {
    report::DaoRowReader reader(sys.db->Database());
    const auto bill = report::Designers::Create(QStringLiteral("rptBD02"), Context("BD02"), sys.db.get());
    const report::ReportOutput out = report::Compute(*bill, reader);
    // The page numbers below only make sense if there are exactly two pages, so a different count
    // ends the test here.
    ASSERT_EQ(out.PageCount(), 2);
    EXPECT_EQ(out.Find(QStringLiteral("n1.4.1")), 0);
    // The item with the ticked page break is itself the first on the new page, and the item before
    // it stays on page 0.
    EXPECT_EQ(out.Find(QStringLiteral("n1.4.2")), 1);
    EXPECT_EQ(out.Find(QStringLiteral("n1.4.3")), -1) << "an apportioned item";
    EXPECT_EQ(out.Find(QStringLiteral("n1.1")), 0);
    const auto sheet = report::Designers::Create(QStringLiteral("rptBD04_3"), Context("BD04_3"), sys.db.get());
    const report::ReportOutput pages = report::Compute(*sheet, reader);
    ASSERT_EQ(pages.PageCount(), 2);
    // Each item has its own page in this sheet, so 1.1.1 is on page 0 and 1.2 on page 1.
    EXPECT_EQ(pages.Find(QStringLiteral("n1.1.1")), 0);
    EXPECT_EQ(pages.Find(QStringLiteral("n1.2")), 1);
    // Machine 405 is still present in the sheet, but only as part of the page's non-key total of
    // 125. Its own line is removed by the isKey condition of the selection formula.
    EXPECT_EQ(pages.Find(QStringLiteral("r405")), -1) << "a non-key line";
}

}  // namespace
}  // namespace billdesignertest
