// The set-based steps of the budget price computation of a unit-price file:
// source prices and freight rates from the quotas, material budget prices from
// the build-up, machine shift prices (table 11). Functions of
// unitprice/clsDB_Tarvo_DJ.h. Every statement works on the rows of one
// file; a Null in a numeric input column counts as 0.

#include "unitprice/clsDB_Tarvo_DJ.h"

#include <QHash>
#include <vector>

#include "database/basPublic_Lookups.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Arithmetic.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Strings.h"
#include "unitprice/DJBuildUp.h"

using djbuildup::kYF;
using djbuildup::kYJ;
using djbuildup::Twin;

namespace {

using dao::Num;

// The key of a quota (after FID) of a grouped row g against the table's row.
QString QuotaKeyJoin(const Twin& t, const QString& g, const QString& table) {
    return QStringLiteral("%1.Code = %2.Code AND %1.[Where] = %2.[Where] AND %1.DECode = %2.DECode").arg(g, table) +
           t.ToolJoin(g, table);
}

// Steps 1 to 6 shared by the source and the transport quotas: amounts of the
// consumption rows and the fee chain of each quota row, each set from scratch.
void QuotaAmounts(dao::Database& db, const Twin& t, std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL) {
    const QString v = t.Value(), s = t.SubList(), fid = Num(lngFID);
    // 1. JEValue = FORMAT(SLValue x the file's price, "0.0000"); 0 without a price row.
    // Each amount is computed once; rows that hold it already are not rewritten.
    db.Execute(QStringLiteral("UPDATE ") + v + QStringLiteral(" SET JEValue = a.je FROM (SELECT r.rowid AS id, ") +
               QStringLiteral("FORMAT(Nz(r.SLValue) * Nz(p.Value), '0.0000') AS je FROM ") + v +
               QStringLiteral(" AS r LEFT JOIN List_DJ AS p ON p.FID = r.FID AND p.Code = r.RCJCode WHERE r.FID = ") +
               fid + QStringLiteral(") AS a WHERE ") + v + QStringLiteral(".rowid = a.id AND ") + v +
               QStringLiteral(".JEValue IS NOT a.je"));
    // 2. to 4. Labour (the plain code below 10), the 999 row, and every row but
    // 999, in one grouped pass; a quota row without such rows gets 0. Here and
    // in steps 5 and 6 rows that hold their values already are not rewritten.
    db.Execute(QStringLiteral("UPDATE ") + s + QStringLiteral(" SET RGValue = 0, DE999 = 0, RCJ999 = 0 WHERE FID = ") +
               fid +
               QStringLiteral(" AND (RGValue IS NOT 0 OR DE999 IS NOT 0 OR RCJ999 IS NOT 0) AND NOT EXISTS (SELECT 1 "
                              "FROM ") +
               v + QStringLiteral(" AS r WHERE ") + t.QuotaJoin(QStringLiteral("r"), s) + QStringLiteral(")"));
    db.Execute(QStringLiteral("UPDATE ") + s +
               QStringLiteral(" SET RGValue = Nz(g.RG), DE999 = Nz(g.DE), RCJ999 = Nz(g.RCJ) FROM (SELECT ") +
               t.QuotaColumns(QStringLiteral("r")) +
               QStringLiteral(", SUM(IIF(r.RCJCode < 10, Nz(r.JEValue), 0)) AS RG, SUM(IIF(r.RCJCode = 999, "
                              "Nz(r.JEValue), 0)) AS DE, SUM(IIF(r.RCJCode <> 999, Nz(r.JEValue), 0)) AS RCJ FROM ") +
               v + QStringLiteral(" AS r WHERE r.FID = ") + fid + QStringLiteral(" GROUP BY ") +
               t.QuotaColumns(QStringLiteral("r")) + QStringLiteral(") AS g WHERE ") + s + QStringLiteral(".FID = ") +
               fid + QStringLiteral(" AND ") + QuotaKeyJoin(t, QStringLiteral("g"), s) + QStringLiteral(" AND (") + s +
               QStringLiteral(".RGValue IS NOT Nz(g.RG) OR ") + s + QStringLiteral(".DE999 IS NOT Nz(g.DE) OR ") + s +
               QStringLiteral(".RCJ999 IS NOT Nz(g.RCJ))"));
    // 5. The site fee, the rate written as a Single (5.3).
    const QString xc = QStringLiteral("Nz(RGValue) * 0.01 * ") + dao::SqlValue(platform::Variant(sngRate));
    db.Execute(QStringLiteral("UPDATE ") + s + QStringLiteral(" SET XCValue = ") + xc +
               QStringLiteral(" WHERE FID = ") + fid + QStringLiteral(" AND XCValue IS NOT ") + xc);
    // 6. The highland surcharge by fee category; 0 without the file or its category.
    const QString gy = lngFID_FL == 0
                           ? QStringLiteral("0")
                           : QStringLiteral(
                                 "Nz(DE999) * 0.01 * Nz((SELECT f.Value14 FROM List_FL AS f WHERE "
                                 "f.FID = ") +
                                 Num(lngFID_FL) + QStringLiteral(" AND f.Code = ") + s + QStringLiteral(".FLNo), 0)");
    db.Execute(QStringLiteral("UPDATE ") + s + QStringLiteral(" SET GYValue = ") + gy +
               QStringLiteral(" WHERE FID = ") + fid + QStringLiteral(" AND GYValue IS NOT ") + gy);
}

// The quota rows of the file in (Code, Where, DECode) order with their amounts,
// for the walk over the groups of one source or leg.
std::shared_ptr<dao::Recordset> QuotaRows(dao::Database& db, const Twin& t, std::int32_t lngFID) {
    return db.OpenRecordset(QStringLiteral("SELECT Code, [Where], DECode, Nz(RCJ999) + Nz(GYValue) + Nz(XCValue) AS "
                                           "DJ, Nz(GYValue) AS GY, Nz(XCValue) AS XC FROM ") +
                                t.SubList() + QStringLiteral(" WHERE FID = ") + Num(lngFID) +
                                QStringLiteral(" ORDER BY Code, [Where], DECode"),
                            dao::dbOpenSnapshot);
}

// One group of quota rows (one source or one self-operated leg).
struct Group {
    std::int16_t code = 0;
    QString where;
    double dj = 0, gy = 0, xc = 0;
    QStringList notes;
};

// Calls write for every group of the quota rows.
template <class Write>
void ForEachGroup(dao::Recordset& rs, Write write) {
    Group g;
    bool open = false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::int16_t code = static_cast<std::int16_t>(rs.Fields(0).Value().ToInt());
        const QString where = rs.Fields(1).Value().ToString();
        if (open && (code != g.code || where != g.where)) {
            write(g);
            g = Group{};
        }
        open = true;
        g.code = code;
        g.where = where;
        g.notes << basPublic::DE_Text(1, rs.Fields(2).Value().ToString());
        g.dj += rs.Fields(3).Value().ToDouble();
        g.gy += rs.Fields(4).Value().ToDouble();
        g.xc += rs.Fields(5).Value().ToDouble();
    }
    if (open) write(g);
}

// The parent rows (sources, or self-operated legs) of the file's groups with
// the values a run writes, keyed by code and place as the table's key compares
// them (letters A to Z without regard to case). Every quota row has its parent
// (the schema cascades); a group without one is an error.
class Parents {
public:
    Parents(dao::Database& db, const QString& sql, const QString& table) : table_(table) {
        for (auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot); !rs->IsEOF(); rs->MoveNext()) {
            std::vector<platform::Variant> values;
            for (int i = 2; i < rs->FieldCount(); ++i) values.push_back(rs->Fields(i).Value());
            rows_.insert(
                Key(static_cast<std::int16_t>(rs->Fields(0).Value().ToInt()), rs->Fields(1).Value().ToString()),
                values);
        }
    }
    const std::vector<platform::Variant>& Of(const Group& g) const {
        const auto it = rows_.constFind(Key(g.code, g.where));
        if (it == rows_.constEnd()) throw dao::DbError(dao::errNoCurrentRecord, table_);
        return *it;
    }

private:
    static QString Key(std::int16_t code, const QString& where) {
        QString k = QString::number(code) + QChar(0x1f) + where;
        for (QChar& c : k)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
        return k;
    }
    QString table_;
    QHash<QString, std::vector<platform::Variant>> rows_;
};

// Whether a stored number differs from the value a run writes (Null differs).
bool Differs(const platform::Variant& stored, double value) { return stored.IsMissing() || stored.ToDouble() != value; }

}  // namespace

void unitprice::RunComput_YJ(clsDB_Tarvo& db, std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL) {
    dao::Database& sys = *db.Database();
    QuotaAmounts(sys, kYJ, lngFID, sngRate, lngFID_FL);
    // 7. Each source: its price and note from its quotas. A source that holds
    // them already is not rewritten.
    const Parents parents(
        sys,
        QStringLiteral("SELECT Code, [Where], fmlNote, DJValue, XCValue, GYValue FROM CLYJ_List WHERE "
                       "FID = ") +
            Num(lngFID),
        QStringLiteral("CLYJ_List"));
    auto rs = QuotaRows(sys, kYJ, lngFID);
    ForEachGroup(*rs, [&](const Group& g) {
        const auto& stored = parents.Of(g);
        const QString note = g.notes.join(QLatin1Char(','));
        if (!stored[0].IsMissing() && stored[0].ToString() == note && !Differs(stored[1], g.dj) &&
            !Differs(stored[2], g.xc) && !Differs(stored[3], g.gy))
            return;
        sys.Execute(QStringLiteral("UPDATE CLYJ_List SET fmlNote = :note, DJValue = :dj, XCValue = :xc, GYValue = :gy "
                                   "WHERE FID = :fid AND Code = :code AND [Where] = :where"),
                    {{QStringLiteral("note"), note},
                     {QStringLiteral("dj"), g.dj},
                     {QStringLiteral("xc"), g.xc},
                     {QStringLiteral("gy"), g.gy},
                     {QStringLiteral("fid"), lngFID},
                     {QStringLiteral("code"), static_cast<std::int32_t>(g.code)},
                     {QStringLiteral("where"), g.where}});
    });
}

void unitprice::RunComput_YF(clsDB_Tarvo& db, std::int32_t lngFID, float sngRate, std::int32_t lngFID_FL) {
    dao::Database& sys = *db.Database();
    QuotaAmounts(sys, kYF, lngFID, sngRate, lngFID_FL);
    // 7. Each self-operated leg: its rate per tonne-kilometre (rewritten only
    // when it changes).
    const Parents parents(
        sys,
        QStringLiteral("SELECT Code, [Where], kmValue, t_kmDJ FROM CLYF_List WHERE ToolNo = 0 AND FID = ") +
            Num(lngFID),
        QStringLiteral("CLYF_List"));
    auto rs = QuotaRows(sys, kYF, lngFID);
    ForEachGroup(*rs, [&](const Group& g) {
        const auto& stored = parents.Of(g);
        const double km = stored[0].ToDouble();
        if (km == 0) {
            vb::MsgBox(QStringLiteral("错误：计算材料运费时，km运距=0，材料代号：") + Num(g.code) + vb::vbCrLf +
                       QStringLiteral("处理建议：输入该材料运输的km运距，再重新计算"));
            return;
        }
        const double rate = vb::FormatRound(g.dj / km, 2);
        if (!Differs(stored[1], rate)) return;
        sys.Execute(
            QStringLiteral("UPDATE CLYF_List SET t_kmDJ = :rate WHERE FID = :fid AND Code = :code AND [Where] = "
                           ":where AND ToolNo = 0"),
            {{QStringLiteral("rate"), rate},
             {QStringLiteral("fid"), lngFID},
             {QStringLiteral("code"), static_cast<std::int32_t>(g.code)},
             {QStringLiteral("where"), g.where}});
    });
}

void unitprice::DJComput_CL(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& sys = *db.Database();
    const QString fid = Num(lngFID);
    // Each step writes only the rows whose value changes (a repeated run
    // rewrites nothing); the values are those of the expressions as stated.
    // 1. The freight of each leg of a computed material.
    const QString freight = QStringLiteral(
        "FORMAT((Nz(CLYF_List.t_kmDJ) * Nz(CLYF_List.kmValue) * (1 + Nz(CLYF_List.AddRate) * 0.01) + "
        "Nz(CLYF_List.ZXDJ) * Nz(CLYF_List.ZXCount) + Nz(CLYF_List.QTDJ)) * Nz(CLYF_List.SLRate) * "
        "Nz(CLComput.MZValue), '0.00')");
    sys.Execute(
        QStringLiteral("UPDATE CLYF_List INNER JOIN CLComput ON CLYF_List.FID = CLComput.FID AND CLYF_List.Code "
                       "= CLComput.Code SET CLYF_List.YFValue = ") +
        freight + QStringLiteral(" WHERE CLYF_List.FID = ") + fid + QStringLiteral(" AND CLYF_List.YFValue IS NOT ") +
        freight);
    // 2. Freight and handlings of each material with legs: the sum of its rounded legs.
    const QString legs = QStringLiteral(" FROM CLYF_List AS l WHERE l.FID = CLComput.FID AND l.Code = CLComput.Code)");
    const QString yf = QStringLiteral("(SELECT SUM(Nz(l.YFValue))") + legs;
    const QString zx =
        QStringLiteral("FORMAT((SELECT SUM(Nz(l.ZXCount) * Nz(l.SLRate))") + legs + QStringLiteral(", '0.00')");
    sys.Execute(QStringLiteral("UPDATE CLComput SET YFValue = ") + yf + QStringLiteral(", ZXCount = ") + zx +
                QStringLiteral(" WHERE FID = ") + fid + QStringLiteral(" AND EXISTS (SELECT 1") + legs +
                QStringLiteral(" AND (YFValue IS NOT ") + yf + QStringLiteral(" OR ZXCount IS NOT ") + zx +
                QStringLiteral(")"));
    // 3. The source price of each material with sources.
    const QString sources =
        QStringLiteral(" FROM CLYJ_List AS s WHERE s.FID = CLComput.FID AND s.Code = CLComput.Code)");
    const QString gy =
        QStringLiteral("FORMAT((SELECT SUM(Nz(s.DJValue) * Nz(s.SLRate))") + sources + QStringLiteral(", '0.00')");
    sys.Execute(QStringLiteral("UPDATE CLComput SET GYValue = ") + gy + QStringLiteral(" WHERE FID = ") + fid +
                QStringLiteral(" AND EXISTS (SELECT 1") + sources + QStringLiteral(" AND GYValue IS NOT ") + gy);
    // 4. to 6. Losses and charges, unrounded.
    const QString yjyf = QStringLiteral("Nz(GYValue) + Nz(YFValue)");
    sys.Execute(QStringLiteral("UPDATE CLComput SET YJYF = ") + yjyf + QStringLiteral(" WHERE FID = ") + fid +
                QStringLiteral(" AND YJYF IS NOT ") + yjyf);
    const QString sh = QStringLiteral("0.01 * (Nz(SHRate) + Nz(ZXRate) * (Nz(ZXCount) - 1)) * YJYF");
    sys.Execute(QStringLiteral("UPDATE CLComput SET SHValue = ") + sh + QStringLiteral(" WHERE FID = ") + fid +
                QStringLiteral(" AND SHValue IS NOT ") + sh);
    const QString bg = QStringLiteral("0.01 * Nz(BGRate) * (YJYF + SHValue)");
    sys.Execute(QStringLiteral("UPDATE CLComput SET BGValue = ") + bg + QStringLiteral(" WHERE FID = ") + fid +
                QStringLiteral(" AND BGValue IS NOT ") + bg);
    // 7. The budget price.
    const QString price = QStringLiteral(
        "FORMAT(Nz(CLComput.GYValue) + Nz(CLComput.YFValue) + CLComput.SHValue + CLComput.BGValue - "
        "Nz(CLComput.HSValue), '0.00')");
    sys.Execute(QStringLiteral("UPDATE List_DJ INNER JOIN CLComput ON List_DJ.FID = CLComput.FID AND List_DJ.Code = "
                               "CLComput.Code SET List_DJ.Value = ") +
                price + QStringLiteral(" WHERE List_DJ.FID = ") + fid + QStringLiteral(" AND List_DJ.Value IS NOT ") +
                price);
}

namespace {

// The machines whose crew is paid at another day price than labour's (code 3).
const QString kShipCrew = QStringLiteral("JXCode MOD 1000 BETWEEN 955 AND 971");
const QString kDivers = QStringLiteral("JXCode MOD 1000 = 985");

}  // namespace

QHash<std::int16_t, double> unitprice::GY11_ComputedPrices(clsDB_Tarvo& db, std::int32_t lngFID) {
    QHash<std::int16_t, double> prices;
    const std::int16_t codes[] = {3, 263, 264, 265, 266, 267, 268, 269};
    for (const std::int16_t code : codes) {
        const QString c = Num(code);
        auto rs = db.Database()->OpenRecordset(
            QStringLiteral("SELECT FY%1 / DE%1 FROM GYBB11 WHERE FID = ").arg(c) + Num(lngFID) +
                QStringLiteral(" AND Nz(DE%1) <> 0 AND FY%1 IS NOT NULL").arg(c) +
                (code == 3 ? QStringLiteral(" AND NOT (") + kShipCrew + QStringLiteral(") AND NOT (") + kDivers +
                                 QLatin1Char(')')
                           : QString()) +
                QStringLiteral(" ORDER BY JXCode LIMIT 1"),
            dao::dbOpenSnapshot);
        if (!rs->IsEOF()) prices.insert(code, rs->Fields(0).Value().ToDouble());
    }
    return prices;
}

void unitprice::GY11_Insert(clsDB_Tarvo& db, std::int32_t lngFID, std::int32_t lngStd, const GY11_Prices& prices) {
    dao::Database& sys = *db.Database();
    const QString fid = Num(lngFID);
    sys.Execute(QStringLiteral("DELETE FROM GYBB11 WHERE FID = ") + fid);
    // Every machine the file prices, code 400 itself excepted (1400 is a machine).
    sys.Execute(
        QStringLiteral(
            "INSERT INTO GYBB11 (FID, JXCode, DEBBValue, KBValue, DE3, DE263, DE264, DE265, DE266, DE267, DE268, "
            "DE269) SELECT List_DJ.FID, DEJX.JXCode, DEJX.DEBBValue, DEJX.KBValue, DEJX.DE3, DEJX.DE263, "
            "DEJX.DE264, DEJX.DE265, DEJX.DE266, DEJX.DE267, DEJX.DE268, DEJX.DE269 FROM DEJX INNER JOIN List_DJ "
            "ON List_DJ.Code = DEJX.JXCode WHERE List_DJ.Code <> 400 AND List_DJ.FID = ") +
        fid);
    sys.Execute(
        QStringLiteral("UPDATE GYBB11 INNER JOIN DEJX_SJ ON GYBB11.JXCode = DEJX_SJ.JXCode SET GYBB11.SJValue = "
                       "Nz(DEJX_SJ.SJValue) WHERE GYBB11.FID = ") +
        fid + QStringLiteral(" AND DEJX_SJ.FID = ") + Num(lngStd));
    // The cost parts, each "0.000"; a price of 0 sets no FY column (it keeps its 0).
    QHash<QString, platform::Variant> params{{QStringLiteral("rg"), prices.dblRG},
                                             {QStringLiteral("ship"), prices.dblShip},
                                             {QStringLiteral("diver"), prices.dblDiver},
                                             {QStringLiteral("bb"), prices.dblBB}};
    QString sql = QStringLiteral("UPDATE GYBB11 SET FY3 = FORMAT(Nz(DE3) * IIF(") + kShipCrew +
                  QStringLiteral(", :ship, IIF(") + kDivers + QStringLiteral(", :diver, :rg)), '0.000')");
    for (int i = 0; i < 7; ++i) {
        if (prices.dblFY[i] == 0) continue;
        const QString code = Num(263 + i);
        sql += QStringLiteral(", FY%1 = FORMAT(Nz(DE%1) * :p%1, '0.000')").arg(code);
        params.insert(QStringLiteral("p") + code, prices.dblFY[i]);
    }
    sql += QStringLiteral(", FYBBValue = FORMAT(Nz(DEBBValue) * :bb, '0.000') WHERE FID = ") + fid;
    sys.Execute(sql, params);
    sys.Execute(
        QStringLiteral("UPDATE GYBB11 SET KBValue = FY3 + FY263 + FY264 + FY265 + FY266 + FY267 + FY268 + FY269 "
                       "+ SJValue WHERE FID = ") +
        fid);
    sys.Execute(QStringLiteral("UPDATE GYBB11 SET [Value] = FYBBValue + KBValue WHERE FID = ") + fid);
    sys.Execute(QStringLiteral("UPDATE List_DJ INNER JOIN GYBB11 ON List_DJ.FID = GYBB11.FID AND List_DJ.Code = "
                               "GYBB11.JXCode SET List_DJ.Value = GYBB11.Value WHERE List_DJ.FID = ") +
                fid);
}
