// Transfer databases: the row copy into another database file that every export
// uses, and the import of a project transfer database.

#include <algorithm>
#include <vector>

#include "database/ProgramState.h"
#include "database/ShippedFiles.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

// Raises blnImporting for the life of the import and clears it on every exit.
class ImportingFlag {
public:
    ImportingFlag() { basMain::blnImporting = true; }
    ~ImportingFlag() { basMain::blnImporting = false; }
    ImportingFlag(const ImportingFlag&) = delete;
    ImportingFlag& operator=(const ImportingFlag&) = delete;
};

// "[Value]" names the table Value.
QString PlainTableName(const QString& strTableName) {
    QString name = strTableName.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    return name;
}

// One member file of a project transfer database: its kind and the path of its
// own transfer database.
struct MemberFile {
    std::int16_t intFType;
    QString strPath;
};

}  // namespace

void clsDB_Tarvo::CopyInto(const QString& strTableName, const QString& strDBPathTo, std::int32_t lngFID,
                           std::int32_t lngPID) {
    QStringList where;
    if (lngFID != 0) where << QStringLiteral("FID = ") + QString::number(lngFID);
    if (lngPID != 0) where << QStringLiteral("PID = ") + QString::number(lngPID);
    const QString table = PlainTableName(strTableName);
    const QString condition = where.join(QStringLiteral(" AND "));
    // Kept for LastSQL in the Jet form; the copy itself binds the target's path.
    strSQL = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" IN ") + dao::Quote(strDBPathTo) +
             QStringLiteral(" SELECT * FROM ") + table + (condition.isEmpty() ? QString() : " WHERE " + condition);
    dbSystem_->CopyRowsInto(table, strDBPathTo, condition);
}

void clsDB_Tarvo::ProjInput(const QString& strTVPFile) {
    ImportingFlag importing;

    std::shared_ptr<dao::Database> dbFrom;
    try {
        dbFrom = dao::Database::OpenDatabase(strTVPFile, QString(), /*readOnly=*/true);
    } catch (const platform::Error& e) {
        vb::MsgBox(e.Description() + vb::vbCrLf +
                   QStringLiteral("处理建议：请查看文件存放位置是否只读，并改为可读写！"));
        return;
    }

    // Everything is read before anything is written, so that a damaged transfer
    // database (a table or column missing) stops the import with nothing added.
    auto rsFromProject = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM Project"), dao::dbOpenSnapshot);
    if (rsFromProject->IsEOF()) throw dao::DbError(dao::errNoCurrentRecord, strTVPFile);
    std::vector<MemberFile> members;
    // Members the system ships are never imported: the new project links this
    // system's own file of that number instead.
    std::vector<std::pair<std::int32_t, std::int16_t>> shipped;  // FID, FType
    {
        auto rsFileName = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM FileName"), dao::dbOpenSnapshot);
        auto rsProj_File = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM Proj_File"), dao::dbOpenSnapshot);
        const QString strDir = basPublic::Path_Dir(strTVPFile);
        for (; !rsProj_File->IsEOF(); rsProj_File->MoveNext()) {
            const std::int32_t lngFID = rsProj_File->Fields(QStringLiteral("FID")).Value().ToInt();
            if (ShippedFiles::IsShipped(lngFID)) {
                shipped.emplace_back(
                    lngFID, static_cast<std::int16_t>(rsProj_File->Fields(QStringLiteral("FType")).Value().ToInt()));
                continue;
            }
            rsFileName->FindFirst(QStringLiteral("FID = ") + QString::number(lngFID));
            if (rsFileName->NoMatch()) continue;  // a member whose registry row was not exported
            const auto intFType =
                static_cast<std::int16_t>(rsProj_File->Fields(QStringLiteral("FType")).Value().ToInt());
            members.push_back({intFType, strDir + rsFileName->Fields(QStringLiteral("Name")).Value().ToString() +
                                             basPublic::File_Ext(intFType)});
        }
    }

    // Files registered from here on have larger numbers (FID is a counter).
    std::int32_t lngLastFID = 0;
    {
        auto rs = dbSystem_->OpenRecordset(QStringLiteral("SELECT MAX(FID) AS n FROM FileName"), dao::dbOpenSnapshot);
        lngLastFID = rs->Fields(QStringLiteral("n")).Value().ToInt();
    }
    QByteArray previous;
    try {
        if (!tblProject->IsEOF() && !tblProject->IsBOF()) previous = tblProject->Bookmark();
    } catch (const dao::DbError&) {
        // no current row: nothing to go back to
    }

    std::int32_t lngPID = 0;
    try {
        // The project's row: every column but the key (position 0), by name.
        tblProject->AddNew();
        const int lastColumn = std::min(tblProject->FieldCount(), rsFromProject->FieldCount()) - 1;
        for (int i = 1; i <= lastColumn; ++i) {
            dao::Field& from = rsFromProject->Fields(i);
            tblProject->Fields(from.Name()) = from.Value();
        }
        tblProject->Fields(QStringLiteral("UserName")) =
            platform::Variant(LoggedInUserName ? LoggedInUserName() : QString());
        tblProject->Update();
        tblProject->SetBookmark(tblProject->LastModified());
        lngPID = tblProject->Fields(QStringLiteral("PID")).Value().ToInt();
        for (const auto& [lngFID, intFType] : shipped) {
            auto registered = dbSystem_->OpenRecordset(
                QStringLiteral("SELECT FID FROM FileName WHERE FID = ") + QString::number(lngFID), dao::dbOpenSnapshot);
            if (!registered->IsEOF()) Proj_File_AddNew(lngPID, lngFID, intFType);
        }

        ProjOpen();
        for (const MemberFile& member : members)
            if (ProjectFileImporter) ProjectFileImporter(member.intFType, member.strPath);
        if (ProjectFileRefsRemapper) ProjectFileRefsRemapper();
    } catch (...) {
        if (tblProject->EditMode() != dao::dbEditNone) tblProject->CancelUpdate();
        if (lngPID != 0) {
            if (ProjectCloser) {
                try {
                    ProjectCloser();
                } catch (...) {
                    // the import's own error is the one to report
                }
            }
            // The files registered for the new project and the project itself
            // (its links and project rows follow by cascade).
            try {
                dao::Transaction trans(dbSystem_);
                dbSystem_->Execute(QStringLiteral("DELETE FROM FileName WHERE FID > %1 AND FID IN "
                                                  "(SELECT FID FROM Proj_File WHERE PID = %2)")
                                       .arg(lngLastFID)
                                       .arg(lngPID));
                dbSystem_->Execute(QStringLiteral("DELETE FROM Project WHERE PID = ") + QString::number(lngPID));
                trans.Commit();
            } catch (const platform::Error&) {
                // the import's own error is the one to report
            }
        }
        if (!previous.isEmpty()) {
            try {
                tblProject->SetBookmark(previous);
            } catch (const dao::DbError&) {
                // the previous row is gone; the import's error is what matters
            }
        }
        throw;
    }
}
