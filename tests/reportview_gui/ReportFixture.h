#pragma once

// A system database in a temporary program folder with "Report.grx" beside it,
// the main window loaded with its panes, and a computation project opened
// without windows whose cost file the item list window then shows. Stand-in
// designers, one portrait and one landscape, are registered by the tests that
// print.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidgetItem>
#include <memory>
#include <optional>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/Controls.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/App.h"
#include "platform/vb/Printer.h"
#include "project/basPublic.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmPageSetup.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "shell_gui/frmMain.h"
#include "support/ComputProject.h"
#include "support/Query.h"
#include "support/ScriptedMsgBox.h"
#include "support/SystemDb.h"
#include "support/TestSupport.h"
#include "support/gui/GuiGlobalsGuard.h"

namespace reportviewtest {


class ReportFixture : public ::testing::Test {
protected:
    explicit ReportFixture(testsupport::SystemDb::Contents contents = testsupport::SystemDb::kSystemOnly)
        : sys(contents) {}
    void SetUp() override {
        folder = QDir(sys.Folder()).absolutePath() + QLatin1Char('/');
        vb::SetAppPath(folder);
        basMain::strAppPath = folder;
        basMain::gclsDB_Tarvo = sys.db;
        basMain::Menus_Reset();
        basMain::Hooks_InstallParts();
        QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/Report.grx"), folder + QStringLiteral("Report.grx"));
        savedPrinter = vb::CurrentPrinter() ? std::optional<vb::Printer>(*vb::CurrentPrinter()) : std::nullopt;
        ASSERT_TRUE(frmMain::Instance().Form_Load());
        ShellHost_Get().Panes_Open();
        statusSink = vb::SetStatusTextSink([this](const QString& text) { statuses << text; });
        // The stand-ins of the tests are the only designers.
        basPublic::Report_Designers();
        for (const QString& name : report::Designers::Names()) report::Designers::Register(name, nullptr);
    }
    void TearDown() override {
        vb::SetStatusTextSink(statusSink);
        if (frmPreview::Exists()) delete &frmPreview::Instance();
        if (frmPageSetup::Exists()) delete &frmPageSetup::Instance();
        if (frmList_XM::Exists()) delete &frmList_XM::Instance();
        if (frmReport::Exists()) delete &frmReport::Instance();
        if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
        basMain::gclsFormsManager.reset();
        for (const QString& name : registered) report::Designers::Register(name, nullptr);
        reporttemplates::ReportDesigners_Register();
        project.reset();
        vb::SetCurrentPrinter(savedPrinter);
        globals.Restore();
    }

    // A project of the kind with a cost file of the kind (items 1, 1.1, 1.1.1,
    // 2; one quota line), its unit-price and fee-rate files, shown in the item
    // list window.
    std::shared_ptr<clsFile_XX> OpenFile(std::int16_t pType, std::int16_t fType,
                                         const QString& name = QStringLiteral("路线甲")) {
        project = std::make_unique<testsupport::ComputProject>(sys.db, pType);
        auto& p = *project;
        dj = p.UnitPriceFile();
        fl = p.FeeRateFile();
        fid = p.CostFile(fType, dj, fl, name);
        p.Items(fid, {"1", "1.1", "1.1.1", "2"});
        p.Prices(dj, {{1, 50}, {101, 800}});
        auto file = p.Open(fid);
        frmList_XM::Instance().Form_Activate();
        return file;
    }
    // The sample project (fixture kWithSampleProject) opened as the project manager opens it, its route file selected.
    std::shared_ptr<clsFile_XX> OpenSample() { return testsupport::OpenSampleProject(*sys.db); }
    frmList_XM& W() { return frmList_XM::Instance(); }
    grid::ListView& List() { return *W().lvList_XM; }
    ReportListGui& R() { return W().ReportList(); }
    frmReport& Rep() { return frmReport::Instance(); }
    // The report tab chosen, then a click on the entry of the key.
    void Click(const QString& key) {
        QListWidgetItem* item = List().Item(key);
        ASSERT_TRUE(item) << key.toStdString();
        List().ClickItem(item);
    }
    QStringList Keys() {
        QStringList keys;
        for (int i = 1; i <= List().Count(); ++i) keys << grid::ListView::Key(List().Item(i));
        return keys;
    }
    void Printer(int paper, int orientation = vb::vbPRORPortrait) {
        vb::Printer p;
        p.DeviceName = QStringLiteral("HP LaserJet");
        p.PaperSize = paper;
        p.Orientation = orientation;
        vb::SetCurrentPrinter(p);
    }
    // A stand-in designer: a title, the item rows of the file's list, portrait
    // or landscape.
    void StandIn(const QString& name, bool landscape, const QString& title);
    testsupport::Query Q() { return testsupport::Query(*sys.db->Database()); }

    testsupport::GuiGlobalsGuard globals;
    testsupport::SystemDb sys;
    QString folder;
    std::unique_ptr<testsupport::ComputProject> project;
    std::int32_t fid = 0, dj = 0, fl = 0;
    std::optional<vb::Printer> savedPrinter;
    QStringList registered;
    QStringList statuses;
    vb::StatusTextSink statusSink;
};

}  // namespace reportviewtest
