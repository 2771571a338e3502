#pragma once

#include <QPageSize>
#include <optional>
#include <vector>

#include "platform/vb/Printer.h"

class QPrinter;
class QPrinterInfo;
class QWidget;

namespace platform::gui {

// Paper size codes and Qt's page sizes: 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5,
// 12 B4 (JIS), 13 B5 (JIS); any other page size is 256 (user-defined), any other
// code A4.
int PaperCodeOf(QPageSize::PageSizeId id);
QPageSize::PageSizeId PageSizeOfCode(int code);

// The settings of a QPrinter and of an installed printer as the run time's
// printer holds them, and back.
vb::Printer PrinterOf(const QPrinter& printer);
vb::Printer PrinterOf(const QPrinterInfo& info);
void ApplyPrinter(const vb::Printer& settings, QPrinter& printer);

// The installed printers (QPrinterInfo::availablePrinters).
std::vector<vb::Printer> InstalledPrinters();
// The printer the program starts with: the system's default printer, else the
// first installed one, else none.
std::optional<vb::Printer> StartPrinter();
// The print-setup dialog (QPrintDialog preset with the settings, owned by owner;
// its OK button reads "确定").
std::optional<vb::Printer> ShowPrintSetupDialog(const vb::Printer& preset, QWidget* owner);

}  // namespace platform::gui
