#include "reportview_gui/ReportListGui.h"

#include <QLabel>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "itemlist_gui/frmList_XM.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/ListView.h"
#include "platform/grid/StorageGridGui.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/App.h"
#include "platform/vb/Conversions.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/EstimateDesigners.h"
#include "reportview/ReportCatalog.h"
#include "reportview/clsBD04_3.h"
#include "reportview/clsGY01_1.h"
#include "reportview/clsGY02.h"
#include "reportview/clsGY02_1.h"
#include "reportview/clsGY03.h"
#include "reportview/clsGY08.h"
#include "reportview/clsGY10.h"
#include "reportview/clsGY12.h"
#include "reportview_gui/NavigatorGui.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"

namespace {

// One step of the dispatch: a failure skips it alone.
template <class F>
void ListStep(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // Skipped; the next step runs.
    }
}

std::shared_ptr<clsFile_XX> ListFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

}  // namespace

ReportListGui::ReportListGui(frmList_XM& window) : w_(window) {
    grid::ListView& list = *w_.lvList_XM;
    list.on.ItemClick = [this](QListWidgetItem* item) { lvList_XM_ItemClick(item); };
    list.on.DblClick = [this] { lvList_XM_DblClick(); };
    list.on.MouseDown = [this](int button, int shift, int x, int y) { lvList_XM_MouseDown(button, shift, x, y); };
}

ReportListGui::~ReportListGui() = default;

ReportListGui* ReportListGui::Get() { return frmList_XM::Exists() ? &frmList_XM::Instance().ReportList() : nullptr; }

QString ReportListGui::SelectedKey() const {
    const QListWidgetItem* item = w_.lvList_XM->SelectedItem();
    return item ? grid::ListView::Key(item) : QString();
}

void ReportListGui::LoadReportList() {
    grid::ListView& list = *w_.lvList_XM;
    if (list.Count() > 0) list.clear();
    itmLastReport = nullptr;
    const auto file = ListFile();
    if (!basMain::gclsProject || !file) return;
    for (const ReportCatalog::Entry& e : ReportCatalog::ListFor(basMain::gclsProject->PType, file->intFType))
        list.Add(e.key, e.caption);
}

void ReportListGui::Report_Bind(const std::function<std::shared_ptr<dao::Recordset>()>& load) {
    frmReport& report = frmReport::Instance();
    try {
        report.datReport->SetRecordset(load());
    } catch (const std::exception& e) {
        // No earlier report's rows under this report's name.
        ListStep([&] { report.datReport->SetRecordset(nullptr); });
        vb::SetStatusText(platform::UserText(e));
    }
}

void ReportListGui::lvList_XM_ItemClick(QListWidgetItem* item) {
    if (!item) return;
    if (itmLastReport == item) return;
    itmLastReport = item;
    gclsGY01_1.reset();
    gclsGY02_1.reset();
    gclsGY02.reset();
    gclsGY03.reset();
    gclsGY08.reset();
    gclsBD04_3.reset();
    ShellHost& host = ShellHost_Get();
    ListStep([&] { host.cbFX_SetVisible(false); });
    ListStep([&] { host.Menu_SetEnabled(QStringLiteral("mnuShare"), false); });
    ListStep([&] { host.chkDEShow_SetVisible(false); });
    const QString key = grid::ListView::Key(item);
    frmReport& report = frmReport::Instance();
    if (ReportCatalog::IsStorage(key)) {
        basPublic::DataGridStorage grid(*report.tdbgReport_ST);
        ListStep([&] {
            if (grid.SplitCount() < 2) grid.AddSplit1();
        });
        ListStep([&] { grid.RemoveColumns(); });
        ListStep([&] { report.tdbgReport_ST->raise(); });
    } else {
        grid::DataGrid& g = *report.tdbgReport;
        ListStep([&] {
            g.raise();
            g.hide();
        });
        ListStep([&] { g.SetLayoutName(ReportCatalog::LayoutName(key)); });
        ListStep([&] { g.LoadLayout(); });
        ListStep([&] { g.setGeometry(0, 0, report.width(), report.height()); });
        ListStep([&] { g.show(); });
    }
    Act(key);
    ListStep([&] { report.Imgsplit->raise(); });
    ListStep([&] { report.PicSplit->raise(); });
}

void ReportListGui::Act(const QString& key) {
    ShellHost& host = ShellHost_Get();
    frmReport& report = frmReport::Instance();
    const auto file = ListFile();
    const std::int32_t fid = file ? file->FID() : 0;
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    basPublic::DataGridStorage st(*report.tdbgReport_ST);
    auto navigator = [&] {
        ListStep([&] { host.cbFX_SetVisible(true); });
        ListStep([] { Navigator::cbFX_Set(); });
    };
    auto preview = [&] {
        ListStep([&] { report.tdbgReport->hide(); });
        ListStep([] { frmPreview::Preview_Show(); });
    };
    auto unitPriceFile = [&] { return file ? file->FID_DJ() : 0; };
    if (key == QLatin1String("BD01")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->BD01_Load(fid)->Clone(); });
    } else if (key == QLatin1String("BD01_1")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->BD01_1_Load(fid); });
    } else if (key == QLatin1String("BD02")) {
        navigator();
        ListStep([&] { host.Menu_SetEnabled(QStringLiteral("mnuShare"), true); });
    } else if (key == QLatin1String("BD02_1") || key == QLatin1String("BD02_2")) {
        preview();
    } else if (key == QLatin1String("BD03")) {
        Report_Bind([&] { return db->List_LoadOrderBylngSort(fid, QStringLiteral("15")); });
    } else if (key == QLatin1String("BD03_1") || key == QLatin1String("BD03_2") || key == QLatin1String("BD03_3")) {
        const QString wbs = QStringLiteral("15.") + key.right(1);
        Report_Bind([&] { return db->SubList_SLDJ_Load(fid, wbs); });
    } else if (key == QLatin1String("BD04_1")) {
        ListStep([&] { host.chkDEShow_SetVisible(true); });
        const bool all = host.chkDEShow_Value() != 0;
        Report_Bind([&] { return db->BD04_4H_Load(fid, all, QString()); });
    } else if (key == QLatin1String("BD04_2") || key == QLatin1String("BD04_4") || key == QLatin1String("FB01") ||
               key == QLatin1String("BD05")) {
        navigator();
    } else if (key == QLatin1String("BD04_3") || key == QLatin1String("BD04_3_hn")) {
        gclsBD04_3 = std::make_shared<clsBD04_3>();
        navigator();
    } else if (key == QLatin1String("BD04_5")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->BD04_5_Load(fid); });
    } else if (key == QLatin1String("BD04_6")) {
        navigator();
        preview();
    } else if (key == QLatin1String("GY01_1")) {
        gclsGY01_1 = std::make_shared<clsGY01_1>();
        ListStep([&] { gclsGY01_1->FormatGrid(st); });
    } else if (key == QLatin1String("GY01_2")) {
        ListStep([] { Navigator::Compare_Fill(); });
    } else if (key == QLatin1String("GY01")) {
        // The amount is headed by the project kind and title style, as on paper.
        ListStep([&] {
            const auto project = basMain::gclsProject;
            grid::GridColumn* amount = report.tdbgReport->Columns(4);
            if (project && amount)
                amount->SetCaption(reporttemplates::AmountHeading01(project->PType, project->chkJSTitle,
                                                                    file ? file->intFType : 0));
        });
        Report_Bind([&] {
            const auto rs = w_.datList->Recordset();
            if (!rs) platform::RaiseNoObject();
            return rs->Clone();
        });
    } else if (key == QLatin1String("GY02_1")) {
        gclsGY02_1 = std::make_shared<clsGY02_1>();
        ListStep([&] { gclsGY02_1->FormatGrid(st); });
    } else if (key == QLatin1String("GY02")) {
        gclsGY02 = std::make_shared<clsGY02>();
        ListStep([&] { gclsGY02->FormatGrid(st); });
    } else if (key == QLatin1String("GY03") || key == QLatin1String("KX09") || key == QLatin1String("JY07")) {
        ListStep([&] { host.chkDEShow_SetVisible(true); });
        gclsGY03 = std::make_shared<clsGY03>();
        ListStep([&] { gclsGY03->FormatHead(st); });
        ListStep([&] { gclsGY03->FormatGrid(st, host.chkDEShow_Value()); });
    } else if (key == QLatin1String("GY04")) {
        Report_Bind([&]() -> std::shared_ptr<dao::Recordset> {
            if (!file) platform::RaiseNoObject();
            const auto f = file->FID_FL();
            const auto fl = basMain::gclsProject->mFiles_FL().Item(basPublic::File_Key(FType::FL, f));
            if (!fl || !fl->rsList) platform::RaiseNoObject();
            // A clone: the fee-rate window's own rows never move.
            return fl->rsList->Clone();
        });
    } else if (key == QLatin1String("GY04_1")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->GY04_1_Load(fid); });
    } else if (key == QLatin1String("GY05")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->GY05_Load(fid); });
    } else if (key == QLatin1String("GY06")) {
        Report_Bind([&] { return basMain::gclsDB_Tarvo->GY06_Load(fid); });
    } else if (key == QLatin1String("GY07")) {
        Report_Bind([&] { return db->GY07_Load(fid); });
    } else if (key == QLatin1String("GY08") || key == QLatin1String("KX06") || key == QLatin1String("JY05")) {
        gclsGY08 = std::make_shared<clsGY08>();
        navigator();
    } else if (key == QLatin1String("GY09")) {
        const std::int32_t d = unitPriceFile();
        Report_Bind([&] { return db->GY09_Load(fid, d); });
    } else if (key == QLatin1String("GY10")) {
        ListStep([&] {
            clsGY10 formatter;
            formatter.FormatGrid(st);
        });
    } else if (key == QLatin1String("GY11")) {
        const std::int32_t d = unitPriceFile();
        Report_Bind([&] { return basMain::gclsDB_Tarvo->GY11_Load(fid, d); });
    } else if (key == QLatin1String("GY12")) {
        ListStep([&] {
            clsGY12 formatter;
            formatter.FormatGrid(st);
        });
    }
}

void ReportListGui::lvList_XM_DblClick() { frmPreview::Preview_Show(); }

void ReportListGui::lvList_XM_MouseDown(int button, int shift, int, int) {
    basMain::PopMenu(button, shift, QStringLiteral("lvList_XM"));
}

void ReportListGui::Redispatch() {
    QListWidgetItem* item = w_.lvList_XM->SelectedItem();
    if (!item || !itmLastReport) return;
    itmLastReport = nullptr;
    lvList_XM_ItemClick(item);
}

void ReportListGui::Tab_Report() {
    ShellHost& host = ShellHost_Get();
    ListStep([&] {
        frmReport& report = frmReport::Instance();
        if (host.Pane_Window(ShellHost::Pane::Bottom) != static_cast<QObject*>(&report))
            host.Pane_Set(ShellHost::Pane::Bottom, &report);
    });
}
