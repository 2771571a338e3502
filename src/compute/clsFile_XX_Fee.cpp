// The quantity-times-price rows of a cost file (SubList_SLDJ): amounts, the
// composite fees of their fee class, equipment fee, profit and tax by the
// row's flags, total and unit price, and the item sums. Set-based: a handful
// of statements over the rows of the file or of one item.

#include <QHash>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"

void clsFile_XX::SubList_SLDJ_Comput(const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& d = *db.Database();
    const std::int16_t intPType = basMain::gclsProject ? basMain::gclsProject->PType : 0;
    const bool isBD = intFType == 12 || intFType == 13;
    // Day work of a bid section: the whole-file run raises the prices once by
    // the three percentages and then clears and saves them, so that a later
    // run does not raise again. A run for one item neither raises nor clears.
    if (isBD) {
        const QString names[] = {QStringLiteral("计日工劳务利税率"), QStringLiteral("计日工材料利税率"),
                                 QStringLiteral("计日工机械利税率")};
        db.SubList_SLDJ_SetJE(FID(), strWBS, true, static_cast<float>(Property_Get(names[0])),
                              static_cast<float>(Property_Get(names[1])), static_cast<float>(Property_Get(names[2])));
        if (strWBS.isEmpty()) {
            for (const QString& name : names) Property_Set(name, 0);
            Property_Save();
        }
    } else {
        db.SubList_SLDJ_SetJE(FID(), strWBS, false, 0, 0, 0);
    }

    QHash<QString, platform::Variant> p{
        {QStringLiteral("FID"), FID()},
        {QStringLiteral("FL"), vb::CLng(platform::Variant(Property_Get(QStringLiteral("综合费率文件"))))}};
    QString where = QStringLiteral("SubList_SLDJ.FID = :FID");
    if (!strWBS.isEmpty()) {
        where += QStringLiteral(" AND SubList_SLDJ.WBS = :WBS");
        p.insert(QStringLiteral("WBS"), strWBS);
    }
    const QString feeClass =
        QStringLiteral("List_FL.FID = :FL AND List_FL.Code = SubList_SLDJ.FLNo AND IFNULL(SubList_SLDJ.FLNo, 0) <> 0");
    auto run = [&](const QString& sql) { d.Execute(sql, p); };

    // A class the fee-rate file lacks: the message once per row, in ItemCount
    // order; the row is then computed as class 0.
    {
        const auto rs = d.OpenRecordset(
            QStringLiteral("SELECT FLNo FROM SubList_SLDJ WHERE ") + where +
                QStringLiteral(" AND IFNULL(FLNo, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM List_FL WHERE List_FL.FID = "
                               ":FL AND List_FL.Code = SubList_SLDJ.FLNo) ORDER BY ItemCount, WBS"),
            dao::dbOpenSnapshot, p);
        for (; !rs->IsEOF(); rs->MoveNext())
            vb::MsgBox(QStringLiteral("费率号") + rs->Fields(0).Value().ToString() + QStringLiteral("不存在！"),
                       vb::vbOKOnly);
    }
    // The row's amount is its base-price amount and its direct cost; class 0
    // (no composite fees) first, then the fees of the rows whose class exists:
    // 125 at ZJFL 5, XCFL 10, JJFL 4 gives ZJValue 6.25, XCValue 12.5, ZJDE =
    // ZJRCJ = 143.75, JJValue 5.75, HJValue 149.5.
    run(QStringLiteral("UPDATE SubList_SLDJ SET DE999 = JEValue, RGValue = 0, CLValue = 0, JXValue = 0, RCJ999 = "
                       "JEValue, ZJValue = 0, XCValue = 0, ZJRCJ = JEValue, ZJDE = JEValue, JJValue = 0 WHERE ") +
        where);
    run(QStringLiteral("UPDATE SubList_SLDJ SET ZJValue = SubList_SLDJ.DE999 * List_FL.ZJFL * 0.01, XCValue = "
                       "SubList_SLDJ.DE999 * List_FL.XCFL * 0.01 FROM List_FL WHERE ") +
        feeClass + QStringLiteral(" AND ") + where);
    run(QStringLiteral("UPDATE SubList_SLDJ SET ZJRCJ = RCJ999 + ZJValue + XCValue, ZJDE = DE999 + ZJValue + XCValue "
                       "FROM List_FL WHERE ") +
        feeClass + QStringLiteral(" AND ") + where);
    run(QStringLiteral(
            "UPDATE SubList_SLDJ SET JJValue = SubList_SLDJ.ZJDE * List_FL.JJFL * 0.01 FROM List_FL WHERE ") +
        feeClass + QStringLiteral(" AND ") + where);
    run(QStringLiteral("UPDATE SubList_SLDJ SET HJValue = ZJRCJ + JJValue WHERE ") + where);
    // Equipment fee, profit and tax only where the row's flag is set, unrounded;
    // the tax on the profit just stored. Proposal estimates charge the combined
    // profit and tax as ZBValue and nothing else.
    if (intPType == 6) {
        p.insert(QStringLiteral("ZB"), Property_Get(QStringLiteral("综合利税率")));
        run(QStringLiteral("UPDATE SubList_SLDJ SET ZBValue = CASE WHEN IFNULL(isZB, 0) <> 0 THEN (ZJDE + JJValue) * "
                           "0.01 * :ZB ELSE 0 END, LRValue = 0, SJValue = 0 WHERE ") +
            where);
    } else {
        p.insert(QStringLiteral("ZB"), Property_Get(QStringLiteral("技术装备费率")));
        p.insert(QStringLiteral("LR"), Property_Get(QStringLiteral("计划利润率")));
        p.insert(QStringLiteral("SJ"), Property_Get(QStringLiteral("税金综合税率")));
        run(QStringLiteral("UPDATE SubList_SLDJ SET ZBValue = CASE WHEN IFNULL(isZB, 0) <> 0 THEN (ZJDE + JJValue) * "
                           "0.01 * :ZB ELSE 0 END, LRValue = CASE WHEN IFNULL(isLR, 0) <> 0 THEN (ZJDE + JJValue) * "
                           "0.01 * :LR ELSE 0 END WHERE ") +
            where);
        run(QStringLiteral("UPDATE SubList_SLDJ SET SJValue = CASE WHEN IFNULL(isSJ, 0) <> 0 THEN (ZJRCJ + JJValue + "
                           "LRValue) * 0.01 * :SJ ELSE 0 END WHERE ") +
            where);
    }
    run(QStringLiteral("UPDATE SubList_SLDJ SET JAValue = ZJRCJ + JJValue + ZBValue + LRValue + SJValue WHERE ") +
        where);
    run(QStringLiteral("UPDATE SubList_SLDJ SET JADJ = JAValue / SLValue WHERE ") + where +
        QStringLiteral(" AND SLValue <> 0"));
    db.SubList_Sum(FID(), intFType, QStringLiteral("SubList_SLDJ"), strWBS);
}
