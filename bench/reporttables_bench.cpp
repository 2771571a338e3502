// The item estimate sheets (GYBB08_Make) of the synthetic route file
// (RouteFileGenerator.h), timed alone on the computed file, against a floor
// that writes the same rows with set-based statements: the file's rows of
// GYBB08H and GYBB08F deleted; the page rows of every item (one without lines its 合计 column alone),
// its sub-items ranked by DECount and pivoted into pages and columns of five
// with their rates from List_FL; the total column; the line rows pivoted from
// the consumption rows by rank, then the total column from RCJList_08; the line
// numbers of RCJList_08 from row_number() in the resource order. The file is
// computed once without a page layout, outside the timing; each run starts from
// a fresh copy of it with the A3 layout (PaperSize 1) and the project open.
// The fee-rate file gets a class 0 at rate 0, so that no message comes. After
// the first run of each the three tables are compared and the program stops
// when they differ. Each figure is the median of five runs; the last line
// gives the ratio.
//   build/bench/bench_reporttables_bench

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "reporttables/clsFile_XX_GY.h"
#include "support/ComputProject.h"
#include "support/Query.h"

namespace {

const int kSheetRuns = bench::Runs(5);
constexpr int kColumns = 5;

// The three tables as a run left them, sorted.
QStringList Written(dao::Database& db, std::int32_t fid) {
    testsupport::Query q(db);
    QStringList all;
    all << q.Rows(QStringLiteral("SELECT * FROM GYBB08H WHERE FID = %1 ORDER BY WBS, PageNo").arg(fid));
    all << q.Rows(QStringLiteral("SELECT * FROM GYBB08F WHERE FID = %1 ORDER BY WBS, PageNo, RCJCode").arg(fid));
    all << q.Rows(QStringLiteral("SELECT WBS, RCJCode, Position FROM RCJList_08 WHERE FID = %1 ORDER BY WBS, RCJCode")
                      .arg(fid));
    return all;
}

// The floor's statements for file fid and fee-rate file fl (budget columns).
QStringList FloorStatements(std::int32_t fid, std::int32_t fl) {
    const QString items = QStringLiteral(
        "items AS (SELECT g.WBS FROM GYBB03 g WHERE g.FID = %1 AND g.DECount = 0)")
                              .arg(fid);
    // The quota lines, then the item's quantity-times-price and formula lines
    // as table 03 holds them (its detail rows past the quota lines).
    const QString chainColumns = QStringLiteral(
        "DE999, RCJ999, ZJValue, XCValue, JJValue, ZJRCJ, ZJDE, HJValue, ZBValue, LRValue, SJValue, JAValue, JADJ");
    const QString ranked =
        QStringLiteral(
            "lines AS (SELECT s.WBS, 0 AS src, s.DECount, s.DEID, s.FLNo, s.ItemName, s.SubItemName, s.Unit, s.Value, "
            "s.CodeText, %2 FROM SubList s WHERE s.FID = %1 AND s.WBS IN (SELECT WBS FROM items) UNION ALL SELECT "
            "o.WBS, 1, o.DECount, NULL, IFNULL(d.FLNo, 0), NULL, o.Name, o.Unit, o.Value, NULL, %3 FROM GYBB03 o "
            "LEFT JOIN SubList_SLDJ d ON d.FID = o.FID AND d.WBS = o.WBS AND d.ItemCount + 100 = o.DECount WHERE "
            "o.FID = %1 AND o.DECount > 100 AND o.WBS IN (SELECT WBS FROM items)), "
            "ranked AS (SELECT a.*, (ROW_NUMBER() OVER (PARTITION BY a.WBS ORDER BY a.src, a.DECount) - 1) AS k FROM "
            "lines a)")
            .arg(fid)
            .arg(QStringLiteral("s.") + QString(chainColumns).replace(QStringLiteral(", "), QStringLiteral(", s.")),
                 QStringLiteral("o.") + QString(chainColumns).replace(QStringLiteral(", "), QStringLiteral(", o.")));
    const QString counts = QStringLiteral(
        "counts AS (SELECT i.WBS, (SELECT COUNT(*) FROM SubList s WHERE s.FID = %1 AND s.WBS = i.WBS) + (SELECT "
        "COUNT(*) FROM GYBB03 o WHERE o.FID = %1 AND o.WBS = i.WBS AND o.DECount > 100) AS n FROM items i)")
                               .arg(fid);
    const QStringList header = {"FXCount", "CodeText", "Name", "Unit",  "Value",   "RGValue",
                                "CLValue", "JXValue",  "ZJRCJ", "ZJDE", "JAValue", "JADJ"};
    // Column field, source in the ranked sub-item c (rates in f).
    const QList<QPair<QString, QString>> fields = {
        {"ItemName", "c.ItemName"}, {"SubItemName", "c.SubItemName"}, {"Unit", "c.Unit"}, {"Value", "c.Value"},
        {"CodeText", "c.CodeText"}, {"DE999_", "c.DE999"},           {"RCJ999_", "c.RCJ999"}, {"ZJFL", "f.ZJFL"},
        {"ZJValue", "c.ZJValue"},   {"XCFL", "f.XCFL"},              {"XCValue", "c.XCValue"}, {"JJFL", "f.JJFL"},
        {"JJValue", "c.JJValue"},   {"ZJRCJ", "c.ZJRCJ"},            {"ZJDE", "c.ZJDE"},     {"HJValue", "c.HJValue"},
        {"ZBValue", "c.ZBValue"},   {"LRValue", "c.LRValue"},        {"SJValue", "c.SJValue"}, {"JAValue", "c.JAValue"},
        {"JADJ", "c.JADJ"}};
    QStringList headTargets = {"FID", "WBS", "PageNo"}, headValues = {"g.FID", "g.WBS", "c.k / 5 + 1"};
    for (const QString& h : header) {
        headTargets << h;
        headValues << QStringLiteral("MAX(g.%1)").arg(h);
    }
    for (int n = 1; n <= kColumns; ++n)
        for (const auto& [field, source] : fields) {
            headTargets << field + QString::number(n);
            headValues << QStringLiteral("MAX(CASE WHEN c.k % 5 = %1 THEN %2 END)").arg(n - 1).arg(source);
        }
    // The total column: the item's chain in column 5 of the page after its last sub-item's.
    const QStringList chain = {"DE999_:DE999", "RCJ999_:RCJ999", "ZJValue:ZJValue", "XCValue:XCValue",
                               "JJValue:JJValue", "ZJRCJ:ZJRCJ",   "ZJDE:ZJDE",       "HJValue:HJValue",
                               "ZBValue:ZBValue", "LRValue:LRValue", "SJValue:SJValue", "JAValue:JAValue",
                               "JADJ:JADJ"};
    QStringList totalTargets = {"FID", "WBS", "PageNo"}, totalValues = {"g.FID", "g.WBS", "counts.n / 5 + 1"},
                totalSet;
    for (const QString& h : header) {
        totalTargets << h;
        totalValues << QStringLiteral("g.") + h;
    }
    totalTargets << QStringLiteral("Unit5");
    totalValues << QStringLiteral("'合  计'");
    totalSet << QStringLiteral("Unit5 = excluded.Unit5");
    for (const QString& pair : chain) {
        const QStringList p = pair.split(QLatin1Char(':'));
        totalTargets << p[0] + QStringLiteral("5");
        // The 合计 column's unit price: the item's amount over its quantity, none without one.
        totalValues << (p[1] == QLatin1String("JADJ") ? QStringLiteral("CASE WHEN g.Value <> 0 THEN g.JAValue / g.Value END")
                                                      : QStringLiteral("g.") + p[1]);
        totalSet << QStringLiteral("%1 = excluded.%1").arg(p[0] + QStringLiteral("5"));
    }
    QStringList lineTargets = {"FID", "WBS", "PageNo", "RCJCode"},
                lineValues = {QString::number(fid), "c.WBS", "c.k / 5 + 1", "v.RCJCode"};
    for (int n = 1; n <= kColumns; ++n) {
        lineTargets << QStringLiteral("DEValue%1").arg(n) << QStringLiteral("SLValue%1").arg(n)
                    << QStringLiteral("JEValue%1").arg(n);
        for (const char* v : {"v.TZDEValue", "v.SLValue", "v.JEValue"})
            lineValues << QStringLiteral("MAX(CASE WHEN c.k % 5 = %1 THEN %2 END)").arg(n - 1).arg(QLatin1String(v));
    }
    const QString with = QStringLiteral("WITH ") + items + QStringLiteral(", ") + ranked + QStringLiteral(", ") + counts;
    return {
        QStringLiteral("DELETE FROM GYBB08H WHERE FID = %1").arg(fid),
        QStringLiteral("DELETE FROM GYBB08F WHERE FID = %1").arg(fid),
        with + QStringLiteral(" INSERT INTO GYBB08H (%1) SELECT %2 FROM ranked c INNER JOIN GYBB03 g ON g.FID = %3 AND "
                              "g.WBS = c.WBS AND g.DECount = 0 LEFT JOIN List_FL f ON f.FID = %4 AND f.Code = c.FLNo "
                              "GROUP BY g.WBS, c.k / 5")
                   .arg(headTargets.join(QStringLiteral(", ")), headValues.join(QStringLiteral(", ")))
                   .arg(fid)
                   .arg(fl),
        with + QStringLiteral(" INSERT INTO GYBB08H (%1) SELECT %2 FROM counts INNER JOIN GYBB03 g ON g.FID = %3 AND "
                              "g.WBS = counts.WBS AND g.DECount = 0 WHERE true ON CONFLICT (FID, WBS, PageNo) DO "
                              "UPDATE SET %4")
                   .arg(totalTargets.join(QStringLiteral(", ")), totalValues.join(QStringLiteral(", ")))
                   .arg(fid)
                   .arg(totalSet.join(QStringLiteral(", "))),
        with + QStringLiteral(" INSERT INTO GYBB08F (%1) SELECT %2 FROM ranked c INNER JOIN [Value] v ON v.DEID = "
                              "c.DEID INNER JOIN RCJList_08 r ON r.FID = %3 AND r.WBS = c.WBS AND r.RCJCode = v.RCJCode "
                              "INNER JOIN List_DEDJ d ON d.Code = r.RCJCode GROUP BY c.WBS, c.k / 5, v.RCJCode")
                   .arg(lineTargets.join(QStringLiteral(", ")), lineValues.join(QStringLiteral(", ")))
                   .arg(fid),
        with + QStringLiteral(" INSERT INTO GYBB08F (FID, WBS, PageNo, RCJCode, SLValue5, JEValue5) SELECT r.FID, "
                              "r.WBS, counts.n / 5 + 1, r.RCJCode, r.SLValue, r.JEValue FROM counts INNER JOIN "
                              "RCJList_08 r ON r.FID = %1 AND r.WBS = counts.WBS INNER JOIN List_DEDJ d ON d.Code = "
                              "r.RCJCode WHERE true ON CONFLICT (FID, WBS, PageNo, RCJCode) DO UPDATE SET SLValue5 = "
                              "excluded.SLValue5, JEValue5 = excluded.JEValue5")
                   .arg(fid),
        with + QStringLiteral(" UPDATE RCJList_08 SET Position = p.pos FROM (SELECT r.rowid AS rid, ROW_NUMBER() OVER "
                              "(PARTITION BY r.WBS ORDER BY r.RCJCode % 1000, r.RCJCode) AS pos FROM RCJList_08 r "
                              "INNER JOIN List_DEDJ d ON d.Code = r.RCJCode WHERE r.FID = %1 AND r.WBS IN (SELECT WBS "
                              "FROM counts WHERE n > 0)) AS p WHERE RCJList_08.rowid = p.rid")
                   .arg(fid)};
}

// One run of the floor on a fresh copy; milliseconds.
double SheetFloorRun(const QString& base, const QString& work, const bench::Generated& generated, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
    const QStringList statements = FloorStatements(generated.fid, generated.fl);
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(*db);
        for (const QString& s : statements) db->connection()->Exec(s);
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (rows) *rows = Written(*db, generated.fid);
    db->Close();
    return ms;
}

// One run of the builder on a fresh copy; milliseconds.
double SheetBuildRun(const QString& base, const QString& work, const bench::Generated& generated, QStringList* rows) {
    bench::RouteFileRun run(base, work, generated);
    basMain::PaperSize = 1;
    QElapsedTimer timer;
    timer.start();
    reporttables::GYBB08_Make(*run.file);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    basMain::PaperSize = 0;
    benchmark::DoNotOptimize(ms);
    if (rows) *rows = Written(*run.db().Database(), generated.fid);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString computed = dir.filePath(QStringLiteral("computed.mdb"));
    const QString work = dir.filePath(SystemDatabase::FileName());
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    const bench::Generated generated = bench::Generate(base);
    {
        // Fee class 0 at rate 0, then the computation without a page layout.
        auto db = dao::Database::OpenDatabase(base, clsDB_Tarvo::SystemPassword());
        db->Execute(QStringLiteral("INSERT INTO List_FL (FID, Code, Name) VALUES (%1, 0, '不计综合费')").arg(generated.fl));
        db->Close();
        bench::RouteFileRun run(base, work, generated);
        compute::Comput(*run.file);
    }
    dao::Database::CopyDatabaseFile(work, computed);
    std::vector<double> floors, builds;
    for (int i = 0; i < kSheetRuns; ++i) {
        QStringList floorRows, buildRows;
        floors.push_back(SheetFloorRun(computed, work, generated, i == 0 ? &floorRows : nullptr));
        builds.push_back(SheetBuildRun(computed, work, generated, i == 0 ? &buildRows : nullptr));
        if (i == 0 && floorRows != buildRows) {
            std::fprintf(stderr, "the floor and GYBB08_Make left different rows (%lld and %lld)\n",
                         static_cast<long long>(floorRows.size()), static_cast<long long>(buildRows.size()));
            for (qsizetype k = 0; k < std::min(floorRows.size(), buildRows.size()); ++k)
                if (floorRows[k] != buildRows[k]) {
                    std::fprintf(stderr, "floor:  %s\nbuild:  %s\n", floorRows[k].toUtf8().constData(),
                                 buildRows[k].toUtf8().constData());
                    break;
                }
            return 1;
        }
        if (i == 0) std::printf("rows compared: %lld\n", static_cast<long long>(buildRows.size()));
    }
    const double floor = bench::Median(floors);
    const double build = bench::Median(builds);
    std::printf("floor (set-based statements writing the same rows): %.1f ms\n", floor);
    std::printf("item estimate sheets (GYBB08_Make, A3): %.1f ms\n", build);
    std::printf("ratio item estimate sheets GYBB08_Make/floor = %.2f\n", build / floor);
    return 0;
}
