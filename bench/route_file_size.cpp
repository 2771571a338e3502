// A large route file against a small one built the same way: each opens (the
// project and the file, as the program opens them), shows its item tree in a
// tree control (offscreen), computes (Comput, the whole file) and closes. Both
// have 3 parts of 10 chapters whose sections hold 32 subsections each; the
// small file has 4 sections a chapter (3,999 items), the large one 40 (39,639
// items), so that the large file holds ten times the small one's lines and
// rows: one quota line per subsection with ten consumption rows (3,840 lines
// and 38,400 rows; 38,400 and 384,000), two quantity-times-price rows per
// subsection, a formula row on every other one, the prices, fee classes and
// special items of the computation benchmark's file. Every run starts from a
// fresh copy of the generated file (copied untimed); the two sizes run in turn
// and each figure is the median of the runs. The last line is the median of
// the runs' ratios of the large file's whole run to the small file's: linear
// work scores 10, the target is at most 12.5 (1.25 times linear per row).
//   build/bench/bench_route_file_size
// TARVO_BENCH_RUNS=<n> sets the runs per size (5), TARVO_BENCH_TRACE=1 prints
// the time at each status text, TARVO_BENCH_KEEP=<folder> keeps the generated
// files there and takes them from there in later runs (for profiling), and
// TARVO_BENCH_ONLY=small or large runs that size alone (a profile of one size;
// no ratio is printed).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"
#include "costfile/clsFile_XX.h"
#include "costfile_gui/ItemTreeGui.h"
#include "database/ProgramState.h"
#include "platform/grid/TreeView.h"
#include "platform/vb/App.h"
#include "support/ComputProject.h"

namespace {

// Runs per size; TARVO_BENCH_RUNS=<n> sets another count (1 for a profile).
int SizeRuns() {
    const int n = qEnvironmentVariableIntValue("TARVO_BENCH_RUNS");
    return n > 0 ? n : bench::Runs(5);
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
    file->Comput();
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
            name, 39 + 30 * shape.route.sections * (1 + shape.route.subsections), shape.lines, bench::Median(open),
            bench::Median(tree), bench::Median(comput), bench::Median(close), bench::Median(total), total.size());
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray only = qgetenv("TARVO_BENCH_ONLY");
    if (!only.isEmpty() && only != "small" && only != "large") {
        std::fprintf(stderr, "TARVO_BENCH_ONLY is small or large\n");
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
    // Parts, chapters and sections far enough apart in lngSort for 40
    // sections of 32 subsections; both sizes use the same spacing.
    bench::FileShape small;
    small.route = {4, 32, 1000000, 10000, 100};
    small.lines = small.Subsections();
    bench::FileShape large;
    // The smoke check runs the small shape on both sides.
    large.route = {bench::Smoke() ? 4 : 40, 32, 1000000, 10000, 100};
    large.lines = large.Subsections();
    Size smallFile("small file", small), largeFile("large file", large);
    // The sizes take turns, a small run before each large one, so that a busy
    // spell of the machine weighs on both sides of a ratio; the last line is
    // the median of the runs' ratios.
    std::vector<double> ratios;
    for (int i = 0; i < SizeRuns(); ++i) {
        if (!only.isEmpty()) {
            (only == "small" ? smallFile : largeFile).Run(view);
            continue;
        }
        const double smallRun = smallFile.Run(view);
        ratios.push_back(largeFile.Run(view) / smallRun);
    }
    smallFile.Print();
    largeFile.Print();
    if (!ratios.empty())
        std::printf("ratio large file/small file (open, tree, Comput, close) = %.2f\n", bench::Median(ratios));
    return 0;
}
