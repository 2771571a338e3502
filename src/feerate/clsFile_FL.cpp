/*
 * Keeps the parameter sheet of a fee-rate file in PropertyArray, where column 0 is the label, 1
 * the shown text, 2 the value, 3 the type and 4 the item number. Column 1 is derived:
 * Property_SetText rebuilds it from the other columns and has to run after a value changes.
 * List_Load opens the file and, for a new one with an empty list, also fills in the region classes
 * and stores the sheet. The database is reached through the shared basMain::gclsDB_Tarvo.
 */
#include "feerate/clsFile_FL.h"

#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Recordset.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

// The parameter sheet of a fee-rate file uses template table 0.
namespace {
constexpr std::int16_t kFLTableNo = 0;
}

double clsFile_FL::Property_Get(const QString& strName) { return PropertySheet::Get(*PropertyArray, strName); }

void clsFile_FL::Property_Set(const QString& strName, double dblPValue) {
    const int row = PropertySheet::Set(*PropertyArray, strName, dblPValue);
    // A negative row from Set leaves the texts untouched.
    if (row >= 0) Property_SetText(row);
}

std::int32_t clsFile_FL::FID_FLDE() { return PropertySheet::WholeNumber(Property_Get(QStringLiteral("费率标准"))); }

std::int32_t clsFile_FL::DJClass() { return PropertySheet::WholeNumber(Property_Get(QStringLiteral("冬季施工"))); }

std::int32_t clsFile_FL::YJClass() { return PropertySheet::WholeNumber(Property_Get(QStringLiteral("雨季施工"))); }

// Region classes by the region number g of row 0: class a of the winter fee
// items (21, 22, 31, 32) and class b of item 24.
void clsFile_FL::setDQClass() {
    // Row 0 holds the region number, so an empty sheet is left as it is.
    if (PropertyArray->RowCount() < 1) return;
    const int g = PropertyArray->Value(0, 2).ToInt();
    int a = 1;
    if (g == 0 || g == 5 || g == 18 || (g >= 24 && g <= 26) || (g >= 30 && g <= 33))
        a = 3;
    else if (g == 4 || g == 11 || g == 15 || (g >= 27 && g <= 29))
        a = 2;
    // b does not follow from a: region 18 gives a = 3 and b = 2, region 20 gives a = 1 and b = 2,
    // region 28 gives a = 2 and b = 1.
    const int b = (g == 18 || g == 20 || (g >= 24 && g <= 26)) ? 2 : 1;
    // Starts at row 2, so the region number in row 0 and the value in row 1 are never overwritten.
    for (int row = 2; row < PropertyArray->RowCount(); ++row) {
        const int item = PropertyArray->Value(row, 4).ToInt();
        if (item == 21 || item == 22 || item == 31 || item == 32) {
            PropertyArray->SetValue(row, 2, static_cast<std::int16_t>(a));
            Property_SetText(row);
        } else if (item == 24) {
            PropertyArray->SetValue(row, 2, static_cast<std::int16_t>(b));
            Property_SetText(row);
        }
    }
}

// Chooses the text by the row's type in column 3. An unlisted type, or a type 19 row whose
// standard is not found, returns early and keeps its former text.
void clsFile_FL::Property_SetText(int intRow) {
    const double value = PropertyArray->Value(intRow, 2).ToDouble();
    QString text;
    switch (PropertyArray->Value(intRow, 3).ToInt()) {
        case 1:
        case 100:
            text = PropertySheet::OptionText(kFLTableNo, static_cast<std::int16_t>(intRow), value);
            // Without an option text the bare number stands in: 3 shows as "3) ".
            if (text.isEmpty()) text = PropertySheet::ValueText(value) + QStringLiteral(") ");
            break;
        case 0: {
            std::shared_ptr<dao::Recordset> tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("Value_FLDE"));
            if (tbl) {
                // The key is standard, item number and value, so the text depends on the 费率标准 the
                // sheet holds at this moment, not on this row alone.
                tbl->Seek(QStringLiteral("="), {FID_FLDE(), PropertyArray->Value(intRow, 4).ToInt(), value});
                if (!tbl->NoMatch())
                    text = PropertySheet::ValueText(tbl->Fields(QStringLiteral("PValue")).Value().ToDouble()) +
                           QStringLiteral(") ") + tbl->Fields(QStringLiteral("Name")).Value().ToString();
            }
            if (text.isEmpty()) text = PropertySheet::ValueText(value) + QStringLiteral(") ");
            break;
        }
        case 2:
        case 3: text = PropertySheet::ValueText(value); break;
        case 19: {
            dao::Recordset& reg = *basMain::gclsDB_Tarvo->tblFileName;
            reg.Seek(QStringLiteral("="), {PropertySheet::WholeNumber(value)});
            // The number must also belong to a file of type FLDE; a registered file of another
            // kind counts as not found.
            if (!reg.NoMatch() && reg.Fields(QStringLiteral("FType")).Value().ToInt() == Kinds::ToInt(FType::FLDE)) {
                text = reg.Fields(QStringLiteral("Name")).Value().ToString();
                blnDEChanged = false;
            } else {
                vb::MsgBox(QStringLiteral("错误：不能定位费率标准，请在属性表中重新选择！") + QStringLiteral("\r\n") +
                               QStringLiteral("费率文件：") + Name,
                           vb::vbOKOnly);
                // Stays set until a later pass over a type 19 row finds its standard and clears
                // it.
                blnDEChanged = true;
                return;
            }
            break;
        }
        default: return;
    }
    PropertyArray->SetValue(intRow, 1, text);
}

void clsFile_FL::Property_Load() {
    std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Property_FL_Load(FID());
    // Load gets Property_SetText as its callback, so loaded rows take their texts by the same
    // rules as edited ones.
    ArrayRows = PropertySheet::Load(*PropertyArray, *rs, 5, [this](int row) { Property_SetText(row); });
}

// Types 0 and 1 options, 2 and 3 numbers.
void clsFile_FL::Property_Save() {
    using PropertySheet::TextRead;
    // Types 19 and 100 fall to Keep, although Property_SetText gives them texts as well.
    PropertySheet::Save(*PropertyArray, *basMain::gclsDB_Tarvo->tblPropertys, FID(), [](int type) {
        if (type == 0 || type == 1) return TextRead::Option;
        if (type == 2 || type == 3) return TextRead::Number;
        return TextRead::Keep;
    });
}

void clsFile_FL::List_Load() {
    rsList = basMain::gclsDB_Tarvo->List_FL_Load(FID());
    // Both conditions are needed: an empty list with blnNewFL off is only loaded, and a list that
    // has rows is never initialised again.
    if (rsList->RecordCount() == 0 && basMain::blnNewFL) {
        List_Init();
        Property_Load();
        // Needs the loaded sheet, since it reads the region from row 0 and changes rows in place;
        // it must also precede Property_Save, or the classes would not be stored.
        setDQClass();
        // The sheet as the file starts with it is stored and its rates looked
        // up, as a first confirmation of the sheet would: a file never opened
        // prices with the rates its parameters call for, not with 0.
        Property_Save();
        Property_Update();
    } else {
        Property_Load();
    }
}

void clsFile_FL::Property_Print(report::LinePrinter& printer) {
    const auto line = [&](const QString& text) {
        printer.SetCurrentX(basMain::lngLeftTwips);
        printer.Print({text});
    };
    line(QStringLiteral("\n"));
    line(QStringLiteral("费率文件属性：") + Name);
    // Stops at the smaller of the two counts, so no row beyond the array is read.
    for (int row = 0; row < ArrayRows && row < PropertyArray->RowCount(); ++row)
        line(PropertyArray->Text(row, 0) + QStringLiteral("： ") + PropertyArray->Text(row, 1));
}

void clsFile_FL::Property_Print() {
    std::unique_ptr<report::LinePrinter> printer = report::NewLinePrinter();
    Property_Print(*printer);
    // Ends the document only here, where the printer was created; a caller of the other overload
    // passes its own printer and ends it itself.
    printer->EndDoc();
}

// Changes the name in memory and in the database together, since the printout and the message
// about a missing standard use the member Name.
void clsFile_FL::File_SetName(const QString& strNewName) {
    Name = strNewName;
    basMain::gclsDB_Tarvo->File_SetName(FID(), strNewName);
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_FL> clsDB_Tarvo::File_FL_Load(std::int32_t lngFID) {
    return FileRegistry::Make<clsFile_FL>(*tblFileName, lngFID);
}
