// The first start's databases made from the shipped text against their floor.
//   build/bench/bench_seed_bench
// The seed: SystemDatabase::EnsureExists on a program folder holding only the data folder, which makes the
// system database (schema, system rows, counters, stored queries, password), the four library templates with
// their chapters and the five shipped libraries, reading and parsing the text files each time. The floor, in the
// same run: the same tables and rows (parsed beforehand) written straight through the SQLite C API, one
// transaction per database, one prepared INSERT per table and column list. Each run times the seed and then the
// floor by the CPU time the process spends on them (what a machine busy with other work does not stretch), and
// the ratio is the median of the runs' own seed/floor ratios. Prints the medians of each and, as the last line,
// "ratio seed/floor = x.xx"; the target is at most 2.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "BenchSupport.h"
#include "database/QuotaLibraryDb.h"
#include "database/Schema.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "platform/Variant.h"

namespace {

const int kRuns = bench::Runs(7);

void CopyFolder(const QString& from, const QString& to) {
    const QDir src(from);
    QDir().mkpath(to);
    for (const QString& f : src.entryList(QDir::Files)) QFile::copy(src.filePath(f), QDir(to).filePath(f));
    for (const QString& d : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        CopyFolder(src.filePath(d), QDir(to).filePath(d));
}

// One database of the floor: its schema and its rows.
struct FloorDb {
    QString file;
    QStringList schema;
    std::vector<SystemRows::Row> rows;
};

void Exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", error);
        sqlite3_free(error);
        std::exit(1);
    }
}

void Bind(sqlite3_stmt* st, int i, const platform::Variant& v) {
    switch (v.Type()) {
        case platform::VarType::Null:
        case platform::VarType::Empty: sqlite3_bind_null(st, i); break;
        case platform::VarType::Integer:
        case platform::VarType::Long: sqlite3_bind_int64(st, i, v.ToInt()); break;
        case platform::VarType::String: {
            const QByteArray text = v.ToString().toUtf8();
            sqlite3_bind_text(st, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_double(st, i, v.ToDouble()); break;
    }
}

void WriteFloor(const FloorDb& f) {
    QFile::remove(f.file);
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, QStringLiteral("BEGIN"));
    for (const QString& s : f.schema) Exec(db, s);
    std::map<QString, sqlite3_stmt*> inserts;
    for (const SystemRows::Row& row : f.rows) {
        const QString key = row.table + '|' + row.columns.join('|') + (row.replace ? "|R" : "");
        sqlite3_stmt*& st = inserts[key];
        if (!st) {
            QStringList marks;
            for (qsizetype i = 0; i < row.columns.size(); ++i) marks << QStringLiteral("?");
            const QString sql =
                (row.replace ? QStringLiteral("INSERT OR REPLACE INTO \"") : QStringLiteral("INSERT INTO \"")) +
                row.table + QStringLiteral("\" (\"") + row.columns.join(QStringLiteral("\", \"")) +
                QStringLiteral("\") VALUES (") + marks.join(QStringLiteral(", ")) + ')';
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
                std::exit(1);
            }
        }
        for (size_t i = 0; i < row.values.size(); ++i) Bind(st, static_cast<int>(i) + 1, row.values[i]);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    for (auto& [key, st] : inserts) sqlite3_finalize(st);
    Exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

std::vector<SystemRows::Row> Rows(const QStringList& statements) {
    std::vector<SystemRows::Row> rows;
    for (const QString& s : statements)
        if (auto row = SystemRows::ParseRow(s)) rows.push_back(std::move(*row));
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    const QString folder = dir.path();
    CopyFolder(QDir(QStringLiteral(TARVO_SOURCE_DIR)).filePath(QStringLiteral("data")),
               QDir(folder).filePath(QStringLiteral("data")));

    // The floor's databases: the system database, the four templates with their chapters, the five libraries.
    std::vector<FloorDb> floorDbs;
    const QString floorFolder = dir.filePath(QStringLiteral("floor"));
    QDir().mkpath(floorFolder);
    floorDbs.push_back({QDir(floorFolder).filePath(QStringLiteral("system.db")),
                        Schema::CreateStatements(Schema::SystemTables()) + Schema::SeedCounterStatements(),
                        Rows(SystemRows::Statements(SystemRows::DataFolder(folder)))});
    const QStringList librarySchema = Schema::CreateStatements(Schema::LibraryTables());
    std::map<int, std::vector<SystemRows::Row>> chapters;
    for (int kind : QuotaLibraryDb::Kinds()) {
        const Kinds::QuotaLibraryKind& library = Kinds::LibraryOf(static_cast<std::int16_t>(kind));
        for (const QuotaLibraryDb::Chapter& c : library.chapters)
            chapters[kind].push_back({false,
                                      QStringLiteral("List"),
                                      {"Code", "Name", "Parent", "SerialNo", "First", "Count"},
                                      {c.code, QString::fromUtf16(c.name), 0, c.code,
                                       library.chaptersHoldQuotas ? c.code * library.sectionFactor + 1 : 0, 0}});
        floorDbs.push_back(
            {QDir(floorFolder).filePath(QStringLiteral("template%1.db").arg(kind)), librarySchema, chapters[kind]});
    }
    for (const auto& [fid, kind] : {std::pair{1, 1}, {2, 3}, {3, 5}, {4, 7}, {10, 1}}) {
        std::vector<SystemRows::Row> rows = chapters[kind];
        for (SystemRows::Row& r : Rows(QuotaLibraryDb::LibraryRows(folder, fid))) rows.push_back(std::move(r));
        floorDbs.push_back(
            {QDir(floorFolder).filePath(QStringLiteral("library%1.db").arg(fid)), librarySchema, std::move(rows)});
    }

    std::vector<double> seed;
    std::vector<double> floor;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(QDir(folder).filePath(SystemDatabase::FileName()));
        for (int kind : QuotaLibraryDb::Kinds()) QFile::remove(QuotaLibraryDb::TemplatePath(folder, kind));
        QDir(QDir(folder).filePath(QuotaLibraryDb::FolderName())).removeRecursively();
        double start = bench::CpuMs();
        SystemDatabase::EnsureExists(folder);
        seed.push_back(bench::CpuMs() - start);

        start = bench::CpuMs();
        for (const FloorDb& f : floorDbs) WriteFloor(f);
        floor.push_back(bench::CpuMs() - start);
    }
    std::size_t rows = 0;
    for (const FloorDb& f : floorDbs) rows += f.rows.size();
    const double s = bench::Median(seed);
    const double f = bench::Median(floor);
    std::printf("databases: %zu, rows: %zu\n", floorDbs.size(), rows);
    std::printf("seed (EnsureExists from the text): %.1f ms CPU\n", s);
    std::printf("floor (prepared inserts, C API):   %.1f ms CPU\n", f);
    std::printf("ratio seed/floor = %.2f\n", bench::PairedRatio(seed, floor));
    return 0;
}
