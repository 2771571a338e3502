#include "reporttables/SummaryRows.h"

#include <algorithm>
#include <cmath>

#include "database/Kinds.h"
#include "database/ProgramState.h"

namespace reporttables {

namespace {

// The gap between two ranks that a key put last leaves: about forty
// insertions into one gap before its neighbours are spread.
constexpr std::int64_t kRankGap = std::int64_t{1} << 40;
// Ranks lie below this: the aligned ranges that a spread looks at go up to it.
constexpr int kRankBits = 62;
constexpr std::int64_t kRankTop = std::int64_t{1} << kRankBits;

// The most keys an aligned range of 2^level ranks may hold once spread: fewer
// the narrower it is ((4/3)^level), so that a spread leaves room in every
// narrower range inside it and each key is spread a few times at most.
double RangeRoom(int level) { return std::pow(4.0 / 3.0, level); }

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
            lastUnder_.insert(key.left(dot), key);
        else if (rank_.value(*it) < rank)
            *it = key;
    }
}

void SummaryOrder::Relabel(std::int64_t before, const QString& key) {
    // The narrowest aligned range around before whose keys, the new one
    // counted, fit its room; the whole range of ranks when none does.
    std::int64_t low = 0, high = kRankTop;
    for (int level = 1; level < kRankBits; ++level) {
        const std::int64_t size = std::int64_t{1} << level;
        const std::int64_t from = before & ~(size - 1);
        const double room = RangeRoom(level);
        double count = 1;
        for (auto it = byRank_.lower_bound(from); it != byRank_.end() && it->first < from + size; ++it)
            if (++count > room) break;
        if (count <= room) {
            low = from;
            high = from + size;
            break;
        }
    }
    // Its keys in order with the new key after before, spread evenly; the
    // order of the ranks stays, so the highest key under a code stays too.
    std::vector<QString> keys;
    const auto first = byRank_.lower_bound(low), last = byRank_.lower_bound(high);
    bool placed = false;
    for (auto it = first; it != last; ++it) {
        if (!placed && it->first > before) {
            keys.push_back(key);
            placed = true;
        }
        keys.push_back(it->second);
    }
    if (!placed) keys.push_back(key);
    byRank_.erase(first, last);
    const std::int64_t gap = (high - low) / static_cast<std::int64_t>(keys.size() + 1);
    std::int64_t rank = low;
    for (const QString& k : keys) {
        rank += gap;
        if (k == key) {
            Put(key, rank);
        } else {
            byRank_.emplace(rank, k);
            rank_.insert(k, rank);
        }
    }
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
    return rank_.value(*it);
}

void SummaryOrder::InsertLast(const QString& key) {
    InsertAfter(byRank_.empty() ? std::nullopt : std::optional<std::int64_t>(byRank_.rbegin()->first), key);
}

void SummaryOrder::InsertAfter(std::optional<std::int64_t> place, const QString& key) {
    const std::int64_t before = place ? *place : 0;
    const auto next = byRank_.upper_bound(before);
    const std::int64_t after = next == byRank_.end() ? kRankTop : next->first;
    if (after - before < 2)
        Relabel(before, key);  // the gap is used up
    else
        Put(key, before + std::min(kRankGap, (after - before) / 2));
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
