#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "project/FileCollection.h"

// The collection of the files that price a cost file: its unit-price files
// (kind 8, clsFiles_DJ over clsFile_DJ) and fee-rate files (kind 9,
// clsFiles_FL over clsFile_FL), each member under its project-tree key
// ("R单价120", "R费率121"). The two collections differ only in their file
// class; the members that reach the registry are defined for both in
// PricingFiles.cpp.
template <class T>
class PricingFiles {
public:
    // The FID of the first member (in order) imported from a transfer database
    // in which it had the number lngFID; 0 when none was.
    std::int32_t NewFID(std::int32_t lngFID) const { return FileCollection_NewFID(files_, lngFID); }
    std::shared_ptr<T> SelectedFile() const { return selected_; }
    // Loads the file from the registry (unitprice::File_DJ_Load, File_FL_Load), opens its
    // rows and adds it at the end; a missing registry row removes the project's
    // link and gives none. Leaves SelectedFile alone.
    std::shared_ptr<T> File_Add(const QString& strKey);
    void File_Remove(const QString& strKey) { files_.Remove(strKey); }
    // Makes the member the selected one; nothing is reloaded.
    void List_Load(const QString& strKey) { selected_ = files_.Item(strKey); }
    // Deletes the registry row of the file of the key (the selected one when
    // called from the tree) through FileName_Delete (which
    // keeps system files, files another project links and files offered for
    // sharing), takes the member out and clears SelectedFile.
    void File_Delete(const QString& strKey);
    std::int16_t FileCount() const { return static_cast<std::int16_t>(files_.Count()); }
    std::shared_ptr<T> Item(const QString& strKey) const { return FileCollection_Item(files_, strKey); }

private:
    // The registry's loader of the kind.
    static std::shared_ptr<T> Load(std::int32_t lngFID);

    FileCollection<T> files_;
    std::shared_ptr<T> selected_;
};
