#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "feerate/clsFile_FL.h"
#include "project/FileCollection.h"

// The fee-rate files (kind 9) of the open project, each under its project-tree
// key ("R费率121").
class clsFiles_FL {
public:
    // The FID of the first member (in order) imported from a transfer database
    // in which it had the number lngFID; 0 when none was.
    std::int32_t NewFID(std::int32_t lngFID) const;
    std::shared_ptr<clsFile_FL> SelectedFile() const { return selected_; }
    // Loads the file from the registry (File_FL_Load), opens its rows and adds
    // it at the end; a missing registry row removes the project's link and gives
    // none. Leaves SelectedFile alone.
    std::shared_ptr<clsFile_FL> File_Add(const QString& strKey);
    void File_Remove(const QString& strKey);
    // Makes the member the selected one; nothing is reloaded.
    void List_Load(const QString& strKey);
    // Deletes the registry row of the file of the key (the selected one when
    // called from the tree) through FileName_Delete (which
    // keeps system files, files another project links and files offered for
    // sharing), takes the member out and clears SelectedFile.
    void File_Delete(const QString& strKey);
    std::int16_t FileCount() const { return static_cast<std::int16_t>(files_.Count()); }
    std::shared_ptr<clsFile_FL> Item(const QString& strKey) const { return FileCollection_Item(files_, strKey); }

private:
    FileCollection<clsFile_FL> files_;
    std::shared_ptr<clsFile_FL> selected_;
};
