// The complete whole-file sub-item computation (renumbering, the labour,
// material and machine analysis, unit prices, amounts of resource lists, quota
// rows and lines, the machine-shift split, the fee chain of the lines, the item
// sums, the quantity-times-price rows and the formula rows), reached through
// Comput_FX with no current item, and the whole-file computation (Comput: the
// sub-items, table 03 with its total row and the non-quota rows, tables 04-1
// and 07, the totals of the route, tables 05 and 06) on a fresh copy and a
// second Comput on the file just computed, each against its least-store
// floor: on a fresh copy of the same file, on the program's own connection
// with the page cache the computation gives it, one transaction that stores
// what the computation stores, each table written once by one set-based
// statement (the consumption rows, the machine-shift split, the quota lines,
// the resource lists, the chapter quantities, table 02 and its pages, the
// quantity-times-price rows, table 03 and its total row, table 04-1, table
// 07, the item list with its roll-up and totals, the formula rows' expanded
// text, tables 05 and 06). Formula values are the evaluator's: the floor
// stores 0 for them. Before the timed runs the floor and the computation each
// run once and every table they leave is compared (numbers to 1e-6 relative):
// on the generated file without what takes on formula values, and for Comput
// also on a copy whose formulas are all multiplied by 0, where every table
// and column is compared. A difference stops the benchmark with exit status
// 1, naming table, column and row. The old floor, one statement that reads
// every consumption row and writes one sum per quota line, stays as an
// information line. Every timed run starts from a fresh copy of the generated
// file; each figure is the median of five runs.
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

#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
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

const int kRuns = bench::Runs(5);

using bench::Generate;
using bench::Generated;

// One run of the computation on a fresh copy; milliseconds.
double ComputationRun(const QString& base, const QString& work, const Generated& generated) {
    const bench::RouteFileRun run(base, work, generated);
    QElapsedTimer timer;
    timer.start();
    compute::Comput_FX(*run.file);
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
        compute::Comput(*run.file);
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
    QString sql;
};

// What the floor's statements take from the file's properties and libraries,
// written as the computation writes them into its statements: the rates of
// the equipment fee, profit and tax (percent) and the figures below.
struct FloorRates {
    QString zb, lr, sj;           // as the quota lines' statements write them (a Single's text)
    QString zbRow, lrRow, sjRow;  // as the quantity-times-price rows bind them (the double)
    // Extra labour days: rain and winter percent, night-work percent, and the
    // days of temporary facilities and maintenance of a route (a Single):
    // km x days per km of the road class, plus km x months x 30 (x 60 above
    // class 3) with the maintenance item.
    QString rainWinter, night, facilities;
    // The whole-file computation's non-quota rows and totals: the labour days
    // of maintenance before handover (0 without them), the labour price of
    // code 1 in the unit-price file and its base price (each a Single), the
    // greening subsidy per unit of quantity (5000 on plain terrain, else 1000,
    // x 0.8 on a rebuilt road), the file's length and its unit.
    QString maintenanceDays, labourPrice, labourBase, greening, length, lengthUnit;
    // The maintenance item of the file's kind (quoted; '' when none) and
    // whether the file is a route (the greening subsidy).
    QString maintenanceItem;
    bool route = false;
    // The display number of each quota of the file's lines, as the quota
    // library writes it: "(FID_DE, DECode, 'text')" rows of a VALUES list.
    QStringList quotaTexts;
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
    const auto lngFID_DJ = static_cast<std::int32_t>(property("预算单价文件"));
    auto single = [](float f) { return QString::number(static_cast<double>(f), 'g', 17); };
    const Kinds::FileKind& kind = Kinds::FileOf(file.intFType);
    QStringList quotaTexts;
    for (const auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
             QStringLiteral("SELECT DISTINCT FID_DE, DECode FROM SubList WHERE FID = %1").arg(file.FID()),
             dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant fidDE = rs->Fields(0).Value();
        const platform::Variant deCode = rs->Fields(1).Value();
        quotaTexts << QStringLiteral("(%1, %2, %3)")
                          .arg(dao::SqlValue(fidDE), dao::SqlValue(deCode),
                               dao::SqlValue(platform::Variant(basPublic::DE_Text(fidDE.ToInt(), deCode.ToString()))));
    }
    return {
        rate("技术装备费率"),
        rate("计划利润率"),
        rate("税金综合税率"),
        number("技术装备费率"),
        number("计划利润率"),
        number("税金综合税率"),
        QString::number(property("雨季施工增工率") + property("冬季施工增工率"), 'g', 17),
        number("夜间施工增工率"),
        QString::number(static_cast<double>(facilities), 'g', 17),
        QString::number(ProjectKind().maintenanceDays ? maintenance : 0.0, 'g', 17),
        single(basPublic::DJ_Value(lngFID_DJ, 1)),
        single(basPublic::DEDJ_Value(1)),
        QStringLiteral("%1 * %2").arg(property("地形") == 0 ? 5000 : 1000).arg(property("新建/改建") == 0 ? 1 : 0.8),
        number(QString::fromUtf16(kind.totalLengthProperty).toUtf8().constData()),
        dao::SqlValue(platform::Variant(QString::fromUtf16(kind.totalLengthUnit))),
        dao::SqlValue(platform::Variant(QString::fromUtf16(kind.maintenanceItem))),
        kind.works == Kinds::Works::Route,
        quotaTexts};
}

// ---- the whole-file computation's tables ------------------------------------------

// The sixteen amount columns of table 03 and its total row, each written as
// pattern ("%1" the column).
QString AmountColumns(const QString& pattern) {
    QStringList parts;
    for (const char* c : {"RGValue", "CLValue", "JXValue", "DE999", "RCJ999", "ZJValue", "XCValue", "ZJRCJ", "ZJDE",
                          "JJValue", "QTGC", "HJValue", "ZBValue", "LRValue", "SJValue", "JAValue"})
        parts << pattern.arg(QLatin1String(c));
    return parts.join(QStringLiteral(", "));
}

// A value to whole yuan as a name of a formula reads it: to 4 decimals, then
// to whole yuan, halves away from zero (1234.5 gives 1235); Null reads 0.
QString WholeYuan(const QString& value) {
    return QStringLiteral("CAST(FORMAT(CAST(FORMAT(IFNULL(%1, 0), '0.0000') AS REAL), '0') AS REAL)").arg(value);
}

// Table 03, its total row and table 04-1.
void WholeFileTables(std::vector<FloorStep>& steps, const Generated& g, const FloorRates& rates) {
    const QString fid = QString::number(g.fid);
    const QString fl = QString::number(g.fl);
    // Table 03. The rows of items priced without quota lines: maintenance
    // before handover (its labour days x the labour price, base amount at the
    // base price, fee class 6), the greening subsidy of a route (quantity x
    // the subsidy, as material; not for an item typed in or computed by
    // formula), the typed amounts of part 1 (as material); a later kind
    // replaces an earlier one of the same item. Their fee chain: other
    // direct costs and site overheads on the base amount and indirect costs
    // for a fee class of the fee-rate file, equipment fee, profit and tax
    // (on the direct cost with the profit) unrounded. The item rows of the
    // other items sum their quota lines; part-1 items add their
    // quantity-times-price rows (an item of part 1 without lines gets a row
    // of their sums).
    // Name, unit, quantity from the item; unit price the total over the
    // quantity to 2 decimals (the total without quantity), unrounded where
    // quantity-times-price rows were added; running numbers in display
    // order, the code the item's. The lines follow with their item's number
    // and their quota number, then the quantity-times-price rows of part 1
    // as numbers 101 on.
    QStringList nonQuota;
    if (rates.maintenanceItem != QLatin1String("''"))
        nonQuota << QStringLiteral(
                        "SELECT WBS, 1 AS k, %2 * %3 AS RG, 0.0 AS CL, %2 * %4 AS DE, 6 AS FLT FROM l "
                        "WHERE WBS = %1")
                        .arg(rates.maintenanceItem, rates.maintenanceDays, rates.labourPrice, rates.labourBase);
    if (rates.route)
        nonQuota << QStringLiteral(
                        "SELECT WBS, 2, 0.0, SLValue1 * %1, SLValue1 * %1, 0 FROM l WHERE WBS = "
                        "'1.6.60.10' AND IFNULL(isLM_SLDJ, 0) = 0 AND IFNULL(isLM_Fml, 0) = 0 AND "
                        "IFNULL(JEIn, 0) = 0")
                        .arg(rates.greening);
    nonQuota << QStringLiteral("SELECT WBS, 3, 0.0, JEIn, JEIn, 0 FROM l WHERE SUBSTR(WBS, 1, 2) = '1.' AND JEIn <> 0");
    const QString table03 =
        QStringLiteral(
            "INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, %4, JADJ) WITH "
            "l AS (SELECT WBS, Name, Unit, SLValue1, lngSort, isLM_SLDJ, isLM_Fml, CASE WHEN DJ_In <> 0 THEN "
            "CAST(FORMAT(SLValue1 * DJ_In, '0') AS REAL) ELSE JE_In END AS JEIn FROM List WHERE FID = %1), "
            "n0 AS (%3), "
            "nq AS (SELECT * FROM n0 AS a WHERE k = (SELECT MAX(k) FROM n0 AS b WHERE b.WBS = a.WBS)), "
            "n1 AS (SELECT nq.WBS, nq.RG, nq.CL, nq.DE AS DE999, nq.RG + nq.CL + 0.0 AS RCJ999, nq.FLT <> 0 AND "
            "f.Code IS NOT NULL AS R, IFNULL(f.ZJFL, 0) AS ZJFL, IFNULL(f.XCFL, 0) AS XCFL, IFNULL(f.JJFL, 0) AS "
            "JJFL FROM nq LEFT JOIN List_FL AS f ON f.FID = %2 AND f.Code = nq.FLT), "
            "n2 AS (SELECT *, CASE WHEN R THEN DE999 * ZJFL * 0.01 ELSE 0 END AS ZJ, CASE WHEN R THEN DE999 * XCFL "
            "* 0.01 ELSE 0 END AS XC FROM n1), "
            "n3 AS (SELECT *, CASE WHEN R THEN RCJ999 + ZJ + XC ELSE RCJ999 END AS ZJRCJ, CASE WHEN R THEN DE999 + "
            "ZJ + XC ELSE DE999 END AS ZJDE FROM n2), "
            "n4 AS (SELECT *, CASE WHEN R THEN ZJDE * JJFL * 0.01 ELSE 0 END AS JJ FROM n3), "
            "n5 AS (SELECT *, (ZJDE + JJ) * 0.01 * %5 AS ZB, (ZJDE + JJ) * 0.01 * %6 AS LR FROM n4), "
            "n6 AS (SELECT *, (ZJRCJ + JJ + LR) * 0.01 * %7 AS SJ FROM n5), ")
            .arg(fid, fl, nonQuota.join(QStringLiteral(" UNION ALL ")), AmountColumns(QStringLiteral("%1")),
                 rates.zbRow, rates.lrRow, rates.sjRow) +
        QStringLiteral(
            "it AS (SELECT WBS, RG AS RGValue, CL AS CLValue, 0.0 AS JXValue, DE999, RCJ999, ZJ AS ZJValue, XC AS "
            "XCValue, ZJRCJ, ZJDE, JJ AS JJValue, 0.0 AS QTGC, ZJRCJ + JJ AS HJValue, ZB AS ZBValue, LR AS "
            "LRValue, SJ AS SJValue, ZJRCJ + JJ + ZB + LR + SJ AS JAValue FROM n6 UNION ALL SELECT WBS, %2 FROM "
            "SubList WHERE FID = %1 AND WBS NOT IN (SELECT WBS FROM nq) GROUP BY WBS), "
            "sl AS (SELECT WBS, %2 FROM SubList_SLDJ WHERE FID = %1 AND SUBSTR(WBS, 1, 2) = '1.' GROUP BY WBS), "
            "r AS (SELECT it.WBS, l.WBS IS NOT NULL AS InList, l.Name, l.Unit, CASE WHEN l.WBS IS NULL THEN 0 "
            "ELSE l.SLValue1 END AS V, l.lngSort, 1 AS HasIt, sl.WBS IS NOT NULL AS HasSl, it.JAValue AS JA0, "
            "sl.JAValue AS JAs, %3 FROM it LEFT JOIN sl ON sl.WBS = it.WBS LEFT JOIN List AS l ON l.FID = %1 AND "
            "l.WBS = it.WBS UNION ALL SELECT sl.WBS, 1, l.Name, l.Unit, l.SLValue1, l.lngSort, 0, 1, 0, sl.JAValue, "
            "%8 FROM sl INNER JOIN List AS l ON l.FID = %1 AND l.WBS = sl.WBS WHERE sl.WBS NOT IN (SELECT WBS FROM "
            "it)), "
            "r1 AS (SELECT *, CASE WHEN InList AND HasIt THEN FORMAT(IIF(V = 0, JA0, JA0 / V), '0.00') ELSE 0 END AS "
            "J1, "
            "CASE WHEN InList THEN ROW_NUMBER() OVER (PARTITION BY InList ORDER BY lngSort, WBS) END AS FX FROM "
            "r), "
            "t(FDE, DC, T) AS (VALUES %4) "
            "SELECT %1, WBS, 0, FX, CASE WHEN InList THEN WBS END, Name, Unit, V, %5, CASE WHEN HasSl THEN IIF(V "
            "<> 0, (JA0 + JAs) / V, J1) ELSE J1 END FROM r1 "
            "UNION ALL SELECT %1, s.WBS, s.DECount, r1.FX, t.T, s.SubItemName, s.Unit, s.Value, %6, s.JADJ FROM "
            "SubList AS s INNER JOIN r1 ON r1.WBS = s.WBS LEFT JOIN t ON t.FDE IS s.FID_DE AND t.DC IS s.DECode "
            "WHERE s.FID = %1 "
            "UNION ALL SELECT %1, d.WBS, d.ItemCount + 100, r1.FX, NULL, d.Name, d.Unit, d.SLValue, %7, d.JADJ FROM "
            "SubList_SLDJ AS d INNER JOIN r1 ON r1.WBS = d.WBS WHERE d.FID = %1 AND SUBSTR(d.WBS, 1, 2) = '1.'")
            .arg(fid, AmountColumns(QStringLiteral("SUM(%1) AS %1")),
                 AmountColumns(QStringLiteral("CASE WHEN sl.WBS IS NULL THEN it.%1 ELSE it.%1 + sl.%1 END AS %1")),
                 rates.quotaTexts.isEmpty() ? QStringLiteral("(NULL, NULL, NULL)")
                                            : rates.quotaTexts.join(QStringLiteral(", ")),
                 AmountColumns(QStringLiteral("%1")), AmountColumns(QStringLiteral("s.%1")),
                 AmountColumns(QStringLiteral("d.%1")), AmountColumns(QStringLiteral("0 + sl.%1 AS %1")));
    steps.push_back({QStringLiteral("GYBB03"), table03});
    // The total row: the sums of the item rows, the file's length and its
    // unit, the total per length unit where the length is not 0.
    steps.push_back(
        {QStringLiteral("GYBB03_Sum"),
         QStringLiteral("INSERT INTO GYBB03_Sum (FID, %2, Unit, Value, JADJ) SELECT FID, %3, %4, %5, CASE WHEN %5 <> "
                        "0 THEN SUM(JAValue) / %5 ELSE 0 END FROM GYBB03 WHERE FID = %1 AND DECount = 0 GROUP BY FID")
             .arg(fid, AmountColumns(QStringLiteral("%1")), AmountColumns(QStringLiteral("SUM(%1)")), rates.lengthUnit,
                  rates.length)});
    // Table 04-1: per quota line the fees of its class (none without one):
    // other direct costs and site overheads on its base amount, indirect
    // costs on its direct cost, their total; then per item the sums of its
    // lines with the name, number and code of its row of table 03.
    QStringList columns, values, sums;
    auto fee = [](const char* amount, const char* rate) {
        return QStringLiteral("CASE WHEN f.FID IS NOT NULL THEN s.%1 * f.%2 * 0.01 ELSE 0 END")
            .arg(QLatin1String(amount), QLatin1String(rate));
    };
    for (const auto& [column, rate] : {std::pair{"Value11", "Value11"},
                                       {"Value12", "Value12"},
                                       {"Value13", "Value13"},
                                       {"Value14", "Value14"},
                                       {"Value15", "Value15"},
                                       {"Value16", "Value16"},
                                       {"Value17", "Value17"},
                                       {"ZJValue", "ZJFL"},
                                       {"Value21", "Value21"},
                                       {"Value22", "Value22"},
                                       {"Value23", "Value23"},
                                       {"Value24", "Value24"},
                                       {"Value25", "Value25"},
                                       {"Value26", "Value26"},
                                       {"XCValue", "XCFL"},
                                       {"JJValue", "JJFL"},
                                       {"Value31", "Value31"},
                                       {"Value32", "Value32"}}) {
        const bool indirect =
            QLatin1String(rate) == QLatin1String("JJFL") || QLatin1String(column).startsWith(QLatin1String("Value3"));
        columns << QLatin1String(column);
        values << fee(indirect ? "ZJDE" : "DE999", rate);
    }
    // The total of a line: the three fees as their columns store them.
    columns << QStringLiteral("HJValue");
    values << QStringLiteral("CAST((%1) AS REAL) + CAST((%2) AS REAL) + CAST((%3) AS REAL)")
                  .arg(values[columns.indexOf(QStringLiteral("ZJValue"))],
                       values[columns.indexOf(QStringLiteral("XCValue"))],
                       values[columns.indexOf(QStringLiteral("JJValue"))]);
    for (const QString& v : values) sums << QStringLiteral("SUM(%1)").arg(v);
    steps.push_back(
        {QStringLiteral("GYBB04_1"),
         QStringLiteral("INSERT INTO GYBB04_1 (FID, WBS, Name, DECount, CodeText, Code, DE999, ZJDE, FXCount, %3) "
                        "SELECT s.FID, s.WBS, s.SubItemName, s.DECount, s.CodeText, s.FLNo, s.DE999, s.ZJDE, NULL, %4 "
                        "FROM SubList AS s LEFT JOIN List_FL AS f ON f.FID = %2 AND f.Code = s.FLNo WHERE s.FID = %1 "
                        "UNION ALL SELECT s.FID, s.WBS, g.Name, 0, g.CodeText, NULL, NULL, NULL, g.FXCount, %5 FROM "
                        "SubList AS s LEFT JOIN List_FL AS f ON f.FID = %2 AND f.Code = s.FLNo LEFT JOIN GYBB03 AS g "
                        "ON g.FID = s.FID AND g.WBS = s.WBS AND g.DECount = 0 WHERE s.FID = %1 GROUP BY s.WBS")
             .arg(fid, fl, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                  sums.join(QStringLiteral(", ")))});
}

// The item list after the whole-file computation: the marks and sums of the
// sub-item computation (items), then the amounts: an item with formula rows
// the sum of its lines, quantity-times-price rows and formula rows; else an
// item with a row of table 03 its direct engineering cost plus indirect costs
// to whole yuan; else the sums of its rows, or its typed amount. Every item
// with items below it (shared ones not counted) takes the sum of the amounts
// at the bottom of its branch. Row 4 is parts 1 to 3 each to whole yuan, row 20 the rows 4 to 19
// of the top level, row 22 the file total T, row 20 less row 21 to whole
// yuan. Unit prices: the amount over the quantity for an item with formula
// rows, else the unit price of its row of table 03, else the sub-item
// computation's. With T not 0: the share of T in percent of the rows of the
// first two levels but 24 and 26, and the amounts per unit of both
// quantities, to 2 decimals (0 for no quantity).
void WholeFileList(std::vector<FloorStep>& steps, const Generated& g, const QString& items, const QString& marks) {
    const QString fid = QString::number(g.fid);
    steps.push_back(
        {QStringLiteral("List"),
         QStringLiteral(
             "WITH RECURSIVE %2, "
             "o AS (SELECT b.*, CASE WHEN b.FM IS NOT NULL THEN b.JE WHEN g.WBS IS NOT NULL THEN CAST(FORMAT(g.ZJRCJ "
             "+ g.JJValue, '0') AS REAL) WHEN b.HasRows THEN b.JE WHEN b.JEIn <> 0 THEN b.JEIn ELSE 0 END AS Own, "
             "CASE WHEN b.FM IS NOT NULL AND b.Q <> 0 THEN b.JE / b.Q WHEN g.WBS IS NOT NULL THEN g.JADJ WHEN "
             "b.HasRows AND b.Q <> 0 THEN b.JE / b.Q WHEN b.JEIn <> 0 THEN b.DJ_In ELSE 0 END AS DJ FROM b LEFT JOIN "
             "GYBB03 AS g ON g.FID = %1 AND g.WBS = b.WBS AND g.DECount = 0), "
             "k AS (SELECT DISTINCT Parent AS WBS FROM List WHERE FID = %1 AND IFNULL(Shared, 0) = 0), "
             "u(anc, V) AS (SELECT WBS, Own FROM o WHERE WBS NOT IN (SELECT WBS FROM k) UNION ALL SELECT p.Parent, "
             "u.V FROM u INNER JOIN List AS p ON p.FID = %1 AND p.WBS = u.anc WHERE IFNULL(p.Shared, 0) = 0), "
             "ru AS (SELECT anc AS WBS, SUM(V) AS V FROM u GROUP BY anc), "
             "v AS (SELECT o.*, IFNULL(ru.V, o.Own) AS JE0 FROM o LEFT JOIN ru ON ru.WBS = o.WBS), "
             "v4 AS (SELECT *, CASE WHEN WBS = '4' THEN (SELECT IFNULL(SUM(%3), 0) FROM v AS p WHERE p.WBS IN "
             "('1', '2', '3')) ELSE JE0 END AS JE1 FROM v), "
             "s20 AS (SELECT SUM(JE1) AS S FROM v4 WHERE Class = 1 AND intMe > 3 AND intMe < 20), "
             "v20 AS (SELECT *, CASE WHEN Class = 1 AND intMe = 20 AND (SELECT S FROM s20) IS NOT NULL THEN (SELECT "
             "S FROM s20) ELSE JE1 END AS JE2 FROM v4), "
             "tt AS (SELECT IFNULL((SELECT %4 FROM v20 WHERE WBS = '20'), 0) - IFNULL((SELECT %4 FROM v20 WHERE WBS "
             "= '21'), 0) AS T), "
             "fin AS (SELECT v20.*, CASE WHEN WBS = '22' THEN (SELECT T FROM tt) ELSE JE2 END AS JEF, (SELECT T FROM "
             "tt) AS T FROM v20) "
             "UPDATE List SET %5, JEValue = b.JEF, JADJ = b.DJ, BLValue = CASE WHEN b.T <> 0 AND List.Class < 3 "
             "AND List.WBS <> '24' AND List.WBS <> '26' THEN FORMAT(FORMAT(b.JEF, '0') * 100 / b.T, '0.00') "
             "ELSE List.BLValue END, ZBValue1 = CASE WHEN b.T <> 0 THEN IIF(List.SLValue1 = 0, 0, "
             "FORMAT(FORMAT(b.JEF, '0') / List.SLValue1, '0.00')) ELSE List.ZBValue1 END, ZBValue2 = CASE WHEN b.T "
             "<> 0 THEN IIF(List.SLValue2 = 0, 0, FORMAT(FORMAT(b.JEF, '0') / List.SLValue2, '0.00')) ELSE "
             "List.ZBValue2 END FROM fin AS b WHERE List.rowid = b.id")
             .arg(fid, items, WholeYuan(QStringLiteral("p.JE0")), WholeYuan(QStringLiteral("JE2")), marks)});
}

// The formula rows after the whole-file computation: each name in braces
// replaced by its value to whole yuan (the file's totals 直接工程费, 间接费,
// 建安费 and 定额建安费 from its total row, else the amount of the item of
// that code, 0 for none), "%" by "/100"; the values are the floor's 0. Then
// tables 05 (part 2's items, with their formula and quantity-times-price rows)
// and 06 (the items after part 1 but part 2's, without the total rows, with
// the same rows).
void WholeFileFormulas(std::vector<FloorStep>& steps, const Generated& g) {
    const QString fid = QString::number(g.fid);
    auto money = [](const char* c) {
        return QStringLiteral("CAST(FORMAT(IFNULL(%1, 0), '0.0000') AS REAL)").arg(QLatin1String(c));
    };
    // p: where the name starts; q: the closing brace after it, counted from p.
    const QString p = QStringLiteral("INSTR(x.Rest, '{')");
    const QString tail = QStringLiteral("SUBSTR(x.Rest, %1 + 1)").arg(p);
    const QString q = QStringLiteral("INSTR(%1, '}')").arg(tail);
    steps.push_back(
        {QStringLiteral("SubList_Fml"),
         QStringLiteral(
             "WITH RECURSIVE nm(Name, V) AS (SELECT '直接工程费', %2 FROM GYBB03_Sum WHERE FID = %1 UNION ALL SELECT "
             "'间接费', %3 FROM GYBB03_Sum WHERE FID = %1 UNION ALL SELECT '建安费', %4 FROM GYBB03_Sum WHERE FID = "
             "%1 UNION ALL SELECT '定额建安费', %5 FROM GYBB03_Sum WHERE FID = %1 UNION ALL SELECT WBS, %6 FROM List "
             "WHERE FID = %1 AND WBS NOT IN ('直接工程费', '间接费', '建安费', '定额建安费')), "
             "x(ItemID, Done, Rest) AS (SELECT ItemID, '', ComputFml FROM SubList_Fml WHERE FID = %1 AND ComputFml "
             "<> '' UNION ALL SELECT x.ItemID, x.Done || SUBSTR(x.Rest, 1, %7 - 1) || IFNULL((SELECT CAST(CAST(nm.V "
             "AS INTEGER) AS TEXT) FROM nm WHERE nm.Name = SUBSTR(%8, 1, %9 - 1)), '0'), SUBSTR(%8, %9 + 1) FROM x "
             "WHERE %7 > 0 AND %9 > 0), "
             "e AS MATERIALIZED (SELECT ItemID, REPLACE(Done || Rest, '%', '/100') AS Txt FROM x WHERE INSTR(Rest, "
             "'{') = 0) "
             "UPDATE SubList_Fml SET JEValue = 0, Note = IFNULL((SELECT Txt FROM e WHERE e.ItemID = "
             "SubList_Fml.ItemID), Note) WHERE FID = %1")
             .arg(fid, WholeYuan(money("ZJRCJ")), WholeYuan(money("JJValue")), WholeYuan(money("JAValue")),
                  WholeYuan(QStringLiteral("%1 - %2 + %3").arg(money("JAValue"), money("ZJRCJ"), money("ZJDE"))),
                  WholeYuan(QStringLiteral("JEValue")), p, tail, q)});
    const QString part2 = QStringLiteral("SUBSTR(l.WBS, 1, 2) = '2.' AND l.FID = %1").arg(fid);
    const QString after1 = QStringLiteral(
                               "(SUBSTR(l.WBS, 1, 2) >= '10' AND SUBSTR(l.WBS, 1, 2) <> '2.' OR SUBSTR(l.WBS, 1, 2) > "
                               "'2.') AND l.FID = %1")
                               .arg(fid);
    steps.push_back(
        {QStringLiteral("GYBB05"),
         QStringLiteral(
             "INSERT INTO GYBB05 (FID, WBS, lngSort, ItemCount, Name, Unit, SLValue, DJValue, JEValue, Note, "
             "ItemCountText) SELECT l.FID, l.WBS, l.lngSort, 0, l.Name, l.Unit, l.SLValue1, NULL, l.JEValue, NULL, "
             "l.strMe FROM List AS l WHERE %1 UNION ALL SELECT f.FID, f.WBS, l.lngSort, f.ItemCount, f.Name, NULL, "
             "NULL, NULL, f.JEValue, f.Note, jet_concat('(', f.ItemCount, ')') FROM List AS l INNER JOIN SubList_Fml "
             "AS f ON l.FID = f.FID AND l.WBS = f.WBS WHERE %1 UNION ALL SELECT s.FID, s.WBS, l.lngSort, s.ItemCount, "
             "s.Name, s.Unit, s.SLValue, s.DJValue, s.JEValue, s.Note, jet_concat('(', s.ItemCount, ')') FROM List "
             "AS l INNER JOIN SubList_SLDJ AS s ON l.FID = s.FID AND l.WBS = s.WBS WHERE %1")
             .arg(part2)});
    steps.push_back(
        {QStringLiteral("GYBB06"),
         QStringLiteral(
             "INSERT INTO GYBB06 (FID, WBS, lngSort, ItemCount, Name, ComputFml, JEValue, Note, ItemCountText) SELECT "
             "l.FID, l.WBS, l.lngSort, 0, l.Name, NULL, l.JEValue, NULL, l.strMe FROM List AS l WHERE %1 AND l.WBS "
             "NOT IN ('2', '4', '20', '22', '24') UNION ALL SELECT f.FID, f.WBS, l.lngSort, f.ItemCount, f.Name, "
             "f.ComputFml, f.JEValue, f.Note, jet_concat('(', f.ItemCount, ')') FROM List AS l INNER JOIN "
             "SubList_Fml AS f ON l.FID = f.FID AND l.WBS = f.WBS WHERE %1 UNION ALL SELECT s.FID, s.WBS, "
             "l.lngSort, s.ItemCount, s.Name, jet_concat(s.SLValue, '*', s.DJValue), s.JEValue, s.Note, "
             "jet_concat('(', s.ItemCount, ')') FROM List AS l INNER JOIN SubList_SLDJ AS s ON l.FID = s.FID AND "
             "l.WBS = s.WBS WHERE %1")
             .arg(after1)});
}

// The formula lines of part 1 after the totals: an item row for an item
// priced by them alone, a detail row each (DECount 1000 + its place by
// ItemCount, its amount in JAValue and HJValue), the item rows and the total
// row raised by their amounts, the item rows numbered again by lngSort.
void WholeFileTable03Formulas(std::vector<FloorStep>& steps, const Generated& g) {
    const QString fid = QString::number(g.fid);
    const QString lines = QStringLiteral("f.FID = %1 AND SUBSTR(f.WBS, 1, 2) = '1.'").arg(fid);
    const QString fml = QStringLiteral("(SELECT IFNULL(SUM(d.JAValue), 0) FROM GYBB03 AS d WHERE d.FID = %1 AND d.WBS "
                                       "= GYBB03.WBS AND d.DECount >= 1000)")
                            .arg(fid);
    const QString withFml =
        QStringLiteral("FID = %1 AND DECount = 0 AND WBS IN (SELECT WBS FROM GYBB03 WHERE FID = %1 AND DECount >= 1000)")
            .arg(fid);
    steps.push_back({QStringLiteral("GYBB03"),
                     QStringLiteral("INSERT OR IGNORE INTO GYBB03 (FID, WBS, DECount, CodeText, Name, Unit, Value, %2, "
                                    "JADJ) SELECT l.FID, l.WBS, 0, l.WBS, l.Name, l.Unit, l.SLValue1, %3, 0 FROM List "
                                    "AS l WHERE l.FID = %1 AND l.WBS IN (SELECT f.WBS FROM SubList_Fml AS f WHERE %4)")
                         .arg(fid, AmountColumns(QStringLiteral("%1")), AmountColumns(QStringLiteral("0 AS %1")),
                              lines)});
    steps.push_back(
        {QStringLiteral("GYBB03"),
         QStringLiteral("INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, %1, JADJ) SELECT "
                        "f.FID, f.WBS, 1000 + ROW_NUMBER() OVER (PARTITION BY f.WBS ORDER BY IFNULL(f.ItemCount, 0), "
                        "f.ItemID), g.FXCount, '', f.Name, '', 0, %2, 0 FROM SubList_Fml AS f INNER JOIN GYBB03 AS g "
                        "ON g.FID = f.FID AND g.WBS = f.WBS AND g.DECount = 0 WHERE %3")
             .arg(AmountColumns(QStringLiteral("%1")),
                  AmountColumns(QStringLiteral("CASE WHEN '%1' IN ('JAValue', 'HJValue') THEN IFNULL(f.JEValue, 0) "
                                               "ELSE 0 END")),
                  lines)});
    steps.push_back({QStringLiteral("GYBB03"),
                     QStringLiteral("UPDATE GYBB03 SET JAValue = IFNULL(JAValue, 0) + %1, HJValue = IFNULL(HJValue, 0) "
                                    "+ %1 WHERE %2")
                         .arg(fml, withFml)});
    steps.push_back({QStringLiteral("GYBB03"),
                     QStringLiteral("UPDATE GYBB03 SET JADJ = FORMAT(CASE WHEN IFNULL(Value, 0) = 0 THEN JAValue ELSE "
                                    "JAValue / Value END, '0.00') WHERE %1")
                         .arg(withFml)});
    const QString total =
        QStringLiteral("(SELECT IFNULL(SUM(JAValue), 0) FROM GYBB03 WHERE FID = %1 AND DECount >= 1000)").arg(fid);
    steps.push_back({QStringLiteral("GYBB03_Sum"),
                     QStringLiteral("UPDATE GYBB03_Sum SET JADJ = CASE WHEN IFNULL(Value, 0) <> 0 THEN "
                                    "(IFNULL(JAValue, 0) + %2) / Value ELSE JADJ END, JAValue = IFNULL(JAValue, 0) + "
                                    "%2, HJValue = IFNULL(HJValue, 0) + %2 WHERE FID = %1 AND %2 <> 0")
                         .arg(fid, total)});
    steps.push_back({QStringLiteral("GYBB03"),
                     QStringLiteral("UPDATE GYBB03 SET FXCount = o.n FROM (SELECT g.WBS, ROW_NUMBER() OVER (ORDER BY "
                                    "l.lngSort) AS n FROM GYBB03 AS g INNER JOIN List AS l ON l.FID = g.FID AND l.WBS "
                                    "= g.WBS WHERE g.FID = %1 AND g.DECount = 0) AS o WHERE GYBB03.FID = %1 AND "
                                    "GYBB03.WBS = o.WBS")
                         .arg(fid)});
}

// What the computation stores, each table written once by one set-based
// statement, in an order where every statement reads only what is stored
// already (or was before the run). whole: the whole-file computation (Comput),
// else the sub-item computation of the whole file (Comput_FX). Rounding is
// FORMAT's (half away from zero), as the computation's.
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
        {QStringLiteral("RCJList_08"),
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
        {QStringLiteral("Value_JXCL"),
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
        {QStringLiteral("RCJList_02"),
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
    steps.push_back({QStringLiteral("GYBB02"), table02});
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
        {QStringLiteral("GYBB02F"),
         QStringLiteral("INSERT INTO GYBB02F (FID, RCJCode, PageNo, X1, X2, X3, X4, X5, X6, X7, X8) WITH %2 SELECT "
                        "%1, d.RCJCode, c.k / 8 + 1, %3 FROM (SELECT DISTINCT RCJCode FROM RCJList_02 WHERE FID = "
                        "%1) AS d CROSS JOIN c LEFT JOIN RCJList_02 AS r ON r.FID = %1 AND r.WBS = c.WBS AND "
                        "r.RCJCode = d.RCJCode GROUP BY d.RCJCode, c.k / 8")
             .arg(fid, chapters, pageValues.join(QStringLiteral(", ")))});
    steps.push_back(
        {QStringLiteral("GYBB02H"),
         QStringLiteral("INSERT INTO GYBB02H (FID, PageNo, hX1, hX2, hX3, hX4, hX5, hX6, hX7, hX8) WITH %2 SELECT "
                        "%1, c.k / 8 + 1, %3 FROM c LEFT JOIN List ON List.FID = %1 AND List.WBS = c.WBS GROUP BY "
                        "c.k / 8")
             .arg(fid, chapters, pageNames.join(QStringLiteral(", ")))});
    // Formula rows of the sub-item computation: the formulas without names
    // are expanded ("%" becomes "/100") into Note; their values are the
    // evaluator's, the floor's are 0.
    if (!whole)
        steps.push_back({QStringLiteral("SubList_Fml"),
                         QStringLiteral("UPDATE SubList_Fml SET JEValue = 0, Note = CASE WHEN ComputFml <> '' AND "
                                        "INSTR(ComputFml, '{') = 0 THEN REPLACE(ComputFml, '%', '/100') ELSE Note END "
                                        "WHERE FID = %1")
                             .arg(fid)});
    if (whole) WholeFileTables(steps, g, rates);
    // Table 07 of the whole-file computation: the file's prices of the codes
    // of table 02 in its order, numbered from 1, then numbered on the items'
    // prices that differ from the file's, by code and item, with the item's
    // name.
    if (whole)
        steps.push_back(
            {QStringLiteral("GYBB07"),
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
    // parent, parts none); a typed unit price gives the amount to whole yuan (the typed amount column keeps only what was typed),
    // the unit price and the two marks; the sums of the lines, of the
    // quantity-times-price rows and of the formula rows (the floor's formula
    // values are 0) to whole yuan; the amount and unit price from them where
    // the item has such rows.
    QStringList numerals;
    for (int i = 1; i <= 99; ++i) numerals << QStringLiteral("WHEN %1 THEN '%2'").arg(i).arg(basPublic::Num_CN(i));
    const QString typed = QStringLiteral(
        "CASE WHEN l.DJ_In <> 0 THEN CAST(FORMAT(l.SLValue1 * l.DJ_In, '0') AS "
        "REAL) ELSE l.JE_In END");
    const QString items =
        QStringLiteral(
            "a AS (SELECT l.rowid AS id, l.WBS, l.Parent, l.Class, l.intMe, l.SLValue1 AS Q, l.DJ_In, %2 AS JEIn, "
            "l.JE_In AS Typed, "
            "CASE l.Class WHEN 1 THEN '' "
            "WHEN 2 THEN CASE WHEN CAST(l.Parent AS INTEGER) < 4 THEN CASE l.intMe %3 END END WHEN 3 THEN "
            "CAST(ROW_NUMBER() OVER (PARTITION BY l.Class, l.Parent ORDER BY l.lngSort, l.rowid) AS TEXT) WHEN 4 "
            "THEN CAST(ROW_NUMBER() OVER (PARTITION BY l.Class, l.Parent ORDER BY l.lngSort, l.rowid) AS TEXT) END "
            "AS Me, d.S AS DE, r.S AS SL, m.S AS FM FROM List AS l LEFT JOIN (SELECT WBS, CAST(FORMAT(SUM(HJValue), "
            "'0') AS REAL) AS S FROM SubList WHERE FID = %1 GROUP BY WBS) AS d ON d.WBS = l.WBS LEFT JOIN (SELECT "
            "WBS, CAST(FORMAT(SUM(HJValue), '0') AS REAL) AS S FROM SubList_SLDJ WHERE FID = %1 GROUP BY WBS) AS r "
            "ON r.WBS = l.WBS LEFT JOIN (SELECT WBS, 0.0 AS S FROM SubList_Fml WHERE FID = %1 GROUP BY WBS) AS m ON "
            "m.WBS = l.WBS WHERE l.FID = %1), "
            "b AS (SELECT *, DE IS NOT NULL OR SL IS NOT NULL OR FM IS NOT NULL AS HasRows, IFNULL(DE, 0) + "
            "IFNULL(SL, 0) + IFNULL(FM, 0) AS JE FROM a)")
            .arg(fid, typed, numerals.join(QLatin1Char(' ')));
    const QString marks = QStringLiteral(
        "strMe = IFNULL(b.Me, List.strMe), JE_In = CASE WHEN IFNULL(b.DJ_In, 0) <> 0 AND b.Typed = b.JEIn THEN 0 "
        "ELSE b.Typed END, isNotJoin = CASE WHEN b.JEIn <> 0 THEN 1 WHEN %1 THEN 0 ELSE List.isNotJoin END, "
        "isLM_SLDJ = CASE WHEN b.JEIn <> 0 THEN 1 WHEN %1 THEN 0 ELSE List.isLM_SLDJ END, JE_DE = IFNULL(b.DE, "
        "0), JE_SLDJ = IFNULL(b.SL, 0), JE_Fml = IFNULL(b.FM, 0)")
        .arg(QStringLiteral("IFNULL(b.DJ_In, 0) = 0 AND IFNULL(b.Typed, 0) = 0 AND IFNULL(List.isNotJoin, 0) <> 0 AND "
                            "IFNULL(List.isLM_SLDJ, 0) <> 0 AND b.SL IS NULL"));
    if (!whole) {
        steps.push_back({QStringLiteral("List"),
                         QStringLiteral("WITH %1 UPDATE List SET %2, JEValue = CASE WHEN b.HasRows THEN b.JE WHEN "
                                        "b.JEIn <> 0 THEN b.JEIn ELSE 0 END, JADJ = CASE WHEN b.HasRows AND b.Q <> 0 "
                                        "THEN b.JE / b.Q WHEN b.JEIn <> 0 THEN b.DJ_In ELSE 0 END FROM b WHERE "
                                        "List.rowid = b.id")
                             .arg(items, marks)});
        return steps;
    }
    WholeFileList(steps, g, items, marks);
    WholeFileFormulas(steps, g);
    WholeFileTable03Formulas(steps, g);
    // The file's computation is counted, so that a summary made before it
    // reads as older.
    steps.push_back({QStringLiteral("FileAge"),
                     QStringLiteral("INSERT INTO FileAge (FID, Computed) VALUES (%1, (SELECT IFNULL(MAX(Computed), 0) + "
                                    "1 FROM FileAge)) ON CONFLICT (FID) DO UPDATE SET Computed = excluded.Computed")
                         .arg(fid)});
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
                std::fprintf(stderr, "floor statement of %s: %s\n%s\n", qPrintable(step.table), e.what(),
                             qPrintable(step.sql));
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

// What a comparison leaves out. Formula values are the evaluator's: the floor
// stores 0 for them, so on the generated file whatever takes them on cannot
// be compared; on a copy whose formulas are all multiplied by 0 every value
// is the floor's too.
enum class Compared {
    // The sub-item computation on the generated file: the formula rows'
    // values, the items' formula sums, and the amount and unit price of an
    // item with formula rows.
    SubItems,
    // The whole-file computation on the generated file: those, and what takes
    // them on: the amounts, unit prices and amounts per unit of quantity of
    // the items with formula rows at or below them and of the total rows of
    // the top level, every share of the file total, the expanded formulas
    // that name an item, the amounts and texts of tables 05 and 06 of such
    // items.
    WholeFile,
    // Any computation on the copy whose formulas give 0: everything.
    Everything,
};

// Columns the comparison leaves out: the values of the formula rows and their
// sums, which the floor does not evaluate (it stores the expanded text and 0).
bool SkippedColumn(const QString& table, const QString& column, Compared compared) {
    if (compared == Compared::Everything) return false;
    return (table == QLatin1String("SubList_Fml") && column == QLatin1String("JEValue")) ||
           (table == QLatin1String("List") && column == QLatin1String("JE_Fml")) ||
           (compared == Compared::WholeFile && table == QLatin1String("List") && column == QLatin1String("BLValue"));
}

// The expression a column is compared by: a value that takes on formula
// values compares as Null.
QString ComparedColumn(const QString& table, const QString& column, Compared compared) {
    const QString quoted = QLatin1Char('"') + column + QLatin1Char('"');
    auto nullWhen = [&](const QString& condition) {
        return QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(condition, quoted);
    };
    const QString own =
        QStringLiteral("EXISTS (SELECT 1 FROM SubList_Fml AS f WHERE f.FID = \"%1\".FID AND f.WBS = \"%1\".WBS)")
            .arg(table);
    const QString below = QStringLiteral(
                              "EXISTS (SELECT 1 FROM SubList_Fml AS f WHERE f.FID = \"%1\".FID AND (f.WBS = "
                              "\"%1\".WBS OR f.WBS GLOB \"%1\".WBS || '.*'))")
                              .arg(table);
    const bool amount = column == QLatin1String("JEValue") || column == QLatin1String("JADJ");
    if (compared == Compared::SubItems && table == QLatin1String("List") && amount) return nullWhen(own);
    if (compared != Compared::WholeFile) return quoted;
    if (table == QLatin1String("List") &&
        (amount || column == QLatin1String("ZBValue1") || column == QLatin1String("ZBValue2")))
        return nullWhen(below + QStringLiteral(" OR (List.Class = 1 AND List.intMe > 3)"));
    if (table == QLatin1String("SubList_Fml") && column == QLatin1String("Note"))
        return nullWhen(
            QStringLiteral("EXISTS (SELECT 1 FROM List AS l WHERE l.FID = SubList_Fml.FID AND "
                           "INSTR(SubList_Fml.ComputFml, '{' || l.WBS || '}') > 0)"));
    // Table 03's rows of the items with formula lines of part 1, and its total
    // row, carry the lines' amounts.
    const bool fee03 = column == QLatin1String("JAValue") || column == QLatin1String("HJValue") ||
                       column == QLatin1String("JADJ");
    if (table == QLatin1String("GYBB03") && fee03) return nullWhen(own);
    if (table == QLatin1String("GYBB03_Sum") && fee03)
        return nullWhen(QStringLiteral("EXISTS (SELECT 1 FROM SubList_Fml AS f WHERE f.FID = GYBB03_Sum.FID AND "
                                       "SUBSTR(f.WBS, 1, 2) = '1.')"));
    if ((table == QLatin1String("GYBB05") || table == QLatin1String("GYBB06")) &&
        (column == QLatin1String("JEValue") || column == QLatin1String("Note")))
        return nullWhen(below);
    return quoted;
}

// Runs the computation (whole: Comput, else Comput_FX) and the least-store
// floor once each on fresh copies of base and compares every table they leave
// (what compared leaves out aside): a difference stops the benchmark with exit
// status 1, naming table, column and row.
void CheckFloor(const QString& base, const QString& work, const QString& folder, const Generated& generated, bool whole,
                Compared compared) {
    const QString command = folder + QStringLiteral("/command.mdb");
    const QString floor = folder + QStringLiteral("/floor.mdb");
    {
        const bench::RouteFileRun run(base, work, generated);
        if (whole)
            compute::Comput(*run.file);
        else
            compute::Comput_FX(*run.file);
    }
    QFile::remove(command);
    dao::Database::CopyDatabaseFile(work, command);
    LeastStoreRun(base, work, generated, whole);
    QFile::remove(floor);
    dao::Database::CopyDatabaseFile(work, floor);
    const QStringList report = bench::TableDifferences(
        command, floor, QStringLiteral("computation"), QStringLiteral("floor"),
        [compared](const QString& table, const QString& column) {
            return SkippedColumn(table, column, compared) ? QString() : ComparedColumn(table, column, compared);
        });
    for (const QString& difference : report)
        std::fprintf(stderr, "least-store floor (%s%s) differs from the computation: %s\n",
                     whole ? "Comput" : "Comput_FX",
                     compared == Compared::Everything ? ", formulas multiplied by 0" : "", qPrintable(difference));
    QFile::remove(command);
    QFile::remove(floor);
    if (!report.isEmpty()) std::exit(1);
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
    // The smoke check runs on a file of the same rows of every kind, ten times
    // smaller: 3 sections of 5 subsections a chapter (450 subsections) and
    // 1,000 quota lines, every fee class, flag mix and formula kind among them.
    bench::FileShape shape;
    if (bench::Smoke()) {
        shape.route.sections = 3;
        shape.lines = 1000;
    }
    const Generated generated = Generate(base, shape);
    if (qEnvironmentVariableIsSet("TARVO_BENCH_TRACE"))
        std::fprintf(stderr, "%8lld ms  generated\n", static_cast<long long>(trace.elapsed()));
    // The floor must store what the computation stores before its time means
    // anything.
    CheckFloor(base, work, dir.path(), generated, false, Compared::SubItems);
    CheckFloor(base, work, dir.path(), generated, true, Compared::WholeFile);
    // The generated file's formulas, each multiplied by 0: the computation's
    // formula values are then the floor's, and nothing is left out.
    const QString zero = dir.filePath(QStringLiteral("zero.mdb"));
    dao::Database::CopyDatabaseFile(base, zero);
    {
        auto db = dao::Database::OpenDatabase(zero, clsDB_Tarvo::SystemPassword());
        db->Execute(
            QStringLiteral("UPDATE SubList_Fml SET ComputFml = '(' || ComputFml || ')*0' WHERE ComputFml <> ''"));
        db->Close();
    }
    CheckFloor(zero, work, dir.path(), generated, true, Compared::Everything);
    QFile::remove(zero);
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
            compute::Comput_FX(*run.file);
            bench::DumpTables(work, dump, QStringLiteral("Comput_FX"));
        }
        const bench::RouteFileRun run(base, work, generated);
        compute::Comput(*run.file);
        bench::DumpTables(work, dump, QStringLiteral("Comput"));
        compute::Comput(*run.file);
        bench::DumpTables(work, dump, QStringLiteral("second Comput"));
    }
    return 0;
}
