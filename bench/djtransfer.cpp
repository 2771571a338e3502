// Import of a unit-price transfer database (".DJ") against its floor.
//   build/bench/bench_djtransfer
// A unit-price file with 3,000 price rows, 500 computed materials, 1,000
// sources, 3,000 quotas and 36,000 consumption rows is exported once, then
// imported into new files several times. The floor copies the same rows into
// the same system database in one transaction with one INSERT … SELECT per
// table from the attached transfer database. Prints the median of each and, as
// the last line, "ratio import/floor = x.xx"; the target is at most 5 (a
// commit or a re-query per row shows as far more).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BenchSupport.h"

#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

namespace {

const int kRuns = bench::Runs(5);

// A registered unit-price file with its default properties.
std::int32_t NewFile(dao::Database& db, const QString& name) {
    db.Execute(
        QStringLiteral("INSERT INTO FileName (FType, Name, UserName) VALUES (8, %1, 'ADMIN')").arg(dao::Quote(name)));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT MAX(FID) FROM FileName"), dao::dbOpenSnapshot);
    const std::int32_t fid = rs->Fields(0).Value().ToInt();
    db.Execute(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM WHERE "
                              "TableNo = 10")
                   .arg(fid));
    return fid;
}

// The rows of the case, made by SQL in one transaction.
std::int32_t BuildFile(dao::Database& db) {
    const std::int32_t fid = NewFile(db, QStringLiteral("基准单价"));
    dao::Transaction t(db);
    auto series = [](int n) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
    };
    db.Execute(series(3000) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT "
                                             "i + 10000, '资源' || i, 'm3', i * 0.5, 0, 0 FROM n"));
    db.Execute(series(3000) +
               QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, i + 10000, i * 0.75 FROM n").arg(fid));
    db.Execute(series(500) + QStringLiteral("INSERT INTO CLComput (FID, Code, GYValue, ZXCount, MZValue) SELECT %1, "
                                            "i + 10000, i, 1, 1.5 FROM n")
                                 .arg(fid));
    db.Execute(series(1000) +
               QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate, DJValue) SELECT %1, (i - 1) / 2 + "
                              "10001, '产地' || (i % 2), 0.5, i FROM n")
                   .arg(fid));
    db.Execute(series(3000) +
               QStringLiteral("INSERT INTO CLYJ_SubList (FID, Code, [Where], DECode, SubItemName, Value, "
                              "FLNo, TZText) SELECT %1, (i - 1) / 6 + 10001, '产地' || (((i - 1) / 3) % "
                              "2), 8101000 + i, '定额' || i, 0.01, 8, 0 FROM n")
                   .arg(fid));
    db.Execute(series(36000) +
               QStringLiteral("INSERT INTO CLYJ_Value (FID, Code, [Where], DECode, RCJCode, DEValue) SELECT %1, "
                              "(i - 1) / 72 + 10001, '产地' || (((i - 1) / 36) % 2), 8101000 + (i - 1) / 12 + 1, "
                              "(i - 1) % 12 + 1, i * 0.01 FROM n")
                   .arg(fid));
    t.Commit();
    return fid;
}

// The floor: the same rows into a new file with one INSERT … SELECT per table.
void Floor(dao::Database& db, const QString& path, std::int32_t fid) {
    const QString alias = db.Attach(path);
    {
        dao::Transaction t(db);
        db.Execute(QStringLiteral("UPDATE Propertys SET PValue = (SELECT p.PValue FROM %1.Propertys p WHERE p.Row = "
                                  "Propertys.Row) WHERE FID = %2")
                       .arg(alias)
                       .arg(fid));
        for (const char* table : {"List_DJ", "CLComput", "CLYF_List", "CLYF_SubList", "CLYF_Value", "CLYJ_List",
                                  "CLYJ_SubList", "CLYJ_Value"}) {
            QStringList columns;
            for (const auto& f : db.TableDefs(QLatin1String(table)).fields)
                columns << (f.name == QLatin1String("FID") ? QString::number(fid) + QStringLiteral(" AS FID")
                                                           : QStringLiteral("[%1]").arg(f.name));
            db.AppendByName(QLatin1String(table),
                            QStringLiteral("SELECT %1 FROM %2.%3")
                                .arg(columns.join(QStringLiteral(", ")), alias, QLatin1String(table)));
        }
        t.Commit();
    }
    db.Detach(alias);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    dao::Database& db = *tarvo->Database();

    const std::int32_t fid = BuildFile(db);
    const QString path = dir.filePath(QStringLiteral("基准单价.DJ"));
    {
        auto file = unitprice::File_DJ_Load(*tarvo, fid);
        dao::Database::CreateDatabase(path)->Close();
        QElapsedTimer timer;
        timer.start();
        file->FileOutput(path);
        std::printf("export                      %9.1f ms\n", timer.nsecsElapsed() / 1e6);
    }

    std::vector<double> imports, floors;
    for (int run = 0; run < kRuns; ++run) {
        auto file = unitprice::File_DJ_Load(*tarvo, NewFile(db, QStringLiteral("导入%1").arg(run)));
        file->List_Load();
        QElapsedTimer timer;
        timer.start();
        if (!file->FileInput(path)) return 1;
        imports.push_back(timer.nsecsElapsed() / 1e6);

        const std::int32_t floorFile = NewFile(db, QStringLiteral("基线%1").arg(run));
        timer.restart();
        Floor(db, path, floorFile);
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double import = bench::Median(imports), floor = bench::Median(floors);
    std::printf("import (median of %d)       %9.1f ms\n", kRuns, import);
    std::printf("floor  (median of %d)       %9.1f ms\n", kRuns, floor);
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio import/floor = %.2f\n", import / floor);
    return 0;
}
