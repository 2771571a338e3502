// Opening a quota library's database. The library's windows, quota selection
// and transfer members live with the quota-library windows.

#include "quota/clsFile_DE.h"

#include <exception>

#include "database/FileRegistry.h"
#include "database/ProgramState.h"
#include "database/Schema.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/MsgBox.h"

void clsFile_DE::SetDBPath(const QString& strPath) {
    strDBPath_ = strPath;
    try {
        if (!vb::FileExists(strPath)) {
            // A library whose file went missing starts again from the template of its kind.
            vb::MsgBox(QStringLiteral("定额库：") + strPath + QStringLiteral("不存在，软件复制定额模板！"));
            vb::FileCopy(vb::BuildPath(basMain::strAppPath, QStringLiteral("定额模板") + basPublic::File_Ext(intFType)),
                         strPath);
        }
        db_ = dao::Database::OpenDatabase(strPath);  // library files carry no password
        try {
            Schema::Upgrade(*db_, Schema::LibraryUpgradeSteps(), Schema::kLibraryVersion);
        } catch (const platform::Error& e) {
            // A library of a newer layout is refused with its reason and stays closed.
            db_.reset();
            vb::MsgBox(QStringLiteral("错误") + QString::number(e.Number()) + QStringLiteral(":") + e.Description(),
                       vb::vbOKOnly);
            return;
        }
        List_Load();
    } catch (const std::exception&) {
        // ignored: the library stays closed and its first user fails there
    }
}

void clsFile_DE::List_Load() {
    rsList = db_->OpenRecordset(QStringLiteral("SELECT * FROM List ORDER BY Code"), dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsFile_DE::Table_Get(const QString& strTableName) {
    if (!db_) return nullptr;
    try {
        std::shared_ptr<dao::Recordset> tbl = db_->OpenRecordset(strTableName, dao::dbOpenTable);
        tbl->SetIndex(QStringLiteral("PrimaryKey"));
        return tbl;
    } catch (const std::exception&) {
        return nullptr;  // ignored: a table the library lacks gives none
    }
}

std::shared_ptr<dao::Recordset> clsFile_DE::Value_Load(std::int32_t lngDECode) {
    return db_->OpenRecordset(QStringLiteral("SELECT * FROM [Value] WHERE DECode =") + QString::number(lngDECode),
                              dao::dbOpenDynaset);
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_DE> clsDB_Tarvo::File_DE_Load(std::int32_t lngFID) {
    auto file = std::make_shared<clsFile_DE>();
    file->SetFID(lngFID);
    if (!FileRegistry::Seek(*tblFileName, lngFID)) return nullptr;
    file->Name = tblFileName->Fields(QStringLiteral("Name")).Value().ToString();
    file->intFType = static_cast<std::int16_t>(tblFileName->Fields(QStringLiteral("FType")).Value().ToInt());
    file->UserName = tblFileName->Fields(QStringLiteral("UserName")).Value().ToString();
    // The kind first: a missing library is made from the template of its kind.
    const QString folder = vb::BuildPath(basMain::strAppPath, QStringLiteral("定额标准"));
    file->SetDBPath(vb::BuildPath(folder, file->Name + basPublic::File_Ext(file->intFType)));
    return file;
}
