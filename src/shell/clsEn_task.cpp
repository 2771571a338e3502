#include "shell/clsEn_task.h"

#include <memory>

#include "costfile/clsFile_XX.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Errors.h"
#include "project/basPublic.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "shell/basMain.h"

namespace {

// The open cost file, whose list and quota lines the "List" and "SubList"
// targets are; error 91 when no project or no cost file is open.
std::shared_ptr<clsFile_XX> OpenCostFile() {
    std::shared_ptr<clsFile_XX> file;
    if (basMain::gclsProject) file = basMain::gclsProject->mFiles_XX().SelectedFile();
    if (!file) vb::Raise(91);
    return file;
}

std::shared_ptr<dao::Recordset> TargetRows(const QString& tableName, const QString& WBS_Dic) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    if (tableName == QLatin1String("List")) {
        const auto file = OpenCostFile();
        if (!file->rsList) vb::Raise(91);
        return file->rsList->Clone();
    }
    if (tableName == QLatin1String("SubList")) {
        const std::int32_t lngFID = OpenCostFile()->FID();
        // WBS_Dic is converted as CInt does: "1", "1.0" and "1.4" choose the
        // standard libraries ("1.5" rounds to 2), a text that is no number
        // raises error 13.
        if (vb::CInt(platform::Variant(WBS_Dic)) == 1) return db.SubList_STD_Load(lngFID);
        return db.SubList_BCAll_Load(lngFID);
    }
    if (tableName == QLatin1String("List_DEDJ")) return db.tblList_DEDJ->OpenRecordset();
    if (tableName == QLatin1String("List_FL") || tableName == QLatin1String("GYBB09")) {
        const auto table = db.Table_Get(tableName);
        if (!table) vb::Raise(3078);  // the table cannot be found
        return table->OpenRecordset();
    }
    vb::Raise(5);  // not one of the five tables
}

// The criterion that finds the dictionary entry of a key. The key is quoted,
// so any text is safe here; keys with an apostrophe are still skipped by the
// caller, as they always were.
QString KeyCriterion(const QString& key) { return QStringLiteral("field_Key = ") + dao::Quote(key); }

}  // namespace

void clsEn_task::execTask(const QString& tableName, const QString& fieldName1, const QString& field_Key,
                          const QString& WBS_Dic, const QString& fieldName2) {
    const auto rsDic = basMain::gclsDB_Tarvo->En_Dic_Load(WBS_Dic);
    // One transaction: an error anywhere leaves every row as it was.
    dao::Transaction trans(*basMain::gclsDB_Tarvo->Database());
    const auto rs = TargetRows(tableName, WBS_Dic);
    const bool substring = tableName == QLatin1String("GYBB09");
    const bool subList = tableName == QLatin1String("SubList");

    if (rs->RecordCount() > 0) rs->MoveFirst();
    while (!rs->IsEOF()) {
        const QString key = rs->Fields(field_Key).Value().ToString();
        if (key.contains(QLatin1Char('\''))) {
            rs->MoveNext();
            continue;
        }
        if (!substring) {
            rsDic->FindFirst(KeyCriterion(key));
            if (!rsDic->NoMatch()) {
                rs->Edit();
                const platform::Variant field1 = rsDic->Fields(QStringLiteral("field1")).Value();
                if (!field1.IsNull() && !field1.ToString().isEmpty()) rs->Fields(fieldName1).SetValue(field1);
                if (!fieldName2.isEmpty())
                    rs->Fields(fieldName2).SetValue(rsDic->Fields(QStringLiteral("field2")).Value());
                if (subList) {
                    // The chapter name: the entry of the key's first four
                    // characters ("1010" for the key "10101001").
                    rsDic->FindFirst(KeyCriterion(key.left(4)));
                    if (!rsDic->NoMatch())
                        rs->Fields(QStringLiteral("ItemName"))
                            .SetValue(rsDic->Fields(QStringLiteral("field1")).Value());
                }
                rs->Update();
            }
        } else if (rsDic->RecordCount() > 0) {
            // Replacements add up: "K桥涵" with the entries 桥→Bridge, 涵→Culvert
            // becomes "KBridge涵", then "KBridgeCulvert"; the row is saved after
            // each entry that matched.
            QString strText = key;
            rsDic->MoveFirst();
            while (!rsDic->IsEOF()) {
                const QString dicKey = rsDic->Fields(QStringLiteral("field_Key")).Value().ToString();
                if (strText.contains(dicKey, Qt::CaseSensitive)) {
                    basPublic::Str_Replace(strText, dicKey, rsDic->Fields(QStringLiteral("field1")).Value().ToString());
                    rs->Edit();
                    rs->Fields(field_Key).SetValue(platform::Variant(strText));
                    rs->Update();
                }
                rsDic->MoveNext();
            }
        }
        rs->MoveNext();
    }
    rs->Close();
    trans.Commit();
}
