#include "platform/dao/MarkCheck.h"

#include <QStringList>
#include <utility>

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

namespace dao {

namespace {

struct MarkCheckState {
    bool on = false;
    MarkCheckSettings settings;
};

MarkCheckState& MarkCheckStateOf() {
    static MarkCheckState state;
    return state;
}

bool MarkCheckWatches(const Database& db) {
    const MarkCheckState& state = MarkCheckStateOf();
    return state.on && (!state.settings.watched || state.settings.watched(db));
}

// True when the rule's table (a trailing '*' a prefix) names the table, whose
// name comes folded to lower case.
bool MarkRuleNames(const MarkRule& rule, const QByteArray& table) {
    const QByteArray pattern = QByteArray(rule.table).toLower();
    if (pattern.endsWith('*')) return table.startsWith(pattern.chopped(1));
    return table == pattern;
}

// The table as the rule names it, or for a prefix as the layer logged it
// (folded to lower case).
QString MarkRuleTable(const MarkRule& rule, const QByteArray& table) {
    const QString name = QString::fromLatin1(rule.table);
    return name.endsWith(QLatin1Char('*')) ? QString::fromUtf8(table) : name;
}

// The names of the marks of bits, "SubItems|Reports"; "SubItems or Reports"
// for the marks a rule takes.
QString MarkCheckNames(const MarkMap& map, unsigned bits, const char* joint = "|") {
    QStringList names;
    for (const MarkName& mark : map.marks)
        if ((bits & mark.bit) != 0) names << QString::fromLatin1(mark.name);
    return names.join(QString::fromLatin1(joint));
}

}  // namespace

void MarkCheck_Start(MarkCheckSettings settings) {
    MarkCheckStateOf().settings = std::move(settings);
    MarkCheckStateOf().on = true;
}

void MarkCheck_Stop() {
    MarkCheckStateOf().on = false;
    MarkCheckStateOf().settings = {};
}

bool MarkCheck_On() { return MarkCheckStateOf().on; }

void MarkCheck_Begin(Connection& conn) {
    if (!MarkCheckStateOf().on) return;
    conn.markCheckSeq = conn.seq();
    conn.marksGathered.clear();
}

void MarkCheck_Gather(Database& db, const MarkMap* map, unsigned bits) {
    if (!map || !MarkCheckStateOf().on || db.TransactionDepth() == 0 || !db.connection()) return;
    db.connection()->marksGathered.emplace_back(map, bits);
}

void MarkCheck_Shown(Database* db, const MarkMap& map, unsigned bits) {
    if (db && MarkCheckStateOf().on) MarkCheck_Gather(*db, &map, bits);
}

void MarkCheck_Commit(const Database& db) {
    if (!db.connection()) return;
    Connection& conn = *db.connection();
    const std::vector<std::pair<const MarkMap*, unsigned>> gathered = std::exchange(conn.marksGathered, {});
    const MarkCheckState& state = MarkCheckStateOf();
    if (!MarkCheckWatches(db) || !state.settings.fail) return;
    const std::vector<std::pair<QByteArray, bool>> written = conn.TablesChangedSince(conn.markCheckSeq);
    if (written.empty()) return;
    QStringList marked;
    for (const auto& [map, bits] : gathered)
        marked << QString::fromLatin1(map->object) + QLatin1Char(' ') + MarkCheckNames(*map, bits);
    marked.removeDuplicates();
    const QString seen = marked.isEmpty() ? QStringLiteral("none") : marked.join(QStringLiteral(", "));
    for (const MarkMap* map : state.settings.maps) {
        for (const auto& [table, addedOrDeleted] : written) {
            for (const MarkRule& rule : map->rules) {
                if (!MarkRuleNames(rule, table) || (rule.addedOrDeleted && !addedOrDeleted)) continue;
                bool found = false;
                for (const auto& [by, bits] : gathered) found = found || (by == map && (bits & rule.bits) != 0);
                if (found) continue;
                state.settings.fail(QString::fromLatin1(map->object) + QStringLiteral(": ") + MarkRuleTable(rule, table) +
                                    QStringLiteral(" written without the mark ") + MarkCheckNames(*map, rule.bits, " or ") +
                                    QStringLiteral(" (marked: ") + seen + QLatin1Char(')'));
            }
        }
    }
}

}  // namespace dao
