// The template description of the designers drawn into a PDF: the title block
// and the column headings on every page, the page footer with the page count,
// the texts extractable as written in the reports' font.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/report/ReportLayout.h"
#include "platform/report_gui/ReportRenderer.h"
#include "reporttemplates/ReportFrame.h"
#include "support/ReportFixtures.h"

namespace reporttemplatesguitest {
namespace {

class FramePdf : public reporttest::SampleReport {};

TEST_F(FramePdf, TheHeadAndTheColumnHeadingsPrintOnEveryPage) {
    reporttemplates::Template t;
    t.key = QStringLiteral("GY01");
    t.paperSize = report::kPaperA4;
    t.orientation = report::kPortrait;
    t.defaultTitle = QStringLiteral("总　　预　　算　　表");
    t.texts = {{QStringLiteral("txtFileName"), QString(), QStringLiteral("编制范围："), 0}};
    t.tables = {report::Table(QStringLiteral("List"))};
    t.order = {QStringLiteral("List.WBS")};
    t.columns = {{QStringLiteral("细目号"), QStringLiteral("List.WBS"), 1500},
                 {QStringLiteral("工程或费用名称"), QStringLiteral("List.Name"), 3000},
                 {QStringLiteral("金额（元）"), QStringLiteral("List.JEValue"), 2000, report::Align::Right,
                  QStringLiteral("0")}};
    t.rowHeight = 900;  // tall rows: 30 rows make three pages
    auto rpt = reporttemplates::MakeTemplate(t);
    rpt->SetText(QStringLiteral("txtFileName"), QStringLiteral("示例路线"));
    rpt->SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    const report::ReportOutput out = report::Compute(*rpt, *db);
    ASSERT_GE(out.PageCount(), 2);
    const QString path = dir.filePath(QStringLiteral("frame.pdf"));
    ASSERT_TRUE(report::ReportRenderer::ExportPdf(out, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    const QByteArray inflated = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
    EXPECT_TRUE(inflated.contains("9884")) << "no ToUnicode entry for 预";
    const QString text = reporttest::PdfText(path);
    EXPECT_EQ(text.count(QStringLiteral("总预算表")), out.PageCount()) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("工程或费用名称")), out.PageCount());
    EXPECT_EQ(text.count(QStringLiteral("编制范围：示例路线")), out.PageCount());
    for (int p = 1; p <= out.PageCount(); ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页共%2页").arg(p).arg(out.PageCount()))) << p;
}

}  // namespace
}  // namespace reporttemplatesguitest
