// The adjusted consumption of a whole file (the adjustment run of the
// computation: TZDE_BatchBegin, TZDEValue for every quota line in DECount
// order, TZDE_BatchEnd, in one transaction) against its least-store floor: on
// a fresh copy of the same file, on the program's own connection, one
// transaction that stores what the run stores, each table written by the
// simplest set-based SQL (the rows after the run computed into a working table
// by one INSERT … SELECT; one UPDATE of the consumption rows' adjusted
// consumption, one INSERT … SELECT of the rows the adjustments add, one UPDATE
// of the quota lines' mix volume and base price x quantity), rounding as
// FORMAT rounds (half away from zero). The library quotas' rows and the
// aggregation into the estimate codes, which plain SQL cannot reach without
// re-implementing the program, are filled into temporary tables before the
// timer starts. Before the timed runs the adjustment and the floor each run
// once on a fresh copy and every table they leave is compared (numbers to 1e-6
// relative): a difference stops the benchmark with exit status 1, naming
// table, column and row. The old floor, one statement that reads every
// consumption row with its base price and writes one base price per quota
// line, stays as an information line. Every timed run starts from a fresh copy
// of the generated file; each figure is the median of five runs.
//   build/bench/bench_adjust
// Synthetic file: a route file of 2,013 items; 10,000 budget-quota lines of
// library 1 on the 1,650 subsections; 100,000 consumption rows (labour, six
// materials, two machines, the base-price row). One line in ten records an
// adjustment, in turn: an auxiliary quota, a replaced mix with central mixing,
// a stabilised-soil content, a labour coefficient, the gravel switch (with a
// row 321) and a typed consumption. The library holds the auxiliary and mix
// quotas. Two configurations: a budget project, and a feasibility estimate
// (fee-rate file in region 25, escalation 5 % over 2 years, every item with its
// TZFL row), each with its own floor measured on its own database.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#include "adjust/clsFile_XX_TZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/SqlText.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"

namespace {

const int kRuns = bench::Runs(5);
// The feasibility estimate's region and escalation (percent a year over years).
constexpr int kRegion = 25, kRate = 5, kYears = 2;

// The project and its route file in a generated database.
struct Generated {
    std::int32_t pid, fid;
};

// The generated system database of a project of kind pType, closed, at path.
Generated Generate(const QString& path, std::int16_t pType) {
    SystemDatabase::Create(path, bench::SystemRowsWithoutSample(QFileInfo(path).absolutePath()));
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(path);
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, pType);
    const std::int32_t dj = project->UnitPriceFile(), fl = project->FeeRateFile(QStringLiteral("费率1"), 0);
    const std::int32_t fid = project->CostFile(10, dj, fl);
    const Generated generated{project->pid(), fid};
    dao::Database* db = tarvo->Database().get();
    dao::Transaction t(*db);
    if (pType == 4) {
        project->Set(fl, QStringLiteral("工程所在地"), kRegion);
        project->Set(fid, QStringLiteral("年指标上涨率%"), kRate);
        project->Set(fid, QStringLiteral("编制年度"), kYears);
    }
    db->Execute(bench::RouteItemsSql(fid));
    db->Execute(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999), "
                    "leaf AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY lngSort) - 1 AS k FROM List WHERE FID = %1 AND "
                    "Class = 4) INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) "
                    "SELECT i + 1, %1, leaf.WBS, i / 1650 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, i % 13 FROM n "
                    "INNER JOIN leaf ON leaf.k = i % 1650")
                    .arg(fid));
    db->Execute(
        QStringLiteral("WITH RECURSIVE j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 9) "
                       "INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, s.DEID, CASE WHEN n = 0 THEN 1 "
                       "WHEN n <= 6 THEN 10 + (s.DEID * 7 + (n - 1) * 3) % 50 WHEN n <= 8 THEN 410 + (s.DEID + (n - 7) "
                       "* 7) % 20 ELSE 999 END, CASE WHEN n = 9 THEN 0 ELSE 0.5 + (s.DEID % 10) * 0.1 + n END FROM "
                       "SubList AS s, j WHERE s.FID = %1")
            .arg(fid));
    // One line in ten adjusted, six kinds in turn (DEID % 60 = 0, 10, … 50).
    auto lines = [](int k) { return QStringLiteral("DEID % 60 = ") + QString::number(k * 10); };
    db->Execute(QStringLiteral("UPDATE SubList SET FZDECode = 1001002, FZValue = 2 WHERE ") + lines(0));
    db->Execute(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBWork, DEPBValue, TZPBCode, TZPBValue) "
                               "SELECT FID, DEID, 4116001, 1, 1, 4116002, 1.2 FROM SubList WHERE ") +
                lines(1));
    db->Execute(QStringLiteral("UPDATE SubList SET Station = 1 WHERE ") + lines(1));
    db->Execute(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, DEPBValue, TZPBValue) SELECT FID, DEID, "
                               "RCJCode, 5, 6 FROM [Value] WHERE RCJCode BETWEEN 10 AND 59 AND ") +
                lines(2));
    db->Execute(QStringLiteral("UPDATE SubList SET XSRGValue = 1.2 WHERE ") + lines(3));
    db->Execute(QStringLiteral("UPDATE SubList SET TZSS_LS = 1 WHERE ") + lines(4));
    db->Execute(QStringLiteral("INSERT OR IGNORE INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT FID, DEID, 321, 1.5 "
                               "FROM SubList WHERE ") +
                lines(4));
    db->Execute(QStringLiteral("UPDATE [Value] SET TZValue = 2 WHERE RCJCode = 1 AND ") + lines(5));
    // Base prices of every code the lines and the library use.
    db->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 59) INSERT OR REPLACE INTO "
        "List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT i, '材料' || i, 't', 10 + i, 0, 0 FROM n");
    db->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 410 UNION ALL SELECT i + 1 FROM n WHERE i < 429) INSERT OR REPLACE INTO "
        "List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT i, '机械' || i, '台班', 300 + i, 0, 0 FROM n");
    db->Execute(
        "INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) VALUES (1, '人工', '工日', 50, 0, "
        "0), (242, '水泥', 't', 300, 0, 0), (243, '水泥', 't', 320, 0, 0), (285, '砂', 'm3', 60, 0, 0), (301, "
        "'砾石', 'm3', 40, 0, 0), (321, '碎石', 'm3', 45, 0, 0), (391, '其他', '元', 1, 0, 0), (400, '机械费', "
        "'元', 1, 0, 0), (999, '定额基价', '元', 1, 0, 0)");
    if (pType == 4)
        db->Execute(QStringLiteral("INSERT INTO TZFL (FID, WBS, GCType, LXClass, NewOld, LXDX, DQNo, FL0) SELECT %1, "
                                   "WBS, 10, 2, 0, 0, %2, 3 FROM List WHERE FID = %1")
                        .arg(fid)
                        .arg(kRegion));
    t.Commit();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return generated;
}

// The budget library 1 with the auxiliary and mix quotas of the file.
// Its consumption rows (DECode, RCJCode, Value).
constexpr const char* kLibraryRows =
    "(1001002, 1, 0.5), (1001002, 20, 2), (1001002, 415, 0.1), (4116001, 1, 1), (4116001, 242, 0.3), (4116001, "
    "286, 0.2), (4116002, 243, 0.4), (4116002, 286, 0.5), (4116002, 30, 0.2)";
void Library(const QString& programFolder) {
    const QString path = QuotaLibraryDb::LibraryPath(programFolder, QStringLiteral("示例预算定额"), 1);
    QDir().mkpath(QFileInfo(path).path());
    QuotaLibraryDb::CreateTemplate(path);
    auto lib = dao::Database::OpenDatabase(path);
    lib->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) VALUES ") + QLatin1String(kLibraryRows));
    lib->Close();
}

// One adjustment run of the whole file on a fresh copy, its project opened as
// the program opens it, with the budget library 1 that the lines use;
// milliseconds.
double AdjustmentRun(const QString& base, const QString& work, const Generated& generated) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = std::make_shared<clsDB_Tarvo>();
    db->setDbPath(work);
    auto project =
        std::make_unique<testsupport::ComputProject>(db, testsupport::ComputProject::Existing{generated.pid});
    project->LoadFiles();
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
    const auto file = project->Open(generated.fid);
    const std::int32_t fid = generated.fid;
    std::vector<std::pair<std::int32_t, std::int16_t>> lines;
    {
        const auto rs = db->Database()->OpenRecordset(
            QStringLiteral("SELECT DEID, DEType FROM SubList WHERE FID = %1 ORDER BY DECount, DEID").arg(fid),
            dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            lines.emplace_back(rs->Fields(0).Value().ToInt(), static_cast<std::int16_t>(rs->Fields(1).Value().ToInt()));
    }
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(*db->Database());
        adjust::TZDE_Run batch;
        adjust::TZDE_BatchBegin(*file, batch, QString());
        for (const auto& [deid, deType] : lines)
            if (!adjust::TZDEValue(*file, deid, deType, &batch)) std::fprintf(stderr, "line %d stopped\n", deid);
        adjust::TZDE_BatchEnd(batch);
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(ms);
    project.reset();
    db->Close();
    basMain::gclsDB_Tarvo.reset();
    return ms;
}

// One run of the floor on a fresh copy; milliseconds.
double FloorRun(const QString& base, const QString& work, std::int32_t fid) {
    return bench::FloorOnFreshCopy(
        base, work, QStringLiteral("CREATE TABLE Scratch (DEID INTEGER, DE999 DOUBLE)"),
        QStringLiteral("INSERT INTO Scratch (DEID, DE999) SELECT [Value].DEID, SUM([Value].DEValue * "
                       "List_DEDJ.Value) FROM [Value] INNER JOIN List_DEDJ ON List_DEDJ.Code = "
                       "[Value].RCJCode WHERE [Value].FID = %1 GROUP BY [Value].DEID")
            .arg(fid));
}

// ---- the least-store floor --------------------------------------------------------

// What the floor of a configuration needs besides the file: the project kind
// and, in a feasibility estimate, the factors the run takes from the file's
// properties (each a Single as the run holds it, written as its text).
struct FloorSetting {
    std::int32_t fid = 0;
    bool estimate = false;  // aggregated into the estimate codes, region and escalation factors
    QString region;         // the machine-money factor of regions 24 to 26: 1.15
    QString escalation;     // (1 + rate %)^years: 5 % over two years gives 1.1025
};

// The inputs of the rules that plain SQL cannot reach without re-implementing
// the program, filled before the timer starts into temporary tables of the
// connection (so they are not part of the file): the library quotas' rows
// (FloorLib, the rows the library is made from) and the aggregation of the
// estimate codes (FloorMap: code, the code it goes into, and whether it goes in
// as money, consumption x base price, for 391 and 400).
void FloorInputs(dao::Database& db) {
    db.Execute(QStringLiteral("CREATE TEMP TABLE FloorLib (DECode INTEGER, RCJCode INTEGER, Value DOUBLE)"));
    db.Execute(QStringLiteral("INSERT INTO temp.FloorLib (DECode, RCJCode, Value) VALUES ") +
               QLatin1String(kLibraryRows));
    db.Execute(QStringLiteral("CREATE TEMP TABLE FloorMap (Code INTEGER PRIMARY KEY, Target INTEGER, Money INTEGER)"));
    QStringList rows;
    for (std::int16_t c = 1; c <= 999; ++c)
        if (const std::int16_t t = adjust::RCJCode_KX(c); t != 0)
            rows << QStringLiteral("(%1, %2, %3)").arg(c).arg(t).arg(t == 391 || t == 400 ? 1 : 0);
    db.Execute(QStringLiteral("INSERT INTO temp.FloorMap (Code, Target, Money) VALUES ") +
               rows.join(QStringLiteral(", ")));
    // The floor's working table, empty: the rows after the run by line and code.
    db.Execute(
        QStringLiteral("CREATE TEMP TABLE FloorRows (DEID INTEGER, C INTEGER, id INTEGER, FID INTEGER, X DOUBLE, "
                       "PRIMARY KEY (DEID, C)) WITHOUT ROWID"));
}

// The adjusted consumption of a row r (DEID, C code, DE, TZ) through the
// engine's steps up to the typed values, with a the line's adjustments of the
// row's code (adj): the auxiliary quota added (existing rows only), the
// changed mix's old rows taken out with the 0.01 floor (existing rows only) and
// its new rows put in, central mixing on the labour row, the stabilised-soil
// content (x new / old); a typed consumption replaces all of it.
QString Adjusted(bool existing) {
    const QString x1 = existing ? QStringLiteral("(r.DE + IFNULL(a.AU, 0))") : QStringLiteral("r.DE");
    const QString x2 = existing ? QStringLiteral(
                                      "CASE WHEN a.MO IS NULL THEN %1 WHEN %1 - a.MO < 0.01 THEN 0 ELSE %1 "
                                      "- a.MO END")
                                      .arg(x1)
                                : x1;
    return QStringLiteral(
               "CASE WHEN r.TZ IS NOT NULL THEN r.TZ ELSE (%1 + IFNULL(a.MI, 0) + IFNULL(a.CEN, 0)) * "
               "IFNULL(a.T, 1) / IFNULL(a.D, 1) END")
        .arg(x2);
}
const char* const kAdjustmentJoins =
    " INNER JOIN SubList AS l ON l.DEID = r.DEID LEFT JOIN adj AS a ON a.DEID = r.DEID AND a.C = r.C";

// The rows of the consumption table after the run (id the rowid of a row of
// the table, Null for a row the run adds), each with its adjusted consumption X
// before rounding, after gravel (crushed stone 320 to 323 goes to gravel 300 to
// 303 and keeps 0) and the coefficients of labour (code Mod 1000 below 10),
// materials (to 391) and machines (to 998). In an estimate the columns T (the
// estimate code a code goes into), M (1 when it goes in as money) and P (its
// base price) come with them.
QString AdjustedRows(const QString& rows, bool existing, bool estimate) {
    const QString x = Adjusted(existing);
    return (QStringLiteral(
                "SELECT r.id, r.DEID, r.C, l.FID, (CASE WHEN IFNULL(l.TZSS_LS, 0) <> 0 AND r.C BETWEEN 320 AND 323 "
                "THEN 0 WHEN g.DEID IS NOT NULL THEN %2 + g.X ELSE %2 END) * CASE WHEN r.C % 1000 < 10 THEN "
                "IFNULL(l.XSRGValue, 1) WHEN r.C % 1000 <= 391 THEN IFNULL(l.XSCLValue, 1) WHEN r.C % 1000 <= 998 "
                "THEN IFNULL(l.XSJXValue, 1) ELSE 1 END AS X%3 FROM %1 AS r") +
            QLatin1String(kAdjustmentJoins) +
            QStringLiteral(" LEFT JOIN gs AS g ON IFNULL(l.TZSS_LS, 0) <> 0 AND r.C BETWEEN 300 AND 303 AND g.DEID = "
                           "r.DEID AND g.C = r.C + 20%4"))
        .arg(rows, x, estimate ? QStringLiteral(", m.Target AS T, m.Money AS M, d.Value AS P") : QString(),
             estimate ? QStringLiteral(" LEFT JOIN temp.FloorMap AS m ON m.Code = r.C LEFT JOIN List_DEDJ AS d ON "
                                       "m.Money = 1 AND d.Code = r.C")
                      : QString());
}

// FORMAT(x, "0.000") read back as a number; Null stays Null.
QString Rounded(const QString& x) {
    return QStringLiteral(
               "CASE WHEN %1 IS NULL THEN NULL WHEN %1 = 0 THEN 0.0 ELSE CAST(FORMAT(%1, '0.000') AS REAL) "
               "END")
        .arg(x);
}

// The statements of the floor: the rows after the run computed into the
// working table FloorRows, then each table written by one set-based statement
// per kind of write: the consumption rows (one UPDATE of the adjusted
// consumption where it changes, one INSERT … SELECT of the rows the run adds)
// and the quota lines (mix volume and the line's base price x quantity).
// Covers the adjustments the generated file records, one kind a line; the
// file has no row whose three values are 0 (which the run deletes) and every
// line has its base-price row 999.
std::vector<std::pair<QString, QString>> FloorSteps(const FloorSetting& f) {
    const QString fid = QString::number(f.fid);
    // The lines' mix rows (one a line here): changed when a new code is set and
    // code or amount differ; the volume is the old amount, or the new one when
    // larger.
    const QString mixRows = QStringLiteral(
        "WITH pb AS (SELECT s.DEID, s.DEPBCode AS OC, s.TZPBCode AS NC, CASE WHEN s.DEPBWork = 1 THEN 0.025 ELSE 0 "
        "END AS W, s.DEPBValue AS A0, CASE WHEN s.TZPBValue <> s.DEPBValue THEN s.DEPBValue + s.TZPBValue - "
        "s.DEPBValue ELSE s.DEPBValue END AS A1, s.TZPBCode IS NOT NULL AND (s.TZPBValue <> s.DEPBValue OR "
        "s.TZPBCode <> s.DEPBCode) AS CH, CASE WHEN s.TZPBCode IS NOT NULL AND (s.TZPBValue <> s.DEPBValue OR "
        "s.TZPBCode <> s.DEPBCode) AND s.TZPBValue > s.DEPBValue THEN s.DEPBValue + s.TZPBValue - s.DEPBValue ELSE "
        "IFNULL(s.DEPBValue, 0) END AS VOL FROM TZPB_SJ AS s INNER JOIN SubList AS l ON l.DEID = s.DEID WHERE l.FID "
        "= %1), ");
    QString sql =
        mixRows +
        QStringLiteral(
            // The changed mixes' library rows, old (PUT 0) and new (PUT 1), x
            // their amount (cement 242 to 245 with 0.025 more for a mix with
            // work 1); 286 goes to 285 where the line has no 286.
            "mix AS (SELECT p.DEID, CASE WHEN f.RCJCode = 286 AND NOT EXISTS (SELECT 1 FROM [Value] AS v WHERE "
            "v.DEID = p.DEID AND v.RCJCode = 286) THEN 285 ELSE f.RCJCode END AS C, k.PUT, CASE WHEN k.PUT THEN "
            "p.A1 ELSE p.A0 END * (f.Value + CASE WHEN f.RCJCode BETWEEN 242 AND 245 THEN p.W ELSE 0 END) AS D FROM "
            "pb AS p INNER JOIN (SELECT 0 AS PUT UNION ALL SELECT 1) AS k INNER JOIN temp.FloorLib AS f ON f.DECode "
            "= CASE WHEN k.PUT THEN p.NC ELSE p.OC END WHERE p.CH), "
            // The adjustments of a line's code: auxiliary quota (AU), mix taken
            // out (MO) and put in (MI), stabilised-soil content new (T) and old
            // (D), central mixing (CEN: labour less volume x 3.5 / 10).
            "adj AS (SELECT DEID, C, SUM(AU) AS AU, SUM(MO) AS MO, SUM(MI) AS MI, MAX(T) AS T, MAX(D) AS D, "
            "SUM(CEN) AS CEN FROM (SELECT l.DEID, f.RCJCode AS C, f.Value * IFNULL(l.FZValue, 0) AS AU, NULL AS MO, "
            "NULL AS MI, NULL AS T, NULL AS D, NULL AS CEN FROM SubList AS l INNER JOIN temp.FloorLib AS f ON "
            "f.DECode = l.FZDECode WHERE l.FID = %1 UNION ALL SELECT DEID, C, NULL, CASE WHEN PUT THEN NULL ELSE D "
            "END, CASE WHEN PUT THEN D END, NULL, NULL, NULL FROM mix UNION ALL SELECT h.DEID, h.CLCode, NULL, NULL, "
            "NULL, h.TZPBValue, h.DEPBValue, NULL FROM TZPB_HL AS h WHERE h.FID = %1 AND h.TZPBValue IS NOT NULL AND "
            "h.DEPBValue <> 0 AND h.DEID IN (SELECT DEID FROM TZPB_HL WHERE FID = %1 AND TZPBValue <> 0) UNION ALL "
            "SELECT p.DEID, 1, NULL, NULL, NULL, NULL, NULL, -p.VOL * 3.5 / 10 FROM pb AS p INNER JOIN SubList AS l "
            "ON l.DEID = p.DEID WHERE l.Station = 1 AND p.VOL <> 0) GROUP BY DEID, C), "
            // Rows the run adds: the new mix's codes the line lacks, gravel 300 to
            // 303 for crushed stone 320 to 323.
            "ad AS (SELECT DEID, C FROM mix WHERE PUT AND NOT EXISTS (SELECT 1 FROM [Value] AS v WHERE v.DEID = "
            "mix.DEID AND v.RCJCode = mix.C) UNION SELECT v.DEID, v.RCJCode - 20 FROM SubList AS l INNER JOIN "
            "[Value] AS v ON v.DEID = l.DEID WHERE l.FID = %1 AND l.TZSS_LS <> 0 AND v.RCJCode BETWEEN 320 AND 323 "
            "AND NOT EXISTS (SELECT 1 FROM [Value] AS t WHERE t.DEID = v.DEID AND t.RCJCode = v.RCJCode - 20)), "
            // The crushed stone of the lines that switch to gravel.
            "gs AS (SELECT r.DEID, r.C, ") +
        Adjusted(true) +
        QStringLiteral(
            " AS X FROM (SELECT v.DEID, v.RCJCode AS C, v.DEValue AS DE, v.TZValue AS TZ FROM SubList AS s "
            "INNER JOIN [Value] AS v ON v.DEID = s.DEID WHERE s.FID = %1 AND s.TZSS_LS <> 0 AND v.RCJCode "
            "BETWEEN 320 AND 323) AS r") +
        QLatin1String(kAdjustmentJoins) + QStringLiteral("), x6 AS (") +
        AdjustedRows(QStringLiteral(
                         "(SELECT rowid AS id, DEID, RCJCode AS C, DEValue AS DE, TZValue AS TZ FROM [Value] WHERE FID "
                         "= %1)"),
                     true, f.estimate) +
        QStringLiteral(" UNION ALL ") +
        AdjustedRows(QStringLiteral("(SELECT NULL AS id, DEID, C, 0 AS DE, NULL AS TZ FROM ad)"), false, f.estimate) +
        QStringLiteral("), ");
    // The rows after the run before rounding go into FloorRows, keyed by line
    // and code. In an estimate the machine money 400 first takes the region
    // factor; then every code of the map goes into its estimate code (as money,
    // consumption x base price, for 391 and 400) and keeps 0: each such row is
    // inserted once for itself and once for the code it goes into, whose row
    // sums what goes in (a code the line lacks becomes a row the run adds).
    const QString x = QStringLiteral("CASE WHEN C = 400 THEN X * %1 ELSE X END").arg(f.region);
    const QString rows =
        f.estimate ? QStringLiteral(
                         "SELECT x6.DEID, CASE WHEN k.n = 0 THEN x6.C ELSE x6.T END, CASE WHEN k.n = 0 THEN x6.id "
                         "END, x6.FID, CASE WHEN k.n = 0 THEN CASE WHEN x6.T IS NULL THEN %1 ELSE 0 END WHEN x6.M "
                         "= 1 THEN x6.P * IFNULL(%1, 0) ELSE IFNULL(%1, 0) END FROM x6 INNER JOIN (SELECT 0 AS n "
                         "UNION ALL SELECT 1) AS k ON k.n = 0 OR x6.T IS NOT NULL")
                         .arg(x)
                   : QStringLiteral("SELECT DEID, C, id, FID, %1 FROM x6").arg(Rounded(QStringLiteral("X")));
    sql.chop(2);  // the last ", "
    // Each value to 3 decimals (in an estimate 391, 392 and 400 then take the
    // escalation factor); row 999 takes the line's base price, the sum of its
    // other rows to 3 decimals x their base price, to whole yuan.
    // Without aggregation the rows are stored rounded already.
    const QString rounded = f.estimate ? Rounded(QStringLiteral("t.X")) : QStringLiteral("t.X");
    const QString value =
        QStringLiteral(
            "CASE WHEN t.C = 999 THEN IFNULL(CAST(FORMAT((SELECT SUM(%3 * d.Value) FROM temp.FloorRows AS "
            "u INNER JOIN List_DEDJ AS d ON d.Code = u.C WHERE u.DEID = t.DEID AND u.C <> 999), '0') AS "
            "REAL), 0) %1 ELSE %2 END")
            .arg(f.estimate ? QStringLiteral("WHEN t.C IN (391, 392, 400) THEN %1 * %2").arg(rounded, f.escalation)
                            : QString(),
                 rounded, f.estimate ? Rounded(QStringLiteral("u.X")) : QStringLiteral("u.X"));
    std::vector<std::pair<QString, QString>> out;
    out.emplace_back(QStringLiteral("FloorRows"),
                     sql.arg(fid) + QStringLiteral(" INSERT INTO temp.FloorRows (DEID, C, id, FID, X) ") + rows +
                         QStringLiteral(" WHERE true ON CONFLICT (DEID, C) DO UPDATE SET X = X + excluded.X, id = "
                                        "IFNULL(id, excluded.id)"));
    out.emplace_back(QStringLiteral("Value"),
                     QStringLiteral("UPDATE [Value] SET TZDEValue = n.X FROM (SELECT t.id, %1 AS X FROM "
                                    "temp.FloorRows AS t WHERE t.id IS NOT NULL) AS n WHERE [Value].rowid = n.id AND "
                                    "[Value].TZDEValue IS NOT n.X")
                         .arg(value));
    out.emplace_back(QStringLiteral("Value"),
                     QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZDEValue, SLValue) SELECT "
                                    "t.FID, t.DEID, t.C, 0, %1, 0 FROM temp.FloorRows AS t WHERE t.id IS NULL")
                         .arg(value));
    // The quota lines: the mix volume (a Single: seven significant digits) with
    // central mixing, else 0; DE999 = quantity x base price to 3 decimals.
    out.emplace_back(
        QStringLiteral("SubList"),
        (mixRows +
         QStringLiteral(
             "n AS (SELECT l.DEID, CASE WHEN l.Station = 1 AND IFNULL(p.VOL, 0) <> 0 THEN CAST(printf('%.7g', "
             "p.VOL) AS REAL) ELSE 0 END AS PB, CASE WHEN l.Value IS NULL THEN 0 ELSE CAST(FORMAT(l.Value * "
             "IFNULL(v.TZDEValue, 0), '0.000') AS REAL) END AS D999 FROM SubList AS l LEFT JOIN pb AS p ON "
             "p.DEID = l.DEID LEFT JOIN [Value] AS v ON v.DEID = l.DEID AND v.RCJCode = 999 WHERE l.FID = "
             "%1) UPDATE SubList SET PBValue = n.PB, DE999 = n.D999 FROM n WHERE SubList.DEID = n.DEID AND "
             "(SubList.PBValue IS NOT n.PB OR SubList.DE999 IS NOT n.D999)"))
            .arg(fid));
    return out;
}

// One run of the least-store floor on a fresh copy, on the program's own
// connection, its inputs filled first, its statements in one transaction;
// milliseconds.
double LeastStoreRun(const QString& base, const QString& work, const FloorSetting& setting) {
    dao::Database::CopyDatabaseFile(base, work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    dao::Database& db = *tarvo->Database();
    FloorInputs(db);
    const auto steps = FloorSteps(setting);
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(db);
        for (const auto& [table, sql] : steps) {
            try {
                QElapsedTimer stepTimer;
                stepTimer.start();
                db.connection()->Exec(sql);
                // TARVO_BENCH_TRACE=1 prints the time of each statement of the floor.
                if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
                    std::fprintf(stderr, "floor %s: %.1f ms\n", qPrintable(table),
                                 static_cast<double>(stepTimer.nsecsElapsed()) / 1e6);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "floor statement of %s: %s\n", qPrintable(table), e.what());
                std::exit(1);
            }
        }
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(ms);
    tarvo->Close();
    return ms;
}

// Runs the adjustment and the least-store floor once each on fresh copies and
// compares every table they leave; a difference stops the benchmark with exit
// status 1, naming table, column and row.
void CheckFloor(const QString& base, const QString& work, const Generated& generated, const FloorSetting& setting,
                const char* name) {
    const QString folder = QFileInfo(work).absolutePath();
    const QString command = folder + QStringLiteral("/command.mdb");
    const QString floor = folder + QStringLiteral("/floor.mdb");
    AdjustmentRun(base, work, generated);
    QFile::remove(command);
    dao::Database::CopyDatabaseFile(work, command);
    LeastStoreRun(base, work, setting);
    QFile::remove(floor);
    dao::Database::CopyDatabaseFile(work, floor);
    const QStringList differences =
        bench::TableDifferences(command, floor, QStringLiteral("adjustment"), QStringLiteral("floor"));
    for (const QString& d : differences)
        std::fprintf(stderr, "least-store floor (%s) differs from the adjustment: %s\n", name, qPrintable(d));
    QFile::remove(command);
    QFile::remove(floor);
    if (!differences.isEmpty()) std::exit(1);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    basMain::strAppPath = dir.path() + QLatin1Char('/');
    bench::StopOnMessages();
    Library(dir.path());
    const struct {
        std::int16_t pType;
        const char* name;
    } configs[] = {{0, "budget project"}, {4, "feasibility estimate"}};
    std::vector<std::pair<const char*, double>> ratios;
    for (const auto& c : configs) {
        const QString base = dir.filePath(QStringLiteral("base%1.mdb").arg(c.pType));
        const QString work = dir.filePath(SystemDatabase::FileName());
        const Generated generated = Generate(base, c.pType);
        FloorSetting setting;
        setting.fid = generated.fid;
        setting.estimate = c.pType == 4;
        setting.region = dao::SqlValue(platform::Variant(kRegion > 23 && kRegion < 27 ? 1.15f : 1.0f));
        setting.escalation =
            dao::SqlValue(platform::Variant(static_cast<float>(std::pow(1 + kRate * 0.01, double{kYears}))));
        // The floor must store what the adjustment stores before its time means
        // anything.
        CheckFloor(base, work, generated, setting, c.name);
        std::vector<double> floors, leastStores, runs;
        for (int i = 0; i < kRuns; ++i) {
            floors.push_back(FloorRun(base, work, generated.fid));
            leastStores.push_back(LeastStoreRun(base, work, setting));
            runs.push_back(AdjustmentRun(base, work, generated));
        }
        const double floor = bench::Median(floors);
        const double leastStore = bench::Median(leastStores);
        const double run = bench::Median(runs);
        std::printf("%s: one-statement floor (one base price per line over the consumption rows): %.1f ms\n", c.name,
                    floor);
        std::printf("%s: least-store floor: %.1f ms\n", c.name, leastStore);
        std::printf("%s: adjusted consumption of the whole file: %.1f ms\n", c.name, run);
        std::printf("ratio adjustment %s/one-statement floor = %.2f\n", c.name, run / floor);
        ratios.emplace_back(c.name, run / leastStore);
        // TARVO_BENCH_DUMP: the database after one more run, untimed (see bench::DumpTables).
        if (const QString dump = qEnvironmentVariable("TARVO_BENCH_DUMP"); !dump.isEmpty()) {
            if (c.pType == configs[0].pType) QFile::remove(dump);
            AdjustmentRun(base, work, generated);
            bench::DumpTables(work, dump, QString::fromUtf8(c.name));
        }
    }
    double max = 0;
    for (const auto& [name, ratio] : ratios) {
        std::printf("ratio adjustment %s/least-store floor = %.2f\n", name, ratio);
        max = std::max(max, ratio);
    }
    std::printf("ratio max adjustment/least-store floor = %.2f\n", max);
    return 0;
}
