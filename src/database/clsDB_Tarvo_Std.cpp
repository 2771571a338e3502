// Fee-rate files and the fee-rate and progressive-fee standards, the adjustment
// rows of a sub-item or item, the shipped mix data of a quota, and the project
// summary's file list and the emptying of its tables.

#include "database/Kinds.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

namespace {
using dao::Num;
}  // namespace

std::shared_ptr<dao::Recordset> clsDB_Tarvo::List_FL_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral("SELECT * FROM List_FL WHERE FID=") + Num(lngFID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Value_FLDE_Load(std::int32_t lngFID, std::int32_t lngXMID) {
    strSQL = QStringLiteral("SELECT * FROM Value_FLDE WHERE FID =") + Num(lngFID);
    if (lngXMID != 0) strSQL += QStringLiteral(" AND XM_ID =") + Num(lngXMID);
    strSQL += QStringLiteral(" ORDER BY XM_ID, PValue");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::Value_FLDE_Copy(std::int32_t lngFID_From, std::int32_t lngFID_To) {
    // The engine appends by position: the target columns are named.
    static const QString columns = QStringLiteral(
        "XM_ID, PValue, Name, Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, "
        "Value11, Value12");
    strSQL = QStringLiteral("INSERT INTO Value_FLDE (FID, ") + columns + QStringLiteral(") SELECT ") + Num(lngFID_To) +
             QStringLiteral(" AS FID, ") + columns + QStringLiteral(" FROM Value_FLDE") +
             QStringLiteral(" WHERE FID =") + Num(lngFID_From);
    dbSystem_->Execute(strSQL);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Value_JGDE_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral("SELECT * FROM Value_JGDE WHERE FID =") + Num(lngFID) + QStringLiteral(" ORDER BY Start");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZZB_Load(std::int32_t lngDEID) {
    strSQL = QStringLiteral("SELECT * FROM TZZB WHERE DEID=") + Num(lngDEID) + QStringLiteral(" ORDER BY GCType");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZPB_SJ_Load(std::int32_t lngDEID) {
    // The line's number as a parameter: one text for every line, whose plan the
    // layer keeps (an import opens this once per quota line).
    strSQL = QStringLiteral("SELECT * FROM TZPB_SJ WHERE DEID = :DEID ORDER BY DEPBCode");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("DEID"), lngDEID}});
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZPB_HL_Load(std::int32_t lngDEID) {
    strSQL = QStringLiteral("SELECT * FROM TZPB_HL WHERE DEID = :DEID ORDER BY CLCode");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("DEID"), lngDEID}});
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZDJ_Load(std::int32_t lngFID, const QString& strWBS) {
    strSQL = QStringLiteral("SELECT * FROM TZDJ WHERE FID=") + Num(lngFID) + QStringLiteral(" AND WBS=") +
             dao::Quote(strWBS) + QStringLiteral(" ORDER BY RCJCode");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::TZRCJ_Load(std::int32_t lngDEID) {
    // One row per TZRCJ row of the sub-item; codes modulo 1000 put labour (below
    // 10) before materials (10 to 391) before machines.
    strSQL = QStringLiteral("SELECT TZRCJ.*, List_DEDJ.Name FROM TZRCJ") +
             QStringLiteral(" INNER JOIN List_DEDJ ON TZRCJ.DERCJCode = List_DEDJ.Code") +
             QStringLiteral(" WHERE DEID = ") + Num(lngDEID) +
             QStringLiteral(" ORDER BY TZRCJ.DERCJCode Mod 1000, TZRCJ.DERCJCode");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::Proj_File_ClearSumFlag(std::int32_t lngPID) {
    strSQL = QStringLiteral("UPDATE Proj_File SET SumFlag = 0 WHERE PID = ") + Num(lngPID);
    dbSystem_->Execute(strSQL);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SumCount_Load(std::int32_t lngPID, FType type) {
    // The summary number is a property of the file kind's template in the open project.
    strSQL = QStringLiteral("SELECT Proj_File.FID, Propertys.PValue") +
             QStringLiteral(
                 " FROM (Proj_File INNER JOIN Propertys ON Proj_File.FID = Propertys.FID) INNER JOIN ParamXM ON "
                 "Propertys.Row = ParamXM.Row") +
             QStringLiteral(" WHERE Proj_File.PID = ") + Num(lngPID) + QStringLiteral(" AND Proj_File.FType = ") +
             Num(Kinds::ToInt(type)) + QStringLiteral(" AND ParamXM.TableNo = ") + Num(basPublic::File_TableNo(type)) +
             QStringLiteral(" AND ParamXM.Name = ") + dao::Quote(QStringLiteral("汇总序号")) +
             QStringLiteral(" AND Propertys.PValue <> 0 ORDER BY Propertys.PValue");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
}

void clsDB_Tarvo::DeleteProjFrom(const QString& strTableName, std::int32_t lngPID) {
    strSQL = QStringLiteral("DELETE FROM ") + strTableName + QStringLiteral(" WHERE PID = ") + Num(lngPID);
    dbSystem_->Execute(strSQL);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::DEPB_SJ_Load(std::int32_t lngDECode) {
    strSQL = QStringLiteral("SELECT * FROM DEPB_SJ WHERE DECode=") + Num(lngDECode);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::DEPB_HL_Load(std::int32_t lngDECode) {
    strSQL = QStringLiteral("SELECT * FROM DEPB_HL WHERE DECode=") + Num(lngDECode);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}
