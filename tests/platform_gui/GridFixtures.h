/*
 * Gives grid tests an in-memory row source and a recorder of grid events. The source keeps its
 * rows in a vector, so a row number shifts when an earlier row is erased, while a bookmark is made
 * from an id that stays with its row. Inserts run through the same write path as updates, so both
 * share its failure switch and its counter. The recorder's handlers hold its address, so it must
 * live until the grid has fired its last event.
 */
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Errors.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace gridtest {

// A small keyed table standing in for a recordset: rows of named fields, each
// row with a stable id as its bookmark, and a switch that makes writes fail.
class TableSource : public grid::RowSource {
public:
    // The order of the names fixes where a value sits in a row: with Code and Name, Name is read
    // from index 1.
    explicit TableSource(QStringList fields) : fields_(std::move(fields)) {}
    // Ids run 1, 2, 3 and are not given out again after a delete. Pass one value for each field,
    // in field order: the reads index with at(), which throws on a short row.
    void Add(std::vector<platform::Variant> values) { rows_.push_back({nextId_++, std::move(values)}); }

    int RowCount() override { return static_cast<int>(rows_.size()); }
    grid::Bookmark BookmarkAt(int row) override { return QByteArray::number(rows_.at(row).id); }
    int RowOf(const grid::Bookmark& bm) override {
        // Looks for the id, not the position: with ids 1, 2, 3 and row 0 deleted, bookmark "3" is
        // found at row 1.
        for (int i = 0; i < RowCount(); ++i)
            if (QByteArray::number(rows_[i].id) == bm) return i;
        return -1;
    }
    platform::Variant Value(int row, const QString& field, int) override {
        const int f = fields_.indexOf(field);
        // An unknown field reads as a default Variant; for a known field a row out of range
        // throws.
        return f < 0 ? platform::Variant() : rows_.at(row).values.at(f);
    }
    void WriteRow(int row, const std::vector<grid::CellChange>& changes) override {
        // Tested before anything changes, so a refused write leaves both the row and the counter
        // alone.
        if (failWrites) throw platform::Error(3022, QStringLiteral("重复的值"));
        ++writes;
        for (const auto& c : changes) rows_.at(row).values.at(fields_.indexOf(c.field)) = c.value;
    }
    int InsertRow(const std::vector<grid::CellChange>& changes) override {
        // Needed although WriteRow tests the same switch: by then Add would have left a blank row
        // behind.
        if (failWrites) throw platform::Error(3022, QStringLiteral("重复的值"));
        // The row gets a default value for each field first, because WriteRow can only replace
        // values that exist.
        Add(std::vector<platform::Variant>(fields_.size()));
        WriteRow(RowCount() - 1, changes);
        return RowCount() - 1;
    }
    void DeleteRow(int row) override {
        if (failDelete == rows_.at(row).id) throw platform::Error(3200, QStringLiteral("不能删除"));
        rows_.erase(rows_.begin() + row);
    }
    void SetCurrentRow(int row) override { current = row; }
    int CurrentRow() override { return current; }

    QString Text(int row, const QString& field) { return Value(row, field, -1).ToString(); }

    bool failWrites = false;
    // Holds a row's id, not its number; ids start at 1, so -1 blocks no delete.
    int failDelete = -1;
    int writes = 0;
    int current = -1;

private:
    struct Row {
        int id;
        std::vector<platform::Variant> values;
    };
    QStringList fields_;
    std::vector<Row> rows_;
    int nextId_ = 1;
};

// Records every grid event with its arguments, in order.
struct EventLog {
    QStringList events;
    // Replaces the handlers the grid had for these events, so a test's own handler must be set
    // afterwards. The cancel flags are left as they come, so logging refuses nothing.
    void Attach(grid::DataGrid& g) {
        auto& on = g.on;
        on.BeforeColEdit = [this](int c, int key, bool&) {
            events << QStringLiteral("BeforeColEdit(%1,%2)").arg(c).arg(key);
        };
        on.BeforeColUpdate = [this](int c, const platform::Variant& old, bool&) {
            events << QStringLiteral("BeforeColUpdate(%1,%2)").arg(c).arg(old.ToString());
        };
        on.AfterColUpdate = [this](int c) { events << QStringLiteral("AfterColUpdate(%1)").arg(c); };
        on.AfterColEdit = [this](int c) { events << QStringLiteral("AfterColEdit(%1)").arg(c); };
        on.OnAddNew = [this] { events << QStringLiteral("OnAddNew"); };
        on.BeforeUpdate = [this](bool&) { events << QStringLiteral("BeforeUpdate"); };
        on.BeforeInsert = [this](bool&) { events << QStringLiteral("BeforeInsert"); };
        on.AfterUpdate = [this] { events << QStringLiteral("AfterUpdate"); };
        on.AfterInsert = [this] { events << QStringLiteral("AfterInsert"); };
        on.BeforeDelete = [this](bool&) { events << QStringLiteral("BeforeDelete"); };
        on.AfterDelete = [this] { events << QStringLiteral("AfterDelete"); };
        on.RowColChange = [this](const grid::Bookmark& bm, int c) {
            events << QStringLiteral("RowColChange(%1,%2)").arg(QString::fromLatin1(bm)).arg(c);
        };
        on.GotFocus = [this] { events << QStringLiteral("GotFocus"); };
        on.LostFocus = [this] { events << QStringLiteral("LostFocus"); };
    }
    QString Joined() const { return events.join(QLatin1Char(' ')); }
};

}  // namespace gridtest
