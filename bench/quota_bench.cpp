// Quota library import and quota selection against their floors.
//   build/bench/bench_quota_bench
// A supplementary budget library is generated: 5,000 quotas in 50 sections of
// 5 chapters, 12 consumption rows each (labour, ten own items, the base price
// 999) and 300 own items, with a ".TVP" of 2,000 own items beside it (300 of
// them consumed and not in the library, 300 also in the library, whose price
// wins, 1,400 consumed by no quota).
//   1. FileInput of it into an empty library of its kind, against a floor that
//      checks the source as an import from outside must (every code a whole
//      number given once, every consumption row naming a quota: one read per
//      table for the values, one for the repeats, on a connection of its own)
//      and writes the same rows into another empty library with one INSERT …
//      SELECT per table and one set-based update and insert of the items, in
//      one transaction over one attachment of each source.
//   2. 1,000 of its quotas added as quota lines of one item of a route file and
//      completed by SelectIn (names, display code, consumption rows, the merge
//      of the own items into the system price list) in one transaction held
//      by the caller, against a floor that writes the same lines, consumption
//      rows and items by set-based statements in one transaction.
// Each figure is the median of five runs; the last lines are
// "ratio FileInput/floor = x.xx" (target at most 3) and
// "ratio SelectIn/floor = x.xx" (target at most 10).

#include <sqlite3.h>

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "quota/clsFile_DE.h"
#include "support/ComputProject.h"

namespace {

const int kRuns = bench::Runs(5);
constexpr int kKind = 1;
constexpr int kSelected = 1000;

QString Series(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

// The floors talk to SQLite directly.
sqlite3* OpenRaw(const QString& path) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    return raw;
}
void Exec(sqlite3* raw, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", error);
        sqlite3_free(error);
        std::exit(1);
    }
}
// ATTACH with the path bound, never pasted into the statement.
void Attach(sqlite3* raw, const QString& path, const char* alias) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, (QStringLiteral("ATTACH ? AS ") + QLatin1String(alias)).toUtf8().constData(), -1, &s,
                       nullptr);
    const QByteArray p = path.toUtf8();
    sqlite3_bind_text(s, 1, p.constData(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
}

// An empty library file: the library form without chapter rows.
void EmptyLibrary(const QString& path) { QuotaLibraryDb::CreateTemplate(path); }

// The generated library at path, the ".TVP" beside it.
void BuildSource(const QString& path, const QString& tvpPath) {
    EmptyLibrary(path);
    auto db = dao::Database::OpenDatabase(path);
    {
        dao::Transaction t(*db);
        // Chapters 1..5, sections c010..c100, quotas section * 1000 + 1..100.
        db->Execute(Series(5) + QStringLiteral("INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) SELECT "
                                               "i, '第' || i || '章', 0, i, 0, 0 FROM n"));
        db->Execute(Series(50) + QStringLiteral("INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) SELECT "
                                                "((i - 1) / 10 + 1) * 1000 + ((i - 1) % 10 + 1) * 10, '节' || i, "
                                                "(i - 1) / 10 + 1, (i - 1) % 10 + 1, 0, 100 FROM n"));
        db->Execute(QStringLiteral("UPDATE List SET First = Code * 1000 + 1 WHERE Parent <> 0"));
        db->Execute(Series(5000) + QStringLiteral("INSERT INTO SubList (Code, Name, Unit, DE999) SELECT "
                                                  "(((i - 1) / 1000 + 1) * 1000 + (((i - 1) / 100) % 10 + 1) * 10) * "
                                                  "1000 + (i - 1) % 100 + 1, '定额' || i, '1000m3', i FROM n"));
        db->Execute(
            QStringLiteral("INSERT INTO TipText (Code, Context, Note) SELECT Code, '工作内容' || Code, '' "
                           "FROM List WHERE Parent <> 0"));
        // Per quota: labour 1, ten own items 20001..20600, the base price 999.
        db->Execute(QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) SELECT Code, 1, 0.5 FROM SubList"));
        db->Execute(
            QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) SELECT Code, 999, DE999 FROM "
                           "SubList"));
        db->Execute(Series(10) + QStringLiteral("INSERT INTO [Value] (DECode, RCJCode, Value) SELECT s.Code, 20001 + "
                                                "((s.Code % 1000) * 10 + (s.Code / 10000) + n.i) % 600, n.i * 0.1 "
                                                "FROM SubList s, n"));
        db->Execute(Series(300) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) SELECT "
                                                 "20000 + i, '补充材料' || i, 'kg', i * 0.25, 1 FROM n"));
        t.Commit();
    }
    db->Close();
    auto tvp = dao::Database::CreateDatabase(tvpPath);
    tvp->Execute(
        QStringLiteral("CREATE TABLE List_DEDJ (Code SMALLINT PRIMARY KEY, Name TEXT, Unit TEXT, Value "
                       "SINGLE NULL, IsKey BOOLEAN, IsNew BOOLEAN)"));
    tvp->Execute(Series(2000) + QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) SELECT "
                                               "20000 + i, '项目材料' || i, 't', i * 0.5, 0, 1 FROM n"));
    tvp->Close();
}

// The least check a library from outside needs before its rows are written,
// on a connection of its own to the source as the import has: every code and
// resource a whole number, every consumption row naming a quota of the
// library, no code or consumption row given twice; one read of each table for
// the values, one for the repeats.
void CheckFloor(const QString& source) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(source.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    auto any = [&](const QString& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &s, nullptr);
        const bool row = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        if (row) {
            std::fprintf(stderr, "floor: the source breaks a rule: %s\n", qPrintable(sql));
            std::exit(1);
        }
    };
    auto whole = [](const char* c) {
        return QStringLiteral("NOT (typeof(%1) = 'integer' OR (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER)))")
            .arg(QLatin1String(c));
    };
    any(QStringLiteral("SELECT 1 FROM List WHERE %1 OR %2 OR Parent NOT BETWEEN -2147483648 AND 2147483647 LIMIT 1")
            .arg(whole("Code"), whole("Parent")));
    any(QStringLiteral("SELECT 1 FROM List GROUP BY Code HAVING COUNT(*) > 1 LIMIT 1"));
    any(QStringLiteral("SELECT 1 FROM SubList WHERE %1 LIMIT 1").arg(whole("Code")));
    any(QStringLiteral("SELECT 1 FROM SubList GROUP BY Code HAVING COUNT(*) > 1 LIMIT 1"));
    any(QStringLiteral("SELECT 1 FROM [Value] WHERE %1 OR DECode NOT IN (SELECT Code FROM SubList) OR %2 LIMIT 1")
            .arg(whole("DECode"), whole("RCJCode")));
    any(QStringLiteral("SELECT 1 FROM [Value] GROUP BY DECode, RCJCode HAVING COUNT(*) > 1 LIMIT 1"));
    any(QStringLiteral("SELECT 1 FROM List_DEDJ WHERE %1 LIMIT 1").arg(whole("Code")));
    any(QStringLiteral("SELECT 1 FROM List_DEDJ GROUP BY Code HAVING COUNT(*) > 1 LIMIT 1"));
    sqlite3_close(raw);
}

// The import floor: the check of the source, then the rows FileInput writes,
// into the empty library at path.
void ImportFloor(const QString& path, const QString& source, const QString& tvpPath) {
    CheckFloor(source);
    sqlite3* raw = OpenRaw(path);
    Attach(raw, source, "s");
    Attach(raw, tvpPath, "p");
    const QString consumed = QStringLiteral(" AND Code IN (SELECT RCJCode FROM s.[Value])");
    Exec(raw, QStringLiteral("BEGIN"));
    Exec(raw, QStringLiteral("INSERT INTO List SELECT * FROM s.List"));
    Exec(raw, QStringLiteral("INSERT INTO SubList SELECT * FROM s.SubList"));
    Exec(raw, QStringLiteral("INSERT INTO [Value] SELECT * FROM s.[Value]"));
    Exec(raw, QStringLiteral("INSERT OR IGNORE INTO TipText SELECT * FROM s.TipText"));
    Exec(raw, QStringLiteral("INSERT OR IGNORE INTO List_DEDJ (Code, Name, Unit, Value, IsNew) SELECT Code, Name, "
                             "Unit, Value, 1 FROM p.List_DEDJ WHERE IsNew <> 0") +
                  consumed);
    Exec(raw, QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) SELECT Code, Name, Unit, Value, "
                             "1 FROM s.List_DEDJ WHERE IsNew <> 0") +
                  consumed +
                  QStringLiteral(" ON CONFLICT (Code) DO UPDATE SET Name = excluded.Name, Unit = excluded.Unit, "
                                 "Value = excluded.Value, IsNew = 1"));
    Exec(raw, QStringLiteral("COMMIT"));
    sqlite3_close(raw);
}

// A route file of the project with item 101, made the selected cost file.
std::int32_t RouteFile(testsupport::ComputProject& project, const QString& name) {
    const std::int32_t fid = project.CostFile(10, 0, 0, name);
    project.Items(fid, {QStringLiteral("1"), QStringLiteral("101")});
    project.Open(fid);
    return fid;
}

// Every fifth quota of the library, 1,000 in all.
std::vector<std::int32_t> Codes(dao::Database& lib) {
    std::vector<std::int32_t> codes;
    auto rs = lib.OpenRecordset(QStringLiteral("SELECT Code FROM SubList ORDER BY Code"), dao::dbOpenSnapshot);
    for (int i = 0; !rs->IsEOF(); rs->MoveNext(), ++i)
        if (i % 5 == 0) codes.push_back(rs->Fields(0).Value().ToInt());
    return codes;
}

// 1,000 quota lines of item 101, each completed by SelectIn, in one
// transaction on the system database held by the caller, as the floor writes
// its rows (SelectIn opens none of its own and leaves that to its caller).
void Select(dao::Database& db, clsFile_XX& file, clsFile_DE& lib, const std::vector<std::int32_t>& codes) {
    file.SubList_Load(QStringLiteral("101"));
    dao::Transaction t(db);
    dao::Recordset& rs = *file.rsSubList;
    int count = 0;
    for (const std::int32_t code : codes) {
        rs.AddNew();
        rs[QStringLiteral("FID")] = file.FID();
        rs[QStringLiteral("WBS")] = QStringLiteral("101");
        rs[QStringLiteral("DECount")] = ++count;
        rs[QStringLiteral("DECode")] = code;
        rs[QStringLiteral("DEType")] = 0;
        rs.Update();
        rs.SetBookmark(rs.LastModified());
        file.SetDEID(rs[QStringLiteral("DEID")].Value().ToInt());
        lib.SelectIn(code, rs);
    }
    t.Commit();
}

// The selection floor: the same lines, consumption rows and merged items, on
// the program's own connection to the system database (which holds its
// recordsets open), with the library attached.
void SelectFloor(dao::Database& db, const QString& libPath, std::int32_t fid, std::int32_t fidDE) {
    const QString l = db.Attach(libPath);
    {
        dao::Transaction t(db);
        // Every fifth quota in code order: serials 1, 6, 11 ... 96 of each section.
        db.Execute(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, DECode, DEType, FID_DE, ItemName, "
                                  "SubItemName, Unit, CodeText) SELECT %1, '101', q.Code % 1000, q.Code, 1, %2, "
                                  "c.Name, q.Name, q.Unit, '补' || (q.Code / 1000000) || '～' || ((q.Code / 1000) % "
                                  "1000) || '～' || (q.Code % 1000) FROM %3.SubList q INNER JOIN %3.List c ON c.Code = "
                                  "q.Code / 1000 WHERE (q.Code % 1000 - 1) % 5 = 0")
                       .arg(fid)
                       .arg(fidDE)
                       .arg(l));
        db.Execute(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT %1, q.DEID, v.RCJCode, "
                                  "v.Value FROM SubList q INNER JOIN %2.[Value] v ON v.DECode = q.DECode WHERE q.FID = "
                                  "%1")
                       .arg(fid)
                       .arg(l));
        db.Execute(QStringLiteral("INSERT INTO List_DEDJ (Code, Name, Unit, Value, IsNew) SELECT i.Code, i.Name, "
                                  "i.Unit, i.Value, 1 FROM %1.List_DEDJ i WHERE i.IsNew <> 0 AND i.Code IN (SELECT "
                                  "v.RCJCode FROM SubList q INNER JOIN %1.[Value] v ON v.DECode = q.DECode WHERE q.FID "
                                  "= %2) AND i.Code NOT IN (SELECT Code FROM List_DEDJ)")
                       .arg(l)
                       .arg(fid));
        t.Commit();
    }
    db.Detach(l);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    const QString folder = dir.path();
    basMain::strAppPath = folder + QLatin1Char('/');
    const QString system = dir.filePath(SystemDatabase::FileName());
    SystemDatabase::Create(system, bench::SystemRowsWithoutSample(folder));
    QuotaLibraryDb::EnsureTemplates(folder);
    QDir(folder).mkpath(QuotaLibraryDb::FolderName());
    QDir(folder).mkpath(QStringLiteral("source"));
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(system);
    basMain::gclsDB_Tarvo = tarvo;
    dao::Database& db = *tarvo->Database();

    const QString source = dir.filePath(QStringLiteral("source/补充定额.DE1"));
    const QString tvp = dir.filePath(QStringLiteral("source/项目.TVP"));
    BuildSource(source, tvp);

    // 1. FileInput into empty libraries of the kind.
    std::vector<double> imports, importFloors;
    std::vector<std::shared_ptr<clsFile_DE>> libraries;
    for (int run = 0; run < kRuns; ++run) {
        const QString name = QStringLiteral("导入%1").arg(run);
        const std::int32_t fid = 200 + run;
        db.Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name) VALUES (%1, %2, %3)")
                       .arg(fid)
                       .arg(kKind)
                       .arg(dao::Quote(name)));
        EmptyLibrary(QuotaLibraryDb::LibraryPath(folder, name, kKind));
        auto lib = tarvo->File_DE_Load(fid);
        QElapsedTimer timer;
        timer.start();
        lib->FileInput(source);
        imports.push_back(timer.nsecsElapsed() / 1e6);
        lib->List_Load();
        libraries.push_back(lib);

        const QString floorPath = dir.filePath(QStringLiteral("基线%1.DE1").arg(run));
        EmptyLibrary(floorPath);
        timer.restart();
        ImportFloor(floorPath, source, tvp);
        importFloors.push_back(timer.nsecsElapsed() / 1e6);
    }

    // 2. SelectIn of 1,000 quotas into quota lines of one item.
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    basMain::intDESelectTo = 3;
    clsFile_DE& lib = *libraries.front();
    const std::vector<std::int32_t> codes = Codes(*lib.Database());
    const QString libPath = lib.dbPath();
    std::vector<double> selects, selectFloors;
    for (int run = 0; run < kRuns; ++run) {
        // Every run starts with none of the library's own items in the system.
        db.Execute(QStringLiteral("DELETE FROM List_DEDJ WHERE Code > 20000"));
        tarvo->tblList_DEDJ->Requery();
        const std::int32_t fid = RouteFile(*project, QStringLiteral("路线%1").arg(run));
        QElapsedTimer timer;
        timer.start();
        Select(db, *basMain::gclsProject->mFiles_XX().SelectedFile(), lib, codes);
        selects.push_back(timer.nsecsElapsed() / 1e6);
        if (run == 0) {
            auto n = [&](const QString& sql) {
                return db.OpenRecordset(sql, dao::dbOpenSnapshot)->Fields(0).Value().ToInt();
            };
            std::printf("lines %d, consumption rows %d, merged items %d\n",
                        n(QStringLiteral("SELECT COUNT(*) FROM SubList WHERE FID = %1 AND DEType = 1").arg(fid)),
                        n(QStringLiteral("SELECT COUNT(*) FROM [Value] WHERE FID = %1").arg(fid)),
                        n(QStringLiteral("SELECT COUNT(*) FROM List_DEDJ WHERE Code > 20000")));
        }

        db.Execute(QStringLiteral("DELETE FROM List_DEDJ WHERE Code > 20000"));
        const std::int32_t floorFile = RouteFile(*project, QStringLiteral("基线路线%1").arg(run));
        timer.restart();
        SelectFloor(db, libPath, floorFile, lib.FID());
        selectFloors.push_back(timer.nsecsElapsed() / 1e6);
    }

    const double import = bench::Median(imports), importFloor = bench::Median(importFloors);
    const double select = bench::Median(selects), selectFloor = bench::Median(selectFloors);
    std::printf("FileInput (median of %d)   %9.1f ms\n", kRuns, import);
    std::printf("floor     (median of %d)   %9.1f ms\n", kRuns, importFloor);
    std::printf("SelectIn  (median of %d)   %9.1f ms\n", kRuns, select);
    std::printf("floor     (median of %d)   %9.1f ms\n", kRuns, selectFloor);
    project.reset();
    libraries.clear();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio FileInput/floor = %.2f\n", import / importFloor);
    std::printf("ratio SelectIn/floor = %.2f\n", select / selectFloor);
    return 0;
}
