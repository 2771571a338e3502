// The version-5 project import against its floor.
//   build/bench/bench_v5_import
// Generated source: an SQLite database in the version-5 column layout with one
// budget project (kind 0, "11") holding one route file ("1") of 2,000 items in
// four levels (parts 1, 4, 5, 6, 7; 3 chapters each; 12 sections per chapter;
// 10 subsections per section). Every item has 4 quota lines of the shipped
// budget library 1 with 8 consumption rows each (8,000 lines, 64,000 rows);
// some codes bring content rows, some mix rows, and the source adjusts them
// (one adjustment per line of those codes, and one content adjustment that
// matches nothing); the first line of every item replaces one resource; every
// subsection numbered 1 has an individual price. No unit-price, fee-rate or
// library file: the three boxes of the dialog unticked.
//   import: clsProjInput_Tarvo5 without windows, on a fresh system database
//     per run: SetdbPath (the staging of the source and its indexes; its time
//     is also printed on a line of its own) and Project_AddNew of the project.
//   floor: on a fresh system database made the same way, in the same run: the
//     same final rows of every table the import writes (the project row, the
//     file's registry row, link and property rows, List with lngSort and Class,
//     SubList, [Value], TZPB_SJ, TZPB_HL, TZRCJ, TZDJ), written by set-based
//     INSERT … SELECT statements from the source attached, in one transaction.
// The program checks that the import and the floor leave the same rows in those
// tables, prints the medians and "ratio v5_import/floor = x.xx"; the target is
// at most 10.
//
// Second case, a supplementary library: a source whose project (0, "11") holds
// one route file of one item that names library "5" of kind 1 (parameter row
// 9), a library of 20,200 entries: 2 chapters, 200 sections of 20 quotas each
// (4,000 quotas) and 4 consumption rows per quota (16,000 rows, 50 resources).
//   import: clsProjInput_Tarvo5 with the box "补充定额" ticked, on a fresh
//     system database per run, as above.
//   floor: the library file made from the template and the same rows of its
//     tables List, SubList, [Value] and List_DEDJ written by INSERT … SELECT
//     statements from the source attached, in one transaction.
// The program checks that both library files hold the same rows, prints the
// medians and ends with "ratio library import/floor = x.xx"; the target is at
// most 10 (the import stages the source and makes the project and its file
// too, which the floor leaves out).

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>
#include "BenchSupport.h"

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/QuotaLibraryDb.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "import/clsProjInput_Tarvo5.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "project/clsProject.h"
#include "shell/basMain.h"
#include "support/SystemDb.h"
#include "support/Tarvo5Source.h"

namespace {

const int kV5Runs = bench::Runs(5);

// The item levels of the generated file, one row per item in reading order
// (n from 1): parts, chapters, sections and subsections, a lower level 0 for
// the items above it.
const char* const kV5Items =
    "CREATE TEMP TABLE GenItems AS WITH RECURSIVE "
    "p(b) AS (SELECT 1 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7), "
    "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3), "
    "s(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM s WHERE m < 12), "
    "u(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM u WHERE j < 10), "
    "l(b, x, m, j) AS (SELECT b, 0, 0, 0 FROM p UNION ALL SELECT b, x, 0, 0 FROM p, c UNION ALL "
    "SELECT b, x, m, 0 FROM p, c, s UNION ALL SELECT b, x, m, j FROM p, c, s, u) "
    "SELECT b, x, m, j, ROW_NUMBER() OVER (ORDER BY b, x, m, j) AS n FROM l";

// The quota lines: 4 per item, DEID in reading order; the code cycles through
// eight quotas of library 1 (1003001, 4001001 and 3002001 have mix rows,
// 2002001 and 2002003 content rows).
const char* const kV5Lines =
    "CREATE TEMP TABLE GenLines AS WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < 4) "
    "SELECT i.b, i.x, i.m, i.j, k.k, (i.n - 1) * 4 + k.k AS DEID, CASE ((i.n - 1) * 4 + k.k) % 8 "
    "WHEN 0 THEN 1003001 WHEN 1 THEN 2002001 WHEN 2 THEN 1001001 WHEN 3 THEN 4001001 WHEN 4 THEN 2002003 "
    "WHEN 5 THEN 1002001 WHEN 6 THEN 3002001 ELSE 1004002 END AS DECode FROM temp.GenItems AS i, k";

const char* const kV5Key = "0, '11', 0, '1', b, x, m, j";
const char* const kV5KeyColumns = "FileType, FileNo, FDFileType, FDFileNo, BNo, XNo, MNo, JNo";

void GenerateV5Source(const QString& path) {
    testsupport::Tarvo5Source src(path);
    src.Project(0, QStringLiteral("11"), QStringLiteral("基准项目"));
    src.File(0, QStringLiteral("1"), QStringLiteral("基准路线"));
    src.Exec(QString::fromLatin1(kV5Items));
    src.Exec(QString::fromLatin1(kV5Lines));
    const QString key = QString::fromLatin1(kV5Key), columns = QString::fromLatin1(kV5KeyColumns);
    src.Exec(QStringLiteral("BEGIN"));
    src.Exec(QStringLiteral("INSERT INTO BBXMJ (%1, Code, Name, Unit, SLValue1, SLValue2, TypeComput, JEValue) "
                            "SELECT %2, NULL, '项目' || n, 'km', 1.000001 + n * 0.01234, 0, 0, 0 FROM "
                            "temp.GenItems ORDER BY n")
                 .arg(columns, key));
    src.Exec(QStringLiteral("INSERT INTO TZDJ (%1, RCJCode, Value) SELECT %2, 1, 17.5 FROM temp.GenItems WHERE "
                            "j = 1 ORDER BY n")
                 .arg(columns, key));
    src.Exec(QStringLiteral("INSERT INTO No1Comput (%1, DEID, DECount, DEType, DECode, Value, FLNo) SELECT %2, "
                            "DEID, k, 0, DECode, 1 + (DEID % 9) * 0.25 + 0.0004, 1 + DEID % 5 FROM temp.GenLines "
                            "ORDER BY DEID")
                 .arg(columns, key));
    src.Exec(QStringLiteral("WITH RECURSIVE r(r) AS (SELECT 0 UNION ALL SELECT r + 1 FROM r WHERE r < 7) "
                            "INSERT INTO No1RCJ (%1, DEID, RCJCode, Value, SLValue) SELECT %2, DEID, CASE r WHEN "
                            "0 THEN 1 WHEN 1 THEN 10 WHEN 2 THEN 11 WHEN 3 THEN 16 WHEN 4 THEN 17 WHEN 5 THEN 18 "
                            "WHEN 6 THEN 20 ELSE 23 END, r + (DEID % 100) * 0.01 + 0.00049, NULL FROM "
                            "temp.GenLines, r ORDER BY DEID, r")
                 .arg(columns, key));
    // The mixes of the lines with mix rows: the quota's first mix replaced.
    src.Exec(QStringLiteral("INSERT INTO TZPB_SJ (DEID, DEPBCode, TZPBCode, TZPBWork, SLValue) SELECT DEID, CASE "
                            "DECode WHEN 1003001 THEN 4116002 WHEN 4001001 THEN 4116002 ELSE 4117003 END, 4116001, "
                            "0, 3.25 FROM temp.GenLines WHERE DECode IN (1003001, 4001001, 3002001) ORDER BY DEID"));
    // The contents of the lines with content rows: one matched, one not.
    src.Exec(QStringLiteral("INSERT INTO TZPB_HL (DEID, CLCode, Value) SELECT DEID, 260, 90 FROM temp.GenLines "
                            "WHERE DECode = 2002001 UNION ALL SELECT DEID, 999, 1 FROM temp.GenLines WHERE DECode "
                            "= 2002001 ORDER BY 1, 2"));
    src.Exec(QStringLiteral("INSERT INTO TZRCJ (DEID, DERCJCode, TZRCJCode) SELECT DEID, 10, 11 FROM temp.GenLines "
                            "WHERE k = 1 ORDER BY DEID"));
    src.Exec(QStringLiteral("COMMIT"));
    src.Close();
}

// A fresh program folder with its system database and libraries, installed as
// the program's (without windows).
struct V5System {
    testsupport::SystemDb sys{testsupport::SystemDb::kWithLibraries};
    V5System() {
        basMain::gclsDB_Tarvo = sys.db;
        const QString folder = sys.Folder() + QLatin1Char('/');
        vb::SetAppPath(folder);
        basMain::strAppPath = folder;
        sys.db->LoggedInUserName = [] { return QStringLiteral("ADMIN"); };
    }
    ~V5System() {
        basMain::gclsProject.reset();
        basMain::gclsDB_Tarvo.reset();
    }
};

// The item code of the levels b, x, m, j in SQL: the first 0 level ends it
// (4, 2, 0, 7 -> "4.2"); its parent ("0" for a part) and its last level.
const char* const kV5Wbs =
    "CAST(b AS TEXT) || CASE WHEN x = 0 THEN '' ELSE '.' || x || CASE WHEN m = 0 THEN '' ELSE '.' || m || "
    "CASE WHEN j = 0 THEN '' ELSE '.' || j END END END";
const char* const kV5Parent =
    "CASE WHEN x = 0 THEN '0' ELSE CAST(b AS TEXT) || CASE WHEN m = 0 THEN '' ELSE '.' || x || CASE WHEN j = 0 "
    "THEN '' ELSE '.' || m END END END";
const char* const kV5Me = "CASE WHEN x = 0 THEN b WHEN m = 0 THEN x WHEN j = 0 THEN m ELSE j END";
const char* const kV5Class = "CASE WHEN x = 0 THEN 1 WHEN m = 0 THEN 2 WHEN j = 0 THEN 3 ELSE 4 END";

// The floor: the rows the import leaves, by set-based statements from the
// source attached, in one transaction; milliseconds.
double V5Floor(dao::Database& db, const QString& sourcePath) {
    QElapsedTimer timer;
    timer.start();
    const QString s = db.Attach(sourcePath);
    const auto number = [&](const QString& sql) {
        return db.OpenRecordset(sql, dao::dbOpenSnapshot)->Fields(0).Value().ToInt();
    };
    const QString item = QStringLiteral("FileType = 0 AND FileNo = '11' AND FDFileType = 0 AND FDFileNo = '1'");
    {
        dao::Transaction t(db);
        db.Execute(QStringLiteral("INSERT INTO Project (PType, FileNo, Name, UserName) SELECT FileType, FileNo, Name, "
                                  "'ADMIN' FROM %1.FileMng WHERE FileType = 0 AND FileNo = '11'")
                       .arg(s));
        const int pid = number(QStringLiteral("SELECT MAX(PID) FROM Project"));
        for (const Kinds::LibraryLink& link : Kinds::FindProject(0)->libraries)
            db.Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, %3)")
                           .arg(pid)
                           .arg(link.FID)
                           .arg(Kinds::ToInt(link.type)));
        db.Execute(QStringLiteral("INSERT INTO FileName (FType, Name, UserName) SELECT 10, Name, 'ADMIN' FROM %1.FDFileMng WHERE "
                                  "FileType = 0 AND FileNo = '11' AND FDFileType = 0 AND FDFileNo = '1'")
                       .arg(s));
        const int fid = number(QStringLiteral("SELECT MAX(FID) FROM FileName"));
        db.Execute(QStringLiteral("INSERT INTO Proj_File (PID, FID, FType) VALUES (%1, %2, 10)").arg(pid).arg(fid));
        db.Execute(QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT %1, p.Row, CASE p.Name WHEN "
                                  "'平均养护月数' THEN f.YHMonth WHEN '年造价上涨率%' THEN f.ZZRate WHEN '上涨计费年限' "
                                  "THEN f.ZZYears WHEN '建管费累进办法' THEN f.OptJG0 + 6 ELSE p.PValue END FROM "
                                  "ParamXM AS p, %2.FDFileMng AS f WHERE p.TableNo = %3 AND f.%4")
                       .arg(fid)
                       .arg(s)
                       .arg(basPublic::File_TableNo(FType::LX, 0))
                       .arg(item));
        db.Execute(QStringLiteral("INSERT INTO List (FID, WBS, Parent, Class, intMe, strMe, Name, Unit, lngSort, "
                                  "SLValue1, SLValue2, isLM_DE) SELECT %1, %2, %3, %4, %5, CAST(%5 AS TEXT), Name, "
                                  "Unit, ROW_NUMBER() OVER (ORDER BY BNo, XNo, MNo, JNo), round(SLValue1, 3), "
                                  "round(SLValue2, 3), 1 FROM (SELECT BNo AS b, XNo AS x, MNo AS m, JNo AS j, Name, "
                                  "Unit, SLValue1, SLValue2, BNo, XNo, MNo, JNo FROM %6.BBXMJ WHERE %7)")
                       .arg(fid)
                       .arg(QLatin1String(kV5Wbs), QLatin1String(kV5Parent), QLatin1String(kV5Class),
                            QLatin1String(kV5Me), s, item));
        db.Execute(QStringLiteral("INSERT INTO TZDJ (FID, WBS, RCJCode, Value) SELECT %1, %2, RCJCode, Value FROM "
                                  "(SELECT BNo AS b, XNo AS x, MNo AS m, JNo AS j, RCJCode, Value FROM %3.TZDJ WHERE "
                                  "%4)")
                       .arg(fid)
                       .arg(QLatin1String(kV5Wbs), s, item));
        // The quota lines in the import's order (items, then the lines of each
        // in stored order), numbered on from the largest DEID.
        const int base = number(QStringLiteral("SELECT IFNULL(MAX(DEID), 0) FROM SubList"));
        db.Execute(QStringLiteral("CREATE TEMP TABLE V5Lines AS SELECT DEID AS Old, %1 + ROW_NUMBER() OVER (ORDER "
                                  "BY BNo, XNo, MNo, JNo, rowid) AS New FROM %2.No1Comput WHERE %3")
                       .arg(base)
                       .arg(s, item));
        db.Execute(QStringLiteral(
                       "INSERT INTO SubList (DEID, FID, WBS, DECount, DECode, FID_DE, DEType, CodeText, Value, FLNo) "
                       "SELECT l.New, %1, %2, c.DECount, c.DECode, 1, 1, CAST(CAST(substr(c.DECode, 1, 1) AS "
                       "INTEGER) AS TEXT) || '～' || CAST(substr(c.DECode, 2, 3) AS INTEGER) || '～' || "
                       "CAST(substr(c.DECode, 5, 3) AS INTEGER), round(c.Value, 3), c.FLNo FROM (SELECT BNo AS b, "
                       "XNo AS x, MNo AS m, JNo AS j, * FROM %3.No1Comput WHERE %4) AS c INNER JOIN temp.V5Lines AS "
                       "l ON l.Old = c.DEID ORDER BY l.New")
                       .arg(fid)
                       .arg(QLatin1String(kV5Wbs), s, item));
        db.Execute(QStringLiteral("INSERT INTO [Value] (FID, DEID, RCJCode, DEValue, TZDEValue, SLValue) SELECT %1, "
                                  "l.New, r.RCJCode, round(r.Value, 3), round(r.Value, 3), r.SLValue FROM "
                                  "%2.No1RCJ AS r INNER JOIN temp.V5Lines AS l ON l.Old = r.DEID WHERE r.%3")
                       .arg(fid)
                       .arg(s, item));
        // The quotas' contents and mixes with the source's adjustments laid over
        // them by code; the mixes' names from library 1 as the import leaves them.
        db.Execute(QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue, TZPBValue) SELECT %1, "
                                  "l.New, h.CLCode, d.Name, h.Value, a.Value FROM %2.No1Comput AS c INNER JOIN "
                                  "temp.V5Lines AS l ON l.Old = c.DEID INNER JOIN DEPB_HL AS h ON h.DECode = "
                                  "c.DECode LEFT JOIN List_DEDJ AS d ON d.Code = h.CLCode LEFT JOIN %2.TZPB_HL AS a "
                                  "ON a.DEID = c.DEID AND a.CLCode = h.CLCode WHERE c.%3")
                       .arg(fid)
                       .arg(s, item));
        db.Execute(QStringLiteral("INSERT INTO TZPB_SJ (FID, DEID, DEPBCode, DEPBName, DEPBWork, DEPBValue, "
                                  "TZPBCode, TZPBWork, TZPBValue) SELECT %1, l.New, p.PBCode, '', p.RGWork, p.Value, "
                                  "a.TZPBCode, a.TZPBWork, a.SLValue FROM %2.No1Comput AS c INNER JOIN temp.V5Lines "
                                  "AS l ON l.Old = c.DEID INNER JOIN DEPB_SJ AS p ON p.DECode = c.DECode LEFT JOIN "
                                  "%2.TZPB_SJ AS a ON a.DEID = c.DEID AND a.DEPBCode = p.PBCode WHERE c.%3")
                       .arg(fid)
                       .arg(s, item));
        db.Execute(QStringLiteral("INSERT INTO TZRCJ (FID, DEID, DERCJCode, TZRCJCode) SELECT %1, l.New, "
                                  "r.DERCJCode, r.TZRCJCode FROM %2.TZRCJ AS r INNER JOIN temp.V5Lines AS l ON "
                                  "l.Old = r.DEID")
                       .arg(fid)
                       .arg(s));
        db.Execute(QStringLiteral("DROP TABLE temp.V5Lines"));
        t.Commit();
    }
    db.Detach(s);
    return timer.nsecsElapsed() / 1e6;
}

// The rows of table in the database file, sorted, one text a row (read on a
// connection of its own).
QStringList V5TableRows(const QString& database, const QString& table) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open ") + database};
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = ("SELECT * FROM \"" + table + "\"").toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        out << QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                values << (sqlite3_column_type(st, c) == SQLITE_NULL ? QStringLiteral("<Null>")
                                                                      : QString::fromUtf8(text));
            }
            out << values.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    out.sort();
    return out;
}

// The first difference between the two databases in the tables the import
// writes, "" when they hold the same rows.
QString V5Difference(const QString& imported, const QString& floor) {
    for (const char* table : {"Project", "FileName", "Proj_File", "Propertys", "List", "SubList", "Value",
                              "TZPB_SJ", "TZPB_HL", "TZRCJ", "TZDJ", "TZFL", "TZZB", "SubList_Fml",
                              "SubList_SLDJ"}) {
        const QStringList a = V5TableRows(imported, QLatin1String(table));
        const QStringList b = V5TableRows(floor, QLatin1String(table));
        if (a == b) continue;
        QString text = QStringLiteral("%1: %2 rows against %3").arg(QLatin1String(table)).arg(a.size()).arg(b.size());
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                text += QStringLiteral("\n  import %1\n  floor  %2").arg(a[i], b[i]);
                break;
            }
        return text;
    }
    return QString();
}

// ---- the supplementary library -------------------------------------------------

const int kV5LibraryRuns = bench::Runs(3);
const char* const kV5LibraryName = "补充库";

// Chapters 1 and 2; sections 1001 … 1100 and 2001 … 2100; quotas section x
// 1000 + 1 … 20; four consumption rows a quota over 50 resources.
void GenerateV5LibrarySource(const QString& path) {
    testsupport::Tarvo5Source src(path);
    src.Project(0, QStringLiteral("11"), QStringLiteral("补充定额项目"));
    src.Add("FileMng", {{"FileType", 1}, {"FileNo", "5"}, {"Name", QString::fromUtf8(kV5LibraryName)}});
    src.File(0, QStringLiteral("1"), QStringLiteral("基准路线"));
    src.Item(0, QStringLiteral("1"), 1, 0, 0, 0, QStringLiteral("第一部分"));
    src.Param(0, QStringLiteral("1"), 9, 5);
    src.Exec(QStringLiteral("BEGIN"));
    src.Exec(QStringLiteral("INSERT INTO XMDE_YS (FileNo, Code, Name) VALUES ('5', 1, '路基'), ('5', 2, '路面')"));
    src.Exec(QStringLiteral(
        "WITH RECURSIVE c(c) AS (SELECT 1 UNION ALL SELECT c + 1 FROM c WHERE c < 2), s(s) AS (SELECT 1 UNION ALL "
        "SELECT s + 1 FROM s WHERE s < 100) INSERT INTO XMDE_YS (FileNo, Code, Name) SELECT '5', c * 1000 + s, "
        "'节' || (c * 1000 + s) FROM c, s ORDER BY c, s"));
    src.Exec(QStringLiteral(
        "WITH RECURSIVE q(q) AS (SELECT 1 UNION ALL SELECT q + 1 FROM q WHERE q < 20) INSERT INTO XMDE_YS (FileNo, "
        "Code, Name, Unit, DE999) SELECT '5', x.Code * 1000 + q, '定额' || (x.Code * 1000 + q), 'm3', q * 1.5 FROM "
        "XMDE_YS AS x, q WHERE x.Code > 10 ORDER BY x.Code, q"));
    src.Exec(QStringLiteral(
        "WITH RECURSIVE r(r) AS (SELECT 0 UNION ALL SELECT r + 1 FROM r WHERE r < 3) INSERT INTO DEYS (FileNo, DECode, "
        "RCJCode, Value, Name, Unit, DJValue) SELECT '5', x.Code, 9000 + (x.rowid * 4 + r) % 50, r + 0.25, '料' || "
        "(9000 + (x.rowid * 4 + r) % 50), 't', 10 + (x.rowid * 4 + r) % 50 FROM XMDE_YS AS x, r WHERE x.Code > "
        "1000000 ORDER BY x.Code, r"));
    src.Exec(QStringLiteral("COMMIT"));
    src.Close();
}

// The floor: the library file made from the template and its rows written by
// set-based statements from the source attached, in one transaction on a
// connection of its own; milliseconds.
double V5LibraryFloor(const QString& programFolder, const QString& sourcePath) {
    QElapsedTimer timer;
    timer.start();
    const QString target = QuotaLibraryDb::LibraryPath(programFolder, QString::fromUtf8(kV5LibraryName), 1);
    dao::Database::CopyDatabaseFile(QuotaLibraryDb::TemplatePath(programFolder, 1), target);
    sqlite3* db = nullptr;
    if (sqlite3_open(target.toUtf8().constData(), &db) != SQLITE_OK) return -1;
    const QByteArray sql = QStringLiteral(
        "ATTACH '%1' AS s; BEGIN; DELETE FROM List; "
        "INSERT INTO List (Code, Name, Parent, SerialNo) SELECT Code, Name, 0, Code FROM s.XMDE_YS WHERE FileNo = '5' "
        "AND Code <= 10 ORDER BY rowid; "
        "INSERT INTO List (Code, Name, Parent, SerialNo, First, Count) SELECT l.Code, l.Name, CAST(substr(l.Code, 1, "
        "1) AS INTEGER), CAST(substr(l.Code, 2) AS INTEGER), l.Code * 1000 + 1, (SELECT COUNT(*) FROM s.XMDE_YS AS q "
        "WHERE q.FileNo = '5' AND q.Code BETWEEN l.Code * 1000 AND (l.Code + 1) * 1000) FROM s.XMDE_YS AS l WHERE "
        "l.FileNo = '5' AND l.Code > 10 AND l.Code < 1000000 ORDER BY l.rowid; "
        "INSERT INTO SubList (Code, Name, Unit, DE999) SELECT Code, Name, Unit, DE999 FROM s.XMDE_YS WHERE FileNo = "
        "'5' AND Code > 1000000 ORDER BY rowid; "
        "INSERT INTO [Value] (DECode, RCJCode, Value) SELECT DECode, RCJCode, Value FROM s.DEYS WHERE FileNo = '5' "
        "AND DECode IS NOT NULL AND RCJCode IS NOT NULL ORDER BY rowid; "
        "INSERT INTO List_DEDJ (Code, Name, Unit, Value) SELECT d.RCJCode, d.Name, d.Unit, d.DJValue FROM s.DEYS "
        "AS d WHERE d.FileNo = '5' AND d.DECode IS NOT NULL AND d.RCJCode NOT IN (SELECT Code FROM main.List_DEDJ) "
        "AND d.rowid = (SELECT MIN(e.rowid) FROM s.DEYS AS e WHERE e.FileNo = '5' AND e.DECode IS NOT NULL AND "
        "e.RCJCode = d.RCJCode) ORDER BY d.rowid; COMMIT; DETACH s;")
                               .arg(sourcePath)
                               .toUtf8();
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) std::fprintf(stderr, "library floor: %s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
    return rc == SQLITE_OK ? timer.nsecsElapsed() / 1e6 : -1;
}

// The first difference between the two library files, "" when they hold the
// same rows.
QString V5LibraryDifference(const QString& imported, const QString& floor) {
    for (const char* table : {"List", "SubList", "Value", "List_DEDJ"}) {
        const QStringList a = V5TableRows(imported, QLatin1String(table));
        const QStringList b = V5TableRows(floor, QLatin1String(table));
        if (a == b) continue;
        QString text = QStringLiteral("%1: %2 rows against %3").arg(QLatin1String(table)).arg(a.size()).arg(b.size());
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                text += QStringLiteral("\n  import %1\n  floor  %2").arg(a[i], b[i]);
                break;
            }
        return text;
    }
    return QString();
}

// The library case; false when the import and its floor differ.
bool V5LibraryCase(const QString& source) {
    // The new library's file is made from the template, with its notice.
    vb::SetMsgBoxResponder([](const vb::MsgBoxRequest& r) -> int {
        if (r.prompt.contains(QStringLiteral("软件复制定额模板"))) return vb::vbOK;
        std::fprintf(stderr, "unexpected message box: %s\n", r.prompt.toUtf8().constData());
        std::exit(1);
    });
    std::vector<double> imports, floors;
    for (int run = 0; run < kV5LibraryRuns; ++run) {
        auto imported = std::make_unique<V5System>();
        const QString importFolder = imported->sys.Folder() + QLatin1Char('/');
        QuotaLibraryDb::EnsureTemplates(importFolder);
        {
            clsProject::Install(*imported->sys.db);
            clsProjInput_Tarvo5 import;
            import.chkInput = {true, false, false};
            QElapsedTimer timer;
            timer.start();
            import.SetdbPath(source);
            if (import.dbPath().isEmpty()) return false;
            auto rs = import.FileMng_Load(0);
            import.Project_AddNew(*rs);
            imports.push_back(timer.nsecsElapsed() / 1e6);
            basMain::gclsProject.reset();
        }
        V5System floor;
        const QString floorFolder = floor.sys.Folder() + QLatin1Char('/');
        QuotaLibraryDb::EnsureTemplates(floorFolder);
        const double ms = V5LibraryFloor(floorFolder, source);
        if (ms < 0) return false;
        floors.push_back(ms);
        const QString name = QString::fromUtf8(kV5LibraryName);
        const QString difference = V5LibraryDifference(QuotaLibraryDb::LibraryPath(importFolder, name, 1),
                                                       QuotaLibraryDb::LibraryPath(floorFolder, name, 1));
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "the library import and its floor differ:\n%s\n", difference.toUtf8().constData());
            return false;
        }
    }
    bench::StopOnMessages();
    const double imported = bench::Median(imports), floor = bench::Median(floors);
    std::printf("library import (median of %d) %9.1f ms\n", kV5LibraryRuns, imported);
    std::printf("library floor  (median of %d) %9.1f ms\n", kV5LibraryRuns, floor);
    std::printf("ratio library import/floor = %.2f\n", imported / floor);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::StopOnMessages();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("TARVO5.MDB"));
    GenerateV5Source(source);

    std::vector<double> imports, stagings, floors;
    for (int run = 0; run < kV5Runs; ++run) {
        auto imported = std::make_unique<V5System>();
        {
            clsProject::Install(*imported->sys.db);
            clsProjInput_Tarvo5 import;
            import.chkInput = {false, false, false};
            QElapsedTimer timer;
            timer.start();
            import.SetdbPath(source);
            stagings.push_back(timer.nsecsElapsed() / 1e6);
            if (import.dbPath().isEmpty()) return 1;
            auto rs = import.FileMng_Load(0);
            import.Project_AddNew(*rs);
            imports.push_back(timer.nsecsElapsed() / 1e6);
            basMain::gclsProject.reset();
        }
        V5System floor;
        floors.push_back(V5Floor(*floor.sys.db->Database(), source));
        const QString difference = V5Difference(imported->sys.Path(), floor.sys.Path());
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "the import and its floor differ:\n%s\n", difference.toUtf8().constData());
            return 1;
        }
        if (const char* dump = std::getenv("TARVO_BENCH_DUMP"))
            bench::DumpTables(imported->sys.Path(), QString::fromLocal8Bit(dump), QStringLiteral("import"));
    }
    const double imported = bench::Median(imports), staged = bench::Median(stagings);
    const double floor = bench::Median(floors);
    std::printf("import  (median of %d)      %9.1f ms\n", kV5Runs, imported);
    std::printf("floor   (median of %d)      %9.1f ms\n", kV5Runs, floor);
    std::printf("staging (median of %d)      %9.1f ms (within the import)\n", kV5Runs, staged);
    std::printf("ratio v5_import/floor = %.2f\n", imported / floor);
    std::fflush(stdout);

    const QString library = dir.filePath(QStringLiteral("TARVO5_LIBRARY.MDB"));
    GenerateV5LibrarySource(library);
    return V5LibraryCase(library) ? 0 : 1;
}
