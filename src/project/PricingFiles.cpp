/*
 * Loads and deletes the members of the unit-price and fee-rate collections through the system
 * database; both share the template bodies, and only Load differs by file class.
 */
#include "project/PricingFiles.h"

#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "project/basPublic.h"
#include "project/clsProject.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

template <>
std::shared_ptr<clsFile_DJ> PricingFiles<clsFile_DJ>::Load(std::int32_t lngFID) {
    return unitprice::File_DJ_Load(*basMain::gclsDB_Tarvo, lngFID);
}

template <>
std::shared_ptr<clsFile_FL> PricingFiles<clsFile_FL>::Load(std::int32_t lngFID) {
    return basMain::gclsDB_Tarvo->File_FL_Load(lngFID);
}

template <class T>
std::shared_ptr<T> PricingFiles<T>::File_Add(const QString& strKey) {
    const std::int32_t lngFID = basPublic::File_KeyFID(strKey);
    std::shared_ptr<T> file = Load(lngFID);
    if (!file) {
        basMain::gclsDB_Tarvo->Proj_File_Remove(basMain::gclsProject->PID, lngFID);
        return nullptr;
    }
    // Runs before Add, so an error here leaves the collection without a half-loaded member.
    file->List_Load();
    files_.Add(strKey, file);
    return file;
}

// The registry keeps a file that is a system file, still linked by another
// project or offered for sharing; the member goes in any case.
template <class T>
void PricingFiles<T>::File_Delete(const QString& strKey) {
    const std::shared_ptr<T> file = files_.Item(strKey);
    // Goes first: if it raises an error, the member and the selection stay.
    basMain::gclsDB_Tarvo->FileName_Delete(file->FID(), static_cast<FType>(file->intFType));
    files_.Remove(strKey);
    // selected_ is a second owner; SelectedFile would otherwise still return the removed file.
    selected_.reset();
}

// The bodies are visible only here, so another file class needs its own Load and instantiation.
template class PricingFiles<clsFile_DJ>;
template class PricingFiles<clsFile_FL>;
