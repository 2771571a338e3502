// Finds on dynasets and snapshots. A find walks the rows from its start and
// tests the criteria on each; a walk over a large set costs a page fetch per
// kPage rows that are not resident, so a loop of finds over a set of more than
// MaxResident() pages would fetch most of the set at every find. Two things keep
// it in proportion to the rows a find looks at:
// - a walk promotes no page (KeysetData::scanning), so it does not push out the
//   pages the caller works on, and only the page of the match is promoted;
// - "field = 'text'" on a text field is answered from an index of the field's
//   rows by case-folded text, built at the first such find by one walk and
//   kept up to date from the change log of the field's table. Every row the
//   index names is still tested with the criteria, so the index only narrows
//   the rows a find looks at: the rows it cannot key exactly (numbers in a
//   text field, texts with characters other than ASCII and CJK, whose case
//   folding Test does as a whole) are looked at by every find.
// Example: 2,000 finds of "WBS = '1.2.3'" over 50,000 rows walk the rows once
// to build the index and then look at one row each.

#include <sqlite3.h>

#include <algorithm>

#include "platform/dao/Connection.h"
#include "platform/dao/Criteria.h"
#include "platform/dao/KeysetRecordset.h"

namespace dao {

namespace {

// Most indexes a set keeps (one per field), the oldest dropped first.
constexpr size_t kMaxFindIndexes = 4;

// A change log entry list longer than this is met by building the index again.
constexpr size_t kMaxIndexedChanges = KeysetData::kPage;

// Sets KeysetData::scanning for the life of a walk.
class ScanScope {
public:
    explicit ScanScope(KeysetData& data) : data_(data), was_(data.scanning) { data_.scanning = true; }
    ~ScanScope() { data_.scanning = was_; }
    ScanScope(const ScanScope&) = delete;
    ScanScope& operator=(const ScanScope&) = delete;

private:
    KeysetData& data_;
    bool was_;
};

// The index kind of a cell: 0 Null (never equal), 1 keyed by its folded text,
// 2 compared as a whole. Folding is that of the criteria's byte comparison:
// ASCII letters lowered, CJK characters (three UTF-8 bytes led by 0xE3 .. 0xE9)
// passed through; "Ab中" gives "ab中".
std::uint8_t FoldedCell(const RowRef& row, int field, QByteArray& key) {
    const RawCell& c = row.cells[field];
    if (c.kind == SQLITE_NULL) return 0;
    if (c.kind != SQLITE_TEXT) return 2;
    const auto* t = reinterpret_cast<const unsigned char*>(row.buf + c.off);
    key.resize(c.len);
    char* out = key.data();
    int i = 0;
    while (i < c.len) {
        const unsigned char ch = t[i];
        if (ch < 0x80) {
            out[i] = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
            ++i;
        } else if (ch >= 0xE3 && ch <= 0xE9 && i + 2 < c.len) {
            out[i] = static_cast<char>(ch);
            out[i + 1] = static_cast<char>(t[i + 1]);
            out[i + 2] = static_cast<char>(t[i + 2]);
            i += 3;
        } else {
            key.clear();
            return 2;
        }
    }
    return 1;
}

void InsertSorted(std::vector<int>& rows, int row) {
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at == rows.end() || *at != row) rows.insert(at, row);
}

void EraseSorted(std::vector<int>& rows, int row) {
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at != rows.end() && *at == row) rows.erase(at);
}

}  // namespace

void KeysetRecordset::IndexRow(KeysetData::FindIndex& index, int row) {
    if (static_cast<int>(index.kindOf.size()) <= row) {
        index.kindOf.resize(row + 1, 0);
        index.keyOf.resize(row + 1);
    }
    std::uint8_t& kind = index.kindOf[row];
    QByteArray& key = index.keyOf[row];
    if (kind == 1) {
        auto it = index.byKey.find(key);
        if (it != index.byKey.end()) {
            EraseSorted(*it, row);
            if (it->empty()) index.byKey.erase(it);
        }
    } else if (kind == 2) {
        EraseSorted(index.whole, row);
    }
    key.clear();
    kind = data_->Gone(row) ? 0 : FoldedCell(RowAt(row), index.field, key);
    if (kind == 1)
        InsertSorted(index.byKey[key], row);
    else if (kind == 2)
        InsertSorted(index.whole, row);
}

KeysetData::FindIndex& KeysetRecordset::IndexFor(int field) {
    KeysetData& d = *data_;
    auto found = std::find_if(d.findIndexes.begin(), d.findIndexes.end(),
                              [field](const auto& ix) { return ix->field == field; });
    const int base = shape_->fields[field].base;
    const TableLog* log = d.frozen ? nullptr : shape_->bases[base].log;
    if (found != d.findIndexes.end()) {
        KeysetData::FindIndex& ix = **found;
        // A snapshot's values stay as they were; a dynaset's follow the change
        // log of the field's table while its epoch holds.
        bool current = d.frozen;
        std::vector<std::int64_t> changed;
        if (!current && ix.epoch == conn_->epoch()) {
            current = !log->ChangedSince(ix.seq) ||
                      (log->ChangesSince(ix.seq, changed) && changed.size() <= kMaxIndexedChanges);
        }
        if (current) {
            std::sort(changed.begin(), changed.end());
            changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
            for (std::int64_t rid : changed) {
                const auto rows = ix.byRid.value(rid);
                for (int r : rows) IndexRow(ix, r);
            }
            for (int r = ix.rows; r < d.size(); ++r) {
                ix.byRid[d.Rid(r, base)].push_back(r);
                IndexRow(ix, r);
            }
            ix.rows = d.size();
            ix.epoch = conn_->epoch();
            ix.seq = conn_->seq();
            return ix;
        }
        d.findIndexes.erase(found);
    }
    if (d.findIndexes.size() >= kMaxFindIndexes) d.findIndexes.erase(d.findIndexes.begin());
    auto ix = std::make_unique<KeysetData::FindIndex>();
    ix->field = field;
    ix->base = base;
    ix->epoch = conn_->epoch();
    ix->seq = conn_->seq();
    ix->kindOf.reserve(d.size());
    ix->keyOf.reserve(d.size());
    for (int r = 0; r < d.size(); ++r) {
        ix->byRid[d.Rid(r, base)].push_back(r);
        IndexRow(*ix, r);
    }
    ix->rows = d.size();
    d.findIndexes.push_back(std::move(ix));
    return *d.findIndexes.back();
}

void KeysetRecordset::FindRows(const std::shared_ptr<Criteria>& crit, int start, int step) {
    KeysetData& d = *data_;
    {
        const ScanScope scan(d);
        int field = -1;
        QByteArray folded;
        const bool indexed = crit->TextEquality(field, folded) &&
                             shape_->fields[field].base >= 0 &&
                             (d.frozen || shape_->bases[shape_->fields[field].base].log);
        if (!indexed) {
            Recordset::FindRows(crit, start, step);
        } else {
            const int from = FindFrom(start, step);
            const KeysetData::FindIndex& ix = IndexFor(field);
            static const std::vector<int> none;
            const auto it = ix.byKey.constFind(folded);
            const std::vector<int>& keyed = it == ix.byKey.constEnd() ? none : *it;
            const std::vector<int>& whole = ix.whole;
            const int count = d.size();
            noMatch_ = true;
            auto test = [&](int p) {
                if (p < 0 || p >= count || !RowAlive(p) || !crit->Test(RowAt(p))) return false;
                GoTo(p);
                noMatch_ = false;
                return true;
            };
            if (step > 0) {
                auto a = std::lower_bound(keyed.begin(), keyed.end(), from);
                auto b = std::lower_bound(whole.begin(), whole.end(), from);
                while (a != keyed.end() || b != whole.end()) {
                    const bool takeA = b == whole.end() || (a != keyed.end() && *a < *b);
                    if (test(takeA ? *a++ : *b++)) break;
                }
            } else {
                auto a = std::upper_bound(keyed.begin(), keyed.end(), from);
                auto b = std::upper_bound(whole.begin(), whole.end(), from);
                while (a != keyed.begin() || b != whole.begin()) {
                    const bool takeA = b == whole.begin() || (a != keyed.begin() && *(a - 1) > *(b - 1));
                    if (test(takeA ? *--a : *--b)) break;
                }
            }
        }
    }
    if (!noMatch_) d.Touch(CurrentPosition());
}

}  // namespace dao
