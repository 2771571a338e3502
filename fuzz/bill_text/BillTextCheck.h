#pragma once

// What every input of the bill text reader must end with, checked the same
// way by the fuzz harness (Harness.cpp), its replay and the seeded test of
// tests/bill: the line reader gives the rows of a valid bill or one of its
// refusals; the import (bill::ListInput) either stores exactly those rows as a
// valid, renumbered bill or shows a message that stops it and leaves every row
// of the file as it was. Each check returns "" when the input passed, else
// what went wrong.

#include <QSet>
#include <QString>
#include <QStringList>

#include "bill/ListCSV.h"
#include "database/basPublic_Codes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/TextFile.h"

namespace billfuzz {

// The non-numeric quantity message, which does not stop the import.
inline bool QuantityMessage(const QString& text) { return text.startsWith(QStringLiteral("错误:工程量含有非数字字符!")); }

// The reader's answer for the bytes of a file read into an empty bill of a
// file holding fileCodes. *stops tells whether the import must stop.
inline QString CheckRead(const QByteArray& bytes, const QSet<QString>& fileCodes, bool* stops, int* rowCount) {
    qsizetype bad = -1;
    const QString text = vb::DecodeText(bytes, &bad);
    const bill::ListCSV_Read_Result r = bill::ListCSV_Read(text, fileCodes);
    // A file without a line imports nothing and says so.
    *stops = bad >= 0 || !r.refusal.isEmpty() || r.rows.empty();
    *rowCount = static_cast<int>(r.rows.size());
    if (!r.refusal.isEmpty() && !r.refusal.startsWith(QStringLiteral("错误:清单数据格式错误,")) &&
        !r.refusal.startsWith(QStringLiteral("错误:清单文件不完整,")) &&
        !r.refusal.startsWith(QStringLiteral("错误:清单数据超出上限,")))
        return QStringLiteral("unknown refusal: ") + r.refusal;
    if (r.rows.size() > static_cast<size_t>(vb::SplitLines(text).size())) return QStringLiteral("more rows than lines");
    QSet<QString> made;
    for (const bill::ListCSV_Row& row : r.rows) {
        const QString where = QStringLiteral(" at ") + row.WBS;
        if (row.intMe < 1) return QStringLiteral("intMe below 1") + where;
        if (row.WBS != basPublic::WBS_Make(row.Parent, QString::number(row.intMe)))
            return QStringLiteral("WBS is not Parent.intMe") + where;
        if (!fileCodes.contains(row.Parent) && !made.contains(row.Parent)) return QStringLiteral("orphan") + where;
        if (fileCodes.contains(row.WBS) || made.contains(row.WBS)) return QStringLiteral("code twice") + where;
        if (row.Parent != QLatin1String("1") && basPublic::WBS_Class(row.Parent) < 2)
            return QStringLiteral("not in the bill") + where;
        made.insert(row.WBS);
    }
    return QString();
}

// Every row of a file, its columns as text, by WBS.
using Rows = QList<QStringList>;
inline Rows Dump(dao::Database& db, std::int32_t fid) {
    Rows out;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT WBS, Parent, intMe, strMe, Name, Unit, SLValue1, Class, "
                                              "lngSort FROM List WHERE FID = %1 ORDER BY WBS")
                                   .arg(fid),
                               dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const platform::Variant v = rs->Fields(i).Value();
            f << (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
        }
        out << f;
    }
    return out;
}

// The file after the import: as before when a stopping message was shown;
// otherwise the bill holds the reader's rows, each under an existing parent,
// with its depth and a display position of its own.
inline QString CheckImport(dao::Database& db, std::int32_t fid, const Rows& before, const QStringList& shown,
                           bool mustStop, int rowCount) {
    bool stopped = false;
    for (const QString& m : shown) stopped = stopped || !QuantityMessage(m);
    const Rows after = Dump(db, fid);
    if (stopped != mustStop)
        return stopped ? QStringLiteral("stopped: ") + shown.join(QStringLiteral(" / ")) : QStringLiteral("went through");
    if (stopped) return after == before ? QString() : QStringLiteral("rows changed by a stopped import");
    if (after.size() != before.size() + rowCount)
        return QStringLiteral("rows stored: %1 of %2").arg(after.size() - before.size()).arg(rowCount);
    QSet<QString> codes, sorts;
    for (const QStringList& f : after) codes.insert(f[0]);
    for (const QStringList& f : after) {
        const QString& wbs = f[0];
        if (f[1] != QLatin1String("0") && !codes.contains(f[1])) return QStringLiteral("orphan ") + wbs;
        if (wbs != basPublic::WBS_Make(f[1], f[2])) return QStringLiteral("WBS is not Parent.intMe: ") + wbs;
        if (f[7] != QString::number(basPublic::WBS_Class(wbs))) return QStringLiteral("Class of ") + wbs;
        if (sorts.contains(f[8])) return QStringLiteral("lngSort twice: ") + wbs;
        sorts.insert(f[8]);
    }
    return QString();
}

}  // namespace billfuzz
