// The material price build-up of a unit-price file: loaders and setters of the
// source and freight tables, and the saved supply prices. Functions of
// unitprice/clsDB_Tarvo_DJ.h.

#include "unitprice/clsDB_Tarvo_DJ.h"

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "unitprice/DJBuildUp.h"

using djbuildup::kYF;
using djbuildup::kYJ;
using djbuildup::Twin;

namespace {

using dao::Num;

using Params = QHash<QString, platform::Variant>;

// The twin supplies the table name, so one body serves both the sources and the freight legs. Code
// 0 leaves out the code condition and gives the whole file.
std::shared_ptr<dao::Recordset> ListLoad(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID, std::int16_t intCode) {
    // The file and code are bound: the text stays the same from one material to
    // the next, so its prepared statement is reused.
    QString sql = QStringLiteral("SELECT * FROM ") + t.List() + QStringLiteral(" WHERE FID = :fid");
    Params params{{QStringLiteral("fid"), platform::Variant(lngFID)}};
    if (intCode != 0) {
        sql += QStringLiteral(" AND Code = :code");
        params.insert(QStringLiteral("code"), platform::Variant(static_cast<std::int32_t>(intCode)));
    }
    return db.Database()->OpenRecordset(sql, dao::dbOpenDynaset, params);
}

// The numbers are written into the text and only the place is bound.
std::shared_ptr<dao::Recordset> SubListLoad(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID, std::int16_t intCode,
                                            const QString& strWhere) {
    QString sql = QStringLiteral("SELECT ") + t.SubList() + QStringLiteral(".* FROM ") + t.SubList() +
                  QStringLiteral(" WHERE FID = ") + Num(lngFID);
    // Returns before the place condition is added, so the text has no :where and no parameter is
    // passed.
    if (intCode == 0) return db.Database()->OpenRecordset(sql, dao::dbOpenDynaset);
    sql += QStringLiteral(" AND Code = ") + Num(intCode) + QStringLiteral(" AND [Where] = :where");
    return db.Database()->OpenRecordset(sql, dao::dbOpenDynaset, Params{{QStringLiteral("where"), strWhere}});
}

// Code is qualified because List_DEDJ has a column of that name too. FID, Where and DECode stand
// bare, which holds only as long as the dictionary has no columns so named.
std::shared_ptr<dao::Recordset> ValueLoad(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID, std::int16_t intCode,
                                          const QString& strWhere, std::int32_t lngDECode) {
    const QString v = t.Value();
    const QString sql = QStringLiteral("SELECT ") + v + QStringLiteral(".*, List_DEDJ.Name, List_DEDJ.Unit FROM ") + v +
                        QStringLiteral(" INNER JOIN List_DEDJ ON ") + v +
                        QStringLiteral(".RCJCode = List_DEDJ.Code WHERE FID = ") + Num(lngFID) +
                        QStringLiteral(" AND ") + v + QStringLiteral(".Code = ") + Num(intCode) +
                        QStringLiteral(" AND [Where] = :where AND DECode = ") + Num(lngDECode);
    return db.Database()->OpenRecordset(sql, dao::dbOpenDynaset, Params{{QStringLiteral("where"), strWhere}});
}

// Overwrites whatever TZDEValue held. IS NOT compares Null as a value: a row with DEValue Null and
// TZDEValue 2 is set to Null, while two Nulls count as equal and are skipped. A plain <> would
// miss the first case.
void SetTZDEValue(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID) {
    db.Database()->Execute(QStringLiteral("UPDATE ") + t.Value() +
                           QStringLiteral(" SET TZDEValue = DEValue WHERE FID = ") + Num(lngFID) +
                           // rows that hold their value already are not rewritten
                           QStringLiteral(" AND TZDEValue IS NOT DEValue"));
}

// SUM skips products that are Null, so a resource without a quota price adds nothing instead of
// making the total Null. Amounts 2 at 50 and 0.5 at 10, beside a third row with no price, give
// 105.
std::shared_ptr<dao::Recordset> TZDE999Load(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID, std::int16_t intCode,
                                            const QString& strWhere, std::int32_t lngDECode) {
    const QString v = t.Value();
    QString sql = QStringLiteral("SELECT ") + v +
                  QStringLiteral(
                      ".Code, [Where], DECode, SUM(TZDEValue * List_DEDJ.Value) "
                      "AS TZDE999 FROM ") +
                  v + QStringLiteral(" INNER JOIN List_DEDJ ON ") + v +
                  QStringLiteral(".RCJCode = List_DEDJ.Code WHERE ") + v +
                  QStringLiteral(".RCJCode <> 999 AND FID = ") + Num(lngFID);
    // Stays empty for the whole file; the place is added only together with the condition that
    // names it.
    Params params;
    if (intCode != 0) {
        sql += QStringLiteral(" AND ") + v + QStringLiteral(".Code = ") + Num(intCode) +
               QStringLiteral(" AND [Where] = :where AND DECode = ") + Num(lngDECode);
        params.insert(QStringLiteral("where"), strWhere);
    }
    // With a code given, the conditions above leave at most one group, so the caller gets one row
    // or none.
    sql += QStringLiteral(" GROUP BY ") + v + QStringLiteral(".Code, [Where], DECode");
    return db.Database()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
}

// Multiplies with Null taken as 0, so TZDEValue 5.5 under a quota Value of 0.01 gives 0.055 and a
// Null on either side gives 0. The product stands twice in the statement, once as the value and
// once in the filter, and both must stay the same or changed rows are missed. MATERIALIZED has the
// new values worked out before the update starts. A consumption row without a quota row is not
// joined and keeps its SLValue.
void SetSL(clsDB_Tarvo& db, const Twin& t, std::int32_t lngFID) {
    const QString v = t.Value(), s = t.SubList();
    // The quota rows drive the walk and each finds its consumption rows by the
    // key's prefix; only rows whose quantity changes are collected and written
    // (by rowid), so a repeated run reads each row once and writes nothing.
    db.Database()->Execute(
        QStringLiteral("WITH c AS MATERIALIZED (SELECT r.rowid AS id, Nz(r.TZDEValue) * Nz(q.Value) AS "
                       "sl FROM ") +
        s + QStringLiteral(" AS q CROSS JOIN ") + v + QStringLiteral(" AS r ON ") +
        t.QuotaJoin(QStringLiteral("r"), QStringLiteral("q")) + QStringLiteral(" WHERE q.FID = ") + Num(lngFID) +
        QStringLiteral(" AND r.SLValue IS NOT Nz(r.TZDEValue) * Nz(q.Value)) UPDATE ") + v +
        QStringLiteral(" SET SLValue = c.sl FROM c WHERE ") + v + QStringLiteral(".rowid = c.id"));
}

}  // namespace

// The functions from here to CLYF_Value_SetSL only choose the twin: kYJ for the source tables, kYF
// for the freight tables. A change in a shared helper above therefore affects both.
std::shared_ptr<dao::Recordset> unitprice::CLYJ_List_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode) {
    return ListLoad(db, kYJ, lngFID, intCode);
}
std::shared_ptr<dao::Recordset> unitprice::CLYF_List_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode) {
    return ListLoad(db, kYF, lngFID, intCode);
}
std::shared_ptr<dao::Recordset> unitprice::CLYJ_SubList_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                             const QString& strWhere) {
    return SubListLoad(db, kYJ, lngFID, intCode, strWhere);
}
std::shared_ptr<dao::Recordset> unitprice::CLYF_SubList_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                             const QString& strWhere) {
    return SubListLoad(db, kYF, lngFID, intCode, strWhere);
}
std::shared_ptr<dao::Recordset> unitprice::CLYJ_Value_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                           const QString& strWhere, std::int32_t lngDECode) {
    return ValueLoad(db, kYJ, lngFID, intCode, strWhere, lngDECode);
}
std::shared_ptr<dao::Recordset> unitprice::CLYF_Value_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                           const QString& strWhere, std::int32_t lngDECode) {
    return ValueLoad(db, kYF, lngFID, intCode, strWhere, lngDECode);
}
// Run this before CLYJ_Value_SetSL, which multiplies the TZDEValue set here; the freight pair has
// the same order.
void unitprice::CLYJ_Value_SetTZDEValue(clsDB_Tarvo& db, std::int32_t lngFID) { SetTZDEValue(db, kYJ, lngFID); }
void unitprice::CLYF_Value_SetTZDEValue(clsDB_Tarvo& db, std::int32_t lngFID) { SetTZDEValue(db, kYF, lngFID); }
std::shared_ptr<dao::Recordset> unitprice::CLYJ_TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                             const QString& strWhere, std::int32_t lngDECode) {
    return TZDE999Load(db, kYJ, lngFID, intCode, strWhere, lngDECode);
}
std::shared_ptr<dao::Recordset> unitprice::CLYF_TZDE999_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int16_t intCode,
                                                             const QString& strWhere, std::int32_t lngDECode) {
    return TZDE999Load(db, kYF, lngFID, intCode, strWhere, lngDECode);
}
// RunComput_YJ prices the stored SLValue and does not work it out again, so this must run after a
// change to a TZDEValue or a quota's Value. The same holds for CLYF_Value_SetSL and RunComput_YF.
void unitprice::CLYJ_Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID) { SetSL(db, kYJ, lngFID); }
void unitprice::CLYF_Value_SetSL(clsDB_Tarvo& db, std::int32_t lngFID) { SetSL(db, kYF, lngFID); }

std::shared_ptr<dao::Recordset> unitprice::CLGYSave_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL =
        QStringLiteral("SELECT * FROM CLGYSave WHERE FID = ") + Num(lngFID) + QStringLiteral(" ORDER BY Code");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

// Copies in two statements: the rows as they are, then DJLast in the copy. A source row with
// DJValue 55.5 and DJLast 50 ends as 55.5 and 55.5 under lngTo, while the source keeps its 50.
void unitprice::CLGYSave_Copy(clsDB_Tarvo& db, std::int32_t lngFrom, std::int32_t lngTo) {
    QString strSQL;
    strSQL =
        QStringLiteral("INSERT INTO CLGYSave (FID, Code, Name, Unit, [Where], DJValue, Tel, Note, DJLast) SELECT ") +
        Num(lngTo) +
        QStringLiteral(" AS FID, Code, Name, Unit, [Where], DJValue, Tel, Note, DJLast FROM CLGYSave WHERE FID = ") +
        Num(lngFrom);
    db.Database()->Execute(strSQL);
    // Must follow the insert, as it finds the copied rows by their new FID. It covers all rows
    // under lngTo, also those that stood there before the copy.
    strSQL = QStringLiteral("UPDATE CLGYSave SET DJLast = DJValue WHERE FID = ") + Num(lngTo);
    db.Database()->Execute(strSQL);
}

// The tables are joined by Code alone and each is held to its own file in the WHERE clause.
// Without the List_DJ.FID condition a supply row would repeat for each file that prices its code.
std::shared_ptr<dao::Recordset> unitprice::CLGYSelect_Load(clsDB_Tarvo& db, std::int32_t lngFID_GY,
                                                           std::int32_t lngFID_DJ) {
    QString strSQL = QStringLiteral(
                         "SELECT CLGYSave.* FROM CLGYSave INNER JOIN List_DJ ON CLGYSave.Code = List_DJ.Code"
                         " WHERE CLGYSave.FID = ") +
                     Num(lngFID_GY) + QStringLiteral(" AND List_DJ.FID = ") + Num(lngFID_DJ) +
                     QStringLiteral(" ORDER BY CLGYSave.Code");
    // Opened as a snapshot, unlike CLGYSave_Load, so the rows are for reading only.
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot);
}
