#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The program-wide current printer (the run time's Printer object) and the
// print-setup dialog. The GUI registers the installed printers (QPrinterInfo)
// and the dialog; tests set "no printer", an A4 or an A3 printer directly.
namespace vb {

// Paper size codes and orientations as the printer settings number them.
enum PrinterPaperSize : int { vbPRPSLetter = 1, vbPRPSA3 = 8, vbPRPSA4 = 9, vbPRPSA5 = 11, vbPRPSB5 = 13 };
enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum PrinterColorMode : int { vbPRCMMonochrome = 1, vbPRCMColor = 2 };
enum PrinterDuplex : int { vbPRDPSimplex = 1, vbPRDPHorizontal = 2, vbPRDPVertical = 3 };

// The settings of one printer.
class Printer {
public:
    QString DeviceName;
    QString DriverName;  // empty on Linux
    QString Port;        // empty on Linux
    int PaperSize = vbPRPSA4;
    int Orientation = vbPRORPortrait;
    int PaperBin = 0;  // the paper source as the print system numbers it
    int Copies = 1;
    int ColorMode = vbPRCMMonochrome;
    int Duplex = vbPRDPSimplex;
    int PrintQuality = 0;  // dots per inch; 0 the printer's default

    friend bool operator==(const Printer&, const Printer&) = default;
};

// The current printer, or nullptr when the machine has none (reports then go to
// preview and PDF only).
Printer* CurrentPrinter();
bool HasPrinter();
// Sets (or with std::nullopt removes) the current printer.
void SetCurrentPrinter(const std::optional<Printer>& printer);

// The installed printers, as the registered provider lists them (none without one).
using PrinterListProvider = std::function<std::vector<Printer>()>;
PrinterListProvider SetPrinterListProvider(PrinterListProvider provider);
std::vector<Printer> Printers();
// The installed printer with this device name, compared without regard to case.
std::optional<Printer> FindPrinter(const QString& deviceName);

// The start-up rule for the setting PaperSize: when a printer exists its paper
// becomes A3 (8) for the setting 1 and A4 (9) otherwise.
void ApplyPaperSizeSetting(int paperSizeSetting);

// The print-setup dialog: shown preset with preset, owned by owner; returns the
// settings chosen, or std::nullopt on Cancel.
using PrintSetupDialog = std::function<std::optional<Printer>(const Printer& preset, QWidget* owner)>;
PrintSetupDialog SetPrintSetupDialog(PrintSetupDialog dialog);
// Shows the print-setup dialog preset from the current printer. On OK: when the
// dialog names another printer, the installed printer of that name (letter case
// ignored) becomes the current printer (none found: the current one stays);
// then the copies, orientation, colour mode, duplex, paper bin, paper size and
// print quality chosen are copied into the current printer, and true is
// returned. Cancel, no current printer or no dialog change nothing and return
// false.
bool ShowPrintSetup(QWidget* owner = nullptr);

}  // namespace vb
