#pragma once

#include <QString>
#include <cstdint>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "reportview/ReportCatalog.h"

class QListWidgetItem;
class QWidget;
namespace dao {
class Recordset;
}
namespace grid {
class ListView;
}

// The report page of the item list window frmList_XM (its tab "报表" and the
// report list lvList_XM): the list of the selected file's reports, the
// dispatch of a clicked entry into the report window frmReport, the double
// click (print preview) and the right click (the menu "文件(&F)"). The window
// owns one and calls it directly; what the page takes of the window, a floor
// above, is handed in when it is made: the window, its list control and the
// rows of its items (table 01 shows them). Its base holds the formatter of the
// storage report shown (gclsGY01_1 ... gclsBD04_3, at most one set).
class ReportListGui : public ReportCatalog::Formatters {
public:
    ReportListGui(QWidget& window, grid::ListView& list, std::function<std::shared_ptr<dao::Recordset>()> itemRows);
    ~ReportListGui();
    ReportListGui(const ReportListGui&) = delete;
    ReportListGui& operator=(const ReportListGui&) = delete;
    // The report list of the existing item list window; nullptr when none
    // exists (a window let go, its deletion pending, has none).
    static ReportListGui* Get();
    // The key of its selected entry ("GY08"): the one reader of the selection
    // for the report window, the preview, the navigator and the bill tools.
    // Empty when no entry is selected or there is no list.
    static QString SelectedKey();

    // Rebuilds lvList_XM for the selected cost file from the report catalogue
    // (keys and captions by project and file kind); empty for a kind without a
    // list. The item list window calls it when activated for another file.
    // The reports ticked for printing are kept per file while the program
    // runs: the file's ticks come back when it is shown again.
    void LoadReportList();
    // The dispatch: shows the report of the entry in frmReport (a second click
    // on the entry shown does nothing). Every step is tried on its own; a loader
    // that fails leaves the bound grid without rows and puts "错误" & number &
    // ":" & description into the status bar. An entry the list's highlight
    // reached by a key takes no box and opens no window over the list, so
    // that the next keys stay in it: a report without data says "报表无数据"
    // in the status bar, and a report shown by its print preview alone says
    // there how to open it ("【标表2-1】…：双击打印预览"), and a click on it
    // then opens it.
    void lvList_XM_ItemClick(QListWidgetItem* item);
    // The print preview of the selected entry.
    void lvList_XM_DblClick();
    // The right button without Shift, Ctrl or Alt pops up "文件(&F)".
    void lvList_XM_MouseDown(int button, int shift, int x, int y);
    // The tab "报表" chosen (after its menus and the item rows are checked):
    // frmReport goes into the bottom pane unless it is there.
    void Tab_Report();
    // Then, when an entry is selected and a report had been shown, the
    // dispatch runs again for it from fresh data (itmLastReport cleared first).
    void Redispatch();

    // The entry handled last (nullptr: none).
    QListWidgetItem* itmLastReport = nullptr;

    // Makes a recordset the rows of frmReport's bound grid; a failing loader
    // leaves it without rows and shows the error in the status bar.
    static void Report_Bind(const std::function<std::shared_ptr<dao::Recordset>()>& load);
    // What the catalogue's fills read now: the selected cost file, the quota
    // box, the item list window's rows and the report window's font.
    ReportCatalog::ScreenContext ScreenContext() const;

private:
    // Step 7 of the dispatch: the row's quota box, bound rows, storage fill,
    // navigator, share menu and preview, in this order.
    void Act(const ReportCatalog::Row& row, bool byKeys);
    void Dispatch(QListWidgetItem* item, bool byKeys);
    QWidget& window_;
    grid::ListView& list_;
    // The file the list shows (0: none) and the keys ticked of each file shown.
    std::int32_t listedFID_ = 0;
    std::map<std::int32_t, QStringList> ticked_;
    std::function<std::shared_ptr<dao::Recordset>()> itemRows_;
    // The entry shown was reached by a key and its print preview held back.
    bool previewHeld_ = false;
    // The status text the last dispatch left ("报表无数据", a loader's
    // error): the next one
    // takes it back, so that it never stands under another report.
    QString told_;
};
