#pragma once

#include <QString>

// Creation of the system database "TARVO.MDB": its tables, its system rows from
// the program folder's "data/system" and its password check.
namespace SystemDatabase {

// The file name of the system database in the program folder.
inline QString FileName() { return QStringLiteral("TARVO.MDB"); }

// Creates a new system database at path (an existing file is replaced) from the
// schema and the system rows of dataFolder, protected by the system password. A
// failure deletes the half-made file and reaches the caller.
void Create(const QString& path, const QString& dataFolder);

// Creates "TARVO.MDB" in the program folder when it is missing (an existing one
// is brought up to the program's layout, and refused when it is newer: see
// Schema::Upgrade), then the quota library folder "定额标准", the
// library templates "定额模板.DE1" … ".DE7" and the files of the shipped libraries, each when missing (see
// QuotaLibraryDb.h); returns the path of the system database.
QString EnsureExists(const QString& programFolder);

}  // namespace SystemDatabase
