#include "platform/gui/GuiServices.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "platform/gui/FileDialogGui.h"
#include "platform/gui/MsgBoxGui.h"
#include "platform/gui/PrinterGui.h"
#include "platform/report_gui/Printers.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"

namespace platform::gui {

void InstallGuiServices() {
    vb::SetMsgBoxResponder(&ShowMessageBox);
    vb::SetFileChooser(&ChooseFile);

    // The busy pointer: one override cursor while any hourglass guard lives.
    vb::SetBusyCursorSink([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });

    vb::Clipboard::SetBackend({[] { return QGuiApplication::clipboard()->text(); },
                               [](const QString& text) { QGuiApplication::clipboard()->setText(text); }});

    vb::SetScreenMetricsProvider([] {
        vb::ScreenMetrics m;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            m.widthPixels = screen->size().width();
            m.heightPixels = screen->size().height();
            m.logicalDpi = screen->logicalDotsPerInch();
        }
        return m;
    });

    // Text widths in twips: the advance in pixels at the screen's logical DPI.
    vb::SetTextWidthMeasure([](const QString& text, const vb::FontSpec& spec) {
        QFont font(spec.family);
        font.setPointSizeF(spec.pointSize);
        font.setBold(spec.bold);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        return QFontMetricsF(font).horizontalAdvance(text) * vb::kTwipsPerInch / dpi;
    });

    vb::SetDocumentOpener([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });

    // A machine without any print queue has the virtual PDF printer (device "PDF",
    // paper A4 until the start-up applies the setting PaperSize) as its one and
    // current printer, so that print, preview and the property sheets work there.
    vb::SetPrinterListProvider([] {
        std::vector<vb::Printer> printers = InstalledPrinters();
        if (printers.empty()) printers.push_back(report::VirtualPdfPrinter());
        return printers;
    });
    vb::SetPrintSetupDialog(&ShowPrintSetupDialog);
    vb::SetCurrentPrinter(StartPrinter());
    report::UseVirtualPdfPrinterWhenNone();
}

}  // namespace platform::gui
