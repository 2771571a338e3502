// The consumption and mixture rows of a cost file's quota lines, as quota
// selection (clsFile_DE::SelectIn) fills them.

#include <exception>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "quota/clsFile_DE.h"

// Makes a quota line current. The number and rsValue are set together, because rows added through
// rsValue are stamped with lngDEID_; changing one alone would leave the two on different lines.
void clsFile_XX::SetDEID(std::int32_t lngDEID) {
    lngDEID_ = lngDEID;
    rsValue = basMain::gclsDB_Tarvo->Value_Load(lngDEID);
}

void clsFile_XX::Value_AddNew(dao::Recordset& source) {
    // Loads the rows of the current number if none are open yet; an open rsValue is used as it
    // stands.
    if (!rsValue) SetDEID(lngDEID_);
    for (; !source.IsEOF(); source.MoveNext()) {
        rsValue->AddNew();
        (*rsValue)[QStringLiteral("FID")] = FID();
        (*rsValue)[QStringLiteral("DEID")] = lngDEID_;
        (*rsValue)[QStringLiteral("RCJCode")] = source[QStringLiteral("RCJCode")].Value();
        (*rsValue)[QStringLiteral("DEValue")] = source[QStringLiteral("Value")].Value();
        rsValue->Update();
    }
}

// One statement copies all contents of the quota. The LEFT JOIN keeps a CLCode that List_DEDJ
// lacks, with a Null name. The arguments fill %1 to %3 in order: file, line, quota code.
void clsFile_XX::TZPB_HL_AddNew(std::int32_t lngDECode) {
    try {
        basMain::gclsDB_Tarvo->Database()->Execute(
            QStringLiteral("INSERT INTO TZPB_HL (FID, DEID, CLCode, Name, DEPBValue) SELECT %1, %2, DEPB_HL.CLCode, "
                           "List_DEDJ.Name, DEPB_HL.Value FROM DEPB_HL LEFT JOIN List_DEDJ ON DEPB_HL.CLCode = "
                           "List_DEDJ.Code WHERE DEPB_HL.DECode = %3")
                .arg(FID())
                .arg(lngDEID_)
                .arg(lngDECode));
    } catch (const std::exception&) {
        // ignored: the quota line goes on without its contents
    }
}

// Copies the quota's mixes to the current line. One try spans the whole loop, so an error at the
// third mix ends the copying, while the two rows already updated are not taken back here.
void clsFile_XX::TZPB_SJ_AddNew(std::int32_t lngDECode) {
    try {
        std::shared_ptr<clsFile_DE> budget = basMain::OpenProject_File_DE(basPublic::File_Key(1, 1));
        std::shared_ptr<dao::Recordset> rsMix = basMain::gclsDB_Tarvo->DEPB_SJ_Load(lngDECode);
        std::shared_ptr<dao::Recordset> tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("TZPB_SJ"));
        for (; !rsMix->IsEOF(); rsMix->MoveNext()) {
            const platform::Variant pbCode = (*rsMix)[QStringLiteral("PBCode")].Value();
            platform::Variant name = (*rsMix)[QStringLiteral("Name")].Value();
            // The mix row's own name is the fallback. When the budget library has the code, the
            // name comes from the row on which IsExist leaves tblSubList, so nothing may move that
            // table between the two calls.
            if (budget && budget->IsExist(pbCode.ToInt()))
                name = budget->tblSubList->Fields(QStringLiteral("Name")).Value();
            tbl->AddNew();
            (*tbl)[QStringLiteral("FID")] = FID();
            (*tbl)[QStringLiteral("DEID")] = lngDEID_;
            (*tbl)[QStringLiteral("DEPBCode")] = pbCode;
            (*tbl)[QStringLiteral("DEPBName")] = name;
            (*tbl)[QStringLiteral("DEPBWork")] = (*rsMix)[QStringLiteral("RGWork")].Value();
            (*tbl)[QStringLiteral("DEPBValue")] = (*rsMix)[QStringLiteral("Value")].Value();
            (*tbl)[QStringLiteral("TZPBValue")] = (*rsMix)[QStringLiteral("Value")].Value();
            tbl->Update();
        }
    } catch (const std::exception&) {
        // ignored: the quota line goes on without its mixes
    }
}
