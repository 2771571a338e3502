#pragma once

#include <QObject>
#include <QString>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>

#include "database/FileHead.h"
#include "platform/dao/ChangeMarks.h"

namespace dao {
class Database;
class Recordset;
}  // namespace dao
namespace report {
class LinePrinter;
}  // namespace report
namespace basPublic {
class GridAccess;
}  // namespace basPublic

// One quota library (kind 1 budget quotas, 3 estimate quotas, 5 sub-item
// indices, 7 composite indices) of the open project: a database of its own in
// the folder "定额标准" of the program folder. Made by `clsDB_Tarvo::File_DE_Load`,
// which sets FID, Name, intFType, UserName and last dbPath (which opens it).
//
// The library's tables: List (chapters and sections by Code), SubList (quotas by
// Code: Name, Unit, DE999 the base price), [Value] (consumption rows DECode,
// RCJCode, Value; RCJCode 999 holds the base price), List_DEDJ (the library's own
// price list: Code, Name, Unit, Value, IsNew for an item the library adds to the
// system's items) and TipText (work content and notes per section).
//
// Quota codes tell their section by their leading characters: a budget quota
// 1010003 lies in section 1010 (4 characters), an estimate quota 101003 in 101
// (3), a sub-item index 10103 in 101 (3), a composite index 2003 in 2 (1).
//
// Every member that reads or writes the library raises "定额库未能打开：" & dbPath
// (error 3420) when the library database could not be opened. The object
// closes its recordsets and its database when it is released, so that the file
// can be copied or deleted afterwards, even while a window still holds one of
// the recordsets (which then reads as closed).
//
// The head (database/FileHead.h): FileNo the number the library had in a
// version-5 project being imported; FID_Input never set for libraries; rsList
// the section list ("SELECT * FROM List ORDER BY Code", updatable; also List()).
class clsFile_DE : public QObject, public FileHead {
    Q_OBJECT

public:
    clsFile_DE() = default;
    ~clsFile_DE();
    clsFile_DE(const clsFile_DE&) = delete;
    clsFile_DE& operator=(const clsFile_DE&) = delete;

    QString UserName;
    // The quotas of the chosen section (SubList_Load) and the consumption rows
    // of the current quota (SetDECode).
    std::shared_ptr<dao::Recordset> rsSubList;
    std::shared_ptr<dao::Recordset> rsValue;
    // SubList and List_DEDJ as table recordsets on "PrimaryKey" (Code), opened by
    // List_Load; empty when the library lacks the table.
    std::shared_ptr<dao::Recordset> tblSubList;
    std::shared_ptr<dao::Recordset> tblList_DEDJ;

    // --- section texts of the current row of the section list -------------------
    // The work content and the notes: "" when the section has no TipText row or
    // the field is empty. A library without a TipText table gets it from the
    // template "定额模板.DE1" on the first read (then ""). A write adds the
    // section's row when it has none (the other text "") and stores the text as
    // given (never Null); a write that fails shows the error's description and
    // stores nothing.
    QString Context_Get();
    void Context_Set(const QString& strText);
    QString Note_Get();
    void Note_Set(const QString& strText);

    // Prints one quota on the caller's document (one that report::NewLinePrinter()
    // gave, on which the printed property sheet of a cost file prints every
    // supplementary quota it uses before it ends the document): from the left margin
    // (basMain::lngLeftTwips) the line "定额号：" code, "名称：" name, "单位："
    // unit in print zones, the heading "代号" "名称" "单位" "定额单价" "定额消耗" at
    // columns 10, 20, 55, 65 and 75, then one line per row of Value_Select (item
    // code, name, unit, price "0.00", consumption "0.000"). A code the library
    // lacks prints nothing. Neither starts nor ends a page.
    void Value_Print(const QString& strCode, report::LinePrinter& printer);

    // --- transfer ---------------------------------------------------------------
    // Copies every table of the library with its rows and indexes (name, primary
    // flag, fields) into the existing empty database at strPath. A target that
    // cannot be opened shows its error's description (& CR LF &
    // "处理建议：请查看文件存放位置是否只读，并改为可读写！" when it is read-only)
    // and writes nothing.
    // The status text is "导出定额：" & Name and stays.
    void FileOutput(const QString& strPath);
    // Replaces the quotas of this library by those of the library database at
    // strPath; see clsFile_DE_Transfer.cpp. strTVPPath is the project transfer
    // database whose own items (IsNew) come with the quotas; empty: the first
    // ".TVP" of the source's folder in name order, if any. A shipped library
    // (FID below 80) is never written. The caller runs List_Load afterwards.
    void FileInput(const QString& strPath, const QString& strTVPPath = QString());

    // A table of the library as a table recordset with "PrimaryKey" as its
    // current index (none for a table without that index); empty when the table
    // cannot be opened or the library is closed.
    std::shared_ptr<dao::Recordset> Table_Get(const QString& strTableName);

    // Name := strName and the registry row's name; the database file keeps its name.
    void File_SetName(const QString& strName);

    QString dbPath() const { return strDBPath_; }
    // Opens the library database at the path (shared, read-write, no password),
    // first copying the template "定额模板.DE" & kind from the program folder when
    // no file exists there (with the message "定额库：" & path &
    // "不存在，软件复制定额模板！", not shown for a library the running import
    // makes); then List_Load. A library file of an older,
    // Jet-based installation is never opened: it shows
    // QuotaLibraryDb::OldFormatText once and leaves the library closed; a file of
    // a newer layout shows the upgrade's refusal once and leaves it closed; other
    // errors on the way leave it closed silently.
    void SetDBPath(const QString& strPath);
    // The open library database (empty when it could not be opened).
    std::shared_ptr<dao::Database> Database() const { return db_; }
    // Closes the recordsets and the database (also done on release).
    void Close();

    // The section list.
    std::shared_ptr<dao::Recordset> List() const { return rsList; }
    // (Re)opens the section list, tblSubList and tblList_DEDJ.
    void List_Load();
    // Marks that the library's file was written anew and its section list read
    // again (an import over it): the commit of the outermost transaction of the
    // system database raises ListReloaded once; a rollback drops the mark.
    void Reloaded_Mark();
    // The mark's name for dao::MarkCheck. The library's rows live in its own
    // file, which the check does not watch: the map names no table.
    static const dao::MarkMap kMarkTables;
    // The marks of the edits of the library's own database (Change), which
    // the mark check does not watch: it names them for its messages alone.
    static const dao::MarkMap kEditMarkTables;
    // rsSubList := with lngCount > 0 the lngCount quotas at or above lngFirst in
    // code order, whatever their codes; with 0 at most the quota lngFirst.
    // Updatable.
    void SubList_Load(std::int32_t lngFirst, std::int32_t lngCount);
    // Snapshot of the quota of that code (no row when there is none).
    std::shared_ptr<dao::Recordset> GetSubItem(std::int32_t lngCode);
    // The name of the quota's section ("" when the library has no such section).
    QString GetItemName(std::int32_t lngCode);
    // Seeks the quota in tblSubList, which stays on it; true when found.
    bool IsExist(std::int32_t lngCode);
    // The current quota; setting it reopens rsValue with its consumption rows.
    std::int32_t DECode() const { return lngDECode_; }
    void SetDECode(std::int32_t lngCode);
    // The first quota code of a section: 1010 in a budget library gives 1010001,
    // 101 in a sub-item index library 10101, 2 in a composite index library 2001;
    // 0 for a library of any other kind.
    std::int32_t FirstCode(std::int32_t lngSection) const;
    // The consumption rows of one quota, the 999 row included, by RCJCode;
    // updatable.
    std::shared_ptr<dao::Recordset> Value_Load(std::int32_t lngDECode);

    // --- selection and base prices (clsFile_DE_Select.cpp) ------------------------
    // The consumption rows of a quota (0: the current DECode) with their items:
    // List_DEDJ.* with the item price as "List_DEDJ.Value" and the consumption as
    // "Value.Value", labour, materials, machines, 999 last (RCJCode Mod 1000,
    // then RCJCode). A consumed code the library's price list lacks first gets a
    // row holding only Code (IsNew false). Updatable.
    std::shared_ptr<dao::Recordset> Value_Select(std::int32_t lngCode);
    // Completes the caller's target row (current in target) from quota lngCode
    // by basMain::intDESelectTo; false when the library has no such quota (the
    // message shown, nothing written); see clsFile_DE_Select.cpp.
    bool SelectIn(std::int32_t lngCode, dao::Recordset& target);
    // One row (DECode, DE999) for the current quota: the base price, or none when
    // no consumption row other than 999 has an item in the library's price list.
    std::shared_ptr<dao::Recordset> DE999_Load();
    // Writes the base price of the current quota into its 999 row and into DE999
    // of the current row of rsSubList.
    void DE999Comput();
    // The mix quotas 4116001-4116020 and 4117001-4117065 of the library.
    std::shared_ptr<dao::Recordset> SubList_DEPB_SJ_Load();

    // --- library edits (clsFile_DE_Edit.cpp) ----------------------------------------
    // Each edit is one transaction on the library database (a savepoint inside
    // one the caller holds) and marks what it changed: the commit of the
    // outermost transaction of the library database raises each marked notice
    // once; an error rolls the edit back (rsSubList read again when it added
    // or deleted quotas) and reaches the caller; nothing is marked then.
    enum class Change : unsigned { Sections = 1, Quotas = 2, Values = 4 };
    // A new section row of chapter lngParent (Parent, SerialNo, Code, First
    // the section's first quota code, Count 0); the section list stands on it
    // afterwards. Marks Sections. Section 1030 of chapter 1, serial 3, gets
    // First 1030001.
    void Section_Add(std::int32_t lngParent, std::int16_t intSerial, std::int32_t lngCode);
    // A new quota of the section on the current row of rsSection (a row of
    // the section list): its code reserved (quota::DECode_Reserve, which
    // stores the section's Count), the quota row added to rsSubList, which
    // stands on it, made the current quota (SetDECode); then fill() writes its
    // name, unit and consumption rows, and its base price is computed when it
    // has rows. The new code, or 0 when the section refused one (shown; nothing
    // written). Marks Quotas.
    std::int32_t Quota_Add(dao::Recordset& rsSection, const std::function<void()>& fill);
    // Deletes the quotas of rsSubList that grid selects (its selected rows,
    // else its current row after the question "您正删除当前行，是否继续？" with
    // the quota's code and name on its next line), their consumption rows with
    // them (a later quota given a freed code must not inherit them), and
    // lowers the Count of the section list's current row by the number
    // deleted. The number deleted. Marks Quotas.
    std::int16_t Quotas_Delete(basPublic::GridAccess& grid);
    // The quota whose code cell was typed over from lngOld to lngNew: store()
    // stores the edited row of rsSubList (false when refused: nothing
    // written, false); its consumption rows take the new code. A code that
    // another quota holds is refused by the key and nothing moves. Marks
    // Quotas and Values when the code changed.
    bool Quota_Recode(std::int32_t lngOld, std::int32_t lngNew, const std::function<bool()>& store);
    // Adds a consumption row (DECode the current quota, RCJCode) to rsValue
    // for each code it does not consume yet; codes consumed already are passed
    // over. Marks Values when one was added.
    void Values_Add(const QList<std::int16_t>& rcjCodes);
    // Deletes the current quota's consumption rows of those resource codes.
    // Marks Values.
    void Values_Delete(const QList<std::int32_t>& rcjCodes);
    // Marks a change of the library's rows (see Change).
    void Changes_Mark(Change change);

signals:
    // The library's rows were written anew: the chapter tree and the quota
    // grid that show the library read them again.
    void ListReloaded();
    // A section was added (Section_Add): the chapter tree inserts the row the
    // section list stands on.
    void SectionAdded();
    // Quotas were added, deleted or given another code: the quota grid shows
    // its rows again.
    void QuotasChanged();
    // The current quota's consumption rows changed (added, deleted, recoded):
    // the consumption grid reads them again.
    void ValuesChanged();

private:
    // The open database; raises "定额库未能打开：" & dbPath when there is none.
    dao::Database& Db() const;
    int SectionLength() const;
    QString Text_Get(const QString& strField);
    void Text_Set(const QString& strField, const QString& strText);
    void TipText_Create();
    // The consumption rows of quota lngCode in resource-code order, each with
    // its item in the library's price list (ItemName, ItemUnit, ItemValue,
    // ItemOwn = 1 for an own item), as one snapshot.
    std::shared_ptr<dao::Recordset> Value_Items(std::int32_t lngCode);
    void List_DEDJ_Merge(dao::Recordset& rsItems);

    std::int32_t lngDECode_ = 0;
    QString strDBPath_;
    std::shared_ptr<dao::Database> db_;
    dao::ChangeMarks marks_{kMarkTables};
    dao::ChangeMarks editMarks_{kEditMarkTables};  // marks of the library's own database
};
