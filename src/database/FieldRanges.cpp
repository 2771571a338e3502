#include "database/FieldRanges.h"

#include <iterator>

namespace fieldranges {

namespace {

using platform::FieldKind;
using platform::FieldRange;

constexpr double kFieldLongMax = 2147483647.0;

// The domain's bounds: a rate, a percentage, a price, a length or a distance
// is never negative, a coefficient is above 0, a summary number or a code a
// whole number; a rate of a sheet is a percentage of its base (0 to 100).
// Where the domain has no upper bound, the kind's bound of the grids holds.
constexpr FieldRange kFieldSheetRate{FieldKind::Rate, 0, 100, true};
constexpr FieldRange kFieldPercent{FieldKind::Percentage, 0, 100, true};
constexpr FieldRange kFieldLength{FieldKind::Length, 0, 1e9, true};
constexpr FieldRange kFieldDistance{FieldKind::Distance, 0, 1e9, true};
constexpr FieldRange kFieldPrice{FieldKind::Price, 0, 1e10, true};
constexpr FieldRange kFieldCoefficient{FieldKind::Coefficient, 0, 1e4, false};
constexpr FieldRange kFieldCount{FieldKind::Quantity, 0, 1e9, true};  // months, years: never negative
constexpr FieldRange kFieldSignedQuantity{FieldKind::Quantity, -1e9, 1e9, true};
constexpr FieldRange kFieldAmount{FieldKind::Amount, -platform::kMoneyLimit, platform::kMoneyLimit, true};
constexpr FieldRange kFieldGridRate{FieldKind::Rate, 0, 1e4, true};
// A code (a quota's, a resource's) is a whole number; an item's number among
// its siblings a 16-bit one; a fee class 0 (none) or a class of a fee-rate
// file, 1 to 100 as the quota lines' 取费类 takes it.
constexpr FieldRange kFieldCode{FieldKind::WholeNumber, 0, kFieldLongMax, true};
constexpr FieldRange kFieldItemNumber{FieldKind::WholeNumber, 0, 32767, true};
constexpr FieldRange kFieldFeeClass{FieldKind::WholeNumber, 0, 100, true};

constexpr Row kFieldRows[] = {
    // The property sheets' number rows (Type 2 and 3), by name, for every file kind that has them.
    {Place::Property, u"汇总序号", u"汇总序号", {FieldKind::WholeNumber, 0, 32767, true}},
    {Place::Property, u"路线公里长", u"路线公里长", kFieldLength},
    {Place::Property, u"引道公里长", u"引道公里长", kFieldLength},
    {Place::Property, u"桥长米", u"桥长米", kFieldLength},
    {Place::Property, u"桥梁宽度(m)", u"桥梁宽度(m)", kFieldLength},
    {Place::Property, u"技术装备费率", u"技术装备费率", kFieldSheetRate},
    {Place::Property, u"计划利润率", u"计划利润率", kFieldSheetRate},
    {Place::Property, u"税金综合税率", u"税金综合税率", kFieldSheetRate},
    {Place::Property, u"综合利税率", u"综合利税率", kFieldSheetRate},
    {Place::Property, u"计日工劳务利税率", u"计日工劳务利税率", kFieldSheetRate},
    {Place::Property, u"计日工材料利税率", u"计日工材料利税率", kFieldSheetRate},
    {Place::Property, u"计日工机械利税率", u"计日工机械利税率", kFieldSheetRate},
    {Place::Property, u"雨季施工增工率", u"雨季施工增工率", kFieldSheetRate},
    {Place::Property, u"冬季施工增工率", u"冬季施工增工率", kFieldSheetRate},
    {Place::Property, u"夜间施工增工率", u"夜间施工增工率", kFieldSheetRate},
    {Place::Property, u"辅助生产现场费率", u"辅助生产现场费率", kFieldSheetRate},
    {Place::Property, u"年造价上涨率%", u"年造价上涨率%", kFieldPercent},
    {Place::Property, u"年指标上涨率%", u"年指标上涨率%", kFieldPercent},
    {Place::Property, u"平均养护月数", u"平均养护月数", kFieldCount},
    {Place::Property, u"上涨计费年限", u"上涨计费年限", kFieldCount},
    {Place::Property, u"编制年度", u"编制年度", kFieldCount},
    {Place::Property, u"综合里程km", u"综合里程km", kFieldDistance},
    {Place::Property, u"工地转移km", u"工地转移km", kFieldDistance},
    {Place::Property, u"船舶工日单价", u"船舶工日单价", kFieldPrice},
    {Place::Property, u"潜水人工单价", u"潜水人工单价", kFieldPrice},
    {Place::Property, u"不变费用系数", u"不变费用系数", kFieldCoefficient},

    // The dialogs' boxes.
    {Place::Box, kBoxMultiply, u"乘系数", kFieldCoefficient},
    {Place::Box, kBoxOptionCoefficient, u"乘系数", kFieldCoefficient},
    {Place::Box, kBoxOptionMaterial, u"材料(%)", kFieldPercent},
    {Place::Box, kBoxOptionMachine, u"机械(%)", kFieldPercent},
    {Place::Box, kBoxAdjustLabour, u"人工", kFieldCoefficient},
    {Place::Box, kBoxAdjustMaterial, u"材料", kFieldCoefficient},
    {Place::Box, kBoxAdjustMachine, u"机械", kFieldCoefficient},
    {Place::Box, kBoxFreightRate, u"t·km运价", kFieldPrice},
    {Place::Box, kBoxFreightDistance, u"km运距", kFieldDistance},
    {Place::Box, kBoxPageMargin, u"边距", {FieldKind::Length, 0, 10, true}},
    {Place::Box, kBoxFoodDistance, u"运距", kFieldDistance},
    {Place::Box, kBoxQuotaNumber, u"编号", {FieldKind::WholeNumber, 1, kFieldLongMax, true}},

    // The number columns an import stores.
    {Place::Column, u"Propertys.PValue", u"属性值", kFieldAmount},  // a property's own row narrows it (Place::Property)
    {Place::Column, u"List.intMe", u"编号", kFieldItemNumber},
    {Place::Column, u"SubList.DECode", u"定额编号", kFieldCode},
    {Place::Column, u"SubList.FLNo", u"取费类", kFieldFeeClass},
    {Place::Column, u"SubList_SLDJ.FLNo", u"取费类", kFieldFeeClass},
    {Place::Column, u"List.SLValue*", u"工程量", kFieldSignedQuantity},
    {Place::Column, u"List.JEValue", u"金额", kFieldAmount},
    {Place::Column, u"SubList.Value", u"工程量", kFieldSignedQuantity},
    {Place::Column, u"SubList.XS*", u"调整系数", kFieldCoefficient},
    {Place::Column, u"SubList.FZValue", u"辅助定额数量", kFieldSignedQuantity},
    {Place::Column, u"SubList.FZ1Value", u"辅助定额数量", kFieldSignedQuantity},
    {Place::Column, u"SubList_SLDJ.SLValue", u"数量", kFieldSignedQuantity},
    {Place::Column, u"SubList_SLDJ.DJValue", u"单价", kFieldAmount},
    {Place::Column, u"SubList_SLDJ.JEValue", u"金额", kFieldAmount},
    {Place::Column, u"Value.DEValue", u"定额消耗", kFieldSignedQuantity},
    {Place::Column, u"Value.TZValue", u"消耗调整", kFieldSignedQuantity},
    {Place::Column, u"Value.TZDEValue", u"综合调整", kFieldSignedQuantity},
    {Place::Column, u"List_DJ.Value", u"预算单价", kFieldPrice},
    // The rates of a fee-rate file's classes, each named as its column of the
    // fee-rate list: never negative.
    {Place::Column, u"List_FL.Value11", u"冬季施工", kFieldGridRate},
    {Place::Column, u"List_FL.Value12", u"雨季施工", kFieldGridRate},
    {Place::Column, u"List_FL.Value13", u"夜间施工", kFieldGridRate},
    {Place::Column, u"List_FL.Value14", u"高原施工", kFieldGridRate},
    {Place::Column, u"List_FL.Value15", u"沿海地区", kFieldGridRate},
    {Place::Column, u"List_FL.Value16", u"行车干扰", kFieldGridRate},
    {Place::Column, u"List_FL.Value17", u"施工辅助", kFieldGridRate},
    {Place::Column, u"List_FL.Value21", u"临时设施", kFieldGridRate},
    {Place::Column, u"List_FL.Value22", u"基本费用", kFieldGridRate},
    {Place::Column, u"List_FL.Value23", u"食品运费", kFieldGridRate},
    {Place::Column, u"List_FL.Value24", u"探亲路费", kFieldGridRate},
    {Place::Column, u"List_FL.Value25", u"取暖补贴", kFieldGridRate},
    {Place::Column, u"List_FL.Value26", u"工地转移", kFieldGridRate},
    {Place::Column, u"List_FL.Value31", u"企业管理", kFieldGridRate},
    {Place::Column, u"List_FL.Value32", u"财务费用", kFieldGridRate},
    {Place::Column, u"Value_FLDE.Value*", u"费率", kFieldGridRate},
    {Place::Column, u"Value_JGDE.FLValue", u"费率（%）", kFieldPercent},

    // The number columns of the grids whose domain narrows their kind's bound
    // either way (a freight route's price and distance are never negative).
    {Place::Column, u"CLYFSave.t_kmDJ", u"t·km运价", kFieldPrice},
    {Place::Column, u"CLYFSave.kmValue", u"km运距", kFieldDistance},
    {Place::Column, u"CLYF_List.t_kmDJ", u"t·km运价", kFieldPrice},
    {Place::Column, u"CLYF_List.kmValue", u"km运距", kFieldDistance},
};

bool FieldKeyMatches(const Row& row, QStringView key, qsizetype& length) {
    const QStringView k(row.key);
    if (k.endsWith(u'*')) {
        const QStringView prefix = k.chopped(1);
        if (!key.startsWith(prefix)) return false;
        length = prefix.size();
        return true;
    }
    if (k != key) return false;
    length = k.size() + 1;  // an exact row before any prefix
    return true;
}

platform::FieldRange FieldRangeOr(const Row* row) {
    return row ? row->range : platform::KindRange(FieldKind::Price);
}

}  // namespace

std::span<const Row> All() { return kFieldRows; }

const Row* Find(Place place, QStringView key) {
    const Row* best = nullptr;
    qsizetype bestLength = -1;
    for (const Row& row : kFieldRows) {
        qsizetype length = 0;
        if (row.place == place && FieldKeyMatches(row, key, length) && length > bestLength) {
            best = &row;
            bestLength = length;
        }
    }
    return best;
}

platform::FieldRange RangeOf(Place place, QStringView key) { return FieldRangeOr(Find(place, key)); }

QString NameOf(Place place, QStringView key) {
    const Row* row = Find(place, key);
    return row ? QString::fromUtf16(row->name) : key.toString();
}

platform::FieldVerdict CheckText(Place place, QStringView key, const QString& text) {
    const Row* row = Find(place, key);
    return platform::CheckText(NameOf(place, key), FieldRangeOr(row), text);
}

platform::FieldVerdict CheckTextAs(Place place, QStringView key, const QString& name, const QString& text) {
    return platform::CheckText(name, FieldRangeOr(Find(place, key)), text);
}

platform::FieldVerdict CheckNumber(Place place, QStringView key, double value, const QString& shown) {
    const Row* row = Find(place, key);
    return platform::CheckNumber(NameOf(place, key), FieldRangeOr(row), value, shown);
}

}  // namespace fieldranges
