#include "reportview/clsGY02.h"

#include <QHash>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/ProgramState.h"
#include "database/basPublic_Codes.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reportview/StorageGridFormat.h"

void clsGY02::FormatGrid(basPublic::StorageGrid& grid) {
    StorageGridFormat::Build(grid, [&] { Format(grid); });
}

// Cells of a GYBB02 row (n columns): 0 the running number (1 for the first
// row), 1 RCJCode, 2 Name, 3 Unit, 4 SLValue "0" zero-empty, 5 .. n - 5 the
// chapters' quantities "0" (crosstab field column - 4; empty without a
// crosstab row), n - 4 SLValue_FZ "0", n - 3 SLValue_QT "0", n - 2 SHRate
// "0.00", n - 1 SLValue_SH "0", all four zero-empty.
void clsGY02::Format(basPublic::StorageGrid& grid) {
    using StorageGridFormat::Column;
    constexpr auto left = basPublic::StorageAlign::Left;
    constexpr auto right = basPublic::StorageAlign::Right;
    const auto [project, db, file] = StorageGridFormat::Begin(grid, 2, 5);
    const auto rows = db.GY02_Load(file->FID());
    const auto crosstab = db.RCJList_02_Load(file->FID());
    const int count = rows->RecordCount();
    if (count == 0) {
        StorageGridFormat::EmptyArray(grid, xaReport);
        return;
    }
    const StorageGridFormat::Lookup cross(*crosstab, QStringLiteral("RCJCode"));
    // The crosstab's fields after its key.
    const int chapters = cross.FieldCount() > 1 ? cross.FieldCount() - 1 : 0;
    const int n = 5 + chapters + 4;
    xaReport->ReDim(count + 12, n);

    std::vector<Column> columns = {
        {0, QStringLiteral("序号"), 400, left},      {0, QStringLiteral("代号"), 500, left},
        {0, QStringLiteral("规格名称"), 2800, left}, {0, QStringLiteral("单位"), 600, left},
        {0, QStringLiteral("总数量"), 1000, right},
    };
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
        columns.push_back({1, names.value(basPublic::Key_Dot(cross.FieldName(j))), 1100, right});
    for (const char* tail : {"辅助生产", "其他", "场外运输损耗%", "场外运输损耗数量"})
        columns.push_back({1, QString::fromUtf8(tail), 1000, right});

    dao::Field& code = rows->Fields(QStringLiteral("RCJCode"));
    dao::Field& name = rows->Fields(QStringLiteral("Name"));
    dao::Field& unit = rows->Fields(QStringLiteral("Unit"));
    dao::Field& sl = rows->Fields(QStringLiteral("SLValue"));
    dao::Field& fz = rows->Fields(QStringLiteral("SLValue_FZ"));
    dao::Field& qt = rows->Fields(QStringLiteral("SLValue_QT"));
    dao::Field& shRate = rows->Fields(QStringLiteral("SHRate"));
    dao::Field& sh = rows->Fields(QStringLiteral("SLValue_SH"));
    VariantArray& xa = *xaReport;
    int r = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++r) {
        const platform::Variant key = code.Value();
        xa.SetValue(r, 0, platform::Variant(std::int32_t(r + 1)));
        xa.SetValue(r, 1, StorageGridFormat::Plain(key));
        xa.SetValue(r, 2, StorageGridFormat::Plain(name.Value()));
        xa.SetValue(r, 3, StorageGridFormat::Plain(unit.Value()));
        xa.SetValue(r, 4, StorageGridFormat::ZeroEmpty(sl.Value(), QStringLiteral("0")));
        const int c = cross.Row(key);
        for (int j = 1; j <= chapters; ++j)
            xa.SetValue(r, 4 + j,
                        c < 0 ? QString() : StorageGridFormat::Pictured(cross.Value(c, j), QStringLiteral("0")));
        xa.SetValue(r, n - 4, StorageGridFormat::ZeroEmpty(fz.Value(), QStringLiteral("0")));
        xa.SetValue(r, n - 3, StorageGridFormat::ZeroEmpty(qt.Value(), QStringLiteral("0")));
        xa.SetValue(r, n - 2, StorageGridFormat::ZeroEmpty(shRate.Value(), QStringLiteral("0.00")));
        xa.SetValue(r, n - 1, StorageGridFormat::ZeroEmpty(sh.Value(), QStringLiteral("0")));
    }
    StorageGridFormat::Apply(grid, columns, xaReport);
}
