// The fee chain of the quota lines (direct cost, other works, other direct
// costs, site overheads, direct engineering costs, indirect costs, equipment
// fee, profit, tax, total and unit price) and the roll-up of every kind of
// sub-item row into the item list. Each step is one set-based statement over
// the file's lines (or one item's); a statement that joins List_FL or TZFL
// changes only the lines that find their row. Values are bound; the rates of
// the equipment fee, profit and tax are written as VB writes a Single.

#include "compute/clsDB_Tarvo_Comput.h"

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/vb/MsgBox.h"

namespace {

using Params = QHash<QString, platform::Variant>;

Params Scope(std::int32_t lngFID, const QString& strWBS) {
    Params p{{QStringLiteral("FID"), lngFID}};
    if (!strWBS.isEmpty()) p.insert(QStringLiteral("WBS"), strWBS);
    return p;
}

// The lines of the scope: "SubList.FID = :FID [AND SubList.WBS = :WBS]".
QString InScope(const QString& strWBS, const char* table = "SubList") {
    QString w = QStringLiteral("%1.FID = :FID").arg(QLatin1String(table));
    if (!strWBS.isEmpty()) w += QStringLiteral(" AND %1.WBS = :WBS").arg(QLatin1String(table));
    return w;
}

// An expression as a later expression of the same statement reads it back from
// its DOUBLE column: SQLite evaluates every SET expression on the old row, so a
// column that depends on another one of the same statement repeats that one's
// expression, converted as the column stores it (a whole number or a number
// text such as FORMAT's "1234" becomes the double 1234.0, Null stays Null). The
// arithmetic is the same as with separate statements, digit for digit.
QString Stored(const QString& expression) { return QStringLiteral("CAST((%1) AS REAL)").arg(expression); }

// " AND (c1 IS NOT e1 OR …)": the row is written only where a new value
// differs from the stored one, so that a second computation rewrites nothing
// that is already right. A value equal to the stored one is stored as that
// same number (FORMAT's "1234" compares equal to 1234.0 and would be stored as
// 1234.0), so leaving such a row alone keeps what writing it would store.
QString Changed(const std::vector<std::pair<QString, QString>>& sets) {
    QStringList terms;
    for (const auto& [column, expression] : sets) terms << QStringLiteral("%1 IS NOT (%2)").arg(column, expression);
    return QStringLiteral(" AND (%1)").arg(terms.join(QStringLiteral(" OR ")));
}

// "c1 = e1, …" of the same pairs.
QString Sets(const std::vector<std::pair<QString, QString>>& sets) {
    QStringList terms;
    for (const auto& [column, expression] : sets) terms << QStringLiteral("%1 = %2").arg(column, expression);
    return terms.join(QStringLiteral(", "));
}

// Joins of the fee class and of the item's estimate rates, for UPDATE … FROM.
const QString kFeeClass = QStringLiteral("List_FL.FID = :FL AND List_FL.Code = SubList.FLNo");
const QString kItemRates = QStringLiteral("TZFL.FID = SubList.FID AND TZFL.WBS = SubList.WBS");

// A line with a fee class the fee-rate file (:FL) lacks, class 0 aside.
const QString kClassMissing = QStringLiteral(
    " AND IFNULL(FLNo, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM List_FL WHERE List_FL.FID = :FL AND List_FL.Code = "
    "SubList.FLNo)");

// Those lines in scope (where), in line order.
QString MissingClassesSql(const QString& where) {
    return QStringLiteral("SELECT DEID, FLNo FROM SubList WHERE ") + where + kClassMissing +
           QStringLiteral(" ORDER BY WBS, DECount, DEID");
}

// The lines whose class the fee-rate file lacks (sql selects their FLNo): the
// message once per line. True when there was one.
bool ReportMissingClasses(dao::Database& db, const QString& sql, const Params& params) {
    bool any = false;
    const auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, params);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        any = true;
        vb::MsgBox(QStringLiteral("费率号") + rs->Fields(QStringLiteral("FLNo")).Value().ToString() +
                       QStringLiteral("不存在！"),
                   vb::vbOKOnly);
    }
    return any;
}

}  // namespace

void compute::SubList_SetRCJ999(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL = QStringLiteral("UPDATE SubList SET RCJ999 = RGValue + CLValue + JXValue WHERE ") + InScope(strWBS);
    db.Database()->Execute(strSQL, Scope(lngFID, strWBS));
}

void compute::SubList_SetQT(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, const QString& strWBS,
                            std::int32_t lngFID_FL) {
    QString strSQL;
    const Params scope = Scope(lngFID, strWBS);
    Params withFL = scope;
    withFL.insert(QStringLiteral("FL"), lngFID_FL);
    const QString where = InScope(strWBS);
    const bool onDirect = basMain::intZJQF == 1;
    auto run = [&](const QString& sql, const Params& p) {
        strSQL = sql;
        db.Database()->Execute(strSQL, p);
    };
    // Fee class 0 (an empty class counts as 0): no composite fees.
    const QString classZero = QStringLiteral("UPDATE SubList SET ZJValue = 0, XCValue = 0 WHERE ") + where +
                              QStringLiteral(" AND IFNULL(FLNo, 0) = 0");
    const Kinds::ProjectKind& kind = Kinds::ProjectOf(intPType);
    if (!kind.feeRateFile) {
        run(classZero, scope);
        // Proposal estimates charge no site overheads or indirect costs: values
        // a pasted or imported line brought along must not enter its totals.
        run(QStringLiteral("UPDATE SubList SET XCValue = 0, JJValue = 0 WHERE ") + where, scope);
        // Other works on the direct cost, the composite fee on the base price
        // raised by the other-works rate: DE999 1000, RCJ999 1200, FL0 10, FL1 8
        // give QTGC 120, ZJValue 88, ZJDE 1188, ZJRCJ 1408.
        run(QStringLiteral("UPDATE SubList SET QTGC = SubList.RCJ999 * TZFL.FL0 * 0.01, ZJValue = "
                           "SubList.DE999*(1+TZFL.FL0 * 0.01) * TZFL.FL1 * 0.01 FROM TZFL WHERE ") +
                kItemRates + QStringLiteral(" AND ") + where,
            scope);
        run(QStringLiteral("UPDATE SubList SET ZJDE = SubList.DE999*(1+TZFL.FL0 * 0.01) + SubList.ZJValue, ZJRCJ = "
                           "SubList.RCJ999*(1+TZFL.FL0 * 0.01) + SubList.ZJValue FROM TZFL WHERE ") +
                kItemRates + QStringLiteral(" AND ") + where,
            scope);
        return;
    }
    // A class the fee-rate file lacks: the message once per line, and no
    // composite fees rather than the previous run's.
    strSQL = MissingClassesSql(where);
    const bool anyMissing = ReportMissingClasses(*db.Database(), strSQL, withFL);
    if (!kind.indexTables) {
        // Budgets and design estimates: the fees on the base price, or on the
        // direct cost when intZJQF is 1; the indirect costs on ZJDE, or on
        // ZJRCJ when intZJQF is 1. One statement for the lines whose class the
        // fee-rate file has, one for the others (class 0, or a class the file
        // lacks: no composite fees); each line is written once.
        const QString base = onDirect ? QStringLiteral("SubList.RCJ999") : QStringLiteral("SubList.DE999");
        const QString zj = base + QStringLiteral(" * List_FL.ZJFL * 0.01");
        const QString xc = base + QStringLiteral(" * List_FL.XCFL * 0.01");
        const QString zjde = QStringLiteral("SubList.DE999 + %1 + %2").arg(Stored(zj), Stored(xc));
        const QString zjrcj = QStringLiteral("SubList.RCJ999 + %1 + %2").arg(Stored(zj), Stored(xc));
        // ZJDE and ZJRCJ first: a line that changed differs there, so the test
        // stops at once.
        const std::vector<std::pair<QString, QString>> withClass = {
            {QStringLiteral("ZJDE"), zjde},
            {QStringLiteral("ZJRCJ"), zjrcj},
            {QStringLiteral("ZJValue"), zj},
            {QStringLiteral("XCValue"), xc},
            {QStringLiteral("JJValue"), Stored(onDirect ? zjrcj : zjde) + QStringLiteral(" * List_FL.JJFL * 0.01")}};
        run(QStringLiteral("UPDATE SubList SET ") + Sets(withClass) + QStringLiteral(" FROM List_FL WHERE ") +
                kFeeClass + QStringLiteral(" AND ") + where + Changed(withClass),
            withFL);
        const std::vector<std::pair<QString, QString>> without = {
            {QStringLiteral("ZJDE"), QStringLiteral("SubList.DE999 + 0.0 + 0.0")},
            {QStringLiteral("ZJRCJ"), QStringLiteral("SubList.RCJ999 + 0.0 + 0.0")},
            {QStringLiteral("ZJValue"), QStringLiteral("0")},
            {QStringLiteral("XCValue"), QStringLiteral("0")},
            {QStringLiteral("JJValue"), QStringLiteral("0")}};
        run(QStringLiteral("UPDATE SubList SET ") + Sets(without) + QStringLiteral(" WHERE ") + where +
                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM List_FL WHERE List_FL.FID = :FL AND List_FL.Code = "
                               "SubList.FLNo)") +
                Changed(without),
            withFL);
        return;
    }
    run(classZero, scope);
    run(QStringLiteral("UPDATE SubList SET JJValue = 0 WHERE ") + where + QStringLiteral(" AND IFNULL(FLNo, 0) = 0"),
        scope);
    if (anyMissing)
        run(QStringLiteral("UPDATE SubList SET ZJValue = 0, XCValue = 0, JJValue = 0 WHERE ") + where + kClassMissing,
            withFL);
    // Feasibility estimates: the fees on the base price raised by the
    // other-works rate, whatever intZJQF says. FL0 10 on DE999 1000 with
    // ZJFL 5, XCFL 10: ZJValue 55, XCValue 110.
    run(QStringLiteral("UPDATE SubList SET QTGC = SubList.RCJ999 * TZFL.FL0 * 0.01 FROM TZFL WHERE ") + kItemRates +
            QStringLiteral(" AND ") + where,
        scope);
    run(QStringLiteral("UPDATE SubList SET ZJValue = SubList.DE999*(1+TZFL.FL0 * 0.01) * List_FL.ZJFL * 0.01, "
                       "XCValue = SubList.DE999*(1+TZFL.FL0 * 0.01) * List_FL.XCFL * 0.01 FROM TZFL, List_FL "
                       "WHERE ") +
            kItemRates + QStringLiteral(" AND ") + kFeeClass + QStringLiteral(" AND ") + where,
        withFL);
    run(QStringLiteral("UPDATE SubList SET ZJDE = SubList.DE999*(1+TZFL.FL0 * 0.01) + SubList.ZJValue+"
                       "SubList.XCValue, ZJRCJ = SubList.RCJ999*(1+TZFL.FL0 * 0.01) + SubList.ZJValue+"
                       "SubList.XCValue FROM TZFL WHERE ") +
            kItemRates + QStringLiteral(" AND ") + where,
        scope);
    // Indirect costs on ZJDE, or on ZJRCJ when intZJQF is 1.
    run(QStringLiteral("UPDATE SubList SET JJValue = SubList.%1 * List_FL.JJFL * 0.01 FROM List_FL WHERE ")
                .arg(onDirect ? QLatin1String("ZJRCJ") : QLatin1String("ZJDE")) +
            kFeeClass + QStringLiteral(" AND ") + where,
        withFL);
}

void compute::SubList_SetZB(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, float sngZBFL, float sngLRFL,
                            float sngSJFL) {
    QString strSQL;
    const Params scope = Scope(lngFID, strWBS);
    const QString where = InScope(strWBS);
    // Equipment fee and profit to whole yuan on ZJDE + JJValue (ZJRCJ + JJValue
    // when intZJQF is 1); the tax on the rounded profit. One statement: the tax
    // repeats the profit's expression as the column stores it.
    const QString base = basMain::intZJQF == 1 ? QStringLiteral("ZJRCJ") : QStringLiteral("ZJDE");
    auto rate = [](float r) { return dao::SqlValue(platform::Variant(r)); };
    const QString profit = QStringLiteral("FORMAT((%1 + JJValue) * 0.01 * %2, '0')").arg(base, rate(sngLRFL));
    const std::vector<std::pair<QString, QString>> sets = {
        {QStringLiteral("HJValue"), QStringLiteral("ZJRCJ + JJValue")},
        {QStringLiteral("ZBValue"), QStringLiteral("FORMAT((%1 + JJValue) * 0.01 * %2, '0')").arg(base, rate(sngZBFL))},
        {QStringLiteral("LRValue"), profit},
        {QStringLiteral("SJValue"),
         QStringLiteral("FORMAT((ZJRCJ + JJValue + %1) * 0.01 * %2, '0')").arg(Stored(profit), rate(sngSJFL))}};
    strSQL = QStringLiteral("UPDATE SubList SET ") + Sets(sets) + QStringLiteral(" WHERE ") + where + Changed(sets);
    db.Database()->Execute(strSQL, scope);
}

void compute::SubList_SetJA(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS) {
    QString strSQL;
    const Params scope = Scope(lngFID, strWBS);
    // The total, and the unit price from it where the quantity is not 0.
    const QString total = QStringLiteral("ZJRCJ + JJValue + ZBValue + LRValue + SJValue");
    const std::vector<std::pair<QString, QString>> sets = {
        {QStringLiteral("JAValue"), total},
        {QStringLiteral("JADJ"),
         QStringLiteral("CASE WHEN Value <> 0 THEN %1 / Value ELSE JADJ END").arg(Stored(total))}};
    strSQL = QStringLiteral("UPDATE SubList SET ") + Sets(sets) + QStringLiteral(" WHERE ") + InScope(strWBS) +
             Changed(sets);
    db.Database()->Execute(strSQL, scope);
}

void compute::SubList_SetFees(clsDB_Tarvo& db, std::int16_t intPType, std::int32_t lngFID, const QString& strWBS,
                              std::int32_t lngFID_FL, float sngZBFL, float sngLRFL, float sngSJFL) {
    QString strSQL;
    const Kinds::ProjectKind& kind = Kinds::ProjectOf(intPType);
    if (!kind.feeRateFile || kind.indexTables) {
        SubList_SetQT(db, intPType, lngFID, strWBS, lngFID_FL);
        SubList_SetZB(db, lngFID, strWBS, sngZBFL, sngLRFL, sngSJFL);
        SubList_SetJA(db, lngFID, strWBS);
        return;
    }
    // Budgets and design estimates: what SubList_SetQT, SubList_SetZB and
    // SubList_SetJA write, in one pass. Each value is computed once per line
    // from the values before it as their columns store them (CAST … AS REAL),
    // the same arithmetic, digit for digit, as one statement per step; a line
    // without its class in the fee-rate file (class 0, or one the file lacks)
    // gets no composite fees. A line whose values are all as stored is left
    // alone.
    Params p = Scope(lngFID, strWBS);
    p.insert(QStringLiteral("FL"), lngFID_FL);
    const QString where = InScope(strWBS);
    strSQL = MissingClassesSql(where);
    ReportMissingClasses(*db.Database(), strSQL, p);
    const bool onDirect = basMain::intZJQF == 1;
    auto rate = [](float r) { return dao::SqlValue(platform::Variant(r)); };
    const QString base = onDirect ? QStringLiteral("a.RCJ999") : QStringLiteral("a.DE999");
    auto fee = [&](const char* column) {
        return QStringLiteral("CASE WHEN a.Code IS NULL THEN 0.0 ELSE %1 END")
            .arg(Stored(QStringLiteral("%1 * a.%2 * 0.01").arg(base, QLatin1String(column))));
    };
    const QString zj = fee("ZJFL"), xc = fee("XCFL");
    const QString zjde = Stored(QStringLiteral("a.DE999 + %1 + %2").arg(zj, xc));
    const QString zjrcj = Stored(QStringLiteral("a.RCJ999 + %1 + %2").arg(zj, xc));
    const QString jj =
        QStringLiteral("CASE WHEN a.Code IS NULL THEN 0.0 ELSE %1 END")
            .arg(Stored(QStringLiteral("%1 * a.JJFL * 0.01").arg(onDirect ? zjrcj : zjde)));
    const QString zbBase = onDirect ? zjrcj : zjde;
    auto whole = [](const QString& e) { return Stored(QStringLiteral("FORMAT(%1, '0')").arg(e)); };
    const QString zb = whole(QStringLiteral("(%1 + %2) * 0.01 * %3").arg(zbBase, jj, rate(sngZBFL)));
    const QString lr = whole(QStringLiteral("(%1 + %2) * 0.01 * %3").arg(zbBase, jj, rate(sngLRFL)));
    const QString sj = whole(QStringLiteral("(%1 + %2 + %3) * 0.01 * %4").arg(zjrcj, jj, lr, rate(sngSJFL)));
    const QString total = QStringLiteral("c.ZJRCJ + c.JJValue + c.ZBValue + c.LRValue + c.SJValue");
    const std::vector<std::pair<QString, QString>> sets = {
        {QStringLiteral("ZJDE"), QStringLiteral("c.ZJDE")},
        {QStringLiteral("ZJRCJ"), QStringLiteral("c.ZJRCJ")},
        {QStringLiteral("ZJValue"), QStringLiteral("c.ZJValue")},
        {QStringLiteral("XCValue"), QStringLiteral("c.XCValue")},
        {QStringLiteral("JJValue"), QStringLiteral("c.JJValue")},
        {QStringLiteral("HJValue"), QStringLiteral("c.ZJRCJ + c.JJValue")},
        {QStringLiteral("ZBValue"), QStringLiteral("c.ZBValue")},
        {QStringLiteral("LRValue"), QStringLiteral("c.LRValue")},
        {QStringLiteral("SJValue"), QStringLiteral("c.SJValue")},
        {QStringLiteral("JAValue"), total},
        {QStringLiteral("JADJ"),
         QStringLiteral("CASE WHEN c.Value <> 0 THEN %1 / c.Value ELSE SubList.JADJ END").arg(Stored(total))}};
    QStringList guard;
    for (const auto& [column, expression] : sets)
        guard << QStringLiteral("SubList.%1 IS NOT (%2)").arg(column, expression);
    strSQL = QStringLiteral("WITH c AS MATERIALIZED (SELECT a.DEID, a.Value, %1 AS ZJValue, %2 AS XCValue, %3 AS "
                            "ZJDE, %4 AS ZJRCJ, %5 AS JJValue, %6 AS ZBValue, %7 AS LRValue, %8 AS SJValue FROM "
                            "(SELECT SubList.DEID, SubList.Value, SubList.DE999, SubList.RCJ999, List_FL.Code, "
                            "List_FL.ZJFL, List_FL.XCFL, List_FL.JJFL FROM SubList LEFT JOIN List_FL ON ")
                 .arg(zj, xc, zjde, zjrcj, jj, zb, lr, sj) +
             kFeeClass + QStringLiteral(" WHERE ") + where + QStringLiteral(") AS a) UPDATE SubList SET ") +
             Sets(sets) + QStringLiteral(" FROM c WHERE SubList.DEID = c.DEID AND (") +
             guard.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // The whole file a range of lines at a time: each line's fees come from
    // its own amounts and its class's rates.
    if (strWBS.isEmpty()) {
        strSQL.replace(QStringLiteral(" WHERE ") + where + QStringLiteral(") AS a)"),
                       QStringLiteral(" WHERE ") + dao::RowRange(QStringLiteral("SubList"), QStringLiteral("FID")) +
                           QStringLiteral(") AS a)"));
        dao::ExecuteByRowRanges(*db.Database(), QStringLiteral("SubList"), QStringLiteral("FID"), lngFID, strSQL, p);
    } else {
        db.Database()->Execute(strSQL, p);
    }
}

void compute::SubList_Sum(clsDB_Tarvo& db, std::int32_t lngFID, FType type, const QString& strTable,
                          const QString& strWBS) {
    QString strSQL;
    QString column, target;
    if (strTable == QLatin1String("SubList_Fml")) {
        column = QStringLiteral("JEValue");
        target = QStringLiteral("JE_Fml");
    } else {
        column = Kinds::FileOf(Kinds::ToInt(type)).bidSection ? QStringLiteral("JAValue") : QStringLiteral("HJValue");
        if (strTable == QLatin1String("SubList"))
            target = QStringLiteral("JE_DE");
        else if (strTable == QLatin1String("SubList_SLDJ"))
            target = QStringLiteral("JE_SLDJ");
        else
            throw dao::DbError(dao::errObjectNotFound, strTable);
    }
    const Params scope = Scope(lngFID, strWBS);
    const QString rows =
        QStringLiteral("FROM %1 WHERE %2").arg(strTable, InScope(strWBS, strTable.toLatin1().constData()));
    // The item's own column to whole yuan (1396.4 + 10.3 gives 1407); items
    // without rows, and sums without their item, are left alone. In the same
    // statement the amount from the three sums as they now stand (the item's
    // own sum as its column stores it) and the unit price where the item has a
    // quantity, unrounded.
    QString sum[] = {QStringLiteral("JE_DE"), QStringLiteral("JE_SLDJ"), QStringLiteral("JE_Fml")};
    for (QString& term : sum)
        if (term == target) term = Stored(QStringLiteral("s.SumOfJE"));
    const QString amount = QStringLiteral("%1 + %2 + %3").arg(sum[0], sum[1], sum[2]);
    const std::vector<std::pair<QString, QString>> sets = {
        {target, QStringLiteral("s.SumOfJE")},
        {QStringLiteral("JEValue"), amount},
        {QStringLiteral("JADJ"),
         QStringLiteral("CASE WHEN SLValue1 <> 0 THEN %1 / SLValue1 ELSE JADJ END").arg(Stored(amount))}};
    if (!strWBS.isEmpty()) {
        strSQL = QStringLiteral("UPDATE List SET ") + Sets(sets) +
                 QStringLiteral(" FROM (SELECT WBS, FORMAT(Sum(%1), '0') AS SumOfJE ").arg(column) + rows +
                 QStringLiteral(" GROUP BY WBS) AS s WHERE List.FID = :FID AND List.WBS = s.WBS") + Changed(sets);
        db.Database()->Execute(strSQL, scope);
        return;
    }
    // The whole file a range of items at a time: each item sums its own rows
    // (read through the table's index by item code, in the same order as for
    // the whole file), so a range gives its items what one statement does.
    // The range's codes are read by their rowids; each item is then found by
    // its code.
    strSQL = QStringLiteral("UPDATE List SET ") + Sets(sets) +
             QStringLiteral(" FROM (SELECT WBS, FORMAT(Sum(%1), '0') AS SumOfJE ").arg(column) + rows +
             QStringLiteral(" AND WBS IN (SELECT WBS FROM List WHERE ") +
             dao::RowRange(QStringLiteral("List"), QStringLiteral("FID")) +
             QStringLiteral(") GROUP BY WBS) AS s WHERE List.FID = :FID AND List.WBS = s.WBS AND List.rowid BETWEEN "
                            ":RowFrom AND :RowTo") +
             Changed(sets);
    dao::ExecuteByRowRanges(*db.Database(), QStringLiteral("List"), QStringLiteral("FID"), lngFID, strSQL, scope);
}
