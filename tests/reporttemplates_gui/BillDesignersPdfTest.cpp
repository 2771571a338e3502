// The bill designers printed through the report factory on the virtual PDF
// printer, on A3 and on A4: every report of a computed bid section comes out
// as a PDF whose pages have the designer's orientation, whose text extracts as
// written (title, texts, cells) and whose font maps the title's characters.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../reporttemplates/BillSampleFixture.h"
#include "database/ProgramState.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "reportview/basPublic_Report.h"
#include "support/ReportFixtures.h"

namespace billpdftest {
namespace {

// The page size of a PDF in points, "595x842", from pdfinfo.
QString BillPdfPageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdfinfo is missing (poppler-utils)";
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = size.match(info);
    return m.hasMatch() ? QString::number(qRound(m.captured(1).toDouble())) + QLatin1Char('x') +
                              QString::number(qRound(m.captured(2).toDouble()))
                        : QString();
}

QString BillNoBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class BillPdf : public billsampletest::BillSampleFile {
protected:
    void SetUp() override {
        BillSampleFile::SetUp();
        vb::SetAppPath(out.path());
    }
    QTemporaryDir out;
};

struct BillPdfCase {
    const char* key;
    int chkJX;
    bool landscape;
    const char* title;    // as extracted, without blanks
    QStringList texts;    // extracted, without blanks
};

TEST_F(BillPdf, EveryBillReportPrintsOnA3AndA4) {
    const BillPdfCase cases[] = {
        {"BD01", 0, false, "工程量清单汇总表", {"路线1", "投标报价", "4068"}},
        {"BD01_1", 0, false, "专项暂定金额汇总表", {"n1.3"}},
        {"BD02", 0, false, "工程量清单", {"路线1", "n1.1.1", "n1.4.2", "490.14"}},
        {"BD02_1", 0, true, "各标段主要项目数量单价表", {"路线1", "n1.2", "490.14"}},
        {"BD02_2", 0, true, "各标段主要材料数量单价表", {"路线1", "r405", "7.088"}},
        {"BD03", 0, false, "计日工汇总表", {"路线1", "n15.3", "1500"}},
        {"BD03_1", 0, false, "计日工劳务单价表", {"普工", "计日工劳务小计（结转计日工汇总表）"}},
        {"BD03_3", 0, false, "计日工施工机械单价表", {"装载机", "租价(元/小时)", "计日工施工机械小计（结转计日工汇总表）"}},
        {"BD03_2", 0, false, "计日工材料单价表", {"水泥", "路线1"}},
        {"BD04_1", 0, true, "单价分析表", {"路线1", "n1.1.1", "980"}},
        {"BD04_2", 0, true, "单价分析表", {"n1.2", "392.11"}},
        {"BD04_3", 0, true, "单价分析表", {"其他材料费", "其他机械使用费", "125.00", "r101"}},
        {"BD04_4", 0, true, "单价分析表", {"其他材料费", "其他机械使用费", "125.00", "r999"}},
        {"BD04_5", 0, false, "工程项目单价构成表", {"路线1", "n1.1.1"}},
        {"BD04_5", 1, false, "工程项目单价构成表", {"n1.1.1"}},
        {"BD04_6", 0, true, "单价分析表", {"r405", "1%", "4%", "3.41%"}},
        {"BD04_6", 1, true, "工程项目单价分析表", {"r405", "1%", "4%", "3.41%"}},
        {"BD05", 0, false, "主要工料机用量分析表", {"路线1", "r101", "n1.2"}},
    };
    report::DaoRowReader reader(sys.db->Database());
    for (const int paper : {1, 2}) {  // the setting: 1 A3, else A4
        for (const BillPdfCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " jx " + std::to_string(c.chkJX) + " paper " + std::to_string(paper));
            vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
            basMain::intJX = static_cast<std::int16_t>(c.chkJX);
            const auto rpt = basPublic::Report_Get(QString::fromLatin1(c.key));
            ASSERT_TRUE(rpt);
            EXPECT_EQ(rpt->orientation, c.landscape ? report::kLandscape : report::kPortrait);
            const report::ReportOutput output = report::Compute(*rpt, reader);
            ASSERT_GE(output.PageCount(), 1);
            const QString pdf = report::ReportRenderer::PrintToCurrentPrinter(output, QString::fromLatin1(c.key));
            ASSERT_FALSE(pdf.isEmpty());
            const QString size = paper == 1 ? (c.landscape ? "1191x842" : "842x1191")
                                            : (c.landscape ? "842x595" : "595x842");
            EXPECT_EQ(BillPdfPageSize(pdf), size);
            const QString text = reporttest::PdfText(pdf);
            EXPECT_EQ(text.count(QString::fromUtf8(c.title)), output.PageCount()) << text.toStdString();
            for (const QString& t : c.texts) EXPECT_TRUE(text.contains(BillNoBlanks(t))) << t.toStdString();
            // The character map of the font holds the title's first character.
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const QByteArray maps = (bytes + reporttest::InflatedStreams(bytes)).toUpper();
            const QString first = QString::fromUtf8(c.title).left(1);
            EXPECT_TRUE(maps.contains(QByteArray::number(first.at(0).unicode(), 16).toUpper()))
                << "no character map entry for " << first.toStdString();
        }
    }
    basMain::intJX = 0;
}

}  // namespace
}  // namespace billpdftest
