// Benchmarks of the database layer against the engine used directly, side by
// side in one run. Each pair prints the ratio layer / direct; the targets are
// Seek + 5 reads, a dynaset walk and a bulk AddNew within 3x.
//   build/bench/bench_dao_layer
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>

#include "platform/dao/Dao.h"

namespace {

constexpr int kSeekRows = 100000;
constexpr int kWalkRows = 10000;
constexpr int kFindRows = 5000;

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
        dao::Transaction t(*d);
        d->Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO List SELECT i / 1000, 'W' || (i % 1000), '名称' || i, 'm3', i * 1.5, i % 7, "
                           "i % 3 FROM n")
                .arg(kSeekRows - 1));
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

BENCHMARK(Direct_Seek);
BENCHMARK(Layer_Seek);
BENCHMARK(Direct_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct_Find)->Unit(benchmark::kMicrosecond);
BENCHMARK(Layer_Find)->Unit(benchmark::kMicrosecond);
BENCHMARK(Direct_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Insert)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* pairs[][3] = {{"Seek + 5 field reads", "Layer_Seek", "Direct_Seek"},
                              {"dynaset open + walk of 10,000 rows", "Layer_Walk", "Direct_Walk"},
                              {"FindFirst on 5,000 rows", "Layer_Find", "Direct_Find"},
                              {"10,000 AddNew/Update in a transaction", "Layer_Insert", "Direct_Insert"}};
    for (const auto& p : pairs) {
        const auto a = reporter.times.find(p[1]), b = reporter.times.find(p[2]);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::printf("ratio %-40s layer/direct = %.2f\n", p[0], a->second / b->second);
    }
    return 0;
}
