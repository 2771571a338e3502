#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "platform/report/ReportLayout.h"
#include "platform/vb/Printer.h"

class QPainter;
class QPrinter;

namespace report {

// Draws computed pages with QPainter: on a page image for the preview, into a
// PDF file (searchable text, embedded CJK fonts) and on a printer. Page
// coordinates are twips; each surface scales them to its own resolution.
namespace ReportRenderer {

// The font family for report texts, in the preview, on paper and in PDF files:
// WenQuanYi Micro Hei (fonts-wqy-microhei), whose PDF text extracts as written.
QString FontFamily(bool serif);

// Draws one page with the painter's origin at the paper's top left, the painter
// already scaled so that one unit is one twip.
void DrawPage(QPainter& painter, const Page& page);

// The page as an image at the given resolution (dots per inch), white paper.
QImage RenderImage(const ReportOutput& output, int page, double dpi = 96);

// Writes every page into a PDF file; false when the file cannot be written.
// progress, when given, is told each page before it is drawn (1-based) and
// the number of pages. The document's title is the report's title without its
// spacing blanks ("建筑安装工程费计算表").
using PageProgress = std::function<void(int page, int pages)>;
bool ExportPdf(const ReportOutput& output, const QString& path, const PageProgress& progress = {});

// The report's title without the blanks that space its letters, as a PDF's
// title and a print job's name.
QString DocumentTitle(const ReportOutput& output);

// Prints every page on the printer, as one job, without a dialog.
bool Print(const ReportOutput& output, QPrinter& printer);

// Sends the report to the current printer: a real printer by device name, or
// for the virtual PDF printer a file from PdfJobPath(caption). Returns the PDF
// path (empty for a real printer); raises platform::Error when the job fails.
// Without a current printer it raises "打印机未选定！".
QString PrintToCurrentPrinter(const ReportOutput& output, const QString& caption);
// The same on a given printer.
QString PrintOn(const vb::Printer& printer, const ReportOutput& output, const QString& caption);

}  // namespace ReportRenderer
}  // namespace report
