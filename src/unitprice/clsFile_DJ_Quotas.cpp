// The computed materials of a unit-price file and the quota rows of their
// source-price and freight computations.

#include <exception>

#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "quota/clsFile_DE.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

// Creates the computed-material rows of a unit-price file, fills the quota rows below them and
// adds price rows for newly used codes. A material starts in CLComput, keyed by file and code.
// When a quota is inserted in the freight or source-price list, its value rows are loaded into
// rsValue, a quota library is given the selection, and a proposed quantity is written back.
// Value_AddNew appends to that same rsValue, so it does nothing until one has been loaded. Freight
// quantities read MZValue from CLComput, so the material's row should exist first.
void clsFile_DJ::CLComput_Insert(std::int16_t intCode) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    auto tbl = db.Table_Get(QStringLiteral("CLComput"));
    if (!tbl) throw dao::DbError(dao::errInputTableNotFound, QStringLiteral("CLComput"));
    tbl->Seek(QStringLiteral("="), {FID(), intCode});
    if (tbl->NoMatch()) {
        dao::Recordset& decl = *db.tblDECL;
        decl.Seek(QStringLiteral("="), {intCode});
        tbl->AddNew();
        tbl->Fields(QStringLiteral("FID")) = FID();
        tbl->Fields(QStringLiteral("Code")) = intCode;
        tbl->Fields(QStringLiteral("ZXCount")) = 1;
        // A code without a declaration still gets its row, with ZXCount 1 and the four rate fields
        // left unset here.
        if (!decl.NoMatch()) {
            for (const char* field : {"SHRate", "ZXRate", "BGRate", "MZValue"})
                tbl->Fields(QLatin1String(field)) = decl.Fields(QLatin1String(field)).Value();
        }
        tbl->Update();
    }
    // Marked even when the row already existed and nothing was written.
    Changes_Mark(Change::Materials);
}

// Runs after a row was added to the freight or source-price list; intDESelectTo decides which, and
// any other mode leaves everything untouched.
void clsFile_DJ::SubList_AfterInsert(bool blnIn) {
    const std::int16_t mode = basMain::intDESelectTo;
    if (mode != basMain::kDESelectToFreight && mode != basMain::kDESelectToSourcePrice) return;
    const bool freight = mode == basMain::kDESelectToFreight;
    std::shared_ptr<dao::Recordset> rs = freight ? rsCLYF_SubList : rsCLYJ_SubList;
    if (!rs) return;
    // After an insert the current record need not be the new row, so the position is moved there
    // before its keys are read.
    rs->SetBookmark(rs->LastModified());
    const std::int32_t fid = rs->Fields(QStringLiteral("FID")).Value().ToInt();
    const auto code = static_cast<std::int16_t>(rs->Fields(QStringLiteral("Code")).Value().ToInt());
    const QString where = rs->Fields(QStringLiteral("Where")).Value().ToString();
    const std::int32_t deCode = rs->Fields(QStringLiteral("DECode")).Value().ToInt();
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    rsValue = freight ? unitprice::CLYF_Value_Load(db, fid, code, where, deCode)
                      : unitprice::CLYJ_Value_Load(db, fid, code, where, deCode);

    // The library of the code's size (from the grid) or the one the library window shows.
    std::shared_ptr<clsFile_DE> lib =
        blnIn ? basMain::OpenProject_File_DE(basPublic::DEID_FileKey(deCode)) : basMain::OpenProject_SelectedFile_DE();
    if (lib)
        lib->SelectIn(deCode, *rs);
    else
        vb::MsgBox(QStringLiteral("找不到定额 ") + QString::number(deCode));
    // SelectIn was handed this same recordset, so the position is set again before Unit is read
    // and the row edited.
    rs->SetBookmark(rs->LastModified());

    // The proposed quantity: one unit of the material (or one tonne of its freight).
    const QString unit = rs->Fields(QStringLiteral("Unit")).Value().ToString();
    // Val takes the leading number: "100m3" gives 100 and a quantity of 0.01. A unit without one,
    // such as "m3", gives 0 and leaves the row's quantity as it is.
    const double u = vb::Val(unit);
    if (unit.isEmpty() || u == 0) return;
    double value = 1 / u;
    // A freight unit without a lowercase "t" is converted by weight: "10m3" with an MZValue of 2.5
    // gives 0.1 / 2.5 = 0.04.
    if (freight && !unit.contains(QLatin1Char('t'))) {
        auto tbl = db.Table_Get(QStringLiteral("CLComput"));
        double mz = 0;
        if (tbl) {
            tbl->Seek(QStringLiteral("="), {fid, code});
            if (!tbl->NoMatch()) mz = tbl->Fields(QStringLiteral("MZValue")).Value().ToDouble();
        }
        // With no usable MZValue the user is told, and the undivided 1 / u is still stored below.
        if (mz != 0)
            value /= mz;
        else
            vb::MsgBox(QStringLiteral("错误：计算定额工程量时，毛重系数=0，材料代号：") + QString::number(code) +
                       vb::vbCrLf + QStringLiteral("处理建议：输入该材料毛重系数，并调整定额工程量!"));
    }
    rs->Edit();
    rs->Fields(QStringLiteral("Value")) = value;
    rs->Update();
}

// Copies from the source's current position to its end. File, material and place come from this
// object, not from the source, whose Value becomes DEValue.
void clsFile_DJ::Value_AddNew(dao::Recordset& source) {
    if (!rsValue) return;
    for (; !source.IsEOF(); source.MoveNext()) {
        try {
            rsValue->AddNew();
            (*rsValue)[QStringLiteral("FID")] = FID();
            (*rsValue)[QStringLiteral("Code")] = intCLCode;
            (*rsValue)[QStringLiteral("Where")] = strWhere;
            (*rsValue)[QStringLiteral("DECode")] = source[QStringLiteral("DECode")].Value();
            (*rsValue)[QStringLiteral("RCJCode")] = source[QStringLiteral("RCJCode")].Value();
            (*rsValue)[QStringLiteral("DEValue")] = source[QStringLiteral("Value")].Value();
            rsValue->Update();
        } catch (const std::exception&) {
            // ignored: the row is skipped and the next one added
            if (rsValue->EditMode() != dao::dbEditNone) rsValue->CancelUpdate();
        }
    }
}

namespace {

// Whether a newly priced code gets a machine shift quota row: a remainder
// modulo 1000 above 394 (machines), except the money codes 998 and 999 of
// every thousand and code 400 itself. 393 (a money code among the materials)
// gets none; 1400 gets one.
bool TakesShiftQuota(std::int16_t code) {
    // For 1400 the remainder is 400 but the whole code is not, so it passes; 1998 leaves 998 and
    // fails.
    const int rest = code % 1000;
    return rest > 394 && rest != 998 && rest != 999 && code != 400;
}

}  // namespace

void clsFile_DJ::Prices_Add(const QList<std::int16_t>& codes) {
    if (!rsList) return;
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Transaction unit(*db.Database());
    bool added = false;
    for (const std::int16_t code : codes) {
        // The clone is requeried for each code so that rows added earlier in this loop are found,
        // and a code repeated in the list is added once. Searching a clone leaves rsList's own
        // position alone.
        auto list = rsList->Clone();
        list->Requery();
        list->FindFirst(QStringLiteral("Code = ") + QString::number(code));
        if (!list->NoMatch()) continue;
        auto prices = db.Table_Get(QStringLiteral("List_DJ"));
        prices->AddNew();
        prices->Fields(QStringLiteral("FID")) = FID();
        prices->Fields(QStringLiteral("Code")) = code;
        prices->Update();
        added = true;
        if (!TakesShiftQuota(code) || !rsDEJX) continue;
        rsDEJX->Requery();
        // An empty machine list ends the work for this code, but its price row stays added.
        if (rsDEJX->RecordCount() == 0) continue;
        auto machines = rsDEJX->Clone();
        machines->FindFirst(QStringLiteral("JXCode = ") + QString::number(code));
        if (!machines->NoMatch()) continue;
        auto shifts = db.Table_Get(QStringLiteral("DEJX"));
        // The table itself is checked by key as well, since rsDEJX may not show a row that DEJX
        // already holds.
        shifts->Seek(QStringLiteral("="), {code});
        if (!shifts->NoMatch()) continue;
        shifts->AddNew();
        shifts->Fields(QStringLiteral("JXCode")) = code;
        shifts->Update();
    }
    rsList->Requery();
    if (added) Changes_Mark(Change::Prices);
    unit.Commit();
}
