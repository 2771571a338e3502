// The project summary (clsFiles_XX::Sum, "汇总计算") against its floor.
//   build/bench/bench_summary_bench
// A budget project of 10 summed route files (case "route") or 10 route bid
// sections with bills (case "bid"), each with about N items in a tree four
// levels deep (parts 1 to 3, 10 chapters each, sections and 4 subsections per
// section) plus the rows '4', '20' and '22', 300 resources of table 02 and the
// total row of table 03. About one subsection in twenty differs between files:
// missing from a file, or only in that file (in the bid case the missing ones
// are missing from the first summed section only). The summary numbers are in
// reverse file order; intSumClass is 2, optJG 2 with coefficient 1.1 on a
// progressive scale. The bid sections price their resources with one
// unit-price file (every thirteenth code unpriced).
//
// The command runs as the menu runs it, on the project opened without windows.
// The floor stores the same final rows by set-based SQL in one transaction:
// the fourteen tables of the project by grouped INSERT … SELECTs (positions by
// one row_number() over the display order, which the generator made the
// pre-order of the codes), the flags, the fee correction, the numbers and the
// shares by one UPDATE each. After the first run of each, the fourteen tables
// and Proj_File.SumFlag of command and floor are compared; a difference stops
// the program with a message. Each figure is the median of five runs, each on
// a fresh copy of the generated file; N is 1,000 and 4,000. The last lines are
// "ratio <case> N=<n> summary/floor = x.xx" per case and size and, last,
// "ratio max summary/floor = x.xx", the largest of them (target at most 10).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"

namespace {

// The number of timed runs per size and the count printed beside each median; only run 0 also
// collects rows for comparison.
const int kRuns = bench::Runs(5);
// Summary numbers run from kFiles for file 0 down to 1 for file kFiles - 1. The literal 9 in the
// bid case's missing condition in Generate means the first summed file, so it has to change
// together with this constant.
constexpr int kFiles = 10;
// Kept as a float because the command takes it unchanged while Floor widens this same float to
// double. A double 1.1 in Floor would be a slightly different coefficient and could shift the fee.
constexpr float kXS = 1.1F;

// Floor clears the tables of this list and Rows reads them back, all by PID. A table left out here
// would be neither emptied nor compared.
const char* const kTables[] = {"GYBB01_1", "GYBB01_1H", "GYBB01_1F", "List_01_1", "GYBB02_1",
                               "GYBB02_1H", "GYBB02_1F", "RCJList_02_1", "BD02_1",  "BD02_1H",
                               "BD02_1F",  "BD02_2",    "BD02_2H",   "BD02_2F"};

// What has to outlive the generating database: plain ids. They stay valid in each run because
// Command and Floor work on file copies of that database.
struct Generated {
    std::int32_t pid = 0;
    // FID of the file that holds the progressive fee bands; Command sets it as FID_JG and Floor
    // reads its bands from Value_JGDE.
    std::int32_t scale = 0;
    std::vector<std::int32_t> order;  // the files in summary order
};

// The generated project in the fresh system database that tarvo holds.
Generated Generate(const std::shared_ptr<clsDB_Tarvo>& tarvo, bool bid, int n) {
    Generated g;
    // The helper creates the project, so its pid and the unit-price file exist before the
    // transaction below starts; the mass inserts then go through the same connection and share one
    // commit.
    testsupport::ComputProject p(tarvo, Kinds::ToInt(PType::YS));
    g.pid = p.pid();
    const std::int32_t dj = p.UnitPriceFile();
    dao::Database& db = *tarvo->Database();
    dao::Connection& c = *db.connection();
    dao::Transaction t(db);
    g.scale = p.build().File(Kinds::ToInt(FType::JGDE), QStringLiteral("累进"));
    // Four bands starting at 0, 100, 500 and 1000 with falling rates. The single arg fills every
    // %1, so all four rows belong to the same scale file.
    c.Exec(QStringLiteral("INSERT INTO Value_JGDE (FID, Start, FLValue) VALUES (%1, 0, 2), (%1, 100, 1.5), (%1, 500, "
                          "1), (%1, 1000, 0.5)")
               .arg(g.scale));
    // Sections per chapter: 3 x 10 x (1 + 5 S) + 6 rows is about N.
    const int sections = std::max(1, (n / 30 - 1) / 5);
    // Codes 1001 to 1340 cover every resource code used below, which ends at 1330. OR IGNORE keeps
    // a code the fresh system database may already hold instead of failing on it.
    c.Exec(QStringLiteral("WITH RECURSIVE r(k) AS (SELECT 1001 UNION ALL SELECT k + 1 FROM r WHERE k < 1340) "
                          "INSERT OR IGNORE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, IsNew) "
                          "SELECT k, '材' || k, 't', 1, 0, 0 FROM r"));
    // The price is k % 50 + 1, so 1002 costs 3. Multiples of 13 get no row at all, 1001 = 13 x 77
    // being the first, which exercises resources without a price.
    c.Exec(QStringLiteral("WITH RECURSIVE r(k) AS (SELECT 1001 UNION ALL SELECT k + 1 FROM r WHERE k < 1340) "
                          "INSERT INTO List_DJ (FID, Code, Value) SELECT %1, k, k % 50 + 1 FROM r WHERE k % 13 <> 0")
               .arg(dj));
    std::vector<std::int32_t> fids;
    for (int f = 0; f < kFiles; ++f) {
        const std::int16_t kind = Kinds::ToInt(bid ? FType::LXB : FType::LX);
        const std::int32_t fid = p.CostFile(kind, dj, 0, QStringLiteral("文件%1").arg(f));
        // File 0 gets number 10 and file 9 gets number 1, the reverse of creation. The order list
        // built at the end of this function has to match these numbers, since Floor takes its
        // columns from it.
        p.Set(fid, QStringLiteral("汇总序号"), kFiles - f);
        fids.push_back(fid);
        // Missing subsections: (7a + 13b + 3d + e + f) mod 20 = 0; in the bid
        // case only in the first summed file (f = 9). Only in this file: the
        // subsection 5 + f of a section whose (a + b + d + f) mod 20 = 0.
        const QString missing = bid ? QStringLiteral("(%1 = 9 AND (7 * a + 13 * b + 3 * d + e + %1) % 20 = 0)")
                                          .arg(f)
                                    : QStringLiteral("((7 * a + 13 * b + 3 * d + e + %1) % 20 = 0)").arg(f);
        c.Exec(QStringLiteral(
                   "WITH RECURSIVE pa(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM pa WHERE a < 3), "
                   "ch(b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM ch WHERE b < 10), "
                   "se(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM se WHERE d < %2), "
                   "su(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM su WHERE e < 5), "
                   "t(a, b, d, e) AS (SELECT a, 0, 0, 0 FROM pa UNION ALL SELECT a, b, 0, 0 FROM pa, ch "
                   "UNION ALL SELECT a, b, d, 0 FROM pa, ch, se UNION ALL SELECT a, b, d, e FROM pa, ch, se, su "
                   "WHERE e < 5 OR (a + b + d + %3) % 20 = 0), "
                   "k(a, b, d, e, cls, wbs, parent, own) AS (SELECT a, b, d, e, "
                   "CASE WHEN b = 0 THEN 1 WHEN d = 0 THEN 2 WHEN e = 0 THEN 3 ELSE 4 END, "
                   "a || CASE WHEN b > 0 THEN '.' || b ELSE '' END || CASE WHEN d > 0 THEN '.' || d ELSE '' END || "
                   "CASE WHEN e > 0 THEN '.' || (CASE WHEN e = 5 THEN 5 + %3 ELSE e END) ELSE '' END, "
                   "CASE WHEN b = 0 THEN '0' WHEN d = 0 THEN a || '' WHEN e = 0 THEN a || '.' || b ELSE a || '.' || "
                   "b || '.' || d END, "
                   "CASE WHEN b = 0 THEN a WHEN d = 0 THEN b WHEN e = 0 THEN d WHEN e = 5 THEN 5 + %3 ELSE e END "
                   "FROM t WHERE NOT (e > 0 AND e < 5 AND %4)) "
                   "INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, SLValue1, SLValue2, "
                   "JEValue, JADJ) SELECT %1, wbs, parent, cls, own, "
                   "CASE WHEN cls >= 3 AND %5 THEN replace(wbs, '.', '-') ELSE own || '' END, '项' || wbs, 'm', "
                   "a * 100000000 + b * 1000000 + d * 1000 + (CASE WHEN e = 5 THEN 5 + %3 ELSE e END), "
                   "CASE WHEN cls >= 3 OR NOT %5 THEN ((a + b + d + e) % 9 + 1) * 0.5 END, "
                   "((a * 3 + b + d + e) % 7 + 1) * 0.25, ((7 * a + 5 * b + 3 * d + e + %3) % 400 + 1) * 0.25, "
                   "(a + b + d + e) % 30 + 1 FROM k")
                   .arg(fid)
                   .arg(sections)
                   .arg(f)
                   .arg(missing)
                   .arg(bid ? 1 : 0));
        // These codes lie outside the three parts, and their lngSort puts them after part 3. They
        // get an amount but no quantity, which keeps them out of the bill tables. The row '22' is
        // the total that the shares are later divided by.
        c.Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, JEValue) "
                              "VALUES (%1, '4', '0', 1, 4, '4', '四', 'm', 400000000, 500.5), "
                              "(%1, '20', '0', 1, 20, '20', '二十', 'm', 2000000000, 9000), "
                              "(%1, '22', '0', 1, 22, '22', '二十二', 'm', 2200000000, 9500.25)")
                   .arg(fid));
        // 7 and 330 have no common factor, so the 300 codes of a file are distinct, and the offset
        // f makes each file leave out a different 30 of the 330. For f = 2 and i = 0 the code is
        // 1003 and the quantity 0.25 x 3 = 0.75.
        c.Exec(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 299) "
                              "INSERT INTO GYBB02 (FID, RCJCode, SLValue) SELECT %1, 1001 + (i * 7 + %2) % 330, "
                              "(i % 17 + 1) * 0.25 * (%2 + 1) FROM r")
                   .arg(fid)
                   .arg(f));
        // The construction amounts run from 2,000,000 to 3,350,000 and add up to 26,750,000 over
        // the ten files; this sum is the base of the fee in the route case.
        c.Exec(QStringLiteral("INSERT INTO GYBB03_Sum (FID, JAValue, ZJRCJ, ZJDE) VALUES (%1, %2, 0, 0)")
                   .arg(fid)
                   .arg(2000000 + f * 150000));
    }
    // Has to come before main closes the database and copies its file; rows of an open transaction
    // would not be part of the base.
    t.Commit();
    // Last file first, because file 9 holds summary number 1. Position i in this list becomes
    // column i + 1 in Floor.
    for (int f = kFiles - 1; f >= 0; --f) g.order.push_back(fids[static_cast<size_t>(f)]);
    return g;
}

// The fourteen tables and the flags of the project, as sorted text rows.
QStringList Rows(dao::Database& db, std::int32_t pid) {
    QStringList out;
    // Appends one text line per row, with the columns in the table's own order. Command and Floor
    // start from copies of the same base, so the columns line up.
    auto read = [&](const QString& sql) {
        for (auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                // NULL stays distinct from 0, so an empty cell and a zero amount count as a
                // difference. Seventeen digits tell any two different doubles apart, while a whole
                // number prints the same whether it was stored as integer or real.
                values << (v.IsNull() ? QStringLiteral("NULL")
                           : v.IsNumber() ? QString::number(v.ToDouble(), 'g', 17)
                                          : v.ToString());
            }
            out << values.join(QLatin1Char('|'));
        }
    };
    for (const char* table : kTables) {
        // The name heads its table's block, so a row can never match one of another table, even
        // when a table is empty.
        out << QString::fromLatin1(table);
        // Taken after the name is appended, so the sort below starts behind it and leaves it and
        // the earlier tables in place. Sorting makes the order in which rows were inserted
        // irrelevant.
        const int before = static_cast<int>(out.size());
        read(QStringLiteral("SELECT * FROM %1 WHERE PID = %2").arg(QLatin1String(table)).arg(pid));
        std::sort(out.begin() + before, out.end());
    }
    // These rows are not sorted afterwards, so the query itself has to fix their order.
    read(QStringLiteral("SELECT FID, SumFlag FROM Proj_File WHERE PID = %1 ORDER BY FID").arg(pid));
    return out;
}

// The summary as the menu runs it, on a fresh copy: ms.
double Command(const QString& base, const QString& work, const Generated& g, QStringList* rows) {
    // Each run starts from the untouched base, since a second summary on the same file would meet
    // the rows of the first. The work path is reused, which is why the database is closed again at
    // the end of this function.
    dao::Database::CopyDatabaseFile(base, work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    // The global is set before the project is opened, and released again before the close. The
    // local pointer keeps the object alive between those two steps.
    basMain::gclsDB_Tarvo = tarvo;
    double ms = 0;
    {
        // Opens the generated project by its pid instead of creating one. The enclosing block
        // destroys the helper before the database below it is released and closed.
        testsupport::ComputProject p(tarvo, testsupport::ComputProject::Existing{g.pid});
        // The fee settings have to be in place before Sum. They are set in both cases, although
        // Floor works out a fee for the route case only.
        basMain::gclsProject->optJG = 2;
        basMain::gclsProject->FID_JG = g.scale;
        basMain::gclsProject->XS_JG = kXS;
        // Opens the files in creation order, the reverse of the summary order, so a result that
        // followed the opening order would put the files in other columns than Floor does.
        for (auto it = g.order.rbegin(); it != g.order.rend(); ++it) p.Open(*it);
        QElapsedTimer timer;
        // Started only now, so copying the file and opening the project and its files are not
        // counted; the time is the summary alone.
        timer.start();
        basMain::gclsProject->mFiles_XX().Sum();
        ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Read after the time is taken, so the run that is compared can count in the median like
        // the others.
        if (rows) *rows = Rows(*tarvo->Database(), g.pid);
    }
    basMain::gclsDB_Tarvo.reset();
    tarvo->Close();
    return ms;
}

// The same final rows by set-based statements in one transaction: ms.
double Floor(const QString& base, const QString& work, const Generated& g, bool bid, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    // Opened directly, without the clsDB_Tarvo object or a project: the floor measures the
    // statements and not the program around them.
    auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
    const QString P = QString::number(g.pid);
    const QString K = QString::number(Kinds::ToInt(bid ? FType::LXB : FType::LX));
    // The participants with their column numbers, as a VALUES list.
    QStringList parts;
    // Pairs each file with its 1-based summary number n. File 9 gives the first pair with n = 1
    // and file 0 the last with n = 10; the paging below is computed from this n.
    for (size_t i = 0; i < g.order.size(); ++i) parts << QStringLiteral("(%1, %2)").arg(g.order[i]).arg(i + 1);
    const QString part = QStringLiteral("part(FID, n) AS (VALUES ") + parts.join(QStringLiteral(", ")) + ")";
    // The class below which items under part 1 are kept. It is a fixed match for intSumClass = 2
    // as set in main, so the two have to be changed together.
    const QString limit = bid ? QStringLiteral("3") : QStringLiteral("5");  // intSumClass 2
    // The class limit applies only to codes that begin with '1.'. In the bid case 1.1 (class 2)
    // stays, 1.1.1 (class 3) drops out and 2.1.1 stays. In the route case the limit 5 lets all
    // four generated levels through. The fragment needs List under the alias l.
    const QString depth = QStringLiteral("(substr(l.WBS, 1, 2) <> '1.' OR l.Class < ") + limit + ")";
    QElapsedTimer timer;
    // Copying and opening are left out, as for the command; the commit is included.
    timer.start();
    {
        dao::Transaction t(*db);
        for (const char* table : kTables)
            db->Execute(QStringLiteral("DELETE FROM %1 WHERE PID = %2").arg(QLatin1String(table), P));
        // All flags go to 0 first and then the participants get their numbers, so a file outside
        // the list ends at 0. The fee query further down selects by SumFlag > 0 and depends on
        // this step.
        db->Execute(QStringLiteral("UPDATE Proj_File SET SumFlag = 0 WHERE PID = ") + P);
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" UPDATE Proj_File SET SumFlag = part.n FROM part WHERE Proj_File.PID = %1 AND "
                                   "Proj_File.FID = part.FID")
                        .arg(P));
        // Table 01-1: the first file's texts (the columns beside MIN(n) come
        // from that row), the sums, positions in display order (the generator's
        // lngSort is the same for a code in every file); the two top levels
        // marked for their share, except in a bid section's table.
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(", w AS (SELECT l.WBS, MIN(part.n) AS first, l.Class, l.strMe, l.Name, l.Unit, "
                                   "l.lngSort AS o, SUM(l.SLValue1) AS s1, SUM(l.SLValue2) AS s2, SUM(l.JEValue) AS je "
                                   "FROM List l JOIN part ON l.FID = part.FID WHERE ") +
                    depth +
                    QStringLiteral(" GROUP BY l.WBS) INSERT INTO GYBB01_1 (PID, FType, WBS, Class, lngSort, strMe, "
                                   "Name, Unit, SLValue1, SLValue2, JEValue, BLValue) SELECT %1, %2, WBS, Class, "
                                   "row_number() OVER (ORDER BY o), strMe, Name, Unit, s1, s2, je, CASE WHEN %3 AND "
                                   "Class < 3 THEN 1 ELSE 0 END FROM w")
                        .arg(P, K, bid ? QStringLiteral("0") : QStringLiteral("1")));
        // Four files per page: page (n - 1) / 4 + 1, slot (n - 1) % 4. File 7 lands on page 2 in
        // hJE3. MAX ignores the NULLs of the CASEs that do not match and so folds a page's files
        // into one row. Ten files give three pages, the last with two names.
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" INSERT INTO GYBB01_1H (PID, FType, PageNo, hJE1, hJE2, hJE3, hJE4) SELECT %1, "
                                   "%2, (n - 1) / 4 + 1, MAX(CASE WHEN (n - 1) % 4 = 0 THEN Name END), MAX(CASE WHEN "
                                   "(n - 1) % 4 = 1 THEN Name END), MAX(CASE WHEN (n - 1) % 4 = 2 THEN Name END), "
                                   "MAX(CASE WHEN (n - 1) % 4 = 3 THEN Name END) FROM part JOIN FileName fn ON "
                                   "fn.FID = part.FID GROUP BY (n - 1) / 4")
                        .arg(P, K));
        // The same paging for each item. A page on which no file has the item produces no row, so
        // an item that exists only in file 9 (n = 1) gets page 1 alone; a file without the item
        // leaves NULL in its slot.
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" INSERT INTO GYBB01_1F (PID, FType, WBS, PageNo, JE1, JE2, JE3, JE4) SELECT %1, "
                                   "%2, l.WBS, (n - 1) / 4 + 1, MAX(CASE WHEN (n - 1) % 4 = 0 THEN l.JEValue END), "
                                   "MAX(CASE WHEN (n - 1) % 4 = 1 THEN l.JEValue END), MAX(CASE WHEN (n - 1) % 4 = 2 "
                                   "THEN l.JEValue END), MAX(CASE WHEN (n - 1) % 4 = 3 THEN l.JEValue END) FROM List "
                                   "l JOIN part ON l.FID = part.FID WHERE ") .arg(P, K) +
                    depth + QStringLiteral(" GROUP BY l.WBS, (n - 1) / 4"));
        // One statement per file, in summary order, copying the items that pass the same depth
        // condition as the summed table.
        for (const std::int32_t fid : g.order)
            db->Execute(QStringLiteral("INSERT INTO List_01_1 (FID, WBS, JEValue, PID, FType) SELECT FID, WBS, "
                                       "JEValue, %1, %2 FROM List l WHERE FID = %3 AND ")
                            .arg(P, K)
                            .arg(fid) +
                        depth);
        // Table 02-1.
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" INSERT INTO GYBB02_1 (PID, FType, RCJCode, SLValue, Position) SELECT %1, %2, "
                                   "g.RCJCode, SUM(g.SLValue), row_number() OVER (ORDER BY g.RCJCode % 1000, "
                                   "g.RCJCode) - 1 FROM GYBB02 g JOIN part ON g.FID = part.FID GROUP BY g.RCJCode")
                        .arg(P, K));
        // Ten columns per page here. With ten files every n gives (n - 1) / 10 = 0, so there is a
        // single page, and a resource missing from a file leaves NULL in that file's column.
        QStringList heads, values;
        for (int col = 1; col <= 10; ++col) {
            heads << QStringLiteral("MAX(CASE WHEN (n - 1) % 10 = %1 THEN Name END)").arg(col - 1);
            values << QStringLiteral("MAX(CASE WHEN (n - 1) % 10 = %1 THEN g.SLValue END)").arg(col - 1);
        }
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" INSERT INTO GYBB02_1H (PID, FType, PageNo, hX1, hX2, hX3, hX4, hX5, hX6, hX7, "
                                   "hX8, hX9, hX10) SELECT %1, %2, (n - 1) / 10 + 1, ")
                        .arg(P, K) +
                    heads.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM part JOIN FileName fn ON fn.FID = part.FID GROUP BY (n - 1) / 10"));
        db->Execute(QStringLiteral("WITH ") + part +
                    QStringLiteral(" INSERT INTO GYBB02_1F (PID, FType, PageNo, RCJCode, X1Value, X2Value, X3Value, "
                                   "X4Value, X5Value, X6Value, X7Value, X8Value, X9Value, X10Value) SELECT %1, %2, "
                                   "(n - 1) / 10 + 1, g.RCJCode, ")
                        .arg(P, K) +
                    values.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM GYBB02 g JOIN part ON g.FID = part.FID GROUP BY g.RCJCode, (n - 1) / 10"));
        // The resource rows are copied whole for each participant; the depth condition concerns
        // items only.
        for (const std::int32_t fid : g.order)
            db->Execute(QStringLiteral("INSERT INTO RCJList_02_1 (FID, RCJCode, SLValue, PID, FType) SELECT FID, "
                                       "RCJCode, SLValue, %1, %2 FROM GYBB02 WHERE FID = %3")
                            .arg(P, K)
                            .arg(fid));
        // The BD02 tables are filled for bid sections only. In the route case they stay as the
        // DELETE left them, so the comparison also requires the command to leave them empty.
        if (bid) {
            // Slots for five files per page: names, item quantity and price, resource quantity and
            // price. File 7 gives (7 - 1) % 5 = 1, the second slot of page 2.
            QStringList h5, sl, dj, sl2, dj2;
            for (int col = 1; col <= 5; ++col) {
                h5 << QStringLiteral("MAX(CASE WHEN (n - 1) % 5 = %1 THEN Name END)").arg(col - 1);
                sl << QStringLiteral("MAX(CASE WHEN (n - 1) % 5 = %1 THEN l.SLValue1 END)").arg(col - 1);
                dj << QStringLiteral("MAX(CASE WHEN (n - 1) % 5 = %1 THEN l.JADJ END)").arg(col - 1);
                sl2 << QStringLiteral("MAX(CASE WHEN (n - 1) % 5 = %1 THEN g.SLValue END)").arg(col - 1);
                dj2 << QStringLiteral("MAX(CASE WHEN (n - 1) % 5 = %1 THEN d.Value END)").arg(col - 1);
            }
            // Only items with a quantity count as bill lines. In bid files the generator leaves
            // SLValue1 NULL for classes 1 and 2, so this selects sections and subsections, and the
            // depth limit of table 01-1 is not applied.
            const QString bills = QStringLiteral("l.SLValue1 IS NOT NULL AND l.SLValue1 <> 0");
            db->Execute(QStringLiteral("WITH ") + part +
                        QStringLiteral(", w AS (SELECT l.strMe, MIN(part.n) AS first, l.Class, l.Name, l.Unit, "
                                       "l.lngSort AS o, SUM(l.SLValue1) AS s1, SUM(l.JEValue) AS je FROM List l JOIN "
                                       "part ON l.FID = part.FID WHERE ") +
                        bills +
                        QStringLiteral(" GROUP BY l.strMe) INSERT INTO BD02_1 (PID, FType, strMe, Class, lngSort, "
                                       "Name, Unit, SLValue1, JEValue) SELECT %1, %2, strMe, Class, row_number() OVER "
                                       "(ORDER BY o), Name, Unit, s1, je FROM w")
                            .arg(P, K));
            // Both header tables hold the same file names on the same pages and differ only in the
            // prefix of their column names, so h5 serves both.
            for (const auto& [table, prefix] : {std::pair{"BD02_1H", "hJE"}, std::pair{"BD02_2H", "hX"}}) {
                QStringList columns;
                for (int col = 1; col <= 5; ++col) columns << QLatin1String(prefix) + QString::number(col);
                db->Execute(QStringLiteral("WITH ") + part + QStringLiteral(" INSERT INTO ") + QLatin1String(table) +
                            QStringLiteral(" (PID, FType, PageNo, ") + columns.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + P + QStringLiteral(", ") + K +
                            QStringLiteral(", (n - 1) / 5 + 1, ") + h5.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM part JOIN FileName fn ON fn.FID = part.FID GROUP BY (n - 1) / 5"));
            }
            // Grouped by the bill number strMe, not by WBS; in bid files it is the code with
            // dashes, such as 1-10-6 for 1.10.6.
            db->Execute(QStringLiteral("WITH ") + part +
                        QStringLiteral(" INSERT INTO BD02_1F (PID, FType, strMe, PageNo, SL1, SL2, SL3, SL4, SL5, DJ1, "
                                       "DJ2, DJ3, DJ4, DJ5) SELECT %1, %2, l.strMe, (n - 1) / 5 + 1, ")
                            .arg(P, K) +
                        sl.join(QStringLiteral(", ")) + QStringLiteral(", ") + dj.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM List l JOIN part ON l.FID = part.FID WHERE ") + bills +
                        QStringLiteral(" GROUP BY l.strMe, (n - 1) / 5"));
            // The price of a section's resource: its unit-price file's List_DJ row.
            const QString priced = QStringLiteral(
                " FROM GYBB02 g JOIN part ON g.FID = part.FID JOIN Propertys pr ON pr.FID = part.FID JOIN ParamXM "
                "x ON x.Row = pr.Row AND x.TableNo = 11 AND x.Name = '预算单价文件' LEFT JOIN List_DJ d ON d.FID = "
                "pr.PValue AND d.Code = g.RCJCode");
            // The LEFT JOIN in priced keeps resources without a price, and TOTAL then yields 0
            // where SUM would yield NULL. Code 1001 therefore appears with its quantity and an
            // amount of 0. Position counts from 0.
            db->Execute(QStringLiteral("WITH ") + part +
                        QStringLiteral(" INSERT INTO BD02_2 (PID, FType, RCJCode, SLValue, JEValue, Position) SELECT "
                                       "%1, %2, g.RCJCode, SUM(g.SLValue), TOTAL(d.Value * g.SLValue), row_number() "
                                       "OVER (ORDER BY g.RCJCode % 1000, g.RCJCode) - 1")
                            .arg(P, K) +
                        priced + QStringLiteral(" GROUP BY g.RCJCode"));
            // An unpriced resource keeps its quantities here while its price columns stay NULL,
            // unlike the 0 amount in BD02_2.
            db->Execute(QStringLiteral("WITH ") + part +
                        QStringLiteral(" INSERT INTO BD02_2F (PID, FType, PageNo, RCJCode, SL1, SL2, SL3, SL4, SL5, "
                                       "DJ1, DJ2, DJ3, DJ4, DJ5) SELECT %1, %2, (n - 1) / 5 + 1, g.RCJCode, ")
                            .arg(P, K) +
                        sl2.join(QStringLiteral(", ")) + QStringLiteral(", ") + dj2.join(QStringLiteral(", ")) +
                        priced + QStringLiteral(" GROUP BY g.RCJCode, (n - 1) / 5"));
        } else {
            // The fee: the scale of the summed construction amounts times the
            // single coefficient; the difference at four decimals.
            const auto base = db->OpenRecordset(
                QStringLiteral("SELECT SUM(JAValue) FROM GYBB03_Sum WHERE FID IN (SELECT FID FROM Proj_File WHERE "
                               "PID = %1 AND SumFlag > 0)")
                    .arg(P),
                dao::dbOpenSnapshot);
            // Read in ascending order of Start, giving (0, 2), (100, 1.5), (500, 1) and (1000,
            // 0.5), with the rates narrowed to float as JGBand is filled.
            std::vector<basPublic::JGBand> bands;
            for (auto rs = db->OpenRecordset(
                     QStringLiteral("SELECT Start, FLValue FROM Value_JGDE WHERE FID = %1 ORDER BY Start").arg(g.scale),
                     dao::dbOpenSnapshot);
                 !rs->IsEOF(); rs->MoveNext())
                bands.push_back({rs->Fields(0).Value().ToDouble(), static_cast<float>(rs->Fields(1).Value().ToDouble())});
            // The scale is applied once to the sum of all files, 26,750,000, and not file by file;
            // a progressive scale would give another result for the parts.
            const double fee =
                basPublic::JG_Comput(platform::Currency::FromDouble(base->Fields(0).Value().ToDouble()), bands)
                    .ToDouble() *
                static_cast<double>(kXS);
            // Table 01-1 has to be filled by now. The row is read without an end check because
            // every route file has section 3.2.1: the generator leaves out subsections only.
            const auto fee321 = db->OpenRecordset(
                QStringLiteral("SELECT JEValue FROM GYBB01_1 WHERE PID = %1 AND FType = %2 AND WBS = '3.2.1'").arg(P, K),
                dao::dbOpenSnapshot);
            // The summed amount of 3.2.1 minus the fee. The ten files add up to (35 + f) x 0.25
            // over f = 0 to 9, which is 98.75, so the difference is 98.75 - fee.
            const platform::Currency difference =
                platform::Currency::FromDouble(fee321->Fields(0).Value().ToDouble() - fee);
            // Taking the same difference off the item, its two ancestors and the totals keeps them
            // consistent, and 3.2.1 itself ends at the fee: 98.75 - (98.75 - fee). This has to
            // precede the shares below, which divide by the corrected amount of '22'.
            for (const char* wbs : {"3.2.1", "3.2", "3", "4", "20", "22"}) {
                const auto je = db->OpenRecordset(
                    QStringLiteral("SELECT JEValue FROM GYBB01_1 WHERE PID = %1 AND FType = %2 AND WBS = '%3'")
                        .arg(P, K, QLatin1String(wbs)),
                    dao::dbOpenSnapshot);
                if (je->IsEOF()) continue;
                platform::Currency amount = platform::Currency::FromDouble(je->Fields(0).Value().ToDouble());
                // Subtracts the scaled integers, so no rounding error of doubles builds up over
                // the six rows.
                amount.scaled -= difference.scaled;
                db->Execute(QStringLiteral("UPDATE GYBB01_1 SET JEValue = %4 WHERE PID = %1 AND FType = %2 AND WBS = "
                                           "'%3'")
                                .arg(P, K, QLatin1String(wbs))
                                .arg(amount.ToDouble(), 0, 'g', 17));
            }
            // Numbers: class 1 none, class 3 from 1 under each class 2, class 4 "(1)" under each class 3.
            db->Execute(QStringLiteral(
                            "UPDATE GYBB01_1 SET strMe = CASE GYBB01_1.Class WHEN 1 THEN '' WHEN 3 THEN x.k || '' "
                            "ELSE '(' || x.k || ')' END FROM (SELECT WBS, row_number() OVER (PARTITION BY "
                            "rtrim(rtrim(WBS, '0123456789'), '.'), Class ORDER BY lngSort) AS k FROM GYBB01_1 WHERE "
                            "PID = %1 AND FType = %2) x WHERE GYBB01_1.PID = %1 AND GYBB01_1.FType = %2 AND "
                            "GYBB01_1.WBS = x.WBS AND GYBB01_1.Class IN (1, 3, 4)")
                            .arg(P, K));
            // Shares and indicators at two decimals on the total of '22'.
            db->Execute(QStringLiteral(
                            "UPDATE GYBB01_1 SET BLValue = CASE WHEN BLValue <> 0 THEN CAST(Format(JEValue * 100 / "
                            "t.je, '0.00') AS REAL) ELSE BLValue END, ZBValue1 = CASE WHEN IFNULL(SLValue1, 0) = 0 "
                            "THEN 0 ELSE CAST(Format(JEValue / SLValue1, '0.00') AS REAL) END, ZBValue2 = CASE WHEN "
                            "IFNULL(SLValue2, 0) = 0 THEN 0 ELSE CAST(Format(JEValue / SLValue2, '0.00') AS REAL) END "
                            "FROM (SELECT JEValue AS je FROM GYBB01_1 WHERE PID = %1 AND FType = %2 AND WBS = '22') "
                            "t WHERE PID = %1 AND FType = %2 AND t.je <> 0")
                            .arg(P, K));
        }
        // Inside the timed span, so the floor pays for its one commit.
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Read after the time is fixed and before the close, as in Command.
    if (rows) *rows = Rows(*db, g.pid);
    db->Close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::StopOnMessages();
    // Set once before any summary runs; Floor does not read it but has the matching class limits
    // written in.
    basMain::intSumClass = 2;
    basMain::strAppPath = dir.path() + QStringLiteral("/");
    // Command and Floor each have a work file of their own, overwritten from the base in every
    // run, so neither sees the other's rows.
    const QString work = dir.path() + QStringLiteral("/TARVO.MDB");
    const QString floorWork = dir.path() + QStringLiteral("/floor.MDB");
    // The ratio lines are held back until every size is done, so that they come after all the
    // medians.
    std::vector<QString> lines;
    double worst = 0;
    for (const bool bid : {false, true}) {
        for (const int n : {1000, 4000}) {
            if (bench::Smoke() && n > 1000) continue;  // the smallest size alone
            // One folder per case and size, such as base01000 for route files with N = 1000,
            // because each gets a fresh system database of its own.
            const QString folder = dir.path() + QStringLiteral("/base%1%2").arg(bid).arg(n);
            QDir().mkpath(folder);
            Generated g;
            {
                auto tarvo = bench::OpenFreshSystem(folder);
                // The base is written here only. It is then released and closed, so that the file
                // is complete before the runs copy it.
                g = Generate(tarvo, bid, n);
                basMain::gclsDB_Tarvo.reset();
                tarvo->Close();
            }
            const QString base = folder + QStringLiteral("/TARVO.MDB");
            const char* name = bid ? "bid" : "route";
            std::vector<double> commands, floors;
            for (int run = 0; run < kRuns; ++run) {
                QStringList a, b;
                // Rows are requested in run 0 only; the later runs pass null and skip the reading,
                // since they repeat the same work on the same base.
                commands.push_back(Command(base, work, g, run == 0 ? &a : nullptr));
                floors.push_back(Floor(base, floorWork, g, bid, run == 0 ? &b : nullptr));
                if (run == 0 && a != b) {
                    // Finds the first line that differs. When one list is merely the beginning of
                    // the other, the index reaches the end of the shorter one and that side prints
                    // as "(none)".
                    qsizetype i = 0;
                    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
                    std::fprintf(stderr, "%s N=%d: the summary and its floor leave different rows:\n  %s\n  %s\n",
                                 name, n, i < a.size() ? qPrintable(a[i]) : "(none)",
                                 i < b.size() ? qPrintable(b[i]) : "(none)");
                    return 1;
                }
            }
            const double c = bench::Median(commands), f = bench::Median(floors);
            std::printf("%-6s N=%-5d summary (median of %d) %9.1f ms   floor %9.1f ms\n", name, n, kRuns, c, f);
            // Shows each result at once even when the output goes to a pipe or file, where it
            // would otherwise wait in the buffer during the next, longer size.
            std::fflush(stdout);
            lines.push_back(QStringLiteral("ratio %1 N=%2 summary/floor = %3").arg(QLatin1String(name)).arg(n).arg(c / f, 0, 'f', 2));
            // The ratio of the two medians, not the worst single run, so one disturbed run does
            // not decide the final figure.
            worst = std::max(worst, c / f);
        }
    }
    for (const QString& line : lines) std::printf("%s\n", qPrintable(line));
    std::printf("ratio max summary/floor = %.2f\n", worst);
    return 0;
}
