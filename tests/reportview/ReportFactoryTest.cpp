// The report factory: the designer of a key by paper and option, the refusal
// without a printer, the context a designer gets, and what the factory sets
// on the report (tables, printer, orientation, paper, margins).

#include <gtest/gtest.h>

#include <optional>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDesigners.h"
#include "platform/vb/Printer.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/basPublic_Report.h"
#include "support/ComputProject.h"
#include "support/GlobalsGuard.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"

namespace reportviewtest {
namespace {

struct NameCase {
    const char* key;
    int paper;
    int jx;
    const char* designer;  // "" none
};

// The lookup is a plain function of key, paper and option, so this test needs neither a printer
// nor a registered designer.
TEST(ReportFactory, TheDesignerOfAKeyByPaperAndOption) {
    // Paper 9 is A4 and 8 is A3. GY03 gets its A4 designer on 9 but rptGY03 on 8 and 1, while JY05
    // has the A4 name even on 8. Option 1 adds _jx to BD04_5 and BD04_6 and leaves BD01 alone.
    // BD03_3 shares the designer of BD03_1, and gy03 finds none because keys are matched by case.
    const NameCase cases[] = {
        {"GY03", 9, 0, "rptA4GY03"},      {"GY03", 8, 0, "rptGY03"},         {"GY03", 1, 0, "rptGY03"},
        {"GY01_2", 9, 0, "rptGY01_2"},    {"GY01_2", 8, 0, "rptGY01_2"},     {"JY05", 8, 0, "rptA4JY05"},
        {"JY07", 9, 0, "rptA4JY07"},      {"JY07", 11, 0, "rptA4JY07"},      {"BD04_5", 9, 1, "rptBD04_5_jx"},
        {"BD04_5", 9, 0, "rptBD04_5"},    {"BD04_6", 8, 1, "rptBD04_6_jx"},  {"BD04_6", 8, 0, "rptBD04_6"},
        {"BD03_1", 9, 0, "rptBD03_1"},    {"BD03_3", 8, 0, "rptBD03_1"},     {"BD03_2", 9, 0, "rptBD03_2"},
        {"FB01", 9, 0, "rptFB01"},        {"BD04_3_hn", 8, 0, "rptBD04_3_hn"}, {"KX06", 9, 0, "rptA4KX06"},
        {"KX09", 8, 0, "rptKX09"},        {"GY01_1", 9, 0, "rptA4GY01_1"},   {"BD01", 9, 1, "rptBD01"},
        {"gy03", 9, 0, ""},               {"KX03", 9, 0, ""},                {"", 9, 0, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " paper " + std::to_string(c.paper) + " jx " + std::to_string(c.jx));
        EXPECT_EQ(basPublic::Report_DesignerName(QString::fromLatin1(c.key), c.paper, c.jx),
                  QString::fromLatin1(c.designer));
    }
}

class ReportFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        basMain::gclsDB_Tarvo = sys.db;
        savedPrinter = vb::CurrentPrinter() ? std::optional<vb::Printer>(*vb::CurrentPrinter()) : std::nullopt;
        // The stand-ins below are the only designers of these tests.
        basPublic::Report_Designers();
        for (const QString& name : report::Designers::Names()) report::Designers::Register(name, nullptr);
        for (const char* name : {"rptGY03", "rptA4GY03", "rptGY08", "rptA4GY08", "rptBD03_1"})
            report::Designers::Register(QString::fromLatin1(name), [this, name](const report::DesignerContext& c,
                                                                                  clsDB_Tarvo* db) {
                created << QString::fromLatin1(name);
                contexts.push_back(c);
                dbs.push_back(db);
                auto r = std::make_unique<report::Report>();
                r->key = c.key;
                // The landscape templates: table 03 and the bill's day work.
                r->orientation = QString::fromLatin1(name).contains("GY03") ? report::kLandscape : report::kPortrait;
                // Two tables, so that an alignment reaching only the first one is noticed.
                r->tables.emplace_back(QStringLiteral("GYBB03"));
                r->tables.emplace_back(QStringLiteral("List_DEDJ"));
                return r;
            });
    }
    void TearDown() override {
        for (const char* name : {"rptGY03", "rptA4GY03", "rptGY08", "rptA4GY08", "rptBD03_1"})
            report::Designers::Register(QString::fromLatin1(name), nullptr);
        reporttemplates::ReportDesigners_Register();
        ReportFactoryFaults::FailStep(0);
        vb::SetCurrentPrinter(savedPrinter);
        project.reset();
        globals.Restore();
    }
    // Makes a complete printer current, since the factory copies its device, driver, port, paper
    // and orientation to the report.
    void Printer(int paper, int orientation = vb::vbPRORPortrait) {
        vb::Printer p;
        p.DeviceName = QStringLiteral("HP LaserJet");
        p.DriverName = QStringLiteral("drv");
        p.Port = QStringLiteral("LPT1:");
        p.PaperSize = paper;
        p.Orientation = orientation;
        vb::SetCurrentPrinter(p);
    }
    // Gives all four sides the same margin in centimetres; Margin_Set must follow for the new
    // values to count.
    void Margins(float cm) {
        basMain::TopMargin = basMain::BottomMargin = basMain::LeftMargin = basMain::RightMargin = cm;
        basPublic::Margin_Set();
    }

    testsupport::GlobalsGuard globals;
    testsupport::SystemDb sys;
    std::unique_ptr<testsupport::ComputProject> project;
    std::optional<vb::Printer> savedPrinter;
    QStringList created;
    std::vector<report::DesignerContext> contexts;
    std::vector<clsDB_Tarvo*> dbs;
};

TEST_F(ReportFactoryTest, WithoutAPrinterTheMessageShowsOnceAndNoDesignerIsMade) {
    vb::SetCurrentPrinter(std::nullopt);
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("打印机未选定！"), vb::vbOK, QStringLiteral("TARVO"));
    EXPECT_EQ(basPublic::Report_Get(QStringLiteral("GY03")), nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(created.isEmpty());
}

TEST_F(ReportFactoryTest, AKeyWithoutADesignerGivesNoReportAndNoMessage) {
    Printer(9);
    testsupport::ScriptedMsgBox boxes;  // fails on any message
    // Two ways to get nothing: the first three keys have no designer name at all, while GY05 has
    // one whose designer SetUp took out.
    for (const char* key : {"gy03", "KX03", "", "GY05"}) EXPECT_EQ(basPublic::Report_Get(QString::fromLatin1(key)), nullptr);
    EXPECT_TRUE(created.isEmpty());
}

struct MarginCase {
    const char* key;
    float cm;
    int orientation;  // the report's after the factory
    int left;         // twips
};

// The tables point at the open database with its logon; the printer turns to
// the template; the report takes the printer's orientation and paper and the
// margins, a portrait report's left one widened by 283.5 twips half to even.
TEST_F(ReportFactoryTest, TheReportIsAlignedWithThePrinterAndTheMargins) {
    // One centimetre counts as 567 twips. For GY08 the left margin is 567 + 283.5 = 850.5, giving
    // 850, and 1134 + 283.5 = 1417.5, giving 1418; both ties go to the even number. Landscape GY03
    // keeps 567 and 1134.
    const MarginCase cases[] = {
        {"GY08", 1, report::kPortrait, 850},   {"GY08", 2, report::kPortrait, 1418},
        {"GY03", 1, report::kLandscape, 567},  {"GY03", 2, report::kLandscape, 1134},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.cm));
        // The printer starts in the opposite orientation, otherwise a factory that never turned it
        // would pass.
        Printer(9, c.orientation == report::kPortrait ? vb::vbPRORLandscape : vb::vbPRORPortrait);
        Margins(c.cm);
        const auto r = basPublic::Report_Get(QString::fromLatin1(c.key));
        ASSERT_TRUE(r);
        EXPECT_EQ(created.last(), QStringLiteral("rptA4") + c.key);
        EXPECT_EQ(vb::CurrentPrinter()->Orientation, c.orientation) << "the printer turns to the template";
        EXPECT_EQ(r->orientation, c.orientation);
        EXPECT_EQ(r->paperSize, 9);
        EXPECT_EQ(r->printerDevice, QStringLiteral("HP LaserJet"));
        EXPECT_EQ(r->printerDriver, QStringLiteral("drv"));
        EXPECT_EQ(r->printerPort, QStringLiteral("LPT1:"));
        const int m = static_cast<int>(c.cm * 567);
        EXPECT_EQ(r->topMargin, m);
        EXPECT_EQ(r->bottomMargin, m);
        EXPECT_EQ(r->rightMargin, m);
        EXPECT_EQ(r->leftMargin, c.left);
        ASSERT_EQ(r->tables.size(), 2u);
        for (const report::Table& t : r->tables) {
            EXPECT_EQ(t.location, sys.db->dbPath());
            EXPECT_EQ(t.user, QString());
            // The logon carries no user name, and its password is a line feed followed by the
            // system password.
            EXPECT_EQ(t.password, QChar(10) + clsDB_Tarvo::SystemPassword());
        }
        EXPECT_EQ(dbs.back(), sys.db.get()) << "the designer gets the open data-access object";
    }
}

// Each of the alignment steps made to fail leaves the others applied.
TEST_F(ReportFactoryTest, AFailingAlignmentStepSkipsItAlone) {
    Margins(2);
    for (int step = 6; step <= 11; ++step) {
        SCOPED_TRACE(step);
        // Set again on each pass, because the factory turned the printer to portrait in the pass
        // before.
        Printer(9, vb::vbPRORLandscape);
        ReportFactoryFaults::FailStep(step);
        const auto r = basPublic::Report_Get(QStringLiteral("GY08"));
        // Switched off before the assertion, so that a failed check cannot leave the fault active.
        ReportFactoryFaults::FailStep(0);
        ASSERT_TRUE(r);
        EXPECT_EQ(vb::CurrentPrinter()->Orientation, step == 6 ? vb::vbPRORLandscape : vb::vbPRORPortrait);
        EXPECT_EQ(r->printerDevice, step == 7 ? QString() : QStringLiteral("HP LaserJet"));
        EXPECT_EQ(r->orientation, step == 6 ? report::kLandscape : report::kPortrait);
        EXPECT_EQ(r->paperSize, step == 9 ? report::kPaperA3 : report::kPaperA4);
        EXPECT_EQ(r->topMargin, step == 10 ? 567 : 1134);
        // With step 10 failed the widening still runs on the report's own margin: 567 + 283.5
        // gives 850, not the 1418 of the 2 cm setting.
        EXPECT_EQ(r->leftMargin, step == 6 || step == 11 ? 1134 : step == 10 ? 850 : 1418);
    }
}

// The context is made for the key asked for, with the open project's, the
// selected file's and its unit-price file's values; every request makes a
// new designer.
TEST_F(ReportFactoryTest, TheDesignerGetsTheContextOfItsKey) {
    Printer(8);
    project = std::make_unique<testsupport::ComputProject>(sys.db, 0);
    auto& p = *project;
    const auto dj = p.UnitPriceFile(QStringLiteral("单价甲"));
    const auto fl = p.FeeRateFile();
    const auto fid = p.CostFile(10, dj, fl, QStringLiteral("路线甲"));
    p.Prices(dj, {{101, 12.5}});
    // Written before the project is opened, so the three names expected in the context come from
    // the database row.
    sys.db->Database()->Execute(QStringLiteral("UPDATE Project SET Name = '国道', BZName = '编制', FHName = '复核' "
                                               "WHERE PID = %1")
                                    .arg(p.pid()));
    const auto file = p.Open(fid);
    basMain::gclsProject->chkJSTitle = 2;

    const auto a = basPublic::Report_Get(QStringLiteral("BD03_3"));
    const auto b = basPublic::Report_Get(QStringLiteral("BD03_1"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(created, (QStringList{"rptBD03_1", "rptBD03_1"}));
    // This reference points into a vector that grows with the next Report_Get, so it must not be
    // used after the last request below.
    const report::DesignerContext& c = contexts[0];
    EXPECT_EQ(c.key, QStringLiteral("BD03_3"));
    // Sharing a designer does not merge the keys: each context keeps the one asked for.
    EXPECT_EQ(contexts[1].key, QStringLiteral("BD03_1"));
    EXPECT_EQ(c.projectName, QStringLiteral("国道"));
    EXPECT_EQ(c.BZName, QStringLiteral("编制"));
    EXPECT_EQ(c.FHName, QStringLiteral("复核"));
    EXPECT_EQ(c.PType, 0);
    EXPECT_EQ(c.chkJSTitle, 2);
    EXPECT_EQ(c.PID, p.pid());
    EXPECT_EQ(c.fileName, QStringLiteral("路线甲"));
    EXPECT_EQ(c.FID, fid);
    EXPECT_EQ(c.intFType, 10);
    ASSERT_TRUE(c.FileProperty);
    EXPECT_EQ(c.FileProperty(QStringLiteral("预算单价文件")), dj);
    EXPECT_EQ(c.unitPriceFID, dj);
    EXPECT_EQ(c.unitPriceName, QStringLiteral("单价甲"));
    ASSERT_TRUE(c.Price);
    EXPECT_DOUBLE_EQ(c.Price(101).ToDouble(), 12.5);
    // A code without a price in the file gives null, not zero.
    EXPECT_TRUE(c.Price(999).IsNull());
    // Without the toolbar hook: 0 and empty.
    EXPECT_EQ(c.chkDEShow, 0);
    EXPECT_EQ(c.navigatorText, QString());
    // Both reports are still held, so different addresses prove two separate objects.
    EXPECT_NE(a.get(), b.get());

    // The property is a number: like the designers, the context takes the
    // whole number nearest to it (halves to even), never its integer part.
    file->Property_Set(QStringLiteral("预算单价文件"), dj - 0.4);
    ASSERT_TRUE(basPublic::Report_Get(QStringLiteral("BD03_1")));
    // With dj = 3 the property would be 2.6: the nearest whole number is 3, the integer part 2
    // would name another file.
    EXPECT_EQ(contexts.back().unitPriceFID, dj);
}

}  // namespace
}  // namespace reportviewtest
