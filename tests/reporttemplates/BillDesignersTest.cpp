// The bill designers: the title, the text objects and the selection formula
// each sets, byte for byte, for every branch; the day-work designer by the key
// it is created for; the two analysis sheets that write their non-key totals
// before title and selection, and end without either when the totals fail.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "compute/ComputFixture.h"
#include "platform/Errors.h"
#include "platform/dao/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigners.h"

namespace reporttemplates {
void RegisterBillDesigners();
}

namespace billdesignertest {
namespace {

// The context of a selected route bid section: FID 1234, PID 56, kind 12,
// named "二标段"; its rates 2.5, 7 and 3.41.
report::DesignerContext BillContext(const QString& key) {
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
    QStringList out;
    for (const QString& name : r.TextNames()) out << name + QLatin1Char('=') + r.Text(name);
    return out;
}

struct BillCase {
    const char* designer;
    const char* key;
    int chkDEShow;
    std::int16_t fType;
    const char* title;
    QStringList texts;
    const char* formula;
};

class BillDesigners : public ::testing::Test {
protected:
    static void SetUpTestSuite() { reporttemplates::RegisterBillDesigners(); }
};

// One case per designer and branch. Texts a designer does not set keep the
// template's own ("标段名称", "小计", "单价（元）").
TEST_F(BillDesigners, EachSetsItsTitleTextsAndFormula) {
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
         "{BD04_4.RCJCode}<>999 AND {BD04_4H.DECount}=0 AND {BD04_4H.FID}=1234"},
        {"rptBD04_6_jx", "BD04_6", 0, 12, "工程项目单价分析表", {"txtZBFL=2.5%", "txtLRFL=7%", "txtSJFL=3.41%"},
         "{BD04_4.RCJCode}<>999 AND {BD04_4H.DECount}=0 AND {BD04_4H.FID}=1234"},
        {"rptBD05", "BD05", 0, 12, "主要工料机用量分析表", {"txtFileName=二标段"},
         "{List_DEDJ.isKey}=TRUE AND {List.FID}=1234"},
    };
    for (const BillCase& c : cases) {
        SCOPED_TRACE(std::string(c.designer) + " " + c.key + " " + std::to_string(c.chkDEShow));
        report::DesignerContext context = BillContext(QString::fromUtf8(c.key));
        context.chkDEShow = c.chkDEShow;
        context.intFType = c.fType;
        const auto r = report::Designers::Create(QString::fromUtf8(c.designer), context, nullptr);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(TextsOf(*r), c.texts);
        EXPECT_EQ(r->RecordSelectionFormula(), QString::fromUtf8(c.formula));
    }
}

// A rate the property sheet leaves empty reads as 0 and prints "0%"; a
// fractional rate keeps its digits, a whole one has no decimal point.
TEST_F(BillDesigners, RatesAreDecimalTextFollowedByAPercentSign) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0%"}, {17, "17%"}, {0.125, "0.125%"}, {3.41, "3.41%"}, {1.0 / 3, "0.333333333333333%"}};
    for (const auto& c : cases) {
        report::DesignerContext context = BillContext(QStringLiteral("BD04_6"));
        const double value = c.value;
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
    void SetUp() override {
        ComputTest::SetUp();
        reporttemplates::RegisterBillDesigners();
        auto& p = Project(0);
        fid = p.CostFile(12, 0, 0, QStringLiteral("一标段"));
        empty = p.CostFile(12, 0, 0, QStringLiteral("二标段"));
        p.Dictionary({{1, 1}, {101, 1}, {102, 1}, {405, 1}});
        Exec(QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, JE_NotKeyCL1, JE_NotKeyJX1) VALUES (%1, "
                            "'1.1', 1, 1, 99, 99)")
                 .arg(fid));
        Exec(QStringLiteral("INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, JE_NotKeyCL, JE_NotKeyJX) VALUES (%1, "
                            "'1.1', 0, 1, 99, 99), (%1, '1.1', 1, 1, 99, 99)")
                 .arg(fid));
        for (const char* line : {"101, 2, 3", "102, 5, 5", "405, 4, 0", "1, 9, 9"})
            Exec(QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, JEValue1, JEValue2) VALUES (%1, '1.1', "
                                "1, %2)")
                     .arg(fid)
                     .arg(QLatin1String(line)));
        for (const char* r : {"101, 20, 0", "102, 50, 1", "405, 40, 0", "1, 90, 0"})
            Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, JEValue, isKey) VALUES (%1, '1.1', %2)")
                     .arg(fid)
                     .arg(QLatin1String(r)));
    }
    std::unique_ptr<report::Report> Create(const char* designer, std::int32_t file) {
        report::DesignerContext c = BillContext(QString::fromLatin1(designer).mid(3));
        c.FID = file;
        return report::Designers::Create(QString::fromLatin1(designer), c, sys.db.get());
    }
    std::int32_t empty = 0;
};

TEST_F(AnalysisSheets, TheTotalsAreWrittenBeforeTitleAndSelection) {
    const auto sheet = Create("rptBD04_3", fid);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Title(), QStringLiteral("单　价　分　析　表"));
    EXPECT_EQ(sheet->RecordSelectionFormula(), QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_3H.FID}=%1").arg(fid));
    EXPECT_EQ(TextsOf(*sheet), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1, JE_NotKeyCL2, JE_NotKeyCL3, JE_NotKeyCL4, JE_NotKeyJX1, "
                                  "JE_NotKeyJX2, JE_NotKeyJX3, JE_NotKeyJX4 FROM BD04_3H WHERE FID = %1")
                       .arg(fid)),
              QStringList({"2|3|0|0|4|0|0|0"}));

    const auto items = Create("rptBD04_4", fid);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Title(), QStringLiteral("单　价　分　析　表"));
    EXPECT_EQ(items->RecordSelectionFormula(),
              QStringLiteral("{BD04_4.isKey}=TRUE AND {BD04_4H.DECount}=0 AND {BD04_4H.FID}=%1").arg(fid));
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
        EXPECT_TRUE(r->RecordSelectionFormula().endsWith(QStringLiteral("FID}=%1").arg(empty)));
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1 FROM BD04_3H WHERE FID = %1").arg(fid)), QStringList({"99"}));
}

// A failing run ends the creation with its error; the rows keep their
// earlier totals.
TEST_F(AnalysisSheets, AFailingRunEndsTheCreationAndKeepsTheOldTotals) {
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER sheet_fail BEFORE UPDATE ON BD04_3H BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    sys.db->Database()->connection()->Exec(
        QStringLiteral("CREATE TRIGGER items_fail BEFORE UPDATE ON BD04_4H BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(Create("rptBD04_3", fid), platform::Error);
    EXPECT_THROW(Create("rptBD04_4", fid), platform::Error);
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL1, JE_NotKeyJX1 FROM BD04_3H WHERE FID = %1").arg(fid)),
              QStringList({"99|99"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT JE_NotKeyCL, JE_NotKeyJX FROM BD04_4H WHERE FID = %1").arg(fid)),
              QStringList({"99|99", "99|99"}));
}

}  // namespace
}  // namespace billdesignertest
