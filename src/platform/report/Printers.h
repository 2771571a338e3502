#pragma once

#include <QString>
#include <optional>

namespace report {

// The current printer as the reports use it. Driver and port are empty on this
// platform; only the device name means something. A machine without any printer
// (no print queue) gets the virtual PDF printer, device name "PDF", whose jobs go
// as PDF files into "<program folder>/打印输出/".
struct PrinterInfo {
    QString deviceName;
    QString driverName;
    QString port;
    int paperSize = 9;    // 8 A3, 9 A4, other codes for other papers
    int orientation = 1;  // 1 portrait, 2 landscape
    bool IsVirtualPdf() const { return deviceName == QLatin1String("PDF"); }
};

// The current printer: the one set last, else the system's default printer,
// else the virtual PDF printer. Empty only when tests injected "no printer".
std::optional<PrinterInfo> CurrentPrinter();
// Replaces the current printer (tests: "no printer", "A4 printer", "A3 printer").
void SetCurrentPrinter(std::optional<PrinterInfo> printer);
// Forgets any printer set, so the next CurrentPrinter() looks at the system again.
void ResetCurrentPrinter();
// Changes the current printer's orientation (kept for later prints and previews).
void SetPrinterOrientation(int orientation);
void SetPrinterPaperSize(int paperCode);

// The file a job of the virtual PDF printer goes to:
// "<program folder>/打印输出/<caption> <yyyyMMdd-HHmmss>.pdf"; the folder is made
// when missing, and a second job within the same second gets " (2)", " (3)" ...
QString PdfJobPath(const QString& caption);

}  // namespace report
