#pragma once

// What the builders of the project summary share: the depth of part 1 that
// enters the summary, the sums that keep a file's value when another file
// left its cell empty, and the display order of a kind's summary rows, kept
// in memory while a file is added.

#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Variant.h"

enum class FType : std::int16_t;  // database/Kinds.h

namespace reporttables {

// Part 1 of a file (codes beginning with "1.") enters down to the class below
// this limit; the other parts enter whole. Bid sections keep classes 1 and 2,
// route and bridge files down to the setting intSumClass: 0 (项) classes 1 and
// 2, 1 (目) down to 3, 2 (节) down to 4.
int SummaryDepthLimit(FType type);
// Whether a row of that code and class enters the summary of the limit:
// "1.1.2" of class 3 does not under limit 3, "2.1.1" of class 3 does, and so
// does item "1" itself. A part-1 row without a class does not.
bool SummaryDepthTakes(const QString& strWBS, const platform::Variant& vClass, int limit);

// The sum of two values of which either may be empty: an empty side counts as
// 0, and the sum stays empty only when both are (Null + 2 = 2, Null + Null =
// Null).
platform::Variant SumOrNull(const platform::Variant& a, const platform::Variant& b);
// The same for money: the sum of the two amounts at four decimals.
platform::Variant SumMoneyOrNull(const platform::Variant& a, const platform::Variant& b);

// The display order of the summary rows of one project and kind, by key (WBS
// of table 01-1, strMe of table BD02-1), held in memory while a file is added:
// the stored rows in ascending lngSort, then the new keys, each inserted at
// its place so that the keys after it move down by one. Positions (1 for the
// first) come out once at the end; Moved lists the stored rows whose position
// changed, to be written once.
//
// Each key holds a rank with wide gaps: a new key takes a rank between its
// neighbours'; when their gap is used up, the ranks of the fewest keys around
// it that leave room are spread again (a gap of many new siblings under one
// parent spreads a few of its neighbours, never the whole kind). For every
// code the key of the highest rank below it ("1.2.5.1" under "1.2") is kept,
// so that placing a row takes a few lookups whatever the kind's size.
class SummaryOrder {
public:
    // Appends a stored row (in ascending lngSort) with its stored position.
    void AddStored(const QString& key, std::int32_t lngSort);
    int Count() const { return static_cast<int>(byRank_.size()); }
    bool Contains(const QString& key) const { return rank_.contains(key); }
    // The place of a key, to insert after; none when the key is absent.
    std::optional<std::int64_t> PlaceOf(const QString& key) const;
    // The place of the last key that begins with code and "." (the last row
    // under that item); none when there is none.
    std::optional<std::int64_t> LastUnder(const QString& code) const;
    // Inserts a new key right after a place, first (none), or last.
    void InsertAfter(std::optional<std::int64_t> place, const QString& key);
    void InsertLast(const QString& key);
    // Positions (from 1) of every key.
    QHash<QString, std::int32_t> Positions() const;
    // The stored keys whose position is no longer the stored one, with their
    // new position.
    std::vector<std::pair<QString, std::int32_t>> Moved() const;

private:
    void Put(const QString& key, std::int64_t rank);
    // Makes room after the rank before (0: the first place) and puts the key
    // there.
    void Relabel(std::int64_t before, const QString& key);

    std::map<std::int64_t, QString> byRank_;
    QHash<QString, std::int64_t> rank_;
    QHash<QString, QString> lastUnder_;
    QHash<QString, std::int32_t> stored_;
};

}  // namespace reporttables
