#pragma once

// The quota library databases (定额库) beside the system database. Each library registered in FileName with
// kind 1, 3, 5 or 7 is a database file of its own:
//   program folder / "定额标准" / Name & ".DE" & kind, for example 定额标准/预算定额.DE1;
// new libraries are copies of the template of their kind:
//   program folder / "定额模板.DE" & kind (定额模板.DE1, .DE3, .DE5, .DE7).
// Library files and templates carry no password. The templates are made from the library tables of the schema
// (Schema::LibraryTables) and the chapter rows of their kind the first time the program starts without them; the
// libraries shipped with the system (registry rows of a quota kind with FID below 80) are made from the template of
// their kind, filled with the rows of the files "data/library/fid<FID>_*.sql" of the program folder when there are any.

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "database/Kinds.h"

namespace dao {
class Database;
}

namespace QuotaLibraryDb {

// The folder of the libraries, "定额标准".
QString FolderName();

// The library kinds 1 (budget), 3 (estimate), 5 (sub-item index) and 7 (composite index):
// the rows of the kind table with a quota library part, in table order.
const std::vector<int>& Kinds();

// program folder / "定额模板.DE" & kind.
QString TemplatePath(const QString& programFolder, int intFType);

// program folder / "定额标准" / name & ".DE" & kind.
QString LibraryPath(const QString& programFolder, const QString& strName, int intFType);

// The refusal of a library file in the Jet format of an older installation found where a library of this
// system lies: such a file is never opened as a library, copied over or renamed; it is imported from elsewhere.
//   "定额库文件" & path & "为旧版格式，请将其移出'定额标准'目录后用“导入文件...”导入！"
QString OldFormatText(const QString& path);

// Creates an empty library database (the tables of a quota library, no rows, no password) at path; an
// existing file is replaced. A failure deletes the half-made file and reaches the caller.
void CreateTemplate(const QString& path);

// The chapters of the libraries of a kind (1, 3, 5 or 7): code and name. Chapters come with the library and
// no window adds one, so the template of each kind holds the chapters of the shipped library of that kind.
using Chapter = Kinds::LibraryChapter;
std::span<const Chapter> Chapters(int intFType);

// The template of a kind: the tables of a quota library and its chapter rows (Parent 0, SerialNo = Code;
// First and Count 0, except in composite index libraries, whose chapters hold their quotas themselves:
// First = chapter × 1000 + 1). An existing file is replaced; a failure deletes the half-made file.
void CreateTemplate(const QString& path, int intFType);

// Creates each of the four templates that is missing, with the chapter rows of its kind.
void EnsureTemplates(const QString& programFolder);

// A library shipped with the system, as its registry row names it.
struct ShippedLibrary {
    int FID = 0;
    QString Name;
    int FType = 0;
};

// The registry rows of the shipped libraries: kinds 1, 3, 5, 7 with FID below 80, in FID order.
std::vector<ShippedLibrary> ShippedLibraries(dao::Database& dbSystem);

// The statements of the rows of one shipped library: every "fid<FID>_*.sql" file of the folder
// "data/library" of the program folder, in name order (none when there is no such file).
QStringList LibraryRows(const QString& programFolder, int lngFID);

// Makes the library file of a shipped library when it is missing: a copy of the template of its kind with the
// library's rows. Returns true when the file was made. A failure deletes the half-made file and reaches the
// caller.
bool EnsureLibrary(const QString& programFolder, const ShippedLibrary& library);

// The section texts of a library (table TipText: Code, the key "PrimaryKey", and the texts Context and Note,
// both of which may be empty). A library made before the table existed lacks it: the repair creates it as the
// library layout declares it and copies in the rows of the kind-1 template of programFolder (whatever the
// library's kind; none when that template is missing). Returns true when the table was made, false when the
// library had it already. Not inside a transaction (the template is attached); errors reach the caller.
bool RepairTipText(dao::Database& library, const QString& programFolder);

// The kind a library file records of itself, in the database header's
// application number (PRAGMA application_id): 0x54564400 + kind ("TVD" and the
// kind), so 0x54564401 for a budget library and 0x54564403 for an estimate
// library. The templates of the kinds carry it, and so every library made from
// them and every library transfer the program writes; a file made before the
// mark existed has none.
void MarkKind(dao::Database& db, int intFType);
// The kind the file records (1, 3, 5, 7), 0 for a file without the mark (any
// other application number included).
int MarkedKind(dao::Database& db);

// The transfer copy of a library: every table of library except the engine's own tables and the registry
// table FileName, with its rows, then every index with its name, primary flag and fields, into the existing
// database at targetPath (made new by the caller; CREATE … AS SELECT through one attachment per copy, so the
// target tables must not exist yet). The copy is marked with the library's kind intFType (MarkKind). The target is
// closed again at the end; errors reach the caller.
void TransferCopy(dao::Database& library, const QString& targetPath, int intFType);

// The folder "定额标准", the four templates and the files of the shipped libraries of the system database at
// systemDbPath (opened with its password), each made when missing; first, the libraries that an import left
// written when the program ended before the import committed are put back (ImportUndo::RecoverFolder).
void EnsureExists(const QString& programFolder, const QString& systemDbPath);

}  // namespace QuotaLibraryDb
