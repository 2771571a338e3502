// The quantity-times-price rows of a cost file (SubList_SLDJ): amounts, the
// composite fees of their fee class, equipment fee, profit and tax by the
// row's flags, total and unit price, and the item sums. Set-based: a handful
// of statements over the rows of the file or of one item.

#include <QHash>
#include <QStringList>
#include <utility>

#include "compute/clsDB_Tarvo_Comput.h"
#include "compute/clsFile_XX_Comput.h"
#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "project/clsProject.h"

namespace compute {

void SubList_SLDJ_Comput(clsFile_XX& file, const QString& strWBS) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& d = *db.Database();
    const bool isBD = Kinds::FileOf(file.intFType).bidSection;
    // Day work of a bid section: the whole-file run raises the prices once by
    // the three percentages and then clears and saves them, so that a later
    // run does not raise again. A run for one item neither raises nor clears.
    if (isBD) {
        const QString names[] = {QStringLiteral("计日工劳务利税率"), QStringLiteral("计日工材料利税率"),
                                 QStringLiteral("计日工机械利税率")};
        auto rate = [&](const QString& name) { return compute::Rate_Single(name, file.Property_Get(name)); };
        db.SubList_SLDJ_SetJE(file.FID(), strWBS, true, rate(names[0]), rate(names[1]), rate(names[2]));
        if (strWBS.isEmpty()) {
            for (const QString& name : names) file.Property_Set(name, 0);
            file.Property_Save();
        }
    } else {
        db.SubList_SLDJ_SetJE(file.FID(), strWBS, false, 0, 0, 0);
    }

    QHash<QString, platform::Variant> p{{QStringLiteral("FID"), file.FID()}, {QStringLiteral("FL"), file.FID_FL()}};
    QString where = QStringLiteral("SubList_SLDJ.FID = :FID");
    if (!strWBS.isEmpty()) {
        where += QStringLiteral(" AND SubList_SLDJ.WBS = :WBS");
        p.insert(QStringLiteral("WBS"), strWBS);
    }
    const QString feeClass =
        QStringLiteral("List_FL.FID = :FL AND List_FL.Code = SubList_SLDJ.FLNo AND IFNULL(SubList_SLDJ.FLNo, 0) <> 0");
    // Each statement sets a row from its own values and its class's rates:
    // the whole file runs a range of rows at a time.
    auto run = [&](QString sql) {
        if (!strWBS.isEmpty()) {
            d.Execute(sql, p);
            return;
        }
        sql.replace(where, dao::RowRange(QStringLiteral("SubList_SLDJ"), QStringLiteral("FID")));
        dao::ExecuteByRowRanges(d, QStringLiteral("SubList_SLDJ"), QStringLiteral("FID"), file.FID(), sql, p);
    };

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
    // The row's amount is its base-price amount and its direct cost; the
    // composite fees of the rows whose class exists (the others are computed
    // as class 0, without composite fees): 125 at ZJFL 5, XCFL 10, JJFL 4
    // gives ZJValue 6.25, XCValue 12.5, ZJDE = ZJRCJ = 143.75, JJValue 5.75,
    // HJValue 149.5. Equipment fee, profit and tax only where the row's flag is
    // set, unrounded; the tax on the profit. Proposal estimates charge the
    // combined profit and tax as ZBValue and nothing else. Then the total and
    // the unit price where the quantity is not 0.
    // One statement for the rows with a class and one for the others, then one
    // for the total of every row: a column that depends on another one repeats
    // that one's expression as the column stores it (CAST … AS REAL: SQLite
    // evaluates every SET expression on the old row), the same arithmetic, digit
    // for digit, as one statement per column.
    const bool combined = ProjectKind().combinedProfitAndTax;
    if (combined) {
        p.insert(QStringLiteral("ZB"), file.Property_Get(QStringLiteral("综合利税率")));
    } else {
        p.insert(QStringLiteral("ZB"), file.Property_Get(QStringLiteral("技术装备费率")));
        p.insert(QStringLiteral("LR"), file.Property_Get(QStringLiteral("计划利润率")));
        p.insert(QStringLiteral("SJ"), file.Property_Get(QStringLiteral("税金综合税率")));
    }
    auto stored = [](const QString& e) { return QStringLiteral("CAST((%1) AS REAL)").arg(e); };
    auto update = [&](bool withClass) {
        const QString de = stored(QStringLiteral("SubList_SLDJ.JEValue"));
        const QString zj = withClass ? de + QStringLiteral(" * List_FL.ZJFL * 0.01") : QStringLiteral("0");
        const QString xc = withClass ? de + QStringLiteral(" * List_FL.XCFL * 0.01") : QStringLiteral("0");
        const QString zjrcj = withClass ? QStringLiteral("%1 + %2 + %3").arg(de, stored(zj), stored(xc))
                                        : QStringLiteral("SubList_SLDJ.JEValue");
        const QString zjde = withClass ? QStringLiteral("%1 + %2 + %3").arg(de, stored(zj), stored(xc))
                                       : QStringLiteral("SubList_SLDJ.JEValue");
        const QString jj = withClass ? stored(zjde) + QStringLiteral(" * List_FL.JJFL * 0.01") : QStringLiteral("0");
        auto flagged = [](const char* flag, const QString& e) {
            return QStringLiteral("CASE WHEN IFNULL(%1, 0) <> 0 THEN %2 ELSE 0 END").arg(QLatin1String(flag), e);
        };
        const QString zb = flagged("isZB", QStringLiteral("(%1 + %2) * 0.01 * :ZB").arg(stored(zjde), stored(jj)));
        const QString lr =
            combined ? QStringLiteral("0")
                     : flagged("isLR", QStringLiteral("(%1 + %2) * 0.01 * :LR").arg(stored(zjde), stored(jj)));
        const QString sj =
            combined
                ? QStringLiteral("0")
                : flagged("isSJ",
                          QStringLiteral("(%1 + %2 + %3) * 0.01 * :SJ").arg(stored(zjrcj), stored(jj), stored(lr)));
        const std::pair<const char*, QString> sets[] = {{"DE999", QStringLiteral("SubList_SLDJ.JEValue")},
                                                        {"RGValue", QStringLiteral("0")},
                                                        {"CLValue", QStringLiteral("0")},
                                                        {"JXValue", QStringLiteral("0")},
                                                        {"RCJ999", QStringLiteral("SubList_SLDJ.JEValue")},
                                                        {"ZJValue", zj},
                                                        {"XCValue", xc},
                                                        {"ZJRCJ", zjrcj},
                                                        {"ZJDE", zjde},
                                                        {"JJValue", jj},
                                                        {"HJValue", stored(zjrcj) + QStringLiteral(" + ") + stored(jj)},
                                                        {"ZBValue", zb},
                                                        {"LRValue", lr},
                                                        {"SJValue", sj}};
        // A row whose values are all as stored is left alone (a second
        // computation rewrites nothing): a value equal to the stored one
        // would be stored as that same number.
        QStringList assign, changed;
        for (const auto& [column, value] : sets) {
            assign << QStringLiteral("%1 = %2").arg(QLatin1String(column), value);
            changed << QStringLiteral("SubList_SLDJ.%1 IS NOT (%2)").arg(QLatin1String(column), value);
        }
        QString sql = QStringLiteral("UPDATE SubList_SLDJ SET ") + assign.join(QStringLiteral(", ")) + QLatin1Char(' ');
        const QString guard = QStringLiteral(" AND (%1)").arg(changed.join(QStringLiteral(" OR ")));
        if (withClass)
            sql += QStringLiteral("FROM List_FL WHERE ") + feeClass + QStringLiteral(" AND ") + where;
        else
            sql += QStringLiteral("WHERE ") + where +
                   QStringLiteral(
                       " AND (IFNULL(SubList_SLDJ.FLNo, 0) = 0 OR NOT EXISTS (SELECT 1 FROM List_FL WHERE "
                       "List_FL.FID = :FL AND List_FL.Code = SubList_SLDJ.FLNo))");
        run(sql + guard);
    };
    update(true);
    update(false);
    // The total and the unit price from the stored values (a separate statement
    // keeps the expressions short: the total repeats every fee otherwise).
    {
        const QString total = QStringLiteral("ZJRCJ + JJValue + ZBValue + LRValue + SJValue");
        const QString unit =
            QStringLiteral("CASE WHEN SLValue <> 0 THEN %1 / SLValue ELSE JADJ END").arg(stored(total));
        run(QStringLiteral("UPDATE SubList_SLDJ SET JAValue = %1, JADJ = %2 WHERE ").arg(total, unit) + where +
            QStringLiteral(" AND (JAValue IS NOT (%1) OR JADJ IS NOT (%2))").arg(total, unit));
    }
    compute::SubList_Sum(db, file.FID(), static_cast<FType>(file.intFType), QStringLiteral("SubList_SLDJ"), strWBS);
}

}  // namespace compute
