// The adjusted consumption of a whole file (the adjustment run of the
// computation: TZDE_BatchBegin, TZDEValue for every quota line in DECount
// order, TZDE_BatchEnd, in one transaction) against a floor doing the same kind
// of work the simplest fast way on the same database: one statement that reads
// every consumption row with its base price and writes one base price per
// quota line. Every timed run starts from a fresh copy of the generated file;
// each figure is the median of the runs.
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
#include <cstdio>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/clsFiles_DE.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"

namespace {

constexpr int kRuns = 5;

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
        project->Set(fl, QStringLiteral("工程所在地"), 25);
        project->Set(fid, QStringLiteral("年指标上涨率%"), 5);
        project->Set(fid, QStringLiteral("编制年度"), 2);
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
                                   "WBS, 10, 2, 0, 0, 25, 3 FROM List WHERE FID = %1")
                        .arg(fid));
    t.Commit();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return generated;
}

// The budget library 1 with the auxiliary and mix quotas of the file.
void Library(const QString& programFolder) {
    const QString path = QuotaLibraryDb::LibraryPath(programFolder, QStringLiteral("示例预算定额"), 1);
    QDir().mkpath(QFileInfo(path).path());
    QuotaLibraryDb::CreateTemplate(path);
    auto lib = dao::Database::OpenDatabase(path);
    lib->Execute(
        "INSERT INTO [Value] (DECode, RCJCode, Value) VALUES (1001002, 1, 0.5), (1001002, 20, 2), (1001002, 415, "
        "0.1), (4116001, 1, 1), (4116001, 242, 0.3), (4116001, 286, 0.2), (4116002, 243, 0.4), (4116002, 286, "
        "0.5), (4116002, 30, 0.2)");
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
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(1, 1));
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
        file->TZDE_BatchBegin(QString());
        for (const auto& [deid, deType] : lines)
            if (!file->TZDEValue(deid, deType)) std::fprintf(stderr, "line %d stopped\n", deid);
        file->TZDE_BatchEnd();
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
    double lastRatio = 0;
    for (const auto& c : configs) {
        const QString base = dir.filePath(QStringLiteral("base%1.mdb").arg(c.pType));
        const QString work = dir.filePath(SystemDatabase::FileName());
        const Generated generated = Generate(base, c.pType);
        std::vector<double> floors, runs;
        for (int i = 0; i < kRuns; ++i) {
            floors.push_back(FloorRun(base, work, generated.fid));
            runs.push_back(AdjustmentRun(base, work, generated));
        }
        const double floor = bench::Median(floors);
        const double run = bench::Median(runs);
        lastRatio = run / floor;
        std::printf("%s: floor (one statement over the consumption rows): %.1f ms\n", c.name, floor);
        std::printf("%s: adjusted consumption of the whole file: %.1f ms\n", c.name, run);
        std::printf("ratio adjustment %s/floor = %.2f\n", c.name, lastRatio);
        // TARVO_BENCH_DUMP: the database after one more run, untimed (see bench::DumpTables).
        if (const QString dump = qEnvironmentVariable("TARVO_BENCH_DUMP"); !dump.isEmpty()) {
            if (c.pType == configs[0].pType) QFile::remove(dump);
            AdjustmentRun(base, work, generated);
            bench::DumpTables(work, dump, QString::fromUtf8(c.name));
        }
    }
    return 0;
}
