// The non-key totals of the unit-price analysis sheet in the 08 layout against
// their floor.
//   build/bench/bench_nonkey_bench
// A generated bid section of 500 analysed items, each on 3 pages of 4
// sub-items with 20 resource lines a page: 1,500 page rows (BD04_3H) and
// 30,000 lines (BD04_3F) over 400 resource codes 2000, 2005 … 3995 (every
// remainder class; every third code a key resource of the items; every 37th
// code without a catalogue row).
//
// The command is the creation of the sheet's designer (rptBD04_3) through
// the designer registry, as the report factory makes it: the totals written
// page row by page row in one transaction, then title and selection. The floor writes the same eight totals
// into the same rows by one UPDATE … FROM over the grouped sums of the same
// joined lines. Each run works on a fresh copy of the generated file; after
// the first run of each the totals of all page rows are compared and a
// difference stops the program with a message. Each figure is the median of
// five runs; the last line is "ratio nonkey/floor = x.xx" (target at most 10).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/report/ReportDesigners.h"
#include "support/ComputProject.h"
#include "reporttemplates/DesignerGroups.h"

namespace {

const int kRuns = bench::Runs(5);
constexpr int kItems = 500;
constexpr int kPages = 3;
constexpr int kLines = 20;

// The generated bid section in the fresh system database that tarvo holds; its FID.
std::int32_t Generate(const std::shared_ptr<clsDB_Tarvo>& tarvo) {
    testsupport::ComputProject p(tarvo, Kinds::ToInt(PType::YS));
    const std::int32_t fid = p.CostFile(Kinds::ToInt(FType::LXB), 0, 0, QStringLiteral("标段1"));
    dao::Database& db = *tarvo->Database();
    dao::Connection& c = *db.connection();
    dao::Transaction t(db);
    c.Exec(QStringLiteral("WITH RECURSIVE r(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM r WHERE k < 399) "
                          "INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) "
                          "SELECT 2000 + 5 * k, '料' || k, 't', 1, 0, 0 FROM r WHERE k % 37 <> 0"));
    c.Exec(QStringLiteral("WITH RECURSIVE i(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < %2), "
                          "p(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM p WHERE g < %3) "
                          "INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, CodeText, Name, Unit, Value, JADJ) "
                          "SELECT %1, '1.' || n, g, n, '101-' || n, '项' || n, 'm', 1, 1 FROM i, p")
               .arg(fid)
               .arg(kItems)
               .arg(kPages));
    // Line k of page g of item n: code 2000 + 5 × ((13 n + 20 g + k) mod 400),
    // distinct within a page; amounts in quarters, so that every sum is exact.
    c.Exec(QStringLiteral("WITH RECURSIVE l(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM l WHERE k < %2) "
                          "INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, Position, JEValue1, JEValue2, JEValue3, "
                          "JEValue4) SELECT h.FID, h.WBS, h.PageNo, 2000 + 5 * ((13 * h.FXCount + 20 * h.PageNo + k) "
                          "% 400), k, ((h.FXCount + k) % 7 + 1) * 0.25, ((h.FXCount + 2 * k) % 5) * 0.5, "
                          "((h.PageNo + k) % 3) * 0.75, (k % 4) * 1.25 FROM BD04_3H h, l WHERE h.FID = %1")
               .arg(fid)
               .arg(kLines - 1));
    c.Exec(QStringLiteral("INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue, isKey) SELECT DISTINCT "
                          "FID, WBS, RCJCode, 1, 1, 1, (RCJCode % 3 = 0) FROM BD04_3F WHERE FID = %1")
               .arg(fid));
    t.Commit();
    return fid;
}

// The totals of every page row of the file, as text.
QStringList Totals(dao::Database& db, std::int32_t fid) {
    QStringList out;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT WBS, PageNo, JE_NotKeyCL1, JE_NotKeyCL2, JE_NotKeyCL3, "
                                              "JE_NotKeyCL4, JE_NotKeyJX1, JE_NotKeyJX2, JE_NotKeyJX3, JE_NotKeyJX4 "
                                              "FROM BD04_3H WHERE FID = %1 ORDER BY WBS, PageNo")
                                   .arg(fid),
                               dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const platform::Variant v = rs->Fields(i).Value();
            values << (v.IsNull() ? QStringLiteral("NULL")
                       : v.IsNumber() ? QString::number(v.ToDouble(), 'g', 17)
                                      : v.ToString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// The designer's initialisation on a fresh copy: ms.
double Command(const QString& base, const QString& work, std::int32_t fid, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    basMain::gclsDB_Tarvo = tarvo;
    report::DesignerContext context;
    context.key = QStringLiteral("BD04_3");
    context.FID = fid;
    context.intFType = Kinds::ToInt(FType::LXB);
    QElapsedTimer timer;
    timer.start();
    const auto rpt = report::Designers::Create(QStringLiteral("rptBD04_3"), context, tarvo.get());
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!rpt || rpt->Title().isEmpty()) {
        std::fprintf(stderr, "the designer rptBD04_3 made no report\n");
        std::exit(1);
    }
    if (rows) *rows = Totals(*tarvo->Database(), fid);
    basMain::gclsDB_Tarvo.reset();
    tarvo->Close();
    return ms;
}

// The same totals by one set-based statement in one transaction: ms.
double Floor(const QString& base, const QString& work, std::int32_t fid, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
    dao::Connection& c = *db->connection();
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(*db);
        QStringList sums, sets;
        for (int s = 1; s <= 4; ++s) {
            sums << QStringLiteral("TOTAL(CASE WHEN f.RCJCode % 1000 BETWEEN 10 AND 391 THEN f.JEValue%1 END) AS "
                                   "cl%1, TOTAL(CASE WHEN f.RCJCode % 1000 BETWEEN 392 AND 998 THEN f.JEValue%1 END) "
                                   "AS jx%1")
                        .arg(s);
            sets << QStringLiteral("JE_NotKeyCL%1 = COALESCE(g.cl%1, 0), JE_NotKeyJX%1 = COALESCE(g.jx%1, 0)").arg(s);
        }
        c.Exec(QStringLiteral("UPDATE BD04_3H SET %2 FROM (SELECT h.rowid AS r, s.* FROM BD04_3H h LEFT JOIN "
                              "(SELECT f.FID, f.WBS, f.PageNo, %3 FROM BD04_3F f INNER JOIN BD04_4 k ON f.FID = "
                              "k.FID AND f.WBS = k.WBS AND f.RCJCode = k.RCJCode INNER JOIN List_DEDJ d ON "
                              "f.RCJCode = d.Code WHERE f.FID = %1 AND k.isKey = 0 GROUP BY f.FID, f.WBS, f.PageNo) "
                              "s ON s.FID = h.FID AND s.WBS = h.WBS AND s.PageNo = h.PageNo WHERE h.FID = %1) AS g "
                              "WHERE BD04_3H.rowid = g.r")
                   .arg(fid)
                   .arg(sets.join(QStringLiteral(", ")), sums.join(QStringLiteral(", "))));
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (rows) *rows = Totals(*db, fid);
    db->Close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::StopOnMessages();
    basMain::strAppPath = dir.path() + QStringLiteral("/");
    reporttemplates::RegisterBillDesigners();
    const QString folder = dir.path() + QStringLiteral("/base");
    QDir().mkpath(folder);
    std::int32_t fid = 0;
    {
        auto tarvo = bench::OpenFreshSystem(folder);
        fid = Generate(tarvo);
        basMain::gclsDB_Tarvo.reset();
        tarvo->Close();
    }
    const QString base = folder + QStringLiteral("/TARVO.MDB");
    const QString work = dir.path() + QStringLiteral("/TARVO.MDB");
    const QString floorWork = dir.path() + QStringLiteral("/floor.MDB");
    std::vector<double> commands, floors;
    for (int run = 0; run < kRuns; ++run) {
        QStringList a, b;
        commands.push_back(Command(base, work, fid, run == 0 ? &a : nullptr));
        floors.push_back(Floor(base, floorWork, fid, run == 0 ? &b : nullptr));
        if (run == 0 && a != b) {
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
            std::fprintf(stderr, "the totals and their floor differ:\n  %s\n  %s\n",
                         i < a.size() ? qPrintable(a[i]) : "(none)", i < b.size() ? qPrintable(b[i]) : "(none)");
            return 1;
        }
        if (run == 0 && a.size() != kItems * kPages) {
            std::fprintf(stderr, "expected %d page rows, found %lld\n", kItems * kPages, static_cast<long long>(a.size()));
            return 1;
        }
    }
    const double c = bench::Median(commands), f = bench::Median(floors);
    std::printf("rptBD04_3 initialisation, %d page rows, %d lines (median of %d) %9.1f ms   floor %9.1f ms\n",
                kItems * kPages, kItems * kPages * kLines, kRuns, c, f);
    std::printf("ratio nonkey/floor = %.2f\n", c / f);
    return 0;
}
