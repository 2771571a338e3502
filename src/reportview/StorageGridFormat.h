#pragma once

// What the storage-grid formatters of the report window share: the grid head
// (head lines, two splits, split 0 sized by a number of columns), the columns
// and cell array applied in one batch, the cell texts by picture, a crosstab
// read once into a lookup by its key, and the build that clears the grid and
// names its cause when it fails.
//
//   StorageGridFormat::Build(grid, [&] {
//       const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
//       ...                                  // columns and xaReport
//       StorageGridFormat::Apply(grid, columns, xaReport);
//   });

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/StorageGrid.h"
#include "platform/Variant.h"
#include "platform/VariantArray.h"

enum class FType : std::int16_t;  // database/Kinds.h

namespace dao {
class Recordset;
}
class clsDB_Tarvo;
class clsFile_XX;
class clsProject;

namespace StorageGridFormat {

// One column as a formatter adds it: the split that shows it, caption lines
// joined by CR LF, width in twips, alignment, visibility.
struct Column {
    int split = 0;
    QString caption;
    int widthTwips = 1000;
    basPublic::StorageAlign align = basPublic::StorageAlign::Left;
    bool visible = true;
};

// The caption lines joined by CR LF ("税金", "税率：3.41%" gives "税金\r\n税率：3.41%").
QString Lines(const QString& first, const QString& second);

// The head of a formatter's grid: headLines caption lines (2 for tables, 5 for
// sheets); split 1 added when the grid has fewer than 2 splits (no record
// selectors, no focus); split 0 sized to show split0Columns columns.
void Head(basPublic::StorageGrid& grid, int headLines, int split0Columns);

// What every formatter reads: the open project, the system database and the
// project's selected cost file.
struct Sources {
    std::shared_ptr<clsProject> project;
    clsDB_Tarvo& db;
    std::shared_ptr<clsFile_XX> file;
};
// The head of a formatter: the grid's head (as Head) and its sources; error 91
// (object variable not set) when there is no open project, no system database
// or no selected cost file.
Sources Begin(basPublic::StorageGrid& grid, int headLines, int split0Columns);

// A table without rows: an empty array handed to the grid.
void EmptyArray(basPublic::StorageGrid& grid, const std::shared_ptr<VariantArray>& cells);

// Adds the columns by index 0, 1, ... (each through its split) and hands the
// array to the grid, which reads it again; all in one batch.
void Apply(basPublic::StorageGrid& grid, const std::vector<Column>& columns, std::shared_ptr<VariantArray> cells);

// Cell texts. A Null or Empty value gives an empty text.
// Plain: the value's text form ("K1+200", 12.5 gives "12.5").
QString Plain(const platform::Variant& value);
// By picture ("0", "0.00", "0.000"), halves away from zero: 2.675 "0.00" gives
// "2.68", 0 "0" gives "0".
QString Pictured(const platform::Variant& value, const QString& picture);
// Zero-empty: an empty text for 0, else as Pictured (0.004 "0.00" gives
// "0.00": the test is on the value, not on its text).
QString ZeroEmpty(const platform::Variant& value, const QString& picture);

// A crosstab (or any recordset) read once, keyed by the text of one field:
// the rows of a crosstab found in constant time instead of a find per table
// row. A key that occurs twice keeps its first row, as a find would.
class Lookup {
public:
    Lookup(dao::Recordset& rs, const QString& keyField);
    // Field count of the recordset, the key included.
    int FieldCount() const { return static_cast<int>(names_.size()); }
    // The name of field i (0 is the crosstab's key).
    const QString& FieldName(int i) const { return names_[static_cast<size_t>(i)]; }
    // The field's position by name (as the recordset names it); -1 when absent.
    int FieldIndex(const QString& name) const { return index_.value(name, -1); }
    // The row of the key (a field's text: 2.0 and 2 are the same key); -1 when none.
    int Row(const platform::Variant& key) const;
    const platform::Variant& Value(int row, int field) const {
        return cells_[static_cast<size_t>(row) * names_.size() + static_cast<size_t>(field)];
    }

private:
    std::vector<QString> names_;
    QHash<QString, int> index_;
    QHash<QString, int> rows_;
    std::vector<platform::Variant> cells_;
};

// The summed files of the project summaries' file columns: entry k - 1 for
// column k is the first member file of the project (Proj_File) of kind
// intFType whose SumFlag is k, with its name from the file registry
// (tblFileName); fid 0 when no member file has that number, an empty caption
// when the registry has no row or its Name is Null.
struct SummedFile {
    std::int32_t fid = 0;
    QString caption;
};
std::vector<SummedFile> SummedFiles(std::int32_t lngPID, FType type, int columns);

// A build that cannot finish for a reason of its own, shown with exactly this
// text ("分项数据不存在，请重新进行造价计算！").
class Stop : public std::runtime_error {
public:
    explicit Stop(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Runs a formatter's build. When it fails the grid is left empty (no columns,
// an empty array: basPublic::StorageGrid_Clear) and the cause is shown once in
// an OK box with the application's title: a Stop with its text, any other error
// as "错误" & number & ":" & description (vb::ShowError). True when the build
// ran to its end.
bool Build(basPublic::StorageGrid& grid, const std::function<void()>& build);

// "报表无数据!" in an OK box with the application's title; while a
// NoDataInStatusBar lives, "报表无数据" in the status bar instead, so that a
// report list walked by keys tells it without a box that takes the next keys.
void NoData();

class NoDataInStatusBar {
public:
    NoDataInStatusBar();
    ~NoDataInStatusBar();
    NoDataInStatusBar(const NoDataInStatusBar&) = delete;
    NoDataInStatusBar& operator=(const NoDataInStatusBar&) = delete;

private:
    bool before_;
};

}  // namespace StorageGridFormat
