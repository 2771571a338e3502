#include "reportview/clsGY03.h"

#include <QStringList>
#include <array>
#include <vector>

#include "costfile/clsFile_XX.h"
#include "database/Kinds.h"
#include "database/ProgramState.h"
#include "database/clsDB_Tarvo.h"
#include "platform/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Repainting.h"
#include "project/clsFiles_XX.h"
#include "project/clsProject.h"
#include "reporttables/clsDB_Tarvo_GY.h"
#include "reportview/StorageGridFormat.h"

namespace {

constexpr int kGy03Columns = 20;

// What table 03 shows per project kind. A proposal estimate has one composite
// fee (column 12 "综合费用") and one composite profit-and-tax rate (column 19
// "综合利税费" over "费率:" with the ASCII colon); its columns 13, 16, 17 and 18
// are hidden, uncaptioned, and 17 and 18 never written. The other kinds head
// columns 17 to 19 with the technical equipment, planned profit and tax rates
// ("费率：" and "税率：" with the full-width colon).
struct Gy03Kind {
    PType kind;
    const char* column12;
    bool compositeRate;  // one profit-and-tax rate instead of three
    std::array<bool, kGy03Columns> hidden;
};

constexpr std::array<bool, kGy03Columns> kGy03AllShown{};
constexpr std::array<bool, kGy03Columns> kGy03Composite{false, false, false, false, false, false, false,
                                                        false, false, false, false, false, false, true,
                                                        false, false, true,  true,  true,  false};

constexpr Gy03Kind kGy03Kinds[] = {
    {PType::YS, "其他直接费", false, kGy03AllShown},
    {PType::GS, "其他直接费", false, kGy03AllShown},
    {PType::KXGS, "其他直接费", false, kGy03AllShown},
    {PType::JYGS, "综合费用", true, kGy03Composite},
};

// The row of the project kind; the budget row for a kind that is none of the four.
const Gy03Kind& Gy03KindOf(std::int16_t intPType) {
    const auto kind = Kinds::ToPType(intPType);
    for (const Gy03Kind& k : kGy03Kinds)
        if (kind && k.kind == *kind) return k;
    return kGy03Kinds[0];
}

// Captions of columns 0 to 16 (column 12 by kind).
const char* const kGy03Captions[] = {"序号",       "编号",     "工程名称",   "单位",           "工程量",     "建安单价",
                                     "建安费合计", "定额基价", "人工费",     "材料费",         "机械使用费", "直接费",
                                     "",           "现场经费", "直接工程费", "定额直接工程费", "间接费"};

// The amount fields of columns 6 to 19, the same on data and total rows.
const char* const kGy03Amounts[] = {"JAValue", "DE999", "RGValue", "CLValue", "JXValue", "RCJ999",  "ZJValue",
                                    "XCValue", "ZJRCJ", "ZJDE",    "JJValue", "ZBValue", "LRValue", "SJValue"};

}  // namespace

void clsGY03::FormatHead(basPublic::StorageGrid& grid) {
    headDone_ = false;
    headDone_ = StorageGridFormat::Build(grid, [&] { Head(grid); });
}

void clsGY03::FormatGrid(basPublic::StorageGrid& grid, int chkDEShow) {
    // Without its columns (the head failed and said why) there is nothing to fill.
    if (!headDone_) return;
    StorageGridFormat::Build(grid, [&] { Rows(grid, chkDEShow != 0); });
}

// Widths 300, 1200, 3000, 1000, 1000 in split 0 (columns 0 to 3 left-aligned),
// 1000 for columns 5 to 19 in split 1, right-aligned, 1200 for the rate heads
// (17 and 18 not in a proposal estimate, 19 always). The rates print with the
// digits they have; the tax and composite rates are held in single precision
// (3.41 prints "3.41").
void clsGY03::Head(basPublic::StorageGrid& grid) {
    using StorageGridFormat::Column;
    const auto project = basMain::gclsProject;
    const auto file = project ? project->mFiles_XX().SelectedFile() : nullptr;
    if (!file) platform::RaiseNoObject();
    StorageGridFormat::Head(grid, 2, 5);
    lngFID_ = file->FID();
    intPType_ = project->PType;
    const Gy03Kind& kind = Gy03KindOf(intPType_);
    auto rate = [&](const char* name) {
        return vb::CStr(platform::Variant(file->Property_Get(QString::fromUtf8(name))));
    };
    auto single = [&](const char* name) {
        return vb::CStr(platform::Variant(static_cast<float>(file->Property_Get(QString::fromUtf8(name)))));
    };
    QString head17, head18, head19;
    if (kind.compositeRate) {
        head19 = StorageGridFormat::Lines(QStringLiteral("综合利税费"),
                                          QStringLiteral("费率:") + single("综合利税率") + QStringLiteral("%"));
    } else {
        head17 = StorageGridFormat::Lines(QStringLiteral("技术装备费"),
                                          QStringLiteral("费率：") + rate("技术装备费率") + QStringLiteral("%"));
        head18 = StorageGridFormat::Lines(QStringLiteral("计划利润"),
                                          QStringLiteral("费率：") + rate("计划利润率") + QStringLiteral("%"));
        head19 = StorageGridFormat::Lines(QStringLiteral("税金"),
                                          QStringLiteral("税率：") + single("税金综合税率") + QStringLiteral("%"));
    }
    std::vector<Column> columns;
    const int widths[] = {300, 1200, 3000, 1000, 1000};
    for (int c = 0; c < 5; ++c)
        columns.push_back({0, QString::fromUtf8(kGy03Captions[c]), widths[c],
                           c == 4 ? basPublic::StorageAlign::Right : basPublic::StorageAlign::Left});
    for (int c = 5; c < kGy03Columns; ++c) {
        Column column{1, QString(), 1000, basPublic::StorageAlign::Right};
        if (kind.hidden[static_cast<size_t>(c)]) {
            column.visible = false;
        } else if (c == 12) {
            column.caption = QString::fromUtf8(kind.column12);
        } else if (c < 17) {
            column.caption = QString::fromUtf8(kGy03Captions[c]);
        } else {
            column.caption = c == 17 ? head17 : c == 18 ? head18 : head19;
            column.widthTwips = 1200;
        }
        columns.push_back(column);
    }
    xaReport->ReDim(0, kGy03Columns);
    StorageGridFormat::Apply(grid, columns, xaReport);
}

// Data row: 0 FXCount on item rows (DECount 0) only, 1 CodeText, 2 Name, 3
// Unit, 4 Value "0.000", 5 JADJ "0.00" (empty without a quantity), 6 .. 19 the amounts "0". Then an empty
// row, then the total row: 2 "合计", 3 Unit, 4 Value "0.000", 5 JADJ "0" (the
// cost per kilometre or metre as a whole number), 6 .. 19 the amounts "0"; it
// stays empty when the file has no total row. Columns that the kind hides are
// not written.
void clsGY03::Rows(basPublic::StorageGrid& grid, bool withQuotaRows) {
    clsDB_Tarvo& db = *basMain::gclsDB_Tarvo;
    const Gy03Kind& kind = Gy03KindOf(intPType_);
    const auto rows = reporttables::GY03_Load(db, lngFID_, withQuotaRows, QString());
    const int count = rows->RecordCount();
    if (count == 0) {
        // No cells of an earlier sheet under these heads.
        xaReport->ReDim(0, kGy03Columns);
        grid.SetArray(xaReport);
        StorageGridFormat::NoData();
        return;
    }
    VariantArray& xa = *xaReport;
    // A large file's table holds millions of cells, long to drop and to make
    // anew: the grid lets the old ones go and the cells are made while the
    // window repaints, showing none of them.
    grid.SetArray(std::make_shared<VariantArray>());
    vb::RunRepainting([&xa, count] { xa.ReDim(count + 2, kGy03Columns); });
    const QString zero = QStringLiteral("0");
    auto written = [&](int c) { return !(c >= 17 && c <= 18 && kind.hidden[static_cast<size_t>(c)]); };

    dao::Field& deCount = rows->Fields(QStringLiteral("DECount"));
    dao::Field& fx = rows->Fields(QStringLiteral("FXCount"));
    dao::Field& code = rows->Fields(QStringLiteral("CodeText"));
    dao::Field& name = rows->Fields(QStringLiteral("Name"));
    dao::Field& unit = rows->Fields(QStringLiteral("Unit"));
    dao::Field& value = rows->Fields(QStringLiteral("Value"));
    dao::Field& jadj = rows->Fields(QStringLiteral("JADJ"));
    std::vector<dao::Field*> amounts;
    for (const char* f : kGy03Amounts) amounts.push_back(&rows->Fields(QString::fromUtf8(f)));
    int r = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++r) {
        const platform::Variant de = deCount.Value();
        const bool itemRow = !de.IsMissing() && de.ToInt() == 0;
        xa.SetValue(r, 0, itemRow ? StorageGridFormat::Plain(fx.Value()) : QString());
        xa.SetValue(r, 1, StorageGridFormat::Plain(code.Value()));
        xa.SetValue(r, 2, StorageGridFormat::Plain(name.Value()));
        xa.SetValue(r, 3, StorageGridFormat::Plain(unit.Value()));
        xa.SetValue(r, 4, StorageGridFormat::Pictured(value.Value(), QStringLiteral("0.000")));
        // No quantity, no unit price, as the printed table.
        const platform::Variant quantity = value.Value();
        xa.SetValue(r, 5,
                    quantity.IsMissing() || quantity.ToDouble() == 0
                        ? QString()
                        : StorageGridFormat::Pictured(jadj.Value(), QStringLiteral("0.00")));
        for (int c = 6; c < kGy03Columns; ++c)
            if (written(c))
                xa.SetValue(r, c, StorageGridFormat::Pictured(amounts[static_cast<size_t>(c - 6)]->Value(), zero));
    }
    for (int c = 0; c < kGy03Columns; ++c) xa.SetValue(count, c, QString());

    const auto sum = db.Table_Get(QStringLiteral("GYBB03_Sum"));
    if (sum) {
        sum->Seek(QStringLiteral("="), {lngFID_});
        if (!sum->NoMatch()) {
            const int t = count + 1;
            xa.SetValue(t, 0, QString());
            xa.SetValue(t, 1, QString());
            xa.SetValue(t, 2, QStringLiteral("合计"));
            xa.SetValue(t, 3, StorageGridFormat::Plain(sum->Fields(QStringLiteral("Unit")).Value()));
            xa.SetValue(
                t, 4,
                StorageGridFormat::Pictured(sum->Fields(QStringLiteral("Value")).Value(), QStringLiteral("0.000")));
            xa.SetValue(t, 5, StorageGridFormat::Pictured(sum->Fields(QStringLiteral("JADJ")).Value(), zero));
            for (int c = 6; c < kGy03Columns; ++c)
                if (written(c))
                    xa.SetValue(
                        t, c,
                        StorageGridFormat::Pictured(sum->Fields(QString::fromUtf8(kGy03Amounts[c - 6])).Value(), zero));
        }
    }
    grid.SetArray(xaReport);
}
