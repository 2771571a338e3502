// The item list window's report page "报表": the list control of the file's
// reports, the report list that fills and reads it (ReportListGui, over the
// window's item rows), and what choosing the page does.

#include <QStackedWidget>

#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmList_XM_Helpers.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TabStrip.h"
#include "platform/gui/ShellHost.h"
#include "reportview_gui/ReportListGui.h"

void frmList_XM::ReportPage_Make(QWidget* pages) {
    lvList_XM = new grid::ListView(pages);
    lvList_XM->setObjectName(QStringLiteral("lvList_XM"));
    lvList_XM->SetCheckBoxes(true);
}

void frmList_XM::ReportList_Make() {
    reportList_ = std::make_unique<ReportListGui>(*this, *lvList_XM, [this] { return datList->Recordset(); });
}

// The list's reports of the file, the grid's rows read again when they
// changed, the print commands enabled and the selected report shown.
void frmList_XM::ReportPage_Show(QStackedWidget& pages, ShellHost& host) {
    pages.setCurrentWidget(lvList_XM);
    listxm::XmTry([&] { reportList_->Tab_Report(); });
    listxm::XmTry([&] { datList_Reread(); });
    listxm::XmTry([&] { listxm::PrintCommands_Enable(*this, host); });
    listxm::XmTry([&] { reportList_->Redispatch(); });
}

// The print commands act on the page's reports: on while it shows, also when
// it comes back from a quota library (whose opening turned them off).
void listxm::PrintCommands_Enable(frmList_XM& list, ShellHost& host) {
    if (list.tbList_XM->SelectedKey() != kXmReport) return;
    host.Menu_SetEnabled(QStringLiteral("mnuFilePrint"), true);
    host.Menu_SetEnabled(QStringLiteral("mnuFilePrintPreview"), true);
}
