#pragma once

// The registry row of a file (FileName) as the file objects' loaders read it:
// the database's File_XX_Load, File_FL_Load and File_DE_Load and
// unitprice::File_DJ_Load are defined beside their classes and share these two
// steps.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/dao/Recordset.h"

namespace FileRegistry {

// Positions the registry (the standing recordset tblFileName, index on FID) on
// lngFID; false when the file is not registered.
inline bool Seek(dao::Recordset& tblFileName, std::int32_t lngFID) {
    tblFileName.Seek(QStringLiteral("="), {lngFID});
    return !tblFileName.NoMatch();
}

// A new file object with FID, Name and intFType of the registry row; empty for
// an unregistered FID. The registry stays on the row.
template <class File>
std::shared_ptr<File> Make(dao::Recordset& tblFileName, std::int32_t lngFID) {
    if (!Seek(tblFileName, lngFID)) return nullptr;
    auto file = std::make_shared<File>();
    file->SetFID(lngFID);
    file->Name = tblFileName.Fields(QStringLiteral("Name")).Value().ToString();
    file->intFType = static_cast<std::int16_t>(tblFileName.Fields(QStringLiteral("FType")).Value().ToInt());
    return file;
}

}  // namespace FileRegistry
