// The item sheets and the unit-price tables of the computed sample, printed
// through the report factory on the virtual PDF printer with A3 and with A4
// paper: the factory's designer for the paper, the pages in the paper's size
// and orientation, and the title and texts extractable from the PDF as written
// (the fonts' character maps hold them).

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "PrintedColumns.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "reporttemplates/ItemSheetSample.h"
#include "reportview/basPublic_Report.h"
#include "support/ReportFixtures.h"

namespace reporttemplatesguitest {
namespace {

using reporttemplatestest::ItemSheetPrint;

// The size of the first page in points ("1191x842"), from pdfinfo.
QString ItemSheetPdfPageSize(const QString& pdf) {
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

QString ItemSheetNoBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class ItemSheetDesignersPdf : public ItemSheetPrint {
protected:
    void SetUp() override {
        ItemSheetPrint::SetUp();
        vb::SetAppPath(sys.Folder() + QStringLiteral("/"));
    }

    // Prints the report on the current printer and checks the PDF: its pages,
    // their size, and the texts, each found as written (blanks aside).
    void CheckPdf(const report::Report& rpt, const QString& caption, const QString& size, const QStringList& texts) {
        const report::ReportOutput out = Output(rpt);
        ASSERT_GE(out.PageCount(), 1);
        const QString path = report::ReportRenderer::PrintToCurrentPrinter(out, caption);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(ItemSheetPdfPageSize(path), size);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                      pdf.count("/Type /Page>"),
                  out.PageCount());
        // The title's first character has an entry in the fonts' character maps.
        const QByteArray inflated = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
        const QByteArray code = QByteArray::number(rpt.Title().at(0).unicode(), 16).toUpper();
        EXPECT_TRUE(inflated.contains(code)) << "no ToUnicode entry for " << rpt.Title().left(1).toStdString();
        const QString text = reporttest::PdfText(path);
        EXPECT_TRUE(text.contains(ItemSheetNoBlanks(rpt.Title()))) << rpt.Title().toStdString();
        for (const QString& t : texts) EXPECT_TRUE(text.contains(ItemSheetNoBlanks(t))) << t.toStdString();
    }
};

TEST_F(ItemSheetDesignersPdf, EveryDesignerPrintsOnA3AndOnA4) {
    struct Paper {
        int setting;  // the virtual printer's paper setting: 1 A3, 2 A4
        const char* landscape;
        const char* portrait;
        const char* prefix;  // of the factory's designers by paper
    } papers[] = {{1, "1191x842", "842x1191", "rpt"}, {2, "842x595", "595x842", "rptA4"}};
    struct Key {
        const char* key;
        std::int16_t pType;  // the project kind it is printed for
        bool portrait;
        const char* designer;  // the same on every paper; null: by paper
    } keys[] = {{"GY08", 0, false, nullptr},     {"KX06", 4, false, nullptr},
                {"JY05", 6, false, "rptA4JY05"}, {"BD04_3_hn", 0, false, "rptBD04_3_hn"},
                {"GY09", 2, true, nullptr},      {"GY10", 0, false, nullptr},
                {"GY11", 0, false, nullptr},     {"GY12", 0, false, nullptr}};
    for (const Paper& paper : papers) {
        vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper.setting));
        for (const Key& k : keys) {
            const QString key = QString::fromLatin1(k.key);
            SCOPED_TRACE(key.toStdString() + " paper " + std::to_string(paper.setting));
            basMain::gclsProject->PType = k.pType;
            const std::unique_ptr<report::Report> rpt = basPublic::Report_Get(key);
            ASSERT_TRUE(rpt);
            EXPECT_EQ(basPublic::Report_DesignerName(key, rpt->paperSize, 0),
                      k.designer ? QString::fromLatin1(k.designer) : QString::fromLatin1(paper.prefix) + key);
            QStringList texts{QStringLiteral("示例路线"), QStringLiteral("示例编制人"), QStringLiteral("示例复核人")};
            if (key.startsWith(QStringLiteral("GY1")) || key == QStringLiteral("GY09"))
                texts << QStringLiteral("示例公路改建工程预算");
            else
                texts << QStringLiteral("工程细目");
            if (key == QStringLiteral("GY10")) texts << rpt->Text(QStringLiteral("txtXCFL"));
            if (key == QStringLiteral("GY11"))
                texts << rpt->Text(QStringLiteral("txtBBFY")) << rpt->Text(QStringLiteral("txtRCJPrice1"))
                      << rpt->Text(QStringLiteral("txtRCJPrice4"));
            if (key == QStringLiteral("GY12")) texts << QStringLiteral("机械工1");
            CheckPdf(*rpt, key, QString::fromLatin1(k.portrait ? paper.portrait : paper.landscape), texts);
        }
        // The designer no key leads to, created by name and given the printer's paper.
        basMain::gclsProject->PType = 0;
        std::unique_ptr<report::Report> yn = Create(QStringLiteral("rptA4GY08_yn"), Context(QStringLiteral("GY08")));
        yn->paperSize = vb::CurrentPrinter()->PaperSize;
        EXPECT_EQ(yn->Title(), QStringLiteral("分 项 工 程 单 价 分 析 表"));
        CheckPdf(*yn, QStringLiteral("GY08_yn"), QString::fromLatin1(paper.landscape),
                 {QStringLiteral("示例路线"), QStringLiteral("工程细目")});
    }
}

// Table 09 prints a material's loss rate as the screen grid totals it: the
// rate plus the rate per further handling for every handling after the first,
// so that the printed loss (312.50 x 1.30 % = 4.06) can be worked out from the
// printed row.
TEST_F(ItemSheetDesignersPdf, Table09PrintsTheLossRateWithItsFurtherHandlings) {
    Exec(QStringLiteral("UPDATE GYBB09 SET ZXCount = 1, ZXRate = 0.3"));
    Exec(QStringLiteral("UPDATE GYBB09 SET ZXCount = 2, SHValue = 4.06 WHERE Code = 31"));
    basMain::gclsProject->PType = 2;
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* count;    // handlings of the first row's material
        const char* further;  // its rate per further handling
        const char* rate;     // printed under the heading
    } cases[] = {{"2", "0.3", "1.30"}, {"3", "0.3", "1.60"}, {"1", "0.3", "1.00"}, {"2", "NULL", "1.00"}};
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE GYBB09 SET ZXCount = %1, ZXRate = %2 WHERE Code = 31")
                 .arg(QString::fromLatin1(c.count), QString::fromLatin1(c.further)));
        for (const int paper : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "handlings " << c.count << " x " << c.further << " paper " << paper);
            vb::SetCurrentPrinter(report::VirtualPdfPrinter(paper));
            const std::unique_ptr<report::Report> rpt = basPublic::Report_Get(QStringLiteral("GY09"));
            ASSERT_TRUE(rpt);
            const report::ReportOutput out = Output(*rpt);
            const QString pdf =
                dir.filePath(QStringLiteral("GY09-%1-%2-%3.pdf").arg(QString::fromLatin1(c.count)).arg(paper).arg(c.rate));
            ASSERT_TRUE(report::ReportRenderer::ExportPdf(out, pdf));
            printedcolumns::Column rate;
            rate.heading = QStringLiteral("场外运输损耗率（％）");
            printedcolumns::Column loss;
            loss.heading = QStringLiteral("场外运输损耗（元）");
            const std::vector<printedcolumns::Printed> printed = printedcolumns::ReadColumns(out, pdf, {rate, loss});
            ASSERT_TRUE(printed[0].found && printed[1].found);
            EXPECT_EQ(printed[0].value, QString::fromLatin1(c.rate));
            EXPECT_EQ(printed[1].value, QStringLiteral("4.06"));
        }
    }
}

}  // namespace
}  // namespace reporttemplatesguitest
