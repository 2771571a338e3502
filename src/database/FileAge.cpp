/*
 * Dates files by one rising counter in table FileAge, so that a greater number means a later
 * event. Computed_Stamp gives a file the next number, Written_Stamp numbers the files whose rows
 * or properties a commit changed, and Summed_Stamp copies the computation number into Summed. The
 * remaining functions only read and compare these numbers to tell which figures are out of date.
 * Computed_Stamp belongs in the same unit as the computation's own writes, because Written_Stamp
 * exempts files whose FileAge row was written in that unit.
 */
#include "database/FileAge.h"

#include <QByteArray>
#include <set>

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/WriteRecord.h"

namespace FileAge {

using dao::Num;

namespace {

// The next number of the one counter of computations and writes.
const QString kNext = QStringLiteral(
    "(SELECT IFNULL(MAX(MAX(IFNULL(Computed, 0), IFNULL(Written, 0), IFNULL(PropsWritten, 0))), 0) + 1 FROM FileAge)");

// Tables whose rows are derived or say nothing of a file's figures: the
// sheets' and the bill's work tables, the budget prices' build-up tables, the
// ages, the recoding log, the registry and the project's list of files. Names
// folded to lower case; a trailing '*' a prefix.
bool OfDerived(const QByteArray& table) {
    static const char* const derived[] = {"gybb*",   "bd0*",   "rcjlist_*", "cl_gybb02", "clyj_gybb02", "clyf_gybb02",
                                          "clgysave", "clyfsave", "report",   "list_01_1", "value_jxcl",  "fileage",
                                          "recodelog", "fid_old", "proj_file", "filename",  "depath",      "dbpath"};
    for (const char* d : derived) {
        const QByteArray p(d);
        // "gybb*" loses its star and matches "gybb02"; "report" matches only itself. The
        // comparison is case-sensitive, so the caller must pass lower-case names.
        if (p.endsWith('*') ? table.startsWith(p.chopped(1)) : table == p) return true;
    }
    return false;
}

// The set makes the list ascending and free of duplicates. An empty set would give an empty IN
// list; the callers below pass only sets with a member.
QString FidList(const std::set<std::int64_t>& fids) {
    QStringList list;
    for (const std::int64_t f : fids) list << QString::number(f);
    return list.join(QStringLiteral(", "));
}

}  // namespace

void Computed_Stamp(dao::Database& db, std::int32_t lngFID) {
    // Ensures the UPDATE finds a row; an existing row keeps its other numbers.
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO FileAge (FID) VALUES (") + Num(lngFID) + QLatin1Char(')'));
    // With 5 as the highest Computed, 7 as the highest Written and no PropsWritten, the file gets
    // 8. The inner IFNULLs matter because SQLite's MAX of several arguments is NULL as soon as one
    // of them is.
    db.Execute(QStringLiteral("UPDATE FileAge SET Computed = ") + kNext + QStringLiteral(" WHERE FID = ") +
               Num(lngFID));
}

void Written_Stamp(dao::Database& db, const dao::WriteRecord& rec) {
    // Units of another database are ignored, as their file numbers say nothing about this one's
    // files.
    if (!basMain::gclsDB_Tarvo || basMain::gclsDB_Tarvo->Database().get() != &db) return;
    std::set<std::int64_t> rows, props, computed;
    for (const auto& [table, written] : rec.Tables()) {
        // Must come before the OfDerived test, which skips "fileage" too. A written age row is the
        // sign that the unit computed the file.
        if (table == "fileage") computed.insert(written.files.begin(), written.files.end());
        if (OfDerived(table)) continue;
        (table == "propertys" ? props : rows).insert(written.files.begin(), written.files.end());
    }
    // A price dates its unit-price file only when a budget price reads it:
    // labour and the machines' fuel and power (codes 3, 263 .. 269), what a
    // source's or freight leg's quota consumes, and the machines the file
    // prices. Cement bought at the price typed in dates nothing.
    if (const dao::WrittenRows* prices = rec.Table("List_DJ");
        prices && !prices->deleted && !prices->manyRows && !prices->rows.empty()) {
        // Narrowing needs each changed price's row id. After a delete, or with manyRows set, the
        // files simply stay dated.
        QStringList ids;
        for (const std::int64_t r : prices->rows) ids << QString::number(r);
        std::set<std::int64_t> read;
        for (auto rs = db.OpenRecordset(
                 QStringLiteral("SELECT DISTINCT p.FID FROM List_DJ AS p WHERE p.rowid IN (") +
                     ids.join(QStringLiteral(", ")) +
                     QStringLiteral(") AND (p.Code IN (3, 263, 264, 265, 266, 267, 268, 269) OR p.Code IN (SELECT "
                                    "RCJCode FROM CLYJ_Value AS v WHERE v.FID = p.FID) OR p.Code IN (SELECT RCJCode "
                                    "FROM CLYF_Value AS v WHERE v.FID = p.FID) OR p.Code IN (SELECT JXCode FROM DEJX))"),
                 dao::dbOpenSnapshot);
             !rs->IsEOF(); rs->MoveNext())
            read.insert(rs->Fields(0).Value().ToInt64());
        // Files with rows written in another counted table stay dated whatever their prices did.
        std::set<std::int64_t> others;
        for (const auto& [table, written] : rec.Tables())
            if (table != "list_dj" && table != "propertys" && !OfDerived(table))
                others.insert(written.files.begin(), written.files.end());
        // If a unit changes only a price of file 12 that the query does not return, 12 drops out;
        // one price that is read, or one row in another counted table, keeps it.
        for (const std::int64_t f : prices->files)
            if (!read.count(f) && !others.count(f)) rows.erase(f);
    }
    // The computation's own writes would otherwise get a number above Computed, and the file would
    // look out of date at once.
    for (const std::int64_t f : computed) {
        rows.erase(f);
        props.erase(f);
    }
    if (rows.empty() && props.empty()) return;
    std::set<std::int64_t> all = rows;
    all.insert(props.begin(), props.end());
    // A file deleted in the unit has no registry row and no age.
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO FileAge (FID) SELECT FID FROM FileName WHERE FID IN (") +
               FidList(all) + QLatin1Char(')'));
    // Read once for both updates, so a file with rows and properties written gets one number, not
    // two. The outer brackets of the subquery are cut off to leave a plain SELECT; being an
    // aggregate, it yields a row even from an empty table.
    const QString next = db.OpenRecordset(kNext.mid(1).chopped(1), dao::dbOpenSnapshot)->Fields(0).Value().ToString();
    if (!rows.empty())
        db.Execute(QStringLiteral("UPDATE FileAge SET Written = ") + next + QStringLiteral(" WHERE FID IN (") +
                   FidList(rows) + QLatin1Char(')'));
    if (!props.empty())
        db.Execute(QStringLiteral("UPDATE FileAge SET PropsWritten = ") + next + QStringLiteral(" WHERE FID IN (") +
                   FidList(props) + QLatin1Char(')'));
}

void Record_Install() { dao::CommitCheck_Register("FileAge", &Written_Stamp); }

namespace {

struct AgeRow {
    // Tells a file without an age row from one whose numbers are all 0.
    bool found = false;
    qint64 computed = 0, written = 0, props = 0;
};

// NULL is read as 0, so an event that has not happened is later than nothing.
AgeRow AgeOf(dao::Database& db, std::int32_t lngFID) {
    AgeRow a;
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT IFNULL(Computed, 0), IFNULL(Written, 0), IFNULL(PropsWritten, 0) FROM FileAge WHERE "
                       "FID = ") +
            Num(lngFID),
        dao::dbOpenSnapshot);
    if (rs->IsEOF()) return a;
    a.found = true;
    a.computed = rs->Fields(0).Value().ToInt64();
    a.written = rs->Fields(1).Value().ToInt64();
    a.props = rs->Fields(2).Value().ToInt64();
    return a;
}

}  // namespace

bool Prices_WrittenSinceComputed(dao::Database& db, std::int32_t lngFID) {
    const AgeRow a = AgeOf(db, lngFID);
    // A file written but not yet computed counts as written since: Written 3 against Computed 0
    // gives true. Inputs_SinceComputed treats that case the other way and reports nothing.
    return a.found && (a.written > a.computed || a.props > a.computed);
}

InputsAge Inputs_SinceComputed(dao::Database& db, std::int32_t lngFID, std::int32_t lngFID_DJ,
                                std::int32_t lngFID_FL) {
    InputsAge age;
    const AgeRow own = AgeOf(db, lngFID);
    // Without a computation number there is nothing to compare with, so every flag stays false.
    if (!own.found || own.computed == 0) return age;
    age.items = own.written > own.computed;
    age.properties = own.props > own.computed;
    // A new computation of the input file counts as well as a write: with this file computed at 8
    // and its unit-price file at 9, the prices are later. A file without an age row gives zeros
    // and is not later.
    const auto later = [&](std::int32_t fid) {
        if (fid <= 0) return false;
        const AgeRow a = AgeOf(db, fid);
        return a.written > own.computed || a.props > own.computed || a.computed > own.computed;
    };
    const auto name = [&](std::int32_t fid) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM FileName WHERE FID = ") + Num(fid),
                                   dao::dbOpenSnapshot);
        return rs->IsEOF() ? QString() : rs->Fields(0).Value().ToString();
    };
    age.prices = later(lngFID_DJ);
    age.rates = later(lngFID_FL);
    if (age.prices) age.priceFile = name(lngFID_DJ);
    if (age.rates) age.rateFile = name(lngFID_FL);
    return age;
}

void Summed_Stamp(dao::Database& db, std::int32_t lngPID) {
    // Copies Computed instead of drawing a new number, so the two stay equal until the file is
    // computed again.
    db.Execute(QStringLiteral("UPDATE FileAge SET Summed = Computed WHERE FID IN (SELECT FID FROM Proj_File WHERE "
                              "PID = ") +
               Num(lngPID) + QStringLiteral(" AND SumFlag <> 0)"));
}

QStringList Summary_Older(dao::Database& db, std::int32_t lngPID, const QList<int>& fileKinds) {
    QStringList kinds;
    for (int k : fileKinds) kinds << Num(k);
    // No kinds means no names, and the IN list below is never empty.
    if (kinds.isEmpty()) return {};
    QStringList names;
    // Computed 12 against Summed 8 lists the file, as does a computed file with no Summed yet. A
    // file without an age row falls out through the join.
    for (auto rs = db.OpenRecordset(
             QStringLiteral("SELECT n.Name FROM (Proj_File AS p INNER JOIN FileAge AS a ON a.FID = p.FID) INNER JOIN "
                            "FileName AS n ON n.FID = p.FID WHERE p.PID = ") +
                 Num(lngPID) + QStringLiteral(" AND p.SumFlag <> 0 AND p.FType IN (") +
                 kinds.join(QStringLiteral(", ")) +
                 QStringLiteral(") AND a.Computed IS NOT NULL AND a.Computed > IFNULL(a.Summed, 0) ORDER BY p.FID"),
             dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        names << rs->Fields(0).Value().ToString();
    return names;
}

QString Summary_OlderLine(const QStringList& names) {
    if (names.isEmpty()) return {};
    // The separator carries the inner quotation marks and the literals around it the outer ones,
    // so A and B print as “A”、“B”.
    return QStringLiteral("注意：") + QStringLiteral("“") + names.join(QStringLiteral("”、“")) +
           QStringLiteral("”在汇总计算之后重新计算过，本表为旧的汇总结果，请重新运行汇总计算。");
}

}  // namespace FileAge
