#include <gtest/gtest.h>

#include "platform/report/LinePrinter.h"
#include "unitprice/clsFile_DJ.h"

#include <optional>

#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "platform/vb/Screen.h"
#include "platform/vb/Session.h"
#include "project/ProjectView.h"
#include "project/frmProperty.h"
#include "project_gui/ProjectFixture.h"
#include "shell/basMainHooksGui.h"
#include "shell/clsUser.h"
#include "shell/frmMain.h"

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

class StartupHooksTest : public ProjectFixture {};

// After the start-up function has run, every hook through which a lower part
// reaches a higher one is installed. The exceptions are listed below, each with
// the reason; the test fails when one of them gets installed, so that it is
// taken off the list.
TEST_F(StartupHooksTest, NoHookIsEmptyAfterTheStartUp) {
    const Services before = Services::Take();
    ShellHost_Install(nullptr);
    ProjectView::Install(nullptr);
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    db.LoggedInUserName = nullptr;
    db.ProjectOpener = nullptr;
    db.ProjectCloser = nullptr;
    db.ProjectFileImporter = nullptr;
    db.ProjectFileRefsRemapper = nullptr;
    const report::LinePrinterFactory printerFactory = report::CurrentLinePrinterFactory();
    report::SetLinePrinterFactory(nullptr);
    const auto mileage = frmProperty::FL23Comput;
    frmProperty::FL23Comput = nullptr;
    const auto materialTabs = clsFile_DJ::MaterialPaneTabsEnabler;
    clsFile_DJ::MaterialPaneTabsEnabler = nullptr;

    basMain::Hooks_Install();
    // The printer of the property sheets and the fee-rate sheet's mileage dialog.
    EXPECT_TRUE(report::CurrentLinePrinterFactory());
    EXPECT_TRUE(frmProperty::FL23Comput);
    // The material pane's tabs, enabled when the unit-price file adds a computed material.
    EXPECT_TRUE(clsFile_DJ::MaterialPaneTabsEnabler);
    clsFile_DJ::MaterialPaneTabsEnabler = materialTabs;
    report::SetLinePrinterFactory(printerFactory);
    frmProperty::FL23Comput = mileage;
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
    EXPECT_TRUE(ShellHost_Installed());
    EXPECT_NE(ProjectView::Get(), nullptr);
    EXPECT_TRUE(db.LoggedInUserName);
    EXPECT_TRUE(db.ProjectOpener);
    EXPECT_TRUE(db.ProjectCloser);
    EXPECT_TRUE(db.ProjectFileImporter);
    EXPECT_TRUE(db.ProjectFileRefsRemapper);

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

    // Not installed yet, because their functions do not exist yet: (none).
}

}  // namespace
}  // namespace projecttest
