#pragma once

// The import of a version-5 project (a Jet .MDB of the predecessor version):
// one new project with a route, bridge or bid-section file per version-5 file,
// their properties, items and calculation rows, and, as the dialog's boxes
// say, the unit-price files, fee-rate files and supplementary quota libraries
// those files use, each brought in once.
//
// The source is read through a staged SQLite copy (dao::StagedDatabase) and
// never written. Every query of the source binds its values. Its keys are
// checked before anything is written (Keys_Check). The whole import runs in
// one transaction of the system database: an error rolls it back, puts back
// the library files it wrote (QuotaLibraryDb::ImportUndo), closes the
// half-opened project and reaches the caller, naming the source and the table
// it was reading ("文件已损坏或不是本程序导出的文件：" & path & "（GYBB06，项目3.1）",
// the error's own text in the details). A step of a quota line that fails
// (the line, its consumption, one of its adjustment tables) is skipped
// instead, and what was skipped is listed at the end, as are the linked
// tables of the source that were not imported.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "database/Kinds.h"
#include "import/WBS_Levels.h"
#include "platform/Variant.h"

namespace dao {
class Database;
class Recordset;
class StagedDatabase;
}  // namespace dao
namespace itemlist {
class ItemListRows;
}
class clsFile_XX;
class clsFile_DJ;
class clsFile_FL;
class clsFile_DE;

class clsProjInput_Tarvo5 {
public:
    clsProjInput_Tarvo5();
    ~clsProjInput_Tarvo5();
    clsProjInput_Tarvo5(const clsProjInput_Tarvo5&) = delete;
    clsProjInput_Tarvo5& operator=(const clsProjInput_Tarvo5&) = delete;

    // ---- the source database
    // Stages the database at strPath and checks that it holds FileMng whose
    // FileType (a whole 16-bit number in every row) and FileNo can be read. On
    // any failure dbPath stays "" and one message box tells why, the error's
    // number and description in its details: 3011 "不是TARVO5.0格式文件！", 3051
    // "错误：不能打开数据库！处理建议：请查看文件所在目录是否可读写，或数据库已被其它软件打开! ",
    // a description that names the file as it stands ("文件已损坏：" & path &
    // "（FileMng.FileType）", the refusal of an older Jet file), any other
    // "不能读取文件：" & path & CR LF & description.
    void SetdbPath(const QString& strPath);
    // The path of the open source, "" when none is open.
    QString dbPath() const { return dbPath_; }
    // The staged copy (null when none is open).
    dao::Database* Source() const;

    // The dialog's boxes "补充定额", "预算单价", "综合费率" (ticked at first).
    std::array<bool, 3> chkInput{true, true, true};

    // ---- readers of the source: snapshots, every value bound
    // The projects of kind t in FileNo text order ("10" before "9").
    std::shared_ptr<dao::Recordset> FileMng_Load(std::int16_t t);
    // The files of the project FileType, FileNo by FDFileType, then FDFileNo.
    std::shared_ptr<dao::Recordset> FDFileMng_Load();
    std::shared_ptr<dao::Recordset> FDParam_Load();
    std::shared_ptr<dao::Recordset> FLParam_Load(const QString& n);
    std::shared_ptr<dao::Recordset> DJParam_Load(const QString& n);
    // The items of the file by BNo, XNo, MNo, JNo.
    std::shared_ptr<dao::Recordset> BBXMJ_Load();
    // The rows of a per-item table (No1Comput, TZDJ, FLXMJ, GYBB05, GYBB06) of
    // the current item; GYBB05 and GYBB06 without ItemCount 0.
    std::shared_ptr<dao::Recordset> Item_Load(const QString& table);
    // The rows of a per-quota-line table (No1RCJ, TZPB_SJ, TZPB_HL, TZRCJ, TZZB)
    // of the kept version-5 DEID.
    std::shared_ptr<dao::Recordset> DEID_Load(const QString& table);
    // The rows of a per-file table (DJFile, GYBB04, CLComput ...) of number n.
    std::shared_ptr<dao::Recordset> FileNo_Load(const QString& table, const QString& n);
    // The FileMng row of kind and number (null when none).
    std::shared_ptr<dao::Recordset> FileMng_Seek(std::int16_t intFileType, const QString& strFileNo);

    // ---- item codes of the current row (ProjImport::WBS_XMJ, WBS_Parent)
    QString WBS_XMJ();
    QString WBS_Parent();

    // ---- the import
    // Imports the project of the current row of rsFileMng (a FileMng_Load
    // snapshot) and leaves it open, the last file selected. A project whose
    // FileNo is Null is refused with "该项目没有文件编号，不能导入！" before anything
    // is written, and a source whose keys fail Keys_Check is refused whole. blnImporting and blnImportingV5 are raised meanwhile and the
    // hourglass shown; both go down and the pointer back on every way out.
    // A project of the user's of that name and kind already makes the new one
    // "名(2)" (ProjectName::Free), and the user is told once it is committed.
    // Then every cost file imported says ItemsChanged, and the last one, the
    // selected file, Imported: the item list window shows it on its tree.
    void Project_AddNew(dao::Recordset& rsFileMng);

    // The keys of the source, before anything is written. A live version-5
    // database keeps them unique and readable, so a repeat or a value that
    // cannot be read means damage, and the source is refused whole with
    // "文件已损坏：" & path & "（" & table & "." & column & "）" (table alone for a
    // key of several columns), e.g. "文件已损坏：/d/P.MDB（No1Comput.DEID）":
    //   - FileMng: FileType a whole 16-bit number, FileNo given;
    //   - FDFileMng: FileType a whole 16-bit number, FileNo given, FDFileType a
    //     whole 16-bit number where given; a file key (FileType, FileNo,
    //     FDFileType, FDFileNo) given once;
    //   - FDParam: FileType, FDFileType and RowNo whole 16-bit numbers, FileNo
    //     and FDFileNo given, PValue a number;
    //   - BBXMJ, No1Comput, TZDJ, FLXMJ, GYBB05, GYBB06: FileType and FDFileType
    //     whole 16-bit numbers, FileNo and FDFileNo given, BNo, XNo, MNo and JNo
    //     whole numbers from 0 to 32767; an item given once in BBXMJ;
    //   - No1Comput: DEID a whole 32-bit number, given once;
    //   - No1RCJ, TZPB_SJ, TZPB_HL, TZRCJ, TZZB: DEID a whole 32-bit number;
    //     No1RCJ: RCJCode a whole 32-bit number;
    //   - GYBB05, GYBB06: ItemCount a whole 32-bit number, given once per item
    //     where it is read (not 0); TZDJ: RCJCode given once per item.
    // A table the source lacks, or a key column it lacks, is named by the step
    // that reads it.
    void Keys_Check();
    // The rows of the tables of unit-price, fee-rate and library files that
    // belong to no file (FileNo Null): listed at the end among the data not
    // imported ("DJFile：2行没有文件编号").
    void Orphans_Check();

    // Whether a file or project number links rows: a whole number from 0 to
    // 2147483647, or a text of 1 to 10 digits of such a number ("7", "007");
    // not Null, "abc", 1.5 or 1e300.
    static bool IsFileNumber(const platform::Variant& number);

    // The formula with its version-5 variables replaced: the character after
    // each "{" chooses ("1" {建安费}, "2" {定额建安费}, "3" {总用电量}, "4"
    // {人工工日总数}, "5" ({直接费}+{间接费}), "6" {4}); the rest of the group up to
    // its "}" is dropped. A group whose character is none of these is kept as
    // written, and so is the text from a "{" without a "}" on.
    //   "{1}*2%" -> "{建安费}*2%", "({1}-{2})*0.5" -> "({建安费}-{定额建安费})*0.5",
    //   "{12}" -> "{建安费}", "{9}+1" -> "{9}+1"
    static QString Fml_Convert(const QString& strFml);

    // ---- import state, shared by the steps
    std::int16_t FileType = 0;
    QString FileNo;
    std::int16_t FDFileType = 0;
    QString FDFileNo;
    platform::Variant YHMonth, ZZRate, ZZYears;
    std::int16_t OptJG0 = 0;
    float JGXS = 0;
    bool OptYB0 = false;
    // The current item row: its levels, code and Data1.
    ProjImport::ItemLevels levels;
    std::int32_t intMe = 0;
    std::int16_t Class = 0;
    QString Data1;
    // The version-5 DEID of the quota line being imported.
    std::int32_t DEID = 0;
    // The libraries of kinds 1, 3, 5, 7 handled in this import (imported, found,
    // or the standard one when the import returned nothing); empty until a
    // parameter row of the kind is handled with "补充定额" ticked, kept from file
    // to file.
    std::optional<std::int32_t> lngFID_YS, lngFID_GS, lngFID_FX, lngFID_ZH;

private:
    // Project_AddNew under the import's flags; true when the project was imported.
    bool Project_Import(dao::Recordset& rsFileMng);
    // The steps of one import.
    void Files_Input();
    void FDParam_Input();
    void Param_Input(clsFile_XX& file);
    void DJParam_Input(const QString& n);
    void FLParam_Input(const QString& n);
    void List_Input(itemlist::ItemListRows& rows);
    void Reserve_Input(clsFile_XX& file, itemlist::ItemListRows& rows);
    void TZDJ_Input(const QString& strWBS);
    void TZFL_Input(const QString& strWBS);
    void DE_Input(clsFile_XX& file);
    void SLDJ_Input(clsFile_XX& file);
    void Fml_Input(clsFile_XX& file, const QString& strFml);
    std::shared_ptr<clsFile_DE> DEFile_Input(const QString& n, std::int16_t kind);
    std::shared_ptr<clsFile_DJ> DJFile_Input(const QString& n);
    std::shared_ptr<clsFile_FL> FLFile_Input(const QString& n);
    void DEDJ_Reconcile(dao::Recordset& rsDEDJ, const platform::Variant& code);
    // What makes version-5 file n of a unit-price (8), fee-rate (9) or library
    // kind (1, 3, 5, 7) unreadable, "" when nothing does: a table its import
    // reads that the source lacks ("DJParam"), a column it reads that the table
    // lacks ("CLComput.Code"), a code of one of its rows that is no whole number
    // ("DJFile.Code"), a key that repeats where each row needs its own
    // ("XMDE_YS.Code"), or its FileMng name that cannot be a name
    // ("FileMng.Name"). Such a file is not imported: it is listed at the end
    // with what was found, as a file the source lacks is, and the project and
    // its other files are imported.
    QString RelatedFile_Damage(const QString& n, FType type, dao::Recordset& rsFileMng);
    // Runs a step that reads the source at where (a table; for a per-item
    // table also the item: "GYBB06，项目3.1"): an error it raises reaches the
    // caller as "文件已损坏或不是本程序导出的文件：" & path & "（" & where & "）" with the
    // error's own text in the details; a refusal of its own passes unchanged.
    void Reading(const QString& where, const std::function<void()>& step);
    // Runs one step of a quota line in a savepoint of the system database: a
    // step that fails is rolled back, recorded as entry for the list at the end
    // ("路线甲 1.1：TZPB_SJ（DEID 100）", the error in the details) and false
    // returned; the import goes on.
    bool Skippable(const QString& entry, const std::function<void()>& step);
    // Each entry is listed once: a second file naming the same damaged file,
    // or the same step skipped again, adds nothing.
    void Skipped_Add(const QString& entry, const QString& details);
    void Skipped_File(const QString& entry);
    // Adds the missing parents of an item code (from List_XM, else bare items).
    void Parents_Input(clsFile_XX& file, const QString& strParent, itemlist::ItemListRows& rows);
    // Selects the project tree's node of the key and opens it (the file becomes
    // the selected one of its collection, also with no view installed).
    static void ClickNode(const QString& strKey);
    std::optional<std::int32_t>& LibraryMember(std::int16_t kind);
    QHash<QString, platform::Variant> ItemKey() const;
    // False when the per-quota-line table holds no row of the kept DEID, so that
    // DE_Input reads it only for the lines it adjusts (one query per table and
    // source for the whole import instead of one per line).
    bool HasDEIDRows(const QString& table);

    QString dbPath_;
    std::unique_ptr<dao::StagedDatabase> staged_;
    // The DEIDs of the per-quota-line tables of the staged copy, by table, read
    // on first use.
    QHash<QString, QSet<std::int32_t>> deidsOf_;
    // The item codes the file being imported holds.
    QSet<QString> knownCodes_;
    // The names or numbers of the FDFileMng rows that could not be imported.
    QStringList skipped_;
    // The steps of quota lines that were skipped, and the errors behind them.
    QStringList skippedRows_, skippedDetails_;
    // The name of the cost file being imported (for the list of skipped steps).
    QString fileName_;
};
