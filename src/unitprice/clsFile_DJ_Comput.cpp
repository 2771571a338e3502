// The budget price computation of a unit-price file (预算价计算) and the quota
// price of a user-added machine.

#include <QHash>
#include <QList>
#include <vector>

#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/App.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "quota/clsFile_DE.h"
#include "unitprice/DJBuildUp.h"
#include "unitprice/clsDB_Tarvo_DJ.h"
#include "unitprice/clsFile_DJ.h"

using djbuildup::kYF;
using djbuildup::kYJ;
using djbuildup::Twin;

namespace {

using dao::Num;

// The labour day price of a machine: ship crews for codes whose remainder
// modulo 1000 is 955 to 971, divers for 985, else the price of code 3.
double LabourPrice(int code, double ship, double diver, double labour) {
    const int rest = code % 1000;
    if (rest >= 955 && rest <= 971) return ship;
    if (rest == 985) return diver;
    return labour;
}

// The consumption rows of an auxiliary quota: resource code and amount, in the
// library's order.
using AuxRows = std::vector<std::pair<platform::Variant, double>>;

// The project's standard budget library, which holds the auxiliary quotas; an
// error naming the material when the project has none.
std::shared_ptr<clsFile_DE> StandardLibrary(std::int16_t intCode) {
    std::shared_ptr<clsFile_DE> lib = basMain::OpenProject_File_DE(basPublic::File_Key(FType::YSDE, 1));
    if (!lib || !lib->Database())
        throw dao::DbError(dao::errObjectNotFound,
                           QStringLiteral("项目中没有标准预算定额库，不能计算辅助定额！材料：") + Num(intCode));
    return lib;
}

// The consumption rows of the library's quotas decodes, by quota, in one query.
QHash<std::int32_t, AuxRows> AuxLoad(clsFile_DE& lib, const QList<std::int32_t>& decodes) {
    QStringList list;
    for (std::int32_t de : decodes) list << Num(de);
    QHash<std::int32_t, AuxRows> rows;
    for (auto aux = lib.Database()->OpenRecordset(QStringLiteral("SELECT DECode, RCJCode, Value FROM [Value] WHERE "
                                                                 "DECode IN (") +
                                                      list.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                                  dao::dbOpenSnapshot);
         !aux->IsEOF(); aux->MoveNext())
        rows[aux->Fields(0).Value().ToInt()].emplace_back(aux->Fields(1).Value(), aux->Fields(2).Value().ToDouble());
    return rows;
}

// Adds a times the consumption rows of the auxiliary quota (aux) to the
// resources quota q (of one source, or of the freight leg with tool number
// toolNo) has too, in one statement. Only resources the dictionary knows take
// part; a negative a subtracts.
void ApplyAmount(clsFile_DJ& file, const Twin& t, std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode,
                 double a, const AuxRows& aux, std::int16_t toolNo = 0) {
    if (aux.empty()) return;
    QHash<QString, platform::Variant> params{{QStringLiteral("fid"), file.FID()},
                                             {QStringLiteral("code"), intCode},
                                             {QStringLiteral("where"), strWhere},
                                             {QStringLiteral("de"), lngDECode},
                                             {QStringLiteral("a"), a}};
    if (t.tool) params.insert(QStringLiteral("tool"), toolNo);
    QString cases, codes;
    for (size_t n = 0; n < aux.size(); ++n) {
        const QString c = QStringLiteral(":c") + Num(static_cast<std::int32_t>(n)),
                      v = QStringLiteral(":v") + Num(static_cast<std::int32_t>(n));
        cases += QStringLiteral(" WHEN ") + c + QStringLiteral(" THEN ") + v;
        codes += (n ? QStringLiteral(", ") : QString()) + c;
        params.insert(c.mid(1), aux[n].first);
        params.insert(v.mid(1), aux[n].second);
    }
    basMain::gclsDB_Tarvo->Database()->Execute(
        QStringLiteral("UPDATE ") + t.Value() + QStringLiteral(" SET TZDEValue = Nz(TZDEValue) + :a * CASE RCJCode") +
            cases + QStringLiteral(" ELSE 0 END WHERE FID = :fid AND Code = :code AND [Where] = :where") +
            (t.tool ? QStringLiteral(" AND ToolNo = :tool") : QString()) +
            QStringLiteral(" AND DECode = :de AND RCJCode IN (") + codes +
            QStringLiteral(") AND RCJCode IN (SELECT Code FROM List_DEDJ)"),
        params);
}

// Adds a times the consumption of the auxiliary quota q + 1 of the project's
// standard budget library (whatever library quota q came from) to quota q.
void FZAddAmount(clsFile_DJ& file, const Twin& t, std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode,
                 double a) {
    std::shared_ptr<clsFile_DE> lib = StandardLibrary(intCode);
    ApplyAmount(file, t, intCode, strWhere, lngDECode, a, AuxLoad(*lib, {lngDECode + 1}).value(lngDECode + 1));
}

// CLYJ_FZAdd, CLYF_FZAdd: the quota row's auxiliary amount (TZText; nothing
// when it is 0, empty, or the row is missing) added to its consumption.
void FZAdd(clsFile_DJ& file, const Twin& t, std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode) {
    auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT TZText FROM ") + t.SubList() +
            QStringLiteral(" WHERE FID = :fid AND Code = :code AND [Where] = :where") +
            (t.tool ? QStringLiteral(" AND ToolNo = 0") : QString()) + QStringLiteral(" AND DECode = :de"),
        dao::dbOpenSnapshot,
        {{QStringLiteral("fid"), file.FID()},
         {QStringLiteral("code"), intCode},
         {QStringLiteral("where"), strWhere},
         {QStringLiteral("de"), lngDECode}});
    if (rs->IsEOF()) return;
    const double a = rs->Fields(0).Value().ToDouble();
    if (a != 0) FZAddAmount(file, t, intCode, strWhere, lngDECode, a);
}

// The quota rows of the file that carry an auxiliary amount, in key order
// (the other rows add nothing), each with its own amount and, for freight,
// its leg's tool number: a leg's quota row adjusts that leg's consumption only.
// (A leg other than the self-operated one used to add the self-operated leg's
// amount to the self-operated leg's rows, which then took it twice.)
std::shared_ptr<dao::Recordset> AmountRows(const Twin& t, std::int32_t lngFID) {
    const QString s = t.SubList();
    return basMain::gclsDB_Tarvo->Database()->OpenRecordset(
        QStringLiteral("SELECT r.Code, r.[Where], r.DECode, r.TZText AS Amount, ") +
            (t.tool ? QStringLiteral("r.ToolNo") : QStringLiteral("0")) + QStringLiteral(" AS Tool FROM ") + s +
            QStringLiteral(" AS r WHERE r.FID = ") + Num(lngFID) +
            QStringLiteral(" AND Nz(r.TZText) <> 0 ORDER BY r.Code, r.[Where], ") +
            (t.tool ? QStringLiteral("r.ToolNo, ") : QString()) + QStringLiteral("r.DECode"),
        dao::dbOpenSnapshot);
}

// CLYJ_FZAdd / CLYF_FZAdd for every row of AmountRows, the amount taken from
// the row itself and added to the row's own consumption; the auxiliary quotas
// are read from the library in one query.
void AddAmounts(clsFile_DJ& file, const Twin& t) {
    struct Amount {
        std::int16_t code;
        QString where;
        std::int32_t decode;
        double a;
        std::int16_t tool;
    };
    std::vector<Amount> amounts;
    for (auto rs = AmountRows(t, file.FID()); !rs->IsEOF(); rs->MoveNext()) {
        const platform::Variant amount = rs->Fields(3).Value();
        if (amount.IsMissing()) continue;
        const double a = amount.ToDouble();
        if (a != 0)
            amounts.push_back({static_cast<std::int16_t>(rs->Fields(0).Value().ToInt()),
                               rs->Fields(1).Value().ToString(), rs->Fields(2).Value().ToInt(), a,
                               static_cast<std::int16_t>(rs->Fields(4).Value().ToInt())});
    }
    if (amounts.empty()) return;
    std::shared_ptr<clsFile_DE> lib = StandardLibrary(amounts.front().code);
    QList<std::int32_t> decodes;
    for (const Amount& m : amounts) decodes << m.decode + 1;
    const QHash<std::int32_t, AuxRows> aux = AuxLoad(*lib, decodes);
    for (const Amount& m : amounts)
        ApplyAmount(file, t, m.code, m.where, m.decode, m.a, aux.value(m.decode + 1), m.tool);
}

// The adjusted base price of every quota: its 999 row's TZDEValue =
// FORMAT(sum of TZDEValue x quota price over its other rows the dictionary
// knows, "0.000"), 0 when none of them has a price. A quota with such rows but
// without a 999 row shows strMissing & the material's code and is passed over.
// Then the quantities and the resource sums per source or leg.
void TZDE999(clsFile_DJ& file, const Twin& t, const QString& strMissing) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& d = *db.Database();
    const QString v = t.Value(), fid = Num(file.FID());
    vb::SetStatusText(QStringLiteral("计算调整后定额基价"));
    const QString keys = t.QuotaColumns(QStringLiteral("r"));
    d.Execute(QStringLiteral("UPDATE ") + v +
              QStringLiteral(" SET TZDEValue = FORMAT(Nz(g.TZDE999), '0.000') FROM (SELECT ") + keys +
              QStringLiteral(", SUM(Nz(r.TZDEValue) * p.Value) AS TZDE999 FROM ") + v +
              QStringLiteral(" AS r INNER JOIN List_DEDJ AS p ON r.RCJCode = p.Code WHERE r.FID = ") + fid +
              QStringLiteral(" AND r.RCJCode <> 999 GROUP BY ") + keys + QStringLiteral(") AS g WHERE ") + v +
              QStringLiteral(".FID = ") + fid + QStringLiteral(" AND ") + v +
              QStringLiteral(".RCJCode = 999 AND g.Code = ") + v + QStringLiteral(".Code AND g.[Where] = ") + v +
              QStringLiteral(".[Where] AND g.DECode = ") + v + QStringLiteral(".DECode") +
              t.ToolJoin(QStringLiteral("g"), v) +
              // rows that hold their value already are not rewritten
              QStringLiteral(" AND ") + v + QStringLiteral(".TZDEValue IS NOT FORMAT(Nz(g.TZDE999), '0.000')"));
    // The quotas with priced rows but without their 999 row, in key order.
    const QString s = t.SubList();
    auto rs = d.OpenRecordset(QStringLiteral("SELECT Code FROM ") + s + QStringLiteral(" WHERE FID = ") + fid +
                                  QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + v +
                                  QStringLiteral(" AS n WHERE ") + t.QuotaJoin(QStringLiteral("n"), s) +
                                  QStringLiteral(" AND n.RCJCode = 999) AND EXISTS (SELECT 1 FROM ") + v +
                                  QStringLiteral(" AS r INNER JOIN List_DEDJ AS p ON r.RCJCode = p.Code WHERE ") +
                                  t.QuotaJoin(QStringLiteral("r"), s) +
                                  QStringLiteral(" AND r.RCJCode <> 999) ORDER BY Code, [Where], DECode"),
                              dao::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) vb::MsgBox(strMissing + rs->Fields(0).Value().ToString());
    if (t.tool) {
        unitprice::CLYF_Value_SetSL(db, file.FID());
        unitprice::CLYF_GYBB02_Insert(db, file.FID());
    } else {
        unitprice::CLYJ_Value_SetSL(db, file.FID());
        unitprice::CLYJ_GYBB02_Insert(db, file.FID());
    }
}

}  // namespace

// The run, in this order, each step over every row of the file:
//   1. material prices from the build-up as it stands;
//   2. machine shift prices and table 11, from the prices step 1 left;
//   3. adjusted consumption of the material quotas (auxiliary quotas added);
//   4., 5. adjusted base prices, quantities and resource sums of the source
//      and transport quotas;
//   6. auxiliary production, table 12, and the price rows it needs;
//   7., 8. source prices and freight rates from the quotas at the file's prices;
//   9. material prices again; 10., 11. tables 09 and 10; 12. rsList requeried.
// A single pass: a computed material among the codes 263 to 269 moves the
// machine prices again in the next run.
void clsFile_DJ::DJComput() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    {
        dao::Transaction trans(db.Database());
        unitprice::DJComput_CL(db, FID());
        DJComput_JX();
        CL_TZDEValue();
        CLYJ_TZDE999();
        CLYF_TZDE999();
        CL_GYBB02_Make();
        // The site rate and the highland fee-rate file, read once for both runs.
        const auto sngRate = static_cast<float>(Property_Get(QStringLiteral("辅助生产现场费率")));
        const auto lngFID_FL = vb::CLng(Property_Get(QStringLiteral("高原生产费率文件")));
        unitprice::RunComput_YJ(db, FID(), sngRate, lngFID_FL);
        unitprice::RunComput_YF(db, FID(), sngRate, lngFID_FL);
        unitprice::DJComput_CL(db, FID());
        unitprice::GY09_Insert(db, FID());
        unitprice::GY10_Insert(db, FID());
        // The list read again and the prices marked with the run: told at its
        // commit, or at the commit of the transaction this run stands in.
        if (rsList) rsList->Requery();
        Changes_Mark(Change::Prices);
        DJComput_Stamp();
        trans.Commit();
    }
}

void clsFile_DJ::DJComput_JX() {
    vb::SetStatusText(QStringLiteral("计算台班单价"));
    JXPrice_Get(false);
    unitprice::GY11_Prices prices;
    prices.dblRG = dblPrice3_;
    prices.dblShip = Property_Get(QStringLiteral("船舶工日单价"));
    prices.dblDiver = Property_Get(QStringLiteral("潜水人工单价"));
    for (int i = 0; i < 6; ++i) prices.dblFY[i] = dblPrice263_[i];
    prices.dblFY[6] = curPrice269_.ToDouble();
    prices.dblBB = Property_Get(QStringLiteral("不变费用系数"));
    unitprice::GY11_Insert(*basMain::gclsDB_Tarvo, FID(), vb::CLng(Property_Get(QStringLiteral("养路费车船税标准"))),
                           prices);
}

void clsFile_DJ::JXPrice_Get(bool blnDE) {
    const QString codes = QStringLiteral(" IN (3, 263, 264, 265, 266, 267, 268, 269)");
    const QString sql =
        blnDE ? QStringLiteral(
                    "SELECT List_DJ.Code, List_DEDJ.Value FROM List_DJ INNER JOIN List_DEDJ ON List_DJ.Code = "
                    "List_DEDJ.Code WHERE List_DJ.FID = ") +
                    Num(FID()) + QStringLiteral(" AND List_DJ.Code") + codes
              : QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = ") + Num(FID()) +
                    QStringLiteral(" AND Code") + codes;
    QHash<int, double> price;
    for (auto rs = basMain::gclsDB_Tarvo->Database()->OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF();
         rs->MoveNext())
        price.insert(rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToDouble());
    dblPrice3_ = price.value(3);
    for (int i = 0; i < 6; ++i) dblPrice263_[i] = price.value(263 + i);
    curPrice269_ = platform::Currency::FromDouble(price.value(269));
}

void clsFile_DJ::DEDJComput_JX(std::int16_t intCode) {
    if (!rsList || !rsDEJX) return;
    auto list = rsList->Clone();
    list->FindFirst(QStringLiteral("Code = ") + Num(intCode));
    if (list->NoMatch() || !list->Fields(QStringLiteral("IsNew")).Value().ToBool()) return;
    JXPrice_Get(true);
    rsDEJX->FindFirst(QStringLiteral("JXCode = ") + Num(intCode));
    if (rsDEJX->NoMatch()) return;
    auto de = [&](const QString& field) { return rsDEJX->Fields(field).Value().ToDouble(); };
    const double labour = LabourPrice(intCode, Property_Get(QStringLiteral("船舶工日单价")),
                                      Property_Get(QStringLiteral("潜水人工单价")), dblPrice3_);
    double sum = platform::Currency::FromDouble(de(QStringLiteral("DE3")) * labour).ToDouble();
    for (int i = 0; i < 6; ++i) sum += de(QStringLiteral("DE") + Num(263 + i)) * dblPrice263_[i];
    sum += de(QStringLiteral("DE269")) * curPrice269_.ToDouble();
    const double kb = vb::FormatRound(sum, 2);
    const double debb = de(QStringLiteral("DEBBValue"));
    rsDEJX->Edit();
    rsDEJX->Fields(QStringLiteral("KBValue")) = kb;
    rsDEJX->Update();
    list->Edit();
    list->Fields(QStringLiteral("List_DEDJ.Value")) = static_cast<float>(debb + kb);
    list->Update();
    Changes_Mark(Change::Prices);
}

// Every consumption row gets its library value back (the 999 rows included);
// then each quota row with an auxiliary amount adds that many units of its
// auxiliary quota.
void clsFile_DJ::CL_TZDEValue() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    unitprice::CLYJ_Value_SetTZDEValue(db, FID());
    AddAmounts(*this, kYJ);
    unitprice::CLYF_Value_SetTZDEValue(db, FID());
    AddAmounts(*this, kYF);
}

void clsFile_DJ::CLYJ_FZAdd(std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode) {
    FZAdd(*this, kYJ, intCode, strWhere, lngDECode);
}

void clsFile_DJ::CLYF_FZAdd(std::int16_t intCode, const QString& strWhere, std::int32_t lngDECode) {
    FZAdd(*this, kYF, intCode, strWhere, lngDECode);
}

void clsFile_DJ::CLYJ_TZDE999() {
    TZDE999(*this, kYJ, QStringLiteral("定额缺999基价项，您需要检查用到的定额！材料："));
}

void clsFile_DJ::CLYF_TZDE999() { TZDE999(*this, kYF, QStringLiteral("定额缺999基价项，您需要检查用到的定额!材料：")); }

// Auxiliary production and table 12; then every resource it consumes that the
// price list lacks is added (at 1 for the money codes whose remainder modulo
// 1000 is 391, 392, 393, 400, 998 or 999, else at 0), code 999 at 1 for the
// base-price rows when the file has material quotas, and the labour and energy
// codes its machines consume.
void clsFile_DJ::CL_GYBB02_Make() {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    dao::Database& d = *db.Database();
    const QString fid = Num(FID());
    unitprice::CL_GYBB02_Insert(db, FID());
    unitprice::GY12_Insert(db, FID());
    d.Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code, [Value]) SELECT DISTINCT FID, RCJCode, IIF(RCJCode MOD "
                             "1000 IN (391, 392, 393, 400, 998, 999), 1, 0) FROM CL_GYBB02 WHERE FID = ") +
              fid + QStringLiteral(" AND RCJCode NOT IN (SELECT Code FROM List_DJ WHERE FID = ") + fid +
              QStringLiteral(")"));
    d.Execute(QStringLiteral("INSERT INTO List_DJ (FID, Code, [Value]) SELECT ") + fid +
              QStringLiteral(", 999, 1 WHERE NOT EXISTS (SELECT 1 FROM List_DJ WHERE FID = ") + fid +
              QStringLiteral(" AND Code = 999) AND (EXISTS (SELECT 1 FROM CLYJ_Value WHERE FID = ") + fid +
              QStringLiteral(") OR EXISTS (SELECT 1 FROM CLYF_Value WHERE FID = ") + fid + QStringLiteral("))"));
    unitprice::List_DJ_JXCLInsert(db, FID());
}
