// The share terms of a bill kept whole after the rows they name change: a
// receiver deleted or copied, a source left without receivers; and whether a
// coefficient adjustment stands in the bill.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <vector>

#include "bill/clsDB_Tarvo_BD.h"
#include "database/clsDB_Tarvo.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Database.h"

namespace {

// One term "{source}*p%" of a receiver, p in thousandths of a percent.
struct ShareTerm {
    QString source;
    qint64 thousandths;
};

struct ShareReceiverRow {
    QString wbs;
    std::vector<ShareTerm> terms;
};

// "33.333" as 33333, "9.09" as 9090, "30" as 30000; -1 when it is no such text.
qint64 ShareThousandths(const QString& text) {
    const QString whole = text.section(QLatin1Char('.'), 0, 0);
    const QString decimals = text.section(QLatin1Char('.'), 1);
    if (decimals.size() > 3) return -1;
    bool ok1 = true, ok2 = true;
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&ok1);
    const qint64 d = decimals.isEmpty() ? 0 : decimals.leftJustified(3, QLatin1Char('0')).toLongLong(&ok2);
    return ok1 && ok2 ? w * 1000 + d : -1;
}

// The shortest text of thousandths: 9090 is "9.09", 30000 is "30".
QString ShareText(qint64 pct) {
    QString text = QString::number(pct / 1000);
    if (const qint64 fraction = pct % 1000; fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text;
}

}  // namespace

namespace bill {

QStringList List_ShareRespread(clsDB_Tarvo& db, std::int32_t lngFID) {
    dao::Database& d = *db.Database();
    const QHash<QString, platform::Variant> p{{QStringLiteral("FID"), lngFID}};
    // The receivers in display order, each term read; a formula of another
    // shape (typed by hand) is left as it stands.
    static const QRegularExpression term(QStringLiteral("^\\{([^}]*)\\}\\*([0-9.]+)%$"));
    std::vector<ShareReceiverRow> receivers;
    QSet<QString> typed;
    {
        const auto rs = d.OpenRecordset(QStringLiteral("SELECT WBS, fmlShare FROM List WHERE FID = :FID AND "
                                                       "IFNULL(Shared, 0) = 0 AND IFNULL(fmlShare, '') <> '' ORDER "
                                                       "BY lngSort, WBS"),
                                        dao::dbOpenSnapshot, p);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            ShareReceiverRow row{rs->Fields(0).Value().ToString(), {}};
            bool shaped = true;
            for (const QString& piece : rs->Fields(1).Value().ToString().split(QLatin1Char('+'))) {
                const QRegularExpressionMatch m = term.match(piece.trimmed());
                const qint64 t = m.hasMatch() ? ShareThousandths(m.captured(2)) : -1;
                if (t < 0) {
                    shaped = false;
                    break;
                }
                row.terms.push_back({m.captured(1), t});
            }
            if (shaped) {
                receivers.push_back(std::move(row));
                continue;
            }
            // The sources such a formula names keep their terms everywhere:
            // what they add up to is no longer known.
            static const QRegularExpression braced(QStringLiteral("\\{([^}]*)\\}"));
            for (auto m = braced.globalMatch(rs->Fields(1).Value().ToString()); m.hasNext();)
                typed.insert(m.next().captured(1));
        }
    }
    // Each source's percentages over the receivers that remain.
    QHash<QString, qint64> sums;
    QHash<QString, const ShareTerm*> lastTerm;
    for (const ShareReceiverRow& r : receivers)
        for (const ShareTerm& t : r.terms) {
            sums[t.source] += t.thousandths;
            lastTerm[t.source] = &t;
        }
    // A source whose percentages no longer add to 100 is spread again in
    // proportion to them (the weights the dialog took, over the receivers
    // left): 1.254 % deleted of 1.254 + 98.746 leaves 100 % on the other;
    // 33.333, 33.333, 33.334 with the middle one deleted gives 49.999 and
    // 50.001, the last receiver taking the remainder.
    QStringList respread;
    QHash<QString, qint64> left;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (it.value() != 100000 && it.value() > 0 && !typed.contains(it.key())) {
            respread << it.key();
            left[it.key()] = 100000;
        }
    if (!respread.isEmpty()) {
        dao::Transaction trans(d);
        for (ShareReceiverRow& r : receivers) {
            bool changed = false;
            QStringList texts;
            for (ShareTerm& t : r.terms) {
                if (left.contains(t.source)) {
                    const qint64 sum = sums.value(t.source);
                    qint64 pct = (t.thousandths * 100000 + sum / 2) / sum;
                    if (&t == lastTerm.value(t.source) || pct > left[t.source]) pct = left[t.source];
                    left[t.source] -= pct;
                    t.thousandths = pct;
                    changed = true;
                }
                texts << QStringLiteral("{") + t.source + QStringLiteral("}*") + ShareText(t.thousandths) +
                             QStringLiteral("%");
            }
            if (!changed) continue;
            d.Execute(QStringLiteral("UPDATE List SET fmlShare = :F WHERE FID = :FID AND WBS = :WBS"),
                      {{QStringLiteral("FID"), lngFID},
                       {QStringLiteral("WBS"), r.wbs},
                       {QStringLiteral("F"), texts.join(QLatin1Char('+'))}});
        }
        trans.Commit();
    }
    // A source that no receiver names any more counts again where it stands.
    const auto rs = d.OpenRecordset(
        QStringLiteral("SELECT s.WBS FROM List s WHERE s.FID = :FID AND IFNULL(s.Shared, 0) <> 0 AND NOT EXISTS "
                       "(SELECT 1 FROM List r WHERE r.FID = s.FID AND IFNULL(r.Shared, 0) = 0 AND "
                       "INSTR(IFNULL(r.fmlShare, ''), '{' || s.WBS || '}') > 0) ORDER BY s.lngSort"),
        dao::dbOpenSnapshot, p);
    QStringList orphans;
    for (; !rs->IsEOF(); rs->MoveNext()) orphans << rs->Fields(0).Value().ToString();
    for (const QString& wbs : orphans)
        d.Execute(QStringLiteral("UPDATE List SET Shared = 0 WHERE FID = :FID AND WBS = :WBS"),
                  {{QStringLiteral("FID"), lngFID}, {QStringLiteral("WBS"), wbs}});
    return respread + orphans;
}

bool List_Adjusted(clsDB_Tarvo& db, std::int32_t lngFID) {
    // The amount the apportioning run would give each bill item that takes
    // part in adjustments: its saved amount plus its share, through the
    // bill's rounding (unit price to the cent, amount = quantity x price).
    // Items priced by formula lines are left out: the bill totals evaluate
    // them after the amounts were saved.
    // 0.95 over an item of 1000 leaves 950 against 1000: adjusted. The
    // rounding of a large quantity (0.005 a unit) is no adjustment.
    const auto rs = db.Database()->OpenRecordset(
        QStringLiteral(
            "SELECT 1 FROM (SELECT l.JEValue AS je, IFNULL(l.SLValue1, 0) AS sl, IFNULL(l.JE_Save, 0) + "
            "IFNULL((SELECT g.QTGC FROM GYBB03 g WHERE g.FID = l.FID AND g.WBS = l.WBS AND g.DECount = 0), 0) AS "
            "base FROM List l WHERE l.FID = :FID AND l.WBS GLOB '1.*' AND IFNULL(l.isNotJoin, 0) = 0 AND "
            "IFNULL(l.Shared, 0) = 0 AND NOT EXISTS (SELECT 1 FROM List c WHERE c.FID = l.FID AND c.Parent = "
            "l.WBS) AND NOT EXISTS (SELECT 1 FROM SubList_Fml f WHERE f.FID = l.FID AND f.WBS = l.WBS)) WHERE "
            "ABS(IFNULL(je, 0) - CASE WHEN sl <> 0 THEN sl * ROUND(base / sl, 2) ELSE base END) > "
            "MAX(1, ABS(sl) * 0.006) LIMIT 1"),
        dao::dbOpenSnapshot, {{QStringLiteral("FID"), lngFID}});
    return !rs->IsEOF();
}

}  // namespace bill
