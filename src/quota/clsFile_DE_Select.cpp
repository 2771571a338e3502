// Selecting quotas into cost files and unit-price files, the consumption list
// with prices, and the base price of a quota.

#include <exception>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsFile_DJ.h"

namespace {

using dao::Num;

// The libraries shipped with the system: 1 the budget quotas, 2 the estimate
// quotas; above 4 a library is supplementary and its own items join the
// system price list when its quotas are selected.
constexpr std::int32_t kBudgetLibrary = 1;
constexpr std::int32_t kEstimateLibrary = 2;
constexpr std::int32_t kLastSystemLibrary = 4;

// Name, unit or price of a library item against the system item: a Null on
// either side is no difference.
bool Differs(const platform::Variant& a, const platform::Variant& b, bool number) {
    if (a.IsMissing() || b.IsMissing()) return false;
    if (number) return static_cast<float>(a.ToDouble()) != static_cast<float>(b.ToDouble());
    return a.ToString() != b.ToString();
}

}  // namespace

// SelectIn(code, target), for a caller that has just inserted (or re-coded)
// the target row and left it current:
//   1. the section: the List row whose Code is the first 4, 3, 3 or 1
//      characters of the code (kinds 1, 3, 5, 7); the quota: the SubList row of
//      the code. Either missing: "找不到定额 " & code, nothing written, no merge.
//   2. by basMain::intDESelectTo:
//      3, a cost file: the row gets DEType (library kind), FID_DE (library
//        number), ItemName (the section's name), SubItemName and Unit (the
//        quota's) and CodeText (basPublic::DE_Text); the selected cost file adds
//        every consumption row of the quota under its current sub-item (999
//        included), then, from library 1 or 2, the stabilised-soil contents and,
//        from library 1, the mortar and concrete mixes of the quota;
//      1 (freight) or 2 (source price), a unit-price file: the row gets
//        ItemName, SubItemName and Unit; the selected unit-price file adds the
//        consumption rows to the table it has open for its current material;
//      any other: nothing is written.
//   3. a supplementary library (number above 4) merges its own items that the
//      quota consumes into the system price list, in every mode.
// No transaction of its own and no error trapped: a caller may hold a
// transaction open while the merge asks its questions. False when step 1 found
// nothing (the message shown, nothing written), so that a caller holding a
// transaction can roll it back.
bool clsFile_DE::SelectIn(std::int32_t lngCode, dao::Recordset& target) {
    Db();
    const QString strCode = Num(lngCode);
    const QString notFound = QStringLiteral("找不到定额 ") + strCode;
    const int n = SectionLength();
    if (n <= 0 || !rsList) {
        vb::MsgBox(notFound);
        return false;
    }
    rsList->FindFirst(QStringLiteral("Code = ") + vb::Left(strCode, n));
    if (rsList->NoMatch() || !IsExist(lngCode)) {
        vb::MsgBox(notFound);
        return false;
    }
    const platform::Variant sectionName = rsList->Fields(QStringLiteral("Name")).Value();
    const platform::Variant quotaName = tblSubList->Fields(QStringLiteral("Name")).Value();
    const platform::Variant quotaUnit = tblSubList->Fields(QStringLiteral("Unit")).Value();
    const std::int16_t mode = basMain::intDESelectTo;
    // The quota's consumption rows, read once for the target and the merge.
    std::shared_ptr<dao::Recordset> rsItems = Value_Items(lngCode);
    if (mode == basMain::kDESelectToCostFile) {
        target.Edit();
        target[QStringLiteral("DEType")] = intFType;
        target[QStringLiteral("FID_DE")] = FID();
        target[QStringLiteral("ItemName")] = sectionName;
        target[QStringLiteral("SubItemName")] = quotaName;
        target[QStringLiteral("Unit")] = quotaUnit;
        target[QStringLiteral("CodeText")] = basPublic::DE_Text(FID(), strCode);
        target.Update();
        if (std::shared_ptr<clsFile_XX> file = basMain::OpenProject_SelectedFile_XX()) {
            file->Value_AddNew(*rsItems);
            if (FID() == kBudgetLibrary || FID() == kEstimateLibrary) file->TZPB_HL_AddNew(lngCode);
            if (FID() == kBudgetLibrary) file->TZPB_SJ_AddNew(lngCode);
        }
    } else if (mode == basMain::kDESelectToFreight || mode == basMain::kDESelectToSourcePrice) {
        target.Edit();
        target[QStringLiteral("ItemName")] = sectionName;
        target[QStringLiteral("SubItemName")] = quotaName;
        target[QStringLiteral("Unit")] = quotaUnit;
        target.Update();
        if (std::shared_ptr<clsFile_DJ> file = basMain::OpenProject_SelectedFile_DJ()) file->Value_AddNew(*rsItems);
    }
    if (FID() > kLastSystemLibrary && !rsItems->IsBOF()) {
        rsItems->MoveFirst();
        List_DEDJ_Merge(*rsItems);
    }
    return true;
}

std::shared_ptr<dao::Recordset> clsFile_DE::Value_Items(std::int32_t lngCode) {
    return Db().OpenRecordset(
        QStringLiteral("SELECT [Value].DECode, [Value].RCJCode, [Value].Value, List_DEDJ.Code AS ItemCode, "
                       "List_DEDJ.Name AS ItemName, List_DEDJ.Unit AS ItemUnit, List_DEDJ.Value AS ItemValue, "
                       "IIF(List_DEDJ.IsNew <> 0, 1, 0) AS ItemOwn FROM [Value] LEFT JOIN List_DEDJ ON "
                       "List_DEDJ.Code = [Value].RCJCode WHERE [Value].DECode = :code ORDER BY [Value].RCJCode, "
                       "[Value].rowid"),
        dao::dbOpenSnapshot, {{QStringLiteral("code"), lngCode}});
}

// The library's own items (IsNew) that the quota consumes (the rows of
// Value_Items whose ItemOwn is 1, in resource-code order), into the system
// price list (clsDB_Tarvo::tblList_DEDJ):
//   - a code the system lacks is added with Code, Name, Unit, Value, as an own
//     item (IsNew true);
//   - a code whose Name, Unit or Value differs (a Null on either side is no
//     difference) asks, one question per item:
//       系统已存在代号为：1234的工料机，是否替换？
//       system name  unit  price
//       替换为：
//       library name  unit  price
//     Yes copies the library's Code, Name, Unit and Value over the system row
//     (its IsNew stays); No keeps the system row.
void clsFile_DE::List_DEDJ_Merge(dao::Recordset& rs) {
    dao::Recordset& sys = *basMain::gclsDB_Tarvo->tblList_DEDJ;
    const QString two = QStringLiteral("  ");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.Fields(QStringLiteral("ItemOwn")).Value().ToInt() != 1) continue;
        const platform::Variant code = rs.Fields(QStringLiteral("ItemCode")).Value();
        const platform::Variant name = rs.Fields(QStringLiteral("ItemName")).Value();
        const platform::Variant unit = rs.Fields(QStringLiteral("ItemUnit")).Value();
        const platform::Variant value = rs.Fields(QStringLiteral("ItemValue")).Value();
        sys.Seek(QStringLiteral("="), {code.ToQVariant()});
        if (sys.NoMatch()) {
            sys.AddNew();
            sys[QStringLiteral("Code")] = code;
            sys[QStringLiteral("Name")] = name;
            sys[QStringLiteral("Unit")] = unit;
            sys[QStringLiteral("Value")] = value;
            sys[QStringLiteral("IsNew")] = true;
            sys.Update();
            continue;
        }
        const platform::Variant sysName = sys[QStringLiteral("Name")].Value();
        const platform::Variant sysUnit = sys[QStringLiteral("Unit")].Value();
        const platform::Variant sysValue = sys[QStringLiteral("Value")].Value();
        if (!Differs(sysName, name, false) && !Differs(sysUnit, unit, false) && !Differs(sysValue, value, true))
            continue;
        const QString prompt =
            QStringLiteral("系统已存在代号为：") + code.ToString() + QStringLiteral("的工料机，是否替换？") +
            vb::vbCrLf + sysName.ToString() + two + sysUnit.ToString() + two + sysValue.ToString() + vb::vbCrLf +
            QStringLiteral("替换为：") + vb::vbCrLf + name.ToString() + two + unit.ToString() + two + value.ToString();
        if (!vb::AskDestructive(prompt)) continue;
        sys.Edit();
        sys[QStringLiteral("Code")] = code;
        sys[QStringLiteral("Name")] = name;
        sys[QStringLiteral("Unit")] = unit;
        sys[QStringLiteral("Value")] = value;
        sys.Update();
    }
}

std::shared_ptr<dao::Recordset> clsFile_DE::Value_Select(std::int32_t lngCode) {
    dao::Database& db = Db();
    if (lngCode == 0) lngCode = lngDECode_;
    // Every consumed code gets a price-list row (a stub holding only its code,
    // a standard item), so that the join below shows every consumption row.
    std::shared_ptr<dao::Recordset> rsMissing =
        db.OpenRecordset(QStringLiteral("SELECT Unit, RCJCode FROM [Value] LEFT JOIN List_DEDJ ON [Value].RCJCode = "
                                        "List_DEDJ.Code WHERE Unit IS NULL AND [Value].DECode =") +
                             Num(lngCode),
                         dao::dbOpenSnapshot);
    if (!rsMissing->IsEOF() && !tblList_DEDJ) throw dao::DbError(dao::errObjectNotFound, QStringLiteral("List_DEDJ"));
    for (; !rsMissing->IsEOF(); rsMissing->MoveNext()) {
        const platform::Variant code = rsMissing->Fields(QStringLiteral("RCJCode")).Value();
        tblList_DEDJ->Seek(QStringLiteral("="), {code.ToQVariant()});
        if (!tblList_DEDJ->NoMatch()) continue;  // an item without a unit stays as it is
        tblList_DEDJ->AddNew();
        tblList_DEDJ->Fields(QStringLiteral("Code")) = code;
        tblList_DEDJ->Fields(QStringLiteral("IsNew")) = false;
        tblList_DEDJ->Update();
    }
    return db.OpenRecordset(QStringLiteral("SELECT List_DEDJ.*, [Value].Value FROM List_DEDJ INNER JOIN [Value] ON "
                                           "List_DEDJ.Code = [Value].RCJCode WHERE [Value].DECode =") +
                                Num(lngCode) + QStringLiteral(" ORDER BY [Value].RCJCode MOD 1000, [Value].RCJCode"),
                            dao::dbOpenDynaset);
}

// The base price of the current quota: the sum of consumption × the library's
// own price over its rows other than 999, FORMAT "0" (halves away from zero:
// 12.5 gives 13). Rows whose item is missing from the library's price list, or
// has no price, add nothing; a quota without such rows gives no row.
std::shared_ptr<dao::Recordset> clsFile_DE::DE999_Load() {
    return Db().OpenRecordset(
        QStringLiteral("SELECT DECode, FORMAT(SUM([Value].Value * List_DEDJ.Value), '0') AS DE999 FROM [Value] "
                       "INNER JOIN List_DEDJ ON [Value].RCJCode = List_DEDJ.Code WHERE [Value].RCJCode <> 999 AND "
                       "[Value].DECode =") +
            Num(lngDECode_) + QStringLiteral(" GROUP BY DECode"),
        dao::dbOpenSnapshot);
}

// Writes the base price of the current quota (DECode) into its 999 row (added
// when missing) and into DE999 of the current row of rsSubList, which must be
// that quota. Example: 0.5 of an item priced 3 and 2 of an item priced 1.25
// give 4. A sum of Null (no joined row has a price) is 0; a quota without
// joined rows keeps its base price.
void clsFile_DE::DE999Comput() {
    std::shared_ptr<dao::Recordset> rs = DE999_Load();
    if (rs->IsEOF()) return;
    const double de999 =
        vb::Val(vb::Format(vb::Val(rs->Fields(QStringLiteral("DE999")).Value().ToString()), QStringLiteral("0")));
    if (!rsValue) SetDECode(lngDECode_);
    rsValue->FindFirst(QStringLiteral("RCJCode = 999"));
    if (rsValue->NoMatch()) {
        rsValue->AddNew();
        (*rsValue)[QStringLiteral("DECode")] = lngDECode_;
        (*rsValue)[QStringLiteral("RCJCode")] = static_cast<std::int16_t>(999);
    } else {
        rsValue->Edit();
    }
    (*rsValue)[QStringLiteral("Value")] = de999;
    rsValue->Update();
    if (!rsSubList) throw dao::DbError(dao::errNoCurrentRecord, QStringLiteral("SubList"));
    rsSubList->Edit();
    (*rsSubList)[QStringLiteral("DE999")] = de999;
    rsSubList->Update();
}

std::shared_ptr<dao::Recordset> clsFile_DE::SubList_DEPB_SJ_Load() {
    return Db().OpenRecordset(QStringLiteral("SELECT * FROM SubList WHERE Code BETWEEN 4116001 And 4116020 OR Code "
                                             "BETWEEN 4117001 And 4117065"),
                              dao::dbOpenSnapshot);
}
