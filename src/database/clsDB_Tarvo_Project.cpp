// Projects and property rows: the opening of a project, the property sheets of
// files through the stored queries, the project list and new projects.

#include <optional>

#include "database/Kinds.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

void clsDB_Tarvo::ProjOpen() {
    const std::int32_t lngPID = tblProject->Fields(QStringLiteral("PID")).Value().ToInt();
    const auto intPType = static_cast<std::int16_t>(tblProject->Fields(QStringLiteral("PType")).Value().ToInt());
    // Closing the previous project and making the project object belong to the
    // project subsystem; everything after it is this object's own part.
    if (ProjectOpener) ProjectOpener(lngPID, intPType);
    const Kinds::ProjectKind* project = Kinds::FindProject(intPType);
    if (project && project->indexTables) {
        tblTZFL = Table_Get(QStringLiteral("TZFL"));
        tblZBFL4 = Table_Get(QStringLiteral("ZBFL4"));
        tblZBFL5 = Table_Get(QStringLiteral("ZBFL5"));
        tblDEZHStart = Table_Get(QStringLiteral("DEZHStart"));
    }
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::PropertyOpt_Load(std::int16_t intTableNo, std::int16_t intRow) {
    strSQL = QStringLiteral("SELECT PValue, Name FROM ParamOpt WHERE TableNo = %1 AND Row = %2 ORDER BY PValue")
                 .arg(intTableNo)
                 .arg(intRow);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Property_Load(std::int32_t lngFID, std::int16_t intTableNo) {
    auto qd = dbSystem_->QueryDefs(QStringLiteral("Property_Load"));
    qd->Parameters(QStringLiteral("P_FID")) = platform::Variant(lngFID);
    qd->Parameters(QStringLiteral("P_TableNo")) = platform::Variant(intTableNo);
    auto rs = qd->OpenRecordset(dao::dbOpenDynaset);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Property_FL_Load(std::int32_t lngFID) {
    auto qd = dbSystem_->QueryDefs(QStringLiteral("Property_Load_FL"));
    qd->Parameters(QStringLiteral("P_FID")) = platform::Variant(lngFID);
    auto rs = qd->OpenRecordset(dao::dbOpenDynaset);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Projects_Load(const QString& strFilter) {
    strSQL = QStringLiteral("SELECT * FROM Project ") + strFilter;
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

QString clsDB_Tarvo::Projects_Filter(const QString& strUserName, std::int16_t intPType) {
    return QStringLiteral("WHERE UserName = ") + dao::Quote(strUserName) + QStringLiteral(" AND PType = ") +
           QString::number(intPType);
}

std::int32_t clsDB_Tarvo::Project_AddNew(std::int16_t intPType) {
    // Where tblProject stood, to go back there when the new project cannot be
    // written (a row gone by then leaves it where it is).
    std::optional<dao::ListPosition> previous;
    try {
        previous.emplace(tblProject);
    } catch (const dao::DbError&) {
        // no current row: nothing to go back to
    }
    // The project row and its links are written together or not at all.
    dao::Transaction trans(dbSystem_);
    try {
        auto rsProj_File = dbSystem_->OpenRecordset(QStringLiteral("Proj_File"), dao::dbOpenTable);
        tblProject->AddNew();
        tblProject->Fields(QStringLiteral("UserName")) =
            platform::Variant(LoggedInUserName ? LoggedInUserName() : QString());
        tblProject->Fields(QStringLiteral("PType")) = platform::Variant(intPType);
        tblProject->Update();
        tblProject->SetBookmark(tblProject->LastModified());
        const std::int32_t lngPID = tblProject->Fields(QStringLiteral("PID")).Value().ToInt();
        // The standard quota libraries of the kind, in link order.
        if (const Kinds::ProjectKind* project = Kinds::FindProject(intPType)) {
            for (const Kinds::LibraryLink& link : project->libraries) {
                rsProj_File->AddNew();
                rsProj_File->Fields(QStringLiteral("PID")) = platform::Variant(lngPID);
                rsProj_File->Fields(QStringLiteral("FID")) = platform::Variant(link.FID);
                rsProj_File->Fields(QStringLiteral("FType")) = platform::Variant(Kinds::ToInt(link.type));
                rsProj_File->Update();
            }
        }
        trans.Commit();
        if (previous) previous->Release();  // tblProject stays on the new row
        return lngPID;
    } catch (...) {
        if (tblProject->EditMode() != dao::dbEditNone) tblProject->CancelUpdate();
        trans.Rollback();
        throw;  // previous puts tblProject back
    }
}
