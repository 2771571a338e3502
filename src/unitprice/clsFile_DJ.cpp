#include "unitprice/clsFile_DJ.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"

#include "database/FileRegistry.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"

// The property sheet of a unit-price file uses template table 10.
namespace {
constexpr std::int16_t kTableNo = 10;
}

double clsFile_DJ::Property_Get(const QString& strName) { return PropertySheet::Get(*PropertyArray, strName); }

void clsFile_DJ::Property_Set(const QString& strName, double dblPValue) {
    const int row = PropertySheet::Set(*PropertyArray, strName, dblPValue);
    if (row >= 0) Property_SetText(row);
}

void clsFile_DJ::Property_SetText(int intRow) {
    const double value = PropertyArray->Value(intRow, 2).ToDouble();
    QString text;
    switch (PropertyArray->Value(intRow, 3).ToInt()) {
        case 1: text = PropertySheet::OptionText(kTableNo, static_cast<std::int16_t>(intRow), value); break;
        case 2: text = PropertySheet::ValueText(value); break;
        case 9:
        case 18: text = PropertySheet::FileNameText(static_cast<std::int32_t>(value)); break;
        default: return;
    }
    if (!text.isEmpty()) PropertyArray->SetValue(intRow, 1, text);
}

void clsFile_DJ::Property_Load() {
    std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Property_Load(FID(), kTableNo);
    ArrayRows = PropertySheet::Fill(*PropertyArray, *rs, 4);
    for (int row = 0; row < PropertyArray->RowCount(); ++row) Property_SetText(row);
}

void clsFile_DJ::Property_Save() {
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
        } else if (type == 9 && PropertySheet::NumberBeforeParen(text, number)) {
            // The i-th fee-rate file of the project; a failing look-up keeps the value.
            if (auto file = basMain::OpenProject_File_FL(QString::number(static_cast<int>(number))))
                value = file->FID();
        }
        PropertyArray->SetValue(row, 2, value);
        PropertySheet::Store_PValue(tbl, FID(), row, value);
    }
}

// The price lists, the material computation rows and the machine rows are
// opened by the unit-price part of the program; here the property sheet.
void clsFile_DJ::List_Load() { Property_Load(); }

void clsFile_DJ::File_SetName(const QString& strNewName) {
    Name = strNewName;
    basMain::gclsDB_Tarvo->File_SetName(FID(), strNewName);
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_DJ> clsDB_Tarvo::File_DJ_Load(std::int32_t lngFID) {
    return FileRegistry::Make<clsFile_DJ>(*tblFileName, lngFID);
}

void clsFile_DJ::Property_Print(report::LinePrinter& printer) {
    printer.Print({QStringLiteral("\n")});
    printer.SetCurrentX(basMain::lngLeftTwips);
    printer.Print({QStringLiteral("单价文件属性：") + Name});
    for (int row = 0; row < ArrayRows; ++row) {
        printer.SetCurrentX(basMain::lngLeftTwips);
        printer.Print({PropertyArray->Text(row, 0) + QStringLiteral("： ") + PropertyArray->Text(row, 1)});
    }
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT List_DJ.Code AS Code, Name, Unit, List_DEDJ.Value AS DEValue, List_DJ.Value AS DJValue "
                       "FROM List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = List_DEDJ.Code WHERE List_DJ.FID = ") +
            QString::number(FID()) + QStringLiteral(" AND IsNew <> 0 ORDER BY List_DJ.Code Mod 1000"),
        dao::dbOpenSnapshot);
    if (rs->IsEOF()) return;
    using report::PrintItem;
    printer.SetCurrentX(basMain::lngLeftTwips);
    printer.Print({QStringLiteral("新增工料机：")});
    printer.Print({PrintItem::Tab(10), "代号", PrintItem::Tab(20), "名称", PrintItem::Tab(55), "单位",
                   PrintItem::Tab(65), "定额单价", PrintItem::Tab(75), "预算单价"});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const auto text = [&](const char* field) { return rs->Fields(QLatin1String(field)).Value().ToString(); };
        printer.Print({PrintItem::Tab(10), text("Code"), PrintItem::Tab(20), text("Name"), PrintItem::Tab(55),
                       text("Unit"), PrintItem::Tab(65), text("DEValue"), PrintItem::Tab(75), text("DJValue")});
    }
}
