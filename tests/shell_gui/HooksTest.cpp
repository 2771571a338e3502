#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bill/BillSeams.h"
#include "import/ProjInput_TARVO5.h"
#include "platform/dao/FilesInUse.h"
#include "platform/report/LinePrinter.h"

#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "project/ProjectView.h"
#include "project_gui/ProjectFixture.h"
#include "project_gui/ProjectTransferCommandsGui.h"
#include "reportview/basPublic_Report.h"
#include "shell/clsUser.h"
#include "shell_gui/MainCommandsGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"

namespace projecttest {
namespace {

// The platform's services as a test found them; the start-up replaces them
// with the real windows, which a test must never leave installed.
struct Services {
    vb::MsgBoxResponder msgBox;
    vb::FileChooser fileChooser;
    vb::BusyCursorSink busyCursor;
    vb::Clipboard::Backend clipboard;
    vb::ScreenMetricsProvider screen;
    vb::TextWidthMeasure textWidth;
    vb::DocumentOpener documents;
    vb::PrinterListProvider printers;
    vb::PrintSetupDialog printSetup;
    clsUser::InputDialog userInput;
    std::optional<vb::Printer> printer;

    // Takes every service out (the store is left empty) and keeps it.
    static Services Take() {
        Services s;
        s.msgBox = vb::SetMsgBoxResponder(nullptr);
        s.fileChooser = vb::SetFileChooser(nullptr);
        s.busyCursor = vb::SetBusyCursorSink(nullptr);
        s.clipboard = vb::Clipboard::SetBackend({});
        s.screen = vb::SetScreenMetricsProvider(nullptr);
        s.textWidth = vb::SetTextWidthMeasure(nullptr);
        s.documents = vb::SetDocumentOpener(nullptr);
        s.printers = vb::SetPrinterListProvider(nullptr);
        s.printSetup = vb::SetPrintSetupDialog(nullptr);
        s.userInput = clsUser::SetInputDialog(nullptr);
        if (vb::Printer* p = vb::CurrentPrinter()) s.printer = *p;
        return s;
    }
    void Put() const {
        vb::SetMsgBoxResponder(msgBox);
        vb::SetFileChooser(fileChooser);
        vb::SetBusyCursorSink(busyCursor);
        vb::Clipboard::SetBackend(clipboard);
        vb::SetScreenMetricsProvider(screen);
        vb::SetTextWidthMeasure(textWidth);
        vb::SetDocumentOpener(documents);
        vb::SetPrinterListProvider(printers);
        vb::SetPrintSetupDialog(printSetup);
        clsUser::SetInputDialog(userInput);
        vb::SetCurrentPrinter(printer);
    }
};

// A seam between the parts as this test reaches it: whether something is
// installed in it, and taking out what is installed (the result puts it back).
struct Seam {
    std::string name;
    std::function<bool()> installed;
    std::function<std::function<void()>()> take;
};

// A seam that is a std::function (or any value that tests true when set).
template <class T>
Seam Slot(std::string name, T& slot) {
    return {std::move(name), [&slot] { return static_cast<bool>(slot); },
            [&slot] {
                T old = std::move(slot);
                slot = T();
                return std::function<void()>([&slot, old] { slot = old; });
            }};
}

// Every seam through which a part reaches another at run time and that the
// start-up fills. Each carries a call up a floor, or from core code to a
// window: the platform's GUI half to the shell (ShellHost), the project to its
// tree window (ProjectView), the system database to the project and the shell
// (the project opener, closer, importer, remapper and the user name), the
// report model to its printer (LinePrinterFactory), the bill's windows to the
// report window
// (BillReport), the report loaders to the report window and the toolbar
// (ReportGetHook), the project import to its version-5 dialog, and the
// writers' check of the files held to the program folder's layout
// (InstallationOwner).
std::vector<Seam> Seams(clsDB_Tarvo& db) {
    return {
        {"ShellHost", [] { return ShellHost_Installed(); },
         [] {
             ShellHost_Install(nullptr);
             return std::function<void()>([] {});
         }},
        {"ProjectView", [] { return ProjectView::Get() != nullptr; },
         [] {
             ProjectView* view = ProjectView::Get();
             ProjectView::Install(nullptr);
             return std::function<void()>([view] { ProjectView::Install(view); });
         }},
        Slot("clsDB_Tarvo::LoggedInUserName", db.LoggedInUserName),
        Slot("clsDB_Tarvo::ProjectOpener", db.ProjectOpener),
        Slot("clsDB_Tarvo::ProjectCloser", db.ProjectCloser),
        Slot("clsDB_Tarvo::ProjectFileImporter", db.ProjectFileImporter),
        Slot("clsDB_Tarvo::ProjectFileRefsRemapper", db.ProjectFileRefsRemapper),
        {"report::LinePrinterFactory", [] { return static_cast<bool>(report::CurrentLinePrinterFactory()); },
         [] {
             report::LinePrinterFactory old = report::CurrentLinePrinterFactory();
             report::SetLinePrinterFactory(nullptr);
             return std::function<void()>([old] { report::SetLinePrinterFactory(old); });
         }},
        {"bill::BillReport", [] { return bill::BillReport::Get() != nullptr; },
         [] {
             bill::BillReport* old = bill::BillReport::Get();
             bill::BillReport::Install(nullptr);
             return std::function<void()>([old] { bill::BillReport::Install(old); });
         }},
        {"ReportGetHook", [] { return ReportGetHook::Get() != nullptr; },
         [] {
             ReportGetHook* old = ReportGetHook::Get();
             ReportGetHook::Install(nullptr);
             return std::function<void()>([old] { ReportGetHook::Install(old); });
         }},
        Slot("basMain::ProjInput_TARVO5", basMain::ProjInput_TARVO5),
        {"dao::InstallationOwner", [] { return static_cast<bool>(dao::CurrentInstallationOwner()); },
         [] {
             dao::InstallationOwner old = dao::SetInstallationOwner(nullptr);
             return std::function<void()>([old] { dao::SetInstallationOwner(old); });
         }},
    };
}

// The seams allowed to be empty after the start-up, each with the title of the
// issue that builds its target: that issue installs the seam (a call that goes
// up a floor) or replaces it with a direct call (the shell's command targets),
// and takes it off this list; the test fails while a listed seam is installed.
// The item list window's face ItemListView is not a seam of the start-up: the
// window installs it while it exists, and its own tests check that, as this
// test checks the main window's sinks below. The renumbering of the bill
// totals and the project imports no longer reach the window through it: they
// raise the file's change notices, to which the window connects.
const std::map<std::string, const char*> kAllowedEmpty = {
};

class StartupHooksTest : public ProjectFixture {};

// After the start-up function has run, every seam through which a part reaches
// another is installed, and so is every platform service; the exceptions are
// listed in kAllowedEmpty.
TEST_F(StartupHooksTest, NoHookIsEmptyAfterTheStartUp) {
    const Services before = Services::Take();
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    std::vector<Seam> seams = Seams(db);
    std::vector<std::function<void()>> putBack;
    for (Seam& seam : seams) putBack.push_back(seam.take());
    for (const Seam& seam : seams) ASSERT_FALSE(seam.installed()) << seam.name << " is not emptied by the test";

    basMain::Hooks_Install();
    std::map<std::string, bool> installedSeams;
    for (const Seam& seam : seams) installedSeams[seam.name] = seam.installed();
    for (auto& put : putBack) put();
    const Services installed = Services::Take();
    before.Put();

    EXPECT_TRUE(installed.msgBox);
    EXPECT_TRUE(installed.fileChooser);
    EXPECT_TRUE(installed.busyCursor);
    EXPECT_TRUE(installed.clipboard.getText && installed.clipboard.setText);
    EXPECT_TRUE(installed.screen);
    EXPECT_TRUE(installed.textWidth);
    EXPECT_TRUE(installed.documents);
    EXPECT_TRUE(installed.printers);
    EXPECT_TRUE(installed.printSetup);
    EXPECT_TRUE(installed.userInput);
    for (const auto& [name, installedSeam] : installedSeams) {
        const auto allowed = kAllowedEmpty.find(name);
        if (allowed == kAllowedEmpty.end())
            EXPECT_TRUE(installedSeam) << name << " is empty after the start-up";
        else
            EXPECT_FALSE(installedSeam) << name << " is installed now: take it off kAllowedEmpty (" << allowed->second
                                        << ")";
    }
    for (const auto& [name, title] : kAllowedEmpty)
        EXPECT_TRUE(installedSeams.count(name)) << name << " is listed as allowed empty but is no seam of the test";

    // The main window installs, while it exists, the menu and status-text sinks
    // and the pane layout's window system.
    frmMain& main = frmMain::Instance();
    const vb::StatusTextSink status = vb::SetStatusTextSink(nullptr);
    EXPECT_TRUE(status);
    vb::SetStatusTextSink(status);
    EXPECT_NE(clsFormsManager::Host(), nullptr);
    basMain::Menu_SetVisible(QStringLiteral("mnuProject"), true);
    EXPECT_TRUE(main.Menu(QStringLiteral("mnuProject"))->isVisible());
    delete &main;

    // The open-project reader of basPublic is installed by the open project.
    EXPECT_FALSE(basPublic::OpenProject().isOpen);
    const std::int32_t pid = NewProject(2);
    dao::Recordset& tbl = *db.tblProject;
    tbl.Seek(QStringLiteral("="), {pid});
    ASSERT_FALSE(tbl.NoMatch());
    db.ProjectOpener(pid, 2);
    ASSERT_TRUE(basMain::gclsProject);
    EXPECT_TRUE(basPublic::OpenProject().isOpen);
    // The project object answers, not the project row (whose kind stays 2).
    basMain::gclsProject->PType = 4;
    EXPECT_EQ(basPublic::OpenProject().PType, 4);
    db.ProjectCloser();
    EXPECT_FALSE(basMain::gclsProject);
    EXPECT_EQ(basPublic::OpenProject().PType, 2);
    if (frmMain::Exists()) delete &frmMain::Instance();  // made by the project's caption
}

}  // namespace
}  // namespace projecttest
