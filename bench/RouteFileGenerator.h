#pragma once

// The synthetic route file the benchmarks of the computation and of the report
// tables run on, generated into a fresh system database:
//   const bench::Generated generated = bench::Generate(base);
// A budget project; a route file of 2,016 items four levels deep (parts 1 to 3
// with 10 chapters, 11 sections and 5 subsections each, and the total rows 4,
// 20, 22); 10,000 quota lines on the 1,650 subsections, fee classes 0 to 12;
// 100,000 consumption rows (labour, six materials, two machines with DEJX and
// table 11 rows, the base-price row 999); a unit-price file that prices every
// code; a fee-rate file with twelve classes; individual prices on 100 items and
// two self-produced materials; 3,300 quantity-times-price rows (fee classes 0 to
// 12, every mix of the three flags); 825 formula rows, every third naming an
// item or a file total; 50 items with a typed unit price; the maintenance item
// 1.6.120 (3 months on 20 km) and the greening item 1.6.60.10 of a rebuilt road.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "BenchSupport.h"
#include "CostFileRows.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "support/ComputProject.h"

namespace bench {

inline void Exec(dao::Database& db, const QString& sql) { db.Execute(sql); }

// The project and its files in the generated database.
struct Generated {
    std::int32_t pid, dj, fl, fid;
};

// The size of the generated file: the item tree (by default 2,016 items) and
// the quota lines spread over its subsections in turn (by default 10,000 on
// 1,650 subsections); ten consumption rows per line, two quantity-times-price
// rows per subsection, a formula row on every other one.
struct FileShape {
    RouteShape route;
    int lines = 10000;
    int Subsections() const { return 30 * route.sections * route.subsections; }
};

// The route files of the file-size and window benchmarks: 3 parts of 10
// chapters of `sections` sections of `subsections` subsections, one quota line
// a subsection: 4 x 32 give 3,999 items, 40 x 32 give 39,639 and 40 x 165
// give 199,239 (198,000 lines). Sections stay below 60, the number of the
// special items' sections in chapter 1.6; subsections lie 200 apart in the
// 200k file.
inline FileShape RouteFileShape(int sections, int subsections = 32) {
    FileShape shape;
    shape.route = {sections, subsections, 1000000, 10000, subsections < 100 ? 100 : 200};
    shape.lines = shape.Subsections();
    return shape;
}

// The items of a route shape: 3 parts, 30 chapters, their sections and
// subsections, and the three total rows.
inline int RouteItems(const RouteShape& route) { return 39 + 30 * route.sections * (1 + route.subsections); }

// The generated system database, closed, at path.
inline Generated Generate(const QString& path, const FileShape& shape = FileShape()) {
    SystemDatabase::Create(path, SystemRowsWithoutSample(QFileInfo(path).absolutePath()));
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(path);
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    const std::int32_t dj = project->UnitPriceFile(), fl = project->FeeRateFile(QStringLiteral("费率1"), 0);
    const std::int32_t fid = project->CostFile(10, dj, fl);
    const Generated generated{project->pid(), dj, fl, fid};
    dao::Database* db = tarvo->Database().get();
    dao::Transaction t(*db);
    // Items: parts, chapters, sections, subsections; lngSort in tree order.
    Exec(*db, RouteItemsSql(fid, shape.route));
    for (const int total : {4, 20, 22})
        Exec(*db, QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, lngSort) VALUES (%1, "
                                 "'%2', '0', 1, %2, '%2', '合计', %2 * %3)")
                      .arg(fid)
                      .arg(total)
                      .arg(shape.route.part));
    // The subsections numbered 0 .. leaves - 1 in tree order, kept in a
    // temporary table keyed by their number, so that each generated row finds
    // its subsection by that key: a join to the numbered rows of a window
    // function compares every row with every subsection, and a file of 40,000
    // items takes minutes.
    const int leaves = shape.Subsections();
    db->connection()->Exec(QStringLiteral("DROP TABLE IF EXISTS temp.BenchLeaf"));
    db->connection()->Exec(
        QStringLiteral("CREATE TEMP TABLE BenchLeaf (k INTEGER PRIMARY KEY, WBS TEXT, Parent TEXT)"));
    db->connection()->Exec(QStringLiteral("INSERT INTO temp.BenchLeaf (k, WBS, Parent) SELECT ROW_NUMBER() OVER "
                                          "(ORDER BY lngSort) - 1, WBS, Parent FROM List WHERE FID = %1 AND Class = 4")
                               .arg(fid));
    // The quota lines on the subsections.
    db->connection()->Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                       "INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) "
                       "SELECT i + 1, %1, leaf.WBS, i / %3 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, i % 13 FROM n "
                       "INNER JOIN temp.BenchLeaf AS leaf ON leaf.k = i % %3")
            .arg(fid)
            .arg(shape.lines - 1)
            .arg(leaves));
    // 100,000 consumption rows: labour 1, six materials of 10 .. 59, two machines
    // of 410 .. 429, the base-price row.
    ConsumptionRows(*db, fid);
    // Dictionary, prices, machines.
    PricedResources(*db, dj);
    Exec(*db,
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) INSERT INTO "
                        "List_FL (FID, Code, Name, Value13) SELECT %1, i, '类' || i, CASE WHEN i = 3 THEN 2 ELSE 0 "
                        "END FROM n")
             .arg(fl));
    Exec(*db,
         QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) SELECT %1, WBS, 20, 99 FROM List WHERE FID = %1 "
                        "AND Class = 4 ORDER BY lngSort LIMIT 100")
             .arg(fid));
    Exec(*db,
         QStringLiteral("INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) VALUES (%1, 21, 1, 0.5), (%1, 21, 30, "
                        "1.1), (%1, 22, 415, 0.01)")
             .arg(dj));
    // Quantity-times-price rows: two per subsection, classes 0 to 12, the
    // three flags in every mix.
    db->connection()->Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                       "INSERT INTO SubList_SLDJ (FID, WBS, ItemCount, Name, Unit, SLValue, DJValue, FLNo, isZB, isLR, "
                       "isSJ) SELECT %1, leaf.WBS, i / %3 + 1, '单价' || i, 'm', 1 + i % 9, 10 + (i % 17) * 2.5, i % 13, "
                       "i % 2, (i / 2) % 2, (i / 4) % 2 FROM n INNER JOIN temp.BenchLeaf AS leaf ON leaf.k = i % %3")
            .arg(fid)
            .arg(2 * leaves - 1)
            .arg(leaves));
    // Formula rows on every other subsection: plain arithmetic, and every
    // third row naming an item or a file total.
    db->connection()->Exec(
        QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml) SELECT %1, WBS, 1, '公式', "
                       "CASE k % 3 WHEN 0 THEN '{' || Parent || '}*3%' WHEN 1 THEN '(' || k || '+250.5)*2.5%' ELSE "
                       "'{建安费}*0.1%+' || k END FROM temp.BenchLeaf WHERE k % 2 = 0 ORDER BY k")
            .arg(fid));
    db->connection()->Exec(QStringLiteral("DROP TABLE temp.BenchLeaf"));
    // Typed unit prices on 50 subsections.
    Exec(*db, QStringLiteral("UPDATE List SET SLValue1 = 3, DJ_In = 12.5 WHERE FID = %1 AND WBS IN (SELECT WBS FROM "
                             "List WHERE FID = %1 AND Class = 4 ORDER BY lngSort DESC LIMIT 50)")
                  .arg(fid));
    // The maintenance before handover and the greening subsidy of the route:
    // their items, 3 months of maintenance on 20 km, a rebuilt road.
    // They follow the last subsection of chapter 1.6 (by default at 15500).
    const int after = shape.route.part + 6 * shape.route.chapter + shape.route.sections * shape.route.section +
                      std::max(40, shape.route.subsections + 8);
    Exec(*db, QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, lngSort, SLValue1) VALUES "
                             "(%1, '1.6.60', '1.6', 3, 60, '60', '绿化', %2, 0), (%1, '1.6.60.10', '1.6.60', 4, 10, "
                             "'10', '绿化补助费', %2 + 1, 12), (%1, '1.6.120', '1.6', 3, 120, '120', '交工前养护费', "
                             "%2 + 10, 1)")
                  .arg(fid)
                  .arg(after));
    for (const auto& [name, value] :
         {std::pair{"平均养护月数", 3}, std::pair{"路线公里长", 20}, std::pair{"新建/改建", 1}})
        project->Set(fid, QString::fromUtf8(name), value);
    t.Commit();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return generated;
}

// The generated database at base, of the shape given. With
// TARVO_BENCH_KEEP=<folder> the file is kept in that folder as
// <name>-<sections>x<subsections>.mdb (with its numbers beside it in .ids) and
// taken from there by later runs, of this program or of another benchmark on
// the same shape (generating the large file takes minutes): for profiling.
inline Generated KeptOrGenerated(const QString& base, const QString& name, const FileShape& shape) {
    const QString keep = qEnvironmentVariable("TARVO_BENCH_KEEP");
    const QString kept =
        keep + QStringLiteral("/%1-%2x%3.mdb").arg(name).arg(shape.route.sections).arg(shape.route.subsections);
    QFile ids(kept + QStringLiteral(".ids"));
    if (!keep.isEmpty() && QFile::exists(kept) && ids.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> v = ids.readAll().split(' ');
        ids.close();
        QFile::remove(base);
        if (v.size() == 4 && QFile::copy(kept, base)) return {v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()};
    }
    const Generated generated = Generate(base, shape);
    if (!keep.isEmpty() && QDir().mkpath(keep)) {
        QFile::remove(kept);
        QFile::copy(base, kept);
        if (ids.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ids.write(QStringLiteral("%1 %2 %3 %4")
                          .arg(generated.pid)
                          .arg(generated.dj)
                          .arg(generated.fl)
                          .arg(generated.fid)
                          .toUtf8());
    }
    return generated;
}

// A fresh copy of the generated database with its project opened as the
// program opens it, and the route file of the project, made the selected file;
// the run ends with the copy closed again.
class RouteFileRun {
public:
    RouteFileRun(const QString& base, const QString& work, const Generated& generated) {
        dao::Database::CopyDatabaseFile(base, work);
        tarvo_ = std::make_shared<clsDB_Tarvo>();
        tarvo_->setDbPath(work);
        project_ =
            std::make_unique<testsupport::ComputProject>(tarvo_, testsupport::ComputProject::Existing{generated.pid});
        file = project_->Open(generated.fid);
    }
    ~RouteFileRun() {
        file.reset();
        project_.reset();
        tarvo_->Close();
        basMain::gclsDB_Tarvo.reset();
    }
    RouteFileRun(const RouteFileRun&) = delete;
    RouteFileRun& operator=(const RouteFileRun&) = delete;

    clsDB_Tarvo& db() { return *tarvo_; }
    std::shared_ptr<clsFile_XX> file;

private:
    std::shared_ptr<clsDB_Tarvo> tarvo_;
    std::unique_ptr<testsupport::ComputProject> project_;
};

}  // namespace bench
