// The data-access steps of the quota adjustment: the reset and typed values of
// a line's adjusted consumption and its base price. Each statement binds the line's
// number, so the computation prepares it once for every line of a file.

#include "adjust/clsDB_Tarvo_TZ.h"

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"

namespace {

QHash<QString, platform::Variant> Line(std::int32_t lngDEID) { return {{QStringLiteral("DEID"), lngDEID}}; }

}  // namespace

void adjust::TZDEValue_Set(clsDB_Tarvo& db, std::int32_t lngDEID) {
    QString strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = DEValue WHERE DEID = :DEID");
    db.Database()->Execute(strSQL, Line(lngDEID));
}

void adjust::TZDEValue_SetFromTZValue(clsDB_Tarvo& db, std::int32_t lngDEID) {
    QString strSQL =
        QStringLiteral("UPDATE [Value] SET TZDEValue = TZValue WHERE NOT ISNULL(TZValue) AND DEID = :DEID");
    db.Database()->Execute(strSQL, Line(lngDEID));
}

std::shared_ptr<dao::Recordset> adjust::TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngDEID) {
    QString strSQL =
        QStringLiteral("DELETE FROM [Value] WHERE TZDEValue=0 AND TZValue=0 AND DEValue=0 AND DEID = :DEID");
    db.Database()->Execute(strSQL, Line(lngDEID));
    strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = FORMAT(TZDEValue, '0.000') WHERE DEID = :DEID");
    db.Database()->Execute(strSQL, Line(lngDEID));
    strSQL = QStringLiteral(
        "SELECT [Value].DEID, FORMAT(SUM(TZDEValue * List_DEDJ.Value), '0') AS TZDE999 FROM [Value] "
        "INNER JOIN List_DEDJ ON [Value].RCJCode = List_DEDJ.Code WHERE [Value].RCJCode <> 999 AND "
        "[Value].DEID = :DEID GROUP BY [Value].DEID");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, Line(lngDEID));
}

void adjust::TZDEValue_XSTZ(clsDB_Tarvo& db, std::int32_t lngDEID, std::int16_t intRCJCode, float sngXS) {
    QString strSQL = QStringLiteral("UPDATE [Value] SET TZDEValue = TZDEValue*") + vb::CStr(platform::Variant(sngXS)) +
                     QStringLiteral(" WHERE DEID = :DEID AND RCJCode = :C");
    db.Database()->Execute(strSQL, {{QStringLiteral("DEID"), lngDEID}, {QStringLiteral("C"), intRCJCode}});
}
