#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/FileHead.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"
#include "platform/dao/ChangeMarks.h"

namespace dao {
class Recordset;
}
namespace costfile {
class ItemTreeTarget;
}
enum class FType : std::int16_t;  // database/Kinds.h

// One route (kind 10), independent-bridge (11), route bid-section (12) or bridge
// bid-section (13) file of the open project. The data-access object makes it
// (`clsDB_Tarvo::File_XX_Load`: FID, then Name and intFType from the registry row);
// the project's collection `clsFiles_XX` owns it under its tree key and runs
// `List_Load`, which opens the item list once and loads the property sheet.
//
// Change notices: the file tells the windows that show its rows, through its
// Qt signals, that rows changed behind them; a window connects while it shows
// the file, so that a command that changes rows never needs to know which
// windows show them.
//
// The head (database/FileHead.h): the property sheet PropertyArray of 4
// columns, which the property window's grid edits in place; rsList the item
// list (every List row of the file, by Parent then intMe).
class clsFile_XX : public QObject, public SheetFileHead {
    Q_OBJECT
public:
    QString strNote;
    std::int16_t intPublishOption = 0;
    std::shared_ptr<dao::Recordset> rsSubList;
    std::shared_ptr<dao::Recordset> rsValue;

    // ---- current item and sub-item --------------------------------------------
    // Makes an item current. A code other than the current one (compared exactly)
    // is stored, rsList moves to its row and rsSubList reopens on its quota lines;
    // the same code changes none of this. Then, whatever the code, it says
    // CurrentItemChanged, and the window in the bottom pane follows rsList's
    // row. Every step that fails is skipped.
    void SetWBS(const QString& strWBS);
    const QString& WBS() const { return strWBS_; }
    // Makes a quota line current: rsValue reopens on its consumption rows.
    void SetDEID(std::int32_t lngDEID);
    std::int32_t DEID() const { return lngDEID_; }
    // True when rsList has the item; rsList then stands on it.
    bool ItemExisted(const QString& strWBS);
    // True when the item has formula rows or quota lines (quantity-times-price
    // rows do not count); rsSubList is not touched.
    bool SubItemExisted(const QString& strWBS);
    // Reopens rsSubList on the item's quota lines in DECount order (the whole
    // file's for the empty code).
    void SubList_Load(const QString& strWBS);

    // ---- item tree -------------------------------------------------------------
    // Rebuilds the tree from rsList: one node per row whose parent has a node
    // (top level: Parent "0" or ""), keyed by the row's bookmark as text, text
    // "number Name" (intMe; strMe below the top level of bid sections); a row
    // without a name is named "请输入名称" in the database. Then selects the
    // current item (the first row when there is none) and makes it current
    // again. Every step that fails is skipped.
    void initTreeView(costfile::ItemTreeTarget& treList_XM);

    // The value (column 2) of the named property; 0 when anything fails.
    double Property_Get(const QString& strName);
    // Stores the value, written "0.###", in column 2 of the named property and
    // rebuilds its display text. Nothing is written to the database.
    void Property_Set(const QString& strName, double dblPValue);
    // The file numbers (FileName.FID) of the file's unit-price file (property
    // "预算单价文件") and fee-rate file ("综合费率文件"), the property's value
    // as a whole number, halves to even as the run time converts to Long; 0 when
    // the sheet has no such row or the value lies outside the Long range (no file).
    std::int32_t FID_DJ();
    std::int32_t FID_FL();
    // The open item list itself (not a copy).
    std::shared_ptr<dao::Recordset> List() const { return rsList; }
    // Renames the file: the object's Name and the registry row's Name.
    void File_SetName(const QString& strNewName);
    // Rebuilds the display text of one row from its value and type: type 1 the
    // option "PValue) Name", type 2 the number, types 8 and 9 the registered
    // file's name, type 17 the name of the progressive scale in force; a
    // missing option, file or scale keeps the text.
    void Property_SetText(int intRow);
    // Fills the sheet from the file's Propertys rows and the template table of
    // its kind in the open project.
    void Property_Load();
    // Derives each row's value from its display text by type and writes the rows
    // whose value differs from Propertys.PValue.
    void Property_Save();
    // Copies the standard item template of the project kind into the file (both
    // bid-section kinds take the template of kind 12).
    void List_Init();
    // Opens the item list once (first filling it from the template while the
    // new-cost-file flag is raised) and loads the property sheet.
    void List_Load();

    // ---- property sheet: derived values ------------------------------------------
    // Sets "雨季施工增工率" and "冬季施工增工率" (memory only) from DEZG by the
    // file's kind (bid sections 12 and 13 as 10 and 11), season (0 rain, 1
    // winter) and the zones "雨季施工" and "冬季施工" of the fee-rate file that
    // "综合费率文件" names; a zone without a DEZG row gives 0. A fee-rate file
    // that is 0 or not in the project changes nothing.
    void Property_SetZG();
    // Writes the route length "路线公里长" into SLValue1 of every item of unit
    // "公路公里" of a route file, the bridge length "桥长米" into items of unit
    // "桥长米" of a bridge file; bid sections are left alone. rsList keeps its row.
    void SetSLValue1();

    // ---- items and quota rows -------------------------------------------------------
    // Adds item WBS_Parent.intMe (strMe intMe, Parent WBS_Parent, Class and
    // lngSort of the parent) and makes it rsList's current row. A parent that
    // has no row shows "根目录增加，未处理" and adds nothing.
    void List_AddNew(const QString& WBS_Parent, std::int16_t intMe);
    // Adds the standard item on which rsSource stands (WBS, strMe, intMe, Name,
    // Unit, Parent, Class) and makes it current; rsSource does not move.
    void List_AddNew_STD(dao::Recordset& rsSource);
    // Deletes the item row of the bookmark (a tree node key); its sub-items go
    // with it by the schema's cascade.
    void List_Delete(const QString& strBookmark);
    // Deletes every consumption row of the current quota line.
    void Values_Delete();
    // One consumption row of the current quota line per remaining row of the
    // library's rows (RCJCode, Value as DEValue), the base-price row 999 too;
    // rsSource ends at its end.
    void Value_AddNew(dao::Recordset& rsSource);
    // The mix-proportion rows of a quota of the budget library (DEPB_SJ) for the
    // current quota line: DEPBName the mix's name in library 1 ("" when it has no
    // such quota), TZPBValue = DEPBValue. A failing row is skipped.
    void TZPB_SJ_AddNew(std::int32_t lngDECode);
    // The material-content rows (DEPB_HL) for the current quota line: Name from
    // List_DEDJ ("" when missing), TZPBValue left empty. A failing row is skipped.
    void TZPB_HL_AddNew(std::int32_t lngDECode);
    // Completes the quota line just added to rsSubList: sets the item's isLM_DE
    // (once), makes the line current, has the library fill it (blnIn: the
    // standard library of the code's size, else the library selected in the
    // project) and converts the item's quantity into the quota's unit:
    // Value = SLValue1 * i / q ("0.000"; SLValue1 / q when i is 0), i and q the
    // leading numbers of the item's and the quota's unit. Item m3, 2500 and
    // quota 1000m3 give 2.500; item 100m2, 5 and quota 1000m2 give 0.500. No
    // conversion without both units, with q = 0 or while an import runs.
    void SubList_AfterInsert(bool blnIn);

    // ---- paste ------------------------------------------------------------------------
    // Copies quota line lngDEID (of any file) with its [Value], TZPB_HL, TZPB_SJ
    // and TZRCJ rows under the current item as a new line numbered its
    // DECount + DECount_Start; the new line is the current one (DEID only). A
    // DEID without a row copies nothing. Its TZZB rows do not come along.
    void Data_Paste(std::int32_t lngDEID, std::int16_t DECount_Start);
    // Adds a copy of rsFrom's current row to rsTo (FID this file, WBS the
    // current item, DECount rsFrom's + DECount_Start, DEID numbered by the
    // table) and makes its DEID the current one without reopening rsValue.
    void RecordPaste(dao::Recordset& rsFrom, dao::Recordset& rsTo, std::int16_t DECount_Start);
    // Copies the remaining rows of rsFrom into rsTo for the current item and
    // quota line (FID, WBS, DEID replaced). A column of rsTo that rsFrom lacks
    // raises 3265.
    void TablePaste(dao::Recordset& rsFrom, dao::Recordset& rsTo);
    // The same for rows of a transfer database: FID and DEID replaced, WBS kept,
    // SLValue1 and SLValue2 rounded "0.000", the isLM_* flags taken from an older
    // row's intMode (0 quota, 1 quantity times price, 2 formula) when the source
    // lacks them, columns the source lacks keep their defaults.
    void TableCopy(dao::Recordset& rsFrom, dao::Recordset& rsTo);

    // ---- transfer database --------------------------------------------------------------
    // Writes the file into the transfer database strDBPathTo: FileName,
    // Propertys, List, SubList, SubList_SLDJ, SubList_Fml, [Value], TZDJ,
    // TZPB_HL, TZPB_SJ, TZRCJ (TZFL for project kinds 4 and 6, TZZB for 6), then,
    // ignoring their errors, Value_JXCL, the unit-price file's List_DJ, the whole
    // List_DEDJ and the unit-price file's GYBB11 (these two empty when the file
    // names no unit-price file). Every table is made even when empty.
    void FileOutput(const QString& strDBPathTo);
    // Whose numbers the caller of FileInput maps afterwards.
    enum class InputMode { SingleFile, ProjectImport };
    // Reads the transfer database strFileName into this new, empty file of the
    // open project in one transaction (a savepoint inside the caller's): the
    // registry FID into FID_Input, the property values by Row, the items, the
    // individual prices, TZFL (project kinds 4, 6), the quantity-times-price and
    // formula rows, and each quota line under a new DEID with its [Value],
    // TZPB_HL, TZPB_SJ, TZRCJ (and TZZB in kind 6) rows; then reloads the list.
    // A single-file import resets "预算单价文件", "综合费率文件" and the items'
    // FID_DJ that name no file of the open project to 0. The file is read-only
    // (a Jet file of an older installation through its staged copy). A file that
    // cannot be opened (also a Jet file the staging cannot read completely) shows
    // its description, a line break and
    // "处理建议：请查看文件存放位置是否只读，并改为可读写！" and returns false; any
    // later error rolls back what was written and reaches the caller.
    bool FileInput(const QString& strFileName, InputMode mode = InputMode::SingleFile);

    // ---- printed sheet ----------------------------------------------------------------
    // Prints the sheet on report::NewLinePrinter() at size 8 from the margins:
    // "项目文件属性：" & Name, "name： text" per property, the unit-price and
    // fee-rate files' sheets, a blank line, "补充定额" and each supplementary
    // quota the file uses (libraries above 4) once; then ends the job. A missing
    // file, library or quota leaves its block out. Returns the PDF file the
    // virtual printer wrote (empty on a real printer or when the job failed).
    QString Property_Print();

signals:
    // The calculation rows of the file changed behind the windows (a
    // computation wrote their amounts): the sub-item pane reads the rows it
    // shows again, so that the new amounts show at once.
    void SubItemsChanged();
    // The work tables the reports read were written anew (the whole-file
    // computation, the project summary): the report shown on the tab "报表"
    // is read again, so that it shows the new figures at once.
    void ReportsChanged();
    // The bill's amounts changed behind the windows (an apportioning, its
    // clearing or undo, a price coefficient): the report window that shows the
    // bill reads it again on its row.
    void BillRowsChanged();
    // An item was made current (SetWBS). The window in the bottom pane shows
    // it: the sub-item pane selects "数量单价类" when isLM_SLDJ is set, else
    // "列表计算类" when isLM_Fml is set, else "定额计算类" bound to rsSubList, and
    // lets pending events run once; the quota library binds its selected
    // quotas to rsSubList and enables 删除 when there are rows.
    void CurrentItemChanged();
    // Items were added, removed or renumbered behind the windows (a
    // computation converted the bill layout, an import wrote the items): the
    // item list window reads its rows again and rebuilds its tree.
    void ItemsChanged();
    // An import wrote a line of its notes on this file (a record it could not
    // take as it stood): the item list window shows its page "文本" with the
    // line appended.
    void NoteLineAdded(const QString& line);
    // The file's fee-rate file was chosen anew (its property sheet saved with
    // another): the sub-item pane, while it shows "定额计算类", selects it
    // again, so that its quota lines and fee categories follow the new file.
    void FeeRateFileChanged();
    // The project import that wrote this file, the last it imported, is over:
    // the item list window shows the file's tree on "层次" with its current
    // item chosen as a click chooses it.
    void Imported();

public:
    // What a step changed, for the notices above.
    enum class Change : unsigned { Items = 1, SubItems = 2, BillRows = 4, Reports = 8, FeeRateFile = 16 };
    // The notices are raised by the commit, not by each command: a step that
    // changed rows marks what it changed, and the commit of the outermost
    // transaction of the system database raises each marked notice once
    // (SubItemsChanged, BillRowsChanged, ReportsChanged, FeeRateFileChanged,
    // then ItemsChanged); a mark made with no transaction open is raised at
    // once, and a rollback of the outermost transaction drops the marks (the
    // rows stand as the windows show them). The apportioning inside the
    // computation marks its bill rows; the computation's commit raises them
    // with its own.
    void Changes_Mark(Change change);
    void Items_Mark() { Changes_Mark(Change::Items); }
    // The tables whose rows call for each mark (dao::MarkCheck: the tests
    // fail a command that writes them and forgets its mark).
    static const dao::MarkMap kMarkTables;

private:
    dao::ChangeMarks marks_{kMarkTables};
    QString strWBS_;
    std::int32_t lngDEID_ = 0;
};

// The paste text of the sub-item window: the tab key, and on "定额计算类" the
// DEIDs of the selected rows ("定额计算类,1502,1507").
QString SubList_CopyText(const QString& strTabKey, const std::vector<std::int32_t>& deids);
// Copies that text to the clipboard (vb::Clipboard).
void SubList_Copy(const QString& strTabKey, const std::vector<std::int32_t>& deids);
// Pastes the clipboard's text into the current item of file: for "定额计算类"
// each DEID token through Data_Paste (offset: the item's line count before the
// paste), skipping tokens that are not numbers, in one transaction; then the
// item's lines are numbered 1..n in DECount order. Any other text changes
// nothing. A failure rolls the paste back, shows the error number and
// description, and returns false.
bool SubList_Paste(clsFile_XX& file);
