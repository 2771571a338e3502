// Benchmarks of the database layer against the engine used directly, side by
// side in one run. Each pair prints the ratio layer / direct; every ratio is to
// stay within 3x: Seek + 5 reads, a dynaset walk, a dynaset FindFirst, a bulk
// AddNew, on table-type recordsets FindFirst over 20,000 rows, a FindNext +
// Edit loop over 200 matches, and a grid's binding and painting of 5,000 rows
// (on wall and on CPU time), and 2,000 FindFirst on WBS over a 50,000-row
// dynaset. The last line compares the first loop of 2,000 finds on a new
// dynaset of 50,000 and of 10,000 rows: at most 6 (the time grows with the
// rows, not with their square).
//   build/bench/bench_dao_layer
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "platform/dao/Dao.h"

namespace {

constexpr int kSeekRows = 100000;
constexpr int kWalkRows = 10000;
constexpr int kFindRows = 5000;
constexpr int kItemRows = 20000;  // table Item: FindFirst / FindNext on a table-type recordset
constexpr int kSheetRows = 5000;  // table Sheet: a grid bound to a table-type recordset
constexpr int kMatchEvery = 100;  // Item rows with Class = 1: every 100th, 200 in all
constexpr int kTreeRows = 50000;  // table Tree: FindFirst on a large dynaset
constexpr int kTreeFinds = 2000;

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// One database with a 100,000-row table keyed (FID, WBS) like the item lists.
std::shared_ptr<dao::Database>& Db() {
    static std::shared_ptr<dao::Database> db = [] {
        auto d = dao::Database::CreateDatabase(Dir().filePath("bench.mdb"));
        d->Execute(
            "CREATE TABLE List (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE, "
            "Unit TEXT, JEValue DOUBLE DEFAULT 0, SLValue DOUBLE DEFAULT 0, Class SMALLINT DEFAULT 0, "
            "PRIMARY KEY (FID, WBS))");
        d->Execute(
            "CREATE TABLE Work (FID INTEGER, WBS TEXT COLLATE NOCASE, Name TEXT, JEValue DOUBLE, "
            "SLValue DOUBLE)");
        for (const char* table : {"Item", "Sheet"})
            d->Execute(QStringLiteral("CREATE TABLE %1 (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, "
                                      "Name TEXT COLLATE NOCASE, Unit TEXT, JEValue DOUBLE DEFAULT 0, SLValue DOUBLE "
                                      "DEFAULT 0, Class SMALLINT DEFAULT 0, PRIMARY KEY (FID, WBS))")
                           .arg(QLatin1String(table)));
        dao::Transaction t(*d);
        d->Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO List SELECT i / 1000, 'W' || (i % 1000), '名称' || i, 'm3', i * 1.5, i % 7, "
                           "i % 3 FROM n")
                .arg(kSeekRows - 1));
        // Rows written out of index order, as item lists grow.
        d->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO Item SELECT (i * 7919) % %2 / 1000, 'W' || ((i * 7919) % %2 % 1000), "
                                  "'项' || i, 'm3', i * 1.5, i % 7, CASE WHEN i % %3 = 0 THEN 1 ELSE 0 END FROM n")
                       .arg(kItemRows - 1)
                       .arg(kItemRows)
                       .arg(kMatchEvery));
        d->Execute(QStringLiteral("INSERT INTO Sheet SELECT * FROM Item WHERE FID < %1").arg(kSheetRows / 1000));
        // A route file's 50,000 items: WBS "a.b.c" unique in the file, rows
        // out of WBS order; lngSort gives the tree order.
        d->Execute(
            "CREATE TABLE Tree (FID INTEGER NOT NULL, WBS TEXT COLLATE NOCASE NOT NULL, Name TEXT COLLATE NOCASE, "
            "lngSort INTEGER, JEValue DOUBLE DEFAULT 0, PRIMARY KEY (FID, WBS))");
        d->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO Tree SELECT 1, (i / 1000 + 1) || '.' || (i / 50 % 20 + 1) || '.' || "
                                  "(i % 50 + 1), '目' || i, (i * 7919) % %2, i * 0.5 FROM n")
                       .arg(kTreeRows - 1)
                       .arg(kTreeRows));
        t.Commit();
        return d;
    }();
    return db;
}

sqlite3* Raw() {
    static sqlite3* raw = [] {
        sqlite3* r = nullptr;
        sqlite3_open_v2(Dir().filePath("bench.mdb").toUtf8().constData(), &r, SQLITE_OPEN_READWRITE, nullptr);
        return r;
    }();
    return raw;
}

QString Text(sqlite3_stmt* s, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

std::vector<std::pair<int, QString>> Keys() {
    std::vector<std::pair<int, QString>> keys;
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i) {
        const int n = static_cast<int>(rng() % kSeekRows);
        keys.push_back({n / 1000, QStringLiteral("W") + QString::number(n % 1000)});
    }
    return keys;
}

void Direct_Seek(benchmark::State& state) {
    Db();
    const auto keys = Keys();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Raw(), "SELECT * FROM List WHERE FID = ? AND WBS = ?", -1, &s, nullptr);
    size_t k = 0;
    for (auto _ : state) {
        const auto& key = keys[k++ % keys.size()];
        sqlite3_bind_int(s, 1, key.first);
        const QByteArray w = key.second.toUtf8();
        sqlite3_bind_text(s, 2, w.constData(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(Text(s, 2));
            benchmark::DoNotOptimize(Text(s, 3));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 4));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 5));
            benchmark::DoNotOptimize(sqlite3_column_int(s, 6));
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_Seek(benchmark::State& state) {
    const auto keys = Keys();
    auto rs = Db()->OpenRecordset("List", dao::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    size_t k = 0;
    for (auto _ : state) {
        const auto& key = keys[k++ % keys.size()];
        rs->Seek("=", {key.first, key.second});
        if (!rs->NoMatch()) {
            benchmark::DoNotOptimize(rs->Fields("Name").Value());
            benchmark::DoNotOptimize(rs->Fields("Unit").Value());
            benchmark::DoNotOptimize(rs->Fields("JEValue").Value());
            benchmark::DoNotOptimize(rs->Fields("SLValue").Value());
            benchmark::DoNotOptimize(rs->Fields("Class").Value());
        }
    }
}

void Direct_Walk(benchmark::State& state) {
    Db();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Raw(), "SELECT * FROM List WHERE FID < 10 ORDER BY FID, WBS", -1, &s, nullptr);
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(Text(s, 1));
            benchmark::DoNotOptimize(Text(s, 2));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 4));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 5));
            benchmark::DoNotOptimize(sqlite3_column_int(s, 6));
            ++n;
        }
        sqlite3_finalize(s);
        if (n != kWalkRows) state.SkipWithError("row count");
    }
}

void Layer_Walk(benchmark::State& state) {
    for (auto _ : state) {
        auto rs = Db()->OpenRecordset("SELECT * FROM List WHERE FID < 10 ORDER BY FID, WBS");
        int n = 0;
        while (!rs->IsEOF()) {
            benchmark::DoNotOptimize(rs->Fields("WBS").Value());
            benchmark::DoNotOptimize(rs->Fields("Name").Value());
            benchmark::DoNotOptimize(rs->Fields("JEValue").Value());
            benchmark::DoNotOptimize(rs->Fields("SLValue").Value());
            benchmark::DoNotOptimize(rs->Fields("Class").Value());
            rs->MoveNext();
            ++n;
        }
        if (n != kWalkRows) state.SkipWithError("row count");
    }
}

void Direct_Find(benchmark::State& state) {
    Db();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Raw(), "SELECT rowid FROM List WHERE FID < 5 AND Name = ? LIMIT 1", -1, &s, nullptr);
    int k = 0;
    for (auto _ : state) {
        const QByteArray name = (QStringLiteral("名称") + QString::number((k++ * 997) % kFindRows)).toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sqlite3_step(s));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_Find(benchmark::State& state) {
    auto rs = Db()->OpenRecordset("SELECT * FROM List WHERE FID < 5");
    int k = 0;
    for (auto _ : state) {
        rs->FindFirst("Name = " + dao::Quote(QStringLiteral("名称") + QString::number((k++ * 997) % kFindRows)));
        if (rs->NoMatch()) state.SkipWithError("no match");
    }
}

void Direct_Insert(benchmark::State& state) {
    Db();
    for (auto _ : state) {
        sqlite3_exec(Raw(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Raw(), "INSERT INTO Work (FID, WBS, Name, JEValue, SLValue) VALUES (?, ?, ?, ?, ?)", -1, &s,
                           nullptr);
        for (int i = 0; i < kWalkRows; ++i) {
            sqlite3_bind_int(s, 1, 7);
            const QByteArray w = QString::number(i).toUtf8();
            sqlite3_bind_text(s, 2, w.constData(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
            const QByteArray n = QStringLiteral("项目").toUtf8();
            sqlite3_bind_text(s, 3, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 4, i * 1.5);
            sqlite3_bind_double(s, 5, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(Raw(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Layer_Insert(benchmark::State& state) {
    auto rs = Db()->OpenRecordset("Work", dao::dbOpenTable);
    for (auto _ : state) {
        Db()->BeginTrans();
        for (int i = 0; i < kWalkRows; ++i) {
            rs->AddNew();
            rs->Fields("FID") = 7;
            rs->Fields("WBS") = QString::number(i);
            rs->Fields("Name") = QStringLiteral("项目");
            rs->Fields("JEValue") = i * 1.5;
            rs->Fields("SLValue") = static_cast<double>(i);
            rs->Update();
        }
        Db()->Rollback();
    }
}

// FindFirst on a table-type recordset: one statement in index order, the
// criteria tested on its rows; directly, the same search in SQL.
QString ItemName(int k) { return QStringLiteral("项") + QString::number((k * 997) % kItemRows); }

void Direct_TableFind(benchmark::State& state) {
    Db();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Raw(), "SELECT rowid, * FROM Item WHERE Name = ? ORDER BY FID, WBS LIMIT 1", -1, &s, nullptr);
    int k = 0;
    for (auto _ : state) {
        const QByteArray name = ItemName(k++).toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW) state.SkipWithError("no match");
        benchmark::DoNotOptimize(Text(s, 3));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_TableFind(benchmark::State& state) {
    auto rs = Db()->OpenRecordset("Item", dao::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    int k = 0;
    for (auto _ : state) {
        rs->FindFirst("Name = " + dao::Quote(ItemName(k++)));
        if (rs->NoMatch()) state.SkipWithError("no match");
        benchmark::DoNotOptimize(rs->Fields("Name").Value());
    }
}

// FindFirst, then Edit + Update + FindNext over the 200 matches, rolled back.
void Direct_TableFindEdit(benchmark::State& state) {
    Db();
    for (auto _ : state) {
        sqlite3_exec(Raw(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* find = nullptr;
        sqlite3_stmt* edit = nullptr;
        sqlite3_prepare_v2(Raw(), "SELECT rowid, SLValue FROM Item WHERE Class = 1 ORDER BY FID, WBS", -1, &find,
                           nullptr);
        sqlite3_prepare_v2(Raw(), "UPDATE Item SET SLValue = ? WHERE rowid = ?", -1, &edit, nullptr);
        int n = 0;
        while (sqlite3_step(find) == SQLITE_ROW) {
            sqlite3_bind_double(edit, 1, sqlite3_column_double(find, 1) + 1);
            sqlite3_bind_int64(edit, 2, sqlite3_column_int64(find, 0));
            sqlite3_step(edit);
            sqlite3_reset(edit);
            ++n;
        }
        sqlite3_finalize(find);
        sqlite3_finalize(edit);
        sqlite3_exec(Raw(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (n != kItemRows / kMatchEvery) state.SkipWithError("match count");
    }
}

void Layer_TableFindEdit(benchmark::State& state) {
    auto rs = Db()->OpenRecordset("Item", dao::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    for (auto _ : state) {
        Db()->BeginTrans();
        int n = 0;
        for (rs->FindFirst("Class = 1"); !rs->NoMatch(); rs->FindNext("Class = 1")) {
            rs->Edit();
            rs->Fields("SLValue") = rs->Fields("SLValue").Value().ToDouble() + 1;
            rs->Update();
            ++n;
        }
        Db()->Rollback();
        if (n != kItemRows / kMatchEvery) state.SkipWithError("match count");
    }
}

// A grid bound to a table-type recordset: a clone walks the rows for their
// bookmarks, then each of 3 cells of every row is read by moving the clone to
// the row's bookmark. Directly: the rows in index order, read twice.
void Direct_TableGrid(benchmark::State& state) {
    Db();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Raw(), "SELECT rowid, WBS, Name, JEValue FROM Sheet ORDER BY FID, WBS", -1, &s, nullptr);
    for (auto _ : state) {
        std::vector<std::int64_t> rows;
        while (sqlite3_step(s) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(s, 0));
        sqlite3_reset(s);
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(Text(s, 1));
            benchmark::DoNotOptimize(Text(s, 2));
            benchmark::DoNotOptimize(sqlite3_column_double(s, 3));
            ++n;
        }
        sqlite3_reset(s);
        if (n != kSheetRows || static_cast<int>(rows.size()) != kSheetRows) state.SkipWithError("row count");
    }
    sqlite3_finalize(s);
}

void Layer_TableGrid(benchmark::State& state) {
    auto rs = Db()->OpenRecordset("Sheet", dao::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    for (auto _ : state) {
        auto reader = rs->Clone();
        std::vector<QByteArray> rows;
        for (reader->MoveFirst(); !reader->IsEOF(); reader->MoveNext()) rows.push_back(reader->Bookmark());
        for (const QByteArray& bm : rows) {
            for (const char* field : {"WBS", "Name", "JEValue"}) {
                reader->SetBookmark(bm);
                benchmark::DoNotOptimize(reader->Fields(QLatin1String(field)).Value());
            }
        }
        if (static_cast<int>(rows.size()) != kSheetRows) state.SkipWithError("row count");
    }
}

// FindFirst on WBS over a route file's items in tree order (a dynaset of
// 50,000 rows, or its first 10,000), 2,000 look-ups of items spread over the
// file, each reading the item's name; directly, one prepared SELECT by the key
// per look-up. The layer's dynaset is opened before the clock starts.
QString TreeWbs(int k, int rows) {
    const int i = static_cast<int>((static_cast<std::int64_t>(k) * 7919 + 13) % rows);
    return QString::number(i / 1000 + 1) + '.' + QString::number(i / 50 % 20 + 1) + '.' + QString::number(i % 50 + 1);
}

// The dynaset of the first rows items of the file, in tree order.
dao::RecordsetPtr TreeDynaset(int rows) {
    return Db()->OpenRecordset(
        QStringLiteral("SELECT * FROM Tree WHERE FID = 1 AND rowid <= %1 ORDER BY lngSort").arg(rows));
}

void Direct_TreeFind(benchmark::State& state) {
    Db();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(Raw(), "SELECT rowid, Name FROM Tree WHERE FID = 1 AND WBS = ?", -1, &s, nullptr);
    std::vector<QByteArray> keys;
    for (int k = 0; k < kTreeFinds; ++k) keys.push_back(TreeWbs(k, kTreeRows).toUtf8());
    for (auto _ : state) {
        for (const QByteArray& w : keys) {
            sqlite3_bind_text(s, 1, w.constData(), static_cast<int>(w.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_ROW) state.SkipWithError("no match");
            benchmark::DoNotOptimize(Text(s, 1));
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
}

// Arg: the rows of the dynaset.
void Layer_TreeFind(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    auto rs = TreeDynaset(rows);
    std::vector<QString> criteria;
    for (int k = 0; k < kTreeFinds; ++k) criteria.push_back("WBS = " + dao::Quote(TreeWbs(k, rows)));
    for (auto _ : state) {
        for (const QString& c : criteria) {
            rs->FindFirst(c);
            if (rs->NoMatch()) state.SkipWithError("no match");
            benchmark::DoNotOptimize(rs->Fields("Name").Value());
        }
    }
}

// The same with the dynaset opened anew in every iteration: its first loop of
// finds, whose cost grows with the rows of the set, not with their square.
void Layer_TreeOpenFind(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::vector<QString> criteria;
    for (int k = 0; k < kTreeFinds; ++k) criteria.push_back("WBS = " + dao::Quote(TreeWbs(k, rows)));
    for (auto _ : state) {
        auto rs = TreeDynaset(rows);
        for (const QString& c : criteria) {
            rs->FindFirst(c);
            if (rs->NoMatch()) state.SkipWithError("no match");
            benchmark::DoNotOptimize(rs->Fields("Name").Value());
        }
    }
}

BENCHMARK(Direct_Seek);
BENCHMARK(Layer_Seek);
BENCHMARK(Direct_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_Find)->Unit(benchmark::kMicrosecond);
BENCHMARK(Layer_Find)->Unit(benchmark::kMicrosecond);
BENCHMARK(Direct_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_TableFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(Layer_TableFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(Direct_TableFindEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_TableFindEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_TableGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_TableGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_TreeFind)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_TreeFind)->Arg(kTreeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_TreeOpenFind)->Arg(kTreeRows)->Arg(kTreeRows / 5)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) {
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
                cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    // The smoke check (TARVO_BENCH_SMOKE=1, see BenchSupport.h) runs each
    // pair for a moment only.
    std::vector<char*> args(argv, argv + argc);
    char smokeTime[] = "--benchmark_min_time=0.001";
    if (qEnvironmentVariableIntValue("TARVO_BENCH_SMOKE") > 0) args.push_back(smokeTime);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* pairs[][3] = {{"Seek + 5 field reads", "Layer_Seek", "Direct_Seek"},
                              {"dynaset open + walk of 10,000 rows", "Layer_Walk", "Direct_Walk"},
                              {"FindFirst on 5,000 rows", "Layer_Find", "Direct_Find"},
                              {"10,000 AddNew/Update in a transaction", "Layer_Insert", "Direct_Insert"},
                              {"table FindFirst on 20,000 rows", "Layer_TableFind", "Direct_TableFind"},
                              {"table FindNext + Edit over 200 matches", "Layer_TableFindEdit", "Direct_TableFindEdit"},
                              {"grid on a table: bind + 5,000 x 3 cells", "Layer_TableGrid", "Direct_TableGrid"},
                              {"grid on a table, CPU time", "Layer_TableGrid", "Direct_TableGrid"},
                              {"2,000 FindFirst WBS on 50,000 rows", "Layer_TreeFind/50000", "Direct_TreeFind"}};
    for (const auto& p : pairs) {
        const auto& times = std::strstr(p[0], "CPU") ? reporter.cpuTimes : reporter.times;
        const auto a = times.find(p[1]), b = times.find(p[2]);
        if (a == times.end() || b == times.end() || b->second <= 0) continue;
        std::printf("ratio %-40s layer/direct = %.2f\n", p[0], a->second / b->second);
    }
    // A first loop of finds on a new dynaset of five times the rows: at most six
    // times the time.
    const auto big = reporter.times.find("Layer_TreeOpenFind/50000");
    const auto small = reporter.times.find("Layer_TreeOpenFind/10000");
    if (big != reporter.times.end() && small != reporter.times.end() && small->second > 0)
        std::printf("ratio open + 2,000 FindFirst 50,000/10,000 rows = %.2f\n", big->second / small->second);
    return 0;
}
