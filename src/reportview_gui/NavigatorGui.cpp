/*
 * Fills the toolbar combo with the parts of the selected report and answers picks in it and clicks
 * on the quota check box. The catalogue row of the selected key decides which rows are listed and
 * whether a pick reloads the bound grid or redraws the storage grid. Each entry carries a number
 * as item data, which cbFX_Click passes to FindPart, so the number stored while filling must be
 * the one looked up for that navigator kind.
 */
#include "reportview_gui/NavigatorGui.h"

#include <QCoreApplication>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/StorageGridGui.h"
#include "platform/gui/ShellHost.h"
#include "platform/report_gui/ReportViewer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/ReportCatalog.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmPreview.h"
#include "reportview_gui/frmReport.h"

namespace {

// Runs one step and swallows a std::exception from it, so later steps still run. A return inside
// the step leaves only that step, not the calling function.
template <class F>
void NavStep(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // Skipped; the next step runs.
    }
}

// Null without an open project, so callers test the file before using it.
std::shared_ptr<clsFile_XX> NavFile() {
    return basMain::gclsProject ? basMain::gclsProject->mFiles_XX().SelectedFile() : nullptr;
}

// The catalogue's row of the report selected in the list; nullptr when none.
const ReportCatalog::Row* NavRow() {
    return ReportCatalog::Find(ReportListGui::SelectedKey());
}

// CodeText & " " & Name; a Null part adds nothing. With noName, a Null name is "无名称".
QString NavEntry(const platform::Variant& code, const platform::Variant& name, bool noName) {
    const QString n = name.IsMissing() && noName ? QStringLiteral("无名称") : name.ToString();
    return code.ToString() + QLatin1Char(' ') + n;
}

// Exists is asked first, so that the question alone does not bring the report window into being.
bool BottomIsReport() {
    return frmReport::Exists() &&
           ShellHost_Get().Pane_Window(ShellHost::Pane::Bottom) == static_cast<QObject*>(&frmReport::Instance());
}

// Events are processed while waiting, so other handlers can run before this returns. There is no
// time limit: it ends only when the viewer is no longer busy.
void WaitViewer(report::ReportViewer& viewer) {
    while (viewer.IsBusy()) QCoreApplication::processEvents();
}

}  // namespace

namespace Navigator {

// Only the first blank counts, so blanks inside a name survive: "1-2 a b" gives "a b".
QString SearchText(const QString& text) {
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

// Without a file or database the combo keeps its entries. The rows are loaded before the combo is
// cleared, so a failing load also leaves the old entries; the exception goes on to the caller.
void cbFX_Set() {
    ShellHost& host = ShellHost_Get();
    const ReportCatalog::Row* row = NavRow();
    const auto file = NavFile();
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    if (!file || !db) return;
    const std::int32_t fid = file->FID();
    // A key without a catalogue row is treated as Items, which the default case below loads.
    const ReportCatalog::Navigator navigator = row ? row->navigator : ReportCatalog::Navigator::Items;
    std::shared_ptr<dao::Recordset> rs;
    switch (navigator) {
        case ReportCatalog::Navigator::Chapters: rs = reporttables::List_X_Load(*db, fid); break;
        case ReportCatalog::Navigator::AnalysedItems:
            rs = reporttables::BD04_4H_Load(*db, fid, false, QString());
            break;
        case ReportCatalog::Navigator::KeyMaterials: rs = db->RCJIsKey_Load(); break;
        default: rs = reporttables::GY03_Load(*db, fid, false, QString()); break;
    }
    host.cbFX_Clear();
    // Reading starts at the row the loader left current, with no MoveFirst; a null recordset gives
    // an empty combo.
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        if (navigator == ReportCatalog::Navigator::Chapters) {
            const platform::Variant name = rs->Fields(QStringLiteral("Name")).Value();
            host.cbFX_AddItem(name.IsMissing() ? QStringLiteral("无名称") : name.ToString(),
                              rs->Fields(QStringLiteral("lngSort")).Value().ToInt());
        } else if (navigator == ReportCatalog::Navigator::KeyMaterials) {
            host.cbFX_AddItem(
                NavEntry(rs->Fields(QStringLiteral("Code")).Value(), rs->Fields(QStringLiteral("Name")).Value(), true),
                rs->Fields(QStringLiteral("Code")).Value().ToInt());
        } else {
            host.cbFX_AddItem(NavEntry(rs->Fields(QStringLiteral("CodeText")).Value(),
                                       rs->Fields(QStringLiteral("Name")).Value(), false),
                              rs->Fields(QStringLiteral("FXCount")).Value().ToInt());
        }
    }
    if (host.cbFX_ListCount() > 0) host.cbFX_SetListIndex(0);
}

// Clearing, filling, showing and choosing are separate steps: if filling fails halfway, the
// entries added so far are still shown and the first is chosen.
void Compare_Fill() {
    ShellHost& host = ShellHost_Get();
    NavStep([&] { host.cbFX_Clear(); });
    NavStep([&] {
        const auto file = NavFile();
        if (!file) return;
        const auto& files = basMain::gclsProject->mFiles_XX().mFiles;
        // The collection counts from 1, so the last file is at Count().
        for (int i = 1; i <= files.Count(); ++i) {
            const auto other = files.At(i);
            // With files 3, 5 and 8, where 3 is selected and 8 is of another kind, only 5 is
            // listed.
            if (!other || other->FID() == file->FID() || other->intFType != file->intFType) continue;
            host.cbFX_AddItem(other->Name, other->FID());
        }
    });
    NavStep([&] { host.cbFX_SetVisible(true); });
    NavStep([&] {
        if (host.cbFX_ListCount() > 0) host.cbFX_SetListIndex(0);
    });
}

void cbFX_Click() {
    ShellHost& host = ShellHost_Get();
    // A. The preview active: search its report.
    if (frmPreview::Exists() && host.ActiveForm() == static_cast<QWidget*>(&frmPreview::Instance())) {
        NavStep([&] {
            // The text is read before the waits, because events processed there could change the
            // combo. The first wait lets a running load end before Refresh, the second lets the
            // refresh end before Search.
            report::ReportViewer& viewer = *frmPreview::Instance().CRViewer91;
            const QString text = SearchText(host.cbFX_Text());
            WaitViewer(viewer);
            viewer.Refresh();
            WaitViewer(viewer);
            viewer.Search(text);
        });
        return;
    }
    // B. Reload the report for the entry.
    const ReportCatalog::Row* row = NavRow();
    ReportListGui* list = ReportListGui::Get();
    if (!row || !list || (!row->loadPart && !row->formatPart)) return;
    const auto file = NavFile();
    clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    if (!file || !db) return;
    const int index = host.cbFX_ListIndex();
    if (index < 0) return;
    const std::int32_t n = host.cbFX_ItemData(index);
    NavStep([&] {
        // An item sheet is drawn only into the report window of the bottom pane.
        if (row->formatPart && !BottomIsReport()) return;
        const ReportCatalog::ScreenContext c = list->ScreenContext();
        ReportCatalog::Part part;
        // n means what the fill stored for this navigator: lngSort for chapters, Code for key
        // materials, FXCount for items.
        const bool found = ReportCatalog::FindPart(row->navigator, c, n, part);
        // loadPart takes precedence over formatPart. Without a match it leaves the shown rows
        // alone, while formatPart is still called, with a null part.
        if (row->loadPart) {
            if (found) ReportListGui::Report_Bind([&] { return row->loadPart(c, part); });
            return;
        }
        basPublic::DataGridStorage st(*frmReport::Instance().tdbgReport_ST);
        row->formatPart(*list, st, c, found ? &part : nullptr);
    });
}

// The context is taken at each click because it carries the check box's current value. A row with
// redraw uses the storage grid and never reaches load; otherwise load binds its rows anew.
void chkDEShow_Click() {
    const ReportCatalog::Row* row = NavRow();
    if (!row || !row->quotaBox) return;
    ReportListGui* list = ReportListGui::Get();
    if (!list) return;
    const ReportCatalog::ScreenContext c = list->ScreenContext();
    if (row->redraw) {
        if (!frmReport::Exists()) return;
        basPublic::DataGridStorage st(*frmReport::Instance().tdbgReport_ST);
        row->redraw(*list, st, c);
    } else if (row->load) {
        // The file and database are tested before Report_Bind, which would otherwise reach for the
        // report window and replace its rows.
        if (!c.file || !c.db) return;
        ReportListGui::Report_Bind([&] { return row->load(c); });
    }
}

}  // namespace Navigator
