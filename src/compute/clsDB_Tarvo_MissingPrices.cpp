// The question about missing prices before a run: the codes without a usable
// price that the lines of a cost file stand on, directly or inside the shift
// price of a machine they name.

#include <QStringList>

#include "compute/ComputParams.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

using compute::ItemCondition;
using compute::Of;

std::int16_t compute::RCJList_08_NullCount(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngFID_DJ,
                                           const QString& strWBS) {
    // The codes the lines name: the left join counts a code without a
    // dictionary row too (its base price reads Null), so that it cannot pass
    // at a price of 0 unasked.
    const QString named =
        QStringLiteral("SELECT RCJCode AS Code FROM RCJList_08 LEFT JOIN List_DEDJ ON RCJList_08.RCJCode = "
                       "List_DEDJ.Code WHERE RCJList_08.FID = :FID") +
        ItemCondition(strWBS, "RCJList_08.WBS") +
        QStringLiteral(" AND ((DJValue=0 AND RCJCode<>394) OR (List_DEDJ.Value=0 AND List_DEDJ.Code<>394) OR "
                       "ISNULL(DJValue) OR ISNULL(List_DEDJ.Value))");
    // The codes inside the price of a machine the lines name: its crew (code
    // 3) and fuel (263 to 269) wherever its shift consumes them, by table 11
    // of the unit-price file or by the machine standard; each priced by the
    // unit-price file, an empty or missing price or base price counting as 0,
    // as "检查 预算价＝0" lists them. Machine 405 with 2 crew days a shift and
    // 机械工 emptied in the unit-price file: code 3 counts.
    QStringList parts;
    for (const int code : {3, 263, 264, 265, 266, 267, 268, 269})
        for (const char* table : {"GYBB11", "DEJX"})
            parts << QStringLiteral("SELECT %1 AS Code, JXCode FROM %2 WHERE Nz(DE%1) <> 0%3")
                         .arg(code)
                         .arg(QLatin1String(table))
                         .arg(QLatin1String(table) == QLatin1String("GYBB11") ? QStringLiteral(" AND FID = :DJ")
                                                                              : QString());
    const QString inside =
        QStringLiteral("SELECT c.Code FROM (") + parts.join(QStringLiteral(" UNION ")) +
        QStringLiteral(") AS c INNER JOIN RCJList_08 ON RCJList_08.RCJCode = c.JXCode LEFT JOIN List_DJ ON "
                       "List_DJ.FID = :DJ AND List_DJ.Code = c.Code LEFT JOIN List_DEDJ ON List_DEDJ.Code = c.Code "
                       "WHERE RCJList_08.FID = :FID") +
        ItemCondition(strWBS, "RCJList_08.WBS") +
        QStringLiteral(" AND (Nz(List_DJ.Value) = 0 OR Nz(List_DEDJ.Value) = 0)");
    auto params = Of(lngFID, strWBS);
    params.insert(QStringLiteral("DJ"), lngFID_DJ);
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM (") + named + QStringLiteral(" UNION ") + inside + QStringLiteral(")"),
        dao::dbOpenSnapshot, params);
    return static_cast<std::int16_t>(rs->Fields(0).Value().ToInt());
}
