// The budget price computation of a unit-price file against its floor.
//   build/bench/bench_djcomput
// A unit-price file of 400 computed materials, each with two sources of three
// quotas (twelve consumption rows and a 999 row each) and two freight legs, the
// self-operated one with two transport quotas (eight rows and a 999 row each);
// an auxiliary amount on a tenth of the quotas (from the standard budget
// library of an open project); 300 machines with shift quotas and road fees; a
// highland fee-rate file. clsFile_DJ::DJComput runs several times with a
// responder that fails on any message box. The floor, on the same database,
// is one transaction with one statement per consumption table that reads
// every row joined to its price and writes one grouped sum per quota row into
// a scratch table. Prints the median of each and, as the last line,
// "ratio DJComput/floor = x.xx"; the target is at most 12 (the run makes about
// ten passes over the rows by design; per-row statements without an index or
// quadratic walks show as far more).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "BenchSupport.h"

#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DE.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

namespace {

const int kRuns = bench::Runs(9);

QString Series(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

std::int32_t NewFile(dao::Database& db, int kind, const QString& name) {
    db.Execute(QStringLiteral("INSERT INTO FileName (FType, Name, UserName) VALUES (%1, %2, 'ADMIN')")
                   .arg(kind)
                   .arg(dao::Quote(name)));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT MAX(FID) FROM FileName"), dao::dbOpenSnapshot);
    return rs->Fields(0).Value().ToInt();
}

// The rows of the case, made by SQL in one transaction. Resources: labour 1
// and 20001 .. 20011; materials 10001 .. 10400; machines 30001 .. 30300.
std::int32_t BuildFile(dao::Database& db) {
    const std::int32_t fid = NewFile(db, 8, QStringLiteral("基准单价"));
    const std::int32_t fl = NewFile(db, 9, QStringLiteral("高原费率"));
    const std::int32_t std = NewFile(db, 18, QStringLiteral("养路费标准"));
    dao::Transaction t(db);
    const QString f = QString::number(fid);
    db.Execute(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, Row, PValue FROM ParamXM WHERE "
                              "TableNo = 10")
                   .arg(fid));
    for (auto [row, value] : {std::pair{0, 5.0}, {1, double(fl)}, {2, double(std)}, {5, 1.1}})
        db.Execute(QStringLiteral("UPDATE Propertys SET PValue = %1 WHERE FID = %2 AND Row = %3")
                       .arg(value)
                       .arg(fid)
                       .arg(row));
    db.Execute(Series(12) +
               QStringLiteral("INSERT INTO List_FL (FID, Code, Name, Value14) SELECT %1, i, '类', i FROM n").arg(fl));
    db.Execute(Series(11) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT "
                                           "20000 + i, '资源' || i, 'kg', i * 0.5, 0, 0 FROM n"));
    db.Execute(Series(400) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT "
                                            "10000 + i, '材料' || i, 'm3', i, 0, 0 FROM n"));
    db.Execute(Series(300) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT "
                                            "30000 + i, '机械' || i, '台班', i, 0, 0 FROM n"));
    db.Execute(Series(11) +
               QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, 20000 + i, i * 0.75 FROM n").arg(fid));
    for (auto [code, price] : {std::pair{1, 106.28}, {3, 106.28}, {263, 7.5}, {265, 4.5}, {999, 1.0}})
        db.Execute(
            QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) VALUES (%1, %2, %3)").arg(f).arg(code).arg(price));
    db.Execute(Series(400) +
               QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, 10000 + i, 0 FROM n").arg(fid));
    db.Execute(Series(300) +
               QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, 30000 + i, 0 FROM n").arg(fid));
    db.Execute(Series(300) + QStringLiteral("INSERT INTO DEJX (JXCode, DEBBValue, DE3, DE263, DE265) SELECT 30000 + i, "
                                            "i, 2, 1, 3 FROM n"));
    db.Execute(
        Series(300) +
        QStringLiteral("INSERT INTO DEJX_SJ (FID, JXCode, Works_y, SJValue) SELECT %1, 30000 + i, 240, 3.25 FROM n")
            .arg(std));
    db.Execute(Series(400) +
               QStringLiteral("INSERT INTO CLComput (FID, Code, ZXCount, SHRate, ZXRate, BGRate, MZValue) "
                              "SELECT %1, 10000 + i, 1, 1, 0.4, 2.5, 1.5 FROM n")
                   .arg(fid));
    // Sources: two a material; three quotas a source; thirteen rows a quota.
    db.Execute(Series(800) +
               QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate) SELECT %1, (i - 1) / 2 + "
                              "10001, '产地' || (i % 2), 0.5 FROM n")
                   .arg(fid));
    db.Execute(
        Series(2400) +
        QStringLiteral("INSERT INTO CLYJ_SubList (FID, Code, [Where], DECode, Value, FLNo, TZText) SELECT %1, "
                       "(i - 1) / 6 + 10001, '产地' || (((i - 1) / 3 + 1) % 2), 8000000 + 2 * i, 0.01, i % 12 + 1, "
                       "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END FROM n")
            .arg(fid));
    db.Execute(
        Series(31200) +
        QStringLiteral("INSERT INTO CLYJ_Value (FID, Code, [Where], DECode, RCJCode, DEValue) SELECT %1, "
                       "((i - 1) / 13) / 6 + 10001, '产地' || ((((i - 1) / 13) / 3 + 1) % 2), 8000000 + 2 * ((i - "
                       "1) / 13 + 1), CASE (i - 1) % 13 WHEN 12 THEN 999 WHEN 0 THEN 1 ELSE 20000 + (i - 1) % 13 "
                       "END, CASE (i - 1) % 13 WHEN 12 THEN 500 ELSE 1 + ((i - 1) % 13) * 0.1 END FROM n")
            .arg(fid));
    // Legs: the self-operated one ("线路1") with two transport quotas of nine rows.
    db.Execute(Series(800) + QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, kmValue, t_kmDJ, ZXDJ, "
                                            "ZXCount, SLRate) SELECT %1, (i - 1) / 2 + 10001, '线路' || (i % 2), "
                                            "CASE i % 2 WHEN 1 THEN 0 ELSE 2 END, 12, 0.6, 2.5, 1, 0.5 FROM n")
                                 .arg(fid));
    db.Execute(
        Series(800) +
        QStringLiteral("INSERT INTO CLYF_SubList (FID, Code, [Where], ToolNo, DECode, Value, FLNo, TZText) SELECT "
                       "%1, (i - 1) / 2 + 10001, '线路1', 0, 9000000 + 2 * i, 0.01, 3, CASE WHEN i % 10 = 0 THEN 1 "
                       "ELSE 0 END FROM n")
            .arg(fid));
    db.Execute(
        Series(7200) +
        QStringLiteral("INSERT INTO CLYF_Value (FID, Code, [Where], ToolNo, DECode, RCJCode, DEValue) SELECT %1, "
                       "((i - 1) / 9) / 2 + 10001, '线路1', 0, 9000000 + 2 * ((i - 1) / 9 + 1), CASE (i - 1) % 9 "
                       "WHEN 8 THEN 999 WHEN 0 THEN 1 ELSE 20000 + (i - 1) % 9 END, CASE (i - 1) % 9 WHEN 8 THEN "
                       "120 ELSE 0.5 + ((i - 1) % 9) * 0.1 END FROM n")
            .arg(fid));
    t.Commit();
    return fid;
}

// The standard budget library with the auxiliary quotas (q + 1) of the quotas
// that carry an amount.
void BuildLibrary(const QString& folder) {
    QuotaLibraryDb::EnsureTemplates(folder);
    QDir(folder).mkpath(QuotaLibraryDb::FolderName());
    const QString path = QuotaLibraryDb::LibraryPath(folder, QStringLiteral("示例预算定额"), 1);
    dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(folder, 1), path);
    auto lib = dao::Database::OpenDatabase(path);
    dao::Transaction t(*lib);
    lib->Execute(Series(240 * 12) +
                 QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) SELECT 8000001 + 20 * "
                                "((i - 1) / 12 + 1), CASE (i - 1) % 12 WHEN 0 THEN 1 ELSE 20000 + (i - "
                                "1) % 12 END, 0.05 FROM n"));
    lib->Execute(Series(80 * 8) +
                 QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) SELECT 9000001 + 20 * "
                                "((i - 1) / 8 + 1), CASE (i - 1) % 8 WHEN 0 THEN 1 ELSE 20000 + (i - 1) "
                                "% 8 END, 0.05 FROM n"));
    t.Commit();
    lib->Close();
}

// Both timed parts start with the write-ahead log folded back into the
// database, so neither pays for a checkpoint the other one caused.
void Settle(dao::Database& db) {
    db.OpenRecordset(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), dao::dbOpenSnapshot);
}

// The floor: one statement per consumption table, every row joined to its
// price, one grouped sum per quota row into a scratch table.
void Floor(dao::Database& db, std::int32_t fid) {
    dao::Transaction t(db);
    db.Execute(QStringLiteral("DELETE FROM BenchScratch"));
    for (const char* table : {"CLYJ_Value", "CLYF_Value"}) {
        db.Execute(
            QStringLiteral("INSERT INTO BenchScratch (FID, Code, [Where], DECode, JE) SELECT v.FID, v.Code, "
                           "v.[Where], v.DECode, SUM(v.SLValue * p.Value) FROM %1 AS v INNER JOIN List_DJ AS p ON "
                           "p.FID = v.FID AND p.Code = v.RCJCode WHERE v.FID = %2 GROUP BY v.FID, v.Code, "
                           "v.[Where], v.DECode")
                .arg(QLatin1String(table))
                .arg(fid));
    }
    t.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    basMain::strAppPath = dir.path() + QStringLiteral("/");
    dao::Database& db = *tarvo->Database();
    db.Execute(
        QStringLiteral("CREATE TABLE BenchScratch (FID INTEGER, Code INTEGER, [Where] TEXT, DECode INTEGER, JE "
                       "DOUBLE)"));

    const std::int32_t fid = BuildFile(db);
    BuildLibrary(dir.path());
    // An open budget project with the standard library, for the auxiliary amounts.
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    basMain::gclsProject->mFiles_DE().File_Add(basPublic::File_Key(FType::YSDE, 1));
    auto file = unitprice::File_DJ_Load(*tarvo, fid);
    file->List_Load();

    std::vector<double> runs, floors;
    for (int run = 0; run < kRuns; ++run) {
        Settle(db);
        QElapsedTimer timer;
        timer.start();
        file->DJComput();
        runs.push_back(timer.nsecsElapsed() / 1e6);
        Settle(db);
        timer.restart();
        Floor(db, fid);
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double comput = bench::Median(runs), floor = bench::Median(floors);
    std::printf("DJComput (median of %d)     %9.1f ms\n", kRuns, comput);
    std::printf("floor    (median of %d)     %9.1f ms\n", kRuns, floor);
    file.reset();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio DJComput/floor = %.2f\n", comput / floor);
    return 0;
}
