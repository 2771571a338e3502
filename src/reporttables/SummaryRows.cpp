#include "reporttables/SummaryRows.h"

#include <algorithm>

#include "database/Kinds.h"
#include "database/ProgramState.h"

namespace reporttables {

namespace {

// The gap between two neighbouring ranks after a spread: about forty
// insertions into one gap before the next spread.
constexpr std::int64_t kRankGap = std::int64_t{1} << 40;

}  // namespace

int SummaryDepthLimit(FType type) {
    return Kinds::FileOf(Kinds::ToInt(type)).bidSection ? 3 : basMain::intSumClass + 3;
}

bool SummaryDepthTakes(const QString& strWBS, const platform::Variant& vClass, int limit) {
    if (strWBS.left(2) != QLatin1String("1.")) return true;
    return !vClass.IsMissing() && vClass.ToDouble() < limit;
}

platform::Variant SumOrNull(const platform::Variant& a, const platform::Variant& b) {
    if (a.IsMissing() && b.IsMissing()) return platform::Variant::Null();
    return platform::Variant(a.ToDouble() + b.ToDouble());
}

platform::Variant SumMoneyOrNull(const platform::Variant& a, const platform::Variant& b) {
    if (a.IsMissing() && b.IsMissing()) return platform::Variant::Null();
    platform::Currency sum = platform::Currency::FromDouble(a.ToDouble());
    sum.scaled += platform::Currency::FromDouble(b.ToDouble()).scaled;
    return platform::Variant(sum.ToDouble());
}

void SummaryOrder::Put(const QString& key, std::int64_t rank) {
    byRank_.emplace(rank, key);
    rank_.insert(key, rank);
    // Every code above the key: "1.2.5" for "1.2.5.1", then "1.2", then "1".
    for (qsizetype dot = key.lastIndexOf(QLatin1Char('.')); dot > 0;
         dot = key.lastIndexOf(QLatin1Char('.'), dot - 1)) {
        auto it = lastUnder_.find(key.left(dot));
        if (it == lastUnder_.end())
            lastUnder_.insert(key.left(dot), rank);
        else if (*it < rank)
            *it = rank;
    }
}

void SummaryOrder::Spread() {
    std::vector<QString> keys;
    keys.reserve(byRank_.size());
    for (const auto& [rank, key] : byRank_) keys.push_back(key);
    byRank_.clear();
    rank_.clear();
    lastUnder_.clear();
    std::int64_t rank = 0;
    for (const QString& key : keys) Put(key, rank += kRankGap);
}

void SummaryOrder::AddStored(const QString& key, std::int32_t lngSort) {
    stored_.insert(key, lngSort);
    InsertLast(key);
}

std::optional<std::int64_t> SummaryOrder::PlaceOf(const QString& key) const {
    const auto it = rank_.constFind(key);
    if (it == rank_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<std::int64_t> SummaryOrder::LastUnder(const QString& code) const {
    const auto it = lastUnder_.constFind(code);
    if (it == lastUnder_.constEnd()) return std::nullopt;
    return *it;
}

void SummaryOrder::InsertLast(const QString& key) {
    Put(key, (byRank_.empty() ? 0 : byRank_.rbegin()->first) + kRankGap);
}

void SummaryOrder::InsertAfter(std::optional<std::int64_t> place, const QString& key) {
    const std::int64_t before = place ? *place : 0;
    const auto next = byRank_.upper_bound(before);
    if (next == byRank_.end()) {
        Put(key, before + kRankGap);
        return;
    }
    if (next->first - before < 2) {
        // The gap is used up: spread the ranks and find the place again.
        const QString anchor = place ? byRank_.at(*place) : QString();
        Spread();
        InsertAfter(place ? std::optional<std::int64_t>(rank_.value(anchor)) : std::nullopt, key);
        return;
    }
    Put(key, before + (next->first - before) / 2);
}

QHash<QString, std::int32_t> SummaryOrder::Positions() const {
    QHash<QString, std::int32_t> positions;
    positions.reserve(Count());
    std::int32_t position = 0;
    for (const auto& [rank, key] : byRank_) positions.insert(key, ++position);
    return positions;
}

std::vector<std::pair<QString, std::int32_t>> SummaryOrder::Moved() const {
    std::vector<std::pair<QString, std::int32_t>> moved;
    std::int32_t position = 0;
    for (const auto& [rank, key] : byRank_) {
        ++position;
        const auto it = stored_.constFind(key);
        if (it != stored_.constEnd() && *it != position) moved.emplace_back(key, position);
    }
    return moved;
}

}  // namespace reporttables
