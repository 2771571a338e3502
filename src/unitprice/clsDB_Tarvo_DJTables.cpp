// Auxiliary production (the resources that sources and self-operated legs
// consume per unit of a material) and the work tables 09, 10 and 12 of a
// unit-price file. Functions of unitprice/clsDB_Tarvo_DJ.h.

#include "unitprice/clsDB_Tarvo_DJ.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <vector>

#include "database/clsDB_Tarvo.h"
#include "platform/dao/Crosstab.h"
#include "platform/dao/Dao.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include "unitprice/DJBuildUp.h"

using djbuildup::kYF;
using djbuildup::kYJ;
using djbuildup::Twin;

namespace {

using dao::Num;
// A number in its plain decimal form: 12, 0.45, 1.5.
QString Plain(double x) { return vb::CStr(platform::Variant(x)); }

// The resource sums of each source (or leg) of the file, each with the share
// of its source (of the self-operated leg, ToolNo 0, for the freight twin; 0
// when the place has no such leg), in one grouped pass over the consumption
// (read in the order of its (FID, Code, Where, RCJCode) index of the rows but
// 999). The table ends holding exactly these rows: rows whose sum no longer
// arises go, the others are written only where their values change, so a
// repeated run rewrites nothing.
void GYBB02_Insert(dao::Database& db, const Twin& t, std::int32_t lngFID) {
    const QString g = t.GYBB02(), l = t.List(), v = t.Value(), fid = Num(lngFID);
    db.Execute(QStringLiteral("DELETE FROM ") + g + QStringLiteral(" WHERE FID = ") + fid +
               QStringLiteral(" AND (RCJCode = 999 OR NOT EXISTS (SELECT 1 FROM ") + v +
               QStringLiteral(" AS r WHERE r.FID = ") + g + QStringLiteral(".FID AND r.Code = ") + g +
               QStringLiteral(".Code AND r.[Where] = ") + g + QStringLiteral(".[Where] AND r.RCJCode = ") + g +
               QStringLiteral(".RCJCode AND r.RCJCode <> 999 AND Nz(r.TZDEValue) <> 0))"));
    db.Execute(QStringLiteral("INSERT INTO ") + g +
               QStringLiteral(" (FID, Code, [Where], RCJCode, SLValue, SLRate) SELECT r.FID, r.Code, r.[Where], "
                              "r.RCJCode, SUM(Nz(r.SLValue)), COALESCE((SELECT Nz(s.SLRate) FROM ") +
               l + QStringLiteral(" AS s WHERE s.FID = r.FID AND s.Code = r.Code AND s.[Where] = r.[Where]") +
               (t.tool ? QStringLiteral(" AND s.ToolNo = 0") : QString()) + QStringLiteral("), 0) FROM ") + v +
               QStringLiteral(" AS r WHERE r.FID = ") + fid +
               QStringLiteral(" AND r.RCJCode <> 999 AND Nz(r.TZDEValue) <> 0 GROUP BY r.FID, r.Code, r.[Where], "
                              "r.RCJCode ON CONFLICT (FID, Code, [Where], RCJCode) DO UPDATE SET SLValue = "
                              "excluded.SLValue, SLRate = excluded.SLRate WHERE SLValue IS NOT excluded.SLValue OR "
                              "SLRate IS NOT excluded.SLRate"));
}

// The file's prices and the dictionary's names and units of the resources.
struct Resources {
    QHash<int, double> price;
    QHash<int, std::pair<QString, QString>> nameUnit;

    Resources(dao::Database& db, std::int32_t lngFID, const QString& codes) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Code, Value FROM List_DJ WHERE FID = ") + Num(lngFID),
                                   dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            price.insert(rs->Fields(0).Value().ToInt(), rs->Fields(1).Value().ToDouble());
        rs = db.OpenRecordset(QStringLiteral("SELECT Code, Name, Unit FROM List_DEDJ WHERE Code IN (SELECT RCJCode ") +
                                  codes + QStringLiteral(")"),
                              dao::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            nameUnit.insert(rs->Fields(0).Value().ToInt(),
                            {rs->Fields(1).Value().ToString(), rs->Fields(2).Value().ToString()});
    }
};

// Pages of a crosstab with n resource columns after `headings` row headings,
// `per` a page: a header row per page (made while the first row is handled)
// and a body row per crosstab row and page. The header's column j gets
// title(code) ("" leaves it empty); the body's gets the cell (an empty cell
// stays empty) and, where amount gives a value, the amount.
template <class Title, class Body>
void Paged(clsDB_Tarvo& db, dao::Recordset& xt, int headings, int per, const QString& headTable,
           const QString& bodyTable, std::int32_t lngFID, Title title, Body body) {
    if (xt.IsEOF()) return;
    const int n = xt.FieldCount() - headings;
    if (n <= 0) return;
    const int pages = (n - 1) / per + 1;
    auto head = db.Table_Get(headTable);
    auto rows = db.Table_Get(bodyTable);
    if (!head || !rows) throw dao::DbError(dao::errInputTableNotFound, headTable);
    QSet<int> made;
    for (; !xt.IsEOF(); xt.MoveNext()) {
        for (int p = 1; p <= pages; ++p) {
            if (!made.contains(p)) {
                head->AddNew();
                head->Fields(QStringLiteral("FID")) = lngFID;
                head->Fields(QStringLiteral("PageNo")) = p;
                for (int j = 1; j <= per && per * (p - 1) + j <= n; ++j) {
                    const QString text = title(xt.Fields(headings + per * (p - 1) + j - 1).Name().toInt());
                    if (!text.isEmpty()) head->Fields(QStringLiteral("Title") + Num(j)) = text;
                }
                head->Update();
                made.insert(p);
            }
            rows->AddNew();
            rows->Fields(QStringLiteral("FID")) = lngFID;
            for (int h = 0; h < headings; ++h) rows->Fields(xt.Fields(h).Name()) = xt.Fields(h).Value();
            rows->Fields(QStringLiteral("PageNo")) = p;
            for (int j = 1; j <= per && per * (p - 1) + j <= n; ++j) {
                dao::Field& cell = xt.Fields(headings + per * (p - 1) + j - 1);
                body(*rows, j, cell.Name().toInt(), cell.Value());
            }
            rows->Update();
        }
    }
}

// The freight texts of table 09 for one material from its legs.
struct Leg {
    QString where, tool, note;
    double tkm, km, add, qt, zxdj, zxc, sl;
};

QString LegFormula(const Leg& g) {
    QString f;
    if (g.tkm != 0 && g.km != 0) {
        if (g.tkm == 1)
            f = Plain(g.km);
        else if (g.km == 1)
            f = Plain(g.tkm);
        else
            f = Plain(g.tkm) + QLatin1Char('*') + Plain(g.km);
    }
    if (g.add != 0) f += QStringLiteral("*(1+") + Plain(g.add) + QStringLiteral("%)");
    if (g.qt != 0) {
        if (!f.isEmpty()) f += QLatin1Char('+');
        f += Plain(g.qt);
    }
    if (g.zxdj != 0 && g.zxc != 0) {
        if (!f.isEmpty()) f += QLatin1Char('+');
        if (g.zxdj == 1)
            f += Plain(g.zxc);
        else if (g.zxc == 1)
            f += Plain(g.zxdj);
        else
            f += Plain(g.zxdj) + QLatin1Char('*') + Plain(g.zxc);
    }
    if (g.sl != 1) {
        if (f.contains(QLatin1Char('+')))
            f = QLatin1Char('(') + f + QStringLiteral(")*") + Plain(g.sl);
        else
            f += QLatin1Char('*') + Plain(g.sl);
    }
    return f;
}

bool IsPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text.trimmed()).hasMatch();
}

}  // namespace

void unitprice::CLYJ_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID) { GYBB02_Insert(*db.Database(), kYJ, lngFID); }
void unitprice::CLYF_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID) { GYBB02_Insert(*db.Database(), kYF, lngFID); }

void unitprice::CL_GYBB02_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& sys = *db.Database();
    const QString fid = Num(lngFID);
    sys.Execute(QStringLiteral("DELETE FROM CL_GYBB02 WHERE FID = ") + fid);
    sys.Execute(
        QStringLiteral(
            "INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) SELECT g.FID, g.Code, g.RCJCode, SUM(Nz(g.SLValue) "
            "* Nz(s.SLRate)) FROM CLYJ_GYBB02 AS g INNER JOIN CLYJ_List AS s ON g.FID = s.FID AND g.Code = s.Code "
            "AND g.[Where] = s.[Where] WHERE g.FID = ") +
        fid + QStringLiteral(" GROUP BY g.FID, g.Code, g.RCJCode"));
    // The self-operated legs' sums, added to the row of the same resource or new.
    const QString legs = QStringLiteral(
        "SELECT SUM(Nz(g.SLValue) * Nz(l.SLRate)) FROM CLYF_GYBB02 AS g INNER JOIN CLYF_List AS l ON g.FID = l.FID AND "
        "g.Code = l.Code AND g.[Where] = l.[Where] WHERE l.ToolNo = 0 AND g.FID = CL_GYBB02.FID AND g.Code = "
        "CL_GYBB02.Code AND g.RCJCode = CL_GYBB02.RCJCode");
    sys.Execute(QStringLiteral("UPDATE CL_GYBB02 SET SLValue = Nz(SLValue) + Nz((") + legs +
                QStringLiteral("), 0) WHERE FID = ") + fid);
    sys.Execute(
        QStringLiteral(
            "INSERT INTO CL_GYBB02 (FID, Code, RCJCode, SLValue) SELECT g.FID, g.Code, g.RCJCode, SUM(Nz(g.SLValue) "
            "* Nz(l.SLRate)) FROM CLYF_GYBB02 AS g INNER JOIN CLYF_List AS l ON g.FID = l.FID AND g.Code = l.Code "
            "AND g.[Where] = l.[Where] WHERE l.ToolNo = 0 AND g.FID = ") +
        fid +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CL_GYBB02 AS c WHERE c.FID = g.FID AND c.Code = g.Code AND "
                       "c.RCJCode = g.RCJCode) GROUP BY g.FID, g.Code, g.RCJCode"));
}

std::shared_ptr<dao::Recordset> unitprice::CL_GYBB02_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL = QStringLiteral("SELECT * FROM CL_GYBB02 WHERE FID = ") + Num(lngFID);
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

std::shared_ptr<dao::Recordset> unitprice::CL_GYBB02Name_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    QString strSQL =
        QStringLiteral(
            "SELECT DISTINCT List_DEDJ.Code, List_DEDJ.Name, List_DEDJ.Unit FROM CL_GYBB02 INNER JOIN List_DEDJ "
            "ON CL_GYBB02.RCJCode = List_DEDJ.Code WHERE CL_GYBB02.FID = ") +
        Num(lngFID) + QStringLiteral(" ORDER BY List_DEDJ.Code");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenSnapshot);
}

// Table 09 texts of a material, from its legs in key order (Where, ToolNo);
// legs whose ToolNo CLTools lacks are left out. Numbers in plain decimal form.
//   leg formula: t_kmDJ*kmValue (kmValue alone when t_kmDJ is 1, t_kmDJ alone
//     when kmValue is 1, nothing when either is 0), "*(1+" AddRate "%)", "+"
//     QTDJ, "+" ZXDJ*ZXCount (the count alone when ZXDJ is 1, the price alone
//     when ZXCount is 1), each part only when not 0 and "+" only after a
//     non-empty formula; a share other than 1 gives "(" f ")*" share when f
//     holds "+", else f "*" share;
//   fmlNote: the legs' formulas, each followed by a blank and the leg's own
//     note, joined by CR LF "+"; with legs and an MZValue other than 1 a plain
//     number becomes n "*" MZValue, anything else "(" note ")*" MZValue;
//   Where_YF: the legs' places, each followed by a blank, one a line (the
//     supply place stays for a material without legs);
//   ToolName: per leg the means' name, a blank, the share and a blank when it
//     is not 1, kmValue and "km".
// Example: legs (0.45, 12 km, 5%, handling 2.5 x 1, share 0.6, 汽车) and (1, 3
// km, other 1.2, share 0.4, 拖拉机) with MZValue 1.2 give the note
// "((0.45*12*(1+5%)+2.5)*0.6 \r\n+(3+1.2)*0.4 )*1.2".
void unitprice::GY09_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& sys = *db.Database();
    const QString fid = Num(lngFID);
    sys.Execute(QStringLiteral("DELETE FROM GYBB09 WHERE FID = ") + fid);
    sys.Execute(
        QStringLiteral(
            "INSERT INTO GYBB09 (FID, Code, [Where], GYValue, YFValue, YJYF, ZXCount, ZXRate, SHRate, SHValue, "
            "BGRate, BGValue, MZValue, HSValue, [Value], Where_YF) SELECT CLComput.FID, CLComput.Code, "
            "CLComput.[Where], CLComput.GYValue, CLComput.YFValue, CLComput.YJYF, CLComput.ZXCount, "
            "CLComput.ZXRate, CLComput.SHRate, CLComput.SHValue, CLComput.BGRate, CLComput.BGValue, "
            "CLComput.MZValue, CLComput.HSValue, List_DJ.Value, CLComput.[Where] FROM CLComput INNER JOIN List_DJ "
            "ON CLComput.FID = List_DJ.FID AND CLComput.Code = List_DJ.Code WHERE CLComput.FID = ") +
        fid);

    std::map<int, std::vector<Leg>> legs;
    auto rsLegs = sys.OpenRecordset(
        QStringLiteral("SELECT CLYF_List.Code, CLYF_List.[Where], CLTools.Name, CLYF_List.fmlNote, CLYF_List.t_kmDJ, "
                       "CLYF_List.kmValue, CLYF_List.AddRate, CLYF_List.QTDJ, CLYF_List.ZXDJ, CLYF_List.ZXCount, "
                       "CLYF_List.SLRate FROM CLYF_List INNER JOIN CLTools ON CLYF_List.ToolNo = CLTools.ToolNo WHERE "
                       "CLYF_List.FID = ") +
            fid + QStringLiteral(" ORDER BY CLYF_List.Code, CLYF_List.[Where], CLYF_List.ToolNo"),
        dao::dbOpenSnapshot);
    for (; !rsLegs->IsEOF(); rsLegs->MoveNext()) {
        auto d = [&](int i) { return rsLegs->Fields(i).Value().ToDouble(); };
        legs[rsLegs->Fields(0).Value().ToInt()].push_back(
            Leg{rsLegs->Fields(1).Value().ToString(), rsLegs->Fields(2).Value().ToString(),
                rsLegs->Fields(3).Value().ToString(), d(4), d(5), d(6), d(7), d(8), d(9), d(10)});
    }

    auto rs =
        sys.OpenRecordset(QStringLiteral("SELECT * FROM GYBB09 WHERE FID = ") + fid + QStringLiteral(" ORDER BY Code"),
                          dao::dbOpenDynaset);
    int k = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        ++k;
        QString note, origins, means;
        const auto found = legs.find(rs->Fields(QStringLiteral("Code")).Value().ToInt());
        const std::vector<Leg> none;
        const std::vector<Leg>& mine = found == legs.end() ? none : found->second;
        for (const Leg& g : mine) {
            if (!note.isEmpty()) note += vb::vbCrLf + QLatin1Char('+');
            note += LegFormula(g) + QLatin1Char(' ') + g.note;
            if (!origins.isEmpty()) origins += vb::vbCrLf;
            origins += g.where + QLatin1Char(' ');
            if (!means.isEmpty()) means += vb::vbCrLf;
            means += g.tool + QLatin1Char(' ');
            if (g.sl != 1) means += Plain(g.sl) + QLatin1Char(' ');
            means += Plain(g.km) + QStringLiteral("km");
        }
        const double mz = rs->Fields(QStringLiteral("MZValue")).Value().ToDouble();
        if (!mine.empty() && mz != 1) {
            if (IsPlainNumber(note))
                note += QLatin1Char('*') + Plain(mz);
            else
                note = QLatin1Char('(') + note + QStringLiteral(")*") + Plain(mz);
        }
        rs->Edit();
        rs->Fields(QStringLiteral("RNum")) = k;
        if (!origins.isEmpty()) rs->Fields(QStringLiteral("Where_YF")) = origins;
        rs->Fields(QStringLiteral("ToolName")) = means;
        rs->Fields(QStringLiteral("fmlNote")) = note;
        rs->Update();
    }
}

std::shared_ptr<dao::Recordset> unitprice::GY09_Load(clsDB_Tarvo& db, std::int32_t lngFID_XX, std::int32_t lngFID_DJ) {
    QString strSQL =
        QStringLiteral(
            "SELECT GYBB09.*, List_DEDJ.Name, List_DEDJ.Unit FROM (GYBB09 INNER JOIN GYBB02 ON GYBB09.Code = "
            "GYBB02.RCJCode) INNER JOIN List_DEDJ ON GYBB09.Code = List_DEDJ.Code WHERE GYBB02.FID = ") +
        Num(lngFID_XX) + QStringLiteral(" AND GYBB09.FID = ") + Num(lngFID_DJ) + QStringLiteral(" ORDER BY RNum");
    return db.Database()->OpenRecordset(strSQL, dao::dbOpenDynaset);
}

namespace {

// The quantities of source as a crosstab: one row per rowHeadings, one column
// per resource code in numeric order, each cell the sum of SLValue; the record
// count made exact.
std::shared_ptr<dao::Recordset> ResourceCrosstab(dao::Database& db, const QString& source,
                                                 const QStringList& rowHeadings) {
    dao::CrosstabSpec spec;
    spec.source = source;
    spec.rowHeadings = rowHeadings;
    spec.pivot = QStringLiteral("RCJCode");
    spec.value = QStringLiteral("SLValue");
    spec.aggregate = dao::CrosstabSpec::Sum;
    spec.order = dao::CrosstabSpec::Numeric;
    auto rs = db.OpenCrosstab(spec);
    dao::rs_Count(rs.get());
    return rs;
}

}  // namespace

std::shared_ptr<dao::Recordset> unitprice::GY10_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    return ResourceCrosstab(
        *db.Database(),
        QStringLiteral("SELECT Code, [Where], RCJCode, SLValue FROM CLYJ_GYBB02 WHERE FID = ") + Num(lngFID),
        {QStringLiteral("Code"), QStringLiteral("Where")});
}

// Titles: name, CR LF, the file's price as VB writes it, "元／", unit (only with
// both the price row and the dictionary row). Amounts: cell x price, unrounded,
// only with a price row.
void unitprice::GY10_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& sys = *db.Database();
    sys.Execute(QStringLiteral("DELETE FROM GYBB10H WHERE FID = ") + Num(lngFID));
    auto xt = GY10_Load(db, lngFID);
    const Resources res(sys, lngFID, QStringLiteral("FROM CLYJ_GYBB02 WHERE FID = ") + Num(lngFID));
    Paged(
        db, *xt, 2, 6, QStringLiteral("GYBB10H"), QStringLiteral("GYBB10"), lngFID,
        [&](int code) {
            if (!res.price.contains(code) || !res.nameUnit.contains(code)) return QString();
            const auto& nu = res.nameUnit.value(code);
            return nu.first + vb::vbCrLf + Plain(res.price.value(code)) + QStringLiteral("元／") + nu.second;
        },
        [&](dao::Recordset& row, int j, int code, const platform::Variant& cell) {
            if (cell.IsMissing()) return;
            row.Fields(QStringLiteral("DE") + Num(j)) = cell;
            if (res.price.contains(code))
                row.Fields(QStringLiteral("JE") + Num(j)) = cell.ToDouble() * res.price.value(code);
        });
}

std::shared_ptr<dao::Recordset> unitprice::GY12_Load(clsDB_Tarvo& db, std::int32_t lngFID) {
    return ResourceCrosstab(*db.Database(),
                            QStringLiteral("SELECT Code, RCJCode, SLValue FROM CL_GYBB02 WHERE FID = ") + Num(lngFID),
                            {QStringLiteral("Code")});
}

// Titles: name, CR LF, "（", unit, "）" (with the dictionary row); no amounts.
void unitprice::GY12_Insert(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& sys = *db.Database();
    sys.Execute(QStringLiteral("DELETE FROM GYBB12H WHERE FID = ") + Num(lngFID));
    auto xt = GY12_Load(db, lngFID);
    const Resources res(sys, lngFID, QStringLiteral("FROM CL_GYBB02 WHERE FID = ") + Num(lngFID));
    Paged(
        db, *xt, 1, 12, QStringLiteral("GYBB12H"), QStringLiteral("GYBB12"), lngFID,
        [&](int code) {
            if (!res.nameUnit.contains(code)) return QString();
            const auto& nu = res.nameUnit.value(code);
            return nu.first + vb::vbCrLf + QStringLiteral("（") + nu.second + QStringLiteral("）");
        },
        [&](dao::Recordset& row, int j, int, const platform::Variant& cell) {
            if (!cell.IsMissing()) row.Fields(QStringLiteral("DE") + Num(j)) = cell;
        });
}
