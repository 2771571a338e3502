#include "project/clsFiles_XX.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "project/basPublic.h"
#include "project/clsProject.h"

std::shared_ptr<clsFile_XX> clsFiles_XX::File_Add(const QString& strKey) {
    const std::int32_t lngFID = basPublic::File_KeyFID(strKey);
    std::shared_ptr<clsFile_XX> file(basMain::gclsDB_Tarvo->File_XX_Load(lngFID));
    if (!file) {
        // The registry row is gone: the link leads nowhere, so it goes too.
        basMain::gclsDB_Tarvo->Proj_File_Remove(basMain::gclsProject->PID, lngFID);
        return nullptr;
    }
    file->List_Load();
    mFiles.Add(strKey, file);
    return file;
}

void clsFiles_XX::File_Remove(const QString& strKey) { mFiles.Remove(strKey); }

void clsFiles_XX::List_Load(const QString& strKey) {
    selected_ = mFiles.Item(strKey);
    selected_->List_Load();
}

// A cost file belongs to one project: its registry row goes at once, whatever
// links remain, and its rows follow by cascade.
void clsFiles_XX::File_Delete(const QString& strKey) {
    const std::int32_t lngFID = mFiles.Item(strKey)->FID();
    basMain::gclsDB_Tarvo->DeleteFrom(QStringLiteral("FileName"), lngFID, QString());
    mFiles.Remove(strKey);
    selected_.reset();
}
