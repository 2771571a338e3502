#include "reportview/clsGY02.h"

#include <QHash>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/ResourceSummaryFormat.h"
#include "reportview/StorageGridFormat.h"

void clsGY02::FormatGrid(basPublic::StorageGrid& grid) {
    StorageGridFormat::Build(grid, [&] { Format(grid); });
}

// The quantity columns are the crosstab's fields after its key, each headed
// by its chapter's name; the tail SLValue_FZ "0", SLValue_QT "0", SHRate
// "0.00" and SLValue_SH "0".
void clsGY02::Format(basPublic::StorageGrid& grid) {
    const StorageGridFormat::Sources sources = StorageGridFormat::Begin(grid, 2, 5);
    const std::shared_ptr<clsFile_XX> file = sources.file;
    const auto rows = reporttables::GY02_Load(sources.db, file->FID());
    const auto crosstab = reporttables::RCJList_02_Load(sources.db, file->FID());
    ResourceSummaryFormat::Fill(grid, xaReport, *rows, *crosstab, [&](const StorageGridFormat::Lookup& cross) {
        ResourceSummaryFormat::Columns columns;
        const int chapters = cross.FieldCount() > 1 ? cross.FieldCount() - 1 : 0;
        // The chapter's name from a copy of the item list (the list the item
        // window shows never moves): field "2_1" is item 2.1.
        QHash<QString, QString> names;
        if (chapters > 0 && file->rsList) {
            const auto items = file->rsList->Clone();
            dao::Field& wbs = items->Fields(QStringLiteral("WBS"));
            dao::Field& name = items->Fields(QStringLiteral("Name"));
            if (items->RecordCount() > 0)
                for (items->MoveFirst(); !items->IsEOF(); items->MoveNext()) {
                    const QString code = StorageGridFormat::Plain(wbs.Value());
                    if (!names.contains(code)) names.insert(code, StorageGridFormat::Plain(name.Value()));
                }
        }
        for (int j = 1; j <= chapters; ++j)
            columns.quantities.push_back({names.value(basPublic::Key_Dot(cross.FieldName(j))), j});
        columns.tail = {{"辅助生产", "SLValue_FZ", "0"},
                        {"其他", "SLValue_QT", "0"},
                        {"场外运输损耗%", "SHRate", "0.00"},
                        {"场外运输损耗数量", "SLValue_SH", "0"}};
        return columns;
    });
}
