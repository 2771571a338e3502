#include "database/RecodeHold.h"

#include <QHash>
#include <QStringList>
#include <vector>

#include "platform/dao/BulkStatement.h"
#include "platform/dao/Dao.h"

namespace {

// Where each code that changed ends: the changes applied in order, so that a
// code that moved twice ends at its last place and a code moved onto one
// that another code had left joins what stays there.
QHash<QString, QString> LastCodes(const QStringList& from, const QStringList& to) {
    QHash<QString, QStringList> at;  // a code that changed or was given -> the first codes now there
    const auto group = [&at](const QString& code) {
        const auto it = at.constFind(code);
        return it == at.cend() ? QStringList{code} : *it;
    };
    for (qsizetype i = 0; i < from.size(); ++i) {
        QStringList moving = group(from[i]);
        QStringList there = group(to[i]);
        at[from[i]] = {};
        there += moving;
        at[to[i]] = there;
    }
    QHash<QString, QString> last;
    for (auto it = at.cbegin(); it != at.cend(); ++it)
        for (const QString& first : it.value())
            if (first != it.key()) last.insert(first, it.key());
    return last;
}

QString CarriedBy(const QString& text, const QHash<QString, QString>& last) {
    QString out;
    qsizetype done = 0;
    for (qsizetype i = text.indexOf(QLatin1Char('{')); i >= 0;) {
        const qsizetype j = text.indexOf(QLatin1Char('}'), i + 1);
        if (j < 0) break;
        const QString code = text.mid(i + 1, j - i - 1);
        const auto it = code.contains(QLatin1Char('{')) ? last.cend() : last.constFind(code);
        if (it == last.cend()) {
            i = text.indexOf(QLatin1Char('{'), i + 1);
            continue;
        }
        out += QStringView(text).mid(done, i + 1 - done);
        out += *it;
        done = j;
        i = text.indexOf(QLatin1Char('{'), j + 1);
    }
    if (done == 0) return text;
    out += QStringView(text).mid(done);
    return out;
}

}  // namespace

RecodeHold::RecodeHold(dao::Database& db, std::int32_t lngFID) : db_(db), lngFID_(lngFID) {
    dao::BulkStatement held(db_, QStringLiteral("SELECT 1 FROM RecodeLog WHERE FID = ?1 AND OldWBS IS NULL"));
    held.BindAll(lngFID_);
    if (held.Step()) return;
    dao::BulkStatement(db_, QStringLiteral("INSERT INTO RecodeLog (FID) VALUES (?1)")).Run(lngFID_);
    owner_ = true;
}

RecodeHold::~RecodeHold() {
    if (!owner_) return;
    try {
        dao::BulkStatement(db_, QStringLiteral("DELETE FROM RecodeLog WHERE FID = ?1")).Run(lngFID_);
    } catch (...) {
        // the caller's rollback undoes the log with the rest
    }
}

void RecodeHold::Finish() {
    if (!owner_) return;
    owner_ = false;
    QStringList from, to;
    {
        dao::BulkStatement log(db_, QStringLiteral("SELECT OldWBS, NewWBS FROM RecodeLog WHERE FID = ?1 AND OldWBS IS "
                                                   "NOT NULL ORDER BY rowid"));
        log.BindAll(lngFID_);
        while (log.Step()) {
            from << log.Text(0);
            to << log.Text(1);
        }
    }
    dao::BulkStatement(db_, QStringLiteral("DELETE FROM RecodeLog WHERE FID = ?1")).Run(lngFID_);
    const QHash<QString, QString> last = LastCodes(from, to);
    if (last.isEmpty()) return;
    // The formula rows and the bill's share formulas, through their partial
    // indexes of the texts in braces.
    for (const auto& [table, column] : {std::pair{"SubList_Fml", "ComputFml"}, std::pair{"List", "fmlShare"}}) {
        std::vector<std::pair<std::int64_t, QString>> changed;
        {
            dao::BulkStatement rows(db_, QStringLiteral("SELECT rowid, %2 FROM %1 WHERE FID = ?1 AND %2 GLOB '*{*'")
                                             .arg(QLatin1String(table), QLatin1String(column)));
            rows.BindAll(lngFID_);
            while (rows.Step()) {
                const QString text = rows.Text(1);
                QString carried = CarriedBy(text, last);
                if (carried != text) changed.emplace_back(rows.Int64(0), std::move(carried));
            }
        }
        if (changed.empty()) continue;
        dao::BulkStatement write(db_, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2")
                                          .arg(QLatin1String(table), QLatin1String(column)));
        for (const auto& [rowid, text] : changed) write.Run(text, rowid);
    }
}
