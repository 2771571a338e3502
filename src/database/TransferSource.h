#pragma once

// The head that every import of a transfer database (a cost file ".LX", a
// unit-price file ".DJ") runs before its own tables: the source opened
// read-only, the number the file had where it was exported, and its property
// values carried over by Row.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Variant.h"

namespace dao {
class Database;
class Recordset;
}  // namespace dao

namespace TransferSource {

// Opens the transfer database at path through its own read-only connection,
// so that the import also runs inside a caller's transaction (a Jet file of
// an older installation is read through its staged copy). A file that does
// not open is shown (the reason in the message's details) and gives nullptr.
std::shared_ptr<dao::Database> Open(const QString& path);

// The number the file had where it was exported, by which a project import
// translates the references to it: the FID of FileName's first row, 0 when the
// table has no row.
std::int32_t ExportedFID(dao::Database& from);

// Writes value into the property row of the file fid, sought in tblPropertys
// (the system's Propertys table, indexed on FID and Row); a row the file's
// template lacks is passed over.
void Property_Store(dao::Recordset& tblPropertys, std::int32_t fid, int row, const platform::Variant& value);

// The source's property values (Propertys: Row, PValue) into the file's rows,
// by Row, each as Property_Store writes it.
void Properties_Copy(dao::Database& from, dao::Recordset& tblPropertys, std::int32_t fid);

}  // namespace TransferSource
