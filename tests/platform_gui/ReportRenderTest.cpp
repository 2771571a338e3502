#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "support/ReportFixtures.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestSupport.h"
#include "support/gui/GridMouse.h"

using namespace report;
using reporttest::SampleReport;

namespace {

// The sample report of the report model's tests, drawn: to PDF, to page images
// and in the preview window.

TEST_F(SampleReport, RendersToPdfAndToPageImages) {
    Report r = Make(kPaperA4, kLandscape);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    const ReportOutput out = Compute(r, *db);
    const QString path = dir.filePath(QStringLiteral("总决算表.pdf"));
    ASSERT_TRUE(ReportRenderer::ExportPdf(out, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_EQ(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"),
        out.PageCount());
    EXPECT_TRUE(pdf.contains("/FontFile"));  // embedded font
    // The text is searchable: the fonts' character maps hold the characters of the title (总 U+603B, 决 U+51B3).
    const QByteArray inflated = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
    EXPECT_TRUE(inflated.contains("603B")) << "no ToUnicode entry for 总";
    EXPECT_TRUE(inflated.contains("51B3")) << "no ToUnicode entry for 决";
    // The text extracts as drawn, no character mapped to a radical (工 U+2F2F,
    // 页 U+2EDA): blanks aside, pdftotext gives the title and "第1页共".
    const QString text = reporttest::PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("总决算表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("细目号"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第1页共"))) << text.toStdString();

    const QImage image = ReportRenderer::RenderImage(out, 0, 72);
    EXPECT_EQ(image.width(), 842);   // 16838 / 20 rounded up
    EXPECT_EQ(image.height(), 596);  // 11906 / 20 rounded up
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 500);
    // Nothing is drawn in the left margin (1418 twips = 70 px at 72 dpi).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 68; ++x) ASSERT_GT(qGray(image.pixel(x, y)), 200) << x << "," << y;
}

TEST_F(SampleReport, ThePreviewPagesZoomsAndSearches) {
    Report r = Make(kPaperA4);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    ReportOutput out = Compute(r, *db);
    const int pageOf30 = out.Find(QStringLiteral("细目30"));
    ASSERT_GT(pageOf30, 0);
    ReportViewer viewer;
    viewer.SetReport(std::move(out));
    viewer.show();
    EXPECT_FALSE(viewer.IsBusy());
    EXPECT_EQ(viewer.CurrentPage(), 0);
    EXPECT_TRUE(viewer.Search(QStringLiteral("细目30")));
    EXPECT_EQ(viewer.CurrentPage(), pageOf30);
    EXPECT_FALSE(viewer.Search(QStringLiteral("别的文件")));
    viewer.Refresh();
    EXPECT_EQ(viewer.CurrentPage(), 0);
    EXPECT_TRUE(viewer.LastPage());
    EXPECT_FALSE(viewer.NextPage());
    viewer.SetZoom(50);
    EXPECT_EQ(viewer.Zoom(), 50);
}

// The search box of the viewer, typed into and answered with Return: the
// page that holds the text shows with that text marked in yellow; a text no
// page holds leaves the page and says "未找到" beside the box.
TEST_F(SampleReport, ThePreviewSearchMarksWhatItFoundAndSaysWhenNothing) {
    Report r = Make(kPaperA4);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    ReportOutput out = Compute(r, *db);
    const int pageOf30 = out.Find(QStringLiteral("细目30"));
    ASSERT_GT(pageOf30, 0);
    ASSERT_EQ(out.Matches(pageOf30, QStringLiteral("细目30")).size(), 1u);
    ReportViewer viewer;
    viewer.SetReport(std::move(out));
    viewer.resize(900, 700);
    viewer.show();
    auto* box = viewer.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* said = viewer.findChild<QLabel*>(QStringLiteral("lblFind"));
    ASSERT_TRUE(box && said);
    auto yellow = [&] {
        const QImage page = viewer.findChild<QScrollArea*>()->widget()->grab().toImage();
        int n = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2) {
                const QColor c = page.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 180 && c.blue() < 80;
            }
        return n;
    };
    EXPECT_EQ(yellow(), 0);
    for (const QChar ch : QStringLiteral("细目30")) testsupport::Key(box, 0, Qt::NoModifier, QString(ch));
    testsupport::Key(box, Qt::Key_Return);
    EXPECT_EQ(viewer.CurrentPage(), pageOf30);
    EXPECT_EQ(viewer.Highlight(), QStringLiteral("细目30"));
    EXPECT_GT(yellow(), 20);
    EXPECT_TRUE(said->text().isEmpty());
    box->clear();
    for (const QChar ch : QStringLiteral("别的文件")) testsupport::Key(box, 0, Qt::NoModifier, QString(ch));
    testsupport::Key(box, Qt::Key_Return);
    EXPECT_EQ(said->text(), QStringLiteral("未找到"));
    EXPECT_EQ(viewer.CurrentPage(), pageOf30);
    EXPECT_EQ(yellow(), 0);
}

// The PDF button of the preview, clicked: the file chosen is written with the
// busy pointer, the status bar counting the pages ("PDF：<page>/<pages>"), and
// the bar then says where the file went. The document's title is the
// report's title without its letter-spacing. A file that cannot be written
// says so, and the bar does not claim it was.
TEST_F(SampleReport, ThePdfButtonCountsThePagesAndSaysWhereTheFileWent) {
    Report r = Make(kPaperA4);
    r.SetRecordSelectionFormula(QStringLiteral("{List.FID}=12"));
    ReportOutput out = Compute(r, *db);
    out.title = QStringLiteral("总 决 算 表");
    const int pages = out.PageCount();
    ASSERT_GT(pages, 1);
    ReportViewer viewer;
    viewer.SetReport(std::move(out));
    viewer.show();
    auto* pdf = viewer.findChild<QToolButton*>(QStringLiteral("btnPdf"));
    ASSERT_TRUE(pdf);
    struct Seen {
        QString text;
        int busy;
    };
    std::vector<Seen> seen;
    const auto sink = vb::SetStatusTextSink([&](const QString& text) { seen.push_back({text, vb::HourglassDepth()}); });
    const QString path = dir.filePath(QStringLiteral("决算.pdf"));
    QString chosen = path;
    const auto chooser = vb::SetFileChooser([&](const vb::FileDialogRequest& request) {
        EXPECT_TRUE(request.save);
        return vb::FileDialogAnswer::Choose({chosen});
    });
    QTest::mouseClick(pdf, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path));
    QStringList counted;
    for (const Seen& s : seen)
        if (s.text.startsWith(QStringLiteral("PDF："))) {
            counted << s.text;
            EXPECT_GT(s.busy, 0) << s.text.toStdString();
        }
    QStringList expected;
    for (int p = 1; p <= pages; ++p) expected << QStringLiteral("PDF：%1/%2").arg(p).arg(pages);
    EXPECT_EQ(counted, expected);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().text, QStringLiteral("已保存为 PDF 文件：") + QDir::toNativeSeparators(path));
    EXPECT_TRUE(vb::StatusIsResult());
    EXPECT_EQ(vb::HourglassDepth(), 0);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo (poppler-utils) is missing";
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Title:\\s+总决算表\\n"))));

    // A folder that does not exist.
    seen.clear();
    chosen = dir.filePath(QStringLiteral("没有的文件夹/决算.pdf"));
    {
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("不能写入文件：") + QDir::toNativeSeparators(chosen), vb::vbOK);
        QTest::mouseClick(pdf, Qt::LeftButton);
    }
    for (const Seen& s : seen) EXPECT_FALSE(s.text.startsWith(QStringLiteral("已保存"))) << s.text.toStdString();
    EXPECT_EQ(vb::HourglassDepth(), 0);
    vb::SetFileChooser(chooser);
    vb::SetStatusTextSink(sink);
}

}  // namespace
