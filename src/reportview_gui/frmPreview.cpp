#include "reportview_gui/frmPreview.h"

#include <QMdiSubWindow>
#include <QShortcut>

#include <QVBoxLayout>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/gui/ShellHost.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ItemSheetDesigners.h"
#include "reportview/ReportCatalog.h"
#include "reportview/basPublic_Report.h"

frmPreview::frmPreview() {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    CRViewer91 = new report::ReportViewer(this);
    CRViewer91->setObjectName(QStringLiteral("CRViewer91"));
    box->addWidget(CRViewer91);
    // Escape closes the preview, as its close box does.
    setFocusPolicy(Qt::StrongFocus);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
}

frmPreview::~frmPreview() = default;

namespace {

// The key's caption in the report list of the selected cost file.
QString PreviewCaption(const QString& key) {
    const auto project = basMain::gclsProject;
    const auto file = project ? project->mFiles_XX().SelectedFile() : nullptr;
    return file ? ReportCatalog::Caption(project->PType, static_cast<FType>(file->intFType), key) : QString();
}

}  // namespace

void frmPreview::Preview_Show(const QString& key) {
    const bool loaded = Exists();
    frmPreview& preview = Instance();
    // A loaded preview takes the key chosen since: it always shows the report
    // last chosen, never the one it showed first.
    if (!loaded || preview.loadedKey_ != key) preview.Form_Load(key);
    ShellHost_Get().Child_Show(&preview);
}

void frmPreview::Form_Load(const QString& key) {
    report_.reset();
    CRViewer91->SetReport({});
    loadedKey_ = key;
    if (key.isEmpty()) return;
    vb::HourglassGuard busy;
    try {
        report_ = basPublic::Report_Get(key);
        if (!report_) {
            // The printer's absence has its own message from the factory.
            if (vb::HasPrinter())
                vb::MsgBox(QStringLiteral("该报表暂无打印格式：") + PreviewCaption(key), vb::vbOKOnly, vb::kAppTitle);
            return;
        }
        report::DaoRowReader reader(basMain::gclsDB_Tarvo->Database());
        CRViewer91->SetReport(report::Compute(*report_, reader));
    } catch (const reporttemplates::UnitPriceFileMissing& e) {
        // The designer ended early but handed over what it had set (title,
        // project texts, file name, formula): the viewer shows that.
        if (!e.partial) return;
        report_ = std::make_unique<report::Report>(*e.partial);
        report::DaoRowReader reader(basMain::gclsDB_Tarvo->Database());
        CRViewer91->SetReport(report::Compute(*report_, reader));
    } catch (const std::exception&) {
        // Passed over: the viewer shows what it has.
    }
}
