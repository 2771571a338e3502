#pragma once

// What every number column of every grid holds, and the bound it puts on a
// number typed: a price or an amount up to 1e10, a quantity (a consumption, a
// length, a count) up to 1e9, a rate, a coefficient or a percentage up to 1e4.
// Each case of the every-grid table (EveryGridKeys.h) opens its grid, then
// each other layout the grid shows (the tabs of a pane); every column of it
// a user types numbers into (shown in a split that takes input,
// not locked, bound to a number field, no list to pick from) is a row of the
// one table below, or the case fails naming it. For each row, typed into the
// case's row with the keys: the number just past the kind's bound, either
// way (or past either end of the column's own range, a row of the one table
// of field ranges), is refused with the grid's words, the column, the text
// and the range, once, and
// nothing is stored, before any question of the window's; the bound itself is
// taken and stored; the old value typed back is stored again.

#include <cmath>
#include <optional>

#include "database/FieldRanges.h"
#include "itemlist_gui/EveryGridKeys.h"
#include "platform/dao/Recordset.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/RowSource.h"

namespace everygrid {

using Kind = grid::NumberKind;

// A number column of a case's grid: the case (or "case/layout"), the
// column's caption, its kind (none for a whole-number field, a code or a
// position, which its field bounds) and the query reading the stored value of
// the case's row (%1 the case's key; none where the window computes the
// column again after each edit) and the window's own question on the number
// at the bound, answered 是 (a share above 1).
struct NumberColumn {
    const char* grid;
    const char16_t* caption;
    std::optional<Kind> kind;
    const char* stored = nullptr;
    const char* asks = nullptr;
    // The column's row of the one table of field ranges ("Table.Column"),
    // where its domain narrows the kind's bound (a distance, a freight price:
    // never negative): the numbers just past each end of the row's range are
    // refused, the upper end taken; none: the kind's bound either way.
    const char16_t* field = nullptr;
};

inline constexpr std::optional<Kind> kWhole = std::nullopt;
inline constexpr Kind kPrice = Kind::Price;
inline constexpr Kind kQuantity = Kind::Quantity;
inline constexpr Kind kRate = Kind::Rate;

// clang-format off
inline const NumberColumn kNumberColumns[] = {
    // The bill of a bid section, the row of 1.2.
    {"ItemGrid", u"数量1", kQuantity, "SELECT SLValue1 FROM List WHERE FID = %1 AND WBS = '1.2'"},
    {"ItemGrid", u"数量2", kQuantity, "SELECT SLValue2 FROM List WHERE FID = %1 AND WBS = '1.2'"},
    {"ItemGrid", u"输入单价", kPrice, "SELECT DJ_In FROM List WHERE FID = %1 AND WBS = '1.2'"},
    {"ItemGrid", u"输入金额", kPrice, "SELECT JE_In FROM List WHERE FID = %1 AND WBS = '1.2'"},
    // A quantity-times-price line.
    {"SubItemGrid", u"序号", kWhole},
    {"SubItemGrid", u"数量", kQuantity, "SELECT SLValue FROM SubList_SLDJ WHERE FID = %1"},
    {"SubItemGrid", u"单价", kPrice, "SELECT DJValue FROM SubList_SLDJ WHERE FID = %1"},
    // The pane's quota lines (of 1.2) and formula lines (of 15.1).
    {"SubItemGrid/定额计算类", u"序号", kWhole},
    {"SubItemGrid/定额计算类", u"定额表号", kWhole},
    {"SubItemGrid/定额计算类", u"工程数量", kQuantity, "SELECT Value FROM SubList WHERE FID = %1 AND WBS = '1.2'"},
    {"SubItemGrid/列表计算类", u"序号", kWhole},
    // A band of a progressive-fee scale: its start in 万元 and its rate.
    {"ScaleGrid", u"起点（万元）", kPrice, "SELECT Start FROM Value_JGDE WHERE FID = %1 AND FLValue = 1.5"},
    {"ScaleGrid", u"费率（%）", kRate, "SELECT FLValue FROM Value_JGDE WHERE FID = %1 AND Start = 500", nullptr,
     u"Value_JGDE.FLValue"},
    // The categories of a fee-rate file and their single rates.
    {"FeeRateCategoryGrid", u"编号", kWhole},
    {"FeeRateCategoryGrid", u"其他直接费", kRate, "SELECT ZJFL FROM List_FL WHERE FID = %1 AND Code = 1"},
    {"FeeRateCategoryGrid", u"现场经费", kRate, "SELECT XCFL FROM List_FL WHERE FID = %1 AND Code = 1"},
    {"FeeRateCategoryGrid", u"间接费", kRate, "SELECT JJFL FROM List_FL WHERE FID = %1 AND Code = 1"},
    {"FeeRateGrid", u"编号", kWhole},
    {"FeeRateGrid", u"冬季施工", kRate, "SELECT Value11 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value11"},
    {"FeeRateGrid", u"雨季施工", kRate, "SELECT Value12 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value12"},
    {"FeeRateGrid", u"夜间施工", kRate, "SELECT Value13 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value13"},
    {"FeeRateGrid", u"高原施工", kRate, "SELECT Value14 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value14"},
    {"FeeRateGrid", u"沿海地区", kRate, "SELECT Value15 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value15"},
    {"FeeRateGrid", u"行车干扰", kRate, "SELECT Value16 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value16"},
    {"FeeRateGrid", u"施工辅助", kRate, "SELECT Value17 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value17"},
    {"FeeRateGrid", u"临时设施", kRate, "SELECT Value21 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value21"},
    {"FeeRateGrid", u"基本费用", kRate, "SELECT Value22 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value22"},
    {"FeeRateGrid", u"食品运费", kRate, "SELECT Value23 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value23"},
    {"FeeRateGrid", u"探亲路费", kRate, "SELECT Value24 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value24"},
    {"FeeRateGrid", u"取暖补贴", kRate, "SELECT Value25 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value25"},
    {"FeeRateGrid", u"工地转移", kRate, "SELECT Value26 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value26"},
    {"FeeRateGrid", u"企业管理", kRate, "SELECT Value31 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value31"},
    {"FeeRateGrid", u"财务费用", kRate, "SELECT Value32 FROM List_FL WHERE FID = %1 AND Code = 1", nullptr,
     u"List_FL.Value32"},
    // The quota adjustment's pages.
    {"MixGrid", u"表号", kWhole},
    {"MixGrid", u"消耗量", kQuantity, "SELECT TZPBValue FROM TZPB_SJ WHERE DEID = %1 AND DEPBCode = 4116003"},
    {"MixtureGrid", u"调整为", kRate, "SELECT TZPBValue FROM TZPB_HL WHERE DEID = %1 AND CLCode = 5"},
    {"ResourceGrid", u"消耗调整", kQuantity, "SELECT TZValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1"},
    {"OwnPriceGrid", u"单价", kPrice,
     "SELECT Value FROM TZDJ WHERE FID = (SELECT FID FROM SubList WHERE DEID = %1) AND RCJCode = 1"},
    {"ResultGrid", u"消耗调整", kQuantity, "SELECT TZValue FROM [Value] WHERE DEID = %1 AND RCJCode = 1"},
    // The resources offered to a unit-price file: the user's own material.
    {"ResourcePickerGrid", u"代号", kWhole},
    {"ResourcePickerGrid", u"定额单价", kPrice, "SELECT Value FROM List_DEDJ WHERE Code = 2031 AND %1 > 0"},
    // A supplementary quota library: a quota's base price, the first quota's consumption.
    {"QuotaGrid", u"编号", kWhole},
    {"QuotaGrid", u"基价", kPrice, "SELECT DE999 FROM SubList WHERE Code = 1010002 AND %1 > 0"},
    {"ConsumptionGrid", u"编号", kWhole},
    {"ConsumptionGrid", u"定额单价", kPrice, "SELECT Value FROM List_DEDJ WHERE Code = 1 AND %1 > 0"},
    {"ConsumptionGrid", u"消耗量", kQuantity,
     "SELECT Value FROM [Value] WHERE DECode = 1010001 AND RCJCode = 1 AND %1 > 0"},
    // The quota lines selected into an item.
    {"SelectedQuotaGrid", u"工程数量", kQuantity, "SELECT Value FROM SubList WHERE FID = %1 AND DECount = 1"},
    // The custom standards: road fees and vehicle tax, supply prices, fee rates.
    {"RoadFeeStandardGrid", u"代号", kWhole},
    {"RoadFeeStandardGrid", u"合计", kPrice, "SELECT SJValue FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"  养路费  (元/吨.月)", kPrice,
     "SELECT JE_tm_YL FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"  使用税  (元/吨.年)", kPrice,
     "SELECT JE_ty_SJ FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"养路费计量吨", kQuantity, "SELECT t_YL FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"使用税计量吨", kQuantity, "SELECT t_SJ FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"年工作月", kQuantity, "SELECT m_y FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"RoadFeeStandardGrid", u"年工作台班", kQuantity, "SELECT Works_y FROM DEJX_SJ WHERE FID = %1 AND JXCode = 1001"},
    {"SupplyPriceStandardGrid", u"代号", kWhole},
    {"SupplyPriceStandardGrid", u"供应价格", kPrice, "SELECT DJValue FROM CLGYSave WHERE FID = %1 AND Code = 1001"},
    {"SupplyPriceStandardGrid", u"上一期价格", kPrice, "SELECT DJLast FROM CLGYSave WHERE FID = %1 AND Code = 1001"},
    {"FeeRateStandardGrid", u"参数", kQuantity,
     "SELECT PValue FROM Value_FLDE WHERE FID = %1 AND XM_ID = 11 AND Name = '一'"},
    {"FeeRateStandardGrid", u"人工土方", kRate, "SELECT Value1 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"机械土方", kRate, "SELECT Value2 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"汽车运土", kRate, "SELECT Value3 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"人工石方", kRate, "SELECT Value4 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"机械石方", kRate, "SELECT Value5 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"高级路面", kRate, "SELECT Value6 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"其他路面", kRate, "SELECT Value7 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"构造物Ⅰ", kRate, "SELECT Value8 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"构造物Ⅱ", kRate, "SELECT Value9 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"技术复杂大桥", kRate, "SELECT Value10 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"隧  道", kRate, "SELECT Value11 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    {"FeeRateStandardGrid", u"钢桥上部", kRate, "SELECT Value12 FROM Value_FLDE WHERE FID = %1 AND PValue = 1"},
    // The panes of a unit-price file and its saved freight routes.
    {"PriceListGrid", u"代号", kWhole},
    {"PriceListGrid", u"定额单价", kPrice, "SELECT Value FROM List_DEDJ WHERE Code = 2031 AND %1 > 0"},
    {"PriceListGrid", u"预算单价", kPrice, "SELECT Value FROM List_DJ WHERE FID = %1 AND Code = 2031", nullptr,
     u"List_DJ.Value"},
    {"MachineGrid", u"代号", kWhole},
    {"MachineGrid", u"不变费用", kPrice, "SELECT DEBBValue FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"可变费用合计", kPrice},  // computed again from the consumption
    {"MachineGrid", u"机械工", kQuantity, "SELECT DE3 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"重油", kQuantity, "SELECT DE263 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"汽油", kQuantity, "SELECT DE264 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"柴油", kQuantity, "SELECT DE265 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"煤", kQuantity, "SELECT DE266 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"电", kQuantity, "SELECT DE267 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"水", kQuantity, "SELECT DE268 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MachineGrid", u"木柴", kQuantity, "SELECT DE269 FROM DEJX WHERE JXCode = 2502 AND %1 > 0"},
    {"MaterialGrid", u"供应比例", kRate,
     "SELECT SLRate FROM CLYJ_List WHERE FID = %1 AND Code = 2031 AND [Where] = '甲厂'"},
    {"MaterialGrid", u"料场单价", kPrice,
     "SELECT DJValue FROM CLYJ_List WHERE FID = %1 AND Code = 2031 AND [Where] = '甲厂'"},
    // The material's price build-up and its freight leg.
    {"MaterialGrid/单价计算", u"原价", kPrice, "SELECT GYValue FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"单位毛重(吨)", kQuantity, "SELECT MZValue FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"单位运费", kPrice, "SELECT YFValue FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"装卸次数", kQuantity, "SELECT ZXCount FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"装卸一次损耗率", kRate, "SELECT ZXRate FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"场外运输损耗率", kRate, "SELECT SHRate FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u"采购及保管费率", kRate, "SELECT BGRate FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/单价计算", u" 包装品 回收价值", kPrice, "SELECT HSValue FROM CLComput WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/运费计算", u"t·km运价", kPrice, "SELECT t_kmDJ FROM CLYF_List WHERE FID = %1 AND Code = 2031",
     nullptr, u"CLYF_List.t_kmDJ"},
    {"MaterialGrid/运费计算", u"km运距", Kind::Distance, "SELECT kmValue FROM CLYF_List WHERE FID = %1 AND Code = 2031",
     nullptr, u"CLYF_List.kmValue"},
    {"MaterialGrid/运费计算", u"装卸费单价", kPrice, "SELECT ZXDJ FROM CLYF_List WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/运费计算", u"装卸次数", kQuantity, "SELECT ZXCount FROM CLYF_List WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/运费计算", u"其他费用", kPrice, "SELECT QTDJ FROM CLYF_List WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/运费计算", u"运价增加%", kRate, "SELECT AddRate FROM CLYF_List WHERE FID = %1 AND Code = 2031"},
    {"MaterialGrid/运费计算", u"运量比例", kRate, "SELECT SLRate FROM CLYF_List WHERE FID = %1 AND Code = 2031",
     "将使该段运费乘以 10000，是否继续？"},
    {"MaterialQuotaGrid", u"定额号", kWhole},
    {"MaterialQuotaGrid", u"工程数量", kQuantity, "SELECT Value FROM CLYJ_SubList WHERE FID = %1 AND Code = 2031"},
    {"MaterialQuotaGrid", u"高原施工取费类", kWhole},
    {"MaterialQuotaGrid", u"辅助定额调整量", kQuantity,
     "SELECT TZText FROM CLYJ_SubList WHERE FID = %1 AND Code = 2031"},
    {"FreightRouteGrid", u"t·km运价", kPrice, "SELECT t_kmDJ FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0",
     nullptr, u"CLYFSave.t_kmDJ"},
    {"FreightRouteGrid", u"km运距", Kind::Distance, "SELECT kmValue FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0",
     nullptr, u"CLYFSave.kmValue"},
    {"FreightRouteGrid", u"装卸费单价", kPrice, "SELECT ZXDJ FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0"},
    {"FreightRouteGrid", u"装卸次数", kQuantity, "SELECT ZXCount FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0"},
    {"FreightRouteGrid", u"其他费用", kPrice, "SELECT QTDJ FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0"},
    {"FreightRouteGrid", u"运价增加%", kRate, "SELECT AddRate FROM CLYFSave WHERE [Where] = '甲—乙' AND %1 > 0"},
};
// clang-format on

// The columns of the grid a user types numbers into: shown in a split that
// takes input, not locked, bound to a number field, no list to pick from.
inline std::vector<int> TypedNumberColumns(grid::DataGrid& g) {
    std::vector<int> found;
    grid::RowSource* source = g.DataSource() ? g.DataSource()->Source().get() : nullptr;
    if (!source || source->ReadOnly() || !g.AllowUpdate()) return found;
    for (int col = 0; col < g.ColumnCount(); ++col) {
        const grid::GridColumn* c = g.Columns(col);
        if (c->Locked() || c->Unbound() || !source->NumberField(c->DataField())) continue;
        if (c->GetValueItems().presentation != grid::ValuePresentation::Normal) continue;
        for (int s = 0; s < g.SplitCount(); ++s)
            if (g.Splits(s).Shows(col) && !g.Splits(s).Locked() && g.Splits(s).AllowFocus()) {
                found.push_back(col);
                break;
            }
    }
    return found;
}

inline QStringList Captions(grid::DataGrid& g, const std::vector<int>& cols) {
    QStringList captions;
    for (int col : cols) captions << g.Columns(col)->Caption();
    return captions;
}

// A field that holds whole numbers only (a code, a position).
inline bool WholeNumberField(grid::DataGrid& g, int col) {
    const dao::RecordsetPtr rs = g.DataSource() ? g.DataSource()->Recordset() : nullptr;
    if (!rs) return false;
    const dao::DataType type = rs->Fields(g.Columns(col)->DataField()).Type();
    return type == dao::dbInteger || type == dao::dbLong;
}

// The number at the bound of the kind, and the one just past it, as typed.
inline QString BoundText(Kind kind, int past) {
    return QString::number(grid::NumberLimit(kind) + past, 'f', 0);
}

inline double StoredNumber(const Texts& texts, const QString& query) {
    const QStringList rows = texts(query);
    return rows.size() == 1 ? rows.front().toDouble() : std::nan("");
}

// The number just past the bound refused, either way, with the grid's words
// and the column's bounds, and nothing stored; the bound taken and stored;
// the old value typed back and stored.
inline void KindHeld(grid::DataGrid& g, int row, int col, const NumberColumn& n, const Texts& texts,
                     std::int32_t key) {
    const QString caption = g.Columns(col)->Caption();
    SCOPED_TRACE(caption.toStdString());
    if (!n.kind) {
        EXPECT_TRUE(WholeNumberField(g, col)) << "a column without a kind holds whole numbers";
        return;
    }
    // What is stored, where the column keeps what is typed.
    const QString query = n.stored ? QString::fromUtf8(n.stored).arg(key) : QString();
    const auto stored = [&] { return n.stored ? StoredNumber(texts, query) : 0.0; };
    const double before = stored();
    const QString shown = g.CellText(row, col);
    const fieldranges::Row* field =
        n.field ? fieldranges::Find(fieldranges::Place::Column, QStringView(n.field)) : nullptr;
    if (n.field) {
        ASSERT_NE(field, nullptr) << "the column's row of the field ranges";
        EXPECT_EQ(QString::fromUtf16(field->name), caption);
    }
    const platform::FieldRange range = field ? field->range : platform::FieldRange{};
    const auto written = [](double v) { return QString::number(v, 'f', 0); };
    const QString bound = field ? written(range.upper) : BoundText(*n.kind, 0);
    const QString lower = field ? written(range.lower) : QLatin1Char('-') + bound;
    const QStringList pasts = field ? QStringList{written(range.upper + 1), written(range.lower - 1)}
                                    : QStringList{BoundText(*n.kind, 1), QLatin1Char('-') + BoundText(*n.kind, 1)};
    for (const QString& past : pasts) {
        SCOPED_TRACE(past.toStdString());
        testsupport::ScriptedMsgBox boxes;
        boxes.Expect(QStringLiteral("输入的数字超出允许的范围，请重新输入！\n“") + caption + QStringLiteral("”的值“") + past +
                         QStringLiteral("”超出允许的范围（") + lower + QStringLiteral("～") + bound +
                         QStringLiteral("）。"),
                     vb::vbOK);
        TypeInto(g, row, col, past);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(boxes.Texts().size(), 1);
        EXPECT_EQ(Cell(g), QStringLiteral("%1,%2").arg(row).arg(col));
        for (int i = 0; i < 2 && g.DataChanged(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(g.DataChanged());
        EXPECT_EQ(g.CellText(row, col), shown);
        basPublic::Grid_Update(g);
        EXPECT_EQ(stored(), before);
    }
    // The old value typed back as it is stored (0 for none).
    const QString old = std::isnan(before) ? QStringLiteral("0") : QString::number(before, 'g', 15);
    for (const QString& text : n.stored ? QStringList{bound, old} : QStringList{bound}) {
        SCOPED_TRACE(text.toStdString());
        testsupport::ScriptedMsgBox boxes;  // none but the window's question
        if (n.asks && text == bound) boxes.ExpectContaining(QString::fromUtf8(n.asks), vb::vbYes);
        TypeInto(g, row, col, text);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_FALSE(OpenEditor(g));
        basPublic::Grid_Update(g);
        EXPECT_FALSE(g.DataChanged());
        if (n.stored) {
            EXPECT_EQ(stored(), text.toDouble());
        }
    }
}

// The table's rows of a grid (a case's name, or "case/layout") on the grid
// opened: the columns a user types numbers into are its rows, in their order,
// and each holds its kind.
inline void KindsHeldBy(grid::DataGrid& g, const QString& name, int row, const Texts& texts, std::int32_t key) {
    SCOPED_TRACE(name.toStdString());
    ShowAndActivate(g);
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<const NumberColumn*> listed;
    QStringList captions;
    for (const NumberColumn& n : kNumberColumns)
        if (QString::fromUtf8(n.grid) == name) {
            listed.push_back(&n);
            captions << QString::fromUtf16(n.caption);
        }
    const std::vector<int> cols = TypedNumberColumns(g);
    ASSERT_EQ(Captions(g, cols), captions) << "the number columns of the grid and their rows in the table";
    testsupport::QtWarnings warnings;
    for (size_t i = 0; i < cols.size(); ++i) {
        KindHeld(g, row, cols[i], *listed[i], texts, key);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(warnings.With(QStringLiteral("editor")), QStringList());
}

// Runs the table's rows of a case on its grid, then on each of its other layouts.
template <class Fixture>
void KindsHeld(std::type_identity_t<Fixture>& fixture, const GridCase<Fixture>& c, const Texts& texts) {
    grid::DataGrid& g = c.open(fixture);
    if (::testing::Test::HasFatalFailure()) return;
    int row = c.row;
    if constexpr (requires(Fixture& f) { f.row; })
        if (row < 0) row = fixture.row;
    KindsHeldBy(g, QString::fromUtf8(c.name), row, texts, fixture.key);
    for (const Layout<Fixture>& layout : c.layouts) {
        if (::testing::Test::HasFatalFailure()) return;
        grid::DataGrid& shown = layout.open(fixture);
        if (::testing::Test::HasFatalFailure()) return;
        KindsHeldBy(shown, QString::fromUtf8(c.name) + QLatin1Char('/') + QString::fromUtf8(layout.name), layout.row,
                    texts, fixture.key);
    }
}

// The cases whose grids the table names, each once.
inline QStringList KindTableGrids() {
    QStringList grids;
    for (const NumberColumn& n : kNumberColumns) grids << QString::fromUtf8(n.grid).section(QLatin1Char('/'), 0, 0);
    grids.removeDuplicates();
    grids.sort();
    return grids;
}

}  // namespace everygrid
