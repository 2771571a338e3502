#pragma once

// A statement prepared once and run over many rows, for the computations that
// read or write thousands of rows in one pass: bind values, step, reset, and
// batches of rows. The text is SQLite SQL with numbered parameters (?1, ?2 …);
// it is not translated from Jet SQL, and the connection keeps its prepared form
// for the next statement of the same text.
//
// A step of a statement that writes (INSERT, UPDATE, DELETE) makes the rows that
// open recordsets hold stale, so that they read the table again, also when the
// step fails: no caller has to tell the layer what it changed. Errors are
// DbError and reach the caller.
//
//   BulkStatement set(db, "UPDATE List SET strMe = ?2 WHERE rowid = ?1");
//   for (const Number& n : numbers) set.Run(n.rowid, n.strMe);
//   set.RunBatch(numbers, [](BulkStatement& s, const Number& n) { s.BindAll(n.rowid, n.strMe); });
//
//   BulkStatement read(db, "SELECT Code, Value FROM List_DJ WHERE FID = ?1");
//   read.Bind(1, lngFID);
//   while (read.Step()) prices.insert(read.Int(0), read.Number(1));

#include <QString>
#include <QStringList>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Variant.h"
#include "platform/dao/Database.h"

namespace dao {

class Connection;
class Stmt;

// A point between two statements of a batch: inside a long command the
// window repaints there at most every 50 ms (vb::ProgressPoint), so that a
// batch of 26,000 rows does not freeze it.
void BatchPoint();

class BulkStatement {
public:
    // Prepares sql on db's connection; a text the engine refuses raises its
    // DbError (3078 for a missing table, 3075 for a syntax error …).
    BulkStatement(Database& db, const QString& sql);
    ~BulkStatement();
    BulkStatement(BulkStatement&&) noexcept;
    BulkStatement& operator=(BulkStatement&&) noexcept;
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    // The number of the highest parameter (?2 alone counts 2).
    int ParameterCount() const;

    // Parameter i (from 1) holds a value until it is bound again; a number that
    // may be Null binds Null when empty; texts are copied (a null QString is
    // the empty text, as a Variant binds it). Values are bound before the first
    // step or after the end (see Reset).
    template <std::integral T>
    void Bind(int i, T v) {
        BindInt64(i, static_cast<std::int64_t>(v));
    }
    template <std::floating_point T>
    void Bind(int i, T v) {
        BindDouble(i, static_cast<double>(v));
    }
    void Bind(int i, const std::optional<double>& v);
    void Bind(int i, std::nullopt_t) { BindNull(i); }
    void Bind(int i, std::string_view utf8);
    void Bind(int i, const QString& text);
    void Bind(int i, const platform::Variant& v);
    void BindInt64(int i, std::int64_t v);
    void BindDouble(int i, double v);
    void BindNull(int i);

    // Binds values to ?1, ?2 … in order.
    template <class... Values>
    void BindAll(const Values&... values) {
        BindFrom(0, values...);
    }
    // Binds values to ?(first + 1), ?(first + 2) … in order.
    template <class... Values>
    void BindFrom(int first, const Values&... values) {
        int i = first;
        (Bind(++i, values), ...);
    }

    // One step: true on a row; false at the end, where the statement is back
    // before its first row, ready for new values (as it is after an error).
    bool Step();
    // Back before the first row, to bind new values before the end; the values
    // stay bound.
    void Reset();
    // One row of a batch: binds values to ?1, ?2 … in order (none: as bound),
    // runs the statement to its end, skipping any rows it returns, and resets it.
    template <class... Values>
    void Run(const Values&... values) {
        BindAll(values...);
        RunBound();
    }
    // A batch: bind(*this, row) binds each row of rows (BindAll), which then
    // runs as Run() runs; a bind that returns false skips its row. The batch is one
    // transaction (a savepoint inside the caller's), so it is whole or nothing as
    // one statement is: an error undoes the rows already written and reaches
    // the caller.
    template <class Rows, class Binder>
    void RunBatch(const Rows& rows, Binder&& bind);

    // The columns of the current row, from 0. A Null column reads as 0 in Int,
    // Int64 and Double, as empty in Number, and as a null QString in Text.
    bool IsNull(int col) const;
    std::int32_t Int(int col) const;
    std::int64_t Int64(int col) const;
    double Double(int col) const;
    std::optional<double> Number(int col) const;
    QString Text(int col) const;

    // The rowid of the connection's last inserted row.
    std::int64_t LastInsertRowid() const;

private:
    void RunBound();

    Database* db_ = nullptr;
    std::shared_ptr<Connection> conn_;
    std::unique_ptr<Stmt> stmt_;
    bool writes_ = false;
};

// Rows written several to a statement. The statement for n rows is head, n
// lists of width parameters in parentheses, and tail:
//
//   BulkRows insert(db, "INSERT INTO RCJList_08 (FID, WBS, RCJCode, SLValue) VALUES ", 4);
//   BulkRows update(db, "UPDATE [Value] SET JEValue = v.column2 FROM (VALUES ", 2,
//                   ") AS v WHERE [Value].rowid = v.column1");
//   update.RunBatch(amounts, [](BulkStatement& s, int first, const Amount& a) { s.BindFrom(first, a.rowid, a.je); });
//
// Insert and Update build those two texts from a table and its columns.
//
// A statement of one row opens the table and seeks its place from the root of
// the B-tree at every row; one of many rows keeps the table open and, for rows
// in key order, finds each next to the last. The rows are written in the
// order given and the values stored are those of one statement a row (a value
// of the VALUES list takes the affinity of its column as a bound value does).
// The keys of an UPDATE's rows must differ.
class BulkRows {
public:
    static constexpr int kRows = 64;  // rows a statement; the rest of a batch in one more

    BulkRows(Database& db, QString head, int width, QString tail = QString());
    // "INSERT INTO table (columns) VALUES …": a row binds the columns in order.
    static BulkRows Insert(Database& db, const QString& table, const QStringList& columns);
    // "UPDATE table SET columns … WHERE table.key = …": a row binds its key,
    // then the columns in order.
    static BulkRows Update(Database& db, const QString& table, const QString& key, const QStringList& columns);

    // bind(statement, first, row) binds row to ?(first + 1) … ?(first + width)
    // (BindFrom). The batch is one transaction (a savepoint inside the
    // caller's), whole or nothing: an error reaches the caller.
    template <class Rows, class Binder>
    void RunBatch(const Rows& rows, Binder&& bind);

private:
    // The statement for n rows (kRows of them kept, the last other count too).
    BulkStatement& Statement(int n);

    Database* db_;
    QString head_, tail_;
    int width_;
    std::optional<BulkStatement> full_, rest_;
    int restRows_ = 0;
};

// A table's rows of one value of an indexed column (a file's rows by FID),
// read in table order where they lie together. Through the index they come in
// the index's order and each is sought from the root of the table's B-tree;
// by a range of rowids they come page after page. Where they lie far apart
// among other rows (fewer than half the rowids of their range), the index
// serves.
//
//   const RowsOf of = RowsOfValue(db, "List", "FID", lngFID);
//   BulkStatement read(db, "SELECT rowid, WBS FROM List WHERE " + of.where);
//   read.Bind(1, lngFID);
//   of.BindRange(read);
struct RowsOf {
    QString where;            // the condition, the value as ?1 (a range as ?2 and ?3)
    std::int64_t count = 0;   // the rows of the value
    std::int64_t first = 0;   // the least and greatest rowid of them
    std::int64_t last = -1;
    bool ranged = false;
    void BindRange(BulkStatement& s) const;
};
RowsOf RowsOfValue(Database& db, const QString& table, const QString& column, std::int64_t value);

// Runs sql (Jet SQL as Database::Execute takes it, with params) over the rows
// of table whose column holds value, a range of rowids holding about
// kRangeRows of them at a time, with a progress point after each range: sql
// holds the condition RowRange(table, column) gives. For an
// UPDATE whose rows do not read one another (each row's new values come from
// its own columns and other tables) the rows come out as one statement leaves
// them; on 40,000 items a window repaints between ranges instead of waiting
// for the whole statement.
//
//   ExecuteByRowRanges(db, "SubList", "FID", lngFID,
//                      "UPDATE SubList SET ... WHERE " + RowRange("SubList", "FID"), {{"FID", lngFID}});
inline constexpr std::int64_t kRangeRows = 8192;
void ExecuteByRowRanges(Database& db, const QString& table, const QString& column, std::int64_t value,
                        const QString& sql, QHash<QString, platform::Variant> params, int options = dbFailOnError);
// The rows of one range: "+<table>.<column> = :<column> AND <table>.rowid
// BETWEEN :RowFrom AND :RowTo". The unary plus keeps the engine from the
// column's index, so that a range reads its own rows by their rowids: through
// the index every range would walk all the rows of the value, and the work
// would grow with ranges times rows.
QString RowRange(const QString& table, const QString& column);

template <class Rows, class Binder>
void BulkRows::RunBatch(const Rows& rows, Binder&& bind) {
    std::size_t left = std::size(rows);
    if (left == 0) return;
    Transaction batch(*db_);
    auto row = std::begin(rows);
    while (left > 0) {
        const int n = left >= static_cast<std::size_t>(kRows) ? kRows : static_cast<int>(left);
        BulkStatement& s = Statement(n);
        for (int i = 0; i < n; ++i, ++row) bind(s, i * width_, *row);
        s.Run();
        BatchPoint();
        left -= static_cast<std::size_t>(n);
    }
    batch.Commit();
}

template <class Rows, class Binder>
void BulkStatement::RunBatch(const Rows& rows, Binder&& bind) {
    Transaction batch(*db_);
    for (const auto& row : rows) {
        if constexpr (std::is_same_v<std::invoke_result_t<Binder&, BulkStatement&, decltype(row)>, bool>) {
            if (!bind(*this, row)) continue;
        } else {
            bind(*this, row);
        }
        RunBound();
        BatchPoint();
    }
    batch.Commit();
}

}  // namespace dao
