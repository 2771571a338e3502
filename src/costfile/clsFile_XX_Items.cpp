// Items and quota rows: adding and deleting item rows, the consumption and
// mix rows of a quota line, and the completion of a new quota line from its
// library.

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "quota/clsFile_DE.h"

namespace {

// The number a unit text starts with, read as the run time's Val reads it:
// "1000m3" gives 1000, "m3" 0.
double UnitFactor(const platform::Variant& unit) { return unit.IsMissing() ? 0 : vb::Val(unit.ToString()); }

// A missing value and an empty text count alike as no unit, so callers need one test for both.
bool NoText(const platform::Variant& v) { return v.IsMissing() || v.ToString().isEmpty(); }

}  // namespace

// Adds item number intMe below WBS_Parent. The new WBS is built from the parent's WBS and the
// number, while lngSort and Class are taken over from the parent row. A parent that is not found,
// as for a new root item, gives a message and no row.
void clsFile_XX::List_AddNew(const QString& WBS_Parent, std::int16_t intMe) {
    rsList->FindFirst(QStringLiteral("WBS = ") + dao::Quote(WBS_Parent));
    if (rsList->NoMatch()) {
        vb::MsgBox(QStringLiteral("根目录增加，未处理"), vb::vbOKOnly);
        return;
    }
    // Read before AddNew, because from then on Fields addresses the new row and the parent's
    // values are out of reach.
    const platform::Variant lngSort = rsList->Fields(QStringLiteral("lngSort")).Value();
    const platform::Variant intClass = rsList->Fields(QStringLiteral("Class")).Value();
    rsList->AddNew();
    rsList->Fields(QStringLiteral("FID")) = FID();
    rsList->Fields(QStringLiteral("WBS")) = basPublic::WBS_Make(WBS_Parent, QString::number(intMe));
    rsList->Fields(QStringLiteral("strMe")) = QString::number(intMe);
    rsList->Fields(QStringLiteral("intMe")) = intMe;
    rsList->Fields(QStringLiteral("Parent")) = WBS_Parent;
    rsList->Fields(QStringLiteral("lngSort")) = lngSort;
    rsList->Fields(QStringLiteral("Class")) = intClass;
    rsList->Update();
    // After Update, DAO returns to the row that was current before AddNew; the bookmark moves to
    // the new row so that the caller can go on with it.
    rsList->SetBookmark(rsList->LastModified());
}

// Copies the item at rsSource's current row into this file under its own FID. The source is not
// moved, so the caller steps through it. lngSort is not among the copied columns.
void clsFile_XX::List_AddNew_STD(dao::Recordset& rsSource) {
    rsList->AddNew();
    rsList->Fields(QStringLiteral("FID")) = FID();
    for (const char* name : {"WBS", "strMe", "intMe", "Name", "Unit", "Parent", "Class"})
        rsList->Fields(QLatin1String(name)) = rsSource.Fields(QLatin1String(name)).Value();
    rsList->Update();
    rsList->SetBookmark(rsList->LastModified());
}

// Deletes the one row that the bookmark text names. In DAO the deleted row stays current but
// unreadable, so a caller has to move before reading fields of rsList.
void clsFile_XX::List_Delete(const QString& strBookmark) {
    rsList->SetBookmark(dao::BookmarkFromText(strBookmark));
    rsList->Delete();
}

void clsFile_XX::Values_Delete() {
    // An empty recordset is at BOF and EOF at once, and MoveFirst would raise an error on it.
    if (!rsValue || (rsValue->IsBOF() && rsValue->IsEOF())) return;
    // Delete does not advance, so MoveNext is needed to leave the deleted row.
    for (rsValue->MoveFirst(); !rsValue->IsEOF(); rsValue->MoveNext()) rsValue->Delete();
}

// Appends consumption rows from the source's current position to its end and leaves the source at
// EOF. They are written under DEID(), so the quota line they belong to must be current and rsValue
// open before the call.
void clsFile_XX::Value_AddNew(dao::Recordset& rsSource) {
    for (; !rsSource.IsEOF(); rsSource.MoveNext()) {
        rsValue->AddNew();
        rsValue->Fields(QStringLiteral("FID")) = FID();
        rsValue->Fields(QStringLiteral("DEID")) = DEID();
        rsValue->Fields(QStringLiteral("RCJCode")) = rsSource.Fields(QStringLiteral("RCJCode")).Value();
        rsValue->Fields(QStringLiteral("DEValue")) = rsSource.Fields(QStringLiteral("Value")).Value();
        rsValue->Update();
    }
}

namespace {

// Adds one row; a row that fails is left out (the table keeps the others).
template <class Fill>
void AddRowOrSkip(dao::Recordset& tbl, Fill&& fill) {
    try {
        tbl.AddNew();
        fill();
        tbl.Update();
    } catch (const std::exception&) {
        try {
            // A failure in fill or Update leaves the new row pending, and it has to be dropped
            // before the next AddNew. When AddNew itself failed there may be no edit to cancel,
            // hence the test.
            if (tbl.EditMode() != dao::dbEditNone) tbl.CancelUpdate();
        } catch (const std::exception&) {
            // nothing left to cancel
        }
    }
}

}  // namespace

// Writes the mixes of quota lngDECode as TZPB_SJ rows of the current line. Without mixes, or when
// they or the target table cannot be opened, it returns quietly and the line stays without them.
void clsFile_XX::TZPB_SJ_AddNew(std::int32_t lngDECode) {
    std::shared_ptr<dao::Recordset> rs;
    std::shared_ptr<dao::Recordset> tbl;
    try {
        rs = basMain::gclsDB_Tarvo->DEPB_SJ_Load(lngDECode);
        if (rs->IsEOF()) return;
        tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("TZPB_SJ"));
        if (!tbl) return;
    } catch (const std::exception&) {
        return;
    }
    // The mixes are quotas of the standard budget library (file 1).
    std::shared_ptr<dao::Recordset> tblSubList;
    try {
        if (auto library = basMain::OpenProject_File_DE(basPublic::File_Key(FType::YSDE, 1)))
            tblSubList = library->Table_Get(QStringLiteral("SubList"));
    } catch (const std::exception&) {
        // no library: the names stay empty
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant pbCode = rs->Fields(QStringLiteral("PBCode")).Value();
        QString strName;
        try {
            // A missing library or an unknown code costs just the name; the row is still written.
            if (tblSubList) {
                tblSubList->Seek(QStringLiteral("="), {pbCode.ToQVariant()});
                if (!tblSubList->NoMatch()) strName = tblSubList->Fields(QStringLiteral("Name")).Value().ToString();
            }
        } catch (const std::exception&) {
            // the name stays empty
        }
        AddRowOrSkip(*tbl, [&] {
            tbl->Fields(QStringLiteral("FID")) = FID();
            tbl->Fields(QStringLiteral("DEID")) = DEID();
            tbl->Fields(QStringLiteral("DEPBCode")) = pbCode;
            tbl->Fields(QStringLiteral("DEPBName")) = strName;
            tbl->Fields(QStringLiteral("DEPBWork")) = rs->Fields(QStringLiteral("RGWork")).Value();
            tbl->Fields(QStringLiteral("DEPBValue")) = rs->Fields(QStringLiteral("Value")).Value();
            // Both columns start from the same library figure: a Value of 0.5 gives 0.5 in
            // DEPBValue and in TZPBValue.
            tbl->Fields(QStringLiteral("TZPBValue")) = rs->Fields(QStringLiteral("Value")).Value();
        });
    }
}

// Works like TZPB_SJ_AddNew, but takes the names from List_DEDJ by CLCode and writes a single
// value column.
void clsFile_XX::TZPB_HL_AddNew(std::int32_t lngDECode) {
    std::shared_ptr<dao::Recordset> rs;
    std::shared_ptr<dao::Recordset> tbl;
    try {
        rs = basMain::gclsDB_Tarvo->DEPB_HL_Load(lngDECode);
        if (rs->IsEOF()) return;
        tbl = basMain::gclsDB_Tarvo->Table_Get(QStringLiteral("TZPB_HL"));
        if (!tbl) return;
    } catch (const std::exception&) {
        return;
    }
    // This is the shared table object, not a copy: the Seek calls below move its current row for
    // other users too.
    dao::Recordset& tblList_DEDJ = *basMain::gclsDB_Tarvo->tblList_DEDJ;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant clCode = rs->Fields(QStringLiteral("CLCode")).Value();
        QString strName;
        try {
            tblList_DEDJ.Seek(QStringLiteral("="), {clCode.ToQVariant()});
            if (!tblList_DEDJ.NoMatch()) strName = tblList_DEDJ.Fields(QStringLiteral("Name")).Value().ToString();
        } catch (const std::exception&) {
            // the name stays empty
        }
        AddRowOrSkip(*tbl, [&] {
            tbl->Fields(QStringLiteral("FID")) = FID();
            tbl->Fields(QStringLiteral("DEID")) = DEID();
            tbl->Fields(QStringLiteral("CLCode")) = clCode;
            tbl->Fields(QStringLiteral("Name")) = strName;
            tbl->Fields(QStringLiteral("DEPBValue")) = rs->Fields(QStringLiteral("Value")).Value();
        });
    }
}

// Completes the quota line just added to rsSubList. rsList must stand on the item that owns it.
// With blnIn the library is found from the quota code itself, otherwise the selected library is
// used.
void clsFile_XX::SubList_AfterInsert(bool blnIn) {
    if (!rsList->Fields(QStringLiteral("isLM_DE")).Value().ToBool()) {
        rsList->Edit();
        rsList->Fields(QStringLiteral("isLM_DE")) = true;
        rsList->Update();
    }
    rsSubList->SetBookmark(rsSubList->LastModified());
    // The line is current before the library fills it: the library's
    // consumption rows go to the current line through rsValue.
    SetDEID(rsSubList->Fields(QStringLiteral("DEID")).Value().ToInt());

    const std::int32_t lngDECode = rsSubList->Fields(QStringLiteral("DECode")).Value().ToInt();
    std::shared_ptr<clsFile_DE> library = blnIn ? basMain::OpenProject_File_DE(basPublic::DEID_FileKey(lngDECode))
                                                : basMain::OpenProject_SelectedFile_DE();
    // Without a library the message is shown and the code goes on; a line still without a unit
    // then leaves at the test below.
    if (library)
        library->SelectIn(lngDECode, *rsSubList);
    else
        vb::MsgBox(QStringLiteral("找不到定额 ") + QString::number(lngDECode), vb::vbOKOnly);

    const platform::Variant itemUnit = rsList->Fields(QStringLiteral("Unit")).Value();
    // Read after SelectIn, which is handed this row and may fill its unit.
    const platform::Variant quotaUnit = rsSubList->Fields(QStringLiteral("Unit")).Value();
    if (NoText(itemUnit) || NoText(quotaUnit) || basMain::blnImporting) return;
    const double q = UnitFactor(quotaUnit);
    // A quota unit without a leading number, such as "m3", gives 0; the division is avoided and
    // Value stays as it is.
    if (q == 0) return;
    const double i = UnitFactor(itemUnit);
    const double s = rsList->Fields(QStringLiteral("SLValue1")).Value().ToDouble();
    // Converts the item quantity into quota units. With SLValue1 2.5, item unit "1000m3" and quota
    // unit "100m3" the result is 2.5 * 1000 / 100 = 25, stored as 25.000. An item unit without a
    // number counts as 1: 250 "m3" gives 250 / 100 = 2.5.
    const double value = i != 0 ? s * i / q : s / q;
    rsSubList->Edit();
    rsSubList->Fields(QStringLiteral("Value")) = vb::Format(platform::Variant(value), QStringLiteral("0.000"));
    rsSubList->Update();
}
