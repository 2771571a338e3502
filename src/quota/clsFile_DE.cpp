// Opening a quota library's database. The library's windows, quota selection
// and transfer members live with the quota-library windows.

#include "quota/clsFile_DE.h"

#include <exception>

#include "costfile/clsFile_XX.h"
#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/Schema.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/Conversions.h"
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

namespace {

// Digits of the section part of a quota code by library kind: budget quotas
// 1234567 lie in section 1234, estimate quotas 123456 in 123, sub-item
// indices 12345 in 123, composite indices 1234 in 1.
struct SectionDigits {
    FType type;
    int digits;
};
constexpr SectionDigits kSectionDigits[] = {
    {FType::YSDE, 4},
    {FType::GSDE, 3},
    {FType::FXZB, 3},
    {FType::ZHZB, 1},
};

// The quota selection target of a cost file's item list.
constexpr std::int16_t kTargetCostFile = 3;

}  // namespace

void clsFile_DE::SelectIn(std::int32_t lngDECode, dao::Recordset& rsTarget) {
    const QString strCode = QString::number(lngDECode);
    int digits = 0;
    for (const SectionDigits& row : kSectionDigits)
        if (Kinds::ToInt(row.type) == intFType) digits = row.digits;
    std::shared_ptr<dao::Recordset> tblList = Table_Get(QStringLiteral("List"));
    std::shared_ptr<dao::Recordset> tblSubList = Table_Get(QStringLiteral("SubList"));
    bool found = tblList && tblSubList && digits > 0;
    if (found) {
        tblList->Seek(QStringLiteral("="), {strCode.left(digits).toInt()});
        tblSubList->Seek(QStringLiteral("="), {lngDECode});
        found = !tblList->NoMatch() && !tblSubList->NoMatch();
    }
    if (!found) {
        vb::MsgBox(QStringLiteral("找不到定额 ") + strCode, vb::vbOKOnly);
        return;
    }
    if (basMain::intDESelectTo != kTargetCostFile) return;
    rsTarget.Edit();
    rsTarget.Fields(QStringLiteral("DEType")) = intFType;
    rsTarget.Fields(QStringLiteral("FID_DE")) = FID();
    rsTarget.Fields(QStringLiteral("ItemName")) = tblList->Fields(QStringLiteral("Name")).Value();
    rsTarget.Fields(QStringLiteral("SubItemName")) = tblSubList->Fields(QStringLiteral("Name")).Value();
    rsTarget.Fields(QStringLiteral("Unit")) = tblSubList->Fields(QStringLiteral("Unit")).Value();
    rsTarget.Fields(QStringLiteral("CodeText")) = basPublic::DE_Text(FID(), strCode);
    rsTarget.Update();
    std::shared_ptr<clsFile_XX> file = basMain::OpenProject_SelectedFile_XX();
    if (!file) return;
    std::shared_ptr<dao::Recordset> rsValue = Value_Load(lngDECode);
    file->Value_AddNew(*rsValue);
    // The standard budget and estimate libraries (files 1 and 2) bring their
    // material contents, the budget library its mixes.
    if (FID() == 1 || FID() == 2) file->TZPB_HL_AddNew(lngDECode);
    if (FID() == 1) file->TZPB_SJ_AddNew(lngDECode);
}

void clsFile_DE::Value_Print(std::int32_t lngDECode, report::LinePrinter& printer) {
    using report::PrintItem;
    printer.SetCurrentX(basMain::lngLeftTwips);
    std::shared_ptr<dao::Recordset> tblSubList = Table_Get(QStringLiteral("SubList"));
    if (!tblSubList) return;
    tblSubList->Seek(QStringLiteral("="), {lngDECode});
    if (tblSubList->NoMatch()) return;
    const QString strCode = QString::number(lngDECode);
    printer.Print({QStringLiteral("定额号：") + strCode,
                   QStringLiteral("名称：") + tblSubList->Fields(QStringLiteral("Name")).Value().ToString(),
                   QStringLiteral("单位：") + tblSubList->Fields(QStringLiteral("Unit")).Value().ToString()});
    printer.SetCurrentX(basMain::lngLeftTwips);
    printer.Print({PrintItem::Tab(10), "代号", PrintItem::Tab(20), "名称", PrintItem::Tab(55), "单位",
                   PrintItem::Tab(65), "定额单价", PrintItem::Tab(75), "定额消耗"});
    // A resource of the library's own (added) list, else of the system's.
    std::shared_ptr<dao::Recordset> tblOwn = Table_Get(QStringLiteral("List_DEDJ"));
    dao::Recordset& tblSystem = *basMain::gclsDB_Tarvo->tblList_DEDJ;
    auto rs = db_->OpenRecordset(
        QStringLiteral("SELECT * FROM [Value] WHERE DECode =") + strCode + QStringLiteral(" ORDER BY RCJCode Mod 1000"),
        dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant code = rs->Fields(QStringLiteral("RCJCode")).Value();
        dao::Recordset* resource = nullptr;
        if (tblOwn) {
            tblOwn->Seek(QStringLiteral("="), {code.ToQVariant()});
            if (!tblOwn->NoMatch()) resource = tblOwn.get();
        }
        if (!resource) {
            tblSystem.Seek(QStringLiteral("="), {code.ToQVariant()});
            if (!tblSystem.NoMatch()) resource = &tblSystem;
        }
        const auto text = [&](const char* field) {
            return resource ? resource->Fields(QLatin1String(field)).Value() : platform::Variant(QString());
        };
        printer.SetCurrentX(basMain::lngLeftTwips);
        printer.Print({PrintItem::Tab(10), code.ToString(), PrintItem::Tab(20), text("Name").ToString(),
                       PrintItem::Tab(55), text("Unit").ToString(), PrintItem::Tab(65),
                       vb::Format(text("Value"), QStringLiteral("0.00")), PrintItem::Tab(75),
                       vb::Format(rs->Fields(QStringLiteral("Value")).Value(), QStringLiteral("0.000"))});
    }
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
