// The report factory over the registry the program fills: every key of the
// designer table on A4 (9), A3 (8) and another paper (1), with the regional
// option off and on, creates the designer the table names.

#include <gtest/gtest.h>

#include <iterator>

#include "database/ProgramState.h"
#include "platform/Errors.h"
#include "platform/report/ReportDesigners.h"
#include "platform/vb/Printer.h"
#include "reportview/basPublic_Report.h"
#include "support/DesignerFixture.h"

namespace reporttemplatestest {
namespace {

struct FactoryRow {
    const char* key;
    const char* other;   // the designer on every paper but A4
    const char* a4;      // the designer on A4
    const char* withJX;  // the designer with the regional option ("" the same)
};

// The designer table: key, other paper, A4 paper, with the regional option.
const FactoryRow kFactoryTable[] = {
    {"FB01", "rptFB01", "rptFB01", ""},
    {"GY01", "rptGY01", "rptA4GY01", ""},
    {"GY01_1", "rptGY01_1", "rptA4GY01_1", ""},
    {"GY01_2", "rptGY01_2", "rptGY01_2", ""},
    {"GY02", "rptGY02", "rptA4GY02", ""},
    {"GY02_1", "rptGY02_1", "rptA4GY02_1", ""},
    {"GY03", "rptGY03", "rptA4GY03", ""},
    {"GY04", "rptGY04", "rptA4GY04", ""},
    {"GY04_1", "rptGY04_1", "rptA4GY04_1", ""},
    {"GY05", "rptGY05", "rptA4GY05", ""},
    {"GY06", "rptGY06", "rptA4GY06", ""},
    {"GY07", "rptGY07", "rptA4GY07", ""},
    {"KX09", "rptKX09", "rptA4KX09", ""},
    {"JY07", "rptA4JY07", "rptA4JY07", ""},
    {"GY08", "rptGY08", "rptA4GY08", ""},
    {"GY09", "rptGY09", "rptA4GY09", ""},
    {"GY10", "rptGY10", "rptA4GY10", ""},
    {"GY11", "rptGY11", "rptA4GY11", ""},
    {"GY12", "rptGY12", "rptA4GY12", ""},
    {"KX06", "rptKX06", "rptA4KX06", ""},
    {"JY05", "rptA4JY05", "rptA4JY05", ""},
    {"BD04_3_hn", "rptBD04_3_hn", "rptBD04_3_hn", ""},
    {"BD01", "rptBD01", "rptBD01", ""},
    {"BD01_1", "rptBD01_1", "rptBD01_1", ""},
    {"BD02", "rptBD02", "rptBD02", ""},
    {"BD02_1", "rptBD02_1", "rptBD02_1", ""},
    {"BD02_2", "rptBD02_2", "rptBD02_2", ""},
    {"BD03", "rptBD03", "rptBD03", ""},
    {"BD03_1", "rptBD03_1", "rptBD03_1", ""},
    {"BD03_3", "rptBD03_1", "rptBD03_1", ""},
    {"BD03_2", "rptBD03_2", "rptBD03_2", ""},
    {"BD04_1", "rptBD04_1", "rptBD04_1", ""},
    {"BD04_2", "rptBD04_2", "rptBD04_2", ""},
    {"BD04_5", "rptBD04_5", "rptBD04_5", "rptBD04_5_jx"},
    {"BD04_6", "rptBD04_6", "rptBD04_6", "rptBD04_6_jx"},
    {"BD05", "rptBD05", "rptBD05", ""},
    {"BD04_3", "rptBD04_3", "rptBD04_3", ""},
    {"BD04_4", "rptBD04_4", "rptBD04_4", ""},
};

class DesignerFactory : public testsupport::DesignerFixture {
protected:
    void Paper(int paper) {
        vb::Printer p;
        p.DeviceName = QStringLiteral("HP LaserJet");
        p.PaperSize = paper;
        vb::SetCurrentPrinter(p);
    }
};

TEST_F(DesignerFactory, EveryKeyOnEveryPaperAndOptionCreatesTheDesignerOfTheTable) {
    Compute();
    int created = 0;
    for (const FactoryRow& row : kFactoryTable) {
        for (const int paper : {9, 8, 1}) {
            for (const int jx : {0, 1}) {
                SCOPED_TRACE(testing::Message() << row.key << " paper " << paper << " jx " << jx);
                const QString expected = QString::fromLatin1(jx == 1 && *row.withJX ? row.withJX
                                                             : paper == 9           ? row.a4
                                                                                    : row.other);
                const QString key = QString::fromLatin1(row.key);
                ASSERT_EQ(basPublic::Report_DesignerName(key, paper, jx), expected);
                ASSERT_TRUE(report::Designers::Has(expected));
                Paper(paper);
                basMain::intJX = static_cast<std::int16_t>(jx);
                const auto rpt = basPublic::Report_Get(key);
                ASSERT_TRUE(rpt);
                EXPECT_EQ(rpt->paperSize, paper);
                ++created;
            }
        }
    }
    // Every key of the table, 6 times each.
    EXPECT_EQ(created, static_cast<int>(std::size(kFactoryTable)) * 6);
    // The one designer the factory never names is created by name.
    EXPECT_TRUE(
        report::Designers::Create(QStringLiteral("rptA4GY08_yn"), Context(QStringLiteral("GY08")), sys.db.get()));
}

}  // namespace
}  // namespace reporttemplatestest
