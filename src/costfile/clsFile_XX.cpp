#include "costfile/clsFile_XX.h"

#include <QPointer>

#include <cmath>

#include "database/FileRegistry.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/PropertySheet.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "feerate/clsFile_FL.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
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

std::int32_t clsFile_XX::FID_DJ() { return PropertySheet::WholeNumber(Property_Get(QStringLiteral("预算单价文件"))); }

std::int32_t clsFile_XX::FID_FL() { return PropertySheet::WholeNumber(Property_Get(QStringLiteral("综合费率文件"))); }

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
            text = PropertySheet::OptionText(basPublic::File_TableNo(static_cast<FType>(intFType)),
                                             static_cast<std::int16_t>(intRow), value);
            break;
        case 2: text = PropertySheet::ValueText(value); break;
        case 8:
        case 9: text = PropertySheet::FileNameText(PropertySheet::WholeNumber(value)); break;
        case 17: {
            // The progressive scale in force: the name of its registry row.
            bool found = false;
            const QString name = PropertySheet::FileNameText(PropertySheet::WholeNumber(value), &found);
            if (found && basMain::gclsDB_Tarvo->tblFileName->Fields(QStringLiteral("FType")).Value().ToInt() ==
                             Kinds::ToInt(FType::JGDE))
                text = name;
            break;
        }
        default: return;
    }
    if (!text.isEmpty()) PropertyArray->SetValue(intRow, 1, text);
}

void clsFile_XX::Property_Load() {
    std::shared_ptr<dao::Recordset> rs =
        basMain::gclsDB_Tarvo->Property_Load(FID(), basPublic::File_TableNo(static_cast<FType>(intFType)));
    ArrayRows = PropertySheet::Load(*PropertyArray, *rs, 4, [this](int row) { Property_SetText(row); });
}

// Type 1 an option, 2 a number, 8 and 9 the unit-price and fee-rate file at a
// position of the project's collection.
void clsFile_XX::Property_Save() {
    using PropertySheet::TextRead;
    PropertySheet::Save(
        *PropertyArray, *basMain::gclsDB_Tarvo->tblPropertys, FID(),
        [](int type) {
            if (type == 1) return TextRead::Option;
            if (type == 2) return TextRead::Number;
            if (type == 8 || type == 9) return TextRead::File;
            return TextRead::Keep;
        },
        [this](int type, int position) { return ProjectFileFID(static_cast<std::int16_t>(type), position); });
    // A file picked from the list reads "2) 单价乙" until saved: the sheet then
    // keeps the file's name, as it shows it when loaded.
    for (int row = 0; row < PropertyArray->RowCount(); ++row) {
        const int type = PropertyArray->Value(row, 3).ToInt();
        if (type == 8 || type == 9) Property_SetText(row);
    }
}

// Both bid-section kinds take the template of the route bid section (12).
void clsFile_XX::List_Init() {
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    const FType intTemplate = kind ? kind->itemTemplate : static_cast<FType>(intFType);
    basMain::gclsDB_Tarvo->List_Init(basPublic::OpenProject().PType, FID(), intTemplate);
}

void clsFile_XX::List_Load() {
    if (rsList) return;
    if (basMain::blnNewXX) List_Init();
    rsList = basMain::gclsDB_Tarvo->List_Load(FID());
    Property_Load();
}

void clsFile_XX::SetWBS(const QString& strWBS) {
    if (strWBS != strWBS_) {
        strWBS_ = strWBS;
        try {
            // Codes are unique within a file: a current row of this code (an
            // item just added) is the row, and no search is needed.
            bool current = false;
            if (!rsList->IsEOF() && !rsList->IsBOF()) {
                try {
                    current = rsList->Fields(QStringLiteral("WBS")).Value().ToString() == strWBS;
                } catch (const std::exception&) {
                    // no current row (deleted): search
                }
            }
            if (!current) rsList->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
        } catch (const std::exception&) {
            // ignored: rsList stays where the search left it
        }
        try {
            SubList_Load(strWBS);
        } catch (const std::exception&) {
            // ignored: the bottom window binds what rsSubList holds
        }
    }
    emit CurrentItemChanged();
}

namespace {
constexpr unsigned kMarkItems = static_cast<unsigned>(clsFile_XX::Change::Items);
constexpr unsigned kMarkSubItems = static_cast<unsigned>(clsFile_XX::Change::SubItems);
constexpr unsigned kMarkBillRows = static_cast<unsigned>(clsFile_XX::Change::BillRows);
constexpr unsigned kMarkReports = static_cast<unsigned>(clsFile_XX::Change::Reports);
}  // namespace

// The item list reads the items (their amounts follow in the grid's own
// rows; an item added or removed rebuilds its tree), the sub-item pane the
// calculation rows and, through the current line, its consumption rows (the
// quota adjustment's), the report window the work tables (01 to 08; 09 to 12
// are the unit-price file's), and the bill's tables on either notice (the
// report chosen again reads them too).
const dao::MarkMap clsFile_XX::kMarkTables{
    "clsFile_XX",
    {{kMarkItems, "Items"},
     {kMarkSubItems, "SubItems"},
     {kMarkBillRows, "BillRows"},
     {kMarkReports, "Reports"},
     {static_cast<unsigned>(clsFile_XX::Change::FeeRateFile), "FeeRateFile"}},
    {{"List", kMarkItems, true},
     {"SubList", kMarkSubItems},
     {"SubList_SLDJ", kMarkSubItems},
     {"SubList_Fml", kMarkSubItems},
     {"Value", kMarkSubItems},
     {"BD*", kMarkBillRows | kMarkReports},
     {"GYBB01*", kMarkReports},
     {"GYBB02*", kMarkReports},
     {"GYBB03*", kMarkReports},
     {"GYBB04*", kMarkReports},
     {"GYBB05", kMarkReports},
     {"GYBB06", kMarkReports},
     {"GYBB07", kMarkReports},
     {"GYBB08*", kMarkReports},
     {"List_01_1", kMarkReports},
     {"RCJList_02_1", kMarkReports}}};

void clsFile_XX::Changes_Mark(Change change) {
    const clsDB_Tarvo* db = basMain::gclsDB_Tarvo.get();
    const QPointer<clsFile_XX> self(this);
    marks_.Mark(db ? db->Database().get() : nullptr, static_cast<unsigned>(change), [self](unsigned bits) {
        if (!self) return;
        auto marked = [bits](Change c) { return (bits & static_cast<unsigned>(c)) != 0; };
        if (marked(Change::SubItems)) emit self->SubItemsChanged();
        if (self && marked(Change::BillRows)) emit self->BillRowsChanged();
        if (self && marked(Change::Reports)) emit self->ReportsChanged();
        if (self && marked(Change::FeeRateFile)) emit self->FeeRateFileChanged();
        if (self && marked(Change::Items)) emit self->ItemsChanged();
    }, FID());
}

void clsFile_XX::SetDEID(std::int32_t lngDEID) {
    lngDEID_ = lngDEID;
    if (rsValue) rsValue->Close();
    rsValue = basMain::gclsDB_Tarvo->Value_Load(lngDEID);
}

bool clsFile_XX::ItemExisted(const QString& strWBS) {
    rsList->FindFirst(QStringLiteral("WBS = ") + dao::Quote(strWBS));
    return !rsList->NoMatch();
}

bool clsFile_XX::SubItemExisted(const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    if (!db.SubList_Fml_Load(FID(), strWBS)->IsEOF()) return true;
    return !db.SubList_Load(FID(), strWBS)->IsEOF();
}

void clsFile_XX::SubList_Load(const QString& strWBS) {
    if (rsSubList) rsSubList->Close();
    rsSubList = basMain::gclsDB_Tarvo->SubList_Load(FID(), strWBS);
}

void clsFile_XX::Property_SetZG() {
    const std::int32_t lngFID_FL = FID_FL();
    if (lngFID_FL == 0) return;
    std::shared_ptr<clsFile_FL> rates = basMain::OpenProject_File_FL(basPublic::File_Key(FType::FL, lngFID_FL));
    if (!rates) return;
    std::shared_ptr<dao::Recordset> tblDEZG = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("DEZG"));
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    const std::int16_t intKind = kind ? Kinds::ToInt(kind->seasonKind) : intFType;
    const auto rate = [&](int season, const QString& zone) {
        tblDEZG->Seek(QStringLiteral("="), {intKind, season, rates->Property_Get(zone)});
        return tblDEZG->NoMatch() ? 0.0 : tblDEZG->Fields(QStringLiteral("Value")).Value().ToDouble();
    };
    Property_Set(QStringLiteral("雨季施工增工率"), rate(0, QStringLiteral("雨季施工")));
    Property_Set(QStringLiteral("冬季施工增工率"), rate(1, QStringLiteral("冬季施工")));
}

void clsFile_XX::SetSLValue1() {
    const Kinds::FileKind* kind = Kinds::FindFile(intFType);
    if (!kind || !*kind->lengthUnit) return;
    const QString strUnit = QString::fromUtf16(kind->lengthUnit);
    const double dblLength = Property_Get(QString::fromUtf16(kind->lengthProperty));
    std::shared_ptr<dao::Recordset> rs = rsList->Clone();
    if (rs->IsEOF() && rs->IsBOF()) return;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields(QStringLiteral("Unit")).Value().ToString() != strUnit) continue;
        rs->Edit();
        rs->Fields(QStringLiteral("SLValue1")) = dblLength;
        rs->Update();
    }
}

// Declared with the file registry members of clsDB_Tarvo.
std::shared_ptr<clsFile_XX> clsDB_Tarvo::File_XX_Load(std::int32_t lngFID) {
    return FileRegistry::Make<clsFile_XX>(*tblFileName, lngFID);
}
