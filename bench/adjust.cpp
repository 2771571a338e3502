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

namespace {

constexpr int kRuns = 5;
constexpr std::int32_t kDJ = 200, kFL = 201, kFile = 202;

void SetProperty(dao::Database& db, std::int32_t fid, int tableNo, const char* name, double value) {
    db.Execute(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = (SELECT Row FROM ParamXM "
                              "WHERE TableNo = %3 AND Name = '%4')")
                   .arg(value)
                   .arg(fid)
                   .arg(tableNo)
                   .arg(QString::fromUtf8(name)));
}

// The generated system database of a project of kind pType, closed, at path.
void Generate(const QString& path, std::int16_t pType) {
    SystemDatabase::Create(path, bench::SystemRowsWithoutSample(QFileInfo(path).absolutePath()));
    auto db = dao::Database::OpenDatabase(path, clsDB_Tarvo::SystemPassword());
    dao::Transaction t(*db);
    db->Execute(QStringLiteral("INSERT INTO Project (PID, PType, Name) VALUES (1, %1, '基准项目')").arg(pType));
    const int fileTable = basPublic::File_TableNo(10, pType);
    const struct {
        std::int32_t fid;
        int fType, tableNo;
    } files[] = {{kDJ, 8, 10}, {kFL, 9, 0}, {kFile, 10, fileTable}};
    for (const auto& f : files) {
        db->Execute(
            QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, %2, 'f%1')").arg(f.fid).arg(f.fType));
        db->Execute(
            QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (1, %1, %2)").arg(f.fid).arg(f.fType));
        db->Execute(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM "
                                   "WHERE TableNo = %2")
                        .arg(f.fid)
                        .arg(f.tableNo));
    }
    SetProperty(*db, kFile, fileTable, "预算单价文件", kDJ);
    SetProperty(*db, kFile, fileTable, "综合费率文件", kFL);
    if (pType == 4) {
        SetProperty(*db, kFL, 0, "工程所在地", 25);
        SetProperty(*db, kFile, fileTable, "年指标上涨率%", 5);
        SetProperty(*db, kFile, fileTable, "编制年度", 2);
    }
    db->Execute(bench::RouteItemsSql(kFile));
    db->Execute(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999), "
                    "leaf AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY lngSort) - 1 AS k FROM List WHERE FID = %1 AND "
                    "Class = 4) INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) "
                    "SELECT i + 1, %1, leaf.WBS, i / 1650 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, i % 13 FROM n "
                    "INNER JOIN leaf ON leaf.k = i % 1650")
                    .arg(kFile));
    db->Execute(
        QStringLiteral("WITH RECURSIVE j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 9) "
                       "INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, s.DEID, CASE WHEN n = 0 THEN 1 "
                       "WHEN n <= 6 THEN 10 + (s.DEID * 7 + (n - 1) * 3) % 50 WHEN n <= 8 THEN 410 + (s.DEID + (n - 7) "
                       "* 7) % 20 ELSE 999 END, CASE WHEN n = 9 THEN 0 ELSE 0.5 + (s.DEID % 10) * 0.1 + n END FROM "
                       "SubList AS s, j WHERE s.FID = %1")
            .arg(kFile));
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
                        .arg(kFile));
    t.Commit();
    db->Close();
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One adjustment run of the whole file on a fresh copy; milliseconds.
double AdjustmentRun(const QString& base, const QString& work, std::int16_t pType) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = std::make_shared<clsDB_Tarvo>();
    db->setDbPath(work);
    basMain::gclsDB_Tarvo = db;
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = pType;
    db->tblProject->Seek(QStringLiteral("="), {1});
    const auto opener = db->ProjectOpener;
    db->ProjectOpener = nullptr;
    db->ProjOpen();
    db->ProjectOpener = opener;
    basMain::gclsProject->mFiles_DJ().File_Add(basPublic::File_Key(8, kDJ));
    basMain::gclsProject->mFiles_FL().File_Add(basPublic::File_Key(9, kFL));
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(1, 1));
    const QString key = basPublic::File_Key(10, kFile);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);
    const auto file = basMain::gclsProject->mFiles_XX().SelectedFile();
    std::vector<std::pair<std::int32_t, std::int16_t>> lines;
    {
        const auto rs = db->Database()->OpenRecordset(
            QStringLiteral("SELECT DEID, DEType FROM SubList WHERE FID = %1 ORDER BY DECount, DEID").arg(kFile),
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
    basMain::gclsProject.reset();
    db->Close();
    basMain::gclsDB_Tarvo.reset();
    return ms;
}

// One run of the floor on a fresh copy; milliseconds.
double FloorRun(const QString& base, const QString& work) {
    return bench::FloorOnFreshCopy(
        base, work, QStringLiteral("CREATE TABLE Scratch (DEID INTEGER, DE999 DOUBLE)"),
        QStringLiteral("INSERT INTO Scratch (DEID, DE999) SELECT [Value].DEID, SUM([Value].DEValue * "
                       "List_DEDJ.Value) FROM [Value] INNER JOIN List_DEDJ ON List_DEDJ.Code = "
                       "[Value].RCJCode WHERE [Value].FID = %1 GROUP BY [Value].DEID")
            .arg(kFile));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    basMain::strAppPath = dir.path() + QLatin1Char('/');
    bench::ReportMessages();
    Library(dir.path());
    const struct {
        std::int16_t pType;
        const char* name;
    } configs[] = {{0, "budget project"}, {4, "feasibility estimate"}};
    double lastRatio = 0;
    for (const auto& c : configs) {
        const QString base = dir.filePath(QStringLiteral("base%1.mdb").arg(c.pType));
        const QString work = dir.filePath(SystemDatabase::FileName());
        Generate(base, c.pType);
        std::vector<double> floors, runs;
        for (int i = 0; i < kRuns; ++i) {
            floors.push_back(FloorRun(base, work));
            runs.push_back(AdjustmentRun(base, work, c.pType));
        }
        const double floor = Median(floors);
        const double run = Median(runs);
        lastRatio = run / floor;
        std::printf("%s: floor (one statement over the consumption rows): %.1f ms\n", c.name, floor);
        std::printf("%s: adjusted consumption of the whole file: %.1f ms\n", c.name, run);
        std::printf("ratio adjustment %s/floor = %.2f\n", c.name, lastRatio);
        // TARVO_BENCH_DUMP: the database after one more run, untimed (see bench::DumpTables).
        if (const QString dump = qEnvironmentVariable("TARVO_BENCH_DUMP"); !dump.isEmpty()) {
            if (c.pType == configs[0].pType) QFile::remove(dump);
            AdjustmentRun(base, work, c.pType);
            bench::DumpTables(work, dump, QString::fromUtf8(c.name));
        }
    }
    return 0;
}
