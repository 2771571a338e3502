#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Errors.h"

// The ordered, keyed member list behind the four file collections: file
// objects in the order of their addition (positions 1 to n; removing one
// closes the gap), each under a unique text key. A missing key raises error 5,
// a position outside 1..Count error 9, a key added twice error 457, as the
// collections of the run time do.
template <class T>
class FileCollection {
public:
    void Add(const QString& key, std::shared_ptr<T> item) {
        if (index_.contains(key)) throw platform::Error(457, QStringLiteral("此键已与该集合的一个元素相关联"));
        index_.insert(key, static_cast<int>(items_.size()));
        items_.push_back({key, std::move(item)});
    }
    void Remove(const QString& key) {
        const int at = Find(key);
        items_.erase(items_.begin() + at);
        Reindex();
    }
    // By key; error 5 when the key is not a member.
    std::shared_ptr<T> Item(const QString& key) const { return items_[Find(key)].item; }
    // By 1-based position; error 9 outside 1..Count.
    std::shared_ptr<T> At(int position) const {
        if (position < 1 || position > Count()) throw platform::Error(9, QStringLiteral("下标越界"));
        return items_[position - 1].item;
    }
    QString KeyAt(int position) const {
        if (position < 1 || position > Count()) throw platform::Error(9, QStringLiteral("下标越界"));
        return items_[position - 1].key;
    }
    bool Contains(const QString& key) const { return index_.contains(key); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    struct Entry {
        QString key;
        std::shared_ptr<T> item;
    };
    int Find(const QString& key) const {
        auto it = index_.constFind(key);
        if (it == index_.constEnd()) throw platform::Error(5, QStringLiteral("无效的过程调用或参数"));
        return *it;
    }
    void Reindex() {
        index_.clear();
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) index_.insert(items_[i].key, i);
    }
    std::vector<Entry> items_;
    QHash<QString, int> index_;
};

namespace FileCollections {
// The position that a key reading as a number names: its whole part ("3.9"
// gives 3); -1 when the key does not read as a number.
int KeyPosition(const QString& strKey);
}  // namespace FileCollections

// Item(strKey) of the collections: a key that reads as a number is a 1-based
// position (its fraction dropped), any other key a member's key; any failure
// gives none, without a message. A root key begins with "R", so a member key
// never reads as a number.
template <class T>
std::shared_ptr<T> FileCollection_Item(const FileCollection<T>& files, const QString& strKey) {
    const int position = FileCollections::KeyPosition(strKey);
    if (position >= 0) return position >= 1 && position <= files.Count() ? files.At(position) : nullptr;
    return files.Contains(strKey) ? files.Item(strKey) : nullptr;
}

// NewFID of the collections: the file number of the member imported from the
// former number lngFID (its FID_Input); 0 when no member came from it. A 0 (no
// file) stays 0 without a look-up: members that no import filled carry
// FID_Input 0 too, and must never answer for "no file".
template <class T>
std::int32_t FileCollection_NewFID(const FileCollection<T>& files, std::int32_t lngFID) {
    if (lngFID == 0) return 0;
    for (int i = 1; i <= files.Count(); ++i)
        if (files.At(i)->FID_Input == lngFID) return files.At(i)->FID();
    return 0;
}
