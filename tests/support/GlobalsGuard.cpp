/*
 * Takes a copy of the program's global state when built and puts it back once, so that a test can
 * change it freely. The constructor fills Saved with the open objects, the plain basMain values,
 * the menu states, the hooks of the current data-access object and the replaceable services.
 * Restore, called by the test or else by the destructor, writes them back in a fixed order:
 * objects first, then values and services, the data-access object last.
 */
#include "support/GlobalsGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <array>
#include <optional>
#include <tuple>

#include "database/clsDB_Tarvo.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "project/basPublic.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell/clsUser.h"

namespace testsupport {

namespace {

// Reads a replaceable service by swapping an empty one in and the old one back.
template <typename Fn>
auto Current(Fn (*set)(Fn)) {
    // The service is empty between the two calls, so nothing may use it meanwhile; old is copied
    // back in and the other copy returned.
    Fn old = set(Fn());
    set(old);
    return old;
}

// Every basMain value that is copied as it stands, as one tuple of references.
auto Values() {
    using namespace basMain;
    // Because these are references, the same tuple serves both ways: s.values = Values() reads the
    // globals and Values() = s.values writes them. ValueCopy follows from this list, so a value
    // added here is saved and restored with no other change.
    return std::tie(strAppPath, MainLeft, MainTop, MainWidth, MainHeight, intConv, intRelat, intSkip, intZJQF, intIsOne,
                    intKeyMode, intSumClass, sngCLRate, sngJXRate, intKey999, TopMargin, BottomMargin, LeftMargin,
                    RightMargin, PaperSize, intJX, sngClientWidth, sngClientHeight, lngTopTwips, lngBottomTwips,
                    lngLeftTwips, lngRightTwips, strFLClass, strFLClassTip, blnImporting, blnImportingV5, blnNewXX, blnNewFL,
                    blnFileAdding, blnGridUpdating, intDESelectTo, strAddRCJMode);
}
using ValueCopy = decltype(std::apply([](auto&... v) { return std::make_tuple(v...); }, Values()));

}  // namespace

struct GlobalsGuard::Saved {
    struct MenuState {
        QString name;
        bool visible, enabled, checked;
    };
    // Makes a second Restore do nothing; the services below are moved out by the first, so running
    // it again would install emptied ones.
    bool restored = false;
    std::shared_ptr<clsDB_Tarvo> db;
    std::shared_ptr<clsProject> project;
    ValueCopy values;
    std::vector<MenuState> menus;
    QString appPath;
    QString statusText;
    std::optional<vb::Printer> printer;  // the current printer, when one is chosen
    // The hooks of the data-access object that was current.
    std::function<QString()> loggedInUserName;
    std::function<void(std::int32_t, std::int16_t)> projectOpener;
    decltype(clsDB_Tarvo::ProjectFileImporter) projectFileImporter;
    std::function<void()> projectFileRefsRemapper;
    std::function<void()> projectCloser;
    // The replaceable services.
    vb::MsgBoxResponder msgBox;
    vb::FileChooser fileChooser;
    vb::Clipboard::Backend clipboard;
    vb::PrinterListProvider printers;
    vb::PrintSetupDialog printSetup;
    vb::ScreenMetricsProvider screen;
    vb::TextWidthMeasure textWidth;
    vb::BusyCursorSink busy;
    vb::StatusTextSink status;
    vb::DocumentOpener opener;
    clsUser::InputDialog userInput;
    report::LinePrinterFactory linePrinter;
};

// The database and the project stay current and are only shared here, while the user and the forms
// manager are moved out of their globals and held by the guard until Restore.
GlobalsGuard::GlobalsGuard() : saved_(std::make_unique<Saved>()) {
    Saved& s = *saved_;
    s.db = basMain::gclsDB_Tarvo;
    s.project = basMain::gclsProject;
    user_ = std::move(basMain::gclsUser);
    formsManager_ = std::move(basMain::gclsFormsManager);
    s.values = Values();
    for (const basMain::MenuEntry& e : basMain::MenuTable()) {
        const QString name = QString::fromLatin1(e.name);
        // Separators and names without a menu have no state to read.
        if (name == QLatin1String("-") || !basMain::Menu_Exists(name)) continue;
        s.menus.push_back(
            {name, basMain::Menu_Visible(name), basMain::Menu_Enabled(name), basMain::Menu_Checked(name)});
    }
    s.appPath = vb::AppPath();
    s.statusText = vb::StatusText();
    // Copied by value, so that a test changing the current printer does not change what is saved;
    // with none chosen the optional stays empty, and Restore hands that back.
    if (const vb::Printer* p = vb::CurrentPrinter()) s.printer = *p;
    // The hooks are fields of the object itself, so keeping the pointer would not undo a test's
    // changes to them.
    if (s.db) {
        s.loggedInUserName = s.db->LoggedInUserName;
        s.projectOpener = s.db->ProjectOpener;
        s.projectFileImporter = s.db->ProjectFileImporter;
        s.projectFileRefsRemapper = s.db->ProjectFileRefsRemapper;
        s.projectCloser = s.db->ProjectCloser;
    }
    s.msgBox = Current(&vb::SetMsgBoxResponder);
    s.fileChooser = Current(&vb::SetFileChooser);
    // The same swap as in Current, written out for the clipboard's backend.
    s.clipboard = vb::Clipboard::SetBackend({});
    vb::Clipboard::SetBackend(s.clipboard);
    s.printers = Current(&vb::SetPrinterListProvider);
    s.printSetup = Current(&vb::SetPrintSetupDialog);
    s.screen = Current(&vb::SetScreenMetricsProvider);
    s.textWidth = Current(&vb::SetTextWidthMeasure);
    s.busy = Current(&vb::SetBusyCursorSink);
    s.status = Current(&vb::SetStatusTextSink);
    s.opener = Current(&vb::SetDocumentOpener);
    s.userInput = Current(&clsUser::SetInputDialog);
    s.linePrinter = report::CurrentLinePrinterFactory();
}

GlobalsGuard::~GlobalsGuard() { Restore(); }

void GlobalsGuard::Restore() {
    Saved& s = *saved_;
    if (s.restored) return;
    s.restored = true;
    RestoreMore();
    // The objects first, in the order the program closes them: the project, its
    // panes, the user, then the data-access object.
    basMain::gclsProject = s.project;
    basMain::gclsFormsManager = std::move(formsManager_);
    basMain::gclsUser = std::move(user_);
    Values() = s.values;
    // Dropped before the menus are set back, so that a sink left by the test is not told of these
    // changes. The sink is not among the saved state and stays empty afterwards.
    basMain::Menus_SetSink(nullptr);
    for (const Saved::MenuState& m : s.menus) {
        basMain::Menu_SetVisible(m.name, m.visible);
        basMain::Menu_SetEnabled(m.name, m.enabled);
        basMain::Menu_SetChecked(m.name, m.checked);
    }
    // An AppPath equal to the executable's folder is the unset one.
    const QString exeFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    vb::SetAppPath(s.appPath == exeFolder ? QString() : s.appPath);
    // No sink while the text is put back, so neither the test's sink nor the saved one receives
    // it; the saved one returns further down.
    vb::SetStatusTextSink(nullptr);
    vb::SetStatusText(s.statusText);
    vb::SetCurrentPrinter(s.printer);
    // Not saved by the constructor, so it ends up empty whatever it was before.
    basPublic::SetOpenProjectReader({});
    vb::SetMsgBoxResponder(std::move(s.msgBox));
    vb::SetFileChooser(std::move(s.fileChooser));
    vb::Clipboard::SetBackend(std::move(s.clipboard));
    vb::SetPrinterListProvider(std::move(s.printers));
    vb::SetPrintSetupDialog(std::move(s.printSetup));
    vb::SetScreenMetricsProvider(std::move(s.screen));
    vb::SetTextWidthMeasure(std::move(s.textWidth));
    vb::SetBusyCursorSink(std::move(s.busy));
    vb::SetStatusTextSink(std::move(s.status));
    vb::SetDocumentOpener(std::move(s.opener));
    clsUser::SetInputDialog(std::move(s.userInput));
    report::SetLinePrinterFactory(std::move(s.linePrinter));
    // Put back on the object they were read from, even if the test has made another one current.
    // This must come before the move below, which leaves s.db empty.
    if (s.db) {
        s.db->LoggedInUserName = std::move(s.loggedInUserName);
        s.db->ProjectOpener = std::move(s.projectOpener);
        s.db->ProjectFileImporter = std::move(s.projectFileImporter);
        s.db->ProjectFileRefsRemapper = std::move(s.projectFileRefsRemapper);
        s.db->ProjectCloser = std::move(s.projectCloser);
    }
    basMain::gclsDB_Tarvo = std::move(s.db);
    // The guard may live on after Restore, as it does when a fixture calls it in TearDown, and
    // would otherwise keep the project alive until its own end.
    s.project.reset();
}

}  // namespace testsupport
