#include "reportview/clsGY02_1.h"

#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/StorageGridFormat.h"

void clsGY02_1::FormatGrid(basPublic::StorageGrid& grid) {
    StorageGridFormat::Build(grid, [&] { Format(grid); });
}

// Cells of a GYBB02_1 row (n columns): 0 the running number (1 for the first
// row), 1 RCJCode, 2 Name, 3 Unit, 4 SLValue "0" zero-empty, 5 .. n - 1 the
// summed files' quantities "0" (empty without a crosstab row).
void clsGY02_1::Format(basPublic::StorageGrid& grid) {
    using StorageGridFormat::Column;
    constexpr auto left = basPublic::StorageAlign::Left;
    constexpr auto right = basPublic::StorageAlign::Right;
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const std::int32_t pid = project->PID;
    const auto kind = static_cast<FType>(file->intFType);
    const auto rows = db.GY02_1_Load(pid, kind);
    const auto crosstab = db.RCJList_02_1_Load(pid, kind);
    const int count = rows->RecordCount();
    if (count == 0) {
        StorageGridFormat::EmptyArray(grid, xaReport);
        return;
    }
    const StorageGridFormat::Lookup cross(*crosstab, QStringLiteral("RCJCode"));
    // The crosstab's fields after its key.
    const int files = cross.FieldCount() > 1 ? cross.FieldCount() - 1 : 0;
    const int n = 5 + files;
    xaReport->ReDim(count + 12, n);

    std::vector<Column> columns = {
        {0, QStringLiteral("序号"), 400, left},      {0, QStringLiteral("代号"), 500, left},
        {0, QStringLiteral("规格名称"), 2800, left}, {0, QStringLiteral("单位"), 600, left},
        {0, QStringLiteral("总数量"), 1000, right},
    };
    for (int k = 1; k <= files; ++k) columns.push_back({1, QString(), 1100, right});

    const auto summed = StorageGridFormat::SummedFiles(pid, kind, files);
    std::vector<int> fields;
    for (const auto& f : summed) fields.push_back(f.fid == 0 ? -1 : cross.FieldIndex(QString::number(f.fid)));

    dao::Field& code = rows->Fields(QStringLiteral("RCJCode"));
    dao::Field& name = rows->Fields(QStringLiteral("Name"));
    dao::Field& unit = rows->Fields(QStringLiteral("Unit"));
    dao::Field& sl = rows->Fields(QStringLiteral("SLValue"));
    VariantArray& xa = *xaReport;
    bool filled = false;
    int r = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++r) {
        const platform::Variant key = code.Value();
        xa.SetValue(r, 0, platform::Variant(std::int32_t(r + 1)));
        xa.SetValue(r, 1, StorageGridFormat::Plain(key));
        xa.SetValue(r, 2, StorageGridFormat::Plain(name.Value()));
        xa.SetValue(r, 3, StorageGridFormat::Plain(unit.Value()));
        xa.SetValue(r, 4, StorageGridFormat::ZeroEmpty(sl.Value(), QStringLiteral("0")));
        const int c = cross.Row(key);
        if (c >= 0) filled = true;
        for (int k = 1; k <= files; ++k) {
            const int field = fields[static_cast<size_t>(k - 1)];
            xa.SetValue(r, 4 + k,
                        c < 0 || field < 0 ? QString()
                                           : StorageGridFormat::Pictured(cross.Value(c, field), QStringLiteral("0")));
        }
    }
    if (filled)
        for (int k = 1; k <= files; ++k)
            columns[static_cast<size_t>(4 + k)].caption = summed[static_cast<size_t>(k - 1)].caption;
    StorageGridFormat::Apply(grid, columns, xaReport);
}
