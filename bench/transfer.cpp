// The project export and import against their floors.
//   build/bench/bench_transfer
// Generated project: one route file of 2,016 items four levels deep, 10,000
// quota lines on the 1,650 subsections with 8 consumption rows each (80,000)
// and one formula row per subsection.
//   export: clsProject::FileOutput writes the project transfer database ".TVP"
//     and the route file's own ".LX" beside it. The floor makes the same tables
//     with the same rows in two new files by one CREATE TABLE … AS SELECT per
//     table over one attachment per file. Target at most 2.
//   import: clsDB_Tarvo::ProjInput of each exported ".TVP" (a new project, the
//     route file registered and linked under a new number, its rows copied, the
//     project opened; without windows, as the core library runs it). The floor
//     writes the same rows under new numbers (project, file, quota lines) by
//     set-based statements in one transaction over one attachment per file.
//     Target at most 10.
// Each figure is the median of five runs; the last lines are
// "ratio export transfer/floor = x.xx" and "ratio import transfer/floor = x.xx".

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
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
#include "support/ComputProject.h"

namespace {

// The smoke check imports twice too: a project imported again is the case
// that the second and later runs meet.
const int kRuns = std::max(2, bench::Runs(5));

void Exec(dao::Database& db, const QString& sql) { db.Execute(sql); }

// The generated project and its route file.
struct Generated {
    std::int32_t pid, fid;
};

// The rows of the generated route file fid in the open system database.
void Generate(dao::Database& db, std::int32_t fid) {
    dao::Transaction t(db);
    Exec(db, bench::RouteItemsSql(fid));
    Exec(db, QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999), "
                 "leaf AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY lngSort) - 1 AS k FROM List WHERE FID = %1 AND "
                 "Class = 4) INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) "
                 "SELECT i + 1, %1, leaf.WBS, i / 1650 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, i % 13 FROM n "
                 "INNER JOIN leaf ON leaf.k = i % 1650")
                 .arg(fid));
    Exec(db, QStringLiteral("WITH RECURSIVE j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 7) "
                            "INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, s.DEID, CASE WHEN n = 0 "
                            "THEN 1 ELSE 10 + (s.DEID * 7 + n * 3) % 50 END, 0.5 + (s.DEID % 10) * 0.1 + n "
                            "FROM SubList AS s, j WHERE s.FID = %1")
                 .arg(fid));
    Exec(db, QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml, JEValue, Note) SELECT "
                            "%1, WBS, 1, '计算', '12.5*4', 50, '' FROM List WHERE FID = %1 AND Class = 4")
                 .arg(fid));
    t.Commit();
}

// The tables of an exported file with the filter that selects their rows in
// the system database: a file's tables by FID, the project's by PID, the rest
// whole.
std::map<QString, QString> TablesOf(const QString& path, const Generated& generated) {
    std::map<QString, QString> tables;
    auto db = dao::Database::OpenDatabase(path, QString(), true);
    for (const dao::TableDef& def : db->TableDefs()) {
        if (def.system) continue;
        QString where;
        for (const dao::FieldDef& f : def.fields) {
            if (f.name.compare(QStringLiteral("FID"), Qt::CaseInsensitive) == 0 &&
                def.name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) != 0)
                where = QStringLiteral(" WHERE FID = %1").arg(generated.fid);
            if (f.name.compare(QStringLiteral("PID"), Qt::CaseInsensitive) == 0)
                where = QStringLiteral(" WHERE PID = %1").arg(generated.pid);
        }
        if (def.name.compare(QStringLiteral("FileName"), Qt::CaseInsensitive) == 0)
            where = QStringLiteral(" WHERE FID = %1").arg(generated.fid);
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

// What the import floor writes, read off the files before it is timed: the
// tables of the ".LX" that an import copies and, for each and for the project
// row, the columns the system's table shares with it (without the numbers).
struct ImportShape {
    QStringList tables;
    QHash<QString, QStringList> columns;
    QStringList project;
};

ImportShape ShapeOfImport(dao::Database& db, const QString& tvpPath, const QString& lxPath) {
    auto shared = [&](const QString& path, const QString& table, const QStringList& except) {
        const dao::TableDef mine = db.TableDefs(table);
        auto source = dao::Database::OpenDatabase(path, QString(), true);
        QStringList names;
        for (const dao::FieldDef& f : mine.fields) {
            if (except.contains(f.name, Qt::CaseInsensitive)) continue;
            for (const dao::FieldDef& g : source->TableDefs(table).fields)
                if (g.name.compare(f.name, Qt::CaseInsensitive) == 0) names << QStringLiteral("[%1]").arg(f.name);
        }
        source->Close();
        return names;
    };
    // The tables of a route file that its import copies (the computed ones are
    // made again by the computation).
    const QStringList imported = {"Propertys", "List",  "TZDJ",    "TZFL",    "SubList_SLDJ", "SubList_Fml",
                                  "SubList",   "Value", "TZPB_HL", "TZPB_SJ", "TZRCJ",        "TZZB"};
    ImportShape shape;
    {
        auto source = dao::Database::OpenDatabase(lxPath, QString(), true);
        for (const dao::TableDef& def : source->TableDefs())
            if (imported.contains(def.name, Qt::CaseInsensitive)) shape.tables << def.name;
        source->Close();
    }
    for (const QString& table : shape.tables)
        shape.columns[table] =
            shared(lxPath, table, {QStringLiteral("FID"), QStringLiteral("DEID"), QStringLiteral("ItemID")});
    shape.project = shared(tvpPath, QStringLiteral("Project"), {QStringLiteral("PID"), QStringLiteral("UserName")});
    return shape;
}

// The import floor: the project row, the route file's registry row and link,
// and every table of the ".LX" that an import copies, under the new numbers,
// quota lines renumbered in their order (DEID), in one transaction.
void ImportFloor(dao::Database& db, const QString& tvpPath, const QString& lxPath, const ImportShape& shape) {
    const QString tvp = db.Attach(tvpPath);
    const QString lx = db.Attach(lxPath);
    auto number = [&](const QString& sql) {
        return db.OpenRecordset(sql, dao::dbOpenSnapshot)->Fields(0).Value().ToInt();
    };
    const QStringList& tables = shape.tables;
    const QHash<QString, QStringList>& columns = shape.columns;
    const QStringList& project = shape.project;
    {
        dao::Transaction t(db);
        db.Execute(QStringLiteral("INSERT INTO Project (UserName, %1) SELECT '', %1 FROM %2.Project")
                       .arg(project.join(QStringLiteral(", ")), tvp));
        const int pid = number(QStringLiteral("SELECT MAX(PID) FROM Project"));
        db.Execute(
            QStringLiteral("INSERT INTO FileName (FType, Name, UserName) SELECT FType, Name, '' FROM %1.FileName")
                .arg(tvp));
        const int fid = number(QStringLiteral("SELECT MAX(FID) FROM FileName"));
        db.Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, 10)").arg(pid).arg(fid));
        const int base = number(QStringLiteral("SELECT IFNULL(MAX(DEID), 0) FROM SubList"));
        db.Execute(
            QStringLiteral("CREATE TEMP TABLE BenchLines AS SELECT DEID AS Old, %1 + ROW_NUMBER() OVER (ORDER BY "
                           "DEID) AS New FROM %2.SubList")
                .arg(base)
                .arg(lx));
        for (const QString& table : tables) {
            const QStringList c = columns.value(table);
            bool lines = false;
            for (const dao::FieldDef& f : db.TableDefs(table).fields)
                lines = lines || f.name.compare(QLatin1String("DEID"), Qt::CaseInsensitive) == 0;
            QStringList from;
            for (const QString& name : c) from << QStringLiteral("s.") + name;
            db.Execute(
                QStringLiteral("INSERT INTO [%1] (FID%2%3) SELECT %4%5%6 FROM %7.[%1] AS s%8")
                    .arg(table, lines ? QStringLiteral(", DEID") : QString(),
                         c.isEmpty() ? QString() : QStringLiteral(", ") + c.join(QStringLiteral(", ")))
                    .arg(fid)
                    .arg(lines ? QStringLiteral(", m.New") : QString(),
                         from.isEmpty() ? QString() : QStringLiteral(", ") + from.join(QStringLiteral(", ")), lx,
                         lines ? QStringLiteral(" INNER JOIN temp.BenchLines AS m ON m.Old = s.DEID") : QString()));
        }
        db.Execute(QStringLiteral("DROP TABLE temp.BenchLines"));
        t.Commit();
    }
    db.Detach(lx);
    db.Detach(tvp);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    dao::Database& db = *tarvo->Database();
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    const Generated generated{project->pid(), project->CostFile(10, 0, 0, QStringLiteral("基准路线"))};
    Generate(db, generated.fid);
    project->Open(generated.fid);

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
            tvpTables = TablesOf(tvp, generated);
            lxTables = TablesOf(folder + QStringLiteral("基准路线.LX"), generated);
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
    // The import of each export, as the project import command runs it. The
    // project imported again takes the next free name ("基准项目(2)") and the
    // user is told so: the one box expected, from the second import on.
    int renamed = 0;
    bench::StopOnMessagesBut(QStringLiteral("导入的建设项目已命名为"), &renamed);
    clsProject::Install(*tarvo);
    clsProject::Transfer_Install(*tarvo);
    std::vector<double> imports, importFloors;
    for (int run = 0; run < kRuns; ++run) {
        const QString folder = dir.filePath(QStringLiteral("导出%1/").arg(run));
        const int before = db.OpenRecordset(QStringLiteral("SELECT MAX(FID) FROM FileName"), dao::dbOpenSnapshot)
                               ->Fields(0)
                               .Value()
                               .ToInt();
        QElapsedTimer timer;
        timer.start();
        tarvo->ProjInput(folder + QStringLiteral("基准项目.TVP"));
        imports.push_back(timer.nsecsElapsed() / 1e6);
        // The import must have written the whole file, or the ratio means nothing.
        const int rows = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE FID > %1").arg(before),
                                          dao::dbOpenSnapshot)
                             ->Fields(0)
                             .Value()
                             .ToInt();
        if (rows != 80000) {
            std::fprintf(stderr, "the import wrote %d consumption rows, not 80000\n", rows);
            return 1;
        }
        const ImportShape shape =
            ShapeOfImport(db, folder + QStringLiteral("基准项目.TVP"), folder + QStringLiteral("基准路线.LX"));
        timer.restart();
        ImportFloor(db, folder + QStringLiteral("基准项目.TVP"), folder + QStringLiteral("基准路线.LX"), shape);
        importFloors.push_back(timer.nsecsElapsed() / 1e6);
    }

    if (renamed != kRuns - 1) {
        std::fprintf(stderr, "%d imports were told of a new name, not %d\n", renamed, kRuns - 1);
        return 1;
    }
    const double exported = bench::Median(exports), floor = bench::Median(floors);
    const double imported = bench::Median(imports), importFloor = bench::Median(importFloors);
    std::printf("export (median of %d)       %9.1f ms\n", kRuns, exported);
    std::printf("floor  (median of %d)       %9.1f ms\n", kRuns, floor);
    std::printf("import (median of %d)       %9.1f ms\n", kRuns, imported);
    std::printf("floor  (median of %d)       %9.1f ms\n", kRuns, importFloor);
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio export transfer/floor = %.2f\n", exported / floor);
    std::printf("ratio import transfer/floor = %.2f\n", imported / importFloor);
    return 0;
}
