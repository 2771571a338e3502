#include "platform/report_gui/ReportRenderer.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextOption>

#include "platform/Errors.h"
#include "platform/gui/PrinterGui.h"
#include "platform/report_gui/Printers.h"

namespace report::ReportRenderer {

QString FontFamily(bool serif) {
    // WenQuanYi Micro Hei gives each glyph one ideograph in its character map,
    // so a PDF's text extracts as drawn ("工程费用", "第1页"); the Noto CJK
    // fonts share glyphs with the radicals and a PDF reader finds "⼯程费⽤".
    // The font has no serif face: both styles draw in it.
    (void)serif;
    return QStringLiteral("WenQuanYi Micro Hei");
}

void DrawPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.setPen(QPen(Qt::black, 10));  // half a point
    for (const DrawOp& op : page.ops) {
        switch (op.kind) {
            case DrawOp::Kind::Line: painter.drawLine(op.rect.topLeft(), op.rect.bottomRight()); break;
            case DrawOp::Kind::Box: painter.drawRect(op.rect); break;
            case DrawOp::Kind::Text: {
                QFont font(FontFamily(op.serif));
                font.setPixelSize(std::max(1, static_cast<int>(std::lround(op.fontSize * 20))));  // 1 pt = 20 twips
                font.setBold(op.bold);
                painter.setFont(font);
                QTextOption option;
                option.setAlignment((op.align == Align::Right    ? Qt::AlignRight
                                     : op.align == Align::Center ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
                // Chinese names wrap at any character.
                option.setWrapMode(op.wrap ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
                QRectF rect = op.rect;
                if (rect.width() <= 0) rect.setWidth(painter.fontMetrics().horizontalAdvance(op.text) + 40);
                if (rect.height() <= 0) rect.setHeight(painter.fontMetrics().height());
                painter.drawText(rect, op.text, option);
                break;
            }
        }
    }
    painter.restore();
}

QImage RenderImage(const ReportOutput& output, int page, double dpi) {
    const double k = dpi / 1440.0;
    QImage image(static_cast<int>(std::ceil(output.pageSize.width() * k)),
                 static_cast<int>(std::ceil(output.pageSize.height() * k)), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    if (page < 0 || page >= output.PageCount()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(k, k);
    DrawPage(painter, output.pages[static_cast<size_t>(page)]);
    return image;
}

namespace {

QPageSize PageSizeOf(const ReportOutput& output) {
    const QSizeF size =
        output.pageSize.width() <= output.pageSize.height() ? output.pageSize : output.pageSize.transposed();
    return QPageSize(QSizeF(size.width() / 1440.0, size.height() / 1440.0), QPageSize::Inch, QString(),
                     QPageSize::FuzzyMatch);
}

QPageLayout::Orientation OrientationOf(const ReportOutput& output) {
    return output.pageSize.width() > output.pageSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

bool ExportPdf(const ReportOutput& output, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1440);  // one device unit is one twip
    writer.setTitle(output.title);
    writer.setCreator(QStringLiteral("TARVO"));
    writer.setPageLayout(QPageLayout(PageSizeOf(output), OrientationOf(output), QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double k = writer.resolution() / 1440.0;
    painter.scale(k, k);
    for (int p = 0; p < output.PageCount(); ++p) {
        if (p > 0) writer.newPage();
        DrawPage(painter, output.pages[static_cast<size_t>(p)]);
    }
    return painter.end();
}

bool Print(const ReportOutput& output, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(PageSizeOf(output), OrientationOf(output), QMarginsF()));
    printer.setDocName(output.title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double k = printer.resolution() / 1440.0;
    painter.scale(k, k);
    for (int p = 0; p < output.PageCount(); ++p) {
        if (p > 0) printer.newPage();
        DrawPage(painter, output.pages[static_cast<size_t>(p)]);
    }
    return painter.end();
}

QString PrintToCurrentPrinter(const ReportOutput& output, const QString& caption) {
    const vb::Printer* current = vb::CurrentPrinter();
    if (!current) throw platform::Error(482, QStringLiteral("打印机未选定！"));
    return PrintOn(*current, output, caption);
}

QString PrintOn(const vb::Printer& printer, const ReportOutput& output, const QString& caption) {
    const vb::Printer* current = &printer;
    if (IsVirtualPdf(*current)) {
        const QString path = PdfJobPath(caption);
        if (!ExportPdf(output, path)) throw platform::Error(75, QStringLiteral("不能写入文件：") + path);
        return path;
    }
    QPrinter device(QPrinter::HighResolution);
    platform::gui::ApplyPrinter(*current, device);
    if (!Print(output, device)) throw platform::Error(482, QStringLiteral("打印错误：") + current->DeviceName);
    return {};
}

}  // namespace report::ReportRenderer
