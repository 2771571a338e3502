#include "reporttables/SummaryRows.h"

#include "database/Kinds.h"
#include "database/ProgramState.h"

namespace reporttables {

int SummaryDepthLimit(std::int16_t intFType) {
    return Kinds::FileOf(intFType).bidSection ? 3 : basMain::intSumClass + 3;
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

void SummaryOrder::AddStored(const QString& key, std::int32_t lngSort) {
    keys_.push_back(key);
    present_.insert(key);
    stored_.insert(key, lngSort);
}

int SummaryOrder::IndexOf(const QString& key) const {
    if (!present_.contains(key)) return -1;
    for (int i = 0; i < Count(); ++i)
        if (keys_[static_cast<size_t>(i)] == key) return i;
    return -1;
}

int SummaryOrder::LastStartingWith(const QString& prefix) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (keys_[static_cast<size_t>(i)].startsWith(prefix)) return i;
    return -1;
}

void SummaryOrder::InsertAt(int index, const QString& key) {
    keys_.insert(keys_.begin() + index, key);
    present_.insert(key);
}

QHash<QString, std::int32_t> SummaryOrder::Positions() const {
    QHash<QString, std::int32_t> positions;
    positions.reserve(Count());
    for (int i = 0; i < Count(); ++i) positions.insert(keys_[static_cast<size_t>(i)], i + 1);
    return positions;
}

std::vector<std::pair<QString, std::int32_t>> SummaryOrder::Moved() const {
    std::vector<std::pair<QString, std::int32_t>> moved;
    for (int i = 0; i < Count(); ++i) {
        const QString& key = keys_[static_cast<size_t>(i)];
        const auto it = stored_.constFind(key);
        if (it != stored_.constEnd() && *it != i + 1) moved.emplace_back(key, i + 1);
    }
    return moved;
}

}  // namespace reporttables
