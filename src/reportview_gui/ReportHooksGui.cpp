/*
 * Answers the report factory and the bill tools from the live windows: the report grid, the
 * toolbar and the selected report. The hook objects keep no state; each call reads the widgets as
 * they are then. Where the report window may be absent, Exists is asked before Instance.
 */
#include "reportview_gui/ReportHooksGui.h"

#include <algorithm>

#include "bill/BillSeams.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCommitGui.h"
#include "platform/gui/ShellHost.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/ReportListGui.h"
#include "reportview_gui/frmReport.h"

namespace {

class ReportGetHookGui : public ReportGetHook {
public:
    void CommitReportGrid() override {
        // The window is not made just to commit it.
        if (frmReport::Exists()) basPublic::Grid_Update(*frmReport::Instance().tdbgReport);
    }
    int chkDEShow() override { return ShellHost_Get().chkDEShow_Value(); }
    QString NavigatorText() override { return ShellHost_Get().cbFX_Text(); }
    bool NavigatorCompareFile(std::int32_t& fid, QString& name) override {
        ShellHost& host = ShellHost_Get();
        const ReportCatalog::Row* row = ReportCatalog::Find(ReportListGui::SelectedKey());
        // Only for compared files is the item data a FID; under other reports the same combo holds
        // chapter, item or material numbers. fid and name are set only when true is returned.
        if (!row || row->navigator != ReportCatalog::Navigator::ComparedFiles) return false;
        const int index = host.cbFX_ListIndex();
        if (index < 0) return false;
        fid = host.cbFX_ItemData(index);
        name = host.cbFX_Text();
        return true;
    }
};

class BillReportGui : public bill::BillReport {
public:
    bool ShowsBill() override {
        return ReportCatalog::IsBillReport(ReportListGui::SelectedKey());
    }
    std::shared_ptr<dao::Recordset> Recordset() override {
        return frmReport::Exists() ? frmReport::Instance().datReport->Recordset() : nullptr;
    }
    // Returns the bookmarks in grid row order, whatever order the rows were selected in.
    std::vector<QByteArray> SelectedBookmarks() override {
        std::vector<QByteArray> out;
        if (!frmReport::Exists()) return out;
        grid::DataGrid& g = *frmReport::Instance().tdbgReport;
        std::vector<std::pair<int, QByteArray>> rows;
        grid::SelBookmarks& sel = g.GetSelBookmarks();
        for (int i = 0; i < sel.Count(); ++i) {
            const QByteArray& b = sel.Item(i);
            int at = -1;
            for (int row = 0; row < g.RowCount(); ++row)
                if (g.RowBookmark(row - g.FirstRow()) == b) {
                    at = row;
                    break;
                }
            rows.emplace_back(at, b);
        }
        // A bookmark not found keeps -1 and comes first: rows 7, 2 and an unfound one give
        // unfound, 2, 7.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& r : rows) out.push_back(r.second);
        return out;
    }
    platform::Variant ChapterItemData() override {
        ShellHost& host = ShellHost_Get();
        const int index = host.cbFX_ListIndex();
        // An empty Variant tells "nothing chosen" apart from an entry numbered 0.
        return index < 0 ? platform::Variant() : platform::Variant(host.cbFX_ItemData(index));
    }
};

}  // namespace

void ReportHooksGui_Install() {
    // Static, because Install is given their addresses and the objects must outlive this call.
    static ReportGetHookGui hook;
    static BillReportGui bill;
    ReportGetHook::Install(&hook);
    bill::BillReport::Install(&bill);
}
