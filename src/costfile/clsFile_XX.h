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
// The rows and records of one adjustment run (src/adjust/TZDE_Batch.h).
struct TZDE_Batch;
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

public:
    // ======== Cost computation (src/compute/clsFile_XX_Comput.cpp) ==============
    // The labour, material and machine analysis of the whole file (strWBS empty)
    // or of one item: adjusted consumption, quantities, item resource lists; and
    // always for the whole file the chapter roll-up, table 02 with auxiliary
    // production, extra labour days, positions, missing price rows of the
    // unit-price file, losses and the pages of table 02. False, with a message,
    // when the unit-price or (outside project kind 6) the fee-rate file is
    // missing (nothing changed) or an error stopped it (its writes undone).
    // One transaction; rsList keeps its row.
    bool RCJComput(const QString& strWBS);
    // The sub-item computation of the current item (of the whole file when no
    // item is current): the analysis, unit prices, the one question about
    // missing prices, amounts of the resource lists, quota rows and lines, and
    // for the whole file the renumbering of route and bridge files and the
    // machine-shift split; then the fee chain of the lines, the item sums, the
    // quantity-times-price rows and the formula rows (names not evaluated). One
    // transaction; an error shows its number and description and undoes the run.
    void Comput_FX();
    // The display numbers (strMe) of a route or bridge file in display order,
    // as the whole-file computation writes them before its analysis: chapters
    // of parts 1 to 3 in Chinese numerals, sections 1, 2, … through each
    // chapter, subsections 1, 2, … through each section (a moved item numbered
    // at its new place: the third section of a chapter reads "3"). Other kinds
    // keep their numbers (a bid section's are the bill's own).
    void DisplayNumbers_Set();
    // Table 02 in pages of intPageCols chapter columns: GYBB02F (quantities) and
    // GYBB02H (chapter names). Moves rsList. A failing statement shows its
    // message and the next runs ("章名称太长:" & name for a name too long).
    void GYBB02F_Set(std::int16_t intPageCols);
    // The maintenance labour days before handover found by the last analysis
    // (0 for a new object).
    double dblYHValue() const { return dblYHValue_; }

    // ---- formula names and formula rows (src/compute/clsFile_XX_Formula.cpp) ----
    // The value of a formula name for this file, a whole amount (FORMAT "0",
    // halves away from zero: 1234.5 gives 1235, -1234.5 gives -1235). The name is
    // compared exactly (full-width parentheses): the file totals "直接工程费",
    // "间接费", "建安费", "定额建安费" (建安费 - 直接工程费 + ZJDE) of GYBB03_Sum;
    // "一二三部分合计" (items 1 + 2 + 3 - 3.7 - 3.8 - 3.9, each rounded); the
    // table 02 quantities "总用电量" (code 267) and "人工工日总数" (codes 1 + 3);
    // "部颁规定家具购置费"; the progressive fees "累进办法建管费" (= its
    // "（定额建安费基数）" form), "累进办法建管费（建安费基数）",
    // "累进办法监理费（建安费基数）"; "部颁规定上涨预留费" (建安费 x ((1 + r %)^(n - 1)
    // - 1), so 5 % over 3 years is 10.25 %); any other text is an item code whose
    // JEValue is taken. A missing row (or an empty amount) reads 0. Values are
    // held as Currency (4 decimals). Reads by key through the standing
    // recordsets, writes nothing. A fee-rate file or DEFY row that cannot be
    // found for the furniture fee raises.
    platform::Currency JSGet(const QString& strFmlName);
    // The arithmetic expression of a formula: every "{name}" replaced by
    // JSGet(name) as a whole number with its sign, then every "%" by "/100":
    // "({4}-{3.7})*3%" with item 4 at 1000000 gives "(1000000-0)*3/100". A "{"
    // without "}" or a name that cannot be looked up shows "非法计算公式:" & the
    // formula (OK only) and gives the empty text.
    QString Fml_Expand(const QString& strFml);
    // Computes the formula rows of one item (all items for the empty code) in
    // ItemCount order: a row whose formula holds a "{" is expanded only when
    // blnAll, else it gets 0 and keeps its Note; an expanded expression is
    // written into Note and evaluated into JEValue (basPublic::Formula_Eval,
    // whole units; a formula that does not evaluate shows the error and gives
    // 0); an empty formula or expansion gives 0. Then the item sums
    // (SubList_Sum of "SubList_Fml"). Names see the item amounts as they stood
    // before the call.
    void SubList_Fml_Comput(const QString& strWBS, bool blnAll);

    // ---- quantity-times-price rows (src/compute/clsFile_XX_Fee.cpp) ----------
    // Computes the quantity-times-price rows of one item (all for the empty
    // code): JEValue = SLValue x DJValue = DE999 = RCJ999; the composite fees of
    // the row's fee class of the fee-rate file ("费率号" & n & "不存在！" once per
    // row whose class it lacks, which is then computed as class 0); equipment
    // fee, profit and tax at the file's rates where isZB, isLR, isSJ are set
    // (proposal estimates: "综合利税率" into ZBValue where isZB); JAValue, and
    // JADJ = JAValue / SLValue where SLValue <> 0; nothing rounded. Then the
    // item sums (SubList_Sum of "SubList_SLDJ"). The whole-file run of a bid
    // section first raises the day-work prices by the three "计日工…利税率"
    // percentages once, then clears and saves them.
    void SubList_SLDJ_Comput(const QString& strWBS);

    // ---- whole-file computation and totals (src/compute/clsFile_XX_Total.cpp) ----
    // The whole-file computation: the sub-item computation of every item, then
    // table 03 with its total row, the fee items of route and bridge files, table
    // 04-1 (not in proposal estimates), the detail rows of table 03, table 07,
    // the item estimate sheets when a paper size is set, and the closing totals
    // (bid sections: saved amounts, bill totals, apportioning, unit-price
    // analysis; route and bridge files: Comput_NotBD). One transaction: an error
    // shows its number and description and leaves the database as it was.
    // rsList stands on its row again afterwards. True when the run computed
    // the file to its end (the short run of SubList_Skip included, a question
    // answered so that it went on too); false when it was refused, declined,
    // ended by the bill totals or failed, each with its message shown.
    bool Comput();
    // The item rows of table 03 that carry an amount of their own: maintenance
    // before handover (route item 1.6.120, bridge item 1.1.200) priced from the
    // analysis' labour days, the greening subsidy of a route (1.6.60.10, not when
    // typed in or computed by formula) and, last, every part-1 item with a
    // typed-in amount.
    void GY03_Insert_List_Other();
    // Writes the item row of table 03 of strWBS with the full fee build-up of
    // dblValue: intJEMode 0 an amount booked as material, 1 labour days priced
    // with code 1; intFLType the fee class whose rates apply (0 none); blnZB,
    // blnLR, blnSJ switch equipment fee, profit and tax on. Nothing is rounded.
    // Route and bridge files also write the item's List.JEValue. An item the
    // file lacks is skipped.
    void GY03_Insert_NotLMDE(const QString& strWBS, double dblValue, std::int16_t intJEMode, bool blnZB, bool blnLR,
                             bool blnSJ, std::int16_t intFLType);
    // The fee items "施工技术装备费", "计划利润" and "税金" (or "综合利税费") of the
    // item list take ZBValue, LRValue and SJValue of the file's total row; the
    // first item of each name in rsList order.
    void List_SetGY03Sum();
    // The totals of a route or bridge file: roll-ups of the item tree between
    // the formula passes, parts 2 and 3 of proposal estimates, row 4 (parts 1
    // to 3), row 20, the file total T with row 22 (budgets, design estimates:
    // 20 - 21) or the indicator rows 24 and 26 (estimates), every item's share
    // of T and its amounts per unit of quantity (not when T is 0), then tables
    // 05 and 06.
    void Comput_NotBD();

private:
    // How a sub-item computation ended: the full run; the short run of a
    // whole-file computation (SubList_Skip), which leaves the tables as they
    // are; or stopped (refused, declined or failed, its message shown).
    enum class SubListEnd { Full, Short, Stopped };
    SubListEnd SubList_Comput(const QString& strWBS);
    // The short run of a whole-file computation (strWBS empty, the file's
    // Report row present, intSkip 1): true when it ran instead of the full one.
    bool SubList_Skip(const QString& strWBS);
    // The steps of RCJComput; Failed when an error undid the run.
    enum class RunEnd { Done, Refused, Failed };
    // written, when given, gets the consumption rows a run that ends Done has
    // just written with their quantities (every row of the file), for the
    // amounts of the same computation.
    RunEnd RCJComput_Run(const QString& strWBS, std::shared_ptr<TZDE_Batch>* written = nullptr);
    void GY02_FZ_Add();
    float SLValue_QT_Get();
    void List_SetDJ(const QString& strWBS);
    // The furniture purchase fee of JSGet: DEFY (region group, 0 road / 1
    // bridge, class) x (1 - 0.2 x "新建/改建") x length; 0 for bid sections.
    platform::Currency FurnitureFee();
    double dblYHValue_ = 0;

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
    // The sum of table 03's formula lines while a formula pass runs (table 03
    // does not change during it): read once for every name that takes it off.
    std::optional<double> fmlInGY03_;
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
