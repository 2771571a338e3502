// Import of the custom standards' text files against their floor.
//   build/bench/bench_standard_import
// A material supply price list of 20,000 lines and a fee-rate standard of
// 5,000 lines are written once, then imported as new standards several times
// through the editors' core import routine (StandardText::Import). The floor
// reads the same file, splits its lines and inserts the same rows under a new
// registry row with one prepared statement in one transaction on the same
// database. Prints the median of each and one line per format,
// "ratio <format> import/floor = x.xx"; the target is at most 3 (a commit or a
// re-query per row shows as far more).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "database/StandardText.h"
#include "feerate/StandardText_FL.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Dao.h"
#include "platform/vb/TextFile.h"
#include "unitprice/StandardText_DJ.h"

namespace {

const int kRuns = bench::Runs(5);

QStringList SupplyPriceLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1,材料%1,m3,产地%2,%3,规格%4,0871-%5,%6")
                     .arg(i + 1)
                     .arg(i % 50)
                     .arg(100 + i * 0.25)
                     .arg(i % 7)
                     .arg(1000000 + i)
                     .arg(90 + i * 0.25);
    return lines;
}

QStringList FeeRateLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QStringList pieces{QString::number(i / 100 + 1), QString::number(i % 100 + 1),
                           QStringLiteral("选项%1").arg(i % 100)};
        for (int v = 1; v <= 12; ++v) pieces << QString::number(0.125 * v + (i % 13) * 0.01);
        lines << pieces.join(QLatin1Char(','));
    }
    return lines;
}

// The floor: one prepared INSERT bound per line, in one transaction.
void Floor(dao::Database& db, const StandardText::Format& format, const QString& path) {
    const QStringList lines = vb::ReadTextLines(path);
    dao::Transaction t(db);
    db.Execute(QStringLiteral("INSERT INTO FileName (FType, Name) VALUES (%1, '基线')").arg(format.fType));
    auto last = db.OpenRecordset(QStringLiteral("SELECT MAX(FID) FROM FileName"), dao::dbOpenSnapshot);
    const std::int32_t fid = last->Fields(0).Value().ToInt();
    const int n = static_cast<int>(format.fields.size());
    QStringList marks(n + 1, QStringLiteral("?"));
    dao::Stmt insert = db.connection()->Prepare(
        QStringLiteral("INSERT INTO \"%1\" (FID, \"%2\") VALUES (%3)")
            .arg(format.table, format.fields.join(QStringLiteral("\", \"")), marks.join(QLatin1Char(','))));
    for (const QString& line : lines) {
        const QStringList pieces = vb::SplitFields(line, n);
        insert.BindInt64(1, fid);
        for (int i = 0; i < n; ++i) insert.Bind(i + 2, platform::Variant(pieces[i]));
        insert.Step();
        sqlite3_reset(insert);
    }
    insert.Release();
    t.Commit();
}

void Run(dao::Database& db, const char* label, const StandardText::Format& format, const QString& path) {
    std::vector<double> imports, floors;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        StandardText::Import(db, format, path, QStringLiteral("导入%1").arg(run));
        imports.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        Floor(db, format, path);
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double import = bench::Median(imports), floor = bench::Median(floors);
    std::printf("%-14s import (median of %d) %9.1f ms\n", label, kRuns, import);
    std::printf("%-14s floor  (median of %d) %9.1f ms\n", label, kRuns, floor);
    std::printf("ratio %s import/floor = %.2f\n", label, import / floor);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    auto tarvo = bench::OpenFreshSystem(dir.path());
    dao::Database& db = *tarvo->Database();

    const QString supply = dir.filePath(QStringLiteral("供应价.TXT"));
    const QString rates = dir.filePath(QStringLiteral("费率标准.TXT"));
    vb::WriteTextLines(supply, SupplyPriceLines(20000));
    vb::WriteTextLines(rates, FeeRateLines(5000));

    Run(db, "supply-prices", unitprice::Format_CLGY(), supply);
    Run(db, "fee-rates", feerate::Format_FLDE(), rates);
    tarvo->Close();
    basMain::gclsDB_Tarvo.reset();
    return 0;
}
