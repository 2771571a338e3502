#pragma once

// Puts a list in the order of a key taken from each element, equal keys in
// list order: the keys are sorted with their places, and each element is
// moved once into a list of that order. For lists of large elements (tens of
// thousands of quota lines or item rows), where sorting the elements
// themselves would move each of them many times.
//
//   SortByKey(lines, [](const Line& l) { return l.DEID; });

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T, typename KeyOf>
void SortByKey(std::vector<T>& list, KeyOf keyOf) {
    using Key = decltype(keyOf(list.front()));
    std::vector<std::pair<Key, std::uint32_t>> order;
    order.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(keyOf(list[i]), static_cast<std::uint32_t>(i));
    std::sort(order.begin(), order.end());
    std::vector<T> sorted;
    sorted.reserve(list.size());
    for (const auto& [key, at] : order) sorted.push_back(std::move(list[at]));
    list = std::move(sorted);
}
