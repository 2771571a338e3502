// The complete whole-file sub-item computation (renumbering, the labour,
// material and machine analysis, unit prices, amounts of resource lists, quota
// rows and lines, the machine-shift split, the fee chain of the lines, the item
// sums, the quantity-times-price rows and the formula rows), reached through
// Comput_FX with no current item, and the whole-file computation (Comput: the
// sub-items, table 03 with its total row and the non-quota rows, tables 04-1
// and 07, the totals of the route) on a fresh copy and a second Comput on the
// file just computed, each against its least-store floor: on a fresh copy of
// the same file, on the program's own connection with the page cache the
// computation gives it, one transaction that stores what the computation
// stores, each table written once by one set-based statement (the consumption
// rows, the machine-shift split, the quota lines, the resource lists, the
// chapter quantities, table 02 and its pages, the quantity-times-price rows,
// the formula rows' expanded text, the item list). Formula values are the
// evaluator's: the floor leaves them 0 and the comparison skips them (the
// formula rows' values, the items' formula sums, and the amount and unit price
// of an item with formula rows). Before the timed runs the floor and the
// computation each run once and every table they leave is compared (numbers
// to 1e-6 relative): a difference in what the floor writes stops the benchmark
// with exit status 1, naming table, column and row; what the floor does not yet
// store as the computation does is listed (for Comput: tables 03, 03 totals,
// 04-1, 05 and 06, the formulas with names and the totals of the item list):
// until those statements are added that floor is too fast and its ratios too
// high. The old floor, one statement that reads every consumption row and
// writes one sum per quota line, stays as an information line. Every timed run starts from a fresh
// copy of the generated file; each figure is the median of five runs.
//   build/bench/bench_compute_bench
// Synthetic file: a budget project; a route file of 2,016 items four levels deep
// (parts 1 to 3 with 10 chapters, 11 sections and 5 subsections each, and the
// total rows 4, 20, 22); 10,000 quota lines on the 1,650 subsections, fee classes
// 0 to 12; 100,000 consumption rows (labour, six materials, two machines with
// DEJX and table 11 rows, the base-price row 999); a unit-price file that prices
// every code; a fee-rate file with twelve classes; individual prices on 100
// items and two self-produced materials; 3,300 quantity-times-price rows (fee
// classes 0 to 12, every mix of the three flags); 825 formula rows, every third
// naming an item or a file total; 50 items with a typed unit price; the
// maintenance item 1.6.120 (3 months on 20 km) and the greening item 1.6.60.10
// of a rebuilt road.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "RouteFileGenerator.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/App.h"
#include "platform/vb/MsgBox.h"
#include "project/clsFiles_DJ.h"
#include "project/clsFiles_FL.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"

namespace {

constexpr int kRuns = 5;

using bench::Generate;
using bench::Generated;

// One run of the computation on a fresh copy; milliseconds.
double ComputationRun(const QString& base, const QString& work, const Generated& generated) {
    const bench::RouteFileRun run(base, work, generated);
    QElapsedTimer timer;
    timer.start();
    run.file->Comput_FX();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(ms);
    return ms;
}

// The whole-file computation on a fresh copy, then a second one on the same
// file; milliseconds of each.
std::pair<double, double> WholeFileRuns(const QString& base, const QString& work, const Generated& generated) {
    const bench::RouteFileRun run(base, work, generated);
    double ms[2];
    for (double& m : ms) {
        QElapsedTimer timer;
        timer.start();
        run.file->Comput();
        m = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    benchmark::DoNotOptimize(ms);
    return {ms[0], ms[1]};
}

// One run of the floor on a fresh copy; milliseconds.
double FloorRun(const QString& base, const QString& work, const Generated& generated) {
    return bench::FloorOnFreshCopy(
        base, work, QStringLiteral("CREATE TABLE Scratch (DEID INTEGER, JEValue DOUBLE)"),
        QStringLiteral("INSERT INTO Scratch (DEID, JEValue) SELECT [Value].DEID, SUM([Value].DEValue * "
                       "List_DJ.Value) FROM [Value] INNER JOIN List_DJ ON List_DJ.FID = %1 AND List_DJ.Code = "
                       "[Value].RCJCode WHERE [Value].FID = %2 GROUP BY [Value].DEID")
            .arg(generated.dj)
            .arg(generated.fid));
}

// ---- the least-store floor --------------------------------------------------------

// One statement of the least-store floor and the table it writes.
struct FloorStep {
    QString table;
    // The columns it writes as the computation does: kRows for a table whose
    // rows it inserts; none when what it writes is not yet the computation's.
    QStringList columns;
    QString sql;
};
const QStringList kRows{QStringLiteral("*")};

// What the computation stores, each table written once by one set-based
// statement, in an order where every statement reads only what is stored
// already (or was before the run). whole: the whole-file computation (Comput),
// else the sub-item computation of the whole file (Comput_FX). Rounding is
// FORMAT's (half away from zero), as the computation's.
// The file's rates of the equipment fee, profit and tax (percent), as the
// computation writes them into its statements (a Single's text).
struct FloorRates {
    QString zb, lr, sj;           // as the quota lines' statements write them (a Single's text)
    QString zbRow, lrRow, sjRow;  // as the quantity-times-price rows bind them (the double)
    // Extra labour days: rain and winter percent, night-work percent, and the
    // days of temporary facilities and maintenance of a route (a Single):
    // km x days per km of the road class, plus km x months x 30 (x 60 above
    // class 3) with the maintenance item.
    QString rainWinter, night, facilities;
};
FloorRates RatesOf(clsFile_XX& file) {
    auto rate = [&](const char* name) {
        return dao::SqlValue(platform::Variant(static_cast<float>(file.Property_Get(QString::fromUtf8(name)))));
    };
    auto number = [&](const char* name) {
        return QString::number(file.Property_Get(QString::fromUtf8(name)), 'g', 17);
    };
    auto property = [&](const char* name) { return file.Property_Get(QString::fromUtf8(name)); };
    const auto km = static_cast<float>(property("路线公里长"));
    const double roadClass = property("公路等级");
    const double perKm[] = {2340, 1160, 580, 340, 160, 100};
    const double maintenance = km * property("平均养护月数") * (roadClass > 3 ? 60 : 30);
    float facilities = 0;
    for (int c = 0; c < 6; ++c)
        if (roadClass == c) facilities = static_cast<float>(km * perKm[c] + maintenance);
    return {rate("技术装备费率"),
            rate("计划利润率"),
            rate("税金综合税率"),
            number("技术装备费率"),
            number("计划利润率"),
            number("税金综合税率"),
            QString::number(property("雨季施工增工率") + property("冬季施工增工率"), 'g', 17),
            number("夜间施工增工率"),
            QString::number(static_cast<double>(facilities), 'g', 17)};
}

std::vector<FloorStep> FloorSteps(const Generated& g, bool whole, const FloorRates& rates) {
    const QString fid = QString::number(g.fid);
    const QString dj = QString::number(g.dj);
    const QString fl = QString::number(g.fl);
    std::vector<FloorStep> steps;
    // Consumption rows: the adjusted consumption to 3 decimals; the base-price
    // row 999 takes the line's base price, the sum of adjusted consumption x
    // dictionary base price over its other rows, to whole yuan; the quantity
    // is adjusted consumption x line quantity to 3 decimals; the amount is
    // quantity x the item's individual price of the code, else the
    // unit-price file's (0 for a quantity of 0).
    steps.push_back(
        {QStringLiteral("Value"),
         {QStringLiteral("TZDEValue"), QStringLiteral("SLValue"), QStringLiteral("JEValue")},
         QStringLiteral(
             "UPDATE [Value] SET TZDEValue = n.TZ, SLValue = n.SL, JEValue = CASE WHEN n.SL = 0 THEN 0 ELSE n.SL * "
             "IFNULL((SELECT Value FROM TZDJ WHERE TZDJ.FID = %1 AND TZDJ.WBS = n.WBS AND TZDJ.RCJCode = "
             "n.RCJCode), (SELECT Value FROM List_DJ WHERE List_DJ.FID = %2 AND List_DJ.Code = n.RCJCode)) END "
             "FROM (SELECT id, RCJCode, WBS, TZ, CAST(FORMAT(TZ * Q, '0.000') AS REAL) AS SL FROM (SELECT v.rowid "
             "AS id, v.RCJCode, p.WBS, p.Q, CASE WHEN v.RCJCode = 999 THEN p.P ELSE CAST(FORMAT(v.DEValue, "
             "'0.000') AS REAL) END AS TZ FROM (SELECT s.DEID, s.WBS, s.Value AS Q, IFNULL(b.P, 0) AS P FROM "
             "SubList AS s LEFT JOIN (SELECT o.DEID, CAST(FORMAT(SUM(CAST(FORMAT(o.DEValue, '0.000') AS REAL) * "
             "d.Value), '0') AS REAL) AS P FROM [Value] AS o INNER JOIN List_DEDJ AS d ON d.Code = o.RCJCode WHERE "
             "o.FID = %1 AND o.RCJCode <> 999 GROUP BY o.DEID) AS b ON b.DEID = s.DEID WHERE s.FID = %1) AS p "
             "INNER JOIN [Value] AS v ON v.DEID = p.DEID WHERE v.FID = %1)) AS n WHERE [Value].rowid = n.id")
             .arg(fid, dj)});
    // Resource list of each item: quantity per code over the rows with an
    // adjusted consumption, the price as above, amount = quantity x price.
    steps.push_back(
        {QStringLiteral("RCJList_08"), kRows,
         QStringLiteral(
             "INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue, DJValue, JEValue) SELECT s.FID, s.WBS, s.RCJCode, "
             "s.SL, IFNULL(TZDJ.Value, List_DJ.Value), s.SL * IFNULL(TZDJ.Value, List_DJ.Value) FROM (SELECT "
             "SubList.FID, SubList.WBS, v.RCJCode, SUM(v.SLValue) AS SL FROM SubList INNER JOIN [Value] AS v ON "
             "v.DEID = SubList.DEID WHERE v.FID = %1 AND v.TZDEValue <> 0 GROUP BY SubList.FID, SubList.WBS, "
             "v.RCJCode) AS s LEFT JOIN TZDJ ON TZDJ.FID = s.FID AND TZDJ.WBS = s.WBS AND TZDJ.RCJCode = s.RCJCode "
             "LEFT JOIN List_DJ ON List_DJ.FID = %2 AND List_DJ.Code = s.RCJCode")
             .arg(fid, dj)});
    // Machine-shift split of each line: per shift code (crew labour 3, fuels
    // and energy 263 to 269) the sum of the machines' quantities x the
    // per-shift figure of the unit-price file's table 11, where that sum is
    // neither empty nor 0; amount = quantity x price of the code.
    QStringList shiftCodes, shiftCases, shiftSums, shiftColumns;
    for (const char* c : {"3", "263", "264", "265", "266", "267", "268", "269"}) {
        shiftCodes << QStringLiteral("SELECT %1 AS Code").arg(QLatin1String(c));
        shiftCases << QStringLiteral("WHEN %1 THEN g.DE%1").arg(QLatin1String(c));
        shiftSums << QStringLiteral("WHEN %1 THEN t.DE%1").arg(QLatin1String(c));
        shiftColumns << QStringLiteral("SUM(g.DE%1 * v.SLValue) AS DE%1").arg(QLatin1String(c));
    }
    steps.push_back(
        {QStringLiteral("Value_JXCL"), kRows,
         QStringLiteral(
             "INSERT INTO Value_JXCL (FID, DEID, RCJCode, SLValue, JEValue) SELECT %1, s.DEID, s.Code, s.SL, s.SL * "
             "List_DJ.Value FROM (SELECT t.DEID, k.Code, CASE k.Code %3 END AS SL FROM (SELECT v.DEID, %5 FROM "
             "[Value] AS v INNER JOIN GYBB11 AS g ON g.JXCode = v.RCJCode AND g.FID = %2 WHERE v.FID = %1 GROUP BY "
             "v.DEID) AS t CROSS JOIN (%4) AS k) AS s LEFT JOIN List_DJ ON List_DJ.FID = %2 AND List_DJ.Code = "
             "s.Code WHERE s.SL <> 0")
             .arg(fid, dj, shiftSums.join(QLatin1Char(' ')), shiftCodes.join(QStringLiteral(" UNION ALL ")),
                  shiftColumns.join(QStringLiteral(", ")))});
    // Chapter quantities: each item's resource list summed into its chapter
    // (the item of level 2 above it), and the machine-shift split of the
    // chapter's machines added: per shift code, the chapter's machine
    // quantities x the per-shift figures of DEJX, where neither empty nor 0.
    steps.push_back(
        {QStringLiteral("RCJList_02"), kRows,
         QStringLiteral(
             "INSERT INTO RCJList_02 (FID, WBS, RCJCode, SLValue) WITH RECURSIVE up(WBS, Top, Class) AS (SELECT "
             "WBS, WBS, Class FROM List WHERE FID = %1 UNION ALL SELECT up.WBS, List.Parent, up.Class - 1 FROM up "
             "INNER JOIN List ON List.FID = %1 AND List.WBS = up.Top WHERE up.Class > 2), ch AS (SELECT up.Top AS "
             "WBS, r.RCJCode, SUM(r.SLValue) AS SL FROM RCJList_08 AS r INNER JOIN up ON up.WBS = r.WBS AND "
             "up.Class = 2 WHERE r.FID = %1 GROUP BY up.Top, r.RCJCode), sh AS (SELECT ch.WBS, k.Code AS RCJCode, "
             "SUM(CASE k.Code %2 END * ch.SL) AS SL FROM ch INNER JOIN DEJX AS g ON g.JXCode = ch.RCJCode CROSS "
             "JOIN (%3) AS k GROUP BY ch.WBS, k.Code HAVING SUM(CASE k.Code %2 END * ch.SL) <> 0) SELECT %1, WBS, "
             "RCJCode, SUM(SL) FROM (SELECT * FROM ch UNION ALL SELECT * FROM sh) GROUP BY WBS, RCJCode")
             .arg(fid, shiftCases.join(QLatin1Char(' ')), shiftCodes.join(QStringLiteral(" UNION ALL ")))});
    // The quota lines: the labour, material and machine amounts (code Mod 1000
    // below 10, 10 to 391, 392 up without 999; 0 without rows), the shift
    // costs and taxes of their machines (table 11 x quantity), the crew
    // labour and the fuel amounts of the split, the base price x quantity to
    // 3 decimals; then the fee chain: direct cost, composite fee and site
    // overheads on the base price (none for a fee class the fee-rate file
    // lacks), indirect costs on the base-price direct engineering cost,
    // equipment fee and profit on it to whole yuan, the tax on the direct cost
    // with the profit to whole yuan, the total, and the unit price where the
    // quantity is not 0.
    steps.push_back(
        {QStringLiteral("SubList"),
         {QStringLiteral("RGValue"),    QStringLiteral("CLValue"),    QStringLiteral("JXValue"),
          QStringLiteral("DE999"),      QStringLiteral("RCJ999"),     QStringLiteral("ZJValue"),
          QStringLiteral("XCValue"),    QStringLiteral("JJValue"),    QStringLiteral("ZJDE"),
          QStringLiteral("ZJRCJ"),      QStringLiteral("HJValue"),    QStringLiteral("ZBValue"),
          QStringLiteral("LRValue"),    QStringLiteral("SJValue"),    QStringLiteral("JAValue"),
          QStringLiteral("JADJ"),       QStringLiteral("BBValue_JX"), QStringLiteral("SJValue_JX"),
          QStringLiteral("RGValue_JX"), QStringLiteral("CLValue_JX")},
         QStringLiteral(
             "WITH a AS (SELECT s.DEID, s.Value AS Q, IFNULL(b.RG, 0) AS RG, IFNULL(b.CL, 0) AS CL, IFNULL(b.JX, 0) "
             "AS JX, IFNULL(b.P, 0) AS P, CASE WHEN m.DEID IS NULL THEN 0 ELSE m.BB END AS BB, CASE WHEN m.DEID IS "
             "NULL THEN 0 ELSE m.SJX END AS SJX, IFNULL(x.RGJX, 0) AS RGJX, IFNULL(x.CLJX, 0) AS CLJX, f.Code IS "
             "NOT NULL AS HasClass, f.ZJFL, f.XCFL, f.JJFL FROM SubList AS s LEFT JOIN (SELECT DEID, SUM(CASE WHEN "
             "RCJCode % 1000 < 10 THEN JEValue END) AS RG, SUM(CASE WHEN RCJCode % 1000 > 9 AND RCJCode % 1000 < "
             "392 THEN JEValue END) AS CL, SUM(CASE WHEN RCJCode % 1000 >= 392 AND RCJCode <> 999 THEN JEValue END) "
             "AS JX, MAX(CASE WHEN RCJCode = 999 THEN TZDEValue END) AS P FROM [Value] WHERE FID = %1 GROUP BY "
             "DEID) AS b ON b.DEID = s.DEID LEFT JOIN (SELECT v.DEID, SUM(g.FYBBValue * v.SLValue) AS BB, "
             "SUM(g.SJValue * v.SLValue) AS SJX FROM [Value] AS v INNER JOIN GYBB11 AS g ON g.JXCode = v.RCJCode "
             "AND g.FID = %2 WHERE v.FID = %1 GROUP BY v.DEID) AS m ON m.DEID = s.DEID LEFT JOIN (SELECT DEID, "
             "SUM(CASE WHEN RCJCode = 3 THEN JEValue END) AS RGJX, SUM(CASE WHEN RCJCode <> 3 THEN JEValue END) AS "
             "CLJX FROM Value_JXCL WHERE FID = %1 GROUP BY DEID) AS x ON x.DEID = s.DEID LEFT JOIN List_FL AS f ON "
             "f.FID = %3 AND f.Code = s.FLNo WHERE s.FID = %1), "
             "b AS (SELECT *, RG + CL + JX AS RCJ999, CASE WHEN Q IS NULL THEN 0 ELSE CAST(FORMAT(Q * P, '0.000') "
             "AS REAL) END AS DE999 FROM a), "
             "c AS (SELECT *, CASE WHEN HasClass THEN DE999 * ZJFL * 0.01 ELSE 0 END AS ZJ, CASE WHEN HasClass THEN "
             "DE999 * XCFL * 0.01 ELSE 0 END AS XC FROM b), "
             "d AS (SELECT *, DE999 + ZJ + XC AS ZJDE, RCJ999 + ZJ + XC AS ZJRCJ FROM c), "
             "e AS (SELECT *, CASE WHEN HasClass THEN ZJDE * JJFL * 0.01 ELSE 0 END AS JJ FROM d), "
             "f AS (SELECT *, ZJRCJ + JJ AS HJ, CAST(FORMAT((ZJDE + JJ) * 0.01 * %4, '0') AS REAL) AS ZB, "
             "CAST(FORMAT((ZJDE + JJ) * 0.01 * %5, '0') AS REAL) AS LR FROM e), "
             "g AS (SELECT *, CAST(FORMAT((ZJRCJ + JJ + LR) * 0.01 * %6, '0') AS REAL) AS SJ FROM f), "
             "h AS (SELECT *, ZJRCJ + JJ + ZB + LR + SJ AS JA FROM g) "
             "UPDATE SubList SET RGValue = h.RG, CLValue = h.CL, JXValue = h.JX, DE999 = h.DE999, RCJ999 = "
             "h.RCJ999, ZJValue = h.ZJ, XCValue = h.XC, JJValue = h.JJ, ZJDE = h.ZJDE, ZJRCJ = h.ZJRCJ, HJValue = "
             "h.HJ, ZBValue = h.ZB, LRValue = h.LR, SJValue = h.SJ, JAValue = h.JA, JADJ = CASE WHEN h.Q <> 0 THEN "
             "h.JA / h.Q ELSE SubList.JADJ END, BBValue_JX = h.BB, SJValue_JX = h.SJX, RGValue_JX = h.RGJX, "
             "CLValue_JX = h.CLJX FROM h WHERE SubList.DEID = h.DEID")
             .arg(fid, dj, fl, rates.zb, rates.lr, rates.sj)});
    // The quantity-times-price rows: amount = quantity x price, which is
    // also their base price and direct cost; composite fees of their fee class
    // (none for class 0 or a class the fee-rate file lacks); equipment fee,
    // profit and tax where the row's flag is set, unrounded, the tax on the
    // profit; the total, and the unit price where the quantity is not 0.
    steps.push_back(
        {QStringLiteral("SubList_SLDJ"),
         {QStringLiteral("JEValue"), QStringLiteral("DE999"), QStringLiteral("RGValue"), QStringLiteral("CLValue"),
          QStringLiteral("JXValue"), QStringLiteral("RCJ999"), QStringLiteral("ZJValue"), QStringLiteral("XCValue"),
          QStringLiteral("ZJRCJ"), QStringLiteral("ZJDE"), QStringLiteral("JJValue"), QStringLiteral("HJValue"),
          QStringLiteral("ZBValue"), QStringLiteral("LRValue"), QStringLiteral("SJValue"), QStringLiteral("JAValue"),
          QStringLiteral("JADJ")},
         QStringLiteral(
             "WITH a AS (SELECT r.rowid AS id, r.SLValue AS Q, CAST(r.SLValue * r.DJValue AS REAL) AS JE, "
             "IFNULL(r.isZB, 0) <> 0 AS fZB, IFNULL(r.isLR, 0) <> 0 AS fLR, IFNULL(r.isSJ, 0) <> 0 AS fSJ, "
             "IFNULL(r.FLNo, 0) <> 0 AND f.Code IS NOT NULL AS HasClass, f.ZJFL, f.XCFL, f.JJFL FROM SubList_SLDJ "
             "AS r LEFT JOIN List_FL AS f ON f.FID = %2 AND f.Code = r.FLNo WHERE r.FID = %1), "
             "b AS (SELECT *, CASE WHEN HasClass THEN JE * ZJFL * 0.01 ELSE 0 END AS ZJ, CASE WHEN HasClass THEN "
             "JE * XCFL * 0.01 ELSE 0 END AS XC FROM a), "
             "c AS (SELECT *, CASE WHEN HasClass THEN JE + ZJ + XC ELSE JE END AS ZJD FROM b), "
             "d AS (SELECT *, CASE WHEN HasClass THEN ZJD * JJFL * 0.01 ELSE 0 END AS JJ FROM c), "
             "e AS (SELECT *, CASE WHEN fZB THEN (ZJD + JJ) * 0.01 * %3 ELSE 0 END AS ZB, CASE WHEN fLR THEN (ZJD "
             "+ JJ) * 0.01 * %4 ELSE 0 END AS LR FROM d), "
             "f AS (SELECT *, CASE WHEN fSJ THEN (ZJD + JJ + LR) * 0.01 * %5 ELSE 0 END AS SJ FROM e) "
             "UPDATE SubList_SLDJ SET JEValue = f.JE, DE999 = f.JE, RGValue = 0, CLValue = 0, JXValue = 0, RCJ999 "
             "= f.JE, ZJValue = f.ZJ, XCValue = f.XC, ZJRCJ = f.ZJD, ZJDE = f.ZJD, JJValue = f.JJ, HJValue = f.ZJD "
             "+ f.JJ, ZBValue = f.ZB, LRValue = f.LR, SJValue = f.SJ, JAValue = f.ZJD + f.JJ + f.ZB + f.LR + f.SJ, "
             "JADJ = CASE WHEN f.Q <> 0 THEN (f.ZJD + f.JJ + f.ZB + f.LR + f.SJ) / f.Q ELSE SubList_SLDJ.JADJ END "
             "FROM f WHERE SubList_SLDJ.rowid = f.id")
             .arg(fid, fl, rates.zbRow, rates.lrRow, rates.sjRow)});
    // Table 02: the chapters' quantities per code; the auxiliary production
    // (per product code of CL_GYBB02, its consumption x the quantity of the
    // product, then the same again on the first level's results, then the
    // machine-shift split of those machines); the extra labour days on the
    // labour row 1; quantity = chapters + extra days + auxiliary production,
    // raised by the loss rate (DECL, or GYBB09 of the unit-price file) to 3
    // decimals, the loss alone to 3 decimals; positions by code Mod 1000 over
    // the codes of the dictionary.
    QStringList auxShift;
    for (const char* c : {"3", "263", "264", "265", "266", "267", "268", "269"})
        auxShift << QStringLiteral("SUM(g.DE%1 * fz.FZ) AS DE%1").arg(QLatin1String(c));
    const QString table02 =
        QStringLiteral(
            "INSERT INTO GYBB02 (FID, RCJCode, SLValue, SLValue_QT, SLValue_FZ, SLValue_SH, SHRate, Position) WITH "
            "ch AS (SELECT RCJCode, SUM(SLValue) AS SL FROM RCJList_02 WHERE FID = %1 GROUP BY RCJCode), "
            "f1 AS (SELECT c.RCJCode, SUM(c.SLValue * ch.SL) AS FZ FROM CL_GYBB02 AS c INNER JOIN ch ON ch.RCJCode "
            "= c.Code WHERE c.FID = %2 GROUP BY c.RCJCode), "
            "k1 AS (SELECT RCJCode FROM ch UNION SELECT RCJCode FROM f1), "
            "f2 AS (SELECT c.RCJCode, SUM(c.SLValue * IFNULL(f1.FZ, 0)) AS FZ FROM CL_GYBB02 AS c INNER JOIN k1 ON "
            "k1.RCJCode = c.Code LEFT JOIN f1 ON f1.RCJCode = c.Code WHERE c.FID = %2 GROUP BY c.RCJCode), "
            "fz AS (SELECT RCJCode, SUM(FZ) AS FZ FROM (SELECT * FROM f1 UNION ALL SELECT * FROM f2) GROUP BY "
            "RCJCode), "
            "sh AS (SELECT k.Code AS RCJCode, CASE k.Code %4 END AS FZ FROM (SELECT %6 FROM DEJX AS g INNER JOIN fz "
            "ON fz.RCJCode = g.JXCode) AS t CROSS JOIN (%5) AS k), "
            "fa AS (SELECT RCJCode, SUM(FZ) AS FZ FROM (SELECT * FROM fz UNION ALL SELECT * FROM sh WHERE FZ <> 0) "
            "GROUP BY RCJCode), "
            "zg AS (SELECT SUM(v.SLValue) AS ZG FROM [Value] AS v INNER JOIN SubList AS s ON s.DEID = v.DEID INNER "
            "JOIN List_FL AS f ON f.Code = s.FLNo WHERE v.FID = %1 AND v.RCJCode = 1 AND f.Value13 <> 0 AND f.FID = "
            "%3), ")
            .arg(fid, dj, fl, shiftSums.join(QLatin1Char(' ')), shiftCodes.join(QStringLiteral(" UNION ALL ")),
                 auxShift.join(QStringLiteral(", "))) +
        QStringLiteral(
            "r AS (SELECT a.RCJCode, IFNULL(ch.SL, 0) AS SL, CASE WHEN a.RCJCode = 1 THEN 0.01 * %1 * IFNULL(ch.SL, "
            "0) + %2 + 0.01 * %3 * IFNULL((SELECT ZG FROM zg), 0) ELSE 0 END AS QT, IFNULL(fa.FZ, 0) AS FZ, CASE "
            "WHEN EXISTS (SELECT 1 FROM GYBB09 WHERE GYBB09.FID = %5 AND GYBB09.Code = a.RCJCode) THEN (SELECT "
            "GYBB09.SHRate + GYBB09.ZXRate * (GYBB09.ZXCount - 1) FROM GYBB09 WHERE GYBB09.FID = %5 AND "
            "GYBB09.Code = a.RCJCode) ELSE (SELECT DECL.SHRate FROM DECL WHERE DECL.Code = a.RCJCode) END AS SR, "
            "EXISTS (SELECT 1 FROM List_DEDJ WHERE List_DEDJ.Code = a.RCJCode) AS Named FROM (SELECT RCJCode FROM "
            "ch UNION SELECT RCJCode FROM fa) AS a LEFT JOIN ch ON ch.RCJCode = a.RCJCode LEFT JOIN fa ON "
            "fa.RCJCode = a.RCJCode), "
            "q AS (SELECT *, SL + QT + FZ AS Pre FROM r) "
            "SELECT %4, RCJCode, CASE WHEN SR IS NULL THEN Pre ELSE CAST(FORMAT(Pre * (1 + SR * 0.01), '0.000') AS "
            "REAL) END, QT, FZ, CASE WHEN SR IS NULL THEN 0 ELSE CAST(FORMAT(Pre * SR * 0.01, '0.000') AS REAL) "
            "END, SR, CASE WHEN Named THEN ROW_NUMBER() OVER (PARTITION BY Named ORDER BY RCJCode % 1000, RCJCode) "
            "ELSE 0 END FROM q")
            .arg(rates.rainWinter, rates.facilities, rates.night, fid, dj);
    steps.push_back({QStringLiteral("GYBB02"), kRows, table02});
    // The pages of table 02: the chapters in the order of their codes as
    // text, eight to a page; a row per code and page with the chapters'
    // quantities, and a heading row per page with the chapters' names.
    const QString chapters =
        QStringLiteral(
            "c AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY WBS) - 1 AS k FROM (SELECT DISTINCT WBS FROM RCJList_02 "
            "WHERE FID = %1))")
            .arg(fid);
    QStringList pageValues, pageNames;
    for (int i = 0; i < 8; ++i) {
        pageValues << QStringLiteral("MAX(CASE WHEN c.k % 8 = %1 THEN r.SLValue END)").arg(i);
        pageNames << QStringLiteral("MAX(CASE WHEN c.k % 8 = %1 THEN List.Name END)").arg(i);
    }
    steps.push_back(
        {QStringLiteral("GYBB02F"), kRows,
         QStringLiteral("INSERT INTO GYBB02F (FID, RCJCode, PageNo, X1, X2, X3, X4, X5, X6, X7, X8) WITH %2 SELECT "
                        "%1, d.RCJCode, c.k / 8 + 1, %3 FROM (SELECT DISTINCT RCJCode FROM RCJList_02 WHERE FID = "
                        "%1) AS d CROSS JOIN c LEFT JOIN RCJList_02 AS r ON r.FID = %1 AND r.WBS = c.WBS AND "
                        "r.RCJCode = d.RCJCode GROUP BY d.RCJCode, c.k / 8")
             .arg(fid, chapters, pageValues.join(QStringLiteral(", ")))});
    steps.push_back(
        {QStringLiteral("GYBB02H"), kRows,
         QStringLiteral("INSERT INTO GYBB02H (FID, PageNo, hX1, hX2, hX3, hX4, hX5, hX6, hX7, hX8) WITH %2 SELECT "
                        "%1, c.k / 8 + 1, %3 FROM c LEFT JOIN List ON List.FID = %1 AND List.WBS = c.WBS GROUP BY "
                        "c.k / 8")
             .arg(fid, chapters, pageNames.join(QStringLiteral(", ")))});
    // Formula rows: the sub-item computation expands the formulas without
    // names ("%" becomes "/100") into Note; their values are the evaluator's
    // (the floor leaves them 0). The whole-file computation also expands the
    // names with the file's totals, which the floor does not produce yet.
    steps.push_back({QStringLiteral("SubList_Fml"), whole ? QStringList() : QStringList{QStringLiteral("Note")},
                     QStringLiteral("UPDATE SubList_Fml SET Note = REPLACE(ComputFml, '%', '/100') WHERE FID = %1 AND "
                                    "ComputFml <> '' AND INSTR(ComputFml, '{') = 0")
                         .arg(fid)});
    // Table 07 of the whole-file computation: the file's prices of the codes
    // of table 02 in its order, numbered from 1, then numbered on the items'
    // prices that differ from the file's, by code and item, with the item's
    // name.
    if (whole)
        steps.push_back(
            {QStringLiteral("GYBB07"), kRows,
             QStringLiteral(
                 "INSERT INTO GYBB07 (FID, RowNo, Code, [Value], Note) WITH a AS (SELECT ROW_NUMBER() OVER (ORDER BY "
                 "g.RCJCode % 1000, g.RCJCode) AS n, d.Code, d.Value FROM GYBB02 AS g INNER JOIN List_DJ AS d ON "
                 "d.Code = g.RCJCode WHERE g.FID = %1 AND d.FID = %2), b AS (SELECT (SELECT COUNT(*) FROM a) + "
                 "ROW_NUMBER() OVER (ORDER BY r.RCJCode % 1000, r.RCJCode, l.lngSort, l.WBS) AS n, r.RCJCode, "
                 "r.DJValue, l.Name FROM RCJList_08 AS r INNER JOIN List_DJ AS d ON d.Code = r.RCJCode INNER JOIN "
                 "List AS l ON l.FID = r.FID AND l.WBS = r.WBS WHERE r.FID = %1 AND d.FID = %2 AND r.DJValue <> "
                 "d.Value) SELECT %1, n, Code, Value, NULL FROM a UNION ALL SELECT %1, n, RCJCode, DJValue, Name "
                 "FROM b")
                 .arg(fid, dj)});
    // The item list: display numbers in display order (chapters of parts 1 to
    // 3 in Chinese numerals, sections and subsections counted through their
    // parent, parts none); a typed unit price gives the amount to whole yuan,
    // the unit price and the two marks; the sums of the lines, of the
    // quantity-times-price rows and of the formula rows to whole yuan; the
    // amount and unit price from them where the item has such rows.
    QStringList numerals;
    for (int i = 1; i <= 99; ++i) numerals << QStringLiteral("WHEN %1 THEN '%2'").arg(i).arg(basPublic::Num_CN(i));
    const QString typed = QStringLiteral(
        "CASE WHEN l.DJ_In <> 0 THEN CAST(FORMAT(l.SLValue1 * l.DJ_In, '0') AS "
        "REAL) ELSE l.JE_In END");
    steps.push_back(
        {QStringLiteral("List"),
         // The whole-file computation goes on to the totals, which the floor
         // does not produce yet: there the amounts and unit prices are not
         // the floor's.
         whole ? QStringList{QStringLiteral("strMe"), QStringLiteral("JE_In"), QStringLiteral("isNotJoin"),
                             QStringLiteral("isLM_SLDJ"), QStringLiteral("JE_DE"), QStringLiteral("JE_SLDJ"),
                             QStringLiteral("JE_Fml")}
               : QStringList{QStringLiteral("strMe"), QStringLiteral("JE_In"), QStringLiteral("isNotJoin"),
                             QStringLiteral("isLM_SLDJ"), QStringLiteral("JE_DE"), QStringLiteral("JE_SLDJ"),
                             QStringLiteral("JE_Fml"), QStringLiteral("JEValue"), QStringLiteral("JADJ")},
         QStringLiteral(
             "WITH a AS (SELECT l.rowid AS id, l.SLValue1 AS Q, l.DJ_In, %2 AS JEIn, CASE l.Class WHEN 1 THEN '' "
             "WHEN 2 THEN CASE WHEN CAST(l.Parent AS INTEGER) < 4 THEN CASE l.intMe %3 END END WHEN 3 THEN "
             "CAST(ROW_NUMBER() OVER (PARTITION BY l.Class, l.Parent ORDER BY l.lngSort, l.rowid) AS TEXT) WHEN 4 "
             "THEN CAST(ROW_NUMBER() OVER (PARTITION BY l.Class, l.Parent ORDER BY l.lngSort, l.rowid) AS TEXT) END "
             "AS Me, d.S AS DE, r.S AS SL, m.S AS FM FROM List AS l LEFT JOIN (SELECT WBS, CAST(FORMAT(SUM(HJValue), "
             "'0') AS REAL) AS S FROM SubList WHERE FID = %1 GROUP BY WBS) AS d ON d.WBS = l.WBS LEFT JOIN (SELECT "
             "WBS, CAST(FORMAT(SUM(HJValue), '0') AS REAL) AS S FROM SubList_SLDJ WHERE FID = %1 GROUP BY WBS) AS r "
             "ON r.WBS = l.WBS LEFT JOIN (SELECT WBS, CAST(FORMAT(SUM(JEValue), '0') AS REAL) AS S FROM SubList_Fml "
             "WHERE FID = %1 GROUP BY WBS) AS m ON m.WBS = l.WBS WHERE l.FID = %1), "
             "b AS (SELECT *, DE IS NOT NULL OR SL IS NOT NULL OR FM IS NOT NULL AS HasRows, IFNULL(DE, 0) + "
             "IFNULL(SL, 0) + IFNULL(FM, 0) AS JE FROM a) "
             "UPDATE List SET strMe = IFNULL(b.Me, List.strMe), JE_In = b.JEIn, isNotJoin = CASE WHEN b.JEIn <> 0 "
             "THEN 1 ELSE List.isNotJoin END, isLM_SLDJ = CASE WHEN b.JEIn <> 0 THEN 1 ELSE List.isLM_SLDJ END, "
             "JE_DE = IFNULL(b.DE, 0), JE_SLDJ = IFNULL(b.SL, 0), JE_Fml = IFNULL(b.FM, 0), JEValue = CASE WHEN "
             "b.HasRows THEN b.JE WHEN b.JEIn <> 0 THEN b.JEIn ELSE 0 END, JADJ = CASE WHEN b.HasRows AND b.Q <> 0 "
             "THEN b.JE / b.Q WHEN b.JEIn <> 0 THEN b.DJ_In ELSE 0 END FROM b WHERE List.rowid = b.id")
             .arg(fid, typed, numerals.join(QLatin1Char(' ')))});
    return steps;
}

// One run of the least-store floor on a fresh copy, on the program's own
// connection with the page cache the computation gives it, in one
// transaction; milliseconds.
double LeastStoreRun(const QString& base, const QString& work, const Generated& generated, bool whole) {
    bench::RouteFileRun run(base, work, generated);
    const std::vector<FloorStep> steps = FloorSteps(generated, whole, RatesOf(*run.file));
    dao::Database& db = *run.db().Database();
    db.connection()->Exec(QStringLiteral("PRAGMA cache_size = -65536"));
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(db);
        for (const FloorStep& step : steps) {
            try {
                QElapsedTimer stepTimer;
                stepTimer.start();
                db.connection()->Exec(step.sql);
                // TARVO_BENCH_TRACE=1 also prints the time of each statement of the floor.
                if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
                    std::fprintf(stderr, "floor %s: %.1f ms\n", qPrintable(step.table),
                                 static_cast<double>(stepTimer.nsecsElapsed()) / 1e6);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "floor statement of %s: %s\n", qPrintable(step.table), e.what());
                std::exit(1);
            }
        }
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(ms);
    return ms;
}

// ---- comparing what two runs left -------------------------------------------------

// One value as read for the comparison: its storage class and value.
struct Cell {
    int type = SQLITE_NULL;
    double number = 0;
    QString text;
};

// Equal values: the same storage class (an integer and a real compare as
// numbers), numbers to 1e-6 relative (absolute below 1e-9), texts and blobs
// exactly.
bool SameCell(const Cell& a, const Cell& b) {
    const bool an = a.type == SQLITE_INTEGER || a.type == SQLITE_FLOAT;
    const bool bn = b.type == SQLITE_INTEGER || b.type == SQLITE_FLOAT;
    if (an && bn) {
        const double scale = std::max(std::fabs(a.number), std::fabs(b.number));
        return std::fabs(a.number - b.number) <= std::max(1e-9, 1e-6 * scale);
    }
    return a.type == b.type && a.text == b.text;
}

QString CellText(const Cell& c) {
    switch (c.type) {
        case SQLITE_NULL: return QStringLiteral("Null");
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return QString::number(c.number, 'g', 17);
        default: return QLatin1Char('\'') + c.text + QLatin1Char('\'');
    }
}

// The rows of a query over an open connection.
std::vector<std::vector<Cell>> ReadRows(sqlite3* db, const QString& sql) {
    std::vector<std::vector<Cell>> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "compare: %s in %s\n", sqlite3_errmsg(db), qPrintable(sql));
        std::exit(1);
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<Cell> row(static_cast<std::size_t>(sqlite3_column_count(s)));
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            Cell& cell = row[static_cast<std::size_t>(c)];
            cell.type = sqlite3_column_type(s, c);
            if (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT)
                cell.number = sqlite3_column_double(s, c);
            else if (cell.type == SQLITE_TEXT)
                cell.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                              sqlite3_column_bytes(s, c));
            else if (cell.type == SQLITE_BLOB)
                cell.text = QString::fromLatin1(
                    QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c))
                        .toHex());
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    return out;
}

// Columns the comparison leaves out: an INTEGER PRIMARY KEY that only numbers
// the rows, and the values of the formula rows, which the floor does not
// evaluate (it stores the expanded text and 0).
bool SkippedColumn(const QString& table, const QString& column, bool rowNumber) {
    if (rowNumber) return true;
    return (table == QLatin1String("SubList_Fml") && column == QLatin1String("JEValue")) ||
           (table == QLatin1String("List") && column == QLatin1String("JE_Fml"));
}

// The expression a column is compared by: the amount and unit price of an item
// with formula rows hold the formulas' values, which the floor does not
// evaluate, and compare as Null.
QString ComparedColumn(const QString& table, const QString& column) {
    const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
    if (table == QLatin1String("List") && (column == QLatin1String("JEValue") || column == QLatin1String("JADJ")))
        return QStringLiteral(
                   "CASE WHEN EXISTS (SELECT 1 FROM SubList_Fml AS f WHERE f.FID = List.FID AND f.WBS = List.WBS) "
                   "THEN NULL ELSE %1 END")
            .arg(quoted);
    return quoted;
}

// Compares every table of the database files a and b: the rows of each table,
// sorted by all compared columns, must be equal. Returns "<table>" for a table
// whose row counts differ and "<table>.<column>" for a column that differs;
// report gets the first difference of each, with the first values of its row.
QStringList DifferingTables(const QString& a, const QString& b, const QString& nameA, const QString& nameB,
                            QStringList& report) {
    sqlite3* dbA = nullptr;
    sqlite3* dbB = nullptr;
    if (sqlite3_open_v2(a.toUtf8().constData(), &dbA, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(b.toUtf8().constData(), &dbB, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "compare: cannot open %s or %s\n", qPrintable(a), qPrintable(b));
        std::exit(1);
    }
    QStringList differing;
    for (const auto& t :
         ReadRows(dbA, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite%' AND name <> 'dao_Security' ORDER BY name"))) {
        const QString table = t[0].text;
        QStringList columns, columnNames;
        for (const auto& c : ReadRows(dbA, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            // cid, name, type, notnull, default, pk
            const bool rowNumber =
                c[5].number == 1 && c[2].text.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
            if (SkippedColumn(table, c[1].text, rowNumber)) continue;
            columns << ComparedColumn(table, c[1].text);
            columnNames << c[1].text;
        }
        if (columns.isEmpty()) continue;
        QStringList order;
        for (int i = 1; i <= columns.size(); ++i) order << QString::number(i);
        const QString sql = QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                .arg(columns.join(QLatin1Char(',')), table, order.join(QLatin1Char(',')));
        const auto rowsA = ReadRows(dbA, sql);
        const auto rowsB = ReadRows(dbB, sql);
        QStringList differences;
        if (rowsA.size() != rowsB.size()) {
            differing << table;
            differences << QStringLiteral("%1: %2 rows in %3, %4 in %5")
                               .arg(table)
                               .arg(rowsA.size())
                               .arg(nameA)
                               .arg(rowsB.size())
                               .arg(nameB);
        }
        for (int c = 0; rowsA.size() == rowsB.size() && c < columns.size(); ++c) {
            const auto k = static_cast<std::size_t>(c);
            for (std::size_t r = 0; r < rowsA.size(); ++r) {
                if (SameCell(rowsA[r][k], rowsB[r][k])) continue;
                QStringList row;
                for (std::size_t i = 0; i < std::min<std::size_t>(4, rowsA[r].size()); ++i)
                    row << CellText(rowsA[r][i]);
                differing << table + QLatin1Char('.') + columnNames[c];
                differences << QStringLiteral("%1.%2 row (%3): %4 %5, %6 %7")
                                   .arg(table, columnNames[c], row.join(QStringLiteral(", ")), nameA,
                                        CellText(rowsA[r][k]), nameB, CellText(rowsB[r][k]));
                break;
            }
        }
        for (const QString& d : differences) report << d;
    }
    sqlite3_close(dbA);
    sqlite3_close(dbB);
    return differing;
}

// Runs the computation (whole: Comput, else Comput_FX) and the least-store
// floor once each on fresh copies and compares every table they leave. A
// difference in a table or column the floor writes stops the benchmark with
// exit status 1, naming table, column and row; a difference elsewhere is what
// the floor does not write yet: those are returned, one per table or column.
QStringList CheckFloor(const QString& base, const QString& work, const QString& folder, const Generated& generated,
                       bool whole) {
    const QString command = folder + QStringLiteral("/command.mdb");
    const QString floor = folder + QStringLiteral("/floor.mdb");
    {
        const bench::RouteFileRun run(base, work, generated);
        if (whole)
            run.file->Comput();
        else
            run.file->Comput_FX();
    }
    QFile::remove(command);
    dao::Database::CopyDatabaseFile(work, command);
    LeastStoreRun(base, work, generated, whole);
    QFile::remove(floor);
    dao::Database::CopyDatabaseFile(work, floor);
    QStringList report;
    const QStringList differing =
        DifferingTables(command, floor, QStringLiteral("computation"), QStringLiteral("floor"), report);
    QStringList written;  // "<table>" for a table whose rows the floor writes, "<table>.<column>"
    for (const FloorStep& step : FloorSteps(generated, whole, FloorRates())) {
        if (step.columns == kRows)
            written << step.table;
        else
            for (const QString& c : step.columns) written << step.table + QLatin1Char('.') + c;
    }
    QStringList missing;
    bool wrong = false;
    for (int i = 0; i < differing.size(); ++i) {
        const QString& d = differing[i];
        if (written.contains(d) || written.contains(d.section(QLatin1Char('.'), 0, 0))) {
            std::fprintf(stderr, "least-store floor (%s) differs from the computation: %s\n",
                         whole ? "Comput" : "Comput_FX", qPrintable(report[i]));
            wrong = true;
        } else {
            missing << d;
        }
    }
    if (wrong) std::exit(1);
    return missing;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString work = dir.filePath(SystemDatabase::FileName());
    basMain::intSkip = 0;
    basMain::intZJQF = 0;
    basMain::PaperSize = 0;
    bench::StopOnMessages();
    // TARVO_BENCH_TRACE=1 prints the time at each status text of the run.
    static QElapsedTimer trace;
    trace.start();
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        vb::SetStatusTextSink([](const QString& text) {
            std::fprintf(stderr, "%8lld ms  %s\n", static_cast<long long>(trace.elapsed()), text.toUtf8().constData());
        });
    const Generated generated = Generate(base);
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        std::fprintf(stderr, "%8lld ms  generated\n", static_cast<long long>(trace.elapsed()));
    // The floor must store what the computation stores before its time means
    // anything.
    const QStringList missingFX = CheckFloor(base, work, dir.path(), generated, false);
    const QStringList missingWhole = CheckFloor(base, work, dir.path(), generated, true);
    std::vector<double> floors, fxFloors, wholeFloors, runs, wholes, seconds;
    for (int i = 0; i < kRuns; ++i) {
        floors.push_back(FloorRun(base, work, generated));
        fxFloors.push_back(LeastStoreRun(base, work, generated, false));
        wholeFloors.push_back(LeastStoreRun(base, work, generated, true));
        runs.push_back(ComputationRun(base, work, generated));
        const auto [whole, second] = WholeFileRuns(base, work, generated);
        wholes.push_back(whole);
        seconds.push_back(second);
    }
    const double floor = bench::Median(floors);
    const double fxFloor = bench::Median(fxFloors);
    const double wholeFloor = bench::Median(wholeFloors);
    const double run = bench::Median(runs);
    const double whole = bench::Median(wholes);
    const double second = bench::Median(seconds);
    for (const auto& [name, missing] : {std::pair{"Comput_FX", &missingFX}, std::pair{"Comput", &missingWhole}})
        std::printf("least-store floor (%s) does not yet store as the computation: %s\n", name,
                    missing->isEmpty() ? "nothing" : qPrintable(missing->join(QStringLiteral(", "))));
    std::printf("one-statement floor (one sum per quota line over the consumption rows): %.1f ms\n", floor);
    std::printf("least-store floor of the sub-item computation: %.1f ms\n", fxFloor);
    std::printf("least-store floor of the whole-file computation: %.1f ms\n", wholeFloor);
    std::printf("sub-item computation (Comput_FX, whole file): %.1f ms\n", run);
    std::printf("whole-file computation (Comput): %.1f ms\n", whole);
    std::printf("second whole-file computation (Comput on the computed file): %.1f ms\n", second);
    std::printf("ratio sub-item computation/one-statement floor = %.2f\n", run / floor);
    std::printf("ratio whole-file computation/one-statement floor = %.2f\n", whole / floor);
    std::printf("ratio sub-item computation/least-store floor = %.2f\n", run / fxFloor);
    std::printf("ratio whole-file computation/least-store floor = %.2f\n", whole / wholeFloor);
    std::printf("ratio second whole-file computation/least-store floor = %.2f\n", second / wholeFloor);
    std::printf("ratio max computation/least-store floor = %.2f\n",
                std::max({run / fxFloor, whole / wholeFloor, second / wholeFloor}));
    // TARVO_BENCH_DUMP: the database after each case, untimed (see bench::DumpTables).
    if (const QString dump = qEnvironmentVariable("TARVO_BENCH_DUMP"); !dump.isEmpty()) {
        QFile::remove(dump);
        {
            const bench::RouteFileRun run(base, work, generated);
            run.file->Comput_FX();
            bench::DumpTables(work, dump, QStringLiteral("Comput_FX"));
        }
        const bench::RouteFileRun run(base, work, generated);
        run.file->Comput();
        bench::DumpTables(work, dump, QStringLiteral("Comput"));
        run.file->Comput();
        bench::DumpTables(work, dump, QStringLiteral("second Comput"));
    }
    return 0;
}
