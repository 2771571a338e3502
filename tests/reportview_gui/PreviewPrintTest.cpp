// The print preview, its PDF and print buttons, and the batch print of the
// ticked entries on the virtual PDF printer, checked as text with the PDF
// tools (pdftotext, pdfinfo).

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "database/basPublic_Lookups.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/Session.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview_gui/ReportFixture.h"

namespace reportviewtest {
namespace {

// The output of a PDF tool; the test fails, not skips, without the tool.
QString PdfTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString() << " is missing (poppler-utils)";
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString NoBlanks(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

class PreviewPrint : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        StandIn(QStringLiteral("rptA4GY01"), false, QStringLiteral("总预算表"));
        StandIn(QStringLiteral("rptA4GY03"), true, QStringLiteral("建安工程费计算表"));
        StandIn(QStringLiteral("rptGY01"), false, QStringLiteral("总预算表"));
        StandIn(QStringLiteral("rptGY03"), true, QStringLiteral("建安工程费计算表"));
    }
    // The PDF jobs of the virtual printer, by name.
    QStringList Jobs() {
        QStringList out;
        QDirIterator it(folder + QStringLiteral("打印输出"), {QStringLiteral("*.pdf")}, QDir::Files);
        while (it.hasNext()) out << it.next();
        out.sort();
        return out;
    }
    // The leftmost word of every page in points (pdftotext -bbox).
    double LeftmostWord(const QString& pdf) {
        const QString xml = PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        double left = 1e9;
        static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
        for (auto m = word.globalMatch(xml); m.hasNext();) left = std::min(left, m.next().captured(1).toDouble());
        return left;
    }
    QString PageSize(const QString& pdf) {
        const QString info = PdfTool(QStringLiteral("pdfinfo"), {pdf});
        static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
        const auto m = size.match(info);
        return m.hasMatch() ? QString::number(qRound(m.captured(1).toDouble())) + "x" +
                                  QString::number(qRound(m.captured(2).toDouble()))
                            : QString();
    }
};

TEST_F(PreviewPrint, ThePreviewAlwaysShowsTheReportLastChosen) {
    Printer(9);
    OpenFile(0, 10);
    // Nothing selected: an empty preview.
    basMain::File_PrintPreview();
    ASSERT_TRUE(frmPreview::Exists());
    EXPECT_EQ(frmPreview::Instance().Report(), nullptr);
    delete &frmPreview::Instance();

    List().SetSelectedItem(List().Item("GY01"));
    basMain::File_PrintPreview();
    frmPreview& preview = frmPreview::Instance();
    ASSERT_TRUE(preview.Report());
    auto* sub = qobject_cast<QMdiSubWindow*>(preview.parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isMaximized() || sub->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview.CRViewer91->Output().pageSize, report::PaperTwips(9, report::kPortrait));
    EXPECT_GT(preview.CRViewer91->PageCount(), 0);
    EXPECT_EQ(preview.Report()->key, QStringLiteral("GY01"));
    // Another entry and a second call: the same window, showing the report
    // last chosen (table 03), never the one it showed first.
    List().SetSelectedItem(List().Item("GY03"));
    R().lvList_XM_DblClick();
    EXPECT_EQ(&frmPreview::Instance(), &preview);
    ASSERT_TRUE(frmPreview::Instance().Report());
    EXPECT_EQ(frmPreview::Instance().Report()->key, QStringLiteral("GY03"));
    // And back to table 01 from the menu.
    List().SetSelectedItem(List().Item("GY01"));
    basMain::File_PrintPreview();
    EXPECT_EQ(frmPreview::Instance().Report()->key, QStringLiteral("GY01"));
    List().SetSelectedItem(List().Item("GY03"));
    int previews = 0;
    for (QMdiSubWindow* w : frmMain::Instance().MDIClient()->subWindowList()) previews += w->widget() == &preview;
    EXPECT_EQ(previews, 1);
    // Closed and opened again: the entry selected now, landscape.
    delete &frmPreview::Instance();
    basMain::File_PrintPreview();
    EXPECT_EQ(frmPreview::Instance().CRViewer91->Output().pageSize, report::PaperTwips(9, report::kLandscape));
    // The edit commands do nothing on it.
    PaneCommands& pane = frmPreview::Instance();
    pane.Data_Copy();
    pane.Data_Delete();
}

// The preview shows the key it is handed, whoever reads the list: without
// the item list window (and so without a report list) it shows that key all
// the same; the report list's one reader then has no key.
TEST_F(PreviewPrint, ThePreviewShowsTheKeyItIsHanded) {
    Printer(9);
    OpenFile(0, 10);
    List().SetSelectedItem(List().Item("GY01"));
    delete &W();
    ASSERT_EQ(ReportListGui::Get(), nullptr);
    EXPECT_EQ(ReportListGui::SelectedKey(), QString());
    frmPreview::Preview_Show(QStringLiteral("GY03"));
    ASSERT_TRUE(frmPreview::Instance().Report());
    EXPECT_EQ(frmPreview::Instance().Report()->key, QStringLiteral("GY03"));
    EXPECT_GT(frmPreview::Instance().CRViewer91->PageCount(), 0);
    // The menu's preview hands it no key: the preview is emptied.
    basMain::File_PrintPreview();
    EXPECT_EQ(frmPreview::Instance().Report(), nullptr);
    EXPECT_EQ(frmPreview::Instance().CRViewer91->PageCount(), 0);
}

// A report list whose window is let go (its deletion pending) is no longer
// read: the selection of a list about to go hands the preview nothing.
TEST_F(PreviewPrint, TheListOfAWindowLetGoIsNotRead) {
    OpenFile(0, 10);
    List().SetSelectedItem(List().Item("GY01"));
    ASSERT_EQ(ReportListGui::SelectedKey(), QStringLiteral("GY01"));
    frmList_XM& window = W();
    SingleInstance_LetGo(&window);
    EXPECT_EQ(ReportListGui::Get(), nullptr);
    EXPECT_EQ(ReportListGui::SelectedKey(), QString());
    delete &window;
}

// Escape in the preview closes it as its close box does.
TEST_F(PreviewPrint, EscapeClosesThePreview) {
    Printer(9);
    OpenFile(0, 10);
    frmMain& main = frmMain::Instance();
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    List().SetSelectedItem(List().Item("GY01"));
    R().lvList_XM_DblClick();
    ASSERT_TRUE(frmPreview::Exists());
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(frmPreview::Instance().parentWidget());
    ASSERT_TRUE(frame);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    ASSERT_TRUE(focus == &frmPreview::Instance() || frmPreview::Instance().isAncestorOf(focus))
        << "the preview shown has the focus";
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPreview::Exists());
    EXPECT_FALSE(frame);
}

TEST_F(PreviewPrint, AKeyWithoutADesignerSaysSoOnceAndTheViewerStaysEmpty) {
    Printer(9);
    OpenFile(0, 10);
    List().SetSelectedItem(List().Item("GY05"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("该报表暂无打印格式：【05】设备工具器具购置费计算表"), vb::vbOK, QStringLiteral("TARVO"));
    basMain::File_PrintPreview();
    basMain::File_PrintPreview();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(frmPreview::Instance().CRViewer91->PageCount(), 0);
}

// Table 10 of a cost file whose unit-price file the project does not hold:
// its designer ends with "找不到单价文件" & n, and the preview shows the report
// as far as it was set, without a word.
TEST_F(PreviewPrint, APreviewEndedByAMissingUnitPriceFileShowsWhatWasSet) {
    reporttemplates::ReportDesigners_Register();
    Printer(8);
    auto file = OpenFile(0, 10);
    file->Property_Set(QStringLiteral("预算单价文件"), 999);
    List().SetSelectedItem(List().Item("GY10"));
    testsupport::ScriptedMsgBox boxes;
    basMain::File_PrintPreview();
    const report::Report* shown = frmPreview::Instance().Report();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->RecordSelectionFormula(), QStringLiteral("{GYBB10.FID}=999"));
    EXPECT_EQ(shown->Text(QStringLiteral("txtFileName")), QStringLiteral("路线甲"));
    EXPECT_GT(frmPreview::Instance().CRViewer91->PageCount(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PreviewPrint, ThePdfAndPrintButtonsOfTheViewer) {
    Printer(9);
    OpenFile(0, 10);
    List().SetSelectedItem(List().Item("GY01"));
    basMain::File_PrintPreview();
    report::ReportViewer& viewer = *frmPreview::Instance().CRViewer91;
    // Cancel writes nothing; a chosen file gets the report.
    const QString path = folder + QStringLiteral("预览.pdf");
    const auto old = vb::SetFileChooser([](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Cancel(); });
    viewer.SavePdf();
    EXPECT_FALSE(QFile::exists(path));
    vb::SetFileChooser([path](const vb::FileDialogRequest& r) {
        EXPECT_TRUE(r.save);
        return vb::FileDialogAnswer::Choose({path});
    });
    viewer.SavePdf();
    vb::SetFileChooser(old);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(NoBlanks(PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}))
                    .contains(QStringLiteral("总预算表")));

    // The print button: the dialog preset from the printer; Cancel prints
    // nothing, OK prints on the printer chosen (here "print to file").
    const QString printed = folder + QStringLiteral("打印.pdf");
    int asked = 0;
    const auto dialog = report::ReportViewer::SetPrintDialog([&](QPrinter& printer, QWidget*) {
        ++asked;
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        return false;
    });
    EXPECT_FALSE(viewer.PrintWithDialog());
    report::ReportViewer::SetPrintDialog([&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    EXPECT_TRUE(viewer.PrintWithDialog());
    report::ReportViewer::SetPrintDialog(dialog);
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(QFile::exists(printed));
    EXPECT_TRUE(NoBlanks(PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")}))
                    .contains(QStringLiteral("工程费用")));
}

struct PrintCase {
    int paperSetting;  // 1 A3, 2 A4
    float cm;
    const char* size[2];  // pdfinfo size of the portrait and of the landscape job
    double left[2];       // twips: the left margins the factory set
};

// The ticked entries print in list order, each its own PDF job on the virtual
// printer; the texts extract as drawn; paper and margins as set.
TEST_F(PreviewPrint, TickedEntriesPrintAsPdfJobs) {
    const PrintCase cases[] = {
        {2, 1, {"595x842", "842x595"}, {850, 567}},
        {1, 2, {"842x1191", "1191x842"}, {1418, 1134}},
    };
    OpenFile(0, 10);
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.cm);
        QDir(folder + QStringLiteral("打印输出")).removeRecursively();
        vb::SetCurrentPrinter(report::VirtualPdfPrinter(c.paperSetting));
        basMain::TopMargin = basMain::BottomMargin = basMain::LeftMargin = basMain::RightMargin = c.cm;
        basPublic::Margin_Set();
        // The A3 designers on A3 paper, the A4 ones on A4.
        for (int i = 1; i <= List().Count(); ++i) grid::ListView::SetChecked(List().Item(i), false);
        grid::ListView::SetChecked(List().Item("GY01"), true);
        grid::ListView::SetChecked(List().Item("GY03"), true);
        List().SetSelectedItem(nullptr);
        statuses.clear();
        // The one message: where the files went, with the offer to open the folder.
        testsupport::ScriptedMsgBox boxes;
        const QString where = QDir::toNativeSeparators(QDir(folder + QStringLiteral("打印输出")).absolutePath());
        boxes.Expect(QStringLiteral("已将 2 张报表打印为 PDF 文件，保存在文件夹：\n") + where +
                         QStringLiteral("\n\n是否打开该文件夹？"),
                     vb::vbNo, QStringLiteral("TARVO"));
        basMain::File_Print();
        EXPECT_EQ(boxes.Last().buttons, vb::vbYesNo);
        EXPECT_EQ(vb::HourglassDepth(), 0);
        ASSERT_EQ(statuses.size(), 18);
        EXPECT_EQ(statuses.first(), QStringLiteral("打印：【附表01】原始数据表"));
        EXPECT_EQ(statuses.at(16), QStringLiteral("打印：【12】辅助生产工料机单位数量表"));
        EXPECT_EQ(statuses.last(), QStringLiteral("已打印到文件夹：") + where);
        const QStringList jobs = Jobs();
        ASSERT_EQ(jobs.size(), 2);
        // TARVO_KEEP_PDF=<folder> keeps the jobs to look at.
        if (qEnvironmentVariableIsSet("TARVO_KEEP_PDF")) {
            for (const QString& job : jobs)
                QFile::copy(job, qEnvironmentVariable("TARVO_KEEP_PDF") + QLatin1Char('/') +
                                     QString::number(c.paperSetting) + QFileInfo(job).fileName());
        }
        for (int j = 0; j < 2; ++j) {
            // In list order: GY01 (portrait) before GY03 (landscape).
            const QString job = jobs.filter(j == 0 ? QStringLiteral("【01】") : QStringLiteral("【03】")).value(0);
            ASSERT_FALSE(job.isEmpty());
            const QString text = NoBlanks(PdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), job,
                                                                              QStringLiteral("-")}));
            EXPECT_TRUE(text.contains(j == 0 ? QStringLiteral("总预算表") : QStringLiteral("建安工程费计算表")));
            EXPECT_TRUE(text.contains(QStringLiteral("工程费用"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("第1页共1页"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("n1.1"))) << "a cell of the file's items";
            EXPECT_EQ(PageSize(job), QString::fromLatin1(c.size[j]));
            EXPECT_GE(LeftmostWord(job), c.left[j] / 20.0 - 0.5);
        }
    }
}

// The message of a batch print says what was written: each PDF file counts,
// the file's property sheet printed before the raw-data appendix included.
TEST_F(PreviewPrint, TheBatchPrintSaysWhatItWrote) {
    StandIn(QStringLiteral("rptFB01"), false, QStringLiteral("原始数据表"));
    const struct {
        std::vector<const char*> ticked;
        const char* told;
        int jobs;
        int sheets;
    } cases[] = {
        {{"GY01", "GY03"}, "已将 2 张报表打印为 PDF 文件", 2, 0},
        {{"FB01", "GY01"}, "已将 2 张报表和文件属性表打印为 3 个 PDF 文件", 3, 1},
        {{"FB01"}, "已将 1 张报表和文件属性表打印为 2 个 PDF 文件", 2, 1},
    };
    OpenFile(0, 10);
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        QDir(folder + QStringLiteral("打印输出")).removeRecursively();
        for (int i = 1; i <= List().Count(); ++i) grid::ListView::SetChecked(List().Item(i), false);
        for (const char* key : c.ticked) grid::ListView::SetChecked(List().Item(key), true);
        List().SetSelectedItem(nullptr);
        testsupport::ScriptedMsgBox boxes;
        const QString where = QDir::toNativeSeparators(QDir(folder + QStringLiteral("打印输出")).absolutePath());
        boxes.Expect(QString::fromUtf8(c.told) + QStringLiteral("，保存在文件夹：\n") + where +
                         QStringLiteral("\n\n是否打开该文件夹？"),
                     vb::vbNo, QStringLiteral("TARVO"));
        basMain::File_Print();
        const QStringList jobs = Jobs();
        EXPECT_EQ(jobs.size(), c.jobs);
        const QStringList sheets = jobs.filter(QStringLiteral("属性表"));
        ASSERT_EQ(sheets.size(), c.sheets);
        for (const QString& sheet : sheets)
            EXPECT_TRUE(NoBlanks(PdfTool(QStringLiteral("pdftotext"), {sheet, QStringLiteral("-")}))
                            .contains(QStringLiteral("项目文件属性：")));
    }
}

// 是 to opening the folder opens the folder itself; where the desktop has no
// program for a folder, a second message names the folder and what to open
// instead, never "文件未找到".
TEST_F(PreviewPrint, OpeningTheFolderOpensItOrSaysWhereItIs) {
    OpenFile(0, 10);
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(2));
    const QString where = QDir::toNativeSeparators(QDir(folder + QStringLiteral("打印输出")).absolutePath());
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a program opens folders" : "none does");
        QStringList opened;
        const vb::DocumentOpener before = vb::SetDocumentOpener([&](const QString& path) {
            opened << path;
            return opens;
        });
        for (int i = 1; i <= List().Count(); ++i) grid::ListView::SetChecked(List().Item(i), false);
        grid::ListView::SetChecked(List().Item("GY01"), true);
        List().SetSelectedItem(nullptr);
        {
            testsupport::ScriptedMsgBox boxes;
            boxes.Expect(QStringLiteral("已将 1 张报表打印为 PDF 文件，保存在文件夹：\n") + where +
                             QStringLiteral("\n\n是否打开该文件夹？"),
                         vb::vbYes, QStringLiteral("TARVO"));
            if (!opens)
                boxes.Expect(QStringLiteral("无法打开文件夹：本机没有设置打开文件夹的程序。\nPDF 文件保存在：\n") + where +
                                 QStringLiteral("\n处理建议：请在文件管理器中打开该文件夹，或用 PDF 阅读器打开其中的文件。"),
                             vb::vbOK, QStringLiteral("TARVO"));
            basMain::File_Print();
            EXPECT_EQ(boxes.Pending(), 0);
        }
        vb::SetDocumentOpener(before);
        EXPECT_EQ(opened, QStringList{where});
    }
}

TEST_F(PreviewPrint, WithNothingTickedNothingPrintsAndAKeyWithoutDesignerEndsTheRun) {
    vb::SetCurrentPrinter(report::VirtualPdfPrinter(2));
    OpenFile(0, 10);
    List().SetSelectedItem(nullptr);
    basMain::File_Print();
    EXPECT_EQ(statuses.size(), 17) << "each entry in turn";
    EXPECT_TRUE(Jobs().isEmpty());
    // GY05 has no designer: the run ends there with its message; GY01 and GY03
    // before it in list order printed, GY06 after it is not reached.
    grid::ListView::SetChecked(List().Item("GY01"), true);
    grid::ListView::SetChecked(List().Item("GY05"), true);
    grid::ListView::SetChecked(List().Item("GY03"), true);
    grid::ListView::SetChecked(List().Item("GY06"), true);
    StandIn(QStringLiteral("rptA4GY06"), false, QStringLiteral("其他费用"));
    testsupport::ScriptedMsgBox boxes;
    boxes.Expect(QStringLiteral("所需的文件或窗口未打开，操作未完成。"), vb::vbOK);
    // The two printed before it: where they went.
    boxes.ExpectContaining(QStringLiteral("已将 2 张报表打印为 PDF 文件"), vb::vbNo);
    basMain::File_Print();
    EXPECT_EQ(Jobs().size(), 2);
    EXPECT_TRUE(Jobs().filter(QStringLiteral("【06】")).isEmpty());
    EXPECT_EQ(vb::HourglassDepth(), 0);
}

}  // namespace
}  // namespace reportviewtest
