#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "costfile/clsFile_XX.h"
#include "project/FileCollection.h"

// The route, independent-bridge and bid-section files (kinds 10 to 13) of the
// open project, each under its project-tree key ("R路线12"). The member list is
// public as mFiles so that other parts can walk the cost files in order of
// addition.
class clsFiles_XX {
public:
    FileCollection<clsFile_XX> mFiles;

    // The member last passed to List_Load; none at first and after File_Delete.
    std::shared_ptr<clsFile_XX> SelectedFile() const { return selected_; }
    // Loads the file of the key's FID from the registry (File_XX_Load), opens its
    // rows (its List_Load) and adds it at the end. When the registry row is
    // missing, the open project's link to the file is removed and none is
    // returned, the collection unchanged. Leaves SelectedFile alone.
    std::shared_ptr<clsFile_XX> File_Add(const QString& strKey);
    // Takes the member out; nothing else. Error 5 for a key that is no member.
    void File_Remove(const QString& strKey);
    // Makes the member the selected one and runs its List_Load (the item list
    // opens only the first time).
    void List_Load(const QString& strKey);
    // Deletes the registry row of the file of the key (the selected one when
    // called from the tree) at once ("FileName" rows of its
    // FID, whatever other projects link it; the file's rows follow by cascade),
    // takes the member of the key out and clears SelectedFile. The caller
    // removes the project's link afterwards.
    void File_Delete(const QString& strKey);
    std::int16_t FileCount() const { return static_cast<std::int16_t>(mFiles.Count()); }
    // By key, or by 1-based position for a key that reads as a number; none on
    // any failure.
    std::shared_ptr<clsFile_XX> Item(const QString& strKey) const { return FileCollection_Item(mFiles, strKey); }

private:
    std::shared_ptr<clsFile_XX> selected_;
};
