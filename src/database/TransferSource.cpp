/*
 * Carries the property values of a transfer database into rows that already stand in the system's
 * table. Open comes first: on nullptr the user has already seen the message, and the other
 * functions need a real database. Properties_Copy walks the source once and hands each row to
 * Property_Store.
 */
#include "database/TransferSource.h"

#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"

namespace TransferSource {

std::shared_ptr<dao::Database> Open(const QString& path) {
    try {
        return dao::Database::OpenImportSource(path);
    } catch (const platform::Error& e) {
        vb::MsgBox(dao::OpenFailureText(e, path), vb::vbOKOnly, QString(), e.Details());
        return nullptr;
    }
}

std::int32_t ExportedFID(dao::Database& from) {
    auto rs = from.OpenRecordset(QStringLiteral("SELECT FID FROM FileName ORDER BY rowid"), dao::dbOpenSnapshot);
    return rs->IsEOF() ? 0 : rs->Fields(0).Value().ToInt();
}

void Property_Store(dao::Recordset& tblPropertys, std::int32_t fid, int row, const platform::Variant& value) {
    // Nothing is ever inserted, so the file's rows must exist before the copy.
    tblPropertys.Seek(QStringLiteral("="), {fid, row});
    if (tblPropertys.NoMatch()) return;
    tblPropertys.Edit();
    tblPropertys.Fields(QStringLiteral("PValue")) = value;
    tblPropertys.Update();
}

void Properties_Copy(dao::Database& from, dao::Recordset& tblPropertys, std::int32_t fid) {
    for (auto rs = from.OpenRecordset(QStringLiteral("SELECT Row, PValue FROM Propertys"), dao::dbOpenSnapshot);
         !rs->IsEOF(); rs->MoveNext())
        Property_Store(tblPropertys, fid, rs->Fields(0).Value().ToInt(), rs->Fields(1).Value());
}

}  // namespace TransferSource
