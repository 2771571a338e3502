#include "quota/QuotaSelect.h"

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "unitprice/clsFile_DJ.h"

namespace {

// Adds the row fill() writes to rs and completes it by complete(), in one
// transaction; rs stands on the new row.
template <class Fill, class Complete>
void Row_AddCompleted(dao::Recordset& rs, Fill&& fill, Complete&& complete) {
    dao::Transaction unit(*basMain::gclsDB_Tarvo->Database());
    try {
        rs.AddNew();
        fill();
        rs.Update();
        rs.SetBookmark(rs.LastModified());
        complete();
        unit.Commit();
    } catch (...) {
        if (rs.EditMode() != 0) rs.CancelUpdate();
        unit.Rollback();
        rs.Requery();
        throw;
    }
}

// The pane and the library's selected quotas show the line through the
// item's lines they share: counted as marked, no notice.
void LineShown() {
    dao::MarkCheck_Shown(basMain::gclsDB_Tarvo->Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::SubItems));
}

}  // namespace

namespace quota {

void Line_Add(clsFile_XX& file, std::int32_t lngDECode, std::int16_t intDECount) {
    dao::Recordset& rs = *file.rsSubList;
    Row_AddCompleted(
        rs,
        [&] {
            LineShown();
            rs.Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
            rs.Fields(QStringLiteral("WBS")) = platform::Variant(file.WBS());
            rs.Fields(QStringLiteral("DECount")) = platform::Variant(intDECount);
            rs.Fields(QStringLiteral("DECode")) = platform::Variant(lngDECode);
        },
        [&] { file.SubList_AfterInsert(false); });
}

void MaterialQuota_Add(clsFile_DJ& file, dao::Recordset& rsQuotas, std::int32_t lngDECode) {
    Row_AddCompleted(
        rsQuotas,
        [&] {
            rsQuotas.Fields(QStringLiteral("FID")) = platform::Variant(file.FID());
            rsQuotas.Fields(QStringLiteral("Code")) = platform::Variant(file.intCLCode);
            rsQuotas.Fields(QStringLiteral("Where")) = platform::Variant(file.strWhere);
            rsQuotas.Fields(QStringLiteral("DECode")) = platform::Variant(lngDECode);
        },
        // Names, unit, consumption rows from the open library, quantity;
        // the material pane reads the legs and sources with their quotas again.
        [&] {
            file.SubList_AfterInsert(false);
            file.Changes_Mark(clsFile_DJ::Change::Prices);
        });
}

}  // namespace quota
