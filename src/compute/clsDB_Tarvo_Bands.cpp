// The data-access steps of the cost computation that sum a quota line's
// consumption amounts by band of resource codes (labour below 10, materials
// 10 to 391, machines from 392 but the base price 999): the bands of every
// calculation row, and the loaders of one band's sums per line.

#include <QStringList>

#include "compute/ComputParams.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"

namespace {

// The amounts per quota line of one band of codes.
QString BandSql(const QString& band, const QString& strWBS) {
    if (strWBS.isEmpty())
        return QStringLiteral("SELECT DEID, Sum(JEValue) AS SumOfJEValue FROM [Value] WHERE FID = :FID AND ") + band +
               QStringLiteral(" GROUP BY DEID");
    return QStringLiteral(
               "SELECT [Value].DEID, Sum([Value].JEValue) AS SumOfJEValue FROM SubList INNER JOIN [Value] ON "
               "SubList.FID = [Value].FID AND SubList.DEID = [Value].DEID WHERE [Value].FID = :FID AND ") +
           band + QStringLiteral(" AND SubList.WBS = :WBS GROUP BY [Value].DEID");
}

// The condition of a band on [Value].RCJCode.
QString BandCondition(const QString& column) {
    if (column == QLatin1String("RGValue")) return QStringLiteral("([Value].RCJCode MOD 1000) < 10");
    if (column == QLatin1String("CLValue"))
        return QStringLiteral("([Value].RCJCode MOD 1000) > 9 AND ([Value].RCJCode MOD 1000) < 392");
    if (column == QLatin1String("JXValue"))
        return QStringLiteral("([Value].RCJCode MOD 1000) >= 392 AND [Value].RCJCode <> 999");
    throw dao::DbError(dao::errUnknownName, column);
}

}  // namespace

void compute::SubList_SetBand(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strColumn) {
    QString strSQL =
        QStringLiteral(
            "UPDATE SubList SET %1 = IFNULL((SELECT Sum([Value].JEValue) FROM [Value] WHERE [Value].DEID = "
            "SubList.DEID AND %2), 0) WHERE SubList.FID = :FID")
            .arg(strColumn, BandCondition(strColumn)) +
        ItemCondition(strWBS, "SubList.WBS");
    db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

void compute::SubList_SetBands(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL;
    // One correlated subquery per line reads its rows once, in key order (by
    // RCJCode), and adds each band's amounts in that order, as one subquery per
    // band does: the sums come out bit for bit the same. RCJ999, their sum,
    // is written in the same pass.
    QStringList sums;
    for (const char* column : {"RGValue", "CLValue", "JXValue"})
        sums << QStringLiteral("IFNULL(Sum(CASE WHEN %1 THEN [Value].JEValue END), 0) AS %2")
                    .arg(BandCondition(QLatin1String(column)), QLatin1String(column));
    strSQL = QStringLiteral(
                 "UPDATE SubList SET (RGValue, CLValue, JXValue, RCJ999) = (SELECT RGValue, CLValue, JXValue, "
                 "RGValue + CLValue + JXValue FROM (SELECT ") +
             sums.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM [Value] WHERE [Value].DEID = SubList.DEID)) WHERE SubList.FID = :FID") +
             ItemCondition(strWBS, "SubList.WBS");
    // The whole file a range of lines at a time: each line sums its own rows.
    if (strWBS.isEmpty())
        dao::ExecuteByRowRanges(
            *db.Database(), QStringLiteral("SubList"), QStringLiteral("FID"), lngFID,
            QString(strSQL).replace(
                QStringLiteral("WHERE SubList.FID = :FID"),
                QStringLiteral("WHERE ") + dao::RowRange(QStringLiteral("SubList"), QStringLiteral("FID"))),
            Of(lngFID, strWBS));
    else
        db.Database()->Execute(strSQL, Of(lngFID, strWBS));
}

std::shared_ptr<dao::Recordset> compute::Value_RG_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = BandSql(QStringLiteral("(RCJCode MOD 1000) < 10"), strWBS);
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Of(lngFID, strWBS));
}

std::shared_ptr<dao::Recordset> compute::Value_CL_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = BandSql(QStringLiteral("(RCJCode MOD 1000) > 9 AND (RCJCode MOD 1000) < 392"), strWBS);
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Of(lngFID, strWBS));
}

std::shared_ptr<dao::Recordset> compute::Value_JX_Load(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = BandSql(QStringLiteral("(RCJCode MOD 1000) >= 392 AND RCJCode <> 999"), strWBS);
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Of(lngFID, strWBS));
}
