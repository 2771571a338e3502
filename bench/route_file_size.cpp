// Route files of three sizes built the same way: each opens (the project and
// the file, as the program opens them), shows its item tree in a tree control
// (offscreen), computes (Comput, the whole file) and closes. All have 3 parts
// of 10 chapters; the small file has 4 sections a chapter of 32 subsections
// each (3,999 items), the large one 40 (39,639 items), the 200k file 40 of 165
// subsections (199,239 items), so that the large file holds ten times the
// small one's lines and rows and the 200k file 5.16 times the large one's: one
// quota line per subsection with ten consumption rows (3,840 lines and 38,400
// rows; 38,400 and 384,000; 198,000 and 1,980,000), two quantity-times-price rows per
// subsection, a formula row on every other one, the prices, fee classes and
// special items of the computation benchmark's file. Every run starts from a
// fresh copy of the generated file (copied untimed); the sizes run in turn
// and each figure is the median of the runs. The last lines are the medians
// of the runs' ratios of the large file's whole run to the small file's
// (linear work scores 10, the target is at most 12.5: 1.25 times linear per
// row) and of the 200k file's to the large file's (linear scores 5.16, the
// target is at most 6.45).
//   build/bench/bench_route_file_size
// TARVO_BENCH_RUNS=<n> sets the runs per size (5; 3 for the 200k file),
// TARVO_BENCH_TRACE=1 prints the time at each status text,
// TARVO_BENCH_KEEP=<folder> keeps the generated files there and takes them from
// there in later runs (for profiling), and TARVO_BENCH_ONLY=small, large or
// 200k generates and runs that size alone (a profile of one size; no ratio is
// printed).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "costfile_gui/ItemTreeGui.h"
#include "database/ProgramState.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "support/ComputProject.h"

namespace {

// Runs per size; TARVO_BENCH_RUNS=<n> sets another count (1 for a profile).
int SizeRuns(int fallback) {
    const int n = qEnvironmentVariableIntValue("TARVO_BENCH_RUNS");
    return n > 0 ? n : bench::Runs(fallback);
}

// Milliseconds of each step of one run.
struct Steps {
    double open = 0, tree = 0, comput = 0, close = 0;
    double Total() const { return open + tree + comput + close; }
};

double Lap(QElapsedTimer& timer) {
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

// One run on a fresh copy of base at work; the tree control is shown
// offscreen and emptied before the next run.
Steps SizeRun(const QString& base, const QString& work, const bench::Generated& generated, grid::TreeView& view) {
    dao::Database::CopyDatabaseFile(base, work);
    Steps steps;
    QElapsedTimer timer;
    timer.start();
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    auto project =
        std::make_unique<testsupport::ComputProject>(tarvo, testsupport::ComputProject::Existing{generated.pid});
    std::shared_ptr<clsFile_XX> file = project->Open(generated.fid);
    steps.open = Lap(timer);
    costfile::ItemTreeView tree(view);
    file->initTreeView(tree);
    QApplication::processEvents();
    steps.tree = Lap(timer);
    if (tree.Count() == 0) {
        std::fprintf(stderr, "the tree shows no item\n");
        std::exit(1);
    }
    compute::Comput(*file);
    steps.comput = Lap(timer);
    tree.Clear();
    file.reset();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    steps.close = Lap(timer);
    return steps;
}

// One file size: its generated database (or, with TARVO_BENCH_KEEP=<folder>,
// the one kept there by an earlier run of the benchmark) and its runs.
struct Size {
    const char* name;
    bench::FileShape shape;
    QTemporaryDir dir;
    QString base, work;
    bench::Generated generated{};
    std::vector<double> open, tree, comput, close, total;

    Size(const char* n, const bench::FileShape& s) : name(n), shape(s) {
        base = dir.path() + QStringLiteral("/base.mdb");
        work = dir.path() + QStringLiteral("/") + SystemDatabase::FileName();
        generated = bench::KeptOrGenerated(base, QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0), shape);
    }
    double Run(grid::TreeView& view) {
        const Steps s = SizeRun(base, work, generated, view);
        open.push_back(s.open);
        tree.push_back(s.tree);
        comput.push_back(s.comput);
        close.push_back(s.close);
        total.push_back(s.Total());
        return s.Total();
    }
    void Print() const {
        if (total.empty()) return;
        std::printf(
            "%s (%d items, %d quota lines): open %.1f ms, tree %.1f ms, Comput %.1f ms, close %.1f ms, whole run "
            "%.1f ms (medians of %zu)\n",
            name, bench::RouteItems(shape.route), shape.lines, bench::Median(open),
            bench::Median(tree), bench::Median(comput), bench::Median(close), bench::Median(total), total.size());
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray only = qgetenv("TARVO_BENCH_ONLY");
    if (!only.isEmpty() && only != "small" && only != "large" && only != "200k") {
        std::fprintf(stderr, "TARVO_BENCH_ONLY is small, large or 200k\n");
        return 1;
    }
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    // TARVO_BENCH_TRACE=1 prints the time at each status text of the runs.
    static QElapsedTimer trace;
    trace.start();
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        vb::SetStatusTextSink([](const QString& text) {
            std::fprintf(stderr, "%8lld ms  %s\n", static_cast<long long>(trace.elapsed()), text.toUtf8().constData());
        });
    grid::TreeView view;
    view.resize(400, 600);
    view.show();
    // Only the sizes that run are generated (the 200k file takes a while).
    auto wanted = [&only](const char* size) { return only.isEmpty() || only == size; };
    std::unique_ptr<Size> smallFile, largeFile, hugeFile;
    if (wanted("small")) smallFile = std::make_unique<Size>("small file", bench::RouteFileShape(4));
    if (wanted("large")) largeFile = std::make_unique<Size>("large file", bench::RouteFileShape(bench::Smoke() ? 4 : 40));
    // The smoke check runs the small shape on both sides and no 200k file.
    if (wanted("200k") && !bench::Smoke()) hugeFile = std::make_unique<Size>("200k file", bench::RouteFileShape(40, 165));
    // The sizes take turns, a small run before each large one and a large one
    // before each 200k one, so that a busy spell of the machine weighs on both
    // sides of a ratio; the last lines are the medians of the runs' ratios.
    std::vector<double> ratios, hugeRatios;
    const int runs = SizeRuns(5), hugeRuns = SizeRuns(3);
    for (int i = 0; i < std::max(runs, hugeRuns); ++i) {
        const double smallRun = smallFile && i < runs ? smallFile->Run(view) : 0;
        const double largeRun = largeFile && i < runs ? largeFile->Run(view) : 0;
        const double hugeRun = hugeFile && i < hugeRuns ? hugeFile->Run(view) : 0;
        if (smallRun > 0 && largeRun > 0) ratios.push_back(largeRun / smallRun);
        if (largeRun > 0 && hugeRun > 0) hugeRatios.push_back(hugeRun / largeRun);
    }
    for (const auto* size : {smallFile.get(), largeFile.get(), hugeFile.get()})
        if (size) size->Print();
    if (!ratios.empty())
        std::printf("ratio large file/small file (open, tree, Comput, close) = %.2f\n", bench::Median(ratios));
    if (!hugeRatios.empty())
        std::printf("ratio 200k file/large file (open, tree, Comput, close) = %.2f\n", bench::Median(hugeRatios));
    return 0;
}
