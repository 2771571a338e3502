// The edits of a user's quota library: sections, quotas and their
// consumption rows, each one transaction on the library database that marks
// what it changed for the windows that show the library.

#include <QPointer>
#include <exception>

#include "platform/GridCommit.h"
#include "platform/dao/Dao.h"
#include "quota/QuotaChapters.h"
#include "quota/clsFile_DE.h"

namespace {

// A missing value reads as 0, so the sum on a section's Count also works for a row where it was
// left empty.
std::int32_t FieldInt(dao::Recordset& rs, const QString& field) {
    const platform::Variant v = rs.Fields(field).Value();
    return v.IsMissing() ? 0 : v.ToInt();
}

bool HasRows(const std::shared_ptr<dao::Recordset>& rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0; }

}  // namespace

// The bits repeat the values of Change (1, 2, 4) and must stay in step with it.
const dao::MarkMap clsFile_DE::kEditMarkTables{
    "clsFile_DE", {{1u, "Sections"}, {2u, "Quotas"}, {4u, "Values"}}, {}};

// The bits of several calls reach the callback as one mask: Quotas and Values together arrive as 2
// + 4 = 6 and emit QuotasChanged, then ValuesChanged. The QPointer covers a library object
// released before the commit.
void clsFile_DE::Changes_Mark(Change change) {
    const QPointer<clsFile_DE> self(this);
    editMarks_.Mark(db_.get(), static_cast<unsigned>(change), [self](unsigned bits) {
        if (!self) return;
        if ((bits & static_cast<unsigned>(Change::Sections)) != 0) emit self->SectionAdded();
        if ((bits & static_cast<unsigned>(Change::Quotas)) != 0) emit self->QuotasChanged();
        if ((bits & static_cast<unsigned>(Change::Values)) != 0) emit self->ValuesChanged();
    });
}

void clsFile_DE::Section_Add(std::int32_t lngParent, std::int16_t intSerial, std::int32_t lngCode) {
    dao::Transaction unit(Db());
    dao::Recordset& rs = *rsList;
    try {
        rs.AddNew();
        rs.Fields(QStringLiteral("Parent")) = platform::Variant(lngParent);
        rs.Fields(QStringLiteral("SerialNo")) = platform::Variant(intSerial);
        rs.Fields(QStringLiteral("Code")) = platform::Variant(lngCode);
        rs.Fields(QStringLiteral("First")) = platform::Variant(FirstCode(lngCode));
        rs.Fields(QStringLiteral("Count")) = platform::Variant(std::int32_t{0});
        rs.Update();
    } catch (...) {
        // The half-filled row is dropped first, so that the section list does not stay in edit
        // mode after the error.
        if (rs.EditMode() != 0) rs.CancelUpdate();
        throw;
    }
    // The list must stand on the new row before the commit, because SectionAdded is raised there
    // and its receivers read the current row.
    rs.SetBookmark(rs.LastModified());
    Changes_Mark(Change::Sections);
    unit.Commit();
}

std::int32_t clsFile_DE::Quota_Add(dao::Recordset& rsSection, const std::function<void()>& fill) {
    dao::Transaction unit(Db());
    dao::Recordset& rs = *rsSubList;
    try {
        // Reserving inside the transaction lets a later failure take back the section's raised
        // Count together with the quota row.
        const std::int32_t code = quota::DECode_Reserve(*this, rsSection);
        if (code == 0) return 0;  // refused and shown already; nothing written
        rs.AddNew();
        rs.Fields(QStringLiteral("Code")) = platform::Variant(code);
        rs.Update();
        rs.SetBookmark(rs.LastModified());
        // Opens rsValue for the new code before fill() runs, so that Values_Add called from there
        // adds to this quota.
        SetDECode(code);
        if (fill) fill();
        // fill() may have moved rsSubList, and DE999Comput writes DE999 into its current row.
        rs.SetBookmark(rs.LastModified());
        if (HasRows(rsValue)) DE999Comput();
        Changes_Mark(Change::Quotas);
        unit.Commit();
        return code;
    } catch (...) {
        if (rs.EditMode() != 0) rs.CancelUpdate();
        unit.Rollback();
        // Read again only after the rollback, so that the undone quota no longer shows in
        // rsSubList.
        rs.Requery();
        throw;
    }
}

std::int16_t clsFile_DE::Quotas_Delete(basPublic::GridAccess& grid) {
    dao::Recordset& rs = *rsSubList;
    // The codes that may go: the selected rows, or the current one.
    QList<std::int32_t> codes;
    // The clone has its own position, so reading the codes does not move the current row of
    // rsSubList. They are collected now because the rows are gone after Grid_Delete.
    const auto copy = rs.Clone();
    for (int i = 0; i < grid.SelCount(); ++i) {
        copy->SetBookmark(grid.SelItem(i));
        codes << FieldInt(*copy, QStringLiteral("Code"));
    }
    // The current quota's question names it and its consumption.
    QString what;
    if (codes.isEmpty() && !grid.Bookmark().isEmpty()) {
        copy->SetBookmark(grid.Bookmark());
        codes << FieldInt(*copy, QStringLiteral("Code"));
        what = QStringLiteral("定额 ") + QString::number(codes.front()) + QStringLiteral("“") +
               copy->Fields(QStringLiteral("Name")).Value().ToString() + QStringLiteral("”及其工料机消耗将被删除。");
    }
    dao::Transaction unit(Db());
    const std::int16_t n = basPublic::Grid_Delete(&rs, grid, what);
    // Only codes no longer found in SubList lose their consumption rows; a quota that was kept,
    // for instance after a declined question, keeps them.
    for (std::int32_t code : codes)
        if (!IsExist(code))
            Db().Execute(QStringLiteral("DELETE FROM [Value] WHERE DECode = :code"),
                         {{QStringLiteral("code"), platform::Variant(code)}});
    // The section list must stand on the section of these quotas: with 3 deleted, a Count of 12
    // becomes 9. With none deleted the same number is written back.
    dao::Recordset& sections = *rsList;
    sections.Edit();
    sections.Fields(QStringLiteral("Count")) =
        platform::Variant(FieldInt(sections, QStringLiteral("Count")) - std::int32_t{n});
    sections.Update();
    if (n > 0) Changes_Mark(Change::Quotas);
    unit.Commit();
    return n;
}

// store() runs inside the transaction, so the quota's new code and the DECode of its consumption
// rows are kept or undone together.
bool clsFile_DE::Quota_Recode(std::int32_t lngOld, std::int32_t lngNew, const std::function<bool()>& store) {
    dao::Transaction unit(Db());
    if (!store()) return false;  // rolled back: the refusal was shown
    // An edit that left the code alone, or a new code of 0, has no consumption rows to move and
    // marks nothing.
    if (lngNew == lngOld || lngNew == 0) {
        unit.Commit();
        return true;
    }
    try {
        Db().Execute(QStringLiteral("UPDATE [Value] SET DECode = :new WHERE DECode = :old"),
                     {{QStringLiteral("new"), platform::Variant(lngNew)},
                      {QStringLiteral("old"), platform::Variant(lngOld)}});
        Changes_Mark(Change::Quotas);
        Changes_Mark(Change::Values);
        unit.Commit();
    } catch (...) {
        unit.Rollback();
        if (rsSubList) rsSubList->Requery();
        throw;
    }
    return true;
}

void clsFile_DE::Values_Add(const QList<std::int16_t>& rcjCodes) {
    if (!rsValue) return;
    dao::Transaction unit(Db());
    dao::Recordset& rows = *rsValue;
    bool added = false;
    for (const std::int16_t code : rcjCodes) {
        // rsValue holds the rows of the current quota alone, so the resource code is enough to
        // find a duplicate.
        rows.FindFirst(QStringLiteral("RCJCode = ") + QString::number(code));
        if (!rows.NoMatch()) continue;
        try {
            rows.AddNew();
            rows.Fields(QStringLiteral("DECode")) = platform::Variant(lngDECode_);
            rows.Fields(QStringLiteral("RCJCode")) = platform::Variant(code);
            rows.Update();
        } catch (...) {
            // Leaves edit mode before the error goes on; without the commit, rows added for
            // earlier codes of the list are undone too.
            if (rows.EditMode() != 0) rows.CancelUpdate();
            throw;
        }
        added = true;
    }
    if (added) Changes_Mark(Change::Values);
    unit.Commit();
}

void clsFile_DE::Values_Delete(const QList<std::int32_t>& rcjCodes) {
    if (!rsValue) return;
    dao::Transaction unit(Db());
    dao::Recordset& rows = *rsValue;
    for (const std::int32_t code : rcjCodes) {
        // Each search starts from the first row, so the position left by the previous deletion
        // does not matter; a code without a row is passed over.
        rows.FindFirst(QStringLiteral("RCJCode = ") + QString::number(code));
        if (!rows.NoMatch()) rows.Delete();
    }
    Changes_Mark(Change::Values);
    unit.Commit();
}
