/*
 * Describes a PDF printer for machines without a print queue, recognises it by its device name,
 * and picks the file name for its jobs.
 */
#include "platform/report_gui/Printers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/vb/App.h"

namespace report {

bool IsVirtualPdf(const vb::Printer& printer) { return printer.DeviceName == QLatin1String(kVirtualPdfDevice); }

vb::Printer VirtualPdfPrinter(int paperSizeSetting) {
    vb::Printer p;
    p.DeviceName = QString::fromLatin1(kVirtualPdfDevice);
    p.PaperSize = paperSizeSetting == 1 ? vb::vbPRPSA3 : vb::vbPRPSA4;
    p.Orientation = vb::vbPRORPortrait;
    return p;
}

bool UseVirtualPdfPrinterWhenNone(int paperSizeSetting) {
    // With a queue installed but no current printer, nothing is set and the result is false.
    if (vb::HasPrinter() || !QPrinterInfo::availablePrinters().isEmpty()) return false;
    vb::SetCurrentPrinter(VirtualPdfPrinter(paperSizeSetting));
    return true;
}

QString PdfJobPath(const QString& caption) {
    QDir dir(vb::AppPath());
    const QString folder = QStringLiteral("打印输出");
    dir.mkpath(folder);
    dir.cd(folder);
    QString name = caption;
    // A slash in the caption would otherwise be read as a folder: "a/b" becomes "a_b".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString base =
        name + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // The name is chosen, not reserved: the count moves on once the earlier file exists.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

}  // namespace report
