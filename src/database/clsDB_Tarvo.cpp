#include "database/clsDB_Tarvo.h"

#include "database/FileAge.h"

#include "database/Schema.h"
#include "platform/dao/Dao.h"

const QString& clsDB_Tarvo::SystemPassword() {
    static const QString password = QStringLiteral("MirKaLeptu3.9");
    return password;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Table_Get(const QString& strTableName) {
    if (!dbSystem_) return nullptr;
    std::shared_ptr<dao::Recordset> rs;
    try {
        rs = dbSystem_->OpenRecordset(strTableName, dao::dbOpenTable);
    } catch (const dao::DbError&) {
        return nullptr;  // a missing table gives an empty result; its first user fails there
    }
    try {
        rs->SetIndex(QStringLiteral("PrimaryKey"));
    } catch (const dao::DbError&) {
        // a table without a key comes back with no current index
    }
    return rs;
}

void clsDB_Tarvo::DeleteFrom(const QString& strTableName, std::int32_t lngFID, const QString& strWBS) {
    strSQL = QStringLiteral("DELETE FROM ") + strTableName + QStringLiteral(" WHERE FID = ") + QString::number(lngFID);
    if (!strWBS.isEmpty()) strSQL += QStringLiteral(" AND WBS = ") + dao::Quote(strWBS);
    dbSystem_->Execute(strSQL);
}

void clsDB_Tarvo::setDbPath(const QString& strPath) {
    dbPath_ = strPath;
    Close();
    dbSystem_ = dao::Database::OpenDatabase(strPath, SystemPassword());
    // A file of an older layout is brought up to this program's; a newer one is
    // refused and stays closed.
    try {
        Schema::Upgrade(*dbSystem_, Schema::UpgradeSteps(), Schema::kVersion);
        // What each unit writes dates the files it wrote (FileAge) and goes
        // through the checks of the commit.
        FileAge::Record_Install();
        dbSystem_->KeepWriteRecord();
    } catch (...) {
        dbSystem_->Close();
        dbSystem_.reset();
        throw;
    }
    tblProject = Table_Get(QStringLiteral("Project"));
    tblFileName = Table_Get(QStringLiteral("FileName"));
    tblPropertys = Table_Get(QStringLiteral("Propertys"));
    tblParamOpt = Table_Get(QStringLiteral("ParamOpt"));
    tblValue = Table_Get(QStringLiteral("Value"));
    tblSubList = Table_Get(QStringLiteral("SubList"));
    tblList = Table_Get(QStringLiteral("List"));
    tblGY02 = Table_Get(QStringLiteral("GYBB02"));
    tblGY03_Sum = Table_Get(QStringLiteral("GYBB03_Sum"));
    tblList_DEDJ = Table_Get(QStringLiteral("List_DEDJ"));
    tblDECL = Table_Get(QStringLiteral("DECL"));
    tblDEPB_SJ = Table_Get(QStringLiteral("DEPB_SJ"));
    tblDEJX = Table_Get(QStringLiteral("DEJX"));
    tblDEJX_STD = Table_Get(QStringLiteral("DEJX_STD"));
    tblDEJX_SJ = Table_Get(QStringLiteral("DEJX_SJ"));
    tblDEJX_SJ_STD = Table_Get(QStringLiteral("DEJX_SJ_STD"));
    tblValue_FLDE = Table_Get(QStringLiteral("Value_FLDE"));
}

void clsDB_Tarvo::Close() {
    for (auto* rs :
         {&tblProject, &tblFileName, &tblPropertys, &tblParamOpt,    &tblDEPB_SJ,    &tblList_DEDJ, &tblDECL,
          &tblDEJX,    &tblDEJX_SJ,  &tblDEJX_STD,  &tblDEJX_SJ_STD, &tblValue_FLDE, &tblGY02,      &tblValue,
          &tblSubList, &tblList,     &tblGY03_Sum,  &tblTZFL,        &tblZBFL4,      &tblZBFL5,     &tblDEZHStart}) {
        if (*rs && (*rs)->IsOpen()) (*rs)->Close();
        rs->reset();
    }
    if (dbSystem_) dbSystem_->Close();
    dbSystem_.reset();
}
