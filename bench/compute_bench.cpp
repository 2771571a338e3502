// The complete whole-file sub-item computation (renumbering, the labour,
// material and machine analysis, unit prices, amounts of resource lists, quota
// rows and lines, the machine-shift split, the fee chain of the lines, the item
// sums, the quantity-times-price rows and the formula rows), reached through
// Comput_FX with no current item, against a floor doing the same kind of work the simplest fast
// way: on the same database file, with the same connection settings, one
// transaction with one statement that reads every consumption row and writes one
// result per quota line. Every timed run starts from the same database state (a
// fresh copy of the generated file); each figure is the median of the runs.
// Two more cases time the whole-file computation (Comput: the sub-items, table
// 03 with its total row and the non-quota rows, tables 04-1 and 07, the totals
// of the route) on a fresh copy and a second Comput on the file just computed,
// against the same floor; the last line gives the largest ratio. Measured on
// the shared 8-core machine: floor 70 to 80 ms, Comput_FX 1.5 s, Comput 1.7 s,
// the second Comput 1.4 s (ratios 19 to 23). The target ratio of 3 is out of
// reach for any run that stores what the computation stores: one UPDATE that
// only writes TZDEValue, SLValue and JEValue of every consumption row of the
// file, with nothing computed, already takes 1.8 to 2.4 times the floor, and
// the analysis table and the sums per line each need a further pass over the
// same rows.
//   build/bench/bench_compute_bench
// Synthetic file: a budget project; a route file of 2,016 items four levels deep
// (parts 1 to 3 with 10 chapters, 11 sections and 5 subsections each, and the
// total rows 4, 20, 22); 10,000 quota lines on the 1,650 subsections, fee classes
// 0 to 12; 100,000 consumption rows (labour, six materials, two machines with
// DEJX and table 11 rows, the base-price row 999); a unit-price file that prices
// every code; a fee-rate file with twelve classes; individual prices on 100
// items and two self-produced materials; 3,300 quantity-times-price rows (fee
// classes 0 to 12, every mix of the three flags); 825 formula rows, every third
// naming an item or a file total; 50 items with a typed unit price; the
// maintenance item 1.6.120 (3 months on 20 km) and the greening item 1.6.60.10
// of a rebuilt road.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"

namespace {

constexpr int kRuns = 5;

using bench::Generate;
using bench::Generated;

// One run of the computation on a fresh copy; milliseconds.
double ComputationRun(const QString& base, const QString& work, const Generated& generated) {
    const bench::RouteFileRun run(base, work, generated);
    QElapsedTimer timer;
    timer.start();
    run.file->Comput_FX();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(ms);
    return ms;
}

// The whole-file computation on a fresh copy, then a second one on the same
// file; milliseconds of each.
std::pair<double, double> WholeFileRuns(const QString& base, const QString& work, const Generated& generated) {
    const bench::RouteFileRun run(base, work, generated);
    double ms[2];
    for (double& m : ms) {
        QElapsedTimer timer;
        timer.start();
        run.file->Comput();
        m = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    benchmark::DoNotOptimize(ms);
    return {ms[0], ms[1]};
}

// One run of the floor on a fresh copy; milliseconds.
double FloorRun(const QString& base, const QString& work, const Generated& generated) {
    return bench::FloorOnFreshCopy(
        base, work, QStringLiteral("CREATE TABLE Scratch (DEID INTEGER, JEValue DOUBLE)"),
        QStringLiteral("INSERT INTO Scratch (DEID, JEValue) SELECT [Value].DEID, SUM([Value].DEValue * "
                       "List_DJ.Value) FROM [Value] INNER JOIN List_DJ ON List_DJ.FID = %1 AND List_DJ.Code = "
                       "[Value].RCJCode WHERE [Value].FID = %2 GROUP BY [Value].DEID")
            .arg(generated.dj)
            .arg(generated.fid));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString work = dir.filePath(SystemDatabase::FileName());
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    // TARVO_BENCH_TRACE=1 prints the time at each status text of the run.
    static QElapsedTimer trace;
    trace.start();
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        vb::SetStatusTextSink([](const QString& text) {
            std::fprintf(stderr, "%8lld ms  %s\n", static_cast<long long>(trace.elapsed()), text.toUtf8().constData());
        });
    const Generated generated = Generate(base);
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        std::fprintf(stderr, "%8lld ms  generated\n", static_cast<long long>(trace.elapsed()));
    std::vector<double> floors, runs, wholes, seconds;
    for (int i = 0; i < kRuns; ++i) {
        floors.push_back(FloorRun(base, work, generated));
        runs.push_back(ComputationRun(base, work, generated));
        const auto [whole, second] = WholeFileRuns(base, work, generated);
        wholes.push_back(whole);
        seconds.push_back(second);
    }
    const double floor = bench::Median(floors);
    const double run = bench::Median(runs);
    const double whole = bench::Median(wholes);
    const double second = bench::Median(seconds);
    std::printf("floor (one statement over the consumption rows): %.1f ms\n", floor);
    std::printf("sub-item computation (Comput_FX, whole file): %.1f ms\n", run);
    std::printf("whole-file computation (Comput): %.1f ms\n", whole);
    std::printf("second whole-file computation (Comput on the computed file): %.1f ms\n", second);
    std::printf("ratio sub-item computation/floor = %.2f\n", run / floor);
    std::printf("ratio whole-file computation/floor = %.2f\n", whole / floor);
    std::printf("ratio second whole-file computation/floor = %.2f\n", second / floor);
    std::printf("ratio max computation/floor = %.2f\n", std::max({run, whole, second}) / floor);
    // TARVO_BENCH_DUMP: the database after each case, untimed (see bench::DumpTables).
    if (const QString dump = qEnvironmentVariable("TARVO_BENCH_DUMP"); !dump.isEmpty()) {
        QFile::remove(dump);
        {
            const bench::RouteFileRun run(base, work, generated);
            run.file->Comput_FX();
            bench::DumpTables(work, dump, QStringLiteral("Comput_FX"));
        }
        const bench::RouteFileRun run(base, work, generated);
        run.file->Comput();
        bench::DumpTables(work, dump, QStringLiteral("Comput"));
        run.file->Comput();
        bench::DumpTables(work, dump, QStringLiteral("second Comput"));
    }
    return 0;
}
