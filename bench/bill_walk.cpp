// The bill tools of a bid-section file against their floor.
//   build/bench/bench_bill_walk
// A route bid-section file whose bill has 40 chapters of 100 items, every
// fifth item with two rows below it, every leaf with one quota line of eight
// consumption rows and one individual price (TZDJ), and the top-level rows 11,
// 12, 15 (with 15.1 to 15.3), 18 and 20, numbered in tree order: 5,649 items,
// 4,800 quota lines, 38,400 consumption rows. The commands run as the tests run
// them, handed the item list's side without a window (itemlist::ItemListRows,
// the file's tree in memory). Four cases, each command run and each floor run
// on its own fresh copy of the generated file:
//   1 GridAddPrevious on 1.1.1 and the new row stored, in one transaction as
//     Data_New holds it: 1.1.1 .. 1.1.100 move up one number with their
//     subtrees, every later row's lngSort grows by 1;
//   2 GridDelete of chapter 1.1 (141 rows and their sub-rows); chapters 1.2 ..
//     1.40 move down one number with their subtrees, the positions close up;
//   3 ClassDown of 1.2.6 .. 1.2.100 under 1.2.5 (an item without quota lines,
//     which takes children; its own two stay first);
//   4 aDeepSeach of the whole file without a window (the tree built in memory
//     by initTreeView, then the walk) over positions and depths made stale
//     first (outside the timing), so that every row is written.
// The floor of each case stores the same result by set-based SQL in one
// transaction on the same kind of file with the same connection settings (for
// case 3, whose command shows its result in the grid and the tree, followed by
// one read of the file's items): one
// statement per kind of change (codes through a temporary prefix, because the
// engine checks the unique key row by row; the sub-rows follow through the
// same cascade), and for case 4 one UPDATE … FROM a recursive query of the
// pre-order positions and depths. After each case the rows of List, SubList,
// [Value], TZDJ, SubList_SLDJ and SubList_Fml that command and floor left are
// compared; a difference stops the program with a message naming the case.
// Each figure is the median of five runs; the last lines are
// "ratio <case> command/floor = x.xx", the target at most 5 for each.
// TARVO_BENCH_ONLY=<case> (GridAddPrevious, GridDelete, ClassDown, aDeepSeach)
// runs one case alone, for a profile.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "bill/BillEdit.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "itemlist/ItemListRows.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"

namespace {

// Runs per case; TARVO_BENCH_RUNS=<n> sets another count (1 for a profile).
int Runs() {
    const int n = qEnvironmentVariableIntValue("TARVO_BENCH_RUNS");
    return n > 0 ? n : bench::Runs(5);
}
constexpr std::int32_t kFID = 200;
const QString F = QString::number(kFID);

using bench::Median;

// The generated file in the fresh system database at base.
void Generate(dao::Database& db) {
    dao::Connection& c = *db.connection();
    dao::Transaction t(db);
    c.Exec(QStringLiteral("INSERT INTO Project (PID, PType, Name, UserName) VALUES (1, 0, '清单项目', 'ADMIN')"));
    c.Exec(QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (%1, 12, '一标段', 'ADMIN')").arg(F));
    c.Exec(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType, SumFlag) VALUES (1, %1, 12, 0)").arg(F));
    c.Exec(QStringLiteral(
               "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40), "
               "i(y) AS (SELECT 1 UNION ALL SELECT y + 1 FROM i WHERE y < 100), "
               "j(z) AS (SELECT 1 UNION ALL SELECT 2) "
               "INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, SLValue1, lngSort) "
               "SELECT %1, '1', '0', 1, 1, '1', '工程量清单', NULL, 0, 1 "
               "UNION ALL SELECT %1, '1.' || x, '1', 2, x, '', '第' || x || '章', NULL, 0, 2 + (x - 1) * 141 FROM c "
               "UNION ALL SELECT %1, '1.' || x || '.' || y, '1.' || x, 3, y, x || '-' || y, '细目', 'm3', y * 0.5, "
               "2 + (x - 1) * 141 + y + 2 * ((y - 1) / 5) FROM c, i "
               "UNION ALL SELECT %1, '1.' || x || '.' || y || '.' || z, '1.' || x || '.' || y, 4, z, "
               "x || '-' || y || '-' || z, '子目', 'm3', z, 2 + (x - 1) * 141 + y + 2 * ((y - 1) / 5) + z "
               "FROM c, i, j WHERE y % 5 = 0 "
               "UNION ALL SELECT %1, '11', '0', 1, 11, '11', '暂定金额小计', NULL, 0, 5642 "
               "UNION ALL SELECT %1, '12', '0', 1, 12, '12', '清单合计', NULL, 0, 5643 "
               "UNION ALL SELECT %1, '15', '0', 1, 15, '15', '计日工', NULL, 0, 5644 "
               "UNION ALL SELECT %1, '15.' || z, '15', 2, z, z, '计日工' || z, NULL, 0, 5644 + z FROM "
               "(SELECT 1 AS z UNION ALL SELECT 2 UNION ALL SELECT 3) "
               "UNION ALL SELECT %1, '18', '0', 1, 18, '18', '不可预见费', NULL, 0, 5648 "
               "UNION ALL SELECT %1, '20', '0', 1, 20, '20', '投标价', NULL, 0, 5649")
               .arg(F));
    const QString leaves = QStringLiteral("FID = %1 AND ((Class = 3 AND intMe % 5 <> 0) OR Class = 4)").arg(F);
    c.Exec(QStringLiteral("INSERT INTO SubList (FID, WBS, DECount, DECode, FID_DE, DEType, Value) SELECT FID, WBS, 1, "
                          "1001001, 1, 1, 1 FROM List WHERE %1 ORDER BY lngSort")
               .arg(leaves));
    c.Exec(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue) SELECT s.FID, s.DEID, r.code, 1.5 FROM "
                          "SubList s, (SELECT 1 AS code UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 101 "
                          "UNION ALL SELECT 102 UNION ALL SELECT 103 UNION ALL SELECT 1001 UNION ALL SELECT 1002) r "
                          "WHERE s.FID = %1")
               .arg(F));
    c.Exec(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) SELECT FID, WBS, 101, 850 FROM List WHERE %1")
               .arg(leaves));
    t.Commit();
}

// Positions reversed and depths 0: every row must be written (case 4).
void MakeStale(dao::Database& db) {
    db.connection()->Exec(
        QStringLiteral("UPDATE List SET lngSort = 100000 - lngSort, Class = 0 WHERE FID = %1").arg(F));
}

// What a case leaves: every row of the file's tables, every column.
QStringList Rows(dao::Database& db) {
    QStringList out;
    const struct {
        const char* table;
        const char* order;
    } tables[] = {{"List", "WBS"}, {"SubList", "DEID"}, {"[Value]", "DEID, RCJCode"},
                  {"TZDJ", "WBS, RCJCode"}, {"SubList_SLDJ", "WBS, ItemCount"}, {"SubList_Fml", "ItemID"}};
    for (const auto& t : tables) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE FID = %2 ORDER BY %3")
                                       .arg(QLatin1String(t.table), F, QLatin1String(t.order)),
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

// A segment of the code after a prefix of n characters, and the rest after it.
QString Segment(const QString& code, int n) {
    const QString s = QStringLiteral("substr(%1, %2)").arg(code).arg(n + 1);
    return QStringLiteral("CAST(CASE instr(%1, '.') WHEN 0 THEN %1 ELSE substr(%1, 1, instr(%1, '.') - 1) END AS "
                          "INTEGER)")
        .arg(s);
}
QString Rest(const QString& code, int n) {
    const QString s = QStringLiteral("substr(%1, %2)").arg(code).arg(n + 1);
    return QStringLiteral("CASE instr(%1, '.') WHEN 0 THEN '' ELSE substr(%1, instr(%1, '.')) END").arg(s);
}

// Reads every item of the file, each column's value, as a window reads them to
// show them: in table order, the least such a read costs (the order of the
// display would add a sort).
void ReadBack(dao::Connection& c) {
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM List NOT INDEXED WHERE FID = %1").arg(F).toUtf8();
    if (sqlite3_prepare_v2(c.db(), sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "read back: %s\n", sqlite3_errmsg(c.db()));
        std::exit(1);
    }
    // Each value as it is stored: a number is not turned into text.
    std::int64_t sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int col = 0; col < sqlite3_column_count(s); ++col) switch (sqlite3_column_type(s, col)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(s, col); break;
                case SQLITE_FLOAT: sum += static_cast<std::int64_t>(sqlite3_column_double(s, col)); break;
                case SQLITE_NULL: break;
                default: sum += sqlite3_column_bytes(s, col); break;
            }
    sqlite3_finalize(s);
    if (sum == 0) std::exit(1);
}

// The floors, each in one transaction.
void Floor(dao::Database& db, int which) {
    dao::Connection& c = *db.connection();
    dao::Transaction t(db);
    switch (which) {
        case 1:
            // 1.1.1 .. 1.1.100 one number up with their subtrees; a new 1.1.1 at 3.
            c.Exec(QStringLiteral("UPDATE List SET lngSort = lngSort + 1 WHERE FID = %1 AND lngSort >= 3").arg(F));
            c.Exec(QStringLiteral("UPDATE List SET WBS = '~' || WBS WHERE FID = %1 AND WBS LIKE '1.1.%'").arg(F));
            c.Exec(QStringLiteral("UPDATE List SET WBS = '1.1.' || (%2 + 1) || %3, Parent = CASE Parent WHEN '1.1' "
                                  "THEN '1.1' ELSE '1.1.' || (%2 + 1) END, intMe = CASE Parent WHEN '1.1' THEN intMe "
                                  "+ 1 ELSE intMe END WHERE FID = %1 AND WBS LIKE '~1.1.%'")
                       .arg(F, Segment("WBS", 5), Rest("WBS", 5)));
            c.Exec(QStringLiteral("INSERT INTO List (FID, WBS, Parent, intMe, Class, lngSort) VALUES (%1, '1.1.1', "
                                  "'1.1', 1, 3, 3)")
                       .arg(F));
            break;
        case 2:
            // Chapter 1.1 goes; 1.2 .. 1.40 one number down; positions close up.
            c.Exec(QStringLiteral("DELETE FROM List WHERE FID = %1 AND (WBS = '1.1' OR WBS LIKE '1.1.%')").arg(F));
            c.Exec(QStringLiteral("UPDATE List SET lngSort = lngSort - 141 WHERE FID = %1 AND lngSort > 142").arg(F));
            c.Exec(QStringLiteral("UPDATE List SET WBS = '~' || WBS WHERE FID = %1 AND WBS LIKE '1.%'").arg(F));
            c.Exec(QStringLiteral("UPDATE List SET WBS = '1.' || (%2 - 1) || %3, Parent = CASE Parent WHEN '1' THEN "
                                  "'1' ELSE '1.' || (%2 - 1) || substr(Parent, 3 + length(%2)) END, intMe = CASE "
                                  "Parent WHEN '1' THEN intMe - 1 ELSE intMe END WHERE FID = %1 AND WBS LIKE '~1.%'")
                       .arg(F, Segment("WBS", 3), Rest("WBS", 3)));
            break;
        case 3:
            // 1.2.6 .. 1.2.100 with their subtrees under 1.2.5 as 1.2.5.3 .. 1.2.5.97.
            c.Exec(QStringLiteral("UPDATE List SET WBS = '1.2.5.' || (%2 - 3) || %3, Parent = CASE Parent WHEN '1.2' "
                                  "THEN '1.2.5' ELSE '1.2.5.' || (%2 - 3) END, intMe = CASE Parent WHEN '1.2' THEN "
                                  "intMe - 3 ELSE intMe END, Class = Class + 1 WHERE FID = %1 AND WBS LIKE '1.2.%' "
                                  "AND %2 >= 6")
                       .arg(F, Segment("WBS", 4), Rest("WBS", 4)));
            // The command shows its result: the grid and the tree read the
            // file's items again. The least of that is one read of every item,
            // every column; it follows the commit.
            t.Commit();
            ReadBack(c);
            return;
            break;
        default:
            // Every row its pre-order position and depth, siblings by intMe.
            c.Exec(QStringLiteral(
                       "WITH RECURSIVE t(id, wbs, path, depth) AS (SELECT rowid, WBS, printf('%05d', intMe), 1 FROM "
                       "List WHERE FID = %1 AND Parent IN ('0', '') UNION ALL SELECT l.rowid, l.WBS, t.path || "
                       "printf('%05d', l.intMe), t.depth + 1 FROM List l INNER JOIN t ON l.FID = %1 AND l.Parent = "
                       "t.wbs) UPDATE List SET lngSort = o.pos, Class = o.depth FROM (SELECT id, row_number() OVER "
                       "(ORDER BY path) AS pos, depth FROM t) AS o WHERE List.rowid = o.id")
                       .arg(F));
            break;
    }
    t.Commit();
}

// Opens the work copy as the program's data-access object with the file
// selected in an open project.
std::shared_ptr<clsDB_Tarvo> Open(const QString& path) {
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(path);
    basMain::gclsDB_Tarvo = tarvo;
    basMain::gclsProject = std::make_shared<clsProject>();
    basMain::gclsProject->PID = 1;
    basMain::gclsProject->PType = Kinds::ToInt(PType::YS);
    tarvo->tblProject->Seek(QStringLiteral("="), {1});
    const QString key = basPublic::File_Key(FType::LXB, kFID);
    basMain::gclsProject->mFiles_XX().File_Add(key);
    basMain::gclsProject->mFiles_XX().List_Load(key);
    return tarvo;
}

void Close(std::shared_ptr<clsDB_Tarvo>& tarvo) {
    basMain::gclsProject.reset();
    basMain::gclsDB_Tarvo.reset();
    tarvo->Close();
    tarvo.reset();
}

// The bookmarks of the grid's rows whose code passes keep.
void SelectWhere(itemlist::ItemListRows& list, const std::function<bool(dao::Recordset&)>& keep) {
    auto rs = list.Grid().Recordset().Clone();
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (keep(*rs)) list.Grid().SelAdd(rs->Bookmark());
}

// One run of a command on a fresh copy: ms, and the rows it left in *rows.
double Command(const QString& base, const QString& work, int which, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    if (which == 4) {
        auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
        MakeStale(*db);
        db->Close();
    }
    auto tarvo = Open(work);
    QElapsedTimer timer;
    double ms = 0;
    if (which == 4) {
        timer.start();
        itemlist::ItemListRows list;
        list.aDeepSeach();
        ms = timer.nsecsElapsed() / 1e6;
    } else {
        itemlist::ItemListRows list;
        auto text = [](dao::Recordset& rs, const char* f) { return rs.Fields(QLatin1String(f)).Value().ToString(); };
        if (which == 1) {
            list.Grid().Find(QStringLiteral("1.1.1"));
            timer.start();
            dao::Transaction t(*tarvo->Database());
            bill::GridAddPrevious(list.Grid());
            t.Commit();
        } else if (which == 2) {
            SelectWhere(list, [&](dao::Recordset& rs) { return text(rs, "WBS") == QLatin1String("1.1"); });
            timer.start();
            bill::GridDelete(list);
        } else {
            SelectWhere(list, [&](dao::Recordset& rs) {
                return text(rs, "Parent") == QLatin1String("1.2") && rs.Fields(QStringLiteral("intMe")).Value().ToInt() >= 6;
            });
            timer.start();
            bill::ClassDown(list);
        }
        ms = timer.nsecsElapsed() / 1e6;
    }
    *rows = Rows(*tarvo->Database());
    Close(tarvo);
    return ms;
}

double FloorRun(const QString& base, const QString& work, int which, QStringList* rows) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
    if (which == 4) MakeStale(*db);
    QElapsedTimer timer;
    timer.start();
    Floor(*db, which);
    const double ms = timer.nsecsElapsed() / 1e6;
    *rows = Rows(*db);
    db->Close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::StopOnMessages();
    const QString baseFolder = dir.path() + QStringLiteral("/base");
    QDir().mkpath(baseFolder);
    {
        auto tarvo = bench::OpenFreshSystem(baseFolder);
        Generate(*tarvo->Database());
        tarvo->Close();
        basMain::gclsDB_Tarvo.reset();
    }
    const QString base = baseFolder + QStringLiteral("/TARVO.MDB");
    const QString work = dir.path() + QStringLiteral("/TARVO.MDB");
    basMain::strAppPath = dir.path() + QStringLiteral("/");

    const char* names[] = {"", "GridAddPrevious", "GridDelete", "ClassDown", "aDeepSeach"};
    double ratios[5] = {};
    // TARVO_BENCH_ONLY=<case> runs that case alone (a profile of one case; no
    // ratio printed for the others).
    const QString only = qEnvironmentVariable("TARVO_BENCH_ONLY");
    for (int which = 1; which <= 4; ++which) {
        if (!only.isEmpty() && only != QLatin1String(names[which])) continue;
        std::vector<double> commands, floors;
        for (int run = 0; run < Runs(); ++run) {
            QStringList a, b;
            commands.push_back(Command(base, work, which, &a));
            floors.push_back(FloorRun(base, work, which, &b));
            if (a != b) {
                qsizetype i = 0;
                while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
                std::fprintf(stderr, "%s: the command and its floor leave different rows:\n  %s\n  %s\n", names[which],
                             i < a.size() ? qPrintable(a[i]) : "(none)", i < b.size() ? qPrintable(b[i]) : "(none)");
                return 1;
            }
        }
        const double c = Median(commands), f = Median(floors);
        ratios[which] = c / f;
        std::printf("%-16s command (median of %d) %9.1f ms   floor %9.1f ms\n", names[which], Runs(), c, f);
    }
    for (int which = 1; which <= 4; ++which)
        if (only.isEmpty() || only == QLatin1String(names[which]))
            std::printf("ratio %s command/floor = %.2f\n", names[which], ratios[which]);
    return 0;
}
