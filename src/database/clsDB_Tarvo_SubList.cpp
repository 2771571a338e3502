// Sub-items and consumption rows: quota lines, quantity-times-price rows,
// formula rows and the consumption rows of a quota line.

#include "database/Kinds.h"
#include "database/basPublic_Codes.h"
#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"

namespace {

// " AND WBS = '1.2'" for an item code; nothing for the empty code (every item).
QString ItemCondition(const QString& strWBS) {
    return strWBS.isEmpty() ? QString() : QStringLiteral(" AND WBS = ") + dao::Quote(strWBS);
}

}  // namespace

// "项目 3.2.1 建设单位（业主）管理费 的计算式第 1 行有误：" for the formula row:
// the item's number as the item tree shows it and its name, and the row's
// place among the item's formula lines. The tree shows the item's code, but
// below the top level of a bid section its display number ("201-1"; its code
// when it has none).
QString clsDB_Tarvo::FormulaLineText(std::int32_t lngItemID) {
    QString code, name, line;
    try {
        const auto rs = dbSystem_->OpenRecordset(
            QStringLiteral("SELECT SubList_Fml.WBS, SubList_Fml.ItemCount, List.strMe, List.Name, List.Class, "
                           "FileName.FType FROM (SubList_Fml "
                           "LEFT JOIN List ON List.FID = SubList_Fml.FID AND List.WBS = SubList_Fml.WBS) "
                           "LEFT JOIN FileName ON FileName.FID = SubList_Fml.FID "
                           "WHERE SubList_Fml.ItemID = :ItemID"),
            dao::dbOpenSnapshot, {{QStringLiteral("ItemID"), lngItemID}});
        if (!rs->IsEOF()) {
            code = rs->Fields(0).Value().ToString();
            const platform::Variant strMe = rs->Fields(2).Value();
            const platform::Variant fType = rs->Fields(5).Value();
            const bool bidSection = !fType.IsMissing() && Kinds::FileOf(static_cast<std::int16_t>(fType.ToInt())).bidSection;
            const bool topLevel = rs->Fields(4).Value().IsMissing() || rs->Fields(4).Value().ToInt() <= 1;
            if (bidSection && !topLevel && !strMe.IsMissing() && !strMe.ToString().trimmed().isEmpty())
                code = strMe.ToString().trimmed();
            name = rs->Fields(3).Value().IsMissing() ? QString() : rs->Fields(3).Value().ToString();
            line = rs->Fields(1).Value().IsMissing() ? QString() : rs->Fields(1).Value().ToString();
        }
    } catch (const platform::Error&) {
        // the line is named without its item
    }
    QString text = QStringLiteral("项目");
    if (!code.isEmpty()) text += QLatin1Char(' ') + code;
    if (!name.isEmpty()) text += QLatin1Char(' ') + name;
    text += QStringLiteral(" 的计算式");
    if (!line.isEmpty()) text += QStringLiteral("第 ") + line + QStringLiteral(" 行");
    return text + QStringLiteral("有误：");
}

void clsDB_Tarvo::SubList_Delete(std::int32_t lngDEID) {
    for (const char* table : {"[Value]", "TZPB_HL", "TZPB_SJ", "TZRCJ"}) {
        strSQL = QStringLiteral("DELETE FROM %1 WHERE DEID =%2").arg(QLatin1String(table)).arg(lngDEID);
        dbSystem_->Execute(strSQL);
    }
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_Load(std::int32_t lngFID, const QString& strWBS) {
    // File and item as parameters: one text for every item, whose plan the
    // layer keeps (walking the items opens this once per item).
    strSQL = QStringLiteral("SELECT * FROM SubList WHERE FID = :FID");
    QHash<QString, platform::Variant> params{{QStringLiteral("FID"), lngFID}};
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS ORDER BY DECount");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    auto rs = dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, params);
    dao::rs_Count(rs.get());
    return rs;
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_STD_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral("SELECT * FROM SubList WHERE FID =%1 AND FID_DE <= 4 ORDER BY DECode").arg(lngFID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_BCAll_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral("SELECT * FROM SubList WHERE FID =%1 AND FID_DE > 4 ORDER BY DECode").arg(lngFID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_BC_Load(std::int32_t lngFID) {
    strSQL = QStringLiteral(
                 "SELECT DISTINCT DECode, FID_DE, DEType FROM SubList WHERE FID =%1 AND FID_DE > 4 "
                 "ORDER BY DECode")
                 .arg(lngFID);
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_SLDJ_Load(std::int32_t lngFID, const QString& strWBS) {
    strSQL = QStringLiteral("SELECT * FROM SubList_SLDJ WHERE FID =") + QString::number(lngFID) +
             ItemCondition(strWBS) + QStringLiteral(" ORDER BY ItemCount");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::SubList_SLDJ_SetJE(std::int32_t lngFID, const QString& strWBS, bool isBD, float sngRG, float sngCL,
                                     float sngJX) {
    if (strWBS.isEmpty() && isBD) {
        // The day work of a bid section stands under item 15 in the current layout
        // and under item 2 in a file not yet converted (which has no item 15).
        strSQL = QStringLiteral("SELECT WBS FROM List WHERE WBS = '15' AND FID =") + QString::number(lngFID);
        const QString strDayWork = dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot)->RecordCount() > 0
                                       ? QStringLiteral("15")
                                       : QStringLiteral("2");
        // Labour, materials, machines: DJValue * (1 + rate / 100) to two decimals,
        // 12.34 at 10 % giving 13.57. The rates are percent, written as a Single.
        const struct {
            float rate;
            const char* item;
        } raises[] = {{sngRG, ".1"}, {sngCL, ".2"}, {sngJX, ".3"}};
        for (const auto& raise : raises) {
            if (raise.rate == 0) continue;
            strSQL = QStringLiteral("UPDATE SubList_SLDJ SET DJValue = FORMAT(DJValue* (1 + ") +
                     dao::SqlValue(platform::Variant(raise.rate)) + QStringLiteral(" / 100.0),'0.00') WHERE WBS =") +
                     dao::Quote(strDayWork + QLatin1String(raise.item)) + QStringLiteral(" AND FID =") +
                     QString::number(lngFID);
            dbSystem_->Execute(strSQL);
        }
    }
    strSQL = QStringLiteral("UPDATE SubList_SLDJ SET JEValue = SLValue*DJValue WHERE FID =") + QString::number(lngFID) +
             ItemCondition(strWBS);
    dbSystem_->Execute(strSQL);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::SubList_Fml_Load(std::int32_t lngFID, const QString& strWBS) {
    strSQL = QStringLiteral("SELECT * FROM SubList_Fml WHERE FID =") + QString::number(lngFID) + ItemCondition(strWBS) +
             QStringLiteral(" ORDER BY ItemCount");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

void clsDB_Tarvo::SubList_Fml_SetJE(std::int32_t lngFID, std::int32_t lngItemID, const QString& strFml,
                                    const QString& strWBS) {
    QString strValue;
    try {
        // The expression is evaluated here, never pasted into SQL; only its value,
        // rounded to whole units (halves away from zero), is written.
        strValue = vb::Format(platform::Variant(basPublic::Formula_Eval(strFml)), QStringLiteral("0"));
    } catch (const platform::Error& e) {
        // A formula that does not evaluate stores 0, so that the row never keeps
        // the value of an earlier formula beside the new text in Note.
        strValue = QStringLiteral("0");
        if (fmlRunDepth_ == 0 || fmlNamed_.insert({lngFID, lngItemID}).second) {
            // A named base typed without its braces is the usual slip: name it
            // with the braces it needs.
            const QString bare = basPublic::Fml_BareName(strFml);
            const QString hint =
                bare.isEmpty() ? QString()
                               : QStringLiteral("“%1”是计算名称，名称要写在花括号中：{%1}。").arg(bare) + vb::vbCrLf;
            vb::MsgBox(FormulaLineText(lngItemID) + e.Description() +
                           (e.Description().endsWith(QStringLiteral("。")) ? QString() : QStringLiteral("。")) + vb::vbCrLf +
                           hint + QStringLiteral("该行金额按 0 计，请修改计算式。"),
                       vb::vbOKOnly, QString(), platform::ErrorText(e));
        }
    }
    // Bound values: the statement text is the same for every row of a pass and
    // is prepared once.
    strSQL = QStringLiteral("UPDATE SubList_Fml SET JEValue = :JE WHERE FID = :FID AND ItemID = :ItemID");
    QHash<QString, platform::Variant> params{
        {QStringLiteral("JE"), strValue}, {QStringLiteral("FID"), lngFID}, {QStringLiteral("ItemID"), lngItemID}};
    if (!strWBS.isEmpty()) {
        strSQL += QStringLiteral(" AND WBS = :WBS");
        params.insert(QStringLiteral("WBS"), strWBS);
    }
    try {
        dbSystem_->Execute(strSQL, params);
    } catch (const platform::Error& e) {
        vb::ShowError(e);
    }
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Value_Select(std::int32_t lngDEID) {
    // A consumption row whose resource has no dictionary row gets a row holding
    // only its code, so that the join below shows every consumption row.
    strSQL = QStringLiteral(
                 "SELECT Unit, RCJCode FROM [Value] LEFT JOIN List_DEDJ ON [Value].RCJCode = "
                 "List_DEDJ.Code WHERE Unit IS NULL AND DEID =") +
             QString::number(lngDEID);
    auto rsMissing = dbSystem_->OpenRecordset(strSQL, dao::dbOpenSnapshot);
    for (; !rsMissing->IsEOF(); rsMissing->MoveNext()) {
        const platform::Variant code = rsMissing->Fields(QStringLiteral("RCJCode")).Value();
        tblList_DEDJ->Seek(QStringLiteral("="), {code.ToQVariant()});
        if (!tblList_DEDJ->NoMatch()) continue;  // a row without a unit stays as it is
        tblList_DEDJ->AddNew();
        tblList_DEDJ->Fields(QStringLiteral("Code")) = code;
        tblList_DEDJ->Update();
    }
    strSQL = QStringLiteral(
                 "SELECT List_DEDJ.*, [Value].* FROM [Value] LEFT JOIN List_DEDJ ON [Value].RCJCode = "
                 "List_DEDJ.Code WHERE [Value].DEID =") +
             QString::number(lngDEID) + QStringLiteral(" ORDER BY [Value].RCJCode Mod 1000, [Value].RCJCode");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> clsDB_Tarvo::Value_Load(std::int32_t lngDEID) {
    // The number is bound: a quota line's rows are opened once per line, and the
    // statement is prepared once for all of them.
    strSQL = QStringLiteral("SELECT * FROM [Value] WHERE DEID = :DEID");
    return dbSystem_->OpenRecordset(strSQL, dao::dbOpenDynaset, {{QStringLiteral("DEID"), lngDEID}});
}
