#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "database/FileHead.h"
#include "platform/VariantArray.h"
#include "platform/dao/ChangeMarks.h"

namespace dao {
class Recordset;
}
namespace report {
class LinePrinter;
}

// One fee-rate file (kind 9) of the open project. Made by
// `clsDB_Tarvo::File_FL_Load` (FID, Name, intFType); the collection `clsFiles_FL`
// runs `List_Load`. Its parameter sheet (template table 0) has five columns:
// 0 name, 1 display text, 2 value, 3 type, 4 fee item (XM_ID); row 0 is the
// region ("工程所在地", type 100). The head (database/FileHead.h): rsList the
// fee classes (List_FL).
class clsFile_FL : public QObject, public SheetFileHead {
    Q_OBJECT
public:
    // True after the fee-rate standard row's text could not be built because the
    // standard's registry row (kind 19) is missing; false once it was built.
    bool blnDEChanged = false;

    // Prints the sheet from the left page margin: a blank line, "费率文件属性："
    // and the name, then one line per row, its name, "： " and its display text.
    // The cost file prints its own sheet and this one on the same printer.
    void Property_Print(report::LinePrinter& printer);
    // The same on a document of its own (report::NewLinePrinter), ended.
    void Property_Print();

    // Appends the rows of source, from its current row to its end, to target
    // under this file's number: each target column, in the target's order, takes
    // the source column of its name ("FID" this file's number; a column the
    // source lacks keeps its default). A row whose Code the file already has (or
    // a row without a Code) is dropped; any other failure reaches the caller.
    void TableCopy(dao::Recordset& source, dao::Recordset& target);
    // Reads the transfer database at strPath (a ".FL" file) into this file: the
    // values of the property rows it holds for rows this file has, and its
    // List_FL rows under this file's number; then List_Load. A file whose
    // categories came without any rate (exported before its sheet was ever
    // confirmed) has its rates looked up from the imported sheet, as a new file
    // has; rates it brings are kept as they are. FID_Input becomes
    // the number the file had there. False, after a message and with nothing
    // written, when the database cannot be opened or holds no List_FL table; any
    // other failure rolls the import back and reaches the caller.
    bool FileInput(const QString& strPath);
    // Copies the registry row, the property rows and the List_FL rows of this
    // file, in that order, into the transfer database at strPath, which the
    // caller has just created. Errors reach the caller.
    void FileOutput(const QString& strPath);

    // Sets the region classes from the region number g in row 0: class a for the
    // fee items 21, 22, 31, 32 (3 for g in 0, 5, 18, 24-26, 30-33; 2 for 4, 11,
    // 15, 27-29; else 1) and class b for item 24 (2 for 18, 20, 24-26; else 1).
    // Rows from 2 on are looked at; their texts are rebuilt. Memory only.
    void setDQClass();
    double Property_Get(const QString& strName);
    void Property_Set(const QString& strName, double dblPValue);
    // The file number of the fee-rate standard in use ("费率标准").
    std::int32_t FID_FLDE();
    // The winter and rainy-season zones ("冬季施工", "雨季施工") as whole numbers.
    std::int32_t DJClass();
    std::int32_t YJClass();
    // rsList = the file's List_FL rows, reopened. A new file (empty list while
    // blnNewFL is raised) gets its twelve category rows, its sheet and the region
    // classes of its default region, the sheet saved and the rates looked up
    // from it (Property_Save, Property_Update); any other file its sheet only.
    void List_Load();
    // Rates of the list by category (Code) and column ("Value17").
    using KeptRates = std::set<std::pair<int, QString>>;
    // Takes the rates of every category from the standard by the parameters
    // (FLDE_Lookup), but those in kept, then forms the three sums of every row
    // of the list, all in one transaction. The current row of rsList is the
    // same afterwards. Says RatesChanged once the rates and sums are committed.
    void Property_Update(const KeptRates& kept = {});
    // The user confirms the sheet: it is stored (Property_Save), and the rates
    // are looked up again only when a parameter differs from what was stored,
    // or when the file's rates were never looked up; a sheet confirmed as it
    // was keeps every rate. A rate the stored parameters do not give (typed
    // into the list by hand, or brought by an import) that the new ones would
    // change is replaced only after the question that says how many and of
    // which categories: 否 keeps those and takes the others.
    void Property_Confirm();
    // The sums of the current row of rsList, each rounded to three decimals
    // (half away from zero): ZJFL = Value11 + ... + Value17, XCFL = Value21 + ...
    // + Value26, JJFL = Value31 + Value32; a Null rate counts as 0. Saves the row
    // and leaves it current. 0.1 + 0.2 + 0.0005 gives 0.301.
    void FLComput();
    void File_SetName(const QString& strNewName);
    // Types 1 and 100: the ParamOpt option of table 0, else the value & ") ";
    // type 0: the standard's Value_FLDE option, else the value & ") "; types 2
    // and 3: the number; type 19: the standard's name (a missing one is reported
    // and sets blnDEChanged).
    void Property_SetText(int intRow);
    void Property_Load();
    // Types 0 and 1: the number before ")" when there is one; 2 and 3: the text;
    // others keep column 2. Writes the rows whose value changed; a missing
    // Propertys row is not added.
    void Property_Save();

    // Marks the rates as written: the commit of the outermost transaction of
    // the system database says RatesChanged once (at once with no
    // transaction open; a rollback drops the mark), as the cost file does.
    void Rates_Mark();
    // The tables whose rows call for the mark (dao::MarkCheck).
    static const dao::MarkMap kMarkTables;

signals:
    // The rates and sums of the list were rewritten through the file object
    // (the panes bound to rsList show its rows again).
    void RatesChanged();

private:
    dao::ChangeMarks marks_{kMarkTables};
    // True when the file has categories and none of them carries a rate or a
    // sum (night works aside): its rates were never looked up.
    bool WithoutRates();
    // Adds the rows 1 to 12 named as strFLClass to the empty list of a new file
    // (night works Value13 = 0.5 for 9 and 10) and moves to the first row.
    void List_Init();
    // Rewrites the rates of the categories 1 to 12, but those in kept, from
    // the standard in use by the parameters of the sheet (see
    // clsFile_FL_Lookup.cpp).
    void FLDE_Lookup(const KeptRates& kept);
    // The rates of the list that the lookup by the parameters of sheet (its
    // first rowCount rows) would not leave as they are.
    KeptRates Rates_NotLookedUp(const VariantArray& sheet, int rowCount);
    // Asks whether the rates typed by hand are replaced; true for 是.
    bool Rates_AskReplace(const KeptRates& typed);
};
