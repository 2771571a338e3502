#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QListWidgetItem;
class frmList_XM;
class clsGY01_1;
class clsGY02_1;
class clsGY02;
class clsGY03;
class clsGY08;
class clsBD04_3;
namespace dao {
class Recordset;
}

// The report page of the item list window frmList_XM (its tab "报表" and the
// report list lvList_XM): the list of the selected file's reports, the
// dispatch of a clicked entry into the report window frmReport, the double
// click (print preview) and the right click (the menu "文件(&F)"). The window
// owns one and calls it directly.
class ReportListGui {
public:
    explicit ReportListGui(frmList_XM& window);
    ~ReportListGui();
    // That of the existing item list window; nullptr when none exists.
    static ReportListGui* Get();

    // Rebuilds lvList_XM for the selected cost file from the report catalogue
    // (keys and captions by project and file kind); empty for a kind without a
    // list. The item list window calls it when activated for another file.
    void LoadReportList();
    // The dispatch: shows the report of the entry in frmReport (a second click
    // on the entry shown does nothing). Every step is tried on its own; a loader
    // that fails leaves the bound grid without rows and puts "错误" & number &
    // ":" & description into the status bar.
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

    // The key of the selected entry ("GY08"); empty when none.
    QString SelectedKey() const;

    // The formatter of the storage report shown (at most one is set).
    std::shared_ptr<clsGY01_1> gclsGY01_1;
    std::shared_ptr<clsGY02_1> gclsGY02_1;
    std::shared_ptr<clsGY02> gclsGY02;
    std::shared_ptr<clsGY03> gclsGY03;
    std::shared_ptr<clsGY08> gclsGY08;
    std::shared_ptr<clsBD04_3> gclsBD04_3;
    // The entry handled last (nullptr: none).
    QListWidgetItem* itmLastReport = nullptr;

    // Makes a recordset the rows of frmReport's bound grid; a failing loader
    // leaves it without rows and shows the error in the status bar.
    static void Report_Bind(const std::function<std::shared_ptr<dao::Recordset>()>& load);

private:
    void Act(const QString& key);
    frmList_XM& w_;
};
