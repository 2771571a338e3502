#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/VariantArray.h"

namespace dao {
class Recordset;
}

// One unit-price file (kind 8) of the open project. Made by
// `clsDB_Tarvo::File_DJ_Load` (FID, Name, intFType); the collection `clsFiles_DJ`
// runs `List_Load`. The property sheet uses template table 10: columns 0 name,
// 1 display text, 2 value, 3 type. Row 6 holding 0 offers the file for sharing.
class clsFile_DJ {
public:
    std::shared_ptr<VariantArray> PropertyArray = std::make_shared<VariantArray>();
    std::int16_t ArrayRows = 0;
    QString FileNo;
    std::int32_t FID_Input = 0;
    std::int16_t intFType = 0;
    QString Name;
    std::shared_ptr<dao::Recordset> rsList;
    // The material being edited (set by the price list window) and the Where of
    // its source or freight leg being edited (set by the material pane).
    std::int16_t intCLCode = 0;
    QString strWhere;
    // The consumption rows of the quota row last completed (CLYJ_Value or
    // CLYF_Value of the material, its source or leg and the quota).
    std::shared_ptr<dao::Recordset> rsValue;

    void SetFID(std::int32_t lngFID) { lngFID_ = lngFID; }
    std::int32_t FID() const { return lngFID_; }

    double Property_Get(const QString& strName);
    void Property_Set(const QString& strName, double dblPValue);
    // Type 1 the option "PValue) Name"; 2 the number; 9 the fee-rate file's name;
    // 18 the road-maintenance fee and vehicle tax standard's name (a missing
    // standard is reported); other types keep the text.
    void Property_SetText(int intRow);
    void Property_Load();
    // Type 1: the number before ")" when there is one; 2: the text as a number;
    // 9: the FID of the project's fee-rate file at the position written before
    // ")"; others keep column 2. Writes the rows whose value changed.
    void Property_Save();
    // Opens the file's rows anew on every call and loads the property sheet.
    void List_Load();
    void File_SetName(const QString& strNewName);
    // Adds one row to rsValue per row of source (a quota's library consumption)
    // from its current row to its end: FID, Code := intCLCode, Where :=
    // strWhere, DECode and RCJCode from the source row, DEValue := its Value.
    // A row that cannot be added (one that exists already) is skipped.
    void Value_AddNew(dao::Recordset& source);

private:
    std::int32_t lngFID_ = 0;
};
