#include "reportview/clsGY02_1.h"

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/ResourceSummaryFormat.h"
#include "reportview/StorageGridFormat.h"

void clsGY02_1::FormatGrid(basPublic::StorageGrid& grid) {
    StorageGridFormat::Build(grid, [&] { Format(grid); });
}

// The quantity columns: one per summed file in summary order, each the
// crosstab field of the file's number, headed by the file's name when some
// row has a crosstab row.
void clsGY02_1::Format(basPublic::StorageGrid& grid) {
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const std::int32_t pid = project->PID;
    const auto kind = static_cast<FType>(file->intFType);
    const auto rows = reporttables::GY02_1_Load(db, pid, kind);
    const auto crosstab = reporttables::RCJList_02_1_Load(db, pid, kind);
    ResourceSummaryFormat::Fill(grid, xaReport, *rows, *crosstab, [&](const StorageGridFormat::Lookup& cross) {
        ResourceSummaryFormat::Columns columns;
        columns.headedWhenMatched = true;
        const int files = cross.FieldCount() > 1 ? cross.FieldCount() - 1 : 0;
        for (const auto& f : StorageGridFormat::SummedFiles(pid, kind, files))
            columns.quantities.push_back({f.caption, f.fid == 0 ? -1 : cross.FieldIndex(QString::number(f.fid))});
        return columns;
    });
}
