// The file size benchmark's three route files (3,999, 39,639 and 199,239
// items, built by bench/RouteFileGenerator.h) in the real windows, offscreen:
// the project opened in the project window and the file in the item list
// window by a click on its node (timed, with its longest gap), then on that
// window, each timed:
//   - adding one item after subsection 2.3.2.16 ("后项...": the dialog's OK
//     with the number proposed, the 16 siblings after it moving down one
//     number, 放弃 renumbering the file) and deleting it again ("删除",
//     answered 是);
//   - the page "表格" chosen and the first click on one of its rows (the row
//     below the grid's current one, with the mouse), each with its longest
//     gap;
//   - the same item added on the page "表格" with the grid on 2.3.2.16 (OK
//     renumbering the file and putting the grid on the new row, 放弃 leaving
//     the list and the tree as OK left them), then deleted untimed;
//   - 造价计算 and 汇总计算 as their menu commands run them, and printing table
//     03 to PDF ("打印" on the page "报表"), with the time of every repaint
//     their progress texts and progress points let the window make: the
//     longest gap between two (from the command's start to the first and from
//     the last to its end included) is how long the window stays frozen;
//   - table 03 written to a PDF file from the print preview ("PDF", the file
//     chosen in the save dialog), timed and with its longest gap as well;
//   - on the page "报表", a click on table 01 and then on table 03 (the
//     report window shows them: 01 binds the file's items and fits its
//     columns, 03 lays out a row per item), and 汇总计算 with table 01 shown,
//     which ends with table 01 shown again from the new sums; each timed with
//     its longest gap and the most CPU between two repaints.
// Each file's display order is renumbered once before the runs, as a file
// the program made holds it. Adding an item moves every later item one
// position down, which grows with the file: it is held within 0.3 s on the
// large file or within twice the small file's time, and on the 200k file
// within 1.25 times the large file's time per item (the 200k file holds 5.03
// times its items); a window must repaint at least every 0.5 s on the large
// file and every second on the 200k file, where deleting an item takes a
// second at most. The 200k file's whole times of adding an item against a
// second are printed for information.
// Each figure is the median of the runs (3; TARVO_BENCH_RUNS=<n>), every run on
// a fresh copy; the 200k file's adds against the large file's are the median
// of each run's ratio of their CPU times. The lines are
//   ratio add one item large/small file = x.xx                          (information)
//   ratio delete one item large/small file = x.xx                       (information)
//   ratio table page add one item large/small file = x.xx               (information)
//   ratio add one item large file/max(0.3 s, 2 x small file) = x.xx    (target at most 1)
//   ratio delete one item large file/max(0.3 s, 2 x small file) = x.xx (target at most 1)
//   ratio table page add one item large file/max(0.3 s, 2 x small file) = x.xx (target at most 1)
//   ratio <command> longest progress gap/0.5 s = x.xx                   (target at most 1)
//   ratio open longest progress gap/0.5 s = x.xx                         (target at most 1)
//   ratio [table page ]add one item longest progress gap/0.5 s = x.xx   (target at most 1)
//   ratio table page chosen|first click on the page 表格 longest progress gap/0.5 s = x.xx (target at most 1)
//   ratio 200k <command or item step> longest progress gap/1 s = x.xx   (target at most 1)
//   ratio 200k delete one item/1 s = x.xx                               (target at most 1)
//   ratio 200k [table page ]add one item/1 s = x.xx                     (information)
//   ratio 200k [table page ]add one item/(1.25 x 5.03 x large file) = x.xx (target at most 1)
//   ratio PDF from the preview longest progress gap/0.5 s = x.xx        (target at most 1)
//   ratio table 01 on screen, table 03 on screen, Sum with table 01 shown
//         longest progress gap/0.5 s = x.xx                             (target at most 1)
// TARVO_BENCH_KEEP=<folder> keeps the generated files there and takes them
// from there in later runs (shared with bench_route_file_size);
// TARVO_BENCH_ONLY=small, large or 200k generates and runs that size alone (no
// ratio but the 200k file's is printed);
// TARVO_BENCH_TRACE=1 prints the time of each progress text.
//   build/bench/bench_route_file_windows
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"
#include "database/basPublic_Codes.h"
#include "itemlist/ItemTree_XM.h"
#include "itemlist_gui/ItemListCommandsGui.h"
#include "itemlist_gui/frmDataNew_XM.h"
#include "itemlist_gui/frmList_XM.h"
#include "itemlist_gui/frmSubList_XM.h"
#include "platform/dao/SqlText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/ListView.h"
#include "platform/grid/TreeView.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report_gui/Printers.h"
#include "platform/report_gui/ReportViewer.h"
#include "platform/vb/App.h"
#include "platform/vb/CommonDialog.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Printer.h"
#include "project/basPublic_RowTree.h"
#include "project/clsProject.h"
#include "project_gui/frmProject.h"
#include "reportview/basPublic_Report.h"
#include "reportview_gui/frmReport.h"
#include "shell_gui/CommandTableGui.h"
#include "shell_gui/MainCommandsGui.h"
#include "shell/basMain.h"
#include "shell_gui/basMainGui.h"
#include "shell_gui/basMainHooksGui.h"
#include "support/ComputProject.h"
#include "support/gui/GridMouse.h"

namespace {

int Runs() {
    const int n = qEnvironmentVariableIntValue("TARVO_BENCH_RUNS");
    return n > 0 ? n : bench::Runs(3);
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The repaints one command lets its window make: the time of each, and the
// longest gap. The status sink stands for the main window's status bar (with
// one, progress texts and progress points process the window's events); a
// queued call that queues itself again runs once at each of them.
struct Progress {
    QElapsedTimer clock;
    std::vector<double> at, cpuAt;  // wall and CPU milliseconds of each repaint
    double cpuStart = 0, cpuGap = 0;
    bool running = false;
    // The process's CPU time in ms: on a shared machine a wait's wall time
    // holds other programs' work too, its CPU time only this program's.
    static double Cpu() { return bench::CpuMs(); }
    void Start() {
        at.clear();
        cpuAt.clear();
        cpuStart = Cpu();
        clock.start();
        running = true;
        // The clock's start on the monotonic clock, to lay a profile's samples
        // (perf record -k CLOCK_MONOTONIC) over the gaps.
        if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
            std::fprintf(stderr, "clock start %lld ms monotonic\n", static_cast<long long>(clock.msecsSinceReference()));
        vb::SetStatusTextSink([this](const QString& text) {
            if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
                std::fprintf(stderr, "%9.1f ms  %s\n", Ms(clock), text.toUtf8().constData());
        });
        Queue();
    }
    void Queue() {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                if (!running) return;
                const double now = Ms(clock), last = at.empty() ? 0 : at.back();
                const double cpu = Cpu(), cpuLast = cpuAt.empty() ? cpuStart : cpuAt.back();
                if (now - last > 250 && qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
                    std::fprintf(stderr, "%9.1f ms  repaint after %.0f ms, %.0f ms CPU (%s)\n", now, now - last,
                                 cpu - cpuLast, vb::StatusText().toUtf8().constData());
                at.push_back(now);
                cpuAt.push_back(cpu);
                Queue();
            },
            Qt::QueuedConnection);
    }
    // The longest gap in ms, from the start to the end of the command.
    double Stop() {
        const double end = Ms(clock), cpuEnd = Cpu();
        running = false;
        cpuGap = 0;
        double cpuLast = cpuStart;
        for (const double c : cpuAt) {
            cpuGap = std::max(cpuGap, c - cpuLast);
            cpuLast = c;
        }
        cpuGap = std::max(cpuGap, cpuEnd - cpuLast);
        vb::SetStatusTextSink(nullptr);
        QCoreApplication::processEvents();
        double last = 0, gap = 0;
        for (const double t : at) {
            gap = std::max(gap, t - last);
            last = t;
        }
        return std::max(gap, end - last);
    }
};

struct Figures {
    std::vector<double> addGap, gridAddGap;  // the longest gap of the two item adds
    std::vector<double> page, pageGap, click, clickGap;  // the page "表格" chosen, its first row clicked
    std::vector<double> addCpu, gridAddCpu;              // the CPU time of the two item adds
    std::vector<double> open, openGap, openCpu, computCpu, sumCpu, printCpu, previewCpu, add, remove, gridAdd, comput, computGap, sum, sumGap, print, printGap, preview, previewGap;
    int pages = 0;
    int items = 0;  // the file's items before an item is added
    // Tables 01 and 03 shown on the page "报表" (a click on their entry), and
    // 汇总计算 with table 01 shown, which shows it again from the new sums.
    std::vector<double> show01, show01Gap, show01Cpu, show03, show03Gap, show03Cpu, sumShown, sumShownGap, sumShownCpu;
};

// A click on the entry key of the report list, timed with its repaints.
void ShowReport(frmList_XM& w, const char* key, std::vector<double>& times, std::vector<double>& gaps,
                std::vector<double>& cpu) {
    QListWidgetItem* item = w.lvList_XM->Item(QString::fromLatin1(key));
    if (!item) {
        std::fprintf(stderr, "the report list holds no %s\n", key);
        std::exit(1);
    }
    Progress progress;
    progress.Start();
    w.lvList_XM->ClickItem(item);
    QApplication::processEvents();
    gaps.push_back(progress.Stop());
    cpu.push_back(progress.cpuGap);
    times.push_back(Ms(progress.clock));
}

// On the page "报表" of the computed and summed file: table 01 shown (its rows
// are the file's items), then table 03 (a row per item of its work table, an
// empty row and the total), then table 01 again and 汇总计算, which ends with
// table 01 shown anew from the new sums.
void ReportSteps(frmList_XM& w, CommandTable& commands, const bench::Generated& g, Figures& f) {
    w.tbList_XM_Select(QStringLiteral("报表"));
    QApplication::processEvents();
    frmReport& report = frmReport::Instance();
    report.show();  // as the bottom pane shows it
    const int items = basMain::gclsDB_Tarvo->Database()
                          ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(g.fid))
                          ->Fields(0)
                          .Value()
                          .ToInt();
    ShowReport(w, "GY01", f.show01, f.show01Gap, f.show01Cpu);
    if (report.tdbgReport->RowCount() != items) {
        std::fprintf(stderr, "table 01 shows %d rows for %d items\n", report.tdbgReport->RowCount(), items);
        std::exit(1);
    }
    ShowReport(w, "GY03", f.show03, f.show03Gap, f.show03Cpu);
    const int rows03 = basMain::gclsDB_Tarvo->Database()
                           ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM GYBB03 WHERE FID = %1 AND DECount = 0").arg(g.fid))
                           ->Fields(0)
                           .Value()
                           .ToInt();
    if (report.tdbgReport_ST->RowCount() != rows03 + 2) {
        std::fprintf(stderr, "table 03 shows %d rows for %d rows of its table\n", report.tdbgReport_ST->RowCount(),
                     rows03);
        std::exit(1);
    }
    std::vector<double> unused;
    ShowReport(w, "GY01", unused, unused, unused);
    const dao::RecordsetPtr before = report.datReport->Recordset();
    Progress progress;
    progress.Start();
    commands.Run(QStringLiteral("mnuSum"));
    QApplication::processEvents();
    f.sumShownGap.push_back(progress.Stop());
    f.sumShownCpu.push_back(progress.cpuGap);
    f.sumShown.push_back(Ms(progress.clock));
    if (report.datReport->Recordset() == before || report.tdbgReport->RowCount() != items) {
        std::fprintf(stderr, "汇总计算 left table 01 as it was, or with %d rows for %d items\n",
                     report.tdbgReport->RowCount(), items);
        std::exit(1);
    }
}

// One run on a fresh copy of base in folder (the program folder).
void Run(const QString& base, const QString& folder, const bench::Generated& g, Figures& f) {
    const QString work = folder + QStringLiteral("/") + SystemDatabase::FileName();
    dao::Database::CopyDatabaseFile(base, work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    basMain::gclsDB_Tarvo = tarvo;
    CommandTable commands;
    MainCommands_Register(commands);
    itemlist::Commands_Register(commands);
    commands.Command_Add(QStringLiteral("mnuFilePrint"), &basMain::File_Print);
    QElapsedTimer t;
    Progress opening;
    opening.Start();
    t.start();
    {
        dao::Recordset& tbl = *tarvo->tblProject;
        tbl.Seek(QStringLiteral("="), {g.pid});
        basMain::gclsProject = std::make_shared<clsProject>();
        basMain::gclsProject->PID = g.pid;
        basMain::gclsProject->PType = static_cast<std::int16_t>(tbl.Fields(QStringLiteral("PType")).Value().ToInt());
        basMain::gclsProject->OpenProject();
    }
    grid::TreeView& projectTree = *frmProject::Instance().treProject;
    projectTree.ClickNode(projectTree.ItemByKey(basPublic::File_Key(FType::LX, g.fid)));
    QApplication::processEvents();
    f.open.push_back(Ms(t));
    f.openGap.push_back(opening.Stop());
    f.openCpu.push_back(opening.cpuGap);
    if (!frmList_XM::Exists()) {
        std::fprintf(stderr, "the item list window did not open\n");
        std::exit(1);
    }
    frmList_XM& w = frmList_XM::Instance();
    auto nodeOf = [&w](const QString& wbs) {
        const auto rs = w.rsList()->Clone();
        rs->FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
        if (rs->NoMatch()) {
            std::fprintf(stderr, "no item %s\n", qPrintable(wbs));
            std::exit(1);
        }
        return w.treList_XM().Node(dao::BookmarkToText(rs->Bookmark()));
    };
    auto items = [&tarvo, &g] {
        return tarvo->Database()
            ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM List WHERE FID = %1").arg(g.fid))
            ->Fields(0)
            .Value()
            .ToInt();
    };
    const int before = items();
    f.items = before;

    // "后项...", a new item named 新项, OK and 放弃: its time goes into times.
    // The longest gap between two repaints goes into gaps.
    auto addNext = [&](std::vector<double>& times, std::vector<double>& gaps, std::vector<double>& cpu) {
        frmDataNew_XM::Runner() = [](frmDataNew_XM& d) {
            d.tbData[1]->setText(QStringLiteral("新项"));
            d.bntOK_Click();
            d.btnCancel_Click();
        };
        Progress adding;
        adding.Start();
        t.restart();
        commands.Run(QStringLiteral("mnuNext"));
        QApplication::processEvents();
        times.push_back(Ms(t));
        cpu.push_back(Progress::Cpu() - adding.cpuStart);
        gaps.push_back(adding.Stop());
        frmDataNew_XM::Runner() = nullptr;
    };

    w.treList_XM().ClickNode(nodeOf(QStringLiteral("2.3.2.16")));
    addNext(f.add, f.addGap, f.addCpu);
    if (items() != before + 1) {
        std::fprintf(stderr, "adding an item left %d items instead of %d\n", items(), before + 1);
        std::exit(1);
    }

    w.treList_XM().ClickNode(nodeOf(QStringLiteral("2.3.2.17")));
    const auto boxes = vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& r) -> int {
        if (r.prompt.startsWith(QStringLiteral("您正删除项目："))) return vb::vbYes;
        std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
        std::exit(1);
    });
    t.restart();
    w.Data_Delete();
    QApplication::processEvents();
    f.remove.push_back(Ms(t));
    vb::SetMsgBoxResponder(boxes);
    if (items() != before) {
        std::fprintf(stderr, "deleting the item left %d items instead of %d\n", items(), before);
        std::exit(1);
    }

    // The same on the page "表格": the grid on 2.3.2.16, "后项...", OK and
    // 放弃; the grid ends on the new item 2.3.2.17 and the file holds it.
    {
        Progress choosing;
        choosing.Start();
        t.restart();
        w.tbList_XM_Select(QStringLiteral("表格"));
        QApplication::processEvents();
        f.page.push_back(Ms(t));
        f.pageGap.push_back(choosing.Stop());
    }
    // The first click on a row of the grid: the row below the current one
    // (above it on the last row), which becomes the open file's current item.
    {
        grid::DataGrid& g = *w.tdbgList_XM;
        testsupport::ShowGrid(g);
        const int row = g.Row() + 1 < g.RowCount() ? g.Row() + 1 : g.Row() - 1;
        grid::GridView* view = testsupport::ViewOf(g, 1);
        if (!view || row < 0) {
            std::fprintf(stderr, "the page 表格 shows no row to click\n");
            std::exit(1);
        }
        const QModelIndex cell = g.Model()->index(row, 1);
        view->scrollTo(cell);
        QApplication::processEvents();
        const QString wbs = g.CellText(row, 0);
        Progress clicking;
        clicking.Start();
        t.restart();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
        QApplication::processEvents();
        f.click.push_back(Ms(t));
        f.clickGap.push_back(clicking.Stop());
        const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
        if (g.Row() != row || !file || file->WBS() != wbs) {
            std::fprintf(stderr, "the click left the grid on row %d (not %d) and the file on \"%s\" (not \"%s\")\n",
                         g.Row(), row, file ? qPrintable(file->WBS()) : "", qPrintable(wbs));
            std::exit(1);
        }
    }
    w.datList_Find(QStringLiteral("2.3.2.16"));
    addNext(f.gridAdd, f.gridAddGap, f.gridAddCpu);
    const grid::DataGrid& itemGrid = *w.tdbgList_XM;
    const QString shown = itemGrid.Row() < 0 ? QString() : itemGrid.CellText(itemGrid.Row(), 0);
    if (items() != before + 1 || shown != QStringLiteral("2.3.2.17")) {
        std::fprintf(stderr, "adding an item on the page 表格 left %d items and the grid on \"%s\"\n", items(),
                     qPrintable(shown));
        std::exit(1);
    }
    w.tbList_XM_Select(QStringLiteral("层次"));
    w.treList_XM().ClickNode(nodeOf(QStringLiteral("2.3.2.17")));
    const auto gone = vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& r) -> int {
        if (r.prompt.startsWith(QStringLiteral("您正删除项目："))) return vb::vbYes;
        std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
        std::exit(1);
    });
    w.Data_Delete();
    vb::SetMsgBoxResponder(gone);
    if (items() != before) {
        std::fprintf(stderr, "deleting the item left %d items instead of %d\n", items(), before);
        std::exit(1);
    }

    if (qEnvironmentVariableIsSet("TARVO_BENCH_ITEMS_ONLY")) {
        f.comput.push_back(0);
        f.computGap.push_back(0);
        for (auto* cpu : {&f.computCpu, &f.sumCpu, &f.printCpu, &f.previewCpu}) cpu->push_back(0);
        for (auto* v : {&f.show01, &f.show01Gap, &f.show01Cpu, &f.show03, &f.show03Gap, &f.show03Cpu, &f.sumShown,
                        &f.sumShownGap, &f.sumShownCpu})
            v->push_back(0);
        f.sum.push_back(0);
        f.sumGap.push_back(0);
        f.print.push_back(0);
        f.printGap.push_back(0);
        f.preview.push_back(0);
        f.previewGap.push_back(0);
    } else {
        Progress progress;
        progress.Start();
        commands.Run(QStringLiteral("mnuComput"));
        f.computGap.push_back(progress.Stop());
        f.computCpu.push_back(progress.cpuGap);
        f.comput.push_back(Ms(progress.clock));
        progress.Start();
        commands.Run(QStringLiteral("mnuSum"));
        f.sumGap.push_back(progress.Stop());
        f.sumCpu.push_back(progress.cpuGap);
        f.sum.push_back(Ms(progress.clock));

        // Table 03 of the computed file printed to PDF ("打印" on the page
        // "报表" with the table selected, the PDF printer current), answered
        // 否 to opening the folder.
        w.tbList_XM_Select(QStringLiteral("报表"));
        QListWidgetItem* gy03 = w.lvList_XM->Item(QStringLiteral("GY03"));
        if (!gy03) {
            std::fprintf(stderr, "the report list holds no table 03\n");
            std::exit(1);
        }
        for (int i = 1; i <= w.lvList_XM->Count(); ++i) grid::ListView::SetChecked(w.lvList_XM->Item(i), false);
        w.lvList_XM->SetSelectedItem(gy03);
        vb::SetCurrentPrinter(report::VirtualPdfPrinter(1));
        const auto asked = vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& r) -> int {
            if (r.prompt.startsWith(QStringLiteral("已将 1 张报表打印为 PDF 文件"))) return vb::vbNo;
            std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
            std::exit(1);
        });
        progress.Start();
        commands.Run(QStringLiteral("mnuFilePrint"));
        f.printGap.push_back(progress.Stop());
        f.printCpu.push_back(progress.cpuGap);
        f.print.push_back(Ms(progress.clock));
        vb::SetMsgBoxResponder(asked);
        // The PDF: one, of as many pages as table 03 lays out; it goes.
        QDir printed(folder + QStringLiteral("/打印输出"));
        const QStringList pdfs = printed.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (pdfs.size() != 1) {
            std::fprintf(stderr, "printing table 03 left %lld PDF files instead of 1\n",
                         static_cast<long long>(pdfs.size()));
            std::exit(1);
        }
        QFile pdf(printed.filePath(pdfs.first()));
        if (pdf.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = pdf.readAll();
            f.pages = static_cast<int>(bytes.count("/Type /Page") - bytes.count("/Type /Pages"));
            pdf.close();
        }
        printed.removeRecursively();

        // The same table in the print preview, written to a PDF file by its
        // button "PDF": the pages are laid out before, as the preview shows
        // them; the export alone is timed.
        {
            const std::unique_ptr<report::Report> rpt = basPublic::Report_Get(QStringLiteral("GY03"));
            if (!rpt) {
                std::fprintf(stderr, "table 03 has no printed report\n");
                std::exit(1);
            }
            report::DaoRowReader reader(tarvo->Database());
            report::ReportViewer viewer;
            viewer.SetReport(report::Compute(*rpt, reader));
            viewer.show();
            QApplication::processEvents();
            const QString path = folder + QStringLiteral("/预览.pdf");
            const auto chooser = vb::SetFileChooser(
                [&path](const vb::FileDialogRequest&) { return vb::FileDialogAnswer::Choose({path}); });
            progress.Start();
            viewer.SavePdf();
            f.previewGap.push_back(progress.Stop());
            f.previewCpu.push_back(progress.cpuGap);
            f.preview.push_back(Ms(progress.clock));
            vb::SetFileChooser(chooser);
            if (!QFile::exists(path)) {
                std::fprintf(stderr, "the preview wrote no PDF file\n");
                std::exit(1);
            }
            QFile::remove(path);
        }
        ReportSteps(w, commands, g, f);
    }

    delete &frmList_XM::Instance();
    if (frmSubList_XM::Exists()) delete &frmSubList_XM::Instance();
    basMain::File_Close();
    frmProject::Unload();
    basMain::gclsProject.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    QTemporaryDir dir;
    const QString folder = dir.path();
    vb::SetAppPath(folder);
    basMain::strAppPath = folder + QLatin1Char('/');
    basMain::Menus_Reset();
    basMain::Hooks_InstallParts();

    const QByteArray only = qgetenv("TARVO_BENCH_ONLY");
    if (!only.isEmpty() && only != "small" && only != "large" && only != "200k") {
        std::fprintf(stderr, "TARVO_BENCH_ONLY is small, large or 200k\n");
        return 1;
    }
    // The sizes that run, and only those, are generated (the 200k file takes
    // a while).
    struct Size {
        const char* name;
        QByteArray key;
        bench::FileShape shape;
        QString base;
        bench::Generated g{};
        Figures f;
    };
    std::vector<Size> sizes;
    for (const auto& [name, key, shape] :
         {std::tuple{"small file", QByteArray("small"), bench::RouteFileShape(4)},
          std::tuple{"large file", QByteArray("large"), bench::RouteFileShape(bench::Smoke() ? 4 : 40)},
          std::tuple{"200k file", QByteArray("200k"), bench::RouteFileShape(40, 165)}})
        // The smoke check runs the small shape on both sides and no 200k file.
        if ((only.isEmpty() || only == key) && !(bench::Smoke() && key == "200k"))
            sizes.push_back({name, key, shape, folder + QStringLiteral("/%1.mdb").arg(QString::fromLatin1(key)), {}, {}});
    for (Size& size : sizes)
        size.g = bench::KeptOrGenerated(size.base, QString::fromLatin1(size.key), size.shape);
    // The route file takes part in the project summary (汇总序号 1).
    for (const Size& size : sizes) {
        const QString& base = size.base;
        const bench::Generated& g = size.g;
        auto tarvo = std::make_shared<clsDB_Tarvo>();
        tarvo->setDbPath(base);
        {
            testsupport::ComputProject project(tarvo, testsupport::ComputProject::Existing{g.pid});
            project.Set(g.fid, QStringLiteral("汇总序号"), 1);
            // The generator leaves display positions a million apart; a file
            // the program made or opened before holds 1 to n in tree order,
            // and so does the file here, so that adding an item renumbers what
            // the item moves and not the generator's positions.
            const auto list = tarvo->List_Load(g.fid);
            const basPublic::RowTree tree(*list);
            list->MoveFirst();
            itemlist::aDeepSeach(*list, tree);
        }
        tarvo->Close();
        basMain::gclsDB_Tarvo.reset();
        basMain::gclsProject.reset();
    }
    const QString program = folder + QStringLiteral("/program");
    QDir().mkpath(program);
    // The grid layouts the build places beside the program.
    const QDir data(QStringLiteral(TARVO_SOURCE_DIR "/data"));
    for (const QString& f : data.entryList({QStringLiteral("*.grx")}, QDir::Files))
        QFile::copy(data.filePath(f), program + QLatin1Char('/') + f);
    vb::SetAppPath(program);
    basMain::strAppPath = program + QLatin1Char('/');

    for (int i = 0; i < Runs(); ++i)
        for (Size& size : sizes) Run(size.base, program, size.g, size.f);
    using bench::Median;
    for (const Size& size : sizes) {
        const Figures* f = &size.f;
        if (!f->open.empty()) std::printf(
            "%s: open %.0f ms (longest gap %.0f ms), add one item %.1f ms, delete it %.1f ms, on the page 表格 %.1f ms, 造价计算 %.0f ms (longest gap %.0f ms), "
            "汇总计算 %.0f ms (longest gap %.0f ms), PDF of table 03 %.0f ms (longest gap %.0f ms, %d pages), "
            "PDF from the preview %.0f ms (longest gap %.0f ms) (medians of %zu)\n",
            size.name, Median(f->open), Median(f->openGap), Median(f->add), Median(f->remove), Median(f->gridAdd), Median(f->comput), Median(f->computGap),
            Median(f->sum), Median(f->sumGap), Median(f->print), Median(f->printGap), f->pages, Median(f->preview),
            Median(f->previewGap), f->open.size());
        if (!f->open.empty())
            std::printf("%s: the page 表格 chosen %.0f ms (longest gap %.0f ms), its first row clicked %.0f ms (longest gap %.0f ms); "
                        "CPU of adding one item %.0f ms, on the page 表格 %.0f ms\n",
                        size.name, Median(f->page), Median(f->pageGap), Median(f->click), Median(f->clickGap),
                        Median(f->addCpu), Median(f->gridAddCpu));
        if (!f->open.empty())
            std::printf("%s: most CPU between two repaints: open %.0f ms, 造价计算 %.0f ms, 汇总计算 %.0f ms, PDF of table 03 %.0f "
                        "ms, PDF from the preview %.0f ms\n",
                        size.name, Median(f->openCpu), Median(f->computCpu), Median(f->sumCpu), Median(f->printCpu),
                        Median(f->previewCpu));
        if (!f->open.empty())
            std::printf("%s: table 01 on screen %.0f ms (longest gap %.0f ms, %.0f ms CPU), table 03 on screen %.0f ms "
                        "(longest gap %.0f ms, %.0f ms CPU), 汇总计算 with table 01 shown %.0f ms (longest gap %.0f ms, "
                        "%.0f ms CPU)\n",
                        size.name, Median(f->show01), Median(f->show01Gap), Median(f->show01Cpu), Median(f->show03),
                        Median(f->show03Gap), Median(f->show03Cpu), Median(f->sumShown), Median(f->sumShownGap),
                        Median(f->sumShownCpu));
    }
    auto sized = [&sizes](const char* key) -> const Figures* {
        for (const Size& size : sizes)
            if (size.key == key) return &size.f;
        return nullptr;
    };
    const Figures* h = sized("200k");
    if (h) {
        // On the 200k file no wait holds more than a second.
        std::printf("ratio 200k open longest progress gap/1 s = %.2f\n", Median(h->openGap) / 1000);
        std::printf("ratio 200k add one item/1 s = %.2f\n", Median(h->add) / 1000);
        std::printf("ratio 200k delete one item/1 s = %.2f\n", Median(h->remove) / 1000);
        std::printf("ratio 200k table page add one item/1 s = %.2f\n", Median(h->gridAdd) / 1000);
        std::printf("ratio 200k add one item longest progress gap/1 s = %.2f\n", Median(h->addGap) / 1000);
        std::printf("ratio 200k table page add one item longest progress gap/1 s = %.2f\n",
                    Median(h->gridAddGap) / 1000);
        std::printf("ratio 200k table page chosen longest progress gap/1 s = %.2f\n", Median(h->pageGap) / 1000);
        std::printf("ratio 200k first click on the page 表格 longest progress gap/1 s = %.2f\n",
                    Median(h->clickGap) / 1000);
        std::printf("ratio 200k Comput longest progress gap/1 s = %.2f\n", Median(h->computGap) / 1000);
        std::printf("ratio 200k Sum longest progress gap/1 s = %.2f\n", Median(h->sumGap) / 1000);
        std::printf("ratio 200k PDF of table 03 longest progress gap/1 s = %.2f\n", Median(h->printGap) / 1000);
        std::printf("ratio 200k PDF from the preview longest progress gap/1 s = %.2f\n", Median(h->previewGap) / 1000);
        std::printf("ratio 200k table 01 on screen longest progress gap/1 s = %.2f\n", Median(h->show01Gap) / 1000);
        std::printf("ratio 200k table 03 on screen longest progress gap/1 s = %.2f\n", Median(h->show03Gap) / 1000);
        std::printf("ratio 200k Sum with table 01 shown longest progress gap/1 s = %.2f\n",
                    Median(h->sumShownGap) / 1000);
    }
    const Figures* sp = sized("small");
    const Figures* lp = sized("large");
    if (h && lp) {
        // Adding an item renumbers every later item: linear in the file's
        // items, within 1.25 times the large file's time per item. Both sides
        // are the CPU time of the add, each run's 200k file against the same
        // run's large file (measured one after the other), the median of
        // those ratios: the machine's other work stretches neither.
        const double times = double(h->items) / lp->items;
        std::printf("ratio 200k add one item/(1.25 x %.2f x large file) = %.2f\n", times,
                    bench::PairedRatio(h->addCpu, lp->addCpu) / (1.25 * times));
        std::printf("ratio 200k table page add one item/(1.25 x %.2f x large file) = %.2f\n", times,
                    bench::PairedRatio(h->gridAddCpu, lp->gridAddCpu) / (1.25 * times));
    }
    if (!sp || !lp) return 0;
    const Figures& s = *sp;
    const Figures& l = *lp;
    // Within 0.3 s on the large file, or within twice the small file's time:
    // the large file's time over the larger of the two.
    std::printf("ratio add one item large/small file = %.2f\n", Median(l.add) / Median(s.add));
    std::printf("ratio delete one item large/small file = %.2f\n", Median(l.remove) / Median(s.remove));
    std::printf("ratio add one item large file/max(0.3 s, 2 x small file) = %.2f\n",
                Median(l.add) / std::max(300.0, 2 * Median(s.add)));
    std::printf("ratio delete one item large file/max(0.3 s, 2 x small file) = %.2f\n",
                Median(l.remove) / std::max(300.0, 2 * Median(s.remove)));
    std::printf("ratio table page add one item large/small file = %.2f\n", Median(l.gridAdd) / Median(s.gridAdd));
    std::printf("ratio table page add one item large file/max(0.3 s, 2 x small file) = %.2f\n",
                Median(l.gridAdd) / std::max(300.0, 2 * Median(s.gridAdd)));
    std::printf("ratio open longest progress gap/0.5 s = %.2f\n", Median(l.openGap) / 500);
    std::printf("ratio add one item longest progress gap/0.5 s = %.2f\n", Median(l.addGap) / 500);
    std::printf("ratio table page add one item longest progress gap/0.5 s = %.2f\n", Median(l.gridAddGap) / 500);
    std::printf("ratio table page chosen longest progress gap/0.5 s = %.2f\n", Median(l.pageGap) / 500);
    std::printf("ratio first click on the page 表格 longest progress gap/0.5 s = %.2f\n", Median(l.clickGap) / 500);
    std::printf("ratio Comput longest progress gap/0.5 s = %.2f\n", Median(l.computGap) / 500);
    std::printf("ratio Sum longest progress gap/0.5 s = %.2f\n", Median(l.sumGap) / 500);
    std::printf("ratio PDF of table 03 longest progress gap/0.5 s = %.2f\n", Median(l.printGap) / 500);
    std::printf("ratio PDF from the preview longest progress gap/0.5 s = %.2f\n", Median(l.previewGap) / 500);
    std::printf("ratio table 01 on screen longest progress gap/0.5 s = %.2f\n", Median(l.show01Gap) / 500);
    std::printf("ratio table 03 on screen longest progress gap/0.5 s = %.2f\n", Median(l.show03Gap) / 500);
    std::printf("ratio Sum with table 01 shown longest progress gap/0.5 s = %.2f\n", Median(l.sumShownGap) / 500);
    return 0;
}
