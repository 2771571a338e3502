#include "unitprice/clsFile_DJ.h"

#include <QPointer>

#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/report/LinePrinter.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "unitprice/clsDB_Tarvo_DJ.h"

namespace {

// The property sheet of a unit-price file uses template table 10.
constexpr std::int16_t kDJTableNo = 10;

// The name of the registry row lngFID when that row is a file of the kind;
// empty (and false) otherwise.
bool FileNameOfKind(std::int32_t lngFID, FType type, QString& name) {
    dao::Recordset& tbl = *basMain::gclsDB_Tarvo->tblFileName;
    if (!FileRegistry::Seek(tbl, lngFID)) return false;
    if (tbl.Fields(QStringLiteral("FType")).Value().ToInt() != Kinds::ToInt(type)) return false;
    name = tbl.Fields(QStringLiteral("Name")).Value().ToString();
    return true;
}

// Whether tables 09 to 12 hold rows of the unit-price file lngFID.
bool BudgetPricesComputedBefore(clsDB_Tarvo& db, std::int32_t lngFID) {
    for (const char* table : {"GYBB09", "GYBB10", "GYBB11", "GYBB12"})
        if (!db.Database()
                 ->OpenRecordset(QStringLiteral("SELECT 1 FROM %1 WHERE FID = ").arg(QLatin1String(table)) +
                                     dao::Num(lngFID) + QStringLiteral(" LIMIT 1"),
                                 dao::dbOpenSnapshot)
                 ->IsEOF())
            return true;
    return false;
}

}  // namespace

void clsFile_DJ::Property_Print(report::LinePrinter& printer) {
    const double left = basMain::lngLeftTwips;
    printer.Print({QStringLiteral("\n")});
    printer.SetCurrentX(left);
    printer.Print({QStringLiteral("单价文件属性：") + Name});
    const int rows = std::min<int>(ArrayRows, PropertyArray->RowCount());
    for (int i = 0; i < rows; ++i) {
        printer.SetCurrentX(left);
        printer.Print({PropertyArray->Text(i, 0) + QStringLiteral("： ") + PropertyArray->Text(i, 1)});
    }

    if (!rsList) return;
    // The resources that users added and this file prices.
    auto clone = rsList->Clone();
    clone->SetFilter(QStringLiteral("IsNew <> 0"));
    auto rsNew = clone->OpenRecordset(dao::dbOpenSnapshot);
    if (rsNew->IsEOF()) return;
    using report::PrintItem;
    printer.SetCurrentX(left);
    printer.Print({QStringLiteral("新增工料机：")});
    printer.Print({PrintItem::Tab(10), QStringLiteral("代号"), PrintItem::Tab(20), QStringLiteral("名称"),
                   PrintItem::Tab(55), QStringLiteral("单位"), PrintItem::Tab(65), QStringLiteral("定额单价"),
                   PrintItem::Tab(75), QStringLiteral("预算单价")});
    for (; !rsNew->IsEOF(); rsNew->MoveNext()) {
        auto text = [&](const QString& field) { return rsNew->Fields(field).Value().ToString(); };
        printer.Print({PrintItem::Tab(10), text(QStringLiteral("Code")), PrintItem::Tab(20),
                       text(QStringLiteral("Name")), PrintItem::Tab(55), text(QStringLiteral("Unit")),
                       PrintItem::Tab(65), text(QStringLiteral("List_DEDJ.Value")), PrintItem::Tab(75),
                       text(QStringLiteral("List_DJ.Value"))});
    }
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
        case 1: text = PropertySheet::OptionText(kDJTableNo, static_cast<std::int16_t>(intRow), value); break;
        case 2: text = PropertySheet::ValueText(value); break;
        case 9:
            // A fee-rate file; a number naming no fee-rate file keeps the text.
            FileNameOfKind(PropertySheet::WholeNumber(value), FType::FL, text);
            break;
        case 18:
            if (!FileNameOfKind(PropertySheet::WholeNumber(value), FType::SJDE, text)) {
                vb::MsgBox(QStringLiteral("错误：不能定位养路费车船税标准，请在属性表中重新选择！") + vb::vbCrLf +
                           QStringLiteral("单价文件：") + Name);
                return;
            }
            break;
        default: return;
    }
    if (!text.isEmpty()) PropertyArray->SetValue(intRow, 1, text);
}

void clsFile_DJ::Property_Load() {
    std::shared_ptr<dao::Recordset> rs = basMain::gclsDB_Tarvo->Property_Load(FID(), kDJTableNo);
    ArrayRows = PropertySheet::Load(*PropertyArray, *rs, 4, [this](int row) { Property_SetText(row); });
}

// Type 1 an option, 2 a number, 9 the i-th fee-rate file of the project (a
// failing look-up keeps the value); in one transaction.
void clsFile_DJ::Property_Save() {
    using PropertySheet::TextRead;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Transaction trans(db.Database());
    PropertySheet::Save(
        *PropertyArray, *db.tblPropertys, FID(),
        [](int type) {
            if (type == 1) return TextRead::Option;
            if (type == 2) return TextRead::Number;
            if (type == 9) return TextRead::File;
            return TextRead::Keep;
        },
        [](int, int position) -> std::int32_t {
            const auto file = basMain::OpenProject_File_FL(QString::number(position));
            return file ? file->FID() : 0;
        });
    trans.Commit();
}

void clsFile_DJ::List_Load() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    rsList = unitprice::List_DJ_Load(db, FID(), 0);
    rsCLComput = unitprice::CLComput_Load(db, FID());
    Property_Load();
    rsDEJX = unitprice::DEJX_Load(db, FID());
    // Budget prices computed before their age was kept (rows in tables 09 to
    // 12 and no print: an older database, the sample as shipped) count as
    // current as the file opens; from here on a change makes them due.
    if (!DJComput_Computed() && !DJComput_Due() && BudgetPricesComputedBefore(db, FID())) DJComput_Stamp();
}

void clsFile_DJ::File_SetName(const QString& strNewName) {
    Name = strNewName;
    basMain::gclsDB_Tarvo->File_SetName(FID(), strNewName);
}

std::shared_ptr<clsFile_DJ> unitprice::File_DJ_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    return FileRegistry::Make<clsFile_DJ>(*db.tblFileName, lngFID);
}

// The material pane reads the computed materials (a material joining or
// leaving enables its tabs; their prices follow the prices' mark) and, on the
// prices' mark, the sources and freight legs of the current material and
// their quotas (typed in the pane's quota grid or selected from the quota
// library, each marking the prices); the price list the prices and, beside
// them, the names, units and quota prices of the resource list (a row added
// with its code alone shows nowhere) and the machines' shift quotas; the
// reports of the file (tables 09 to 12) its prices.
const dao::MarkMap clsFile_DJ::kMarkTables{
    "clsFile_DJ",
    {{static_cast<unsigned>(Change::Materials), "Materials"}, {static_cast<unsigned>(Change::Prices), "Prices"}},
    {{"CLComput", static_cast<unsigned>(Change::Materials), true},
     {"CLComput", static_cast<unsigned>(Change::Materials) | static_cast<unsigned>(Change::Prices)},
     {"List_DJ", static_cast<unsigned>(Change::Prices)},
     {"List_DEDJ", static_cast<unsigned>(Change::Prices), false, true},
     {"DEJX", static_cast<unsigned>(Change::Prices)},
     {"CLYJ_List", static_cast<unsigned>(Change::Prices)},
     {"CLYF_List", static_cast<unsigned>(Change::Prices)},
     {"CLYJ_SubList", static_cast<unsigned>(Change::Prices)},
     {"CLYF_SubList", static_cast<unsigned>(Change::Prices)},
     {"GYBB09", static_cast<unsigned>(Change::Prices)},
     {"GYBB1*", static_cast<unsigned>(Change::Prices)}}};

void clsFile_DJ::Changes_Mark(Change change) {
    const clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    const QPointer<clsFile_DJ> self(this);
    marks_.Mark(db ? db->Database().get() : nullptr, static_cast<unsigned>(change), [self](unsigned bits) {
        if (self && (bits & static_cast<unsigned>(Change::Materials)) != 0) emit self->MaterialsChanged();
        if (self && (bits & static_cast<unsigned>(Change::Prices)) != 0) emit self->PricesChanged();
    }, FID());
}
