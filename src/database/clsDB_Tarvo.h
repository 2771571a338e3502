#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <vector>

enum class FType : std::int16_t;  // database/Kinds.h

namespace dao {
class Database;
class Recordset;
}  // namespace dao
namespace platform {
struct Currency;
}
struct TZDE_Batch;

// The one gateway of the program to the system database "TARVO.MDB". The start-up
// makes the single instance (basMain::gclsDB_Tarvo); setting dbPath opens the
// database and the standing table recordsets, which every subsystem seeks and
// edits in place for the whole run. The other members build one statement each
// (its text kept in strSQL) and return a recordset or run it.
//
// Members are declared here, in one section per subsystem that specifies them,
// and defined in that subsystem's folder; no other folder adds members. The
// database access subsystem's own members are grouped by topic, each group in
// its own source file of src/database:
//   clsDB_Tarvo.cpp           opening, Table_Get, DeleteFrom
//   clsDB_Tarvo_Project.cpp   projects and property rows (ProjOpen, Property_Load ...)
//   clsDB_Tarvo_SubList.cpp   sub-items and consumption rows
//   clsDB_Tarvo_List.cpp      item lists
//   clsDB_Tarvo_File.cpp      the file registry; the loaders of the file objects
//                             (File_XX_Load ...) are defined beside their classes
//                             (src/costfile, src/unitprice, src/feerate, src/quota)
//   clsDB_Tarvo_Std.cpp       standards, adjustments and summaries
//   clsDB_Tarvo_Transfer.cpp  transfer databases (CopyInto, ProjInput)
// A later subsystem's section is defined in its folder, one file per topic
// (src/<folder>/clsDB_Tarvo_<Topic>.cpp): src/compute/clsDB_Tarvo_Comput.cpp,
// src/bill/clsDB_Tarvo_BD.cpp, src/reporttables/clsDB_Tarvo_GY.cpp ...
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
    // Sets RGValue, CLValue and JXValue of the quota lines to 0.
    void SubList_Clear(std::int32_t lngFID, const QString& strWBS);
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
    // One computation run for the formula lines' messages: while an object
    // lives (nested ones count as one run), a bad line is named at its first
    // evaluation only; the run's end forgets the lines named.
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
    // Snapshots of the standard item template of a project kind and file kind
    // (List_XM, List_XM_GD) ordered by Parent, intMe.
    std::shared_ptr<dao::Recordset> List_XM_Load(std::int16_t intPType, FType type);
    std::shared_ptr<dao::Recordset> List_XM_GD_Load(std::int16_t intPType, FType type);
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
    // Rebuilds Class, Parent, intMe and strMe of every row of a table from its WBS.
    void WBS_SetAll(const QString& strTable);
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
    // The unit-price (8) or fee-rate (9) files offered for sharing: sharing
    // property (row 6 of a unit-price file, 17 of a fee-rate file) equal to 0, by FID.
    std::shared_ptr<dao::Recordset> FileShare_Load(FType type);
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
    // for an unregistered FID. Loading their rows is the caller's.
    std::shared_ptr<class clsFile_XX> File_XX_Load(std::int32_t lngFID);
    std::shared_ptr<class clsFile_DJ> File_DJ_Load(std::int32_t lngFID);
    std::shared_ptr<class clsFile_FL> File_FL_Load(std::int32_t lngFID);
    // The project's links to its files.
    std::shared_ptr<dao::Recordset> Proj_File_Load(std::int32_t lngPID);
    // Links a file into a project; an existing link is left as it is.
    void Proj_File_AddNew(std::int32_t lngPID, std::int32_t lngFID, FType type);
    void Proj_File_Remove(std::int32_t lngPID, std::int32_t lngFID);
    // Registers a library under its path (FileName.Name = dbPath) with a DEPath
    // row; the standing FileName recordset stands on the new row.
    std::int32_t File_DE_AddNew(FType type, const QString& dbPath);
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
    // The text of the last statement a member built.
    const QString& LastSQL() const { return strSQL; }

    // ======== Later subsystems ==================================================
    // Each adds its section here, headed by its name, with the members it
    // specifies (see the list at the top of this file for where they are defined).

    // ======== Unit-price files (src/unitprice/clsDB_Tarvo_DJ.cpp) ===============
    // A unit-price file's price list List_DJ (FID, Code, Value: the budget price
    // in yuan per resource unit), the machine shift quotas DEJX (one row per
    // machine, shared by every file) and the road-maintenance fee and vehicle tax
    // standards DEJX_SJ (rows of a FileName row of kind 18; 8 is built in).

    // Dynaset of the file's price list: Name, Unit, IsKey, IsNew, the quota price
    // "List_DEDJ.Value" and every column of List_DJ (the budget price
    // "List_DJ.Value"), ordered by Code Mod 1000 (1, 1001 and 2001 stand
    // together). With lngDEID not 0 only the codes of that quota line's
    // consumption rows that the file prices. A priced code the dictionary lacks
    // first gets a List_DEDJ row holding only its Code, once (so it shows with an
    // empty name and unit). Edits write the budget price to List_DJ and name,
    // unit, quota price and key flag to List_DEDJ (shared by every file); AddNew
    // adds a List_DJ row; Delete deletes the List_DJ row, never the dictionary's.
    std::shared_ptr<dao::Recordset> List_DJ_Load(std::int32_t lngFID, std::int32_t lngDEID);
    // Adds to the file's price list, at price 0, the labour and energy codes its
    // machines consume: for every machine the file prices, each non-zero column
    // DE3, DE263 .. DE269 of its DEJX row names a code (DE265 gives 265; empty
    // counts as 0). Existing price rows are not touched.
    void List_DJ_JXCLInsert(std::int32_t lngFID);
    // Dynaset of DEJX.* and List_DEDJ.Name of the machines the file prices
    // (machines without a DEJX or dictionary row are left out), by JXCode Mod
    // 1000; edits and new rows write DEJX.
    std::shared_ptr<dao::Recordset> DEJX_Load(std::int32_t lngFID);
    // Dynaset of DEJX_SJ.* and List_DEDJ.Name of one standard's rows, by JXCode;
    // name edits write List_DEDJ, new rows DEJX_SJ.
    std::shared_ptr<dao::Recordset> DEJX_SJ_Load(std::int32_t lngFID);
    // Dynaset of the plain DEJX_SJ rows of one standard, by JXCode.
    std::shared_ptr<dao::Recordset> Value_SJDE_Load(std::int32_t lngFID);
    // Copies every DEJX_SJ row of standard lngFrom under standard lngTo (one
    // statement, columns by name); an empty source inserts nothing.
    void DEJX_SJ_Copy(std::int32_t lngFrom, std::int32_t lngTo);
    // Dynaset of the file's computed materials: CLComput.*, List_DEDJ.Name and
    // List_DJ.Value, by Code. A material without a price row in the file or
    // without a dictionary row is not listed.
    std::shared_ptr<dao::Recordset> CLComput_Load(std::int32_t lngFID);

    // --- material price build-up (clsDB_Tarvo_DJBuildUp.cpp) ---------------------
    // A computed material (CLComput) has sources (CLYJ_List by Where) priced by
    // quotas (CLYJ_SubList) and their consumption (CLYJ_Value), and freight legs
    // (CLYF_List by Where and ToolNo; 0 = self-operated transport) whose rate per
    // tonne-kilometre is priced by transport quotas (CLYF_SubList, CLYF_Value,
    // ToolNo always 0). Place texts are bound, never pasted into the statement,
    // so a place holding an apostrophe loads and computes. Null in a numeric
    // input column counts as 0 everywhere.

    // Dynasets of all columns of the file's sources or legs; of one material
    // when intCode is not 0. No order.
    std::shared_ptr<dao::Recordset> CLYJ_List_Load(std::int32_t lngFID, std::int16_t intCode);
    std::shared_ptr<dao::Recordset> CLYF_List_Load(std::int32_t lngFID, std::int16_t intCode);
    // Dynasets of the quota rows of the file (intCode 0: every row, the place
    // ignored) or of one source or leg (the place matches exactly; an empty
    // place only the empty text, not Null). No order.
    std::shared_ptr<dao::Recordset> CLYJ_SubList_Load(std::int32_t lngFID, std::int16_t intCode,
                                                      const QString& strWhere);
    std::shared_ptr<dao::Recordset> CLYF_SubList_Load(std::int32_t lngFID, std::int16_t intCode,
                                                      const QString& strWhere);
    // Dynasets of one quota row's consumption rows with List_DEDJ.Name and Unit
    // (rows whose resource the dictionary lacks are left out); AddNew writes the
    // consumption table.
    std::shared_ptr<dao::Recordset> CLYJ_Value_Load(std::int32_t lngFID, std::int16_t intCode, const QString& strWhere,
                                                    std::int32_t lngDECode);
    std::shared_ptr<dao::Recordset> CLYF_Value_Load(std::int32_t lngFID, std::int16_t intCode, const QString& strWhere,
                                                    std::int32_t lngDECode);
    // Every consumption row of the file, the 999 rows included: TZDEValue := DEValue.
    void CLYJ_Value_SetTZDEValue(std::int32_t lngFID);
    void CLYF_Value_SetTZDEValue(std::int32_t lngFID);
    // Snapshots (Code, Where, DECode, TZDE999) per quota of the file (or of one
    // quota when intCode is not 0): TZDE999 = sum of TZDEValue x the quota price
    // List_DEDJ.Value over the rows other than 999 whose resource the dictionary
    // knows, unrounded; Null when none of them has a price. A quota with no such
    // row gives no row.
    std::shared_ptr<dao::Recordset> CLYJ_TZDE999_Load(std::int32_t lngFID, std::int16_t intCode,
                                                      const QString& strWhere, std::int32_t lngDECode);
    std::shared_ptr<dao::Recordset> CLYF_TZDE999_Load(std::int32_t lngFID, std::int16_t intCode,
                                                      const QString& strWhere, std::int32_t lngDECode);
    // Every consumption row of the file: SLValue := TZDEValue x the Value of its
    // quota row, unrounded.
    void CLYJ_Value_SetSL(std::int32_t lngFID);
    void CLYF_Value_SetSL(std::int32_t lngFID);
    // Dynaset of a supply-price file's rows by Code.
    std::shared_ptr<dao::Recordset> CLGYSave_Load(std::int32_t lngFID);
    // Copies every row of one supply-price file under another; in the copy DJLast = DJValue.
    void CLGYSave_Copy(std::int32_t lngFrom, std::int32_t lngTo);
    // Snapshot of the rows of supply-price file lngFID_GY whose Code the
    // unit-price file lngFID_DJ prices, by Code.
    std::shared_ptr<dao::Recordset> CLGYSelect_Load(std::int32_t lngFID_GY, std::int32_t lngFID_DJ);

    // --- budget price computation (clsDB_Tarvo_DJComput.cpp) ---------------------
    // Source prices of every source with quotas. Each pass sets its values from
    // scratch: JEValue = FORMAT(SLValue x the file's price of the resource,
    // "0.0000") (0 without a price row); per quota row RGValue = sum of JEValue of
    // labour (plain code below 10), DE999 = JEValue of its 999 row, RCJ999 = sum
    // of JEValue of its other rows (0 where none), XCValue = RGValue x 0.01 x
    // sngRate, GYValue = DE999 x 0.01 x Value14 of the highland fee-rate file's
    // row of its FLNo (0 without the file or the row). Per source: DJValue = sum
    // of RCJ999 + GYValue + XCValue of its quotas (unrounded), XCValue and
    // GYValue their sums, fmlNote the display codes of its quotas in ascending
    // DECode joined by ",". A source without quotas keeps what was entered.
    void RunComput_YJ(std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL);
    // The same for the transport quotas; a self-operated leg with quotas gets
    // t_kmDJ = FORMAT(its quotas' sum / kmValue, "0.00"). A leg of 0 km shows
    // "错误：计算材料运费时，km运距=0，材料代号：" & code & CR LF &
    // "处理建议：输入该材料运输的km运距，再重新计算" and keeps its rate; other legs
    // keep theirs.
    void RunComput_YF(std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL);
    // Material budget prices from the build-up: each leg's YFValue =
    // FORMAT((t_kmDJ x kmValue x (1 + AddRate%) + ZXDJ x ZXCount + QTDJ) x SLRate x
    // the material's MZValue, "0.00"); a material with legs gets YFValue = the sum
    // of its rounded legs and ZXCount = FORMAT(sum of ZXCount x SLRate, "0.00");
    // one with sources GYValue = FORMAT(sum of DJValue x SLRate, "0.00"); then
    // YJYF = GYValue + YFValue, SHValue = (SHRate + ZXRate x (ZXCount - 1))% of
    // YJYF, BGValue = BGRate% of (YJYF + SHValue), all unrounded, and the price
    // List_DJ.Value = FORMAT(GYValue + YFValue + SHValue + BGValue - HSValue,
    // "0.00"). Example: legs of share 0.5 with 2 and 1 handlings give ZXCount 1.5.
    void DJComput_CL(std::int32_t lngFID);

    // The inputs of the machine cost parts of table 11: the labour day prices
    // (code 3, ship crews for codes whose remainder modulo 1000 is 955 to 971,
    // divers for 985), the budget prices of the codes 263 to 269 (a price of 0
    // sets no FY column) and the fixed-cost coefficient.
    struct GY11_Prices {
        double dblRG = 0;
        double dblShip = 0;
        double dblDiver = 0;
        double dblFY[7] = {0, 0, 0, 0, 0, 0, 0};  // 263 .. 269
        double dblBB = 1;
    };
    // Machine shift price table 11 of the file, rebuilt: one row per machine the
    // file prices that has a DEJX row (code 400 itself excepted) with the DEJX
    // columns; SJValue of standard lngStd (0 when it lacks the machine); FY3 =
    // FORMAT(DE3 x labour price, "0.000"), FYnnn = FORMAT(DEnnn x price of nnn,
    // "0.000"), FYBBValue = FORMAT(DEBBValue x coefficient, "0.000"); KBValue =
    // FY3 + FY263 .. FY269 + SJValue, Value = FYBBValue + KBValue (unrounded),
    // which becomes the machine's budget price. Example: DEBBValue 100 at 1.05,
    // DE3 2 at 50, DE265 10 at 4.5, SJValue 3.25 give 105 + 148.25 = 253.25.
    void GY11_Insert(std::int32_t lngFID, std::int32_t lngStd, const GY11_Prices& prices);

    // --- auxiliary production and tables 09, 10, 12 (clsDB_Tarvo_DJTables.cpp) ----
    // Resource quantities per source (CLYJ_GYBB02) and per self-operated leg
    // (CLYF_GYBB02): per (Code, Where, RCJCode) the sum of SLValue over the rows
    // other than 999 with TZDEValue not 0, and SLRate the source's or the
    // self-operated leg's share. The caller empties the table first.
    void CLYJ_GYBB02_Insert(std::int32_t lngFID);
    void CLYF_GYBB02_Insert(std::int32_t lngFID);
    // CL_GYBB02 rebuilt: per (Code, RCJCode) the sum of the sources' quantities
    // x their shares plus the self-operated legs' quantities x their shares
    // (MZValue not applied). Example: 0.01 from a source of share 1 and 0.02
    // from a leg of share 0.5 give 0.02.
    void CL_GYBB02_Insert(std::int32_t lngFID);
    // Dynaset of the file's CL_GYBB02 rows, no order.
    std::shared_ptr<dao::Recordset> CL_GYBB02_Load(std::int32_t lngFID);
    // Snapshot of the distinct Code, Name, Unit of List_DEDJ of the file's
    // CL_GYBB02 resources, by Code.
    std::shared_ptr<dao::Recordset> CL_GYBB02Name_Load(std::int32_t lngFID);
    // Table 09 rebuilt: one row per computed material with a price row, its
    // build-up, Value the budget price, RNum 1 .. n in Code order and the texts
    // of its freight legs (Where_YF, ToolName, fmlNote; see the source file).
    void GY09_Insert(std::int32_t lngFID);
    // Dynaset of the table 09 rows of unit-price file lngFID_DJ whose material
    // the cost file lngFID_XX's table 02 lists, with List_DEDJ.Name and Unit, by RNum.
    std::shared_ptr<dao::Recordset> GY09_Load(std::int32_t lngFID_XX, std::int32_t lngFID_DJ);
    // Crosstab of CLYJ_GYBB02: rows (Code, Where), one column per resource code
    // in ascending order holding the summed SLValue (Null where none).
    std::shared_ptr<dao::Recordset> GY10_Load(std::int32_t lngFID);
    // Table 10 rebuilt: six resources a page, pages = (N - 1) \ 6 + 1.
    void GY10_Insert(std::int32_t lngFID);
    // Crosstab of CL_GYBB02: rows Code, one column per resource code.
    std::shared_ptr<dao::Recordset> GY12_Load(std::int32_t lngFID);
    // Table 12 rebuilt: twelve resources a page, pages = (N - 1) \ 12 + 1.
    void GY12_Insert(std::int32_t lngFID);
    // (end of unit-price files)

    // ======== Quota adjustment (src/adjust/clsDB_Tarvo_TZ.cpp) ==================
    // The consumption rows of a quota line ([Value], key DEID, RCJCode): DEValue
    // the quota's consumption per unit, TZValue a typed consumption (Null: none),
    // TZDEValue the adjusted consumption the computation works with.

    // Every row of the line: TZDEValue = DEValue (a Null DEValue gives Null).
    void TZDEValue_Set(std::int32_t lngDEID);
    // Rows of the line with a typed value: TZDEValue = TZValue (a typed 0 counts,
    // Null does not).
    void TZDEValue_SetFromTZValue(std::int32_t lngDEID);
    // Cleans and prices the line: deletes its rows whose three values are all 0
    // (a Null in any keeps the row), rounds every TZDEValue to 3 decimals, and
    // returns a snapshot (DEID, TZDE999) of at most one row: the base price of one
    // unit of the line as text, the sum of TZDEValue x List_DEDJ.Value over its
    // rows other than 999 that have a dictionary row, to whole yuan (FORMAT "0",
    // halves away from zero): 1.2345 x 100 and 2 x 7.5 give "138". No row when
    // no such row exists; an empty text when every base price is Null.
    std::shared_ptr<dao::Recordset> TZDE999_Load(std::int32_t lngDEID);
    // The adjusted consumption of resource intRCJCode of the line times sngXS,
    // written into the statement as the Single's text (at most seven significant
    // digits: 1.15f multiplies by 1.15). A line without that row is unchanged.
    void TZDEValue_XSTZ(std::int32_t lngDEID, std::int16_t intRCJCode, float sngXS);
    // (end of quota adjustment)

    // ======== Cost computation (src/compute/clsDB_Tarvo_Comput.cpp) =============
    // strWBS empty means every item of the file. Codes are resource codes; their
    // class is the code Mod 1000: below 10 labour, 10 to 391 materials, 392 and
    // above machines, 999 the base-price row. Item codes are bound, never pasted.

    // --- resource lists and roll-up ---
    // [Value].SLValue = TZDEValue x SubList.Value to 3 decimals: a consumption of
    // 1.2345 in a line of quantity 2.5 gives 3.086.
    void Value_SetSL(std::int32_t lngFID, const QString& strWBS);
    // Rebuilds the item resource lists RCJList_08 (FID, WBS, RCJCode, SLValue):
    // the sum of the item's consumption rows with TZDEValue <> 0; in bid sections
    // (type above 11) an item of quantity SLValue1 0 gets its rows at 0.
    void RCJList_08_Insert(std::int32_t lngFID, FType type, const QString& strWBS);
    // The same for the whole file from the rows of an adjustment run just
    // written (TZDE_Batch::Flush with quantities, covering every row of the
    // file): the same rows and sums without reading the table back. False,
    // with nothing done, when the run cannot give them (a bid section, a line
    // without an item code, rows of the file outside the run).
    // The rows such a run wrote, for the roll-up that follows: the item codes
    // (UTF-8) and the rows, each item's together and by code.
    struct RCJList_08_Rows {
        struct Row {
            std::int32_t item, code;
            std::optional<double> sl;
        };
        std::vector<QByteArray> items;
        std::vector<Row> rows;
    };
    bool RCJList_08_Insert(std::int32_t lngFID, FType type, const TZDE_Batch& batch,
                           RCJList_08_Rows* written = nullptr);
    // Dynaset of one item's resource list with List_DEDJ.Name and Unit, by code
    // Mod 1000 then by code (1 before 1001); exact count. An empty code: no rows.
    std::shared_ptr<dao::Recordset> RCJList_08_Load(std::int32_t lngFID, const QString& strWBS);
    // Rolls the item resource lists up to the chapters (items of Class 2) into
    // RCJList_02: level by level from the deepest, a parent's quantity of a code
    // replaced by its children's sum. An item whose parent is not in the list
    // shows "No WBS=" & the parent and ends the roll-up with no chapter rows.
    // With rows, the file's item resource lists are those rows (just written
    // by RCJList_08_Insert) instead of the table's.
    void RCJList_02_Insert(std::int32_t lngFID, FType type, const RCJList_08_Rows* rows = nullptr);
    // Table 02 of the file: one GYBB02 row per code, SLValue the chapters' sum.
    void GY02_Insert(std::int32_t lngFID);
    // GYBB02.SLValue += SLValue_QT + SLValue_FZ.
    void GY02_Sum(std::int32_t lngFID);

    // --- machine shifts split into crew labour (3) and fuel (263 to 269) ---
    // Per chapter, from DEJX: each per-shift quantity x the chapter's shifts is
    // added to the chapter's row of that code (made when missing).
    void RCJList_02_JXCLInsert(std::int32_t lngFID);
    // Per quota line, from GYBB11 of the unit-price file: rebuilds Value_JXCL and
    // SubList.BBValue_JX, SJValue_JX, RGValue_JX, CLValue_JX of the whole file;
    // a failing statement is skipped.
    void Value_JXCL_Insert(std::int32_t lngFID, std::int32_t lngFID_DJ);

    // --- auxiliary production of the unit-price file (CL_GYBB02) ---
    // Snapshots (RCJCode, SLValue_FZ): first level from GYBB02.SLValue, second
    // level from GYBB02.SLValue_FZ of the self-produced materials.
    std::shared_ptr<dao::Recordset> SLValue_FZ_Load(std::int32_t lngFID, std::int32_t lngFID_DJ);
    std::shared_ptr<dao::Recordset> SLValue_FZ2_Load(std::int32_t lngFID, std::int32_t lngFID_DJ);
    // Crew labour and fuel of the machines of auxiliary production (DEJX x
    // SLValue_FZ) added to SLValue_FZ of codes 3 and 263 to 269.
    void GY02_JXCLInsert(std::int32_t lngFID);

    // --- extra labour days and losses ---
    // Snapshot (SLValue_ZG) of at most one row: the labour days (code 1) of the
    // file's lines whose fee class has a night-work rate Value13 <> 0.
    std::shared_ptr<dao::Recordset> SLValue_ZG_Load(std::int32_t lngFID, std::int32_t lngFID_FL);
    // Loss rates of table 02: DECL.SHRate, overridden by GYBB09 of the unit-price
    // file with SHRate + ZXRate x (ZXCount - 1); then for rows with a rate
    // SLValue_SH = SLValue x rate % and SLValue raised by it, both to 3 decimals
    // (10.0004 at 1 % gives 0.1 and 10.1). Rows without a rate stay as they are.
    void GY02_SHComput(std::int32_t lngFID, std::int32_t lngFID_DJ);

    // --- unit prices and amounts ---
    // RCJList_08.DJValue from the prices List_DJ of unit-price file lngFID_DJ.
    void RCJList_08_SetDJ(std::int32_t lngFID, std::int32_t lngFID_DJ, const QString& strWBS);
    // RCJList_08.DJValue from the individual prices TZDJ of the items.
    void RCJList_08_SetTZDJ(std::int32_t lngFID, const QString& strWBS);
    // The number of distinct codes of the resource lists without a usable price:
    // price 0 (not for 394) or Null, base price 0 (not for 394) or Null, or no
    // dictionary row at all.
    std::int16_t RCJList_08_NullCount(std::int32_t lngFID, const QString& strWBS);
    // RCJList_08.JEValue = DJValue x SLValue, unrounded.
    void RCJList_08_SetJE(std::int32_t lngFID, const QString& strWBS);
    // [Value].JEValue: 0 for the zero-quantity rows of the whole file, then
    // SLValue x the price its item's resource list holds for the code.
    void Value_SetJE(std::int32_t lngFID, const QString& strWBS);
    // The same for the whole file over the rows of an adjustment run just
    // written (see RCJList_08_Insert), writing only the rows whose amount
    // changes. False, with nothing done, when the run does not cover the file
    // or a price is not a number.
    bool Value_SetJE(std::int32_t lngFID, const TZDE_Batch& batch);
    // Items with a typed unit price or amount: clears JE_DE, JE_SLDJ, JE_Fml,
    // JEValue and JADJ; JE_In = SLValue1 x DJ_In to whole yuan where DJ_In <> 0
    // (12.5 x 3 gives 38); where JE_In <> 0: JADJ = DJ_In, JEValue = JE_In and
    // isNotJoin, isLM_SLDJ set. The kind is not used.
    void List_JEIn_Set(std::int32_t lngFID, FType type, const QString& strWBS);
    // Dynaset of the part-1 items ("1." codes) with JE_In <> 0.
    std::shared_ptr<dao::Recordset> List_JEIn_JA_Load(std::int32_t lngFID);
    // Snapshots (DEID, SumOfJEValue) of the amounts of the consumption rows per
    // quota line by band: labour (Mod 1000 below 10), materials (10 to 391),
    // machines (392 and above, without the base-price row 999; 1999 counts).
    std::shared_ptr<dao::Recordset> Value_RG_Load(std::int32_t lngFID, const QString& strWBS);
    std::shared_ptr<dao::Recordset> Value_CL_Load(std::int32_t lngFID, const QString& strWBS);
    std::shared_ptr<dao::Recordset> Value_JX_Load(std::int32_t lngFID, const QString& strWBS);
    // The same sums written at once: SubList.<strColumn> ("RGValue", "CLValue"
    // or "JXValue") of every line in scope = the sum of its consumption rows'
    // amounts in that band, 0 when it has none or the sum is empty.
    void SubList_SetBand(std::int32_t lngFID, const QString& strWBS, const QString& strColumn);
    // The three bands in one pass over each line's rows, with the same sums.
    // RCJ999, their sum, is written with them.
    void SubList_SetBands(std::int32_t lngFID, const QString& strWBS);

    // --- fee chain of the quota lines and the item roll-up (clsDB_Tarvo_Fee.cpp) ---
    // Rates are percent. Nothing is rounded unless said; Null inputs give Null.
    // RCJ999 = RGValue + CLValue + JXValue.
    void SubList_SetRCJ999(std::int32_t lngFID, const QString& strWBS);
    // Other works, other direct costs, site overheads, ZJDE, ZJRCJ, indirect
    // costs by project kind, the fee class (List_FL of fee-rate file lngFID_FL,
    // Code = FLNo) and the item's estimate rates (TZFL FL0, FL1). Budget, class
    // ZJFL 5, XCFL 10, JJFL 4, DE999 1000, RCJ999 1200: ZJValue 50, XCValue 100,
    // ZJDE 1150, ZJRCJ 1350, JJValue 46 (bases RCJ999 and ZJRCJ when intZJQF is
    // 1). A line whose class the file lacks (kinds 0, 2, 4) gets 0 for the three
    // fees and "费率号" & n & "不存在！" once.
    void SubList_SetQT(std::int16_t intPType, std::int32_t lngFID, const QString& strWBS, std::int32_t lngFID_FL);
    // HJValue = ZJRCJ + JJValue; ZBValue, LRValue = (ZJDE + JJValue) x rate %
    // (ZJRCJ when intZJQF is 1) and then SJValue = (ZJRCJ + JJValue + LRValue) x
    // rate %, each to whole yuan. The rates are written as Singles.
    void SubList_SetZB(std::int32_t lngFID, const QString& strWBS, float sngZBFL, float sngLRFL, float sngSJFL);
    // JAValue = ZJRCJ + JJValue + ZBValue + LRValue + SJValue; JADJ = JAValue /
    // Value where Value <> 0.
    void SubList_SetJA(std::int32_t lngFID, const QString& strWBS);
    // SubList_SetQT, SubList_SetZB and SubList_SetJA as the computation runs
    // them, with the same results: in budgets and design estimates one pass
    // over the lines in scope that writes only the lines whose values change.
    void SubList_SetFees(std::int16_t intPType, std::int32_t lngFID, const QString& strWBS, std::int32_t lngFID_FL,
                         float sngZBFL, float sngLRFL, float sngSJFL);
    // Rolls one kind of sub-item rows up into List (strTable "SubList",
    // "SubList_SLDJ" or "SubList_Fml"): per item with rows, its column (JE_DE,
    // JE_SLDJ, JE_Fml) = the sum of HJValue (route and bridge files), JAValue
    // (bid sections, kinds 12 and 13) or JEValue (formula rows) to whole
    // yuan (1396.4 + 10.3 gives 1407); then JEValue = JE_DE + JE_SLDJ + JE_Fml
    // and JADJ = JEValue / SLValue1 where SLValue1 <> 0. Items without rows are
    // not touched.
    void SubList_Sum(std::int32_t lngFID, FType type, const QString& strTable, const QString& strWBS);

    // --- table 03, totals, tables 04-1 and 07 (src/compute/clsDB_Tarvo_GYBB03.cpp) ---
    // Table 03 (GYBB03) holds per item one item row (DECount 0) and beneath it a
    // row per quota line (its DECount) and per part-1 quantity-times-price row
    // (ItemCount + 100). The sixteen amount columns: RGValue, CLValue, JXValue,
    // DE999, RCJ999, ZJValue, XCValue, ZJRCJ, ZJDE, JJValue, QTGC, HJValue,
    // ZBValue, LRValue, SJValue, JAValue.
    // Item rows of the quota items with the sums of their lines (an item that
    // already has its row keeps it); then every item row that has an item takes
    // its Name, Unit, Value (SLValue1) and JADJ = JAValue / SLValue1 ("0.00"; the
    // amount itself when the quantity is 0).
    void GY03_Insert_DE(std::int32_t lngFID);
    // Adds the part-1 quantity-times-price sums to the item rows (a missing row
    // is made from the item) with JADJ = JAValue / Value unrounded when Value is
    // not 0; numbers the item rows FXCount 1..n in lngSort order, CodeText the
    // item code (isBD: strMe); writes List.JEValue (isBD: JAValue; else
    // ZJRCJ + JJValue to whole units) and List.JADJ of every item with a row.
    void GY03_Insert_SLDJ(std::int32_t lngFID, bool isBD);
    // The detail rows under the item rows: quota lines (CodeText the library
    // number of the quota) and part-1 quantity-times-price rows (DECount
    // ItemCount + 100, CodeText empty), each with its item row's FXCount.
    void GY03_Insert_SubList(std::int32_t lngFID);
    // Replaces the file's total row of table 03 with the sums of its item rows;
    // a file without rows gets none.
    void GYBB03_Sum_Insert(std::int32_t lngFID);
    // Rebuilds table 04-1 of the file: a row per quota line with the fee items of
    // its class (base DE999, in project kind 4 DE999 x (1 + FL0 %) of the item's
    // TZFL row; indirect costs on ZJDE), HJValue = ZJValue + XCValue + JJValue,
    // and per item a row (DECount 0) of the sums with Name, FXCount and CodeText
    // of its table-03 row. Lines of class 0 or of a class the fee-rate file lacks
    // keep 0 in the fee columns.
    void GYBB04_1_Insert(std::int16_t intPType, std::int32_t lngFID, std::int32_t lngFID_FL);
    // Rebuilds table 07: RowNo 1.. the prices of unit-price file lngFID_DJ for the
    // codes of table 02 (by code Mod 1000), then the item prices that differ from
    // them (Note the item's name).
    void GY07_Insert(std::int32_t lngFID, std::int32_t lngFID_DJ);
    // DJ_Save = JADJ and JE_Save = JEValue for every item of the file.
    void List_Save(std::int32_t lngFID);
    // Rolls the amounts up the item tree, from the file's deepest Class to 1: a
    // parent's JEValue becomes the sum of its children that are not Shared; a
    // parent whose children are all Shared keeps its amount.
    void List_Sum(std::int32_t lngFID);
    // Item 20 takes the sum of the top-level items 4 to 19 when there is one.
    void List_WBS20(std::int32_t lngFID);
    // Proposal estimates: the fees of the items' TZFL indicators (land FY3, FY4
    // on SL3; FY2, FY5 .. FY8 on the item's table-03 amount) summed into items 2
    // (not when item 2.1 exists), 3.1 (with the land area "0.###" as quantity),
    // 3.2, 3.4, 3.5 and 3.6; quantity-times-price and formula items are left
    // alone, as is item 3.3. No TZFL row: the sums are 0.
    void No23_JY(std::int32_t lngFID);
    // (end of cost computation)

    // ======== Bills of quantities (src/bill/clsDB_Tarvo_BD.cpp) =================
    // The bill of a bid-section file: its totals, the apportioning of amortised
    // costs and the coefficient price adjustment. Amounts are currency (whole
    // yuan once rounded), unit prices two decimals.

    // --- bill totals ---------------------------------------------------------
    // In this order: every row with SLValue1 <> 0 gets JADJ = JEValue / SLValue1
    // ("0.00"); a typed-in unit price DJ_In <> 0 replaces it; every row below
    // "1" with SLValue1 <> 0 or JE_In = 0 gets JEValue = SLValue1 x JADJ ("0").
    // Quantity 1000 and amount 1234 give 1.23 and 1230.
    void List_JADJ(std::int32_t lngFID);
    // The sum of JEValue over the provisional rows (isTemp) that have a typed-in
    // amount, a quantity or a formula amount; 0 when there is none.
    platform::Currency SumOfTemp(std::int32_t lngFID);
    // Numbers the rows for the bill summary: each chapter (Parent "1") and the
    // rows below it take the chapter's intMe as XNo; the top-level rows in
    // lngSort order continue after the largest chapter number (from 1 without
    // chapters). Then BD01 is rebuilt: one row (FID, Name, JEValue, XNo) per
    // chapter and top-level row.
    void BD01_Insert(std::int32_t lngFID);

    // --- apportioning ---------------------------------------------------------
    // Writes the share terms of the source strWBS on the receivers below
    // strParent (isJoin_Share set, not Shared, an amount that the totals keep):
    // mode 0 weighted by the centrally mixed concrete (Sum of PBValue x Value of
    // the quota lines), receivers by WBS; mode 1 by the amount of the computed
    // items, largest first. p = the weight's percentage to three decimals
    // ("0.000"), counted in thousandths so that a source's shares add up to
    // exactly 100; the last receiver, or one whose p exceeds the remainder,
    // takes the remainder (5, 3, 2, 1: 45.455, 27.273, 18.182, 9.09).
    // A term "{source}*p%" is appended with "+". False, nothing written, when no
    // receiver has a weight.
    bool List_Share(std::int32_t lngFID, const QString& strWBS, const QString& strParent, std::int16_t intMode);
    // The ticked rows below strParent (isJoin_Share set) that List_Share
    // passes over, in display order, each as "strMe Name（why）": the source
    // or a row below it, another source, a typed-in unit price, a bill row of
    // quantity 0 without a typed-in amount, formula rows, children, and a
    // weight of 0 (mode 0 no centrally mixed concrete, mode 1 no computed
    // amount). Example: "203-1 挖方（有下级项目）".
    QStringList List_ShareLeftOut(std::int32_t lngFID, const QString& strWBS, const QString& strParent,
                                  std::int16_t intMode);
    // The receiver's item row of table 03 takes the value of the expanded share
    // formula (unrounded) as QTGC, and the receiver's JEValue = JE_Save + QTGC.
    // A receiver without an item row stays unchanged.
    void List_ShareComput(std::int32_t lngFID, const QString& strWBS, const QString& strFml);
    // Every amount and unit price of the file back to the saved copy.
    void List_UnDo(std::int32_t lngFID);
    // The saved copy, no source, no share formula; QTGC 0 on every row of table
    // 03 of the file. isJoin_Share stays.
    void List_ShareClear(std::int32_t lngFID);

    // --- coefficient price adjustment -----------------------------------------
    // The statements take the coefficient as the value of its text (CStr of the
    // single: 0.95 is 0.95) and round nothing; the bill totals round afterwards.
    // JEValue x sngXS for every row strictly below strParent that takes part
    // (isNotJoin not set), chapters included.
    void List_XSComput(std::int32_t lngFID, float sngXS, const QString& strParent);
    // With intDo 0 ("调综合费率") and 2 ("不调整"): for each analysed item in
    // range (blnIsParent: below strWBS, else strWBS itself) that takes part and
    // whose six fee amounts do not sum to 0, the fee factor FLXS = 1 - (JAValue
    // - QTGC) x (1 - k) / (its six fee amounts); a factor below 0 (the cut
    // larger than the fees) shows why and ends the command (bill::CommandEnded)
    // before any row is written. Otherwise the item's QTGC x k; its fees,
    // totals and sheets follow the recomputed bill (BD04_TZComput,
    // GY08_TZComput): the six fees change by (JAValue - QTGC) x (k - 1) and
    // the bill's rounding, each quota row's by its own share of the cut (see
    // bill/AnalysisBalance.h), and every row adds up to its total.
    // With intDo 1 BD04_XSComput_RCJ.
    void BD04_XSComput(std::int16_t intDo, std::int32_t lngFID, const QString& strWBS, bool blnIsParent, float sngXS);
    // "调工料机单价": for each analysed item in range that takes part, its
    // analysis rows' amounts at budget prices (labour, material, machine,
    // RCJ999, ZJRCJ, the six fees, HJValue, QTGC, JAValue, JADJ), its
    // resources' prices and amounts (BD04_4 DJValue, JEValue) and its build-up
    // pages' amounts (QTGC, column totals and fee amounts, the resources'
    // JEValue1..4) x k; quantities, rates, DE999 and ZJDE stay. At k 0.9 an
    // item of 1000 = 500 labour and materials + 200 fees + 300 other costs
    // becomes 900 = 450 + 180 + 270. A k below 0 is refused like a negative
    // fee factor.
    void BD04_XSComput_RCJ(std::int32_t lngFID, const QString& strWBS, bool blnIsParent, float sngXS);
    // The analysis item rows take the item's JEValue and JADJ; the build-up
    // pages their item row's JADJ and QTGC.
    void BD04_TZComput(std::int32_t lngFID);
    // The sheet rows take the item's JEValue and JADJ; then bill::Analysis_Balance.
    void GY08_TZComput(std::int32_t lngFID);

    // --- analysis marks ---------------------------------------------------------
    // Sets isAnalyse of every quota-priced item (isLM_DE set) of the file below
    // the item strParent, at any depth ("UPDATE List SET isAnalyse = v WHERE
    // FID = n AND WBS GLOB 'p.*' AND isLM_DE <> 0"); marking takes only the items
    // whose quantity SLValue1 is not 0, unmarking clears them all. The item
    // itself is never changed, nor an item whose code only begins like it
    // (1.10.2 is not below 1.1). An error of the statement reaches the caller.
    void isAnalyse_Set(std::int32_t lngFID, const QString& strParent, bool blnValue);
    // (end of bills of quantities)

    // ======== Report tables (src/reporttables/clsDB_Tarvo_GY.cpp) ===============
    // Dynaset of the file's table 02 with List_DEDJ.Name and Unit, by code Mod
    // 1000 (codes without a dictionary row left out); the record count is exact;
    // GYBB02's columns are editable.
    std::shared_ptr<dao::Recordset> GY02_Load(std::int32_t lngFID);
    // Snapshot of the crosstab of the chapter quantities RCJList_02: one row per
    // code (field 0 RCJCode), then one field per chapter in text order of the
    // codes, named with "_" for the point ("1_10"), Null where the chapter lacks
    // the code.
    std::shared_ptr<dao::Recordset> RCJList_02_Load(std::int32_t lngFID);
    // Dynaset of the file's table 03: with blnFX every row by FXCount, DECount;
    // otherwise the item rows (DECount 0) by FXCount; strWBS not empty: only
    // that item's rows. The record count is exact.
    std::shared_ptr<dao::Recordset> GY03_Load(std::int32_t lngFID, bool blnFX, const QString& strWBS);
    // Dynaset of the file's table 07 by RowNo with Name and Unit of List_DEDJ.
    std::shared_ptr<dao::Recordset> GY07_Load(std::int32_t lngFID);
    // The unit-price analysis of a bid section: BD04_4H takes every table-03
    // row (item row, quota lines, quantity-times-price rows) of the items whose
    // isAnalyse is set, the item rows with the item's JADJ and JEValue as
    // JAValue; BD04_4 their resources of RCJList_08, unmarked. The file's old
    // rows of both go first.
    void BD04_4_Insert(std::int32_t lngFID);
    // isKey of the file's BD04_4 rows from the catalogue's flag (List_DEDJ).
    void BD04_4_SetKey(std::int32_t lngFID);
    // BD04_4KeySave holds the file's marked BD04_4 rows (its old rows go).
    void BD04_4_KeySave(std::int32_t lngFID);
    // Marks the file's BD04_4 rows that BD04_4KeySave holds.
    void BD04_4_KeyRestore(std::int32_t lngFID);
    // Dynaset of the file's BD04_4H rows (of one item when strWBS is not
    // empty): blnAll every row by FXCount, DECount; else the item rows by
    // FXCount. The record count is exact.
    std::shared_ptr<dao::Recordset> BD04_4H_Load(std::int32_t lngFID, bool blnAll, const QString& strWBS);
    // Updatable dynaset of one analysed item's resources that the catalogue
    // holds, with every catalogue column, by RCJCode Mod 1000 then RCJCode.
    // isKey, which both tables hold, is read by table: BD04_4.isKey the mark,
    // List_DEDJ.IsKey the catalogue's flag. The record count is exact.
    std::shared_ptr<dao::Recordset> BD04_4_Load(std::int32_t lngFID, const QString& strWBS);
    // Dynaset of the file's table 04-1, item rows (DECount 0) by FXCount.
    std::shared_ptr<dao::Recordset> GY04_1_Load(std::int32_t lngFID);
    // Dynasets of the file's tables 05 and 06 by lngSort, then ItemCount: each
    // item row (ItemCount 0) before its formula and quantity-times-price rows.
    std::shared_ptr<dao::Recordset> GY05_Load(std::int32_t lngFID);
    std::shared_ptr<dao::Recordset> GY06_Load(std::int32_t lngFID);
    // Dynaset of the file's items directly under "1" by lngSort; the record
    // count is exact.
    std::shared_ptr<dao::Recordset> List_X_Load(std::int32_t lngFID);
    // Dynaset of the item strParent and its subtree by lngSort: the code itself
    // and the codes that begin with it and a point ("1.2" takes 1.2.1.5, not
    // 1.20).
    std::shared_ptr<dao::Recordset> BD02_Load(std::int32_t lngFID, const QString& strParent);
    // Dynaset of the file's provisional-sum items (isTemp) by lngSort.
    std::shared_ptr<dao::Recordset> BD01_1_Load(std::int32_t lngFID);
    // Dynaset of the machine shift prices (GYBB11) of the unit-price file
    // lngFID_DJ for the machines of the cost file's table 02, with the
    // machine's Name, by JXCode. A machine the unit-price file lacks gives no
    // row; lngFID_DJ 0 gives none.
    std::shared_ptr<dao::Recordset> GY11_Load(std::int32_t lngFID, std::int32_t lngFID_DJ);
    // Dynaset of Name and JEValue of the file's bill summary by XNo.
    std::shared_ptr<dao::Recordset> BD01_Load(std::int32_t lngFID);
    // The comparison of the file lngFID with the file lngFID_Source: GYBB01_2
    // takes the source's WBS and JEValue (every earlier row goes), then a
    // snapshot of every List row of lngFID by lngSort with GYBB01_2.JEValue
    // (Null where the source lacks the code or its amount) and Diff, the own
    // amount less the compared one, or the own amount alone, as FORMAT
    // "#,##0" (-1234.5 gives "-1,235"; Null own amount, Null Diff). The refill
    // is one transaction: when it fails GYBB01_2 keeps its rows and the error
    // reaches the caller.
    std::shared_ptr<dao::Recordset> GY01_2_Load(std::int32_t lngFID, std::int32_t lngFID_Source);
    // Table 05 of the file from its items under "2" (not "2" itself): each item
    // row (ItemCount 0, ItemCountText strMe) and its formula and
    // quantity-times-price rows (ItemCountText "(" & ItemCount & ")"). The
    // caller has emptied the file's rows.
    void GY05_Insert(std::int32_t lngFID);
    // Table 06 of the file in the same way from the items after part 1: part
    // 2 and the rows "4", "20", "22", "24" stay out, but the formula and
    // quantity-times-price rows of those four and of "2" are in; a quantity row
    // shows SLValue & "*" & DJValue ("12.5*300"). Proposal estimates keep part 2
    // and write on the fee items 2, 3.1, 3.2, 3.4, 3.5, 3.6 how the estimate
    // fee rates reached their amounts ("813*2%+75*3%").
    void GY06_Insert(std::int32_t lngFID);
    // Dynaset of the file's page heads of the analysis sheets by FXCount, then PageNo.
    std::shared_ptr<dao::Recordset> BD04_3H_Load(std::int32_t lngFID);
    // Dynaset of the lines of one page of an analysis sheet, each BD04_3F row
    // once with its BD04_4 row (read BD04_4.RCJCode, BD04_4.isKey) and its
    // catalogue row, by RCJCode Mod 1000, then RCJCode.
    std::shared_ptr<dao::Recordset> BD04_3F_Load(std::int32_t lngFID, const QString& strWBS, std::int16_t intPageNo);
    // Dynaset of the unit-price make-up of every page head whose item quantity
    // is not 0, by FXCount, then PageNo: CodeText0, Name0, JADJ0 (a number) and
    // Unit0 on page 1 only (empty text after), SubItemNamen and XMDJn =
    // FORMAT(JAValuen / Value, "0.00"), Null in an empty column.
    std::shared_ptr<dao::Recordset> BD04_5_Load(std::int32_t lngFID);
    // Dynaset of the use of the key material intRCJCode in every item of the
    // file (RCJList_08, analysed or not) by lngSort: strMe, Name, Unit,
    // SLValue1, DEValue (FORMAT(quantity / SLValue1, "0.000"), the number 0 for
    // an item quantity of 0) and SLValue. Nothing when the catalogue's flag
    // of the code is false. The record count is exact.
    std::shared_ptr<dao::Recordset> BD05_Load(std::int32_t lngFID, std::int32_t intRCJCode);

    // --- project summary: tables 01-1, 02-1, BD02-1 and BD02-2 ---------------
    // Every row of one project and file kind; the depth of part 1 is the
    // summary's (LEFT(WBS,2) <> '1.' OR Class < limit, with limit 3 for the
    // bid sections and intSumClass + 3 for the others: the setting 0 keeps
    // classes 1 and 2 of part 1, 2 down to class 4; the other parts enter
    // whole).
    // List_01_1 gets the file's items of the summary depth (FID, WBS, JEValue)
    // under the project and kind: the source of the on-screen crosstab.
    void List_01_1_Insert(std::int32_t lngPID, std::int32_t lngFID, FType type);
    // Updatable dynaset of the kind's 01-1 rows by lngSort, exact record count.
    std::shared_ptr<dao::Recordset> GY01_1_Load(std::int32_t lngPID, FType type);
    // Snapshot of the crosstab of List_01_1: one row per WBS, then one column
    // per summed file named by its FID ("110"), holding that file's amount;
    // Null where the file lacks the item.
    std::shared_ptr<dao::Recordset> List_01_1_Load(std::int32_t lngPID, FType type);
    // RCJList_02_1 gets the file's table-02 quantities (FID, RCJCode, SLValue).
    void RCJList_02_1_Insert(std::int32_t lngPID, std::int32_t lngFID, FType type);
    // Updatable dynasets of the kind's GYBB02_1 or BD02_2 rows with Name and
    // Unit of the catalogue (codes without a catalogue row left out), by
    // RCJCode Mod 1000, then RCJCode; exact record count.
    std::shared_ptr<dao::Recordset> GY02_1_Load(std::int32_t lngPID, FType type);
    std::shared_ptr<dao::Recordset> BD02_2_Load(std::int32_t lngPID, FType type);
    // Snapshot of the crosstab of RCJList_02_1: one row per RCJCode, then one
    // column per summed file named by its FID, holding its quantity (Null where
    // the file lacks the resource).
    std::shared_ptr<dao::Recordset> RCJList_02_1_Load(std::int32_t lngPID, FType type);
    // (end of report tables)

private:
    // Value_JXCL_Insert's last step: prices Value_JXCL from List_DJ (unless
    // blnPrice is False: the rows were priced as they were added) and writes
    // RGValue_JX (code 3) and CLValue_JX (the others) of the lines; an error ends it.
    void Value_JXCL_SetJE(std::int32_t lngFID, std::int32_t lngFID_DJ, bool blnPrice);
    // The head of a bad formula line's message (SubList_Fml_SetJE).
    QString FormulaLineText(std::int32_t lngItemID);

private:
    std::shared_ptr<dao::Database> dbSystem_;
    QString dbPath_;
    // The formula lines (FID, ItemID) named in the current run (FormulaRun).
    int fmlRunDepth_ = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> fmlNamed_;

protected:
    QString strSQL;
};
