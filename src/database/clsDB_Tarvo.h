#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

enum class FType : std::int16_t;  // database/Kinds.h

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
// The class holds the connection, the standing tables and the members of the
// database access subsystem, grouped by topic, each group in its own source
// file of src/database:
//   clsDB_Tarvo.cpp           opening, Table_Get, DeleteFrom
//   clsDB_Tarvo_Project.cpp   projects and property rows (ProjOpen, Property_Load ...)
//   clsDB_Tarvo_SubList.cpp   sub-items and consumption rows
//   clsDB_Tarvo_List.cpp      item lists
//   clsDB_Tarvo_File.cpp      the file registry; the loaders of the file objects
//                             (File_XX_Load ...) are defined beside their classes
//                             (src/costfile, src/feerate, src/quota; the unit-price
//                             file's is unitprice::File_DJ_Load)
//   clsDB_Tarvo_Std.cpp       standards, adjustments and summaries
//   clsDB_Tarvo_Transfer.cpp  transfer databases (CopyInto, ProjInput)
// The statements a later subsystem owns are functions over this class in that
// subsystem's namespace, declared in one header of its folder and defined there
// (called as compute::GY02_Insert(db, lngFID)):
//   unitprice/clsDB_Tarvo_DJ.h      unit-price files: price list, build-up, tables 09 to 12
//   adjust/clsDB_Tarvo_TZ.h         quota adjustment: a line's adjusted consumption
//   compute/clsDB_Tarvo_Comput.h    cost computation: resource lists, fee chain, table 03
//   bill/clsDB_Tarvo_BD.h           bills of quantities: totals, apportioning, coefficients
//   reporttables/clsDB_Tarvo_GY.h   report tables: loaders, analysis, project summary
class clsDB_Tarvo {
public:
    // ======== Database access ==================================================

    // The password of the system database (also used by its compaction).
    static const QString& SystemPassword();

    // --- standing table recordsets (current index "PrimaryKey") -------------
    // tblProject's current row is the open project.
    std::shared_ptr<dao::Recordset> tblProject, tblFileName, tblPropertys, tblParamOpt, tblDEPB_SJ, tblList_DEDJ,
        tblDECL, tblDEJX, tblDEJX_SJ, tblDEJX_STD, tblDEJX_SJ_STD, tblValue_FLDE, tblGY02, tblValue, tblSubList,
        tblList, tblGY03_Sum;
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
    // Hooks of the subsystems above this one (the shell's user, the project
    // object), set at start-up (tests set their own):
    // the logged-in user's name (clsUser.UserName), owner of new projects;
    std::function<QString()> LoggedInUserName;
    // makes the project (lngPID, intPType) the open project gclsProject: closes the
    // open project first, then creates the project object, sets its PID and PType
    // and runs its OpenProject. The project subsystem sets it; without it ProjOpen
    // does only its data-access part.
    std::function<void(std::int32_t lngPID, std::int16_t intPType)> ProjectOpener;

    // Opens the project on whose row tblProject stands (callers position it first):
    // the project object through ProjectOpener, then, for kinds 4 and 6, the
    // standing recordsets tblTZFL, tblZBFL4, tblZBFL5 and tblDEZHStart. For kinds
    // 0 and 2 these keep what they held.
    void ProjOpen();
    // Snapshot of the choices of one property row (PValue, Name) in ascending PValue.
    std::shared_ptr<dao::Recordset> PropertyOpt_Load(std::int16_t intTableNo, std::int16_t intRow);
    // Dynaset of the stored query "Property_Load": the property rows (ROW, Name,
    // PValue, Type) of a file for one template table; the record count is exact.
    std::shared_ptr<dao::Recordset> Property_Load(std::int32_t lngFID, std::int16_t intTableNo);
    // Dynaset of the stored query "Property_Load_FL": the property rows of a
    // fee-rate file with XM_ID; the record count is exact.
    std::shared_ptr<dao::Recordset> Property_FL_Load(std::int32_t lngFID);
    // Dynaset of "SELECT * FROM Project " & strFilter; the filter text is the
    // caller's (build it with Projects_Filter when it holds a user name).
    std::shared_ptr<dao::Recordset> Projects_Load(const QString& strFilter);
    // The project manager's filter: the projects of one user and kind, the name
    // quoted ("WHERE UserName = 'O''BRIEN' AND PType = 2").
    static QString Projects_Filter(const QString& strUserName, std::int16_t intPType);
    // Creates a project of kind intPType for the logged-in user with the links to
    // the standard quota libraries of its kind (0: 1 and 10; 2: 1 and 2; 4: 2 and
    // 3; 6: 3 and 4), all in one transaction; leaves tblProject on the new row and
    // returns its PID. A failure writes nothing and leaves tblProject where it was.
    std::int32_t Project_AddNew(std::int16_t intPType);
    // (end of projects and property rows)

    // --- sub-items and consumption rows --------------------------------------
    // strWBS empty means every item of the file.
    // Deletes the consumption and adjustment rows ([Value], TZPB_HL, TZPB_SJ,
    // TZRCJ) of a quota line whose quota is replaced; the SubList row and its TZZB
    // rows stay. The caller holds the transaction.
    void SubList_Delete(std::int32_t lngDEID);
    // Dynaset of the quota lines of an item in DECount order, or of the whole file
    // in no set order; the record count is exact.
    std::shared_ptr<dao::Recordset> SubList_Load(std::int32_t lngFID, const QString& strWBS);
    // Dynasets of the quota lines from the system libraries (FID_DE <= 4) or from
    // supplementary libraries (FID_DE > 4), in DECode order.
    std::shared_ptr<dao::Recordset> SubList_STD_Load(std::int32_t lngFID);
    std::shared_ptr<dao::Recordset> SubList_BCAll_Load(std::int32_t lngFID);
    // Dynaset of the distinct supplementary quotas (DECode, FID_DE, DEType) of a file.
    std::shared_ptr<dao::Recordset> SubList_BC_Load(std::int32_t lngFID);
    // Dynaset of the quantity-times-price rows in ItemCount order.
    std::shared_ptr<dao::Recordset> SubList_SLDJ_Load(std::int32_t lngFID, const QString& strWBS);
    // Amounts of the quantity-times-price rows: JEValue = SLValue * DJValue,
    // unrounded. For the whole-file computation of a bid section (strWBS empty,
    // isBD) first raises the unit prices of the day-work items by the rates in
    // percent, each rounded to 2 decimals: labour, materials, machines are 15.1,
    // 15.2, 15.3 in a file with item 15, else 2.1, 2.2, 2.3. 12.34 raised by 10
    // gives 13.57. A rate of 0 raises nothing; a second call raises again.
    void SubList_SLDJ_SetJE(std::int32_t lngFID, const QString& strWBS, bool isBD, float sngRG, float sngCL,
                            float sngJX);
    // Dynaset of the formula rows in ItemCount order.
    std::shared_ptr<dao::Recordset> SubList_Fml_Load(std::int32_t lngFID, const QString& strWBS);
    // Stores the value of one formula row (FID, ItemID, and WBS when given): the
    // arithmetic expression strFml evaluated by basPublic::Formula_Eval and
    // rounded to whole units, halves away from zero ("10/3" gives 3). An
    // expression that does not evaluate stores 0 and names the line: "项目 〈code〉
    // 〈name〉 的计算式第 〈n〉 行有误：" & the evaluator's description, then
    // "该行金额按 0 计，请修改计算式。" on a line of its own (no error number).
    // Within a computation run (FormulaRun) a line is named once, however many
    // passes evaluate it; a failing write shows its error.
    void SubList_Fml_SetJE(std::int32_t lngFID, std::int32_t lngItemID, const QString& strFml, const QString& strWBS);
    // Dynaset of the consumption rows of a quota line with their resource columns
    // (List_DEDJ.*, [Value].*), labour, materials, machines (RCJCode Mod 1000). A
    // resource code missing from List_DEDJ first gets a row holding only its Code.
    std::shared_ptr<dao::Recordset> Value_Select(std::int32_t lngDEID);
    // Dynaset of the plain consumption rows of a quota line.
    std::shared_ptr<dao::Recordset> Value_Load(std::int32_t lngDEID);
    // (end of sub-items and consumption rows)

    // --- item lists ----------------------------------------------------------
    // Dynaset of a file's items ordered by Parent (text order) and intMe.
    std::shared_ptr<dao::Recordset> List_Load(std::int32_t lngFID);
    // Dynaset of the items (of one parent when strParent is not empty) by lngSort.
    std::shared_ptr<dao::Recordset> List_LoadOrderBylngSort(std::int32_t lngFID, const QString& strParent);
    // Snapshot of the standard item template of a project kind and file kind
    // (List_XM) ordered by Parent, intMe.
    std::shared_ptr<dao::Recordset> List_XM_Load(std::int16_t intPType, FType type);
    // Dynaset of the distinct units of the template of a project kind and file
    // kind; bid sections (12, 13) get the units of every file kind of the project kind.
    std::shared_ptr<dao::Recordset> XMUnit_Load(std::int16_t intPType, FType type);
    // The initial item list of a new file, copied from List_XM of the project kind
    // and file kind with its WBS, Class, Parent, intMe, strMe, Name and Unit:
    //   kind 0, bid sections (12, 13): the top-level items only;
    //   kind 0, route and bridge: top-level items 1, 2, 3, 4, 20, 22 and the items
    //     under 1 from the summary start on (1.9.. for routes, 1.8.. for bridges);
    //   kinds 2, 4, 6: everything but the third and deeper levels under item 1.
    void List_Init(std::int16_t intPType, std::int32_t lngFID, FType type);
    // Reduces a bid-section file's list to the current layout: every item goes
    // except 1 with everything below it, 15 and the items directly under 15 (their
    // sub-items follow by cascade); then the top-level items of the bid template
    // of kind 0 that the file lacks are added empty. Errors are ignored.
    void List_To2003(std::int32_t lngFID);
    // Adds an item under strParent to the selected cost file of the open project:
    // WBS = WBS_Make(strParent, strMe), strMe, and Class one more than the parent's
    // (1 when the parent has no row).
    void List_AddNew(const QString& strParent, const QString& strMe);
    // (end of item lists)

    // --- file registry -------------------------------------------------------
    // The key materials (Code, Name), by code.
    std::shared_ptr<dao::Recordset> RCJIsKey_Load();
    // The dictionary rows of the name-rewriting task.
    std::shared_ptr<dao::Recordset> En_Dic_Load(const QString& WBS_Dic);
    // Registers a file of the kind and gives its FID. strName may be a name
    // or a path (also a multiple selection of the open dialog); it is cleaned to
    // the file title: "C:\x\路线1.LX" and "路线1.LX" give "路线1", "a.b.c" gives
    // "a.b". A quota library (kinds 1, 3, 5, 7) is registered once per name: an
    // existing library of that name is returned and nothing is written. Any other
    // kind gets a new FileName row and the rows of its property template
    // (File_TableNo of the kind in the open project) in one transaction; a failure
    // rolls both back and reaches the caller.
    std::int32_t File_AddNew(FType type, const QString& strName);
    // Writes the registry row's Name; an unregistered FID raises an error.
    void File_SetName(std::int32_t lngFID, const QString& strNewName);
    // The unit-price (8) or fee-rate (9) files offered for sharing (sharing
    // property, row 6 of a unit-price file, 17 of a fee-rate file, equal to 0)
    // and those the logged-in user made (FileName.UserName) that the project
    // lngPID does not link, by FID.
    std::shared_ptr<dao::Recordset> FileShare_Load(FType type, std::int32_t lngPID = 0);
    // Registered files or standards of one kind by FID; with strLike only those
    // whose name contains it, and always the built-in fee-rate standard (FID 9).
    std::shared_ptr<dao::Recordset> FileName_Load(FType type, const QString& strLike);
    // Deletes the registry row (and by cascade every row of the file) unless the
    // file is supplied with the system (FID below 80), is linked into more than
    // one project (the caller's own link counts, so call it before removing that
    // link), or is a unit-price (8) or fee-rate (9) file whose sharing property is 0.
    // Refuses silently.
    void FileName_Delete(std::int32_t lngFID, FType type);
    // New file objects from the registry row (FID, then Name and intFType); empty
    // for an unregistered FID. Loading their rows is the caller's. The unit-price
    // file's is unitprice::File_DJ_Load (unitprice/clsDB_Tarvo_DJ.h).
    std::shared_ptr<class clsFile_XX> File_XX_Load(std::int32_t lngFID);
    std::shared_ptr<class clsFile_FL> File_FL_Load(std::int32_t lngFID);
    // The project's links to its files.
    std::shared_ptr<dao::Recordset> Proj_File_Load(std::int32_t lngPID);
    // Links a file into a project; an existing link is left as it is.
    void Proj_File_AddNew(std::int32_t lngPID, std::int32_t lngFID, FType type);
    void Proj_File_Remove(std::int32_t lngPID, std::int32_t lngFID);
    // A new library object whose database is open: program folder & "定额标准" &
    // Name & ".DE" & FType (预算定额 of kind 1 is 定额标准/预算定额.DE1); empty for
    // an unregistered FID.
    std::shared_ptr<class clsFile_DE> File_DE_Load(std::int32_t lngFID);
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
    std::shared_ptr<dao::Recordset> SumCount_Load(std::int32_t lngPID, FType type);
    // Deletes the rows of one project from a project-level table.
    void DeleteProjFrom(const QString& strTableName, std::int32_t lngPID);
    // The shipped mix proportions and material contents of a quota.
    std::shared_ptr<dao::Recordset> DEPB_SJ_Load(std::int32_t lngDECode);
    std::shared_ptr<dao::Recordset> DEPB_HL_Load(std::int32_t lngDECode);
    // (end of standards, adjustments and summaries)

    // --- transfer databases ----------------------------------------------------
    // Projects and files travel between installations as transfer databases:
    // SQLite files made new for one export (a file already at the path is deleted
    // first; no password). Their tables carry the names, columns and column order
    // of the system tables they copy but no keys or indexes: each is created by
    // the first CopyInto into it, so readers rely on none. The extension tells the
    // content (basPublic::File_Ext): ".TVP" a project, ".LX" ".DQ" ".LXB" ".DQB"
    // ".DJ" ".FL" a single file, ".DE1" ".DE3" ".DE5" ".DE7" a quota library (the
    // library database itself). A project transfer database holds the tables
    // Project (the project's row), Proj_File (its links), List_DEDJ (the whole
    // resource dictionary) and FileName (one row per exported member); each member
    // lies beside it as its own transfer database named folder & Name & extension.
    // Every number in a transfer database is the exporting system's.

    // Copies rows of the system table strTableName into the table of that name in
    // the database file strDBPathTo: every row when both numbers are 0, the rows
    // of one file (FID = lngFID) or of one project (PID = lngPID). The table Value
    // may be written "[Value]". A target table that does not exist yet is created
    // from the copied columns and filled; a second copy into it appends. Any other
    // error reaches the caller with nothing of this copy written. Not inside a
    // transaction of the system database (the target is attached for the copy).
    void CopyInto(const QString& strTableName, const QString& strDBPathTo, std::int32_t lngFID, std::int32_t lngPID);

    // Hooks of the project subsystem for ProjInput (tests set their own):
    // imports one member transfer database into the open project as a new file of
    // the kind (the project object's FileInput); lngFIDFrom is the member's
    // number in the exporting system. False when the member has shown its own
    // message and imported nothing;
    std::function<bool(FType type, const QString& strFileName, std::int32_t lngFIDFrom)> ProjectFileImporter;
    // after the members: points every file reference of the imported files from
    // the exporting system's numbers to the new ones (the cost files' unit-price
    // and fee-rate files, the unit-price files' fee-rate file, the sub-items'
    // libraries, the items' unit-price files) and saves them;
    std::function<void()> ProjectFileRefsRemapper;
    // closes the open project (a failed import leaves no project open).
    std::function<void()> ProjectCloser;

    // The errors of ProjInput that are no engine errors.
    static constexpr int kErrNotAProjectFile = 3343;     // "不是有效的建设项目文件！"
    static constexpr int kErrMissingMember = 53;         // "缺少文件：" & path
    static constexpr int kErrProjectNotImported = 3000;  // "建设项目未能导入！": a member reported its own

    // Imports the project transfer database strTVPFile as a new project of the
    // logged-in user and opens it; blnImporting is raised meanwhile (and put back
    // as it was). The file is read-only (a Jet file of an older installation
    // through its staged copy, Database::OpenImportSource). A file that cannot be
    // opened (also a Jet file the staging cannot read completely) shows its
    // error's description ("文件已损坏或不是本程序导出的文件：" & path for a damaged or
    // foreign file), the advice "处理建议：请查看文件存放位置是否只读，并改为可读写！"
    // only for a read-only file, and the engine's text as details; it adds nothing.
    // Before anything is written it checks that the file has its Project row and
    // the tables Proj_File and FileName ("不是有效的建设项目文件！") and that every
    // member's transfer database lies beside it (the name's case may differ;
    // "缺少文件：" & path); a member whose FileName row is missing is skipped. A
    // List_DEDJ without one of the columns the libraries read from it (Code,
    // Name, Unit, Value, IsNew) refuses the file, naming it and the column:
    // "文件已损坏：" & path & "（List_DEDJ.Code）".
    // Then, in one transaction of the system database: the project's row (every
    // column but PID that this system has, by name; UserName the importing user;
    // Name "名(2)" when the user has a project of that name and kind already,
    // ProjectName::Free, told once the import is committed),
    // the links of the shipped libraries (FID below 80, same kind here), ProjOpen,
    // each member through ProjectFileImporter in Proj_File order, and
    // ProjectFileRefsRemapper. Any failure closes the project, rolls everything
    // back, puts the standing project recordset back on its row and reaches the
    // caller (a member that reported its own failure as "建设项目未能导入！").
    void ProjInput(const QString& strTVPFile);
    // (end of transfer databases)

    // The open system database (empty before dbPath is set).
    const std::shared_ptr<dao::Database>& Database() const { return dbSystem_; }
    // Closes the standing recordsets and the database (the end of the program).
    void Close();

private:
    // The head of a bad formula line's message (SubList_Fml_SetJE).
    QString FormulaLineText(std::int32_t lngItemID);

private:
    friend class FormulaRun;
    std::shared_ptr<dao::Database> dbSystem_;
    QString dbPath_;
    // The formula lines (FID, ItemID) named in the current run (FormulaRun).
    int fmlRunDepth_ = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> fmlNamed_;

protected:
    QString strSQL;
};

// One computation run for the formula lines' messages (SubList_Fml_SetJE):
// while an object lives (nested ones count as one run), a bad line is named at
// its first evaluation only; the run's end forgets the lines named.
class FormulaRun {
public:
    explicit FormulaRun(clsDB_Tarvo& db) : db_(db) { ++db_.fmlRunDepth_; }
    ~FormulaRun() {
        if (--db_.fmlRunDepth_ == 0) db_.fmlNamed_.clear();
    }
    FormulaRun(const FormulaRun&) = delete;
    FormulaRun& operator=(const FormulaRun&) = delete;

private:
    clsDB_Tarvo& db_;
};
