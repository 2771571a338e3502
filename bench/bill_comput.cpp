// The bill steps at the end of a bid-section file's computation against their
// floor.
//   build/bench/bench_bill_comput
// Synthetic file: a route bid-section file whose bill "1" has 40 chapters of
// 50 items (2,000 items), the top-level rows 11, 12, 15 with 15.1 to 15.3, 18
// (one formula row, "{12}*3%") and 20; 10,000 quota lines (five on most
// items, fee classes 1 to 12) with 100,000 consumption rows (labour, six
// materials, two machines, the base-price row); a unit-price file that prices
// every code; a fee-rate file with twelve classes and their three build-up
// rates; 20 provisional-sum items in chapter 40; item 1.1.1 apportioned by
// amount over 200 items of the bill (fmlShare as the apportioning dialog
// writes it); 500 items marked for the analysis; key marking mode 1 (the
// catalogue's marks). The file is computed once (Comput), outside the timing.
// Every run starts from a fresh copy of it made stale first, outside the
// timing: amounts and unit prices back to what the sub-item computation left
// (JE_Save, DJ_Save), the saved copies, XNo, BLValue, ZBValue1, ZBValue2,
// JE_Fml, the formula rows' results and GYBB03.QTGC set to 0, BD01, BD04_4H,
// BD04_4, BD04_3H and BD04_3F emptied, so that every row is written again.
// Timed, in one transaction, as Comput runs them at its end: List_Save,
// Comput_BD, ShareComput, BD04_4_Make. The floor stores the same final rows
// on a copy made stale the same way, with the same connection settings, in one
// transaction: set-based statements (a recursive query for the roll-up, window
// functions for the numbering, the key positions and the pages and columns of
// the build-up tables), code only where an expression is evaluated (the share
// terms and the formula row through basPublic::Formula_Eval). After the first
// run of each the rows of List, SubList_Fml, GYBB03, BD01, BD04_4H, BD04_4, BD04_3H,
// BD04_3F and GYBB08H that command and floor left are compared; a difference
// stops the program with a message naming the table. Each figure is the median
// of five runs; the last line is "ratio bill steps/floor = x.xx", the target
// at most 3. Measured on the shared 8-core machine with other builds running:
// bill steps 0.42 to 0.55 s, floor 0.38 to 0.48 s (ratios 1.0 to 1.3).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "CostFileRows.h"
#include "bill/AnalysisBalance.h"
#include "bill/clsDB_Tarvo_BD.h"
#include "bill/clsFile_XX_BD.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "support/ComputProject.h"

namespace {

const int kBillRuns = bench::Runs(5);

struct BillGenerated {
    std::int32_t pid, dj, fl, fid;
};

void BillExec(dao::Database& db, const QString& sql) { db.Execute(sql); }

// The generated and computed system database, closed, at path.
BillGenerated GenerateBill(const QString& path) {
    SystemDatabase::Create(path, bench::SystemRowsWithoutSample(QFileInfo(path).absolutePath()));
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(path);
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    const std::int32_t dj = project->UnitPriceFile(), fl = project->FeeRateFile(QStringLiteral("费率1"), 12);
    const std::int32_t fid = project->CostFile(12, dj, fl, QStringLiteral("一标段"));
    const BillGenerated g{project->pid(), dj, fl, fid};
    const QString F = QString::number(fid);
    dao::Database* db = tarvo->Database().get();
    {
        dao::Transaction t(*db);
        BillExec(*db, QStringLiteral(
                          "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40), "
                          "i(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM i WHERE y < 50) "
                          "INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, SLValue1, lngSort) "
                          "SELECT %1, '1', '0', 1, 1, '1', '工程量清单', NULL, 0, 1 "
                          "UNION ALL SELECT %1, '1.' || x, '1', 2, x, '', '第' || x || '章', NULL, 0, 2 + (x - 1) * 51 "
                          "FROM c "
                          "UNION ALL SELECT %1, '1.' || x || '.' || y, '1.' || x, 3, y, x || '-' || y, '细目', 'm3', "
                          "y * 0.5, 2 + (x - 1) * 51 + y FROM c, i "
                          "UNION ALL SELECT %1, '11', '0', 1, 11, '11', '暂定金额小计', NULL, 0, 3000 "
                          "UNION ALL SELECT %1, '12', '0', 1, 12, '12', '清单合计减去暂定金额', NULL, 0, 3001 "
                          "UNION ALL SELECT %1, '15', '0', 1, 15, '15', '计日工', NULL, 0, 3002 "
                          "UNION ALL SELECT %1, '15.' || y, '15', 2, y, y, '计日工' || y, 'h', 1, 3002 + y FROM i "
                          "WHERE y <= 3 "
                          "UNION ALL SELECT %1, '18', '0', 1, 18, '18', '不可预见费', NULL, 0, 3006 "
                          "UNION ALL SELECT %1, '20', '0', 1, 20, '20', '投标价', NULL, 0, 3007")
                          .arg(F));
        // 10,000 quota lines over the 2,003 leaves, fee classes 1 to 12.
        BillExec(*db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999), "
                                     "leaf AS (SELECT WBS, ROW_NUMBER() OVER (ORDER BY lngSort) - 1 AS k FROM List "
                                     "WHERE FID = %1 AND (Class = 3 OR Parent = '15')) INSERT INTO SubList (DEID, "
                                     "FID, WBS, DECount, DECode, FID_DE, DEType, Value, FLNo) SELECT i + 1, %1, "
                                     "leaf.WBS, i / 2003 + 1, 1001001, 1, 1, 1 + (i % 7) * 0.5, 1 + i % 12 FROM n "
                                     "INNER JOIN leaf ON leaf.k = i % 2003")
                          .arg(F));
        bench::ConsumptionRows(*db, fid);
        bench::PricedResources(*db, dj);
        // Key marks of the catalogue: labour, ten materials, five machines.
        BillExec(*db, QStringLiteral("UPDATE List_DEDJ SET IsKey = 1 WHERE Code = 1 OR Code BETWEEN 10 AND 19 OR Code "
                                     "BETWEEN 410 AND 414"));
        BillExec(*db, QStringLiteral("UPDATE List_FL SET ZJFL = 1 + Code * 0.25, XCFL = 2 + Code * 0.125, JJFL = 3 + "
                                     "Code * 0.5 WHERE FID = %1")
                          .arg(fl));
        // The contingency on the bill less provisional sums; the provisional
        // sums; the items of the analysis.
        BillExec(*db, QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml) VALUES (%1, '18', "
                                     "1, '不可预见费', '{12}*3%')")
                          .arg(F));
        BillExec(
            *db,
            QStringLiteral("UPDATE List SET isTemp = 1 WHERE FID = %1 AND Parent = '1.40' AND intMe <= 20").arg(F));
        BillExec(*db, QStringLiteral("UPDATE List SET isAnalyse = 1 WHERE FID = %1 AND Class = 3 AND (CAST(substr(WBS, "
                                     "3) AS INTEGER) * 50 + intMe) % 4 = 0")
                          .arg(F));
        t.Commit();
    }
    basMain::intKeyMode = 1;
    {
        auto file = project->Open(fid);
        compute::Comput(*file);
        // Item 1.1.1 apportioned by amount over 200 items of the bill.
        dao::Transaction t(*db);
        BillExec(*db, QStringLiteral("UPDATE List SET Shared = 1 WHERE FID = %1 AND WBS = '1.1.1'").arg(F));
        BillExec(
            *db,
            QStringLiteral("UPDATE List SET isJoin_Share = 1 WHERE FID = %1 AND Class = 3 AND intMe % 10 = 0").arg(F));
        if (!bill::List_Share(*tarvo, fid, QStringLiteral("1.1.1"), QStringLiteral("1"), 1)) {
            std::fprintf(stderr, "the apportioning of 1.1.1 wrote no terms\n");
            std::exit(1);
        }
        t.Commit();
    }
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return g;
}

// The state before the bill steps, with everything they write made stale.
void MakeBillStale(dao::Database& db, std::int32_t fid) {
    const QString F = QString::number(fid);
    dao::Transaction t(db);
    BillExec(db, QStringLiteral("UPDATE List SET JEValue = JE_Save, JADJ = DJ_Save WHERE FID = %1").arg(F));
    BillExec(db, QStringLiteral("UPDATE List SET JE_Save = 0, DJ_Save = 0, XNo = 0, BLValue = 0, ZBValue1 = 0, "
                                "ZBValue2 = 0, JE_Fml = 0 WHERE FID = %1")
                     .arg(F));
    BillExec(db, QStringLiteral("UPDATE SubList_Fml SET JEValue = 0, Note = NULL WHERE FID = %1").arg(F));
    BillExec(db, QStringLiteral("UPDATE GYBB03 SET QTGC = 0 WHERE FID = %1").arg(F));
    for (const char* table : {"BD01", "BD04_4H", "BD04_4", "BD04_3H", "BD04_3F"})
        BillExec(db, QStringLiteral("DELETE FROM %1 WHERE FID = %2").arg(QLatin1String(table), F));
    t.Commit();
}

// What the steps leave: every row of the tables they write, every column.
QStringList BillRows(dao::Database& db, std::int32_t fid) {
    QStringList out;
    const struct {
        const char* table;
        const char* order;
    } tables[] = {{"List", "WBS"},
                  {"SubList_Fml", "ItemID"},
                  {"GYBB03", "WBS, DECount"},
                  {"BD01", "XNo"},
                  {"BD04_4H", "WBS, DECount"},
                  {"BD04_4", "WBS, RCJCode"},
                  {"BD04_3H", "WBS, PageNo"},
                  {"BD04_3F", "WBS, PageNo, RCJCode"},
                  {"GYBB08H", "rowid"}};
    for (const auto& t : tables) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE FID = %2 ORDER BY %3")
                                       .arg(QLatin1String(t.table))
                                       .arg(fid)
                                       .arg(QLatin1String(t.order)),
                                   dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QString row = QLatin1String(t.table);
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const platform::Variant v = rs->Fields(i).Value();
                row += QLatin1Char('|') + (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
            }
            out << row;
        }
    }
    return out;
}

// The command: a fresh stale copy opened as the program opens it, the four
// steps timed in one transaction.
double BillCommandRun(const QString& base, const QString& work, const BillGenerated& g, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    {
        auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
        MakeBillStale(*db, g.fid);
        db->Close();
    }
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    double ms = 0;
    {
        auto project = std::make_unique<testsupport::ComputProject>(tarvo, testsupport::ComputProject::Existing{g.pid});
        auto file = project->Open(g.fid);
        QElapsedTimer timer;
        timer.start();
        {
            dao::Transaction t(*tarvo->Database());
            compute::List_Save(*tarvo, g.fid);
            bill::Comput_BD(*file);
            bill::ShareComput(*file);
            bill::BD04_4_Make(*file);
            t.Commit();
        }
        ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        *rows = BillRows(*tarvo->Database(), g.fid);
        file.reset();
        project.reset();
    }
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return ms;
}

// A formula with its names replaced by their amounts in whole yuan (halves
// away from zero) and "%" by "/100": "{12}*3%" and 1,000,000 give
// "1000000*3/100".
QString ExpandWhole(const QString& formula, const std::function<double(const QString&)>& amount) {
    static const QRegularExpression name(QStringLiteral("\\{([^}]*)\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = name.globalMatch(formula); it.hasNext();) {
        const auto m = it.next();
        out += formula.mid(last, m.capturedStart() - last);
        out += QString::number(std::llround(amount(m.captured(1))));
        last = m.capturedEnd();
    }
    out += formula.mid(last);
    out.replace(QLatin1Char('%'), QStringLiteral("/100"));
    return out;
}

// The floor's statements, in one transaction.
void BillFloor(dao::Database& db, const BillGenerated& g) {
    const QString F = QString::number(g.fid);
    auto run = [&](const QString& sql) { db.Execute(sql.arg(F)); };
    auto amountOf = [&](const QString& wbs) {
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT JEValue FROM List WHERE FID = %1 AND WBS = :W").arg(F),
                                         dao::dbOpenSnapshot, {{QStringLiteral("W"), wbs}});
        return rs->IsEOF() ? 0.0 : rs->Fields(0).Value().ToDouble();
    };
    dao::Transaction t(db);
    // Saved copies.
    run(QStringLiteral("UPDATE List SET DJ_Save = JADJ, JE_Save = JEValue WHERE FID = %1"));
    // Share terms: each receiver's sum of the terms on its item row of table 03
    // and added to its saved amount.
    {
        QHash<QString, double> amounts;
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT WBS, JEValue FROM List WHERE FID = %1").arg(F),
                                        dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            amounts.insert(rs->Fields(0).Value().ToString(), rs->Fields(1).Value().ToDouble());
        db.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ShareIn (WBS TEXT PRIMARY KEY, Q DOUBLE)"));
        db.Execute(QStringLiteral("DELETE FROM temp.ShareIn"));
        dao::BulkStatement in(db, QStringLiteral("INSERT INTO temp.ShareIn (WBS, Q) VALUES (?1, ?2)"));
        for (auto rs = db.OpenRecordset(QStringLiteral("SELECT WBS, fmlShare FROM List WHERE FID = %1 AND "
                                                       "IFNULL(Shared, 0) = 0 AND IFNULL(fmlShare, '') <> ''")
                                            .arg(F),
                                        dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext()) {
            const QString e =
                ExpandWhole(rs->Fields(1).Value().ToString(), [&](const QString& w) { return amounts.value(w); });
            if (e.isEmpty() || e == QStringLiteral("0")) continue;
            in.Bind(1, rs->Fields(0).Value().ToString());
            in.Bind(2, basPublic::Formula_Eval(e));
            in.Run();
        }
        run(
            QStringLiteral("UPDATE GYBB03 SET QTGC = s.Q FROM temp.ShareIn AS s WHERE GYBB03.FID = %1 AND GYBB03.WBS "
                           "= s.WBS AND GYBB03.DECount = 0"));
        run(
            QStringLiteral("UPDATE List SET JEValue = List.JE_Save + g.QTGC FROM temp.ShareIn AS s, GYBB03 AS g "
                           "WHERE List.FID = %1 AND List.WBS = s.WBS AND g.FID = %1 AND g.WBS = s.WBS AND g.DECount "
                           "= 0"));
    }
    // Unit prices to the cent, bill amounts to the yuan.
    run(QStringLiteral("UPDATE List SET JADJ = FORMAT(JEValue/SLValue1, '0.00') WHERE SLValue1<>0 AND FID = %1"));
    run(QStringLiteral("UPDATE List SET JADJ = DJ_In WHERE DJ_In<>0 AND FID = %1"));
    run(
        QStringLiteral("UPDATE List SET JEValue = FORMAT(SLValue1*JADJ, '0') WHERE WBS GLOB '1.*' AND FID = %1 AND "
                       "(SLValue1<>0 OR JE_In=0)"));
    // The roll-up: every row with children the sum of the leaves below it,
    // climbing through rows that are not apportioned sources.
    run(QStringLiteral(
        "WITH RECURSIVE up(anc, je) AS (SELECT l.Parent, l.JEValue FROM List AS l WHERE l.FID = %1 AND "
        "IFNULL(l.Shared, 0) = 0 AND NOT EXISTS (SELECT 1 FROM List AS c WHERE c.FID = %1 AND c.Parent = l.WBS) "
        "UNION ALL SELECT p.Parent, up.je FROM up INNER JOIN List AS p ON p.FID = %1 AND p.WBS = up.anc WHERE "
        "IFNULL(p.Shared, 0) = 0) UPDATE List SET JEValue = s.S FROM (SELECT anc, Sum(je) AS S FROM up GROUP BY anc) "
        "AS s WHERE List.FID = %1 AND List.WBS = s.anc"));
    // 11, 12.
    run(
        QStringLiteral("UPDATE List SET JEValue = IFNULL((SELECT Sum(JEValue) FROM List WHERE isTemp<>0 AND (JE_In<>0 "
                       "OR SLValue1<>0 OR JE_Fml<>0) AND FID = %1), 0) WHERE FID = %1 AND WBS = '11'"));
    run(
        QStringLiteral("UPDATE List SET JEValue = IFNULL((SELECT ROUND(JEValue) FROM List WHERE FID = %1 AND WBS = "
                       "'1'), 0) - IFNULL((SELECT ROUND(JEValue) FROM List WHERE FID = %1 AND WBS = '11'), 0) WHERE "
                       "FID = %1 AND WBS = '12'"));
    // 18: its formula rows over the final amounts, then their sum into the row.
    {
        dao::BulkStatement set(db, QStringLiteral("UPDATE SubList_Fml SET Note = ?1, JEValue = ?2 WHERE ItemID = ?3"));
        for (auto rs = db.OpenRecordset(
                 QStringLiteral("SELECT ItemID, ComputFml FROM SubList_Fml WHERE FID = %1 AND WBS = '18'").arg(F),
                 dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext()) {
            const QString e = ExpandWhole(rs->Fields(1).Value().ToString(), amountOf);
            set.Bind(1, e);
            set.Bind(2, static_cast<double>(std::llround(basPublic::Formula_Eval(e))));
            set.Bind(3, rs->Fields(0).Value().ToInt());
            set.Run();
        }
        run(QStringLiteral(
            "UPDATE List SET JE_Fml = s.S, JEValue = JE_DE + JE_SLDJ + CAST((s.S) AS REAL), JADJ = CASE WHEN "
            "SLValue1 <> 0 THEN CAST((JE_DE + JE_SLDJ + CAST((s.S) AS REAL)) AS REAL) / SLValue1 ELSE JADJ END FROM "
            "(SELECT WBS, FORMAT(Sum(JEValue), '0') AS S FROM SubList_Fml WHERE FID = %1 AND WBS = '18' GROUP BY "
            "WBS) AS s WHERE List.FID = %1 AND List.WBS = s.WBS"));
    }
    // 20 and the bill summary with its numbers.
    const double total = std::round(amountOf(QStringLiteral("1"))) + std::round(amountOf(QStringLiteral("15"))) +
                         std::round(amountOf(QStringLiteral("18")));
    db.Execute(QStringLiteral("UPDATE List SET JEValue = :T WHERE FID = %1 AND WBS = '20'").arg(F),
               {{QStringLiteral("T"), total}});
    run(
        QStringLiteral("UPDATE List SET XNo = CAST(CASE instr(substr(WBS, 3), '.') WHEN 0 THEN substr(WBS, 3) ELSE "
                       "substr(WBS, 3, instr(substr(WBS, 3), '.') - 1) END AS INTEGER) WHERE FID = %1 AND WBS GLOB "
                       "'1.*'"));
    run(
        QStringLiteral("UPDATE List SET XNo = o.n FROM (SELECT WBS, (SELECT IFNULL(Max(intMe), 0) FROM List WHERE FID "
                       "= %1 AND Parent = '1') + ROW_NUMBER() OVER (ORDER BY lngSort) AS n FROM List WHERE FID = %1 "
                       "AND Parent = '0') AS o WHERE List.FID = %1 AND List.WBS = o.WBS"));
    run(QStringLiteral("DELETE FROM BD01 WHERE FID = %1"));
    run(
        QStringLiteral("INSERT INTO BD01 (FID, Name, JEValue, XNo) SELECT FID, Name, JEValue, XNo FROM List WHERE "
                       "(Parent = '1' OR Parent = '0') AND FID = %1"));
    if (total != 0)
        db.Execute(QStringLiteral("UPDATE List SET BLValue = CASE WHEN Class < 3 THEN FORMAT(FORMAT(JEValue, '0') * "
                                  "100 / :T, '0.00') ELSE BLValue END, ZBValue1 = CASE WHEN SLValue1 = 0 THEN 0 ELSE "
                                  "FORMAT(FORMAT(JEValue, '0') / SLValue1, '0.00') END, ZBValue2 = CASE WHEN "
                                  "SLValue2 = 0 THEN 0 ELSE FORMAT(FORMAT(JEValue, '0') / SLValue2, '0.00') END WHERE "
                                  "FID = %1")
                       .arg(F),
                   {{QStringLiteral("T"), total}});
    run(
        QStringLiteral("UPDATE GYBB08H SET JAValue = List.JEValue, JADJ = List.JADJ FROM List WHERE GYBB08H.FID = "
                       "List.FID AND GYBB08H.WBS = List.WBS AND GYBB08H.FID = %1"));
    // The analysis: table 03's rows of the analysed items, the item rows with
    // the bill's amount and unit price; their resources with the catalogue's
    // key marks and, where the item has quota lines, their positions.
    run(QStringLiteral("DELETE FROM BD04_4H WHERE FID = %1"));
    run(QStringLiteral(
        "INSERT INTO BD04_4H (FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, RGValue, CLValue, JXValue, "
        "DE999, RCJ999, QTGC, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, "
        "JADJ) SELECT g.FID, g.WBS, g.DECount, g.FXCount, g.CodeText, g.Name, g.Unit, g.Value, g.RGValue, g.CLValue, "
        "g.JXValue, g.DE999, g.RCJ999, g.QTGC, g.ZJValue, g.XCValue, g.ZJDE, g.ZJRCJ, g.JJValue, g.HJValue, "
        "g.ZBValue, g.LRValue, g.SJValue, CASE WHEN g.DECount = 0 THEN List.JEValue ELSE g.JAValue END, CASE WHEN "
        "g.DECount = 0 THEN List.JADJ ELSE g.JADJ END FROM List INNER JOIN GYBB03 AS g ON List.FID = g.FID AND "
        "List.WBS = g.WBS WHERE List.isAnalyse <> 0 AND List.FID = %1"));
    run(QStringLiteral("DELETE FROM BD04_4 WHERE FID = %1"));
    run(QStringLiteral(
        "INSERT INTO BD04_4 (FID, WBS, RCJCode, SLValue, DJValue, JEValue, Position, isKey) SELECT r.FID, r.WBS, "
        "r.RCJCode, r.SLValue, r.DJValue, r.JEValue, CASE WHEN d.Code IS NOT NULL AND EXISTS (SELECT 1 FROM BD04_4H "
        "AS h WHERE h.FID = %1 AND h.WBS = r.WBS AND h.DECount = 0) AND EXISTS (SELECT 1 FROM SubList AS s WHERE "
        "s.FID = %1 AND s.WBS = r.WBS) THEN ROW_NUMBER() OVER (PARTITION BY r.WBS, d.Code IS NULL ORDER BY "
        "r.RCJCode % 1000, r.RCJCode) ELSE r.Position END, CASE WHEN d.Code IS NULL THEN 0 ELSE IFNULL(d.isKey, 0) "
        "END FROM List INNER JOIN RCJList_08 AS r ON List.FID = r.FID AND List.WBS = r.WBS LEFT JOIN List_DEDJ AS d "
        "ON d.Code = r.RCJCode WHERE List.isAnalyse <> 0 AND List.FID = %1"));
    // The build-up pages: line k of an item on page k \ 4 + 1, column k Mod 4
    // + 1 (k from 0), with the rates of its fee class.
    run(QStringLiteral("DELETE FROM BD04_3H WHERE FID = %1"));
    run(QStringLiteral("DELETE FROM BD04_3F WHERE FID = %1"));
    const QString lines = QStringLiteral(
        "WITH ln AS (SELECT s.*, ROW_NUMBER() OVER (PARTITION BY s.WBS ORDER BY s.DECount) - 1 AS k FROM SubList AS "
        "s WHERE s.FID = %1 AND EXISTS (SELECT 1 FROM BD04_4H AS h WHERE h.FID = %1 AND h.WBS = s.WBS AND h.DECount "
        "= 0) AND EXISTS (SELECT 1 FROM BD04_4 AS b INNER JOIN List_DEDJ AS d ON d.Code = b.RCJCode WHERE b.FID = %1 "
        "AND b.WBS = s.WBS)) ");
    {
        static const char* const kLineColumn[] = {"ItemName", "SubItemName", "Unit",    "Value",  "CodeText", "f.ZJFL",
                                                  "ZJValue",  "f.XCFL",      "XCValue", "f.JJFL", "JJValue",  "ZBValue",
                                                  "LRValue",  "SJValue",     "JAValue", "JADJ"};
        static const char* const kPageColumn[] = {"ItemName", "SubItemName", "Unit",    "Value", "CodeText", "ZJFL",
                                                  "ZJValue",  "XCFL",        "XCValue", "JJFL",  "JJValue",  "ZBValue",
                                                  "LRValue",  "SJValue",     "JAValue", "JADJ"};
        QStringList names, values;
        for (int c = 1; c <= 4; ++c)
            for (int i = 0; i < 16; ++i) {
                names << QLatin1String(kPageColumn[i]) + QString::number(c);
                const QString source = QLatin1String(kLineColumn[i]).startsWith(QLatin1String("f."))
                                           ? QLatin1String(kLineColumn[i])
                                           : QStringLiteral("ln.") + QLatin1String(kLineColumn[i]);
                values << QStringLiteral("Max(CASE WHEN ln.k % 4 = %1 THEN %2 END)").arg(c - 1).arg(source);
            }
        run(lines +
            QStringLiteral("INSERT INTO BD04_3H (FID, WBS, PageNo, FXCount, Name, Unit, Value, CodeText, JADJ, "
                           "QTGC, ") +
            names.join(QStringLiteral(", ")) +
            QStringLiteral(") SELECT %1, h.WBS, ln.k / 4 + 1, h.FXCount, h.Name, h.Unit, h.Value, h.CodeText, h.JADJ, "
                           "h.QTGC, ") +
            values.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM ln INNER JOIN BD04_4H AS h ON h.FID = %1 AND h.WBS = ln.WBS AND h.DECount = 0 LEFT "
                           "JOIN List_FL AS f ON f.FID = %2 AND f.Code = ln.FLNo GROUP BY h.WBS, ln.k / 4")
                .arg(QStringLiteral("%1"), QString::number(g.fl)));
    }
    {
        QStringList names, values;
        for (int c = 1; c <= 4; ++c)
            for (const auto& [column, source] : {std::pair{"DEValue", "TZDEValue"}, std::pair{"SLValue", "SLValue"},
                                                 std::pair{"JEValue", "JEValue"}}) {
                names << QLatin1String(column) + QString::number(c);
                values << QStringLiteral("Max(CASE WHEN ln.k % 4 = %1 THEN v.%2 END)")
                              .arg(c - 1)
                              .arg(QLatin1String(source));
            }
        run(lines + QStringLiteral("INSERT INTO BD04_3F (FID, WBS, PageNo, RCJCode, ") +
            names.join(QStringLiteral(", ")) + QStringLiteral(") SELECT %1, ln.WBS, ln.k / 4 + 1, v.RCJCode, ") +
            values.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM ln INNER JOIN [Value] AS v ON v.DEID = ln.DEID INNER JOIN BD04_4 AS b ON b.FID = %1 "
                           "AND b.WBS = ln.WBS AND b.RCJCode = v.RCJCode INNER JOIN List_DEDJ AS d ON d.Code = "
                           "v.RCJCode GROUP BY ln.WBS, ln.k / 4, v.RCJCode"));
    }
    t.Commit();
}

double BillFloorRun(const QString& base, const QString& work, const BillGenerated& g, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(work);
    const auto db = tarvo->Database();
    MakeBillStale(*db, g.fid);
    QElapsedTimer timer;
    timer.start();
    BillFloor(*db, g);
    // The analysis is brought to the bill's amounts as the command's last step
    // does: the floor has no simpler way to the same rows.
    bill::Analysis_Balance(*tarvo, g.fid);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    *rows = BillRows(*db, g.fid);
    tarvo->Close();
    return ms;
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
    const BillGenerated g = GenerateBill(base);
    std::vector<double> commands, floors;
    for (int i = 0; i < kBillRuns; ++i) {
        QStringList a, b;
        commands.push_back(BillCommandRun(base, work, g, &a));
        floors.push_back(BillFloorRun(base, work, g, &b));
        if (i == 0) {
            std::printf("rows compared: %lld\n", static_cast<long long>(a.size()));
            if (a != b) {
                qsizetype k = 0;
                while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
                const QString row = k < a.size() ? a[k] : b[k];
                std::fprintf(stderr, "%s: the bill steps and their floor leave different rows:\n  %s\n  %s\n",
                             qPrintable(row.section(QLatin1Char('|'), 0, 0)),
                             k < a.size() ? qPrintable(a[k]) : "(none)", k < b.size() ? qPrintable(b[k]) : "(none)");
                return 1;
            }
        }
    }
    const double command = bench::Median(commands), floor = bench::Median(floors);
    std::printf("bill steps (List_Save, Comput_BD, ShareComput, BD04_4_Make; median of %d): %.1f ms\n", kBillRuns,
                command);
    std::printf("floor (set-based statements, median of %d): %.1f ms\n", kBillRuns, floor);
    std::printf("ratio bill steps/floor = %.2f\n", command / floor);
    return 0;
}
