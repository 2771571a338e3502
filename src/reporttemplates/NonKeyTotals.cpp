/*
 * Sums the amounts of resource lines marked "not key" into material and machine totals and stores
 * them in the header rows of two work tables. Both writers run the same loop: load the header
 * rows, load the lines of the current row by keys read from it, filter each line by its flag and
 * then by ClassOf, and write the sums back into that header row. One keeps four amount slots for a
 * page, the other a single amount for an item. A transaction object spans each run, and its Commit
 * is the last step.
 */
#include "reporttemplates/NonKeyTotals.h"

#include <QString>
#include <array>

#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Variant.h"
#include "platform/dao/Dao.h"
#include "platform/dao/MarkCheck.h"
#include "reporttables/clsDB_Tarvo_GY.h"

namespace {

// An amount of a line; Null (an empty slot) reads as 0.
double NonKeyAmount(dao::Field& field) {
    const platform::Variant v = field.Value();
    return v.IsMissing() ? 0.0 : v.ToDouble();
}

// True when the resource is marked "not key": False only, neither True nor Null.
bool NonKeyFlag(dao::Field& field) {
    const platform::Variant v = field.Value();
    return !v.IsMissing() && !v.ToBool();
}

// The report that is being printed writes its sums and prints them: the check
// of change marks counts them as marked (no notice).
void TotalsShown(clsDB_Tarvo& db) {
    dao::MarkCheck_Shown(db.Database().get(), clsFile_XX::kMarkTables,
                         static_cast<unsigned>(clsFile_XX::Change::Reports));
}

}  // namespace

namespace NonKeyTotals {

ResourceClass ClassOf(std::int32_t code) {
    // C++ integer remainder keeps the sign of the dividend, so a negative code gives zero or less
    // and misses both ranges. Whole thousands drop out: 2101 gives 101, a material, and 1999 gives
    // 999, neither.
    const std::int32_t c = code % 1000;  // the sign of the code: -110 gives -110
    if (c >= 10 && c <= 391) return ResourceClass::Material;
    if (c >= 392 && c <= 998) return ResourceClass::Machine;
    return ResourceClass::None;
}

void Write_BD04_3(clsDB_Tarvo& db, std::int32_t FID) {
    // The three name arrays run in parallel: index s is the same slot in the amounts read and in
    // both totals written, so their order must stay in step.
    static const std::array<QString, 4> kAmount = {QStringLiteral("BD04_3F.JEValue1"), QStringLiteral("BD04_3F.JEValue2"),
                                                   QStringLiteral("BD04_3F.JEValue3"), QStringLiteral("BD04_3F.JEValue4")};
    static const std::array<QString, 4> kCL = {QStringLiteral("JE_NotKeyCL1"), QStringLiteral("JE_NotKeyCL2"),
                                               QStringLiteral("JE_NotKeyCL3"), QStringLiteral("JE_NotKeyCL4")};
    static const std::array<QString, 4> kJX = {QStringLiteral("JE_NotKeyJX1"), QStringLiteral("JE_NotKeyJX2"),
                                               QStringLiteral("JE_NotKeyJX3"), QStringLiteral("JE_NotKeyJX4")};
    dao::Transaction run(*db.Database());
    TotalsShown(db);
    const std::shared_ptr<dao::Recordset> heads = reporttables::BD04_3H_Load(db, FID);
    while (!heads->IsEOF()) {
        // Declared and zeroed inside the loop, so no page inherits the sums of the one before.
        std::array<double, 4> cl{}, jx{};
        const std::int32_t rowFID = heads->Fields(QStringLiteral("FID")).Value().ToInt();
        const QString wbs = heads->Fields(QStringLiteral("WBS")).Value().ToString();
        const auto page = static_cast<std::int16_t>(heads->Fields(QStringLiteral("PageNo")).Value().ToInt());
        {
            const std::shared_ptr<dao::Recordset> lines = reporttables::BD04_3F_Load(db, rowFID, wbs, page);
            // A page without lines skips the field lookups and goes on to the write below with its
            // sums at 0, which replaces totals left by an earlier run.
            if (!lines->IsEOF()) {
                // The fields are looked up by name once and held by reference; Value() is called
                // again after each MoveNext to read the line that is then current.
                dao::Field& code = lines->Fields(QStringLiteral("BD04_4.RCJCode"));
                dao::Field& key = lines->Fields(QStringLiteral("BD04_4.isKey"));
                std::array<dao::Field*, 4> amounts{};
                for (size_t s = 0; s < 4; ++s) amounts[s] = &lines->Fields(kAmount[s]);
                for (; !lines->IsEOF(); lines->MoveNext()) {
                    if (!NonKeyFlag(key)) continue;
                    const ResourceClass cls = ClassOf(code.Value().ToInt());
                    if (cls == ResourceClass::None) continue;
                    // None was skipped above, so whatever is not a material here is a machine.
                    std::array<double, 4>& sums = cls == ResourceClass::Material ? cl : jx;
                    for (size_t s = 0; s < 4; ++s) sums[s] += NonKeyAmount(*amounts[s]);
                }
            }
            // The lines are closed before the page row is edited.
            lines->Close();
        }
        // DAO takes field assignments between Edit and Update, and moving on without Update would
        // discard them.
        heads->Edit();
        for (size_t s = 0; s < 4; ++s) {
            heads->Fields(kCL[s]) = platform::Variant(cl[s]);
            heads->Fields(kJX[s]) = platform::Variant(jx[s]);
        }
        heads->Update();
        heads->MoveNext();
    }
    heads->Close();
    // Reached only after the last page was written; an exception before this leaves the run
    // uncommitted.
    run.Commit();
}

void Write_BD04_4(clsDB_Tarvo& db, std::int32_t FID) {
    dao::Transaction run(*db.Database());
    TotalsShown(db);
    const std::shared_ptr<dao::Recordset> items = reporttables::BD04_4H_Load(db, FID, false, QString());
    while (!items->IsEOF()) {
        double cl = 0, jx = 0;
        const std::int32_t rowFID = items->Fields(QStringLiteral("FID")).Value().ToInt();
        const QString wbs = items->Fields(QStringLiteral("WBS")).Value().ToString();
        {
            const std::shared_ptr<dao::Recordset> resources = reporttables::BD04_4_Load(db, rowFID, wbs);
            if (!resources->IsEOF()) {
                dao::Field& code = resources->Fields(QStringLiteral("BD04_4.RCJCode"));
                dao::Field& key = resources->Fields(QStringLiteral("BD04_4.isKey"));
                dao::Field& amount = resources->Fields(QStringLiteral("BD04_4.JEValue"));
                for (; !resources->IsEOF(); resources->MoveNext()) {
                    if (!NonKeyFlag(key)) continue;
                    const ResourceClass cls = ClassOf(code.Value().ToInt());
                    // A resource of class None matches neither test and adds nothing, so this loop
                    // needs no separate skip for it.
                    if (cls == ResourceClass::Material) cl += NonKeyAmount(amount);
                    else if (cls == ResourceClass::Machine) jx += NonKeyAmount(amount);
                }
            }
            resources->Close();
        }
        items->Edit();
        items->Fields(QStringLiteral("JE_NotKeyCL")) = platform::Variant(cl);
        items->Fields(QStringLiteral("JE_NotKeyJX")) = platform::Variant(jx);
        items->Update();
        items->MoveNext();
    }
    items->Close();
    run.Commit();
}

}  // namespace NonKeyTotals
