// The item subtree commands against their floor.
//   build/bench/bench_subtree
// A route file whose item 1 has 3,000 consecutively numbered children and
// whose item 2 has 20 children of 24 leaves each (501 items); every leaf has a
// formula line and two quota lines of eight consumption rows. Two cases, each
// on fresh files of its own per run:
//   move  Nodes_MoveTo of the last child of item 1 (1.3000) to the first place
//         (1.1): the item is parked after the run, the 2,999 siblings shift one
//         place down, the item takes 1.1; the sub-rows follow by the cascade.
//   copy  Nodes_CopyTo of item 2 with its subtree and sub-rows into another
//         route file as 1.5.
// The floor of each makes the same row changes with a few set-based statements
// in one transaction, on files built the same way in the same run. Prints the
// median of each and one line per case, "ratio <case> command/floor = x.xx";
// the target is at most 10 for both (per-row re-queries and quadratic walks
// show as far more).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "BenchSupport.h"

#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "project/basPublic_RowTree.h"

namespace {

const int kRuns = bench::Runs(3);
constexpr int kRun = 3000;     // children of item 1
constexpr int kBranches = 20;  // children of item 2
constexpr int kLeaves = 24;    // leaves of each of them

QString Series(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

std::int32_t NewFile(dao::Database& db, const QString& name) {
    db.Execute(
        QStringLiteral("INSERT INTO FileName (FType, Name, UserName) VALUES (10, %1, 'ADMIN')").arg(dao::Quote(name)));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT MAX(FID) FROM FileName"), dao::dbOpenSnapshot);
    return rs->Fields(0).Value().ToInt();
}

// Items with the code expression wbs (over i of the series) under parent.
void AddItems(dao::Database& db, std::int32_t fid, int n, const QString& wbs, const QString& parent, int cls,
              const QString& me) {
    db.Execute(Series(n) + QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name) SELECT %1, "
                                          "%2, %3, %4, %5, %5, 'n' || %2 FROM n")
                               .arg(fid)
                               .arg(wbs, parent)
                               .arg(cls)
                               .arg(me));
}

struct Files {
    std::int32_t from = 0, to = 0;
};

// The source file and the (one-item) target file of a run.
Files Build(dao::Database& db, int run, const char* what) {
    Files f;
    f.from = NewFile(db, QStringLiteral("路线%1%2").arg(QLatin1String(what)).arg(run));
    f.to = NewFile(db, QStringLiteral("目标%1%2").arg(QLatin1String(what)).arg(run));
    dao::Transaction t(db);
    AddItems(db, f.from, 1, QStringLiteral("'1'"), QStringLiteral("''"), 1, QStringLiteral("1"));
    AddItems(db, f.from, 1, QStringLiteral("'2'"), QStringLiteral("''"), 1, QStringLiteral("2"));
    AddItems(db, f.from, kRun, QStringLiteral("'1.' || i"), QStringLiteral("'1'"), 2, QStringLiteral("i"));
    AddItems(db, f.from, kBranches, QStringLiteral("'2.' || i"), QStringLiteral("'2'"), 2, QStringLiteral("i"));
    AddItems(db, f.from, kBranches * kLeaves,
             QStringLiteral("'2.' || ((i - 1) / %1 + 1) || '.' || ((i - 1) % %1 + 1)").arg(kLeaves),
             QStringLiteral("'2.' || ((i - 1) / %1 + 1)").arg(kLeaves), 3,
             QStringLiteral("((i - 1) % %1 + 1)").arg(kLeaves));
    AddItems(db, f.to, 1, QStringLiteral("'1'"), QStringLiteral("''"), 1, QStringLiteral("1"));
    // The leaves: items of class 2 under 1 and of class 3.
    const QString leaves =
        QStringLiteral("SELECT FID, WBS FROM List WHERE FID = %1 AND (Parent = '1' OR Class = 3)").arg(f.from);
    db.Execute(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, ItemCount, Name, ComputFml) SELECT FID, WBS, 1, "
                              "'f', '1+1' FROM (%1)")
                   .arg(leaves));
    db.Execute(Series(2) + QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, DECode, FID_DE, DEType, Value, "
                                          "RGValue, CLValue, JXValue) SELECT l.FID, l.WBS, n.i, 1001000 + n.i, 1, 1, "
                                          "2.5, 1, 2, 3 FROM (%1) AS l, n ORDER BY l.WBS, n.i")
                               .arg(leaves));
    db.Execute(Series(8) + QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, SLValue) SELECT s.FID, "
                                          "s.DEID, n.i, n.i * 0.5, 1 FROM SubList AS s, n WHERE s.FID = %1")
                               .arg(f.from));
    t.Commit();
    return f;
}

// The columns of table, bracketed, without those of skip.
QStringList Columns(dao::Database& db, const QString& table, const QStringList& skip) {
    QStringList out;
    for (const dao::FieldDef& f : db.TableDefs(table).fields)
        if (!skip.contains(f.name, Qt::CaseInsensitive)) out << QLatin1Char('[') + f.name + QLatin1Char(']');
    return out;
}

// The move's floor: the last child parked after the run, the run shifted one
// place down (through a temporary code, so that no code is held twice), the
// parked child given the first place; the cascade carries the sub-rows.
void MoveFloor(dao::Database& db, std::int32_t fid) {
    dao::Transaction t(db);
    const QString f = QString::number(fid);
    db.Execute(QStringLiteral("UPDATE List SET WBS = '1.%1', intMe = %1 WHERE FID = %2 AND WBS = '1.%3'")
                   .arg(kRun + 1)
                   .arg(f)
                   .arg(kRun));
    db.Execute(QStringLiteral("UPDATE List SET WBS = '~' || WBS WHERE FID = %1 AND Parent = '1' AND intMe < %2")
                   .arg(f)
                   .arg(kRun));
    db.Execute(QStringLiteral("UPDATE List SET WBS = '1.' || (intMe + 1), intMe = intMe + 1 WHERE FID = %1 AND "
                              "Parent = '1' AND WBS LIKE '~*'")
                   .arg(f));
    db.Execute(
        QStringLiteral("UPDATE List SET WBS = '1.1', intMe = 1 WHERE FID = %1 AND WBS = '1.%2'").arg(f).arg(kRun + 1));
    t.Commit();
}

// The copy's floor: one INSERT … SELECT per table; the quota lines keep their
// order with their DEIDs moved past the largest one.
void CopyFloor(dao::Database& db, const Files& f) {
    dao::Transaction t(db);
    const QString from = QString::number(f.from), to = QString::number(f.to);
    const QString inTree = QStringLiteral("FID = %1 AND (WBS = '2' OR WBS LIKE '2.*')").arg(from);
    const QString newWbs = QStringLiteral("'1.5' || substr(WBS, 2)");
    db.Execute(
        QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, %1) SELECT %2, %3, CASE WHEN WBS = "
                       "'2' THEN '1' ELSE '1.5' || substr(Parent, 2) END, Class + 1, CASE WHEN WBS = '2' THEN "
                       "5 ELSE intMe END, %1 FROM List WHERE %4")
            .arg(Columns(db, "List", {"FID", "WBS", "Parent", "Class", "intMe"}).join(", "), to, newWbs, inTree));
    const QStringList fml = Columns(db, "SubList_Fml", {"FID", "WBS", "ItemID"});
    db.Execute(QStringLiteral("INSERT INTO SubList_Fml (FID, WBS, %1) SELECT %2, %3, %1 FROM SubList_Fml WHERE %4 "
                              "ORDER BY ItemID")
                   .arg(fml.join(", "), to, newWbs, inTree));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT (SELECT MAX(DEID) FROM SubList) - (SELECT MIN(DEID) FROM "
                                              "SubList WHERE %1) + 1")
                                   .arg(inTree),
                               dao::dbOpenSnapshot);
    const QString offset = QString::number(rs->Fields(0).Value().ToInt());
    rs->Close();
    const QStringList sub = Columns(db, "SubList", {"FID", "WBS", "DEID"});
    db.Execute(QStringLiteral("INSERT INTO SubList (DEID, FID, WBS, %1) SELECT DEID + %2, %3, %4, %1 FROM SubList "
                              "WHERE %5 ORDER BY DEID")
                   .arg(sub.join(", "), offset, to, newWbs, inTree));
    for (const char* table : {"Value", "TZPB_HL", "TZPB_SJ", "TZRCJ"}) {
        const QStringList cols = Columns(db, QLatin1String(table), {"FID", "DEID"});
        db.Execute(QStringLiteral("INSERT INTO [%1] (FID, DEID, %2) SELECT %3, DEID + %4, %2 FROM [%1] WHERE DEID IN "
                                  "(SELECT DEID FROM SubList WHERE %5)")
                       .arg(QLatin1String(table), cols.join(", "), to, offset, inTree));
    }
    t.Commit();
}

// What a case leaves, to compare the command with its floor: the rows of the
// target file by table, and where the moved item and its sub-rows are.
QString Outcome(dao::Database& db, const Files& f) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM List WHERE FID = %2), (SELECT COUNT(*) FROM SubList WHERE FID = "
                       "%2), (SELECT COUNT(*) FROM [Value] WHERE FID = %2), (SELECT COUNT(*) FROM SubList_Fml WHERE "
                       "FID = %2), (SELECT group_concat(Name || '@' || WBS || '/' || intMe) FROM List WHERE FID = %1 "
                       "AND WBS IN ('1.1', '1.2', '1.3000') ORDER BY WBS), (SELECT COUNT(*) FROM SubList WHERE FID = "
                       "%1 AND WBS = '1.1' AND DECode = 1001002), (SELECT group_concat(WBS || ':' || Parent || ':' || "
                       "Class || ':' || intMe, ' ') FROM List WHERE FID = %2 AND WBS IN ('1.5', '1.5.3', '1.5.3.7'))")
            .arg(f.from)
            .arg(f.to),
        dao::dbOpenSnapshot);
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i) out << rs->Fields(i).Value().ToString();
    return out.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    basMain::strAppPath = dir.path() + QStringLiteral("/");
    dao::Database& db = *tarvo->Database();

    std::vector<double> moves, moveFloors, copies, copyFloors;
    for (int run = 0; run < kRuns; ++run) {
        const Files cmd = Build(db, run, "命令");
        const Files floor = Build(db, run, "基准");
        QElapsedTimer timer;
        {
            auto rs = tarvo->List_Load(cmd.from);
            basPublic::RowTree tree(*rs);
            timer.start();
            basPublic::Nodes_MoveTo(rs.get(), tree, tree.Node(QStringLiteral("1.%1").arg(kRun)), QStringLiteral("1.1"));
            moves.push_back(timer.nsecsElapsed() / 1e6);
        }
        {
            auto rs = tarvo->List_Load(cmd.from);
            basPublic::RowTree tree(*rs);
            timer.restart();
            basPublic::Nodes_CopyTo(rs.get(), tree.Node(QStringLiteral("2")), QStringLiteral("1.5"), cmd.to);
            copies.push_back(timer.nsecsElapsed() / 1e6);
        }
        timer.restart();
        MoveFloor(db, floor.from);
        moveFloors.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        CopyFloor(db, floor);
        copyFloors.push_back(timer.nsecsElapsed() / 1e6);
        const QString a = Outcome(db, cmd), b = Outcome(db, floor);
        if (a != b) {
            tarvo->Close();
            std::fprintf(stderr, "the command and its floor differ:\n  %s\n  %s\n", qPrintable(a), qPrintable(b));
            return 1;
        }
    }
    const double move = bench::Median(moves), moveFloor = bench::Median(moveFloors);
    const double copy = bench::Median(copies), copyFloor = bench::Median(copyFloors);
    std::printf("move  command (median of %d) %9.1f ms   floor %9.1f ms\n", kRuns, move, moveFloor);
    std::printf("copy  command (median of %d) %9.1f ms   floor %9.1f ms\n", kRuns, copy, copyFloor);
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    std::printf("ratio move command/floor = %.2f\n", move / moveFloor);
    std::printf("ratio copy command/floor = %.2f\n", copy / copyFloor);
    return 0;
}
