#pragma once

// What the benchmark programs share: the policy for a message box, the median
// of the runs, a fresh system database opened as the program's data-access
// object, and the generated item list of a route file. A project opened as the
// program opens it comes from tests/support/ComputProject.h (the core test
// support library, linked to every benchmark).

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "database/ProgramState.h"
#include "database/SystemDatabase.h"
#include "database/SystemRows.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"

namespace bench {

// No message box is expected in a benchmark: one means that the fixture or the
// program is wrong, and a ratio measured past it would mean nothing. The box is
// reported on stderr and the benchmark stops with exit status 1.
inline void StopOnMessages() {
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& r) -> int {
        std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
        std::exit(1);
    });
}

// TARVO_BENCH_SMOKE=1 runs a benchmark as the smoke check of the tests and CI
// (ctest's bench_smoke_<name>, bench/SmokeCheck.cmake): each of its commands
// and floors once, at its smallest size, with every check of its rows, and
// its ratio lines printed. Its figures mean nothing then; no target is judged.
inline bool Smoke() { return qEnvironmentVariableIntValue("TARVO_BENCH_SMOKE") > 0; }

// The runs of each figure: `normal`, or one in the smoke check.
inline int Runs(int normal) { return Smoke() ? 1 : normal; }

// As StopOnMessages, but a box whose text contains `expected` is an expected
// notice of the command timed (an OK box, answered OK) and counted in *seen.
inline void StopOnMessagesBut(const QString& expected, int* seen) {
    vb::SetMsgBoxResponder([expected, seen](const vb::MsgBoxRequest& r) -> int {
        if (r.prompt.contains(expected) && (r.style & 0xF) == vb::vbOKOnly) {
            ++*seen;
            return vb::vbOK;
        }
        std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
        std::exit(1);
    });
}

// The median of a benchmark's runs (of an even count the upper of the two
// middle runs); milliseconds in, milliseconds out.
inline double Median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The CPU time the process has used so far (every thread, user and system),
// in milliseconds: what a measured piece of work costs, whatever else the
// machine runs beside it (other work stretches its wall time, not this).
inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The median of the runs' own ratios, run i of ours over run i of its
// reference: each pair measured side by side in time, so that a stretch of
// load weighs on both of a pair alike.
inline double PairedRatio(const std::vector<double>& ours, const std::vector<double>& reference) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < reference.size(); ++i) ratios.push_back(ours[i] / reference[i]);
    return Median(ratios);
}

// The source tree's system rows without the sample project (whose project 1
// and files 108 to 110 would stand beside the generated ones), copied into
// folder/rows; returns that folder.
inline QString SystemRowsWithoutSample(const QString& folder) {
    const QDir source(SystemRows::DataFolder(QStringLiteral(TARVO_SOURCE_DIR)));
    const QString rows = folder + QStringLiteral("/rows");
    QDir().mkpath(rows);
    for (const QString& f : source.entryList({QStringLiteral("*.sql")}, QDir::Files))
        if (f != QLatin1String("60_sample_project.sql")) QFile::copy(source.filePath(f), rows + '/' + f);
    return rows;
}

// A fresh system database at folder/TARVO.MDB from the source tree's system
// rows (without the sample project), opened as basMain::gclsDB_Tarvo.
inline std::shared_ptr<clsDB_Tarvo> OpenFreshSystem(const QString& folder) {
    const QString system = folder + QStringLiteral("/") + SystemDatabase::FileName();
    SystemDatabase::Create(system, SystemRowsWithoutSample(folder));
    auto tarvo = std::make_shared<clsDB_Tarvo>();
    tarvo->setDbPath(system);
    basMain::gclsDB_Tarvo = tarvo;
    return tarvo;
}

// The items of route file fid: 3 parts, 10 chapters each, `sections` sections
// per chapter and `subsections` subsections per section (by default 11 and 5:
// 2,013 items in four levels), with lngSort in tree order: part a, chapter b,
// section d, subsection e at a x part + b x chapter + d x section + e (by
// default 10,000, 800 and 60).
struct RouteShape {
    int sections = 11;
    int subsections = 5;
    int part = 10000;
    int chapter = 800;
    int section = 60;
};
inline QString RouteItemsSql(int fid, const RouteShape& shape = RouteShape()) {
    return QStringLiteral(
               "WITH RECURSIVE p(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM p WHERE a < 3), "
               "c(b) AS (SELECT 1 UNION ALL SELECT b + 1 FROM c WHERE b < 10), "
               "s(d) AS (SELECT 0 UNION ALL SELECT d + 1 FROM s WHERE d < %2), "
               "u(e) AS (SELECT 0 UNION ALL SELECT e + 1 FROM u WHERE e < %3) "
               "INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, lngSort) "
               "SELECT %1, a || '', '0', 1, a, a || '', '部分' || a, a * %4 FROM p "
               "UNION ALL SELECT %1, a || '.' || b, a || '', 2, b, b || '', '章' || a || '.' || b, a * %4 + b * "
               "%5 FROM p, c "
               "UNION ALL SELECT %1, a || '.' || b || '.' || d, a || '.' || b, 3, d, d || '', '节', a * %4 + b * "
               "%5 + d * %6 FROM p, c, s WHERE d > 0 "
               "UNION ALL SELECT %1, a || '.' || b || '.' || d || '.' || e, a || '.' || b || '.' || d, 4, e, e || "
               "'', '目', a * %4 + b * %5 + d * %6 + e FROM p, c, s, u WHERE d > 0 AND e > 0")
        .arg(fid)
        .arg(shape.sections)
        .arg(shape.subsections)
        .arg(shape.part)
        .arg(shape.chapter)
        .arg(shape.section);
}

// One run of a floor on a fresh copy of base at work: the scratch table is
// made first, then the one statement is timed in its own transaction, as the
// computations' runs are; milliseconds.
inline double FloorOnFreshCopy(const QString& base, const QString& work, const QString& scratchTable,
                               const QString& statement) {
    dao::Database::CopyDatabaseFile(base, work);
    auto db = dao::Database::OpenDatabase(work, clsDB_Tarvo::SystemPassword());
    db->Execute(scratchTable);
    QElapsedTimer timer;
    timer.start();
    {
        dao::Transaction t(*db);
        db->Execute(statement);
        t.Commit();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    db->Close();
    return ms;
}

// TARVO_BENCH_DUMP=<file>: after the timed runs a benchmark writes what its
// run left in the database to that file, to compare two builds' results with
// diff. Appends to the file the heading and then every table by name: its name
// and row count, then its rows one a line, sorted, each value with its storage
// class (n Null, i integer, r real with 17 significant digits, t text, b blob
// in hex); the rows of the password check (dao_Security) are left out, as
// their salt is new in every database. Read through a connection of its own,
// so the run's may stay open.
inline void DumpTables(const QString& database, const QString& file, const QString& heading) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "dump: cannot open %s\n", qPrintable(database));
        std::exit(1);
    }
    auto rows = [db](const QString& sql) {
        QStringList out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "dump: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(s); ++c) switch (sqlite3_column_type(s, c)) {
                    case SQLITE_NULL: values << QStringLiteral("n"); break;
                    case SQLITE_INTEGER:
                        values << QStringLiteral("i") + QString::number(sqlite3_column_int64(s, c));
                        break;
                    case SQLITE_FLOAT:
                        values << QStringLiteral("r") + QString::number(sqlite3_column_double(s, c), 'g', 17);
                        break;
                    case SQLITE_TEXT:
                        values << QStringLiteral("t") +
                                      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                        sqlite3_column_bytes(s, c));
                        break;
                    default:
                        values << QStringLiteral("b") + QString::fromLatin1(QByteArray(static_cast<const char*>(
                                                                                           sqlite3_column_blob(s, c)),
                                                                                       sqlite3_column_bytes(s, c))
                                                                                .toHex());
                }
            out << values.join(QLatin1Char('\t'));
        }
        sqlite3_finalize(s);
        return out;
    };
    QFile out(file);
    if (!out.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "dump: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    out.write(("### " + heading + '\n').toUtf8());
    for (const QString& table :
         rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.mid(1);  // without its storage class
        QStringList lines = rows(QStringLiteral("SELECT * FROM \"") + name + QStringLiteral("\""));
        lines.sort();
        out.write(QStringLiteral("== %1 (%2 rows)\n").arg(name).arg(lines.size()).toUtf8());
        // The access check's salted hash differs in every new database.
        if (name == QLatin1String("dao_Security")) continue;
        for (const QString& line : lines) out.write((line + '\n').toUtf8());
    }
    sqlite3_close(db);
}

// The differences between what two runs left in database files a and b (named
// nameA and nameB in the report): every table but the password check's, its
// rows sorted by all columns but an INTEGER PRIMARY KEY of its own that only
// numbers them.
// A table whose row counts differ gives "<table>: n rows in <a>, m in <b>";
// else the first row of each differing column gives "<table>.<column> row
// (its first four values): <a> x, <b> y". Values are equal with the same
// storage class (an integer and a real compare as numbers), numbers to 1e-6
// relative (absolute below 1e-9), texts and blobs exactly. Empty when equal.
// compared, when given, gives the expression a table's column is compared by
// (an empty text leaves the column out); by default the column itself.
inline QStringList TableDifferences(
    const QString& a, const QString& b, const QString& nameA, const QString& nameB,
    const std::function<QString(const QString& table, const QString& column)>& compared = nullptr) {
    struct Value {
        int type = SQLITE_NULL;
        double number = 0;
        QByteArray bytes;
    };
    auto open = [](const QString& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "compare: cannot open %s\n", qPrintable(path));
            std::exit(1);
        }
        return db;
    };
    auto rows = [](sqlite3* db, const QString& sql) {
        std::vector<std::vector<Value>> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "compare: %s in %s\n", sqlite3_errmsg(db), qPrintable(sql));
            std::exit(1);
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<Value>& row = out.emplace_back(static_cast<std::size_t>(sqlite3_column_count(s)));
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                Value& v = row[static_cast<std::size_t>(c)];
                v.type = sqlite3_column_type(s, c);
                if (v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT)
                    v.number = sqlite3_column_double(s, c);
                else if (v.type != SQLITE_NULL)
                    v.bytes =
                        QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
            }
        }
        sqlite3_finalize(s);
        return out;
    };
    auto numeric = [](const Value& v) { return v.type == SQLITE_INTEGER || v.type == SQLITE_FLOAT; };
    auto same = [&](const Value& x, const Value& y) {
        if (numeric(x) && numeric(y))
            return std::fabs(x.number - y.number) <=
                   std::max(1e-9, 1e-6 * std::max(std::fabs(x.number), std::fabs(y.number)));
        return x.type == y.type && x.bytes == y.bytes;
    };
    auto text = [&](const Value& v) {
        if (numeric(v)) return QString::number(v.number, 'g', 17);
        if (v.type == SQLITE_NULL) return QStringLiteral("Null");
        return QLatin1Char('\'') + QString::fromUtf8(v.bytes) + QLatin1Char('\'');
    };
    sqlite3* dbA = open(a);
    sqlite3* dbB = open(b);
    QStringList out;
    for (const auto& t : rows(dbA, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'sqlite%' AND name <> 'dao_Security' ORDER BY name"))) {
        const QString table = QString::fromUtf8(t[0].bytes);
        QStringList columns, expressions, order;
        // cid, name, type, notnull, default, pk; the row number is the one key
        // column of type INTEGER (a column of a key of several is compared).
        const auto info = rows(dbA, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
        const auto keys = std::count_if(info.begin(), info.end(), [](const auto& c) { return c[5].number > 0; });
        for (const auto& c : info) {
            if (keys == 1 && c[5].number == 1 &&
                QString::fromUtf8(c[2].bytes).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                continue;
            const QString column = QString::fromUtf8(c[1].bytes);
            // When a file's rows were last written is numbered by the units
            // that wrote them, which a floor makes fewer of: not a result.
            if (table.compare(QLatin1String("FileAge"), Qt::CaseInsensitive) == 0 &&
                (column == QLatin1String("Written") || column == QLatin1String("PropsWritten")))
                continue;
            const QString expression =
                compared ? compared(table, column) : QLatin1Char('"') + column + QLatin1Char('"');
            if (expression.isEmpty()) continue;
            columns << column;
            expressions << expression;
            order << QString::number(columns.size());
        }
        if (columns.isEmpty()) continue;
        const QString sql = QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                .arg(expressions.join(QStringLiteral(", ")), table, order.join(QLatin1Char(',')));
        const auto rowsA = rows(dbA, sql);
        const auto rowsB = rows(dbB, sql);
        if (rowsA.size() != rowsB.size()) {
            out << QStringLiteral("%1: %2 rows in %3, %4 in %5")
                       .arg(table)
                       .arg(rowsA.size())
                       .arg(nameA)
                       .arg(rowsB.size())
                       .arg(nameB);
            continue;
        }
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns.size()); ++c)
            for (std::size_t r = 0; r < rowsA.size(); ++r) {
                if (same(rowsA[r][c], rowsB[r][c])) continue;
                QStringList row;
                for (std::size_t i = 0; i < std::min<std::size_t>(4, rowsA[r].size()); ++i) row << text(rowsA[r][i]);
                out << QStringLiteral("%1.%2 row (%3): %4 %5, %6 %7")
                           .arg(table, columns[static_cast<qsizetype>(c)], row.join(QStringLiteral(", ")), nameA,
                                text(rowsA[r][c]), nameB, text(rowsB[r][c]));
                break;
            }
    }
    sqlite3_close(dbA);
    sqlite3_close(dbB);
    return out;
}

}  // namespace bench
