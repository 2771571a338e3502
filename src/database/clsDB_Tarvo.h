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
    // (end of file registry)

    // --- standards, adjustments and summaries ---------------------------------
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
