// The data-access members of the quota adjustment: the reset and typed values of
// a line's adjusted consumption and its base price. Each statement binds the line's
// number, so the computation prepares it once for every line of a file.

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"

namespace {

QHash<QString, platform::Variant> Line(std::int32_t lngDEID) { return {{QStringLiteral("DEID"), lngDEID}}; }

}  // namespace

void clsDB_Tarvo::TZDEValue_Set(std::int32_t lngDEID) {
    strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = DEValue WHERE DEID = :DEID");
    dbSystem_->Execute(strSQL, Line(lngDEID));
}

void clsDB_Tarvo::TZDEValue_SetFromTZValue(std::int32_t lngDEID) {
    strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = TZValue WHERE NOT ISNULL(TZValue) AND DEID = :DEID");
    dbSystem_->Execute(strSQL, Line(lngDEID));
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZDE999_Load(std::int32_t lngDEID) {
    strSQL = QStringLiteral("DELETE FROM [Value] WHERE TZDEValue=0 AND TZValue=0 AND DEValue=0 AND DEID = :DEID");
    dbSystem_->Execute(strSQL, Line(lngDEID));
    strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = FORMAT(TZDEValue, '0.000') WHERE DEID = :DEID");
    dbSystem_->Execute(strSQL, Line(lngDEID));
    strSQL = QStringLiteral(
        "SELECT [Value].DEID, FORMAT(SUM(TZDEValue * List_DEDJ.Value), '0') AS TZDE999 FROM [Value] "
        "INNER JOIN List_DEDJ ON [Value].RCJCode = List_DEDJ.Code WHERE [Value].RCJCode <> 999 AND "
        "[Value].DEID = :DEID GROUP BY [Value].DEID");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot, Line(lngDEID));
}

void clsDB_Tarvo::TZDEValue_XSTZ(std::int32_t lngDEID, std::int16_t intRCJCode, float sngXS) {
    strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = TZDEValue*") + vb::CStr(platform::Variant(sngXS)) +
             QStringLiteral(" WHERE DEID = :DEID AND RCJCode = :C");
    dbSystem_->Execute(strSQL, {{QStringLiteral("DEID"), lngDEID}, {QStringLiteral("C"), intRCJCode}});
}
