#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/VariantArray.h"

namespace dao {
class Recordset;
}  // namespace dao

// One route (kind 10), independent-bridge (11), route bid-section (12) or bridge
// bid-section (13) file of the open project. The data-access object makes it
// (`clsDB_Tarvo::File_XX_Load`: FID, then Name and intFType from the registry row);
// the project's collection `clsFiles_XX` owns it under its tree key and runs
// `List_Load`, which opens the item list once and loads the property sheet.
class clsFile_XX {
public:
    // The property sheet: ArrayRows rows by 4 columns (0 name, 1 display text,
    // 2 value, 3 type); the row index is the property's Row in its template
    // table. The property window's grid edits this very object.
    std::shared_ptr<VariantArray> PropertyArray = std::make_shared<VariantArray>();
    std::int16_t ArrayRows = 0;
    QString FileNo;
    std::int32_t FID_Input = 0;
    QString strNote;
    std::int16_t intPublishOption = 0;
    QString Name;
    std::int16_t intFType = 0;
    // The item list (every List row of the file, by Parent then intMe); empty
    // until List_Load.
    std::shared_ptr<dao::Recordset> rsList;
    std::shared_ptr<dao::Recordset> rsSubList;
    std::shared_ptr<dao::Recordset> rsValue;

    void SetFID(std::int32_t lngFID) { lngFID_ = lngFID; }
    std::int32_t FID() const { return lngFID_; }

    // The value (column 2) of the named property; 0 when anything fails.
    double Property_Get(const QString& strName);
    // Stores the value, written "0.###", in column 2 of the named property and
    // rebuilds its display text. Nothing is written to the database.
    void Property_Set(const QString& strName, double dblPValue);
    // The open item list itself (not a copy).
    std::shared_ptr<dao::Recordset> List() const { return rsList; }
    // Renames the file: the object's Name and the registry row's Name.
    void File_SetName(const QString& strNewName);
    // Rebuilds the display text of one row from its value and type: type 1 the
    // option "PValue) Name", type 2 the number, types 8 and 9 the registered
    // file's name; a missing option or file keeps the text.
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

    // --- quota lines (what quota selection uses) ----------------------------------
    // The current quota sub-item; setting it reopens rsValue with its consumption rows.
    std::int32_t DEID() const { return lngDEID_; }
    void SetDEID(std::int32_t lngDEID);
    // Adds one consumption row to rsValue per row of source from its current row
    // to its end: FID, DEID (the current sub-item), RCJCode, DEValue := Value.
    void Value_AddNew(dao::Recordset& source);
    // The shipped stabilised-soil contents (DEPB_HL) of a quota into TZPB_HL of
    // the current sub-item: CLCode, DEPBValue := Value, Name from the system
    // price list. Nothing for a quota without any; errors are ignored.
    void TZPB_HL_AddNew(std::int32_t lngDECode);
    // The shipped mortar and concrete mixes (DEPB_SJ) of a quota into TZPB_SJ of
    // the current sub-item: DEPBCode := PBCode, DEPBWork := RGWork, DEPBValue and
    // TZPBValue := Value, DEPBName the name of the mix quota in the project's
    // budget library 1 (the mix row's own name when the project lacks it).
    // Nothing for a quota without any; errors are ignored.
    void TZPB_SJ_AddNew(std::int32_t lngDECode);

private:
    std::int32_t lngFID_ = 0;
    std::int32_t lngDEID_ = 0;
};
