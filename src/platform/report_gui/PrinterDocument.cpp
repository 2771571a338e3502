/*
 * Collects printed texts with their positions in memory and turns them into report pages when the
 * job ends. Print places items at the cursor x_, y_ through Emit, which records each text with its
 * page, and calls NewPage when a line would cross the bottom margin. Widths are measured in a font
 * where one pixel stands for one twip, so they share the page's unit. EndDoc converts the records
 * to draw operations for ReportRenderer.
 */
#include "platform/report_gui/PrinterDocument.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/report/ReportLayout.h"
#include "platform/report_gui/ReportRenderer.h"
#include "platform/vb/App.h"

namespace report {

PrinterDocument::PrinterDocument() {
    // Copied, so a later change of the current printer does not affect this job.
    if (const vb::Printer* p = vb::CurrentPrinter()) printer_ = *p;
}

PrinterDocument PrinterDocument::Recorder(int paperSize, int orientation) {
    vb::Printer info = VirtualPdfPrinter();
    info.PaperSize = paperSize;
    info.Orientation = orientation;
    PrinterDocument doc(info);
    // The printer data still sets the page height for page breaks; the flag makes EndDoc return
    // before sending.
    doc.recordOnly_ = true;
    return doc;
}

QFont PrinterDocument::Font() const {
    QFont font(ReportRenderer::FontFamily(false));
    // 9 points become 180 pixels; the minimum is 1 because Qt needs a size above 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * 20))));  // twips
    return font;
}

double PrinterDocument::ColumnWidth() const { return QFontMetricsF(Font()).averageCharWidth(); }

double PrinterDocument::LineHeight() const { return QFontMetricsF(Font()).height(); }

double PrinterDocument::PageHeight() const {
    return PaperTwips(printer_ ? printer_->PaperSize : 9, printer_ ? printer_->Orientation : 1).height();
}

void PrinterDocument::Emit(const QString& text) {
    if (text.isEmpty()) return;
    lines_.push_back({pages_ - 1, x_, y_, text});
    x_ += QFontMetricsF(Font()).horizontalAdvance(text);
}

void PrinterDocument::NewPage() {
    ++pages_;
    y_ = topMargin_;
}

void PrinterDocument::Print(const std::vector<PrintItem>& items) {
    if (y_ + LineHeight() > PageHeight() - bottomMargin_) {
        const double x = x_;
        NewPage();
        x_ = x;
    }
    const double column = ColumnWidth();
    const double zone = 14 * column;
    bool afterText = false;
    for (const PrintItem& item : items) {
        if (item.tab > 0) {
            const double target = (item.tab - 1) * column;
            if (target < x_ - 0.5) {  // already past it: column n of the next line
                y_ += LineHeight();
                if (y_ + LineHeight() > PageHeight() - bottomMargin_) NewPage();
            }
            x_ = target;
            afterText = false;
            continue;
        }
        // With columns of 100 twips a zone is 1400 wide: after a text ending at 500 the next
        // starts at 1400, after one ending at 1400 at 2800. The 1e-9 absorbs rounding just below a
        // boundary.
        if (afterText) x_ = (std::floor(x_ / zone + 1e-9) + 1) * zone;  // the next print zone
        QString text = item.text;
        if (text.trimmed().isEmpty() && text.contains(QLatin1Char('\n'))) text.clear();
        Emit(text);
        afterText = true;
    }
    // The statement ends its line.
    y_ += LineHeight();
    x_ = 0;  // as the run time does; callers set the left margin again
}

QString PrinterDocument::EndDoc(const QString& caption) {
    if (!printer_ || recordOnly_) return {};
    ReportOutput out;
    out.title = caption;
    out.pageSize = PaperTwips(printer_->PaperSize, printer_->Orientation);
    out.pages.resize(static_cast<size_t>(pages_));
    const double height = LineHeight();
    for (const Line& line : lines_) {
        DrawOp op;
        // The extra 40 twips leave slack, as the renderer shrinks a text wider than its cell.
        op.rect = QRectF(line.x, line.y, QFontMetricsF(Font()).horizontalAdvance(line.text) + 40, height);
        op.text = line.text;
        op.fontSize = fontSize_;
        out.pages[static_cast<size_t>(line.page)].ops.push_back(op);
    }
    const QString path = ReportRenderer::PrintOn(*printer_, out, caption);
    // The property sheet's callers only end the job: the PDF file of the virtual
    // printer is named where the user looks for it.
    if (!path.isEmpty()) vb::SetStatusText(path);
    return path;
}

}  // namespace report
