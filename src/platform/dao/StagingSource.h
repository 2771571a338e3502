#pragma once

// The staging of a source database: a source lists its tables, gives each
// table's columns in their stored order with their staged types, and its rows in
// stored order; StageInto writes every table into one SQLite file with the same
// table and column names. Standard C++ and SQLite only, because the helper
// program that reads Jet files through libmdb (tools/mdbstage) builds it too.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dao::staging {

// The column types of a staged table. Text columns compare without regard to
// case (TEXT COLLATE NOCASE) and keep TEXT affinity, so "01" stays "01" and
// "10" sorts before "9"; dates are text "yyyy-MM-dd hh:mm:ss".
enum class StagedType { Integer, Real, Text, Date };

struct StagedColumn {
    std::string name;
    StagedType type = StagedType::Text;
};

// One value of a row: Null, a whole number, a real number or a UTF-8 text (also
// the date text). An empty text is a text, never Null.
struct StagedValue {
    enum Kind { Null, Integer, Real, Text };
    Kind kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;

    static StagedValue OfInteger(std::int64_t v) { StagedValue s; s.kind = Integer; s.integer = v; return s; }
    static StagedValue OfReal(double v) { StagedValue s; s.kind = Real; s.real = v; return s; }
    static StagedValue OfText(std::string v) { StagedValue s; s.kind = Text; s.text = std::move(v); return s; }
};

using StagedRow = std::vector<StagedValue>;

// A database read for staging. Every member throws std::runtime_error when the
// source cannot be read; a failed read never yields fewer rows.
class StagingSource {
public:
    virtual ~StagingSource() = default;
    // The local tables, system tables left out.
    virtual std::vector<std::string> Tables() = 0;
    // The staged columns of a table in stored order; columns of a type that is
    // not staged are left out (and their values with them).
    virtual std::vector<StagedColumn> Columns(const std::string& table) = 0;
    // Calls row once per row of the table in stored order, with one value per
    // column of Columns(table).
    virtual void Rows(const std::string& table, const std::function<void(const StagedRow&)>& row) = 0;
};

// The staged file could not be written for want of room (full: a full disk,
// a quota, a file-size limit) or for an error of the system writing it: the
// disk's failure, not the source's.
class StagingDiskFailure : public std::runtime_error {
public:
    StagingDiskFailure(const std::string& what, bool isFull) : std::runtime_error(what), full(isFull) {}
    bool full;
};

// Writes every table of source into the new SQLite file at stagedPath: one
// CREATE TABLE per table with every identifier quoted, one prepared insert per
// table, all inside one transaction. Throws std::runtime_error on any failure
// (the half-written file is the caller's to delete), StagingDiskFailure when
// the staged file could not be written.
void StageInto(StagingSource& source, const std::string& stagedPath);

// The text of a day number counted from 1899-12-30 (the Jet and OLE date):
// the whole part counts days, the fraction's absolute value is the time of day,
// also for negative numbers, rounded to the second:
//   0 -> "1899-12-30 00:00:00", -1.25 -> "1899-12-29 06:00:00",
//   2958465.5 -> "9999-12-31 12:00:00".
std::string DayNumberText(double days);

}  // namespace dao::staging
