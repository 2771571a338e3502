// Transfer databases: the row copy into another database file that every export
// uses, and the import of a project transfer database.

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "database/Kinds.h"
#include "database/LibraryImportUndo.h"
#include "database/ProgramState.h"
#include "database/ProjectName.h"
#include "database/ShippedFiles.h"
#include "database/TransferCheck.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/FlagGuard.h"
#include "platform/dao/Dao.h"
#include "platform/dao/StagedDatabase.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

// "[Value]" names the table Value.
QString PlainTableName(const QString& strTableName) {
    QString name = strTableName.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    return name;
}

// One member file of a project transfer database: its kind and the path of its
// own transfer database.
struct MemberFile {
    FType type;
    QString strPath;
    std::int32_t lngFIDFrom;  // its number in the exporting system
};

// The member file folder & strName, or, when that path is missing, the file of
// the folder whose name differs only in case (transfers made elsewhere may
// arrive as "路线A.lx"); empty when there is none.
QString FindMemberFile(const QString& strDir, const QString& strName) {
    const QString exact = strDir + strName;
    if (QFileInfo::exists(exact)) return exact;
    const QDir dir(strDir.isEmpty() ? QStringLiteral(".") : strDir);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(strName, Qt::CaseInsensitive) == 0) return strDir + entry;
    return QString();
}

// The libraries of the project take their own items from its List_DEDJ: one
// without a column they read refuses the file, named with the column. The
// project row's numbers are ones its columns hold (TransferCheck::Numbers).
void CheckProjectTables(dao::Database& from, dao::Database& system, const QString& path) {
    if (from.TableExists(QStringLiteral("List_DEDJ")))
        for (const char* column : {"Code", "Name", "Unit", "Value", "IsNew"})
            if (!TransferCheck::HasColumn(from, QStringLiteral("List_DEDJ"), QLatin1String(column)))
                TransferCheck::Refuse(path, QStringLiteral("List_DEDJ"), QLatin1String(column));
    TransferCheck::Numbers(from, system, path, QStringLiteral("Project"));
}

}  // namespace

void clsDB_Tarvo::CopyInto(const QString& strTableName, const QString& strDBPathTo, std::int32_t lngFID,
                           std::int32_t lngPID) {
    QStringList where;
    if (lngFID != 0) where << QStringLiteral("FID = ") + QString::number(lngFID);
    if (lngPID != 0) where << QStringLiteral("PID = ") + QString::number(lngPID);
    const QString table = PlainTableName(strTableName);
    const QString condition = where.join(QStringLiteral(" AND "));
    dbSystem_->CopyRowsInto(table, strDBPathTo, condition);
}

void clsDB_Tarvo::ProjInput(const QString& strTVPFile) {
    FlagGuard importing(basMain::blnImporting);
    // The linked tables of the transfer database and of its members, named once at the end.
    dao::LinkedTablesNotice linkedTables;

    std::shared_ptr<dao::Database> dbFrom;
    try {
        dbFrom = dao::Database::OpenImportSource(strTVPFile);
    } catch (const platform::Error& e) {
        vb::MsgBox(dao::OpenFailureText(e, strTVPFile), vb::vbOKOnly, QString(), e.Details());
        return;
    }

    // Everything is read and checked before anything is written: a file that is
    // no project transfer database stops the import with nothing added. It is
    // none when it lacks a table or a column of its kind, when its project row
    // is missing or of no project kind, when a file number of Proj_File or
    // FileName is no whole number, when FileName names a number twice, when
    // Proj_File links a file twice or links a file of a kind that travels with
    // the project but has no FileName row, or when a link is of no file kind.
    const platform::Error notAProject(kErrNotAProjectFile,
                                      QStringLiteral("不是有效的建设项目文件！") + vb::vbCrLf + strTVPFile);
    for (const char* table : {"Project", "Proj_File", "FileName"})
        if (!dbFrom->TableExists(QLatin1String(table))) throw notAProject;
    std::shared_ptr<dao::Recordset> rsFromProject;
    QHash<std::int32_t, QString> names;                        // FileName: FID -> Name
    std::vector<std::pair<std::int32_t, FType>> links;         // Proj_File in table order: FID, FType
    // A value that is a whole number in range, else the file is refused.
    const auto whole = [&](const platform::Variant& v) {
        if (!v.IsNumber() || v.ToDouble() != std::floor(v.ToDouble())) throw notAProject;
        return v.ToInt();
    };
    const Kinds::ProjectKind* projectKind = nullptr;
    try {
        rsFromProject = dbFrom->OpenRecordset(QStringLiteral("SELECT * FROM Project"), dao::dbOpenSnapshot);
        if (rsFromProject->IsEOF()) throw notAProject;
        if (rsFromProject->HasField(QStringLiteral("PType"))) {
            const int type = whole(rsFromProject->Fields(QStringLiteral("PType")).Value());
            if (type >= INT16_MIN && type <= INT16_MAX)
                projectKind = Kinds::FindProject(static_cast<std::int16_t>(type));
        }
        if (!projectKind) throw notAProject;
        auto rsFileName =
            dbFrom->OpenRecordset(QStringLiteral("SELECT FID, Name FROM FileName ORDER BY rowid"), dao::dbOpenSnapshot);
        for (; !rsFileName->IsEOF(); rsFileName->MoveNext()) {
            const std::int32_t fid = whole(rsFileName->Fields(0).Value());
            if (names.contains(fid)) throw notAProject;
            names.insert(fid, rsFileName->Fields(1).Value().ToString());
        }
        auto rsProj_File = dbFrom->OpenRecordset(QStringLiteral("SELECT FID, FType FROM Proj_File ORDER BY rowid"),
                                                 dao::dbOpenSnapshot);
        QSet<std::int32_t> linked;
        for (; !rsProj_File->IsEOF(); rsProj_File->MoveNext()) {
            const std::int32_t fid = whole(rsProj_File->Fields(0).Value());
            const int type = whole(rsProj_File->Fields(1).Value());
            const Kinds::FileKind* kind =
                type >= INT16_MIN && type <= INT16_MAX ? Kinds::FindFile(static_cast<std::int16_t>(type)) : nullptr;
            if (!kind || linked.contains(fid)) throw notAProject;
            linked.insert(fid);
            // A kind that does not travel with this project kind (fee-rate files
            // of a proposal project) has no FileName row and is passed over.
            if (!names.contains(fid) && Kinds::RootShown(*kind, Kinds::ToInt(projectKind->type))) throw notAProject;
            links.emplace_back(fid, kind->type);
        }
    } catch (const platform::Error&) {
        throw notAProject;  // a table without the columns of its kind, a damaged file
    }
    CheckProjectTables(*dbFrom, *dbSystem_, strTVPFile);

    std::vector<MemberFile> members;
    // A shipped library of this system's numbering and kind is linked, never
    // imported; any other member must lie beside the project transfer database.
    std::vector<std::pair<std::int32_t, FType>> shipped;  // FID, FType
    const QString strDir = basPublic::Path_Dir(strTVPFile);
    for (const auto& [lngFID, type] : links) {
        if (ShippedFiles::IsShipped(lngFID)) {
            auto registered = dbSystem_->OpenRecordset(
                QStringLiteral("SELECT FType FROM FileName WHERE FID = ") + QString::number(lngFID),
                dao::dbOpenSnapshot);
            if (!registered->IsEOF() && registered->Fields(0).Value().ToInt() == Kinds::ToInt(type)) {
                shipped.emplace_back(lngFID, type);
                continue;
            }
        }
        if (!names.contains(lngFID)) continue;  // a member whose registry row was not exported
        const QString strFile = names.value(lngFID) + basPublic::File_Ext(type);
        QString strPath = FindMemberFile(strDir, strFile);
        if (strPath.isEmpty()) {
            // A shipped library of another kind here is linked by kind and name.
            if (!ShippedFiles::IsShipped(lngFID))
                throw platform::Error(kErrMissingMember, QStringLiteral("缺少文件：") + strDir + strFile);
            strPath = strDir + strFile;
        }
        members.push_back({type, strPath, lngFID});
    }

    // Where tblProject stood, to go back there when the import fails (after the
    // library files are put back; a row gone by then leaves it where it is).
    std::optional<dao::ListPosition> previous;
    try {
        previous.emplace(tblProject);
    } catch (const dao::DbError&) {
        // no current row: nothing to go back to
    }

    // One transaction: a failure anywhere, or a crash, leaves the system
    // database as it was. The members read their transfer databases through
    // their own connections and write inside it (savepoints).
    // The library files lie outside the transaction: what the members write into
    // them is put back by hand when the import fails.
    QuotaLibraryDb::ImportUndo libraryFiles;
    dao::Transaction trans(*dbSystem_);
    bool opened = false;
    const QString strName = rsFromProject->HasField(QStringLiteral("Name"))
                                ? rsFromProject->Fields(QStringLiteral("Name")).Value().ToString()
                                : QString();
    QString freeName = strName;
    try {
        // A project of the user's of that name and kind already makes this one "名(2)".
        freeName = ProjectName::Free(*this, Kinds::ToInt(projectKind->type), strName);
        // The project's row: every column but the key, by name; a column this
        // system's table lacks is left out.
        tblProject->AddNew();
        for (int i = 0; i < rsFromProject->FieldCount(); ++i) {
            dao::Field& from = rsFromProject->Fields(i);
            if (from.Name().compare(QStringLiteral("PID"), Qt::CaseInsensitive) == 0) continue;
            if (!tblProject->HasField(from.Name())) continue;
            tblProject->Fields(from.Name()) = from.Value();
        }
        if (freeName != strName) tblProject->Fields(QStringLiteral("Name")) = platform::Variant(freeName);
        tblProject->Fields(QStringLiteral("UserName")) =
            platform::Variant(LoggedInUserName ? LoggedInUserName() : QString());
        tblProject->Update();
        tblProject->SetBookmark(tblProject->LastModified());
        const std::int32_t lngPID = tblProject->Fields(QStringLiteral("PID")).Value().ToInt();
        for (const auto& [lngFID, type] : shipped) Proj_File_AddNew(lngPID, lngFID, type);

        opened = true;
        ProjOpen();
        for (const MemberFile& member : members)
            if (ProjectFileImporter && !ProjectFileImporter(member.type, member.strPath, member.lngFIDFrom))
                // The member has shown its own message.
                throw platform::Error(kErrProjectNotImported, QStringLiteral("建设项目未能导入！"));
        if (ProjectFileRefsRemapper) ProjectFileRefsRemapper();
        trans.Commit();
        libraryFiles.Commit();
        if (previous) previous->Release();  // tblProject stays on the imported project
    } catch (...) {
        if (tblProject->EditMode() != dao::dbEditNone) tblProject->CancelUpdate();
        if (opened && ProjectCloser) {
            try {
                ProjectCloser();
            } catch (...) {
                // the import's own error is the one to report
            }
        }
        try {
            trans.Rollback();
        } catch (const platform::Error&) {
            // the import's own error is the one to report
        }
        libraryFiles.Restore();  // after the close: the project's libraries are closed
        throw;                   // previous puts tblProject back
    }
    ProjectName::Renamed_Tell(strName, freeName);
    if (const QString text = linkedTables.Message(); !text.isEmpty()) vb::MsgBox(text);
}
