#pragma once

#include <QString>

#include "platform/vb/Printer.h"

namespace report {

// The reports print on the run time's current printer (vb::CurrentPrinter()).
// A machine without any printer (no print queue) gets the virtual PDF printer:
// device name "PDF", driver and port empty, paper A4 (A3 when the setting
// PaperSize is 1); its jobs go as PDF files into "<program folder>/打印输出/".
constexpr const char* kVirtualPdfDevice = "PDF";

bool IsVirtualPdf(const vb::Printer& printer);
vb::Printer VirtualPdfPrinter(int paperSizeSetting = 0);

// Called at start-up after the installed printers are known: when there is no
// current printer and no print queue, the virtual PDF printer becomes current.
// Returns true when it did.
bool UseVirtualPdfPrinterWhenNone(int paperSizeSetting = 0);

// The file a job of the virtual PDF printer goes to:
// "<program folder>/打印输出/<caption> <yyyyMMdd-HHmmss>.pdf"; the folder is made
// when missing, and a second job within the same second gets " (2)", " (3)" ...
QString PdfJobPath(const QString& caption);

}  // namespace report
