#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Database;
class Recordset;
}  // namespace dao

// The one gateway of the program to the system database "TARVO.MDB". The start-up
// makes the single instance (basMain::gclsDB_Tarvo); setting dbPath opens the
// database and the standing table recordsets, which every subsystem seeks and
// edits in place for the whole run. The other members build one statement each
// (its text kept in strSQL) and return a recordset or run it.
//
// Members are grouped by topic; each group lives in its own source file:
//   clsDB_Tarvo.cpp           opening, Table_Get, DeleteFrom
//   clsDB_Tarvo_Project.cpp   projects and property rows (ProjOpen, Property_Load ...)
//   clsDB_Tarvo_SubList.cpp   sub-items and consumption rows
//   clsDB_Tarvo_List.cpp      item lists
//   clsDB_Tarvo_File.cpp      the file registry
//   clsDB_Tarvo_Std.cpp       standards, adjustments and summaries
class clsDB_Tarvo {
public:
    // The password of the system database (also used by its compaction).
    static const QString& SystemPassword();

    // --- standing table recordsets (current index "PrimaryKey") -------------
    // tblProject's current row is the open project.
    std::shared_ptr<dao::Recordset> tblProject, tblFileName, tblPropertys, tblParamOpt, tblDEPB_SJ, tblList_DEDJ,
        tblDECL, tblDEJX, tblDEJX_SJ, tblDEJX_STD, tblDEJX_SJ_STD, tblValue_FLDE, tblGY02, tblValue, tblSubList, tblList,
        tblGY03_Sum;
    // Set by ProjOpen for projects of kind 4 and 6 only.
    std::shared_ptr<dao::Recordset> tblTZFL, tblZBFL4, tblZBFL5, tblDEZHStart;

    // --- opening, generic access ---------------------------------------------
    // The named table as a table-type recordset with "PrimaryKey" as its current
    // index (no current index when the table has none); empty when the table
    // cannot be opened.
    std::shared_ptr<dao::Recordset> Table_Get(const QString& strTableName);
    // Deletes the rows of one file (strWBS empty) or of one item of a file from a
    // table with the columns FID and WBS. Deleting a FileName row takes the file's
    // rows in every other table with it (cascades).
    void DeleteFrom(const QString& strTableName, std::int32_t lngFID, const QString& strWBS = QString());
    // The path last set.
    QString dbPath() const { return dbPath_; }
    // Opens the system database at strPath with its password and the seventeen
    // standing recordsets. An error of the opening reaches the caller and opens no
    // recordset; a missing table leaves only its variable empty.
    void setDbPath(const QString& strPath);

    // --- projects and property rows -----------------------------------------
    // (end of projects and property rows)

    // --- sub-items and consumption rows --------------------------------------
    // (end of sub-items and consumption rows)

    // --- item lists ----------------------------------------------------------
    // (end of item lists)

    // --- file registry -------------------------------------------------------
    // The units of the resource dictionary ("SELECT DISTINCT Unit FROM List_DEDJ").
    std::shared_ptr<dao::Recordset> RCJUnit_Load();
    // The key materials (Code, Name), by code.
    std::shared_ptr<dao::Recordset> RCJIsKey_Load();
    // The tables of the name-rewriting task.
    std::shared_ptr<dao::Recordset> En_taskList_Load();
    std::shared_ptr<dao::Recordset> En_DicList_Load();
    std::shared_ptr<dao::Recordset> En_Dic_Load(const QString& WBS_Dic);
    // Registers a file of kind intFType and gives its FID. strName may be a name
    // or a path (also a multiple selection of the open dialog); it is cleaned to
    // the file title: "C:\x\路线1.LX" and "路线1.LX" give "路线1", "a.b.c" gives
    // "a.b". A quota library (kinds 1, 3, 5, 7) is registered once per name: an
    // existing library of that name is returned and nothing is written. Any other
    // kind gets a new FileName row and the rows of its property template
    // (File_TableNo of the kind in the open project) in one transaction; a failure
    // rolls both back and reaches the caller.
    std::int32_t File_AddNew(std::int16_t intFType, const QString& strName);
    // Writes the registry row's Name; an unregistered FID raises an error.
    void File_SetName(std::int32_t lngFID, const QString& strNewName);
    // The unit-price (8) or fee-rate (9) files offered for sharing: sharing
    // property (row 6 of a unit-price file, 17 of a fee-rate file) equal to 0, by FID.
    std::shared_ptr<dao::Recordset> FileShare_Load(std::int16_t intFType);
    // Registered files or standards of one kind by FID; with strLike only those
    // whose name contains it, and always the built-in fee-rate standard (FID 9).
    std::shared_ptr<dao::Recordset> FileName_Load(std::int16_t intFType, const QString& strLike);
    // Deletes the registry row (and by cascade every row of the file) unless the
    // file is supplied with the system (FID below 80), is linked into more than
    // one project (the caller's own link counts, so call it before removing that
    // link), or is a unit-price (8) or fee-rate (9) file whose sharing property is 0.
    // Refuses silently.
    void FileName_Delete(std::int32_t lngFID, std::int16_t intFType);
    // New file objects from the registry row (FID, then Name and intFType); empty
    // for an unregistered FID. Loading their rows is the caller's.
    std::shared_ptr<class clsFile_XX> File_XX_Load(std::int32_t lngFID);
    std::shared_ptr<class clsFile_DJ> File_DJ_Load(std::int32_t lngFID);
    std::shared_ptr<class clsFile_FL> File_FL_Load(std::int32_t lngFID);
    // The project's links to its files.
    std::shared_ptr<dao::Recordset> Proj_File_Load(std::int32_t lngPID);
    // Links a file into a project; an existing link is left as it is.
    void Proj_File_AddNew(std::int32_t lngPID, std::int32_t lngFID, std::int16_t intFType);
    void Proj_File_Remove(std::int32_t lngPID, std::int32_t lngFID);
    // Registers a library under its path (FileName.Name = dbPath) with a DEPath
    // row; the standing FileName recordset stands on the new row.
    std::int32_t File_DE_AddNew(std::int16_t intFType, const QString& dbPath);
    // A new library object whose database is open: program folder & "定额标准" &
    // Name & ".DE" & FType (预算定额 of kind 1 is 定额标准/预算定额.DE1); empty for
    // an unregistered FID.
    std::shared_ptr<class clsFile_DE> File_DE_Load(std::int32_t lngFID);
    // dbPath of the file's DBPath row ("" when there is none).
    QString File_DBPath(std::int32_t lngFID);
    // (end of file registry)

    // --- standards, adjustments and summaries ---------------------------------
    // The fee classes of a fee-rate file.
    std::shared_ptr<dao::Recordset> List_FL_Load(std::int32_t lngFID);
    // The rate rows of a fee-rate standard, all (lngXMID 0) or of one fee item,
    // by fee item and parameter value.
    std::shared_ptr<dao::Recordset> Value_FLDE_Load(std::int32_t lngFID, std::int32_t lngXMID);
    // Copies every rate row of one standard to another (FID replaced).
    void Value_FLDE_Copy(std::int32_t lngFID_From, std::int32_t lngFID_To);
    // The bands of a progressive-fee scale, lowest Start first.
    std::shared_ptr<dao::Recordset> Value_JGDE_Load(std::int32_t lngFID);
    // Adjustment rows of one sub-item: indicators, mix proportions, material contents.
    std::shared_ptr<dao::Recordset> TZZB_Load(std::int32_t lngDEID);
    std::shared_ptr<dao::Recordset> TZPB_SJ_Load(std::int32_t lngDEID);
    std::shared_ptr<dao::Recordset> TZPB_HL_Load(std::int32_t lngDEID);
    // Individual unit prices of one item.
    std::shared_ptr<dao::Recordset> TZDJ_Load(std::int32_t lngFID, const QString& strWBS);
    // Resource replacements and additions of a sub-item with the replaced
    // resource's name (List_DEDJ.Name): labour, then materials, then machines.
    std::shared_ptr<dao::Recordset> TZRCJ_Load(std::int32_t lngDEID);
    void Proj_File_ClearSumFlag(std::int32_t lngPID);
    // Snapshot (FID, PValue) of the project's files of one kind whose property
    // "汇总序号" is not 0, by that number.
    std::shared_ptr<dao::Recordset> SumCount_Load(std::int32_t lngPID, std::int16_t intFType);
    // Deletes the rows of one project from a project-level table.
    void DeleteProjFrom(const QString& strTableName, std::int32_t lngPID);
    // The shipped mix proportions and material contents of a quota.
    std::shared_ptr<dao::Recordset> DEPB_SJ_Load(std::int32_t lngDECode);
    std::shared_ptr<dao::Recordset> DEPB_HL_Load(std::int32_t lngDECode);
    // (end of standards, adjustments and summaries)

    // The open system database (empty before dbPath is set).
    const std::shared_ptr<dao::Database>& Database() const { return dbSystem_; }
    // Closes the standing recordsets and the database (the end of the program).
    void Close();
    // The text of the last statement a member built.
    const QString& LastSQL() const { return strSQL; }

private:
    std::shared_ptr<dao::Database> dbSystem_;
    QString dbPath_;

protected:
    QString strSQL;
};
