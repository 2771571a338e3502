// The estimate designers printed through the virtual PDF printer, on A3 and
// on A4, for the computed sample route file: the pages of the table, the
// title and every text the designer set extractable as written in the
// reports' font, the column headings and "第 N 页 共 M 页" on every page.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "support/DesignerFixture.h"
#include "support/ReportFixtures.h"

namespace reporttemplatesguitest {
namespace {

// Renders each listed estimate designer for the computed sample file, prints it to a PDF and holds
// the file against the rendered output it came from. The first test goes from designer to output
// to file, then reads the file twice: as raw bytes for page objects and fonts, and as extracted
// text for wording. The second stays on the rendered pages and checks how table 02 is split. Both
// set the application path and compute before they create a designer.
class EstimatePdf : public testsupport::DesignerFixture {};

// Expected texts lose their blanks because the extracted text is matched without them, as in
// 第1页共2页. The ideographic space U+3000 needs its own removal: without Unicode properties, \s does
// not match it.
QString EstPdfSquash(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove(QChar(0x3000));
    return text;
}

TEST_F(EstimatePdf, EveryDesignerPrintsOnA3AndA4WithItsTitleTextsAndPages) {
    vb::SetAppPath(sys.Folder());
    Compute();
    const char* const names[] = {"rptFB01",   "rptGY01",   "rptA4GY01", "rptGY01_1",   "rptA4GY01_1",
                                 "rptGY01_2", "rptGY02",   "rptA4GY02", "rptGY02_1",   "rptA4GY02_1",
                                 "rptGY03",   "rptA4GY03", "rptKX09",   "rptA4KX09",   "rptA4JY07",
                                 "rptGY04",   "rptA4GY04", "rptGY04_1", "rptA4GY04_1", "rptGY05",
                                 "rptA4GY05", "rptGY06",   "rptA4GY06", "rptGY07",     "rptA4GY07"};
    pType = 4;
    int multiPage = 0;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        // Both paper variants of a designer share one key: rptGY01_1 drops 3 characters and
        // rptA4GY01_1 drops 5, each leaving GY01_1.
        const QString key = name.mid(name.startsWith(QStringLiteral("rptA4")) ? 5 : 3);
        // Both sizes are forced on every designer, whatever its name says, so the 25 names give 50
        // runs.
        for (const int paper : {report::kPaperA3, report::kPaperA4}) {
            SCOPED_TRACE(testing::Message() << n << " paper " << paper);
            auto rpt = Create(name, Context(key));
            ASSERT_TRUE(rpt);
            const int orientation = rpt->orientation;
            rpt->paperSize = paper;
            const report::ReportOutput out = Output(*rpt);
            ASSERT_GT(out.PageCount(), 0);
            EXPECT_EQ(out.pageSize, report::PaperTwips(paper, orientation));
            EXPECT_LE(out.scale, 1.0);
            const QString path = report::ReportRenderer::PrintOn(
                report::VirtualPdfPrinter(paper == report::kPaperA3 ? 1 : 0), out, name);
            ASSERT_TRUE(QFile::exists(path));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray pdf = f.readAll();
            // The character after /Page must be a delimiter; a bare search would also count the
            // /Type /Pages tree nodes.
            EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
                          pdf.count("/Type /Page>"),
                      out.PageCount());
            EXPECT_TRUE(pdf.contains("/FontFile"));
            // The title's first character has its ToUnicode entry.
            const QByteArray inflated = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
            // The code point is sought as hex digits, 第 for instance as 7B2C; both sides are
            // upper-cased because the digits may be written in either case.
            const QByteArray hex = QByteArray::number(rpt->Title().at(0).unicode(), 16).toUpper();
            EXPECT_TRUE(inflated.contains(hex)) << hex.constData();
            const QString text = reporttest::PdfText(path);
            EXPECT_EQ(text.count(EstPdfSquash(rpt->Title())), out.PageCount()) << text.toStdString();
            for (const QString& t : rpt->TextNames()) {
                const QString value = EstPdfSquash(rpt->Text(t));
                if (!value.isEmpty()) {
                    EXPECT_TRUE(text.contains(value)) << t.toStdString() << " " << value.toStdString();
                }
            }
            EXPECT_EQ(text.count(QStringLiteral("示例公路改建工程预算")), out.PageCount());
            for (int p = 1; p <= out.PageCount(); ++p)
                EXPECT_TRUE(text.contains(QStringLiteral("第%1页共%2页").arg(p).arg(out.PageCount()))) << p;
            if (out.PageCount() > 1) ++multiPage;
        }
    }
    // Counts runs, not designers, so one designer can add two. At least five runs must pass page
    // one, or the page-number checks would prove little.
    EXPECT_GT(multiPage, 4);
}

// Table 02 prints one page per page row of its work table, each headed with
// the items of that page.
TEST_F(EstimatePdf, TableTwoPrintsAPageForEachPageOfItsItems) {
    vb::SetAppPath(sys.Folder());
    Compute();
    auto rpt = Create(QStringLiteral("rptGY02"), Context(QStringLiteral("GY02")));
    const report::ReportOutput out = Output(*rpt);
    const QStringList heads = Rows("SELECT hX1 FROM GYBB02H WHERE FID = 110 ORDER BY PageNo");
    ASSERT_FALSE(heads.isEmpty());
    EXPECT_GE(out.PageCount(), heads.size());
    int from = 0;
    for (const QString& head : heads) {
        const int page = out.Find(head, from);
        EXPECT_GE(page, from) << head.toStdString();
        // The next search starts behind the page just found, so headings must come in PageNo order
        // and no two can be satisfied by the same page.
        from = page + 1;
    }
    for (int p = 0; p < out.PageCount(); ++p) EXPECT_TRUE(out.pages[p].Texts().contains(QStringLiteral("规格名称")));
}

}  // namespace
}  // namespace reporttemplatesguitest
