// The two largest storage-grid formatters of the report window against their
// floors, on a plain storage grid that keeps what it is given
// (testsupport::RecordingStorageGrid), with a fixed text metric and no message
// box allowed.
//   build/bench/bench_reportgrids_bench
// Table 03: clsGY03 (FormatHead, then FormatGrid with the quota rows shown) on
// the synthetic route file of the computation benchmark (RouteFileGenerator.h:
// about 2,000 items, 10,000 quota lines and 3,300 quantity-times-price rows),
// generated and computed once outside the timing.
// Table 01-1: clsGY01_1 on a summary written directly by set-based statements:
// one kind, 4,000 GYBB01_1 rows, 10 summed files (SumFlag 10 down to 1 in file
// order) with their List_01_1 rows, about one item in twenty missing from each
// file; the summary command is not run.
// The floors, measured in the same run on the same file, write the same cell
// texts and captions: they read the rows with one SQLite SELECT (table 03: the
// item, quota and quantity-times-price rows and the total row; table 01-1: the
// rows with the files' amounts, pivoted by FID, joined by WBS) and format each
// cell with the same vb::Format pictures. After the first run of each, the arrays and
// captions of formatter and floor are compared; a difference stops the program.
// Each figure is the median of five runs. The last lines are
// "ratio table 03 grid/floor = x.xx", "ratio table 01-1 grid/floor = x.xx" and
// "ratio max grid/floor = x.xx" (target at most 3).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Screen.h"
#include "reportview/clsGY01_1.h"
#include "reportview/clsGY03.h"
#include "support/ComputProject.h"
#include "support/RecordingStorageGrid.h"

namespace {

const int kGridRuns = bench::Runs(5);
constexpr int kSummaryRows = 4000;
constexpr int kSummaryFiles = 10;

// What a formatter or a floor leaves: the cells and the column captions.
struct Sheet {
    std::shared_ptr<VariantArray> cells;
    QStringList captions;
};

double Ms(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// The statement's rows, each value as the database layer gives it.
void ReadRows(sqlite3* db, const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
}

platform::Variant Column(sqlite3_stmt* s, int c) {
    switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL: return platform::Variant::Null();
        case SQLITE_INTEGER: return platform::Variant(static_cast<std::int64_t>(sqlite3_column_int64(s, c)));
        case SQLITE_FLOAT: return platform::Variant(sqlite3_column_double(s, c));
        default:
            return platform::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                       sqlite3_column_bytes(s, c)));
    }
}

QString FloorPlain(const platform::Variant& v) { return v.IsMissing() ? QString() : vb::CStr(v); }
QString FloorPicture(const platform::Variant& v, const QString& picture) {
    return v.IsMissing() ? QString() : vb::Format(v, picture);
}
QString FloorZeroEmpty(const platform::Variant& v, const QString& picture) {
    return v.IsMissing() || v.ToDouble() == 0 ? QString() : vb::Format(v, picture);
}

Sheet FromGrid(const testsupport::RecordingStorageGrid& grid) {
    Sheet sheet{grid.array, {}};
    for (const auto& c : grid.columns) sheet.captions << c.caption;
    return sheet;
}

// Stops the program when the two sheets differ in a caption or a cell text.
void Compare(const char* table, const Sheet& grid, const Sheet& floor) {
    auto stop = [table](const QString& what) {
        std::fprintf(stderr, "table %s: formatter and floor differ: %s\n", table, what.toUtf8().constData());
        std::exit(1);
    };
    if (grid.captions != floor.captions)
        stop(QStringLiteral("captions [%1] / [%2]").arg(grid.captions.join('|'), floor.captions.join('|')));
    if (grid.cells->RowCount() != floor.cells->RowCount() || grid.cells->ColCount() != floor.cells->ColCount())
        stop(QStringLiteral("%1 x %2 cells / %3 x %4")
                 .arg(grid.cells->RowCount())
                 .arg(grid.cells->ColCount())
                 .arg(floor.cells->RowCount())
                 .arg(floor.cells->ColCount()));
    for (int r = 0; r < grid.cells->RowCount(); ++r)
        for (int c = 0; c < grid.cells->ColCount(); ++c)
            if (grid.cells->Text(r, c) != floor.cells->Text(r, c))
                stop(QStringLiteral("row %1 column %2: \"%3\" / \"%4\"")
                         .arg(r)
                         .arg(c)
                         .arg(grid.cells->Text(r, c), floor.cells->Text(r, c)));
}

// ---- table 03 ---------------------------------------------------------------

const char* const kFloor03Amounts =
    "JAValue, DE999, RGValue, CLValue, JXValue, RCJ999, ZJValue, XCValue, ZJRCJ, "
    "ZJDE, JJValue, ZBValue, LRValue, SJValue";

Sheet Table03Floor(sqlite3* db, clsFile_XX& file) {
    Sheet sheet{std::make_shared<VariantArray>(), {}};
    sheet.captions = QStringList{"序号",       "编号",     "工程名称",   "单位",           "工程量",     "建安单价",
                                 "建安费合计", "定额基价", "人工费",     "材料费",         "机械使用费", "直接费",
                                 "其他直接费", "现场经费", "直接工程费", "定额直接工程费", "间接费"};
    sheet.captions
        << QStringLiteral("技术装备费\r\n费率：") +
               vb::CStr(platform::Variant(file.Property_Get(QStringLiteral("技术装备费率")))) + QStringLiteral("%")
        << QStringLiteral("计划利润\r\n费率：") +
               vb::CStr(platform::Variant(file.Property_Get(QStringLiteral("计划利润率")))) + QStringLiteral("%")
        << QStringLiteral("税金\r\n税率：") +
               vb::CStr(platform::Variant(static_cast<float>(file.Property_Get(QStringLiteral("税金综合税率"))))) +
               QStringLiteral("%");
    // The data rows by FXCount, DECount, then the total row.
    const QString sql =
        QStringLiteral(
            "SELECT 0 AS t, FXCount, DECount, CodeText, Name, Unit, Value, JADJ, %1 FROM GYBB03 WHERE FID = %2 "
            "UNION ALL SELECT 1, NULL, NULL, NULL, NULL, Unit, Value, JADJ, %1 FROM GYBB03_Sum WHERE FID = %2 "
            "ORDER BY t, FXCount, DECount")
            .arg(QString::fromLatin1(kFloor03Amounts))
            .arg(file.FID());
    std::vector<std::vector<QString>> rows;
    bool total = false;
    std::vector<QString> sum;
    ReadRows(db, sql, [&](sqlite3_stmt* s) {
        std::vector<QString> cells(20);
        const bool isTotal = sqlite3_column_int(s, 0) == 1;
        if (isTotal) {
            cells[2] = QStringLiteral("合计");
            cells[3] = FloorPlain(Column(s, 5));
            cells[4] = FloorPicture(Column(s, 6), QStringLiteral("0.000"));
            cells[5] = FloorPicture(Column(s, 7), QStringLiteral("0"));
        } else {
            const platform::Variant de = Column(s, 2);
            cells[0] = !de.IsMissing() && de.ToInt() == 0 ? FloorPlain(Column(s, 1)) : QString();
            cells[1] = FloorPlain(Column(s, 3));
            cells[2] = FloorPlain(Column(s, 4));
            cells[3] = FloorPlain(Column(s, 5));
            cells[4] = FloorPicture(Column(s, 6), QStringLiteral("0.000"));
            // No quantity, no unit price.
            const platform::Variant quantity = Column(s, 6);
            cells[5] = quantity.IsMissing() || quantity.ToDouble() == 0 ? QString()
                                                                        : FloorPicture(Column(s, 7), QStringLiteral("0.00"));
        }
        for (int c = 6; c < 20; ++c)
            cells[static_cast<size_t>(c)] = FloorPicture(Column(s, c + 2), QStringLiteral("0"));
        if (isTotal) {
            total = true;
            sum = std::move(cells);
        } else {
            rows.push_back(std::move(cells));
        }
    });
    const int count = static_cast<int>(rows.size());
    VariantArray& xa = *sheet.cells;
    xa.ReDim(count + 2, 20);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < 20; ++c) xa.SetValue(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    for (int c = 0; c < 20; ++c) xa.SetValue(count, c, QString());
    if (total)
        for (int c = 0; c < 20; ++c) xa.SetValue(count + 1, c, sum[static_cast<size_t>(c)]);
    return sheet;
}

Sheet Table03Grid() {
    testsupport::RecordingStorageGrid grid;
    clsGY03 formatter;
    formatter.FormatHead(grid);
    formatter.FormatGrid(grid, 1);
    return FromGrid(grid);
}

// ---- table 01-1 ------------------------------------------------------------

struct Summary {
    std::int32_t pid = 0;
    std::vector<std::int32_t> bySumFlag;  // FID of the file summed k-th at k - 1
};

// The summary of a budget project written directly into the fresh system
// database that tarvo holds; the first file is left open as the selected one.
Summary GenerateSummary(const std::shared_ptr<clsDB_Tarvo>& tarvo, std::unique_ptr<testsupport::ComputProject>& p) {
    Summary g;
    p = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    g.pid = p->pid();
    const std::int32_t dj = p->UnitPriceFile();
    std::vector<std::int32_t> fids;
    for (int f = 0; f < kSummaryFiles; ++f) fids.push_back(p->CostFile(10, dj, 0, QStringLiteral("路线%1").arg(f + 1)));
    g.bySumFlag.assign(fids.rbegin(), fids.rend());
    dao::Database& db = *tarvo->Database();
    dao::Transaction t(db);
    for (int f = 0; f < kSummaryFiles; ++f)
        db.Execute(QStringLiteral("UPDATE Proj_File SET SumFlag = %1 WHERE FID = %2")
                       .arg(kSummaryFiles - f)
                       .arg(fids[static_cast<size_t>(f)]));
    db.Execute(
        QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %2) "
                       "INSERT INTO GYBB01_1 (PID, FType, WBS, Class, lngSort, strMe, Name, Unit, SLValue1, SLValue2, "
                       "JEValue, BLValue, ZBValue1, ZBValue2, Note) SELECT %1, 10, 'w' || i, 1 + i % 3, i, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE i || '' END, '项目' || i, 'km', (i % 7) * 0.5, 0, i * 10.5, "
                       "(i % 9) * 0.125, (i % 4) * 1.5, 0, CASE WHEN i % 50 = 0 THEN '注' || i END FROM r")
            .arg(g.pid)
            .arg(kSummaryRows));
    db.Execute(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %2), "
                              "f(fid, k) AS (SELECT FID, SumFlag FROM Proj_File WHERE PID = %1 AND SumFlag > 0) "
                              "INSERT INTO List_01_1 (PID, FType, FID, WBS, JEValue) SELECT %1, 10, fid, 'w' || i, "
                              "(i * k) * 0.5 FROM r, f WHERE (i * 7 + k * 13) % 20 <> 0")
                   .arg(g.pid)
                   .arg(kSummaryRows));
    t.Commit();
    p->Open(fids.front());
    return g;
}

Sheet Table01Floor(sqlite3* db, const Summary& g) {
    Sheet sheet{std::make_shared<VariantArray>(), {}};
    sheet.captions = QStringList{"项次", "工程或费用名称", "单位", "总数量", "合计金额"};
    for (const std::int32_t fid : g.bySumFlag)
        ReadRows(db, QStringLiteral("SELECT Name FROM FileName WHERE FID = %1").arg(fid),
                 [&](sqlite3_stmt* s) { sheet.captions << FloorPlain(Column(s, 0)); });
    sheet.captions << QStringLiteral("技术经济指标") << QStringLiteral("各项费用比例%") << QStringLiteral("备注");
    // The files' amounts of an item side by side (one column per summary
    // number, by FID), joined to the rows by WBS.
    QString amounts, pivot;
    for (int k = 0; k < kSummaryFiles; ++k) {
        amounts += QStringLiteral(", x.a%1").arg(k);
        pivot += QStringLiteral(", max(CASE WHEN FID = %1 THEN JEValue END) AS a%2")
                     .arg(g.bySumFlag[static_cast<size_t>(k)])
                     .arg(k);
    }
    const QString sql = QStringLiteral(
                            "SELECT g.strMe, g.Name, g.Unit, g.SLValue1, g.JEValue, g.ZBValue1, g.BLValue, g.Note%1 "
                            "FROM GYBB01_1 g LEFT JOIN (SELECT WBS%2 FROM List_01_1 WHERE PID = %3 AND FType = 10 "
                            "GROUP BY WBS) x ON x.WBS = g.WBS WHERE g.PID = %3 AND g.FType = 10 ORDER BY g.lngSort")
                            .arg(amounts, pivot)
                            .arg(g.pid);
    const int n = 5 + kSummaryFiles + 3;
    std::vector<std::vector<QString>> rows;
    ReadRows(db, sql, [&](sqlite3_stmt* s) {
        std::vector<QString> cells(static_cast<size_t>(n));
        cells[0] = FloorPlain(Column(s, 0));
        cells[1] = FloorPlain(Column(s, 1));
        cells[2] = FloorPlain(Column(s, 2));
        cells[3] = FloorZeroEmpty(Column(s, 3), QStringLiteral("0.000"));
        cells[4] = FloorPicture(Column(s, 4), QStringLiteral("0"));
        for (int k = 0; k < kSummaryFiles; ++k)
            cells[static_cast<size_t>(5 + k)] = FloorPicture(Column(s, 8 + k), QStringLiteral("0"));
        cells[static_cast<size_t>(n - 3)] = FloorZeroEmpty(Column(s, 5), QStringLiteral("0"));
        cells[static_cast<size_t>(n - 2)] = FloorZeroEmpty(Column(s, 6), QStringLiteral("0.00"));
        cells[static_cast<size_t>(n - 1)] = FloorPlain(Column(s, 7));
        rows.push_back(std::move(cells));
    });
    const int count = static_cast<int>(rows.size());
    sheet.cells->ReDim(count + 12, n);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < n; ++c) sheet.cells->SetValue(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    return sheet;
}

Sheet Table01Grid() {
    testsupport::RecordingStorageGrid grid;
    clsGY01_1 formatter;
    formatter.FormatGrid(grid);
    return FromGrid(grid);
}

// Medians of the formatter's and the floor's runs after comparing their first results.
std::pair<double, double> Time(const char* table, const std::function<Sheet()>& grid,
                               const std::function<Sheet()>& floor) {
    std::vector<double> grids, floors;
    for (int i = 0; i < kGridRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Sheet f = floor();
        floors.push_back(Ms(timer));
        timer.restart();
        const Sheet g = grid();
        grids.push_back(Ms(timer));
        if (i == 0) Compare(table, g, f);
        benchmark::DoNotOptimize(g.cells.get());
        benchmark::DoNotOptimize(f.cells.get());
    }
    return {bench::Median(grids), bench::Median(floors)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    // The fixed metric: 100 twips a character at 10 points.
    vb::SetTextWidthMeasure(
        [](const QString& text, const vb::FontSpec& font) { return text.size() * 10.0 * font.pointSize; });

    // Table 03 on the computed route file.
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString computed = dir.filePath(QStringLiteral("computed.mdb"));
    const QString work = dir.filePath(SystemDatabase::FileName());
    const bench::Generated generated = bench::Generate(base);
    {
        const bench::RouteFileRun run(base, computed, generated);
        compute::Comput(*run.file);
    }
    std::pair<double, double> t03;
    int rows03 = 0;
    {
        bench::RouteFileRun run(computed, work, generated);
        sqlite3* db = run.db().Database()->connection()->db();
        clsFile_XX& file = *run.file;
        t03 = Time("03", Table03Grid, [&] { return Table03Floor(db, file); });
        rows03 = Table03Grid().cells->RowCount();
    }

    // Table 01-1 on the generated summary.
    const QString summaryFolder = dir.filePath(QStringLiteral("summary"));
    QDir().mkpath(summaryFolder);
    std::pair<double, double> t01;
    {
        const auto tarvo = bench::OpenFreshSystem(summaryFolder);
        std::unique_ptr<testsupport::ComputProject> project;
        const Summary summary = GenerateSummary(tarvo, project);
        sqlite3* db = tarvo->Database()->connection()->db();
        t01 = Time("01-1", Table01Grid, [&] { return Table01Floor(db, summary); });
        project.reset();
        tarvo->Close();
        basMain::gclsDB_Tarvo.reset();
    }

    const double r03 = t03.first / t03.second, r01 = t01.first / t01.second;
    std::printf("table 03 (%d rows, quota rows shown): floor %.1f ms, clsGY03 %.1f ms\n", rows03, t03.second,
                t03.first);
    std::printf("table 01-1 (%d rows, %d files): floor %.1f ms, clsGY01_1 %.1f ms\n", kSummaryRows, kSummaryFiles,
                t01.second, t01.first);
    std::printf("ratio table 03 grid/floor = %.2f\n", r03);
    std::printf("ratio table 01-1 grid/floor = %.2f\n", r01);
    std::printf("ratio max grid/floor = %.2f\n", std::max(r03, r01));
    return 0;
}
