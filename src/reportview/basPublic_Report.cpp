#include "reportview/basPublic_Report.h"

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttemplates/ReportDesigners_Register.h"
#include "reporttemplates/ReportFrame.h"
#include "reportview/ReportCatalog.h"
#include "unitprice/clsFile_DJ.h"

namespace {

ReportGetHook* gReportGetHook = nullptr;
int gReportFailStep = 0;

// Runs one alignment step; a failure skips it alone.
template <class F>
void ReportStep(int step, F&& f) {
    try {
        if (gReportFailStep == step) throw platform::Error(5, QStringLiteral("step failed"));
        f();
    } catch (const std::exception&) {
        // The step is skipped; the next one runs.
    }
}

}  // namespace

void ReportGetHook::Install(ReportGetHook* hook) { gReportGetHook = hook; }
ReportGetHook* ReportGetHook::Get() { return gReportGetHook; }

void ReportFactoryFaults::FailStep(int step) { gReportFailStep = step; }

namespace basPublic {

QString Report_DesignerName(const QString& key, int paperSize, int chkJX) {
    const ReportCatalog::Row* row = ReportCatalog::Find(key);
    if (!row) return QString();
    const ReportCatalog::Print& print = row->print;
    const char* name = chkJX == 1 && print.regional ? print.regional : paperSize == vb::vbPRPSA4 ? print.a4 : print.a3;
    return name ? QString::fromLatin1(name) : QString();
}

report::DesignerContext Report_Context(const QString& key) {
    report::DesignerContext c;
    c.key = key;
    if (ReportGetHook* hook = ReportGetHook::Get()) {
        c.chkDEShow = hook->chkDEShow();
        c.navigatorText = hook->NavigatorText();
    }
    const auto project = basMain::gclsProject;
    const auto db = basMain::gclsDB_Tarvo;
    if (!project) return c;
    c.PType = project->PType;
    c.chkJSTitle = project->chkJSTitle;
    c.PID = project->PID;
    if (db && db->Database()) {
        // A query of its own: the standing project table keeps its row.
        const auto rs = db->Database()->OpenRecordset(
            QStringLiteral("SELECT Name, BZName, FHName FROM Project WHERE PID = ") + QString::number(c.PID),
            dao::dbOpenSnapshot);
        if (!rs->IsEOF()) {
            c.projectName = rs->Fields(QStringLiteral("Name")).Value().ToString();
            c.BZName = rs->Fields(QStringLiteral("BZName")).Value().ToString();
            c.FHName = rs->Fields(QStringLiteral("FHName")).Value().ToString();
        }
    }
    const std::shared_ptr<clsFile_XX> file = project->mFiles_XX().SelectedFile();
    if (!file) return c;
    c.fileName = file->Name;
    c.FID = file->FID();
    c.intFType = file->intFType;
    const ReportCatalog::Row* row = ReportCatalog::Find(key);
    if (row && row->navigator == ReportCatalog::Navigator::ComparedFiles) {
        ReportGetHook* hook = ReportGetHook::Get();
        if (!hook || !hook->NavigatorCompareFile(c.compareFID, c.compareFileName)) {
            const auto& files = project->mFiles_XX().mFiles;
            for (int i = 1; i <= files.Count(); ++i) {
                const auto other = files.At(i);
                if (!other || other->FID() == file->FID() || other->intFType != file->intFType) continue;
                c.compareFID = other->FID();
                c.compareFileName = other->Name;
                break;
            }
        }
    }
    const std::weak_ptr<clsFile_XX> weakFile = file;
    c.FileProperty = [weakFile](const QString& name) {
        const auto f = weakFile.lock();
        return f ? f->Property_Get(name) : 0.0;
    };
    // The file number is the whole number nearest to the property (halves to even).
    const std::int32_t djFID = file->FID_DJ();
    const std::shared_ptr<clsFile_DJ> dj = project->mFiles_DJ().Item(basPublic::File_Key(FType::DJ, djFID));
    if (!dj) return c;
    c.unitPriceFID = dj->FID();
    c.unitPriceName = dj->Name;
    const std::weak_ptr<clsFile_DJ> weakDj = dj;
    c.UnitPriceProperty = [weakDj](const QString& name) {
        const auto f = weakDj.lock();
        return f ? f->Property_Get(name) : 0.0;
    };
    // Its own query: the file's shared price list, and any grid over it, never moves.
    c.Price = [fid = c.unitPriceFID](std::int32_t code) {
        const auto owner = basMain::gclsDB_Tarvo;
        if (!owner || !owner->Database()) return platform::Variant::Null();
        const auto rs = owner->Database()->OpenRecordset(QStringLiteral("SELECT Value FROM List_DJ WHERE FID = ") +
                                                             QString::number(fid) + QStringLiteral(" AND Code = ") +
                                                             QString::number(code),
                                                         dao::dbOpenSnapshot);
        return rs->IsEOF() ? platform::Variant::Null() : rs->Fields(QStringLiteral("Value")).Value();
    };
    return c;
}

void Report_Designers() {
    static const bool registered = [] {
        reporttemplates::ReportDesigners_Register();
        return true;
    }();
    (void)registered;
}

std::unique_ptr<report::Report> Report_Get(const QString& key) {
    Report_Designers();

    // 1. The report window's pending edit (its result is not examined).
    if (ReportGetHook* hook = ReportGetHook::Get()) {
        try {
            hook->CommitReportGrid();
        } catch (const std::exception&) {
            // Not examined.
        }
    }
    // 2. No printer, no report.
    vb::Printer* printer = vb::CurrentPrinter();
    if (!printer) {
        vb::MsgBox(QStringLiteral("打印机未选定！"), vb::vbOKOnly, vb::kAppTitle);
        return nullptr;
    }
    // 3. The designer by key (the paper is read only for the paper-dependent keys).
    const QString name = Report_DesignerName(key, printer->PaperSize, basMain::intJX);
    if (name.isEmpty() || !report::Designers::Has(name)) return nullptr;
    // 4. A new designer; its errors reach the caller. The comparison's table
    // holds the rows of the file the context names, before the report reads it.
    const report::DesignerContext context = Report_Context(key);
    const ReportCatalog::Row* row = ReportCatalog::Find(key);
    if (row && row->printPrepare && basMain::gclsDB_Tarvo)
        row->printPrepare(*basMain::gclsDB_Tarvo, context.FID, context.compareFID);
    std::unique_ptr<report::Report> rpt = report::Designers::Create(name, context, basMain::gclsDB_Tarvo.get());
    if (!rpt) return nullptr;
    // Figures older than what they stand on, or missing for a computation not
    // run, are said under the title.
    // A note of several lines prints a band a line.
    if (row && row->note && basMain::gclsDB_Tarvo)
        for (const QString& note : row->note(*basMain::gclsDB_Tarvo, context).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            reporttemplates::NoteSection_Add(*rpt, note);
    // 5. Tables: the open system database, logged on with its password.
    for (report::Table& table : rpt->tables) {
        table.location = basMain::gclsDB_Tarvo ? basMain::gclsDB_Tarvo->dbPath() : QString();
        table.user.clear();
        table.password = QChar(10) + clsDB_Tarvo::SystemPassword();
    }
    // 6. The current printer takes the template's orientation (for every later print too).
    ReportStep(6, [&] { printer->Orientation = rpt->orientation; });
    // 7. The report goes to the current printer.
    ReportStep(7, [&] {
        rpt->printerDriver = printer->DriverName;
        rpt->printerDevice = printer->DeviceName;
        rpt->printerPort = printer->Port;
    });
    // 8., 9. Orientation and paper of the printer.
    ReportStep(8, [&] { rpt->orientation = printer->Orientation; });
    ReportStep(9, [&] { rpt->paperSize = printer->PaperSize; });
    // 10. The page setup's margins.
    ReportStep(10, [&] {
        rpt->topMargin = basMain::lngTopTwips;
        rpt->bottomMargin = basMain::lngBottomTwips;
        rpt->rightMargin = basMain::lngRightTwips;
        rpt->leftMargin = basMain::lngLeftTwips;
    });
    // 11. Portrait binding edge: + 283.5 twips, half to even (567 -> 850, 1134 -> 1418).
    ReportStep(11, [&] {
        if (rpt->orientation != report::kPortrait) return;
        const double left = rpt->leftMargin;
        rpt->leftMargin = static_cast<int>(vb::Round(left + 283.5));
    });
    return rpt;
}

}  // namespace basPublic
