#include "costfile/clsFile_XX.h"

#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// The FID of the i-th unit-price (kind 8) or fee-rate (kind 9) file of the open
// project, in the order of the kind's collection; 0 when there is none at that position.
std::int32_t ProjectFileFID(std::int16_t intType, int position) {
    const QString key = QString::number(position);
    const Kinds::FileKind* kind = Kinds::FindFile(intType);
    if (kind && kind->group == Kinds::FileGroup::DJ) {
        auto file = basMain::OpenProject_File_DJ(key);
        return file ? file->FID() : 0;
    }
    auto file = basMain::OpenProject_File_FL(key);
    return file ? file->FID() : 0;
}

}  // namespace

double clsFile_XX::Property_Get(const QString& strName) {
    try {
        return PropertySheet::Get(*PropertyArray, strName);
    } catch (const std::exception&) {
        return 0;
    }
}

void clsFile_XX::Property_Set(const QString& strName, double dblPValue) {
    const int row = PropertySheet::Set(*PropertyArray, strName, dblPValue);
    if (row >= 0) Property_SetText(row);
}

void clsFile_XX::File_SetName(const QString& strNewName) {
    Name = strNewName;
    basMain::gclsDB_Tarvo->File_SetName(FID(), strNewName);
}

void clsFile_XX::Property_SetText(int intRow) {
    const double value = PropertyArray->Value(intRow, 2).ToDouble();
    const int type = PropertyArray->Value(intRow, 3).ToInt();
    QString text;
    switch (type) {
        case 1:
            text =
                PropertySheet::OptionText(basPublic::File_TableNo(intFType), static_cast<std::int16_t>(intRow), value);
            break;
        case 2: text = PropertySheet::ValueText(value); break;
        case 8:
        case 9: text = PropertySheet::FileNameText(static_cast<std::int32_t>(value)); break;
        default: return;
    }
    if (!text.isEmpty()) PropertyArray->SetValue(intRow, 1, text);
}

void clsFile_XX::Property_Load() {
    std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Property_Load(FID(), basPublic::File_TableNo(intFType));
    ArrayRows = PropertySheet::Fill(*PropertyArray, *rs, 4);
    for (int row = 0; row < PropertyArray->RowCount(); ++row) Property_SetText(row);
}

void clsFile_XX::Property_Save() {
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblPropertys;
    for (int row = 0; row < PropertyArray->RowCount(); ++row) {
        const int type = PropertyArray->Value(row, 3).ToInt();
        const QString text = PropertyArray->Text(row, 1);
        double value = PropertyArray->Value(row, 2).ToDouble();
        double number = 0;
        if (type == 1) {
            if (PropertySheet::NumberBeforeParen(text, number)) value = number;
        } else if (type == 2) {
            value = vb::Val(text);
        } else if ((type == 8 || type == 9) && PropertySheet::NumberBeforeParen(text, number)) {
            if (const std::int32_t fid = ProjectFileFID(static_cast<std::int16_t>(type), static_cast<int>(number)))
                value = fid;
        }
        PropertyArray->SetValue(row, 2, value);
        PropertySheet::Store_PValue(tbl, FID(), row, value);
    }
}

// Both bid-section kinds take the template of the route bid section (12).
void clsFile_XX::List_Init() {
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    const std::int16_t intTemplate = kind ? Kinds::ToInt(kind->itemTemplate) : intFType;
    basMain::gclsDB_Tarvo->List_Init(basPublic::OpenProject().PType, FID(), intTemplate);
}

void clsFile_XX::List_Load() {
    if (rsList) return;
    if (basMain::blnNewXX) List_Init();
    rsList = basMain::gclsDB_Tarvo->List_Load(FID());
    Property_Load();
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_XX> clsDB_Tarvo::File_XX_Load(std::int32_t lngFID) {
    return FileRegistry::Make<clsFile_XX>(*tblFileName, lngFID);
}
