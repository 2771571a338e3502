#include "project/clsFiles_DE.h"

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "project/basPublic.h"
#include "project/clsProject.h"

// Quota pasted from another library of the project: the caller has added the
// target quota row with its new code and made it current.
void clsFiles_DE::Data_Paste(const QString& strKey, std::int32_t lngDECode) {
    std::shared_ptr<clsFile_DE> source = files_.Item(strKey);
    std::shared_ptr<dao::Recordset> tblSource = source->Table_Get(QStringLiteral("SubList"));
    if (!tblSource) return;
    tblSource->Seek(QStringLiteral("="), {lngDECode});
    if (tblSource->NoMatch()) return;
    dao::Recordset& rsTarget = *selected_->rsSubList;
    rsTarget.Edit();
    rsTarget[QStringLiteral("Name")] = tblSource->Fields(QStringLiteral("Name")).Value();
    rsTarget[QStringLiteral("Unit")] = tblSource->Fields(QStringLiteral("Unit")).Value();
    rsTarget.Update();
    const platform::Variant code = rsTarget[QStringLiteral("Code")].Value();
    std::shared_ptr<dao::Recordset> rsFrom = source->Value_Load(lngDECode);
    while (rsFrom && !rsFrom->IsEOF()) {
        selected_->rsValue->AddNew();
        (*selected_->rsValue)[QStringLiteral("DECode")] = code;
        (*selected_->rsValue)[QStringLiteral("RCJCode")] = rsFrom->Fields(QStringLiteral("RCJCode")).Value();
        (*selected_->rsValue)[QStringLiteral("Value")] = rsFrom->Fields(QStringLiteral("Value")).Value();
        selected_->rsValue->Update();
        rsFrom->MoveNext();
    }
}

// A quota sub-item of a cost file pasted as the current quota of the selected
// library: its name, unit and consumption rows.
void clsFiles_DE::Data_PasteFromDEID(std::int32_t lngDEID) {
    dao::Recordset& tblSubList = *basMain::gclsDB_Tarvo->tblSubList;
    tblSubList.Seek(QStringLiteral("="), {lngDEID});
    if (tblSubList.NoMatch()) return;
    dao::Recordset& rsTarget = *selected_->rsSubList;
    rsTarget.Edit();
    rsTarget[QStringLiteral("Name")] = tblSubList.Fields(QStringLiteral("SubItemName")).Value();
    rsTarget[QStringLiteral("Unit")] = tblSubList.Fields(QStringLiteral("Unit")).Value();
    rsTarget.Update();
    const platform::Variant code = rsTarget[QStringLiteral("Code")].Value();
    std::shared_ptr<dao::Recordset> rsFrom = basMain::gclsDB_Tarvo->Value_Load(lngDEID);
    while (!rsFrom->IsEOF()) {
        selected_->rsValue->AddNew();
        (*selected_->rsValue)[QStringLiteral("DECode")] = code;
        (*selected_->rsValue)[QStringLiteral("RCJCode")] = rsFrom->Fields(QStringLiteral("RCJCode")).Value();
        (*selected_->rsValue)[QStringLiteral("Value")] = rsFrom->Fields(QStringLiteral("DEValue")).Value();
        selected_->rsValue->Update();
        rsFrom->MoveNext();
    }
}

std::int32_t clsFiles_DE::FirstFID(FType type) const {
    for (int i = 1; i <= files_.Count(); ++i) {
        const auto& file = files_.At(i);
        if (file->intFType == Kinds::ToInt(type) && file->FID() > 4) return file->FID();
    }
    return 0;
}

std::int32_t clsFiles_DE::NewFID(std::int32_t lngFID) const { return FileCollection_NewFID(files_, lngFID); }

std::shared_ptr<clsFile_DE> clsFiles_DE::FindFile_DE(const QString& strFileNo, FType type) const {
    for (int i = 1; i <= files_.Count(); ++i) {
        const auto& file = files_.At(i);
        if (file->FileNo == strFileNo && file->intFType == Kinds::ToInt(type)) return file;
    }
    return nullptr;
}

void clsFiles_DE::SelectedFile_Set(const QString& strKey) {
    SelectedKey = strKey;
    selected_ = Item(strKey);
}

std::shared_ptr<clsFile_DE> clsFiles_DE::File_Add(const QString& strKey) {
    const std::int32_t lngFID = basPublic::File_KeyFID(strKey);
    std::shared_ptr<clsFile_DE> file(basMain::gclsDB_Tarvo->File_DE_Load(lngFID));
    if (!file) {
        basMain::gclsDB_Tarvo->Proj_File_Remove(basMain::gclsProject->PID, lngFID);
        return nullptr;
    }
    SelectedKey = strKey;
    selected_ = file;
    files_.Add(strKey, file);
    return file;
}

// A removed member is no longer selected: the collection holds no library
// that the project does not (a refused import removes the library it added,
// which closes it and lets its file go).
void clsFiles_DE::File_Remove(const QString& strKey) {
    const std::shared_ptr<clsFile_DE> file = files_.Item(strKey);
    files_.Remove(strKey);
    if (file && file == selected_) selected_.reset();
}

void clsFiles_DE::List_Load(const QString& strKey) {
    std::shared_ptr<clsFile_DE> file = files_.Item(strKey);
    SelectedKey = strKey;
    selected_ = file;
}

// The library's database file stays on disk; the registry keeps system
// libraries and libraries that another project still links.
void clsFiles_DE::File_Delete(const QString& strKey) {
    const std::shared_ptr<clsFile_DE> file = files_.Item(strKey);
    basMain::gclsDB_Tarvo->FileName_Delete(file->FID(), static_cast<FType>(file->intFType));
    files_.Remove(strKey);
    selected_.reset();
}
