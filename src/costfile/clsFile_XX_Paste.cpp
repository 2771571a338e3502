// Copying quota lines between items, files and projects (the sub-item
// window's copy and paste) and the row copies that paste and the transfer
// import share.

#include <QStringList>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Clipboard.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

namespace {

const QString kQuotaTab = QStringLiteral("定额计算类");

bool IsField(const dao::Field& field, const char* name) {
    return field.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

void clsFile_XX::Data_Paste(std::int32_t lngDEID, std::int16_t DECount_Start) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Recordset& tblSubList = *db.tblSubList;
    tblSubList.Seek(QStringLiteral("="), {lngDEID});
    if (tblSubList.NoMatch()) return;
    std::shared_ptr<dao::Recordset> tblTo = db.Table_Get(QStringLiteral("SubList"));
    RecordPaste(tblSubList, *tblTo, DECount_Start);
    const auto paste = [&](const std::shared_ptr<dao::Recordset>& rsFrom, const QString& table) {
        std::shared_ptr<dao::Recordset> rsTo = db.Table_Get(table);
        TablePaste(*rsFrom, *rsTo);
    };
    paste(db.Value_Load(lngDEID), QStringLiteral("Value"));
    paste(db.TZPB_HL_Load(lngDEID), QStringLiteral("TZPB_HL"));
    paste(db.TZPB_SJ_Load(lngDEID), QStringLiteral("TZPB_SJ"));
    // TZRCJ_Load brings the replaced resource's name along: only TZRCJ's own
    // columns are written (TablePaste walks the target's columns).
    paste(db.TZRCJ_Load(lngDEID), QStringLiteral("TZRCJ"));
}

void clsFile_XX::RecordPaste(dao::Recordset& rsFrom, dao::Recordset& rsTo, std::int16_t DECount_Start) {
    rsTo.AddNew();
    for (int i = 0; i < rsTo.FieldCount(); ++i) {
        dao::Field& field = rsTo.Fields(i);
        if (IsField(field, "FID"))
            field = FID();
        else if (IsField(field, "WBS"))
            field = WBS();
        else if (IsField(field, "DECount"))
            field = rsFrom.Fields(QStringLiteral("DECount")).Value().ToInt() + DECount_Start;
        else if (!IsField(field, "DEID"))
            field = rsFrom.Fields(field.Name()).Value();
    }
    rsTo.Update();
    rsTo.SetBookmark(rsTo.LastModified());
    lngDEID_ = rsTo.Fields(QStringLiteral("DEID")).Value().ToInt();
}

void clsFile_XX::TablePaste(dao::Recordset& rsFrom, dao::Recordset& rsTo) {
    for (; !rsFrom.IsEOF(); rsFrom.MoveNext()) {
        rsTo.AddNew();
        for (int i = 0; i < rsTo.FieldCount(); ++i) {
            dao::Field& field = rsTo.Fields(i);
            if (IsField(field, "FID"))
                field = FID();
            else if (IsField(field, "WBS"))
                field = WBS();
            else if (IsField(field, "DEID"))
                field = DEID();
            else
                field = rsFrom.Fields(field.Name()).Value();
        }
        rsTo.Update();
    }
}

void clsFile_XX::TableCopy(dao::Recordset& rsFrom, dao::Recordset& rsTo) {
    // An older row has intMode (0 quota, 1 quantity times price, 2 formula) in
    // place of the three flags; a row with neither counts as mode 0.
    const bool blnFlags = rsFrom.HasField(QStringLiteral("isLM_DE"));
    const bool blnMode = rsFrom.HasField(QStringLiteral("intMode"));
    static const char* const kFlags[] = {"isLM_DE", "isLM_SLDJ", "isLM_Fml"};
    for (; !rsFrom.IsEOF(); rsFrom.MoveNext()) {
        const int intMode = blnMode ? rsFrom.Fields(QStringLiteral("intMode")).Value().ToInt() : 0;
        rsTo.AddNew();
        for (int i = 0; i < rsTo.FieldCount(); ++i) {
            dao::Field& field = rsTo.Fields(i);
            if (IsField(field, "FID")) {
                field = FID();
            } else if (IsField(field, "DEID")) {
                field = DEID();
            } else if (IsField(field, "SLValue1") || IsField(field, "SLValue2")) {
                if (!rsFrom.HasField(field.Name())) continue;
                const platform::Variant v = rsFrom.Fields(field.Name()).Value();
                // 1.23456 is stored as 1.235.
                field = v.IsMissing() ? v : platform::Variant(vb::Format(v, QStringLiteral("0.000")));
            } else if (!blnFlags &&
                       (IsField(field, kFlags[0]) || IsField(field, kFlags[1]) || IsField(field, kFlags[2]))) {
                if (intMode >= 0 && intMode <= 2 && IsField(field, kFlags[intMode])) field = true;
            } else if (rsFrom.HasField(field.Name())) {
                field = rsFrom.Fields(field.Name()).Value();
            }
        }
        rsTo.Update();
    }
}

QString SubList_CopyText(const QString& strTabKey, const std::vector<std::int32_t>& deids) {
    QString text = strTabKey;
    if (strTabKey == kQuotaTab)
        for (std::int32_t deid : deids) text += QLatin1Char(',') + QString::number(deid);
    return text;
}

void SubList_Copy(const QString& strTabKey, const std::vector<std::int32_t>& deids) {
    vb::Clipboard::SetText(SubList_CopyText(strTabKey, deids));
}

namespace {

// Numbers the item's quota lines 1..n in their DECount order.
void RenumberLines(clsFile_XX& file) {
    file.rsSubList->Requery();
    std::int16_t n = 0;
    for (; !file.rsSubList->IsEOF(); file.rsSubList->MoveNext()) {
        file.rsSubList->Edit();
        file.rsSubList->Fields(QStringLiteral("DECount")) = ++n;
        file.rsSubList->Update();
    }
    if (n == 0) return;
    file.rsSubList->MoveFirst();
    file.Changes_Mark(clsFile_XX::Change::SubItems);
}

// Sets isLM_DE of the file's current item (the current row of rsList) when
// it is not set.
void MarkQuotaItem(clsFile_XX& file) {
    if (!file.rsList || file.rsList->IsEOF() || file.rsList->IsBOF()) return;
    if (file.rsList->Fields(QStringLiteral("WBS")).Value().ToString() != file.WBS()) return;
    const platform::Variant flag = file.rsList->Fields(QStringLiteral("isLM_DE")).Value();
    if (!flag.IsMissing() && flag.ToBool()) return;
    file.rsList->Edit();
    file.rsList->Fields(QStringLiteral("isLM_DE")) = true;
    file.rsList->Update();
}

}  // namespace

bool SubList_Paste(clsFile_XX& file) {
    const QStringList tokens = vb::Clipboard::GetText().split(QLatin1Char(','));
    if (tokens.first() != kQuotaTab) return true;
    const auto n = static_cast<std::int16_t>(file.rsSubList ? file.rsSubList->RecordCount() : 0);
    bool ok = true;
    {
        dao::Transaction trans(basMain::gclsDB_Tarvo->Database());
        try {
            bool pasted = false;
            for (int i = 1; i < tokens.size(); ++i) {
                bool number = false;
                const std::int32_t lngDEID = tokens[i].trimmed().toInt(&number);
                if (!number) continue;  // not a DEID: skipped
                const std::int32_t before = file.DEID();
                file.Data_Paste(lngDEID, n);
                pasted = pasted || file.DEID() != before;
            }
            // An item that received quota lines is a quota item, as one whose
            // lines were typed in: the analysis marks and the computation
            // look at the flag, not at the lines.
            if (pasted) {
                MarkQuotaItem(file);
                file.Changes_Mark(clsFile_XX::Change::SubItems);
            }
            trans.Commit();
        } catch (const platform::Error& e) {
            trans.Rollback();
            vb::ShowError(e);
            ok = false;
        }
    }
    RenumberLines(file);
    return ok;
}
