// The chapter tree of a quota library window against its floor.
//   build/bench/bench_quota_tree_bench
// A budget library whose section list holds 9 chapters of 300 sections each,
// every tenth section with three rows below it (3,519 rows). Timed: opening the
// section list as the library opens it ("SELECT * FROM List ORDER BY Code",
// updatable) and building the node list of the tree (quota::ChapterTree_Nodes:
// keys, parents, texts in insertion order, which the window only adds). The
// floor reads the same rows once in code order straight from SQLite and makes
// the same nodes through a map from code to node. Each figure is the median of
// 21 runs; the last line is "ratio ChapterTree_Nodes/floor = x.xx", the target
// at most 5.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "database/QuotaLibraryDb.h"
#include "platform/dao/Dao.h"
#include "quota/QuotaChapters.h"

namespace {

const int kRuns = bench::Runs(21);

void BuildLibrary(const QString& path) {
    auto db = dao::Database::OpenDatabase(path);
    dao::Transaction t(*db);
    const QString series =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    db->Execute(series.arg(9) + QStringLiteral("INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) SELECT "
                                               "i, '第' || i || '章', 0, i, 0, 0 FROM n"));
    db->Execute(series.arg(2700) + QStringLiteral("INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) "
                                                  "SELECT ((i - 1) / 300 + 1) * 1000 + (i - 1) % 300 + 1, '节' || i, "
                                                  "(i - 1) / 300 + 1, (i - 1) % 300 + 1, 0, 0 FROM n"));
    db->Execute(series.arg(3) + QStringLiteral("INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) SELECT "
                                               "l.Code * 10 + n.i, '子目' || n.i, l.Code, n.i, 0, 0 FROM List l, n "
                                               "WHERE l.Parent <> 0 AND l.Code % 10 = 1"));
    t.Commit();
    db->Close();
}

struct FloorNode {
    QString key, parentKey, text;
    std::int32_t code = 0;
};

std::vector<FloorNode> Floor(sqlite3* raw) {
    std::vector<FloorNode> nodes;
    QHash<std::int32_t, QString> keyOfCode;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rowid, Code, Parent, SerialNo, Name FROM List ORDER BY Code", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        FloorNode node;
        node.key = QString::number(sqlite3_column_int64(s, 0));
        node.code = sqlite3_column_int(s, 1);
        const std::int32_t parent = sqlite3_column_int(s, 2);
        if (parent != 0) node.parentKey = keyOfCode.value(parent);
        node.text =
            QString::number(sqlite3_column_int(s, 3)) + QStringLiteral(".") +
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)), sqlite3_column_bytes(s, 4));
        keyOfCode.insert(node.code, node.key);
        nodes.push_back(std::move(node));
    }
    sqlite3_finalize(s);
    return nodes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    QuotaLibraryDb::EnsureTemplates(dir.path());
    const QString path = dir.filePath(QStringLiteral("树.DE1"));
    QuotaLibraryDb::CreateTemplate(path);  // the form without chapter rows
    BuildLibrary(path);

    auto db = dao::Database::OpenDatabase(path);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::vector<double> trees, floors;
    std::size_t treeNodes = 0, floorNodes = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto rsList = db->OpenRecordset(QStringLiteral("SELECT * FROM List ORDER BY Code"), dao::dbOpenDynaset);
        treeNodes = quota::ChapterTree_Nodes(*rsList).size();
        trees.push_back(timer.nsecsElapsed() / 1e6);
        rsList.reset();

        timer.restart();
        floorNodes = Floor(raw).size();
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    sqlite3_close(raw);
    db->Close();
    const double tree = bench::Median(trees), floor = bench::Median(floors);
    std::printf("nodes %zu (floor %zu)\n", treeNodes, floorNodes);
    std::printf("ChapterTree_Nodes (median of %d) %8.2f ms\n", kRuns, tree);
    std::printf("floor             (median of %d) %8.2f ms\n", kRuns, floor);
    std::printf("ratio ChapterTree_Nodes/floor = %.2f\n", tree / floor);
    return treeNodes == floorNodes ? 0 : 1;
}
