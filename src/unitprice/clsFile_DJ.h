#pragma once

#include <QObject>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "database/FileHead.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"
#include "platform/dao/ChangeMarks.h"

namespace dao {
class Recordset;
}
namespace report {
class LinePrinter;
}

// One unit-price file (kind 8) of the open project. Made by
// `unitprice::File_DJ_Load` (FID, Name, intFType); the collection `clsFiles_DJ`
// runs `List_Load`. The property sheet uses template table 10: columns 0 name,
// 1 display text, 2 value, 3 type; the array row is the property's Row. Row 6
// holding 0 offers the file for sharing.
// The head (database/FileHead.h): rsList the price list,
// unitprice::List_DJ_Load(FID, 0).
class clsFile_DJ : public QObject, public SheetFileHead {
    Q_OBJECT

public:
    // The computed materials: unitprice::CLComput_Load(FID).
    std::shared_ptr<dao::Recordset> rsCLComput;
    // The freight legs and the sources of the current material (intCLCode), set
    // by the price list pane.
    std::shared_ptr<dao::Recordset> rsCLYF_List;
    std::shared_ptr<dao::Recordset> rsCLYJ_List;
    // The quotas of the current freight leg and source, set by the material pane.
    std::shared_ptr<dao::Recordset> rsCLYF_SubList;
    std::shared_ptr<dao::Recordset> rsCLYJ_SubList;
    // The consumption rows of the quota last added to one of the two sub-lists.
    std::shared_ptr<dao::Recordset> rsValue;
    // The current source or freight origin (the Where of the CLYJ_ and CLYF_ rows).
    QString strWhere;
    // The machine shift quotas of the machines in the price list:
    // unitprice::DEJX_Load(FID).
    std::shared_ptr<dao::Recordset> rsDEJX;
    // Codes of the labour, material and machine rows last selected in the price
    // list pane; 0 until the first selection.
    std::int16_t intRGCode = 0;
    std::int16_t intCLCode = 0;
    std::int16_t intJXCode = 0;

    // Prints onto the caller's printer (report::NewLinePrinter(), font, size and
    // first line set by the caller): a blank line, "单价文件属性：" & Name at the
    // left margin, one line "name： text" per property, and, when the file prices
    // resources that users added (IsNew), "新增工料机：", the heading 代号 名称 单位
    // 定额单价 预算单价 at character columns 10, 20, 55, 65, 75 and one line per
    // such resource with its values as stored.
    void Property_Print(report::LinePrinter& printer);

    // Copies the rows of rsFrom, from its current row to its end, into rsTo as
    // rows of this file, field by field of rsTo by name: FID is this file's,
    // Where and TZText come from the source's Name and FZValue when blnTarvo5
    // (a version-5 project database), every other field from the source field
    // of the same name; a field the source lacks keeps the column default and a
    // field that cannot be set is left out. A row the target refuses (a key
    // taken, a missing parent row) is dropped. Returns the number dropped.
    int TableCopy(dao::Recordset& rsFrom, dao::Recordset& rsTo, bool blnTarvo5);
    // Reads the transfer database strFileName (".DJ") into this file, which must
    // have just been created for it (registry row, default properties, List_Load
    // done). Returns whether it imported; on false nothing was written.
    //   - A database that cannot be opened: its error's description, with
    //     "处理建议：请查看文件存放位置是否只读，并改为可读写！" when the file is
    //     read-only (OK box, the engine's text as details).
    //   - A database without a List_DJ table: "不是有效的单价文件：" & path.
    // Otherwise, with the status text "导入单价：" & path and the hourglass, in one
    // transaction: FID_Input from the first FileName row; the property values by
    // Row; the price rows; the exporting system's user resources that this file
    // prices merged into the dictionary (a missing code added, a differing one
    // replaced after a Yes); the seven build-up tables; then List_Load. A missing
    // table is skipped; rows the target refuses are reported in one box
    // "以下数据未能导入：" with a line "table：count" each. File numbers among the
    // properties: "养路费车船税标准" keeps a standard of this installation, else
    // the built-in standard 8; "高原生产费率文件" is set to 0 for a single-file
    // import and kept for the project import (blnProject), whose final pass maps
    // it. Any other failure rolls the import back and reaches the caller.
    bool FileInput(const QString& strFileName, bool blnProject = false);
    // Writes the file into the transfer database at strDBPathTo (created empty by
    // the caller): FileName, Propertys and List_DJ of the file, the whole
    // dictionary List_DEDJ, then CLComput, CLYF_List, CLYF_SubList, CLYF_Value,
    // CLYJ_List, CLYJ_SubList and CLYJ_Value of the file, every table created
    // even when empty. The status text "导出单价：" & path stays.
    void FileOutput(const QString& strDBPathTo);

    // The value of the named property; 0 (and nothing else) for a name the
    // template lacks.
    double Property_Get(const QString& strName);
    // Sets the named property's value, written "0.###" (0.12345 gives 0.123),
    // and its display text in memory; Property_Save writes it.
    void Property_Set(const QString& strName, double dblPValue);
    // The display text of a row from its value, by type: 1 the option
    // "PValue) Name"; 2 the number; 9 the name of the fee-rate file (a row of
    // kind 9); 18 the name of the road-maintenance fee and vehicle tax standard
    // (a row of kind 18; else the message "错误：不能定位养路费车船税标准，请在属性表中
    // 重新选择！" & CR LF & "单价文件：" & Name, and the text stays); other types
    // keep their text.
    void Property_SetText(int intRow);
    // Fills the sheet from the file's property rows (a row without a value loads as 0).
    void Property_Load();
    // Type 1: the number before ")" when there is one; 2: the text as a number;
    // 9: the FID of the project's fee-rate file at the position written before
    // ")" (no such file keeps the value); others keep column 2. Writes, in one
    // transaction, the rows whose value changed; a failure writes none.
    void Property_Save();
    // Opens anew, in this order: rsList, rsCLComput, the property sheet, rsDEJX.
    void List_Load();
    // Renames the file and writes FileName.Name (also an empty name).
    void File_SetName(const QString& strNewName);
    // Adds one row to rsValue per row of source (a quota's library consumption)
    // from its current row to its end: FID, Code := intCLCode, Where :=
    // strWhere, DECode and RCJCode from the source row, DEValue := its Value.
    // A row that cannot be added (one that exists already) is skipped.
    void Value_AddNew(dao::Recordset& source);

    // --- material build-up and budget price computation ---------------------------
    // Makes sure material intCode has its CLComput row: a new row gets ZXCount 1
    // and SHRate, ZXRate, BGRate, MZValue from the dictionary DECL (0 without a
    // DECL row); an existing row is left as it is. Says MaterialsChanged in
    // both cases.
    void CLComput_Insert(std::int16_t intCode);
    // Completes the quota row just added to rsCLYJ_SubList (basMain::intDESelectTo
    // 2) or rsCLYF_SubList (1); any other target does nothing. rsValue becomes the
    // row's consumption loader; the row's library (blnIn: the system library of
    // the code's size, else the one shown in the quota library window) selects
    // the quota into it ("找不到定额 " & code when no library answers). A unit
    // beginning with a number u sets Value = 1 / u (100m3 gives 0.01); for a
    // transport quota whose unit holds no "t" Value is divided by the material's
    // MZValue (its CLComput row); an MZValue of 0 shows
    // "错误：计算定额工程量时，毛重系数=0，材料代号：" & code & CR LF &
    // "处理建议：输入该材料毛重系数，并调整定额工程量!" and keeps 1 / u.
    void SubList_AfterInsert(bool blnIn);
    // The budget price computation of the file, in one transaction (a savepoint
    // inside a larger one): material prices from the build-up, machine shift
    // prices (table 11), the adjusted consumption of the material quotas, their
    // base prices and resource quantities, the auxiliary production (table 12)
    // and the price rows it needs, source prices, freight rates, material prices
    // again, tables 09 and 10, and a requery of rsList. An error rolls the whole
    // run back and reaches the caller; the warnings it shows do not stop it.
    void DJComput();
    // Whether the budget prices are older than what they stand on: the file
    // came in by an import, or its prices, properties, computed materials
    // (sources, freight legs, their quotas and consumption) or the shift quotas
    // of its machines changed since the end of its last DJComput. A file never
    // computed by this version is not due.
    bool DJComput_Due();
    // Whether the budget prices were computed here by this version (and the
    // file did not come in by an import since).
    bool DJComput_Computed();
    // Stores what the budget prices now stand on (the end of DJComput).
    void DJComput_Stamp();
    // Marks the budget prices due (the file came in by an import).
    void DJComput_MarkDue();
    // Recomputes the quota price of machine intCode when it is user-added
    // (IsNew) and has a DEJX row: KBValue = FORMAT(DE3 x labour price (rounded
    // to four decimals) + DE263 .. DE269 x the quota prices of 263 .. 269,
    // "0.00") and List_DEDJ.Value = DEBBValue + KBValue. Example: DE3 2 at 49.2
    // gives KBValue 98.40.
    void DEDJComput_JX(std::int16_t intCode);

    // "增加工料机" on the price list, in one transaction: each code of codes
    // the file does not price becomes a price row (FID, Code); a machine code
    // (a remainder modulo 1000 above 394, not 998, 999 nor 400) also gets a
    // shift quota row (DEJX, JXCode only) when the file's machine list is not
    // empty and the system has none for it. rsList is read again. Marks Prices
    // when a row was added; an error rolls the whole add back and reaches the
    // caller. Example: 101 and 1401 over a file that prices 101 add the price
    // row 1401 and, with machines listed, its DEJX row.
    void Prices_Add(const QList<std::int16_t>& codes);

    // What a step changed, for the notices below.
    enum class Change : unsigned { Materials = 1, Prices = 2 };
    // A step marks what it changed; the commit of the outermost transaction
    // of the system database raises each marked notice once (at once with no
    // transaction open; a rollback drops the marks), as the cost file does.
    void Changes_Mark(Change change);
    // The tables whose rows call for each mark (dao::MarkCheck).
    static const dao::MarkMap kMarkTables;

signals:
    // The file's computed materials changed (a material joined the
    // computation or left it): the material pane that shows the file enables
    // its tabs.
    void MaterialsChanged();
    // The prices were written anew (the budget price computation, the price
    // list filled from the quota prices, supply prices picked): the price
    // list, the material pane (its materials, legs or sources) and the
    // machine pane read their rows again, each on the row it stood on.
    void PricesChanged();

private:
    // The steps of DJComput.
    void DJComput_JX();
    void CL_TZDEValue();
    void CLYJ_FZAdd(std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode);
    void CLYF_FZAdd(std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode);
    void CLYJ_TZDE999();
    void CLYF_TZDE999();
    void CL_GYBB02_Make();
    // Reads the eight prices of codes 3 and 263 .. 269 of the price list as it
    // stands in the database: the quota prices (blnDE) or the budget prices; 0
    // for a code the list lacks. 269 is held as a currency amount.
    void JXPrice_Get(bool blnDE);

    dao::ChangeMarks marks_{kMarkTables};
    double dblPrice3_ = 0;
    double dblPrice263_[6] = {0, 0, 0, 0, 0, 0};  // 263 .. 268
    platform::Currency curPrice269_;
};
