// The items priced by a typed unit price or amount (输入单价, 输入金额): their
// amounts, unit prices and marks at every computation, and the list of them
// that table 03 takes.

#include "compute/ComputParams.h"
#include "compute/clsDB_Tarvo_Comput.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

// The amount of a typed unit price: quantity x price to whole yuan.
#define TARVO_JE_OF_DJ "CAST(FORMAT(SLValue1*DJ_In, '0') AS REAL)"

void compute::List_JEIn_Set(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strWBS) {
    (void)type;
    const QString where = QStringLiteral(" FID = :FID") + compute::ItemCondition(strWBS, "WBS");
    const auto p = compute::Of(lngFID, strWBS);
    const auto run = [&](const char* sql) { db.Database()->Execute(QLatin1String(sql) + where, p); };
    run("UPDATE List SET JE_DE=0, JE_SLDJ=0, JE_Fml=0, JEValue = 0, JADJ = 0 WHERE");
    // The amount of a typed price stays apart from the typed amount, so that
    // it goes when the price goes; an amount an earlier run wrote there from
    // the price is taken out.
    run("UPDATE List SET JE_In = 0 WHERE DJ_In <> 0 AND JE_In = " TARVO_JE_OF_DJ " AND");
    run("UPDATE List SET JADJ = DJ_In, JEValue = " TARVO_JE_OF_DJ ", isNotJoin = 1, isLM_SLDJ = 1 WHERE DJ_In <> 0 "
        "AND " TARVO_JE_OF_DJ " <> 0 AND");
    run("UPDATE List SET JADJ = DJ_In, JEValue = JE_In, isNotJoin = 1, isLM_SLDJ = 1 WHERE IFNULL(DJ_In, 0) = 0 AND "
        "JE_In <> 0 AND");
    // The two flags a typed price or amount set go with it: an item with
    // neither, marked as priced by quantity and price without a line of that
    // kind, had them from the input.
    run("UPDATE List SET isNotJoin = 0, isLM_SLDJ = 0 WHERE IFNULL(DJ_In, 0) = 0 AND IFNULL(JE_In, 0) = 0 AND "
        "IFNULL(isNotJoin, 0) <> 0 AND IFNULL(isLM_SLDJ, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM SubList_SLDJ s WHERE "
        "s.FID = List.FID AND s.WBS = List.WBS) AND");
}

std::shared_ptr<dao::Recordset> compute::List_JEIn_JA_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    const QString strSQL = QStringLiteral(
        "SELECT WBS, JE_In FROM (SELECT WBS, CASE WHEN IFNULL(DJ_In, 0) <> 0 THEN " TARVO_JE_OF_DJ
        " ELSE JE_In END AS JE_In FROM List WHERE LEFT(WBS,2) = '1.' AND FID = :FID) WHERE JE_In <> 0");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, compute::Of(lngFID));
}

#undef TARVO_JE_OF_DJ
