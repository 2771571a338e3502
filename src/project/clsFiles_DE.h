#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "project/FileCollection.h"
#include "quota/clsFile_DE.h"

enum class FType : std::int16_t;  // database/Kinds.h

// The quota libraries (kinds 1, 3, 5, 7) of the open project, each under its
// project-tree key ("R定额1"). Unlike the other collections, adding a library
// selects it, so after a project has loaded the last library loaded is the
// selected one.
class clsFiles_DE {
public:
    // The key under which the selected library was chosen; kept by File_Delete.
    QString SelectedKey;

    // Copies the quota lngDECode of the library stored under strKey into the
    // current quota row of the selected library: Name and Unit, then one
    // consumption row per source row (DECode = the target row's Code). Nothing
    // when the source library lacks the code.
    void Data_Paste(const QString& strKey, std::int32_t lngDECode);
    // The same from the quota sub-item lngDEID of a cost file (SubItemName,
    // Unit and its consumption rows with DEValue); nothing when it is missing.
    void Data_PasteFromDEID(std::int32_t lngDEID);
    // The first supplementary library (FID above 4) of the kind; 0 when none.
    std::int32_t FirstFID(FType type) const;
    // As the other collections' NewFID; libraries keep FID_Input 0.
    std::int32_t NewFID(std::int32_t lngFID) const;
    // The first member with this FileNo (exact text) and kind; none otherwise.
    std::shared_ptr<clsFile_DE> FindFile_DE(const QString& strFileNo, FType type) const;
    std::shared_ptr<clsFile_DE> SelectedFile() const { return selected_; }
    // SelectedKey = strKey, SelectedFile = Item(strKey) (none for a non-member).
    void SelectedFile_Set(const QString& strKey);
    // Loads the library (File_DE_Load, which opens its database), makes it the
    // selected library and adds it at the end; a missing registry row removes
    // the project's link and gives none.
    std::shared_ptr<clsFile_DE> File_Add(const QString& strKey);
    void File_Remove(const QString& strKey);
    // Sets SelectedKey and selects the member; nothing is reloaded.
    void List_Load(const QString& strKey);
    // Deletes the registry row of the library of the key (the selected one when
    // called from the tree) through FileName_Delete (its
    // database file stays on disk), takes the member out and clears
    // SelectedFile; SelectedKey keeps its text.
    void File_Delete(const QString& strKey);
    std::int16_t FileCount() const { return static_cast<std::int16_t>(files_.Count()); }
    std::shared_ptr<clsFile_DE> Item(const QString& strKey) const { return FileCollection_Item(files_, strKey); }

private:
    FileCollection<clsFile_DE> files_;
    std::shared_ptr<clsFile_DE> selected_;
};
