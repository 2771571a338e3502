/*
 * Saves two parameter queries as named definitions in a database; both join the values in
 * Propertys to their template rows in ParamXM.
 */
#include "database/StoredQueries.h"

#include "platform/dao/Dao.h"

namespace StoredQueries {

// SystemDatabase::Create calls this inside its transaction, so a throw here discards the new
// database; EnsureExists doesn't call it for an existing file.
void Create(dao::Database& db) {
    // The join matches on Row alone, so only the TableNo filter limits the result to one template
    // table.
    db.CreateQueryDef(QStringLiteral("Property_Load"),
                      QStringLiteral("SELECT ParamXM.Row AS ROW, ParamXM.Name, Propertys.PValue, ParamXM.Type "
                                     "FROM Propertys INNER JOIN ParamXM ON Propertys.Row = ParamXM.Row "
                                     "WHERE Propertys.FID = P_FID AND ParamXM.TableNo = P_TableNo "
                                     "ORDER BY ParamXM.Row"),
                      {{QStringLiteral("P_FID"), dao::dbLong}, {QStringLiteral("P_TableNo"), dao::dbInteger}});
    // TableNo is fixed at 0, leaving P_FID to bind; XM_ID comes last, keeping the first four
    // columns in Property_Load's order.
    db.CreateQueryDef(QStringLiteral("Property_Load_FL"),
                      QStringLiteral("SELECT ParamXM.Row AS ROW, ParamXM.Name, Propertys.PValue, ParamXM.Type, "
                                     "ParamXM.XM_ID "
                                     "FROM Propertys INNER JOIN ParamXM ON Propertys.Row = ParamXM.Row "
                                     "WHERE Propertys.FID = P_FID AND ParamXM.TableNo = 0 "
                                     "ORDER BY ParamXM.Row"),
                      {{QStringLiteral("P_FID"), dao::dbLong}});
}

}  // namespace StoredQueries
