// The price list of a unit-price file and the machine data: functions of
// unitprice/clsDB_Tarvo_DJ.h.

#include "unitprice/clsDB_Tarvo_DJ.h"

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

namespace {

using dao::Num;

}  // namespace

// Works in two passes. The first completes the dictionary and the second opens the list. The order
// matters because the list joins List_DEDJ with an inner join, so a priced code without a
// dictionary row would silently drop out of it.
std::shared_ptr<dao::Recordset> unitprice::List_DJ_Load(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngDEID) {
    QString strSQL;
    dao::Database& sys = *db.Database();
    // Priced codes without a dictionary entry get a stub row holding only Code.
    // The select also finds entries whose Unit is empty; the seek finds those and
    // leaves them alone.
    strSQL = QStringLiteral(
                 "SELECT Unit, List_DJ.Code FROM List_DJ LEFT JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code"
                 " WHERE (Unit Is Null OR Unit = '') AND List_DJ.FID = ") +
             Num(lngFID);
    // A snapshot keeps the set of rows fixed while the loop adds to List_DEDJ, one of the joined
    // tables.
    auto rsMissing = sys.OpenRecordset(strSQL, dao::dbOpenSnapshot);
    for (; !rsMissing->IsEOF(); rsMissing->MoveNext()) {
        const platform::Variant code = rsMissing->Fields(QStringLiteral("Code")).Value();
        db.tblList_DEDJ->Seek(QStringLiteral("="), {code.ToInt()});
        if (!db.tblList_DEDJ->NoMatch()) continue;
        db.tblList_DEDJ->AddNew();
        db.tblList_DEDJ->Fields(QStringLiteral("Code")) = code;
        db.tblList_DEDJ->Update();
    }

    // List_DJ stands first: a row deleted through the list is its price row.
    if (lngDEID == 0) {
        strSQL = QStringLiteral(
                     "SELECT Name, Unit, IsKey, IsNew, List_DEDJ.Value, List_DJ.*"
                     " FROM List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code"
                     " WHERE List_DJ.FID = ") +
                 Num(lngFID) + QStringLiteral(" ORDER BY List_DJ.Code Mod 1000");
    } else {
        // The join gives one row per matching consumption row, so a code standing twice in the
        // quota line would be listed twice. The List_DJ.FID condition is still needed, because
        // other files price the same codes.
        strSQL = QStringLiteral(
                     "SELECT Name, Unit, IsKey, IsNew, List_DEDJ.Value, List_DJ.*"
                     " FROM (List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code)"
                     " INNER JOIN [Value] ON List_DJ.Code = [Value].RCJCode"
                     " WHERE [Value].DEID = ") +
                 Num(lngDEID) + QStringLiteral(" AND List_DJ.FID = ") + Num(lngFID) +
                 QStringLiteral(" ORDER BY List_DJ.Code Mod 1000");
    }
    return sys.OpenRecordset(strSQL, dao::dbOpenDynaset);
}

// Walks the machine rows column by column and takes the code to add from the column's name, not
// from its value. A machine with DE3 = 2, DE263 empty and DE265 = 55 thus adds codes 3 and 265.
void unitprice::List_DJ_JXCLInsert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    dao::Database& sys = *db.Database();
    auto tbl = db.Table_Get(QStringLiteral("List_DJ"));
    if (!tbl) throw dao::DbError(dao::errInputTableNotFound, QStringLiteral("List_DJ"));
    // Each selected column must be named DE plus a code, since the loop below turns every field
    // name into a price row. A column of another form would be added under a wrong code.
    strSQL = QStringLiteral(
                 "SELECT DE3, DE263, DE264, DE265, DE266, DE267, DE268, DE269"
                 " FROM DEJX INNER JOIN List_DJ ON DEJX.JXCode = List_DJ.Code WHERE List_DJ.FID = ") +
             Num(lngFID);
    // The query reads List_DJ while the loop inserts into it; the snapshot keeps new rows out of
    // the walk.
    auto rs = sys.OpenRecordset(strSQL, dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        for (int i = 0; i < rs->FieldCount(); ++i) {
            dao::Field& field = rs->Fields(i);
            const platform::Variant value = field.Value();
            if (value.IsMissing() || value.ToDouble() == 0) continue;
            // "DE265" names code 265.
            const int code = field.Name().mid(2).toInt();
            // The seek also finds rows added earlier in this loop, so a second machine that uses
            // 265 adds nothing.
            tbl->Seek(QStringLiteral("="), {lngFID, code});
            if (!tbl->NoMatch()) continue;
            // Value is not set here, so the new row takes that column's default.
            tbl->AddNew();
            tbl->Fields(QStringLiteral("FID")) = lngFID;
            tbl->Fields(QStringLiteral("Code")) = code;
            tbl->Update();
        }
    }
}

// List_DJ serves only to pick the file's machines. An edit made here reaches the other files that
// price the same machine.
std::shared_ptr<dao::Recordset> unitprice::DEJX_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    // DEJX stands first: rows added or deleted through the recordset are its rows.
    QString strSQL = QStringLiteral(
                         "SELECT DEJX.*, List_DEDJ.Name"
                         " FROM (DEJX INNER JOIN List_DJ ON DEJX.JXCode = List_DJ.Code)"
                         " INNER JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code"
                         " WHERE List_DJ.FID = ") +
                     Num(lngFID) + QStringLiteral(" ORDER BY DEJX.JXCode Mod 1000");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

// The inner join hides a row whose machine the dictionary lacks; Value_SJDE_Load still returns it.
std::shared_ptr<dao::Recordset> unitprice::DEJX_SJ_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
                         "SELECT DEJX_SJ.*, List_DEDJ.Name"
                         " FROM DEJX_SJ INNER JOIN List_DEDJ ON DEJX_SJ.JXCode = List_DEDJ.Code"
                         " WHERE DEJX_SJ.FID = ") +
                     Num(lngFID) + QStringLiteral(" ORDER BY DEJX_SJ.JXCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

// Reads the table without a join, so the rows come back even when List_DEDJ has no entry for the
// machine.
std::shared_ptr<dao::Recordset> unitprice::Value_SJDE_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL =
        QStringLiteral("SELECT * FROM DEJX_SJ WHERE FID = ") + Num(lngFID) + QStringLiteral(" ORDER BY JXCode");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

// The target number is selected as a constant in place of the source's FID. Both column lists must
// keep the same order, and a column added to the table must be added to both or the copy loses it.
// Rows already under lngTo are not removed first.
void unitprice::DEJX_SJ_Copy(clsDB_Tarvo& db, std::int32_t lngFrom, std::int32_t lngTo) {
    QString strSQL = QStringLiteral(
                         "INSERT INTO DEJX_SJ (FID, JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue)"
                         " SELECT ") +
                     Num(lngTo) +
                     QStringLiteral(
                         " AS FID, JXCode, JE_tm_YL, JE_ty_SJ, t_YL, t_SJ, m_y, Works_y, SJValue"
                         " FROM DEJX_SJ WHERE FID = ") +
                     Num(lngFrom);
    db.Database()->Execute(strSQL);
}

// List_DJ is joined by file and code together. Joined by code alone, a material would appear once
// for each file that prices it, with that file's price.
std::shared_ptr<dao::Recordset> unitprice::CLComput_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
                         "SELECT CLComput.*, List_DEDJ.Name, List_DJ.Value"
                         " FROM (CLComput INNER JOIN List_DEDJ ON CLComput.Code = List_DEDJ.Code)"
                         " INNER JOIN List_DJ ON CLComput.FID = List_DJ.FID AND CLComput.Code = List_DJ.Code"
                         " WHERE CLComput.FID = ") +
                     Num(lngFID) + QStringLiteral(" ORDER BY CLComput.Code");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}
