#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/VariantArray.h"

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
// region ("工程所在地", type 100).
class clsFile_FL {
public:
    std::shared_ptr<VariantArray> PropertyArray = std::make_shared<VariantArray>();
    std::int16_t ArrayRows = 0;
    QString FileNo;
    std::int32_t FID_Input = 0;
    std::int16_t intFType = 0;
    QString Name;
    std::shared_ptr<dao::Recordset> rsList;
    // True after the fee-rate standard row's text could not be built because the
    // standard's registry row (kind 19) is missing; false once it was built.
    bool blnDEChanged = false;

    void SetFID(std::int32_t lngFID) { lngFID_ = lngFID; }
    std::int32_t FID() const { return lngFID_; }

    // Prints from the left margin a blank line, "费率文件属性：" & Name and one line
    // "name： text" per property. The job goes on.
    void Property_Print(report::LinePrinter& printer);

    // Sets the region classes from the region number g in row 0: class a for the
    // fee items 21, 22, 31, 32 (3 for g in 0, 5, 18, 24-26, 30-33; 2 for 4, 11,
    // 15, 27-29; else 1) and class b for item 24 (2 for 18, 20, 24-26; else 1).
    // Rows from 2 on are looked at; their texts are rebuilt. Memory only.
    void setDQClass();
    double Property_Get(const QString& strName);
    void Property_Set(const QString& strName, double dblPValue);
    // The file number of the fee-rate standard in use ("费率标准").
    std::int32_t FID_FLDE();
    void List_Load();
    // Refills the file's rates from its standard by its parameters; the rate
    // lookup belongs to the fee-rate computation.
    void Property_Update();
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

private:
    std::int32_t lngFID_ = 0;
};
