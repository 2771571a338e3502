/*
 * Checks printed output in two ways. A recorder keeps each printed text with its page, x and y in
 * twips, and jobs sent to the virtual PDF printer leave files that are opened and read back. The
 * current printer, the status text and the application path are process-wide state, so the fixture
 * redirects the path to a temporary folder and resets all three after each test. A printer is
 * chosen, or cleared, before a document is built or a report is printed. The last two tests reach
 * the PDF printer through the service installation and the report renderer instead of a document.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QPrinterInfo>
#include <cmath>

#include "platform/Errors.h"
#include "platform/gui/GuiServices.h"
#include "platform/report/Report.h"
#include "platform/report_gui/PrinterDocument.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "support/ReportFixtures.h"
#include "support/TestSupport.h"

using namespace report;

namespace {

// The property-sheet block of a unit-price file: heads at columns 10/20/55/65/75.
TEST(PrinterDocument, TabsMoveToCharacterColumnsFromThePagesLeftEdge) {
    PrinterDocument doc = PrinterDocument::Recorder();
    doc.SetFontSize(8);
    doc.SetCurrentY(1134);
    doc.SetCurrentX(850);
    // The start at 850 must not shift the columns: Tab(10) means 9 widths from the page edge, not
    // 850 plus 9 widths.
    doc.Print({PrintItem::Tab(10), "代号", PrintItem::Tab(20), "名称", PrintItem::Tab(55), "单位", PrintItem::Tab(65),
               "定额单价", PrintItem::Tab(75), "预算单价"});
    const double w = doc.ColumnWidth();
    // With a width of 0 each expected x below would be 0 and the comparison would prove nothing
    // about columns.
    ASSERT_GT(w, 0);
    // Tab items only move the position, so ten items record five lines.
    ASSERT_EQ(doc.Lines().size(), 5u);
    const int columns[] = {10, 20, 55, 65, 75};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(doc.Lines()[i].x, (columns[i] - 1) * w) << i;
        EXPECT_DOUBLE_EQ(doc.Lines()[i].y, 1134);
    }
    EXPECT_EQ(doc.Lines()[3].text, QStringLiteral("定额单价"));
    EXPECT_DOUBLE_EQ(doc.CurrentY(), 1134 + doc.LineHeight());
    // Because Print leaves x at 0, a caller that wants a left margin has to set CurrentX before
    // each Print.
    EXPECT_DOUBLE_EQ(doc.CurrentX(), 0);  // the next line starts where the caller sets it
}

TEST(PrinterDocument, TextsStandInPrintZonesOf14Columns) {
    PrinterDocument doc = PrinterDocument::Recorder();
    doc.SetFontSize(8);
    doc.SetCurrentX(850);
    doc.SetCurrentY(1134);
    doc.Print({"定额号：1-1-1", "名称：人工挖土方", "单位：1000m3"});
    const double zone = 14 * doc.ColumnWidth();
    ASSERT_EQ(doc.Lines().size(), 3u);
    // The first item stands where the caller put it; it is not moved to a zone boundary.
    EXPECT_DOUBLE_EQ(doc.Lines()[0].x, 850);
    // Each later item starts at the next zone after the end of the one before.
    for (size_t i = 1; i < 3; ++i) {
        const double x = doc.Lines()[i].x;
        EXPECT_NEAR(std::fmod(x, zone), 0, 1e-6) << i;
        EXPECT_GT(x, doc.Lines()[i - 1].x);
    }
    // Bounds the jump as well: with the first text at 850, the second must start before one zone
    // plus 1700 twips, so a short text cannot push it several zones on.
    EXPECT_LT(doc.Lines()[1].x - doc.Lines()[0].x, zone + 850 + 1e-6);
}

TEST(PrinterDocument, ATabAlreadyPassedGoesToTheNextLine) {
    PrinterDocument doc = PrinterDocument::Recorder();
    doc.SetCurrentY(0);
    // Twenty full-width characters end far beyond column 3, so Tab(3) cannot be reached on the
    // same line.
    doc.Print({"一二三四五六七八九十一二三四五六七八九十", PrintItem::Tab(3), "x"});
    ASSERT_EQ(doc.Lines().size(), 2u);
    EXPECT_DOUBLE_EQ(doc.Lines()[1].y, doc.LineHeight());
    EXPECT_DOUBLE_EQ(doc.Lines()[1].x, 2 * doc.ColumnWidth());
    // One Print used two lines here: the break forced by the tab and the normal line end.
    EXPECT_DOUBLE_EQ(doc.CurrentY(), 2 * doc.LineHeight());
}

TEST(PrinterDocument, ALineFeedAloneGivesOneBlankLineAndPagesBreakAtTheBottomMargin) {
    PrinterDocument doc = PrinterDocument::Recorder(kPaperA4, kPortrait);
    doc.SetMargins(1134, 1134);
    doc.SetCurrentY(1134);
    doc.Print({"项目文件属性：路线一"});
    // The line feed must not add to the line end that Print makes anyway, or two blank lines would
    // result.
    doc.Print({"\n"});
    doc.Print({"工程所在地： 北京"});
    ASSERT_EQ(doc.Lines().size(), 2u);
    // The first text is at 1134, the blank line one height lower, this text two heights lower. The
    // line feed itself records no entry.
    EXPECT_DOUBLE_EQ(doc.Lines()[1].y, 1134 + 2 * doc.LineHeight());
    // Fill the page: the line that would cross 16838 - 1134 starts page 2 at the top margin.
    while (doc.PageCount() == 1) doc.Print({"行"});
    // The loop stops at the Print that opened the second page, so the last entry is the line that
    // was moved there.
    const PrinterDocument::Line& first = doc.Lines().back();
    // Pages are numbered from 0 in the recorded lines, while PageCount counts from 1.
    EXPECT_EQ(first.page, 1);
    EXPECT_DOUBLE_EQ(first.y, 1134);
    // No line on either page may end below 15704 twips; the small tolerance absorbs rounding from
    // adding up line heights.
    for (const auto& line : doc.Lines()) EXPECT_LE(line.y + doc.LineHeight(), 16838 - 1134 + 1e-6);
}

// Print jobs are written below the application path, so with the path set to this folder they
// disappear together with it.
struct VirtualPrinter : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { vb::SetAppPath(dir.path()); }
    void TearDown() override {
        vb::SetStatusText(QString());
        vb::SetCurrentPrinter(std::nullopt);
        vb::SetAppPath(QString());
    }
};

TEST_F(VirtualPrinter, WithoutAPrinterTheDocumentPrintsNothing) {
    vb::SetCurrentPrinter(std::nullopt);
    PrinterDocument doc;
    EXPECT_FALSE(doc.HasPrinter());
    doc.Print({"项目文件属性：路线一"});
    EXPECT_EQ(doc.EndDoc(), QString());
    // Not even the output folder is created when there is no printer.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("打印输出"))).exists());
}

TEST_F(VirtualPrinter, JobsOfThePdfPrinterGoToThePrintFolder) {
    vb::SetCurrentPrinter(VirtualPdfPrinter());
    PrinterDocument doc;
    doc.SetFontSize(8);
    doc.SetCurrentY(1134);
    doc.SetCurrentX(850);
    doc.Print({"项目文件属性：路线一"});
    // The title becomes the start of the file name; what stands between the space after it and the
    // extension is left open.
    const QString path = doc.EndDoc(QStringLiteral("属性表"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(dir.filePath(QStringLiteral("打印输出/属性表 "))));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".pdf")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // A second job in the same second gets its own file.
    EXPECT_NE(PdfJobPath(QStringLiteral("属性表")), path);
}

// A property sheet as the project file prints it: a head line, "name： text"
// lines, a blank line, the new-materials block with heads at Tab(10/20/55/65/75),
// a quota line in print zones, and enough lines for a second page.
TEST_F(VirtualPrinter, APropertySheetPrintsIntoAPdfWithItsPagesAndTexts) {
    vb::SetCurrentPrinter(VirtualPdfPrinter());
    // Cleared first, so that the path found in the status text later must come from EndDoc.
    vb::SetStatusText(QString());
    PrinterDocument doc;
    doc.SetFontSize(8);
    doc.SetMargins(1134, 1134);
    doc.SetCurrentY(1134);
    // Sets x again for each line, since Print leaves it at 0.
    auto line = [&](std::initializer_list<PrintItem> items) {
        doc.SetCurrentX(850);
        doc.Print(items);
    };
    line({"项目文件属性：路线一"});
    line({"工程所在地： 北京"});
    line({"\n"});
    line({"新增工料机："});
    line({PrintItem::Tab(10), "代号", PrintItem::Tab(20), "名称", PrintItem::Tab(55), "单位", PrintItem::Tab(65),
          "定额单价", PrintItem::Tab(75), "预算单价"});
    line({PrintItem::Tab(10), "1001", PrintItem::Tab(20), "人工", PrintItem::Tab(55), "工日", PrintItem::Tab(65),
          "49.20", PrintItem::Tab(75), "55.00"});
    line({"定额号：1-1-1", "名称：人工挖土方", "单位：1000m3"});
    while (doc.PageCount() < 2) line({"补充定额"});
    // The loop ended with a line already on the second page, so this one lands there too.
    line({"预算单价合计"});

    // Where the texts stand: Tab columns from the page's left edge, zones of 14 columns.
    const double w = doc.ColumnWidth();
    // Matches the whole text, so "预算单价" does not find "预算单价合计". The pointers refer to the
    // document's own lines and are used only before EndDoc.
    auto find = [&](const QString& text) -> const PrinterDocument::Line* {
        for (const auto& l : doc.Lines())
            if (l.text == text) return &l;
        return nullptr;
    };
    ASSERT_NE(find(QStringLiteral("预算单价")), nullptr);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("预算单价"))->x, 74 * w);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("名称"))->x, 19 * w);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("项目文件属性：路线一"))->x, 850);
    const PrinterDocument::Line* zone2 = find(QStringLiteral("名称：人工挖土方"));
    ASSERT_NE(zone2, nullptr);
    EXPECT_NEAR(std::fmod(zone2->x, 14 * w), 0, 1e-6);
    EXPECT_DOUBLE_EQ(find(QStringLiteral("工程所在地： 北京"))->y - find(QStringLiteral("项目文件属性：路线一"))->y,
                     doc.LineHeight());
    EXPECT_DOUBLE_EQ(find(QStringLiteral("新增工料机："))->y - find(QStringLiteral("工程所在地： 北京"))->y,
                     2 * doc.LineHeight());  // the blank line between
    EXPECT_EQ(find(QStringLiteral("预算单价合计"))->page, 1);

    const QString path = doc.EndDoc(QStringLiteral("项目文件属性"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(vb::StatusText(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    // "/Type /Page" is also the beginning of "/Type /Pages", the page tree node. Counting it only
    // with a following delimiter keeps the tree node out of the total.
    const qsizetype pages =
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>");
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(pdf.contains("/FontFile"));  // embedded font
    // Searchable text: the character map names the characters printed (项 U+9879, 预 U+9884, 拢 never printed).
    const QByteArray inflated = (pdf + reporttest::InflatedStreams(pdf)).toUpper();
    EXPECT_TRUE(inflated.contains("<9879>"));
    EXPECT_TRUE(inflated.contains("<9884>"));
    // A code that was not printed must be missing, which shows that the two hits above do not come
    // from a map listing everything.
    EXPECT_FALSE(inflated.contains("<62E2>"));
    // The text extracts as drawn (pdftotext, blanks aside).
    const QString text = reporttest::PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("项目文件属性：路线一"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("工程所在地：北京"))) << text.toStdString();
}

TEST_F(VirtualPrinter, AMachineWithoutPrintQueuesGetsThePdfPrinter) {
    vb::SetCurrentPrinter(std::nullopt);
    // The function steps in only where no queue exists, so a machine with one cannot show this
    // case.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a print queue";
    EXPECT_TRUE(UseVirtualPdfPrinterWhenNone(1));
    const vb::Printer* p = vb::CurrentPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->DeviceName, QStringLiteral("PDF"));
    EXPECT_TRUE(p->DriverName.isEmpty());
    EXPECT_TRUE(p->Port.isEmpty());
    EXPECT_EQ(p->PaperSize, 8);  // the setting PaperSize 1 is A3
    // A current printer is kept.
    EXPECT_FALSE(UseVirtualPdfPrinterWhenNone(0));
    // The refused call leaves the paper size of the first call as well.
    EXPECT_EQ(vb::CurrentPrinter()->PaperSize, 8);
}

TEST_F(VirtualPrinter, TheProgramStartsWithThePdfPrinterWhenNoneIsInstalled) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a print queue";
    // The services the program installs, put back afterwards.
    const vb::MsgBoxResponder msgBox = vb::SetMsgBoxResponder({});
    const vb::FileChooser chooser = vb::SetFileChooser({});
    const vb::BusyCursorSink busy = vb::SetBusyCursorSink({});
    const vb::Clipboard::Backend clipboard = vb::Clipboard::SetBackend({});
    const vb::ScreenMetricsProvider screen = vb::SetScreenMetricsProvider({});
    const vb::TextWidthMeasure measure = vb::SetTextWidthMeasure({});
    const vb::DocumentOpener opener = vb::SetDocumentOpener({});
    const vb::PrinterListProvider printers = vb::SetPrinterListProvider({});
    const vb::PrintSetupDialog setup = vb::SetPrintSetupDialog({});
    // Starting from no printer means that the one found below was set by the installation.
    vb::SetCurrentPrinter(std::nullopt);

    platform::gui::InstallGuiServices();
    const vb::Printer* current = vb::CurrentPrinter();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->DeviceName, QStringLiteral("PDF"));
    // Installation alone gives A4; the paper setting is applied as a separate step further down.
    EXPECT_EQ(current->PaperSize, kPaperA4);
    ASSERT_EQ(vb::Printers().size(), 1u);
    EXPECT_EQ(vb::Printers()[0].DeviceName, QStringLiteral("PDF"));
    vb::ApplyPaperSizeSetting(1);  // the start-up's paper setting: A3
    EXPECT_EQ(vb::CurrentPrinter()->PaperSize, kPaperA3);
    ReportOutput out;
    out.pageSize = PaperTwips(kPaperA3, kLandscape);
    // Empty pages are enough, because only the path and the existence of the file are checked.
    out.pages.resize(2);
    const QString path = ReportRenderer::PrintToCurrentPrinter(out, QStringLiteral("02表"));
    EXPECT_TRUE(path.startsWith(dir.filePath(QStringLiteral("打印输出/02表 "))));
    EXPECT_TRUE(QFile::exists(path));

    vb::SetMsgBoxResponder(msgBox);
    vb::SetFileChooser(chooser);
    vb::SetBusyCursorSink(busy);
    vb::Clipboard::SetBackend(clipboard);
    vb::SetScreenMetricsProvider(screen);
    vb::SetTextWidthMeasure(measure);
    vb::SetDocumentOpener(opener);
    vb::SetPrinterListProvider(printers);
    vb::SetPrintSetupDialog(setup);
}

TEST_F(VirtualPrinter, AReportWithoutAPrinterIsRefused) {
    vb::SetCurrentPrinter(std::nullopt);
    ReportOutput out;
    out.pages.resize(1);
    try {
        ReportRenderer::PrintToCurrentPrinter(out, QStringLiteral("GY01"));
        // Reached only if the call returns without throwing.
        FAIL() << "printed without a printer";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("打印机未选定！"));
    }
    // The same output now prints, so the refusal depended on the missing printer and not on the
    // report.
    vb::SetCurrentPrinter(VirtualPdfPrinter());
    const QString path = ReportRenderer::PrintToCurrentPrinter(out, QStringLiteral("01表"));
    EXPECT_TRUE(QFile::exists(path));
    // Unlike EndDoc, the renderer leaves the status text alone.
    EXPECT_EQ(vb::StatusText(), QString());  // the caller shows the path
}

}  // namespace
