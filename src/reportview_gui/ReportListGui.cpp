#include "reportview_gui/ReportListGui.h"

#include <QLabel>
#include <QSignalBlocker>
#include <optional>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/ListView.h"
#include "platform/grid/StorageGridGui.h"
#include "platform/gui/FormGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/gui/SingleInstance.h"
#include "platform/vb/App.h"
#include "platform/vb/StatusTextGuard.h"
#include "reportview/basPublic_Report.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/EstimateDesigners.h"
#include "reportview/ReportCatalog.h"
#include "reportview/StorageGridFormat.h"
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

// The report list of the item list window while it exists.
ReportListGui* gReportList = nullptr;

}  // namespace

ReportListGui::ReportListGui(QWidget& window, grid::ListView& list,
                             std::function<std::shared_ptr<dao::Recordset>()> itemRows)
    : window_(window), list_(list), itemRows_(std::move(itemRows)) {
    list.on.ItemClick = [this](QListWidgetItem* item) { lvList_XM_ItemClick(item); };
    list.on.DblClick = [this] { lvList_XM_DblClick(); };
    list.on.MouseDown = [this](int button, int shift, int x, int y) { lvList_XM_MouseDown(button, shift, x, y); };
    gReportList = this;
}

ReportListGui::~ReportListGui() {
    if (gReportList == this) gReportList = nullptr;
}

ReportListGui* ReportListGui::Get() {
    if (!gReportList || gReportList->window_.property(kSingleInstanceLetGo).toBool()) return nullptr;
    return gReportList;
}

QString ReportListGui::SelectedKey() {
    const ReportListGui* list = Get();
    const QListWidgetItem* item = list ? list->list_.SelectedItem() : nullptr;
    return item ? grid::ListView::Key(item) : QString();
}

void ReportListGui::LoadReportList() {
    grid::ListView& list = list_;
    // The report shown is of the file the list showed: the report window
    // lets its rows go, and the report of the same key is chosen in the new
    // file's list, so that the next dispatch (the tab "报表" chosen again)
    // shows this file's rows; a report the file's kind lacks shows nothing.
    const QString shown = itmLastReport ? SelectedKey() : QString();
    if (listedFID_ != 0) {
        QStringList& ticked = ticked_[listedFID_];
        ticked.clear();
        for (int i = 1; i <= list.Count(); ++i)
            if (grid::ListView::Checked(list.Item(i))) ticked << grid::ListView::Key(list.Item(i));
    }
    listedFID_ = 0;
    if (list.Count() > 0) list.clear();
    itmLastReport = nullptr;
    if (frmReport::Exists()) {
        frmReport& report = frmReport::Instance();
        ListStep([&] { report.datReport->SetRecordset(nullptr); });
        ListStep([&] { report.tdbgReport_ST->SetArray(std::make_shared<VariantArray>()); });
    }
    const auto file = ListFile();
    if (!basMain::gclsProject || !file) return;
    for (const ReportCatalog::Entry& e :
         ReportCatalog::ListFor(basMain::gclsProject->PType, static_cast<FType>(file->intFType)))
        list.Add(e.key, e.caption);
    listedFID_ = file->FID();
    for (const QString& key : ticked_[listedFID_])
        if (QListWidgetItem* item = list.Item(key)) grid::ListView::SetChecked(item, true);
    if (shown.isEmpty()) return;
    if (QListWidgetItem* again = list.Item(shown)) {
        const QSignalBlocker quiet(&list);
        list.setCurrentItem(again);
        again->setSelected(true);
        itmLastReport = again;
    }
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

void ReportListGui::lvList_XM_ItemClick(QListWidgetItem* item) { Dispatch(item, list_.ByKeys()); }

void ReportListGui::Dispatch(QListWidgetItem* item, bool byKeys) {
    if (!item) return;
    if (itmLastReport == item && !(previewHeld_ && !byKeys)) return;
    itmLastReport = item;
    previewHeld_ = false;
    Release();
    if (!told_.isEmpty() && vb::StatusText() == told_) vb::SetStatusText(QString());
    told_.clear();
    std::optional<StorageGridFormat::NoDataInStatusBar> quiet;
    if (byKeys) quiet.emplace();
    // The report of a large file takes a moment to read and lay out: the
    // pointer is busy, the window repaints while the rows come and the status
    // bar names the report until it shows.
    vb::HourglassGuard busy;
    const vb::StatusTextGuard showing(QStringLiteral("报表：") + item->text());
    ShellHost& host = ShellHost_Get();
    ListStep([&] { host.cbFX_SetVisible(false); });
    ListStep([&] { host.Menu_SetEnabled(QStringLiteral("mnuShare"), false); });
    ListStep([&] { host.chkDEShow_SetVisible(false); });
    const QString key = grid::ListView::Key(item);
    const ReportCatalog::Row* row = ReportCatalog::Find(key);
    frmReport& report = frmReport::Instance();
    if (row && row->view == ReportCatalog::View::Storage) {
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
        ListStep([&] { report.Form_Resize(); });
        ListStep([&] { g.show(); });
    }
    if (row) Act(*row, byKeys);
    // The note the printed sheet carries under its title, over the rows.
    ListStep([&] {
        QString note;
        if (row && row->note && basMain::gclsDB_Tarvo)
            note = row->note(*basMain::gclsDB_Tarvo, basPublic::Report_Context(key));
        report.Note_Show(note);
    });
    ListStep([&] { report.Imgsplit->raise(); });
    ListStep([&] { report.PicSplit->raise(); });
    if (previewHeld_) vb::SetStatusText(item->text() + QStringLiteral("：双击打印预览"));
    if (vb::StatusText() != QStringLiteral("报表：") + item->text()) told_ = vb::StatusText();
}

ReportCatalog::ScreenContext ReportListGui::ScreenContext() const {
    ReportCatalog::ScreenContext c;
    c.db = basMain::gclsDB_Tarvo.get();
    c.file = ListFile();
    c.fid = c.file ? c.file->FID() : 0;
    ListStep([&] { c.chkDEShow = ShellHost_Get().chkDEShow_Value(); });
    c.itemRows = itemRows_;
    if (frmReport::Exists()) c.font = frmReport::Instance().TextFont();
    return c;
}

void ReportListGui::Act(const ReportCatalog::Row& row, bool byKeys) {
    ShellHost& host = ShellHost_Get();
    frmReport& report = frmReport::Instance();
    basPublic::DataGridStorage st(*report.tdbgReport_ST);
    ListStep([&] { report.Notice_Follow(ListFile()); });
    if (row.quotaBox) ListStep([&] { host.chkDEShow_SetVisible(true); });
    const ReportCatalog::ScreenContext c = ScreenContext();
    if (row.computed == ReportCatalog::Computed::GY01) {
        // The amount is headed by the project kind and title style, as on paper.
        ListStep([&] {
            const auto project = basMain::gclsProject;
            grid::GridColumn* amount = report.tdbgReport->Columns(4);
            if (project && amount)
                amount->SetCaption(reporttemplates::AmountHeading01(project->PType, project->chkJSTitle,
                                                                    static_cast<FType>(c.file ? c.file->intFType : 0)));
        });
    }
    if (row.load) Report_Bind([&] { return row.load(c); });
    if (row.load && row.view == ReportCatalog::View::Bound) ListStep([&] { report.Columns_Fit(); });
    if (row.format) ListStep([&] { row.format(*this, st, c); });
    if (row.navigator == ReportCatalog::Navigator::ComparedFiles) {
        ListStep([] { Navigator::Compare_Fill(); });
    } else if (row.navigator != ReportCatalog::Navigator::None) {
        ListStep([&] { host.cbFX_SetVisible(true); });
        ListStep([] { Navigator::cbFX_Set(); });
    }
    if (row.billReport) ListStep([&] { host.Menu_SetEnabled(QStringLiteral("mnuShare"), true); });
    if (row.view == ReportCatalog::View::Preview) {
        ListStep([&] { report.tdbgReport->hide(); });
        // Walked onto by a key, the preview would take the keys from the list.
        if (byKeys)
            previewHeld_ = true;
        else
            ListStep([&] { frmPreview::Preview_Show(QString::fromLatin1(row.key)); });
    }
}

void ReportListGui::lvList_XM_DblClick() { frmPreview::Preview_Show(SelectedKey()); }

void ReportListGui::lvList_XM_MouseDown(int button, int shift, int, int) {
    basMain::PopMenu(button, shift, QStringLiteral("lvList_XM"));
}

void ReportListGui::Redispatch() {
    QListWidgetItem* item = list_.SelectedItem();
    if (!item || !itmLastReport) return;
    itmLastReport = nullptr;
    // Nor is it a click on a report without data: another move brought it
    // back (the file walked onto in the project tree, the page chosen, a
    // computation), and the status bar says so, no box takes the next keys.
    const StorageGridFormat::NoDataInStatusBar quiet;
    // A preview held back stays held: choosing the page is no click on it.
    Dispatch(item, previewHeld_);
}

void ReportListGui::Tab_Report() {
    ShellHost& host = ShellHost_Get();
    ListStep([&] {
        frmReport& report = frmReport::Instance();
        if (host.Pane_Window(ShellHost::Pane::Bottom) != static_cast<QObject*>(&report))
            host.Pane_Set(ShellHost::Pane::Bottom, &report);
    });
}
