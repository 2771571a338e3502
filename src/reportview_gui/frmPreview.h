#pragma once

#include <QWidget>
#include <memory>

#include "platform/gui/PaneCommands.h"
#include "platform/gui/SingleInstance.h"
#include "platform/report/Report.h"

namespace report {
class ReportViewer;
}

// The print preview "打印预览": a maximised child window of the main window
// holding the report viewer CRViewer91. Its load asks the report factory for
// the selected report list entry and shows the pages as they print. A showing
// with another entry selected than the one loaded loads that entry, so the
// preview always shows the report last chosen. The edit commands do nothing
// here. Escape closes it.
class frmPreview : public QWidget, public SingleInstance<frmPreview>, public PaneCommands {
    Q_OBJECT
public:
    static constexpr bool kLoadOnFirstUse = true;
    ~frmPreview() override;

    // The one way to the preview (the menu "打印预览(&V)", the report list's
    // double click and the dispatch): loads it (a loaded one loads the entry
    // selected now when it is another), then shows it maximised through the
    // shell host.
    static void Preview_Show();

    // Without a selected entry the window stays empty. A key whose printed
    // report has no designer shows "该报表暂无打印格式：" & the entry's caption.
    // Other failures are passed over; the viewer shows what it has.
    void Form_Load();

    report::ReportViewer* CRViewer91 = nullptr;
    // The report shown (nullptr: none).
    const report::Report* Report() const { return report_.get(); }

private:
    friend class SingleInstance<frmPreview>;
    frmPreview();
    // The report list's selected key; empty without one.
    static QString SelectedKey();
    std::unique_ptr<report::Report> report_;
    QString loadedKey_;  // the entry the preview loaded last
};
