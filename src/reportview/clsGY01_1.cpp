/*
 * Builds a project-wide cost summary in a storage grid from two tables loaded for the open project
 * and the open file's kind: the summary rows, and a crosstab that holds amounts per file and is
 * matched to them by WBS. FormatGrid runs Format inside StorageGridFormat::Build. Format derives
 * the array width, the column list and the file-column indexes from the crosstab's field count, so
 * these must change together. It writes the display texts into xaReport row by row and hands
 * columns and array to the grid last.
 */
#include "reportview/clsGY01_1.h"

#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/StorageGridFormat.h"

namespace {

constexpr auto kGy01Left = basPublic::StorageAlign::Left;
constexpr auto kGy01Right = basPublic::StorageAlign::Right;

}  // namespace

void clsGY01_1::FormatGrid(basPublic::StorageGrid& grid) {
    StorageGridFormat::Build(grid, [&] { Format(grid); });
}

// Cells of a GYBB01_1 row (n columns): 0 strMe, 1 Name, 2 Unit, 3 SLValue1
// "0.000" zero-empty (as the printed table, so that a length of 12.5 km does
// not read 13), 4 JEValue "0" (0 shows "0"), 5 .. n - 4 the summed files'
// amounts "0" (empty without a crosstab row), n - 3 ZBValue1 "0" zero-empty,
// n - 2 BLValue "0.00" zero-empty, n - 1 Note.
void clsGY01_1::Format(basPublic::StorageGrid& grid) {
    using StorageGridFormat::Column;
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const std::int32_t pid = project->PID;
    const auto kind = static_cast<FType>(file->intFType);
    const auto rows = reporttables::GY01_1_Load(db, pid, kind);
    const auto crosstab = reporttables::List_01_1_Load(db, pid, kind);
    const int count = rows->RecordCount();
    if (count == 0) {
        StorageGridFormat::EmptyArray(grid, xaReport);
        StorageGridFormat::NoData();
        return;
    }
    // Row answers a negative number for a WBS the crosstab lacks, which the row loop tests before
    // it reads a value.
    const StorageGridFormat::Lookup cross(*crosstab, QStringLiteral("WBS"));
    // The crosstab's fields after its key.
    const int files = cross.FieldCount() > 1 ? cross.FieldCount() - 1 : 0;
    // With two files n is 10: columns 0 to 4 are fixed, 5 and 6 hold the files, 7 to 9 the tail.
    const int n = 5 + files + 3;
    // The row loop writes rows 0 to count - 1 only; the last twelve stay as ReDim leaves them.
    xaReport->ReDim(count + 12, n);

    std::vector<Column> columns = {
        {0, QStringLiteral("项次"), 500, kGy01Left},       {0, QStringLiteral("工程或费用名称"), 2800, kGy01Left},
        {0, QStringLiteral("单位"), 1000, kGy01Left},      {0, QStringLiteral("总数量"), 1000, kGy01Left},
        {0, QStringLiteral("合计金额"), 1000, kGy01Right},
    };
    // Pushed straight after the five fixed columns, so that file k sits at index 4 + k, as in the
    // array.
    for (int k = 1; k <= files; ++k) columns.push_back({1, QString(), 1100, kGy01Right});
    for (const char* tail : {"技术经济指标", "各项费用比例%", "备注"})
        columns.push_back({1, QString::fromUtf8(tail), 1000, kGy01Right});

    // File column k: the crosstab field named by the FID of the file summed
    // k-th; its name heads the column once a row with a crosstab row is filled.
    const auto summed = StorageGridFormat::SummedFiles(pid, kind, files);
    // The loops below index both fields and summed with k - 1 up to files, so SummedFiles has to
    // give at least that many entries. A FID of 0 becomes -1, which keeps that file's cells empty.
    std::vector<int> fields;
    for (const auto& f : summed) fields.push_back(f.fid == 0 ? -1 : cross.FieldIndex(QString::number(f.fid)));

    // These references are taken once; Value() reads the row the recordset stands on at that
    // moment.
    dao::Field& strMe = rows->Fields(QStringLiteral("strMe"));
    dao::Field& name = rows->Fields(QStringLiteral("Name"));
    dao::Field& unit = rows->Fields(QStringLiteral("Unit"));
    dao::Field& sl = rows->Fields(QStringLiteral("SLValue1"));
    dao::Field& je = rows->Fields(QStringLiteral("JEValue"));
    dao::Field& wbs = rows->Fields(QStringLiteral("WBS"));
    dao::Field& zb = rows->Fields(QStringLiteral("ZBValue1"));
    dao::Field& bl = rows->Fields(QStringLiteral("BLValue"));
    dao::Field& note = rows->Fields(QStringLiteral("Note"));
    VariantArray& xa = *xaReport;
    bool filled = false;
    int r = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++r) {
        xa.SetValue(r, 0, StorageGridFormat::Plain(strMe.Value()));
        xa.SetValue(r, 1, StorageGridFormat::Plain(name.Value()));
        xa.SetValue(r, 2, StorageGridFormat::Plain(unit.Value()));
        xa.SetValue(r, 3, StorageGridFormat::ZeroEmpty(sl.Value(), QStringLiteral("0.000")));
        xa.SetValue(r, 4, StorageGridFormat::Pictured(je.Value(), QStringLiteral("0")));
        const int c = cross.Row(wbs.Value());
        for (int k = 1; k <= files; ++k) {
            const int field = fields[static_cast<size_t>(k - 1)];
            if (c < 0 || field < 0) {
                xa.SetValue(r, 4 + k, QString());
                continue;
            }
            xa.SetValue(r, 4 + k, StorageGridFormat::Pictured(cross.Value(c, field), QStringLiteral("0")));
        }
        // One matching crosstab row is enough, even if none of its fields belongs to a summed
        // file.
        if (c >= 0) filled = true;
        xa.SetValue(r, n - 3, StorageGridFormat::ZeroEmpty(zb.Value(), QStringLiteral("0")));
        xa.SetValue(r, n - 2, StorageGridFormat::ZeroEmpty(bl.Value(), QStringLiteral("0.00")));
        xa.SetValue(r, n - 1, StorageGridFormat::Plain(note.Value()));
    }
    // Has to run before Apply, which takes the captions along with the columns.
    if (filled)
        for (int k = 1; k <= files; ++k)
            columns[static_cast<size_t>(4 + k)].caption = summed[static_cast<size_t>(k - 1)].caption;
    StorageGridFormat::Apply(grid, columns, xaReport);
}
