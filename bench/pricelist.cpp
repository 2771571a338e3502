// The price list pane of a unit-price file against its floor, offscreen.
//   build/bench/bench_pricelist
// A unit-price file of 3,000 price rows (1,000 labour, 1,000 material and
// 1,000 machine codes, each with its dictionary row; the machines with shift
// quotas) and 300 computed materials, each with two sources and two freight
// legs. Timed on the window frmList_DJ: each of the three tab changes (filter,
// sort, reopen, bind, the lower pane, until the grid's model reports its rows)
// and a row change on "材料" that reloads the material's sources and legs. The
// floor reads the same rows through prepared statements on a second
// connection: the three filtered and sorted selects, and the two loaders of
// one material. Prints the median of each and one line per operation,
// "ratio <operation>/floor = x.xx"; the target is at most 5 for each.

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "database/basPublic_Codes.h"
#include "platform/dao/Dao.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/TabStrip.h"
#include "project/clsFiles_DJ.h"
#include "project/clsProject.h"
#include "support/ComputProject.h"
#include "unitprice/clsFile_DJ.h"
#include "unitprice_gui/frmList_DJ.h"
#include "unitprice_gui/frmSubList_CL.h"
#include "unitprice_gui/frmSubList_JX.h"

namespace {

const int kRuns = bench::Runs(7);
constexpr int kMaterials = 300;

QString Series(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n - 1);
}

// The codes of a class by position i (0 .. 999): labour keeps remainders below
// 10, materials 10 .. 389, machines 395 .. 994.
const char* const kLabour = "(i / 10) * 1000 + i % 10";
const char* const kMaterial = "(i / 380) * 1000 + 10 + i % 380";
const char* const kMachine = "(i / 600) * 1000 + 395 + i % 600";

// The unit-price file of the project (with its template properties) and its rows.
std::int32_t BuildFile(dao::Database& db, testsupport::ComputProject& project) {
    const std::int32_t fid = project.UnitPriceFile(QStringLiteral("基准单价"));
    dao::Transaction t(db);
    db.Execute(QStringLiteral("DELETE FROM DEJX"));
    for (const char* code : {kLabour, kMaterial, kMachine}) {
        db.Execute(Series(1000) + QStringLiteral("INSERT OR REPLACE INTO List_DEDJ (Code, Name, Unit, Value, IsKey, "
                                                 "IsNew) SELECT %1, '资源' || i, 't', 1 + i * 0.5, 0, 0 FROM n")
                                      .arg(QLatin1String(code)));
        db.Execute(Series(1000) + QStringLiteral("INSERT INTO List_DJ (FID, Code, Value) SELECT %1, %2, i FROM n")
                                      .arg(fid)
                                      .arg(QLatin1String(code)));
    }
    db.Execute(Series(1000) + QStringLiteral("INSERT INTO DEJX (JXCode, DEBBValue, DE3) SELECT %1, i, 1 FROM n")
                                  .arg(QLatin1String(kMachine)));
    db.Execute(Series(kMaterials) +
               QStringLiteral("INSERT INTO CLComput (FID, Code, ZXCount, SHRate, ZXRate, BGRate, MZValue) SELECT %1, "
                              "%2, 1, 1, 0.4, 2.5, 1 FROM n")
                   .arg(fid)
                   .arg(QLatin1String(kMaterial)));
    for (int k = 0; k < 2; ++k) {
        db.Execute(
            Series(kMaterials) +
            QStringLiteral("INSERT INTO CLYJ_List (FID, Code, [Where], SLRate, DJValue) SELECT %1, %2, '料场%3', "
                           "0.5, 10 FROM n")
                .arg(fid)
                .arg(QLatin1String(kMaterial))
                .arg(k));
        db.Execute(Series(kMaterials) +
                   QStringLiteral("INSERT INTO CLYF_List (FID, Code, [Where], ToolNo, kmValue, t_kmDJ, ZXCount, "
                                  "SLRate) SELECT %1, %2, '线路%3', %4, 12, 0.6, 1, 0.5 FROM n")
                       .arg(fid)
                       .arg(QLatin1String(kMaterial))
                       .arg(k)
                       .arg(k == 0 ? 2 : 3));
    }
    t.Commit();
    return fid;
}

double Ms(QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Steps through every row of a prepared statement, reading each column.
int Drain(sqlite3_stmt* s) {
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT)
                (void)sqlite3_column_text(s, c);
            else
                (void)sqlite3_column_double(s, c);
        }
        ++rows;
    }
    sqlite3_reset(s);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    basMain::strAppPath = dir.path() + QStringLiteral("/");
    dao::Database& db = *tarvo->Database();
    auto project = std::make_unique<testsupport::ComputProject>(tarvo, 0);
    const std::int32_t fid = BuildFile(db, *project);
    project->LoadFiles();
    basMain::gclsProject->mFiles_DJ().List_Load(basPublic::File_Key(FType::DJ, fid));

    frmList_DJ& list = frmList_DJ::Instance();
    list.resize(900, 600);
    list.show();
    list.Form_Activate();
    grid::DataGrid& grid = *list.tdbgList_DJ;
    const QString tabs[] = {QStringLiteral("人工"), QStringLiteral("材料"), QStringLiteral("机械")};

    // The floor's statements, on a connection of its own.
    sqlite3* raw = nullptr;
    sqlite3_open_v2((dir.path() + QStringLiteral("/") + SystemDatabase::FileName()).toUtf8().constData(), &raw,
                    SQLITE_OPEN_READONLY, nullptr);
    const char* const filters[] = {"List_DJ.Code % 1000 < 10",
                                   "List_DJ.Code % 1000 >= 10 AND List_DJ.Code % 1000 < 394",
                                   "List_DJ.Code % 1000 > 394"};
    sqlite3_stmt* selects[3] = {};
    for (int k = 0; k < 3; ++k) {
        const QByteArray sql = QByteArray(
                                   "SELECT List_DJ.Code, List_DEDJ.Name, List_DEDJ.Unit, List_DEDJ.Value, "
                                   "List_DJ.Value, List_DEDJ.IsKey, List_DEDJ.IsNew FROM List_DJ LEFT JOIN List_DEDJ "
                                   "ON List_DJ.Code = List_DEDJ.Code WHERE List_DJ.FID = ?1 AND ") +
                               filters[k] + " ORDER BY List_DJ.Code % 1000";
        sqlite3_prepare_v2(raw, sql.constData(), -1, &selects[k], nullptr);
        sqlite3_bind_int(selects[k], 1, fid);
    }
    sqlite3_stmt* loaders[2] = {};
    sqlite3_prepare_v2(raw, "SELECT * FROM CLYJ_List WHERE FID = ?1 AND Code = ?2", -1, &loaders[0], nullptr);
    sqlite3_prepare_v2(raw, "SELECT * FROM CLYF_List WHERE FID = ?1 AND Code = ?2", -1, &loaders[1], nullptr);

    std::vector<double> tabRuns[3], tabFloors[3], rowRuns, rowFloors;
    int shown[3] = {};
    for (int run = 0; run < kRuns; ++run) {
        for (int k = 0; k < 3; ++k) {
            QElapsedTimer timer;
            timer.start();
            list.tbList_DJ->Select(tabs[k]);
            shown[k] = grid.Model()->rowCount();
            tabRuns[k].push_back(Ms(timer));
            timer.restart();
            const int rows = Drain(selects[k]);
            tabFloors[k].push_back(Ms(timer));
            if (rows != grid.RowCount()) std::fprintf(stderr, "tab %d: %d rows, floor %d\n", k, grid.RowCount(), rows);
        }
        // A row change under 材料 to another computed material.
        list.tbList_DJ->Select(tabs[1]);
        clsFile_DJ& file = *basMain::gclsProject->mFiles_DJ().SelectedFile();
        // The row of computed material 10 + m (the list is sorted by code modulo 1000).
        const QString code = QString::number(10 + (1 + run * 37) % kMaterials);
        int row = 0;
        while (row < grid.RowCount() && grid.CellText(row, 0) != code) ++row;
        grid.MoveTo(row == 0 ? 1 : 0, 0);
        QElapsedTimer timer;
        timer.start();
        grid.MoveTo(row, 0);
        rowRuns.push_back(Ms(timer));
        timer.restart();
        for (sqlite3_stmt* s : loaders) {
            sqlite3_bind_int(s, 1, fid);
            sqlite3_bind_int(s, 2, file.intCLCode);
            Drain(s);
        }
        rowFloors.push_back(Ms(timer));
        if (!file.rsCLYJ_List || file.rsCLYJ_List->RecordCount() != 2)
            std::fprintf(stderr, "row change: the sources of %d were not loaded\n", file.intCLCode);
    }
    for (sqlite3_stmt* s : selects) sqlite3_finalize(s);
    for (sqlite3_stmt* s : loaders) sqlite3_finalize(s);
    sqlite3_close(raw);

    const char* const names[] = {"tab 人工", "tab 材料", "tab 机械"};
    double ratios[4];
    for (int k = 0; k < 3; ++k) {
        const double t = bench::Median(tabRuns[k]), f = bench::Median(tabFloors[k]);
        std::printf("%s (%d rows, median of %d)  %9.2f ms   floor %9.3f ms\n", names[k], shown[k], kRuns, t, f);
        ratios[k] = t / f;
    }
    const double t = bench::Median(rowRuns), f = bench::Median(rowFloors);
    std::printf("row change 材料 (median of %d)  %9.2f ms   floor %9.3f ms\n", kRuns, t, f);
    ratios[3] = t / f;

    frmSubList_CL::Unload();
    frmSubList_JX::Unload();
    frmList_DJ::Unload();
    project.reset();
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    const char* const keys[] = {"tab_RG", "tab_CL", "tab_JX", "rowchange_CL"};
    for (int k = 0; k < 4; ++k) std::printf("ratio %s/floor = %.2f\n", keys[k], ratios[k]);
    return 0;
}
