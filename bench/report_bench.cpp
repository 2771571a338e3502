// The printed construction and installation cost table (GY03, quota rows
// shown) of a generated file of 2,000 items with 5 quota rows each (12,000
// rows of GYBB03 and the file's GYBB03_Sum row): the creation of its designer
// and report::Compute of its report (the table of rows and the laid-out A3
// pages), against a floor that runs the same SQLite SELECT (the report's
// SelectSql, translated as the data-access layer translates it) on the same
// database and copies every value into an in-memory table of rows keyed as
// ReportOutput::rows is. After the first run of each the two tables of rows
// are compared and the program stops when they differ. Each figure is the
// median of seven runs; the share of LayOut is printed on a line of its own,
// the ratio last.
//   build/bench/bench_report_bench

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/report/DaoRowReader.h"
#include "platform/report/ReportDesigners.h"
#include "platform/report/ReportLayout.h"
#include "reporttemplates/ReportDesigners_Register.h"

namespace {

const int kReportRuns = bench::Runs(7);
constexpr std::int32_t kReportFID = 500;

// The file's rows of table 03: item i (1 … 2,000) with FXCount i and its
// quota rows DECount 1 … 5, every amount of the fee chain set.
void GenerateTableThree(dao::Database& db) {
    db.Execute(QStringLiteral("INSERT INTO FileName (FID, FType, Name, UserName) VALUES (%1, 10, '生成路线', 'ADMIN')")
                   .arg(kReportFID));
    db.Execute(
        QStringLiteral(
            "WITH RECURSIVE i(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < 2000), "
            "d(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM d WHERE k < 5) "
            "INSERT INTO GYBB03 (FID, WBS, DECount, FXCount, CodeText, Name, Unit, Value, RGValue, CLValue, "
            "JXValue, DE999, RCJ999, QTGC, ZJValue, XCValue, ZJDE, ZJRCJ, JJValue, HJValue, ZBValue, LRValue, "
            "SJValue, JAValue, JADJ) SELECT %1, '1.' || n, k, n, CASE k WHEN 0 THEN '1.' || n ELSE '1-1-' || k "
            "END, CASE k WHEN 0 THEN '细目' || n ELSE '定额' || n || '-' || k END, 'm3', n * 1.5 + k, n * 10.25, "
            "n * 20.5, n * 5.75, n * 36.5, n * 36.5, 0, n * 1.1, n * 2.2, n * 38, n * 39.8, n * 1.9, n * 43.9, "
            "n * 0.4, n * 1.7, n * 1.5, n * 47.5, n * 47.5 / (n * 1.5 + k) FROM i, d")
            .arg(kReportFID));
    db.Execute(
        QStringLiteral("INSERT INTO GYBB03_Sum (FID, DE999, RGValue, CLValue, JXValue, RCJ999, ZJValue, XCValue, "
                       "ZJRCJ, ZJDE, QTGC, JJValue, HJValue, ZBValue, LRValue, SJValue, JAValue, Unit, Value, "
                       "JADJ) SELECT FID, SUM(DE999), SUM(RGValue), SUM(CLValue), SUM(JXValue), SUM(RCJ999), "
                       "SUM(ZJValue), SUM(XCValue), SUM(ZJRCJ), SUM(ZJDE), 0, SUM(JJValue), SUM(HJValue), "
                       "SUM(ZBValue), SUM(LRValue), SUM(SJValue), SUM(JAValue), '公路公里', 12.5, "
                       "SUM(JAValue) / 12.5 FROM GYBB03 WHERE FID = %1 AND DECount = 0 GROUP BY FID")
            .arg(kReportFID));
}

report::DesignerContext TableThreeContext() {
    report::DesignerContext c;
    c.key = QStringLiteral("GY03");
    c.projectName = QStringLiteral("生成项目");
    c.BZName = QStringLiteral("编制人");
    c.FHName = QStringLiteral("复核人");
    c.PID = 1;
    c.fileName = QStringLiteral("生成路线");
    c.FID = kReportFID;
    c.intFType = 10;
    c.chkDEShow = 1;
    c.FileProperty = [](const QString&) { return 3.5; };
    return c;
}

// The floor: the report's SELECT on the open connection to the database file,
// every value copied into a row.
std::vector<report::Row> FloorRows(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "the floor's SELECT failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    const int columns = sqlite3_column_count(st);
    QStringList names;
    for (int c = 0; c < columns; ++c) names << QString::fromUtf8(sqlite3_column_name(st, c)).toLower();
    std::vector<report::Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        report::Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row.insert(names[c], platform::Variant(std::int32_t(sqlite3_column_int(st, c))));
                    break;
                case SQLITE_FLOAT: row.insert(names[c], platform::Variant(sqlite3_column_double(st, c))); break;
                case SQLITE_NULL: row.insert(names[c], platform::Variant::Null()); break;
                default:
                    row.insert(names[c], platform::Variant(QString::fromUtf8(
                                             reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                             sqlite3_column_bytes(st, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// The rows as texts, for the comparison of the two tables.
QStringList RowTexts(const std::vector<report::Row>& rows) {
    QStringList out;
    for (const report::Row& r : rows) {
        QStringList keys = r.keys();
        keys.sort();
        QStringList cells;
        for (const QString& k : keys) cells << k + QLatin1Char('=') + r.value(k).ToString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    bench::StopOnMessages();
    auto tarvo = bench::OpenFreshSystem(dir.path());
    GenerateTableThree(*tarvo->Database());
    reporttemplates::ReportDesigners_Register();
    const report::DesignerContext context = TableThreeContext();
    // The floor reads through the program's own connection to the file.
    sqlite3* floorDb = tarvo->Database()->connection()->db();

    std::vector<double> tables, layouts, floors;
    int pages = 0;
    size_t rowCount = 0;
    for (int i = 0; i < kReportRuns; ++i) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<report::Report> rpt =
            report::Designers::Create(QStringLiteral("rptGY03"), context, tarvo.get());
        report::DaoRowReader reader(tarvo->Database());
        const report::ReportOutput out = report::Compute(*rpt, reader);
        tables.push_back(Ms(t));
        pages = out.PageCount();
        rowCount = out.rows.size();

        QElapsedTimer l;
        l.start();
        const report::ReportOutput laid = report::LayOut(*rpt, out.rows);
        layouts.push_back(Ms(l));

        const QString sql = dao::jetsql::Translate(rpt->SelectSql());
        QElapsedTimer f;
        f.start();
        const std::vector<report::Row> floorRows = FloorRows(floorDb, sql);
        floors.push_back(Ms(f));

        if (i == 0) {
            if (out.rows.size() != 12000 || laid.PageCount() != pages) {
                std::fprintf(stderr, "the report holds %zu rows on %d pages, 12000 rows expected\n", out.rows.size(),
                             pages);
                return 1;
            }
            const QStringList a = RowTexts(out.rows), b = RowTexts(floorRows);
            if (a != b) {
                std::fprintf(stderr, "the report's table and the floor's differ (%lld and %lld rows)\n",
                             static_cast<long long>(a.size()), static_cast<long long>(b.size()));
                for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k)
                    if (a[k] != b[k]) {
                        std::fprintf(stderr, "report: %s\nfloor:  %s\n", a[k].toUtf8().constData(),
                                     b[k].toUtf8().constData());
                        break;
                    }
                return 1;
            }
            std::printf("rows compared: %zu, pages: %d\n", rowCount, pages);
        }
    }
    const double table = bench::Median(tables);
    const double layout = bench::Median(layouts);
    const double floor = bench::Median(floors);
    std::printf("floor (the report's SELECT copied into a table of rows): %.1f ms\n", floor);
    std::printf("GY03 designer created and its report computed (rows and pages): %.1f ms\n", table);
    std::printf("LayOut of the same rows alone: %.1f ms\n", layout);
    std::printf("share of LayOut in the report: %.0f%%\n", 100.0 * layout / table);
    std::printf("ratio GY03 table/floor = %.2f\n", table / floor);
    return 0;
}
