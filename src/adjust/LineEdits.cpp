/*
 * Applies the quota adjustment dialog's edits to the database, one transaction per call. Each
 * public function reads its keys from the current row of the record sets it is given, opens a
 * LineUnit, writes through DAO and calls Commit last, so callers must position those record sets
 * first. Failures take one of two paths: Try notes the description and lets the remaining steps
 * and the Commit run, while Written cancels the pending edit and rethrows, so Commit is not
 * reached. Calls that find nothing to do return before a LineUnit is opened.
 */
#include "adjust/LineEdits.h"

#include <exception>

#include "adjust/clsFile_XX_TZ.h"
#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"

namespace {

platform::Variant Field(dao::Recordset& rs, const char* field) { return rs.Fields(QLatin1String(field)).Value(); }

bool IsNumberText(const QString& text) { return vb::IsNumeric(platform::Variant(text)); }

// gclsDB_Tarvo must be set before an edit starts, since each LineUnit is built on this reference.
dao::Database& AdjustDb() { return *basMain::gclsDB_Tarvo->Database(); }

// One unit of an edit of the dialog's line. The dialog and the sub-item pane
// show its rows through the record sets they share (a notice would read the
// pane's rows again and move the dialog off its line), so the check of change
// marks counts the sub-items as marked, with no notice.
struct LineUnit : dao::Transaction {
    LineUnit() : dao::Transaction(AdjustDb()) {
        dao::MarkCheck_Shown(&AdjustDb(), clsFile_XX::kMarkTables,
                             static_cast<unsigned>(clsFile_XX::Change::SubItems));
    }
};

// Runs one step; a failure is passed over and its description kept.
template <class Step>
void Try(QStringList& lost, Step&& step) {
    // Exceptions of other types are not caught here and leave the calling function before its
    // Commit.
    try {
        step();
    } catch (const platform::Error& e) {
        lost << e.Description();
    } catch (const std::exception& e) {
        lost << QString::fromUtf8(e.what());
    }
}

// Leaves no edit pending on rs after a failed write.
template <class Write>
void Written(dao::Recordset& rs, Write&& write) {
    try {
        write();
    } catch (...) {
        // Cancelled before the rethrow because the caller's record set outlives the call and would
        // otherwise stay in edit mode.
        if (rs.EditMode() != 0) rs.CancelUpdate();
        throw;
    }
}

// Puts the item list on the item of the line's WBS (it may stand there already).
bool Item_Find(dao::Recordset& items, const QString& wbs) {
    // The end tests come first so that WBS is read only when there is a current row.
    if (items.IsEOF() || items.IsBOF() || Field(items, "WBS").ToString() != wbs)
        items.FindFirst(QStringLiteral("WBS = ") + dao::Quote(wbs));
    return !items.NoMatch();
}

}  // namespace

namespace adjust {

QStringList Line_Store(dao::Recordset& line, const std::vector<LineField>& fields) {
    LineUnit unit;
    QStringList lost;
    Try(lost, [&] { line.Edit(); });
    // Each field has its own Try, so one refused column does not keep the others from being set.
    for (const LineField& f : fields) Try(lost, [&] { line.Fields(f.column) = f.value; });
    Try(lost, [&] { line.Update(); });
    if (line.EditMode() != 0) line.CancelUpdate();
    // Runs even when lost is not empty: whatever could be stored is kept.
    unit.Commit();
    return lost;
}

bool Mix_KeepQuota(dao::Recordset& mixes) {
    if (IsNumberText(Field(mixes, "TZPBCode").ToString())) return false;
    LineUnit unit;
    Written(mixes, [&] {
        mixes.Edit();
        mixes.Fields(QStringLiteral("TZPBCode")) = Field(mixes, "DEPBCode");
        mixes.Fields(QStringLiteral("TZPBName")) = platform::Variant(QString());
        mixes.Update();
    });
    unit.Commit();
    return true;
}

QStringList ZH_Store(clsFile_XX& file, dao::Recordset& line, const std::array<std::optional<QString>, 7>& typed) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    QStringList lost;
    if (!db.tblTZFL) return lost;
    const QString wbs = Field(line, "WBS").ToString();
    const std::int32_t deid = Field(line, "DEID").ToInt();
    const std::int32_t fid = Field(line, "FID").ToInt();
    LineUnit unit;
    Try(lost, [&] {
        // The key is the line's file and WBS, so lines of the same item share one TZFL row.
        db.tblTZFL->Seek(QStringLiteral("="), {fid, wbs});
        if (db.tblTZFL->NoMatch()) adjust::TZFL_Init(file, wbs);
    });
    // The standard quantities of the item's parameters (0 without a row).
    std::array<float, 7> standard{};
    Try(lost, [&] {
        // Leaving early keeps every standard at 0; a typed 5 is then stored, and a typed 0 equals
        // the standard and deletes the row.
        if (db.tblTZFL->NoMatch() || !db.tblZBFL5) return;
        db.tblZBFL5->Seek(QStringLiteral("="), {Field(*db.tblTZFL, "LXClass").ToQVariant(),
                                                Field(*db.tblTZFL, "LXDX").ToQVariant(),
                                                Field(*db.tblTZFL, "DQNo").ToQVariant()});
        if (db.tblZBFL5->NoMatch()) return;
        for (int i = 0; i < 7; ++i) {
            // Columns Value0 to Value6 line up with GCType 0 to 6, so one index serves standard,
            // typed and the rows.
            const platform::Variant v = db.tblZBFL5->Fields(QStringLiteral("Value%1").arg(i)).Value();
            standard[static_cast<size_t>(i)] = v.IsMissing() ? 0.0f : vb::CSng(v);
        }
    });
    std::shared_ptr<dao::Recordset> rows;
    Try(lost, [&] { rows = db.TZZB_Load(deid); });
    // If loading failed, rows is null and no quantity is written, but a TZFL row made above is
    // still committed.
    if (rows) {
        for (int i = 0; i < 7; ++i) {
            // A box not typed in leaves its row untouched, unlike text that is no number, which
            // deletes it.
            if (!typed[static_cast<size_t>(i)]) continue;
            const QString text = *typed[static_cast<size_t>(i)];
            Try(lost, [&] {
                rows->FindFirst(QStringLiteral("GCType = %1").arg(i));
                // With a standard of 1.1, typing 1.1 deletes the row found, while typing 1.2 edits
                // it or adds one.
                const bool found = !rows->NoMatch();
                // Compared in single precision: a typed 1.1 equals the stored 1.1.
                const bool keep =
                    IsNumberText(text) && vb::CSng(platform::Variant(text)) != standard[static_cast<size_t>(i)];
                if (!keep) {
                    if (found) rows->Delete();
                    return;
                }
                if (found) {
                    rows->Edit();
                } else {
                    rows->AddNew();
                    rows->Fields(QStringLiteral("DEID")) = platform::Variant(deid);
                    rows->Fields(QStringLiteral("FID")) = platform::Variant(fid);
                    rows->Fields(QStringLiteral("GCType")) = platform::Variant(static_cast<std::int32_t>(i));
                }
                // Stored in double precision; single precision serves only the comparison.
                rows->Fields(QStringLiteral("Value")) = platform::Variant(vb::CDbl(platform::Variant(text)));
                rows->Update();
            });
            // A step that failed after Edit or AddNew would leave its edit pending when the next
            // type is searched.
            if (rows->EditMode() != 0) rows->CancelUpdate();
        }
    }
    unit.Commit();
    return lost;
}

void Line_Recompute(clsFile_XX& file, dao::Recordset& line) {
    LineUnit unit;
    // An exception from the computation passes straight to the caller, skipping Commit.
    adjust::TZDEValue(file, Field(line, "DEID").ToInt(), static_cast<std::int16_t>(Field(line, "DEType").ToInt()));
    unit.Commit();
}

void Line_SetMarks(dao::Recordset& line, const QString& tzText, const QString& codeText) {
    LineUnit unit;
    Written(line, [&] {
        line.Edit();
        // A text of 300 characters keeps its first 255; CodeText is written uncut.
        line.Fields(QStringLiteral("TZText")) = platform::Variant(tzText.left(255));
        line.Fields(QStringLiteral("CodeText")) = platform::Variant(codeText);
        line.Update();
    });
    unit.Commit();
}

void Item_SetDJ(clsFile_XX& file, dao::Recordset& line, std::int32_t lngFID) {
    if (!file.rsList) return;
    dao::Recordset& items = *file.rsList;
    if (!Item_Find(items, Field(line, "WBS").ToString())) return;
    const double own = file.FID_DJ();
    LineUnit unit;
    Written(items, [&] {
        items.Edit();
        // With own 5, lngFID 5 is stored as 0 and lngFID 7 as 7.
        items.Fields(QStringLiteral("FID_DJ")) = platform::Variant(static_cast<std::int32_t>(lngFID == own ? 0 : lngFID));
        items.Update();
    });
    unit.Commit();
}

void RCJ_Restore(clsFile_XX* file, std::int32_t lngDEID, dao::Recordset& replaced) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    LineUnit unit;
    // Both codes are read now because the row holding them is deleted below.
    const platform::Variant c = Field(replaced, "TZRCJCode");
    const platform::Variant o = Field(replaced, "DERCJCode");
    // The line's rows of the cost file (rsValue), on this line.
    if (file && file->DEID() != lngDEID) file->SetDEID(lngDEID);
    // Taken after SetDEID, so that rsValue is the one for this line; the database is also read
    // when the file has no rsValue.
    const std::shared_ptr<dao::Recordset> rows = file && file->rsValue ? file->rsValue : db.Value_Load(lngDEID);
    if (!c.IsMissing()) {
        // If DERCJCode 1001 was replaced by 2002, the first row with 2002 gets 1001 back; with no
        // such row, only the record is deleted.
        rows->FindFirst(QStringLiteral("RCJCode = %1").arg(c.ToInt()));
        if (!rows->NoMatch())
            Written(*rows, [&] {
                rows->Edit();
                rows->Fields(QStringLiteral("RCJCode")) = o;
                rows->Update();
            });
    }
    // Comes after the code is put back: if that write throws, the replacement record is not
    // deleted.
    replaced.Delete();
    unit.Commit();
}

bool TZDJ_Add(dao::Recordset& own, dao::Recordset& line, std::int32_t lngCode) {
    // An empty list holds no duplicate, so the search is skipped.
    if (own.RecordCount() > 0) {
        own.FindFirst(QStringLiteral("RCJCode = %1").arg(lngCode));
        if (!own.NoMatch()) return false;
    }
    LineUnit unit;
    Written(own, [&] {
        own.AddNew();
        // FID and WBS come from the line, not from own, which may have no row to copy them from.
        own.Fields(QStringLiteral("FID")) = Field(line, "FID");
        own.Fields(QStringLiteral("WBS")) = Field(line, "WBS");
        own.Fields(QStringLiteral("RCJCode")) = platform::Variant(lngCode);
        own.Update();
    });
    unit.Commit();
    // Read again only once the new row is committed; callers should not count on own keeping its
    // position.
    own.Requery();
    return true;
}

}  // namespace adjust
