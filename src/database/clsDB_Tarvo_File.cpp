// The file registry: FileName rows with their default property rows, the
// project links (Proj_File), the file objects made from the registry, and a few
// look-ups on the resource dictionary and the name-rewriting dictionaries. The
// loaders that make the file objects (File_XX_Load, File_FL_Load, File_DE_Load
// and unitprice::File_DJ_Load) are defined beside their classes.

#include "database/Kinds.h"
#include "database/ShippedFiles.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"

namespace {

using dao::Num;

bool IsQuotaLibrary(FType type) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    return kind && kind->group == Kinds::FileGroup::DE;
}

// The sharing property of a unit-price file (row 6) or a fee-rate file (row 17);
// -1 for kinds that cannot be shared.
int ShareRow(FType type) {
    const Kinds::FileKind* kind = Kinds::FindFile(Kinds::ToInt(type));
    return kind ? kind->shareRow : -1;
}

}  // namespace

std::shared_ptr<dao::Recordset> clsDB_Tarvo::RCJIsKey_Load() {
    strSQL = QStringLiteral("SELECT Code, Name FROM List_DEDJ WHERE IsKey <> 0 ORDER BY Code");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::En_Dic_Load(const QString& WBS_Dic) {
    strSQL = QStringLiteral("SELECT * FROM En_Dic WHERE WBS_Dic = ") + dao::Quote(WBS_Dic) +
             QStringLiteral(" ORDER BY WBS_Dic, rowid");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::int32_t clsDB_Tarvo::File_AddNew(FType type, const QString& strName) {
    // An import passes the transfer database's path: the file is named after its title.
    QString name;
    if (!strName.isEmpty()) name = basPublic::File_Title(basPublic::Path_File(strName));

    auto rs = dbSystem_->OpenRecordset(QStringLiteral("SELECT * FROM FileName"), dao::dbOpenDynaset);
    if (IsQuotaLibrary(type)) {
        // A library's name is its database's file name: one registry row per name.
        rs->FindFirst(QStringLiteral("FType = ") + Num(Kinds::ToInt(type)) + QStringLiteral(" AND Name = ") +
                      dao::Quote(name));
        if (!rs->NoMatch()) return rs->Fields(QStringLiteral("FID")).Value().ToInt();
    }

    // The row and its property rows together, or neither.
    dao::Transaction trans(dbSystem_);
    rs->AddNew();
    if (!strName.isEmpty()) rs->Fields(QStringLiteral("Name")) = platform::Variant(name);
    rs->Fields(QStringLiteral("FType")) = platform::Variant(Kinds::ToInt(type));
    // The maker: the files a user made are offered to the user's other projects.
    if (LoggedInUserName) rs->Fields(QStringLiteral("UserName")) = platform::Variant(LoggedInUserName());
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    const std::int32_t lngFID = rs->Fields(QStringLiteral("FID")).Value().ToInt();
    strSQL = QStringLiteral("INSERT INTO Propertys (FID, Row, PValue) SELECT ") + Num(lngFID) +
             QStringLiteral(" AS FID, Row, PValue FROM ParamXM WHERE TableNo=") + Num(basPublic::File_TableNo(type));
    dbSystem_->Execute(strSQL);
    trans.Commit();
    return lngFID;
}

void clsDB_Tarvo::File_SetName(std::int32_t lngFID, const QString& strNewName) {
    tblFileName->Seek(QStringLiteral("="), {lngFID});
    tblFileName->Edit();  // an unregistered FID fails here (no current row)
    tblFileName->Fields(QStringLiteral("Name")) = platform::Variant(strNewName);
    tblFileName->Update();
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::FileShare_Load(FType type, std::int32_t lngPID) {
    // The files offered for sharing (their share row 0) and every file the
    // logged-in user made in another project than lngPID.
    const int row = ShareRow(type) < 0 ? 0 : ShareRow(type);
    const QString user = LoggedInUserName ? LoggedInUserName() : QString();
    strSQL = QStringLiteral("SELECT FileName.* FROM FileName WHERE FileName.FType=") + Num(Kinds::ToInt(type)) +
             QStringLiteral(" AND (FileName.FID IN (SELECT Propertys.FID FROM Propertys WHERE Propertys.PValue=0 "
                            "AND Propertys.Row=") +
             Num(row) + QStringLiteral(")");
    if (!user.isEmpty())
        strSQL += QStringLiteral(" OR (FileName.UserName = ") + dao::Quote(user) +
                  QStringLiteral(" AND FileName.FID NOT IN (SELECT Proj_File.FID FROM Proj_File WHERE Proj_File.PID=") +
                  Num(lngPID) + QStringLiteral("))");
    strSQL += QStringLiteral(") ORDER BY FileName.FID");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::FileName_Load(FType type, const QString& strLike) {
    strSQL = QStringLiteral("SELECT * FROM FileName WHERE FType=") + Num(Kinds::ToInt(type));
    // The built-in fee-rate standard (FID 9) passes every name filter.
    if (!strLike.isEmpty())
        strSQL +=
            QStringLiteral(" AND (FID=9 OR Name Like ") + dao::LikePattern::Contains(strLike) + QStringLiteral(")");
    strSQL += QStringLiteral(" ORDER BY FID");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::FileName_Delete(std::int32_t lngFID, FType type) {
    // Files and standards supplied with the system.
    if (ShippedFiles::IsShipped(lngFID)) return;

    // Still linked into another project (the calling project's link counts too).
    strSQL = QStringLiteral("SELECT * FROM Proj_File WHERE FID = ") + Num(lngFID);
    auto links = dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
    dao::rs_Count(links.get());
    if (links->RecordCount() > 1) return;

    // A shared unit-price or fee-rate file; a missing property row does not keep it.
    const int row = ShareRow(type);
    if (row >= 0) {
        strSQL = QStringLiteral("SELECT PValue FROM Propertys WHERE FID = ") + Num(lngFID) +
                 QStringLiteral(" AND Row = ") + Num(row);
        auto share = dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
        if (!share->IsEOF()) {
            const platform::Variant value = share->Fields(QStringLiteral("PValue")).Value();
            if (!value.IsNull() && value.ToDouble() == 0) return;
        }
    }

    DeleteFrom(QStringLiteral("FileName"), lngFID);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Proj_File_Load(std::int32_t lngPID) {
    strSQL = QStringLiteral("SELECT * FROM Proj_File WHERE PID = ") + Num(lngPID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::Proj_File_AddNew(std::int32_t lngPID, std::int32_t lngFID, FType type) {
    auto rs = Table_Get(QStringLiteral("Proj_File"));
    rs->Seek(QStringLiteral("="), {lngPID, lngFID});
    if (!rs->NoMatch()) return;
    rs->AddNew();
    rs->Fields(QStringLiteral("PID")) = platform::Variant(lngPID);
    rs->Fields(QStringLiteral("FID")) = platform::Variant(lngFID);
    rs->Fields(QStringLiteral("FType")) = platform::Variant(Kinds::ToInt(type));
    rs->Update();
}

void clsDB_Tarvo::Proj_File_Remove(std::int32_t lngPID, std::int32_t lngFID) {
    strSQL = QStringLiteral("DELETE FROM Proj_File WHERE PID = ") + Num(lngPID) + QStringLiteral(" AND FID = ") +
             Num(lngFID);
    dbSystem_->Execute(strSQL);
}

