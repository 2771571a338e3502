#include "database/RecodeHold.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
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

// The text with each code in braces that `by` gives a text for replaced,
// braces and all, by that text (a code holding a brace is none).
QString BracesReplaced(const QString& text, const std::function<std::optional<QString>(const QString&)>& by) {
    QString out;
    qsizetype done = 0;
    for (qsizetype i = text.indexOf(QLatin1Char('{')); i >= 0;) {
        const qsizetype j = text.indexOf(QLatin1Char('}'), i + 1);
        if (j < 0) break;
        const QString code = text.mid(i + 1, j - i - 1);
        const std::optional<QString> replacement = code.contains(QLatin1Char('{')) ? std::nullopt : by(code);
        if (!replacement) {
            i = text.indexOf(QLatin1Char('{'), i + 1);
            continue;
        }
        out += QStringView(text).mid(done, i - done);
        out += *replacement;
        done = j + 1;
        i = text.indexOf(QLatin1Char('{'), done);
    }
    if (done == 0) return text;
    out += QStringView(text).mid(done);
    return out;
}

// Every formula of the file in braces (the formula rows, the bill's share
// formulas, through their partial indexes) rewritten by BracesReplaced, in
// one pass: a row is written only when its text changed.
void FormulasRewrite(dao::Database& db, std::int32_t lngFID,
                     const std::function<std::optional<QString>(const QString&)>& by) {
    for (const auto& [table, column] : {std::pair{"SubList_Fml", "ComputFml"}, std::pair{"List", "fmlShare"}}) {
        std::vector<std::pair<std::int64_t, QString>> changed;
        {
            dao::BulkStatement rows(db, QStringLiteral("SELECT rowid, %2 FROM %1 WHERE FID = ?1 AND %2 GLOB '*{*'")
                                            .arg(QLatin1String(table), QLatin1String(column)));
            rows.BindAll(lngFID);
            while (rows.Step()) {
                const QString text = rows.Text(1);
                QString rewritten = BracesReplaced(text, by);
                if (rewritten != text) changed.emplace_back(rows.Int64(0), std::move(rewritten));
            }
        }
        if (changed.empty()) continue;
        dao::BulkStatement write(db, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2")
                                         .arg(QLatin1String(table), QLatin1String(column)));
        for (const auto& [rowid, text] : changed) write.Run(text, rowid);
    }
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
    FormulasRewrite(db_, lngFID_, [&last](const QString& code) -> std::optional<QString> {
        const auto it = last.constFind(code);
        if (it == last.cend()) return std::nullopt;
        return QLatin1Char('{') + *it + QLatin1Char('}');
    });
}

void Formulas_ForgetCodes(dao::Database& db, std::int32_t lngFID, const QStringList& codes) {
    if (codes.isEmpty()) return;
    const QSet<QString> gone(codes.cbegin(), codes.cend());
    FormulasRewrite(db, lngFID, [&gone](const QString& code) -> std::optional<QString> {
        if (!gone.contains(code)) return std::nullopt;
        return QStringLiteral("0");
    });
}
