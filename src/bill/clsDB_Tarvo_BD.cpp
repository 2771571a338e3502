// The data-access steps of the bill of a bid-section file: the rounding of
// its unit prices and amounts, the provisional-sum total, the numbering of the
// bill summary and its table BD01, the share terms of the apportioning and
// their evaluation, the saved copy put back. Values are bound (":FID", ":WBS").

#include "bill/clsDB_Tarvo_BD.h"

#include <QHash>
#include <QStringList>
#include <utility>

#include "bill/AnalysisBalance.h"
#include "bill/BillSeams.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"

namespace {

using BillParams = QHash<QString, platform::Variant>;

// The receivers whose amount the bill totals keep: not a typed-in unit price,
// not a bill row whose quantity is 0 or empty without a typed-in amount, no
// formula rows, no children, not inside the source's subtree (":S", ":SS" the
// source and its subtree's pattern). A share on any other row would be
// replaced when the totals recompute its amount.
const char* const kShareReceiver =
    " AND IFNULL(List.DJ_In, 0) = 0"
    " AND NOT (List.WBS GLOB '1.*' AND IFNULL(List.SLValue1, 0) = 0 AND IFNULL(List.JE_In, 0) = 0)"
    " AND NOT EXISTS (SELECT 1 FROM SubList_Fml WHERE SubList_Fml.FID = List.FID AND SubList_Fml.WBS = List.WBS)"
    " AND NOT EXISTS (SELECT 1 FROM List AS c WHERE c.FID = List.FID AND c.Parent = List.WBS)"
    " AND List.WBS <> :S AND NOT List.WBS GLOB :SS";

}  // namespace

// ---- bill totals -------------------------------------------------------------------

void bill::List_JADJ(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const BillParams p{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral("UPDATE List SET JADJ = FORMAT(JEValue/SLValue1, '0.00') WHERE SLValue1<>0 AND FID = :FID");
    db.Database()->Execute(strSQL, p);
    strSQL = QStringLiteral("UPDATE List SET JADJ = DJ_In WHERE DJ_In<>0 AND FID = :FID");
    db.Database()->Execute(strSQL, p);
    strSQL = QStringLiteral(
        "UPDATE List SET JEValue = FORMAT(SLValue1*JADJ, '0') WHERE WBS GLOB '1.*' AND FID = :FID AND (SLValue1<>0 OR "
        "JE_In=0)");
    db.Database()->Execute(strSQL, p);
}

void bill::List_FmlJADJ(clsDB_Tarvo& db, std::int32_t lngFID) {
    db.Database()->Execute(
        QStringLiteral("UPDATE List SET JADJ = FORMAT(JEValue/SLValue1, '0.00'), JEValue = FORMAT(SLValue1 * "
                       "FORMAT(JEValue/SLValue1, '0.00'), '0') WHERE FID = :FID AND WBS GLOB '1.*' AND SLValue1 <> 0 "
                       "AND IFNULL(DJ_In, 0) = 0 AND IFNULL(JE_In, 0) = 0 AND EXISTS (SELECT 1 FROM SubList_Fml f "
                       "WHERE f.FID = List.FID AND f.WBS = List.WBS)"),
        {{QStringLiteral("FID"), lngFID}});
}

void bill::List_ParentJADJ(clsDB_Tarvo& db, std::int32_t lngFID) {
    db.Database()->Execute(
        QStringLiteral("UPDATE List SET JADJ = FORMAT(JEValue/SLValue1, '0.00') WHERE FID = :FID AND WBS GLOB '1.*' "
                       "AND SLValue1 <> 0 AND IFNULL(DJ_In, 0) = 0 AND EXISTS (SELECT 1 FROM List c WHERE c.FID = "
                       "List.FID AND c.Parent = List.WBS)"),
        {{QStringLiteral("FID"), lngFID}});
}

platform::Currency bill::SumOfTemp(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "SELECT SUM(JEValue) AS SumOf FROM List WHERE isTemp<>0 AND (JE_In<>0 OR SLValue1<>0 OR JE_Fml<>0) AND FID = "
        ":FID");
    const auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, {{QStringLiteral("FID"), lngFID}});
    const platform::Variant sum = rs->IsEOF() ? platform::Variant::Null() : rs->Fields(0).Value();
    if (sum.IsMissing()) return platform::Currency{};
    return platform::Currency::FromDouble(sum.ToDouble());
}

void bill::BD01_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const BillParams p{{QStringLiteral("FID"), lngFID}};
    // Chapter n and every row below it ("1.n.*") carry n.
    std::int16_t n = 0;
    {
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT intMe FROM List WHERE Parent = '1' AND FID = :FID ORDER BY lngSort"),
            dao::dbOpenSnapshot, p);
        dao::BulkStatement below(*db.Database(),
                                 QStringLiteral("UPDATE List SET XNo = ?1 WHERE FID = ?2 AND (WBS = ?3 OR "
                                                "WBS GLOB ?4)"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const auto intMe = static_cast<std::int16_t>(rs->Fields(0).Value().ToInt());
            if (intMe > n) n = intMe;
            const QString chapter = QStringLiteral("1.") + QString::number(intMe);
            below.Bind(1, intMe);
            below.Bind(2, lngFID);
            below.Bind(3, chapter);
            below.Bind(4, chapter + QStringLiteral(".*"));
            below.Run();
        }
    }
    // The top-level rows continue after the largest chapter number.
    {
        const auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT WBS FROM List WHERE Parent = '0' AND FID = :FID ORDER BY lngSort"),
            dao::dbOpenSnapshot, p);
        dao::BulkStatement top(*db.Database(), QStringLiteral("UPDATE List SET XNo = ?1 WHERE FID = ?2 AND WBS = ?3"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            ++n;
            top.Bind(1, n);
            top.Bind(2, lngFID);
            top.Bind(3, rs->Fields(0).Value().ToString());
            top.Run();
        }
    }
    db.DeleteFrom(QStringLiteral("BD01"), lngFID);
    strSQL = QStringLiteral(
        "INSERT INTO BD01 (FID, Name, JEValue, XNo) SELECT FID, Name, JEValue, XNo FROM List WHERE (Parent = '1' OR "
        "Parent = '0') AND FID = :FID");
    db.Database()->Execute(strSQL, p);
}

// ---- apportioning -----------------------------------------------------------------------

bool bill::List_Share(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strParent,
                      std::int16_t intMode) {
    QString strSQL;
    const BillParams p{{QStringLiteral("FID"), lngFID},
                       {QStringLiteral("P"), strParent + QStringLiteral(".*")},
                       {QStringLiteral("S"), strWBS},
                       {QStringLiteral("SS"), strWBS + QStringLiteral(".*")}};
    const QString receiver = QString::fromLatin1(kShareReceiver);
    // The receivers with their weights; the total is their sum.
    if (intMode == 0) {
        strSQL = QStringLiteral(
                     "SELECT List.WBS, Sum(SubList.PBValue*SubList.Value) AS SumOf FROM List INNER JOIN SubList ON "
                     "List.FID = SubList.FID AND List.WBS = SubList.WBS WHERE SubList.PBValue<>0 AND "
                     "List.isJoin_Share<>0 AND IFNULL(List.Shared, 0) = 0 AND List.FID = :FID AND List.WBS GLOB :P") +
                 receiver + QStringLiteral(" GROUP BY List.WBS ORDER BY List.WBS");
    } else {
        strSQL = QStringLiteral(
                     "SELECT DISTINCT List.WBS, List.JEValue AS SumOf FROM List INNER JOIN GYBB03 ON List.FID = "
                     "GYBB03.FID AND List.WBS = GYBB03.WBS WHERE GYBB03.DECount=0 AND List.isJoin_Share<>0 AND "
                     "IFNULL(List.Shared, 0) = 0 AND List.FID = :FID AND List.WBS GLOB :P") +
                 receiver + QStringLiteral(" ORDER BY List.JEValue DESC, List.WBS");
    }
    const auto rs = db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot, p);
    struct Weight {
        QString wbs;
        double w;
    };
    std::vector<Weight> weights;
    double sum = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const double w = rs->Fields(1).Value().ToDouble();
        weights.push_back({rs->Fields(0).Value().ToString(), w});
        sum += w;
    }
    // The total as currency; no receiver or a total of 0 writes nothing.
    const platform::Currency W = platform::Currency::FromDouble(sum);
    if (weights.empty() || W.scaled == 0) return false;
    // The percentages are counted in whole thousandths of a percent, the
    // precision their text keeps, so that they add up to exactly 100: the last
    // receiver takes the remainder (weights 5, 3, 2, 1: 45.455, 27.273, 18.182
    // and 9.09), never a single-precision residue such as 9.089998.
    qint64 r = 100000;
    dao::BulkStatement term(
        *db.Database(), QStringLiteral("UPDATE List SET fmlShare = CASE WHEN IFNULL(fmlShare, '') = '' THEN ?1 ELSE "
                                       "fmlShare || '+' || ?1 END WHERE FID = ?2 AND WBS = ?3"));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Format(weight x 100 / W, "0.000"), read as thousandths.
        const QString rounded =
            vb::Format(platform::Variant(weights[i].w * 100 / W.ToDouble()), QStringLiteral("0.000"));
        qint64 pct = QString(rounded).remove(QLatin1Char('.')).toLongLong();
        if (r - pct < 0 || i + 1 == weights.size()) pct = r;
        r -= pct;
        if (pct == 0) continue;
        // Shortest text of the thousandths: 9090 is "9.09", 30000 is "30".
        QString text = QString::number(pct / 1000);
        if (const qint64 fraction = pct % 1000; fraction != 0) {
            QString decimals = QStringLiteral("%1").arg(fraction < 0 ? -fraction : fraction, 3, 10, QLatin1Char('0'));
            while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
            text += QLatin1Char('.') + decimals;
        }
        term.Bind(1, QStringLiteral("{") + strWBS + QStringLiteral("}*") + text + QStringLiteral("%"));
        term.Bind(2, lngFID);
        term.Bind(3, weights[i].wbs);
        term.Run();
    }
    return true;
}

QStringList bill::List_ShareLeftOut(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS,
                                    const QString& strParent, std::int16_t intMode) {
    // The same tests as the receivers of List_Share, one by one, so that each
    // row left out says why.
    QString strSQL = QStringLiteral(
        "SELECT List.WBS, List.strMe, List.Name, IFNULL(List.DJ_In, 0), IFNULL(List.SLValue1, 0), "
        "IFNULL(List.JE_In, 0), IFNULL(List.Shared, 0), "
        "EXISTS (SELECT 1 FROM SubList_Fml WHERE SubList_Fml.FID = List.FID AND SubList_Fml.WBS = List.WBS), "
        "EXISTS (SELECT 1 FROM List AS c WHERE c.FID = List.FID AND c.Parent = List.WBS), "
        "(SELECT IFNULL(Sum(SubList.PBValue*SubList.Value), 0) FROM SubList WHERE SubList.FID = List.FID AND "
        "SubList.WBS = List.WBS AND SubList.PBValue<>0), "
        "EXISTS (SELECT 1 FROM GYBB03 WHERE GYBB03.FID = List.FID AND GYBB03.WBS = List.WBS AND GYBB03.DECount = 0), "
        "IFNULL(List.JEValue, 0), List.intMe "
        "FROM List WHERE List.isJoin_Share<>0 AND List.FID = :FID AND List.WBS GLOB :P ORDER BY List.lngSort");
    const auto rs = db.Database()->OpenRecordset(
        strSQL, dao::dbOpenSnapshot,
        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("P"), strParent + QStringLiteral(".*")}});
    QStringList out;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString wbs = rs->Fields(0).Value().ToString();
        auto number = [&](int i) { return rs->Fields(i).Value().ToDouble(); };
        QString why;
        if (wbs == strWBS)
            why = QStringLiteral("分摊源项目");
        else if (wbs.startsWith(strWBS + QLatin1Char('.')))
            why = QStringLiteral("在分摊源项目之下");
        else if (number(6) != 0)
            why = QStringLiteral("本身是分摊源项目");
        else if (number(8) != 0)  // a parent's own quantity does not matter
            why = QStringLiteral("有下级项目");
        else if (number(3) != 0)
            why = QStringLiteral("单价为直接输入");
        else if (wbs.startsWith(QStringLiteral("1.")) && number(4) == 0 && number(5) == 0)
            why = QStringLiteral("工程量为0");
        else if (number(7) != 0)
            why = QStringLiteral("有列表计算数据");
        else if (intMode == 0 && number(9) == 0)
            why = QStringLiteral("无集中拌混凝土用量");
        else if (intMode != 0 && number(10) == 0)
            why = QStringLiteral("未计算");
        else if (intMode != 0 && number(11) == 0)
            why = QStringLiteral("金额为0");
        if (why.isEmpty()) continue;
        // The row as the candidate tree shows it: its number (intMe when it
        // shows none) and name.
        const platform::Variant strMe = rs->Fields(1).Value(), name = rs->Fields(2).Value();
        QString text = strMe.IsNull() ? rs->Fields(12).Value().ToString() : strMe.ToString();
        if (!name.IsMissing() && !name.ToString().isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + name.ToString();
        out << text + QStringLiteral("（") + why + QStringLiteral("）");
    }
    return out;
}

void bill::List_ShareComput(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, const QString& strFml) {
    QString strSQL;
    // The expansion is evaluated as an expression, never pasted into the
    // statement: a negative source amount would make "--" of it.
    const double received = basPublic::Formula_Eval(strFml);
    dao::Transaction trans(*db.Database());
    const BillParams p{{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}};
    strSQL = QStringLiteral("UPDATE GYBB03 SET QTGC = :Q WHERE DECount = 0 AND FID = :FID AND WBS = :WBS");
    db.Database()->Execute(
        strSQL, {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), strWBS}, {QStringLiteral("Q"), received}});
    strSQL = QStringLiteral(
        "UPDATE List SET JEValue = List.JE_Save + GYBB03.QTGC FROM GYBB03 WHERE List.FID = GYBB03.FID AND List.WBS = "
        "GYBB03.WBS AND GYBB03.DECount = 0 AND List.FID = :FID AND List.WBS = :WBS");
    db.Database()->Execute(strSQL, p);
    trans.Commit();
}

void bill::List_UnDo(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("UPDATE List SET JADJ = DJ_Save, JEValue = JE_Save WHERE FID = :FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
}

void bill::List_ShareClear(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const BillParams p{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral(
        "UPDATE List SET JADJ = DJ_Save, JEValue = JE_Save, Shared = 0, fmlShare = '', isJoin_Share = 0 WHERE FID = "
        ":FID");
    db.Database()->Execute(strSQL, p);
    strSQL = QStringLiteral("UPDATE GYBB03 SET QTGC = 0 WHERE FID = :FID");
    db.Database()->Execute(strSQL, p);
}

// ---- coefficient price adjustment -------------------------------------------------------

namespace {

// The coefficient as the value of the text that a Single writes: 0.95, not
// 0.949999988079071.
double CoefficientValue(float sngXS) { return vb::CStr(platform::Variant(sngXS)).toDouble(); }

// "a=a*?n" over the columns of the groups 1..groups of a page table.
QString ScaledColumns(std::initializer_list<const char*> columns, int groups, int parameter) {
    QStringList pieces;
    for (int n = 1; n <= groups; ++n)
        for (const char* c : columns)
            pieces << QStringLiteral("%1%2=%1%2*?%3").arg(QLatin1String(c)).arg(n).arg(parameter);
    return pieces.join(QStringLiteral(", "));
}

const std::initializer_list<const char*> kPageTotals = {"JAValue", "JADJ"};
// The fee amounts of a build-up page's quota column, without the rates.
const std::initializer_list<const char*> kPageAmounts = {"ZJValue", "XCValue", "JJValue",
                                                         "ZBValue", "LRValue", "SJValue"};
// The quota columns of the build-up pages.
constexpr int kBD04_3Groups = 4;

}  // namespace

void bill::List_XSComput(clsDB_Tarvo& db, std::int32_t lngFID, float sngXS, const QString& strParent) {
    QString strSQL =
        QStringLiteral("UPDATE List SET JEValue = JEValue*:K WHERE isNotJoin = 0 AND FID = :FID AND WBS GLOB :P");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID},
                                    {QStringLiteral("K"), CoefficientValue(sngXS)},
                                    {QStringLiteral("P"), strParent + QStringLiteral(".*")}});
}

void bill::BD04_XSComput(clsDB_Tarvo& db, std::int16_t intDo, std::int32_t lngFID, const QString& strWBS,
                         bool blnIsParent, float sngXS) {
    QString strSQL;
    if (intDo == 1) {
        BD04_XSComput_RCJ(db, lngFID, strWBS, blnIsParent, sngXS);
        return;
    }
    // "调综合费率" (0) and "不调整" (2) keep the analysis's resources and
    // prices: its fees follow the adjusted bill. (The analysis must agree with
    // the bill it is printed for, so "不调整" cannot leave it at the amounts
    // of before.)
    if (intDo != 0 && intDo != 2) return;
    const double k = CoefficientValue(sngXS);
    // The factors, read whole before the first statement. An item whose fees
    // sum to 0 or are empty has no factor and keeps its breakdown.
    strSQL = QStringLiteral(
                 "SELECT BD04_4H.WBS, 1 - (JAValue-QTGC)*(1-:K)/(ZJValue+XCValue+JJValue+ZBValue+LRValue+SJValue) AS "
                 "FLXS, List.strMe FROM BD04_4H INNER JOIN List ON BD04_4H.FID = List.FID AND BD04_4H.WBS = List.WBS "
                 "WHERE DECount=0 AND List.isNotJoin = 0 AND BD04_4H.FID = :FID AND "
                 "(ZJValue+XCValue+JJValue+ZBValue+LRValue+SJValue) <> 0 AND ") +
             (blnIsParent ? QStringLiteral("BD04_4H.WBS GLOB :W") : QStringLiteral("BD04_4H.WBS = :W"));
    const auto rs =
        db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot,
                                     {{QStringLiteral("FID"), lngFID},
                                      {QStringLiteral("K"), k},
                                      {QStringLiteral("W"), blnIsParent ? strWBS + QStringLiteral(".*") : strWBS}});
    struct Factor {
        QString wbs;
        double f;
    };
    std::vector<Factor> factors;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant f = rs->Fields(1).Value();
        if (f.IsMissing()) continue;
        // The factor as its 15-digit text.
        const double factor = vb::CStr(platform::Variant(f.ToDouble())).toDouble();
        // A factor below 0 would turn every fee of the item negative: the
        // price cut is larger than the item's fees can carry. Refused before
        // anything is written.
        if (factor < 0) {
            const platform::Variant strMe = rs->Fields(2).Value();
            vb::MsgBox(QStringLiteral("按此系数调综合费率后，项目的综合费将成为负数，不能调价！\r\n项目编号:") +
                           (strMe.IsMissing() ? rs->Fields(0).Value().ToString() : strMe.ToString()) +
                           QStringLiteral("\r\n综合费率调整系数:") + vb::Format(platform::Variant(factor),
                                                                          QStringLiteral("0.0000")) +
                           QStringLiteral("\r\n调价减少的金额大于该项目的综合费，请改用较大的系数，"
                                          "或选择“调工料机单价”。"),
                       vb::vbExclamation);
            throw bill::CommandEnded();
        }
        factors.push_back({rs->Fields(0).Value().ToString(), factor});
    }
    if (factors.empty()) return;
    // The apportioned share goes with the amount; the fees, totals and rates
    // of the analysis, the build-up pages and the estimate sheets follow the
    // recomputed bill when the command ends (bill::Analysis_Balance): each
    // sub-item row's fees take its own share of the cut, so that the rows
    // add up to their totals and the item's fees take the item's.
    dao::BulkStatement share(*db.Database(), QStringLiteral("UPDATE BD04_4H SET QTGC = QTGC*?1, FmlValue = FmlValue*?1 "
                                                            "WHERE FID = ?2 AND WBS = ?3"));
    for (const Factor& factor : factors) share.Run(k, lngFID, factor.wbs);
}

void bill::BD04_XSComput_RCJ(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strWBS, bool blnIsParent,
                             float sngXS) {
    QString strSQL;
    const double k = CoefficientValue(sngXS);
    if (k < 0) {
        vb::MsgBox(QStringLiteral("调工料机单价的系数不能小于0！"), vb::vbExclamation);
        throw bill::CommandEnded();
    }
    // The analysed items in range that take part.
    strSQL = QStringLiteral(
                 "SELECT DISTINCT BD04_4H.WBS FROM BD04_4H INNER JOIN List ON BD04_4H.FID = List.FID AND BD04_4H.WBS = "
                 "List.WBS WHERE List.isNotJoin = 0 AND BD04_4H.FID = :FID AND ") +
             (blnIsParent ? QStringLiteral("BD04_4H.WBS GLOB :W") : QStringLiteral("BD04_4H.WBS = :W"));
    const auto rs = db.Database()->OpenRecordset(
        strSQL, dao::dbOpenSnapshot,
        {{QStringLiteral("FID"), lngFID}, {QStringLiteral("W"), blnIsParent ? strWBS + QStringLiteral(".*") : strWBS}});
    std::vector<QString> items;
    for (; !rs->IsEOF(); rs->MoveNext()) items.push_back(rs->Fields(0).Value().ToString());
    if (items.empty()) return;
    // ?1 the coefficient, ?2 the file, ?3 the item. The resources' prices and
    // amounts, the item's labour, material and machine amounts at budget
    // prices and everything computed from them (the fees at unchanged rates,
    // the apportioned cost, the totals) go up or down by k together, so the
    // breakdown still adds up to the adjusted price. The quantities, the rates
    // and the amounts at quota base prices (DE999, ZJDE, the base-price line
    // 999 of the resources) stay.
    const QString where = QStringLiteral(" WHERE FID = ?2 AND WBS = ?3");
    const QString resources = QStringLiteral(" AND RCJCode % 1000 <> 999");
    QStringList head;
    for (const char* c : {"RGValue", "CLValue", "JXValue", "RCJ999", "QTGC", "FmlValue", "ZJValue", "XCValue", "ZJRCJ",
                          "JJValue", "HJValue", "ZBValue", "LRValue", "SJValue", "JAValue", "JADJ"})
        head << QStringLiteral("%1=%1*?1").arg(QLatin1String(c));
    QStringList pageAmounts;
    for (int n = 1; n <= kBD04_3Groups; ++n) pageAmounts << QStringLiteral("JEValue%1=JEValue%1*?1").arg(n);
    // The resource tables' rows leave the base-price line out.
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("UPDATE BD04_4H SET ") + head.join(QStringLiteral(", ")), QString()},
        {QStringLiteral("UPDATE BD04_4 SET DJValue=DJValue*?1, JEValue=JEValue*?1"), resources},
        {QStringLiteral("UPDATE BD04_3H SET QTGC=QTGC*?1, ") + ScaledColumns(kPageTotals, kBD04_3Groups, 1) +
             QStringLiteral(", ") + ScaledColumns(kPageAmounts, kBD04_3Groups, 1),
         QString()},
        {QStringLiteral("UPDATE BD04_3F SET ") + pageAmounts.join(QStringLiteral(", ")), resources},
    };
    std::vector<dao::BulkStatement> statements;
    for (const auto& [text, rows] : texts) statements.emplace_back(*db.Database(), text + where + rows);
    for (const QString& item : items) {
        for (dao::BulkStatement& statement : statements) {
            statement.Bind(1, k);
            statement.Bind(2, lngFID);
            statement.Bind(3, item);
            statement.Run();
        }
    }
}

void bill::BD04_TZComput(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL;
    const BillParams p{{QStringLiteral("FID"), lngFID}};
    strSQL = QStringLiteral(
        "UPDATE BD04_4H SET JAValue = List.JEValue, JADJ = List.JADJ FROM List WHERE BD04_4H.FID = List.FID AND "
        "BD04_4H.WBS = List.WBS AND BD04_4H.DECount = 0 AND BD04_4H.FID = :FID");
    db.Database()->Execute(strSQL, p);
    strSQL = QStringLiteral(
        "UPDATE BD04_3H SET JADJ = h.JADJ, QTGC = h.QTGC - IFNULL(h.FmlValue, 0) FROM BD04_4H AS h WHERE BD04_3H.FID = "
        "h.FID AND BD04_3H.WBS = h.WBS AND h.DECount = 0 AND h.FID = :FID");
    db.Database()->Execute(strSQL, p);
}

void bill::GY08_TZComput(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral(
        "UPDATE GYBB08H SET JAValue = List.JEValue, JADJ = List.JADJ FROM List WHERE GYBB08H.FID = List.FID AND "
        "GYBB08H.WBS = List.WBS AND GYBB08H.FID = :FID");
    db.Database()->Execute(strSQL, {{QStringLiteral("FID"), lngFID}});
    // The analysis and the sheets add up to the amounts just copied.
    bill::Analysis_Balance(db, lngFID);
}

// ---- analysis marks --------------------------------------------------------------------

void bill::isAnalyse_Set(clsDB_Tarvo& db, std::int32_t lngFID, const QString& strParent, bool blnValue) {
    // The code goes into the pattern with GLOB's own wildcards escaped: a code
    // holds digits and points only, but a bracket or star typed into it must
    // not widen the pattern.
    QString pattern;
    for (const QChar c : strParent) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    QString sql = QStringLiteral("UPDATE List SET isAnalyse = ") +
                  (blnValue ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" WHERE FID = ") +
                  QString::number(lngFID) + QStringLiteral(" AND WBS GLOB ") +
                  dao::Quote(pattern + QStringLiteral(".*")) + QStringLiteral(" AND isLM_DE <> 0");
    if (blnValue) sql += QStringLiteral(" AND SLValue1 <> 0");
    db.Database()->Execute(sql);
}
