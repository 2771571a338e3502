// The resource edits of a quota line's adjustment: resources added to the
// line and one resource replaced by another.

#include "adjust/clsFile_XX_TZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"

namespace {

QString RCJCriterion(std::int32_t code) { return QStringLiteral("RCJCode = ") + QString::number(code); }

double NumberOr0(const platform::Variant& v) { return v.IsMissing() ? 0 : v.ToDouble(); }

// Writes one row of rs, current or new, and leaves no edit pending on a failure.
template <class Write>
void RowWrite(dao::Recordset& rs, bool addNew, Write&& write) {
    try {
        if (addNew)
            rs.AddNew();
        else
            rs.Edit();
        write();
        rs.Update();
    } catch (...) {
        if (rs.EditMode() != 0) rs.CancelUpdate();
        throw;
    }
}

// The adjustment dialog shows the line's rows it edits through the cost
// file's rsValue and reads them again itself; a notice would make the
// sub-item pane read the line again and move the dialog off its line, so the
// check of change marks counts the sub-items as shown.
void ConsumptionShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

}  // namespace

namespace adjust {

void TZ_RCJAdd(clsFile_XX& file, const QList<std::int16_t>& codes) {
    if (!file.rsValue) return;
    dao::Transaction unit(*basMain::gclsDB_Tarvo->Database());
    ConsumptionShown();
    dao::Recordset& rows = *file.rsValue;
    for (const std::int16_t code : codes) {
        rows.FindFirst(RCJCriterion(code));
        if (!rows.NoMatch()) continue;
        RowWrite(rows, true, [&] {
            rows.Fields(QStringLiteral("FID")) = file.FID();
            rows.Fields(QStringLiteral("DEID")) = file.DEID();
            rows.Fields(QStringLiteral("RCJCode")) = code;
        });
    }
    unit.Commit();
}

void TZ_RCJReplace(clsFile_XX& file, std::int32_t lngOld, std::int32_t lngNew, dao::Recordset* rsTZRCJ) {
    if (!file.rsValue || lngNew == lngOld) return;
    dao::Transaction unit(*basMain::gclsDB_Tarvo->Database());
    ConsumptionShown();
    const auto oldRow = file.rsValue->Clone();
    oldRow->FindFirst(RCJCriterion(lngOld));
    const bool oldFound = !oldRow->NoMatch();
    const double oldValue = oldFound ? NumberOr0(oldRow->Fields(QStringLiteral("DEValue")).Value()) : 0;
    const auto newRow = file.rsValue->Clone();
    newRow->FindFirst(RCJCriterion(lngNew));
    if (!newRow->NoMatch()) {
        const double own = NumberOr0(newRow->Fields(QStringLiteral("DEValue")).Value());
        RowWrite(*newRow, false, [&] { newRow->Fields(QStringLiteral("TZValue")) = own + oldValue; });
        if (oldFound) RowWrite(*oldRow, false, [&] { oldRow->Fields(QStringLiteral("TZValue")) = 0.0; });
    } else if (oldFound) {
        if (rsTZRCJ)
            RowWrite(*rsTZRCJ, true, [&] {
                rsTZRCJ->Fields(QStringLiteral("FID")) = oldRow->Fields(QStringLiteral("FID")).Value();
                rsTZRCJ->Fields(QStringLiteral("DEID")) = oldRow->Fields(QStringLiteral("DEID")).Value();
                rsTZRCJ->Fields(QStringLiteral("DERCJCode")) = lngOld;
                rsTZRCJ->Fields(QStringLiteral("TZRCJCode")) = lngNew;
            });
        RowWrite(*oldRow, false, [&] { oldRow->Fields(QStringLiteral("RCJCode")) = lngNew; });
    }
    unit.Commit();
}

}  // namespace adjust
