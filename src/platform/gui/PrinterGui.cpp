/*
 * Translates printer settings between the run time's vb::Printer and Qt's printer classes, in both
 * directions. The small code helpers carry paper and duplex values, and PrinterOf and ApplyPrinter
 * build on them. The setup dialog joins the two: it applies the preset to a temporary QPrinter,
 * lets the user change that, and reads the result back.
 */
#include "platform/gui/PrinterGui.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace platform::gui {

namespace {

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};
// Both lookups search this one table, so a new paper size needs a single row; codes and ids must
// each stay unique for the round trip to hold.
constexpr PaperCode kPaperCodes[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal},  {8, QPageSize::A3},     {9, QPageSize::A4},
    {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5},
};

int DuplexCode(QPrinter::DuplexMode mode) {
    switch (mode) {
        case QPrinter::DuplexLongSide: return vb::vbPRDPVertical;
        case QPrinter::DuplexShortSide: return vb::vbPRDPHorizontal;
        // DuplexAuto has no code of its own and also ends here, so it comes back from DuplexOfCode
        // as DuplexNone.
        default: return vb::vbPRDPSimplex;
    }
}

QPrinter::DuplexMode DuplexOfCode(int code) {
    switch (code) {
        case vb::vbPRDPVertical: return QPrinter::DuplexLongSide;
        case vb::vbPRDPHorizontal: return QPrinter::DuplexShortSide;
        default: return QPrinter::DuplexNone;
    }
}

}  // namespace

int PaperCodeOf(QPageSize::PageSizeId id) {
    for (const PaperCode& p : kPaperCodes)
        if (p.id == id) return p.code;
    // No row has the code 256, so a size outside the table does not survive the round trip: A6
    // gives 256, and PageSizeOfCode(256) gives A4.
    return 256;
}

QPageSize::PageSizeId PageSizeOfCode(int code) {
    for (const PaperCode& p : kPaperCodes)
        if (p.code == code) return p.id;
    return QPageSize::A4;
}

vb::Printer PrinterOf(const QPrinter& printer) {
    vb::Printer p;
    p.DeviceName = printer.printerName();
    p.PaperSize = PaperCodeOf(printer.pageLayout().pageSize().id());
    p.Orientation =
        printer.pageLayout().orientation() == QPageLayout::Landscape ? vb::vbPRORLandscape : vb::vbPRORPortrait;
    // The paper source passes as Qt's own enum number, which ApplyPrinter casts back unchanged.
    p.PaperBin = static_cast<int>(printer.paperSource());
    p.Copies = printer.copyCount();
    p.ColorMode = printer.colorMode() == QPrinter::Color ? vb::vbPRCMColor : vb::vbPRCMMonochrome;
    p.Duplex = DuplexCode(printer.duplex());
    p.PrintQuality = printer.resolution();
    return p;
}

// Only the name, paper and duplex mode are taken from the installed printer; the other fields keep
// the defaults of vb::Printer.
vb::Printer PrinterOf(const QPrinterInfo& info) {
    vb::Printer p;
    p.DeviceName = info.printerName();
    p.PaperSize = PaperCodeOf(info.defaultPageSize().id());
    p.Duplex = DuplexCode(info.defaultDuplexMode());
    return p;
}

void ApplyPrinter(const vb::Printer& settings, QPrinter& printer) {
    // The name goes first, so that the settings below reach the printer they are meant for. An
    // empty name keeps the one the QPrinter already has.
    if (!settings.DeviceName.isEmpty()) printer.setPrinterName(settings.DeviceName);
    // Each setting on its own: one the printer refuses leaves the others in force.
    printer.setPageSize(QPageSize(PageSizeOfCode(settings.PaperSize)));
    printer.setPageOrientation(settings.Orientation == vb::vbPRORLandscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    printer.setPaperSource(static_cast<QPrinter::PaperSource>(settings.PaperBin));
    // A count of zero or less means no wish, and the printer's own stays; the resolution below
    // follows the same rule.
    if (settings.Copies > 0) printer.setCopyCount(settings.Copies);
    printer.setColorMode(settings.ColorMode == vb::vbPRCMColor ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDuplex(DuplexOfCode(settings.Duplex));
    if (settings.PrintQuality > 0) printer.setResolution(settings.PrintQuality);
}

std::vector<vb::Printer> InstalledPrinters() {
    std::vector<vb::Printer> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) printers.push_back(PrinterOf(info));
    return printers;
}

std::optional<vb::Printer> StartPrinter() {
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull()) return PrinterOf(standard);
    const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
    if (!all.isEmpty()) return PrinterOf(all.first());
    return std::nullopt;
}

std::optional<vb::Printer> ShowPrintSetupDialog(const vb::Printer& preset, QWidget* owner) {
    // Declared before the dialog, which keeps a pointer to it and writes the accepted choices into
    // it.
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinter(preset, printer);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // A dialog without such a button box keeps its own captions.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("确定"));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel)) cancel->setText(QStringLiteral("取消"));
    }
    // Cancelling returns no value, so a caller can tell it from accepting unchanged settings.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return PrinterOf(printer);
}

}  // namespace platform::gui
