#include "project/clsFiles_FL.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "project/basPublic.h"
#include "project/clsProject.h"

std::int32_t clsFiles_FL::NewFID(std::int32_t lngFID) const { return FileCollection_NewFID(files_, lngFID); }

std::shared_ptr<clsFile_FL> clsFiles_FL::File_Add(const QString& strKey) {
    const std::int32_t lngFID = basPublic::File_KeyFID(strKey);
    std::shared_ptr<clsFile_FL> file(basMain::gclsDB_Tarvo->File_FL_Load(lngFID));
    if (!file) {
        basMain::gclsDB_Tarvo->Proj_File_Remove(basMain::gclsProject->PID, lngFID);
        return nullptr;
    }
    file->List_Load();
    files_.Add(strKey, file);
    return file;
}

void clsFiles_FL::File_Remove(const QString& strKey) { files_.Remove(strKey); }

void clsFiles_FL::List_Load(const QString& strKey) { selected_ = files_.Item(strKey); }

// The registry keeps a fee-rate file that is a system file, still linked by
// another project or offered for sharing; the member goes in any case.
void clsFiles_FL::File_Delete(const QString& strKey) {
    const std::shared_ptr<clsFile_FL> file = files_.Item(strKey);
    basMain::gclsDB_Tarvo->FileName_Delete(file->FID(), file->intFType);
    files_.Remove(strKey);
    selected_.reset();
}
