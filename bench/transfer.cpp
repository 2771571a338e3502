// The project export against its floor.
//   build/bench/bench_transfer
// Generated project: one route file of 2,016 items four levels deep, 10,000
// quota lines on the 1,650 subsections with 8 consumption rows each (80,000)
// and one formula row per subsection. The export (clsProject::FileOutput) writes
// the project transfer database ".TVP" and the route file's own ".LX" beside it.
// The floor makes the same tables with the same rows in two new files by one
// CREATE TABLE … AS SELECT per table over one attachment per file. Each figure
// is the median of five runs into new files; the last line is
// "ratio export transfer/floor = x.xx", the target at most 2.
// The import is not timed here: it needs clsProject::AddItem, which lives in
// the window library, and benchmark programs link the core library only.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include "BenchSupport.h"

#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

constexpr int kRuns = 5;
constexpr std::int32_t kFile = 202;

void Exec(dao::Database& db, const QString& sql) { db.Execute(sql); }

// The generated project in the open system database.
void Generate(dao::Database& db) {
    dao::Transaction t(db);
    Exec(db, "INSERT INTO Project (PID, PType, Name) VALUES (1, 0, '基准项目')");
    Exec(db, QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, 10, '基准路线')").arg(kFile));
    Exec(db, QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (1, %1, 10)").arg(kFile));
    Exec(db, QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM WHERE "
                            "TableNo = 1")
                 .arg(kFile));
    Exec(db, bench::RouteItemsSql(kFile));
    Exec(db, QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999), "
                 "leaf AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY lngSort) - 1 AS k FROM List WHERE FID = %1 AND "
                 "Class = 4) INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) "
                 "SELECT i + 1, %1, leaf.WBS, i / 1650 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, i % 13 FROM n "
                 "INNER JOIN leaf ON leaf.k = i % 1650")
                 .arg(kFile));
    Exec(db, QStringLiteral("WITH RECURSIVE j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 7) "
                            "INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, s.DEID, CASE WHEN n = 0 "
                            "THEN 1 ELSE 10 + (s.DEID * 7 + n * 3) % 50 END, 0.5 + (s.DEID % 10) * 0.1 + n "
                            "FROM SubList AS s, j WHERE s.FID = %1")
                 .arg(kFile));
    Exec(db, QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml, JEValue, Note) SELECT "
                            "%1, WBS, 1, '计算', '12.5*4', 50, '' FROM List WHERE FID = %1 AND Class = 4")
                 .arg(kFile));
    t.Commit();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The tables of an exported file with the filter that selects their rows in
// the system database: a file's tables by FID, the project's by PID, the rest
// whole.
std::map<QString, QString> TablesOf(const QString& path) {
    std::map<QString, QString> tables;
    auto db = dao::Database::OpenDatabase(path, QString(), true);
    for (const dao::TableDef& def : db->TableDefs()) {
        if (def.system) continue;
        QString where;
        for (const dao::FieldDef& f : def.fields) {
            if (f.name.compare(QStringLiteral("FID"), Qt::CaseInsensitive) == 0 &&
                def.name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) != 0)
                where = QStringLiteral(" WHERE FID = %1").arg(kFile);
            if (f.name.compare(QStringLiteral("PID"), Qt::CaseInsensitive) == 0)
                where = QStringLiteral(" WHERE PID = 1");
        }
        if (def.name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) == 0)
            where = QStringLiteral(" WHERE FID = %1").arg(kFile);
        tables[def.name] = where;
    }
    db->Close();
    return tables;
}

// The floor: the same tables and rows in a new file by one statement per table.
void Floor(dao::Database& db, const QString& path, const std::map<QString, QString>& tables) {
    dao::Database::CreateDatabase(path)->Close();
    const QString alias = db.Attach(path);
    for (const auto& [table, where] : tables)
        db.Execute(QStringLiteral("CREATE TABLE %1.[%2] AS SELECT * FROM main.[%2]%3").arg(alias, table, where));
    db.Detach(alias);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ReportMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    dao::Database& db = *tarvo->Database();
    Generate(db);

    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = 0;
    const QString key = basPublic::File_Key(10, kFile);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);

    std::vector<double> exports, floors;
    std::map<QString, QString> tvpTables, lxTables;
    for (int run = 0; run < kRuns; ++run) {
        const QString folder = dir.filePath(QStringLiteral("导出%1/").arg(run));
        QDir().mkpath(folder);
        const QString tvp = folder + QStringLiteral("基准项目.TVP");
        QElapsedTimer timer;
        timer.start();
        dao::Database::CreateDatabase(tvp)->Close();
        basMain::gclsProject->FileOutput(tvp);
        exports.push_back(timer.nsecsElapsed() / 1e6);
        if (run == 0) {
            tvpTables = TablesOf(tvp);
            lxTables = TablesOf(folder + QStringLiteral("基准路线.LX"));
            // The export must have written the whole file, or the ratio means nothing.
            auto lx = dao::Database::OpenDatabase(folder + QStringLiteral("基准路线.LX"), QString(), true);
            const int rows = lx->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [Value]"), dao::dbOpenSnapshot)
                                 ->Fields(0)
                                 .Value()
                                 .ToInt();
            lx->Close();
            if (rows != 80000) {
                std::fprintf(stderr, "the export wrote %d consumption rows, not 80000\n", rows);
                return 1;
            }
        }

        const QString floorFolder = dir.filePath(QStringLiteral("基线%1/").arg(run));
        QDir().mkpath(floorFolder);
        timer.restart();
        Floor(db, floorFolder + QStringLiteral("基准项目.TVP"), tvpTables);
        Floor(db, floorFolder + QStringLiteral("基准路线.LX"), lxTables);
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double exported = Median(exports), floor = Median(floors);
    std::printf("export (median of %d)       %9.1f ms\n", kRuns, exported);
    std::printf("floor  (median of %d)       %9.1f ms\n", kRuns, floor);
    basMain::gclsProject.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio export transfer/floor = %.2f\n", exported / floor);
    return 0;
}
