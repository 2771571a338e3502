#include "database/FileAge.h"

#include "platform/dao/Dao.h"

namespace FileAge {

using dao::Num;

void Computed_Stamp(dao::Database& db, std::int32_t lngFID) {
    db.Execute(QStringLiteral("INSERT OR IGNORE INTO FileAge (FID) VALUES (") + Num(lngFID) + QLatin1Char(')'));
    db.Execute(QStringLiteral("UPDATE FileAge SET Computed = (SELECT IFNULL(MAX(Computed), 0) + 1 FROM FileAge) "
                              "WHERE FID = ") +
               Num(lngFID));
}

void Summed_Stamp(dao::Database& db, std::int32_t lngPID) {
    db.Execute(QStringLiteral("UPDATE FileAge SET Summed = Computed WHERE FID IN (SELECT FID FROM Proj_File WHERE "
                              "PID = ") +
               Num(lngPID) + QStringLiteral(" AND SumFlag <> 0)"));
}

QStringList Summary_Older(dao::Database& db, std::int32_t lngPID, const QList<int>& fileKinds) {
    QStringList kinds;
    for (int k : fileKinds) kinds << Num(k);
    if (kinds.isEmpty()) return {};
    QStringList names;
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
    return QStringLiteral("注意：") + QStringLiteral("“") + names.join(QStringLiteral("”、“")) +
           QStringLiteral("”在汇总计算之后重新计算过，本表为旧的汇总结果，请重新运行汇总计算。");
}

}  // namespace FileAge
