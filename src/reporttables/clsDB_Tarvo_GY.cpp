// Loaders of the report work tables that the computation writes and pages through.

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Crosstab.h"
#include "platform/dao/Dao.h"

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY02_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "SELECT GYBB02.*, List_DEDJ.Name, List_DEDJ.Unit FROM GYBB02 INNER JOIN List_DEDJ ON GYBB02.RCJCode = "
        "List_DEDJ.Code WHERE FID=:FID ORDER BY RCJCode Mod 1000");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::RCJList_02_Load(std::int32_t lngFID) {
    dao::CrosstabSpec spec;
    spec.source = QStringLiteral("SELECT RCJCode, WBS, SLValue FROM RCJList_02 WHERE FID = ") + QString::number(lngFID);
    spec.rowHeadings = {QStringLiteral("RCJCode")};
    spec.pivot = QStringLiteral("WBS");
    spec.value = QStringLiteral("SLValue");
    spec.aggregate = dao::CrosstabSpec::First;
    spec.order = dao::CrosstabSpec::Text;
    strSQL = spec.source;
    return dbSystem_->OpenCrosstab(spec);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY03_Load(std::int32_t lngFID, bool blnFX, const QString& strWBS) {
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("SELECT * FROM GYBB03 WHERE FID = :FID");
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    strSQL +=
        blnFX ? QStringLiteral(" ORDER BY FXCount, DECount") : QStringLiteral(" AND DECount = 0 ORDER BY FXCount");
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::GY07_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral(
        "SELECT Name, Unit, GYBB07.* FROM GYBB07 INNER JOIN List_DEDJ ON GYBB07.Code = List_DEDJ.Code WHERE "
        "GYBB07.FID = :FID ORDER BY RowNo");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("FID"), lngFID}});
}
