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
// holding the report viewer CRViewer91. It is handed the key of the report to
// show (the report list's selected entry, read by whoever opens it); its load
// asks the report factory for that key and shows the pages as they print. A
// showing with another key than the one loaded loads that key, so the preview
// always shows the report last chosen. The edit commands do nothing here.
// Escape closes it.
class frmPreview : public QWidget, public SingleInstance<frmPreview>, public PaneCommands {
    Q_OBJECT
public:
    // Loaded by Preview_Show with its key, not by its first use.
    static constexpr bool kLoadOnFirstUse = false;
    ~frmPreview() override;

    // The one way to the preview (the menu "打印预览(&V)", the report list's
    // double click and the dispatch), with the key of the report ("GY01"; empty
    // when no entry is selected): loads it (a loaded one loads the key when it
    // is another than it shows), then shows it maximised through the shell host.
    static void Preview_Show(const QString& key);

    // Without a key the window stays empty. A key whose printed report has no
    // designer shows "该报表暂无打印格式：" & the key's caption in the report
    // list of the selected cost file. Other failures are passed over; the
    // viewer shows what it has.
    void Form_Load(const QString& key);

    report::ReportViewer* CRViewer91 = nullptr;
    // The report shown (nullptr: none).
    const report::Report* Report() const { return report_.get(); }

private:
    friend class SingleInstance<frmPreview>;
    frmPreview();
    std::unique_ptr<report::Report> report_;
    QString loadedKey_;  // the key the preview loaded last
};
