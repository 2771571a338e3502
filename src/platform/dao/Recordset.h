#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Variant.h"
#include "platform/dao/DbError.h"
#include "platform/dao/FieldTypes.h"

namespace dao {

class Connection;
class Recordset;
struct TableSchema;
struct TableLog;
struct KeysetData;
class Criteria;
struct SortKey;

enum RecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };
enum EditModeEnum { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// One field of a recordset's current row. Reads are live: a dynaset or table
// recordset reads the value as the database holds it now (values written through
// other recordsets or statements are seen); between Edit/AddNew and Update a
// field reads the value assigned to it.
class Field {
public:
    const QString& Name() const;
    platform::Variant Value() const;
    // Assigns a value between Edit/AddNew and Update, converted to the column's
    // type (3421 when it does not convert, 3349 out of range, 3163 too long).
    void SetValue(const platform::Variant& value);
    Field& operator=(const platform::Variant& value) {
        SetValue(value);
        return *this;
    }
    operator platform::Variant() const { return Value(); }
    DataType Type() const;
    int Size() const;

private:
    friend class Recordset;
    Field(Recordset* rs, int ordinal) : rs_(rs), ordinal_(ordinal) {}
    Recordset* rs_;
    int ordinal_;
};

// Field names as written -> ordinal, looked up on every Fields(name) call. A
// table of its own rather than a QHash: Qt's string hash and compare took
// about 140 ns for a name of three letters on the machine measured (half the
// time of walking a dynaset and reading five fields a row), a loop over the
// name's UTF-16 units takes a few. Open addressing over a power-of-two table
// at most half full; the first ordinal given a name stays.
class FieldNameIndex {
public:
    void Insert(const QString& name, int ordinal) {
        if (Find(name) >= 0) return;
        entries_.push_back({name, ordinal});
        if (slots_.size() < 2 * entries_.size()) {
            size_t size = 8;
            while (size < 4 * entries_.size()) size *= 2;
            slots_.assign(size, -1);
            for (size_t e = 0; e < entries_.size(); ++e) Place(static_cast<int>(e));
        } else {
            Place(static_cast<int>(entries_.size()) - 1);
        }
    }
    // -1 when the name is not held as written.
    int Find(QStringView name) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
            const int e = slots_[i];
            if (e < 0) return -1;
            if (Same(entries_[e].first, name)) return entries_[e].second;
        }
    }

private:
    static size_t Hash(QStringView s) {
        size_t h = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
        for (const QChar c : s) h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
    static bool Same(const QString& a, QStringView b) {
        if (a.size() != b.size()) return false;
        const QChar* x = a.constData();
        const QChar* y = b.data();
        for (qsizetype k = 0; k < b.size(); ++k)
            if (x[k] != y[k]) return false;
        return true;
    }
    void Place(int e) {
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(entries_[e].first) & mask;
        while (slots_[i] >= 0) i = (i + 1) & mask;
        slots_[i] = e;
    }
    std::vector<std::pair<QString, int>> entries_;
    std::vector<int> slots_;
};

// What a recordset is made of: its fields and the base tables they come from.
// Internal, shared between a recordset and its clones.
struct RecordsetShape {
    struct FieldDef {
        QString name;
        ColumnInfo info;      // type, size and default of the base column (or of the result column)
        int base = -1;        // index into bases; -1 = computed, read-only
        int baseColumn = -1;  // ordinal in the base table
    };
    struct Base {
        QString table;
        QString alias;
        std::shared_ptr<const TableSchema> schema;
        TableLog* log = nullptr;
        std::vector<int> fields;  // the recordset's fields that come from this base
        // The statements that read this base's fields again for one row and for a
        // page of rows, made at their first use.
        mutable QString rowSql, pageSql;
        // The statement that reads a row's key columns by its rowid.
        mutable QString keySql;
    };
    std::vector<FieldDef> fields;
    std::vector<Base> bases;
    // A dynaset with computed columns: the statement that reads them again for
    // a page of rows, "SELECT <rowid of each base>, <select list> FROM <from>
    // WHERE <first base>.rowid IN (:__r0, ...)", with the query's parameters.
    QString computedSql;
    QHash<QString, platform::Variant> params;
    QHash<QString, int> names;  // lower-case name, also "table.field" and "alias.field" -> ordinal
    FieldNameIndex exact;       // the same names as written (the fast path of Fields(name))

    void AddName(const QString& name, int ordinal) {
        if (!names.contains(name.toLower())) names.insert(name.toLower(), ordinal);
        exact.Insert(name, ordinal);
    }
    int Find(const QString& name) const {
        const int ordinal = exact.Find(name);
        if (ordinal >= 0) return ordinal;
        return names.value(name.toLower(), -1);
    }
};

// A set of rows. Three kinds, as opened by Database::OpenRecordset:
// - table (dbOpenTable): a whole table, walked in the order of its current index
//   ("PrimaryKey" unless changed), positioned with Seek; it holds no copy of the
//   table, only its current row, refetched when the row changes.
// - dynaset (dbOpenDynaset): the rows of a query; membership and order are fixed
//   when it opens (a keyset of base-table rowids), field values are read live;
//   edits go to the base table that owns the column; rows added through it or
//   its clones join at the end; rows deleted elsewhere read as deleted (3167).
// - snapshot (dbOpenSnapshot): the rows and values as they were when it opened;
//   read-only (3027).
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    virtual ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetType Type() const { return type_; }
    // The table name, or the SQL text the recordset was opened from.
    const QString& Name() const { return name_; }
    bool Updatable() const;

    // Table recordsets: the current index by name ("PrimaryKey", or the name of
    // an index "<Table>__<Name>"); 3800 for an unknown name.
    virtual QString Index() const;
    virtual void SetIndex(const QString& name);
    // Finds the first row, in index order, whose leading key fields compare with
    // op ("=", ">=", ">", "<=", "<") to the key values given in index order; fewer
    // values than the index has fields match on the leading fields. Sets NoMatch;
    // after a failed Seek there is no current row. 3019 without a current index.
    virtual void Seek(const QString& op, const QVariantList& key);
    bool NoMatch() const { return noMatch_; }

    // Criteria: fields (plain or "Table.Field"), numbers, 'texts', True/False,
    // = <> < > <= >=, Like (* ? #), Is Null, Is Not Null, Not, And, Or,
    // parentheses, "x Mod n" and LEFT(field, n); text compares without regard
    // to case. Values typed by users must be joined through Quote().
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindPrevious(const QString& criteria);

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual bool IsEOF() const = 0;
    virtual bool IsBOF() const = 0;
    // Exact for every kind.
    virtual int RecordCount() = 0;
    // 0-based position of the current row; -1 without one.
    virtual int AbsolutePosition() = 0;
    virtual void SetAbsolutePosition(int position) = 0;

    // A bookmark (text-safe: BookmarkToText/BookmarkFromText) names a row for this recordset and its clones until
    // Close; a row alive before and after a Requery keeps it (one added on a deleted row's rowid too), a gone one not.
    virtual QByteArray Bookmark() = 0;
    virtual void SetBookmark(const QByteArray& bookmark) = 0;
    // The bookmark of the row last added or changed through this recordset.
    QByteArray LastModified() const { return lastModified_; }
    // The rowid, in the base table named table (the name as the schema spells
    // it, any case), of the row a bookmark names; -1 when the recordset has no
    // such base, the bookmark names no row or the row is gone (as far as the
    // table's changes since the rows were read tell), and for recordsets that
    // keep no rowids. Moves nothing. For statements that write many rows of
    // a recordset at once (BulkRows) by rowid.
    virtual std::int64_t BookmarkRowid(const QByteArray& bookmark, const QString& table);
    // BookmarkRowid of each bookmark, for a statement over most of a large
    // recordset's rows: where the table changed since the rows were read, the
    // rows are checked against the table in one statement (the same rowid
    // under the same key) instead of their pages being read again one by one.
    virtual std::vector<std::int64_t> BookmarkRowids(const std::vector<QByteArray>& bookmarks, const QString& table);

    // AddNew fills every field with its column's declared default; autonumbers
    // read Null until Update. After Update of an AddNew the current row stays the
    // row that was current before AddNew. Update writes only the fields assigned
    // since Edit/AddNew.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const { return editMode_; }

    // Fields by name (also "Table.Field"; 3265 when missing) and by 0-based position.
    Field& Fields(const QString& name);
    Field& Fields(int ordinal);
    Field& operator[](const QString& name) { return Fields(name); }
    int FieldCount() const { return static_cast<int>(shape_->fields.size()); }
    bool HasField(const QString& name) const { return shape_->Find(name) >= 0; }

    // An independent position over the same rows; rows added through either are
    // seen by both; bookmarks are shared.
    virtual std::shared_ptr<Recordset> Clone() = 0;
    // Rebuilds the rows (dynaset/snapshot: runs the query again) and makes the
    // first row current.
    virtual void Requery() = 0;

    // Filter and Sort are applied by OpenRecordset, which gives a new recordset
    // of the passing rows in the Sort order (else this recordset's order).
    // Sort: "Field [DESC], Code Mod 1000, ...".
    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& criteria) { filter_ = criteria; }
    const QString& Sort() const { return sort_; }
    void SetSort(const QString& sort) { sort_ = sort; }
    std::shared_ptr<Recordset> OpenRecordset(RecordsetType type = dbOpenDynaset);

    void Close();
    bool IsOpen() const { return !closed_; }

protected:
    Recordset(std::shared_ptr<Connection> conn, std::shared_ptr<const RecordsetShape> shape, RecordsetType type,
              const QString& name);

    // For subclasses: the current row's raw values in field order, fresh
    // (3021 without a current row, 3167 when it was deleted).
    virtual RowRef CurrentRow() = 0;
    // The rowid of the current row in base table b (-1 when none).
    virtual std::int64_t CurrentRid(int base) = 0;
    virtual bool HasCurrent() const = 0;
    // Notifications after the layer wrote the current row.
    virtual void OnAdded(int base, std::int64_t rowid) = 0;
    virtual void OnDeleted() = 0;
    // written[b]: the fields of base b that the Update wrote.
    virtual void OnUpdated(const std::vector<std::vector<int>>& written) { (void)written; }
    // The row count and row access used by Find, Filter and Sort: rows are
    // visited by position, in this recordset's order.
    virtual int RowCount() = 0;
    virtual bool RowAlive(int position) = 0;
    // The view stays valid until the next row access.
    virtual RowRef RowAt(int position) = 0;
    virtual std::vector<std::int64_t> RidsAt(int position) = 0;
    // The identity key hash (KeyHasher) of the row at position in each base.
    virtual std::vector<std::uint64_t> KeysAt(int position) = 0;
    // Find: the first row from start (0 first, -1 last, -2 from the current
    // row) in direction step that passes crit becomes current; sets NoMatch.
    virtual void FindRows(const std::shared_ptr<Criteria>& crit, int start, int step);
    // The first position a find from start in direction step looks at.
    int FindFrom(int start, int step);
    virtual int CurrentPosition() = 0;  // -1 without a current row
    virtual void GoTo(int position) = 0;
    virtual bool Frozen() const { return false; }

    void CheckOpen() const;
    void ResetEdit();
    void SetLastModified(const QByteArray& bm) { lastModified_ = bm; }
    QByteArray RidsToBookmark(const std::vector<std::int64_t>& rids) const;

    std::shared_ptr<Connection> conn_;
    std::shared_ptr<const RecordsetShape> shape_;
    RecordsetType type_;
    QString name_;
    bool noMatch_ = false;
    bool closed_ = false;

private:
    friend class Field;
    friend class KeysetRecordset;
    platform::Variant ReadField(int ordinal);
    void WriteField(int ordinal, const platform::Variant& value);
    void Find(const QString& criteria, int start, int step);
    // The rows of src that pass crit, in the order of keys (else src's order).
    static void FillFiltered(Recordset& src, const std::shared_ptr<Criteria>& crit, const std::vector<SortKey>& keys,
                             KeysetData& data);

    std::vector<std::unique_ptr<Field>> fieldObjects_;
    int editMode_ = dbEditNone;
    std::vector<platform::Variant> buffer_;
    std::vector<char> dirty_;
    QHash<QByteArray, QString> writeSql_;  // UPDATE/INSERT text per base and set of assigned fields
    QByteArray lastModified_;
    QString filter_;
    QString sort_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// Makes the record count of a non-empty recordset exact (MoveLast, MoveFirst);
// nothing for none or an empty one.
void rs_Count(Recordset* rs);

}  // namespace dao
