/*
 * Holds the current printer, the provider of the installed list and the setup dialog in one
 * process-wide state. ShowPrintSetup ties them together: it hands the current printer to the
 * dialog, may switch to another installed printer, then writes the chosen settings into whichever
 * is current.
 */
#include "platform/vb/Printer.h"

namespace vb {

namespace {

struct PrinterState {
    std::optional<Printer> current;
    PrinterListProvider listProvider;
    PrintSetupDialog setupDialog;
};

PrinterState& PrinterStore() {
    static PrinterState state;
    return state;
}

}  // namespace

// The pointer leads into the stored optional, so changes through it alter the current printer
// directly. It must not be kept across SetCurrentPrinter(std::nullopt), which destroys the object.
Printer* CurrentPrinter() { return PrinterStore().current ? &*PrinterStore().current : nullptr; }

bool HasPrinter() { return PrinterStore().current.has_value(); }

void SetCurrentPrinter(const std::optional<Printer>& printer) { PrinterStore().current = printer; }

PrinterListProvider SetPrinterListProvider(PrinterListProvider provider) {
    PrinterListProvider previous = std::move(PrinterStore().listProvider);
    PrinterStore().listProvider = std::move(provider);
    return previous;
}

std::vector<Printer> Printers() {
    // The provider is asked on each call and nothing is cached, so the list is as fresh as the
    // provider makes it.
    if (PrinterStore().listProvider) return PrinterStore().listProvider();
    return {};
}

std::optional<Printer> FindPrinter(const QString& deviceName) {
    for (const Printer& p : Printers())
        if (p.DeviceName.compare(deviceName, Qt::CaseInsensitive) == 0) return p;
    return std::nullopt;
}

void ApplyPaperSizeSetting(int paperSizeSetting) {
    if (Printer* p = CurrentPrinter()) p->PaperSize = paperSizeSetting == 1 ? vbPRPSA3 : vbPRPSA4;
}

PrintSetupDialog SetPrintSetupDialog(PrintSetupDialog dialog) {
    PrintSetupDialog previous = std::move(PrinterStore().setupDialog);
    PrinterStore().setupDialog = std::move(dialog);
    return previous;
}

bool ShowPrintSetup(QWidget* owner) {
    if (!CurrentPrinter() || !PrinterStore().setupDialog) return false;
    // A copy, so the running dialog stays alive even if it registers a replacement.
    const PrintSetupDialog dialog = PrinterStore().setupDialog;
    const std::optional<Printer> chosen = dialog(*CurrentPrinter(), owner);
    if (!chosen) return false;
    // Another printer chosen: it becomes the current one when the installed list
    // has it (its name compared without regard to case); otherwise the current
    // printer stays and takes the values below.
    if (chosen->DeviceName != CurrentPrinter()->DeviceName) {
        // Switching comes before the settings are copied, because it overwrites the whole current
        // printer, driver and port included; done later, it would discard the user's choices.
        if (const std::optional<Printer> installed = FindPrinter(chosen->DeviceName)) SetCurrentPrinter(installed);
    }
    Printer* current = CurrentPrinter();
    current->Copies = chosen->Copies;
    current->Orientation = chosen->Orientation;
    current->ColorMode = chosen->ColorMode;
    current->Duplex = chosen->Duplex;
    current->PaperBin = chosen->PaperBin;
    current->PaperSize = chosen->PaperSize;
    current->PrintQuality = chosen->PrintQuality;
    return true;
}

}  // namespace vb
