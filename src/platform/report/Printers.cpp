/*
 * Keeps one current printer for the whole process and names the files of PDF jobs. The printer is
 * chosen lazily: the first read asks the system and stores the answer, and later reads and changes
 * work on that stored value until a reset clears it.
 */
#include "platform/report/Printers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/vb/App.h"

namespace report {
namespace {

// An empty printer with set true means "no printer" was chosen and is a final answer; with set
// false the system has not been asked yet.
struct State {
    bool set = false;
    std::optional<PrinterInfo> printer;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

std::optional<PrinterInfo> CurrentPrinter() {
    State& s = Current();
    if (!s.set) {
        PrinterInfo info;
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        if (!system.isNull()) {
            info.deviceName = system.printerName();
        } else if (!QPrinterInfo::availablePrinters().isEmpty()) {
            info.deviceName = QPrinterInfo::availablePrinters().front().printerName();
        } else {
            info.deviceName = QStringLiteral("PDF");
        }
        s.printer = info;
        s.set = true;
    }
    return s.printer;
}

void SetCurrentPrinter(std::optional<PrinterInfo> printer) {
    Current().printer = std::move(printer);
    Current().set = true;
}

void ResetCurrentPrinter() { Current() = State(); }

void SetPrinterOrientation(int orientation) {
    // Called to fill the state first; with an empty state the new orientation would be dropped.
    CurrentPrinter();
    if (Current().printer) Current().printer->orientation = orientation;
}

void SetPrinterPaperSize(int paperCode) {
    CurrentPrinter();
    if (Current().printer) Current().printer->paperSize = paperCode;
}

QString PdfJobPath(const QString& caption) {
    QDir dir(vb::AppPath());
    const QString folder = QStringLiteral("打印输出");
    // The folder must exist before cd, which otherwise fails and leaves dir at the program folder.
    dir.mkpath(folder);
    dir.cd(folder);
    QString name = caption;
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString base =
        name + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

}  // namespace report
